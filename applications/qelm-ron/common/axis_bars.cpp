// Debug bars along lines and the work plane's axes.
#include "applications/qelm-ron/common/axis_bars.h"

#include "applications/qelm-ron/common/position_codes.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_user_points.h"

// Draws debug bars between points of the current plane. DrawPlaneAxes and DrawAxisBar both end in
// DrawBarBetween, which sets part attributes and position before it checks its points, so these
// change even when no bar is made.
int DrawBarBetween(const geo_point_s* start, const geo_point_s* end, int part_class, const char* name) {
  qz_part_attributes("CR/1", "WK/1", name, "FE50", part_class, 0);
  qz_position(0.0, 0.0, kInPlaneRE, 0.0, kRotationOB, 0.0, kDepthMI, 0.0);
  geo_point_s *a = nullptr, *b = nullptr;
  // A null or failed point skips the bar but still gives 1, so the result does not tell whether
  // one was drawn.
  if (!start || !end || !qz_point(&a, start->x, start->y, start->z) || !qz_point(&b, end->x, end->y, end->z)) return 1;
  qz_beam("D10", a, b);
  return 1;
}

int DrawAxisBar(double sx, double sy, double sz, double ex, double ey, double ez, int part_class, const char* name) {
  const geo_point_s start{sx, sy, sz}, end{ex, ey, ez};
  return DrawBarBetween(&start, &end, part_class, name);
}

int DrawPlaneAxes(int length) {
  geo_point_s* origin = nullptr;
  // The only way to a result of 0.
  if (!qz_point(&origin, 0.0, 0.0, 0.0)) return 0;
  const geo_point_s o = *origin;
  const double l = length;
  DrawAxisBar(o.x, o.y, o.z, o.x + l, o.y, o.z, 3, "x_ax");
  DrawAxisBar(o.x, o.y, o.z, o.x, o.y + l, o.z, 0, "y_ax");
  return DrawAxisBar(o.x, o.y, o.z, o.x, o.y, o.z + l, 7, "z_ax");
}
