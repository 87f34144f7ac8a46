// The bolt holes of a member near a position along it, on one face: the
// positions of the member's bolt groups whose bolts run through its flanges
// ('F': along the member's local y) or its web ('W': along its local z),
// in the member's coordinate system (x along the member, y in the depth of
// the section, z square to the web). Any other face letter collects nothing.
#pragma once

#include <cstdint>

#include "geometry/geo_point.h"

struct HoleRecord {
  int32_t group;    // bolt group id; 0 in the first record when no hole was found
  int32_t index;    // the bolt's index in its group, from 0
  double diameter;  // the group's bolt diameter
  double x, y, z;   // the hole in the member's system
};
static_assert(sizeof(HoleRecord) == 40, "hole record layout");

// The caller's hole list holds this many; a hole beyond them is not written
// and a standard-error line says so.
enum : int { kHoleListSize = 100 };

// The holes whose x differs from the position by less than |tolerance|, in
// the order of the member's bolt groups and their bolts; the count. The
// work plane is kept.
int CollectPartHoles(int member, double position, double tolerance, char face, HoleRecord* holes);
// The same with a bolt kind filter (negative: every group; 110: every group
// whose kind is not 100000; another value: that kind only) and, when
// skipZeroDiameter is set, without groups of bolt diameter 0.0.
int CollectPartHolesCr(int member, double position, double tolerance, char face, HoleRecord* holes, int kindFilter,
                       char skipZeroDiameter);
// As CollectPartHolesCr in the current work plane: the faces are the plane's
// y ('F') and z ('W') axes, and the holes are given in it.
int CollectHolesInPlane(int member, double position, double tolerance, char face, HoleRecord* holes, int kindFilter,
                        char skipZeroDiameter);
// Kind 100000 only, or every kind but 100000.
int CollectMarkedWebHoles(int member, double position, double tolerance, char face, HoleRecord* holes);
int CollectOrdinaryHoles(int member, double position, double tolerance, char face, HoleRecord* holes);

// In the member's system: the first web hole within `tolerance` of P.x
// whose y lies within 0.5 of the height (the first height for P.y above 0,
// else the second) gives a new point there and its group; without one the
// point is (P.x, height, 0) and the group 0. The work plane is kept.
void PointAtWebHole(int member, const geo_point_s* P, double tolerance, double heightAbove, double heightBelow,
                    geo_point_s** point, int* group);
// The two heights as given, or swapped.
void PointAtWebHoleAbove(int member, const geo_point_s* P, double tolerance, double height1, double height2,
                         geo_point_s** point, int* group);
void PointAtWebHoleBelow(int member, const geo_point_s* P, double tolerance, double height1, double height2,
                         geo_point_s** point, int* group);
