// Convex-piece solids: corners, edges, line clipping and booleans by half-space splitting.
#include "hostsim/solid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hostsim {

namespace {

constexpr double kInsideTol = 1e-6;  // mm
// A face whose normal is this near square to a line (the cosine between them) runs along the line. A face built
// from points a million millimetres out carries its normal to about 1e-10: a line that lies in such a face (a bolt
// along a plate's face) would otherwise meet it, at some arbitrary place, and lose the piece.
constexpr double kAlongTol = 1e-9;

bool solve3(const HalfSpace& a, const HalfSpace& b, const HalfSpace& c, Vec* out) {
  Vec bc = cross(b.n, c.n);
  double det = dot(a.n, bc);
  if (std::fabs(det) < 1e-9) return false;
  Vec p = (a.d * bc + b.d * cross(c.n, a.n) + c.d * cross(a.n, b.n)) * (1.0 / det);
  *out = p;
  return true;
}

bool inside_all(const ConvexPiece& piece, Vec p, double tol) {
  for (const HalfSpace& h : piece.planes)
    if (dot(h.n, p) - h.d > tol) return false;
  return true;
}

HalfSpace flipped(const HalfSpace& h) { return {neg(h.n), -h.d}; }

}  // namespace

HalfSpace plane_through(Vec point, Vec outward_normal) {
  Vec n = unit(outward_normal);
  return {n, dot(n, point)};
}

std::vector<Vec> piece_vertices(const ConvexPiece& piece) {
  std::vector<Vec> out;
  const auto& pl = piece.planes;
  for (size_t i = 0; i < pl.size(); ++i)
    for (size_t j = i + 1; j < pl.size(); ++j)
      for (size_t k = j + 1; k < pl.size(); ++k) {
        Vec p;
        if (!solve3(pl[i], pl[j], pl[k], &p)) continue;
        if (!inside_all(piece, p, kInsideTol)) continue;
        bool dup = false;
        for (const Vec& q : out)
          if (norm(q - p) < 1e-6) {
            dup = true;
            break;
          }
        if (!dup) out.push_back(p);
      }
  return out;
}

bool piece_is_solid(const ConvexPiece& piece) {
  std::vector<Vec> v = piece_vertices(piece);
  if (v.size() < 4) return false;
  // Some corner must stand off the plane of three non-collinear others.
  for (size_t i = 1; i < v.size(); ++i)
    for (size_t j = i + 1; j < v.size(); ++j) {
      Vec n = cross(v[i] - v[0], v[j] - v[0]);
      if (norm(n) < 1e-6) continue;
      n = unit(n);
      for (const Vec& q : v)
        if (std::fabs(dot(n, q - v[0])) > 1e-6) return true;
      return false;
    }
  return false;
}

std::vector<std::pair<Vec, Vec>> piece_edges(const ConvexPiece& piece) {
  std::vector<Vec> v = piece_vertices(piece);
  std::vector<std::vector<int>> on(v.size());
  for (size_t i = 0; i < v.size(); ++i)
    for (size_t k = 0; k < piece.planes.size(); ++k)
      if (std::fabs(dot(piece.planes[k].n, v[i]) - piece.planes[k].d) < 1e-5) on[i].push_back(static_cast<int>(k));
  std::vector<std::pair<Vec, Vec>> edges;
  for (size_t i = 0; i < v.size(); ++i)
    for (size_t j = i + 1; j < v.size(); ++j) {
      // Two corners form an edge when they share two faces with different normals and no third corner
      // lies between them on that line.
      std::vector<int> common;
      for (int a : on[i])
        if (std::find(on[j].begin(), on[j].end(), a) != on[j].end()) common.push_back(a);
      bool edge = false;
      for (size_t a = 0; a < common.size() && !edge; ++a)
        for (size_t b = a + 1; b < common.size() && !edge; ++b)
          if (norm(cross(piece.planes[common[a]].n, piece.planes[common[b]].n)) > 1e-6) edge = true;
      if (!edge) continue;
      Vec d = v[j] - v[i];
      double L2 = dot(d, d);
      bool blocked = false;
      for (size_t k = 0; k < v.size() && !blocked; ++k) {
        if (k == i || k == j) continue;
        double t = dot(v[k] - v[i], d) / L2;
        if (t > 1e-9 && t < 1 - 1e-9 && norm(v[i] + d * t - v[k]) < 1e-6) blocked = true;
      }
      if (!blocked) edges.push_back({v[i], v[j]});
    }
  return edges;
}

std::pair<double, double> extent_along(const Solid& solid, Vec dir) {
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  for (const ConvexPiece& piece : solid.pieces)
    for (const Vec& v : piece_vertices(piece)) {
      lo = std::min(lo, dot(dir, v));
      hi = std::max(hi, dot(dir, v));
    }
  return {lo, hi};
}

std::vector<std::pair<double, double>> line_intervals(const Solid& solid, Vec p, Vec dir) {
  std::vector<std::pair<double, double>> iv;
  double len = norm(dir);
  if (len < 1e-12) return iv;
  for (const ConvexPiece& piece : solid.pieces) {
    double t0 = -std::numeric_limits<double>::infinity(), t1 = std::numeric_limits<double>::infinity();
    bool empty = false;
    for (const HalfSpace& h : piece.planes) {
      double den = dot(h.n, dir), num = h.d - dot(h.n, p);
      if (std::fabs(den) < kAlongTol * len) {
        if (num < -kInsideTol) {
          empty = true;
          break;
        }
        continue;
      }
      double t = num / den;
      if (den > 0)
        t1 = std::min(t1, t);
      else
        t0 = std::max(t0, t);
    }
    // An unbounded interval means an unclosed piece; a solid piece never gives one.
    if (empty || !std::isfinite(t0) || !std::isfinite(t1) || (t1 - t0) * len < 1e-9) continue;
    iv.push_back({t0, t1});
  }
  std::sort(iv.begin(), iv.end());
  std::vector<std::pair<double, double>> merged;
  for (const auto& x : iv) {
    if (!merged.empty() && x.first <= merged.back().second + 1e-6 / len)
      merged.back().second = std::max(merged.back().second, x.second);
    else
      merged.push_back(x);
  }
  return merged;
}

Solid clip(const Solid& a, const HalfSpace& h) {
  Solid out;
  for (const ConvexPiece& p : a.pieces) {
    ConvexPiece q = p;
    q.planes.push_back(h);
    if (piece_is_solid(q)) out.pieces.push_back(q);
  }
  return out;
}

Solid subtract(const Solid& a, const Solid& b) {
  Solid cur = a;
  for (const ConvexPiece& cutter : b.pieces) {
    Solid next;
    for (const ConvexPiece& p : cur.pieces) {
      ConvexPiece both = p;
      both.planes.insert(both.planes.end(), cutter.planes.begin(), cutter.planes.end());
      if (!piece_is_solid(both)) {
        next.pieces.push_back(p);
        continue;
      }
      // p minus the cutter: the parts of p outside each cutter face, inside the faces before it.
      ConvexPiece inside_so_far = p;
      for (const HalfSpace& f : cutter.planes) {
        ConvexPiece outside = inside_so_far;
        outside.planes.push_back(flipped(f));
        if (piece_is_solid(outside)) next.pieces.push_back(outside);
        inside_so_far.planes.push_back(f);
      }
    }
    cur = next;
  }
  return cur;
}

// ---- distances ----
// The nearest point of a convex piece lies inside one of its faces, on an edge or at a corner; between two
// pieces that do not overlap, the nearest pair is a corner of one and the other piece, or an edge of each.

namespace {

struct PieceShape {
  const ConvexPiece* piece;
  std::vector<std::pair<Vec, Vec>> edges;
  std::vector<Vec> corners;
};

std::vector<PieceShape> shapes_of(const Solid& solid) {
  std::vector<PieceShape> out;
  for (const ConvexPiece& p : solid.pieces) out.push_back({&p, piece_edges(p), piece_vertices(p)});
  return out;
}

Vec nearest_on_segment(Vec p, Vec a, Vec b) {
  const Vec d = b - a;
  const double L2 = dot(d, d);
  if (L2 < 1e-18) return a;
  return a + d * std::clamp(dot(p - a, d) / L2, 0.0, 1.0);
}

double shape_point_distance(const PieceShape& s, Vec p) {
  if (inside_all(*s.piece, p, kInsideTol)) return 0.0;
  double best = std::numeric_limits<double>::infinity();
  for (const HalfSpace& h : s.piece->planes) {
    const double out = dot(h.n, p) - h.d;
    if (out <= 0) continue;
    const Vec foot = p - h.n * out;
    if (inside_all(*s.piece, foot, kInsideTol)) best = std::min(best, out);
  }
  for (const auto& e : s.edges) best = std::min(best, norm(p - nearest_on_segment(p, e.first, e.second)));
  for (const Vec& c : s.corners) best = std::min(best, norm(p - c));
  return best;
}

// The distance from a point moving along a segment to a convex piece is convex in the segment's parameter.
double shape_segment_distance(const PieceShape& s, Vec a, Vec b) {
  double lo = 0, hi = 1;
  for (int i = 0; i < 100 && (hi - lo) * norm(b - a) > 1e-7; ++i) {
    const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (shape_point_distance(s, a + (b - a) * m1) <= shape_point_distance(s, a + (b - a) * m2))
      hi = m2;
    else
      lo = m1;
  }
  return std::min(
      {shape_point_distance(s, a + (b - a) * ((lo + hi) / 2)), shape_point_distance(s, a), shape_point_distance(s, b)});
}

double shapes_distance(const PieceShape& a, const PieceShape& b) {
  ConvexPiece both = *a.piece;
  both.planes.insert(both.planes.end(), b.piece->planes.begin(), b.piece->planes.end());
  if (piece_is_solid(both)) return 0.0;
  double best = std::numeric_limits<double>::infinity();
  for (const Vec& c : a.corners) best = std::min(best, shape_point_distance(b, c));
  for (const Vec& c : b.corners) best = std::min(best, shape_point_distance(a, c));
  for (const auto& e : a.edges)
    for (const auto& f : b.edges) best = std::min(best, segments_distance(e.first, e.second, f.first, f.second));
  return best;
}

}  // namespace

double segments_distance(Vec p1, Vec q1, Vec p2, Vec q2) {
  const Vec d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const double a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
  double s = 0, t = 0;
  if (a < 1e-18 && e < 1e-18) return norm(r);
  if (a < 1e-18) {
    t = std::clamp(f / e, 0.0, 1.0);
  } else {
    const double c = dot(d1, r);
    if (e < 1e-18) {
      s = std::clamp(-c / a, 0.0, 1.0);
    } else {
      const double b = dot(d1, d2), den = a * e - b * b;
      s = den > 1e-18 ? std::clamp((b * f - c * e) / den, 0.0, 1.0) : 0.0;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0, 1.0);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0, 1.0);
      }
    }
  }
  return norm((p1 + d1 * s) - (p2 + d2 * t));
}

double point_distance(const Solid& solid, Vec p) {
  double best = std::numeric_limits<double>::infinity();
  for (const PieceShape& s : shapes_of(solid)) best = std::min(best, shape_point_distance(s, p));
  return best;
}

double segment_distance(const Solid& solid, Vec a, Vec b) {
  double best = std::numeric_limits<double>::infinity();
  for (const PieceShape& s : shapes_of(solid)) best = std::min(best, shape_segment_distance(s, a, b));
  return best;
}

double solid_distance(const Solid& a, const Solid& b) {
  const std::vector<PieceShape> sa = shapes_of(a), sb = shapes_of(b);
  double best = std::numeric_limits<double>::infinity();
  for (const PieceShape& x : sa)
    for (const PieceShape& y : sb) best = std::min(best, shapes_distance(x, y));
  return best;
}

}  // namespace hostsim
