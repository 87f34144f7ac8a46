// Purlin plane and checks of the purlin cleat joint; see purlin_plane_checks.h.
#include "applications/qelm-ron/purlin/purlin_plane_checks.h"

#include <cmath>

#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_work_plane.h"

namespace {

constexpr double kPlaneLevelTolerance = 0.15;
constexpr double kVerticalDegrees = 5.0;
// An axis set out at exactly 5 degrees comes back through the cosine a few
// ulps short of it; the bounds hold within this much.
constexpr double kDegreeRounding = 1e-9;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

int SetPurlinPlane(const qz_joint_s* joint, int index) {
  qz_plane_s purlin{};
  qz_part_coord_system(joint->secondary[index], &purlin);
  if (!purlin.origin || !purlin.x_point || !purlin.y_point) return 0;
  const geo_point_s O = *purlin.origin, X = *purlin.x_point, Y = *purlin.y_point;
  geo_point_s *origin = nullptr, *x_point = nullptr, *y_point = nullptr;
  // The system's points come in the current work plane, so the joint's plane must be set before
  // the call. Giving x_point the origin's depth O.z lets the x axis rise with X.y but not turn
  // sideways.
  qz_point(&origin, 0.0, O.y, O.z);
  qz_point(&x_point, 1000.0, X.y, O.z);
  qz_point(&y_point, 0.0, 1000.0, Y.z);
  return qz_set_plane(origin, x_point, y_point);
}

int CheckPurlinsLevel(const qz_joint_s* joint) {
  geo_extrema_s first{}, second{};
  qz_part_extrema(joint->secondary[0], &first);
  qz_part_extrema(joint->secondary[1], &second);
  // Only tops and z minima count, so purlins of different depth pass when their tops agree; tops
  // 0.149 apart pass, 0.15 fail.
  return std::fabs(first.ymax - second.ymax) < kPlaneLevelTolerance && std::fabs(first.zmin - second.zmin) < kPlaneLevelTolerance
             ? 1
             : 0;
}

int IsRafterInclined(const qz_plane_s& rafter) {
  if (!rafter.origin || !rafter.x_point || !rafter.y_point) return 0;
  const double length = qz_point_distance(rafter.origin, rafter.x_point);
  qz_point_list_s global{};
  global.count = 3;
  global.points[0] = *rafter.origin;
  global.points[1] = *rafter.x_point;
  global.points[2] = *rafter.y_point;
  qz_transform_points_to_global(&global);
  // The 1000 factors cancel, leaving the cosine to global z: an axis 5000 long rising 3535.5 gives
  // 0.7071, hence 45 degrees.
  const double r = (global.points[1].z - global.points[0].z) * 1000.0 / (length * 1000.0);
  // Rounding can push r just past 1 or -1, where acos gives NaN; the 0 used instead reads as
  // vertical, which suits an axis pointing down too.
  const double angle = std::fabs(r) > 1.0 ? 0.0 : std::acos(r) * 180.0 / kPi;
  return std::fabs(angle) >= kVerticalDegrees - kDegreeRounding &&
                 std::fabs(angle) <= 180.0 - kVerticalDegrees + kDegreeRounding
             ? 1
             : 0;
}
