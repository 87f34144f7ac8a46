// Strut rows of the bay ties.
#include "applications/qelm-ron/ties/strut_rows.h"

#include <cstdio>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/member_checks.h"
#include "applications/qelm-ron/ties/bay_checks.h"
#include "applications/qelm-ron/ties/bay_ordering.h"
#include "applications/qelm-ron/ties/strut_runs.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"

namespace {
// Reads a bay's rafters and purlins from the macro, checks them in stages and passes them to
// CreateStrutRuns with the bay length and angle found on the way. Each check returns its own code
// before anything is created, so the order of the checks decides which refusal is reported.
constexpr int kMaxPurlins = 99;
constexpr int kMsgBayKind = 101154;
constexpr int kMostRows = 4;
}  // namespace

int PlaceStrutRows(int macro) {
  CrWorkPlaneKeeper keep;
  int rafters[2] = {0, 0};
  // Slot 0 holds the count and the ids start at slot 1, so three purlins give 3 followed by their
  // ids; hence the extra element.
  int purlins[kMaxPurlins + 1] = {0};
  qz_get_macro_input_first(macro, 1, &rafters[0]);
  qz_get_macro_input_first(macro, 2, &rafters[1]);
  int count = 0, id = 0;
  while (qz_get_macro_input_item(macro, 3, count + 1, &id)) {
    ++count;
    if (count <= kMaxPurlins) purlins[count] = id;  // a longer list is counted and refused
  }
  if (count < 2 || count > kMaxPurlins) {
    qz_joint_message(kMsgTooFewPurlins, 1);
    return kMsgTooFewPurlins;
  }
  purlins[0] = count;
  std::printf("Rafter 1 = %i\n", rafters[0]);
  std::printf("Rafter 2 = %i\n", rafters[1]);
  for (int i = 0; i < count; ++i) std::printf("Purlin[ %i ] = %i\n", i, purlins[i + 1]);
  if (!CheckBayMembersPerpendicular(rafters, purlins)) return kStrutRowsNotSquare;
  std::printf("Valid To Continue.\n");
  const double bayLength = GetBayLength(rafters, purlins[1]);
  std::printf("Bay Length = %.2f\n", bayLength);
  double angle = 0.0;
  const int kind = OrderBayPurlins(rafters, purlins, 1, &angle, 0);
  if (kind != kBayWall && kind != kBaySameFacing) {
    qz_joint_message(kMsgBayKind, 1);
    return kMsgBayKind;
  }
  // The row count is only checked here, not passed on. Left at QZ_DEFAULT it is accepted, 4 passes
  // and 5 is refused.
  int rows = QZ_DEFAULT;
  qz_get_attribute_int("number", macro, &rows);
  if (rows != QZ_DEFAULT && rows > kMostRows) {
    keep.restore();
    qz_joint_message(kMsgStrutRowCount, 1);
    return kMsgStrutRowCount;
  }
  const int r = CreateStrutRuns(rafters, purlins, bayLength, &angle, macro);
  if (r == 0) return 0;
  // The plane is put back before the result is reported. A table failure sets the joint's status
  // and the other codes are shown as messages, so each result is reported once.
  keep.restore();
  // A table the runs need that is missing or faulty: none of the struts asked for is made, and the run fails.
  if (r == kMsgTiledRoofTable)
    SetJointFailed(r);
  else
    qz_joint_message(r, 1);
  return r;
}
