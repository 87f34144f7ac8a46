// Line tests over points of the current work plane: dot products, angles,
// square and parallel tests, and whether a hole circle reaches a rectangle.
// A line is given by two points; P, Q is one line and R, S the other.
#pragma once

#include "geometry/geo_point.h"

// (Q - P) . (S - R). The Cr form is the same.
double DotOfDifferences(const geo_point_s* P, const geo_point_s* Q, const geo_point_s* R, const geo_point_s* S);
double DotOfDifferencesCr(const geo_point_s* P, const geo_point_s* Q, const geo_point_s* R, const geo_point_s* S);
double PointDistance(const geo_point_s* p, const geo_point_s* q);
// The angle between the lines, 0 to 90 degrees; 0 when a line has no length.
double AngleBetweenLines(const geo_point_s* P, const geo_point_s* Q, const geo_point_s* R, const geo_point_s* S);
// True when the lines are within the angle (degrees) of square:
// cos(90 - angle) |PQ| |RS| > |(Q - P) . (S - R)|.
bool LinesWithinAngleOfSquare(const geo_point_s* P, const geo_point_s* Q, const geo_point_s* R, const geo_point_s* S,
                              double angle);
// True when |(Q - P) x (S - R)| / (|PQ| |RS|) < 0.002; false when a line has
// no length. Makes two user points (the origin and the cross product), as the
// joint API's vector product does.
bool LinesAreParallel(const geo_point_s* P, const geo_point_s* Q, const geo_point_s* R, const geo_point_s* S);
bool LinesAreParallelCr(const geo_point_s* P, const geo_point_s* Q, const geo_point_s* R, const geo_point_s* S);
// True when a circle of the diameter about (x, y) reaches into the rectangle
// by more than 0.05.
bool CircleReachesRectangle(double x, double y, double diameter, double xmin, double ymin, double xmax, double ymax);
