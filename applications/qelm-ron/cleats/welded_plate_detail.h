// Detail 1: stiffener plates welded into a member, one on each side of its
// web (or of the web pair of a back-to-back twin), from one flange toward the
// other, optionally triangular and sniped at the flange corners.
#pragma once

#include "libJointSub/qz_joint_records.h"

enum : int {
  PLATE_MSG_UNSUPPORTED_MEMBER = 12,
  PLATE_MSG_AXIS_TOO_STEEP = 13,
  PLATE_MSG_MEMBER_ROLLED = 14,
  PLATE_MSG_NO_OUTLINE = 75051,
};

int WeldedPlateDetail1(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s bolts,
                       qz_weld_parameters_s welds);
