// Twin levels, fits at a twin pair and gaps between members.
#include "applications/qelm-ron/common/member_fits.h"

#include <cmath>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_lines.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"

namespace {

// Levels a part with its twin, fits another part at the line this gives, and measures the gap
// between two members from their box points. The fit makes the levelled points its work plane
// before it reads the box and the ends of the part to fit, because those come back in the current
// plane. Code that changes the plane holds a keeper that puts it back.
constexpr double kDefaultFitDistance = 5.0;

double Sign(double v) { return v < 0 ? -1.0 : 1.0; }

}  // namespace

int LevelTwinPair(int part_id, int twin_id, double* heightDifference, qz_plane_s* system) {
  if (!heightDifference || !system) return 0;
  qz_part_coord_system(part_id, system);
  *heightDifference = 0.0;
  if (twin_id <= 0) return 0;
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(part_id);
  qz_plane_s twin{};
  qz_part_coord_system(twin_id, &twin);
  // Both z values are read in the part's own system: with the part at 0 and the twin 65 off, the
  // difference is 65 and each point moves 32.5.
  const double own = system->origin->z, other = twin.x_point->z;
  *heightDifference = std::fabs(own - other);
  const double mean = (own + other) / 2;
  for (geo_point_s* p : {system->origin, system->x_point, system->y_point}) p->z = mean;
  return 1;
}

int FitPartAtTwin(int part_id, int fit_id, double distance) {
  int twin = 0;
  LookupTwinPart(part_id, &twin);
  CrWorkPlaneKeeper keep;
  double difference = 0;
  qz_plane_s levelled{};
  // The answer can be ignored: without a twin the points are still filled in, and the plane is
  // then the part's own.
  LevelTwinPair(part_id, twin, &difference, &levelled);
  SetPlaneFromPoints(levelled.origin, levelled.x_point, levelled.y_point);
  qz_plane_s fit{};
  qz_part_coord_system(fit_id, &fit);
  const geo_point_s& a = *fit.origin;
  const geo_point_s& b = *fit.x_point;
  const geo_point_s& far = std::hypot(b.y, b.z) > std::hypot(a.y, a.z) ? b : a;
  const bool unset = distance == QZ_DEFAULT_DOUBLE;
  const double d = unset ? kDefaultFitDistance : distance;
  geo_point_s* point = nullptr;
  if (std::fabs(b.y - a.y) > std::fabs(b.z - a.z)) {
    geo_extrema_s box{};
    qz_part_extrema(part_id, &box);
    const double t = unset ? std::ceil(box.ymax) : box.ymax;
    qz_point(&point, a.x, Sign(far.y) * (t + d), 0);
  } else {
    qz_profile_data_s profile{};
    qz_profile_data(part_id, &profile);
    // Rounding comes before the distance is added: a dims[2] of 1.6 gives ceil(0.8) + 5 = 6 when
    // unset, but 0.8 + 5 = 5.8 when 5 is passed.
    const double half = unset ? std::ceil(profile.dims[2] / 2) : profile.dims[2] / 2;
    qz_point(&point, a.x, 0, Sign(far.z) * (half + d));
  }
  SetPlaneToPart(fit_id);
  qz_profile_data_s own{};
  qz_profile_data(fit_id, &own);
  const double h2 = own.dims[0] / 2;
  geo_point_s *p1 = nullptr, *p2 = nullptr;
  // The point follows the work plane, so its x and z are now values in the fitted part's system.
  qz_point(&p1, point->x, -h2, point->z);
  qz_point(&p2, point->x, h2, point->z);
  qz_fitting(fit_id, p1, p2);
  return 1;
}

void PartBottomTopPoints(int part_id, double x, geo_point_s** first, geo_point_s** second) {
  geo_extrema_s box{};
  qz_part_extrema(part_id, &box);
  if (first) qz_point(first, x, box.ymax, 0);
  if (second) qz_point(second, x, box.ymin, 0);
}

double MemberGapAlongLine(int first, int second, double along, double extra) {
  geo_point_s *top[2] = {}, *bottom[2] = {}, *end[2] = {};
  const int members[2] = {first, second};
  for (int i = 0; i < 2; ++i) {
    PartBottomTopPoints(members[i], 0, &top[i], &bottom[i]);
    // -999 marks a failure at this or a later step, so a caller has to test for it before using
    // the result as a length.
    if (!qz_point_extension(&end[i], bottom[i], top[i], along)) return -999.0;
  }
  geo_point_s* meet = nullptr;
  if (!qz_line_line_intersection(&meet, bottom[0], end[0], bottom[1], end[1], nullptr) || !meet) return -999.0;
  const double d0 = PointDistance(meet, end[0]), d1 = PointDistance(meet, end[1]);
  return IsWithinTolerance(d0, d1, 1.01) ? d0 + extra : -999.0;
}
