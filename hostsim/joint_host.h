// hostsim's side of the joint run: joints and sub-joints (a created sub-joint
// is run at once, nested, as a mode-1 request built from its attribute
// record), explosion, a joint's parts and the objects it made, point objects,
// and the routing of other applications' joints and details: a prefix other
// than 0 is served back to the process (scmd_joint_in_other_application,
// scmd_detail_in_other_application), prefix 0 is the host's own joint. It
// also sends joint requests and keeps a readable log of what the process
// asked of the run (labels, coordinate systems, plane, systems, attribute
// sets, messages, status) while the model's responder answers those.
//
// Use: JointHost host(model, session); session.set_responder(
// table_responder(host.responder(model_responder(&model)))).
#pragma once

#include <string>
#include <vector>

#include "hostsim/hostsim_link.h"
#include "hostsim/model.h"
#include "geometry/geo_point.h"
#include "hostlink/joint_records.h"

namespace hostsim {

// One joint or detail request as hostsim sends it with jcmd_run_standard_joint.
struct JointRequest {
  jt_joint_struct joint{};
  int number = 0;
  int mode = 1;
  qz_joint_parameters_s parameters{};
  qz_screw_parameters_s screws[10]{};
  qz_weld_parameters_s weld{};
  geo_point_s up{0, 0, 1000};
  geo_point_s refer_point{0, 0, 0};
};

// Unset records as the process's initialisers leave them (parameter texts
// fully zeroed), the form a complete "default" set or a fresh request takes.
void unset_parameters(qz_joint_parameters_s* p);
void unset_screw(qz_screw_parameters_s* s);
void unset_weld(qz_weld_parameters_s* w);

class JointHost {
 public:
  JointHost(Model& model, Session& session) : model_(model), session_(session) {}

  // Answers the commands above; hands every other one to next and logs it.
  Responder responder(Responder next = Responder());
  bool answer(HostCall& call, HostReply& reply);
  void observe(const HostCall& call, const HostReply& reply);

  // Sends one request to the process; the request's records hold the reply.
  CallResult run(JointRequest& request);

  // A joint of the host itself (prefix 0) answers this.
  void set_host_joint_result(int r) { host_joint_result_ = r; }

  // What happened, in order, for tests and the main command: "label +N",
  // "label -", "plane", "system get H", "system set H", "coordsys joint ...",
  // "attributes N name found|none", "forward joint P N selector S",
  // "create joint ID number N ...", "message GROUP KEY TYPE", "status S", ...
  const std::vector<std::string>& events() const { return events_; }
  void clear_events() { events_.clear(); }
  // Whether that log is kept (it is, unless told otherwise): a run that never reads it keeps no line a call.
  void keep_events(bool keep) { keeps_events_ = keep; }

 private:
  int create_joint(Element& record, Element& attributes);
  void note(std::string event);

  Model& model_;
  Session& session_;
  std::vector<std::string> events_;
  bool keeps_events_ = true;
  int host_joint_result_ = 1;
};

}  // namespace hostsim
