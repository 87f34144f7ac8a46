// The notched end joints: a Plenstrip member's end, where it meets a
// supporting member, is cut to length at a setting point, given a flat return
// between a top and a bottom notch, notched, its notch sizes recorded on the
// member, and bolted through the return to the support (and to the twins that
// stand back to back with them).
//
// Joint 20: the primary supports the first secondary. Joint 22: two
// secondaries meet the primary from its two sides, bolted through it along
// the deeper one. Detail 3: the detail's primary is itself the member, its
// end at the reference point; it deals with the member's twin too. (The same
// joint numbers in the two-bolt-record and bolt-list tables are the number
// tables' own empty entries.)
//
// Joint messages (type 1; the joint status is not set):
//   101351 M16 bolts with countersunk heads
//   26251  the limit check or a setting-out failed (not square, not level)
//   30051  a profile that is not the firm's
//   26001  a primary profile type not accepted
//   26002  a secondary profile type not accepted
//   26004  (joint 22) one member has a twin, the other has none
//   26005  (joint 22) the members' faces are not flush, or neither level nor at one height
//   26006  (joint 22) the members' levels do not suit the bolt layout type
#pragma once

#include "applications/qelm-ron/cleats/notched_end_records.h"
#include "libJointSub/qz_joint_records.h"

enum : int {
  kMsgCountersunkM16 = 101351,
  kMsgEndLimits = 26251,
  kMsgNotFirmProfile = 30051,
  kMsgPrimaryType = 26001,
  kMsgSecondaryType = 26002,
  kMsgOneTwin = 26004,
  kMsgNotFlushOrLevel = 26005,
  kMsgLevelsAndLayout = 26006,
};

int NotchedEndJoint20(qz_joint_s* joint, qz_joint_parameters_s par, qz_screw_parameters_s bolt,
                      qz_weld_parameters_s weld);
int NotchedEndJoint22(qz_joint_s* joint, qz_joint_parameters_s par, qz_screw_parameters_s bolt,
                      qz_weld_parameters_s weld);
int NotchedEndDetail3(qz_joint_s* joint, qz_joint_parameters_s par, qz_screw_parameters_s bolt,
                      qz_weld_parameters_s weld);
// The bolt standard by the grade selector, written to both fields (80
// characters each): joints "8.8", "4.6", "8.8" for selectors 0, 1, 2, each
// field's own text for any other, followed by the head "XOX" (counter-form
// flag set) or "CSK"; detail 3 "8.8XOX", "4.6XOX", "8.8XOX", "4.6CSK",
// "8.8CSK" for 0 to 4, unchanged for any other.
void WriteNotchedEndBoltStandard(int grade, int counterForm, bool detail, char* boltStandard, char* jointStandard);

// What the entries share before they build (the log open): the bolt record's
// tolerance, layout type, assembly type, diameter and standard, "cut2" for
// arrangement 2, the countersunk M16 refusal and the limit check (of the
// first secondary's section for the joints, of the primary's for detail 3).
// False after its joint message.
bool PrepareNotchedEnd(qz_joint_s* joint, qz_joint_parameters_s* par, qz_screw_parameters_s* bolt, bool detail);

constexpr double kDefaultNotchDepth = 25.0;
constexpr double kDefaultReturn = 50.0;
constexpr double kSquareWithin = 0.5;  // degrees: members meeting square

// The end values of the joints' member m (0 the first, 1 the second) meeting the support P: the values given,
// else notch depths 25, the return 50 and the notch lengths by how S meets P.
MemberEndValues JointEndValues(qz_joint_parameters_s& par, int m, int P, int S);

// Shows the joint message; 0.
int RefuseNotchedEnd(int message);

// 1 when the two members of joint 22 suit the bolt layout type (bolt-record
// byte 16): their web faces flush (S1's or its twin's), and for type 1 their
// bottoms or tops level, for type 2 their origins at one height; else 0
// after message 26005 or 26006. The work plane is given back on success.
int CheckMemberPair(int S0, int S1, qz_screw_parameters_s bolt);
