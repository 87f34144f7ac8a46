// The four-point coordinate system and the current system of the callback.
#include "geometry/geo_coord_sys.h"

#include "geometry/geo_transform.h"

namespace geometry {

// Holds a system as points, so a direction is a difference from the origin and the z point is
// derived from x and y. Update must run after the other three points are set, as here and in
// geo_current_coord_system.
CoordSys_s::CoordSys_s(const geo_point_s& o, const geo_point_s& x, const geo_point_s& y, int flag)
    : origin(o), xpoint(x), ypoint(y), zpoint() {
  Update(flag);
}

geo_point_s CoordSys_s::XDirection() const { return xpoint - origin; }

geo_point_s CoordSys_s::YDirection() const { return ypoint - origin; }

void CoordSys_s::Update(int flag) {
  geo_point_s zd = XDirection().CrossProduct(YDirection());
  zd.SetLength(1000.0, 0.01);
  zpoint = origin + zd;
  // Only the low byte counts. Crossing z with x squares y within the same plane: directions x
  // (1,0,0) and y (1,1,0) give z (0,0,1000), then y (0,1000,0).
  if ((flag & 0xff) != 0) {
    geo_point_s yd = zd.CrossProduct(XDirection());
    yd.SetLength(1000.0, 0.01);
    ypoint = origin + yd;
  }
}

}  // namespace geometry

void geo_current_coord_system(geometry::CoordSys_s* out) {
  geo_matrix_s m;
  geo_get_to_global_matrix(&m);
  const geo_point_s o(0, 0, 0), x(1000, 0, 0), y(0, 1000, 0);
  geo_transform_point(&out->origin, &o, &m);
  geo_transform_point(&out->xpoint, &x, &m);
  geo_transform_point(&out->ypoint, &y, &m);
  out->Update(0);
}

bool geo_matrix_to_local_of_direction(const geometry::CoordSys_s& cs, const geo_point_s& X, const geo_point_s& v,
                                      geo_matrix_s* out) {
  const geo_point_s Y = cs.origin + 1000.0 * v.Unit();
  return geo_matrix_to_local_of_points_2(cs.origin, X, Y, out) != 0;
}
