// The hip rafter bracket: one purlin meeting a rafter at a skew, as on a
// hip, gets a wing plate standing on the rafter's top flange against the
// purlin web, fitted along the rafter's top face, welded to the rafter and
// bolted to the purlin, and a stiffener welded to the rafter behind it. It
// takes a joint entry's arguments but no number table offers it.
#pragma once

#include "libJointSub/qz_joint_records.h"

// 1 built; 0 after message 30051 (a purlin the firm does not make) or 506
// (no table row for it, a sleeve code of 3, no crossing of the rafter's
// flange line with the purlin web, no set-out point, or no wing plate).
int HipRafterBracketJoint(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s bolt,
                          qz_weld_parameters_s weld);
