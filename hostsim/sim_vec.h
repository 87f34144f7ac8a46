// Short forms over the geometry library's point functions for the stand-in host's solid and frame code.
#pragma once

#include <cmath>

#include "geometry/geo_point.h"
#include "geometry/geo_vector.h"

namespace hostsim {

using Vec = geo_point_s;

constexpr double kPi = 3.14159265358979323846;

inline Vec neg(const Vec& a) { return Vec(-a.x, -a.y, -a.z); }
inline double dot(const Vec& a, const Vec& b) { return geo_vector_dot_product(&a, &b); }
inline Vec cross(const Vec& a, const Vec& b) {
  Vec out;
  geo_cross_product(&a, &b, &out);
  return out;
}
inline double norm(const Vec& a) { return std::sqrt(dot(a, a)); }
// Unit vector; the zero vector when |a| is below tol (callers test the length first where it matters).
inline Vec unit(const Vec& a, double tol = 1e-12) {
  double n = norm(a);
  return n < tol ? Vec(0, 0, 0) : a * (1.0 / n);
}

}  // namespace hostsim
