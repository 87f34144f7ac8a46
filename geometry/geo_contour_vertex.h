// The contour vertex record: a point with two integer and five double
// attributes, used by contour rings and vertex lists.
#pragma once

#include "geometry/geo_point.h"

namespace geometry {

struct ContourVertex_s {
  geo_point_s p;
  int tag1;
  int tag2;        // the value given on insertion
  double attr[4];  // compared by ContourVertexEqual
  double extra;    // copied with the record, never compared
};

}  // namespace geometry
