// Work-plane calls of the joint API: the host is told the new plane, the
// geometry library keeps the change, and every user point follows it.
#pragma once

#include "libJointSub/qz_user_points.h"

// Three new user points (0,0,0), (1000,0,0), (0,1000,0) of the current plane;
// given back to qz_set_plane later they make this plane current again.
int qz_get_current_plane_points(qz_plane_s* plane);
// Origin, x point, y point in current coordinates; 1 when the host accepted.
int qz_set_plane(geo_point_s* origin, geo_point_s* x_point, geo_point_s* y_point);
int qz_set_global_plane();
// Plane through (x, y, z) with axes turned by three codes (about z, y, x).
int qz_set_turned_plane(double x, double y, double z, int turn_z, int turn_y, int turn_x);
int qz_normalize_coord_system(geo_point_s** origin, geo_point_s** x_point, geo_point_s** y_point,
                              geo_point_s** z_point, double length);
