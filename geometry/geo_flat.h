// The geometry library as plain functions without namespace, for callers that
// work with plain functions and records only. Most forward unchanged (the
// list in geo_flat_list.h); the rest adapt how points are passed or add a
// fixed tolerance, and four do a small job of their own.
#pragma once

#include "geometry/arc.h"
#include "geometry/area_list.h"
#include "geometry/bend_sweep.h"
#include "geometry/boolean.h"
#include "geometry/geo_contour_vertex.h"
#include "geometry/geo_extrema.h"
#include "geometry/geo_line.h"
#include "geometry/geo_matrix.h"
#include "geometry/geo_point.h"

#define X(R, api, target, params, args) R api params;
#include "geometry/geo_flat_list.h"
#undef X

// Forwarders that adapt their arguments or results.
int geo_api_offset_polyline_xy_by_pointer(const int* n, const geo_point_s* points, const double* s, geo_point_s* out);
// The snap distance is 0.1.
int geo_api_line_plane_intersection_snap(geo_point_s* X, const geo_point_s* p1, const geo_point_s* p2,
                                         const geo_point_s* P0, const geo_point_s* n, double* t, double a);
// Tolerance 0.01; 1 inside, else 0.
int geo_api_point_in_polygon_xy(const double* P, int n, const geo_point_s* polygon);
int geo_api_point_in_polygon(const geo_point_s* P, int n, const geo_point_s* polygon);
int geo_api_direction_from_angle(double degrees, geo_point_s* out);
geo_point_s geo_api_arc_centre_from_rise_tol(geo_point_s P1, geo_point_s P2, double q, double threshold);
geo_point_s geo_api_arc_centre_from_rise(geo_point_s P1, geo_point_s P2, double q);
geo_point_s geo_api_arc_apex(geo_point_s P1, geo_point_s P2, double r, int flag);
int geo_api_segment_segment_intersection_xy(double a1x, double a1y, double a2x, double a2y, double b1x, double b1y,
                                            double b2x, double b2y, double* out);
// The centre comes by value: x and y for the xy form, x, y and z for the xz form.
void geo_api_extend_bend_to_plane_xy(int n, const geo_point_s* cross_section, const geo_point_s* end_section,
                                     int* flag, const geometry::PlanePoints_s* plane, int direction, double alpha,
                                     int N, double c, double r, double centre_x, double centre_y, int* extra,
                                     geo_point_s* scratch, int scratch_capacity);
void geo_api_extend_bend_to_plane_xz(int n, const geo_point_s* cross_section, const geo_point_s* end_section,
                                     int* flag, const geometry::PlanePoints_s* plane, int direction, double alpha,
                                     int N, double c, double r, double centre_x, double centre_y, double centre_z,
                                     int* extra, geo_point_s* scratch, int scratch_capacity);
geo_point_s* geo_api_rotate_points_xz(double radians, double centre_x, double centre_y, double centre_z, int n,
                                      geo_point_s* points);
geo_point_s* geo_api_rotate_points_xy(double radians, double centre_x, double centre_y, int n, geo_point_s* points);
geo_point_s geo_api_point_array_extreme(int type, int n, const geo_point_s* points);
geo_point_s geo_api_polygon_centroid(int n, const geo_point_s* points);
geo_point_s geo_api_polygon_centroid_with_holes(int n, const geo_point_s* outer, int holes, const int* hole_counts,
                                                const geo_point_s* const* hole_points);

// Functions with a job of their own.
// Exchanges the coordinates of the two points; returns b.
geo_point_s* geo_api_point_swap(geo_point_s* a, geo_point_s* b);
// 0 when either point is null, else their distance.
double geo_api_point_distance_or_zero(const geo_point_s* a, const geo_point_s* b);
// Grows the box to hold p; 0 when either is null.
int geo_api_extrema_add_point(geo_extrema_s* box, const geo_point_s* p);
// The circle centre in plan; A and B are exchanged when A, B, C turn left.
int geo_api_circumcentre_xy_ordered(geo_point_s* out, geo_point_s* A, geo_point_s* B, geo_point_s* C);
