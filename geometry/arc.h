// Circular arcs: the rise ratio and its conversions, arc centres from chords,
// apexes and middle points, arc points, point counts for a chord tolerance,
// fillet arcs, circles through three points, end tangents, the position of a
// point against an arc, and circle intersections. Plan unless said otherwise.
#pragma once

#include <vector>

#include "geometry/geo_line.h"
#include "geometry/geo_point.h"

namespace geometry {

// Rise ratio (sagitta / chord, signed) of the arc from P1 to P2 about C.
double ArcRise(double x1, double y1, double z1, double x2, double y2, double z2, double cx, double cy, double cz,
               int flag);
double ArcRadiusFromRise(double L, double q);
double ArcRiseFromRadius(double L, double r);
geo_point_s* ArcCentreFromRiseTol(geo_point_s* out, const geo_point_s* P1, const geo_point_s* P2, double q,
                                  double threshold);
geo_point_s* ArcCentreFromRise(geo_point_s* out, const geo_point_s* P1, const geo_point_s* P2, double q);
geo_point_s* ArcApex(geo_point_s* out, const geo_point_s* P1, const geo_point_s* P2, double r, int flag);
geo_point_s* ArcMidpoint(geo_point_s* out, const geo_point_s* S, const geo_point_s* E, const geo_point_s* C, int flag);
// |n| points strictly between S and E; counter-clockwise for n > 0.
int ArcPointsXY(const geo_point_s* C, const geo_point_s* S, const geo_point_s* E, int n, geo_point_s* out);
int ArcPointCount(const double* P1, const double* P2, double r, double t, int m);
int ArcCentreXY(const Line_s* chord, double r, geo_point_s* out);
int ArcCentre(const Line_s* chord, double r, double wx, double wy, double wz, geo_point_s* out);
int ArcCentreFromSagitta(const geo_point_s* P1, const geo_point_s* P2, const geo_point_s* P3, double s,
                         geo_point_s* centre, double* radius);
// Sets the z of A, B and C to 0 in the caller's points.
int CircumcentreXY(geo_point_s* out, geo_point_s* A, geo_point_s* B, geo_point_s* C);
// In space; goes through the global transformation callback.
int Circumcentre(geo_point_s* out, const geo_point_s* A, const geo_point_s* B, const geo_point_s* C);
int PointOnCircleTowards(geo_point_s* out, const geo_point_s* A, const geo_point_s* B, const geo_point_s* C,
                         const geo_point_s* D);
int ArcEndTangents(const geo_point_s* P1, const geo_point_s* Pm, const geo_point_s* P2, geo_point_s* start_tangent,
                   geo_point_s* end_tangent);
int FilletArcPoints(const geo_point_s* A, const geo_point_s* B, const geo_point_s* C, double angle, double radius,
                    double tolerance, std::vector<geo_point_s>& out);
// 0 none, 1..4 the position of Q against the arc of the chord with signed radius r.
int PointArcRelation(const Line_s* chord, double r, const geo_point_s* Q);
int PointLineSideXY(const Line_s* line, const geo_point_s* Q);
int CircleCircleIntersectionXY(double c1x, double c1y, double r1, double c2x, double c2y, double r2, double* xs,
                               double* ys);
int CircleLineIntersectionXY(double cx, double cy, double r, double x1, double y1, double x2, double y2, double* xs,
                             double* ys);
std::vector<geo_point_s>& CircleLineIntersectionPoints(std::vector<geo_point_s>& out, const geo_point_s* centre,
                                                       double r, const Line_s* line);
int CircleLineIntersectionTolXY(double cx, double cy, double r, double x1, double y1, double x2, double y2,
                                double* xs, double* ys, double tolerance);

}  // namespace geometry
