// The purlin cleat joint's sleeve over the purlin ends and the purlin end
// fittings, in a work plane whose origin lies on the rafter's centre line
// (x = 0) with x along the purlin: the joint's plane or a purlin's.
// (The gap below a purlin is DistanceBelowRafterTop of the rafter with the
// purlin's system and height; the rafter's depth there MeasureRafterDepth.)
#pragma once

#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"

// A sleeve of the profile from x = -L/2 to L/2 (L the sleeve length, column
// 13), numbered like purlin `index` and the joint's assembly, with purlin 0's
// profile as its "PurlinProf". Its id; 0 when the profile begins with "NONE"
// (the attributes and position are still set for the next part).
int CreateSleeve(qz_joint_s* joint, qz_joint_parameters_s& parameters, const char* sleeveProfile,
                 const Sleeve& sleeve, int connectionType, int index);

// Cuts the purlin ends (one purlin: possibly the sleeve end instead) at
// planes square to the purlin, or finds that purlin 0 runs through the joint
// (*throughPurlin in and out). May set the cut-back (double at byte 976).
void FitPurlinEnds(qz_joint_s* joint, qz_joint_parameters_s& parameters, const qz_profile_data_s& purlin0,
                   Sleeve sleeve, int sleevePart, int sign, int* throughPurlin);
