// Axis-aligned extrema box: the system's bounding box of parts and polygons.
#pragma once

#include <type_traits>

struct geo_extrema_s {
  double xmin;
  double ymin;
  double zmin;
  double xmax;
  double ymax;
  double zmax;
};

static_assert(sizeof(geo_extrema_s) == 48, "geo_extrema_s is six doubles");
static_assert(std::is_trivially_copyable<geo_extrema_s>::value, "geo_extrema_s is a plain record");

#include "geometry/geo_contour_vertex.h"
#include "geometry/geo_matrix.h"
#include "geometry/geo_point.h"
#include "tools/interface/tool_array_template.h"

// Relation codes of two boxes (also used for areas).
enum {
  GEO_RELATION_NULL = -1,
  GEO_RELATION_APART = 1,
  GEO_RELATION_TOUCHING = 2,
  GEO_RELATION_OVERLAPPING = 3,
  GEO_RELATION_FIRST_INSIDE = 4,
  GEO_RELATION_SECOND_INSIDE = 5,
};

// The empty box: minima +DBL_MAX, maxima -DBL_MAX. A null box gives 0.
int geo_extrema_init(geo_extrema_s* box);
// dst grows to enclose src; a null src leaves dst (1); a null dst gives 0.
int geo_extrema_merge(const geo_extrema_s* src, geo_extrema_s* dst);
geo_extrema_s* geo_extrema_add_point(geo_extrema_s* box, double x, double y, double z);
int geo_extrema_grow(geo_extrema_s* box, double d);
int geo_extrema_grow_vector(geo_extrema_s* box, const geo_point_s* v);
int geo_extrema_intersection(geo_extrema_s* out, const geo_extrema_s* a, const geo_extrema_s* b, int* nonempty);
int geo_extrema_overlap(const geo_extrema_s* a, const geo_extrema_s* b);
int geo_extrema_overlap_tol(const geo_extrema_s* a, const geo_extrema_s* b, double tol);
// Tests on the two axes other than the dominant axis of dir.
int geo_extrema_overlap_projected(const geo_extrema_s* a, const geo_extrema_s* b, double tol, const geo_point_s* dir);
// a inside b (strict, widened by tol).
int geo_extrema_inside_tol(const geo_extrema_s* a, const geo_extrema_s* b, double tol);
int geo_extrema_inside(const geo_extrema_s* a, const geo_extrema_s* b);
int geo_extrema_inside_projected(const geo_extrema_s* a, const geo_extrema_s* b, double tol, const geo_point_s* dir);
int geo_extrema_relation(const geo_extrema_s* a, const geo_extrema_s* b, double tol);
int geo_extrema_relation_projected(const geo_extrema_s* a, const geo_extrema_s* b, double tol, const geo_point_s* dir);
int geo_extrema_equal_tol(const geo_extrema_s* a, const geo_extrema_s* b, double tol);
int geo_extrema_equal(const geo_extrema_s* a, const geo_extrema_s* b);
int geo_extrema_diagonal_within(const geo_extrema_s* box, double d);
int geo_point_in_extrema(const geo_point_s* p, const geo_extrema_s* box, double tol);
int geo_point2d_in_extrema(const double* p, const geo_extrema_s* box, double tol);
int geo_segment_hits_extrema(const geo_point_s* p1, const geo_point_s* p2, const geo_extrema_s* box);
// 1 and the entry point (the origin itself when inside) when the ray meets the box.
int geo_ray_hits_extrema(const geo_point_s* origin, const geo_point_s* dir, const geo_extrema_s* box, geo_point_s* out);
int geo_plane_crosses_extrema(const geo_extrema_s* box, const geo_point_s* normal, const geo_point_s* on_plane);
// Every bound within [-1e11, 1e11].
int geo_extrema_is_valid(const geo_extrema_s* box);
double geo_extrema_limit();
int geo_extrema_center(const geo_extrema_s* box, geo_point_s* out);
// Corner order: (min,min,min), (max,min,min), (min,max,min), (min,min,max),
// (max,max,max), (min,max,max), (max,min,max), (max,max,min).
int geo_extrema_corners(const geo_extrema_s* box, geo_point_s* out);
// The eight corners of min..max with x varying fastest, then y, then z.
void geo_extrema_corners_x_fastest(const geo_point_s* min, const geo_point_s* max, geo_point_s* out);
tools::Array<geo_point_s> geo_extrema_corner_array(const geo_point_s* min, const geo_point_s* max);
// Replaces the box by the box of its eight corners transformed by m.
int geo_extrema_transform(const geo_matrix_s* m, geo_extrema_s* box);
// Sets that coordinate of every record to the first record's when all lie
// within tol of it (tol outside 0..10 means 0.1); 1 when flattened.
int geo_flatten_contour_x(int count, double tol, geometry::ContourVertex_s* records);
int geo_flatten_contour_y(int count, double tol, geometry::ContourVertex_s* records);
int geo_flatten_contour_z(int count, double tol, geometry::ContourVertex_s* records);
