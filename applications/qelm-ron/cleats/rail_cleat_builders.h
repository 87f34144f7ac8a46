// The three cleats of the rail cleat joint: the AKJ1 cleat on the section's
// face (type 1), the WDJ cleat across the rail's height (type 2) and the
// angled WK1E / WK1K cleats at the rail's flanges (type 3), each with its
// bolt groups and, for types 2 and 3, the rail's profile as "PurlinProf".
#pragma once

#include "applications/qelm-ron/cleats/rail_cleat_joint.h"

// CreateRailCleatType1 when the section shows no face to set the cleat on.
enum : int { RAIL_CLEAT_NO_FACE = -1 };

// The AKJ1 cleat's id (0 when the host made none); RAIL_CLEAT_NO_FACE, with
// nothing made, when a line along the rail 100 into the section meets it
// fewer than twice or at the joint's own z.
int CreateRailCleatType1(int rail, int section, const CleatsPropsVal* props);
// The WDJ cleat's id; 0, nothing made, when neither the rail's top nor its
// bottom lies at half the section's height from the section's axis. The rail
// bolts are made only with the bolt flag.
int CreateRailCleatType2(int rail, int section, const CleatsPropsVal* props, int bolt_flag);
// 1 when the WK1 cleat (two, mirrored, for equal heights) was made, their ids
// in cleat_ids; 0, nothing made, when the section's top or bottom is not at
// half the rail's height.
int CreateRailCleatType3(int rail, int section, const CleatsPropsVal* props, int cleat_ids[2], int bolt_flag);
// One WK1K (side 1) or WK1E (side 0) cleat in the caller's plane, with its
// strip plate joined, its notch cut and its bolts; its id.
int CreateWk1CleatPart(int rail, int section, const CleatsPropsVal* props, int side, int bolt_flag);
