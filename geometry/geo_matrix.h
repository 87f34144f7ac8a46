// 4x3 transformations over geo_point_s: building, comparing, combining and
// applying them, coordinate systems given by three points, and a few
// point-array maps.
#pragma once

#include "geometry/geo_point.h"

// Twelve doubles column by column: images of the x, y and z unit vectors, then
// of the origin. Element k sits in row k % 3 of column k / 3, so
// x' = m[0]x + m[3]y + m[6]z + m[9] and likewise for y' (1, 4, 7, 10) and
// z' (2, 5, 8, 11).
struct geo_matrix_s {
  double m[12];
};

static_assert(sizeof(geo_matrix_s) == 96, "geo_matrix_s is twelve doubles");

// A 3x3 matrix is the linear part alone: nine doubles in the same column order.

int geo_matrix_identity(geo_matrix_s* m);
int geo_matrix_zero(geo_matrix_s* m);
// Sets r (nine doubles) to the identity; a null r is left alone. Always 1.
int geo_rotation_identity(double* r);
// 1 when every element differs by less than tol, or when either is null.
int geo_matrix_equal(const geo_matrix_s* a, const geo_matrix_s* b, double tol);
// out = a.b (b applied first); out may be a or b.
int geo_matrix_product(geo_matrix_s* out, const geo_matrix_s* a, const geo_matrix_s* b);
int geo_matrix_product_checked(geo_matrix_s* out, const geo_matrix_s* a, const geo_matrix_s* b);
// out = a.b for 3x3 matrices; out may be a or b.
void geo_rotation_product(double* out, const double* a, const double* b);

geo_point_s* geo_transform_point(geo_point_s* out, const geo_point_s* p, const geo_matrix_s* m);
// In place; four points per pass in two-lane vector arithmetic, bit for bit
// the same as geo_transform_point.
void geo_transform_points_by_matrix(int n, geo_point_s* points, const geo_matrix_s* m);
void geo_transform_vectors_by_matrix(int n, geo_point_s* vectors, const geo_matrix_s* m);
// In place on separate coordinate arrays; nothing when any array is null.
void geo_transform_xyz_by_matrix(int n, double* x, double* y, double* z, const geo_matrix_s* m);

// The coordinate system of three points: origin O, a point X on the x axis and
// a point Y on the positive-y side of the xy plane.
int geo_matrix_to_local_of_points(geo_point_s O, geo_point_s X, geo_point_s Y, geo_matrix_s* out);
int geo_matrix_to_local_of_points_2(geo_point_s O, geo_point_s X, geo_point_s Y, geo_matrix_s* out);
int geo_matrix_to_global_of_points(geo_point_s O, geo_point_s X, geo_point_s Y, geo_matrix_s* out);
// Global motion carrying system 1 onto system 2.
int geo_matrix_between_systems(const geo_point_s* O1, const geo_point_s* X1, const geo_point_s* Y1,
                               const geo_point_s* O2, const geo_point_s* X2, const geo_point_s* Y2,
                               geo_matrix_s* out);
// From coordinates in system A (last three points) to coordinates in system B.
int geo_matrix_between_unit_systems(const geo_point_s* OB, const geo_point_s* XB, const geo_point_s* YB,
                                    const geo_point_s* OA, const geo_point_s* XA, const geo_point_s* YA,
                                    geo_matrix_s* out);
int geo_matrix_between_point_systems(const geo_point_s* OB, const geo_point_s* XB, const geo_point_s* YB,
                                     const geo_point_s* OA, const geo_point_s* XA, const geo_point_s* YA,
                                     geo_matrix_s* out);
// The matrix into the system O, X, Y (no failure; short axes stay unnormalised).
int geo_plane_matrix_from_points(const geo_point_s* O, const geo_point_s* X, const geo_point_s* Y, geo_matrix_s* out);

int geo_unit_axes(const geo_point_s* O, const geo_point_s* X, const geo_point_s* Y, geo_point_s* ux, geo_point_s* uy,
                  geo_point_s* uz);
int geo_unit_axis_points(const geo_point_s* O, geo_point_s* X, geo_point_s* Y, geo_point_s* Z);
int geo_axis_points(const geo_point_s* O, geo_point_s* X, geo_point_s* Y, geo_point_s* Z, double L);
double geo_vector_angle(const geo_point_s* a, const geo_point_s* b);
int geo_points_not_collinear(const geo_point_s* P1, const geo_point_s* P2, const geo_point_s* P3);
double geo_dot_product(double ax, double ay, double az, double bx, double by, double bz);
void geo_swap_doubles(double* a, double* b);

// (x, y, z) -> (x, r atan2(y, z), r) with r = sqrt(y^2 + z^2).
void geo_develop_cylinder_points(int n, geo_point_s* points);
void geo_bend_points(int n, geo_point_s* points, double R, double k, double c, double s, int flag, int* index);
// Clockwise turn by a (radians) about (cx, cy); target z is not written.
int geo_rotate_points_xy(double cx, double cy, double a, int n, const geo_point_s* source, geo_point_s* target);
