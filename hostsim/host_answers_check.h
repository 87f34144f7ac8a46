// Checks before a run on what hostsim will answer the process: every text it hands over in a fixed field of the
// link (the model folder, the model's database name, each host variable's value) fits that field whole, and the
// data folders the model names exist.
//
// A field of W bytes carries at most W - 2 characters here: a text that fills the field (W - 1 characters or more)
// may have been cut by the host to the field, so the process refuses it as cut (libJointSub/qz_search_path.h,
// libJointSub/qz_hostvar.h) and hostsim refuses the run before the process starts.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "hostsim/model.h"

namespace hostsim {

// The longest text that a field of `width` bytes carries whole.
constexpr std::size_t longest_whole_text(std::size_t width) { return width - 2; }

// The first answer that does not fit its field, in words that name it ("the model folder /tmp/x... has 1400
// characters; the process takes at most 1022"); empty when every one fits. The model folder is the one the model
// answers now (Model::folder, resolved).
std::string answer_not_fitting(const Model& m);

// One warning for each data folder the model names (QZ_PROFDB, QZ_APPLICATIONS, QZ_SYSTEM, QZ_FIRM, QZ_PROJECT)
// that is no folder on this machine, naming the variable and the folder as resolved.
std::vector<std::string> missing_data_folders(const Model& m);

}  // namespace hostsim
