// Oriented bounding boxes.
#include "geometry/geo_obb.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "geometry/geo_matrix.h"
#include "geometry/geo_vector_math.h"

namespace geometry {

namespace {

using geo_math::Dot;

// Builds oriented boxes from axis-aligned ones, tests them for overlap, and gives their corners
// and text form. Construction takes the centre through the system's matrix but the axes straight
// from its three points, scaling them only when longer than 0.01, so a zero axis is never divided
// by its length. The overlap test checks validity first and then reads centre, axes and half
// extents as they stand, which makes sense as distances only for perpendicular unit axes.
geo_point_s UnitAbove(const geo_point_s& v) {
  double l = v.Length();
  return l > 0.01 ? geo_point_s(v.x / l, v.y / l, v.z / l) : v;
}

// Appends one formatted line; the text grows as needed, so neither a long
// prefix nor huge numbers can run past a store.
void AppendF(std::string* out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The measuring pass uses up its argument list, so it gets a copy and the writing pass keeps the
  // original.
  va_list copy;
  va_copy(copy, args);
  int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // A negative count is a formatting error and zero is empty text; neither appends anything.
  if (needed > 0) {
    // One extra char for the terminator, which is not appended to the string.
    std::vector<char> buf(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    out->append(buf.data(), static_cast<size_t>(needed));
  }
  va_end(args);
}

}  // namespace

OBB_s::OBB_s() : c(), u{}, e{-100.0, -100.0, -100.0} {}

// Both pointers must lead to three elements. The values are copied unchanged, with no scaling of
// the axes.
OBB_s::OBB_s(const geo_point_s& centre, const geo_point_s* axes, const double* extents) : c(centre), u{}, e{} {
  for (int i = 0; i < 3; ++i) {
    u[i] = axes[i];
    e[i] = extents[i];
  }
}

// Equality within a tolerance does not carry over: extents 1, 1.00008 and 1.00016 match pairwise
// in turn, but the first and last do not.
bool OBB_s::operator==(const OBB_s& o) const {
  if (!(c == o.c)) return false;
  for (int i = 0; i < 3; ++i)
    if (!(u[i] == o.u[i])) return false;
  for (int i = 0; i < 3; ++i)
    if (std::fabs(e[i] - o.e[i]) > 1e-4) return false;
  return true;
}

// A zero extent is valid, so flat boxes count.
bool OBB_s::IsValid() const { return !(e[0] < 0.0 || e[1] < 0.0 || e[2] < 0.0); }

// Numbers are rounded to two decimals, so the text does not give back the exact box.
std::string OBB_s::ToString(int number, const std::string& prefix) const {
  const char* p = prefix.c_str();
  std::string s;
  AppendF(&s, "%sgeometry::OBB_s OBB%d;\n", p, number);
  AppendF(&s, "%sOBB%d.c = { %6.2lf, %6.2lf, %6.2lf };\n", p, number, c.x, c.y, c.z);
  for (int i = 0; i < 3; ++i)
    AppendF(&s, "%sOBB%d.u[%d] = { %6.2lf, %6.2lf, %6.2lf };\n", p, number, i, u[i].x, u[i].y, u[i].z);
  for (int i = 0; i < 3; ++i) AppendF(&s, "%sOBB%d.e[%d] = %6.2lf;\n", p, number, i, e[i]);
  s += "\n";
  return s;
}

bool OBBOverlap(const OBB_s& a, const OBB_s& b, double tolerance) {
  if (!a.IsValid() || !b.IsValid()) return false;
  double R[3][3], A[3][3], t[3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // R holds the axes of b seen from a, and t below the centre offset in a's axes, so the tests
      // need no further vector products.
      R[i][j] = Dot(a.u[i], b.u[j]);
      // A positive tolerance only widens the reach. Unit boxes 2.001 apart reach 1 + 1 = 2 and are
      // separate; with 0.01 they reach 1 + 1.01 + 0.01 + 0.01 = 2.03 and overlap.
      A[i][j] = std::fabs(R[i][j]) + tolerance;
    }
  const geo_point_s d = b.c - a.c;
  for (int i = 0; i < 3; ++i) t[i] = Dot(d, a.u[i]);
  for (int i = 0; i < 3; ++i) {
    const double rb = b.e[0] * A[i][0] + b.e[1] * A[i][1] + b.e[2] * A[i][2];
    if (std::fabs(t[i]) > a.e[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const double ra = a.e[0] * A[0][j] + a.e[1] * A[1][j] + a.e[2] * A[2][j];
    if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > b.e[j] + ra) return false;
  }
  // Axes a.u[i] x b.u[j]. Each is perpendicular to its own two edges, so only the other two
  // extents of either box count. Parallel edges give a zero axis, where both sides vanish and
  // nothing is separated.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const double ra = a.e[i1] * A[i2][j] + a.e[i2] * A[i1][j];
      const double rb = b.e[j1] * A[i][j2] + b.e[j2] * A[i][j1];
      if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  }
  // The comparisons are strict, so boxes that just touch overlap.
  return true;
}

std::array<geo_point_s, 8> OBBCorners(const OBB_s& box) {
  const geo_point_s s0 = box.u[0] * box.e[0], s1 = box.u[1] * box.e[1], s2 = box.u[2] * box.e[2];
  // Corners 0 to 3 go round the face at -u[1], one sign changing per step; corner k + 4 lies
  // opposite corner k at +u[1].
  static const int signs[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1},
                                  {-1, 1, -1},  {1, 1, -1},  {1, 1, 1},  {-1, 1, 1}};
  std::array<geo_point_s, 8> out;
  for (int k = 0; k < 8; ++k)
    out[k] = box.c + s0 * double(signs[k][0]) + s1 * double(signs[k][1]) + s2 * double(signs[k][2]);
  return out;
}

OBB_s OBBFromBox(const geo_point_s& min, const geo_point_s& max, const CoordSys_s& system) {
  OBB_s box;
  const geo_point_s mid = 0.5 * (min + max);
  geo_matrix_s to_global;
  // When the three points give no matrix, the midpoint is used untransformed.
  if (geo_matrix_to_global_of_points(system.origin, system.xpoint, system.ypoint, &to_global))
    geo_transform_point(&box.c, &mid, &to_global);
  else
    box.c = mid;
  // If max is below min in some direction, that extent is negative and the box invalid.
  box.e[0] = (max.x - min.x) / 2;
  box.e[1] = (max.y - min.y) / 2;
  box.e[2] = (max.z - min.z) / 2;
  box.u[0] = UnitAbove(system.xpoint - system.origin);
  // This axis is not squared against u[0], so the box is rectangular only when the system's points
  // form a right angle.
  box.u[1] = UnitAbove(system.ypoint - system.origin);
  box.u[2] = UnitAbove(box.u[0].CrossProduct(box.u[1]));
  return box;
}

}  // namespace geometry
