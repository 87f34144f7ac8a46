// The process-wide work-plane transformation and the maps through it.
#include "geometry/geo_work_plane.h"

namespace {

// Zero-initialised: both matrices stay all zero until the first plane is set.
geo_plane_transform_s g_plane;

}  // namespace

const geo_plane_transform_s& geo_current_plane_transform() { return g_plane; }

int geo_set_plane_transformation(const geo_point_s* O, const geo_point_s* X, const geo_point_s* Y) {
  const geo_point_s o = *O, xp = *X, yp = *Y;
  geo_plane_transform_s t;
  geo_plane_matrix_from_points(&o, &xp, &yp, &t.forward);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) t.inverse.m[c * 3 + r] = t.forward.m[r * 3 + c];
  t.inverse.m[9] = o.x;
  t.inverse.m[10] = o.y;
  t.inverse.m[11] = o.z;
  g_plane = t;
  return 1;
}

void geo_transform_points_to_plane(int n, geo_point_s* points) {
  geo_transform_points_by_matrix(n, points, &g_plane.forward);
}

void geo_transform_xyz_to_plane(int n, double* x, double* y, double* z) {
  geo_transform_xyz_by_matrix(n, x, y, z, &g_plane.forward);
}

void geo_transform_xyz_from_plane(int n, double* x, double* y, double* z) {
  geo_transform_xyz_by_matrix(n, x, y, z, &g_plane.inverse);
}
