// Test entries of the joints harness for purlin code that no number table of
// the process offers:
// 157: the hip rafter bracket as a joint entry on the request's rafter
//      (primary) and purlin (first secondary), answering as it gives.
// 158: the stay's purlin bolts that no joint asks for, on the request's
//      rafter (primary) and purlins (first and second secondary): the stay
//      line from parameter doubles 168-184 (outer point) to 192-208, global;
//      int 0 1 makes the web bolts, 2 the member bolt group; double 216, when
//      set, makes it a firewall joint with that stub bolt offset. Prints the
//      answer.
#pragma once

#include "applications/qelm-ron/purlin/hip_rafter_bracket.h"
#include "libJointSub/qz_joint_records.h"
#include "tests/harness/harness_answers.h"

int HarnessStayPurlinBolts158(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);

// The shipped joint answers as its own code gives it.
HARNESS_ANSWERS_AS_IT_GIVES(HipRafterBracketJoint);

#define QZ_PURLIN_HARNESS_JOINT_ENTRIES(X) \
  X(157, HipRafterBracketJoint)            \
  X(158, HarnessStayPurlinBolts158)
