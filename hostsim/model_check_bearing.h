// The rules of hostsim's check on how what a request made holds together (host_conventions.h section 10), beyond
// the bolts, nearness and welds of model_check.h: two parts a union joins touch; a part that a union alone holds
// (no bolt lists it, no weld joins it) bears on a part of the connection besides its partner, and the purlin strut's
// backing angle lies beside its strut, not within its walls away from its end; no two bolts the
// request made or changed stand on one spot, nor drill holes that overlap in a part both list.
#pragma once

#include <vector>

#include "hostsim/model.h"
#include "hostsim/model_check.h"

namespace hostsim {

// The findings ("union", "apart", "into", "bolt") of these rules for what the request made or changed, on the model as the
// run left it.
std::vector<CheckFinding> bearing_rules(const Model& m, const RunRecord& r, int request);

}  // namespace hostsim
