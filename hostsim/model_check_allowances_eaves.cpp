// The clash allowances of the eaves and restraint joints: the eaves strut's run-on past its end bolts and its level
// form on a lipped C, the eaves beam's flanges, parts drawn to a thin-walled member's face, a restraint strut drawn
// to its cleat, and the seam of the restraint joint's strut on its cleat.
#include "hostsim/model_check_allowances_eaves.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "hostsim/host_conventions.h"
#include "hostsim/model_check_where.h"
#include "hostsim/request_report.h"

namespace hostsim {

namespace {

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

}  // namespace

bool strut_end(const Model& m, const ClashContact& c) {
  if (c.depth > std::max(thickness_of(m, c.part), thickness_of(m, c.other)) + kCheckTouch) return false;
  return strut_end_past_its_bolt(m, c.part, c.other, c.corners) ||
         strut_end_past_its_bolt(m, c.other, c.part, c.corners);
}

namespace {

// A part drawn to a thin-walled member's face crosses its walls there: the restraint joint draws its struts and
// cleats to a face of the member they restrain (the strut side, the foot line) and sets them by their position
// codes and offsets, the end or a leg running on across the member's walls; the packed cleat joint's cleat,
// standing on the rafter, runs its foot under the flange of the purlin that rests on the same rafter. The firm's
// struts and cleats are snipped or notched where they meet the member; the model draws them whole. A part made by
// one of those joints comes across a thin-walled member it did not make (their axes at 45 degrees or more), one of
// its points (the line it is drawn on) lies on the member's material (within kCheckTouch), and every corner of the
// shared material lies, along the member, within the part's wider side of that point, no deeper than the member's
// wall; the packed cleat stands on its joint's primary (`stands_on`: the one beside the joint's welded cleat where
// that cleat lies along the member and up its depth), every corner in a flange of the member (or the lip at its toe)
// whose outer face the cleat's line crosses, and its point may lie on the primary instead of the
// member where the cleat lies against a face of the member's web: at a flange face the joint draws the cleat on
// the primary's face and fits the member's end a gap short of it, the cleat's leg running down the web across the
// member's flange; a restraint strut narrower than its cleat on the member lies where that cleat sets it
// (strut_where_its_cleat_sets_it). A part of another joint (a cleat drawn on the purlin's web and set through it),
// one whose line stands off the member's face or within its walls, one crossing it elsewhere, a packed cleat set up
// or along the member off the welded one beside it, or such a strut off its cleat's seam (its depth offset turned,
// the cleat off its back mark), stays a clash.
// The packed cleat stands on its joint's primary: bolted to it, or lying on it (within kCheckTouch) and welded to
// it, or lying on it beside the joint's other cleat that is welded to it, the one bolt group through both and the
// member between them, where that cleat lies along the member and up its depth (a welded joint with cleats on both
// sides welds one of them only; the other is set out at the same place on the member's other side).
bool stands_on(const Model& m, int part, const Joint& maker, const PartFrame& member) {
  if (fastened_together(m, part, maker.primary)) return true;
  if (m.part(maker.primary) == nullptr || solid_distance(m.part_solid(part), m.part_solid(maker.primary)) > kCheckTouch)
    return false;
  return welded_together(m, part, maker.primary) || where_its_welded_partner_lies(m, part, maker, member);
}

bool strut_where_its_cleat_sets_it(const Model& m, const Part& strut, const SectionPart& member);

}  // namespace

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
    if (!stands_on(m, c.part, *maker, member.frame) || part->points.size() < 2) return false;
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

namespace {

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

}  // namespace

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

namespace {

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

}  // namespace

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

namespace {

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

// ---- The eaves strut's level form on a deep lipped C ----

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

}  // namespace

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

// ---- A restraint strut drawn to the cleat or packing its joint laid on a member ----

namespace {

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

}  // namespace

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

}  // namespace hostsim
