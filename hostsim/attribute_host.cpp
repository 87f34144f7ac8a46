// User attributes, translated messages and the project record as hostsim answers them.
#include "hostsim/attribute_host.h"

#include <cmath>
#include <cstdint>

#include "hostsim/host_command_responder.h"
#include "hostsim/host_conventions.h"

namespace hostsim {

namespace {

// Attribute record (128 bytes).
constexpr int kName = 4, kNameWidth = 20, kObject = 24, kType = 28, kText = 32, kTextWidth = 80, kValue = 112;

// Stops at a zero byte, at the field's width or at the element's end, whichever comes first, so a
// text that fills its field needs no terminator.
std::string field(const Element& e, int offset, int width) {
  std::string s;
  for (int i = 0; i < width && offset + i < e.size && e.data[offset + i]; ++i)
    s += static_cast<char>(e.data[offset + i]);
  return s;
}

// Writes the whole field, zeros after the text, so nothing of an earlier longer text remains. The
// last byte of the width stays zero: a 20-byte name field carries 19 characters and cuts the rest.
void set_field(Element& e, int offset, int width, const std::string& text) {
  for (int i = 0; i < width && offset + i < e.size; ++i)
    e.data[offset + i] = i < static_cast<int>(text.size()) && i < width - 1 ? static_cast<unsigned char>(text[i]) : 0;
}

int32_t truncated(double v) {
  // The test is negated so that NaN, which fails every comparison, also ends as kUnsetInt; casting
  // such a value to int would be undefined. The lower bound lies one below the smallest int
  // because -2147483648.5 still truncates into range.
  if (!(v > -2147483649.0 && v < 2147483648.0)) return kUnsetInt;
  return static_cast<int32_t>(v);
}

}  // namespace

// One less than kNameWidth, so a key passes through set_field and field unchanged.
std::string attribute_key(const std::string& name) { return name.substr(0, 19); }

// True means the command was handled, even when refused with result 0; false leaves it to another
// responder. Elements are indexed unchecked, so call_fits has to pass first, as responder sees to.
bool AttributeHost::answer(HostCall& call, HostReply& reply) {
  const CommandName n(call.name);
  auto& e = call.elements;
  if (n == "ucmd_get_attribute_value") {
    const AttrValue* v = model_->attribute(e[1].get<int32_t>(), attribute_key(e[0].text()));
    Element& rec = e[2];
    if (!v) {
      reply.result = 0;
      return true;
    }
    // A host_type of 0 or more overrides the kind: a Text value with host_type 3 answers 3,
    // without one it answers 2.
    int type = v->host_type >= 0 ? v->host_type : v->kind == AttrValue::Int ? 0 : v->kind == AttrValue::Double ? 1 : 2;
    rec.set<int32_t>(type, kType);
    set_field(rec, kName, kNameWidth, attribute_key(e[0].text()));
    rec.set<int32_t>(e[1].get<int32_t>(), kObject);
    rec.set<double>(v->kind == AttrValue::Int ? v->i : v->kind == AttrValue::Double ? v->d : 0.0, kValue);
    set_field(rec, kText, kTextWidth, v->kind == AttrValue::Text || type == 3 ? v->s : std::string());
    reply.result = 1;
    return true;
  }
  if (n == "ucmd_insert_attribute" || n == "ucmd_update_attribute" || n == "ucmd_delete_attribute") {
    Element& rec = e[0];
    const int id = rec.get<int32_t>(kObject);
    const std::string key = attribute_key(field(rec, kName, kNameWidth));
    const bool present = model_->attribute(id, key) != nullptr;
    // Set before the checks, so each early return below is a refusal that leaves the model
    // unchanged.
    reply.result = 0;
    if (key.empty() || model_->object_type(id) == 0) return true;
    if (n == "ucmd_delete_attribute") {
      reply.result = present ? 1 : 0;
      if (present) model_->remove_attribute(id, key);
      return true;
    }
    if (n == "ucmd_insert_attribute" && present) return true;
    if (n == "ucmd_update_attribute" && !present && model_->object_type(id) != kObjJoint) return true;
    AttrValue v;
    switch (rec.get<int32_t>(kType)) {
      case 0:
        v.kind = AttrValue::Int;
        v.i = truncated(rec.get<double>(kValue));
        break;
      case 1:
        v.kind = AttrValue::Double;
        v.d = rec.get<double>(kValue);
        break;
      case 2:
        v.kind = AttrValue::Text;
        // Reading one byte less than the field keeps at most 79 characters, which set_field can
        // later hand back whole.
        v.s = field(rec, kText, kTextWidth - 1);
        break;
      default:
        return true;
    }
    model_->set_attribute(id, key, v);
    reply.result = 1;
    return true;
  }
  if (n == "ucmdGetTranslatedMessageByName") {
    const std::string* text = model_->translation(e[0].text(), e[1].text());
    reply.result = text ? 1 : 0;
    if (text) e[2].set_text(*text);
    return true;
  }
  if (n == "ucmdGetTranslatedMessageByNumber") {
    auto it = by_number_.find({e[0].text(), e[1].get<int32_t>()});
    reply.result = it == by_number_.end() ? 0 : 1;
    if (it != by_number_.end()) e[2].set_text(it->second);
    return true;
  }
  if (n == "ucmd_get_project_attributes" || n == "ucmd_vq_select_project") {
    Element& rec = e[0];
    rec.set<int32_t>(project_.id, 0);
    rec.set<int32_t>(0, 4);
    // The last text starts at 8 + 82 * 10 = 828 and ends at 910, so the record's last two bytes
    // are left as they came. Each text holds at most 81 characters.
    for (int i = 0; i < 11; ++i) set_field(rec, 8 + 82 * i, 82, project_.texts[i]);
    reply.result = 1;
    return true;
  }
  return false;
}

// The returned function keeps this pointer, so the AttributeHost must outlive it. A call whose
// elements do not fit the command table skips answer and goes to next.
Responder AttributeHost::responder(Responder next) {
  return [this, next](HostCall& call, HostReply& reply) {
    if (call_fits(call) && answer(call, reply)) return true;
    return next ? next(call, reply) : false;
  };
}

}  // namespace hostsim
