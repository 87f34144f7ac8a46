// Joints 25 and 26, the plate cleat joints: back-to-back pairs of secondaries
// (a member and its twin) meet a primary. Each pair is fitted at a gap plane
// in front of the primary and gets two cleat plates at its end, bolted
// through the pair and to the primary: side plates "QELM-RON-W5827" on the
// pair's web faces or top and bottom plates "QELM-RON-W5828" across it.
// Joint 25 makes one pair, joint 26 a pair on each side of the primary with
// the plates of both at common levels.
#pragma once

#include "libJointSub/qz_joint_records.h"

enum : int {
  PLATE_CLEAT_MSG_BASIC_REQUIREMENTS = 26251,
  PLATE_CLEAT_SIDE_PLATES = 0,  // any other plate kind: top and bottom plates
};

// Entries of the one-bolt-record table: 1 done (also when a pair has no twin:
// nothing made), 0 basic requirements failed (26251; fittings and the first
// side of joint 26 stay). Top and bottom plates whose upright legs would run
// into the primary's flange at the middle of their length (a pair too deep
// for the primary) are measured for every pair before anything is made and
// refused as the basic requirements are: nothing made, the pair and the depth
// named on standard error. On a primary rising or falling under the pairs the
// legs' ends cross the flange's face by the slope: the plates are built. Joints 25 and 26 of the two-bolt-record and
// bolt-list tables are the number tables' own empty entries
// (PlateCleatJoint25TwoBolts, ...NBolts): 0, nothing made.
int PlateCleatJoint25(qz_joint_s* joint, qz_joint_parameters_s par, qz_screw_parameters_s bolt,
                      qz_weld_parameters_s weld);
int PlateCleatJoint26(qz_joint_s* joint, qz_joint_parameters_s par, qz_screw_parameters_s bolt,
                      qz_weld_parameters_s weld);

// 1 when the secondary stands square to the primary within angle degrees and
// runs across the primary's web; the gap in the double at parameter byte 216
// then becomes the joint x of the gap plane.
int CheckBasicRequirements(int primary, int secondary, qz_joint_parameters_s* par, double angle);
// The two plates of the secondary's pair and their bolts through the pair;
// other is the opposite pair's secondary (joint 26) or 0. 0 when a detection
// line meets the pair in too few points to set the side plates' levels
// (nothing made then).
int CreatePlateCleats(int primary, int secondary, int kind, qz_joint_s* joint, int other);
// Bolts the plates the joint made last to the primary: pairs 1 or 2. 0 for
// another count or a part of another profile among them (nothing bolted).
int BoltPlateCleatsToPrimary(qz_joint_s* joint, int pairs);
