// The geometric rules of a rail's end cleats, on points given in the rail's
// own coordinates: the cleat's type by the direction of its x axis, the code
// of a pair of types, the facing test, points re-expressed in the cleat's
// own system, the meeting point of two lines, and the short cleat name
// printed in a record.
#pragma once

#include <string>

#include "geometry/geo_point.h"

// 0 and the type (1: the cleat's x along the rail's y, 2: along its z, 3:
// along its x, each with the cleat's y level), or 1 when the cleat lies
// otherwise. P0, P1, P2: the cleat's origin, x point and y point.
int CleatTypeOf(const geo_point_s& p0, const geo_point_s& p1, const geo_point_s& p2, int* type);

// The orientation code of a pair of types: (1,1) 1; (1,2), (2,1) 2; (1,3),
// (3,1) 3; 0 for any other pair.
int CleatPairCode(int first, int second);

// True when the cleat faces the wrong way for its type and the method ('+'
// or '-').
bool CleatFacingFails(const geo_point_s& p0, const geo_point_s& p1, const geo_point_s& p2, int type, int method);

// The point in the system of origin o, x point x and y point y (all in one
// frame).
geo_point_s InSystem(const geo_point_s& p, const geo_point_s& o, const geo_point_s& x, const geo_point_s& y);

// Where the line through a1, a2 meets the line through b1, b2 in the xy
// plane (z of a1); false for parallel lines.
bool MeetInPlane(const geo_point_s& a1, const geo_point_s& a2, const geo_point_s& b1, const geo_point_s& b2,
                 geo_point_s* at);

// "TRN-DJX-<rest>" becomes "DJ<rest>", "TRN-<rest>" loses "TRN-", any other
// name stays; at most 49 characters.
std::string ShortCleatName(const char* name);

// 0 when the value is within 1.01 of either standard, else 1.
int ClearanceOutside(double value, double c1, double c2);
