// The end cleat detail.
#include "applications/qelm-ron/cleats/end_cleat_detail.h"

#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/cleats/end_cleats.h"
#include "applications/qelm-ron/cleats/notched_end_joints.h"
#include "applications/qelm-ron/cleats/notched_end_records.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/profile_checks.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_selection.h"

namespace {

// Finishes one end of a member according to a type selector in the parameter record. The profile
// is checked first, before the work plane is moved or anything is made; then the plane goes to the
// member, its twin is looked up, and control passes either to the cleat code or to a second detail
// run on the same member. That second run gets freshly filled parameter and bolt records, not the
// ones received here, so only the size selector carries over.
constexpr int kApplicationPrefix = 23;
constexpr int kNotchedEndDetailNumber = 3;
constexpr int kRecordProfileWidth = 62;  // the part record's profile text

}  // namespace

void RunNotchedEndDetail(qz_joint_s* joint, int sizeSelector) {
  CrWorkPlaneKeeper keeper;
  qz_joint_s sub = *joint;
  qz_point(&sub.xdir, 1000, 0, 0);
  qz_point(&sub.up, 0, 0, 1000);

  // Only these fields speak; the unset ones take detail 3's defaults.
  qz_joint_parameters_s par{};
  // The record starts zeroed, and zero is a real value rather than the unset mark, so each field
  // that should take a default has to be marked explicitly.
  ReturnSideSelector(par) = QZ_DEFAULT;
  BoltArrangement(par) = 0;
  CounterFormFlag(par) = 0;
  BoltSizeSelector(par) = sizeSelector;
  ReturnWidth(par) = QZ_DEFAULT_DOUBLE;
  for (int m = 0; m < 2; ++m) {
    TopNotchLength(par, m) = QZ_DEFAULT_DOUBLE;
    BottomNotchLength(par, m) = QZ_DEFAULT_DOUBLE;
    TopNotchDepth(par, m) = QZ_DEFAULT_DOUBLE;
    BottomNotchDepth(par, m) = QZ_DEFAULT_DOUBLE;
  }

  qz_screw_parameters_s bolt{};
  ClearBoltRecord(&bolt);
  std::snprintf(BoltSizeType(&bolt), sizeof bolt.text10, "M");
  BoltKind(&bolt) = kMarkedBoltKind;
  qz_screw_diameter(&bolt) = 16.0;
  BoltTolerance(&bolt) = 2.0;
  BoltSlot1(&bolt) = 0.0;
  BoltSlot2(&bolt) = 0.0;
  BoltOtherLength(&bolt) = 0.0;
  BoltThreadIn(&bolt) = QZ_DEFAULT;
  // One column of two bolts, 100 apart; the edge distance, first offset and outer spacings below
  // stay unset.
  qz_screw_nb(&bolt) = 2;
  qz_screw_lwtyp(&bolt) = 2;
  qz_screw_lbtyp(&bolt) = 2;
  qz_screw_nw(&bolt) = 1;
  bolt.lb[1] = 100.0;
  BoltEdgeDistance(&bolt) = QZ_DEFAULT_DOUBLE;
  BoltFirstOffset(&bolt) = QZ_DEFAULT_DOUBLE;
  bolt.lw[1] = QZ_DEFAULT_DOUBLE;
  bolt.lb[2] = QZ_DEFAULT_DOUBLE;
  bolt.rw[1] = QZ_DEFAULT_DOUBLE;
  bolt.rb[1] = QZ_DEFAULT_DOUBLE;

  qz_weld_parameters_s weld{};
  qz_detail(&sub, kApplicationPrefix, kNotchedEndDetailNumber, par, bolt, weld);
}

int EndCleatDetail4(qz_joint_s* joint, qz_joint_parameters_s par, qz_screw_parameters_s, qz_weld_parameters_s) {
  CrWorkPlaneKeeper keeper;
  const int member = joint->primary;
  qz_plane_s system{};
  qz_part_coord_system(member, &system);
  qz_part_info_s info{};
  qz_select_part(member, &info);
  char profile[kRecordProfileWidth + 1] = {};
  // The copy brings no terminator of its own for a text that fills all 62 characters; the extra
  // zeroed byte of the buffer ends it.
  std::memcpy(profile, info.bytes + QZ_PART_INFO_PROFILE, kRecordProfileWidth);
  if (!CheckPartProfileAllowed(member)) return RefuseNotchedEnd(kMsgNotFirmProfile);
  SetPlaneToPart(member);
  int twin = 0;
  FindTwinPart(member, &twin);
  const int type = ReturnSideSelector(par);
  if (type == kNotchedEnd)
    RunNotchedEndDetail(joint, EndCleatSizeSelector(par));
  else if (type == kEndCleatsWJ || type == kEndCleatsWJF)
    CreateEndCleats(twin, joint, par, profile);
  // The cleat code prints its messages without flushing, so they are pushed out here.
  std::fflush(stdout);
  return 1;
}
