// What the host shows when the user inquires an object: the inquiry text that the process adds line by line
// (`ucmd_add_info_text`, kept in order apart from the messages), and whether the model's numbering is up to date
// (`ucmd_numbering_up_to_date`, as the model file says; up to date unless it says otherwise).
#pragma once

#include <map>
#include <string>

#include "hostsim/model_creation.h"

namespace hostsim {

const std::map<std::string, ModelHandler>& inquiry_handlers();

}  // namespace hostsim
