// The arithmetic of geo_point_s as vectors that the geometry files use among themselves: dot and cross product,
// difference and squared length, inline and written once.
#pragma once

#include "geometry/geo_point.h"

namespace geo_math {

inline double Dot(const geo_point_s& a, const geo_point_s& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double Sq(const geo_point_s& a) { return Dot(a, a); }
inline geo_point_s Sub(const geo_point_s& a, const geo_point_s& b) {
  return geo_point_s(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline geo_point_s Cross(const geo_point_s& a, const geo_point_s& b) {
  return geo_point_s(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

}  // namespace geo_math
