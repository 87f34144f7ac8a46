// The clash rule of the physical check: parts a request made or changed against every other part's material.
#include "hostsim/model_check_clash.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "hostsim/host_conventions.h"
#include "hostsim/model_check_allowances.h"
#include "hostsim/request_report.h"

namespace hostsim {

namespace {

struct Box {
  Vec lo, hi;
  bool empty = true;
};

Box box_of(const std::vector<Vec>& corners) {
  Box b;
  for (const Vec& v : corners) {
    if (b.empty) {
      b.lo = b.hi = v;
      b.empty = false;
      continue;
    }
    b.lo = Vec(std::min(b.lo.x, v.x), std::min(b.lo.y, v.y), std::min(b.lo.z, v.z));
    b.hi = Vec(std::max(b.hi.x, v.x), std::max(b.hi.y, v.y), std::max(b.hi.z, v.z));
  }
  return b;
}

// Boxes that share more than a face (touching boxes share no material).
bool boxes_overlap(const Box& a, const Box& b) {
  const double t = 1e-6;
  return !a.empty && !b.empty && a.lo.x < b.hi.x - t && b.lo.x < a.hi.x - t && a.lo.y < b.hi.y - t &&
         b.lo.y < a.hi.y - t && a.lo.z < b.hi.z - t && b.lo.z < a.hi.z - t;
}

// A solid's pieces with their corners' boxes.
struct Pieces {
  std::vector<const ConvexPiece*> pieces;
  std::vector<Box> boxes;
  Box all;
};

Pieces pieces_of(const Solid& s) {
  Pieces p;
  std::vector<Vec> corners;
  for (const ConvexPiece& piece : s.pieces) {
    const std::vector<Vec> v = piece_vertices(piece);
    if (v.empty()) continue;
    p.pieces.push_back(&piece);
    p.boxes.push_back(box_of(v));
    corners.insert(corners.end(), v.begin(), v.end());
  }
  p.all = box_of(corners);
  return p;
}

// The material two convex pieces share, and its thinnest width across the face normals of both.
struct Shared {
  ConvexPiece piece;
  std::vector<Vec> corners;
  double depth = 0;
};

Shared shared_material(const ConvexPiece& a, const ConvexPiece& b) {
  Shared s;
  s.piece.planes = a.planes;
  s.piece.planes.insert(s.piece.planes.end(), b.planes.begin(), b.planes.end());
  s.corners = piece_vertices(s.piece);
  if (s.corners.size() < 4) {
    s.corners.clear();
    return s;
  }
  double depth = std::numeric_limits<double>::infinity();
  for (const HalfSpace& h : s.piece.planes) {
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const Vec& v : s.corners) {
      lo = std::min(lo, dot(h.n, v));
      hi = std::max(hi, dot(h.n, v));
    }
    depth = std::min(depth, hi - lo);
  }
  s.depth = depth;
  return s;
}

Vec middle(const std::vector<Vec>& corners) {
  Vec sum(0, 0, 0);
  for (const Vec& v : corners) sum = sum + v;
  return corners.empty() ? sum : sum * (1.0 / static_cast<double>(corners.size()));
}

double pieces_depth(const Pieces& a, const Pieces& b, Vec* where, std::vector<Shared>* all = nullptr) {
  double deepest = 0;
  if (!boxes_overlap(a.all, b.all)) return 0;
  for (size_t i = 0; i < a.pieces.size(); ++i)
    for (size_t j = 0; j < b.pieces.size(); ++j) {
      if (!boxes_overlap(a.boxes[i], b.boxes[j])) continue;
      Shared s = shared_material(*a.pieces[i], *b.pieces[j]);
      if (s.corners.empty() || s.depth <= 0) continue;
      if (s.depth > deepest) {
        deepest = s.depth;
        if (where) *where = middle(s.corners);
      }
      if (all) all->push_back(std::move(s));
    }
  return deepest;
}

std::string clash_mm(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", std::fabs(v) < 0.05 ? 0.0 : v);
  return buf;
}

std::string clash_point_text(const Vec& p) {
  return "(" + clash_mm(p.x) + ", " + clash_mm(p.y) + ", " + clash_mm(p.z) + ")";
}

// The distance from the shared material to a point set's segments (a bolt's shaft, a weld's seam).
double material_segment_distance(const Shared& s, Vec a, Vec b) {
  Solid one;
  one.pieces.push_back(s.piece);
  return segment_distance(one, a, b);
}

// True when every corner of the shared material lies within one hole of a holes-only group: the part that does
// not carry the holes passes through one of them (a rod or tie through the hole made for it). The hole's reach
// across its axis is half its diameter (the bolt's when none is given) plus half the longer slot.
bool inside_a_hole(const BoltGroup& g, const Shared& s) {
  if (norm(g.axis) < 1e-9 || s.corners.empty()) return false;
  const double reach = std::max(g.hole, g.diameter) / 2 + std::max(g.slot1, g.slot2) / 2;
  if (!(reach > 0)) return false;
  const Vec u = unit(g.axis);
  for (const Vec& c : g.positions) {
    bool all = true;
    for (const Vec& v : s.corners) {
      const Vec d = v - c;
      if (norm(d - u * dot(d, u)) > reach + 1e-6) {
        all = false;
        break;
      }
    }
    if (all) return true;
  }
  return false;
}

bool lists(const std::vector<int>& parts, int id) { return std::find(parts.begin(), parts.end(), id) != parts.end(); }

// The distance from point p to the segment from a to b.
double point_segment_distance(Vec p, Vec a, Vec b) {
  const Vec ab = b - a;
  const double len2 = dot(ab, ab);
  const double t = len2 > 0 ? std::clamp(dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
  return norm(p - (a + ab * t));
}

// What of the request may join or shape a pair of parts at a contact.
class Joins {
 public:
  Joins(const Model& m, const RunRecord& r) {
    for (const std::vector<int>* list : {&r.made, &r.changed})
      for (int id : *list) {
        if (auto g = m.bolt_groups().find(id); g != m.bolt_groups().end() && g->second.kind != kHolesOnlyKind)
          groups_.push_back(&g->second);
        if (auto w = m.welds().find(id); w != m.welds().end()) welds_.push_back(&w->second);
        if (const PartSubObject* sub = m.subobject(id)) subs_.push_back(sub);
      }
    // A hole is no material, whoever made it: every holes-only group of the model counts.
    for (const auto& kv : m.bolt_groups())
      if (kv.second.kind == kHolesOnlyKind) holes_.push_back(&kv.second);
  }

  // True when the shared material lies around the shafts of bolt groups that list both parts: every corner of it
  // within one bolt diameter (a washer's reach) of a shaft. Plies bear on each other only there; shared material
  // that reaches beyond, such as a section nested into another's wall along its length, is a clash however many
  // bolts pass through it.
  bool around_shafts(int a, int b, const Shared& s) const {
    bool any = false;
    for (const Vec& v : s.corners) {
      bool near = false;
      for (const BoltGroup* g : groups_) {
        if (!lists(g->parts, a) || !lists(g->parts, b)) continue;
        const Vec half = unit(g->axis) * (g->length / 2);
        for (const Vec& c : g->positions)
          if (point_segment_distance(v, c - half, c + half) <= g->diameter) {
            near = true;
            break;
          }
        if (near) break;
      }
      if (!near) return false;
      any = true;
    }
    return any;
  }

  // True when the request fitted, cut, bolted, welded or joined parts a and b where they share `s`.
  bool excuses(int a, int b, const Shared& s) const {
    auto pair_is = [&](int p, int q) { return (p == a && q == b) || (p == b && q == a); };
    for (const PartSubObject* sub : subs_) {
      if (sub->part != a && sub->part != b) continue;
      if (sub->type == kObjUnion && pair_is(sub->part, sub->other)) return true;
      if (sub->type == kObjPartCut) {
        if (pair_is(sub->part, sub->other)) return true;
        // A cutter removes the material it holds: the contact is allowed where every corner of the shared
        // material lies in the cutter, give or take the allowance, not merely where the cutter reaches it.
        bool inside = !s.corners.empty();
        for (const Vec& v : s.corners)
          if (segment_distance(sub->solid, v, v) > kCheckClash) {
            inside = false;
            break;
          }
        if (inside) return true;
      }
      if (sub->type == kObjFitting || sub->type == kObjLineCut) {
        const Vec n = cross(sub->frame[1] - sub->frame[0], sub->frame[2] - sub->frame[0]);
        if (norm(n) < 1e-9) continue;
        const Vec u = unit(n);
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        for (const Vec& v : s.corners) {
          lo = std::min(lo, dot(u, v - sub->frame[0]));
          hi = std::max(hi, dot(u, v - sub->frame[0]));
        }
        // The fitted or cut end bears on the other part across the plane only: shared material that reaches
        // further from the plane than the allowance is the part running into the other past its end.
        if (lo >= -kCheckClash && hi <= kCheckClash) return true;
      }
    }
    for (const BoltGroup* g : holes_)
      if (lists(g->parts, a) != lists(g->parts, b) && inside_a_hole(*g, s)) return true;
    if (around_shafts(a, b, s)) return true;
    for (const Weld* w : welds_) {
      if (!pair_is(w->main_part, w->secondary_part)) continue;
      const double reach = std::max(0.0, w->size) + kCheckNear;
      if (w->points.size() == 1 && material_segment_distance(s, w->points[0], w->points[0]) <= reach) return true;
      for (size_t i = 1; i < w->points.size(); ++i)
        if (material_segment_distance(s, w->points[i - 1], w->points[i]) <= reach) return true;
    }
    return false;
  }

 private:
  std::vector<const BoltGroup*> groups_;
  std::vector<const BoltGroup*> holes_;  // every holes-only group of the model
  std::vector<const Weld*> welds_;
  std::vector<const PartSubObject*> subs_;
};

}  // namespace

double clash_depth(const Solid& a, const Solid& b, Vec* where) {
  return pieces_depth(pieces_of(a), pieces_of(b), where);
}

std::vector<SharedMaterial> shared_materials(const Solid& a, const Solid& b) {
  std::vector<Shared> all;
  pieces_depth(pieces_of(a), pieces_of(b), nullptr, &all);
  std::vector<SharedMaterial> out;
  for (Shared& s : all) {
    SharedMaterial m{std::move(s.corners), {}, s.depth};
    for (const HalfSpace& h : s.piece.planes) m.normals.push_back(h.n);
    out.push_back(std::move(m));
  }
  return out;
}

std::vector<CheckFinding> clash_rule(const Model& m, const RunRecord& r, int request, const std::set<int>& earlier) {
  std::vector<CheckFinding> out;
  // A request that ended failed (status 2) was stopped by a refusal the user is shown: the parts it made itself stay
  // as the refusal left them, unfinished and not reported as done, so they are not measured; what its sub-joints
  // made, and what it changed, is.
  std::set<int> left;
  if (auto run = m.joints().find(r.object); run != m.joints().end() && run->second.status == kCheckFailedStatus)
    left.insert(run->second.created.begin(), run->second.created.end());
  std::vector<int> own;  // the parts the request made or changed, each once
  for (const std::vector<int>* list : {&r.made, &r.changed})
    for (int id : *list)
      if (m.part(id) && !(list == &r.made && left.count(id)) && std::find(own.begin(), own.end(), id) == own.end())
        own.push_back(id);
  if (own.empty()) return out;
  std::map<int, Solid> solids;
  std::map<int, Pieces> pieces;
  auto of = [&](int id) -> const Pieces& {
    auto it = pieces.find(id);
    if (it != pieces.end()) return it->second;
    const Solid& s = solids.emplace(id, m.part_solid(id)).first->second;
    return pieces.emplace(id, pieces_of(s)).first->second;
  };
  const Joins joins(m, r);
  std::set<std::pair<int, int>> done;
  for (int id : own) {
    const Pieces& mine = of(id);
    for (const auto& kv : m.parts()) {
      const int other = kv.first;
      if (earlier.count(other) && std::find(own.begin(), own.end(), other) == own.end()) continue;
      if (other == id || !done.insert({std::min(id, other), std::max(id, other)}).second) continue;
      const Pieces& theirs = of(other);
      if (!boxes_overlap(mine.all, theirs.all)) continue;
      std::vector<Shared> shared;
      pieces_depth(mine, theirs, nullptr, &shared);
      // The deepest contact no rule allows is the clash; where every contact is allowed, the deepest of them is
      // printed as allowed, with its rule.
      const Shared* worst = nullptr;
      const Shared* deepest_allowed = nullptr;
      const ClashAllowance* allowed_by = nullptr;
      for (const Shared& s : shared) {
        if (s.depth <= kCheckClash || joins.excuses(id, other, s)) continue;
        if (const ClashAllowance* a = clash_allowance_for(m, {id, other, s.corners, s.depth})) {
          if (!deepest_allowed || s.depth > deepest_allowed->depth) {
            deepest_allowed = &s;
            allowed_by = a;
          }
        } else if (!worst || s.depth > worst->depth) {
          worst = &s;
        }
      }
      const Shared* shown = worst ? worst : deepest_allowed;
      if (!shown) continue;
      CheckFinding f{request, "clash",
                     object_name(m, id) + " runs " + clash_mm(shown->depth) + " mm into " + object_name(m, other) +
                         " at " + clash_point_text(middle(shown->corners))};
      if (!worst) f.allowed = allowed_by->rule;
      out.push_back(f);
    }
  }
  return out;
}

}  // namespace hostsim
