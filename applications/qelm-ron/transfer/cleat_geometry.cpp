// Geometric rules of a rail's end cleats.
#include "applications/qelm-ron/transfer/cleat_geometry.h"

#include <cmath>
#include <cstring>

namespace {

// Classifies an end cleat by the axis its first edge runs along and checks which way it faces. The
// type number from CleatTypeOf is what CleatPairCode and CleatFacingFails expect. The other
// functions convert points, intersect lines, shorten names and test clearances; none of them keeps
// state between calls.
constexpr double kGeometryTolerance = 1.01;

geo_point_s minus(const geo_point_s& a, const geo_point_s& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dot(const geo_point_s& a, const geo_point_s& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
geo_point_s cross(const geo_point_s& a, const geo_point_s& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
geo_point_s unit(const geo_point_s& a) {
  const double n = std::sqrt(dot(a, a));
  // A zero vector stays zero instead of being divided by its length.
  return n > 0 ? geo_point_s{a.x / n, a.y / n, a.z / n} : geo_point_s{0, 0, 0};
}

}  // namespace

// The edge from p0 to p1 decides: along y is type 1, along z 2, along x 3, so (0,0,0) to (0,0,50)
// gives 2. An edge that moves along two axes fails. The type is written even then, so callers must
// look at the answer first.
int CleatTypeOf(const geo_point_s& p0, const geo_point_s& p1, const geo_point_s& p2, int* type) {
  const double dx = std::fabs(p0.x - p1.x), dy = std::fabs(p0.y - p1.y), dz = std::fabs(p0.z - p1.z);
  int t = 1;
  bool failed = false;
  if (dz > kGeometryTolerance) {
    if (dy < kGeometryTolerance && dx < kGeometryTolerance)
      t = 2;
    else
      failed = true;
  }
  if (dy > kGeometryTolerance) {
    if (dx < kGeometryTolerance && dz < kGeometryTolerance)
      t = 1;
    else
      failed = true;
  }
  if (dx > kGeometryTolerance) {
    if (dy < kGeometryTolerance && dz < kGeometryTolerance)
      t = 3;
    else
      failed = true;
  }
  if (std::fabs(p0.z - p2.z) > kGeometryTolerance) failed = true;
  // The third point must lie off p0 along y for type 3 and along x for the others.
  if (t == 3 ? std::fabs(p0.x - p2.x) > kGeometryTolerance : std::fabs(p0.y - p2.y) > kGeometryTolerance) failed = true;
  *type = t;
  return failed ? 1 : 0;
}

// The order of the two ends does not matter; pairs not listed, such as 2 with 2, give 0.
int CleatPairCode(int first, int second) {
  if (first == 1 && second == 1) return 1;
  if ((first == 1 && second == 2) || (first == 2 && second == 1)) return 2;
  if ((first == 3 && second == 1) || (first == 1 && second == 3)) return 3;
  return 0;
}

bool CleatFacingFails(const geo_point_s& p0, const geo_point_s& p1, const geo_point_s& p2, int type, int method) {
  const geo_point_s n = cross(minus(p1, p0), minus(p2, p0));
  // A thousandth of the normal's length, so the test does not depend on the cleat's size: edges of
  // 50 and 100 at right angles give 5000 and a limit of 5.
  const double t = std::sqrt(dot(n, n)) / 1000.0;
  switch (type) {
    case 1: return n.x > t || n.y > t || n.z < t;
    case 2: return n.x > t || n.z > t || n.y < t;
    case 3:
      if (method == '-') return n.x > t || n.y > t || n.z > t;
      return n.x > t || n.y > t || n.z < t || n.z < 0;
    default: return true;
  }
}

geo_point_s InSystem(const geo_point_s& p, const geo_point_s& o, const geo_point_s& x, const geo_point_s& y) {
  const geo_point_s ex = unit(minus(x, o));
  // Removes the part of y that runs along x, so the y point need not be square to the x axis: with
  // x (10,0,0) and y (5,5,0) the second axis is (0,1,0).
  geo_point_s yy = minus(y, o);
  const double along = dot(yy, ex);
  yy = {yy.x - along * ex.x, yy.y - along * ex.y, yy.z - along * ex.z};
  const geo_point_s ey = unit(yy);
  const geo_point_s ez = cross(ex, ey);
  const geo_point_s d = minus(p, o);
  return {dot(d, ex), dot(d, ey), dot(d, ez)};
}

bool MeetInPlane(const geo_point_s& a1, const geo_point_s& a2, const geo_point_s& b1, const geo_point_s& b2,
                 geo_point_s* at) {
  const double rx = a2.x - a1.x, ry = a2.y - a1.y, sx = b2.x - b1.x, sy = b2.y - b1.y;
  const double denominator = rx * sy - ry * sx;
  // Parallel lines answer false and leave the output point untouched.
  if (std::fabs(denominator) < 1e-12) return false;
  // The factor is not limited to 0..1, so the lines may meet beyond their ends. A line from (0,0)
  // to (10,0) meets one from (20,-5) to (20,5) at factor 2, x = 20.
  const double t = ((b1.x - a1.x) * sy - (b1.y - a1.y) * sx) / denominator;
  *at = {a1.x + t * rx, a1.y + t * ry, a1.z};
  return true;
}

std::string ShortCleatName(const char* name) {
  std::string out;
  // The longer prefix is tested first, as the shorter one matches it too: "TRN-DJX-250" gives
  // "DJ250", "TRN-250" gives "250". A name that is only "TRN-" stays whole.
  if (std::strncmp(name, "TRN-DJX-", 8) == 0 && std::strlen(name) > 8)
    out = std::string("DJ") + (name + 8);
  else if (std::strncmp(name, "TRN-", 4) == 0 && std::strlen(name) > 4)
    out = name + 4;
  else
    out = name;
  return out.substr(0, 49);
}

// Answers 0 when the value is within the tolerance of either clearance: against 35 and 60, 36
// gives 0 and 37 gives 1.
int ClearanceOutside(double value, double c1, double c2) {
  return std::fabs(value - c1) <= kGeometryTolerance || std::fabs(value - c2) <= kGeometryTolerance ? 0 : 1;
}
