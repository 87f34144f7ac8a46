// hostsim's answers about what belongs to a part: its sub-objects (bolt
// groups through it, fittings, line cuts, part cuts and unions), the parts a
// bolt group connects, and a part's defining points. The conventions are the
// host's: host_conventions.h item 8.
#pragma once

#include <map>
#include <string>

#include "hostsim/model.h"
#include "hostsim/model_creation.h"

namespace hostsim {

const std::map<std::string, ModelHandler>& subobject_handlers();

}  // namespace hostsim
