// Small value records of lines and planes given by points.
#pragma once

#include "geometry/geo_point.h"

namespace geometry {

// A line through both points, or the segment between them; direction p2 - p1.
struct Line_s {
  geo_point_s p1;
  geo_point_s p2;
};

// A plane through three points.
struct PlanePoints_s {
  geo_point_s p0;
  geo_point_s p1;
  geo_point_s p2;
};

}  // namespace geometry
