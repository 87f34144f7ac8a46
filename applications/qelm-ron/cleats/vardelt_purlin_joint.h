// Joint 13, the Vardelt purlin joint: a Vardelt member (the one secondary)
// meets a purlin of the firm (the primary, a "QELM-RON-B" lipped C or a
// "QELM-RON-W" side rail). It makes one 12 mm bolt in the purlin's face
// toward the member and one 16 mm hole in the member's face toward the
// purlin, both 30 mm from the member's web side of its middle.
#pragma once

#include "libJointSub/qz_joint_records.h"

enum : int {
  VARDELT_MSG_INVALID_MEMBERS = 25316,  // more than one secondary, or a purlin of another family
  VARDELT_MSG_NOT_CROSSING = 25317,     // the member not where the joint looks for it
};

// Entry of the one-bolt-record table: 1 done, 0 refused (its message shown,
// nothing made). Joint 13 of the two-bolt-record and bolt-list tables is the
// number tables' own empty entry (VardeltPurlinJoint13TwoBolts, ...NBolts): 0,
// nothing made.
int VardeltPurlinJoint13(qz_joint_s* joint, qz_joint_parameters_s par, qz_screw_parameters_s bolt,
                         qz_weld_parameters_s weld);
