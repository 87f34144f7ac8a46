// Member frames, profiles and boxes through the joint API.
#include "applications/qelm-ron/ties/member_frames.h"

#include <cstring>

#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_selection.h"

// Wraps the host's part queries so that callers get plain values, with empty or zero results in
// place of error codes. Points and boxes are given in the work plane current at the call, so
// callers set the plane first.
qz_plane_s PartSystem(int part_id) {
  qz_plane_s s{};
  qz_part_coord_system(part_id, &s);  // points at the origin for a part it cannot give
  return s;
}

geo_point_s* PointAt(double x, double y, double z) {
  geo_point_s* p = nullptr;
  qz_point(&p, x, y, z);
  return p;
}

geo_point_s* PartOrigin(int part_id) {
  return PartSystem(part_id).origin;
}

std::string PartProfileName(int part_id) {
  qz_part_info_s info;
  std::memset(&info, 0, sizeof info);
  if (part_id <= 0 || !qz_select_part(part_id, &info)) return std::string();
  char profile[62] = {};
  qz_part_info_text(&info, QZ_PART_INFO_PROFILE, sizeof profile, profile, sizeof profile);
  return profile;
}

qz_profile_data_s PartProfile(int part_id) {
  qz_profile_data_s p;
  std::memset(&p, 0, sizeof p);
  // Cleared again after a failed query, so that no partly filled record reaches the caller.
  if (part_id > 0 && !qz_profile_data(part_id, &p)) std::memset(&p, 0, sizeof p);
  return p;
}

geo_extrema_s PartBox(int part_id) {
  geo_extrema_s box{};
  if (part_id <= 0 || !qz_part_extrema(part_id, &box)) box = geo_extrema_s{};
  return box;
}

void PutDoubleAttribute(const char* name, int object, double value) {
  double old = QZ_DEFAULT_DOUBLE;
  // The read serves only to learn whether the attribute exists; the old value is not used.
  if (qz_get_attribute_double(name, object, &old))
    qz_update_attribute_double(name, object, &value);
  else
    qz_insert_attribute_double(name, object, &value);
}

int PartNormalSign(int part_id, int axis) {
  const qz_plane_s s = PartSystem(part_id);
  const double a[3] = {s.x_point->x - s.origin->x, s.x_point->y - s.origin->y, s.x_point->z - s.origin->z};
  const double b[3] = {s.y_point->x - s.origin->x, s.y_point->y - s.origin->y, s.y_point->z - s.origin->z};
  // The two other axes in cyclic order give the wanted cross product component: for axis 2 they
  // are 0 and 1, so the line below works out ax * by - ay * bx.
  const int i = (axis + 1) % 3, j = (axis + 2) % 3;
  return a[i] * b[j] - a[j] * b[i] > 0 ? 1 : -1;
}

int IntAttributeOrZero(int object, const char* name) {
  int v = QZ_DEFAULT;
  qz_get_attribute_int(name, object, &v);
  return v == QZ_DEFAULT ? 0 : v;
}
