// Ear clipping over a simple polygon in either orientation.
#include "hostsim/polygon_split.h"

#include <cmath>

namespace hostsim {

namespace {

// Twice the signed area of the triangle o, a, b in the y-z plane: positive when it runs
// counter-clockwise.
double cross2(const Point2& o, const Point2& a, const Point2& b) {
  return (a.y - o.y) * (b.z - o.z) - (a.z - o.z) * (b.y - o.y);
}

// Expects a counter-clockwise triangle. A point on an edge counts as inside, so a vertex touching
// a candidate ear blocks it.
bool in_triangle(const Point2& p, const Point2& a, const Point2& b, const Point2& c) {
  return cross2(a, b, p) >= -1e-12 && cross2(b, c, p) >= -1e-12 && cross2(c, a, p) >= -1e-12;
}

}  // namespace

std::vector<std::array<int, 3>> split_into_triangles(const std::vector<Point2>& poly) {
  std::vector<std::array<int, 3>> out;
  int n = static_cast<int>(poly.size());
  if (n < 3) return out;
  double area = 0;
  for (int i = 0; i < n; ++i) area += poly[i].y * poly[(i + 1) % n].z - poly[(i + 1) % n].y * poly[i].z;
  if (std::fabs(area) < 1e-9) return out;
  std::vector<int> idx;
  // A clockwise polygon has a negative area and is walked backwards, so the clipping below can
  // take every left turn as convex.
  for (int i = 0; i < n; ++i) idx.push_back(area > 0 ? i : n - 1 - i);
  int guard = 0;
  while (idx.size() > 3 && guard < 10000) {
    ++guard;
    bool clipped = false;
    int m = static_cast<int>(idx.size());
    for (int i = 0; i < m; ++i) {
      int a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
      double cr = cross2(poly[a], poly[b], poly[c]);
      // A right turn is a reflex corner and cannot be an ear; one within the tolerance of zero is
      // straight and is dropped without a triangle.
      if (cr <= 1e-12) {
        if (std::fabs(cr) <= 1e-12) {
          // A straight vertex adds nothing.
          idx.erase(idx.begin() + i);
          clipped = true;
          break;
        }
        continue;
      }
      bool ear = true;
      for (int k : idx) {
        if (k == a || k == b || k == c) continue;
        if (in_triangle(poly[k], poly[a], poly[b], poly[c])) {
          ear = false;
          break;
        }
      }
      if (!ear) continue;
      out.push_back({a, b, c});
      // The indices and m are stale after the removal, so the scan starts anew.
      idx.erase(idx.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) return {};  // not a simple polygon
  }
  if (idx.size() == 3 && cross2(poly[idx[0]], poly[idx[1]], poly[idx[2]]) > 1e-12) out.push_back({idx[0], idx[1], idx[2]});
  return out;
}

}  // namespace hostsim
