// The clash allowances of the cleat and cladding joints: column cleats at a rail's face, plate cleats on a sloping
// primary, packed cleats across a purlin's flange, joint 106's welded cleat leaning into a flange face, a rail the
// web cleat joint cut back.
#include "hostsim/model_check_allowances_cleats.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "hostsim/host_conventions.h"
#include "hostsim/model_check_where.h"

namespace hostsim {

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

// ---- Plate cleats and packed cleats on their members ----

namespace {

constexpr int kPlateCleatJoint25 = 230000025;
constexpr int kPlateCleatJoint26 = 230000026;
constexpr int kPackedCleatJoint110 = 230000110;
constexpr double kPackedSideOffset = 25.0;  // the packed cleat joint 110's side offset of a "HALV-" purlin's cleat
// The sample sleeve rows' bolt row spacing and first bolt row's height (their columns 10 and 12, the same in each
// row), which the packed cleat joints read from a table the check cannot.
constexpr double kSleeveRowSpacing = 70.0;
constexpr double kSleeveFirstRow = 65.0;
// How far up its member, from the member's underside, the packed cleat joints centre a cleat's bolts (its reference
// height): half the bolt spacing and the first row's height; on the samples' 200-deep purlins, the member's axis.
constexpr double kPackedCleatRowHeight = kSleeveRowSpacing / 2 + kSleeveFirstRow;

// The distance of a point from a part's axis line.
double off_axis(const PartFrame& f, const Vec& v) {
  const Vec d = v - f.origin;
  return norm(d - f.x * dot(f.x, d));
}

}  // namespace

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
// bolts through the member (within kCheckLapInLine up the member's depth), which lies kPackedCleatRowHeight up from
// the member's underside (within kCheckLapInLine: the sleeve row's reference height, held as the sample rows give
// it), the line crossing a flange's outer face; every corner of the shared material lies in that flange (or the lip
// at its toe), no deeper than the member's wall. A cleat standing off the web or the primary, higher or lower than
// its bolts' middle, with its bolts higher or lower than its row sets them, or with its material toward the web,
// stays a clash.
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
  // Its bolts at the height the member's sleeve row gives them.
  if (std::fabs(dot(s.frame.y, sum * (1.0 / bolts) - s.frame.origin) - (kPackedCleatRowHeight - s.height() / 2)) >
      kCheckLapInLine)
    return false;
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

// ---- Joint 106's welded cleat at a flange face ----

namespace {

constexpr int kCleatLengthParameter = 584;  // the cleat's length (unset: as its bolts need)
constexpr int kReversedParameter = 40;      // 1 turns the cleat end for end about its reference height
// The end distance joint 106 gives the cleat's bolts up the secondary where the user gives none (its bolt records
// are not kept with the joint).
constexpr double kWeldedCleatBoltEndDistance = 22.0;

// Where joint 106 puts the two ends of its angle cleat's line, up the secondary's depth from its axis (`s` the
// secondary): from the bolts' reference height up by half their spacing and the end distance, and down by the rest
// of the cleat's length (an unset length: as far as up); a reversed cleat reaches up by what it reached down.
void welded_cleat_ends(const Model& m, const Joint& maker, const SectionPart& s, double* first, double* second) {
  const double length = m.joint_parameter(maker.id, kCleatLengthParameter);
  const double ref = kPackedCleatRowHeight - s.height() / 2;
  const double above = kSleeveRowSpacing / 2 + kWeldedCleatBoltEndDistance;
  const double below = length != kUnsetDouble ? length - above : above;
  const double sign = m.joint_parameter_int(maker.id, kReversedParameter) == 1 ? -1.0 : 1.0;
  *first = ref + sign * above;
  *second = ref - sign * below;
}

}  // namespace

// Joint 106's welded cleat at a flange face leans into it by its secondary's lean: the packed cleat joint sets the
// cleat out where the secondary's axis meets the primary's flange face (half the primary's depth back along the axis
// from where it crosses the primary's middle), square to the secondary against its web; on a secondary leaning
// against the face (the joint accepts half a degree) the cleat touches the face at the axis and its end up the
// secondary's depth runs into the flange by the lean over its distance from the axis. A part named CLEAT made by
// joint 230000106 runs into that joint's primary (an I section), welded to it or lying where the joint's cleat
// welded to it lies (where_its_welded_partner_lies); every corner of the shared material lies in one of the
// primary's flanges (from its inner to its outer face, within kCheckTouch); a secondary of the joint meets that
// flange's face (its axis at 45 degrees or less to the face's normal); both points of the cleat's line lie, along
// that secondary's axis, where the axis meets the face's plane (within kCheckLapInLine), and on a face of the
// secondary's web (within kCheckTouch), the cleat against that face; its line's two ends lie, up the secondary's
// depth from the axis (within kCheckLapInLine, in either order), where the joint puts an angle cleat's ends
// (welded_cleat_ends: the bolts' reference height, kPackedCleatRowHeight less half the secondary's depth, and from it
// up by half the bolt spacing and the end distance, kSleeveRowSpacing / 2 + kWeldedCleatBoltEndDistance, the samples'
// table value and the joint's own, down by the rest of the parameter record's cleat length, or as far as up where it
// is unset; the other way where the record reverses the cleat); no deeper than its line's furthest reach up the
// secondary's depth from the axis times the tangent of the secondary's lean, and kCheckTouch. A cleat set higher
// into the flange or lower, slid along its line, off the web or in it, of another joint or not welded, a tee cleat,
// or one on a secondary square to the face, stays a clash.
bool welded_cleat_leaning_into_a_flange_face(const Model& m, const ClashContact& c) {
  int cleat = 0, primary = 0;
  if (c.corners.empty() || !contact_with_part_named(m, c, "CLEAT", &cleat, &primary)) return false;
  const Joint* maker = maker_of(m, cleat);
  const Part* part = m.part(cleat);
  SectionPart p;
  if (!maker || maker->number != kPackedCleatJoint || maker->primary != primary || !part || part->points.size() < 2 ||
      !section_part(m, primary, &p) || p.profile.type != kProfI)
    return false;
  // In one flange: its face's outward normal.
  const double h = p.height() / 2, t = p.profile.dims[3];
  Vec outward(0, 0, 0);
  for (const double side : {1.0, -1.0}) {
    bool all = true;
    for (const Vec& v : c.corners) {
      const double up = side * dot(p.frame.y, v - p.frame.origin);
      all = all && up >= h - t - kCheckTouch && up <= h + kCheckTouch;
    }
    if (all) outward = p.frame.y * side;
  }
  if (norm(outward) == 0) return false;
  const Vec a = part->points.front(), b = part->points.back();
  const Vec face = p.frame.origin + outward * h;
  for (int id : maker->secondaries) {
    SectionPart s;
    if (!section_part(m, id, &s)) continue;
    const double cosine = std::fabs(dot(s.frame.x, outward));
    if (cosine < std::sqrt(0.5)) continue;
    if (!welded_together(m, cleat, primary) && !where_its_welded_partner_lies(m, cleat, *maker, s.frame)) continue;
    // Square to the secondary where its axis meets the face's plane, against its web.
    const Vec at = s.frame.origin + s.frame.x * (dot(face - s.frame.origin, outward) / dot(s.frame.x, outward));
    if (std::fabs(dot(s.frame.x, a - at)) > kCheckLapInLine || std::fabs(dot(s.frame.x, b - at)) > kCheckLapInLine)
      continue;
    double web = 0, side = 0;
    if (!against_the_web(m, s, m.part_solid(cleat), &web, &side) ||
        std::fabs(dot(s.frame.z, a - s.frame.origin) - web) > kCheckTouch ||
        std::fabs(dot(s.frame.z, b - s.frame.origin) - web) > kCheckTouch)
      continue;
    // Its ends up the secondary's depth where the joint puts them, in either order.
    double first = 0, second = 0;
    welded_cleat_ends(m, *maker, s, &first, &second);
    const double ya = dot(s.frame.y, a - at), yb = dot(s.frame.y, b - at);
    const auto on = [](double x, double y) { return std::fabs(x - y) <= kCheckLapInLine; };
    if (!(on(ya, first) && on(yb, second)) && !(on(ya, second) && on(yb, first))) continue;
    // No deeper than the lean puts its furthest end.
    const double reach = std::max(std::fabs(dot(s.frame.y, a - at)), std::fabs(dot(s.frame.y, b - at)));
    if (c.depth <= reach * std::tan(std::acos(std::min(1.0, cosine))) + kCheckTouch) return true;
  }
  return false;
}

// ---- A rail cut back short of the primary's flange tips ----

namespace {

constexpr int kWebCleatJoint = 230000109;
// The largest cutback the web cleat joint's sample sleeve rows allow (their column 20, the same in each row): where
// the cutback it works out is larger, it fits the rail this far from the primary's web face.
constexpr double kWebCleatLargestCutback = 60.0;

}  // namespace

// A rail the web cleat joint cut back no further than its table allows runs into the primary's flanges: joint 109
// fits the end of a rail at the cutback it works out from the primary (half the flange's outstand and 5, past the
// tips), limited to the largest cutback its sleeve row allows (column 20, which the process reports on its
// console); a rail deeper than the primary's clear depth between the flanges then runs into both flanges from its
// fitted end to their tips, which the firm copes. A cold-rolled rail (the part) runs into the primary (an I section)
// of a web cleat joint (230000109) whose secondary it is, that joint's CLEAT fastened to both; the rail crosses the
// primary (their axes at 45 degrees or more); a fitting of the rail square to it stands between the web's face and
// the flanges' tips (where the rail's axis meets it, further from the web's middle than half the web and nearer than
// half the flange), kWebCleatLargestCutback from the web's face on the rail's side along the rail's axis (within
// kCheckLapInLine: the table's cap, held as the sample rows give it); the rail's material reaches into both flanges
// (below the lower flange's inner face and above the upper one's); every corner of the shared material lies in a
// flange's wall (from its inner to its outer face, within kCheckTouch) and between the fitting's plane and the
// flanges' tips (within kCheckTouch), no deeper than the rail's wall. The rail's place across and up is the model's,
// its end the table's: a rail reaching into one flange only (set higher or lower), fitted nearer the web or further
// from it than the cap (by the cleat's thickness, by 10), not fitted there, of another joint, or not fastened to
// that joint's cleat, stays a clash.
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
    // Along the rail's axis, from where it meets the web's face on the rail's side to the fitting.
    const double side = dot(p.frame.z, far - p.frame.origin) > 0 ? 1.0 : -1.0;
    const Vec face = p.frame.origin + p.frame.z * (side * web);
    const double slant = std::fabs(dot(rail.frame.x, p.frame.z));
    const double cutback = slant > 1e-9 ? std::fabs(dot(p.frame.z, pierce - face)) / slant : 0.0;
    if (across > web + kCheckTouch && across < tips - kCheckTouch &&
        std::fabs(cutback - kWebCleatLargestCutback) <= kCheckLapInLine) {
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

}  // namespace hostsim
