// Points of the cold-rolled helpers: combinations of user points, heap points
// the caller owns, a printer, a global point in the current plane, and the
// point that a picked object stands for.
#pragma once

#include "geometry/geo_point.h"

// *out = a new user point a P + b Q; the result of qz_point. The Cr forms are
// the same.
int CombinePoints(geo_point_s** out, const geo_point_s* P, double a, const geo_point_s* Q, double b);
int CombinePointsCr(geo_point_s** out, const geo_point_s* P, double a, const geo_point_s* Q, double b);
int CombinePointsCr2(geo_point_s** out, const geo_point_s* P, double a, const geo_point_s* Q, double b);

// Heap points, not on the user-point list (they do not follow the work
// plane): the caller frees them with tool_free. *out and the result are the
// new point, null when memory runs out.
geo_point_s* NewPointCopy(geo_point_s** out, const geo_point_s* p);
geo_point_s* NewCombinedPoint(geo_point_s** out, const geo_point_s* P, double a, const geo_point_s* Q, double b);
geo_point_s* NewPointFromCoordinates(geo_point_s** out, double x, double y, double z);

// Prints "<label> <x> <y> <z>\n" ("%s %lf %lf %lf\n").
int PrintPoint(const char* label, const geo_point_s* p);
// The global point (x, y, z) in the current plane's coordinates, by the host.
void PointToLocal(double x, double y, double z, geo_point_s* out);

enum : int { CR_PICKED_POINT_MADE = 0, CR_PICKED_NOT_A_POINT = 1 };
// The point a picked object stands for, as a new user point: a point object's
// place, or the place of bolt `bolt` (from 1; 0 means the first) of a bolt
// group. CR_PICKED_POINT_MADE when made; CR_PICKED_NOT_A_POINT for any other
// object, and for a bolt the group does not hold. The plane is kept.
// The Cr form is the same.
int PointFromPickedObject(int object_id, int bolt, geo_point_s** out);
int PointFromPickedObjectCr(int object_id, int bolt, geo_point_s** out);
