// Intersections of lines with planes, planes with planes and parallelograms,
// lines with lines, 2-D segments; clipping by planes; point-plane distance and
// projection. A parameter t along p1 -> p2 gives p1 + t (p2 - p1).
#pragma once

#include <vector>

#include "geometry/geo_line.h"
#include "geometry/geo_point.h"

namespace geometry {

// Plane through A, B, C (normal (B - A) x (C - A)); on failure X is untouched
// and t is 0.
int LinePlane3Intersection(geo_point_s* X, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* A,
                           const geo_point_s* B, const geo_point_s* C, double* t);
// Plane through P0 with normal n; the line must be longer than a; a cut within
// b of an end snaps onto it.
int LinePlaneIntersectionSnap(geo_point_s* X, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* P0,
                              const geo_point_s* n, double* t, double a, double b);
int LinePlaneIntersection(geo_point_s* X, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* P0,
                          const geo_point_s* n, double* t);
// Distance from S along v to the plane, or -1.
double RayPlaneDistance(const geo_point_s* S, const geo_point_s* v, const geo_point_s* P0, const geo_point_s* n);
// Two points of the line in which plane P, Q1, Q2 meets plane A, B, C.
int PlanePlaneIntersection(geo_point_s* out1, geo_point_s* out2, const geo_point_s* P, const geo_point_s* Q1,
                           const geo_point_s* Q2, const geo_point_s* A, const geo_point_s* B, const geo_point_s* C);
int PlanePlaneIntersectionLocal(geo_point_s* out1, geo_point_s* out2, const geo_point_s* P, const geo_point_s* Q1,
                                const geo_point_s* Q2, const geo_point_s* A, const geo_point_s* B,
                                const geo_point_s* C);
bool PlaneParallelogramIntersection(Line_s* out, const geo_point_s* A, const geo_point_s* B, const geo_point_s* C,
                                    const geo_point_s* O, const geo_point_s* E1, const geo_point_s* E2);
// Keeps the part on the positive side of the plane (n . p + o > 1e-10).
int ClipSegmentByPlane(geo_point_s* p1, geo_point_s* p2, const geo_point_s* P0, const geo_point_s* n, int* clipped);
// Keeps the part on the side opposite to the plane's normal.
void ClipPolylineByPlane(const PlanePoints_s& plane, std::vector<geo_point_s>& points);
int PointsOnPositiveSide(const geo_point_s* points, int count, const PlanePoints_s* plane);
// Line a cut with the plane through line b containing direction n (plan work:
// n = (0, 0, 1)). On failure X is b1 or a1 as the case says and t1, t2 are
// not written.
int LineLineIntersection(geo_point_s* X, const geo_point_s* a1, const geo_point_s* a2, const geo_point_s* b1,
                         const geo_point_s* b2, const geo_point_s* n, double* t1, double* t2);
int LineLineIntersectionXY(geo_point_s* X, const Line_s* a, const Line_s* b, double* t1, double* t2);
int LineLineDistance(double* distance, const geo_point_s* a1, const geo_point_s* a2, const geo_point_s* b1,
                     const geo_point_s* b2, double* t1, double* t2, int* parallel, double* overlap);
int LineLineClosestPoint(const Line_s* a, const Line_s* b, geo_point_s* X, double* t1, double* t2);
// 2-D points (x, y): 1 crossing (out written), 0 none, -1 on one line, -2 parallel apart.
int SegmentSegmentIntersectionXY(const double* a1, const double* a2, const double* b1, const double* b2, double* out);
// Planes n . x = d; with flag 0 equal normals qualify as well as opposite ones.
int PlanesCoincide(double dA, const geo_point_s* nA, double dB, const geo_point_s* nB, int flag, double l, double m);
double PointPlaneDistance(const geo_point_s* P, const geo_point_s* A, const geo_point_s* B, const geo_point_s* C);
int ProjectPointOnPlane(geo_point_s* out, const geo_point_s* P, const geo_point_s* A, const geo_point_s* B,
                        const geo_point_s* C, double* signed_distance);

}  // namespace geometry
