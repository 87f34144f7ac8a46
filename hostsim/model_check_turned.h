// The turned-copy rule of hostsim's check: the same requests, run on the model turned about the vertical and
// moved in plan, make the same connection. What each request made and changed in the copy, turned back, is
// compared with the original's: the same objects in the same order (parts by profile, name and solid; bolt
// groups; welds; fittings and cuts; sub-joints; points) within kCheckTurnedPoint, and the same messages
// (host_conventions.h section 10).
#pragma once

#include <vector>

#include "hostsim/model.h"
#include "hostsim/model_check.h"

namespace hostsim {

// original and turned_back: the models after the runs, the copy already turned back; the records of the
// requests in the order run (the copy's may be fewer when its run stopped early).
std::vector<CheckFinding> compare_turned(const Model& original, const std::vector<RunRecord>& original_runs,
                                         const Model& turned_back, const std::vector<RunRecord>& turned_runs);

}  // namespace hostsim
