// The rafter cleat joint's cleat: its profile, orientation and length from
// the overlap row or the joint's parameters, placed on the rafter top under
// the first purlin in the joint's web plane (origin above the rafter's
// centre, x along the first purlin, y up through its depth).
#pragma once

#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"

// The cleat's profile and length as the row and the parameters settle them:
// fills the cleat profile text (byte 1364, from the row when empty), the
// orientation code (int at byte 4: 2 upright, else lying) and the length
// (double at byte 968) where unset; *cleat takes the profile's data and
// *directionUp is set for a lying cleat of profile type 5. `gap` is the
// purlin's height above the rafter top. false: a given profile the host
// does not know (message 10).
bool SettleRafterCleat(qz_joint_parameters_s* parameters, const Overlap& row, int cleatType, double gap,
                       qz_profile_data_s* cleat, int* directionUp);

// The purlin underside's y (origin less half its height) less the top of the
// rafter (or of its twin, when that lies higher) at x = 0; missing the
// rafter, its top by its profile: the height when its y axis stands up (its
// y point more than 1.0 off its origin in y), else byte 32.
double GetRafterSeatGap(int rafter, qz_plane_s purlinSystem, qz_profile_data_s purlinData);

// Creates the cleat (and the second piece of a two-piece cleat), writes its
// "SheetLine" for type-9 rows and its "PurlinProf". The cleat's id; 0 when
// none was made.
int CreateRafterCleat(qz_joint_s* joint, qz_joint_parameters_s* parameters, const qz_profile_data_s& purlinData,
                      const Overlap& row, const qz_plane_s& purlinSystem, qz_profile_data_s* cleat, int connectType,
                      int cleatType, int* directionUp);
