// hostsim's model as the answerer of host commands: the work plane and current systems, part coordinate
// systems, extents and line cuts, joint and detail coordinate systems, the profile catalogue, host variables,
// joint attribute sets, connection labels, polygon orientation, messages and the joint status. Every point crosses in the current plane's coordinates.
#pragma once

#include <string>
#include <vector>

#include "hostsim/hostsim_link.h"
#include "hostsim/model.h"

namespace hostsim {

// Answers the commands the model knows (false for the rest, and for a call whose elements do not fit the
// command table). The model must outlive the responder.
Responder model_responder(Model* model);

// The names of the commands model_responder answers.
std::vector<std::string> modelled_commands();

}  // namespace hostsim
