// Along each bolt's shaft: the parts of the connection it runs through unlisted, and gaps between its plies.
#include "hostsim/model_check_plies.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "hostsim/host_conventions.h"
#include "hostsim/model_check_where.h"
#include "hostsim/profile_catalogue.h"
#include "hostsim/request_report.h"
#include "hostsim/solid.h"

namespace hostsim {

namespace {

std::string shaft_mm(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", std::fabs(v) < 0.05 ? 0.0 : v);
  return buf;
}

std::string shaft_point(const Vec& p) {
  return "(" + shaft_mm(p.x) + ", " + shaft_mm(p.y) + ", " + shaft_mm(p.z) + ")";
}

// Where a solid lies along one bolt's shaft: intervals of the distance from the bolt along its axis, within the
// shaft's half length either way.
using ShaftSpans = std::vector<std::pair<double, double>>;

ShaftSpans spans_on_shaft(const Solid& s, const Vec& bolt, const Vec& axis, double half) {
  ShaftSpans out;
  for (const auto& iv : line_intervals(s, bolt, axis)) {
    const double lo = std::max(iv.first, -half), hi = std::min(iv.second, half);
    if (hi > lo) out.push_back({lo, hi});
  }
  return out;
}

double spans_length(const ShaftSpans& spans) {
  double sum = 0;
  for (const auto& s : spans) sum += s.second - s.first;
  return sum;
}

bool among(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

bool lists_part(const BoltGroup& g, int id) { return among(g.parts, id); }

// A part the run found in the model and neither made nor changed (fitted, cut or moved).
bool left_as_drawn(const RunRecord& r, int part) { return !among(r.made, part) && !among(r.changed, part); }

// A union makes two parts one: a hole drilled in one goes through what the union joined to it.
bool joined_by_union(const Model& m, int a, int b) {
  for (const auto& [one, other] : {std::make_pair(a, b), std::make_pair(b, a)})
    if (const Part* p = m.part(one))
      for (const auto& u : p->unions)
        if (u.first == other) return true;
  return false;
}

// The bolts of one group and one part that a rule names together, with the least and most it measured.
struct ShaftTally {
  std::vector<size_t> bolts;
  double least = std::numeric_limits<double>::infinity(), most = 0;
  void add(size_t bolt, double v) {
    bolts.push_back(bolt);
    least = std::min(least, v);
    most = std::max(most, v);
  }
  // "the shafts of bolts 1, 2 (the first at (...))" or "the shaft of bolt 1 (at (...))".
  std::string shafts(const BoltGroup& g) const {
    std::string which;
    for (size_t i : bolts) which += (which.empty() ? "" : ", ") + std::to_string(i + 1);
    const bool many = bolts.size() > 1;
    return std::string(many ? "the shafts of bolts " : "the shaft of bolt ") + which +
           (many ? " (the first at " : " (at ") + shaft_point(g.positions[bolts[0]]) + ")";
  }
  std::string range() const { return shaft_mm(least) + (most - least >= 0.05 ? " to " + shaft_mm(most) : ""); }
};

// The solids along the shafts, each made once: a part's with what unions join to it (a ply, drilled through all of
// it), and its own (a part crossed undrilled, named for its own material: what a union joins to it is named apart).
class ShaftSolids {
 public:
  explicit ShaftSolids(const Model& m) : m_(m) {}
  const Solid& of(int id) {
    auto it = solids_.find(id);
    if (it == solids_.end()) it = solids_.emplace(id, m_.part_solid(id)).first;
    return it->second;
  }
  const Solid& own(int id) {
    auto it = own_.find(id);
    if (it == own_.end()) it = own_.emplace(id, m_.part_own_solid(id)).first;
    return it->second;
  }

 private:
  const Model& m_;
  std::map<int, Solid> solids_, own_;
};

// The parts of the connection: what the request made or changed, and what it was made to connect.
std::vector<int> connection_parts(const Model& m, const RunRecord& r) {
  std::vector<int> out;
  for (const std::vector<int>* list : {&r.made, &r.changed, &r.connects})
    for (int id : *list)
      if (m.part(id) && std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
  return out;
}

// The shaft of a bolt runs through a hole of the part: a group of holes only (of any run) through the part has a
// hole whose axis runs along the shaft's and holds the bolt's axis, within half the hole's diameter (the bolt's
// when none is given) and half its longer slot. The connections drill a member's holes on their own and bolt
// through them (a purlin's holes, the bolt through the cleat and on through the purlin; a fire-rated cleat's
// slots), so the host has drilled that part there.
bool holed_on_shaft(const Model& m, int part, const BoltGroup& g, size_t bolt) {
  const Vec a = unit(g.axis), c = g.positions[bolt];
  // The part, and the parts a union joins to it either way: a hole drilled in one goes through the other.
  std::vector<int> one = {part};
  for (const auto& kv : m.parts())
    if (kv.first != part && joined_by_union(m, part, kv.first)) one.push_back(kv.first);
  for (int drilled : one)
    for (int id : m.part_bolt_groups(drilled)) {
      auto h = m.bolt_groups().find(id);
      if (h == m.bolt_groups().end() || h->second.kind != kHolesOnlyKind || norm(h->second.axis) < 1e-12) continue;
      const BoltGroup& holes = h->second;
      if (!lists_part(holes, drilled)) continue;
      const Vec u = unit(holes.axis);
      const double reach = std::max(holes.hole, holes.diameter) / 2 + std::max(holes.slot1, holes.slot2) / 2;
      // Along the shaft: the two axes part by no more than kCheckShaftInside over the bolt's length.
      if (norm(cross(u, a)) * std::max(g.length, 1.0) > kCheckShaftInside) continue;
      for (const Vec& p : holes.positions) {
        const Vec d = c - p;
        if (norm(d - u * dot(d, u)) <= reach + kGeomTol) return true;
      }
    }
  return false;
}

// A round bar (a tie rod) whose axis is the shaft's line, within kCheckTouch over the length of the shaft it
// holds: the group stands for the rod's own threaded end and nuts through the hole in the parts it lists.
bool rod_on_shaft(const Model& m, int part, const BoltGroup& g, size_t bolt, const ShaftSpans& inside) {
  Profile prof;
  PartFrame f;
  if (!m.part_profile(part, &prof) || prof.type != kProfRound || !m.part_frame(part, &f) || inside.empty())
    return false;
  const Vec a = unit(g.axis), c = g.positions[bolt];
  for (const double t : {inside.front().first, inside.back().second}) {
    const Vec p = c + a * t, d = p - f.origin;
    if (norm(d - f.x * dot(d, f.x)) > kCheckTouch) return false;
  }
  return true;
}

// What lies along one bolt's shaft: its plies (the parts the group lists, and parts of the connection that a group
// of holes has drilled on the shaft), and the parts of the connection it runs through undrilled.
struct ShaftPly {
  int part = 0;
  ShaftSpans spans;
};

struct ShaftContents {
  std::vector<ShaftPly> plies;
  std::vector<ShaftPly> undrilled;
};

// The least gap between two parts' material along a shaft (negative where they overlap), and where it lies.
double gap_between(const ShaftSpans& a, const ShaftSpans& b, std::pair<double, double>* where) {
  double least = std::numeric_limits<double>::infinity();
  for (const auto& x : a)
    for (const auto& y : b) {
      const double from = std::min(x.second, y.second), to = std::max(x.first, y.first);
      if (to - from < least) {
        least = to - from;
        *where = {from, to};
      }
    }
  return least;
}

// The parts of the connection along bolt `bolt`. A part the group does not list (nor joins by a union to one it
// lists) is a ply when a hole drilled for it holds the shaft, is the rod the group stands for when it lies on the
// shaft's line (neither), and is undrilled when it shares material with a ply or bears on one (within
// kCheckNear), taken in turn from the plies outward: the host drills no hole there, yet the bolt clamps it. A part
// that the shaft's end reaches only past a gap lies where the bolt's nut and thread end, which the model does not
// place (the shaft is as long as the bolt, centred on its point), unless the gap from a ply to it is one the
// connection places between plies on purpose (a rule of ply_gap_allowances takes it, the part taken as a ply): the
// bolt clamps across that gap (a strut end's angle standing off the purlin's web by the strut's lean, its row
// listing the strut alone, still runs through the web undrilled).
ShaftContents shaft_contents(const Model& m, ShaftSolids& solids, const BoltGroup& g,
                             const std::vector<int>& connection, size_t bolt, const RunRecord& run) {
  const Vec a = unit(g.axis);
  const double half = g.length / 2;
  ShaftContents out;
  for (int p : g.parts)
    if (m.part(p)) out.plies.push_back({p, spans_on_shaft(solids.of(p), g.positions[bolt], a, half)});
  std::vector<ShaftPly> others;
  for (int p : connection) {
    if (lists_part(g, p) ||
        std::any_of(g.parts.begin(), g.parts.end(), [&](int listed) { return joined_by_union(m, p, listed); }))
      continue;
    if (holed_on_shaft(m, p, g, bolt)) {
      ShaftPly q{p, spans_on_shaft(solids.of(p), g.positions[bolt], a, half)};
      if (spans_length(q.spans) > kCheckShaftInside) out.plies.push_back(std::move(q));
      continue;
    }
    ShaftPly q{p, spans_on_shaft(solids.own(p), g.positions[bolt], a, half)};
    if (spans_length(q.spans) > kCheckShaftInside && !rod_on_shaft(m, p, g, bolt, q.spans))
      others.push_back(std::move(q));
  }
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  auto take = [&](const ShaftSpans& spans) {
    for (const auto& s : spans) lo = std::min(lo, s.first), hi = std::max(hi, s.second);
  };
  for (const ShaftPly& p : out.plies) take(p.spans);
  // Past a gap the connection places between plies on purpose.
  auto across_a_placed_gap = [&](const ShaftPly& q) {
    for (const ShaftPly& p : out.plies) {
      std::pair<double, double> at;
      if (gap_between(p.spans, q.spans, &at) <= kCheckNear) continue;
      const PlyGap gap{g, bolt, p.part, q.part, at.first, at.second, &run};
      for (const PlyGapAllowance& rule : ply_gap_allowances())
        if (rule.applies(m, gap)) return true;
    }
    return false;
  };
  for (bool grew = true; grew;) {
    grew = false;
    for (auto it = others.begin(); it != others.end(); ++it)
      if (std::any_of(it->spans.begin(), it->spans.end(),
                      [&](const std::pair<double, double>& s) {
                        return s.first <= hi + kCheckNear && s.second >= lo - kCheckNear;
                      }) ||
          across_a_placed_gap(*it)) {
        take(it->spans);
        out.undrilled.push_back(std::move(*it));
        others.erase(it);
        grew = true;
        break;
      }
  }
  return out;
}

// The plies along one bolt's shaft that bear on no other part there: each ply whose material comes within
// kCheckNear of no other ply's, nor of a part the shaft runs through undrilled, with the nearest other ply and the
// gap to it (a pair that bear on nothing but each other's side of one gap once). A part's own walls (both sides of
// a box or a C) do not bear on each other.
std::vector<PlyGap> plies_bearing_on_none(const BoltGroup& g, size_t bolt, const ShaftContents& c,
                                          const RunRecord& run) {
  struct Nearest {
    bool bears = false;
    int other = 0;
    double gap = std::numeric_limits<double>::infinity();
    std::pair<double, double> where{0, 0};
  };
  std::vector<Nearest> near(c.plies.size());
  for (size_t i = 0; i < c.plies.size(); ++i)
    for (const std::vector<ShaftPly>* list : {&c.plies, &c.undrilled})
      for (const ShaftPly& q : *list) {
        if (q.part == c.plies[i].part) continue;
        std::pair<double, double> at;
        const double d = gap_between(c.plies[i].spans, q.spans, &at);
        if (d <= kCheckNear) near[i].bears = true;
        if (list == &c.plies && d < near[i].gap) near[i].gap = d, near[i].other = q.part, near[i].where = at;
      }
  std::vector<PlyGap> out;
  for (size_t i = 0; i < c.plies.size(); ++i) {
    if (near[i].bears || !near[i].other) continue;
    const int p = c.plies[i].part, q = near[i].other;
    const bool reported =
        std::any_of(out.begin(), out.end(), [&](const PlyGap& x) { return x.ply == q && x.nearest == p; });
    if (!reported) out.push_back({g, bolt, p, q, near[i].where.first, near[i].where.second, &run});
  }
  return out;
}

void bolt_shaft_rules(const Model& m, ShaftSolids& solids, const BoltGroup& g, const std::vector<int>& connection,
                      const RunRecord& run, int request, std::vector<CheckFinding>* out) {
  std::map<std::pair<int, const UnlistedAllowance*>, ShaftTally> undrilled;
  // Gaps tallied by the ply, its nearest and the rule that allows the gap (none).
  std::map<std::tuple<int, int, const PlyGapAllowance*>, ShaftTally> gaps;
  for (size_t i = 0; i < g.positions.size(); ++i) {
    const ShaftContents c = shaft_contents(m, solids, g, connection, i, run);
    for (const ShaftPly& p : c.undrilled) {
      const UnlistedAllowance* allowed = nullptr;
      for (const UnlistedAllowance& rule : unlisted_allowances())
        if (rule.applies(m, {g, i, p.part, p.spans})) {
          allowed = &rule;
          break;
        }
      undrilled[{p.part, allowed}].add(i, spans_length(p.spans));
    }
    for (const PlyGap& gap : plies_bearing_on_none(g, i, c, run)) {
      const PlyGapAllowance* allowed = nullptr;
      for (const PlyGapAllowance& rule : ply_gap_allowances())
        if (rule.applies(m, gap)) {
          allowed = &rule;
          break;
        }
      gaps[{gap.ply, gap.nearest, allowed}].add(i, gap.to - gap.from);
    }
  }
  for (const auto& [key, tally] : undrilled) {
    CheckFinding f{request, "unlisted",
                   object_name(m, g.id) + ": " + tally.shafts(g) + (tally.bolts.size() > 1 ? " run " : " runs ") +
                       tally.range() + " mm through " + object_name(m, key.first) +
                       ", which the group does not list and no hole is drilled in"};
    if (key.second) f.allowed = key.second->rule;
    out->push_back(f);
  }
  for (const auto& [key, tally] : gaps) {
    CheckFinding f{request, "plies",
                   object_name(m, g.id) + ": along " + tally.shafts(g) + ", " + object_name(m, std::get<0>(key)) +
                       " bears on no other ply: it stands " + tally.range() + " mm from " +
                       object_name(m, std::get<1>(key))};
    if (const PlyGapAllowance* rule = std::get<2>(key)) f.allowed = rule->rule;
    out->push_back(f);
  }
}

// The tie clamp joint's plate carries its own hole for the tie's end: a part named CLAMP PLATE, the middle of whose
// line (the tie's hit point, set out across the wall by the plate's depth code) lies on the shaft's line within
// kCheckTouch, where a group through one part alone (the tie end's bolt through the purlin or rail) runs through
// it. The joint makes the plate after the tie's bolt and holes and drills it nowhere: the firm's pressed clamp
// comes punched for the tie, which the host's square section does not show (the tie itself passes it too). A
// plate off the hit point, or another part there, gets no such hole.
bool clamp_plate_holds_the_tie_end(const Model& m, const UnlistedCrossing& c) {
  const Part* p = m.part(c.part);
  if (!p || p->name != "CLAMP PLATE" || p->points.size() != 2 || c.group.parts.size() != 1) return false;
  const Vec middle = (p->points[0] + p->points[1]) * 0.5, a = unit(c.group.axis),
            d = middle - c.group.positions[c.bolt];
  return norm(d - a * dot(d, a)) <= kCheckTouch;
}

// Where the eaves joints set an eaves cleat out from the eaves member it is bolted to, as the gap between the two
// along the bolt (mm): across the member's web, and across its bottom flange (its -y side). On the firm's eaves
// beam (type 27) the cleat's line lies 23 from the box's -z face, where the web stands in by byte 48 and is byte
// 32 thick, and 2 above its underside (within kCheckNear of the flange). On a lipped C (types 16 to 18) it lies on
// the lips' ends (the bottom flange's face plus the lip, byte 80), and 3 off the web's outer face, 8 where the
// stanchion joint's web is counter-formed, or the counter-formed strut cleat 5 off the web's inner face.
bool on_an_eaves_set_out(const Profile& member, bool across_web, double gap) {
  const double t = member.dims[2];
  std::vector<double> set_outs;
  if (member.type == kProfEaves && across_web) set_outs = {23 - member.dims[4] - t};
  if (member.type >= kProfLippedC && member.type <= kProfLippedC18)
    set_outs = across_web ? std::vector<double>{3 - t, 8 - t, 5} : std::vector<double>{member.dims[8]};
  return std::any_of(set_outs.begin(), set_outs.end(), [&](double s) { return std::fabs(gap - s) <= kCheckTouch; });
}

// An eaves cleat stands off its eaves member where the eaves joints set it out: one of the two plies is a part
// named CLEAT, the other an eaves member (the firm's eaves beam, or a lipped C), the bolt runs square to the
// member's web (its z) or to its flanges (its y, the gap then on the member's -y side: the bottom flange), and the
// gap is the set-out's (on_an_eaves_set_out) within kCheckTouch. The eaves stanchion and eaves strut joints lay
// the cleat so, clear of the section's radii and lips; the firm's drawings place it there. A cleat moved off that
// line, or another part at that gap, stays a finding.
bool eaves_cleat_on_its_set_out(const Model& m, const PlyGap& g) {
  for (const auto& [member, cleat] : {std::make_pair(g.ply, g.nearest), std::make_pair(g.nearest, g.ply)}) {
    const Part* c = m.part(cleat);
    Profile prof;
    PartFrame f;
    if (!c || c->name != "CLEAT" || !m.part_profile(member, &prof) || !m.part_frame(member, &f)) continue;
    const Vec a = unit(g.group.axis);
    const bool across_web = std::fabs(std::fabs(dot(a, f.z)) - 1) <= kGeomTol * 1000;
    const bool across_flange = std::fabs(std::fabs(dot(a, f.y)) - 1) <= kGeomTol * 1000;
    if (!across_web && !across_flange) continue;
    if (across_flange) {
      const Vec middle = g.group.positions[g.bolt] + a * ((g.from + g.to) / 2);
      if (dot(middle - f.origin, f.y) >= 0) continue;
    }
    if (on_an_eaves_set_out(prof, across_web, g.to - g.from)) return true;
  }
  return false;
}

// The eaves strut macro (its joint number) and how far off the lipped C's web's inner face it lays the counter-formed
// strut's cleat's line, across the C.
constexpr int kEavesStrutMacro = 230000016;
constexpr double kCounterFormedCleatOffTheWeb = 5.0;

// The counter-formed eaves strut's cleat lies over a lipped C's lip at its first flange bolt: the eaves strut macro
// lays that cleat on the lips' ends and the wall (its line the C's wall and lip, bytes 32 and 80, above the C's
// underside, and 5 off the web's inner face) and bolts it to the bottom flange 58 across its line, the offset a 70
// flange takes; on a narrower flange (the 65 of a B20016) the bolt's axis runs in the wall of the lip at the toe, and
// along it the C's nearest material is the lip's end, the wall below the cleat. One ply a part named CLEAT that the
// eaves strut macro made, the other a lipped C (types 16 to 18, web on -z, flanges toward +z); the cleat's line 5
// off the web's inner face across the C (its z, within kCheckTouch); the bolt square to the C's flanges (its y); the
// bolt's axis across the C in the wall of the lip at the toe (within the wall of the C's +z face, within
// kCheckTouch); the gap's lower end at the lip's length above the C's underside and its upper end the wall above
// that, each within kCheckTouch. A cleat another joint made (the eaves stanchion joint's, of the same angle), a cleat
// set higher or lower or further off the web or nearer it, a bolt inside the lip or in the flange short of the toe,
// or a cleat at the top lip, stays a finding.
bool eaves_cleat_over_the_lip_at_its_bolt(const Model& m, const PlyGap& g) {
  for (const auto& [member, cleat] : {std::make_pair(g.ply, g.nearest), std::make_pair(g.nearest, g.ply)}) {
    const Part* c = m.part(cleat);
    Profile prof;
    PartFrame f;
    const Joint* maker = maker_of(m, cleat);
    if (!c || c->name != "CLEAT" || c->points.empty() || !maker || maker->number != kEavesStrutMacro || !m.part_profile(member, &prof) || prof.type < kProfLippedC ||
        prof.type > kProfLippedC18 || !m.part_frame(member, &f))
      continue;
    const Vec a = unit(g.group.axis);
    if (std::fabs(std::fabs(dot(a, f.y)) - 1) > kGeomTol * 1000) continue;
    double underside = std::numeric_limits<double>::infinity(), toe = -underside, back = underside;
    for (const ConvexPiece& piece : m.part_solid(member).pieces)
      for (const Vec& v : piece_vertices(piece)) {
        underside = std::min(underside, dot(f.y, v - f.origin));
        toe = std::max(toe, dot(f.z, v - f.origin));
        back = std::min(back, dot(f.z, v - f.origin));
      }
    const double t = prof.dims[2], lip = prof.dims[8];
    bool off_the_web = true;
    for (const Vec& q : c->points)
      off_the_web = off_the_web &&
                    std::fabs(dot(f.z, q - f.origin) - (back + t + kCounterFormedCleatOffTheWeb)) <= kCheckTouch;
    if (!off_the_web) continue;
    const Vec bolt = g.group.positions[g.bolt];
    const double across = dot(f.z, bolt - f.origin);
    if (across < toe - t - kCheckTouch || across > toe + kCheckTouch) continue;
    const double y1 = dot(f.y, bolt + a * g.from - f.origin), y2 = dot(f.y, bolt + a * g.to - f.origin);
    if (std::fabs(std::min(y1, y2) - (underside + lip)) <= kCheckTouch &&
        std::fabs(std::max(y1, y2) - (underside + lip + t)) <= kCheckTouch)
      return true;
  }
  return false;
}

// The packed cleat joint sets one of a Z purlin's two cleats out from its web by the 25 mm side offset of its
// variant 2 (on the side the purlin's run gives), bolting it through the purlin's web across that gap: one ply a
// part named CLEAT, the other a Z section (type 15), the bolt square to the Z's web (its z), and the gap 25 within
// kCheckTouch. A cleat at any other distance off the web stays a finding.
bool packed_cleat_set_out_from_a_z_web(const Model& m, const PlyGap& g) {
  constexpr double kVariantTwoSideOffset = 25.0;
  for (const auto& [purlin, cleat] : {std::make_pair(g.ply, g.nearest), std::make_pair(g.nearest, g.ply)}) {
    const Part* c = m.part(cleat);
    Profile prof;
    PartFrame f;
    if (!c || c->name != "CLEAT" || !m.part_profile(purlin, &prof) || prof.type != kProfZ || !m.part_frame(purlin, &f))
      continue;
    if (std::fabs(std::fabs(dot(unit(g.group.axis), f.z)) - 1) > kGeomTol * 1000) continue;
    if (std::fabs(g.to - g.from - kVariantTwoSideOffset) <= kCheckTouch) return true;
  }
  return false;
}

// The gaps the eaves strut macro leaves between an eaves strut and the cleats its strut-end bolting bolts it to:
// the strut lies in a plane across the eaves member, at the builder's x from the face of the purlin-side cleat,
// which the eaves-side cleat's plate is laid from, so the bolts at its ends cross what lies between. The level
// strut is set out on the eaves side onto its end plate (5 thick), which the purlin end lacks: 5 from the purlin
// cleat; the counter-formed strut on a lipped member is bolted 72.5 from the face where its fin plate stands at 75:
// 2.5; the counter-formed strut on the type-27 beam lies 41 from the face, which the fin plate straddles (5 thick)
// and the purlin cleat's leg (6) stands on: with its own 6 leg, 29 from that cleat and 32.5 from the fin plate.
constexpr double kEavesStrutSetOuts[] = {5.0, 2.5, 41.0 - 6.0 - 6.0, 41.0 - 6.0 - 2.5};

// An eaves strut stands off the cleats at its ends where the eaves strut macro sets it out: one ply is an angle
// (type 2) named CLEAT at least ten times as long as its wider leg (the strut, which the macro names CLEAT), the
// other a part named CLEAT, the bolt runs across the strut (square to its axis within 0.01) within twice its wider
// leg of one of its ends, and the gap is one of the macro's set-outs (kEavesStrutSetOuts) within kCheckTouch. A
// strut moved along the eaves member, or bolted away from its ends, stays a finding.
bool eaves_strut_on_its_set_out(const Model& m, const PlyGap& g) {
  for (const auto& [strut, cleat] : {std::make_pair(g.ply, g.nearest), std::make_pair(g.nearest, g.ply)}) {
    const Part* st = m.part(strut);
    const Part* c = m.part(cleat);
    Profile prof;
    PartFrame f;
    if (!st || !c || st->name != "CLEAT" || c->name != "CLEAT" || !m.part_profile(strut, &prof) ||
        prof.type != kProfAngle || !m.part_frame(strut, &f))
      continue;
    const double leg = std::max(prof.height(), prof.width());
    if (f.length < 10 * leg) continue;
    const Vec a = unit(g.group.axis), bolt = g.group.positions[g.bolt];
    if (std::fabs(dot(a, f.x)) > 0.01) continue;
    const double along = dot(bolt - f.origin, f.x);
    if (along > 2 * leg && along < f.length - 2 * leg) continue;
    const double gap = g.to - g.from;
    if (std::any_of(std::begin(kEavesStrutSetOuts), std::end(kEavesStrutSetOuts),
                    [&](double s) { return std::fabs(gap - s) <= kCheckTouch; }))
      return true;
  }
  return false;
}

// Whether a part is a cold-rolled section a strut end is fitted to (a purlin's web).
bool strut_fitted_section(const Model& m, int part, PartFrame* frame) {
  Profile prof;
  if (!m.part_profile(part, &prof) || !m.part_frame(part, frame)) return false;
  return cold_rolled(prof.type);
}

// One of a strut's fitting planes square to its axis (within 1e-9): a point on it, its unit normal, and where the
// strut's axis meets it.
struct SquarePlane {
  Vec p;
  Vec n;
  Vec axis_end;
};

// The fitting planes of a strut square to its axis, in the order of its cuts (line cuts are not fitting planes).
std::vector<SquarePlane> square_fitting_planes(const Part& s, const PartFrame& sf) {
  std::vector<SquarePlane> out;
  for (const PlaneCut& pc : s.plane_cuts) {
    if (pc.line_cut) continue;
    const Vec n0 = cross(pc.p[1] - pc.p[0], pc.p[2] - pc.p[0]);
    if (norm(n0) < 1e-9) continue;
    const Vec n = unit(n0);
    if (std::fabs(std::fabs(dot(n, sf.x)) - 1) > 1e-9) continue;
    out.push_back({pc.p[0], n, sf.origin + sf.x * (dot(pc.p[0] - sf.origin, n) / dot(sf.x, n))});
  }
  return out;
}

// The end of a strut square to its axis at `end` (a fitting plane through it within kCheckTouch, square to the axis
// within 1e-9): where the strut's axis meets that plane, and how far the plane leans against a face square to `z`
// (degrees). False when the strut has no such end there.
bool strut_end_square_at(const Part& s, const PartFrame& sf, const Vec& end, const Vec& z, Vec* axis_end,
                         double* lean) {
  for (const SquarePlane& sp : square_fitting_planes(s, sf)) {
    if (std::fabs(dot(end - sp.p, sp.n)) > kCheckTouch) continue;
    *axis_end = sp.axis_end;
    *lean = std::acos(std::min(1.0, std::fabs(dot(sp.n, z)))) * 180 / kPi;
    return true;
  }
  return false;
}

// A strut end square to its axis that, leaning against the wall it is fitted at, reaches right through that wall on
// one side of its axis: one of its fitting planes square to the axis (within 1e-9) whose line with the strut's axis
// lies on a face of the wall `wall` (the wall's interval along the shaft, within kCheckTouch across the member's
// `z`), the plane leaning against that face by at most kCheckStrutLean, the wall and the gap's end `mine` on the
// strut's side of the plane within kCheckEndReach of it, that end nearer the plane than the wall.
bool strut_end_through_the_wall(const Part& s, const PartFrame& sf, const Vec& bolt, const Vec& a,
                                const std::pair<double, double>& wall, double mine, const Vec& z) {
  for (const SquarePlane& sp : square_fitting_planes(s, sf)) {
    const Vec& n = sp.n;
    if (std::acos(std::min(1.0, std::fabs(dot(n, z)))) * 180 / kPi > kCheckStrutLean) continue;
    const Vec far = std::fabs(dot(sf.origin - sp.p, n)) > std::fabs(dot(sf.origin + sf.x * sf.length - sp.p, n))
                        ? sf.origin
                        : sf.origin + sf.x * sf.length;
    const double side = dot(far - sp.p, n) < 0 ? -1.0 : 1.0;
    const auto in = [&](double t) { return side * dot(bolt + a * t - sp.p, n); };
    const double near_wall = std::min(in(wall.first), in(wall.second));
    const double far_wall = std::max(in(wall.first), in(wall.second));
    if (near_wall < -kCheckTouch || far_wall > kCheckEndReach) continue;
    if (in(mine) < -kCheckTouch || in(mine) > near_wall + kCheckTouch) continue;
    for (const double face : {wall.first, wall.second})
      if (std::fabs(dot(sp.axis_end - (bolt + a * face), z)) <= kCheckTouch) return true;
  }
  return false;
}

// Whether a bolt runs along the axis of the strut (within 1e-6), or of another part named STRUT that its group
// lists: the bolts of a strut end run along that strut, and where a partner strut's end lies on their shaft they
// bolt it too.
bool along_a_listed_strut(const Model& m, const BoltGroup& g, int strut, const Vec& axis) {
  const auto along = [&](int part) {
    PartFrame f;
    return m.part_frame(part, &f) && std::fabs(std::fabs(dot(axis, f.x)) - 1) <= 1e-6;
  };
  if (along(strut)) return true;
  return std::any_of(g.parts.begin(), g.parts.end(), [&](int part) {
    const Part* p = m.part(part);
    return part != strut && p && p->name == "STRUT" && along(part);
  });
}

constexpr int kStrutEndJointNumber = 230000024;

// The strut end joint that made a group, or none.
const Joint* strut_end_joint_of(const Model& m, const BoltGroup& g) {
  const auto j = m.joints().find(m.joint_that_made(g.id));
  return j == m.joints().end() || j->second.number != kStrutEndJointNumber ? nullptr : &j->second;
}

// The face of a plate nearest a point: its thickness direction (the axis across the plate, of y and z, along which
// its solid is the thinner) and where along it the face lies, measured from the plate's origin. False when the part
// is not a plate.
bool plate_face_at(const Model& m, int part, const Vec& p, Vec* normal, double* face) {
  Profile prof;
  PartFrame f;
  if (!m.part_profile(part, &prof) || prof.type != kProfPlate || !m.part_frame(part, &f)) return false;
  const Solid s = m.part_own_solid(part);
  double best = std::numeric_limits<double>::infinity();
  for (const Vec& dir : {f.y, f.z}) {
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const ConvexPiece& piece : s.pieces)
      for (const Vec& v : piece_vertices(piece)) {
        lo = std::min(lo, dot(v - f.origin, dir));
        hi = std::max(hi, dot(v - f.origin, dir));
      }
    if (hi - lo >= best) continue;
    best = hi - lo;
    *normal = dir;
    const double at = dot(p - f.origin, dir);
    *face = std::fabs(at - lo) < std::fabs(at - hi) ? lo : hi;
  }
  return best < std::numeric_limits<double>::infinity();
}

// A strut end fitted square to its strut where the strut leans against the purlin's face: the strut end joint fits a
// strut starting at a purlin square to itself (along the joint's x, or along its own axis when listed second) at
// the face where the strut's axis meets it, and lays its angle square to the strut on that plane, and a strut ending
// there square to itself where its axis pierces the web; where the purlins the strut spans differ in depth the strut
// leans against the web, and its end stands off the face on one side of the axis by the lean over the distance
// (into it on the other), along its own bolts and along the bolts of a partner strut's angle that pass through it.
// One ply a part named STRUT with a fitting square to its axis (within 1e-9), the bolt along that axis or along the
// axis of another part named STRUT the group lists (within 1e-6); the other a cold-rolled section, or the strut end
// joint's extra part, whose face the joint fits the strut to: a plate the run was given and left as drawn, which
// the group lists, made by a strut end joint of which it is neither the primary nor a secondary, beside that joint's
// primary (a cold-rolled section the group lists). The gap's end on the strut lies on that fitting plane; the face
// is the section's wall the gap's other end lies on, square to the section's z, or the plate's face at the gap's
// other end, square to its thickness (within kCheckTouch); the strut's axis meets the fitting plane on that face
// (within kCheckTouch), and the plane leans against the face by at most kCheckStrutLean. Where the leaning end
// reaches right through the web on one side of its axis (strut_end_through_the_wall), the gap between the web's far
// face and the end beyond it is allowed so too. A strut end moved along its strut off the face, an angle standing off
// the strut's end, a strut standing off the web square to it, a bolt along no strut it lists, a plate the run made
// or one moved off the face the strut was fitted to (by its thickness, by 10, either way), or a given part of
// another kind or another joint's, stays a finding.
bool strut_end_square_to_a_leaning_strut(const Model& m, const PlyGap& g) {
  const Vec a = unit(g.group.axis), bolt = g.group.positions[g.bolt];
  const Joint* strut_end = strut_end_joint_of(m, g.group);
  for (const auto& [strut, other] : {std::make_pair(g.ply, g.nearest), std::make_pair(g.nearest, g.ply)}) {
    const Part* s = m.part(strut);
    PartFrame sf, of;
    if (!s || s->name != "STRUT" || !m.part_frame(strut, &sf)) continue;
    if (!along_a_listed_strut(m, g.group, strut, a)) continue;
    if (strut_fitted_section(m, other, &of)) {
      for (const auto& [mine, theirs] : {std::make_pair(g.from, g.to), std::make_pair(g.to, g.from)}) {
        Vec axis_end;
        double lean = 0;
        if (!strut_end_square_at(*s, sf, bolt + a * mine, of.z, &axis_end, &lean) || lean > kCheckStrutLean) continue;
        for (const auto& iv : line_intervals(m.part_solid(other), bolt, a))
          for (const double wall : {iv.first, iv.second})
            if (std::fabs(wall - theirs) <= kGeomTol * 1000 &&
                std::fabs(dot(axis_end - (bolt + a * wall), of.z)) <= kCheckTouch)
              return true;
      }
      for (const auto& [mine, theirs] : {std::make_pair(g.from, g.to), std::make_pair(g.to, g.from)})
        for (const auto& iv : line_intervals(m.part_solid(other), bolt, a))
          if ((std::fabs(iv.first - theirs) <= kGeomTol * 1000 || std::fabs(iv.second - theirs) <= kGeomTol * 1000) &&
              strut_end_through_the_wall(*s, sf, bolt, a, iv, mine, of.z))
            return true;
      continue;
    }
    // The strut end joint's extra part: a given plate beside the joint's primary, the strut fitted to its face.
    if (!strut_end || !g.run || !left_as_drawn(*g.run, other) || !lists_part(g.group, other) ||
        other == strut_end->primary || among(strut_end->secondaries, other) ||
        !lists_part(g.group, strut_end->primary) || !strut_fitted_section(m, strut_end->primary, &of))
      continue;
    PartFrame pf;
    if (!m.part_frame(other, &pf)) continue;
    for (const auto& [mine, theirs] : {std::make_pair(g.from, g.to), std::make_pair(g.to, g.from)}) {
      Vec normal, axis_end;
      double face = 0, lean = 0;
      const Vec at = bolt + a * theirs;
      if (!plate_face_at(m, other, at, &normal, &face)) continue;
      if (std::fabs(dot(at - pf.origin, normal) - face) > kCheckTouch) continue;
      if (!strut_end_square_at(*s, sf, bolt + a * mine, normal, &axis_end, &lean) || lean > kCheckStrutLean) continue;
      if (std::fabs(dot(axis_end - pf.origin, normal) - face) <= kCheckTouch) return true;
    }
  }
  return false;
}

// The strut end joint's extra part (a backing plate) drawn standing off its purlin's web: the joint fits the strut to
// the part's face and bolts through it and the web as far off as the model draws it. The group was made by a strut
// end joint (230000024); one ply is that joint's primary (the purlin), the other a part the group lists that is
// neither the primary nor a secondary of that joint (the extra part), and neither is among what the run made or
// changed (fitted, cut or moved); the gap is no more than half the group's length (the shaft reaches half its length
// either side of the bolt, as the joint reckons a bolt to reach a part it lists). A ply the run made or shaped
// standing off, parts another joint was given (a flat rafter's twin drawn below its partner, a lap's packer drawn off
// its purlin), or a gap past the bolt's reach, stays a finding.
bool strut_end_extra_part_as_drawn(const Model& m, const PlyGap& g) {
  if (!g.run || g.to - g.from > g.group.length / 2 + kCheckTouch) return false;
  const Joint* j = strut_end_joint_of(m, g.group);
  if (!j) return false;
  const Joint& joint = *j;
  for (const auto& [purlin, extra] : {std::make_pair(g.ply, g.nearest), std::make_pair(g.nearest, g.ply)}) {
    if (purlin != joint.primary || extra == joint.primary || among(joint.secondaries, extra)) continue;
    if (lists_part(g.group, extra) && left_as_drawn(*g.run, purlin) && left_as_drawn(*g.run, extra)) return true;
  }
  return false;
}

}  // namespace

const std::vector<PlyGapAllowance>& ply_gap_allowances() {
  static const std::vector<PlyGapAllowance> rules = {
      {"an eaves cleat stands off its eaves member where the eaves joints set it out", eaves_cleat_on_its_set_out},
      {"the counter-formed eaves strut's cleat lies over a lipped C's lip at its flange bolt",
       eaves_cleat_over_the_lip_at_its_bolt},
      {"a packed cleat is set 25 out from a Z purlin's web", packed_cleat_set_out_from_a_z_web},
      {"an eaves strut stands off the cleats at its ends where the eaves strut macro sets it out",
       eaves_strut_on_its_set_out},
      {"a strut end fitted square to its strut stands off the purlin's face by the strut's lean",
       strut_end_square_to_a_leaning_strut},
      {"the strut end joint's extra part stands off its purlin as the model draws it", strut_end_extra_part_as_drawn},
  };
  return rules;
}

const std::vector<UnlistedAllowance>& unlisted_allowances() {
  static const std::vector<UnlistedAllowance> rules = {
      {"the tie clamp's plate holds its own hole for the tie's end", clamp_plate_holds_the_tie_end},
  };
  return rules;
}

std::vector<CheckFinding> shaft_rules(const Model& m, const RunRecord& r, int request) {
  std::vector<CheckFinding> out;
  ShaftSolids solids(m);
  const std::vector<int> connection = connection_parts(m, r);
  std::set<int> seen;
  for (const std::vector<int>* list : {&r.made, &r.changed})
    for (int id : *list) {
      auto g = m.bolt_groups().find(id);
      if (g == m.bolt_groups().end() || g->second.kind == kHolesOnlyKind || !seen.insert(id).second) continue;
      if (norm(g->second.axis) < 1e-12) continue;
      bolt_shaft_rules(m, solids, g->second, connection, r, request, &out);
    }
  return out;
}

}  // namespace hostsim
