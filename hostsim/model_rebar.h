// hostsim's reinforcing bars: single rebars, rebar groups (also the circular
// and curved ones) and meshes kept as the records the process sent, byte for
// byte, with the new id written into the record's first int.
//
// The host's own conventions here: creation answers the new id; modification
// replaces the record of the id in its first int (1, or 0 for an unknown id
// or another kind); selection copies the kept record back (1), or leaves the
// record as sent and answers 0.
#pragma once

#include <map>
#include <string>

#include "hostsim/model.h"
#include "hostsim/model_creation.h"

namespace hostsim {

const std::map<std::string, ModelHandler>& rebar_handlers();

}  // namespace hostsim
