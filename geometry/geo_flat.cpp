// The flat function interface: forwarders generated from the list, the
// adapting forwarders and the four functions of its own.
#include "geometry/geo_flat.h"

#include <cmath>

#include "geometry/geo_frame.h"
#include "geometry/geo_intersect.h"
#include "geometry/geo_point_array.h"
#include "geometry/geo_point_in_polygon.h"
#include "geometry/geo_point_ops.h"
#include "geometry/geo_polygon.h"
#include "geometry/geo_vector.h"
#include "geometry/geo_vertex_list.h"

// Turns the list of forwarders into function bodies and adds the functions that need code of their
// own. The same list makes the declarations in the header, so one new entry there yields both and
// the signatures cannot drift apart. Nothing is kept between calls: arguments go straight to the
// target, or are first packed into local points and arrays that live only until the call returns.
// Entries with a void result fit the same macro, because C++ lets a void function return a void
// expression.
#define X(R, api, target, params, args) \
  R api params { return target args; }
#include "geometry/geo_flat_list.h"
#undef X

// The count and the distance arrive as pointers, so they are checked before being read; a null in
// either gives 0. The two point arrays are passed on unchecked.
int geo_api_offset_polyline_xy_by_pointer(const int* n, const geo_point_s* points, const double* s, geo_point_s* out) {
  if (!n || !s) return 0;
  return geometry::OffsetPolylineXY(*n, points, *s, out);
}

int geo_api_line_plane_intersection_snap(geo_point_s* X, const geo_point_s* p1, const geo_point_s* p2,
                                         const geo_point_s* P0, const geo_point_s* n, double* t, double a) {
  return geometry::LinePlaneIntersectionSnap(X, p1, p2, P0, n, t, a, 0.1);
}

int geo_api_point_in_polygon_xy(const double* P, int n, const geo_point_s* polygon) {
  return geometry::PointInPolygonXY(P, n, polygon, 0.01) ? 1 : 0;
}

int geo_api_point_in_polygon(const geo_point_s* P, int n, const geo_point_s* polygon) {
  return geometry::PointInPolygon(P, n, polygon, 0.01) ? 1 : 0;
}

int geo_api_direction_from_angle(double degrees, geo_point_s* out) {
  return geometry::DirectionFromAngle(degrees, out) ? 1 : 0;
}

// The end points are copies, so handing their addresses to the target cannot change the caller's
// points.
geo_point_s geo_api_arc_centre_from_rise_tol(geo_point_s P1, geo_point_s P2, double q, double threshold) {
  geo_point_s out;
  geometry::ArcCentreFromRiseTol(&out, &P1, &P2, q, threshold);
  return out;
}

geo_point_s geo_api_arc_centre_from_rise(geo_point_s P1, geo_point_s P2, double q) {
  geo_point_s out;
  geometry::ArcCentreFromRise(&out, &P1, &P2, q);
  return out;
}

geo_point_s geo_api_arc_apex(geo_point_s P1, geo_point_s P2, double r, int flag) {
  geo_point_s out;
  geometry::ArcApex(&out, &P1, &P2, r, flag);
  return out;
}

int geo_api_segment_segment_intersection_xy(double a1x, double a1y, double a2x, double a2y, double b1x, double b1y,
                                            double b2x, double b2y, double* out) {
  // The eight loose coordinates are paired as x, y in parameter order: two points of the first
  // segment, then two of the second.
  const double a1[2] = {a1x, a1y}, a2[2] = {a2x, a2y}, b1[2] = {b1x, b1y}, b2[2] = {b2x, b2y};
  return geometry::SegmentSegmentIntersectionXY(a1, a2, b1, b2, out);
}

void geo_api_extend_bend_to_plane_xy(int n, const geo_point_s* cross_section, const geo_point_s* end_section,
                                     int* flag, const geometry::PlanePoints_s* plane, int direction, double alpha,
                                     int N, double c, double r, double centre_x, double centre_y, int* extra,
                                     geo_point_s* scratch, int scratch_capacity) {
  // The plan form receives no height for the centre, so z is filled with 0.
  const geo_point_s centre(centre_x, centre_y, 0.0);
  geometry::ExtendBendToPlaneXY(n, cross_section, end_section, flag, plane, direction, alpha, N, c, r, &centre, extra,
                                scratch, scratch_capacity);
}

void geo_api_extend_bend_to_plane_xz(int n, const geo_point_s* cross_section, const geo_point_s* end_section,
                                     int* flag, const geometry::PlanePoints_s* plane, int direction, double alpha,
                                     int N, double c, double r, double centre_x, double centre_y, double centre_z,
                                     int* extra, geo_point_s* scratch, int scratch_capacity) {
  const geo_point_s centre(centre_x, centre_y, centre_z);
  geometry::ExtendBendToPlaneXZ(n, cross_section, end_section, flag, plane, direction, alpha, N, c, r, &centre, extra,
                                scratch, scratch_capacity);
}

geo_point_s* geo_api_rotate_points_xz(double radians, double centre_x, double centre_y, double centre_z, int n,
                                      geo_point_s* points) {
  const geo_point_s centre(centre_x, centre_y, centre_z);
  return geometry::RotatePointsXZ(radians, &centre, n, points);
}

geo_point_s* geo_api_rotate_points_xy(double radians, double centre_x, double centre_y, int n, geo_point_s* points) {
  const geo_point_s centre(centre_x, centre_y, 0.0);
  return geometry::RotatePointsXY(radians, &centre, n, points);
}

geo_point_s geo_api_point_array_extreme(int type, int n, const geo_point_s* points) {
  geo_point_s out;
  geo_point_array_extreme(&out, type, n, points);
  return out;
}

geo_point_s geo_api_polygon_centroid(int n, const geo_point_s* points) {
  geo_point_s out;
  geometry::PolygonCentroid(&out, n, points);
  return out;
}

geo_point_s geo_api_polygon_centroid_with_holes(int n, const geo_point_s* outer, int holes, const int* hole_counts,
                                                const geo_point_s* const* hole_points) {
  geo_point_s out;
  geometry::PolygonCentroidWithHoles(&out, n, outer, holes, hole_counts, hole_points);
  return out;
}

// When either pointer is null nothing is exchanged, and b is still returned, even if it is the
// null one.
geo_point_s* geo_api_point_swap(geo_point_s* a, geo_point_s* b) {
  if (a && b) {
    // The copy is needed because the next assignment overwrites a before b has received its old
    // value.
    const geo_point_s t = *a;
    *a = *b;
    *b = t;
  }
  return b;
}

double geo_api_point_distance_or_zero(const geo_point_s* a, const geo_point_s* b) {
  // A result of 0 therefore means either a missing point or two points that coincide.
  if (!a || !b) return 0.0;
  return geo_point_distance(a, b);
}

int geo_api_extrema_add_point(geo_extrema_s* box, const geo_point_s* p) {
  if (!box || !p) return 0;
  // Both bounds are tested on each axis, so a first point added to an empty box, whose minimum is
  // above its maximum, becomes both corners. fmin and fmax return the other argument when one is
  // NaN, so a NaN coordinate leaves a numeric bound as it was.
  box->xmin = std::fmin(box->xmin, p->x);
  box->ymin = std::fmin(box->ymin, p->y);
  box->zmin = std::fmin(box->zmin, p->z);
  box->xmax = std::fmax(box->xmax, p->x);
  box->ymax = std::fmax(box->ymax, p->y);
  box->zmax = std::fmax(box->zmax, p->z);
  return 1;
}

int geo_api_circumcentre_xy_ordered(geo_point_s* out, geo_point_s* A, geo_point_s* B, geo_point_s* C) {
  // The centre is computed before any exchange, with the points in the order given. The null check
  // comes afterwards, so that the target's own result for missing points is what the caller gets.
  const int result = geometry::CircumcentreXY(out, A, B, C);
  if (!A || !B || !C) return result;
  // Only x and y enter the edges A to B and B to C; height plays no part in the turn.
  const double ab[2] = {B->x - A->x, B->y - A->y};
  const double bc[2] = {C->x - B->x, C->y - B->y};
  const double a1 = geo_vector_angle_xy(0, ab);
  const double a2 = geo_vector_angle_xy(0, bc);
  // The change of direction is expressed in whole turns, and taking the fraction brings it into 0
  // to 1 whatever the sign of the difference. For A (0, 0), B (1, 0), C (1, 1) the angles are 0
  // and a quarter turn, so x = 1.25 and f = 0.25, and the points are exchanged. With C at (1, -1)
  // f is 0.75 and the order stays.
  const double x = (a2 - a1) / 6.283185307179586 + 1;
  const double f = x - std::floor(x);
  // A left turn (the fraction of a turn below one half) puts A and B the other way round.
  if (f < 0.5) geometry::SwapPoints(A, B);
  return result;
}
