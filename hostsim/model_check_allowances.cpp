// The clash rule's allowances: each a rule in words and the test of a contact it allows.
#include "hostsim/model_check_allowances.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "hostsim/host_conventions.h"

namespace hostsim {

namespace {

// The slab across a section's web: the z range (along the part's own z) of its piece that reaches furthest up
// its y. False when the solid has no piece.
bool web_slab(const Solid& solid, const PartFrame& f, double* lo, double* hi) {
  double reach = -1;
  for (const ConvexPiece& piece : solid.pieces) {
    const std::vector<Vec> v = piece_vertices(piece);
    if (v.empty()) continue;
    double ylo = std::numeric_limits<double>::infinity(), yhi = -ylo, zlo = ylo, zhi = -ylo;
    for (const Vec& c : v) {
      ylo = std::min(ylo, dot(f.y, c));
      yhi = std::max(yhi, dot(f.y, c));
      zlo = std::min(zlo, dot(f.z, c));
      zhi = std::max(zhi, dot(f.z, c));
    }
    if (yhi - ylo > reach) {
      reach = yhi - ylo;
      *lo = zlo;
      *hi = zhi;
    }
  }
  return reach >= 0;
}

// Two Z sections' webs lying one in the other: both parts are Z sections (a sleeve on its purlins) running the
// same way, and every corner of what they share lies in the slab across both webs, give or take the allowance
// (the corners where the flanges leave the webs included; a thicker web standing past the thinner one's face by
// less than the allowance). Rolled Z sections splay their flanges so that one nests in the other, web on web; the
// catalogue draws the square section, which cannot show that. A web set beside the other runs through its
// flange, outside its web's slab, and stays a clash; so do flanges lying in flanges.
bool nested_z_webs(const Model& m, const ClashContact& c) {
  Profile pa, pb;
  PartFrame fa, fb;
  if (!m.part_profile(c.part, &pa) || !m.part_profile(c.other, &pb) || pa.type != kProfZ || pb.type != kProfZ)
    return false;
  if (!m.part_frame(c.part, &fa) || !m.part_frame(c.other, &fb) || c.corners.empty()) return false;
  if (std::fabs(std::fabs(dot(fa.x, fb.x)) - 1) > 1e-9 || std::fabs(std::fabs(dot(fa.z, fb.z)) - 1) > 1e-9)
    return false;
  double alo = 0, ahi = 0, blo = 0, bhi = 0;
  fb.y = fa.y;  // both slabs measured along the first part's axes
  fb.z = fa.z;
  if (!web_slab(m.part_solid(c.part), fa, &alo, &ahi) || !web_slab(m.part_solid(c.other), fb, &blo, &bhi))
    return false;
  const double lo = std::max(alo, blo) - kCheckClash, hi = std::min(ahi, bhi) + kCheckClash;
  for (const Vec& v : c.corners)
    if (dot(fa.z, v) < lo || dot(fa.z, v) > hi) return false;
  return true;
}

// True when a fitting (not a line cut) shapes the part.
bool has_fitting(const Part& p) {
  for (const PlaneCut& c : p.plane_cuts)
    if (!c.line_cut) return true;
  return false;
}

// The parts a union joins to `id`, either way round, and `id` itself first.
std::vector<int> joined_family(const Model& m, int id) {
  std::vector<int> out{id};
  if (const Part* p = m.part(id))
    for (const auto& u : p->unions) out.push_back(u.first);
  for (const auto& kv : m.parts())
    for (const auto& u : kv.second.unions)
      if (u.first == id) out.push_back(kv.first);
  return out;
}

// The parts named `name` among `id` and the parts a union joins to it.
std::vector<const Part*> named_in_family(const Model& m, int id, const char* name) {
  std::vector<const Part*> out;
  for (int q : joined_family(m, id))
    if (const Part* p = m.part(q); p && p->name == name) out.push_back(p);
  return out;
}

// The part's wall: its profile's byte-32 value (a web, a plate, an angle's leg), 0 when unknown.
double wall_of(const Model& m, int id) {
  Profile p;
  return m.part_profile(id, &p) ? p.dims[2] : 0.0;
}

// A strut end where its fitting puts it: the strut (a part named STRUT with a fitting), or what a union joins to
// it, shares material with the other part only within kCheckEndReach of one of the strut's fitting planes, and the
// other part lies within kCheckEndReach of where the strut's axis meets that plane (its purlin, the backing plate on
// it, the other strut there and its angle or plate). The strut end joint fits a strut starting at a purlin square
// to the joint at the purlin's face on the web's back (or the backing plate's), whichever side it comes from, and
// one ending there where its axis pierces the purlin; rolled struts are notched where they pass a web and plate,
// which the model's square sections do not show.
bool strut_end_walls(const Model& m, const ClashContact& c) {
  if (c.corners.empty()) return false;
  for (const auto& [mine, theirs] : {std::pair<int, int>{c.part, c.other}, {c.other, c.part}}) {
    for (const Part* strut : named_in_family(m, mine, "STRUT")) {
      PartFrame f;
      if (!has_fitting(*strut) || !m.part_frame(strut->id, &f)) continue;
      const Solid other = m.part_solid(theirs);
      for (const PlaneCut& pc : strut->plane_cuts) {
        if (pc.line_cut) continue;
        const Vec n = cross(pc.p[1] - pc.p[0], pc.p[2] - pc.p[0]);
        if (norm(n) < 1e-9 || std::fabs(dot(unit(n), f.x)) < 1e-6) continue;
        const Vec u = unit(n);
        bool near = true;
        for (const Vec& v : c.corners)
          if (std::fabs(dot(u, v - pc.p[0])) > kCheckEndReach) {
            near = false;
            break;
          }
        if (!near) continue;
        const Vec end = f.origin + f.x * (dot(u, pc.p[0] - f.origin) / dot(u, f.x));
        if (segment_distance(other, end, end) <= kCheckEndReach) return true;
      }
    }
  }
  return false;
}

// A clamp plate on the side its depth code gives: a part named CLAMP PLATE runs, no deeper than its own
// thickness, into what lies within that thickness of the middle of its line (drawn on the face of the purlin's
// web, or of a rail's lip where the tie's line meets it): the purlin's wall and the tie fitted at its middle, or
// the strut cleat the tie ends on. The tie clamp joint takes the plate's depth code from the purlin's depth alone
// (1 within 10 of 175, else 2), so on the purlins whose ties come from the other side the plate lies through the
// wall it is drawn on.
bool clamp_plate_sides(const Model& m, const ClashContact& c) {
  for (const auto& [mine, theirs] : {std::pair<int, int>{c.part, c.other}, {c.other, c.part}}) {
    const Part* plate = m.part(mine);
    if (!plate || plate->name != "CLAMP PLATE" || plate->points.size() != 2) continue;
    const double t = wall_of(m, mine);
    if (!(t > 0) || c.depth > t + kCheckTouch) continue;
    const Vec middle = (plate->points[0] + plate->points[1]) * 0.5;
    if (segment_distance(m.part_solid(theirs), middle, middle) <= t + kCheckTouch) return true;
  }
  return false;
}

// A column cleat's end past the rail's face: a part named CLEAT, or what a union joins to it, runs through one wall
// of the other part (no deeper than that wall) within kCheckEndReach of the cleat's end. The side-rail cladding sets
// a column cleat's points back from the rail's face by one end's edge distance and gives the line's start the first
// edge distance and its end the second, also where it turned the line: the end at the rail then reaches the
// difference of the two past the face.
bool cleat_end_past_rail_face(const Model& m, const ClashContact& c) {
  if (c.corners.empty()) return false;
  for (const auto& [mine, theirs] : {std::pair<int, int>{c.part, c.other}, {c.other, c.part}}) {
    const double wall = wall_of(m, theirs);
    if (!(wall > 0) || c.depth > wall + kCheckTouch) continue;
    for (const Part* cleat : named_in_family(m, mine, "CLEAT")) {
      PartFrame f;
      if (!m.part_frame(cleat->id, &f)) continue;
      for (const Vec& end : {f.origin, f.x_point}) {
        bool near = true;
        for (const Vec& v : c.corners)
          if (std::fabs(dot(f.x, v - end)) > kCheckEndReach) {
            near = false;
            break;
          }
        if (near) return true;
      }
    }
  }
  return false;
}

// A rod's end cleat in its strut's plane: an angle (type 2) that a union joins to a round bar (type 6), or the bar
// with it, runs no deeper than the angle's own thickness into a part that a bolt group lists with the bar (the
// rafter its end is bolted to), all of the shared material in the angle. The strut run rods lay the cleat at the
// rafter's top in the plane of the strut they run from, which leans against the rafter's top where the purlins
// the strut spans differ in depth: the far edge of a leg dips into the flange.
bool rod_cleat_in_strut_plane(const Model& m, const ClashContact& c) {
  if (c.corners.empty()) return false;
  for (const auto& [mine, theirs] : {std::pair<int, int>{c.part, c.other}, {c.other, c.part}}) {
    for (int angle : joined_family(m, mine)) {
      Profile a;
      if (!m.part_profile(angle, &a) || a.type != kProfAngle || c.depth > a.dims[2] + kCheckTouch) continue;
      for (int bar : joined_family(m, angle)) {
        Profile b;
        if (bar == angle || !m.part_profile(bar, &b) || b.type != kProfRound) continue;
        bool bolted = false;
        for (const auto& kv : m.bolt_groups()) {
          const std::vector<int>& parts = kv.second.parts;
          if (std::find(parts.begin(), parts.end(), bar) != parts.end() &&
              std::find(parts.begin(), parts.end(), theirs) != parts.end())
            bolted = true;
        }
        if (!bolted) continue;
        const Solid own = m.part_solid(angle);
        bool inside = true;
        for (const Vec& v : c.corners)
          if (segment_distance(own, v, v) > 1e-6) {
            inside = false;
            break;
          }
        if (inside) return true;
      }
    }
  }
  return false;
}

}  // namespace

const std::vector<ClashAllowance>& clash_allowances() {
  static const std::vector<ClashAllowance> rules = {
      {"Z sections nest web on web", nested_z_webs},
      {"strut ends reach through the walls they are fitted at", strut_end_walls},
      {"clamp plates lie on the side their depth code gives", clamp_plate_sides},
      {"column cleats reach their edge distance past the rail face", cleat_end_past_rail_face},
      {"rod end cleats lie in their strut's plane", rod_cleat_in_strut_plane},
  };
  return rules;
}

const ClashAllowance* clash_allowance_for(const Model& m, const ClashContact& c) {
  for (const ClashAllowance& a : clash_allowances())
    if (a.applies(m, c)) return &a;
  return nullptr;
}

}  // namespace hostsim
