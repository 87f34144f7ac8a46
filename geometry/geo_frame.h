// Directions and small frames built from points, sideways offsets of points,
// segments, polylines and polygons in plan, and rotations of point sets. Left
// and right are seen from +z along the direction of travel.
#pragma once

#include "geometry/geo_line.h"
#include "geometry/geo_point.h"

namespace geometry {

// Unit u and v square to n and to each other.
int PerpendicularBasis(const geo_point_s* n, geo_point_s* u, geo_point_s* v);
// Rewrites X and Y and fills Z as axis points at distance s from O.
int FrameFromThreePoints(const geo_point_s* O, geo_point_s* X, geo_point_s* Y, geo_point_s* Z, double s);
int PerpendicularVector(const geo_point_s* v, geo_point_s* w);
int PlaneAxes(const geo_point_s* O, const geo_point_s* A, const geo_point_s* B, geo_point_s* U, geo_point_s* V,
              geo_point_s* N);
// Turns by -angle degrees within the frame of O, A, B; results lie 1000 from O.
void TiltDirection(const geo_point_s* O, const geo_point_s* A, geo_point_s* B, double degrees);
void RotateDirections(const geo_point_s* O, geo_point_s* A, geo_point_s* B, double degrees);
void TiltAxes(const geo_point_s* O, geo_point_s* A, geo_point_s* B, double degrees);
int PointTowardsMidpoint(geo_point_s* out, const geo_point_s* A, const geo_point_s* B, const geo_point_s* C);

// p1 moved s to the left of the line.
int OffsetPointSideways(const Line_s* line, double s, geo_point_s* out);
// The point a beside Q on the left of the direction P -> Q.
int SidePoint(geo_point_s* out, const geo_point_s* P, const geo_point_s* Q, double a);
// p2 moved s further along p1 -> p2; 0 (and the zero point) when shorter than 0.1.
int ExtendLine(geo_point_s* out, const geo_point_s* p1, const geo_point_s* p2, double s);
int OffsetSegmentXY(const Line_s* in, double s, Line_s* out);
// Offset to the left by s; any number of points (at least 2).
int OffsetPolylineXY(int n, const geo_point_s* points, double s, geo_point_s* out);
// Both points moved s to the right of start -> end (z unchanged).
int OffsetEdgeXY(double s, geo_point_s* start, geo_point_s* end);
// Closed polygon in place, edges moved to the right: a positive s enlarges a
// counter-clockwise polygon. z never changes.
int OffsetPolygonXY(int n, geo_point_s* points, double s);
int OffsetCornerXY(double s, const geo_point_s* corner, const geo_point_s* previous, const geo_point_s* next,
                   double* out);

// Right-hand rotation about axis a through C by -angle degrees (seen from the
// tip of a, points turn clockwise for a positive angle).
int RotatePointsAboutAxis(double degrees, const geo_point_s* a, const geo_point_s* C, int n, geo_point_s* points);
// Counter-clockwise by angle radians about the centre's x and y; returns the
// pointer past the last point, null when n <= 0.
geo_point_s* RotatePointsXY(double radians, const geo_point_s* centre, int n, geo_point_s* points);
// The same with z in place of y (x turning towards z).
geo_point_s* RotatePointsXZ(double radians, const geo_point_s* centre, int n, geo_point_s* points);

}  // namespace geometry
