// The joint API's answers about a part, and a new point, as values: a part's box (qz_part_extrema), its profile
// record (qz_profile_data, zeroed when the part has none) and a point made by qz_point.
#pragma once

#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_user_points.h"

inline geo_extrema_s Extrema(int part) {
  geo_extrema_s box{};
  qz_part_extrema(part, &box);
  return box;
}

inline qz_profile_data_s ProfileOf(int part) {
  qz_profile_data_s data{};
  qz_profile_data(part, &data);
  return data;
}

inline geo_point_s* NewPoint(double x, double y, double z) {
  geo_point_s* p = nullptr;
  qz_point(&p, x, y, z);
  return p;
}
