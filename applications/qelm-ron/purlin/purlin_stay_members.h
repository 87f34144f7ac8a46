// The purlin cleat joint's rafter stays themselves: the stay member from its
// landing (a stay plate or stay cleat on the rafter) up to the purlin's
// underside, its bolt to the landing, its bolt to the purlin (and through the
// sleeve), and the one bolt through a lipped-C rafter and its stay plates.
// All but the last work in the purlin's plane (origin on the purlin's axis
// above the rafter's centre, x along the purlin, y up, z across); the last
// sets its own plane on the rafter and puts the caller's back.
#pragma once

#include "applications/qelm-ron/common/table_records.h"
#include "applications/qelm-ron/purlin/stay_position.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_user_points.h"

// Side 1 lies toward -x, side 2 toward +x.
enum : int { kStaySide1 = 1, kStaySide2 = 2 };

// The x of the rafter end of side 1's or side 2's stay, in the purlin's plane: set out from the landing that
// side's stay stands on (of stayPlates, by `parameters`' stay sides and the two-purlin flag) by the plate width.
double StayRafterEndOfSide(int side, const int stayPlates[2], const qz_joint_parameters_s& parameters, int twoPurlins,
                           double plateWidth);

// The ends CreateStayMember draws the side's stay between, in the purlin's plane (the same arguments): its rafter
// end (x1, y1), set out from its landing, its purlin end (x2, y2) at the stay reach, both on its face z. The leg's
// widths are left 0.
StayLeg StayMemberEnds(const Stay* stay, const qz_joint_s* joint, const qz_joint_parameters_s& parameters,
                       const Sleeve* sleeve, double plateHeight, double plateWidth, int side, const int stayPlates[2],
                       int purlinIndex, int twoPurlins);

// The sleeve bolt group the side's stay bolt takes the place of at its purlin end (letters 'B' and 'K'): of
// sleeveGroups, by the purlin (two purlins) or by the side and the joint direction sign (one); 0 for none.
int StayGroupTakenAtEnd(const Stay* stay, const int sleeveGroups[2], int side, int sign, bool twoPurlins,
                        int purlinIndex);

// The stay part from the landing (stayPlates[0], or [1] for side 2 of a
// single purlin with stays on one landing each) to the purlin at the stay
// reach; an unknown stay profile gives a two-piece stay (a flat bar run and
// a piece of the named profile at its end), letters 'K' and 'L' a bent one
// of two pieces. *line (out): the stay's two end points. Its "PurlinProf"
// is purlin 0's profile, "StayLen" its run's length. The stay's id.
int CreateStayMember(Stay* stay, qz_joint_s* joint, qz_joint_parameters_s parameters, const Sleeve* sleeve,
                     double plateHeight, double plateWidth, int side, const int stayPlates[2], qz_line_s* line,
                     int purlinIndex, int twoPurlins);

// The stay bolted at its rafter end to the landing CreateStayMember set it
// out from (plate index 0 for side 1, 1 for side 2; `parameters` the stay
// stage's copy, whose stay sides are those the purlin reaches). The group's
// id, 0 when there is no such landing ("Error In Rafter Stay Plate Bolts." on
// standard output).
int BoltStayToStayPlate(int stayId, const int stayPlates[2], const geo_point_s* p1, const geo_point_s* p2,
                        const Stay* stay, const qz_joint_s* joint, const qz_joint_parameters_s& parameters,
                        const Sleeve* sleeve, int rafterType, int plateIndex);

// The stay bolted to the purlin at its purlin end, and through the sleeve
// where the end lies inside it. Letters 'B' and 'K' put the bolt at a sleeve
// bolt: that sleeve group is replaced (deleted once the new group exists)
// and the bolt takes the sleeve's diameter. The group's id, 0 when no purlin
// lies at the stay end.
int BoltStayToPurlin(int stayId, int sleevePart, int sleeveGroups[2], const geo_point_s* p1, const geo_point_s* p2,
                     const Stay* stay, const qz_joint_s* joint, int notH, int side, const Sleeve* sleeve,
                     int keepSleeveBolts, int sign, const qz_joint_parameters_s& parameters);

// One bolt "Purlin Cleat Hole" through a lipped-C rafter (and its twin) and
// the stay plates, once all stays exist. The group's id.
int BoltStayPlatesToRafter(qz_joint_s* joint, const int stayPlates[2]);
