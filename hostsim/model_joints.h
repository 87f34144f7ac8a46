// Object queries over the model's joints: an object's type, the objects a joint made (children of kind 3)
// and the joints that use a part. Deleting a joint (`ucmd_delobj`) removes the joint only: the objects it made
// stay as plain objects, as after an explode.
#pragma once

#include <map>
#include <string>

#include "hostsim/model_creation.h"

namespace hostsim {

const std::map<std::string, ModelHandler>& joint_handlers();

}  // namespace hostsim
