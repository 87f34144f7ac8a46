// Growable point lists in the plain-function style: a count and a heap array
// held by the caller, grown in blocks of 1000 points; comparisons and
// reductions over point lists; two angle conversions.
#pragma once

#include "geometry/geo_point.h"

struct geo_point_array_s {
  int count;
  geo_point_s* points;
};

// Appends p; returns the new count (0 for a null count; the unchanged count for
// a null p or holder). When the array cannot be enlarged the count becomes 0.
int geo_point_array_add(const geo_point_s* p, int* count, geo_point_s** array);
int geo_point_array_add_many(int n, const geo_point_s* points, int* count, geo_point_s** array);
// Removes the point at index, zero-filling the freed last slot; 1, or 0 for
// null arguments or an index outside the list.
int geo_point_array_delete(int* count, geo_point_s* points, int index);
int geo_point_array_free(int* count, geo_point_s** array);
// Count difference, else -1/0/1 by the first coordinate differing by more than tol.
int geo_point_array_compare(int count_a, const geo_point_s* a, int count_b, const geo_point_s* b, double tol);
// type 1 component-wise minimum, 2 maximum, 3 average; the zero point otherwise.
geo_point_s* geo_point_array_extreme(geo_point_s* out, int type, int n, const geo_point_s* points);
int geo_point_array_any_within(const geo_point_s* p, int n, const geo_point_s* points, double d);
double geo_radians_to_degrees(double x);
// atan2(v[1], v[0]); in degrees when unit is 1; 0 for a null v.
double geo_vector_angle_xy(int unit, const double* v);
