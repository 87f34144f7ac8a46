// Selection, object relations and macro input as hostsim answers them.
#include "hostsim/selection_host.h"

#include <algorithm>
#include <vector>

#include "hostsim/host_command_responder.h"
#include "hostsim/host_conventions.h"

namespace hostsim {

namespace {

constexpr int kObjectRecordAssembly = 32;  // the object record's assembly id

// The id is looked up as a part, then a joint, then an assembly, and the first match decides. An
// assembly's parts come back whatever the kind; an id that is none of these gives an empty list.
// Kind 1 means everything only for a part: for a joint it is compared with the object type like
// any other kind.
std::vector<int> children_of(const Model& m, int id, int kind) {
  std::vector<int> out;
  // A part's sub-objects: kind 0 or 1 all of them, another kind those of that object type.
  if (m.part(id)) {
    for (int sub : m.part_subobjects(id))
      if (kind == 0 || kind == 1 || m.object_type(sub) == kind) out.push_back(sub);
    return out;
  }
  auto j = m.joints().find(id);
  if (j != m.joints().end()) {
    for (int c : j->second.created)
      if (kind == 0 || m.object_type(c) == kind) out.push_back(c);
    return out;
  }
  auto a = m.assemblies().find(id);
  if (a != m.assemblies().end()) out = a->second.parts;
  return out;
}

}  // namespace

// True means the call was dealt with, even when the result is 0 for an unknown id; false leaves it
// to the next responder. Elements are indexed without a check here, so responder() runs call_fits
// first.
bool SelectionHost::answer(HostCall& call, HostReply& reply) {
  const CommandName n(call.name);
  auto& e = call.elements;
  Model& m = *model_;
  if (n == "ucmd_get_all_selected_objects") {
    // The caller's element holds the position between calls; a negative one starts from the
    // beginning.
    const int cursor = std::max(0, e[0].get<int32_t>());
    const std::vector<int>& sel = m.selection();
    if (static_cast<size_t>(cursor) >= sel.size()) {
      e[1].set<int32_t>(0, 0);
      reply.result = 0;
      return true;
    }
    const int given = put_id_list(e[1], sel, static_cast<size_t>(cursor));
    // Moving on by the number just given makes the next call continue there: 40 ids given from
    // cursor 0 leave 40. Once the cursor reaches the selection's size, the branch above answers 0,
    // which ends the caller's loop.
    e[0].set<int32_t>(cursor + given);
    ++pages_;
    reply.result = 1;
    return true;
  }
  if (n == "ucmd_get_selected_objects") {
    reply.result = put_id_list(e[0], m.selection());
    return true;
  }
  if (n == "ucmd_select_objects") {
    const int kind = e[0].get<int32_t>();
    std::vector<int> ids;
    for (int id : m.selection())
      if (kind == 0 || m.object_type(id) == kind) ids.push_back(id);
    reply.result = put_id_list(e[1], ids);
    return true;
  }
  if (n == "ucmdUnselectAllObjects") {
    m.selection().clear();
    reply.result = 1;
    return true;
  }
  if (n == "ucmd_select_object") {
    const int id = e[0].get<int32_t>();
    const int type = m.object_type(id);
    reply.result = 0;
    // An id without a type gives result 0 and leaves the caller's record as it was.
    if (!type) return true;
    e[1].set<int32_t>(id, 0);
    e[1].set<int32_t>(type, 4);
    e[1].set<int32_t>(m.assembly_of(id), kObjectRecordAssembly);
    reply.result = 1;
    return true;
  }
  if (n == "ucmd_get_object_father") {
    const int id = e[0].get<int32_t>(), kind = e[1].get<int32_t>();
    const int joint = m.joint_that_made(id), assembly = m.assembly_of(id);
    const PartSubObject* sub = m.subobject(id);
    // An id that is no sub-object, asked for its part, falls through to the last branch and gets
    // its assembly, or failing that its joint.
    if (kind == kObjPart && sub)
      reply.result = sub->part;
    else if (kind == kObjJoint)
      reply.result = joint;
    else if (kind == kObjAssembly)
      reply.result = assembly;
    else
      reply.result = assembly ? assembly : joint;
    return true;
  }
  // A joint's children are the model's own answer; an assembly's are its parts.
  if (n == "ucmd_get_object_children" && !m.assemblies().count(e[0].get<int32_t>())) return false;
  if (n == "ucmd_get_object_children" || n == "ucmd_get_subobjects") {
    reply.result = put_id_list(e[2], children_of(m, e[0].get<int32_t>(), e[1].get<int32_t>()));
    return true;
  }
  if (n == "ucmd_get_assembly_list") {
    // An assembly's id: its parts in the first list, the second empty. Any other value: every assembly and its
    // main part.
    auto one = m.assemblies().find(e[0].get<int32_t>());
    if (one != m.assemblies().end()) {
      reply.result = put_id_list(e[1], one->second.parts);
      put_id_list(e[2], {});
      return true;
    }
    std::vector<int> assemblies, mains;
    for (const auto& kv : m.assemblies()) {
      assemblies.push_back(kv.first);
      // A 0 stands in for an assembly without parts, so that both lists keep the same length and
      // an index means the same assembly in each.
      mains.push_back(kv.second.parts.empty() ? 0 : kv.second.parts.front());
    }
    reply.result = put_id_list(e[1], assemblies);
    put_id_list(e[2], mains);
    return true;
  }
  if (n == "ucmd_get_assembly_primary_part") {
    auto it = m.assemblies().find(e[0].get<int32_t>());
    reply.result = it == m.assemblies().end() || it->second.parts.empty() ? 0 : it->second.parts.front();
    return true;
  }
  if (n == "ucmdGetAssemblyId") {
    reply.result = m.assembly_of(e[0].get<int32_t>());
    return true;
  }
  if (n == "ucmd_get_macro_input" || n == "ucmd_get_macro_input_ex") {
    const int input = e[1].get<int32_t>();
    Element& rec = e[2];
    reply.result = 0;
    // Inputs count from 1; a number outside the list gives result 0 with the record untouched.
    if (input < 1 || input > static_cast<int>(m.macro_inputs().size())) return true;
    const MacroInput& in = m.macro_inputs()[input - 1];
    // The cap keeps the two arrays apart: item 99 lies at 12 + 4 * 99 = 408 and ends where the
    // second array starts, at 412. One more item would land on the first second value.
    const int count = static_cast<int>(std::min<size_t>(in.items.size(), 100));
    rec.set<int32_t>(in.kind, 0);
    rec.set<int32_t>(count, 8);
    for (int i = 0; i < count; ++i) {
      rec.set<int32_t>(in.items[i], 12 + 4 * i);
      if (n == "ucmd_get_macro_input_ex" && i < static_cast<int>(in.second.size()))
        rec.set<int32_t>(in.second[i], 412 + 4 * i);
    }
    reply.result = 1;
    return true;
  }
  if (n == "ucmd_select_point") {
    auto it = m.points().find(e[0].get<int32_t>());
    reply.result = 0;
    if (it == m.points().end()) return true;
    // The point is handed out in the coordinates of the model's current plane, not as stored.
    Vec p = m.plane().to_local(it->second.p);
    e[1].set(p.x, 0);
    e[1].set(p.y, 8);
    e[1].set(p.z, 16);
    reply.result = 1;
    return true;
  }
  return false;
}

// The returned function holds this object by pointer, so the SelectionHost must outlive it. A call
// that does not fit, or that answer() declines, goes to next; with an empty next it stays
// unanswered.
Responder SelectionHost::responder(Responder next) {
  return [this, next](HostCall& call, HostReply& reply) {
    if (call_fits(call) && answer(call, reply)) return true;
    return next ? next(call, reply) : false;
  };
}

}  // namespace hostsim
