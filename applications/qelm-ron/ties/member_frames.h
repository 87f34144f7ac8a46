// What the tie and strut code asks of a member again and again: its
// coordinate system as user points of the current plane, its profile name
// and record, and its extrema in the current plane; and points of the
// current plane as user points; and a double attribute set on an object.
#pragma once

#include <string>

#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_user_points.h"

// The part's system as three new user points (origin, x point, y point);
// all three at the origin when the host does not know the part.
qz_plane_s PartSystem(int part_id);
// A new user point at (x, y, z) of the current plane.
geo_point_s* PointAt(double x, double y, double z);
// The part's origin as a new user point.
geo_point_s* PartOrigin(int part_id);
// The profile name of the part record (empty for none).
std::string PartProfileName(int part_id);
// The profile record (type 0 and zero dimensions for none).
qz_profile_data_s PartProfile(int part_id);
// The part's box in the current plane (all zero for none).
geo_extrema_s PartBox(int part_id);

// Profile record fields by what they hold.
inline double SectionHeight(const qz_profile_data_s& p) {
  return p.dims[0];
}  // byte 16
inline double SectionWidth(const qz_profile_data_s& p) {
  return p.dims[1];
}  // byte 24
inline double SectionWall(const qz_profile_data_s& p) {
  return p.dims[2];
}  // byte 32

// The sign of one component (0 x, 1 y, 2 z) of the part's normal (its x
// axis cross its y axis) in the current plane: +1 above 0, else -1.
int PartNormalSign(int part_id, int axis);

// The int attribute of the object; 0 when absent or unset.
int IntAttributeOrZero(int object, const char* name);

// The double user attribute, changed when the object has it, else added.
void PutDoubleAttribute(const char* name, int object, double value);
