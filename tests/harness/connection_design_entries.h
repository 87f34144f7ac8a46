// Test entries of the joints harness for the analysis routines of a
// connection that no joint number reaches yet, run on the sample model
// testdata/models/two_member_support.json (primary: the supporting member,
// secondaries: the two supported members). Each prints what it found as
// "key=values" lines and answers 1.
//
// 186: the notch analysis of the first secondary (the second with parameter
//      int 0 = 1), in the joint plane moved by
//      (parameter double 168, 0, parameter double 176) (unset: 0) and turned
//      about z by the code of parameter int 8 (unset: none), then
//      ReportRealX with x = parameter double 184 (unset: 5), the scalar
//      product and the rounded half thicknesses of both members; with two
//      secondaries their levels at the origin and the perpendicular tests of
//      the primary's y and x axes (modes 1, 2, 3) against the member's x axis
//      and of the two secondaries' x axes, within 5 degrees.
// 187: parameter int 0 unset: opens the joint's design file, writes
//      "design of joint <id>" and closes it; 1: removes the file.
// 188: the two-member analysis of the request's bolt and parameter records
//      (the analysed, upper and lower records printed), then with parameter
//      int 4 = 1 the bolt group (flag: parameter int 8, unset 0) made twice,
//      the second time with the standard of the first; and the end plate of
//      the request's records as they came.
#pragma once

#include "libJointSub/qz_joint_records.h"

int HarnessNotchAnalysis186(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
int HarnessDesignFile187(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
int HarnessTwoMemberBolting188(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);

#define QZ_CONNECTION_DESIGN_HARNESS_JOINT_ENTRIES(X) \
  X(186, HarnessNotchAnalysis186)                     \
  X(187, HarnessDesignFile187)                        \
  X(188, HarnessTwoMemberBolting188)
