// The points where a line of the current work plane cuts a part.
#include "applications/qelm-ron/common/part_line_cuts.h"

#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_user_points.h"

qz_polygon_s CutPartWithLine(int part, double x1, double y1, double z1, double x2, double y2, double z2) {
  geo_point_s *a = nullptr, *b = nullptr;
  qz_point(&a, x1, y1, z1);
  qz_point(&b, x2, y2, z2);
  qz_polygon_s cut{};
  double along = 0.0;
  qz_part_with_line_cut(part, a, b, &cut, &along);
  if (cut.count < 0) cut.count = 0;
  return cut;
}
