// Bolting one notched member end: a vertical line of bolts on the end, in the
// return, running along the member through the return and the parts behind
// the end (the support, twins). The bolts of one group pass through all of
// its parts: the bolts are split by the parts their axes pass through, and
// the split is written to the trace log.
#pragma once

#include "geometry/geo_point.h"
#include "libJointSub/qz_bolt_layout.h"
#include "libJointSub/qz_joint_records.h"

enum : int { kEndPartListSize = 10 };

// Keeps, in list order at the front of list, the first `count` parts that a
// line along M's axis through the end meets (an id 0 never); each kept part
// is logged. The new count; the list unchanged when the setting point is at
// neither end of M.
int KeepPiercedParts(int M, int* list, int count, int InOut, qz_joint_s* joint, geo_point_s* Setting);

// Fills the unset bolt layout values for bolt layout type 1 (rows from the
// top down to the bottom notch) or 2 (centred on the depth); 1 for those
// types, 0 for any other (only the count across, set to 1, changes then).
int DefaultEndBoltLayout(qz_screw_parameters_s* bolt, double TopNotchDepth, double BottomNotchDepth, double depth);

// Lays out and creates the bolt groups of M's end through the listed parts;
// the result of the last group created (0 when none was).
int BoltMemberEnd(int M, qz_joint_s* joint, qz_screw_parameters_s bolt, geo_point_s* Setting, double TopNotchDepth,
                  double BottomNotchDepth, int* list, int count, int arrangement, int InOut);

// The positions (along the bolt line from p1, across it) that pass through
// all n parts of the list stay in positions, the others go to rest, both as
// received. offset: the first bolt's distance from p1. Always 1.
int SplitBoltsByParts(geo_point_s* p1, geo_point_s* p2, int n, double offset, int* list,
                      qz_screw_positions_s* positions, qz_screw_positions_s* rest);
