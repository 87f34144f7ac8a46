// The physical rules of hostsim's check on what one request made or changed, and the record of what that is.
#include "hostsim/model_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <set>

#include "hostsim/host_conventions.h"
#include "hostsim/model_check_bearing.h"
#include "hostsim/model_check_plies.h"
#include "hostsim/model_twins.h"

namespace hostsim {

namespace {

std::string mm(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", std::fabs(v) < 0.05 ? 0.0 : v);
  return buf;
}

// A size as given: 12, 51.2.
std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", std::round(v * 10) / 10);
  return buf;
}

std::string point_text(const Vec& p) {
  return "(" + mm(p.x) + ", " + mm(p.y) + ", " + mm(p.z) + ")";
}

// Whether a run changed an object is told within kCheckSameShape: a joint run again over what it made computes the
// same places afresh, and on a turned model the arithmetic lands a few nanometres off (a fitting plane 5e-9 mm
// away), which is no change.
bool same_point(const Vec& a, const Vec& b) { return norm(a - b) <= kCheckSameShape; }

bool same_points(const std::vector<Vec>& a, const std::vector<Vec>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), same_point);
}

bool same_length(double a, double b) { return std::fabs(a - b) <= kCheckSameShape; }

// The farthest two of the part's points lie apart: a member's length, a plate's diagonal.
double part_reach(const Part& p) {
  double reach = 0;
  for (size_t i = 0; i < p.points.size(); ++i)
    for (size_t j = i + 1; j < p.points.size(); ++j) reach = std::max(reach, norm(p.points[i] - p.points[j]));
  return reach;
}

// Two fitting planes are the same when each point of one lies within kCheckSameShape of the other plane and their
// normals part by at most kCheckSameShape over the part's reach (so the planes meet the part at the same place
// anywhere along it).
bool same_plane(const PlaneCut& a, const PlaneCut& b, double reach) {
  if (std::equal(a.p, a.p + 3, b.p, [](const Vec& u, const Vec& v) { return u.x == v.x && u.y == v.y && u.z == v.z; }))
    return true;
  const Vec na = cross(a.p[1] - a.p[0], a.p[2] - a.p[0]), nb = cross(b.p[1] - b.p[0], b.p[2] - b.p[0]);
  if (norm(na) < 1e-12 || norm(nb) < 1e-12) return std::equal(a.p, a.p + 3, b.p, same_point);
  const Vec ua = unit(na), ub = unit(nb);
  if (norm(cross(ua, ub)) * std::max(reach, 1.0) > kCheckSameShape) return false;
  for (const Vec& q : b.p)
    if (std::fabs(dot(ua, q - a.p[0])) > kCheckSameShape) return false;
  for (const Vec& q : a.p)
    if (std::fabs(dot(ub, q - b.p[0])) > kCheckSameShape) return false;
  return true;
}

bool same_part(const Part& a, const Part& b) {
  if (a.profile != b.profile || a.name != b.name || !same_points(a.points, b.points)) return false;
  const Placement &p = a.pos, &q = b.pos;
  if (!same_length(p.dx1, q.dx1) || !same_length(p.dy1, q.dy1) || !same_length(p.dz1, q.dz1) ||
      !same_length(p.dx2, q.dx2) || !same_length(p.dy2, q.dy2) || !same_length(p.dz2, q.dz2) ||
      p.in_plane != q.in_plane || !same_length(p.dly, q.dly) || p.rotation != q.rotation ||
      std::fabs(p.drot - q.drot) > 1e-6 || p.depth != q.depth || !same_length(p.dlz, q.dlz))
    return false;
  if (a.plane_cuts.size() != b.plane_cuts.size() || a.cuts.size() != b.cuts.size() ||
      a.unions.size() != b.unions.size())
    return false;
  const double reach = part_reach(a);
  for (size_t i = 0; i < a.plane_cuts.size(); ++i)
    if (!same_plane(a.plane_cuts[i], b.plane_cuts[i], reach)) return false;
  return true;
}

// The same bolt direction: the two axes part by at most kCheckSameShape over the bolt's length.
bool same_axis(const Vec& a, const Vec& b, double length) {
  if (a.x == b.x && a.y == b.y && a.z == b.z) return true;
  if (norm(a) < 1e-12 || norm(b) < 1e-12 || dot(a, b) <= 0) return false;
  return norm(cross(unit(a), unit(b))) * std::max(length, 1.0) <= kCheckSameShape;
}

bool same_bolts(const BoltGroup& a, const BoltGroup& b) {
  return a.standard == b.standard && a.diameter == b.diameter && a.length == b.length && a.parts == b.parts &&
         same_points(a.positions, b.positions) && same_axis(a.axis, b.axis, a.length);
}

bool same_weld(const Weld& a, const Weld& b) {
  return a.main_part == b.main_part && a.secondary_part == b.secondary_part && same_points(a.points, b.points);
}

// What the joint or macro object made, with what its sub-joints made, in the order made.
void collect_made(const Model& m, int object, std::vector<int>* made, int depth = 0) {
  auto j = m.joints().find(object);
  if (j == m.joints().end() || depth > 32) return;
  for (int id : j->second.created) {
    made->push_back(id);
    if (m.joints().count(id)) collect_made(m, id, made, depth + 1);
  }
}

void add_part(const Model& m, int id, std::vector<int>* ids) {
  if (m.part(id) && std::find(ids->begin(), ids->end(), id) == ids->end()) ids->push_back(id);
}

// The twins of the parts a joint or detail connects: the host answers them to the run, which builds onto them.
void add_twins(const Model& m, std::vector<int>* ids) {
  const std::vector<int> named = *ids;
  for (int id : named) add_part(m, known_twin(m, id), ids);
}

// The parts joined to a part by a union, either way round: a union makes them one part.
void add_united_parts(const Model& m, int id, std::vector<int>* ids) {
  if (const Part* p = m.part(id))
    for (const auto& u : p->unions) add_part(m, u.first, ids);
  for (const auto& kv : m.parts())
    for (const auto& u : kv.second.unions)
      if (u.first == id) add_part(m, kv.first, ids);
}

// The solids the rules measure, each made once.
class Solids {
 public:
  explicit Solids(const Model& m) : m_(m) {}
  const Solid& of(int id) {
    auto it = solids_.find(id);
    if (it == solids_.end()) it = solids_.emplace(id, m_.part_solid(id)).first;
    return it->second;
  }
  // The box of the solid's corners: lo, hi.
  const std::pair<Vec, Vec>& box(int id) {
    auto it = boxes_.find(id);
    if (it != boxes_.end()) return it->second;
    const double inf = std::numeric_limits<double>::infinity();
    Vec lo(inf, inf, inf), hi(-inf, -inf, -inf);
    for (const ConvexPiece& piece : of(id).pieces)
      for (const Vec& v : piece_vertices(piece)) {
        lo = Vec(std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z));
        hi = Vec(std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z));
      }
    return boxes_.emplace(id, std::make_pair(lo, hi)).first->second;
  }
  // A distance no larger than the solids' (that of their boxes).
  double lower_bound(int a, int b) {
    const auto &A = box(a), &B = box(b);
    auto gap = [](double lo1, double hi1, double lo2, double hi2) { return std::max({0.0, lo2 - hi1, lo1 - hi2}); };
    const Vec g(gap(A.first.x, A.second.x, B.first.x, B.second.x), gap(A.first.y, A.second.y, B.first.y, B.second.y),
                gap(A.first.z, A.second.z, B.first.z, B.second.z));
    return std::isfinite(norm(g)) ? norm(g) : std::numeric_limits<double>::infinity();
  }

 private:
  const Model& m_;
  std::map<int, Solid> solids_;
  std::map<int, std::pair<Vec, Vec>> boxes_;
};

// The nearest of the candidates to the part, and how far: within `enough` ends the search early.
std::pair<int, double> nearest_part(Solids& solids, int id, const std::vector<int>& candidates, double enough) {
  std::vector<std::pair<double, int>> order;
  for (int c : candidates)
    if (c != id) order.push_back({solids.lower_bound(id, c), c});
  std::sort(order.begin(), order.end());
  std::pair<int, double> best{0, std::numeric_limits<double>::infinity()};
  for (const auto& o : order) {
    if (o.first > best.second || best.second <= enough) break;
    const double d = solid_distance(solids.of(id), solids.of(o.second));
    if (d < best.second) best = {o.second, d};
  }
  return best;
}

// A round bar (a rope, a rod) whose line, carried on beyond one of its ends by at most kCheckEndFitting, meets
// the shaft of a bolt through one of the parts: the end fitting that the host does not model joins them.
bool held_by_end_fitting(const Model& m, int id, const std::vector<int>& parts) {
  Profile prof;
  PartFrame f;
  if (!m.part_profile(id, &prof) || prof.type != kProfRound || !m.part_frame(id, &f)) return false;
  const Vec ends[2][2] = {{f.origin, f.origin - f.x * kCheckEndFitting},
                          {f.x_point, f.x_point + f.x * kCheckEndFitting}};
  for (const auto& kv : m.bolt_groups()) {
    const BoltGroup& g = kv.second;
    if (std::none_of(g.parts.begin(), g.parts.end(),
                     [&](int p) { return std::find(parts.begin(), parts.end(), p) != parts.end(); }))
      continue;
    const Vec a = unit(g.axis) * (g.length / 2);
    for (const Vec& c : g.positions)
      for (const auto& e : ends)
        if (segments_distance(e[0], e[1], c - a, c + a) <= (g.diameter + prof.width()) / 2) return true;
  }
  return false;
}

void bolt_rule(const Model& m, Solids& solids, const BoltGroup& g, int request, std::vector<CheckFinding>* out) {
  const Vec a = unit(g.axis);
  const double half = g.length / 2;
  for (int p : g.parts) {
    if (!m.part(p)) {
      out->push_back({request, "bolt",
                      object_name(m, g.id) + " lists part " + std::to_string(p) + ", which the model does not hold"});
      continue;
    }
    std::vector<int> missing;
    double least = std::numeric_limits<double>::infinity(), most = 0;
    for (size_t i = 0; i < g.positions.size(); ++i) {
      const Vec& c = g.positions[i];
      double inside = 0;
      for (const auto& iv : line_intervals(solids.of(p), c, a))
        inside += std::max(0.0, std::min(iv.second, half) - std::max(iv.first, -half));
      if (inside > kCheckShaftInside) continue;
      const double d = segment_distance(solids.of(p), c - a * half, c + a * half);
      missing.push_back(static_cast<int>(i + 1));
      least = std::min(least, d);
      most = std::max(most, d);
    }
    if (missing.empty()) continue;
    std::string which;
    for (int i : missing) which += (which.empty() ? "" : ", ") + std::to_string(i);
    const Vec& first = g.positions[missing[0] - 1];
    out->push_back({request, "bolt",
                    object_name(m, g.id) + ": the shaft" + (missing.size() > 1 ? "s" : "") + " of bolt" +
                        (missing.size() > 1 ? "s " : " ") + which + (missing.size() > 1 ? " (the first at " : " (at ") +
                        point_text(first) + ") miss" + (missing.size() > 1 ? " " : "es ") + object_name(m, p) + " by " +
                        mm(least) + (most - least >= 0.05 ? " to " + mm(most) : "") + " mm"});
  }
}

}  // namespace

std::string object_name(const Model& m, int id) {
  if (const Part* p = m.part(id))
    return "part " + std::to_string(id) + " (" + p->profile + (p->name.empty() ? "" : " " + p->name) + ")";
  auto g = m.bolt_groups().find(id);
  if (g != m.bolt_groups().end())
    return "bolt group " + std::to_string(id) + " (M" + number(g->second.diameter) + " L" + number(g->second.length) +
           ", " + std::to_string(g->second.positions.size()) + (g->second.positions.size() == 1 ? " bolt)" : " bolts)");
  if (m.welds().count(id)) return "weld " + std::to_string(id);
  return "object " + std::to_string(id);
}

RunRecord record_run(const Model& before, const Model& after, const Request& q, int object, size_t first_message) {
  RunRecord r;
  r.object = object;
  r.first_message = first_message;
  r.end_message = after.messages().size();
  collect_made(after, object, &r.made);
  const std::set<int> made(r.made.begin(), r.made.end());
  for (const auto& kv : before.parts())
    if (const Part* now = after.part(kv.first); now && !made.count(kv.first) && !same_part(kv.second, *now))
      r.changed.push_back(kv.first);
  for (const auto& kv : before.bolt_groups()) {
    auto now = after.bolt_groups().find(kv.first);
    if (now != after.bolt_groups().end() && !made.count(kv.first) && !same_bolts(kv.second, now->second))
      r.changed.push_back(kv.first);
  }
  for (const auto& kv : before.welds()) {
    auto now = after.welds().find(kv.first);
    if (now != after.welds().end() && !made.count(kv.first) && !same_weld(kv.second, now->second))
      r.changed.push_back(kv.first);
  }
  if (q.kind == Request::Joint) {
    add_part(after, q.primary, &r.connects);
    for (int id : q.secondaries) add_part(after, id, &r.connects);
    add_twins(after, &r.connects);
  } else if (q.kind == Request::Macro) {
    // Picked parts, and the parts that picked bolt groups go through.
    for (const MacroInput& in : q.inputs.empty() ? after.macro_inputs() : q.inputs)
      if (in.kind == 4 || in.kind == 5)
        for (int id : in.items) {
          add_part(after, id, &r.connects);
          auto g = after.bolt_groups().find(id);
          if (g != after.bolt_groups().end())
            for (int p : g->second.parts) add_part(after, p, &r.connects);
        }
  }
  for (int id : r.made)
    if (auto j = after.joints().find(id); j != after.joints().end()) {
      add_part(after, j->second.primary, &r.connects);
      for (int s : j->second.secondaries) add_part(after, s, &r.connects);
    }
  return r;
}

std::vector<CheckFinding> check_run(const Model& m, const RunRecord& r, int request) {
  std::vector<CheckFinding> out;
  Solids solids(m);
  // Bolts: every group made or changed.
  std::vector<int> groups;
  for (const std::vector<int>* list : {&r.made, &r.changed})
    for (int id : *list)
      if (m.bolt_groups().count(id)) groups.push_back(id);
  for (int id : groups) bolt_rule(m, solids, m.bolt_groups().at(id), request, &out);
  // Made parts: near a part they connect or another made part.
  std::vector<int> made_parts, candidates = r.connects;
  for (int id : r.made) {
    if (!m.part(id)) continue;
    made_parts.push_back(id);
    add_part(m, id, &candidates);
  }
  for (int id : made_parts) {
    if (candidates.size() < 2) continue;  // a lone part of a run that names none to connect
    // A part the run bolted or welded to the made one counts too (a twin's web that the run found): the bolt
    // and weld rules measure that joint.
    std::vector<int> near = candidates;
    add_united_parts(m, id, &near);
    for (int made : r.made) {
      if (auto g = m.bolt_groups().find(made); g != m.bolt_groups().end()) {
        const std::vector<int>& parts = g->second.parts;
        if (std::find(parts.begin(), parts.end(), id) != parts.end())
          for (int p : parts) add_part(m, p, &near);
      } else if (auto w = m.welds().find(made); w != m.welds().end()) {
        if (w->second.main_part == id) add_part(m, w->second.secondary_part, &near);
        if (w->second.secondary_part == id) add_part(m, w->second.main_part, &near);
      }
    }
    const auto nearest = nearest_part(solids, id, near, kCheckNear);
    if (nearest.second <= kCheckNear || held_by_end_fitting(m, id, candidates)) continue;
    out.push_back({request, "apart",
                   object_name(m, id) + " lies " + mm(nearest.second) + " mm from the nearest part it connects, " +
                       object_name(m, nearest.first)});
  }
  // Along the shafts: no part of the connection unlisted, listed plies bearing on each other.
  for (CheckFinding& f : shaft_rules(m, r, request)) out.push_back(std::move(f));
  // Unions between parts that meet, a part a union alone holds on the connection, no two bolts on one spot.
  for (CheckFinding& f : bearing_rules(m, r, request)) out.push_back(std::move(f));
  // Welds: between two parts that touch.
  for (int id : r.made) {
    auto w = m.welds().find(id);
    if (w == m.welds().end()) continue;
    const int a = w->second.main_part, b = w->second.secondary_part;
    if (!m.part(a) || !m.part(b)) {
      out.push_back({request, "weld",
                     object_name(m, id) + " joins part " + std::to_string(a) + " and part " + std::to_string(b) +
                         ", which the model does not both hold"});
      continue;
    }
    const double d = solid_distance(solids.of(a), solids.of(b));
    if (d > kCheckTouch)
      out.push_back({request, "weld",
                     object_name(m, id) + " joins " + object_name(m, a) + " and " + object_name(m, b) + ", " + mm(d) +
                         " mm apart"});
  }
  return out;
}

}  // namespace hostsim
