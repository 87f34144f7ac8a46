// What the purlin cleat and the rafter cleat share when they fix a cleat to
// the rafter: the systems and profile the seat is worked out from, the
// outline plate that the cleat table may give (united into the cleat), and
// the bolt groups to a back-to-back rafter pair.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "applications/qelm-ron/common/cleat_tables.h"
#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_bolt_layout.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_selection.h"

struct CleatSeat {
  qz_plane_s rafterSystem{};
  qz_plane_s cleatSystem{};
  qz_plane_s kept{};  // the work plane on entry, to be set again at the end
  qz_profile_data_s profile{};
  char name[QZ_PROFILE_NAME_SIZE] = {};
  bool rafterUpright = false;  // its y point differs from its origin by more than 1.0 in y
  int pairCount = 0;           // the record's outline pairs, bounded to the table's
};

// Where the rafter bolts pass through the tab a cleat record outlines, in the outline's frame: on the line
// `cleatThickness` (the cleat section's) less the record's bolt position, in two columns at -+ half the record's
// spacing (one at 0 for a spacing of 0.1 or less), each hole the bolt's diameter and its tolerance across.
std::vector<TabHole> RafterBoltHoles(const Cleat& record, double cleatThickness);

// Reads what the seat needs, in the current plane (which it also keeps).
CleatSeat ReadCleatSeat(int rafter, int cleat, const Cleat& record);

// True when the cleat's axis runs along the purlin (the current plane's x) rather than up (its y): a cleat lying on
// the rafter, its section standing on its foot, so that its system's origin lies half the section's height (byte
// 16) above the rafter top, whether or not its table row outlines a plate. An upright cleat's origin is its foot.
bool CleatLiesAlong(const qz_plane_s& cleatSystem);

// The outline plate in the current plane (polygon of the record's pairs,
// depth offset along the plane's z), united into the cleat; false when the
// union failed ("qz_part_union FAILED" printed).
bool UniteCleatOutline(int cleat, const Cleat& record, int pairCount, const qz_joint_s* joint, double depthOffset);

// The bolts down to a rafter with a back-to-back twin. Upright pair: one
// column at x = -spacing / 2 through the member that lies under it (a line
// down through the seat there, at y `across`, cuts the rafter or not) and
// the cleat, one at +spacing / 2 through the other and the cleat, each a
// single bolt across (the positions are placed again). Lying pair: one group
// at x 0 through both members, the lower-z one first, and the cleat.
// `screws` makes one group at x through the parts. False, with no group made, when a column of the upright pair
// would stand over neither member (a spacing narrower than the gap between them).
bool BoltCleatToRafterPair(int rafter, int twin, int cleat, const CleatSeat& seat, double spacing, double across,
                           qz_screw_parameters_s* bolt, qz_screw_positions_s* positions,
                           const std::function<void(double x, std::initializer_list<int> parts)>& screws);
