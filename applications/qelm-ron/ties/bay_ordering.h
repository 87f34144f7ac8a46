// The purlins (or side rails) of one bay in order up the rafter (or column),
// the kind of bay they make, and how two neighbouring purlins face the lower
// end of the rafter.
//
// Purlin lists are counted: list[0] is the count, list[1 .. count] the part
// ids (at most 99). The facing of a purlin is the sign of the x component,
// in the rafter's system, of its system's normal (x axis cross y axis).
#pragma once

#include "libJointSub/qz_user_points.h"

// Bay kinds, the result of OrderBayPurlins.
enum : int {
  kBayWall = 1,              // the rafter lies within 5 degrees of the vertical
  kBaySameFacing = 2,        // every purlin faces the way the first does
  kBayFacingPairs = 3,       // an even number of purlins facing alternately
  kBayFacingMixed = 0,       // neither of the two
  kBayPurlinsTogether = -1,  // two purlins within 0.1 mm along the rafter
  kBayRailsCrossed = -2,     // two offset side rails with the rafter on the wrong side
  kBayNotOneWay = -3,        // "tietype" 3 with purlins that do not all face one way
  kBayTooSteep = -4,         // "tietype" 1 on a slope above 18 degrees
  kBayWallWithTies = 4,      // never produced here; its callers treat it as kBayWall
};

// Drops repeated ids (the first of each kept), orders the purlins along the
// first rafter, lowest first, works out the slope (degrees from the
// horizontal, never negative, into *slopeOut; "\nAngle from Vertical = %lf\n"
// is printed) and answers the bay kind. The facing check runs with orderFlag
// set on a bay that is not a wall, or for userType ("tietype") 3. The work
// plane is the caller's again afterwards.
int OrderBayPurlins(const int* rafters, int* purlins, int orderFlag, double* slopeOut, int userType);

// On which side of two neighbouring purlins A and B the rafter's end P
// lies: P is the rafter's origin, or its far end (largest x) when the first
// purlin lies farther from the origin than the last. sA (sB) is -1 when P
// lies at positive z in A's (B's) system, else +1. 1 when both are -1, 2
// when only sB is, 3 when only sA is, 4 when neither. The work plane is kept.
int GetPurlinPairFacing(int purlinA, int purlinB, int firstPurlin, int lastPurlin, int rafter);

// The angle in degrees between the vertical and the line from one point to
// the other (points of the current plane, taken to global coordinates); 0
// for a line longer in rise than in length, 90 for a zero-length line.
double LineAngleFromVertical(const geo_point_s* from, const geo_point_s* to);
