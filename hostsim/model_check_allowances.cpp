// The clash rule's allowances: each a rule in words and the test of a contact it allows.
#include "hostsim/model_check_allowances.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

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
      {"a strut's end runs past its end bolt unsnipped", strut_end},
      {"cold-rolled sections lapped along one line share a wall", lapped_cold_rolled_walls},
      {"a sleeve deeper than its purlins reaches past their flanges", embracing_sleeve_past_its_purlins},
      {"a cleat set out from the purlin's web takes the sleeve's or stub's wall on it", cleat_takes_a_wall_on_the_web},
      {"a cleat on an upside-down Z crosses its lower flange", cleat_across_an_upside_down_z_flange},
      {"a stay plate set out from the purlin crosses its stay's leg", stay_plate_across_its_stay},
      {"a part run out of a lipped C from a cleat on its web crosses its lip", hung_part_out_across_a_lip},
  };
  return rules;
}

const ClashAllowance* clash_allowance_for(const Model& m, const ClashContact& c) {
  for (const ClashAllowance& a : clash_allowances())
    if (a.applies(m, c)) return &a;
  return nullptr;
}

}  // namespace hostsim
