// The clash allowances of the purlin and sleeve joints: Z sections lapped and nested, sleeves on their purlins, the
// cleats, stays and stay cleats the purlin cleat and sleeve joints set out from a purlin's web, notched ends.
#include "hostsim/model_check_allowances_purlin.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "hostsim/host_conventions.h"
#include "hostsim/model_check_where.h"
#include "hostsim/model_twins.h"

namespace hostsim {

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

namespace {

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

}  // namespace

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

namespace {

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

}  // namespace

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

namespace {

// The stay cleat detail's bolt through its cleats and their member, at the middle of the cleats' lines: a group
// through `cleat` and `member` and, for every part named STAY CLEAT it lists, a bolt of it at the middle of that
// cleat's line (along the line, within kCheckTouch).
bool stay_cleats_centred_on_their_bolt(const Model& m, int cleat, int member) {
  bool centred = false;
  for (int id : m.part_bolt_groups(cleat)) {
    const auto g = m.bolt_groups().find(id);
    if (g == m.bolt_groups().end()) continue;
    const std::vector<int>& parts = g->second.parts;
    if (std::find(parts.begin(), parts.end(), member) == parts.end()) continue;
    for (int listed : parts) {
      const Part* k = m.part(listed);
      if (!k || !part_named_as(m, listed, "STAY CLEAT")) continue;
      if (k->points.size() != 2 || !(norm(k->points[1] - k->points[0]) > 0)) return false;
      const Vec along = unit(k->points[1] - k->points[0]), middle = (k->points[0] + k->points[1]) * 0.5;
      bool on_a_bolt = false;
      for (const Vec& q : g->second.positions)
        on_a_bolt = on_a_bolt || std::fabs(dot(along, q - middle)) <= kCheckTouch;
      if (!on_a_bolt) return false;
    }
    centred = true;
  }
  return centred;
}

}  // namespace

// The stay cleat detail sets a cleat against each face of its member's web, its leg standing out square to the
// web, and bolts them through; a member that is no twin (a neighbour facing the same way, its flanges' toes on the
// member's back) is no part of it, and the cleat on the back crosses that neighbour's web. A part named STAY CLEAT
// made by the joint whose primary is a cold-rolled member and fastened to it, standing against that member's web (its
// material beginning at the web's face within kCheckTouch) on the side the other part lies; the other part is a
// cold-rolled section of the member's profile type running along it (axes parallel), the same way up and facing the
// same way (their y and z axes alike), at its height (within kCheckLapInLine), set across by the member's flange
// width (within kCheckLapInLine), so that the flanges' toes of one lie on the other's web; every corner of the shared
// material lies in that section's web, no deeper than its wall. The detail centres its cleats on the one bolt it
// puts through them and the member (at half the cleat's length along its line): a group through the cleat and the
// member holds, for every part named STAY CLEAT it lists, a bolt at the middle of that cleat's line (along the line,
// within kCheckTouch). A neighbour set off the member's web by a wall's thickness or 10, one turned to face the
// member (a twin), a cleat standing off the web, a cleat moved along its line (by a plate's thickness or 10, either
// way, alone or with its bolt, the other cleat then off it), or a cleat of another name, stays a clash.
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
  if (!stay_cleats_centred_on_their_bolt(m, cleat, member.id)) return false;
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

namespace {

// The byte of the joints' parameter record that gives a rafter stay's reach: from the primary's centre line to the
// stay's purlin end, along the purlin (a reach given there takes the place of the stay row's).
constexpr int kStayReachParameter = 368;

// The point of `a`'s axis nearest to `b`'s axis; false for parallel axes.
bool nearest_on_axis(const PartFrame& a, const PartFrame& b, Vec* out) {
  const double along = dot(a.x, b.x), square = 1 - along * along;
  if (!(square > 1e-9)) return false;
  const Vec w = a.origin - b.origin;
  const double t = (along * dot(b.x, w) - dot(a.x, w)) / square;
  *out = a.origin + a.x * t;
  return true;
}

// A stay where its joint sets it: its landing end low on the joint's primary and its purlin end at the reach the
// joint was given. Of the stay's two points, the one farther from the primary's axis is its purlin end; its other
// point (its landing end) lies on the other side of the primary's axis, up the primary's depth, within half that
// depth; its purlin end lies at the reach (the joint's parameter at byte 368, or its default set's) from the point
// of a secondary's axis nearest the primary's axis, along that secondary, within kCheckTouch, for a secondary of
// the joint the stay is bolted to.
bool stay_where_its_joint_sets_it(const Model& m, const Joint& maker, const Part& stay) {
  const double reach = m.joint_parameter(maker.id, kStayReachParameter);
  SectionPart primary;
  if (reach == kUnsetDouble || !(reach > 0) || !section_part(m, maker.primary, &primary)) return false;
  auto off_axis = [&](const Vec& v) {
    const Vec d = v - primary.frame.origin;
    return norm(d - primary.frame.x * dot(d, primary.frame.x));
  };
  const bool second_out = off_axis(stay.points[1]) > off_axis(stay.points[0]);
  const Vec& end = stay.points[second_out ? 1 : 0];
  const Vec& landing = stay.points[second_out ? 0 : 1];
  const double end_up = dot(primary.frame.y, end - primary.frame.origin);
  const double landing_up = dot(primary.frame.y, landing - primary.frame.origin);
  if (!(end_up * landing_up < 0) || std::fabs(landing_up) > primary.height() / 2 + kCheckTouch) return false;
  for (int id : maker.secondaries) {
    SectionPart purlin;
    Vec centre;
    if (!section_part(m, id, &purlin) || !fastened_together(m, stay.id, id) ||
        !nearest_on_axis(purlin.frame, primary.frame, &centre))
      continue;
    if (std::fabs(std::fabs(dot(purlin.frame.x, end - centre)) - reach) <= kCheckTouch) return true;
  }
  return false;
}

}  // namespace

// A rafter stay leans from its landing low on the rafter up to the purlin, its upper end at the reach from the
// rafter's centre that the joint was given (byte 368: the purlin cleat, rafter cleat and sleeve joints run the stay
// from the landing they make below the rafter's axis, on an I section's lower flange or a lipped C's web, to the
// purlin at that reach, in place of the stay row's); a reach given short of the end of the connection's cleat or of
// the rafter's flange takes the stay's leg through them on the way (the fitter sets it past them on site). A part
// named "STAY" that a joint made, bolted at both ends on its own line (bolts of its groups within kCheckLapInLine of
// the line through its two points, the nearest and the farthest along it at least a bolt's diameter apart), where
// its joint sets it (stay_where_its_joint_sets_it: its landing end below the primary's axis, its purlin end at the
// given reach); the other part is that joint's primary or a part named "CLEAT" the same joint made; every corner of
// the contact lies along the stay's line between those two bolts, and the contact is no deeper than the stay's
// wall. A stay moved off its bolts' line (by a wall's thickness or 10 mm, or to the other side of them), a stay
// ending nearer the rafter's centre or farther out than its reach (by a plate's thickness or 10 mm, its bolt with
// it), a stay at its row's reach (none given), a stay landed above the rafter's axis (its landing under the upper
// flange), a contact beyond its bolted ends, or a cleat of another name or joint, stays a clash.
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
  return stay_where_its_joint_sets_it(m, *maker, *s);
}

}  // namespace hostsim
