// Object queries over the model's joints: an object's type, the objects a joint made (children of kind 3)
// and the joints that use a part. Deleting a joint (`ucmd_delobj`) removes the joint and the objects it made (its
// main and secondary parts stay); exploding it (`ucmd_explode_joint`) removes the joint only, and what it made
// stays as plain objects.
#pragma once

#include <map>
#include <string>

#include "hostsim/model_creation.h"

namespace hostsim {

const std::map<std::string, ModelHandler>& joint_handlers();

}  // namespace hostsim
