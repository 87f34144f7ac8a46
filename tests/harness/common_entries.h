// Test entries of the joints harness for the cold-rolled common services
// that need the host's joint run around them: the internal sub-joint 109 and
// the debug bars.
#pragma once

#include "libJointSub/qz_joint_records.h"

// CreateInternalJoint109 on the request's primary (or the parameter int at
// byte 8 when set) and first two secondaries; the value is the parameter int
// at byte 4, the record the parameter record.
int HarnessInternalJoint161(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
// The global plane's axes as bars, and one bar between two points.
int HarnessAxisBars162(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);

#define QZ_COMMON_HARNESS_JOINT_ENTRIES(X) \
  X(161, HarnessInternalJoint161)          \
  X(162, HarnessAxisBars162)
