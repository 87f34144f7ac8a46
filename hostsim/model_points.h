// hostsim's point objects over the link: `ucmd_select_qzpoint` answers a
// point object's 48-byte record (host_conventions.h, point_object).
#pragma once

#include <map>
#include <string>

#include "hostsim/model_creation.h"

namespace hostsim {

const std::map<std::string, ModelHandler>& point_handlers();

}  // namespace hostsim
