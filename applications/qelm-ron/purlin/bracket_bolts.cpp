// The purlin bracket joint's wing bolts and base bolts; see bracket_bolts.h.
#include "applications/qelm-ron/purlin/bracket_bolts.h"

#include <cmath>
#include <cstring>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_layout.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_imperial.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "tools/interface/tool_dstring.h"

namespace {

constexpr double kEdgeFactor = 1.4;
constexpr double kWidthStep = 10.0;
constexpr double kSlotBelow = 0.1;
constexpr double kWingStart = 30.0;
constexpr double kBaseDiameter = 16.0;
constexpr double kBaseBoltLength = 100.0;
constexpr double kBaseRowSpacing = 70.0;
constexpr double kBaseEdgeFactor = 1.5;

// Second-direction width: step 11 of the overlap defaults, the rounding
// step given (a negative step lowers).
void WidthFromSecondDirection(qz_screw_parameters_s* b, double* width, double step) {
  const double S = qz_spacing_total(qz_screw_nb(b), b->lb);
  double& e1 = b->rb[1];
  double& e2 = b->rb[2];
  if (qz_unset(e1) && qz_unset(*width)) {
    // With diameter 16, tolerance 2 and S = 70, e1 is 1.4 x 18 = 25.2 and the raw width 120.4. If
    // rounding makes that 130, the line after it resets e1 to 30, so both edges share the change.
    e1 = kEdgeFactor * (qz_screw_diameter(b) + BoltTolerance(b));
    *width = qz_round_to_step(2.0 * e1 + S, step);
    e1 = (*width - S) / 2.0;
  } else if (qz_unset(e1)) {
    e1 = (*width - S) / 2.0;
  } else if (qz_unset(*width)) {
    // The one case in which a given e2 counts: e1 is known and the width is not. Without it the
    // second edge mirrors the first.
    if (qz_unset(e2)) e2 = e1;
    *width = e1 + e2 + S;
  }
  // The width wins over e2: when the width was given or derived from e1 alone, whatever e2 held is
  // replaced by the remainder.
  e2 = *width - e1 - S;
}

}  // namespace

void DefaultWingBoltsFromOverlap(qz_joint_s* joint, Overlap row, qz_screw_parameters_s* b, double thickness,
                                 double* width) {
  if (!joint->text80[0]) tool_strlcpy(joint->text80, row.BoltStandard, sizeof joint->text80);
  if (qz_unset(qz_screw_diameter(b))) qz_screw_diameter(b) = row.BoltDiameter;
  if (qz_unset(BoltTolerance(b))) BoltTolerance(b) = row.BoltTolerance;
  // Below 0.1 counts as not given, so an explicit slot of 0 takes the row's length as well.
  if (BoltSlot1(b) < kSlotBelow) BoltSlot1(b) = row.SlotLength6;
  if (BoltSlot2(b) < kSlotBelow) BoltSlot2(b) = row.SlotLength7;
  qz_screw_lwtyp(b) = 1;
  if (qz_unset(qz_screw_nw(b))) qz_screw_nw(b) = 1;
  if (qz_unset(b->rw[1])) b->rw[1] = kWingStart;
  // Cleared even when the caller gave a value: start distance, offset and spacing already fix the
  // first direction.
  b->rw[2] = QZ_DEFAULT_DOUBLE;
  if (qz_unset(qz_screw_w_offset(b))) qz_screw_w_offset(b) = row.BoltDistance2;
  if (qz_unset(b->lw[1])) b->lw[1] = 2.5 * qz_screw_diameter(b);
  // Adds to a given length instead of replacing it, so a second call on the same set would count
  // the thickness twice.
  BoltOtherLength(b) = qz_unset(BoltOtherLength(b)) ? thickness : BoltOtherLength(b) + thickness;
  qz_screw_lbtyp(b) = 3;
  if (qz_unset(qz_screw_nb(b))) qz_screw_nb(b) = 2;
  if (qz_unset(qz_screw_b_offset(b))) qz_screw_b_offset(b) = row.FirstRowOffset;
  if (qz_unset(b->lb[1])) b->lb[1] = row.SecondRowDistance;
  // Has to come last, as it reads the diameter, tolerance, count and spacing filled in above.
  WidthFromSecondDirection(b, width, kWidthStep);
}

void DefaultWingBoltsFromSleeve(int code, Sleeve row, qz_screw_parameters_s* b, double* width) {
  if (qz_unset(qz_screw_diameter(b))) qz_screw_diameter(b) = row.StayBoltDiameter;
  BoltTolerance(b) = DefaultTwoOrThree(qz_screw_diameter(b), BoltTolerance(b));
  qz_screw_lbtyp(b) = 3;
  // Code 4 moves the offset up by half a row spacing, to go with the single bolt it gets by
  // default below: StayHeight 60 and RowSpacing 80 give 100.
  if (qz_unset(qz_screw_b_offset(b))) qz_screw_b_offset(b) = row.StayHeight + (code == 4 ? row.RowSpacing / 2.0 : 0.0);
  if (qz_unset(b->lb[1])) b->lb[1] = row.RowSpacing;
  if (qz_unset(qz_screw_nb(b))) {
    // Two bolts need a spacing larger than kOneBolt. Otherwise, and for code 4, there is one bolt,
    // and its spacing is zeroed so that it adds nothing to the width. A count given by the caller
    // skips this and leaves the spacing alone.
    if (std::fabs(b->lb[1]) > kOneBolt && code != 4) {
      qz_screw_nb(b) = 2;
    } else {
      qz_screw_nb(b) = 1;
      b->lb[1] = 0.0;
    }
  }
  // Code 3 rounds a derived width down, by the negative step; the other codes use the positive
  // one.
  WidthFromSecondDirection(b, width, code == 3 ? -kWidthStep : kWidthStep);
  qz_screw_lwtyp(b) = 1;
  // Relies on the second-direction count being settled: a single bolt there gets two along the
  // purlin, so defaults alone never leave the joint with one bolt.
  if (qz_unset(qz_screw_nw(b))) qz_screw_nw(b) = qz_screw_nb(b) == 1 ? 2 : 1;
  if (qz_unset(b->rw[1])) b->rw[1] = kWingStart;
  b->rw[2] = QZ_DEFAULT_DOUBLE;
  if (qz_unset(qz_screw_w_offset(b))) qz_screw_w_offset(b) = row.CleatBoltDistance;
  if (qz_unset(b->lw[1])) b->lw[1] = qz_round_to_step(3.5 * qz_screw_diameter(b), kWidthStep);
}

// Solves e1 + S + e2 = L together with o = (e1 - e2) / 2, where o is the offset of the bolt group
// from the middle. The given values pick the branch and the rest follow. The diameter must be set,
// since a missing e1 is taken from it.
void FitBoltSpacingToLength(qz_screw_parameters_s* b, const geo_point_s* p1, const geo_point_s* p2) {
  qz_screw_lbtyp(b) = 2;
  if (qz_unset(qz_screw_nb(b))) qz_screw_nb(b) = 2;
  const int n = qz_screw_nb(b);
  // The first spacing alone decides. If it is unset, any later spacings given are overwritten by
  // an even spread.
  const bool spacingSet = !qz_unset(b->lb[1]);
  double S = 0.0;
  if (spacingSet) {
    // Gaps in the list repeat the spacing before them: four bolts with only 100 given become 100,
    // 100, 100 and S = 300.
    for (int k = 2; k <= n - 1 && k < 101; ++k)
      if (qz_unset(b->lb[k])) b->lb[k] = b->lb[k - 1];
    S = qz_spacing_total(n, b->lb);
  }
  const double L = std::fabs(p2->x - p1->x);
  double& o = qz_screw_b_offset(b);
  double& e1 = b->rb[1];
  double& e2 = b->rb[2];
  const double d = qz_screw_diameter(b);
  auto spread = [&](double free) {
    // With one bolt the loop body is not entered, so the division by n - 1 = 0 does not happen.
    for (int k = 1; k <= n - 1 && k < 101; ++k) b->lb[k] = free / (n - 1);
  };
  if (!qz_unset(o) && spacingSet) {
    // Offset and spacing fix both edges, so a given e1 is replaced: L = 300, S = 200, o = 10 give
    // e1 = 60 and e2 = 40.
    e1 = (L - S) / 2.0 + o;
    e2 = e1 - 2.0 * o;
  } else if (!qz_unset(o)) {
    if (qz_unset(e1)) e1 = kBaseEdgeFactor * d;
    e2 = e1 - 2.0 * o;
    spread(L - e1 - e2);
  } else if (!qz_unset(e1) && spacingSet) {
    e2 = L - e1 - S;
    o = (e1 - e2) / 2.0;
  } else if (!spacingSet) {
    // Neither offset nor spacing given: equal edges, and the bolts share what is left. L = 300 and
    // diameter 16 give e1 = e2 = 24 and r = 252, or 126 per spacing for three bolts.
    if (qz_unset(e1)) e1 = kBaseEdgeFactor * d;
    o = 0.0;
    const double r = L - 2.0 * e1;
    e2 = L - e1 - r;
    spread(r);
  } else {
    // Only the spacing is known, so the group is centred.
    o = 0.0;
    e1 = (L - S) / 2.0;
    e2 = L - e1 - S;
  }
}

void DefaultBaseBoltRows(qz_screw_parameters_s* b) {
  qz_screw_lwtyp(b) = 2;
  if (qz_unset(qz_screw_nw(b))) qz_screw_nw(b) = 2;
  if (qz_unset(qz_screw_w_offset(b))) qz_screw_w_offset(b) = 0.0;
  for (int k = 1; k <= qz_screw_nw(b) - 1 && k < 101; ++k)
    if (qz_unset(b->lw[k])) b->lw[k] = kBaseRowSpacing;
}

// The bolt set comes by value, so the defaults filled in here do not reach the caller's copy.
// Attributes, options and position are current settings and must be in place before qz_screws.
int CreateBracketBaseBolts(const qz_joint_s* joint, int base, qz_screw_parameters_s b, const geo_point_s* p1,
                           const geo_point_s* p2) {
  // Comes before the tolerance and the layout, which both depend on the diameter.
  if (qz_unset(qz_screw_diameter(&b))) qz_screw_diameter(&b) = kBaseDiameter;
  BoltTolerance(&b) = DefaultTwoOrThree(qz_screw_diameter(&b), BoltTolerance(&b));
  FitBoltSpacingToLength(&b, p1, p2);
  DefaultBaseBoltRows(&b);
  qz_screw_positions_s positions{};
  qz_screw_placing(1, base, joint->primary, &b, nullptr, &positions, QZ_DEFAULT_DOUBLE);
  qz_screw_attributes(BoltSizeType(&b), qz_screw_diameter(&b), kBaseBoltLength, b.text86, BoltTolerance(&b),
                      BoltAssemblyType(&b), BoltSlot1(&b), BoltSlot2(&b), joint->group, BoltKind(&b),
                      BoltOtherLength(&b), BoltThreadIn(&b));
  qz_set_bolt_options(BoltOption1(&b), BoltOption2(&b));
  // The half distance keeps its sign, unlike L in FitBoltSpacingToLength, so it points from p1 to
  // p2 whichever way the base runs; from x = 0 to 300 with an offset of 10 it is 160.
  qz_position((p2->x - p1->x) / 2.0 + qz_screw_b_offset(&b), 0.0, kInPlaneMI, 0.0, kRotationOB, 0.0, kDepthMI, 0.0);
  const int parts[2] = {joint->primary, base};
  geo_point_s *a = nullptr, *c = nullptr;
  qz_point_copy(&a, p1);
  qz_point_copy(&c, p2);
  return qz_screws(a, c, 2, parts, positions);
}
