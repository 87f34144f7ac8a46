// Test entry of the joints harness for the cleat details run nested, as the
// stays of the purlin cleat joints land them: on the joint's primary, detail
// 5 (1000 along it) and then detail 1 (1500 along it) of application 23
// through qz_detail, up along the outer plane's y, each followed by
// the last two parts the joint made (kind 2). A point made before keeps its
// coordinates when the outer plane is back. Prints, per detail,
// "landing detail=<d> result=<r> last=<id> previous=<id> point=<x>,<y>,<z>".
#pragma once

#include "libJointSub/qz_joint_records.h"

int HarnessStayLanding156(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);

#define QZ_CLEATS_HARNESS_JOINT_ENTRIES(X) X(156, HarnessStayLanding156)
