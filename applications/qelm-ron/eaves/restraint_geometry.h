// Where a restraint meets its members: member faces and existing holes, the
// sleeve through a member, the end of the strut's connect line with the
// strut's inversion, and two distance measures. Points are user points in the
// current work plane; the finders that set a plane of their own give the
// caller's back.
#pragma once

#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_user_points.h"

// The line from (x, y, -250) to (x, y, 250) of the current plane cut with the
// part: with exactly two crossings, *side is +1 and *z the second crossing's
// z for a positive direction, else -1 and the first's z: 0. Otherwise 1.
int FindPartFaceAlongZ(int part, double x, double y, double direction, int* side, double* z);

// In the part's system, the first web hole within the x tolerance whose y is
// within 0.5 of the upper gauge (point y above 0) or the lower one gives the
// hole (a new point) and its group; else (point x, that gauge, 0) and group 0.
void FindWebHole(int part, const geo_point_s* point, double xTolerance, double upperGauge, double lowerGauge,
                 geo_point_s** hole, int* group);
// The same with the flange holes, their z against the upper value (point z
// above 0) or the lower one; else (point x, 0, that value).
void FindFlangeHole(int part, const geo_point_s* point, double xTolerance, double upperValue, double lowerValue,
                    geo_point_s** hole, int* group);

// In the part's system: exactly two web holes within the x tolerance give
// *upperY and *lowerY, and the upper one (point y above 0) or the lower one
// gives the hole and its group; the sleeve of that group gives *sleeve. 1
// when there is a sleeve whose bolt-line spacing is not exceeded by more than
// 0.5 by the holes' distance; else 0.
int FindSleeveHolePair(int part, const geo_point_s* point, double xTolerance, double* upperY, double* lowerY,
                       int* sleeve, geo_point_s** hole, int* group);
// The first part the group bolts whose profile has a "Zsleeve.dat" row; its
// row spacing in *spacing. 0 when none.
int FindSleeveOfBoltGroup(int group, double* spacing);

// A part's coordinate system as three points.
struct RestraintSystem {
  geo_point_s* origin;
  geo_point_s* xPoint;
  geo_point_s* yPoint;
};

// The part's coordinate system as new user points.
RestraintSystem RestraintSystemOf(int part);

// Completes the connect line (its start set by the caller) and decides
// *invert. Types 5 and 6, and type 0 with the flag, end it where it meets the
// cleat line across the purlin, and take the inversion from the attribute
// "inverted" (value - 1) or, without one, from where it passes the cleat's
// ends; every other type ends it at the cleat end's x and z at the start's y
// (types 7 to 10 raised by the shift on the member's far face).
void SetConnectLineEnd(int type, int flag, int attributeObject, const geo_point_s* cleatStart,
                       const geo_point_s* cleatEnd, RestraintSystem purlin, RestraintSystem member,
                       qz_profile_data_s memberProfile, int memberFaceSide, qz_line_s* connectLine, int* invert,
                       double shift);

// The part's box in the current plane: top (x, max y, 0), bottom (x, min y, 0).
void GetExtremaYPoints(int part, double x, geo_point_s** top, geo_point_s** bottom);
// In the part's system, the greater distance in y from its first defining
// point to its faces; with the defining line on a face (the distance is the
// box height within 1) the cleat deduction of its "Zsleeve.dat" row is added.
double GetMemberFaceDistance(int part);
// Where the two members' z axes, through points set in by the inset from
// their nearer faces, meet: the distance to the first point plus the addition
// when the meeting point is as far from both (within 1), else -999.
double GetApexDistance(int firstPart, int secondPart, double inset, double addition);
