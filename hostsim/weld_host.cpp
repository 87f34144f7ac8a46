// Weld records kept per weld, weld selection and modification.
#include "hostsim/weld_host.h"

#include <cstring>

#include "hostsim/host_command_responder.h"
#include "hostsim/host_conventions.h"

namespace hostsim {

namespace {

// Answers weld commands from the raw creation record kept with each weld of the model. The
// responder lets the next handler create a weld, then stores the sent bytes with it; selecting
// copies fields out at fixed offsets and modifying copies them back in. Records are resized to
// full length before use, so a short one reads as zeros past its end.
constexpr int kWeldRecordSize = 6808;

// Attribute fields of the weld-creation record: (creation offset, attribute
// record offset, bytes).
struct FieldMap {
  int record, attributes, bytes;
};
// Used in both directions: selecting copies from record to attributes, while modifying uses the
// record offset on both sides, as the sent element is laid out like the creation record. Attribute
// bytes that no row covers, such as 116 to 119, stay zero.
const FieldMap kFields[] = {
    {6756, 0, 4},    {6736, 8, 8},    {6728, 16, 8},   {6720, 24, 8},   {6744, 32, 8},   {6752, 40, 4},
    {6716, 44, 4},   {6696, 48, 8},   {6688, 56, 8},   {6680, 64, 8},   {6704, 72, 8},   {6712, 80, 4},
    {6652, 84, 24},  {6648, 108, 4},  {6644, 112, 4},  {6560, 120, 8},  {6792, 128, 8},  {104, 208, 4},
    {6800, 212, 4},  {6804, 216, 4},  {144, 224, 8},   {6784, 232, 8},  {136, 240, 8},   {6776, 248, 8},
    {132, 256, 4},   {6764, 260, 4},  {6768, 264, 4},
};

template <class T>
T at(const std::vector<uint8_t>& r, int offset) {
  // A field outside the record reads as zero; memcpy copes with unaligned offsets.
  T v{};
  if (offset >= 0 && offset + static_cast<int>(sizeof(T)) <= static_cast<int>(r.size()))
    std::memcpy(&v, r.data() + offset, sizeof(T));
  return v;
}

Vec point(const std::vector<uint8_t>& r, int offset) {
  return Vec(at<double>(r, offset), at<double>(r, offset + 8), at<double>(r, offset + 16));
}

}  // namespace

// True means the command was recognised, even with result 0 for an unknown weld; false lets the
// responder try the next handler. Elements are indexed without a check here, so call_fits comes
// first.
bool WeldHost::answer(HostCall& call, HostReply& reply) {
  const CommandName n(call.name);
  auto& e = call.elements;
  if (n == "ucmd_select_welding") {
    auto it = model_->welds().find(e[0].get<int32_t>());
    reply.result = 0;
    if (it == model_->welds().end()) return true;
    const Weld& w = it->second;
    std::vector<uint8_t> r = w.record;
    r.resize(kWeldRecordSize);
    Element& out = e[1];
    std::memset(out.data, 0, out.size);
    out.set<int32_t>(w.id, 0);
    out.set<int32_t>(kObjWeld, 4);
    out.set<int32_t>(w.main_part, 8);
    out.set<int32_t>(w.secondary_part, 12);
    out.set<int32_t>(at<int32_t>(r, 6756), 16);
    out.set<int32_t>(at<int32_t>(r, 6716), 20);
    out.set<double>(at<double>(r, 6736), 24);
    out.set<double>(at<double>(r, 6696), 32);
    out.set<double>(at<double>(r, 6728), 40);
    out.set<double>(at<double>(r, 6744), 48);
    // Only 23 of the 24 text bytes are copied, so byte 79, cleared above, ends the text.
    std::memcpy(out.data + 56, r.data() + 6652, 23);
    out.set<int32_t>(at<int32_t>(r, 6644), 80);
    for (int i = 0; i < 3; ++i) {
      Vec p = point(r, 6568 + 24 * i);
      out.set(p.x, 88 + 24 * i);
      out.set(p.y, 96 + 24 * i);
      out.set(p.z, 104 + 24 * i);
    }
    reply.result = 1;
    return true;
  }
  if (n == "ucmdSelectWeldingAttributes") {
    auto it = model_->welds().find(e[0].get<int32_t>());
    reply.result = 0;
    if (it == model_->welds().end()) return true;
    std::vector<uint8_t> r = it->second.record;
    r.resize(kWeldRecordSize);
    Element& out = e[1];
    std::memset(out.data, 0, out.size);
    for (const FieldMap& f : kFields) std::memcpy(out.data + f.attributes, r.data() + f.record, f.bytes);
    // The table copies all 24 text bytes, so the last one is cleared to end the text.
    out.data[84 + 23] = 0;
    reply.result = 1;
    return true;
  }
  if (n == "ucmdModifyWelding") {
    auto it = model_->welds().find(e[0].get<int32_t>());
    reply.result = 0;
    if (it == model_->welds().end()) return true;
    Weld w = it->second;
    w.record.resize(kWeldRecordSize);
    const Element& sent = e[1];
    if (e[2].get<int32_t>() != 0) {
      for (const FieldMap& f : kFields) std::memcpy(w.record.data() + f.record, sent.data + f.record, f.bytes);
      // The weld's own size and type must agree with its record.
      w.size = sent.get<double>(6736);
      w.type = sent.get<int32_t>(6756);
    }
    if (e[3].get<int32_t>() == 1) {
      std::memcpy(w.record.data() + 6568, sent.data + 6568, 72);
      w.points.clear();
      // The record holds plane coordinates, the weld global ones, so the new bytes must be in the
      // record before this reads them.
      for (int i = 0; i < 3; ++i) w.points.push_back(model_->plane().to_global(point(w.record, 6568 + 24 * i)));
    }
    *model_->weld(w.id) = w;
    reply.result = 1;
    return true;
  }
  return false;
}

Responder WeldHost::responder(Responder next) {
  return [this, next](HostCall& call, HostReply& reply) {
    if (!call_fits(call)) return next ? next(call, reply) : false;
    if (call.name == "ucmd_create_welding") {
      if (!next || !next(call, reply)) return false;
      // The creation result is the weld's id; if no weld has it, no record is stored.
      if (Weld* w = model_->weld(reply.result))
        w->record.assign(call.elements[0].data, call.elements[0].data + call.elements[0].size);
      return true;
    }
    if (answer(call, reply)) return true;
    return next ? next(call, reply) : false;
  };
}

}  // namespace hostsim
