// Diagonal roof bracing through existing bolt holes in purlin webs: where a
// picked bolt's axis enters and leaves its parts, which part is the purlin,
// the rope's plan length and angle, the owning tie-end sub-joint, and the
// bracing macro that draws the wire rope or tie rod between the facing bolt
// faces.
#pragma once

#include "libJointSub/qz_user_points.h"

struct qz_macro_s;

// Outer faces of the stack that the picked bolt (counted from 1) passes,
// along its axis: new user points in the caller's plane. Left as they are
// when the axis meets no part within 150 mm of the bolt. Answers 1.
int BoltAxisEndPoints(int bolt_group, geo_point_s** entry, geo_point_s** exit, int bolt_index);
// The first part of the bolt group whose profile is in the sleeve table, or
// 0; the pitch (the table's tenth field) too when one is found.
int FindBoltPurlin(int bolt_group);
int FindBoltPurlinAndPitch(int bolt_group, double* pitch);

// Plan length of the rope along the purlin; both ends move by the end offsets
// of the attribute object.
double GetRopeLength(int purlin, geo_point_s* p1, geo_point_s* p2, int attribute_object);
double GetBracingAngle(const geo_point_s* p1, const geo_point_s* p2, int purlin);
// 1 when the rope may be made (warning 101368 outside 35..55), 0 with
// message 101367 outside 30..60.
int CheckBracingAngle(const geo_point_s* p1, const geo_point_s* p2, int purlin);

// The joint whose children hold the bolt group, when the group joins exactly
// one part; 0 for none.
int BoltGroupOwner(int bolt_group);
// The joint owning the bolt group (into *joint, 0 for none) and, for a
// tie-end sub-joint, its tie on the reference point's side (else 0).
int FindTieClampSubJoint(int bolt_group, const geo_point_s* reference, int* joint, int* secondaries);

int DiagonalBracingMacro15(qz_macro_s* macro);
