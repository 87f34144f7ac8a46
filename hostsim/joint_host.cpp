// hostsim's answers to the joint run's host commands.
#include "hostsim/joint_host.h"

#include <cstring>
#include <memory>
#include <unordered_map>

#include "hostsim/element_points.h"
#include "hostsim/host_conventions.h"

namespace hostsim {

namespace {

// Copies the call's elements into a served command's argument row of the
// same shape (kinds and sizes as the process serves them).
std::vector<Arg> args_like(const std::string& served, const HostCall& call) {
  // The row starts as served_args makes it, and call data overwrites only the bytes that both
  // sides have. A shorter element leaves the tail of its argument as it was, a longer one is cut,
  // and a negative size counts as empty.
  std::vector<Arg> args = served_args(served);
  for (size_t i = 0; i < args.size() && i < call.elements.size(); ++i) {
    const Element& e = call.elements[i];
    const size_t n = std::min(args[i].bytes.size(), static_cast<size_t>(e.size > 0 ? e.size : 0));
    if (n) std::memcpy(args[i].bytes.data(), e.data, n);
  }
  return args;
}

// strnlen stops at the field's width, so a field filled to its last byte without a terminator is
// still read within bounds.
template <std::size_t W>
std::string field_text(const char (&f)[W]) {
  return std::string(f, strnlen(f, W));
}

// Clears the whole field first, so nothing of a longer earlier text remains, and copies at most W
// - 1 bytes to keep a terminator. With W = 4, "abcdef" is stored as "abc".
template <std::size_t W>
void set_field(char (&f)[W], const std::string& text) {
  std::memset(f, 0, W);
  std::memcpy(f, text.data(), std::min(text.size(), W - 1));
}

std::string attr_text(const unsigned char* record, int offset, int width) {
  const char* p = reinterpret_cast<const char*>(record + offset);
  return std::string(p, strnlen(p, static_cast<size_t>(width)));
}
int attr_int(const unsigned char* record, int offset) {
  int v;
  // Copied bytewise because the offset into the record need not be aligned for an int; attr_double
  // does the same.
  std::memcpy(&v, record + offset, sizeof v);
  return v;
}
double attr_double(const unsigned char* record, int offset) {
  double v;
  std::memcpy(&v, record + offset, sizeof v);
  return v;
}

}  // namespace

void unset_parameters(qz_joint_parameters_s* p) {
  // Zeroing has to come first, since it would wipe the unset marks written below. Whatever the
  // loops do not name, such as the texts, stays zero.
  std::memset(p, 0, sizeof *p);
  for (int& v : p->ints) v = kUnsetInt;
  for (double& v : p->doubles) v = kUnsetDouble;
  for (auto& n : p->notch) {
    for (int& v : n.ints) v = kUnsetInt;
    for (double& v : n.doubles) v = kUnsetDouble;
  }
  for (auto& r : p->rat_hole) {
    for (int& v : r.ints) v = kUnsetInt;
    for (double& v : r.doubles) v = kUnsetDouble;
  }
  p->design.value = kUnsetInt;
  p->misc.value = kUnsetInt;
  for (double& v : p->misc.doubles) v = kUnsetDouble;
}

void unset_screw(qz_screw_parameters_s* s) {
  std::memset(s, 0, sizeof *s);
  for (int& v : s->ints) v = kUnsetInt;
  for (double& v : s->doubles) v = kUnsetDouble;
  for (double& v : s->lw) v = kUnsetDouble;
  for (double& v : s->lb) v = kUnsetDouble;
  for (double& v : s->rw) v = kUnsetDouble;
  for (double& v : s->rb) v = kUnsetDouble;
}

void unset_weld(qz_weld_parameters_s* w) {
  std::memset(w, 0, sizeof *w);
  // Each array listed here takes ten entries. An int array left out of this list, or a double
  // array left out of the next, would keep the zeros of the memset and so read as a given 0
  // instead of as unset.
  for (auto* a : {w->type, w->type2, w->ftype, w->ftype2, w->finish, w->finish2, w->wtype, w->reserved, w->around,
                  w->stitch, w->placement, w->preparation, w->inc_amount, w->inc_amount2})
    for (int i = 0; i < 10; ++i) a[i] = kUnsetInt;
  for (auto* a : {w->size, w->size2, w->angle, w->angle2, w->root_face_thick, w->root_face_thck2, w->cc, w->cc2,
                  w->length, w->length2, w->effective_throat, w->eff_throat2, w->root_opening, w->root_opening2})
    for (int i = 0; i < 10; ++i) a[i] = kUnsetDouble;
}

// The returned function holds this object's address, so the JointHost must outlive the session's
// use of it. Commands that answer handles return before observe and therefore write their own
// notes; noting them in observe as well would double the events.
Responder JointHost::responder(Responder next) {
  return [this, next](HostCall& call, HostReply& reply) {
    if (answer(call, reply)) return true;
    const bool answered = next ? next(call, reply) : false;
    // Observed after next has had the call, because the notes quote the reply's result and codes
    // found in the call's elements. A call that nobody answered is observed too.
    observe(call, reply);
    return answered;
  };
}

namespace {

// The commands whose answers the joint host notes as events; the others pass unnoted.
enum class Noted { Plane, SystemGet, SystemSet, JointSystem, DetailSystem, LabelPush, LabelPop, OrientationOn,
                   OrientationOff, Attributes, Message, Status };

const std::unordered_map<std::string, Noted>& noted_commands() {
  // Built on the first call and never freed, so the table stays usable even while other static
  // objects are being destroyed.
  static const auto* table = new std::unordered_map<std::string, Noted>{
      {"ucmd_ebene", Noted::Plane},
      {"ucmd_get_current_system", Noted::SystemGet},
      {"ucmd_set_current_system", Noted::SystemSet},
      {"ucmd_get_joint_coord_system", Noted::JointSystem},
      {"ucmd_get_detail_coord_system", Noted::DetailSystem},
      {"ucmdPushObjectConnectionLabel", Noted::LabelPush},
      {"ucmdPopObjectConnectionLabel", Noted::LabelPop},
      {"ucmdEnablePolygonOrientation", Noted::OrientationOn},
      {"ucmdDisablePolygonOrientation", Noted::OrientationOff},
      {"ucmd_get_joint_attr_by_attr_name", Noted::Attributes},
      {"ucmd_get_joint_attr_by_attr_name_n_bolts", Noted::Attributes},
      {"ucmd_display_message_by_text", Noted::Message},
      {"ucmd_set_joint_status", Noted::Status},
  };
  return *table;
}

}  // namespace

void JointHost::note(std::string event) {
  if (keeps_events_) events_.push_back(std::move(event));
}

void JointHost::observe(const HostCall& call, const HostReply& reply) {
  // Leaves before the lookup and before any text is built, so a run without events does not pay
  // for them.
  if (!keeps_events_) return;
  const auto noted = noted_commands().find(call.name);
  if (noted == noted_commands().end()) return;
  const auto& e = call.elements;
  // A call with fewer elements than expected is noted with 0 or an empty text instead of reading
  // past the list.
  auto int_at = [&](size_t i) { return i < e.size() ? e[i].get<int>() : 0; };
  auto text_at = [&](size_t i) { return i < e.size() ? e[i].text() : std::string(); };
  switch (noted->second) {
    case Noted::Plane:
      note(int_at(3) == 0 ? "plane" : "plane refused");
      break;
    case Noted::SystemGet:
      note("system get " + std::to_string(reply.result));
      break;
    case Noted::SystemSet:
      note("system set " + std::to_string(int_at(0)));
      break;
    case Noted::JointSystem:
      note("coordsys joint " + std::to_string(int_at(0)) + " " + std::to_string(int_at(1)) + " code " +
                        std::to_string(int_at(2)) + " error " + std::to_string(int_at(7)));
      break;
    case Noted::DetailSystem:
      note("coordsys detail " + std::to_string(int_at(0)) + " error " + std::to_string(int_at(7)));
      break;
    case Noted::LabelPush:
      note("label +" + std::to_string(int_at(0)));
      break;
    case Noted::LabelPop:
      note("label -");
      break;
    case Noted::OrientationOn:
      note("polygon orientation on");
      break;
    case Noted::OrientationOff:
      note("polygon orientation off");
      break;
    case Noted::Attributes:
      note("attributes " + std::to_string(int_at(0)) + " " + text_at(1) +
                        (reply.result ? " found" : " none"));
      break;
    case Noted::Message:
      // Through responder this is reached only when answer declined the call, for instance because
      // it did not carry three elements. The status case below is the same for a call without
      // exactly one element.
      note("message " + text_at(0) + " " + text_at(1) + " " + std::to_string(int_at(2)));
      break;
    case Noted::Status:
      note("status " + std::to_string(int_at(0)));
      break;
  }
}

// Packs the request into the command's eight arguments by position, so the copies must keep the
// command's order. Each served argument has to be at least as large as the record copied into it,
// since the sizes are not compared here.
CallResult JointHost::run(JointRequest& r) {
  std::vector<Arg> args = served_args("jcmd_run_standard_joint");
  std::memcpy(args[0].bytes.data(), &r.joint, sizeof r.joint);
  std::memcpy(args[1].bytes.data(), &r.number, 4);
  std::memcpy(args[2].bytes.data(), &r.mode, 4);
  std::memcpy(args[3].bytes.data(), &r.parameters, sizeof r.parameters);
  std::memcpy(args[4].bytes.data(), r.screws, sizeof r.screws);
  std::memcpy(args[5].bytes.data(), &r.weld, sizeof r.weld);
  std::memcpy(args[6].bytes.data(), &r.up, sizeof r.up);
  std::memcpy(args[7].bytes.data(), &r.refer_point, sizeof r.refer_point);
  CallResult result = session_.call("jcmd_run_standard_joint", args);
  // Only the joint record and the screws are taken back; the number, mode, parameters, weld and
  // points stay as sent. Without a reply the request is left untouched.
  if (result.replied) {
    std::memcpy(&r.joint, args[0].bytes.data(), sizeof r.joint);
    std::memcpy(r.screws, args[4].bytes.data(), sizeof r.screws);
  }
  return result;
}

// Matches on the name together with the element count, which keeps the indexing below within the
// list. A known name with another count falls through to false, and responder passes it on to
// next.
bool JointHost::answer(HostCall& call, HostReply& reply) {
  const CommandName name(call.name);
  auto& e = call.elements;
  auto n_elements = [&](size_t n) { return e.size() == n; };
  WorkPlane& plane = model_.plane();

  // The record sizes are part of the match because create_joint copies a whole jt_joint_struct and
  // reads the attributes at fixed offsets.
  if (name == "ucmd_create_joint" && n_elements(2) && e[0].size == kJointRecordSize &&
      e[1].size == kJointAttrSize) {
    reply.result = create_joint(e[0], e[1]);
    return true;
  }
  if (name == "ucmd_explode_joint" && n_elements(1)) {
    const int id = e[0].get<int>();
    const bool is_joint = model_.joint(id) != nullptr;
    if (is_joint) {
      // The joint goes; what it made stays as plain objects, counted among what the run that exploded it made.
      const std::vector<int> made = model_.take_created(id);
      // Removed only after its list of created objects has been taken, since that list is fetched
      // by the joint's id.
      model_.remove_object(id);
      model_.add_created(model_.running_joint(), made);
      model_.log("explode joint " + std::to_string(id));
    }
    // Noted for an unknown id as well, while the model's log gets a line only when a joint was
    // really exploded.
    note("explode joint " + std::to_string(id));
    reply.result = is_joint ? 1 : 0;
    return true;
  }
  if ((name == "db_last_joint_object_id" && n_elements(2)) || (name == "db_previous_joint_object_id" && n_elements(3))) {
    const Joint* j = model_.joint(e[0].get<int>());
    const int kind = e[1].get<int>();
    const int current = e.size() == 3 ? e[2].get<int>() : 0;
    int found = 0;
    if (j) {
      // Walks the created objects from newest to oldest. The two-element form may match at once;
      // the other skips everything up to and including current. With objects 5, 7, 9 of the wanted
      // type, the last is 9, the one previous to 9 is 7, and the one previous to 5 is 0. A current
      // that is not in the list also gives 0, as does an unknown joint.
      bool before_current = e.size() == 2;
      for (auto it = j->created.rbegin(); it != j->created.rend(); ++it) {
        if (!before_current) {
          before_current = *it == current;
          continue;
        }
        if (model_.object_type(*it) == kind) {
          found = *it;
          break;
        }
      }
    }
    reply.result = found;
    return true;
  }
  if (name == "ucmd_display_message_by_text" && n_elements(3)) {
    const std::string line = "message " + e[0].text() + " " + e[1].text() + " " + std::to_string(e[2].get<int>());
    model_.log(line);
    note(line);
    reply.result = 1;
    return true;
  }
  if (name == "ucmd_set_joint_status" && n_elements(1)) {
    // The call names no joint, so the status goes to the running one, which create_joint sets
    // around a nested run.
    model_.set_joint_status(model_.running_joint(), e[0].get<int>());
    note("status " + std::to_string(e[0].get<int>()));
    reply.result = 1;
    return true;
  }
  if (name == "ucmd_create_point" && n_elements(2)) {
    // The point arrives in work-plane coordinates and is stored in global ones.
    reply.result = model_.add_point(plane.to_global(point_at(e[0])));
    return true;
  }
  if ((name == "ucmd_joint_in_other_application" && n_elements(9)) ||
      (name == "ucmd_detail_in_other_application" && n_elements(8))) {
    const bool joint = name == "ucmd_joint_in_other_application";
    // The arguments of get are byte offsets: the prefix is the first int of the element and the
    // number the second.
    const int prefix = e[4].get<int>(0);
    const int n = e[4].get<int>(4);
    std::string what = std::string(joint ? "forward joint " : "forward detail ") + std::to_string(prefix) + " " +
                       std::to_string(n);
    if (joint) what += " selector " + std::to_string(e[8].get<int>());
    note(what);
    if (prefix == 0) {
      // The host's own joint: answered with the configured result; a joint is kept in the model as received.
      reply.result = host_joint_result_;
      if (joint) {
        // The record, parameters and bolts are copied byte for byte, so the stored joint does not
        // depend on the call's buffers. A detail leaves only its note and the configured result.
        ForwardedJoint f;
        f.prefix = prefix;
        f.number = n;
        f.up = point_at(e[0]);
        f.xdir = point_at(e[1]);
        f.refer_point = point_at(e[2]);
        f.joint_record.assign(e[3].data, e[3].data + e[3].size);
        f.params.assign(e[5].data, e[5].data + e[5].size);
        f.bolts.assign(e[6].data, e[6].data + e[6].size);
        f.bolt_records = e[8].get<int>();
        f.result = reply.result;
        model_.forwarded_joints().push_back(f);
      }
      return true;
    }
    // Any other prefix goes back to the process as a nested call, made while the original command
    // is still waiting for its reply.
    std::vector<Arg> args = args_like(joint ? "scmd_joint_in_other_application" : "scmd_detail_in_other_application",
                                      call);
    CallResult r = session_.call(joint ? "scmd_joint_in_other_application" : "scmd_detail_in_other_application", args);
    if (joint && r.replied && args.size() > 6)  // the bolt list comes back as the run left it
      std::memcpy(e[6].data, args[6].bytes.data(), std::min(args[6].bytes.size(), static_cast<size_t>(e[6].size)));
    reply.result = r.result;
    return true;
  }
  return false;
}

// Adds the joint to the model, turns its attribute record into a request and runs that before
// returning. The result is the new id, or 0 when the primary is not a part; a failed run does not
// change it.
int JointHost::create_joint(Element& record, Element& attributes) {
  jt_joint_struct jt;
  std::memcpy(&jt, record.data, sizeof jt);
  const unsigned char* a = attributes.data;
  // Checked before anything is added, so a refusal leaves the model as it was.
  if (!model_.part(jt.ints[1])) {
    note("create joint refused: primary " + std::to_string(jt.ints[1]));
    return 0;
  }
  Joint j;
  j.number = jt.joint_number;
  j.primary = jt.ints[1];
  const int count = jt.ints[12];
  // The secondaries sit in ints[2] to ints[11] with their count in ints[12], so the loop stops at
  // ten whatever the count says. A count of 3 reads ints[2], ints[3] and ints[4], and a negative
  // one reads none.
  for (int i = 0; i < count && i < 10; ++i) j.secondaries.push_back(jt.ints[2 + i]);
  j.name = field_text(jt.name);
  j.position_type = jt.position_type;
  WorkPlane& plane = model_.plane();
  // Kept in global coordinates so that it stays valid when the work plane changes; the request
  // below gets it turned back into the plane's coordinates.
  j.up = plane.vector_to_global(Vec(jt.up[0], jt.up[1], jt.up[2]));
  j.record.assign(record.data, record.data + record.size);
  j.attributes.assign(a, a + attributes.size);
  const int id = model_.add_joint(j);
  const std::string created = "create joint " + std::to_string(id) + " number " + std::to_string(jt.joint_number) +
                              " primary " + std::to_string(j.primary) + " count " + std::to_string(count);
  note(created);
  model_.log(created);

  // The request the host makes of the new joint's attribute record.
  auto r = std::make_unique<JointRequest>();
  r->joint = jt;
  // The request starts as a copy of the received record, but carries the new joint's id in
  // ints[0]. The joint number is cleared there and travels in the request's own number field.
  r->joint.ints[0] = id;
  r->joint.joint_number = 0;
  using namespace joint_attr;
  const std::string bolt_std = attr_text(a, kBoltStandard, kBoltStandardWidth);
  // An empty attribute leaves the text that came with the joint record in place, and the same
  // holds for the other texts set this way.
  if (!bolt_std.empty()) set_field(r->joint.text80, bolt_std);
  const std::string material = attr_text(a, kMaterial, kMaterialWidth);
  if (!material.empty()) set_field(r->joint.texts20[0], material);
  // Joins prefix and number with a backslash and takes 1 for an unset number: prefix P gives P\1
  // when unset and P\12 for 12. The callers test the prefix first, so a number without a prefix is
  // ignored.
  auto numbered = [&](int prefix_at, int width, int number_at) {
    const int number = attr_int(a, number_at);
    return attr_text(a, prefix_at, width) + "\\" + std::to_string(number == kUnsetInt ? 1 : number);
  };
  if (!attr_text(a, kPartPosPrefix, kPartPosPrefixWidth).empty())
    set_field(r->joint.texts20[1], numbered(kPartPosPrefix, kPartPosPrefixWidth, kPartPosNumber));
  if (!attr_text(a, kAssemblyPrefix, kAssemblyPrefixWidth).empty())
    set_field(r->joint.texts20[4], numbered(kAssemblyPrefix, kAssemblyPrefixWidth, kAssemblyNumber));
  r->number = jt.joint_number;
  r->mode = 1;
  // Must precede the assignments below, which it would otherwise erase. Parameters that have no
  // attribute here reach the process marked as unset.
  unset_parameters(&r->parameters);
  r->parameters.ints[0] = attr_int(a, kCut);
  r->parameters.ints[1] = attr_int(a, kCut1);
  r->parameters.ints[2] = attr_int(a, kCut2);
  r->parameters.ints[9] = attr_int(a, kAtab1);
  r->parameters.ints[10] = attr_int(a, kWireFlag);
  r->parameters.ints[11] = attr_int(a, kSpareInt);
  r->parameters.doubles[6] = attr_double(a, kDx);
  r->parameters.doubles[7] = attr_double(a, kDy);
  r->parameters.doubles[70] = attr_double(a, kTj1);
  r->parameters.doubles[71] = attr_double(a, kTj2);
  set_field(r->parameters.texts80[1], attr_text(a, kLprof, kLprofWidth));
  for (auto& s : r->screws) unset_screw(&s);
  unset_weld(&r->weld);
  r->up = plane.vector_to_local(j.up);
  r->refer_point = Vec(0, 0, 0);

  // The run calls back into answer, where status calls and exploded joints' objects are booked on
  // the running joint. The push has to come before the run and the pop after it, or they would
  // land on the wrong joint.
  model_.push_running_joint(id);
  CallResult result = run(*r);
  model_.pop_running_joint();
  note("sub-joint " + std::to_string(id) + " result " + std::to_string(result.result));
  return id;
}

}  // namespace hostsim
