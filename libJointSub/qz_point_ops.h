// Point, line and intersection operations of the joint API over user points,
// the small printers and the unset-value replacements.
#pragma once

#include "geometry/geo_extrema.h"
#include "hostlink/host_records.h"
#include "libJointSub/qz_user_points.h"

int qz_point_add(geo_point_s** out, const geo_point_s* p, double dx, double dy, double dz);
int qz_point_copy(geo_point_s** out, const geo_point_s* p);
// Distance of p and q; -1.0 (and the message) for a null point.
double qz_point_distance(const geo_point_s* p, const geo_point_s* q);
double qz_point_distance_by_value(geo_point_s p, geo_point_s q);
double qz_line_length(const geo_point_s* p, const geo_point_s* q);
// The distance of the line record's two points.
double qz_line_length(const qz_line_s* line);
int qz_point_extension(geo_point_s** out, const geo_point_s* p1, const geo_point_s* p2, double d);
int qz_point_orthogonal(geo_point_s** out, const geo_point_s* p1, const geo_point_s* p2, double d);
int qz_point_parallel(geo_point_s** out1, geo_point_s** out2, const geo_point_s* p1, const geo_point_s* p2, double d);
int qz_point_projection(geo_point_s** out, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* p);
int qz_point_swap(geo_point_s** a, geo_point_s** b);
int qz_vector_product(geo_point_s** out, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* p3,
                      const geo_point_s* p4);
// out may be null (no point is made). A null parameter address is not written.
int qz_line_line_intersection(geo_point_s** out, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* q1,
                              const geo_point_s* q2, double* t);
int qz_line_plane_intersection(geo_point_s** out, const geo_point_s* p1, const geo_point_s* p2,
                               const geo_point_s* q1, const geo_point_s* q2, const geo_point_s* q3, double* t);
int qz_line_plane_intersect(geo_point_s* p1, geo_point_s* p2, geo_point_s* p3, geo_point_s* p4, geo_point_s* p5,
                            geo_point_s* p6);
int qz_lines_parallel(qz_line_s l1, qz_line_s l2);
int qz_line_reverse(qz_line_s* line, geo_point_s* a, geo_point_s* b);
int qz_corner_distance_to_limits(const geo_point_s* a, const geo_point_s* b, double w1, double e1, double w2,
                                 double e2, double limit_x, double limit_y, double* result);

// Prints the point in global coordinates; 1 (a null point prints its message).
int qz_print_point_in_global(const char* label, const geo_point_s* p);
int qz_print_point(const char* label, const geo_point_s* p);
int qz_print_points(const char* label, geo_point_s* const* points, int count);
int qz_print_extrema(const char* label, geo_extrema_s box);
int qz_replace_default_int(int value, int replacement);
double qz_replace_default_double(double value, double replacement);
int qz_transform_points_to_global(qz_point_list_s* list);
int qz_transform_points_to_local(qz_point_list_s* list);
