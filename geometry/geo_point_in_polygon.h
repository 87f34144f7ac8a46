// Position of a point against a polygon: winding number with a boundary band,
// in plan or in the polygon's own plane.
#pragma once

#include <vector>

#include "geometry/geo_point.h"

namespace geometry {

// Codes of PointPolygonRelationXY.
enum {
  kPolygonInside = 0,
  kPolygonOutside = 1,    // also for a null polygon or fewer than three vertices
  kPolygonBoundary = 2,   // on the boundary, or within the tolerance while inside
  kPolygonNearOutside = 3 // within the tolerance of the boundary while outside
};

// P is a 2-D point (x, y); the vertices' x and y are used.
int PointPolygonRelationXY(const double* P, int n, const geo_point_s* polygon, double tolerance);
// Inside (code 0), or in the boundary band when the tolerance is above 0.
bool PointInPolygonXY(const double* P, int n, const geo_point_s* polygon, double tolerance);
// In the polygon's own plane; the distance of P from that plane plays no part.
bool PointInPolygon(const geo_point_s* P, int n, const geo_point_s* polygon, double tolerance);
bool PointInPolygon(const geo_point_s* P, const std::vector<geo_point_s>& polygon, double tolerance);

}  // namespace geometry
