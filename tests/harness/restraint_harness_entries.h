// Test entry of the joints harness for the purlin restraint bodies, which no
// number table offers: joint 178 runs one body on the sample model
// testdata/models/restraint.json. Primary: the eaves member; secondaries: the
// purlin and (rafter form) the rafter. Parameter ints: 0 the body (unset or 0
// Ternik eaves, 1 Mordax eaves, 2 Ternik rafter), 4 the restraint type, 8 the
// stiffener option (unset: 0), 12 the Mordax hole selector (unset: 2, none),
// 16 and 20 the flags 0 and 1 (unset: 0), 24 the attribute object (unset:
// 3001); doubles 168 and 176 the pick point's x and y in the purlin's system,
// 184 the reference x. The Mordax bolt standards are the attribute object's
// texts "harness_eaves_bolt" and "harness_purlin_bolt". Prints
// "restraint=<result>" and "plane_kept=<1 when the purlin's plane, current
// before the call, is current after it>". Answers 1 when the body was built;
// a body's refusal ends as a joint's does: its message shown, status failed
// and the answer 0.
#pragma once

#include "libJointSub/qz_joint_records.h"

int HarnessRestraint178(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);

#define QZ_RESTRAINT_HARNESS_JOINT_ENTRIES(X) X(178, HarnessRestraint178)
