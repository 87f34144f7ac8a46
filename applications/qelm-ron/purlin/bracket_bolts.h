// The bolt sets of the purlin bracket joint: the wing bolts filled from the
// purlin's overlap or sleeve row (with the wing plate width that follows
// from them), and the base bolts of a bolted bracket, laid out along the
// base and created through the base plate and the rafter.
#pragma once

#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_joint_records.h"

// Overlap case: unset fields of the first bolt set and the first wing plate
// width from the first purlin's overlap row; an empty joint bolt standard
// takes the row's.
void DefaultWingBoltsFromOverlap(qz_joint_s* joint, Overlap row, qz_screw_parameters_s* bolt, double thickness,
                                 double* width);
// Sleeve case: the same from the sleeve row, for the section code.
void DefaultWingBoltsFromSleeve(int sectionCode, Sleeve row, qz_screw_parameters_s* bolt, double* width);
// Solves the second direction along the x distance of p1 and p2.
void FitBoltSpacingToLength(qz_screw_parameters_s* bolt, const geo_point_s* p1, const geo_point_s* p2);
// The first direction of the base bolts: two rows 70 apart unless given.
void DefaultBaseBoltRows(qz_screw_parameters_s* bolt);
// The base bolt group between p1 and p2 through the rafter and the base
// part; answers the bolt creation's result.
int CreateBracketBaseBolts(const qz_joint_s* joint, int base, qz_screw_parameters_s bolt, const geo_point_s* p1,
                           const geo_point_s* p2);
