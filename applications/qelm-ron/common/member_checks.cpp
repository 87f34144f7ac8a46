// Member checks through the host's coordinate systems.
#include "applications/qelm-ron/common/member_checks.h"

#include <algorithm>
#include <cmath>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_lines.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "libJointSub/qz_dynamic_list.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_work_plane.h"

namespace {

constexpr double kSquareWithin = 0.1;  // degrees
constexpr double kLevelWithin = 0.1;

// A part's system as user points in the current plane (they follow it).
qz_plane_s System(int part_id) {
  // The points are expressed in the plane current at the time, so callers set their plane before
  // comparing coordinates.
  qz_plane_s s{};
  qz_part_coord_system(part_id, &s);
  return s;
}

int Parallel(const qz_plane_s& a, const qz_plane_s& b) {
  return qz_lines_parallel(qz_line_s{a.origin, a.x_point}, qz_line_s{b.origin, b.x_point});
}

// Origin P and x point Q of the first system, y as the second system's y axis.
void SetPlaneAlong(const qz_plane_s& along, const qz_plane_s& direction) {
  SetPlaneAlongDirection(along.origin, along.x_point, nullptr, direction.origin, nullptr, direction.y_point);
}

}  // namespace

double GetBayLength(const int rafters[2], int part_id) {
  if (!rafters) return 0.0;
  // Zero stands for no twin, and only ids above 0 enter the averaging below.
  int twins[2] = {0, 0};
  LookupTwinPart(rafters[0], &twins[0]);
  LookupTwinPart(rafters[1], &twins[1]);
  CrWorkPlaneKeeper keep;
  SetPlaneAlong(System(rafters[0]), System(part_id));
  double heights[2];
  // The plane runs along the first rafter, so z measures across the bay. Origins at 0 and 2000
  // with twins at 65 and 2070 average to 32.5 and 2035, which gives 2002.5; without twins the
  // result is 2000.
  for (int i = 0; i < 2; ++i) {
    heights[i] = System(rafters[i]).origin->z;
    if (twins[i] > 0) heights[i] = (heights[i] + System(twins[i]).origin->z) / 2;
  }
  return std::fabs(heights[0] - heights[1]);
}

int CheckMembersPerpendicular(const int references[2], const int* list) {
  if (!list || list[0] <= 0) return 0;
  qz_dynamic_list_s members{};
  // Members start at index 1, after the count, so the last index is list[0] itself. The copy gives
  // CheckMembersSquareToPair a plain array and is destroyed once the result is held.
  for (int i = 1; i <= list[0]; ++i) qz_dynamic_list_add(list[i], &members);
  const bool square = CheckMembersSquareToPair(references, members.count, members.items);
  qz_dynamic_list_destroy(&members);
  return square ? 1 : 0;
}

bool CheckMembersSquareToPair(const int references[2], int count, const int* members) {
  if (!references || (count > 0 && !members)) return false;
  CrWorkPlaneKeeper keep;
  bool square = true;
  for (int k = 0; k < 2; ++k) {
    const qz_plane_s reference = System(references[k]);
    // With no members there is no y direction to borrow, so the reference's own is used and only
    // the parallelism of the two references decides the result.
    SetPlaneAlong(reference, System(count > 0 ? members[0] : references[k]));
    if (!Parallel(reference, System(references[1 - k]))) square = false;
    // A failure only clears the flag and the loops run on, so one bad member in either pass
    // settles the result. A purlin 0.05 degrees off square passes, one 0.2 degrees off fails.
    for (int i = 0; i < count; ++i) {
      const qz_plane_s member = System(members[i]);
      if (Parallel(reference, member) ||
          !LinesWithinAngleOfSquare(reference.origin, reference.x_point, member.origin, member.x_point, kSquareWithin))
        square = false;
    }
  }
  return square;
}

int CheckTwoMembersParallel(int count, const int* members, char level) {
  if (count < 2 || !members) return 0;
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(members[0]);
  // Read after the plane is set to the first member, so the y values compared below are offsets in
  // that member's own system. A second member raised by 50 fails with the level flag and passes
  // without it.
  const qz_plane_s a = System(members[0]), b = System(members[1]);
  if (!Parallel(a, b)) return 0;
  if (level && !IsWithinTolerance(a.origin->y, b.origin->y, kLevelWithin)) return 0;
  return 1;
}

// pair[0] is never read, so the array needs three ints. A null type list counts as neither member
// listed, which leads to the level test.
bool CheckMemberPairParallel(const int* pair, int count, const int* types, int side) {
  if (!pair) return false;
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(pair[1]);
  const qz_plane_s a = System(pair[1]), b = System(pair[2]);
  if (!Parallel(a, b)) return false;
  const bool firstListed = ProfileTypeInList(pair[1], count, types);
  const bool secondListed = ProfileTypeInList(pair[2], count, types);
  // With types {15}, a first member of another type and a second of type 15, side 1 passes and any
  // other side fails. If just the member on the other side is listed, the origins' heights are not
  // compared.
  if (side == 1 ? firstListed : secondListed) return false;
  if (!firstListed && !secondListed) return IsWithinTolerance(a.origin->y, b.origin->y, kLevelWithin);
  return true;
}

int CheckPartYAxisLevel(int part_id) {
  CrWorkPlaneKeeper keep;
  qz_set_global_plane();
  const qz_plane_s s = System(part_id);
  return std::fabs(s.origin->z - s.y_point->z) > kLevelWithin ? 2 : 1;
}

double PartSlopeAngle(int part_id) {
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(part_id);
  const qz_plane_s s = System(part_id);
  qz_point_list_s points{};
  points.count = 4;
  points.points[0] = *s.origin;
  points.points[1] = *s.x_point;
  points.points[2] = *s.y_point;
  // A point 1000 along the part's z axis from its origin. Its global height difference from the
  // origin gives the slope.
  points.points[3] = geo_point_s(s.origin->x, s.origin->y, s.origin->z + 1000.0);
  const geo_point_s& zLocal = points.points[3];
  // Must be taken before the transform: zLocal refers to an element of the list, which the
  // transform overwrites with global coordinates.
  const double length = std::sqrt(zLocal.x * zLocal.x + zLocal.y * zLocal.y + zLocal.z * zLocal.z);
  qz_transform_points_to_global(&points);
  // The factors of 1000 cancel, leaving height difference over length, the sine of the angle. 90
  // less its arc cosine is then the slope: a level z axis gives 90 - 90 = 0, an upright one 90 - 0
  // = 90. The cap at 1.0 keeps rounding from pushing acos out of its domain.
  const double rise = std::fabs(1000.0 * (points.points[0].z - points.points[3].z)) / (1000.0 * length);
  return 90.0 - std::acos(std::min(rise, 1.0)) * 180.0 / M_PI;
}

bool ProfileTypeInList(int part_id, int count, const int* types) {
  // A null list or a count of 0 means not listed, which CheckMemberPairParallel relies on when it
  // is given no types.
  if (!types) return false;
  qz_profile_data_s profile{};
  qz_profile_data(part_id, &profile);
  for (int i = 0; i < count; ++i)
    if (types[i] == profile.type) return true;
  return false;
}
