// Detail 4, the end cleat detail: finishes the end of a cold-rolled member
// (the detail's main part) at the reference point, by its type (parameter
// byte 0): 0 end cleats of the "QELM-RON-WJ" series, 1 of the "QELM-RON-WJF"
// series, 2 the notched end detail (detail 3) on the member; any other type
// does nothing. The bolt and weld records it receives are not used.
#pragma once

#include "libJointSub/qz_joint_records.h"

enum : int { kEndCleatsWJ = 0, kEndCleatsWJF = 1, kNotchedEnd = 2 };

// 1 when the member is the firm's, whatever its type made (message 30051 and
// 0 otherwise).
int EndCleatDetail4(qz_joint_s* joint, qz_joint_parameters_s par, qz_screw_parameters_s bolt,
                    qz_weld_parameters_s weld);

// Runs detail 3 of this application on the member with the member's x as its
// x direction and its z as up, bolt size selector `sizeSelector` (an unset
// int: detail 3's default); its result is not used.
void RunNotchedEndDetail(qz_joint_s* joint, int sizeSelector);
