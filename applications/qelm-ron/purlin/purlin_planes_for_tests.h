// Test support for the purlin cleat stages (header only, never in the
// library): the upright work plane along global x in which the tests place a
// purlin joint.
#pragma once

#include "libJointSub/qz_user_points.h"
#include "libJointSub/qz_work_plane.h"

// x along global x, y up (global z), origin at global (0, y, z).
inline void UprightPlaneAlongX(double y, double z) {
  qz_set_global_plane();
  geo_point_s *o = nullptr, *x = nullptr, *up = nullptr;
  qz_point(&o, 0, y, z);
  qz_point(&x, 1000, y, z);
  qz_point(&up, 0, y, z + 1000);
  qz_set_plane(o, x, up);
}
