// The rafter cleat joint's stay members: for each braced side, the stay from
// its landing on the rafter up to the purlin, its bolts to the landing and
// its bolts to the purlin (which take the place of a lap bolt group where the
// stay meets the lap). In the joint's web plane.
#pragma once

#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_user_points.h"

// The landing the stay of side 1 or 2 is set out from (plate 0, or plate 1 on side 2 when both sides are stayed:
// the sub-record's stay sides 1.0), and the x of the stay's lower end: set out from its box by `width`.
int RafterCleatStayLanding(int side, const int plateIds[2], const qz_joint_parameters_s& sub);
double RafterCleatStayLowerX(int side, const int plateIds[2], const qz_joint_parameters_s& sub, double width);

// Creates the stay of side 1 (toward -x) or 2 from the landing (plate 0, or
// plate 1 on side 2 of a pair) to the stay's reach under the purlin; a stay
// of joint letter 'K' or 'L' gets a second piece united into it. A stay
// profile the host does not know becomes "FLT40*6". *line takes the stay's
// line, lower end first on side 1. The stay's id.
int CreateRafterCleatStay(Stay* stay, const qz_joint_s* joint, qz_joint_parameters_s sub, const Overlap* rows,
                          double height, double width, int side, const int plateIds[2], qz_line_s* line);

// Bolts the lower end of side's stay to the landing it was set out from
// (plate 0, or plate 1 on side 2 when both sides are stayed: `sides` 1.0):
// the bolt group's id, 0 when there is no such landing.
int BoltRafterCleatStayToPlate(int stay, const int plateIds[2], geo_point_s* p1, geo_point_s* p2, const Stay& record,
                               const qz_joint_s* joint, const qz_joint_parameters_s& parameters, int side,
                               double sides);

// Bolts the stay's upper end to the purlin above it (deleting that purlin's
// lap bolt group by the rule at byte 24, 0 or 2) and gives the stay its own
// hole: the id of the last group made, 0 when none.
int BoltRafterCleatStayToPurlin(int stay, const qz_joint_parameters_s& parameters, int boltIds[2], geo_point_s* p1,
                                geo_point_s* p2, const Stay& record, const qz_joint_s* joint, int notH,
                                const Overlap* rows, int upside);
