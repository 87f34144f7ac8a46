// The cleat's seat on the rafter; see cleat_seat.h.
#include "applications/qelm-ron/purlin/cleat_seat.h"

#include <cmath>
#include <cstdio>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/purlin/purlin_cleat_state.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_work_plane.h"

// Works out how a purlin cleat sits on its rafter and prepares its holes, its outline plate and
// its bolts to a pair of rafters. ReadCleatSeat gathers the coordinate systems, the caller's
// plane, the profile and a bounded point count into one value, which BoltCleatToRafter hands on to
// the later steps. UniteCleatOutline and BoltCleatToRafterPair work in the plane their caller has
// set. The pair step makes no bolts itself but passes parts and places to the caller's function.
std::vector<TabHole> RafterBoltHoles(const Cleat& record, double cleatThickness) {
  const double y = cleatThickness - record.ColumnBoltPosition;
  const double hole = record.ColumnBoltDiameter + record.ColumnBoltTolerance;
  const double half = record.FirstValue / 2.0;
  if (std::fabs(record.FirstValue) <= 0.1) return {{0.0, y, hole}};
  // A FirstValue of 80 gives holes at -40 and 40; a bolt of 16 with tolerance 2 gives a hole of
  // 18.
  return {{-half, y, hole}, {half, y, hole}};
}

CleatSeat ReadCleatSeat(int rafter, int cleat, const Cleat& record) {
  CleatSeat seat;
  qz_part_coord_system(rafter, &seat.rafterSystem);
  // Upright means that the rafter's own y axis rises by more than 1.0 along y of the current
  // plane; a missing point counts as not upright.
  seat.rafterUpright = seat.rafterSystem.origin && seat.rafterSystem.y_point &&
                       std::fabs(seat.rafterSystem.y_point->y - seat.rafterSystem.origin->y) > 1.0;
  qz_part_coord_system(cleat, &seat.cleatSystem);
  // Kept before the caller moves to the foot plane, so that it can return to this plane at the
  // end.
  qz_get_current_plane_points(&seat.kept);
  qz_profile_data(cleat, &seat.profile);
  qz_part_profile(cleat, seat.name);
  const int n = record.PointCount;
  // Bounded to 0 and kTablePairCount, because UniteCleatOutline fills an array of that size
  // without a check of its own.
  seat.pairCount = n < 0 ? 0 : (n > kTablePairCount ? kTablePairCount : n);
  return seat;
}

bool CleatLiesAlong(const qz_plane_s& c) {
  if (!c.origin || !c.x_point) return false;
  // An x axis that runs 100 along and rises 20 lies along; at equal amounts the answer is false.
  return std::fabs(c.x_point->y - c.origin->y) < std::fabs(c.x_point->x - c.origin->x);
}

bool UniteCleatOutline(int cleat, const Cleat& record, int n, const qz_joint_s* joint, double depthOffset) {
  geo_point_s* points[kTablePairCount] = {};
  for (int i = 0; i < n; ++i) qz_point(&points[i], record.OutlineA[i], record.OutlineB[i], 0.0);
  qz_part_attributes("", PurlinCleatState().UnsetNumberText, "CLEAT", joint->texts20[0], joint->group,
                     joint->field6);
  qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationHI, 0.0, kDepthHI, depthOffset);
  qz_polygon_s polygon{};
  qz_polygon(n, points, &polygon);
  const int plate = qz_polygon_plate(record.TabThickness, &polygon);
  // The caller turns a false answer into its own result 1 but still goes on to make the bolts.
  if (qz_part_union(plate, cleat)) return true;
  std::fputs("qz_part_union FAILED\n", stdout);
  return false;
}

namespace {

// True when the line down through the seat at x (and y `across`) cuts the part.
bool ColumnCuts(int part, double x, double across, const geo_extrema_s& box) {
  // The line starts 50 above the given box and ends 50 below it, so that it passes right through
  // the height.
  geo_point_s *top = nullptr, *bottom = nullptr;
  qz_point(&top, x, across, box.zmax + 50.0);
  qz_point(&bottom, x, across, box.zmin - 50.0);
  qz_polygon_s hits{};
  double at = 0.0;
  qz_part_with_line_cut(part, top, bottom, &hits, &at);
  return hits.count > 0;
}

}  // namespace

bool BoltCleatToRafterPair(int rafter, int twin, int cleat, const CleatSeat& seat, double spacing, double across,
                           qz_screw_parameters_s* bolt, qz_screw_positions_s* positions,
                           const std::function<void(double x, std::initializer_list<int> parts)>& screws) {
  if (seat.rafterUpright) {
    geo_extrema_s box{};
    qz_part_extrema(rafter, &box);
    // Tells which member stands under the left column, as the pair may come in either order.
    const bool rafterFirst = ColumnCuts(rafter, -spacing / 2.0, across, box);
    // Each column must stand over one member of the pair: a spacing narrower than the gap between them puts
    // both columns in that gap, bolting the cleat to neither member.
    for (const double x : {-spacing / 2.0, spacing / 2.0})
      if (!ColumnCuts(rafter, x, across, box) && !ColumnCuts(twin, x, across, box)) {
        std::fprintf(stderr,
                     "Cleat.dat: the rafter bolt spacing %g of %s stands a column between the members of the "
                     "back-to-back rafter pair: no rafter bolts\n",
                     spacing, seat.name);
        // Leaves before the first call of screws, so the caller counts no group.
        return false;
      }
    const int first = rafterFirst ? rafter : twin, other = first == rafter ? twin : rafter;
    // Each call now places one column at its own x. The record may still hold two columns, so the
    // positions, which the caller's function also reads, are worked out again.
    qz_screw_nw(bolt) = 1;
    qz_screw_placing(3, rafter, 0, bolt, nullptr, positions, QZ_DEFAULT_DOUBLE);
    screws(-spacing / 2.0, {first, cleat});
    screws(spacing / 2.0, {other, cleat});
    return true;
  }
  qz_plane_s twinSystem{}, rafterSystem{};
  qz_part_coord_system(twin, &twinSystem);
  qz_part_coord_system(rafter, &rafterSystem);
  // One group goes through both members here, listed with the lower z first; at equal z the twin
  // comes first.
  if (twinSystem.origin && rafterSystem.origin && twinSystem.origin->z > rafterSystem.origin->z)
    screws(0.0, {rafter, twin, cleat});
  else
    screws(0.0, {twin, rafter, cleat});
  return true;
}
