// A picture of the model for people: plan, front, side and isometric views of the parts' solids, with bolts
// and welds marked, as one SVG document.
#pragma once

#include <string>

#include "hostsim/model.h"

namespace hostsim {

std::string model_to_svg(const Model& model, const std::string& title);
bool write_model_svg(const Model& model, const std::string& title, const std::string& path, std::string* error);

}  // namespace hostsim
