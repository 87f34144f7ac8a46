// A coordinate system described by four points (origin, x, y and z point).
#pragma once

#include "geometry/geo_matrix.h"
#include "geometry/geo_point.h"

namespace geometry {

struct CoordSys_s {
  geo_point_s origin;
  geo_point_s xpoint;
  geo_point_s ypoint;
  geo_point_s zpoint;

  CoordSys_s() = default;
  // Copies the three points and derives the z point (and with the flag the y
  // point) with Update.
  CoordSys_s(const geo_point_s& o, const geo_point_s& x, const geo_point_s& y, int flag);

  geo_point_s XDirection() const;
  geo_point_s YDirection() const;
  // z point = origin + x dir x y dir at length 1000; with the flag (lowest
  // byte set) the y point is made square to x at length 1000 too. The x point
  // never changes.
  void Update(int flag);
};

}  // namespace geometry

// The callback's current local system as a coordinate system (throws as the
// other callback operations when none is installed).
void geo_current_coord_system(geometry::CoordSys_s* out);
// Global-to-system matrix of the system through cs.origin, X and the point
// 1000 along v from the origin.
bool geo_matrix_to_local_of_direction(const geometry::CoordSys_s& cs, const geo_point_s& X, const geo_point_s& v,
                                      geo_matrix_s* out);
