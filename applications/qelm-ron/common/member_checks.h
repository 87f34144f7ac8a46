// Checks of members against each other: the bay length between two rafters,
// purlins square to two rafters, pairs parallel and level, a part's level and
// slope, and its profile type among a list. Each keeps the work plane.
#pragma once

// In the plane along rafter 0 (origin and x point) whose y runs as the
// part's y axis: the difference in z of the two rafters' origins (each the
// mean with its twin's origin when it has one).
double GetBayLength(const int rafters[2], int part_id);

// The list is counted: list[0] members follow. 1 when every member is square
// to both references (CheckMembersSquareToPair); 0 for an empty list.
int CheckMembersPerpendicular(const int references[2], const int* list);
// For each reference in turn, in the plane along it whose y runs as the
// first member's y axis: the references are parallel, and each member's
// line (origin to x point) is not parallel to the reference and is within
// 0.1 degree of square to it.
bool CheckMembersSquareToPair(const int references[2], int count, const int* members);

// In the first member's system: the first two members' lines are parallel
// and, with the level flag, their origins lie at one y (within 0.1). 0 for
// fewer than two members.
int CheckTwoMembersParallel(int count, const int* members, char level);
// The pair's ids are its second and third ints: their lines are parallel;
// with side 1 the first member's type, otherwise the second member's, must
// not be in the list; with neither in it their origins lie at one y (within
// 0.1) in the first member's system.
bool CheckMemberPairParallel(const int* pair, int count, const int* types, int side);
// In global coordinates: 2 when the part's origin and y point differ in z by
// more than 0.1, else 1.
int CheckPartYAxisLevel(int part_id);
// The angle from the horizontal of the part's z axis, in degrees.
double PartSlopeAngle(int part_id);
// The part's profile type code (byte 0 of its profile record) is one of them.
bool ProfileTypeInList(int part_id, int count, const int* types);
