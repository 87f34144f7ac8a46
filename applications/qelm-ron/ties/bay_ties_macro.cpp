// The bay ties macro.
#include "applications/qelm-ron/ties/bay_ties_macro.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/member_checks.h"
#include "applications/qelm-ron/common/member_ordering.h"
#include "applications/qelm-ron/common/number_lists.h"
#include "applications/qelm-ron/common/profile_checks.h"
#include "applications/qelm-ron/ties/bay_checks.h"
#include "applications/qelm-ron/ties/bay_ordering.h"
#include "applications/qelm-ron/ties/bay_tie_run.h"
#include "applications/qelm-ron/ties/member_frames.h"
#include "applications/qelm-ron/ties/strut_cleats.h"
#include "applications/qelm-ron/ties/wire_ropes.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"

namespace {

constexpr int kMostPurlins = 99;
constexpr int kMacroWireTextSize = 1000;
enum : int {
  kMsgPurlinCount = 101401,
  kMsgEavesBeam = 101510,
  kMsgNotSquare = 101153,
  kMsgFacingMixed = 101154,
  kMsgRailsCrossed = 100506,
  kMsgNotOneWay = 100702,
  kMsgTooSteep = 101160,
  kMsgDepthsDiffer = 511,
  kMsgProfile = 30051,
};

// The message for a bay kind that cannot take ties, 0 for one that can.
int RefusalOfKind(int kind) {
  switch (kind) {
    case kBayFacingMixed:
      return kMsgFacingMixed;
    case kBayPurlinsTogether:
      return kMsgNotSquare;
    case kBayRailsCrossed:
      return kMsgRailsCrossed;
    case kBayNotOneWay:
      return kMsgNotOneWay;
    case kBayTooSteep:
      return kMsgTooSteep;
    default:
      return 0;
  }
}

// A rafter picked twice, as both rafters or as a rafter and a purlin (the purlins taken once each, as the ordering
// takes them): its id, after the cause on standard error; 0 when each rafter is picked once.
int RafterPickedTwice(const qz_macro_s* input, const int rafters[2], const int* purlins) {
  int kept[kMostPurlins + 1] = {};
  std::copy(purlins, purlins + purlins[0] + 1, kept);
  RemoveDuplicateIds(kept);
  int picks[kMostPurlins + 2] = {rafters[0], rafters[1]};
  std::copy(kept + 1, kept + 1 + kept[0], picks + 2);
  int first = 0, second = 0;
  const int twice = qz_id_given_twice(picks, kept[0] + 2, &first, &second);
  if (twice)
    ReportRunCause("macro", input->number, "nothing is made", "%d is picked twice, as %s and as %s", twice,
                   first == 0 ? "the first rafter" : "the second rafter",
                   second == 1 ? "the second rafter" : "one of the purlins");
  return twice;
}

int Refuse(CrWorkPlaneKeeper& keep, int message) {
  keep.restore();
  qz_joint_message(message, 1);
  return 0;
}

}  // namespace

int BayTiesMacro10(qz_macro_s* input) {
  const int macro = input->id;
  CrWorkPlaneKeeper keep;
  int rafters[2] = {0, 0};
  int purlins[kMostPurlins + 1] = {0};
  qz_get_macro_input_first(macro, 1, &rafters[0]);
  qz_get_macro_input_first(macro, 2, &rafters[1]);
  const int userType = IntAttributeOrZero(macro, "tietype");
  int picked = 0, id = 0;
  while (qz_get_macro_input_item(macro, 3, picked + 1, &id)) {
    ++picked;
    if (picked <= kMostPurlins) purlins[picked] = id;  // a longer list is only counted, then refused
  }
  if (picked < 2 || picked > kMostPurlins) return Refuse(keep, kMsgPurlinCount);
  purlins[0] = picked;
  // One rafter picked as both would bound a bay of no length, whose ties stood beyond it over the purlins'
  // overhang, reported done; a rafter picked as a purlin too is no purlin of the bay. Refused before anything is
  // made, as members that are not square are. A purlin picked twice counts once: the ordering drops the repeat.
  if (RafterPickedTwice(input, rafters, purlins)) return Refuse(keep, kMsgNotSquare);

  Tie tie{};
  int kind = OrderBayPurlins(rafters, purlins, 1, &tie.slope, userType);
  if ((kind == kBayWall || kind == kBayWallWithTies) && HasEavesBeam(purlins)) {
    std::printf("\nThis macro cannot connect to an eaves beam\n");
    return Refuse(keep, kMsgEavesBeam);
  }
  if (!CheckBayMembersPerpendicular(rafters, purlins)) return Refuse(keep, kMsgNotSquare);
  for (int i = 1; i <= purlins[0]; ++i)
    if (!CheckPartProfileAllowed(purlins[i])) return Refuse(keep, kMsgProfile);
  const double bayLength = GetBayLength(rafters, purlins[1]);
  kind = OrderBayPurlins(rafters, purlins, 1, &tie.slope, userType);
  if (const int refusal = RefusalOfKind(kind)) return Refuse(keep, refusal);
  if (kind == kBaySameFacing && CheckSameDepth(purlins, kind) == -5) return Refuse(keep, kMsgDepthsDiffer);

  std::vector<int> strutCleats(kStrutCleatPositions * kStrutCleatSlots, 0);
  bool tablesFailed = false;
  const int run = PlaceBayTies(kind, rafters, purlins, bayLength, &tie, macro, strutCleats.data(), &tablesFailed);
  // A wired strut cleat stops the run after its ties, cleats and first sub-joints were made: those stay as the
  // refusal leaves them, and the run ends failed, never as done.
  if (run == kMsgWiredStrutCleat) {
    keep.restore();
    SetJointFailed(run);
    return 0;
  }
  // A tie table that gives the bay nothing (named on standard error by the run) leaves every tie asked for
  // unmade: the macro ends failed. A user's "number" beyond what a bay holds is a refusal of the input.
  if (run == kMsgTieTables && tablesFailed) {
    keep.restore();
    SetJointFailed(run);
    return 0;
  }
  if (run == kMsgTieTables) return Refuse(keep, run);
  // Struts asked for whose rows refused the bay (after their message): nothing was made, the macro fails as any
  // refusal does, never done.
  if (run == kStrutRowsRefused) {
    keep.restore();
    return 0;
  }
  // Side rails too far apart across for their strut cleats: refused before anything is made, as rails offset
  // the wrong way are.
  if (run == kMsgRailsTooFarAcross) return Refuse(keep, run);
  if (run == kMsgNoTiePositions) qz_joint_message(run, 1);

  if (userType != 3) {
    char wire[kMacroWireTextSize] = {};
    qz_get_attribute_string("Wire", macro, wire, kMacroWireTextSize);
    wire[kMacroWireTextSize - 1] = '\0';
    int wireNum[kIndexListSize + 1] = {0};
    ParseIndexList(wire, purlins[0], wireNum);
    if (wireNum[0] >= 1)
      PlaceWireRopes(wireNum, purlins, rafters, bayLength, tie.count, macro, tie.spacing != 0.0 ? 1 : 0);
  }
  BoltStrutCleats(purlins, &tie, strutCleats.data());
  return 1;
}
