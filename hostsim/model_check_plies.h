// The rules of hostsim's check that look along each bolt's shaft (host_conventions.h section 10): a shaft runs
// through no part of the connection that its group does not list (the host drills no hole there), and the parts
// a group lists bear on each other along the shaft, but where the connection places a gap between them on purpose.
#pragma once

#include <utility>
#include <vector>

#include "hostsim/model.h"
#include "hostsim/model_check.h"

namespace hostsim {

// A ply of a bolt that bears on no other along the shaft: the ply, the nearest other ply and the gap between them.
struct PlyGap {
  const BoltGroup& group;
  size_t bolt = 0;  // its index among the group's bolts
  int ply = 0, nearest = 0;
  double from = 0, to = 0;  // where the gap lies along the shaft, mm from the bolt along its axis
  const RunRecord* run = nullptr;  // the run that made or changed the group
};

struct PlyGapAllowance {
  const char* rule;  // printed after "allowed: "
  bool (*applies)(const Model& m, const PlyGap& gap);
};

// Every gap the connections place between plies on purpose, in the order they are tried.
const std::vector<PlyGapAllowance>& ply_gap_allowances();

// A part of the connection that a bolt's shaft runs through, which its group does not list and no hole is drilled
// in: the part and where it lies along the shaft (mm from the bolt along its axis).
struct UnlistedCrossing {
  const BoltGroup& group;
  size_t bolt = 0;
  int part = 0;
  const std::vector<std::pair<double, double>>& spans;
};

struct UnlistedAllowance {
  const char* rule;  // printed after "allowed: "
  bool (*applies)(const Model& m, const UnlistedCrossing& c);
};

// Every part that a connection has a bolt run through on purpose, though no group of it drills it, in order tried.
const std::vector<UnlistedAllowance>& unlisted_allowances();

// The findings ("unlisted", "plies") for every bolt group the request made or changed, on the model as the run
// left it; a gap a rule allows is a finding with `allowed` set.
std::vector<CheckFinding> shaft_rules(const Model& m, const RunRecord& r, int request);

}  // namespace hostsim
