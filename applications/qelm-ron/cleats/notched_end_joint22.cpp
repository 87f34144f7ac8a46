// Joint 22: the notched, returned ends of two members meeting one support from
// its two sides, bolted through it along the deeper member; and the test that
// the two members suit the bolt layout.
#include <cmath>

#include "applications/qelm-ron/cleats/end_bolting.h"
#include "applications/qelm-ron/cleats/end_return.h"
#include "applications/qelm-ron/cleats/member_end_log.h"
#include "applications/qelm-ron/cleats/member_end_setting.h"
#include "applications/qelm-ron/cleats/notched_end_joints.h"
#include "applications/qelm-ron/cleats/notched_end_records.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/profile_checks.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Forms and bolts two member ends against one support. NotchedEndJoint22 works on its own copies
// of the parameter and bolt records, and its profile, twin and position tests all come before the
// first end is formed. It then shapes the first member, moves the shared setting point, shapes the
// second and bolts last, so the order of these steps matters. CheckMemberPair measures in the
// first member's plane and puts the earlier plane back before the setting points are made.
// TwoSideList refills one shared part list for each bolting pass.
constexpr double kFlush = 0.5;         // mm

bool IsPlenstrip(int type) { return type == 16 || type == 18; }

// The parts that one line of bolts examines: `along` (the member the bolts
// run along), the support (and its twin), then `beforeLast` and `last`;
// from arrangement 2 the support (and its twin) alone, the bolts holes. The
// count to hand KeepPiercedParts less one, as joint 22 counts it.
int TwoSideList(int* list, int arrangement, int P, int mainDiagon, int along, int beforeLast, int last,
                qz_screw_parameters_s* bolt) {
  // The array is reused from pass to pass, so it is cleared first; otherwise parts of the previous
  // pass could remain behind a shorter list.
  for (int i = 0; i < kEndPartListSize; ++i) list[i] = 0;
  int count;
  if (arrangement < 2) {
    list[1] = P;
    count = 3;
    if (mainDiagon > 0) {
      list[2] = mainDiagon;
      count = 4;
    }
    list[0] = along;
    // The count is the index of the last entry here. Without a support twin the list is {along, P,
    // beforeLast, last} with count 3, with one it has five entries and count 4. beforeLast is 0
    // when the opposite member has no twin.
    list[count - 1] = beforeLast;
    list[count] = last;
  } else {
    BoltKind(bolt) = kMarkedBoltKind;
    list[0] = P;
    count = 1;
    if (mainDiagon > 0) {
      list[1] = mainDiagon;
      count = 2;
    }
  }
  return count;
}

}  // namespace

int CheckMemberPair(int S0, int S1, qz_screw_parameters_s bolt) {
  qz_plane_s found{};
  qz_get_current_plane_points(&found);
  // All origins and extrema below are read in S0's plane, so z compares the faces and y the
  // heights of both members.
  SetPlaneToPart(S0);
  qz_profile_data_s p0{}, p1{};
  qz_profile_data(S0, &p0);
  qz_profile_data(S1, &p1);
  qz_plane_s c0{}, c1{};
  qz_part_coord_system(S0, &c0);
  qz_part_coord_system(S1, &c1);
  const geo_point_s &O0 = *c0.origin, &O1 = *c1.origin;
  // Half the second profile dimension is taken off the origin's z: S0 at z 0 and 80 wide has its
  // face at -40, and S1 at z -10 and 60 wide is flush with it.
  const double face0 = O0.z - p0.dims[1] / 2;
  if (std::fabs(face0 - (O1.z - p1.dims[1] / 2)) > kFlush) {
    // Not flush: S1's twin may be.
    int twin = 0;
    FindTwinPart(S1, &twin);
    if (twin <= 0) return RefuseNotchedEnd(kMsgNotFlushOrLevel);
    qz_profile_data_s pt{};
    qz_profile_data(twin, &pt);
    qz_plane_s ct{};
    qz_part_coord_system(twin, &ct);
    if (std::fabs(face0 - (ct.origin->z - pt.dims[1] / 2)) > kFlush) return RefuseNotchedEnd(kMsgNotFlushOrLevel);
  }
  geo_extrema_s e0{}, e1{};
  qz_part_extrema(S0, &e0);
  qz_part_extrema(S1, &e1);
  // One matching edge is enough. Depths 200 and 150 centred at y 0 reach -100 and -75, so they are
  // not level but stand at one height; with S1 centred at -25 both bottoms lie at -100 and they
  // are level.
  const bool level = std::fabs(e0.ymin - e1.ymin) <= kFlush || std::fabs(e0.ymax - e1.ymax) <= kFlush;
  const bool sameHeight = std::fabs(O0.y - O1.y) <= kFlush;
  if (!level && !sameHeight) return RefuseNotchedEnd(kMsgNotFlushOrLevel);
  const int layout = qz_screw_lbtyp(&bolt);
  // A pair that is both level and at one height suits either layout. Any layout other than 1 or 2
  // is refused; PrepareNotchedEnd has already turned 0 into 1.
  if ((sameHeight && layout == 2) || (level && layout == 1)) {
    qz_set_plane(found.origin, found.x_point, found.y_point);
    return 1;
  }
  return RefuseNotchedEnd(kMsgLevelsAndLayout);
}

int NotchedEndJoint22(qz_joint_s* joint, qz_joint_parameters_s par, qz_screw_parameters_s bolt,
                      qz_weld_parameters_s) {
  MemberEndLog log("KanTrel.log");
  if (!PrepareNotchedEnd(joint, &par, &bolt, false)) return 0;
  const int P = joint->primary, S0 = joint->secondary[0], S1 = joint->secondary[1];
  qz_profile_data_s primary{}, first{}, second{};
  qz_profile_data(P, &primary);
  qz_profile_data(S0, &first);
  qz_profile_data(S1, &second);
  const int usable = CheckProfileNotExcluded(P);
  const int allowed0 = CheckPartProfileAllowed(S0);
  if (!CheckPartProfileAllowed(S1) || !allowed0 || !usable) return RefuseNotchedEnd(kMsgNotFirmProfile);
  if (primary.type != 1 && !IsPlenstrip(primary.type)) return RefuseNotchedEnd(kMsgPrimaryType);
  if (!IsPlenstrip(first.type) || !IsPlenstrip(second.type)) return RefuseNotchedEnd(kMsgSecondaryType);
  int diagon = 0, diagon2 = 0, mainDiagon = 0;
  FindTwinPart(S0, &diagon);
  FindTwinPart(S1, &diagon2);
  FindTwinPart(P, &mainDiagon);
  if ((diagon > 0) != (diagon2 > 0)) return RefuseNotchedEnd(kMsgOneTwin);
  // CheckMemberPair shows its own message, so none is added here.
  if (!CheckMemberPair(S0, S1, bolt)) return 0;
  const MemberEndValues v0 = JointEndValues(par, 0, P, S0);
  const MemberEndValues v1 = JointEndValues(par, 1, P, S1);

  int derived = IsUnset(SettingDistance(par)) ? 1 : 0;
  if (derived) SettingDistance(par) = 0.0;
  if (!SetOutMemberEnd(P, S0, &par, kSquareWithin, derived)) return RefuseNotchedEnd(kMsgEndLimits);
  geo_point_s* setting = nullptr;
  qz_point(&setting, SettingDistance(par), 0, 0);
  // The first member's point is kept under its own name because `setting` is made anew for the
  // second member, while the bolts may still run along the first.
  geo_point_s* const sec1Setting = setting;
  int inOut = ReturnSideSelector(par) != 0 || diagon > 0 ? 1 : 0;
  // Captures by reference: each call uses the `setting` and `inOut` of that moment, so S0 and its
  // twin must be shaped before either is changed for S1.
  auto shape = [&](int part, const MemberEndValues& v) {
    FormEndReturn(part, v.returnWidth, v.topNotchDepth, v.bottomNotchDepth, joint, setting, inOut);
    CutEndNotches(part, v.topNotchLength, v.topNotchDepth, v.bottomNotchLength, v.bottomNotchDepth, joint, setting);
    WriteEndNotchAttributes(part, v.returnWidth, v.topNotchLength, v.topNotchDepth, v.bottomNotchLength,
                            v.bottomNotchDepth, inOut, setting, joint->field1);
  };
  shape(S0, v0);
  if (diagon > 0) shape(diagon, v0);

  // The second member from the support's other face: one web thickness on, or at the twin's web.
  const double t = primary.dims[2];
  // With a web of 8 and no support twin, a given distance of 2 becomes 10 and an unset one 8; with
  // a twin they become 2 and 0.
  if (IsUnset(SecondSetting(par))) {
    derived = 1;
    SettingDistance(par) = mainDiagon > 0 ? 0.0 : t;
  } else {
    SettingDistance(par) = mainDiagon > 0 ? SecondSetting(par) : SecondSetting(par) + t;
  }
  // The first member's distance in the parameter record has been overwritten by now, since the
  // same field carries the second one into the setting-out.
  if (!SetOutMemberEnd(P, S1, &par, kSquareWithin, derived)) return RefuseNotchedEnd(kMsgEndLimits);
  qz_point(&setting, SettingDistance(par), 0, 0);
  inOut = ReturnSideSelector(par) != 0 || diagon2 > 0 ? 1 : 0;
  shape(S1, v1);

  // Bolted along the deeper member (the first one when they are as deep).
  const bool secondDeeper = second.dims[0] > first.dims[0];
  int arrangement = BoltArrangement(par);
  int list[kEndPartListSize] = {};
  // Both ends are bolted the same way once their part list is made.
  const auto boltEnd = [&](int count, int along) {
    // TwoSideList runs as an argument, before this body, so the first list is made from the
    // arrangement as received; the bolting gets 0 in place of an unset value.
    if (IsUnset(arrangement)) arrangement = 0;
    geo_point_s* at = secondDeeper ? setting : sec1Setting;
    // The point and the end values follow secondDeeper, so the `along` passed in must be a part of
    // that same deeper side.
    const MemberEndValues& v = secondDeeper ? v1 : v0;
    count = KeepPiercedParts(along, list, count + 1, inOut, joint, at);
    BoltMemberEnd(along, joint, bolt, at, v.topNotchDepth, v.bottomNotchDepth, list, count, arrangement, inOut);
  };
  // The one-twin test above makes this true only when diagon exists too. diagon is already
  // notched, while diagon2 is formed here, then bolted, and notched after that.
  if (diagon2 > 0) {
    FormEndReturn(diagon2, v1.returnWidth, v1.topNotchDepth, v1.bottomNotchDepth, joint, setting, inOut);
    boltEnd(secondDeeper ? TwoSideList(list, arrangement, P, mainDiagon, diagon2, S0, diagon, &bolt)
                         : TwoSideList(list, arrangement, P, mainDiagon, diagon, S1, diagon2, &bolt),
            secondDeeper ? diagon2 : diagon);
    CutEndNotches(diagon2, v1.topNotchLength, v1.topNotchDepth, v1.bottomNotchLength, v1.bottomNotchDepth, joint,
                  setting);
    WriteEndNotchAttributes(diagon2, v1.returnWidth, v1.topNotchLength, v1.topNotchDepth, v1.bottomNotchLength,
                            v1.bottomNotchDepth, inOut, setting, joint->field1);
  }
  // This pass runs with or without twins. With twins it swaps the roles: the line along S0 lists
  // diagon2 before S1, where the twin's line along diagon lists S1 before diagon2.
  boltEnd(secondDeeper ? TwoSideList(list, arrangement, P, mainDiagon, S1, diagon, S0, &bolt)
                       : TwoSideList(list, arrangement, P, mainDiagon, S0, diagon2, S1, &bolt),
          secondDeeper ? S1 : S0);
  return 1;
}
