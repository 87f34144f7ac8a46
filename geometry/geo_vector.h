// Free point and vector functions over geo_point_s. Degenerate input gives the
// zero point and a status of 1, or the no-result parameter; nothing allocates.
#pragma once

#include "geometry/geo_point.h"

// Parameter written by the intersection functions when there is no result.
constexpr double GEO_NO_INTERSECTION = -280956.0;

geo_point_s* geo_vector_scale(geo_point_s* v, double factor);
geo_point_s* geo_point_set(geo_point_s* out, double x, double y, double z);
geo_point_s* geo_point_copy(geo_point_s* dst, const geo_point_s* src);
geo_point_s* geo_point_add(geo_point_s* out, const geo_point_s* p, double dx, double dy, double dz);
// out = b - a
geo_point_s* geo_point_difference(const geo_point_s* a, const geo_point_s* b, geo_point_s* out);
double geo_vector_dot_product(const geo_point_s* a, const geo_point_s* b);
// (p2 - p1) . (p4 - p3)
double geo_direction_dot_product(const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* p3,
                                 const geo_point_s* p4);
geo_point_s* geo_cross_product(const geo_point_s* a, const geo_point_s* b, geo_point_s* out);
// out = (p2 - p1) x (p4 - p3)
geo_point_s* geo_vector_product(geo_point_s* out, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* p3,
                                const geo_point_s* p4);

// Status flags: -1 computed, 1 degenerate input.
geo_point_s* geo_point_extension(geo_point_s* out, geo_point_s p1, geo_point_s p2, double d, int* status);
geo_point_s* geo_point_projection(geo_point_s* out, geo_point_s p1, geo_point_s p2, geo_point_s p);
geo_point_s* geo_point_orthogonal(geo_point_s* out, geo_point_s p1, geo_point_s p2, double d, int* status);
geo_point_s* geo_line_plane_intersection(geo_point_s* out, geo_point_s p1, geo_point_s p2, geo_point_s q1,
                                         geo_point_s q2, geo_point_s q3, double* t);
geo_point_s* geo_line_line_intersection(geo_point_s* out, geo_point_s p1, geo_point_s p2, geo_point_s q1,
                                        geo_point_s q2, double* t);
void geo_normalize_coord_system(const geo_point_s* origin, geo_point_s* xp, geo_point_s* yp, geo_point_s* zp,
                                double length, int* status);
