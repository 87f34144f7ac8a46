// Arithmetic and comparison of the point value type.
#include "geometry/geo_point.h"

#include <cmath>

// Does component-wise arithmetic on points: the operators return new values, while Swap and
// SetLength change the point in place. Length feeds both SetLength and Unit, and equality is a
// distance test with a tolerance.
geo_point_s& geo_point_s::Swap(geo_point_s& other) {
  geo_point_s t = other;
  other = *this;
  *this = t;
  return *this;
}

geo_point_s geo_point_s::operator+(const geo_point_s& v) const { return geo_point_s(x + v.x, y + v.y, z + v.z); }

geo_point_s geo_point_s::operator*(double s) const { return geo_point_s(x * s, y * s, z * s); }

geo_point_s geo_point_s::CrossProduct(const geo_point_s& v) const {
  return geo_point_s(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
}

double geo_point_s::Length() const { return std::sqrt(x * x + y * y + z * z); }

double geo_point_s::SetLength(double L, double m) {
  double n = Length();
  // With m at 0 or above, a zero vector cannot reach the division. For example (3, 4, 0) with L 10
  // and m 1 becomes (6, 8, 0).
  if (n > m) {
    x = x / n * L;
    y = y / n * L;
    z = z / n * L;
    return L;
  }
  return n;
}

geo_point_s geo_point_s::Unit() const {
  geo_point_s u(*this);
  double n = Length();
  if (n > 0.01) {
    u.x /= n;
    u.y /= n;
    u.z /= n;
  }
  return u;
}

bool operator==(const geo_point_s& a, const geo_point_s& b) {
  double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  // Not transitive: x values 0, 0.009 and 0.018 match neighbour to neighbour, yet the first and
  // last differ.
  return dx * dx + dy * dy + dz * dz <= 1e-4;
}

bool operator!=(const geo_point_s& a, const geo_point_s& b) { return !(a == b); }

geo_point_s operator-(const geo_point_s& a, const geo_point_s& b) { return geo_point_s(a.x - b.x, a.y - b.y, a.z - b.z); }

geo_point_s operator*(double s, const geo_point_s& p) { return geo_point_s(s * p.x, s * p.y, s * p.z); }
