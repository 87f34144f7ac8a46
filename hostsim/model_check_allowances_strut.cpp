// The clash allowances of the strut and tie joints: strut ends fitted at the walls (and backing plates) they meet, a
// strut end left as the model drew it, clamp plates, rod end cleats.
#include "hostsim/model_check_allowances_strut.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <set>
#include <vector>

#include "hostsim/host_conventions.h"
#include "hostsim/model_check_where.h"
#include "hostsim/section.h"

namespace hostsim {

// A member the run fitted at one end runs, at its other end, into the member it was drawn to: the strut end joint
// fits the end of a strut the model holds at the purlin it was run for; the strut's other end stays as the model
// drew it, on the line of the purlin it runs to, until that purlin's joint fits it there. A part named STRUT that no
// joint made, with a fitting, comes across a thin-walled member (its axis at 45 degrees or more to the member's),
// the end of its axis inside the member's outline; every corner of the shared material lies further than
// kCheckEndReach from each of its fitting planes (not at the end the run fitted), no deeper than the member's wall.
// A strut the run made, or one running into the member at the end the run fitted, stays a clash.
bool end_left_as_drawn(const Model& m, const ClashContact& c) {
  SectionPart member;
  PartFrame fp;
  const Part* part = m.part(c.part);
  if (!part || part->name != "STRUT" || maker_of(m, c.part) || !has_fitting(*part) || c.corners.empty()) return false;
  if (!section_part(m, c.other, &member) || !thin_walled(member.profile) || c.depth > member.wall() + kCheckTouch)
    return false;
  if (!m.part_frame(c.part, &fp) || std::fabs(dot(fp.x, member.frame.x)) > std::sqrt(0.5)) return false;
  for (const PlaneCut& pc : part->plane_cuts) {
    if (pc.line_cut) continue;
    const Vec n = cross(pc.p[1] - pc.p[0], pc.p[2] - pc.p[0]);
    if (norm(n) < 1e-9) continue;
    for (const Vec& v : c.corners)
      if (std::fabs(dot(unit(n), v - pc.p[0])) <= kCheckEndReach) return false;
  }
  const Section s = make_section(member.profile);
  const double tol = 1e-6;
  for (const Vec& end : {fp.origin, fp.x_point}) {
    const Vec e = in_frame(member.frame, end);
    if (e.x > -tol && e.x < member.frame.length + tol && std::fabs(e.y) < s.half_height + tol &&
        std::fabs(e.z) < s.half_width + tol)
      return true;
  }
  return false;
}

// A strut end where its fitting puts it: the strut end joint fits a strut starting at a purlin square to the joint
// at the purlin's face on the web's back (or the backing plate's), whichever side it comes from, and one ending there
// where its axis pierces the purlin; rolled struts are notched where they pass a web and plate, which the model's
// square sections do not show. The strut (a part named STRUT with a fitting), or what a union joins to it (its end
// angle or plate), shares material with the other part only within kCheckEndReach of one of the strut's fitting
// planes, no deeper than the thickest of the parts there; the plane is fitted at a face (fitted_at_a_face) of the
// other part, of a part bolted to it, or of a part bolted to the strut or what a union joins to it (the purlin's
// face, the backing plate's; never another strut or its end angle or plate). The joint lays the end
// angle or plate on the strut's end, its line across the strut where the fitted strut reaches furthest along its
// axis (the least or the most of its extent there): a part a union joins to the strut takes the contact only where
// both points of its line lie there (within kCheckLapInLine). A strut fitted off every face it meets, one running
// into a part further from its fitting, or an end angle or plate laid off the strut's end (past it, through the
// web), stays a clash.
bool end_part_on_the_strut_end(const Model& m, const Part& end, const Part& strut, const PartFrame& f) {
  if (end.points.size() != 2) return false;
  double lo = 0, hi = 0;
  reach_along(m.part_own_solid(strut.id), f.origin, f.x, &lo, &hi);
  for (const double at : {lo, hi}) {
    bool on = true;
    for (const Vec& q : end.points) on = on && std::fabs(dot(f.x, q - f.origin) - at) <= kCheckLapInLine;
    if (on) return true;
  }
  return false;
}

namespace {

// Where a strut's fitting plane meets a face of the part it is fitted at: the end point (where the strut's axis meets
// the plane) lies on the part's material (within kCheckTouch), and the line through it along the plane's normal `n`
// leaves or enters that material (at an end of the stretch it runs in it) where the strut's fitted end crosses a
// face of the part (the strut's corners on the plane lie on both sides of that face, or on it, within kCheckTouch),
// or no further from the end point than `wall` (the purlin's wall) and kCheckTouch. A strut square to the face has
// its end on it; one leaning against it, fitted square to itself where its axis meets the face, crosses it with its
// end; a strut whose backing plate lies on the web's back while it comes from the front is fitted the plate's
// thickness off the web's front face, a wall (1.4) short of the plate's far face. An end fitted 10 deeper or shorter
// lies past the face with all its corners: no face of the part is where the joint fits it.
bool fitted_at_a_face(const Solid& part, const Solid& strut, const Vec& end, const Vec& n, const Vec& on_plane,
                      double wall) {
  if (point_distance(part, end) > kCheckTouch) return false;
  std::vector<Vec> corners;
  for (const ConvexPiece& piece : strut.pieces)
    for (const Vec& v : piece_vertices(piece))
      if (std::fabs(dot(n, v - on_plane)) <= kCheckTouch) corners.push_back(v);
  const double steepest = std::cos(kCheckStrutLean * 3.14159265358979323846 / 180);
  for (const auto& iv : line_intervals(part, end, n)) {
    if (iv.first > kCheckTouch || iv.second < -kCheckTouch) continue;  // a stretch not at the end point
    for (const double t : {iv.first, iv.second}) {
      if (std::fabs(t) <= wall + kCheckTouch) return true;
      const Vec at = end + n * t;
      // The faces of the part's pieces through that point, square to the line within the steepest lean.
      for (const ConvexPiece& piece : part.pieces)
        for (const HalfSpace& h : piece.planes) {
          if (std::fabs(dot(h.n, at) - h.d) > kCheckTouch || std::fabs(dot(h.n, n)) < steepest) continue;
          double lo = std::numeric_limits<double>::infinity(), hi = -lo;
          for (const Vec& v : corners) {
            lo = std::min(lo, dot(h.n, v) - h.d);
            hi = std::max(hi, dot(h.n, v) - h.d);
          }
          if (!corners.empty() && lo <= kCheckTouch && hi >= -kCheckTouch) return true;
        }
    }
  }
  return false;
}

// The strut end joint's extra parts: the parts the bolt groups of the joint that made the fitting list that are
// neither its primary nor a secondary and that it did not make (the backing plate it was given). Empty when the
// fitting is no strut end joint's.
std::set<int> extra_parts_of_the_fitting(const Model& m, int fitting) {
  std::set<int> out;
  const Joint* j = maker_of(m, fitting);
  if (!j || j->number != kStrutEndJoint) return out;
  const Joint& joint = *j;
  for (int id : joint.created) {
    const auto g = m.bolt_groups().find(id);
    if (g == m.bolt_groups().end()) continue;
    for (int p : g->second.parts)
      if (m.part(p) && p != joint.primary &&
          std::find(joint.secondaries.begin(), joint.secondaries.end(), p) == joint.secondaries.end() &&
          std::find(joint.created.begin(), joint.created.end(), p) == joint.created.end())
        out.insert(p);
  }
  return out;
}

// A strut starting at the purlin, fitted to the face of the extra part the strut end joint was given (the joint
// takes the face from that part): where the strut's axis meets the fitting plane lies on the part's face toward the
// strut (the stretch of the part's material that the line through that point runs in away from the strut's body,
// along the plane's normal `away`, begins there, within kCheckTouch; a leaning strut is fitted square to itself where
// its axis meets that face), or inside the part a purlin's wall short of its far face, within kCheckTouch (a strut
// from the web's front onto a plate on its back, fitted the plate's thickness past the web's front face). Fitted the
// plate's thickness deeper (on the web's face behind the plate), or anywhere else in or off the plate, it is not.
bool fitted_at_the_extra_parts_face(const Solid& part, const Vec& end, const Vec& away, double wall) {
  if (point_distance(part, end) > kCheckTouch) return false;
  for (const auto& iv : line_intervals(part, end, away)) {
    if (iv.first > kCheckTouch || iv.second < -kCheckTouch) continue;
    if (std::fabs(iv.first) <= kCheckTouch) return true;
    if (iv.first < -kCheckTouch && std::fabs(iv.second - wall) <= kCheckTouch) return true;
  }
  return false;
}

// A part that a union joins to a fitted strut (its end angle or plate) lies on that strut's end; any other part is
// not such a part and passes.
bool on_its_struts_end_if_an_end_part(const Model& m, int id) {
  const Part* p = m.part(id);
  if (!p || p->name == "STRUT") return true;
  for (const Part* strut : named_in_family(m, id, "STRUT")) {
    PartFrame f;
    if (has_fitting(*strut) && m.part_frame(strut->id, &f) && !end_part_on_the_strut_end(m, *p, *strut, f))
      return false;
  }
  return true;
}

}  // namespace

bool strut_end_walls(const Model& m, const ClashContact& c) {
  if (c.corners.empty()) return false;
  // An end angle or plate off its strut's end is no strut end, whichever of the two reaches into the other.
  if (!on_its_struts_end_if_an_end_part(m, c.part) || !on_its_struts_end_if_an_end_part(m, c.other)) return false;
  double thickest = 0;
  for (int id : {c.part, c.other})
    for (int q : joined_family(m, id)) thickest = std::max(thickest, thickness_of(m, q));
  if (c.depth > thickest + kCheckTouch) return false;
  for (const auto& [mine, theirs] : {std::pair<int, int>{c.part, c.other}, {c.other, c.part}}) {
    for (const Part* strut : named_in_family(m, mine, "STRUT")) {
      PartFrame f;
      if (!has_fitting(*strut) || !m.part_frame(strut->id, &f)) continue;
      // The parts its end may be fitted at: the other part, those bolted to it (the backing plate on the purlin) and
      // those bolted to the strut or what a union joins to it.
      std::set<int> faces = fastened_to(m, theirs);
      faces.insert(theirs);
      for (int q : joined_family(m, strut->id)) {
        const std::set<int> bolted = fastened_to(m, q);
        faces.insert(bolted.begin(), bolted.end());
      }
      // A strut, or the end angle or plate a union joins to one, is no face the joint fits a strut at: the joint
      // fits at the purlin's face or the backing plate's (a strut fitted 10 deeper ends inside the other strut's end).
      for (auto it = faces.begin(); it != faces.end();)
        it = named_in_family(m, *it, "STRUT").empty() ? std::next(it) : faces.erase(it);
      // The purlin's wall: the thinnest wall of a cold-rolled section among them (none: no wall).
      double wall = 0;
      for (int face : faces) {
        Profile prof;
        if (m.part_profile(face, &prof) && cold_rolled(prof.type) && prof.dims[2] > 0)
          wall = wall > 0 ? std::min(wall, prof.dims[2]) : prof.dims[2];
      }
      for (const PlaneCut& pc : strut->plane_cuts) {
        if (pc.line_cut) continue;
        const Vec n = cross(pc.p[1] - pc.p[0], pc.p[2] - pc.p[0]);
        if (norm(n) < 1e-9 || std::fabs(dot(unit(n), f.x)) < 1e-6) continue;
        const Vec u = unit(n);
        bool near = true;
        for (const Vec& v : c.corners)
          if (std::fabs(dot(u, v - pc.p[0])) > kCheckEndReach) near = false;
        if (!near) continue;
        const Vec end = f.origin + f.x * (dot(u, pc.p[0] - f.origin) / dot(u, f.x));
        // A strut starting at the purlin (its origin at this end) fitted by a strut end joint given an extra part is
        // fitted at that part's face.
        const std::set<int> extra = extra_parts_of_the_fitting(m, pc.id);
        if (!extra.empty() && norm(end - f.origin) < norm(end - f.x_point)) {
          const Vec middle = (f.origin + f.x_point) * 0.5;
          const Vec away = dot(end - middle, u) > 0 ? u : u * -1.0;
          for (int face : extra)
            if (faces.count(face) &&
                fitted_at_the_extra_parts_face(m.part_solid(face), end, away, wall))
              return true;
          continue;
        }
        for (int face : faces)
          if (face != strut->id && m.part(face) &&
              fitted_at_a_face(m.part_solid(face), m.part_own_solid(strut->id), end, u, pc.p[0], wall))
            return true;
      }
    }
  }
  return false;
}

// A clamp plate on the side its depth code gives: the tie clamp joint draws the plate's line on the face of its
// purlin's web (or of a rail's lip where the tie's line meets it) and takes its depth code from the purlin's depth
// alone (1 within 10 of 175, else 2), so on the purlins whose ties come from the other side the plate lies through
// the wall it is drawn on. A part named CLAMP PLATE, drawn on two points, whose depth code is the one its purlin's
// depth gives (the purlin: the primary of the joint that made it), the middle of its line on the purlin's material
// (within kCheckTouch), runs no deeper than its own thickness into the purlin or into what lies within that
// thickness of the middle of its line (the tie fitted there, the strut cleat the tie ends on). A plate of the other
// depth code, or one whose line stands off the purlin or in it, stays a clash.
bool clamp_plate_sides(const Model& m, const ClashContact& c) {
  for (const auto& [mine, theirs] : {std::pair<int, int>{c.part, c.other}, {c.other, c.part}}) {
    const Part* plate = m.part(mine);
    if (!plate || plate->name != "CLAMP PLATE" || plate->points.size() != 2) continue;
    const double t = thickness_of(m, mine);
    if (!(t > 0) || c.depth > t + kCheckTouch) continue;
    const Joint* maker = maker_of(m, mine);
    Profile purlin;
    if (!maker || !m.part_profile(maker->primary, &purlin)) continue;
    const int depthCode = std::fabs(purlin.height() - 175) < 10 ? 1 : 2;
    if (plate->pos.depth != depthCode) continue;
    const Vec middle = (plate->points[0] + plate->points[1]) * 0.5;
    if (point_distance(m.part_solid(maker->primary), middle) > kCheckTouch) continue;
    if (theirs == maker->primary || point_distance(m.part_solid(theirs), middle) <= t + kCheckTouch) return true;
  }
  return false;
}

// A rod's end cleat in its strut's plane: the strut run rods lay the cleat at the rafter's top in the plane of the
// strut they run from, which leans against the rafter's top where the purlins the strut spans differ in depth: the
// far edge of a leg dips into the flange. An angle (type 2) that a union joins to a round bar (type 6), or the bar
// with it, runs into a part that a bolt group lists with the bar (the rafter its end is bolted to), all of the
// shared material in the angle and less deep than the angle's leg by kCheckTouch (a leg dipping at its edge, not
// lying in the flange, which measures the leg's whole thickness). A cleat set down into the flange, or the bar
// itself in it, stays a clash.
bool rod_cleat_in_strut_plane(const Model& m, const ClashContact& c) {
  if (c.corners.empty()) return false;
  for (const auto& [mine, theirs] : {std::pair<int, int>{c.part, c.other}, {c.other, c.part}}) {
    for (int angle : joined_family(m, mine)) {
      Profile a;
      // The leg dips into the other part at its far edge: less deep than the leg's thickness, which a leg lying in
      // it measures.
      if (!m.part_profile(angle, &a) || a.type != kProfAngle || c.depth > a.dims[2] - kCheckTouch) continue;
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

}  // namespace hostsim
