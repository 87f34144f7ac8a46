// The work-plane transformation: the last change of work plane as a forward
// matrix (old plane to new) and its inverse, with which user points are
// re-expressed. Process-wide; only the joint API's work-plane calls set it.
#pragma once

#include "geometry/geo_matrix.h"

struct geo_plane_transform_s {
  geo_matrix_s forward;
  geo_matrix_s inverse;
};

// The current pair; all zero until the first geo_set_plane_transformation.
const geo_plane_transform_s& geo_current_plane_transform();

// O, X, Y are in the coordinates of the work plane current before the call.
int geo_set_plane_transformation(const geo_point_s* O, const geo_point_s* X, const geo_point_s* Y);
void geo_transform_points_to_plane(int n, geo_point_s* points);
void geo_transform_xyz_to_plane(int n, double* x, double* y, double* z);
void geo_transform_xyz_from_plane(int n, double* x, double* y, double* z);
