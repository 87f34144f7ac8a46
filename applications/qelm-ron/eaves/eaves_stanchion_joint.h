// Joint 27, the eaves stanchion joint: one or two cold-rolled eaves beams
// (the secondaries) meet an eaves stanchion (the primary). Two beams are cut
// back 5 either side of the stanchion; an eaves cleat from
// "EavesStanchion.dat" runs 150 along the beams across the stanchion and is
// bolted to them; an angle cleat "L100*75*8" spans from it to the stanchion
// face and is joined to it; the cleat is then either welded to the stanchion
// or given a plate bolted through the stanchion's flange. The cleat gets
// "Dim_E" and "PurlinProf" for the production transfer.
#pragma once

#include "geometry/geo_extrema.h"
#include "geometry/geo_point.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_user_points.h"

enum : int {
  EAVES_MSG_SECONDARY_COUNT = 23351,  // not one or two eaves beams
  EAVES_MSG_NO_TABLE_ROW = 23352,     // no eaves cleat for the depth and the variant
  EAVES_MSG_NOT_SQUARE = 23353,       // an eaves beam not upright and square to the stanchion, or its
                                      // web toward the stanchion (the cleat could not reach it)
};

// The entry of the one-bolt-record table. 1 when the checks passed and the
// body created the connection; 0 after a refusal (its message shown,
// nothing created), also when the table has no row for the beam.
int EavesStanchionJoint27(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s bolts,
                          qz_weld_parameters_s welds);
// Joint 27 of the two-bolt-record and bolt-list tables is the number
// tables' own empty entry (EavesStanchionJoint27TwoBolts, ...NBolts).

// The body after the checks (eaves2 is 0 for one beam). 1 when it ran; 0
// when the table has no row (message 23352, nothing created).
int EavesStanchionJoint(int stanchion, int eaves1, int eaves2, qz_joint_s* joint, qz_joint_parameters_s parameters,
                        qz_weld_parameters_s welds);

// True when the line p1-p2 is within toleranceDegrees of square to p3-p4.
bool LinesArePerpendicular(const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* p3, const geo_point_s* p4,
                           double toleranceDegrees);

// Whether the stanchion stands on the side the eaves beam opens toward: the
// beam's +z, since the web lies on the section's -z side and the flanges
// reach toward +z. The cleat sits on the web inside the section and its
// angle reaches the stanchion through that open side; a beam drawn from its
// other end, on the same side, turns its web toward the stanchion, and the
// angle would have to pass through it. True when the stanchion's origin lies
// at z > 0 of the beam's system by more than rounding (kRoundingLength), so
// a building turned or moved decides the same way.
bool EavesBeamOpensTowardStanchion(const qz_plane_s& beam, const qz_plane_s& post);

// The start of the eaves cleat line in eaves beam 1's system: 75 before the
// stanchion's x (fx), on the beam's bottom flange near its web. box is the
// beam's extrema box, profile its profile record (depth at byte 16, wall at
// 32, second lip at 80); temp is 5 for a counter-formed beam, 20 for a plain
// one of type 27, else 0. The line runs on to fx + 75 at the same y and z.
geo_point_s EavesCleatStart(double fx, const geo_extrema_s& box, const qz_profile_data_s& profile, bool type27,
                            double temp);
