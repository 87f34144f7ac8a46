// Where a part lies, for the clash allowances: frames, axes, walls, what made a part and what holds it.
#include "hostsim/model_check_where.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "hostsim/host_conventions.h"

namespace hostsim {

// Measures where a part lies and finds what it belongs to, all read from the model without
// changing it or keeping state between calls. The geometric half works along the axes of a
// PartFrame: extents of solids and shared corners are projected onto them and compared within
// small tolerances. The other half follows bolt groups, joints, unions and welds from one part id
// to the next; fastened_to and maker_of do most of that for the later tests. Results given through
// pointers hold only when the function returning bool says true.
double thickness_of(const Profile& p) {
  switch (p.type) {
    case kProfAngle:
    case kProfI:
    case kProfChannel:
    case kProfBox:
    case kProfTee:
      // The larger of the two dimensions counts: 6 and 10 give 10.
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

Vec in_frame(const PartFrame& f, const Vec& v) {
  const Vec d = v - f.origin;
  return {dot(f.x, d), dot(f.y, d), dot(f.z, d)};
}

namespace {

// The middle of the shared material.
Vec middle_of(const std::vector<Vec>& corners) {
  Vec sum(0, 0, 0);
  for (const Vec& v : corners) sum = sum + v;
  // No corners gives the zero vector instead of a division by zero, so callers get a point that
  // means nothing.
  return corners.empty() ? sum : sum * (1.0 / static_cast<double>(corners.size()));
}

}  // namespace

// Both ends are measured from `from`, so lo is negative where the solid reaches behind it: an
// extent of 100 to 250 with `from` at 120 gives -20 and 130.
void reach_along(const Solid& solid, const Vec& from, const Vec& dir, double* lo, double* hi) {
  const std::pair<double, double> e = extent_along(solid, dir);
  const double at = dot(dir, from);
  *lo = e.first - at;
  *hi = e.second - at;
}

// Takes the piece that reaches furthest along the frame's y as the web and returns its extent
// along z. Both values are plain projections, not offsets from the frame's origin; a caller
// comparing them with reach_along must subtract the origin first.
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
    // Strictly greater, so of equally tall pieces the first one stays.
    if (yhi - ylo > reach) {
      reach = yhi - ylo;
      *lo = zlo;
      *hi = zhi;
    }
  }
  return reach >= 0;
}

double shared_length(const PartFrame& f, const std::vector<Vec>& corners) {
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  for (const Vec& v : corners) {
    lo = std::min(lo, dot(f.x, v));
    hi = std::max(hi, dot(f.x, v));
  }
  // Never less than 1, even for a single corner or none.
  return corners.empty() ? 1.0 : std::max(hi - lo, 1.0);
}

// For unit directions the cross product is the sine of their angle, so times length it is the
// sideways drift over that length: 0.01 over 200 is 2 mm. Opposite directions pass too, and a
// length of 0 would pass any pair.
bool along_one_line(Vec a, Vec b, double length) {
  return norm(cross(a, b)) * length <= kCheckClash;
}

// Each axis is taken at its point nearest the middle of the shared material, so axes that are not
// quite parallel are compared where the parts meet, not at their origins. The result is in a's y
// and z; swapping the parts changes its sign and its axes.
AxisOffset axis_offset(const PartFrame& a, const PartFrame& b, const std::vector<Vec>& corners) {
  const Vec middle = middle_of(corners);
  const Vec on_a = a.origin + a.x * dot(middle - a.origin, a.x);
  const Vec on_b = b.origin + b.x * dot(middle - b.origin, b.x);
  return {dot(on_b - on_a, a.y), dot(on_b - on_a, a.z)};
}

bool section_part(const Model& m, int id, SectionPart* out) {
  out->id = id;
  out->part = m.part(id);
  return out->part && m.part_profile(id, &out->profile) && m.part_frame(id, &out->frame);
}

bool axes_parallel(const PartFrame& a, const PartFrame& b) {
  return norm(cross(a.x, b.x)) <= 1e-5;
}

// Parts held by the same bolt groups, plus those of groups whose bolts lie on the same line. It
// goes one step only: what is fastened to those parts in turn is not followed.
std::set<int> fastened_to(const Model& m, int part) {
  std::set<int> out;
  for (int id : m.part_bolt_groups(part)) {
    const auto g = m.bolt_groups().find(id);
    if (g == m.bolt_groups().end()) continue;
    out.insert(g->second.parts.begin(), g->second.parts.end());
    for (const auto& kv : m.bolt_groups()) {
      const BoltGroup& h = kv.second;
      if (kv.first == id || norm(cross(g->second.axis, h.axis)) > 1e-5) continue;
      // Half the larger diameter or hole plus half the longest slot of either group: 14 and 20
      // give 7 + 10 = 17.
      const double reach = std::max({g->second.diameter, g->second.hole, h.diameter, h.hole}) / 2 +
                           std::max({g->second.slot1, g->second.slot2, h.slot1, h.slot2}) / 2;
      bool coaxial = false;
      // With a unit axis the cross product is the distance between the two bolt lines; how far
      // apart the bolts lie along the axis plays no part. One matching pair is enough.
      for (const Vec& p : g->second.positions)
        for (const Vec& q : h.positions)
          if (norm(cross(q - p, g->second.axis)) <= reach) coaxial = true;
      if (coaxial) out.insert(h.parts.begin(), h.parts.end());
    }
  }
  // The groups list the part itself as well; without this it would count as fastened to itself.
  out.erase(part);
  return out;
}

bool fastened_together(const Model& m, int a, int b) {
  return fastened_to(m, a).count(b) > 0;
}

// The pointer is to the model's own joint, so it can be compared by address and lasts only as long
// as that joint does.
const Joint* maker_of(const Model& m, int made) {
  const auto j = m.joints().find(m.joint_that_made(made));
  return j == m.joints().end() ? nullptr : &j->second;
}

namespace {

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

}  // namespace

bool laid_together(const Model& m, int a, int b) {
  // made_for looks one way only, so it is asked both ways round: either part may be the one the
  // joint made.
  return made_for(m, a, b) || made_for(m, b, a) || fastened_together(m, a, b) || connected_by_one_joint(m, a, b);
}

bool part_named_as(const Model& m, int id, const char* name) {
  const Part* p = m.part(id);
  return p && p->name == name;
}

// If both parts bear the name, c.part is taken as `one`.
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

bool against_the_web(const Model& m, const SectionPart& s, const Solid& part, double* face, double* side) {
  double wlo = 0, whi = 0, plo = 0, phi = 0;
  if (part.pieces.empty() || !web_slab(m.part_solid(s.id), s.frame, &wlo, &whi)) return false;
  // web_slab projects from the global origin and reach_along from the frame's; this shift puts
  // both on the same zero.
  const double at = dot(s.frame.z, s.frame.origin);
  wlo -= at;
  whi -= at;
  reach_along(part, s.frame.origin, s.frame.z, &plo, &phi);
  // A web from -3 to 3 and a part from 3 to 13 touch at face 3, side 1. Only z is compared, so a
  // part beyond the web's height or length passes as well.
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

bool has_fitting(const Part& p) {
  for (const PlaneCut& c : p.plane_cuts)
    if (!c.line_cut) return true;
  return false;
}

bool thin_walled(const Profile& p) {
  return (cold_rolled(p.type) || p.type == kProfEaves || p.type == kProfEavesOther) && p.dims[2] > 0;
}

// The part first, then those its unions name, then those whose unions name it. One step each way:
// if A joins B and B joins C, A's family is A and B, while B's is all three. Two parts that name
// each other appear twice.
std::vector<int> joined_family(const Model& m, int id) {
  std::vector<int> out{id};
  if (const Part* p = m.part(id))
    for (const auto& u : p->unions) out.push_back(u.first);
  for (const auto& kv : m.parts())
    for (const auto& u : kv.second.unions)
      if (u.first == id) out.push_back(kv.first);
  return out;
}

std::vector<const Part*> named_in_family(const Model& m, int id, const char* name) {
  std::vector<const Part*> out;
  for (int q : joined_family(m, id))
    if (const Part* p = m.part(q); p && p->name == name) out.push_back(p);
  return out;
}

bool joined(const Model& m, int a, int b) {
  for (const auto& [x, y] : {std::pair<int, int>{a, b}, std::pair<int, int>{b, a}}) {
    const Part* p = m.part(x);
    if (!p) continue;
    for (const auto& u : p->unions)
      if (u.first == y) return true;
  }
  return false;
}

bool welded_together(const Model& m, int a, int b) {
  for (const auto& kv : m.welds()) {
    const Weld& w = kv.second;
    if ((w.main_part == a && w.secondary_part == b) || (w.main_part == b && w.secondary_part == a)) return true;
  }
  return false;
}

// Looks for a part fastened to this one, made by the same joint and welded to its primary, whose
// ends lie at the same places seen along the member's z. `maker` must be the model's own joint, as
// maker_of returns it: it is matched by address, and a copy would match nothing.
bool where_its_welded_partner_lies(const Model& m, int part, const Joint& maker, const PartFrame& member) {
  const Part* own = m.part(part);
  if (!own || own->points.size() < 2) return false;
  const auto in_plane = [&member](const Vec& v) {
    // Dropping z lets the two parts lie side by side through the member's depth and still match.
    return Vec(dot(member.x, v - member.origin), dot(member.y, v - member.origin), 0);
  };
  const Vec a = in_plane(own->points.front()), b = in_plane(own->points.back());
  for (int other : fastened_to(m, part)) {
    const Part* welded = m.part(other);
    if (other == maker.primary || !welded || welded->points.size() < 2 || maker_of(m, other) != &maker ||
        !welded_together(m, other, maker.primary))
      continue;
    const Vec p = in_plane(welded->points.front()), q = in_plane(welded->points.back());
    // The partner may be drawn from either end: (0, 0) to (200, 0) against (200, 1) to (0, 1)
    // fails the first pairing and is 1 off at each end in the second.
    if ((norm(a - p) <= kCheckLapInLine && norm(b - q) <= kCheckLapInLine) ||
        (norm(a - q) <= kCheckLapInLine && norm(b - p) <= kCheckLapInLine))
      return true;
  }
  return false;
}

}  // namespace hostsim
