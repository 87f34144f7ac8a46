// Ordering the purlins of a bay and telling its kind.
#include "applications/qelm-ron/ties/bay_ordering.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/member_ordering.h"
#include "applications/qelm-ron/ties/member_frames.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_work_plane.h"

namespace {

constexpr double kWallWithin = 5.0;         // degrees from the vertical
constexpr double kSteepForTieType1 = 18.0;  // degrees from the horizontal
constexpr double kTogether = 0.1;           // mm along the rafter
constexpr double kLevelWithin = 1.001;      // mm of height between the rafter's ends
constexpr int kSideRailType = 23;

struct Placed {
  int id;
  double x;  // along the rafter
};

// The rafter's angle from the vertical; *originLower unless its origin lies
// above its x point or the two are level.
double AngleFromVertical(const qz_plane_s& rafter, bool* originLower) {
  // The ends are copied because the transform rewrites the list in place; the rafter's own points
  // stay in plane coordinates for the angle below.
  qz_point_list_s ends{};
  ends.count = 2;
  ends.points[0] = *rafter.origin;
  ends.points[1] = *rafter.x_point;
  qz_transform_points_to_global(&ends);
  // Ends less than 1.001 mm apart in height count as level. A 6000 mm rafter at 0.0095 degrees
  // rises about 0.995 mm, so *originLower is false and its purlins end up in descending x.
  const double rise = ends.points[1].z - ends.points[0].z;
  *originLower = !(ends.points[0].z > ends.points[1].z || std::fabs(rise) < kLevelWithin);
  return LineAngleFromVertical(rafter.origin, rafter.x_point);
}

// Step 6 of the ordering for rail pairs: a pair whose facing code is 2 with
// the upper rail offset across the lower and the rafter's origin on the
// wrong side of it. The rafter's system is the work plane again afterwards.
bool RailsCrossed(int lower, int upper, int first, int last, int rafter, geo_point_s* rafterOrigin) {
  bool crossed = false;
  if (GetPurlinPairFacing(lower, upper, first, last, rafter) == 2) {
    SetPlaneToPart(lower);
    // With the lower rail's system as the plane, the upper origin's y is the offset across the
    // lower rail; rails in line are never crossed.
    if (!NearlyEqual(PartOrigin(upper)->y, 0.0)) {
      SetPlaneToPart(upper);
      crossed = BeyondRounding(rafterOrigin->z, 0.0);
    }
  }
  SetPlaneToPart(rafter);
  return crossed;
}

}  // namespace

int OrderBayPurlins(const int* rafters, int* purlins, int orderFlag, double* slopeOut, int userType) {
  if (!rafters || !purlins) return kBayFacingMixed;
  // Repeats go first, since the count read next must be that of the shortened list.
  RemoveDuplicateIds(purlins);
  const int count = std::max(0, std::min(purlins[0], 99));
  const int rafter = rafters[0];

  CrWorkPlaneKeeper keep;
  // With the rafter's system as the plane, the x of a purlin's origin is its distance along the
  // rafter.
  SetPlaneToPart(rafter);
  const qz_plane_s r = PartSystem(rafter);
  bool originLower = true;
  const double angle = AngleFromVertical(r, &originLower);
  // A rafter rising at 10 degrees has an angle of 80 and one drawn downwards 100; both give a
  // slope of 10.
  const double slope = std::fabs(90.0 - angle);
  if (slopeOut) *slopeOut = slope;
  std::printf("\nAngle from Vertical = %lf\n", angle);

  int kind = kBayFacingMixed;
  // A column may be drawn upwards (angle near 0) or downwards (near 180), so both ends of the
  // range count as a wall.
  if (std::fabs(angle) < kWallWithin || angle > 180.0 - kWallWithin) kind = kBayWall;

  std::vector<Placed> placed;
  // The x values are stored as numbers here, so the sorting and the gap test below do not depend
  // on later changes of the work plane.
  for (int i = 1; i <= count; ++i) placed.push_back({purlins[i], PartOrigin(purlins[i])->x});
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.x < b.x; });

  bool sameFacing = true;
  if ((orderFlag != 0 && kind != kBayWall) || userType == 3) {
    std::vector<int> facing;
    for (const Placed& p : placed) facing.push_back(PartNormalSign(p.id, 0));
    // The first two purlins set the pattern, alike or alternating, that the other neighbours are
    // held to.
    sameFacing = count < 2 || facing[0] == facing[1];
    if (sameFacing) {
      if (kind != kBayWall) kind = kBaySameFacing;
    } else {
      kind = kBayFacingPairs;
    }
    // Alternating purlins must pair off, so an odd count is mixed without a look at the
    // neighbours.
    if (!sameFacing && count % 2 == 1) {
      kind = kBayFacingMixed;
    } else {
      const int first = count ? placed.front().id : 0, last = count ? placed.back().id : 0;
      for (int i = 0; i + 1 < count; ++i) {
        const int a = placed[i].id, b = placed[i + 1].id;
        // A side rail is judged by crossing and only against another rail; other neighbours must
        // repeat the first pair's pattern. Facings -1, 1, 1, -1 begin by alternating, so the equal
        // middle pair makes the bay mixed.
        if (PartProfile(a).type == kSideRailType) {
          if (PartProfile(b).type == kSideRailType && RailsCrossed(a, b, first, last, rafter, r.origin))
            kind = kBayRailsCrossed;
        } else if ((facing[i] == facing[i + 1]) != sameFacing) {
          kind = kBayFacingMixed;
        }
      }
    }
  }
  if (userType == 1 && slope > kSteepForTieType1) kind = kBayTooSteep;

  // The sort ran along the rafter's x, so a rafter whose origin is not its lower end needs the
  // order turned to put the lowest purlin first.
  if (!originLower) std::reverse(placed.begin(), placed.end());
  for (int i = 0; i < count; ++i) {
    purlins[i + 1] = placed[i].id;
    // Purlins at 1500 and 1500.05 are 0.05 mm apart and give this kind, replacing whatever was
    // found above.
    if (i > 0 && std::fabs(placed[i].x - placed[i - 1].x) < kTogether) kind = kBayPurlinsTogether;
  }
  // Tested last, so this answer outranks the others, purlins lying together included.
  if (!sameFacing && userType == 3) kind = kBayNotOneWay;
  return kind;
}

int GetPurlinPairFacing(int purlinA, int purlinB, int firstPurlin, int lastPurlin, int rafter) {
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(rafter);
  // When the first purlin is the farther one, the plane's origin moves to the rafter's largest x,
  // so the point made at 0, 0, 0 below is the far end.
  if (std::fabs(PartOrigin(firstPurlin)->x) > std::fabs(PartOrigin(lastPurlin)->x))
    qz_set_turned_plane(PartBox(rafter).xmax, 0, 0, 0, 3, 0);
  geo_point_s* end = nullptr;
  qz_point(&end, 0, 0, 0);
  SetPlaneToPart(purlinB);
  // The same point is read again after each plane change, so its z is measured in purlin B's
  // system here and in A's below.
  const bool b = BeyondRounding(end->z, 0.0);
  SetPlaneToPart(purlinA);
  const bool a = BeyondRounding(end->z, 0.0);
  return a && b ? 1 : b ? 2 : a ? 3 : 4;
}

double LineAngleFromVertical(const geo_point_s* from, const geo_point_s* to) {
  qz_point_list_s ends{};
  ends.count = 2;
  ends.points[0] = *from;
  ends.points[1] = *to;
  // The length is taken before the transform, while both points are still in the current plane; it
  // is the same in either system.
  const double length = qz_point_distance(from, to);
  qz_transform_points_to_global(&ends);
  const double rise = ends.points[1].z - ends.points[0].z;
  const double ratio = length > 0 ? rise * 1000.0 / (length * 1000.0) : 0.0;
  // Rounding can push the ratio just past 1, where acos has no value, so such a line answers 0.
  return std::fabs(ratio) > 1 ? 0.0 : std::acos(ratio) * 180.0 / M_PI;
}
