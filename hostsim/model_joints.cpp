// Handlers of the joint-object commands over the model's joints and their lists of made objects.
#include "hostsim/model_joints.h"

#include <algorithm>

#include "hostsim/host_command_responder.h"
#include "hostsim/host_conventions.h"

namespace hostsim {

namespace {

// Answers queries about the model's objects and joints: each handler takes an id from the call's
// first element, writes what it finds into the later ones and sets the result to 1, or to 0 when
// there is nothing to give. All of them return true even then, so an unknown id is an answered
// call, not an unhandled command.
bool object_type(Model& m, HostCall& c, HostReply& r) {
  int t = m.object_type(c.elements[0].get<int32_t>());
  c.elements[1].set<int32_t>(t);
  r.result = t != 0 ? 1 : 0;
  return true;
}

// Children of kind 3: the objects a joint made.
bool object_children(Model& m, HostCall& c, HostReply& r) {
  const Joint* j = m.joint(c.elements[0].get<int32_t>());
  // Another kind of children is answered like an unknown joint, with an empty list written out.
  if (!j || c.elements[1].get<int32_t>() != kObjJoint) {
    put_id_list(c.elements[2], {});
    r.result = 0;
    return true;
  }
  put_id_list(c.elements[2], j->created);
  r.result = 1;
  return true;
}

bool part_joints(Model& m, HostCall& c, HostReply& r) {
  int part = c.elements[0].get<int32_t>();
  std::vector<int> ids;
  for (const auto& kv : m.joints()) {
    const Joint& j = kv.second;
    // One test per joint, so a joint that names the part twice is still listed once.
    if (j.primary == part || std::find(j.secondaries.begin(), j.secondaries.end(), part) != j.secondaries.end())
      ids.push_back(j.id);
  }
  c.elements[1].set<int32_t>(static_cast<int32_t>(ids.size()));
  put_id_list(c.elements[2], ids);
  r.result = ids.empty() ? 0 : 1;
  return true;
}

// A joint's full number, primary and secondaries (at most 100).
bool joint_prim_and_secs(Model& m, HostCall& c, HostReply& r) {
  const Joint* j = m.joint(c.elements[0].get<int32_t>());
  if (!j) {
    // The output elements stay as the caller left them; only the result tells that there is no
    // joint.
    r.result = 0;
    return true;
  }
  c.elements[1].set<int32_t>(j->number);
  c.elements[2].set<int32_t>(j->primary);
  c.elements[3].set<int32_t>(static_cast<int32_t>(j->secondaries.size()));
  // The second argument of set is a byte offset: the third secondary goes to byte 8, the hundredth
  // to 396.
  for (size_t i = 0; i < j->secondaries.size() && i < 100; ++i)
    c.elements[4].set<int32_t>(j->secondaries[i], 4 * static_cast<int>(i));
  r.result = 1;
  return true;
}

}  // namespace

const std::map<std::string, ModelHandler>& joint_handlers() {
  static const std::map<std::string, ModelHandler> table = {
      {"ucmd_get_object_type", object_type},
      {"ucmd_get_object_children", object_children},
      {"ucmd_get_part_joints", part_joints},
      {"ucmd_get_joint_prim_and_secs", joint_prim_and_secs},
  };
  return table;
}

}  // namespace hostsim
