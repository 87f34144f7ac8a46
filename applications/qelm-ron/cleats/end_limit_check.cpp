// The limit check of the notched member ends.
#include "applications/qelm-ron/cleats/end_limit_check.h"

#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/cleats/notched_end_records.h"
#include "libJointSub/qz_part_query.h"

namespace {

// The Plenstrip depths and the deepest notch each allows.
struct NotchLimit {
  int depth, largest;
};
constexpr NotchLimit kNotchLimits[] = {{145, 46}, {175, 61}, {205, 76}, {235, 91}, {265, 106}, {300, 124}, {350, 149}};
constexpr double kSmallestNotchDepth = 7.0;
constexpr int kSpacingsChecked = 15;

// Each set depth lies within the section's limits.
bool NotchDepthsWithin(int depth, double first, double second) {
  // An unknown section depth fails here even when both notch depths are unset.
  const int largest = LargestNotchDepth(depth);
  if (largest == 0) return false;
  // Both bounds are allowed values: on a 175 section a notch of 61 passes and 61.5 fails.
  for (double d : {first, second})
    if (!IsUnset(d) && (d < kSmallestNotchDepth || d > largest)) return false;
  return true;
}

}  // namespace

int LargestNotchDepth(int depth) {
  for (const NotchLimit& limit : kNotchLimits)
    if (limit.depth == depth) return limit.largest;
  return 0;
}

int CheckEndBoltDistances(qz_joint_s* joint, qz_joint_parameters_s* par, qz_screw_parameters_s* bolt, int member) {
  int ok = 1;
  const double W = ReturnWidth(*par);
  // A width of 0 passes as no return; a positive one must lie from 50 to 95.
  if (!IsUnset(W) && W > 0 && (W > 95 || W < 50)) ok = 0;
  for (double L : {TopNotchLength(*par, 0), TopNotchLength(*par, 1), BottomNotchLength(*par, 0),
                   BottomNotchLength(*par, 1)}) {
    if (IsUnset(L) || !ok) continue;
    // The shortest length depends on the return: 11 with one, 30 when the width is 0. An unset
    // width is a large negative number, so then only the upper limit of 250 applies.
    if ((W > 0 && L < 11) || L > 250 || (W == 0 && L < 30)) ok = 0;
  }
  qz_profile_data_s section{};
  qz_profile_data(member ? joint->secondary[0] : joint->primary, &section);
  const int depth = TruncatedSelector(section.dims[0]);

  const double B = BoltEdgeDistance(bolt);
  // Both stay 0 in the printed block when the edge distance is not checked.
  double min = 0.0, max = 0.0;
  if (!IsUnset(B) && ok && !IsUnset(W)) {
    const bool hexagonM12 = qz_screw_diameter(bolt) == 12.0 && std::strstr(BoltStandardText(bolt), "XOX");
    min = hexagonM12 ? 19 : 24;
    // The same margin holds on both edges: a 60 wide return allows 19 to 41 for a hexagon M12 and
    // 24 to 36 otherwise.
    max = W - min;
    if (B < min || B > max) ok = 0;
  }
  std::printf("Plate Width        %f ", W);
  std::printf("\n");
  std::printf("Bolt Backmark      %f ", B);
  std::printf("\n");
  std::printf("Valid Range Min    %f", min);
  std::printf("\n");
  std::printf("Valid Range Max    %f", max);
  std::printf("\n");
  if (!ok) std::printf("Joint Failed - Bolt edge distance outside valid range.\n");
  std::printf("___________________________________________________________");
  std::printf("\n");

  // The block is already printed by now, so a depth or spacing that fails from here on shows only
  // in the result.
  if (ok && !NotchDepthsWithin(depth, TopNotchDepth(*par, 0), TopNotchDepth(*par, 1))) ok = 0;
  if (ok && !NotchDepthsWithin(depth, BottomNotchDepth(*par, 0), BottomNotchDepth(*par, 1))) ok = 0;
  if (ok && !IsUnset(bolt->lb[1])) {
    // Spacings count from index 1 and end at the first unset one: 60, unset, 20 passes because the
    // 20 is not reached.
    for (int i = 1; i <= kSpacingsChecked && !IsUnset(bolt->lb[i]); ++i)
      if (bolt->lb[i] < 50) ok = 0;
  }
  return ok;
}
