// Parts joined by a union, measured against each other beyond the seam where they meet.
#include "hostsim/model_check_union.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>
#include <string>

#include "hostsim/host_conventions.h"
#include "hostsim/model_check_allowances.h"
#include "hostsim/model_check_clash.h"
#include "hostsim/solid.h"

namespace hostsim {

namespace {

std::string union_mm(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", std::fabs(v) < 0.05 ? 0.0 : v);
  return buf;
}

Vec union_middle(const std::vector<Vec>& corners) {
  Vec sum(0, 0, 0);
  for (const Vec& v : corners) sum = sum + v;
  return corners.empty() ? sum : sum * (1.0 / static_cast<double>(corners.size()));
}

// Where the line through `at` along `dir` runs inside the solid around `at`: the interval of t that holds 0 (from
// 0 to 0 when `at` is not inside).
std::pair<double, double> interval_around(const Solid& s, const Vec& at, const Vec& dir) {
  for (const auto& iv : line_intervals(s, at, dir))
    if (iv.first <= kGeomTol && iv.second >= -kGeomTol) return iv;
  return {0, 0};
}

// One part runs through the other across it at the shared material: along a face normal of the shared material,
// the other part's material ends within it (within kCheckClash: the other is crossed through its thickness there)
// while the part's own goes on past it by more than kCheckClash on both sides.
bool runs_through(const Solid& part, const Solid& other, const SharedMaterial& s) {
  if (s.corners.empty()) return false;
  Vec c(0, 0, 0);
  for (const Vec& v : s.corners) c = c + v;
  c = c * (1.0 / static_cast<double>(s.corners.size()));
  for (const Vec& n : s.normals) {
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const Vec& v : s.corners) {
      lo = std::min(lo, dot(n, v - c));
      hi = std::max(hi, dot(n, v - c));
    }
    // Across a wall of the shared material, not along it (past the other's edge).
    if (hi - lo > 2 * s.depth + kCheckClash) continue;
    const auto mine = interval_around(part, c, n), theirs = interval_around(other, c, n);
    if (theirs.first >= lo - kCheckClash && theirs.second <= hi + kCheckClash && mine.first < lo - kCheckClash &&
        mine.second > hi + kCheckClash)
      return true;
  }
  return false;
}

// One of the two parts is joined over an end of the other: along that part's axis, the joined one is shorter and
// reaches from inside it to that end or past it (the end lies within its extent, give or take kCheckClash). A cleat
// or angle welded over a strut's end (laid across it, or straddling it out to the member the strut is fitted
// against) crosses the strut's walls there; the firm notches the strut for it, which the model does not draw. The two
// lie at the seam their joint makes where the check knows it (joined_at_their_seam: the strut end joint's angle on
// the strut's end, the restraint's strut set off its cleats). A cleat set in from the end, clear of it, or off its
// seam, or a strut running on through its end plate, does not reach that end.
bool joined_over_an_end(const Model& m, const UnionContact& c) {
  if (!joined_at_their_seam(m, c.part, c.joined)) return false;
  for (const auto& [member, joined] : {std::make_pair(c.part, c.joined), std::make_pair(c.joined, c.part)}) {
    PartFrame f;
    if (!m.part_frame(member, &f)) continue;
    const auto mine = extent_along(m.part_own_solid(member), f.x);
    const auto theirs = extent_along(m.part_own_solid(joined), f.x);
    if (theirs.second - theirs.first >= mine.second - mine.first - kCheckClash) continue;
    for (const double end : {mine.first, mine.second})
      if (theirs.first <= end + kCheckClash && theirs.second >= end - kCheckClash) return true;
  }
  return false;
}

}  // namespace

const std::vector<UnionAllowance>& union_allowances() {
  static const std::vector<UnionAllowance> rules = {
      {"a cleat joined over a strut's end crosses its walls", joined_over_an_end},
  };
  return rules;
}

std::vector<CheckFinding> union_rule(const Model& m, const RunRecord& r, int request) {
  std::vector<CheckFinding> out;
  for (int id : r.made) {
    const PartSubObject* sub = m.subobject(id);
    if (!sub || sub->type != kObjUnion || !m.part(sub->part) || !m.part(sub->other)) continue;
    // Each part's own solid: the union adds the joined part's solid to the part's, which would share it whole.
    const Solid a = m.part_own_solid(sub->part), b = m.part_own_solid(sub->other);
    const std::vector<SharedMaterial> shared = shared_materials(a, b);
    const SharedMaterial* worst = nullptr;
    const SharedMaterial* deepest_allowed = nullptr;
    const UnionAllowance* allowed_by = nullptr;
    for (const SharedMaterial& s : shared) {
      // Parts that meet at a seam share material at most where one ends in the other (an end plate laid over a
      // strut's end, an angle's legs drawn to the heel): each crossing the other is a part through its partner.
      if (s.depth <= kCheckClash || !runs_through(a, b, s) || !runs_through(b, a, s)) continue;
      const UnionAllowance* rule = nullptr;
      for (const UnionAllowance& entry : union_allowances())
        if (entry.applies(m, {sub->part, sub->other, s.corners, s.depth})) {
          rule = &entry;
          break;
        }
      if (rule) {
        if (!deepest_allowed || s.depth > deepest_allowed->depth) deepest_allowed = &s, allowed_by = rule;
      } else if (!worst || s.depth > worst->depth) {
        worst = &s;
      }
    }
    const SharedMaterial* shown = worst ? worst : deepest_allowed;
    if (!shown) continue;
    const Vec at = union_middle(shown->corners);
    CheckFinding f{request, "union",
                   object_name(m, sub->part) + " runs " + union_mm(shown->depth) + " mm into " +
                       object_name(m, sub->other) + ", which a union joins to it, at (" + union_mm(at.x) + ", " +
                       union_mm(at.y) + ", " + union_mm(at.z) + ")"};
    if (!worst) f.allowed = allowed_by->rule;
    out.push_back(f);
  }
  return out;
}

}  // namespace hostsim
