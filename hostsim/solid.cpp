// Convex-piece solids: corners, edges, line clipping and booleans by half-space splitting.
#include "hostsim/solid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hostsim {

namespace {

constexpr double kInsideTol = 1e-6;  // mm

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

std::vector<std::pair<double, double>> line_intervals(const Solid& solid, Vec p, Vec dir) {
  std::vector<std::pair<double, double>> iv;
  double len = norm(dir);
  if (len < 1e-12) return iv;
  for (const ConvexPiece& piece : solid.pieces) {
    double t0 = -std::numeric_limits<double>::infinity(), t1 = std::numeric_limits<double>::infinity();
    bool empty = false;
    for (const HalfSpace& h : piece.planes) {
      double den = dot(h.n, dir), num = h.d - dot(h.n, p);
      if (std::fabs(den) < 1e-12 * len) {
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

}  // namespace hostsim
