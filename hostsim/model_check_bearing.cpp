// How what a request made holds together: parts a union joins touch, a part a union alone holds bears on the
// connection, and no two of its bolts share a spot or drill holes that overlap.
#include "hostsim/model_check_bearing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "hostsim/host_conventions.h"
#include "hostsim/model_check_clash.h"
#include "hostsim/model_twins.h"
#include "hostsim/request_report.h"
#include "hostsim/solid.h"

namespace hostsim {

namespace {

std::string bearing_mm(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", std::fabs(v) < 0.05 ? 0.0 : v);
  return buf;
}

bool listed(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Each part's own solid (without what unions join to it: a part's solid with its unions holds its partner whole,
// so it would touch whatever the partner touches), made once.
class OwnSolids {
 public:
  explicit OwnSolids(const Model& m) : m_(m) {}
  const Solid& of(int id) {
    auto it = solids_.find(id);
    if (it == solids_.end()) it = solids_.emplace(id, m_.part_own_solid(id)).first;
    return it->second;
  }
  double distance(int a, int b) { return solid_distance(of(a), of(b)); }

 private:
  const Model& m_;
  std::map<int, Solid> solids_;
};

// A union the request made: its id, the part it is made on and the part it joins to it.
struct MadeUnion {
  int id = 0, part = 0, other = 0;
};

// The unions the request made.
std::vector<MadeUnion> unions_made(const Model& m, const RunRecord& r) {
  std::vector<MadeUnion> out;
  for (int id : r.made)
    if (const PartSubObject* sub = m.subobject(id); sub && sub->type == kObjUnion && m.part(sub->part) &&
                                                    m.part(sub->other))
      out.push_back({id, sub->part, sub->other});
  return out;
}

bool bearing_round_bar(const Model& m, int part) {
  Profile prof;
  return m.part_profile(part, &prof) && prof.type == kProfRound;
}

constexpr int kEavesRestraintJoint = 230000178;

// The back marks of the samples' restraint tables ("Backmarks": the first value of each row) for the purlins a
// rafter restraint sets its third cleat out from.
struct RestraintBackMark {
  const char* profile;
  double back_mark;
};
constexpr RestraintBackMark kRestraintBackMarks[] = {{"TRN-C20016", 30.0}, {"TRN-Z20016", 28.0}};

// Whether a union joins the two parts, held by either.
bool union_joins(const Model& m, int a, int b) {
  for (const auto& [x, y] : {std::make_pair(a, b), std::make_pair(b, a)})
    if (const Part* p = m.part(x))
      for (const auto& u : p->unions)
        if (u.first == y) return true;
  return false;
}

// The gap the rafter restraint leaves between its strut and the third cleat it lays on the rafter (the joint's
// second secondary): twice the back mark of its first secondary's section, less the strut's width, the purlin
// cleat's thickness (the other cleat a union joins to the strut) and the third cleat's own (11.0 in the samples).
// False where the cleat is no third cleat or a value is missing.
bool third_cleat_gap(const Model& m, const Joint& maker, int strut, int cleat, double* gap) {
  if (maker.secondaries.size() < 2 || !m.part(maker.secondaries[0]) || !m.part(maker.secondaries[1])) return false;
  if (solid_distance(m.part_own_solid(cleat), m.part_solid(maker.secondaries[1])) > kCheckTouch) return false;
  const std::string purlin = m.part(maker.secondaries[0])->profile;
  double back_mark = -1;
  for (const RestraintBackMark& b : kRestraintBackMarks)
    if (purlin == b.profile) back_mark = b.back_mark;
  Profile sp, cp, op;
  if (back_mark < 0 || !m.part_profile(strut, &sp) || !m.part_profile(cleat, &cp)) return false;
  for (int id : maker.created) {
    const Part* other = m.part(id);
    if (id == cleat || !other || other->name != "CLEAT" || !union_joins(m, id, strut) || !m.part_profile(id, &op))
      continue;
    *gap = 2 * back_mark - sp.width() - op.dims[2] - cp.dims[2];
    return true;
  }
  return false;
}

// The back marks of the samples' restraint tables ("BackMark", the sixth field of each row) by the strut profile of
// the row: 30 in every row, 31 in the Ternik table's type 10 row for purlins 200 deep.
struct RestraintStrutBackMark {
  const char* strut;
  double back_mark;
};
constexpr RestraintStrutBackMark kRestraintStrutBackMarks[] = {
    {"TRN-REST-STAY", 30.0}, {"TRN-REST-STAY", 31.0}, {"MDX-XKW", 30.0}};

// How far the Mordax restraint's types 7 and 8 shift the strut's line off the cleat's, square to the cleat's line
// along its y (the member's face normal): the third end value less the end offset, 25 - 15 in the samples' table.
constexpr double kRestraintStrutLineShift = 10.0;

// The restraint joint draws the strut's line from a point of the cleat's line and sets the strut off it by its depth
// offset: the back mark less half the strut's width less the cleat's thickness, or, for a strut it inverts (types 5
// and 6, type 0 with its flag, where the strut's line meets the eaves cleat's near one of its ends), minus half the
// strut's width and the back mark. The strut's line lies that far along the strut's own z from its middle (the
// types that turn the line once more change the offset's sign, and a negative side negates it again: both turn the
// strut's z with it). True where the strut's line so lies for a back mark of the strut's table row
// (kRestraintStrutBackMarks) and, not inverted, the thickness of a cleat the joint made and joined to the strut (the
// eaves cleat; the purlin's where the strut comes down to the eaves member's flange), and a point of the strut's line
// lies on the cleat's line (within kCheckTouch) or off it by the Mordax line shift square to it along the cleat's y
// (within kCheckLapInLine). The inverted strut stands beside the cleats' standing legs, 30 to 90 off their line: where
// the eaves cleat runs from its hole (the hole past the reference x) its standing leg lies on the line's other side,
// and the strut, fitted 15 short of the cleat's line, stands 10 off the leg on the eaves member. A strut set out with
// its depth offset changed or its sign turned, moved across by a plate's thickness or by 10, or a cleat moved along
// its member, is not where the joint sets it out.
bool strut_drawn_from_its_cleats_line(const Model& m, const Joint& maker, int strut, int cleat) {
  const Part *s = m.part(strut), *c = m.part(cleat);
  PartFrame sf, cf;
  Profile sp;
  if (!s || !c || s->points.empty() || c->points.size() < 2 || !m.part_frame(strut, &sf) || !m.part_frame(cleat, &cf) ||
      !m.part_profile(strut, &sp))
    return false;
  bool depth_offset = false;
  for (int id : maker.created) {
    const Part* k = m.part(id);
    Profile kp;
    if (!k || k->name != "CLEAT" || !union_joins(m, id, strut) || !m.part_profile(id, &kp)) continue;
    for (const RestraintStrutBackMark& b : kRestraintStrutBackMarks) {
      if (s->profile != b.strut) continue;
      const double as_set = b.back_mark - sp.width() / 2 - kp.dims[2], inverted = -(sp.width() / 2 + b.back_mark);
      for (const double v : {as_set, inverted}) {
        bool on = true;
        for (const Vec& q : s->points) on = on && std::fabs(dot(sf.z, q - sf.origin) - v) <= kCheckLapInLine;
        depth_offset = depth_offset || on;
      }
    }
  }
  if (!depth_offset) return false;
  const Vec u = unit(c->points[1] - c->points[0]);
  // A cleat the joint lays across the strut's foot (on the eaves member's flange) runs along the strut's z, its line
  // reaching the same either side of the strut's.
  const bool across_the_foot = std::fabs(dot(u, sf.z)) > 1 - 1e-6;
  const Vec middle = (c->points[0] + c->points[1]) * 0.5;
  for (const Vec& q : s->points) {
    const Vec w = q - c->points[0];
    const Vec off = w - u * dot(w, u);
    if (across_the_foot) {
      if (norm(q - middle) <= kCheckLapInLine) return true;
      continue;
    }
    if (norm(off) <= kCheckTouch) return true;
    const Vec across = off - cf.y * dot(cf.y, off);
    if (norm(across) <= kCheckTouch &&
        std::fabs(std::fabs(dot(cf.y, off)) - kRestraintStrutLineShift) <= kCheckLapInLine)
      return true;
  }
  return false;
}

// The end offset of the rafter restraint's strut at its third cleat (the first end value of the type 9 rows of the
// samples' Ternik table: 75 for purlins 200 deep, 80 for 235), by which the joint shifts the strut's line on past
// the third cleat's where the purlin's face and section call for it.
constexpr double kRafterRestraintEndOffsets[] = {75.0, 80.0};

// The rafter restraint draws its third cleat's line to the point its strut's line ends at, the back mark of the
// strut's table row off it: a point of the strut's line lies along the third cleat's line at the line's second point
// or the end offset past it, and the back mark off it along the cleat's z (each within kCheckLapInLine). A third
// cleat moved along the rafter, or across it, is not where the joint lays it.
bool third_cleat_at_its_back_mark(const Model& m, const Part& strut, int cleat) {
  const Part* c = m.part(cleat);
  PartFrame cf;
  if (!c || c->points.size() < 2 || !m.part_frame(cleat, &cf)) return false;
  const Vec u = unit(c->points[1] - c->points[0]);
  const double length = norm(c->points[1] - c->points[0]);
  for (const Vec& q : strut.points) {
    const Vec w = q - c->points[0];
    const double along = dot(w, u), across = std::fabs(dot(cf.z, w - u * along));
    bool at_its_end = std::fabs(along - length) <= kCheckLapInLine;
    for (const double e : kRafterRestraintEndOffsets)
      at_its_end = at_its_end || std::fabs(along - length - e) <= kCheckLapInLine;
    if (!at_its_end) continue;
    for (const RestraintStrutBackMark& b : kRestraintStrutBackMarks)
      if (strut.profile == b.strut && std::fabs(across - b.back_mark) <= kCheckLapInLine) return true;
  }
  return false;
}

// The joint whose created objects list the union (the last in the model's order of joints), or nullptr.
const Joint* joint_that_made_the_union(const Model& m, int union_id) {
  const Joint* maker = nullptr;
  for (const auto& kv : m.joints())
    if (listed(kv.second.created, union_id)) maker = &kv.second;
  return maker;
}

// The eaves restraint joint joins its strut to the cleats at its ends by unions, drawing the strut's line from the
// cleat's and shortening the strut by its end offset there: the strut then stands beside the cleat, apart from it by
// up to 11.0 in the samples (10.0 where the inverted strut, fitted 15 short of its eaves cleat's line, stands off the
// cleat's leg on the member, the cleat's standing leg on the line's other side). Allowed where the joint that made
// the union is the eaves restraint and made both, one part is its STRUT and the other a CLEAT, the strut lies where
// the joint sets it out from the cleat (strut_drawn_from_its_cleats_line) and the gap is no wider than the strut's
// wider leg; for the rafter restraint's third cleat on the rafter, the gap its arithmetic gives (third_cleat_gap)
// within kCheckLapInLine. Another joint's union, a strut set off its cleat's line (its depth offset changed, moved
// across by a plate's thickness or 10, or to the line's other side), a cleat moved along its member, or a third cleat
// moved off its gap (by its thickness, by 10), stays a finding.
bool restraint_strut_set_out_from_its_cleat(const Model& m, int union_id, int a, int b, double gap) {
  const Joint* maker = joint_that_made_the_union(m, union_id);
  if (!maker || maker->number != kEavesRestraintJoint || !listed(maker->created, a) || !listed(maker->created, b))
    return false;
  for (const auto& [strut, cleat] : {std::make_pair(a, b), std::make_pair(b, a)}) {
    const Part *s = m.part(strut), *c = m.part(cleat);
    Profile prof;
    if (!s || !c || s->name != "STRUT" || c->name != "CLEAT" || !m.part_profile(strut, &prof)) continue;
    double third = 0;
    if (third_cleat_gap(m, *maker, strut, cleat, &third))
      return std::fabs(gap - third) <= kCheckLapInLine && third_cleat_at_its_back_mark(m, *s, cleat);
    if (gap <= std::max(prof.height(), prof.width()) && strut_drawn_from_its_cleats_line(m, *maker, strut, cleat))
      return true;
  }
  return false;
}

// A cleat joined across a lipped C strut's open side: a part named CLEAT that a union joins to a part named STRUT of
// a lipped C section (type 16, web on its -z face, lips toward +z) lies on the plane of the lips' toes (the C's
// box face on its +z side: the cleat's extent along the strut's z starts there, within kCheckTouch), across the
// strut (along its y) within the C's outline, and beside the strut along its length (their extents along it overlap).
// The cladding strut macro's cleat pair under an eaves beam stands its heels the strut's width apart, each upright leg
// on one face of the strut: on the open side that face is the plane of the lips, and the leg lies in the opening
// between them, the lip's length (15) off the nearer lip. A cleat off that plane (by its thickness, by 10 either way)
// or past the C's outline stays a finding.
bool cleat_across_a_lipped_c_opening(const Model& m, OwnSolids& solids, int a, int b) {
  for (const auto& [strut, cleat] : {std::make_pair(a, b), std::make_pair(b, a)}) {
    const Part *s = m.part(strut), *c = m.part(cleat);
    Profile prof;
    PartFrame f;
    if (!s || !c || s->name != "STRUT" || c->name != "CLEAT" || !m.part_profile(strut, &prof) ||
        prof.type != kProfLippedC || !m.part_frame(strut, &f))
      continue;
    const auto toes = extent_along(solids.of(strut), f.z), on = extent_along(solids.of(cleat), f.z);
    if (std::fabs(on.first - toes.second) > kCheckTouch) continue;
    const auto outline = extent_along(solids.of(strut), f.y), across = extent_along(solids.of(cleat), f.y);
    const auto length = extent_along(solids.of(strut), f.x), along = extent_along(solids.of(cleat), f.x);
    if (across.first >= outline.first - kCheckTouch && across.second <= outline.second + kCheckTouch &&
        std::min(length.second, along.second) - std::max(length.first, along.first) > kCheckTouch)
      return true;
  }
  return false;
}

// A part joined to its partner through the part between them: a third part that a union joins to one of the two,
// made by the joint that made the union, lies within kCheckTouch of both, and the part is drawn from that third
// part's end (a point of its line on a point of the third's, within kCheckTouch). The eaves stanchion joint draws its
// angle from the cleat's top to the column's face and the bolted plate down that face from the angle's end, and joins
// both to the cleat: the plate lies 37 from the cleat, on the angle. A plate moved off the angle's end (by its
// thickness, by 10, either way) stays a finding.
bool joined_through_the_part_between(const Model& m, OwnSolids& solids, int union_id, int a, int b) {
  const Joint* maker = joint_that_made_the_union(m, union_id);
  if (!maker) return false;
  for (int between : maker->created) {
    const Part* t = m.part(between);
    if (!t || between == a || between == b || !(union_joins(m, between, a) || union_joins(m, between, b)) ||
        solids.distance(between, a) > kCheckTouch || solids.distance(between, b) > kCheckTouch)
      continue;
    for (int drawn : {a, b})
      if (const Part* d = m.part(drawn))
        for (const Vec& p : d->points)
          for (const Vec& q : t->points)
            if (norm(p - q) <= kCheckTouch) return true;
  }
  return false;
}

// Two parts a union joins touch: the union makes them one part to the host, which joins them where they meet. Their
// own solids lie within kCheckTouch of each other, wherever the union joins them (at a strut's end, an end plate
// flush over its fitted end, a cleat straddling it; along a member, the purlin strut's backing angle beside the
// strut); apart, a finding, unless a rule names where the connection sets them apart: the eaves restraint's strut
// off its cleats, a cleat across a lipped C strut's open side, a part joined through the part between them. A plate
// standing off its strut's end, a strut moved off the cleats joined over its ends, a backing angle slid along the
// purlin's web off the strut's side are findings. Round bars (ropes joined by end fittings the host does not model)
// are not measured so. The eaves restraint's strut and cleats are measured wherever the union joins them, at the
// strut's ends and away from them alike (the inverted strut 10 off its eaves cleat's leg on the member).
void unions_touch(const Model& m, OwnSolids& solids, const std::vector<MadeUnion>& unions, int request,
                  std::vector<CheckFinding>* out) {
  for (const auto& [union_id, part, other] : unions) {
    if (bearing_round_bar(m, part) || bearing_round_bar(m, other)) continue;
    const double d = solids.distance(part, other);
    if (d <= kCheckTouch) continue;
    // At an end of its partner: along the partner's axis the part is the shorter, lies across the partner's section
    // (its extent along the partner's y and z overlaps the section's) and reaches within kCheckEndReach of an end.
    bool at_an_end = false;
    for (const auto& [member, joined] : {std::make_pair(part, other), std::make_pair(other, part)}) {
      PartFrame f;
      if (!m.part_frame(member, &f)) continue;
      const auto mine = extent_along(solids.of(member), f.x), theirs = extent_along(solids.of(joined), f.x);
      if (theirs.second - theirs.first >= mine.second - mine.first) continue;
      bool across = true;
      for (const Vec& dir : {f.y, f.z}) {
        const auto a = extent_along(solids.of(member), dir), b = extent_along(solids.of(joined), dir);
        if (std::min(a.second, b.second) - std::max(a.first, b.first) <= kCheckTouch) across = false;
      }
      if (!across) continue;
      for (const double end : {mine.first, mine.second})
        if (theirs.first <= end + kCheckEndReach && theirs.second >= end - kCheckEndReach) at_an_end = true;
    }
    CheckFinding f{request, "union",
                   object_name(m, part) + " and " + object_name(m, other) + ", which a union joins" +
                       (at_an_end ? " at an end" : "") + ", lie " + bearing_mm(d) + " mm apart"};
    if (restraint_strut_set_out_from_its_cleat(m, union_id, part, other, d))
      f.allowed = "the eaves restraint joins its strut to the cleats it sets it out from";
    else if (cleat_across_a_lipped_c_opening(m, solids, part, other))
      f.allowed = "a cleat joined across a lipped C strut's open side lies on its lips' plane";
    else if (joined_through_the_part_between(m, solids, union_id, part, other))
      f.allowed = "a part joined to its partner through the part between them";
    out->push_back(f);
  }
}

// Whether a group of bolts (not of holes only) lists the part, or a weld joins it: then the bolt, ply and weld rules
// measure how it bears.
bool bolted_or_welded(const Model& m, int part) {
  for (int id : m.part_bolt_groups(part)) {
    auto g = m.bolt_groups().find(id);
    if (g != m.bolt_groups().end() && g->second.kind != kHolesOnlyKind && listed(g->second.parts, part)) return true;
  }
  for (const auto& kv : m.welds())
    if (kv.second.main_part == part || kv.second.secondary_part == part) return true;
  return false;
}

// A part the request made that a union alone holds (no bolt lists it, no weld joins it) bears on a part that the
// request's bolts fasten its partner to there: the purlin strut's backing plate, joined to the strut and listed by no
// bolt, lies on the purlin's web that the strut is bolted to. Joined to its partner it may stand anywhere, so whether
// it lies on that face is measured here: where a group of bolts (not of holes only) lists the partner and a member
// the request was made to connect, one of its shafts within one bolt diameter (a washer's reach) of the part, the
// part lies within kCheckNear of a part that group lists, of a member, or of another part the request made (a
// stiffener drilled for the bolt between them). A backing plate set 10 off the web is a finding. A part whose
// partner the request bolts to no member there (an end angle on a plate bolted to struts) is not measured so.
void union_held_parts_bear(const Model& m, OwnSolids& solids, const RunRecord& r,
                           const std::vector<MadeUnion>& unions, int request,
                           std::vector<CheckFinding>* out) {
  // The members the request was made to connect, and their twins.
  std::vector<int> members;
  for (int id : r.connects)
    if (m.part(id) && !listed(members, id)) members.push_back(id);
  for (int id : std::vector<int>(members))
    if (const int twin = known_twin(m, id); twin && m.part(twin) && !listed(members, twin)) members.push_back(twin);
  std::set<int> held;
  for (const auto& [union_id, part, other] : unions)
    for (int id : {part, other})
      if (listed(r.made, id)) held.insert(id);
  for (int id : held) {
    if (bolted_or_welded(m, id)) continue;
    std::vector<int> partners;
    for (const auto& [union_id, part, other] : unions) {
      if (part == id) partners.push_back(other);
      if (other == id) partners.push_back(part);
    }
    // The purlin strut's backing angle (named BACKING PLATE, joined to its STRUT), held by the union alone, lies
    // on the strut's side, sharing material with it only at the seam across the strut's end (its short leg
    // across the strut's fitted end): material shared deeper than kCheckTouch that reaches further than
    // kCheckEndReach from both of the strut's ends along its axis (the long leg over the strut's flange, the angle
    // set out without its thickness) is a finding, and so is its long leg standing off the strut's side. The end
    // angles and cleats joined over other struts' ends cross their walls on purpose (the union rule's allowances).
    for (int p : partners) {
      PartFrame f;
      const Part *held = m.part(id), *partner = m.part(p);
      if (!held || !partner || held->name != "BACKING PLATE" || partner->name != "STRUT" || !m.part_frame(p, &f))
        continue;
      const auto ends = extent_along(solids.of(p), f.x);
      for (const SharedMaterial& sm : shared_materials(solids.of(id), solids.of(p))) {
        if (sm.depth <= kCheckTouch || sm.corners.empty()) continue;
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        Vec mid(0, 0, 0);
        for (const Vec& v : sm.corners) {
          lo = std::min(lo, dot(f.x, v));
          hi = std::max(hi, dot(f.x, v));
          mid = mid + v;
        }
        mid = mid * (1.0 / static_cast<double>(sm.corners.size()));
        if ((lo >= ends.first - kCheckTouch && hi <= ends.first + kCheckEndReach) ||
            (hi <= ends.second + kCheckTouch && lo >= ends.second - kCheckEndReach))
          continue;
        out->push_back({request, "into",
                        object_name(m, id) + ", which a union alone holds to " + object_name(m, p) + ", runs " +
                            bearing_mm(sm.depth) + " mm into its walls at (" + bearing_mm(mid.x) + ", " +
                            bearing_mm(mid.y) + ", " + bearing_mm(mid.z) + "), " + bearing_mm(hi - lo) +
                            " mm along it, away from its ends"});
        break;
      }
      // Its long leg lies on the strut's side: the angle's piece reaching furthest along the strut lies within
      // kCheckTouch of the strut. Set out further from the side (by its thickness, by 10) it slides along the
      // purlin's web, its short leg still across the strut's end, and stands off the side it is joined to. (Apart
      // from the strut as a whole, the union rule has it.)
      if (solids.distance(id, p) > kCheckTouch) continue;
      Solid leg;
      double reach = -1;
      for (const ConvexPiece& piece : solids.of(id).pieces) {
        const auto e = extent_along(Solid{{piece}}, f.x);
        if (e.second - e.first > reach) reach = e.second - e.first, leg.pieces = {piece};
      }
      if (const double off = solid_distance(leg, solids.of(p)); reach > 0 && off > kCheckTouch)
        out->push_back({request, "union",
                        object_name(m, id) + ", which a union joins to " + object_name(m, p) + ", stands " +
                            bearing_mm(off) + " mm off its side with the leg along it"});
    }
    // What the request's bolts fasten the partners to.
    std::vector<int> fastened;
    for (const std::vector<int>* list : {&r.made, &r.changed})
      for (int g : *list) {
        auto it = m.bolt_groups().find(g);
        if (it == m.bolt_groups().end() || it->second.kind == kHolesOnlyKind) continue;
        const std::vector<int>& parts = it->second.parts;
        if (std::none_of(partners.begin(), partners.end(), [&](int p) { return listed(parts, p); })) continue;
        // Bolts at the part: a shaft within one bolt diameter (a washer's reach) of it.
        const BoltGroup& bg = it->second;
        const Vec a = unit(bg.axis) * (bg.length / 2);
        if (norm(bg.axis) < 1e-12 ||
            std::none_of(bg.positions.begin(), bg.positions.end(), [&](const Vec& c) {
              return segment_distance(solids.of(id), c - a, c + a) <= bg.diameter;
            }))
          continue;
        for (int p : parts)
          if (p != id && !listed(partners, p) && m.part(p) && !listed(fastened, p)) fastened.push_back(p);
      }
    if (std::none_of(fastened.begin(), fastened.end(), [&](int p) { return listed(members, p); })) continue;
    // It may bear on any of those, on a member, or on another part the request made (a stiffener drilled for the
    // bolt between the member and the part).
    const std::vector<int>* more[] = {&members, &r.made};
    for (const std::vector<int>* list : more)
      for (int p : *list)
        if (p != id && !listed(partners, p) && m.part(p) && !listed(fastened, p)) fastened.push_back(p);
    int nearest = 0;
    double least = std::numeric_limits<double>::infinity();
    for (int c : fastened) {
      const double d = solids.distance(id, c);
      if (d < least) least = d, nearest = c;
      if (least <= kCheckNear) break;
    }
    if (!nearest || least <= kCheckNear) continue;
    std::string joined;
    for (int p : partners) joined += (joined.empty() ? "" : " and ") + object_name(m, p);
    out->push_back({request, "apart",
                    object_name(m, id) + ", which a union alone holds to " + joined + ", lies " + bearing_mm(least) +
                        " mm from the nearest part the request bolts that to, " + object_name(m, nearest)});
  }
}

// Where a bolt's shaft runs inside a solid: stretches along the unit axis a, measured from ref (the shaft's
// centre c lies at dot(c - ref, a)), clipped to the shaft.
std::vector<std::pair<double, double>> shaft_in(const Solid& s, const Vec& c, const Vec& a, double length,
                                                const Vec& ref) {
  const double at = dot(c - ref, a);
  std::vector<std::pair<double, double>> out;
  for (const auto& iv : line_intervals(s, c, a)) {
    const double lo = std::max(iv.first, -length / 2), hi = std::min(iv.second, length / 2);
    if (hi > lo) out.push_back({at + lo, at + hi});
  }
  return out;
}

// The longest stretch along their axis where two shafts both run inside one part: the part's material that
// would hold both holes.
double shared_material(const Solid& s, const Vec& p, const Vec& q, const Vec& a, double len_p, double len_q) {
  double best = 0;
  for (const auto& x : shaft_in(s, p, a, len_p, p))
    for (const auto& y : shaft_in(s, q, a, len_q, p))
      best = std::max(best, std::min(x.second, y.second) - std::max(x.first, y.first));
  return best;
}

// No two bolts of the groups the request made or changed stand on one spot: bolts whose axes run the same way
// (within 0.01), whose lines lie within half the thinner bolt's diameter of each other (the one's axis inside the
// other's shaft) and whose shafts overlap along them by more than kCheckShaftInside. The host would drill one hole
// twice; a group's own bolts, and two groups, are measured alike. Nor do their holes overlap: two such bolts whose
// lines lie closer than the sum of their holes' radii, through a part both groups list (the part with what unions
// join to it, as the host drills it), whose shafts run inside that part's material together along more than
// kCheckShaftInside: the host would drill one ragged hole. Holes in different plies of one part (a plate a union
// joins to a cleat, bolted to a column, and the cleat's far leg bolted to a beam) lie apart along the axis and
// share no material. Groups of holes only are left out: the connections drill a member on its own and bolt
// through the hole.
void no_two_bolts_on_one_spot(const Model& m, const RunRecord& r, int request, std::vector<CheckFinding>* out) {
  std::vector<const BoltGroup*> groups;
  for (const std::vector<int>* list : {&r.made, &r.changed})
    for (int id : *list) {
      auto g = m.bolt_groups().find(id);
      if (g == m.bolt_groups().end() || g->second.kind == kHolesOnlyKind || norm(g->second.axis) < 1e-12 ||
          std::find(groups.begin(), groups.end(), &g->second) != groups.end())
        continue;
      groups.push_back(&g->second);
    }
  std::map<int, Solid> solids;
  auto solid_of = [&](int id) -> const Solid& {
    auto it = solids.find(id);
    if (it == solids.end()) it = solids.emplace(id, m.part_solid(id)).first;
    return it->second;
  };
  for (size_t gi = 0; gi < groups.size(); ++gi)
    for (size_t hi = gi; hi < groups.size(); ++hi) {
      const BoltGroup &g = *groups[gi], &h = *groups[hi];
      const Vec a = unit(g.axis), b = unit(h.axis);
      if (norm(cross(a, b)) > 0.01) continue;
      const double holes = (std::max(g.hole, g.diameter) + std::max(h.hole, h.diameter)) / 2;
      for (size_t i = 0; i < g.positions.size(); ++i)
        for (size_t j = gi == hi ? i + 1 : 0; j < h.positions.size(); ++j) {
          const Vec d = h.positions[j] - g.positions[i];
          const double along = dot(d, a), across = norm(d - a * along);
          if (across >= holes) continue;
          const double overlap =
              std::min(g.length / 2, along + h.length / 2) - std::max(-g.length / 2, along - h.length / 2);
          if (overlap <= kCheckShaftInside) continue;
          const Vec& p = g.positions[i];
          const std::string pair = "bolt " + std::to_string(i + 1) + " of " + object_name(m, g.id) + " and bolt " +
                                   std::to_string(j + 1) + " of " + object_name(m, h.id);
          if (across < std::min(g.diameter, h.diameter) / 2) {
            out->push_back({request, "bolt",
                            pair + " stand on one spot at (" + bearing_mm(p.x) + ", " + bearing_mm(p.y) + ", " +
                                bearing_mm(p.z) + "), " + bearing_mm(across) +
                                " mm apart across their shafts: the host would drill one hole twice"});
            continue;
          }
          for (int part : g.parts) {
            if (!listed(h.parts, part) || !m.part(part)) continue;
            if (shared_material(solid_of(part), p, h.positions[j], a, g.length, h.length) <= kCheckShaftInside)
              continue;
            out->push_back({request, "bolt",
                            pair + ": their holes (" + bearing_mm(std::max(g.hole, g.diameter)) + " and " +
                                bearing_mm(std::max(h.hole, h.diameter)) + ") overlap in " + object_name(m, part) +
                                " at (" + bearing_mm(p.x) + ", " + bearing_mm(p.y) + ", " + bearing_mm(p.z) +
                                "), " + bearing_mm(across) +
                                " mm apart across their shafts: the host would drill one ragged hole"});
            break;
          }
        }
    }
}

}  // namespace

std::vector<CheckFinding> bearing_rules(const Model& m, const RunRecord& r, int request) {
  std::vector<CheckFinding> out;
  OwnSolids solids(m);
  const std::vector<MadeUnion> unions = unions_made(m, r);
  unions_touch(m, solids, unions, request, &out);
  union_held_parts_bear(m, solids, r, unions, request, &out);
  no_two_bolts_on_one_spot(m, r, request, &out);
  return out;
}

}  // namespace hostsim
