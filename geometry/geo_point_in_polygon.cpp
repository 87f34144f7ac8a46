// Point in polygon by winding number with a boundary tolerance.
#include "geometry/geo_point_in_polygon.h"

#include <cmath>
#include <new>

#include "geometry/geo_polygon.h"

namespace geometry {

namespace {

// Classifies a point against a polygon by counting signed edge crossings on its +x side, while
// each edge is also checked for lying within a tolerance band of the point. PointPolygonRelationXY
// combines both results into a code, and PointInPolygonXY reduces that code to yes or no.
// PointInPolygon first maps the polygon and the point onto the axes from PolygonFrame, then takes
// the same path.
double SegmentDistanceSquared(const geo_point_s& A, const geo_point_s& B, double px, double py) {
  const double ex = B.x - A.x, ey = B.y - A.y, wx = px - A.x, wy = py - A.y;
  const double L = ex * ex + ey * ey;
  // A zero-length edge keeps t at 0, so the distance is measured to A.
  double t = L > 0.0 ? (wx * ex + wy * ey) / L : 0.0;
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  const double dx = A.x + t * ex - px, dy = A.y + t * ey - py;
  return dx * dx + dy * dy;
}

}  // namespace

int PointPolygonRelationXY(const double* P, int n, const geo_point_s* polygon, double tolerance) {
  if (!P || !polygon || n <= 2) return kPolygonOutside;
  {
    const geo_point_s d = polygon[n - 1] - polygon[0];
    // Drops a repeated closing vertex. A closed triangle passed as 4 points continues with 3, and
    // the count is tested again below.
    if (d.x * d.x + d.y * d.y + d.z * d.z <= 1e-12) --n;
  }
  if (n <= 2) return kPolygonOutside;
  const double px = P[0], py = P[1];
  const double tau = std::fabs(tolerance);
  int w = 0;
  bool near = false;
  for (int i = 0; i < n; ++i) {
    const geo_point_s& A = polygon[i];
    const geo_point_s& B = polygon[(i + 1) % n];
    const double adx = std::fabs(A.x - px), ady = std::fabs(A.y - py);
    // This band is a square, not a circle: with tau 0.1, an offset of (0.09, 0.09) is near
    // although it is 0.127 away.
    if (adx < tau && ady < tau) {
      near = true;
      if (adx < 1e-6 && ady < 1e-6) return kPolygonBoundary;
    }
    bool level = false;
    if (std::fabs(B.y - A.y) < tau && std::fabs(B.y - py) < tau) {
      level = true;
      const double lo = std::fmin(A.x, B.x), hi = std::fmax(A.x, B.x);
      if (px >= lo - tau && px <= hi + tau) {
        near = true;
        if (A.y == B.y && B.y == py) return kPolygonBoundary;
        // Skipping the crossing can change w, but near is already set, so the outcome stays
        // between codes 2 and 3.
        continue;
      }
    }
    // The band is the distance from the edge itself: a test against the
    // edge's infinite line would flag points far beyond a shallow edge and
    // miss points beside an edge that does not span P's height.
    if (!level && SegmentDistanceSquared(A, B, px, py) < tau * tau) near = true;
    // Half-open in y, so a vertex at P's height shared by two rising edges is counted once, and
    // horizontal edges are not counted.
    const bool up = A.y <= py && py < B.y;
    const bool down = B.y <= py && py < A.y;
    if (!up && !down) continue;
    double s = (A.x - px) * (B.y - py) - (A.y - py) * (B.x - px);
    // After the flip, s is positive when the edge passes P on the +x side, whichever way it runs.
    if (down) s = -s;
    if (s == 0.0) return kPolygonBoundary;
    if (s > 0.0) w += up ? 1 : -1;
  }
  if (near) return w != 0 ? kPolygonBoundary : kPolygonNearOutside;
  return w != 0 ? kPolygonInside : kPolygonOutside;
}

bool PointInPolygonXY(const double* P, int n, const geo_point_s* polygon, double tolerance) {
  int code = PointPolygonRelationXY(P, n, polygon, tolerance);
  return code == kPolygonInside ||
         (tolerance > 0.0 && (code == kPolygonBoundary || code == kPolygonNearOutside));
}

bool PointInPolygon(const geo_point_s* P, int n, const geo_point_s* polygon, double tolerance) {
  if (!P || !polygon || n <= 0) return false;
  geo_point_s X, Y, Z;
  if (!PolygonFrame(n, polygon, &X, &Y, &Z)) return false;
  geo_point_s* mapped = new (std::nothrow) geo_point_s[n];
  if (!mapped) return false;
  auto dot = [](const geo_point_s& a, const geo_point_s& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
  // No origin is subtracted from either the polygon or P, so both carry the same offset and their
  // relative position holds.
  for (int i = 0; i < n; ++i) mapped[i] = geo_point_s(dot(X, polygon[i]), dot(Y, polygon[i]), 0.0);
  const double p[2] = {dot(X, *P), dot(Y, *P)};
  bool in = PointInPolygonXY(p, n, mapped, tolerance);
  delete[] mapped;
  return in;
}

bool PointInPolygon(const geo_point_s* P, const std::vector<geo_point_s>& polygon, double tolerance) {
  return PointInPolygon(P, static_cast<int>(polygon.size()), polygon.data(), tolerance);
}

}  // namespace geometry
