// hostsim's twin-profile lookup (`ruz_find_diagon`): the model file's listed
// pairs first, then the host's own back-to-back rule. The rule and the slots
// are the host's: host_conventions.h item 6.
#pragma once

#include <map>
#include <string>

#include "hostsim/model.h"
#include "hostsim/model_creation.h"

namespace hostsim {

// The twin by the host's own rule (listed pairs not looked at); 0 when none.
int back_to_back_twin(const Model& m, int part_id);
// The twin the host answers for the part: its listed pair's other part, else the back-to-back twin; 0 when none.
int known_twin(const Model& m, int part_id);

const std::map<std::string, ModelHandler>& twin_handlers();

}  // namespace hostsim
