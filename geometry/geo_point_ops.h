// Small point operations: angles in degrees, distances in space and in plan,
// feet of perpendiculars, distances from lines and segments, the signed
// distance from a ring and comparisons of point lists. Tolerances are absolute
// millimetres (or squared millimetres where stated).
#pragma once

#include "geometry/geo_line.h"
#include "geometry/geo_point.h"

// Distances of two points (no checks: both must exist).
double geo_point_distance(const geo_point_s* a, const geo_point_s* b);
double geo_point_distance_squared(const geo_point_s* a, const geo_point_s* b);
double geo_point_distance_xy(const geo_point_s* a, const geo_point_s* b);
double geo_point_distance_xy_squared(const geo_point_s* a, const geo_point_s* b);

namespace geometry {

// The "no distance" values of the plan and segment distances.
constexpr double kFloatMax = 3.4028234663852886e38;
constexpr double kDoubleMax = 1.7976931348623157e308;

double CosDeg(double degrees);
double SinDeg(double degrees);
// (cos, sin, 0) of the angle; false for a null output.
bool DirectionFromAngle(double degrees, geo_point_s* out);
// 0, 1 or 2 for the largest absolute component (the later axis wins ties); -1 for null.
int DominantAxis(const geo_point_s* v);
double DefaultTolerance();
int ClearLine(Line_s* line);
void SwapPoints(geo_point_s* a, geo_point_s* b);

// Squared plan distance of two 2-D points (x, y).
double Distance2DSquared(const double* a, const double* b);
// (a - c) x (b - c) in plan.
double Orient2D(const geo_point_s* a, const geo_point_s* b, const geo_point_s* c);
double Orient2DNegated(const geo_point_s* a, const geo_point_s* b, const geo_point_s* c);
// Radians; 0 when either vector is shorter than 0.01.
double VectorAngle(const geo_point_s* a, const geo_point_s* b);
double LineAngle(const Line_s* a, const Line_s* b);

// Foot X of P on the line p1-p2 and its parameter t (X = p1 + t(p2 - p1)).
int ProjectPointOnLine(geo_point_s* out, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* P, double* t);
int ProjectPointOnLineTol(geo_point_s* out, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* P,
                          double* t, double min_squared_length);
int PointNearLine(const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* P, const double* r, double* t);
int PointNearSegment(const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* P, double r);
int PointWithinSpan(const Line_s* line, const geo_point_s* P);

// -1 for a null argument or a line whose squared length is at most 1 (m).
double PointLineDistance(const Line_s* line, const geo_point_s* P);
double PointLineDistanceSquared(const Line_s* line, const geo_point_s* P);
double PointLineDistanceTol(const Line_s* line, const geo_point_s* P, double min_squared_length);
// Plan versions: kFloatMax (squared) or its root for a short line.
double PointLineDistanceXY(const Line_s* line, const geo_point_s* P);
double PointLineDistanceXYSquared(const Line_s* line, const geo_point_s* P);
double PointSegmentDistanceXYSquared(const Line_s* line, const geo_point_s* P, double min_squared_length);
double PointSegmentDistanceXY(const Line_s* line, const geo_point_s* P);
// kDoubleMax for null input or a segment between 0.001 and 1 long.
double PointSegmentDistance(const Line_s* line, const geo_point_s* P);
// Side flag 1 when P is on the right of a->b about n; also returned.
int PointSegmentSide(const geo_point_s* P, const geo_point_s* a, const geo_point_s* b, const geo_point_s* n,
                     double* segment_distance_squared, int* side, double* line_distance_squared);
double SegmentSegmentDistance(const Line_s* a, const Line_s* b);
// Negative on the right of the nearest edge about the normal; -9e19 when no
// edge is usable.
double SignedDistanceToRing(const geo_point_s* P, int n, const geo_point_s* ring, const geo_point_s* normal);

int PointListsDiffer(int n, const geo_point_s* a, const geo_point_s* b);
// 0 when ring b holds ring a's points in the same cyclic order from some start.
int RingsDiffer(int n, const geo_point_s* a, const geo_point_s* b);

}  // namespace geometry
