// Rafter depth and height above the rafter by piercing.
#include "applications/qelm-ron/common/rafter_depth.h"

#include <cmath>

#include "applications/qelm-ron/common/twin_profiles.h"
#include "libJointSub/qz_part_query.h"

namespace {

// How far inside a part's side face the line runs when the plane's y axis lies on that face.
constexpr double kJustInside = 0.1;  // mm

// Where the line down the plane's y axis crosses x: at 0, unless 0 lies within kJustInside of one of the part's
// side faces (twin rafters back to back: the joint's centre is where their webs touch, and rounding would decide
// whether the line grazes the web or misses it); then just inside the part, kJustInside from that face.
double pierce_x(const geo_extrema_s& box) {
  if (box.xmax - box.xmin <= 2.0 * kJustInside) return 0.0;
  if (std::fabs(box.xmin) <= kJustInside) return box.xmin + kJustInside;
  if (std::fabs(box.xmax) <= kJustInside) return box.xmax - kJustInside;
  return 0.0;
}

// Pierce points of the line down the plane's y axis through the part's box.
qz_polygon_s pierce_along_y(int part_id) {
  qz_polygon_s hits{};
  geo_extrema_s box{};
  qz_part_extrema(part_id, &box);
  const double x = pierce_x(box);
  geo_point_s *above = nullptr, *below = nullptr;
  qz_point(&above, x, box.ymax + 1000.0, 0.0);
  qz_point(&below, x, box.ymin - 1000.0, 0.0);
  double at = 0.0;
  qz_part_with_line_cut(part_id, above, below, &hits, &at);
  return hits;
}

}  // namespace

double MeasureRafterDepth(int rafter_id) {
  const qz_polygon_s hits = pierce_along_y(rafter_id);
  if (hits.count >= 2) return std::fabs(hits.points[0]->y - hits.points[hits.count - 1]->y);
  qz_profile_data_s profile{};
  qz_profile_data(rafter_id, &profile);
  return profile.dims[0];
}

double DistanceBelowRafterTop(int rafter_id, qz_plane_s system, double thickness) {
  return GapBelowRafterTop(rafter_id, system, thickness, 0.1);
}

double GapBelowRafterTop(int rafter_id, qz_plane_s system, double thickness, double upright_limit) {
  const geo_point_s* point = system.origin;
  if (!point) return 0.0;
  int used = rafter_id;
  qz_plane_s used_system{};
  qz_part_coord_system(rafter_id, &used_system);
  int twin = 0;
  LookupTwinPart(rafter_id, &twin);
  if (twin > 0) {
    qz_plane_s twin_system{};
    qz_part_coord_system(twin, &twin_system);
    if (twin_system.origin && used_system.origin && twin_system.origin->y > used_system.origin->y) {
      used = twin;
      used_system = twin_system;
    }
  }
  const double below = point->y - thickness / 2.0;
  const qz_polygon_s hits = pierce_along_y(used);
  if (hits.count >= 1) return below - hits.points[0]->y;
  if (!used_system.origin || !used_system.y_point) return below;
  qz_profile_data_s profile{};
  qz_profile_data(used, &profile);
  const bool upright = std::fabs(used_system.y_point->y - used_system.origin->y) > upright_limit;
  const double value = upright ? profile.dims[0] : profile.dims[2];  // bytes 16 and 32
  return below - (used_system.origin->y + value / 2.0);
}

int PierceDepthAt(int part_id, double x, double y, double direction, int* side, double* z) {
  geo_point_s *from = nullptr, *to = nullptr;
  qz_point(&from, x, y, -250.0);
  qz_point(&to, x, y, 250.0);
  qz_polygon_s hits{};
  double at = 0.0;
  qz_part_with_line_cut(part_id, from, to, &hits, &at);
  if (hits.count != 2) return 1;
  if (side) *side = direction > 0.0 ? 1 : -1;
  if (z) *z = direction > 0.0 ? hits.points[1]->z : hits.points[0]->z;
  return 0;
}
