// Tangent points; see tangent_points.h.
#include "applications/qelm-ron/common/tangent_points.h"

#include <cmath>

#include "applications/qelm-ron/common/cr_planes.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_work_plane.h"

int CircleTangentPoints(const geo_point_s* centre, const geo_point_s* outer, double radius, geo_point_s** first,
                        geo_point_s** second) {
  if (!centre || !outer || !first || !second) return 0;
  if (radius == 0.0) return qz_point_copy(first, centre) && qz_point_copy(second, centre) ? 1 : 0;
  const double d = qz_point_distance(outer, centre);
  // A negative radius reaches as far as its size: within the circle there is
  // no tangent, and the square root below stays real.
  if (!(std::fabs(radius) < d)) return 0;
  CrWorkPlaneKeeper keeper;
  geo_point_s *origin = nullptr, *xPoint = nullptr, *yPoint = nullptr;
  if (!qz_point_orthogonal(&yPoint, outer, centre, radius) || !qz_point_copy(&origin, outer) ||
      !qz_point_copy(&xPoint, centre) || !qz_set_plane(origin, xPoint, yPoint))
    return 0;
  const double h = std::sqrt(d * d - radius * radius);
  const double angle = std::asin(radius / d);
  if (!qz_point(first, h * std::cos(angle), h * std::sin(angle), 0.0) ||
      !qz_point(second, h * std::cos(angle), -h * std::sin(angle), 0.0))
    return 0;
  return 1;
}
