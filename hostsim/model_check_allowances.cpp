// The clash rule's allowances: each a rule in words and the test of a contact it allows.
#include "hostsim/model_check_allowances.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "hostsim/host_conventions.h"
#include "hostsim/section.h"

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

// The length of the shared material along a part's axis, at least 1 mm.
double shared_length(const PartFrame& f, const std::vector<Vec>& corners) {
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  for (const Vec& v : corners) {
    lo = std::min(lo, dot(f.x, v));
    hi = std::max(hi, dot(f.x, v));
  }
  return corners.empty() ? 1.0 : std::max(hi - lo, 1.0);
}

// Two unit directions lie along one line, either way, when over `length` they part by no more than kCheckClash.
bool along_one_line(Vec a, Vec b, double length) { return norm(cross(a, b)) * length <= kCheckClash; }

// Two Z sections' webs lying one in the other: both parts are Z sections (a sleeve on its purlins) running the
// same way (their axes part by at most kCheckClash over the length of what they share), and every corner of what
// they share lies in the slab across both webs, give or take the allowance (the corners where the flanges leave
// the webs included; a thicker web standing past the thinner one's face by less than the allowance). Rolled Z sections splay their flanges so that one nests in the other, web on web; the
// catalogue draws the square section, which cannot show that. A web set beside the other runs through its
// flange, outside its web's slab, and stays a clash; so do flanges lying in flanges.
bool nested_z_webs(const Model& m, const ClashContact& c) {
  Profile pa, pb;
  PartFrame fa, fb;
  if (!m.part_profile(c.part, &pa) || !m.part_profile(c.other, &pb) || pa.type != kProfZ || pb.type != kProfZ)
    return false;
  if (!m.part_frame(c.part, &fa) || !m.part_frame(c.other, &fb) || c.corners.empty()) return false;
  // Running the same way: over the length of the material they share along the axis, their axes (and their z
  // axes) part by no more than kCheckClash, the reach the slab test below gives every corner. A purlin drawn 0.01
  // degree off its neighbour's line parts from it by 0.1 mm over a lap of 600 mm, and nests as well.
  const double lap = shared_length(fa, c.corners);
  if (!along_one_line(fa.x, fb.x, lap) || !along_one_line(fa.z, fb.z, lap)) return false;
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

// Two Z sections of one depth lapped on one line, one turned over on the other: both parts are Z sections of the
// same depth (within kCheckLapDepth), their axes lie on one line (within kCheckLapInLine) and each section is the
// other's turned half round about that line (the y and z axes of one opposite the other's). Rolled Z sections of
// one depth are made to lap so: the turned one's wider flange takes the other's narrower one, web on web, flange
// on flange; the catalogue draws both square sections on the same outline, which cannot show that. A Z drawn on
// the other's line the same way up lies in it whole and stays a clash; so does one set off the line.
bool lapped_z_pair(const Model& m, const ClashContact& c) {
  Profile pa, pb;
  PartFrame fa, fb;
  if (!m.part_profile(c.part, &pa) || !m.part_profile(c.other, &pb) || pa.type != kProfZ || pb.type != kProfZ)
    return false;
  if (std::fabs(pa.height() - pb.height()) > kCheckLapDepth) return false;
  if (!m.part_frame(c.part, &fa) || !m.part_frame(c.other, &fb) || c.corners.empty()) return false;
  // Turned half round: the y and z axes opposite, within what the nesting rule allows over the lap.
  const double lap = shared_length(fa, c.corners);
  if (!along_one_line(fa.y, fb.y, lap) || dot(fa.y, fb.y) > 0 || !along_one_line(fa.z, fb.z, lap) ||
      dot(fa.z, fb.z) > 0)
    return false;
  // On one line where they lap: the points of the two axes across from the shared material's middle.
  Vec middle(0, 0, 0);
  for (const Vec& v : c.corners) middle = middle + v;
  middle = middle * (1.0 / static_cast<double>(c.corners.size()));
  const Vec on_a = fa.origin + fa.x * dot(middle - fa.origin, fa.x);
  const Vec on_b = fb.origin + fb.x * dot(middle - fb.origin, fb.x);
  return norm(on_a - on_b) <= kCheckLapInLine;
}

// The reach of an end past its end bolt that the next rule takes as a strut's unsnipped end, and how far in from
// that bolt its corners may meet what the strut crosses at a slant, in bolt diameters.
constexpr double kStrutEndReach = 3.0;
constexpr double kStrutEndInward = 2.0;
// How long an angle is, at the least, against its wider leg, to be a strut rather than a cleat.
constexpr double kStrutSlenderness = 10.0;

// The shared material lies in the end of an angle strut past its end bolt: `strut` is an angle at least
// kStrutSlenderness times as long as its wider leg; at one of its ends it runs no more than kStrutEndReach bolt
// diameters past its outermost bolt there (of any bolt group through it), and every corner of what it shares with
// the other part lies, along its axis, beyond that bolt or at most kStrutEndInward diameters in from it (where the
// strut crosses a cleat's leg at a slant, its corner meets it a little further in). A strut is set out from its end
// bolts and runs on past them with its legs square; a detailer snips the corners where they meet the cleat or member
// it is bolted to, which the model does not draw.
bool strut_end_past_its_bolt(const Model& m, int strut, const std::vector<Vec>& corners) {
  Profile p;
  PartFrame f;
  if (corners.empty() || !m.part_profile(strut, &p) || p.type != kProfAngle || !m.part_frame(strut, &f)) return false;
  if (f.length < kStrutSlenderness * std::max(p.height(), p.width())) return false;
  auto along = [&](const Vec& v) { return dot(f.x, v - f.origin); };
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  for (const ConvexPiece& piece : m.part_solid(strut).pieces)
    for (const Vec& v : piece_vertices(piece)) {
      lo = std::min(lo, along(v));
      hi = std::max(hi, along(v));
    }
  // The outermost bolt at each end and its diameter.
  double first = hi, last = lo, firstDiameter = 0, lastDiameter = 0;
  for (const auto& entry : m.bolt_groups()) {
    const BoltGroup& g = entry.second;
    if (std::find(g.parts.begin(), g.parts.end(), strut) == g.parts.end()) continue;
    for (const Vec& b : g.positions) {
      if (along(b) < first) first = along(b), firstDiameter = g.diameter;
      if (along(b) > last) last = along(b), lastDiameter = g.diameter;
    }
  }
  if (firstDiameter <= 0 || lastDiameter <= 0 || first >= last) return false;
  double cmin = std::numeric_limits<double>::infinity(), cmax = -cmin;
  for (const Vec& v : corners) {
    cmin = std::min(cmin, along(v));
    cmax = std::max(cmax, along(v));
  }
  const bool atStart =
      cmax <= first + kStrutEndInward * firstDiameter && first - lo <= kStrutEndReach * firstDiameter;
  const bool atEnd = cmin >= last - kStrutEndInward * lastDiameter && hi - last <= kStrutEndReach * lastDiameter;
  return atStart || atEnd;
}

bool strut_end(const Model& m, const ClashContact& c) {
  return strut_end_past_its_bolt(m, c.part, c.corners) || strut_end_past_its_bolt(m, c.other, c.corners);
}

// ---- The purlin connections' sleeves, stubs, cleats and stays ----

// The firm's cold-rolled sections: Z, lipped C, sigma rail and the double-flanged purlin.
bool cold_rolled(int type) {
  return type == kProfZ || type == kProfLippedC || type == kProfLippedC17 || type == kProfLippedC18 ||
         type == kProfSigma || type == kProfPurlin26;
}

// A part and its profile and frame; false for an unknown part.
struct SectionPart {
  const Part* part = nullptr;
  Profile profile;
  PartFrame frame;
  double wall() const { return profile.dims[2]; }
  double height() const { return profile.dims[0]; }
  // How far a point lies from the axis along the part's own y (up its depth).
  double up(const Vec& v) const { return std::fabs(dot(frame.y, v - frame.origin)); }
};

bool section_part(const Model& m, int id, SectionPart* out) {
  out->part = m.part(id);
  return out->part && m.part_profile(id, &out->profile) && m.part_frame(id, &out->frame);
}

// Axes along one line: parallel within 0.1 mm over 10 m.
bool axes_along_one_line(const PartFrame& a, const PartFrame& b) {
  return norm(cross(a.x, b.x)) <= 1e-5;
}

// The parts the model's bolts fasten to a part: those a bolt group through it goes through, and those a group
// (of bolts or holes) whose hole or slot holds the axis of one of its bolts goes through (the fire-rated joints
// bolt a purlin through slotted holes of its sleeve that way).
std::set<int> fastened_to(const Model& m, int part) {
  std::set<int> out;
  for (int id : m.part_bolt_groups(part)) {
    const auto g = m.bolt_groups().find(id);
    if (g == m.bolt_groups().end()) continue;
    out.insert(g->second.parts.begin(), g->second.parts.end());
    for (const auto& kv : m.bolt_groups()) {
      const BoltGroup& h = kv.second;
      if (kv.first == id || norm(cross(g->second.axis, h.axis)) > 1e-5) continue;
      const double reach = std::max({g->second.diameter, g->second.hole, h.diameter, h.hole}) / 2 +
                           std::max({g->second.slot1, g->second.slot2, h.slot1, h.slot2}) / 2;
      bool coaxial = false;
      for (const Vec& p : g->second.positions)
        for (const Vec& q : h.positions)
          if (norm(cross(q - p, g->second.axis)) <= reach) coaxial = true;
      if (coaxial) out.insert(h.parts.begin(), h.parts.end());
    }
  }
  out.erase(part);
  return out;
}

bool fastened_together(const Model& m, int a, int b) {
  return fastened_to(m, a).count(b) > 0;
}

// The joint that made `made` connects `part` (its primary or a secondary): a sleeve the joint laid on its purlins,
// bolted or not yet (a joint that stopped before its bolts).
bool made_for(const Model& m, int made, int part) {
  const auto j = m.joints().find(m.joint_that_made(made));
  if (j == m.joints().end()) return false;
  const std::vector<int>& s = j->second.secondaries;
  return j->second.primary == part || std::find(s.begin(), s.end(), part) != s.end();
}

// The two are laid together: bolted, or one made by the joint that connects the other.
bool laid_together(const Model& m, int a, int b) {
  return made_for(m, a, b) || made_for(m, b, a) || fastened_together(m, a, b);
}

// Every corner lies in the wall of one of the section's flanges: up its depth between the flange's inner and
// outer face.
bool in_a_flange_wall(const SectionPart& s, const std::vector<Vec>& corners) {
  for (const Vec& v : corners) {
    const double up = s.up(v);
    if (up < s.height() / 2 - s.wall() - kCheckTouch || up > s.height() / 2 + kCheckTouch) return false;
  }
  return !corners.empty();
}

// A sleeve laps its purlins, or one purlin another: two cold-rolled sections along one line, laid together (bolted,
// or one made by the joint that connects the other), share at most the thinner one's wall. The joints set a sleeve on
// its purlins' own line by its table row's offsets (a Z sleeve of the purlins' depth flange in flange, one turned over
// with its lip in their flange at the toe, a lipped C of the purlins' own section on their line); rolled sections splay
// and nest there, the catalogue's square sections cannot.
bool lapped_cold_rolled_walls(const Model& m, const ClashContact& c) {
  SectionPart a, b;
  if (!section_part(m, c.part, &a) || !section_part(m, c.other, &b)) return false;
  if (!cold_rolled(a.profile.type) || !cold_rolled(b.profile.type)) return false;
  return axes_along_one_line(a.frame, b.frame) && c.depth <= std::min(a.wall(), b.wall()) + kCheckTouch &&
         laid_together(m, c.part, c.other);
}

// A sleeve deeper than the purlins it is bolted to, set on their line, reaches past their flanges by half the
// difference of the depths: its wall runs into what the purlins rest on (the rafter), by at most that wall.
// Every corner of the contact lies beyond the purlin's depth and within the sleeve's.
bool sleeve_past_its_purlins(const Model& m, int sleeve, const ClashContact& c) {
  SectionPart s;
  if (!section_part(m, sleeve, &s) || !cold_rolled(s.profile.type) || c.depth > s.wall() + kCheckTouch) return false;
  for (int id : fastened_to(m, sleeve)) {
    SectionPart p;
    if (id == c.part || id == c.other || !section_part(m, id, &p) || !cold_rolled(p.profile.type)) continue;
    if (p.height() >= s.height() - kCheckTouch || !axes_along_one_line(s.frame, p.frame)) continue;
    bool beyond = true;
    for (const Vec& v : c.corners)
      if (p.up(v) < p.height() / 2 - kCheckTouch || s.up(v) > s.height() / 2 + kCheckTouch) beyond = false;
    if (beyond) return true;
  }
  return false;
}

bool embracing_sleeve_past_its_purlins(const Model& m, const ClashContact& c) {
  return sleeve_past_its_purlins(m, c.part, c) || sleeve_past_its_purlins(m, c.other, c);
}

bool part_named_as(const Model& m, int id, const char* name) {
  const Part* p = m.part(id);
  return p && p->name == name;
}

// The parts of the contact as (one named `first`, the other), when one of them is.
bool contact_with_part_named(const Model& m, const ClashContact& c, const char* first, int* one, int* other) {
  if (part_named_as(m, c.part, first)) {
    *one = c.part;
    *other = c.other;
    return true;
  }
  if (part_named_as(m, c.other, first)) {
    *one = c.other;
    *other = c.part;
    return true;
  }
  return false;
}

// The purlin joints set a cleat out from the purlin's web alone: the wall of the sleeve or the end bay's stub
// that lies on that web, bolted through with the cleat, lies in the cleat's leg, by at most that wall.
bool cleat_takes_a_wall_on_the_web(const Model& m, const ClashContact& c) {
  int cleat = 0, other = 0;
  if (!contact_with_part_named(m, c, "CLEAT", &cleat, &other)) return false;
  SectionPart w;
  if (!(part_named_as(m, other, "SLEEVE") || part_named_as(m, other, "STUB")) || !section_part(m, other, &w))
    return false;
  return c.depth <= w.wall() + kCheckTouch && fastened_together(m, cleat, other);
}

// The sleeve joint sets the cleat of a Z purlin drawn upside down on the same side of the web as on one drawn
// right way up, where the purlin's lower flange now points: the cleat bolted to it crosses that flange, by at most
// its wall. Every corner of the contact lies in the flange wall; a cleat in the web stays a clash.
bool cleat_across_an_upside_down_z_flange(const Model& m, const ClashContact& c) {
  int cleat = 0, other = 0;
  SectionPart z;
  if (!contact_with_part_named(m, c, "CLEAT", &cleat, &other) || !section_part(m, other, &z) ||
      z.profile.type != kProfZ)
    return false;
  return c.depth <= z.wall() + kCheckTouch && in_a_flange_wall(z, c.corners) && fastened_together(m, cleat, other);
}

// The purlin joints set a stay plate on the rafter by its own rule (50 in from the purlin's box edge), not from
// the stay: the plate's leg crosses the standing leg of the stay bolted to it, by at most that leg's wall.
bool stay_plate_across_its_stay(const Model& m, const ClashContact& c) {
  int plate = 0, stay = 0;
  SectionPart s;
  if (!contact_with_part_named(m, c, "Stay Plate", &plate, &stay) || !part_named_as(m, stay, "STAY") ||
      !section_part(m, stay, &s))
    return false;
  return c.depth <= std::max(s.profile.dims[2], s.profile.dims[3]) + kCheckTouch && fastened_together(m, plate, stay);
}

// A section's wall (byte 32: the thickness of the cold-rolled and eaves sections), 0 when it has none. A contact
// through walls is no deeper than the thinner of them, within rounding of the solids.
double wall_of(const Profile& p) { return p.dims[2] > 0 ? p.dims[2] : 0; }
bool through_walls(double depth, double wall) { return wall > 0 && depth <= wall + 1e-6; }

// A point in a part's frame: along its axis, up its depth, across its width.
Vec in_frame(const PartFrame& f, const Vec& v) {
  const Vec d = v - f.origin;
  return {dot(f.x, d), dot(f.y, d), dot(f.z, d)};
}

// A made part that comes across a thin-walled member (its axis at 45 degrees or more to the member's) and ends
// inside the member's outline, the material they share no deeper than the member's wall: the part runs on across
// the member's walls there (a strut or cleat whose end the model does not snip or notch to the member it meets, as
// the firm's fabrication does; the catalogue's square sections cannot show it). A part along the member (a sleeve,
// a plate in its web) is not one, nor is a part that passes through the member, both its ends outside.
bool end_in_outline(const Model& m, const ClashContact& c) {
  Profile po;
  PartFrame fp, fo;
  if (!m.part_profile(c.other, &po) || !through_walls(c.depth, wall_of(po)) || c.corners.empty()) return false;
  // Thin-walled: the firm's cold-rolled sections and eaves members, not a plate, whose thickness is no wall.
  if (!cold_rolled(po.type) && po.type != kProfEaves && po.type != kProfEavesOther) return false;
  if (!m.part_frame(c.part, &fp) || !m.part_frame(c.other, &fo)) return false;
  if (std::fabs(dot(fp.x, fo.x)) > std::sqrt(0.5)) return false;
  const Section s = make_section(po);
  const double tol = 1e-6;
  for (const Vec& end : {fp.origin, fp.x_point}) {
    const Vec e = in_frame(fo, end);
    if (e.x > -tol && e.x < fo.length + tol && std::fabs(e.y) < s.half_height + tol &&
        std::fabs(e.z) < s.half_width + tol)
      return true;
  }
  return false;
}

// The firm's eaves beam (type 27): its top flange runs from the web over the open side, and with the web set in
// from the box's -z face its bottom flange reaches behind the web. A part laid along the web as on a plain
// section and reaching past the beam's depth (the eaves stiffener, a channel whose flanges go over the top flange
// and under the bottom one) crosses the flange on its way by the flange's thickness: every corner of the shared
// material lies in the top or the bottom flange, and the part reaches beyond that flange's outer face.
bool eaves_beam_flange_crossed(const Model& m, const ClashContact& c) {
  Profile po;
  PartFrame fp, fo;
  if (!m.part_profile(c.other, &po) || po.type != kProfEaves || c.corners.empty()) return false;
  if (!m.part_frame(c.part, &fp) || !m.part_frame(c.other, &fo) || std::fabs(dot(fp.x, fo.x)) < std::sqrt(0.5))
    return false;
  const double t = wall_of(po), h = po.dims[0], tol = 1e-6;
  if (!through_walls(c.depth, t)) return false;
  bool top = true, bottom = true;
  for (const Vec& v : c.corners) {
    const double y = in_frame(fo, v).y;
    top = top && y >= h / 2 - t - tol;
    bottom = bottom && y <= -h / 2 + t + tol;
  }
  if (!top && !bottom) return false;
  double lo = 0, hi = 0;
  for (const ConvexPiece& piece : m.part_solid(c.part).pieces)
    for (const Vec& v : piece_vertices(piece)) {
      const double y = in_frame(fo, v).y;
      lo = std::min(lo, y);
      hi = std::max(hi, y);
    }
  return top ? hi > h / 2 + tol : lo < -h / 2 - tol;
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

// ---- The eaves strut's level form on a deep lipped C ----

// The two are joined by a union, one into the other.
bool joined(const Model& m, int a, int b) {
  for (const auto& [x, y] : {std::pair<int, int>{a, b}, std::pair<int, int>{b, a}}) {
    const Part* p = m.part(x);
    if (!p) continue;
    for (const auto& u : p->unions)
      if (u.first == y) return true;
  }
  return false;
}

// `part` hangs from the member: bolted to it, or joined or bolted to a part bolted to it (a plate joined to a cleat
// on the member's web, a strut bolted to that cleat).
bool hangs_from(const Model& m, int part, int member) {
  const std::set<int> on_member = fastened_to(m, member);
  if (on_member.count(part)) return true;
  for (int cleat : on_member)
    if (cleat != part && (joined(m, part, cleat) || fastened_together(m, part, cleat))) return true;
  return false;
}

// Every corner lies in the wall of one of a lipped C's lips: across the section within its wall at the toe, and up
// its depth within the lip's length of the top or the bottom.
bool in_a_lip_wall(const SectionPart& s, const std::vector<Vec>& corners) {
  const auto& d = s.profile.dims;
  const double toe = d[1] / 2, top_lip = d[3], bottom_lip = d[8] > 0 ? d[8] : d[3];
  for (const Vec& v : corners) {
    const double across = dot(s.frame.z, v - s.frame.origin), up = dot(s.frame.y, v - s.frame.origin);
    if (across < toe - s.wall() - kCheckTouch || across > toe + kCheckTouch) return false;
    const bool top = up >= s.height() / 2 - top_lip - kCheckTouch && up <= s.height() / 2 + kCheckTouch;
    const bool bottom = up <= -s.height() / 2 + bottom_lip + kCheckTouch && up >= -s.height() / 2 - kCheckTouch;
    if (!top && !bottom) return false;
  }
  return !corners.empty();
}

// The part runs out of the section past its toes (some corner of it lies beyond them by more than the wall).
bool runs_out_past_the_toes(const Model& m, int part, const SectionPart& s) {
  for (const ConvexPiece& piece : m.part_solid(part).pieces)
    for (const Vec& v : piece_vertices(piece))
      if (dot(s.frame.z, v - s.frame.origin) > s.profile.dims[1] / 2 + s.wall()) return true;
  return false;
}

// The level eaves strut's cleat stands higher on a longer lip (its line at the depth plus the lip, less 83, from
// the underside), and its plate reaches 40 above that line, the strut's top edge as high: on a lipped C whose lip is
// longer than 21.5 both run out of the section across the top lip's end, by at most the lip's wall. A part hanging
// from the member (bolted to it, or joined or bolted to a cleat bolted to it) and running out past its toes, every
// corner of the shared material in a lip's wall.
bool hung_part_out_across_a_lip(const Model& m, const ClashContact& c) {
  for (const auto& [member, part] : {std::pair<int, int>{c.part, c.other}, std::pair<int, int>{c.other, c.part}}) {
    SectionPart s;
    if (!section_part(m, member, &s)) continue;
    const int type = s.profile.type;
    if (type != kProfLippedC && type != kProfLippedC17 && type != kProfLippedC18) continue;
    if (c.depth <= s.wall() + kCheckTouch && in_a_lip_wall(s, c.corners) && runs_out_past_the_toes(m, part, s) &&
        hangs_from(m, part, member))
      return true;
  }
  return false;
}

}  // namespace

const std::vector<ClashAllowance>& clash_allowances() {
  static const std::vector<ClashAllowance> rules = {
      {"Z sections of one depth lap on one line, one turned over on the other", lapped_z_pair},
      {"Z sections nest web on web", nested_z_webs},
      {"cold-rolled sections lapped along one line share a wall", lapped_cold_rolled_walls},
      {"a sleeve deeper than its purlins reaches past their flanges", embracing_sleeve_past_its_purlins},
      {"a cleat set out from the purlin's web takes the sleeve's or stub's wall on it", cleat_takes_a_wall_on_the_web},
      {"a cleat on an upside-down Z crosses its lower flange", cleat_across_an_upside_down_z_flange},
      {"a stay plate set out from the purlin crosses its stay's leg", stay_plate_across_its_stay},
      {"a part run out of a lipped C from a cleat on its web crosses its lip", hung_part_out_across_a_lip},
      {"a strut's end runs past its end bolt unsnipped", strut_end},
      {"strut ends reach through the walls they are fitted at", strut_end_walls},
      {"clamp plates lie on the side their depth code gives", clamp_plate_sides},
      {"column cleats reach their edge distance past the rail face", cleat_end_past_rail_face},
      {"rod end cleats lie in their strut's plane", rod_cleat_in_strut_plane},
      {"a part along the eaves beam's web, reaching past its depth, crosses its flanges", eaves_beam_flange_crossed},
      {"a part across a thin-walled member ends inside it, over its walls (ends are not snipped)", end_in_outline},
  };
  return rules;
}

const ClashAllowance* clash_allowance_for(const Model& m, const ClashContact& c) {
  for (const ClashAllowance& a : clash_allowances())
    if (a.applies(m, c)) return &a;
  return nullptr;
}

}  // namespace hostsim
