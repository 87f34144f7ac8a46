// hostsim's bolt groups over the link: the bolt-group record kept beside a
// group that the model makes from the bolt variant of the part-creation
// record (model_creation.h places the bolts), selection and masked
// modification of that record, re-linking the bolted parts, and the bolt and
// stud catalogue.
//
// The record layouts and the catalogue are the host's: host_conventions.h.
#pragma once

#include <map>
#include <string>

#include "hostsim/hostsim_link.h"
#include "hostsim/model.h"
#include "hostsim/model_creation.h"

namespace hostsim {

// The bolt commands; model_responder answers them before the creation table.
const std::map<std::string, ModelHandler>& bolt_handlers();

bool is_stud_standard(const std::string& standard);
// Whether the catalogue holds the bolt or stud standard (exactly: letter case counts).
bool in_screw_catalogue(const std::string& standard);
// The standard quoted for a message, a byte outside printable ASCII as \xhh: 'DEF\xb0'.
std::string standard_text(const std::string& standard);

}  // namespace hostsim
