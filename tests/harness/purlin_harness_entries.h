// Test entry of the joints harness for the hip rafter bracket, which no
// number table of the process offers: joint 157 runs it as a joint entry on
// the request's rafter (primary) and purlin (first secondary).
#pragma once

#include "applications/qelm-ron/purlin/hip_rafter_bracket.h"

#define QZ_PURLIN_HARNESS_JOINT_ENTRIES(X) X(157, HipRafterBracketJoint)
