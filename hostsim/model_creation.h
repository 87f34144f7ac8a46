// Bolt groups and welds as hostsim's model makes them from their creation records (parts, cuts, fittings and
// deletion: part_creation.h).
// The placement rules are stated in host_conventions.h (section 4).
#pragma once

#include <map>
#include <string>

#include "hostsim/hostsim_link.h"
#include "hostsim/model.h"

namespace hostsim {

using ModelHandler = bool (*)(Model& m, HostCall& c, HostReply& r);

const std::map<std::string, ModelHandler>& creation_handlers();

}  // namespace hostsim
