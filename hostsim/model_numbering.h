// hostsim's answer about the model's numbering: whether a part's position
// numbers are current. A part is numbered unless its model file says it
// changed since the host last numbered the model ("numbering_up_to_date":
// false); any other object answers numbered.
#pragma once

#include <map>
#include <string>

#include "hostsim/model.h"
#include "hostsim/model_creation.h"

namespace hostsim {

const std::map<std::string, ModelHandler>& numbering_handlers();

}  // namespace hostsim
