// Measures of polygons given as closed rings (the last point connects back to
// the first and is not repeated): signed plan area and counter-clockwise form,
// Newell plane, planarity, area and centroid in space, frames, a difference
// measure of two planar polygons and vertex turn tests.
#pragma once

#include "geometry/geo_contour_vertex.h"
#include "geometry/geo_point.h"

namespace geometry {

// Sums of triangle area vectors (half cross products) and of each triangle's
// signed area times its centroid.
struct AreaMoments_s {
  geo_point_s area;
  geo_point_s moment;
};

// Positive for a counter-clockwise ring seen from +z; 0 for n < 1.
double PolygonAreaXY(int n, const geo_point_s* points);
double ContourAreaXY(int n, const ContourVertex_s* vertices);
// Reverses a ring whose plan area is -0.001 or less; 1 when reversed.
int MakePolygonCounterClockwise(int n, geo_point_s* points);
int MakeContourCounterClockwise(int n, ContourVertex_s* vertices);
// p0, p1, p2, ..., p(n-1) becomes p1, p0, p(n-1), ..., p2.
void ReversePolygon(int n, geo_point_s* points);
void ReverseContour(int n, ContourVertex_s* vertices);

// Newell normal (unit on success) and offset d = normal . mean of the vertices.
int PolygonPlane(int n, const geo_point_s* points, geo_point_s* normal, double* d);
int PolygonNormal(int n, const geo_point_s* points, geo_point_s* normal);
int PlaneNormal(const geo_point_s* A, const geo_point_s* B, const geo_point_s* C, geo_point_s* normal, double* d);
int IsPolygonPlanar(int n, const geo_point_s* points, double tolerance);
int IsPolygonPlanar(int n, const geo_point_s* points);  // tolerance 0.001
int IsPolygonPlanarDefault(int n, const geo_point_s* points);
// 1 also when the plane cannot be formed.
int IsPolygonClockwise(int n, const geo_point_s* points);
int IsPolygonClockwise(const geo_point_s* A, const geo_point_s* B, const geo_point_s* C);
int IsTriangleClockwise(const geo_point_s* A, const geo_point_s* B, const geo_point_s* C);

int AddTriangleMoments(const geo_point_s* A, const geo_point_s* B, const geo_point_s* C, const geo_point_s* normal,
                       AreaMoments_s* moments);
int PolygonMoments(int n, const geo_point_s* points, AreaMoments_s* out);
double PolygonArea(int n, const geo_point_s* points);
// Area centroid in space; the zero point for degenerate input. Returns out.
geo_point_s* PolygonCentroid(geo_point_s* out, int n, const geo_point_s* points);
geo_point_s* PolygonCentroidWithHoles(geo_point_s* out, int n, const geo_point_s* outer, int holes,
                                      const int* hole_counts, const geo_point_s* const* hole_points);

// Turn of B between A and C about N: ((B - A) x (C - B)) . N, raw (threshold 0.1).
int FindConvexVertex(int n, const geo_point_s* points, const geo_point_s* normal, int start);
bool NotRightTurn(const geo_point_s* A, const geo_point_s* B, const geo_point_s* C, const geo_point_s* normal);
int RemoveNonConvexVertices(int* count, geo_point_s* points, const geo_point_s* normal);
int FindPolygonCorner(const geo_point_s* points, int n, geo_point_s* vertex, geo_point_s* next, geo_point_s* previous);
// Unit directions X (first edge), Y and Z on the polygon's plane.
int PolygonFrame(int n, const geo_point_s* points, geo_point_s* X, geo_point_s* Y, geo_point_s* Z);

int PlanarDifference(const geo_point_s* nA, const geo_point_s* cA, const geo_point_s* nB, const geo_point_s* cB,
                     double L, double wa, double wd, double* value);
int PolygonDifference(int n, const geo_point_s* a, int m, const geo_point_s* b, double* value);

}  // namespace geometry
