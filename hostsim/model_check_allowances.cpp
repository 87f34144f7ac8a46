// The clash rule's allowances: each a rule in words and the test of a contact it allows.
#include "hostsim/model_check_allowances.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "hostsim/host_conventions.h"
#include "hostsim/model_twins.h"
#include "hostsim/request_report.h"
#include "hostsim/section.h"
#include "hostsim/solid.h"

namespace hostsim {

namespace {

// ---- Where a part lies: frames, axes, walls, what made it and what holds it ----

// The thickness a section's material has across: an angle's or a built section's thicker plate (web, flange, leg),
// a plate's, a cold-rolled or eaves section's wall, a bar's diameter.
double thickness_of(const Profile& p) {
  switch (p.type) {
    case kProfAngle:
    case kProfI:
    case kProfChannel:
    case kProfBox:
    case kProfTee:
      return std::max(p.dims[2], p.dims[3]);
    case kProfRound:
      return p.dims[0];
    default:
      return p.dims[2] > 0 ? p.dims[2] : 0.0;
  }
}

double thickness_of(const Model& m, int id) {
  Profile p;
  return m.part_profile(id, &p) ? thickness_of(p) : 0.0;
}

// A point in a part's frame: along its axis, up its depth, across its width.
Vec in_frame(const PartFrame& f, const Vec& v) {
  const Vec d = v - f.origin;
  return {dot(f.x, d), dot(f.y, d), dot(f.z, d)};
}

// The middle of the shared material.
Vec middle_of(const std::vector<Vec>& corners) {
  Vec sum(0, 0, 0);
  for (const Vec& v : corners) sum = sum + v;
  return corners.empty() ? sum : sum * (1.0 / static_cast<double>(corners.size()));
}

// How far a solid reaches along a direction from a point: the least and the most of its corners.
void reach_along(const Solid& solid, const Vec& from, const Vec& dir, double* lo, double* hi) {
  const std::pair<double, double> e = extent_along(solid, dir);
  const double at = dot(dir, from);
  *lo = e.first - at;
  *hi = e.second - at;
}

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
bool along_one_line(Vec a, Vec b, double length) {
  return norm(cross(a, b)) * length <= kCheckClash;
}

// Where `b`'s axis lies from `a`'s, across from the middle of the shared material: up `a`'s depth (its y) and
// across its width (its z).
struct AxisOffset {
  double up = 0, across = 0;
};
AxisOffset axis_offset(const PartFrame& a, const PartFrame& b, const std::vector<Vec>& corners) {
  const Vec middle = middle_of(corners);
  const Vec on_a = a.origin + a.x * dot(middle - a.origin, a.x);
  const Vec on_b = b.origin + b.x * dot(middle - b.origin, b.x);
  return {dot(on_b - on_a, a.y), dot(on_b - on_a, a.z)};
}

// A part and its profile and frame; false for an unknown part.
struct SectionPart {
  int id = 0;
  const Part* part = nullptr;
  Profile profile;
  PartFrame frame;
  double wall() const { return profile.dims[2]; }
  double height() const { return profile.dims[0]; }
  // How far a point lies from the axis along the part's own y (up its depth), either way.
  double up(const Vec& v) const { return std::fabs(dot(frame.y, v - frame.origin)); }
};

bool section_part(const Model& m, int id, SectionPart* out) {
  out->id = id;
  out->part = m.part(id);
  return out->part && m.part_profile(id, &out->profile) && m.part_frame(id, &out->frame);
}

// Axes along one line: parallel within 0.1 mm over 10 m.
bool axes_parallel(const PartFrame& a, const PartFrame& b) {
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

// The joint (or macro) that made a part; nullptr for a part no joint made.
const Joint* maker_of(const Model& m, int made) {
  const auto j = m.joints().find(m.joint_that_made(made));
  return j == m.joints().end() ? nullptr : &j->second;
}

// The joint that made `made` connects `part` (its primary or a secondary): a sleeve the joint laid on its purlins,
// bolted or not yet (a joint that stopped before its bolts).
bool made_for(const Model& m, int made, int part) {
  const Joint* j = maker_of(m, made);
  if (!j) return false;
  return j->primary == part || std::find(j->secondaries.begin(), j->secondaries.end(), part) != j->secondaries.end();
}

// One joint of the model connects both (its primary or secondaries): two purlins it laps over its rafter.
bool connected_by_one_joint(const Model& m, int a, int b) {
  for (const auto& kv : m.joints()) {
    const Joint& j = kv.second;
    auto has = [&](int id) {
      return j.primary == id || std::find(j.secondaries.begin(), j.secondaries.end(), id) != j.secondaries.end();
    };
    if (has(a) && has(b)) return true;
  }
  return false;
}

// The two are laid together: bolted, one made by the joint that connects the other, or both connected by one
// joint.
bool laid_together(const Model& m, int a, int b) {
  return made_for(m, a, b) || made_for(m, b, a) || fastened_together(m, a, b) || connected_by_one_joint(m, a, b);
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

// The joints whose unions the check knows the seam of: the eaves restraint joint and the strut end joint.
constexpr int kRestraintJoint = 230000178;
constexpr int kStrutEndJoint = 230000024;

// A part against a face of a section's web: the part's material, across the web (along the section's z), begins
// at one face of the web within kCheckTouch and lies wholly on that side. `face` receives that face's place along
// the section's z (from its origin) and `side` the way from it into the part (+1 or -1).
bool against_the_web(const Model& m, const SectionPart& s, const Solid& part, double* face, double* side) {
  double wlo = 0, whi = 0, plo = 0, phi = 0;
  if (part.pieces.empty() || !web_slab(m.part_solid(s.id), s.frame, &wlo, &whi)) return false;
  const double at = dot(s.frame.z, s.frame.origin);
  wlo -= at;
  whi -= at;
  reach_along(part, s.frame.origin, s.frame.z, &plo, &phi);
  if (std::fabs(plo - whi) <= kCheckTouch) {
    *face = whi;
    *side = 1;
    return true;
  }
  if (std::fabs(phi - wlo) <= kCheckTouch) {
    *face = wlo;
    *side = -1;
    return true;
  }
  return false;
}

// ---- Sections lapped on their purlins ----

// Two Z sections' webs lying one in the other: both parts are Z sections (a sleeve on its purlins) laid together
// (bolted, or one made by the joint that connects the other), running the same way (their axes part by at most
// kCheckClash over the length of what they share) at one height (their axes, where they lap, part up the first one's
// depth by at most kCheckLapInLine: the sleeve on its purlins' line as its row sets it), and every corner of what
// they share lies in the slab across both webs, give or take the allowance (the corners where the flanges leave
// the webs included; a thicker web standing past the thinner one's face by less than the allowance), no deeper than
// the thinner web. Rolled Z sections splay their flanges so that one nests in the other, web on web; the catalogue
// draws the square section, which cannot show that. A web set beside the other runs through its flange, outside
// its web's slab, and stays a clash; so do flanges lying in flanges, and a sleeve standing higher or lower than its
// purlins' line, its web still on theirs.
bool nested_z_webs(const Model& m, const ClashContact& c) {
  SectionPart a, b;
  if (!section_part(m, c.part, &a) || !section_part(m, c.other, &b) || a.profile.type != kProfZ ||
      b.profile.type != kProfZ || c.corners.empty())
    return false;
  if (c.depth > std::min(a.wall(), b.wall()) + kCheckTouch) return false;
  // Running the same way: over the length of the material they share along the axis, their axes (and their z
  // axes) part by no more than kCheckClash, the reach the slab test below gives every corner. A purlin drawn 0.01
  // degree off its neighbour's line parts from it by 0.1 mm over a lap of 600 mm, and nests as well.
  PartFrame fa = a.frame, fb = b.frame;
  const double lap = shared_length(fa, c.corners);
  if (!along_one_line(fa.x, fb.x, lap) || !along_one_line(fa.z, fb.z, lap)) return false;
  if (std::fabs(axis_offset(fa, fb, c.corners).up) > kCheckLapInLine) return false;
  double alo = 0, ahi = 0, blo = 0, bhi = 0;
  fb.y = fa.y;  // both slabs measured along the first part's axes
  fb.z = fa.z;
  if (!web_slab(m.part_solid(c.part), fa, &alo, &ahi) || !web_slab(m.part_solid(c.other), fb, &blo, &bhi)) return false;
  const double lo = std::max(alo, blo) - kCheckClash, hi = std::min(ahi, bhi) + kCheckClash;
  for (const Vec& v : c.corners)
    if (dot(fa.z, v) < lo || dot(fa.z, v) > hi) return false;
  return laid_together(m, c.part, c.other);
}

// A Z sleeve turned over on its purlins' line takes their flange in its lip at the toe: the sleeve joint turns a Z
// sleeve ("HI") and sets it on its purlins' line, webs nested; where the sleeve's flange is the narrower of the two
// lying together, the lip at its toe stands in the purlin's flange near that flange's toe. Both parts are Z
// sections laid together, the one turned over on the other (their y axes opposite), at one height (their axes
// part up the depth by at most kCheckLapInLine) with their webs one in the other (their axes part across by at
// most half the difference of the walls, and kCheckLapInLine); every corner of the contact lies in the wall of a
// flange of one (up its depth) and in the lip at the toe of the other's flange (across its web, within its wall of
// that flange's toe), no deeper than the thinner wall. A sleeve set off the purlins' line, standing higher or
// lower, or the same way up, stays a clash.
bool turned_z_lip_in_flange(const SectionPart& flange, const SectionPart& lip, const std::vector<Vec>& corners) {
  const auto& d = lip.profile.dims;
  const double t = lip.wall(), top_toe = -(d[1] - t / 2), bottom_toe = (d[6] > 0 ? d[6] : d[1]) - t / 2;
  for (const Vec& v : corners) {
    const double fup = flange.up(v);
    if (fup < flange.height() / 2 - flange.wall() - kCheckTouch || fup > flange.height() / 2 + kCheckTouch)
      return false;
    const double up = dot(lip.frame.y, v - lip.frame.origin), across = dot(lip.frame.z, v - lip.frame.origin);
    const bool at_toe = up > 0 ? across >= top_toe - kCheckTouch && across <= top_toe + t + kCheckTouch
                               : across >= bottom_toe - t - kCheckTouch && across <= bottom_toe + kCheckTouch;
    if (!at_toe) return false;
  }
  return !corners.empty();
}

bool turned_z_sleeve_lip(const Model& m, const ClashContact& c) {
  SectionPart a, b;
  if (!section_part(m, c.part, &a) || !section_part(m, c.other, &b) || a.profile.type != kProfZ ||
      b.profile.type != kProfZ || c.corners.empty())
    return false;
  if (c.depth > std::min(a.wall(), b.wall()) + kCheckTouch) return false;
  if (!axes_parallel(a.frame, b.frame) || dot(a.frame.y, b.frame.y) >= 0 ||
      !along_one_line(a.frame.y, b.frame.y, shared_length(a.frame, c.corners)))
    return false;
  const AxisOffset off = axis_offset(a.frame, b.frame, c.corners);
  if (std::fabs(off.up) > kCheckLapInLine ||
      std::fabs(off.across) > std::fabs(a.wall() - b.wall()) / 2 + kCheckLapInLine)
    return false;
  if (!turned_z_lip_in_flange(a, b, c.corners) && !turned_z_lip_in_flange(b, a, c.corners)) return false;
  return laid_together(m, c.part, c.other);
}

// Two Z sections of one depth lapped on one line, one turned over on the other: both parts are Z sections of the
// same depth (within kCheckLapDepth), laid together, their axes lie on one line (within kCheckLapInLine) and each
// section is the other's turned half round about that line (the y and z axes of one opposite the other's), sharing
// no more than the thicker wall. Rolled Z sections of one depth are made to lap so: the turned one's wider flange
// takes the other's narrower one, web on web, flange on flange; the catalogue draws both square sections on the
// same outline, which cannot show that. A Z drawn on the other's line the same way up lies in it whole and stays a
// clash; so does one set off the line.
bool lapped_z_pair(const Model& m, const ClashContact& c) {
  SectionPart a, b;
  if (!section_part(m, c.part, &a) || !section_part(m, c.other, &b) || a.profile.type != kProfZ ||
      b.profile.type != kProfZ || c.corners.empty())
    return false;
  if (std::fabs(a.height() - b.height()) > kCheckLapDepth) return false;
  if (c.depth > std::max(a.wall(), b.wall()) + kCheckTouch) return false;
  const PartFrame &fa = a.frame, &fb = b.frame;
  // Turned half round: the y and z axes opposite, within what the nesting rule allows over the lap.
  const double lap = shared_length(fa, c.corners);
  if (!along_one_line(fa.y, fb.y, lap) || dot(fa.y, fb.y) > 0 || !along_one_line(fa.z, fb.z, lap) ||
      dot(fa.z, fb.z) > 0)
    return false;
  // On one line where they lap: the points of the two axes across from the shared material's middle.
  const AxisOffset off = axis_offset(fa, fb, c.corners);
  return std::hypot(off.up, off.across) <= kCheckLapInLine && laid_together(m, c.part, c.other);
}

// A sleeve of its purlins' depth set web against web: two of the firm's cold-rolled sections of one depth (within
// kCheckLapDepth), laid together, the same way up, their axes parallel at one height (within kCheckLapInLine) and
// parting across by half their two walls (within kCheckLapInLine: the sleeve's web on the purlin's web, back to
// back, as the purlin cleat joint's row sets it), sharing no more than the thinner wall: their flanges lie in each
// other's and a web crosses the other's flange. Rolled sections splay and nest there, the catalogue's square
// sections cannot. The same section on the purlin's own line, one set off by more or less than its wall, or one
// turned over beside it, stays a clash.
bool lapped_cold_rolled_walls(const Model& m, const ClashContact& c) {
  SectionPart a, b;
  if (!section_part(m, c.part, &a) || !section_part(m, c.other, &b) || c.corners.empty()) return false;
  if (!cold_rolled(a.profile.type) || !cold_rolled(b.profile.type)) return false;
  if (std::fabs(a.height() - b.height()) > kCheckLapDepth) return false;
  if (c.depth > std::min(a.wall(), b.wall()) + kCheckTouch) return false;
  if (!axes_parallel(a.frame, b.frame) || dot(a.frame.y, b.frame.y) <= 0 ||
      !along_one_line(a.frame.y, b.frame.y, shared_length(a.frame, c.corners)))
    return false;
  const AxisOffset off = axis_offset(a.frame, b.frame, c.corners);
  if (std::fabs(off.up) > kCheckLapInLine ||
      std::fabs(std::fabs(off.across) - (a.wall() + b.wall()) / 2) > kCheckLapInLine)
    return false;
  return laid_together(m, c.part, c.other);
}

// A sleeve deeper than its purlins, set on their line, reaches past their flanges by half the difference of the
// depths, into the member they rest on (the joint's primary, or its twin where the purlins rest on a back-to-back
// pair): the sleeve is a cold-rolled section laid together with a shallower one
// (bolted, or made by the joint of that purlin) along one line, at the purlin's height (their axes part up its
// depth by at most kCheckLapInLine) with its web on the purlin's (across by no more than half their two walls); the
// other part is the primary of the joint that made the sleeve or the primary's twin (the rafters the purlins rest
// on); every corner of
// the contact lies beyond the purlin's depth and within the sleeve's, no deeper than the sleeve's wall nor half the
// difference of the depths. A sleeve set lower or higher, a member that is not the one the purlins rest on, or one
// reaching up beside the purlin's depth, stays a clash.
bool sleeve_past_its_purlins(const Model& m, int sleeve, int member, const ClashContact& c) {
  SectionPart s;
  if (!section_part(m, sleeve, &s) || !cold_rolled(s.profile.type) || c.corners.empty()) return false;
  const Joint* maker = maker_of(m, sleeve);
  // The members the purlins rest on: the joint's primary, and its twin (a back-to-back pair of rafters, which the
  // host answers to the run with it).
  if (!maker || (maker->primary != member && known_twin(m, maker->primary) != member)) return false;
  std::set<int> purlins = fastened_to(m, sleeve);
  purlins.insert(maker->secondaries.begin(), maker->secondaries.end());
  for (int id : purlins) {
    SectionPart p;
    if (id == sleeve || id == member || !section_part(m, id, &p) || !cold_rolled(p.profile.type)) continue;
    if (p.height() >= s.height() - kCheckTouch || !axes_parallel(s.frame, p.frame)) continue;
    if (c.depth > std::min(s.wall(), (s.height() - p.height()) / 2) + kCheckTouch) continue;
    const AxisOffset off = axis_offset(p.frame, s.frame, c.corners);
    if (std::fabs(off.up) > kCheckLapInLine || std::fabs(off.across) > (s.wall() + p.wall()) / 2 + kCheckLapInLine)
      continue;
    bool beyond = true;
    for (const Vec& v : c.corners)
      if (p.up(v) < p.height() / 2 - kCheckTouch || s.up(v) > s.height() / 2 + kCheckTouch) beyond = false;
    if (beyond && laid_together(m, sleeve, id)) return true;
  }
  return false;
}

bool embracing_sleeve_past_its_purlins(const Model& m, const ClashContact& c) {
  return sleeve_past_its_purlins(m, c.part, c.other, c) || sleeve_past_its_purlins(m, c.other, c.part, c);
}

// The purlin joints set a cleat out from the purlin's web alone: the wall of the stub (or sleeve) that lies on that
// web, bolted through with the cleat, lies in the cleat's leg. A part named "CLEAT" and one named "STUB" or
// "SLEEVE" fastened to it, and a cold-rolled purlin fastened to the cleat whose web the cleat stands against (its
// material beginning at the web's face within kCheckTouch); every corner of the contact lies between that face
// and the wall's thickness out from it on the cleat's side, no deeper than the wall. A wall standing off the web,
// a cleat standing off it or in it, or the wall on the web's other side, stays a clash.
bool cleat_takes_a_wall_on_the_web(const Model& m, const ClashContact& c) {
  int cleat = 0, other = 0;
  if (!contact_with_part_named(m, c, "CLEAT", &cleat, &other)) return false;
  SectionPart w;
  if (!(part_named_as(m, other, "SLEEVE") || part_named_as(m, other, "STUB")) || !section_part(m, other, &w))
    return false;
  if (c.depth > w.wall() + kCheckTouch || !fastened_together(m, cleat, other)) return false;
  for (int id : fastened_to(m, cleat)) {
    SectionPart p;
    if (id == other || !section_part(m, id, &p) || !cold_rolled(p.profile.type)) continue;
    double face = 0, side = 0;
    if (!against_the_web(m, p, m.part_solid(cleat), &face, &side)) continue;
    bool on_the_face = true;
    for (const Vec& v : c.corners) {
      const double out = side * (dot(p.frame.z, v - p.frame.origin) - face);
      if (out < -kCheckTouch || out > w.wall() + kCheckTouch) on_the_face = false;
    }
    if (on_the_face) return true;
  }
  return false;
}

// The sleeve joint sets the cleat of a Z purlin drawn upside down on the same side of the web as on one drawn
// right way up, where the purlin's lower flange now points: the cleat bolted to it, standing against its web,
// crosses that flange. A part named "CLEAT" and a Z section fastened to it, upside down (its y against the up
// direction of the joint that made the cleat), the cleat's material beginning at the web's face within
// kCheckTouch, every corner of the contact in the wall of the Z's lower flange (the one at its own +y), no deeper
// than that wall. A cleat on a Z right way up, one standing off the web or in it, or a contact in the web or the
// upper flange, stays a clash.
bool cleat_across_an_upside_down_z_flange(const Model& m, const ClashContact& c) {
  int cleat = 0, other = 0;
  SectionPart z;
  if (!contact_with_part_named(m, c, "CLEAT", &cleat, &other) || !section_part(m, other, &z) ||
      z.profile.type != kProfZ || c.corners.empty())
    return false;
  const Joint* maker = maker_of(m, cleat);
  if (!maker || !(dot(z.frame.y, maker->up) < 0)) return false;
  if (c.depth > z.wall() + kCheckTouch || !fastened_together(m, cleat, other)) return false;
  for (const Vec& v : c.corners) {
    const double up = dot(z.frame.y, v - z.frame.origin);
    if (up < z.height() / 2 - z.wall() - kCheckTouch || up > z.height() / 2 + kCheckTouch) return false;
  }
  double face = 0, side = 0;
  return against_the_web(m, z, m.part_solid(cleat), &face, &side);
}

// How far in from its end bolt a strut's corners may meet what it crosses at a slant, in bolt diameters.
constexpr double kStrutEndInward = 2.0;
// How long an angle is, at the least, against its wider leg, to be a strut rather than a cleat.
constexpr double kStrutSlenderness = 10.0;

// How far the eaves strut macro runs each strut on past its end bolts (its position's start offset -r, end offset
// r), by the strut's profile: the inclined and counter-formed struts on a lipped member 25, the struts on the firm's
// eaves beam 20.
struct StrutRunOn {
  const char* profile;
  double reach;
};
constexpr StrutRunOn kEavesStrutRunOns[] = {
    {"QELM-RON-AL", 25.0},
    {"QELM-RON-JAL", 25.0},
    {"QELM-RON-HL", 20.0},
};

// The run-on the macro gives a strut of the profile; 0 for a profile it does not run on.
double eaves_strut_run_on(const std::string& profile) {
  for (const StrutRunOn& r : kEavesStrutRunOns)
    if (profile == r.profile) return r.reach;
  return 0;
}

// True when a fitting (not a line cut) shapes the part.
bool has_fitting(const Part& p) {
  for (const PlaneCut& c : p.plane_cuts)
    if (!c.line_cut) return true;
  return false;
}

// The shared material lies in the end of an angle strut past its end bolt: the eaves struts are set out from their
// end bolts, the line between them run on at each end by the macro's run-on for the strut's profile
// (kEavesStrutRunOns: 20 or 25), with their legs square; a detailer snips the corners where they meet the cleat or
// member they are bolted to, which the model does not draw. `strut` is an angle (not a stay) of a profile the macro
// runs on, at least kStrutSlenderness times as long as its wider leg, with no fitting; at one of its ends it runs past
// its outermost bolt there (of any bolt group through it) by that run-on, which its position gives that end (both
// within kCheckLapInLine), that bolt's group lists the other part (or a cleat fastened to it), and every corner of
// what they share lies, along the strut's axis, beyond that bolt or at most kStrutEndInward bolt diameters in from it
// (crossing a cleat's leg at a slant its corner meets it a little further in). A strut running on further or less
// far past its bolt (its offset changed with it or not), one crossing a part it is not bolted to, or one meeting it
// further in, stays a clash.
bool strut_end_past_its_bolt(const Model& m, int strut, int other, const std::vector<Vec>& corners) {
  Profile p;
  PartFrame f;
  const Part* part = m.part(strut);
  // A purlin stay (named STAY) is no strut: the stay joints set its ends out from its landing and its purlin.
  if (!part || part->name == "STAY" || corners.empty() || !m.part_profile(strut, &p) || p.type != kProfAngle ||
      has_fitting(*part) || !m.part_frame(strut, &f))
    return false;
  if (f.length < kStrutSlenderness * std::max(p.height(), p.width())) return false;
  const double runOn = eaves_strut_run_on(part->profile);
  if (!(runOn > 0)) return false;
  auto along = [&](const Vec& v) { return dot(f.x, v - f.origin); };
  double lo = 0, hi = 0;
  reach_along(m.part_solid(strut), f.origin, f.x, &lo, &hi);
  // The outermost bolt at each end, its diameter and whether its group holds the other part.
  double first = hi, last = lo, firstDiameter = 0, lastDiameter = 0;
  bool firstHolds = false, lastHolds = false;
  for (const auto& entry : m.bolt_groups()) {
    const BoltGroup& g = entry.second;
    if (std::find(g.parts.begin(), g.parts.end(), strut) == g.parts.end()) continue;
    for (const Vec& b : g.positions) {
      // The group bolts the strut to the other part, or to a cleat fastened to it.
      bool holds = false;
      for (int q : g.parts)
        if (q != strut && (q == other || fastened_together(m, q, other))) holds = true;
      if (along(b) < first) first = along(b), firstDiameter = g.diameter, firstHolds = holds;
      if (along(b) > last) last = along(b), lastDiameter = g.diameter, lastHolds = holds;
    }
  }
  if (firstDiameter <= 0 || lastDiameter <= 0 || first >= last) return false;
  double cmin = std::numeric_limits<double>::infinity(), cmax = -cmin;
  for (const Vec& v : corners) {
    cmin = std::min(cmin, along(v));
    cmax = std::max(cmax, along(v));
  }
  const bool atStart = firstHolds && cmax <= first + kStrutEndInward * firstDiameter &&
                       std::fabs(first - lo - runOn) <= kCheckLapInLine &&
                       std::fabs(part->pos.dx1 + runOn) <= kCheckLapInLine;
  const bool atEnd = lastHolds && cmin >= last - kStrutEndInward * lastDiameter &&
                     std::fabs(hi - last - runOn) <= kCheckLapInLine &&
                     std::fabs(part->pos.dx2 - runOn) <= kCheckLapInLine;
  return atStart || atEnd;
}

bool strut_end(const Model& m, const ClashContact& c) {
  if (c.depth > std::max(thickness_of(m, c.part), thickness_of(m, c.other)) + kCheckTouch) return false;
  return strut_end_past_its_bolt(m, c.part, c.other, c.corners) ||
         strut_end_past_its_bolt(m, c.other, c.part, c.corners);
}

// A section's wall (byte 32: the thickness of the cold-rolled and eaves sections), 0 when it has none; a thin-walled
// member: the firm's cold-rolled sections and eaves members, not a plate, whose thickness is no wall.
bool thin_walled(const Profile& p) {
  return (cold_rolled(p.type) || p.type == kProfEaves || p.type == kProfEavesOther) && p.dims[2] > 0;
}

// The joints whose parts are drawn to a thin-walled member's face and cross its walls there: the eaves restraint
// joint and the packed cleat joint.
constexpr int kPackedCleatJoint = 230000106;

// A part drawn to a thin-walled member's face crosses its walls there: the restraint joint draws its struts and
// cleats to a face of the member they restrain (the strut side, the foot line) and sets them by their position
// codes and offsets, the end or a leg running on across the member's walls; the packed cleat joint's cleat,
// standing on the rafter, runs its foot under the flange of the purlin that rests on the same rafter. The firm's
// struts and cleats are snipped or notched where they meet the member; the model draws them whole. A part made by
// one of those joints comes across a thin-walled member it did not make (their axes at 45 degrees or more), one of
// its points (the line it is drawn on) lies on the member's material (within kCheckTouch), and every corner of the
// shared material lies, along the member, within the part's wider side of that point, no deeper than the member's
// wall; the packed cleat stands on its joint's primary (`stands_on`), every corner in a flange of the member (or the
// lip at its toe) whose outer face the cleat's line crosses, and its point may lie on the primary instead of the
// member where the cleat lies against a face of the member's web: at a flange face the joint draws the cleat on
// the primary's face and fits the member's end a gap short of it, the cleat's leg running down the web across the
// member's flange; a restraint strut narrower than its cleat on the member lies where that cleat sets it
// (strut_where_its_cleat_sets_it). A part of another joint (a cleat drawn on the purlin's web and set through it),
// one whose line stands off the member's face or within its walls, one crossing it elsewhere, or such a strut off
// its cleat's seam (its depth offset turned, the cleat off its back mark), stays a clash.
bool welded_together(const Model& m, int a, int b) {
  for (const auto& kv : m.welds()) {
    const Weld& w = kv.second;
    if ((w.main_part == a && w.secondary_part == b) || (w.main_part == b && w.secondary_part == a)) return true;
  }
  return false;
}

// The packed cleat stands on its joint's primary: bolted to it, or lying on it (within kCheckTouch) and welded to
// it, or lying on it beside the joint's other cleat that is welded to it, the one bolt group through both and the
// member between them (a welded joint with cleats on both sides welds one of them only; the other is set out at the
// same place on the member's other side).
bool stands_on(const Model& m, int part, const Joint& maker) {
  if (fastened_together(m, part, maker.primary)) return true;
  if (m.part(maker.primary) == nullptr || solid_distance(m.part_solid(part), m.part_solid(maker.primary)) > kCheckTouch)
    return false;
  if (welded_together(m, part, maker.primary)) return true;
  for (int other : fastened_to(m, part))
    if (other != maker.primary && maker_of(m, other) == &maker && welded_together(m, other, maker.primary)) return true;
  return false;
}

bool joined(const Model& m, int a, int b);

bool strut_where_its_cleat_sets_it(const Model& m, const Part& strut, const SectionPart& member);

bool drawn_to_the_member_face(const Model& m, const ClashContact& c) {
  SectionPart member;
  PartFrame fp;
  Profile pp;
  const Part* part = m.part(c.part);
  if (!part || c.corners.empty() || !section_part(m, c.other, &member) || !thin_walled(member.profile)) return false;
  if (c.depth > member.wall() + kCheckTouch || !m.part_frame(c.part, &fp) || !m.part_profile(c.part, &pp)) return false;
  if (std::fabs(dot(fp.x, member.frame.x)) > std::sqrt(0.5)) return false;
  const Joint* maker = maker_of(m, c.part);
  if (!maker || maker == maker_of(m, c.other) ||
      (maker->number != kRestraintJoint && maker->number != kPackedCleatJoint))
    return false;
  if (maker->number == kPackedCleatJoint) {
    if (!stands_on(m, c.part, *maker) || part->points.size() < 2) return false;
    // In a flange (or the lip at its toe) whose outer face the cleat's line crosses: the cleat is set out along the
    // purlin's depth from the primary's flange tips, one way or the other as its measuring plane is turned, and its
    // foot runs past the purlin's flange on that side.
    const double reach = std::max(member.wall(), cold_rolled(member.profile.type) ? member.profile.dims[3] : 0.0);
    const double a = dot(member.frame.y, part->points.front() - member.frame.origin);
    const double b = dot(member.frame.y, part->points.back() - member.frame.origin);
    bool in_a_crossed_flange = false;
    for (const double side : {1.0, -1.0}) {
      const double face = side * member.height() / 2;
      if (face < std::min(a, b) - kCheckTouch || face > std::max(a, b) + kCheckTouch) continue;
      bool all = true;
      for (const Vec& v : c.corners) {
        const double up = side * dot(member.frame.y, v - member.frame.origin);
        all = all && up >= member.height() / 2 - reach - kCheckTouch && up <= member.height() / 2 + kCheckTouch;
      }
      in_a_crossed_flange = in_a_crossed_flange || all;
    }
    if (!in_a_crossed_flange) return false;
  }
  // The packed cleat's line may also lie on the primary's face, against the member's web, where the joint fits the
  // member's end a gap short of that face (a post under a flange): its leg runs down the web across the flange.
  double face = 0, across = 0;
  const bool heel_on_the_primary =
      maker->number == kPackedCleatJoint && against_the_web(m, member, m.part_solid(c.part), &face, &across);
  if (maker->number == kRestraintJoint && !strut_where_its_cleat_sets_it(m, *part, member)) return false;
  const Solid solid = m.part_solid(c.other);
  const Solid primary = heel_on_the_primary ? m.part_solid(maker->primary) : Solid{};
  const double side = std::max(pp.height(), pp.width());
  for (const Vec& q : part->points) {
    if (point_distance(solid, q) > kCheckTouch && !(heel_on_the_primary && point_distance(primary, q) <= kCheckTouch))
      continue;
    bool near = true;
    for (const Vec& v : c.corners)
      if (std::fabs(dot(member.frame.x, v - q)) > side + kCheckTouch) near = false;
    if (near) return true;
  }
  return false;
}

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

// The firm's eaves beam (type 27): its top flange runs from the web over the open side, and with the web set in
// from the box's -z face its bottom flange reaches behind the web. A part laid along the web as on a plain
// section and reaching past the beam's depth (the eaves stiffener, a channel whose flanges go over the top flange
// and under the bottom one) crosses the flange on its way by the flange's thickness. The part runs along the beam
// (within 45 degrees) against a face of its web (its material, across the web, beginning at that face within
// kCheckTouch), every corner of the shared material lies in the top or the bottom flange, no deeper than the wall,
// and the part reaches beyond that flange's outer face. A part standing off the web, or in it, or across the beam,
// stays a clash.
// A part laid on a packer that lies against a face of the section's web: a plate (named PLATE) that a group of
// bolts (not of holes only) lists with the part and the section lies against the web (against_the_web), and the
// part's material between the flanges (`between`), across the web, begins at the plate's far face within
// kCheckTouch and lies wholly beyond it. The eaves restraint orders web, packer, stiffener, cleat on countersunk
// eaves bolts; a part standing off the packer, or the packer off the web, is not on it.
bool on_a_packer_against_the_web(const Model& m, const SectionPart& s, int part, const Solid& between) {
  double plo = 0, phi = 0;
  if (between.pieces.empty()) return false;
  reach_along(between, s.frame.origin, s.frame.z, &plo, &phi);
  for (int g : m.part_bolt_groups(part)) {
    auto it = m.bolt_groups().find(g);
    if (it == m.bolt_groups().end() || it->second.kind == kHolesOnlyKind) continue;
    const std::vector<int>& listed_parts = it->second.parts;
    if (std::find(listed_parts.begin(), listed_parts.end(), part) == listed_parts.end() ||
        std::find(listed_parts.begin(), listed_parts.end(), s.id) == listed_parts.end())
      continue;
    for (int q : listed_parts) {
      const Part* packer = m.part(q);
      if (q == part || q == s.id || !packer || packer->name != "PLATE") continue;
      double face = 0, side = 0, qlo = 0, qhi = 0;
      if (!against_the_web(m, s, m.part_solid(q), &face, &side)) continue;
      reach_along(m.part_solid(q), s.frame.origin, s.frame.z, &qlo, &qhi);
      if (side > 0 ? std::fabs(plo - qhi) <= kCheckTouch : std::fabs(phi - qlo) <= kCheckTouch) return true;
    }
  }
  return false;
}

bool eaves_beam_flange_crossed(const Model& m, const ClashContact& c) {
  SectionPart beam;
  PartFrame fp;
  if (!section_part(m, c.other, &beam) || beam.profile.type != kProfEaves || c.corners.empty()) return false;
  if (!m.part_frame(c.part, &fp) || std::fabs(dot(fp.x, beam.frame.x)) < std::sqrt(0.5)) return false;
  const double t = beam.wall(), h = beam.height(), tol = 1e-6;
  if (c.depth > t + kCheckTouch) return false;
  bool top = true, bottom = true;
  for (const Vec& v : c.corners) {
    const double y = in_frame(beam.frame, v).y;
    top = top && y >= h / 2 - t - tol;
    bottom = bottom && y <= -h / 2 + t + tol;
  }
  if (!top && !bottom) return false;
  // Between the flanges the part lies against the web, on one side of it.
  const Solid between =
      clip(clip(m.part_solid(c.part), plane_through(beam.frame.origin + beam.frame.y * (h / 2 - t), beam.frame.y)),
           plane_through(beam.frame.origin - beam.frame.y * (h / 2 - t), beam.frame.y * -1.0));
  double face = 0, side = 0;
  if (!against_the_web(m, beam, between, &face, &side) && !on_a_packer_against_the_web(m, beam, c.part, between))
    return false;
  double lo = 0, hi = 0;
  reach_along(m.part_solid(c.part), beam.frame.origin, beam.frame.y, &lo, &hi);
  return top ? hi > h / 2 + tol : lo < -h / 2 - tol;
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

// A strut end where its fitting puts it: the strut end joint fits a strut starting at a purlin square to the joint
// at the purlin's face on the web's back (or the backing plate's), whichever side it comes from, and one ending there
// where its axis pierces the purlin; rolled struts are notched where they pass a web and plate, which the model's
// square sections do not show. The strut (a part named STRUT with a fitting), or what a union joins to it (its end
// angle or plate), shares material with the other part only within kCheckEndReach of one of the strut's fitting
// planes, no deeper than the thickest of the parts there; where the strut's axis meets that plane lies on the
// material (within kCheckTouch) of the other part, of a part bolted to it, or of a part bolted to the strut or what
// a union joins to it (the purlin's face, the backing plate's): the end is fitted at a face. The joint lays the end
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

// A part's box across a strut (along the strut's frame `f` z), the slab of one of its legs there and the side of the
// box that leg lies on (+1 or -1): the leg is the part's piece reaching furthest along `along` (the strut's y for the
// strut's own standing leg, its x for the leg a cleat stands along it).
struct AcrossStrut {
  double lo = 0, hi = 0, leg_lo = 0, leg_hi = 0;
  int heel = 0;
};
bool across_strut(const Solid& s, const PartFrame& f, const Vec& along, AcrossStrut* out) {
  double reach = -1;
  out->lo = std::numeric_limits<double>::infinity();
  out->hi = -out->lo;
  for (const ConvexPiece& piece : s.pieces) {
    double alo = std::numeric_limits<double>::infinity(), ahi = -alo, zlo = alo, zhi = -alo;
    for (const Vec& v : piece_vertices(piece)) {
      alo = std::min(alo, dot(along, v - f.origin));
      ahi = std::max(ahi, dot(along, v - f.origin));
      zlo = std::min(zlo, dot(f.z, v - f.origin));
      zhi = std::max(zhi, dot(f.z, v - f.origin));
    }
    if (zhi < zlo) continue;
    out->lo = std::min(out->lo, zlo);
    out->hi = std::max(out->hi, zhi);
    if (ahi - alo > reach) reach = ahi - alo, out->leg_lo = zlo, out->leg_hi = zhi;
  }
  const double middle = (out->lo + out->hi) / 2, leg = (out->leg_lo + out->leg_hi) / 2;
  out->heel = leg > middle + kCheckTouch ? 1 : leg < middle - kCheckTouch ? -1 : 0;
  return reach >= 0 && out->heel != 0;
}

// The restraint joint sets its strut off the line each cleat is drawn on by its depth offset (the back mark less half
// its width less a cleat's thickness) and the cleat by its in-plane offset (the back mark less half its width, or
// for a cleat turned end for end half its width plus the back mark less its thickness): the strut's standing leg
// lies on the leg the cleat stands along it, or the cleat's standing leg crosses the strut's other leg (the firm
// notches the strut there), its outer face the cleat's thickness less half the difference of the two widths in from
// that leg's toe: the two boxes set off each other by a cleat's thickness. Only the crossing shares material beyond
// kCheckClash: across the strut (its z) the cleat's standing leg (its piece reaching furthest along the strut) lies
// so, within kCheckLapInLine. A cleat set off its back mark, or a strut set out with its depth offset turned, crosses
// elsewhere or lies in the strut's standing leg.
bool strut_set_off_its_cleat(const Model& m, int strut, int cleat) {
  PartFrame f;
  AcrossStrut st, cl;
  if (!m.part_frame(strut, &f) || !across_strut(m.part_own_solid(strut), f, f.y, &st) ||
      !across_strut(m.part_own_solid(cleat), f, f.x, &cl))
    return false;
  const double toe = st.heel > 0 ? st.lo : st.hi, t = thickness_of(m, cleat);
  const double in_from = st.heel > 0 ? cl.leg_lo - toe : toe - cl.leg_hi;
  const double set_off = t - ((cl.hi - cl.lo) - (st.hi - st.lo)) / 2;
  return std::fabs(in_from - set_off) <= kCheckLapInLine;
}

// Where the restraint joint puts a strut narrower than the cleat it joins it to on a member (a Ternik strut on its
// KIJ cleat): both drawn on one line (the strut's points on the cleat's, along the member, within kCheckTouch), the
// cleat set out from it by its in-plane offset (the back mark less half its width) and the strut by its depth offset
// (the back mark less half its width less the cleat's thickness, positive in the samples' tables: toward the strut's
// own -z). Along the member the strut's box then lies the cleat's thickness in from one face of the cleat's box
// (within kCheckLapInLine), the cleat's other leg reaching past the strut's toe, and the strut's middle lies off the
// cleat's line toward the strut's -z. The cleats are those a union joins to the strut whose own material lies on the
// member (within kCheckTouch). True where there is none (a strut bolted to the member itself) or the strut is no
// narrower than the cleat less its thickness (the seam where the cleat's leg crosses the strut's other leg, which
// strut_set_off_its_cleat measures for the union); false when a cleat is off the strut's line or the strut off its
// depth offset (the offset's sign turned: 8 off, on the line's other side; a cleat set 10 off its back mark).
bool strut_where_its_cleat_sets_it(const Model& m, const Part& strut, const SectionPart& member) {
  const Joint* maker = maker_of(m, strut.id);
  PartFrame f;
  if (strut.name != "STRUT" || !maker || !m.part_frame(strut.id, &f)) return true;
  const Vec& x = member.frame.x;
  double slo = 0, shi = 0;
  reach_along(m.part_own_solid(strut.id), member.frame.origin, x, &slo, &shi);
  for (int id : maker->created) {
    const Part* k = m.part(id);
    if (!k || id == strut.id || k->name != "CLEAT" || k->points.empty() || !joined(m, id, strut.id) ||
        solid_distance(m.part_own_solid(id), m.part_solid(member.id)) > kCheckTouch)
      continue;
    double clo = 0, chi = 0;
    reach_along(m.part_own_solid(id), member.frame.origin, x, &clo, &chi);
    const double t = thickness_of(m, id);
    if (!(shi - slo < chi - clo - t - kCheckLapInLine)) continue;
    bool on_line = false;
    for (const Vec& q : strut.points) on_line = on_line || std::fabs(dot(x, q - k->points[0])) <= kCheckTouch;
    const bool inside = std::fabs(chi - shi - t) <= kCheckLapInLine || std::fabs(slo - clo - t) <= kCheckLapInLine;
    const double off = ((slo + shi) / 2 - dot(x, k->points[0] - member.frame.origin)) * dot(f.z, x);
    if (!on_line || !inside || off > -kCheckLapInLine) return false;
  }
  return true;
}

// Two parts a union joins lie at the seam their joint makes, where the check knows it: the strut end joint's angle
// or plate on its strut's end (end_part_on_the_strut_end), the restraint joint's strut set off each cleat
// (strut_set_off_its_cleat). Parts of any other joint pass.
bool at_the_seam(const Model& m, int a, int b) {
  for (const auto& [part, partner] : {std::pair<int, int>{a, b}, {b, a}}) {
    const Part* p = m.part(part);
    const Part* q = m.part(partner);
    const Joint* maker = maker_of(m, part);
    if (!p || !q || !maker || q->name != "STRUT") continue;
    PartFrame f;
    if (maker->number == kStrutEndJoint && has_fitting(*q) && m.part_frame(partner, &f))
      return end_part_on_the_strut_end(m, *p, *q, f);
    if (maker->number == kRestraintJoint && p->name == "CLEAT" && maker_of(m, partner) == maker)
      return strut_set_off_its_cleat(m, partner, part);
  }
  return true;
}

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
        for (int face : faces)
          if (face != strut->id && m.part(face) && point_distance(m.part_solid(face), end) <= kCheckTouch) return true;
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

// A column cleat's end past the rail's face: the side-rail cladding sets a column cleat's points back from the
// rail's face by one end's edge distance and gives the line's start the first edge distance and its end the
// second (its position's start offset -e1, end offset e2), also where it turned the line: the end at the rail then
// reaches the difference of the two past the face. A part named CLEAT whose line is so set (start offset below 0,
// end offset above it, of unequal lengths), or a part a union joins to it (the strut), comes across a cold-rolled
// rail (their axes at 45 degrees or more) and runs through one wall of it, no deeper than that wall, every corner
// of the shared material within the difference of the edge distances (and kCheckTouch) of one of the cleat's end
// faces. A cleat of any other joint, one reaching further past the face or standing in the rail elsewhere, stays a
// clash.
bool cleat_end_past_rail_face(const Model& m, const ClashContact& c) {
  if (c.corners.empty()) return false;
  for (const auto& [mine, theirs] : {std::pair<int, int>{c.part, c.other}, {c.other, c.part}}) {
    SectionPart rail;
    if (!section_part(m, theirs, &rail) || !cold_rolled(rail.profile.type) || c.depth > rail.wall() + kCheckTouch)
      continue;
    for (const Part* cleat : named_in_family(m, mine, "CLEAT")) {
      PartFrame f;
      const double e1 = -cleat->pos.dx1, e2 = cleat->pos.dx2;
      if (!(e1 > 0) || !(e2 > 0) || std::fabs(e2 - e1) <= kCheckTouch || !m.part_frame(cleat->id, &f)) continue;
      if (std::fabs(dot(f.x, rail.frame.x)) > std::sqrt(0.5)) continue;
      const double reach = std::fabs(e2 - e1) + kCheckTouch;
      for (const Vec& end : {f.origin, f.x_point}) {
        bool near = true;
        for (const Vec& v : c.corners)
          if (std::fabs(dot(f.x, v - end)) > reach) {
            near = false;
            break;
          }
        if (near) return true;
      }
    }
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

// How far below the member's depth plus its lip the level eaves strut's cleat line lies, up from the member's
// underside, and how far above that line the plate joined to the cleat reaches.
constexpr double kLevelStrutCleatDrop = 83.0;
constexpr double kLevelStrutPlateRise = 40.0;

// The level eaves strut's cleat stands higher on a longer lip (its line on the member's web at the depth plus the
// lip, less kLevelStrutCleatDrop, up from the underside), and its plate reaches 40 above that line, the strut's top
// edge as high: on a lipped C whose lip is longer than 21.5 both run out of the section across the top lip's end, by
// at most the lip's wall. A part made by a joint that did not make the member (a lipped C), hanging from it through
// a cleat whose line (both its points) lies on the member's material at that height (within kCheckLapInLine up
// the member): the cleat itself, a part joined (a union) to it reaching kLevelStrutPlateRise above its line (within
// kCheckLapInLine), or a part bolted to it reaching no higher than the cleat; it runs out past the member's toes,
// every corner of the shared material in the wall of the top lip. A part hanging from a cleat set higher or lower,
// or off the web, a plate or strut set higher, one stopping in the lip, or running out across the web, stays a
// clash.
bool hung_part_out_across_a_lip(const Model& m, const ClashContact& c) {
  for (const auto& [member, part] : {std::pair<int, int>{c.part, c.other}, std::pair<int, int>{c.other, c.part}}) {
    SectionPart s;
    if (!section_part(m, member, &s)) continue;
    const int type = s.profile.type;
    if (type != kProfLippedC && type != kProfLippedC17 && type != kProfLippedC18) continue;
    const Joint* maker = maker_of(m, part);
    if (!maker || maker == maker_of(m, member)) continue;
    if (c.depth > s.wall() + kCheckTouch || !in_a_lip_wall(s, c.corners) || !runs_out_past_the_toes(m, part, s))
      continue;
    bool top = true;
    for (const Vec& v : c.corners)
      if (dot(s.frame.y, v - s.frame.origin) < 0) top = false;
    if (!top) continue;
    const double line = s.height() / 2 + s.profile.dims[3] - kLevelStrutCleatDrop;
    for (int cleat : fastened_to(m, member)) {
      const Part* k = m.part(cleat);
      if (!k || k->points.size() != 2) continue;
      if (cleat != part && !joined(m, part, cleat) && !fastened_together(m, part, cleat)) continue;
      bool on_its_line = true;
      for (const Vec& q : k->points)
        if (point_distance(m.part_solid(member), q) > kCheckTouch ||
            std::fabs(dot(s.frame.y, q - s.frame.origin) - line) > kCheckLapInLine)
          on_its_line = false;
      if (!on_its_line) continue;
      if (cleat == part) return true;
      // The plate joined to the cleat reaches kLevelStrutPlateRise above its line; the strut bolted to it no higher
      // than the cleat.
      double lo = 0, top = 0, cleatLo = 0, cleatTop = 0;
      reach_along(m.part_solid(part), s.frame.origin, s.frame.y, &lo, &top);
      reach_along(m.part_solid(cleat), s.frame.origin, s.frame.y, &cleatLo, &cleatTop);
      if (joined(m, part, cleat) ? std::fabs(top - line - kLevelStrutPlateRise) <= kCheckLapInLine
                                 : top <= cleatTop + kCheckTouch)
        return true;
    }
  }
  return false;
}

// ---- The sleeve joint's stay cleat on a lipped C ----

// The sleeve joint lands its stays on a lipped C rafter on stay cleats bolted through the web, each centred half the
// rafter's depth less its lip (byte 40) below the rafter's axis: the lip's length up from the underside. A cleat
// longer than twice the lip hangs past the underside, and the one on the web's inner face crosses the lower flange
// there. A part named STAY CLEAT, made by the joint whose primary is the lipped C (types 16 to 18) and fastened to
// it; its line runs along the C's depth, its middle on a face of the web (within kCheckTouch across, the cleat's
// material beginning at that face) and half the depth less the lip from the axis (within kCheckLapInLine) on the
// C's lower side (against the up direction of the joint that made it), the line's end on that side reaching into
// that flange's wall or past it; every corner of the shared material lies in the wall of that flange, no deeper
// than the wall. A cleat set higher or lower, off the web, at the upper flange, of another name or made by a joint
// of another member, stays a clash.
bool stay_cleat_below_a_lipped_c(const Model& m, const ClashContact& c) {
  int cleat = 0, member = 0;
  if (!contact_with_part_named(m, c, "STAY CLEAT", &cleat, &member) || c.corners.empty()) return false;
  SectionPart s;
  if (!section_part(m, member, &s)) return false;
  const int type = s.profile.type;
  if (type != kProfLippedC && type != kProfLippedC17 && type != kProfLippedC18) return false;
  if (c.depth > s.wall() + kCheckTouch || !fastened_together(m, cleat, member)) return false;
  const Joint* maker = maker_of(m, cleat);
  const Part* k = m.part(cleat);
  if (!maker || maker->primary != member || !k || k->points.size() != 2 || !(norm(maker->up) > 0)) return false;
  // The C's lower side, along its depth against the joint's up direction; a C lying on its side has none.
  const double upness = dot(s.frame.y, unit(maker->up));
  if (std::fabs(upness) < std::sqrt(0.5)) return false;
  const double below = upness > 0 ? -1.0 : 1.0;
  const Vec line = k->points[1] - k->points[0];
  if (!(norm(line) > 0) || norm(cross(unit(line), s.frame.y)) > 1e-5) return false;
  const Vec a = in_frame(s.frame, k->points[0]), b = in_frame(s.frame, k->points[1]);
  const double middle = below * (a.y + b.y) / 2, across = (a.z + b.z) / 2;
  const double h = s.height() / 2, t = s.wall();
  if (std::fabs(middle - (h - s.profile.dims[3])) > kCheckLapInLine) return false;
  if (std::max(below * a.y, below * b.y) < h - t - kCheckTouch) return false;
  for (const Vec& v : c.corners) {
    const double down = below * dot(s.frame.y, v - s.frame.origin);
    if (down < h - t - kCheckTouch || down > h + kCheckTouch) return false;
  }
  double face = 0, side = 0;
  return against_the_web(m, s, m.part_solid(cleat), &face, &side) && std::fabs(across - face) <= kCheckTouch;
}

// ---- Plate cleats and packed cleats on their members ----

constexpr int kPlateCleatJoint25 = 230000025;
constexpr int kPlateCleatJoint26 = 230000026;
constexpr int kPackedCleatJoint110 = 230000110;
constexpr double kPackedSideOffset = 25.0;  // the packed cleat joint 110's side offset of a "HALV-" purlin's cleat

// The distance of a point from a part's axis line.
double off_axis(const PartFrame& f, const Vec& v) {
  const Vec d = v - f.origin;
  return norm(d - f.x * dot(f.x, d));
}

// A plate cleat's upright leg crosses the flange of a rising or falling primary by the slope: the plate cleat joints
// lay the top and bottom plates of a pair of members standing plumb square to the pair, the line of each on the
// primary's web face at the level of the pair's top (bottom) face, centred between the pair's members, and stand
// the upright leg up (down) the web as high as the plate is wide; on a primary rising or falling under the pair its
// flange falls toward one end of the leg, which reaches into it by the slope over half the plate's length at most
// (2.9 mm at 9 degrees, 5.7 at 15). An angle named PLATE made by the plate cleat joint (230000025, 230000026) whose
// primary (an I section) the other part is; its line's two points on a face of the primary's web (within
// kCheckTouch across it), its material wholly on that side; its bolt groups through two members no joint made (the pair)
// lying on that side of the web, the line on the level of the top or bottom face of both (within kCheckTouch), its middle as far from
// either member's axis (within kCheckLapInLine); every corner of the shared material in a flange of the primary
// (between its inner face and its outer face, within kCheckTouch), no deeper than half the plate's length times the
// tangent of the angle between its line and the primary's axis, and kCheckTouch. A plate standing higher or lower,
// off the web, off the middle of its pair, on the web's other face, or on a level primary, stays a clash.
bool plate_cleat_leg_across_a_sloping_flange(const Model& m, const ClashContact& c) {
  int plate = 0, primary = 0;
  if (c.corners.empty() || !contact_with_part_named(m, c, "PLATE", &plate, &primary)) return false;
  const Joint* maker = maker_of(m, plate);
  if (!maker || (maker->number != kPlateCleatJoint25 && maker->number != kPlateCleatJoint26) ||
      maker->primary != primary)
    return false;
  SectionPart p;
  PartFrame pf;
  Profile pp;
  const Part* part = m.part(plate);
  if (!part || part->points.size() < 2 || !section_part(m, primary, &p) || p.profile.type != kProfI ||
      !m.part_frame(plate, &pf) || !m.part_profile(plate, &pp) || pp.type != kProfAngle)
    return false;
  const Vec a = part->points.front(), b = part->points.back();
  // On a face of the primary's web, its material on that side.
  double face = 0, side = 0;
  if (!against_the_web(m, p, m.part_solid(plate), &face, &side)) return false;
  for (const Vec& q : {a, b})
    if (std::fabs(dot(p.frame.z, q - p.frame.origin) - face) > kCheckTouch) return false;
  // Bolted to a pair on that side, at the level of its top or bottom face, centred between its members.
  std::set<int> members;
  for (int id : m.part_bolt_groups(plate)) {
    const auto g = m.bolt_groups().find(id);
    if (g == m.bolt_groups().end()) continue;
    for (int member : g->second.parts)
      if (member != plate && member != primary && !maker_of(m, member)) members.insert(member);
  }
  std::vector<SectionPart> pair;
  for (int id : members) {
    SectionPart s;
    if (section_part(m, id, &s)) pair.push_back(s);
  }
  if (pair.size() != 2) return false;
  const Vec middle = (a + b) * 0.5;
  for (const SectionPart& s : pair) {
    double lo = 0, hi = 0;
    reach_along(m.part_solid(s.id), p.frame.origin, p.frame.z, &lo, &hi);
    if (side > 0 ? lo < face - kCheckTouch : hi > face + kCheckTouch) return false;
    for (const Vec& q : {a, b})
      if (std::fabs(s.up(q) - s.height() / 2) > kCheckTouch) return false;
  }
  if (std::fabs(off_axis(pair[0].frame, middle) - off_axis(pair[1].frame, middle)) > kCheckLapInLine) return false;
  // In a flange, no deeper than the slope puts the leg's end.
  const double h = p.height() / 2, t = p.profile.dims[3];
  for (const Vec& v : c.corners) {
    const double up = p.up(v);
    if (up < h - t - kCheckTouch || up > h + kCheckTouch) return false;
  }
  const double sine = std::min(1.0, norm(cross(pf.x, p.frame.x)));
  const double slope = std::tan(std::asin(sine));
  return c.depth <= norm(b - a) / 2 * slope + kCheckTouch;
}

// A packed cleat longer than its purlin is deep crosses the flange on its side: the packed cleat joint 110 stands
// the cleat of a "PLY-" or "HALV-" purlin as long as its parameters say, centred on its bolts to the purlin, against
// the purlin's web (or set the side offset out from it) and square to the primary it is bolted to; a cleat longer
// than the purlin's clear depth runs across the flange on its side (a Z's upper flange on one side of its web, its
// lower one on the other), which the firm notches, the model drawing the cleat whole. A part named CLEAT made by
// joint 230000110 runs into a thin-walled secondary of that joint it is bolted to; it stands on the joint's primary
// (bolted to it and touching it, within kCheckTouch); its line runs along the member's depth (within kCheckClash
// over its length) on a face of the member's web or kPackedSideOffset out from it (within kCheckTouch across), its
// material wholly beyond the line on the side away from the web; the middle of its line lies at the middle of its
// bolts through the member (within kCheckLapInLine up the member's depth), the line crossing a flange's outer face;
// every corner of the shared material lies in that flange (or the lip at its toe), no deeper than the member's wall.
// A cleat standing off the web or the primary, higher or lower than its bolts' middle, or with its material toward
// the web, stays a clash.
bool packed_cleat_across_a_purlin_flange(const Model& m, const ClashContact& c) {
  int cleat = 0, member = 0;
  if (c.corners.empty() || !contact_with_part_named(m, c, "CLEAT", &cleat, &member)) return false;
  const Joint* maker = maker_of(m, cleat);
  SectionPart s;
  const Part* part = m.part(cleat);
  if (!maker || maker->number != kPackedCleatJoint110 || !part || part->points.size() < 2 ||
      !section_part(m, member, &s) || !thin_walled(s.profile) || c.depth > s.wall() + kCheckTouch ||
      std::find(maker->secondaries.begin(), maker->secondaries.end(), member) == maker->secondaries.end() ||
      !fastened_together(m, cleat, member) || !fastened_together(m, cleat, maker->primary))
    return false;
  const Solid solid = m.part_solid(cleat);
  if (m.part(maker->primary) == nullptr || solid_distance(solid, m.part_solid(maker->primary)) > kCheckTouch)
    return false;
  const Vec a = part->points.front(), b = part->points.back();
  if (!along_one_line(unit(b - a), s.frame.y, norm(b - a))) return false;
  // On a face of the web, or the side offset out from it, its material beyond the line away from the web.
  double wlo = 0, whi = 0, lo = 0, hi = 0;
  if (!web_slab(m.part_solid(member), s.frame, &wlo, &whi)) return false;
  const double at = dot(s.frame.z, s.frame.origin);
  wlo -= at;
  whi -= at;
  reach_along(solid, s.frame.origin, s.frame.z, &lo, &hi);
  const double line = dot(s.frame.z, a - s.frame.origin);
  bool placed = false;
  for (const double offset : {0.0, kPackedSideOffset}) {
    if (std::fabs(line - (whi + offset)) <= kCheckTouch && lo >= line - kCheckTouch) placed = true;
    if (std::fabs(line - (wlo - offset)) <= kCheckTouch && hi <= line + kCheckTouch) placed = true;
  }
  if (!placed) return false;
  // Centred on its bolts through the member.
  Vec sum(0, 0, 0);
  int bolts = 0;
  for (int id : m.part_bolt_groups(cleat)) {
    const auto g = m.bolt_groups().find(id);
    if (g == m.bolt_groups().end() ||
        std::find(g->second.parts.begin(), g->second.parts.end(), member) == g->second.parts.end())
      continue;
    for (const Vec& q : g->second.positions) sum = sum + q, ++bolts;
  }
  if (bolts == 0 || std::fabs(dot(s.frame.y, (a + b) * 0.5 - sum * (1.0 / bolts))) > kCheckLapInLine) return false;
  // In a flange (or the lip at its toe) whose outer face its line crosses.
  const double reach = std::max(s.wall(), cold_rolled(s.profile.type) ? s.profile.dims[3] : 0.0);
  const double ya = dot(s.frame.y, a - s.frame.origin), yb = dot(s.frame.y, b - s.frame.origin);
  for (const double up : {1.0, -1.0}) {
    const double outer = up * s.height() / 2;
    if (outer < std::min(ya, yb) - kCheckTouch || outer > std::max(ya, yb) + kCheckTouch) continue;
    bool all = true;
    for (const Vec& v : c.corners) {
      const double y = up * dot(s.frame.y, v - s.frame.origin);
      all = all && y >= s.height() / 2 - reach - kCheckTouch && y <= s.height() / 2 + kCheckTouch;
    }
    if (all) return true;
  }
  return false;
}

// ---- A rail cut back short of the primary's flange tips ----

constexpr int kWebCleatJoint = 230000109;

// A rail the web cleat joint cut back no further than its table allows runs into the primary's flanges: joint 109
// fits the end of a rail at the cutback it works out from the primary (half the flange's outstand and 5, past the
// tips), limited to the largest cutback its sleeve row allows (column 20, which the process reports on its
// console); a rail deeper than the primary's clear depth between the flanges then runs into both flanges from its
// fitted end to their tips, which the firm copes. A cold-rolled rail (the part) runs into the primary (an I section)
// of a web cleat joint (230000109) whose secondary it is, that joint's CLEAT fastened to both; the rail crosses the
// primary (their axes at 45 degrees or more); a fitting of the rail square to it stands between the web's face and
// the flanges' tips (where the rail's axis meets it, further from the web's middle than half the web and nearer than
// half the flange);
// the rail's material reaches into both flanges (below the lower flange's inner face and above the upper one's);
// every corner of the shared material lies in a flange's wall (from its inner to its outer face, within
// kCheckTouch) and between the fitting's plane and the flanges' tips (within kCheckTouch), no deeper than the rail's
// wall. The rail's place across and up
// is the model's, its end the table's: a rail reaching into one flange only (set higher or lower), not fitted
// there, of another joint, or not fastened to that joint's cleat, stays a clash.
bool rail_cut_back_short_of_the_flange_tips(const Model& m, const ClashContact& c) {
  SectionPart rail, p;
  if (c.corners.empty() || !section_part(m, c.part, &rail) || !section_part(m, c.other, &p) ||
      !thin_walled(rail.profile) || p.profile.type != kProfI || c.depth > rail.wall() + kCheckTouch)
    return false;
  const Joint* joint = nullptr;
  for (const auto& kv : m.joints()) {
    const Joint& j = kv.second;
    if (j.number == kWebCleatJoint && j.primary == p.id &&
        std::find(j.secondaries.begin(), j.secondaries.end(), rail.id) != j.secondaries.end())
      joint = &j;
  }
  if (!joint) return false;
  bool cleat = false;
  for (int id : fastened_to(m, rail.id))
    if (part_named_as(m, id, "CLEAT") && maker_of(m, id) == joint && fastened_together(m, id, p.id)) cleat = true;
  if (!cleat || std::fabs(dot(rail.frame.x, p.frame.x)) > std::sqrt(0.5)) return false;
  const double web = p.profile.dims[2] / 2, tips = p.profile.dims[1] / 2;
  const double h = p.height() / 2, t = p.profile.dims[3];
  // The fitting's plane, its normal toward the rail's far end (the end further from the web).
  if (rail.part->points.size() < 2) return false;
  const Vec a = rail.part->points.front(), b = rail.part->points.back();
  const Vec far = std::fabs(dot(p.frame.z, a - p.frame.origin)) > std::fabs(dot(p.frame.z, b - p.frame.origin)) ? a : b;
  bool fitted = false;
  Vec at, normal;
  for (const PlaneCut& f : rail.part->plane_cuts) {
    Vec n = unit(cross(f.p[1] - f.p[0], f.p[2] - f.p[0]));
    if (f.line_cut || norm(cross(n, rail.frame.x)) > 1e-6) continue;
    if (dot(n, far - f.p[0]) < 0) n = n * -1.0;
    const Vec pierce = rail.frame.origin + rail.frame.x * (dot(n, f.p[0] - rail.frame.origin) / dot(n, rail.frame.x));
    const double across = std::fabs(dot(p.frame.z, pierce - p.frame.origin));
    if (across > web + kCheckTouch && across < tips - kCheckTouch) {
      fitted = true;
      at = f.p[0];
      normal = n;
    }
  }
  if (!fitted) return false;
  double lo = 0, hi = 0;
  reach_along(m.part_solid(rail.id), p.frame.origin, p.frame.y, &lo, &hi);
  if (lo > -(h - t) - kCheckTouch || hi < h - t + kCheckTouch) return false;
  for (const Vec& v : c.corners) {
    const double up = p.up(v), out = std::fabs(dot(p.frame.z, v - p.frame.origin));
    if (up < h - t - kCheckTouch || up > h + kCheckTouch || dot(normal, v - at) < -kCheckTouch ||
        out > tips + kCheckTouch)
      return false;
  }
  return true;
}


// ---- A restraint strut drawn to the cleat or packing its joint laid on a member ----

// How far the restraint joint draws a strut's line off the face its cleat stands on, for its types 7 and 8 on a
// lipped section's far face, beyond any packing: its table's third end value less the offset of that end (the
// samples' restraint tables give 25, and 15 at the purlin end, 10 at the eaves member's end, in every row of those
// types). The eaves member is the joint's primary, the purlin its secondary.
constexpr double kRestraintPurlinEndShift = 25.0 - 15.0;
constexpr double kRestraintEavesEndShift = 25.0 - 10.0;

// Every corner lies in the wall of a lip of a lipped section (the firm's Z or lipped C, types 15 to 18): up its depth
// within the lip's length (byte 40) of its top or bottom, and across it within its wall of a side of its outline
// that is not its web's (the toe of a flange), each within kCheckTouch.
bool all_in_a_lip(const Model& m, const SectionPart& s, const std::vector<Vec>& corners) {
  if (s.profile.type != kProfZ && (s.profile.type < kProfLippedC || s.profile.type > kProfLippedC18)) return false;
  const Solid solid = m.part_solid(s.id);
  double lo = 0, hi = 0, wlo = 0, whi = 0;
  reach_along(solid, s.frame.origin, s.frame.z, &lo, &hi);
  if (!web_slab(solid, s.frame, &wlo, &whi)) return false;
  const double at = dot(s.frame.z, s.frame.origin);
  wlo -= at;
  whi -= at;
  const double t = s.wall(), h = s.height() / 2, lip = s.profile.dims[3];
  for (const Vec& v : corners) {
    const double up = s.up(v), across = dot(s.frame.z, v - s.frame.origin);
    if (up < h - lip - kCheckTouch || up > h + kCheckTouch) return false;
    const bool toe_lo = across <= lo + t + kCheckTouch && !(wlo <= lo + kCheckTouch);
    const bool toe_hi = across >= hi - t - kCheckTouch && !(whi >= hi - kCheckTouch);
    if (!toe_lo && !toe_hi) return false;
  }
  return true;
}

// A restraint strut drawn to its cleat off a thin-walled member's face crosses the member's walls there: the
// restraint joint lays its cleat on the member's web, or on the packing it lays there first (an eaves stiffener or a
// packer), and draws the strut's line from the cleat's line, on that face or, for its types 7 and 8 on a lipped
// section's far face, off it by its table's shift; the strut's leg then runs across the lip or flange at the
// member's open side as it does from the web's face itself (the firm snips it there; the model draws it whole). A
// part named STRUT made by the restraint joint comes across a thin-walled member it did not make (their axes at 45
// degrees or more), no deeper than the member's wall; a cleat the same run made is joined to the strut by a union;
// the face is the member's web face that the packing the run bolted with the strut and the member begins at, or,
// without packing, the cleat (within kCheckTouch, lying wholly on that side); one of the strut's points (the line
// it is drawn on) lies, along the member, on the cleat's line (within kCheckTouch) and off that face on the cleat's
// side by the packing's thickness, or that and the shift of its end (kRestraintEavesEndShift at the joint's primary,
// kRestraintPurlinEndShift at a secondary) where every corner of the shared material lies in a lip of a lipped section
// (all_in_a_lip: the strut enters its open side), within kCheckTouch; and every corner lies, along the member, within
// the strut's wider side of that point; a strut narrower than its cleat lies where that cleat sets it
// (strut_where_its_cleat_sets_it). A strut moved along the member off its cleat's line, off the face by another
// distance (a plate's thickness more, 10 more), off by the shift but crossing the web or a flange (a strut drawn to
// the face and moved 10 out), or on the web's other side, stays a clash.
bool strut_drawn_to_its_cleat_off_the_face(const Model& m, const ClashContact& c) {
  SectionPart member;
  PartFrame fp;
  Profile pp;
  const Part* strut = m.part(c.part);
  if (!strut || strut->name != "STRUT" || c.corners.empty() || !section_part(m, c.other, &member) ||
      !thin_walled(member.profile))
    return false;
  if (c.depth > member.wall() + kCheckTouch || !m.part_frame(c.part, &fp) || !m.part_profile(c.part, &pp)) return false;
  if (std::fabs(dot(fp.x, member.frame.x)) > std::sqrt(0.5)) return false;
  const Joint* maker = maker_of(m, c.part);
  if (!maker || maker->number != kRestraintJoint || maker == maker_of(m, c.other)) return false;
  const bool eaves_end = maker->primary == c.other;
  if (!eaves_end && std::find(maker->secondaries.begin(), maker->secondaries.end(), c.other) == maker->secondaries.end())
    return false;
  std::vector<const Part*> cleats;
  double face = 0, side = 0, packing = 0;
  bool packed = false;
  for (int id : maker->created) {
    const Part* p = m.part(id);
    if (id == c.part || id == c.other || !p) continue;
    if (joined(m, id, c.part)) {
      if (p->points.size() == 2) cleats.push_back(p);
      continue;
    }
    double f = 0, s = 0;
    if (fastened_together(m, id, c.part) && fastened_together(m, id, c.other) &&
        against_the_web(m, member, m.part_own_solid(id), &f, &s) && (!packed || (std::fabs(f - face) <= kCheckTouch && s == side))) {
      packing += thickness_of(m, id);
      face = f;
      side = s;
      packed = true;
    }
  }
  if (cleats.empty() || !strut_where_its_cleat_sets_it(m, *strut, member)) return false;
  if (!packed) {
    bool faced = false;
    for (const Part* k : cleats) faced = faced || against_the_web(m, member, m.part_own_solid(k->id), &face, &side);
    if (!faced) return false;
  }
  const double shift = eaves_end ? kRestraintEavesEndShift : kRestraintPurlinEndShift;
  const double wider = std::max(pp.height(), pp.width());
  for (const Vec& q : strut->points) {
    const double off = side * (dot(member.frame.z, q - member.frame.origin) - face);
    // Off by the shift, the strut enters a lipped section's open side: what it crosses there is a lip.
    const bool on_packing = std::fabs(off - packing) <= kCheckTouch;
    const bool shifted = std::fabs(off - packing - shift) <= kCheckTouch && all_in_a_lip(m, member, c.corners);
    if (!on_packing && !shifted) continue;
    bool on_line = false;
    for (const Part* k : cleats) on_line = on_line || std::fabs(dot(member.frame.x, q - k->points[0])) <= kCheckTouch;
    if (!on_line) continue;
    bool near = true;
    for (const Vec& v : c.corners)
      if (std::fabs(dot(member.frame.x, v - q)) > wider + kCheckTouch) near = false;
    if (near) return true;
  }
  return false;
}

// ---- A wider sleeve centred on its purlin ----

// The purlin cleat joint centres a sleeve on the purlin it takes (its row's depth offset, less half the difference
// of the walls), and sets the cleat and the stays out from that purlin's web alone: a sleeve whose flanges are wider
// than the purlin's (a B20520, 70 wide, on a B20016, 65 wide) stands with its web off the purlin's, on the side the
// cleat and the stays stand, and its web lies in their legs. One part named SLEEVE, a cold-rolled section of the
// purlin's type, deeper and wider than the purlin; the other named CLEAT or STAY, fastened to the sleeve and standing
// against the web of a cold-rolled purlin it is fastened to (its material beginning at the web's face within
// kCheckTouch); the sleeve runs along the purlin the same way up, at its height (within kCheckLapInLine) and centred
// on it (its axis across from the purlin's by no more than half the difference of the walls, and kCheckLapInLine);
// every corner of the shared material lies on the part's side of the web's face, no further out than half the
// difference of the flanges and that offset, no deeper than the sleeve's wall. A sleeve moved across by a wall's
// thickness or 10, a part standing off the web or in it, a part on the web's other side, or a sleeve of the
// purlin's own width, stays a clash.
bool wider_sleeve_web_in_the_set_out_part(const Model& m, const ClashContact& c) {
  int sleeve = 0, part = 0;
  if (!contact_with_part_named(m, c, "SLEEVE", &sleeve, &part) || c.corners.empty()) return false;
  if (!part_named_as(m, part, "CLEAT") && !part_named_as(m, part, "STAY")) return false;
  SectionPart w;
  if (!section_part(m, sleeve, &w) || !cold_rolled(w.profile.type)) return false;
  if (c.depth > w.wall() + kCheckTouch || !fastened_together(m, sleeve, part)) return false;
  for (int id : fastened_to(m, part)) {
    SectionPart p;
    if (id == sleeve || !section_part(m, id, &p) || p.profile.type != w.profile.type) continue;
    if (!(w.height() > p.height() + kCheckTouch) || !(w.profile.dims[1] > p.profile.dims[1] + kCheckTouch)) continue;
    if (!axes_parallel(p.frame, w.frame) || dot(p.frame.y, w.frame.y) <= 0 || dot(p.frame.z, w.frame.z) <= 0) continue;
    const AxisOffset off = axis_offset(p.frame, w.frame, c.corners);
    const double centred = std::fabs(w.wall() - p.wall()) / 2 + kCheckLapInLine;
    if (std::fabs(off.up) > kCheckLapInLine || std::fabs(off.across) > centred) continue;
    double face = 0, side = 0;
    if (!against_the_web(m, p, m.part_solid(part), &face, &side)) continue;
    const double reach = (w.profile.dims[1] - p.profile.dims[1]) / 2 + centred;
    bool in_reach = true;
    for (const Vec& v : c.corners) {
      const double out = side * (dot(p.frame.z, v - p.frame.origin) - face);
      if (out < -kCheckTouch || out > reach + kCheckTouch) in_reach = false;
    }
    if (in_reach) return true;
  }
  return false;
}

// ---- A stay cleat beside a neighbour facing the same way ----

// The stay cleat detail sets a cleat against each face of its member's web, its leg standing out square to the
// web, and bolts them through; a member that is no twin (a neighbour facing the same way, its flanges' toes on the
// member's back) is no part of it, and the cleat on the back crosses that neighbour's web. A part named STAY CLEAT
// made by the joint whose primary is a cold-rolled member and fastened to it, standing against that member's web (its
// material beginning at the web's face within kCheckTouch) on the side the other part lies; the other part is a
// cold-rolled section of the member's profile type running along it (axes parallel), the same way up and facing the
// same way (their y and z axes alike), at its height (within kCheckLapInLine), set across by the member's flange
// width (within kCheckLapInLine), so that the flanges' toes of one lie on the other's web; every corner of the shared
// material lies in that section's web, no deeper than its wall. A neighbour set off the member's web by a wall's
// thickness or 10, one turned to face the member (a twin), a cleat standing off the web, or a cleat of another name,
// stays a clash.
bool stay_cleat_across_a_same_facing_neighbour(const Model& m, const ClashContact& c) {
  int cleat = 0, other = 0;
  if (!contact_with_part_named(m, c, "STAY CLEAT", &cleat, &other) || c.corners.empty()) return false;
  const Joint* maker = maker_of(m, cleat);
  SectionPart member, n;
  if (!maker || !section_part(m, maker->primary, &member) || !section_part(m, other, &n)) return false;
  if (!cold_rolled(member.profile.type) || n.profile.type != member.profile.type) return false;
  if (c.depth > n.wall() + kCheckTouch || !fastened_together(m, cleat, member.id)) return false;
  if (!axes_parallel(member.frame, n.frame) || dot(member.frame.y, n.frame.y) <= 0 ||
      dot(member.frame.z, n.frame.z) <= 0)
    return false;
  const AxisOffset off = axis_offset(member.frame, n.frame, c.corners);
  const double set_across = std::fabs(std::fabs(off.across) - member.profile.dims[1]);
  if (std::fabs(off.up) > kCheckLapInLine || set_across > kCheckLapInLine) return false;
  double face = 0, side = 0;
  if (!against_the_web(m, member, m.part_solid(cleat), &face, &side) || side * off.across <= 0) return false;
  double lo = 0, hi = 0;
  if (!web_slab(m.part_solid(other), member.frame, &lo, &hi)) return false;
  for (const Vec& v : c.corners) {
    const double z = dot(member.frame.z, v);
    if (z < lo - kCheckTouch || z > hi + kCheckTouch) return false;
  }
  return true;
}

// ---- A notched end on a sloping support ----

// The notched end joints cut the supported member's top notch square to the member, to the depth and length they
// record on it ("Point0TopNotchDepth" and "Point0TopNotchLen" at the end nearer its origin, "Point1..." at the
// other); a support that rises or falls along its length drops its top lip across the member's width, on its low
// side, below the notch's bottom by up to the slope over that width. The two parts are a joint's primary (the
// support) and one of its secondaries (the member), both cold-rolled, the support's axis sloping against the
// member's up; at an end of the member that carries those attributes, every corner of the shared material lies
// within the notch's length of that end, below the notch's bottom by no more than the slope over the member's width
// (byte 24), and in the support's top lip (up its depth within the lip, byte 40, of its top), no deeper than the
// thinner wall. A notch cut shallower than its record, a contact at the other end, or a level support, stays a clash.
bool notch_above_a_sloping_lip(const Model& m, const ClashContact& c) {
  if (c.corners.empty()) return false;
  for (int k = 0; k < 2; ++k) {
    const int support = k == 0 ? c.part : c.other, member = k == 0 ? c.other : c.part;
    bool joined = false;
    for (const auto& kv : m.joints())
      if (kv.second.primary == support &&
          std::find(kv.second.secondaries.begin(), kv.second.secondaries.end(), member) != kv.second.secondaries.end())
        joined = true;
    SectionPart p, s;
    if (!joined || !section_part(m, support, &p) || !section_part(m, member, &s)) continue;
    if (!cold_rolled(p.profile.type) || !cold_rolled(s.profile.type)) continue;
    if (c.depth > std::min(p.wall(), s.wall()) + kCheckTouch) continue;
    const double sine = std::fabs(dot(p.frame.x, s.frame.y));
    if (!(sine > 1e-3) || sine >= 1) continue;
    const double drop = sine / std::sqrt(1 - sine * sine) * s.profile.dims[1];
    double lo = 0, hi = 0;
    reach_along(m.part_solid(member), s.frame.origin, s.frame.x, &lo, &hi);
    for (int end = 0; end < 2; ++end) {
      const std::string at = end == 0 ? "Point0" : "Point1";
      const AttrValue* depth = m.attribute(member, at + "TopNotchDepth");
      const AttrValue* length = m.attribute(member, at + "TopNotchLen");
      if (!depth || !length) continue;
      // The end nearer the member's origin is Point0's.
      const double x_end = (std::fabs(lo) <= std::fabs(hi)) == (end == 0) ? lo : hi;
      const double bottom = s.height() / 2 - depth->d;
      bool within = true;
      for (const Vec& v : c.corners) {
        const double up = dot(s.frame.y, v - s.frame.origin), along = dot(s.frame.x, v - s.frame.origin);
        if (up > bottom + kCheckTouch || up < bottom - drop - kCheckTouch) within = false;
        if (std::fabs(along - x_end) > length->d + kCheckTouch) within = false;
        if (p.up(v) < p.height() / 2 - p.profile.dims[3] - kCheckTouch || p.up(v) > p.height() / 2 + kCheckTouch)
          within = false;
      }
      if (within) return true;
    }
  }
  return false;
}

// ---- Rafter stays ----

// A rafter stay leans from its landing on the rafter up to the purlin, its upper end at the reach from the rafter's
// centre that the stay's row or the joint gives; a reach short of the end of the connection's cleat or of the
// rafter's flange takes the stay's leg through them on the way (the fitter sets it past them on site). A part named
// "STAY" that a joint made, bolted at both ends on its own line (bolts of its groups within kCheckLapInLine of the
// line through its two points, the nearest and the farthest along it at least a bolt's diameter apart); the other
// part is that joint's primary or a part named "CLEAT" the same joint made; every corner of the contact lies along
// the stay's line between those two bolts, and the contact is no deeper than the stay's wall. A stay moved off its
// bolts' line (by a wall's thickness or 10 mm, or to the other side of them), a contact beyond its bolted ends, or a
// cleat of another name or joint, stays a clash.
bool stay_past_the_cleat(const Model& m, const ClashContact& c) {
  int stay = 0, other = 0;
  if (!contact_with_part_named(m, c, "STAY", &stay, &other) || c.corners.empty()) return false;
  const Part* s = m.part(stay);
  const Joint* maker = maker_of(m, stay);
  if (!s || !maker || s->points.size() != 2) return false;
  if (other != maker->primary && !(part_named_as(m, other, "CLEAT") && maker_of(m, other) == maker)) return false;
  if (c.depth > thickness_of(m, stay) + kCheckTouch) return false;
  const Vec from = s->points[0], line = s->points[1] - s->points[0];
  if (!(norm(line) > 0)) return false;
  const Vec along = unit(line);
  double lo = std::numeric_limits<double>::infinity(), hi = -lo, bolt = 0;
  for (int id : m.part_bolt_groups(stay)) {
    const auto g = m.bolt_groups().find(id);
    if (g == m.bolt_groups().end()) continue;
    for (const Vec& p : g->second.positions) {
      if (norm(cross(p - from, along)) > kCheckLapInLine) continue;
      lo = std::min(lo, dot(p - from, along));
      hi = std::max(hi, dot(p - from, along));
      bolt = std::max(bolt, g->second.diameter);
    }
  }
  if (!(hi - lo >= bolt) || !(bolt > 0)) return false;
  for (const Vec& v : c.corners) {
    const double at = dot(v - from, along);
    if (at < lo || at > hi) return false;
  }
  return true;
}

}  // namespace

bool joined_at_their_seam(const Model& m, int a, int b) {
  return at_the_seam(m, a, b);
}

const std::vector<ClashAllowance>& clash_allowances() {
  static const std::vector<ClashAllowance> rules = {
      {"Z sections of one depth lap on one line, one turned over on the other", lapped_z_pair},
      {"Z sections nest web on web", nested_z_webs},
      {"a Z sleeve turned over on its purlins takes their flange in its lip at the toe", turned_z_sleeve_lip},
      {"cold-rolled sections lapped along one line share a wall", lapped_cold_rolled_walls},
      {"a sleeve deeper than its purlins reaches past their flanges", embracing_sleeve_past_its_purlins},
      {"a cleat set out from the purlin's web takes the sleeve's or stub's wall on it", cleat_takes_a_wall_on_the_web},
      {"a cleat on an upside-down Z crosses its lower flange", cleat_across_an_upside_down_z_flange},
      {"a part run out of a lipped C from a cleat on its web crosses its lip", hung_part_out_across_a_lip},
      {"a stay cleat centred the lip's length up a lipped C's web hangs past its underside",
       stay_cleat_below_a_lipped_c},
      {"a strut's end runs past its end bolt unsnipped", strut_end},
      {"strut ends reach through the walls they are fitted at", strut_end_walls},
      {"clamp plates lie on the side their depth code gives", clamp_plate_sides},
      {"column cleats reach their edge distance past the rail face", cleat_end_past_rail_face},
      {"rod end cleats lie in their strut's plane", rod_cleat_in_strut_plane},
      {"a part along the eaves beam's web, reaching past its depth, crosses its flanges", eaves_beam_flange_crossed},
      {"a part drawn to a thin-walled member's face crosses its walls there (ends are not snipped)",
       drawn_to_the_member_face},
      {"a restraint strut drawn to its cleat off a thin-walled member's face crosses its walls there",
       strut_drawn_to_its_cleat_off_the_face},
      {"a member the run fitted at one end runs into the member it was drawn to at the other", end_left_as_drawn},
      {"a plate cleat's upright leg crosses the flange of a rising or falling primary by the slope",
       plate_cleat_leg_across_a_sloping_flange},
      {"a packed cleat longer than its purlin is deep crosses the flange on its side",
       packed_cleat_across_a_purlin_flange},
      {"a rail the web cleat joint cut back no further than its table allows runs into the primary's flanges",
       rail_cut_back_short_of_the_flange_tips},
      {"a cleat or stay set out from the purlin's web takes the web of a wider sleeve centred on the purlin",
       wider_sleeve_web_in_the_set_out_part},
      {"a stay cleat on its member's web crosses the web of a neighbour facing the same way on the member's back",
       stay_cleat_across_a_same_facing_neighbour},
      {"a notched end on a sloping support meets its top lip below the notch on the low side",
       notch_above_a_sloping_lip},
      {"a rafter stay leaning from its landing to the purlin crosses the connection's cleat or rafter between its "
       "bolts",
       stay_past_the_cleat},
  };
  return rules;
}

const ClashAllowance* clash_allowance_for(const Model& m, const ClashContact& c) {
  for (const ClashAllowance& a : clash_allowances())
    if (a.applies(m, c)) return &a;
  return nullptr;
}

}  // namespace hostsim
