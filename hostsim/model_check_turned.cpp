// Comparing the original run with the turned copy's, object by object in the order made.
#include "hostsim/model_check_turned.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "hostsim/host_conventions.h"

namespace hostsim {

namespace {

// One decimal for every length put in a finding, so 12 reads "12.0"; the comparisons themselves
// use the unrounded values.
std::string turned_mm(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// Gives "[1001, 1002]" for two ids and "[]" for none, so an empty list still shows in a finding.
std::string ids_text(const std::vector<int>& ids) {
  std::string s;
  for (int id : ids) s += (s.empty() ? "" : ", ") + std::to_string(id);
  return "[" + s + "]";
}

// Holds both models and the map from the copy's ids to the original's. The map must be filled by
// map_ids before objects are compared, since bolt groups, welds and joints name other objects by
// id. Each comparison helper returns an empty string for agreement or the text of the first
// difference it meets, and object() turns that text into a finding.
class Comparison {
 public:
  Comparison(const Model& o, const Model& t, int request, std::vector<CheckFinding>* out)
      : o_(o), t_(t), request_(request), out_(out) {}

  // The turned copy's ids of what it made stand for the original's in the same place.
  void map_ids(const std::vector<int>& original, const std::vector<int>& turned) {
    // Pairs by place in the lists and stops at the shorter one. With the original's {1005, 1006}
    // and the copy's {1007, 1008}, the copy's 1008 stands for 1006.
    for (size_t i = 0; i < original.size() && i < turned.size(); ++i) to_original_[turned[i]] = original[i];
  }
  // An id that no run made is not in the map and stands for itself, as both runs start from the
  // same model.
  int original_id(int turned_id) const {
    auto it = to_original_.find(turned_id);
    return it == to_original_.end() ? turned_id : it->second;
  }
  // Takes the list by value, so the copy's record or object keeps its own ids.
  std::vector<int> original_ids(std::vector<int> turned_ids) const {
    for (int& id : turned_ids) id = original_id(id);
    return turned_ids;
  }

  void set_request(int request) { request_ = request; }

  // One object of the original (id) against the copy's (tid); one finding at most.
  void object(int id, int tid) {
    // A type of 0 means that the model holds no object of that id.
    const int type = o_.object_type(id), ttype = t_.object_type(tid);
    if (!type && !ttype) return;  // both gone since
    // The typed lookups below rely on both sides being of one type, so a mismatch has to end here.
    if (type != ttype) {
      differs(id, type ? (ttype ? "is an object of type " + std::to_string(ttype) + " in the turned copy (id " +
                                      std::to_string(tid) + ")"
                                : "is missing from the turned copy")
                       : "is missing from the original; the turned copy has object " + std::to_string(tid));
      return;
    }
    std::string why;
    // An object of a type not listed here leaves the reason empty and gives no finding.
    if (type == kObjPart)
      why = part(*o_.part(id), *t_.part(tid));
    else if (type == kObjBoltGroup)
      why = bolts(o_.bolt_groups().at(id), t_.bolt_groups().at(tid));
    else if (type == kObjWeld)
      why = weld(o_.welds().at(id), t_.welds().at(tid));
    else if (type == kObjPoint)
      why = points("point", {o_.points().at(id).p}, {t_.points().at(tid).p});
    else if (type == kObjJoint)
      why = joint(o_.joints().at(id), t_.joints().at(tid));
    else if (type == kObjFitting || type == kObjLineCut)
      why = fitting(o_, id, t_, tid);
    else if (type == kObjPartCut || type == kObjUnion)
      why = solids("its cutting or joined solid", o_.subobject(id)->solid, t_.subobject(tid)->solid);
    if (!why.empty()) differs(id, why);
  }

  // A fitting's plane as its part holds it.
  std::string fitting(const Model& o, int id, const Model& t, int tid) const {
    const PlaneCut* a = plane_cut(o, id);
    const PlaneCut* b = plane_cut(t, tid);
    // With no plane found on either side there is nothing to measure, and no difference is told.
    if (!a || !b) return "";
    return plane(a->p, b->p);
  }
  // Goes from the sub-object to the part that owns it, then finds the cut of the same id in that
  // part's list. The pointer is into the model's own data, so it holds only while the model is
  // left unchanged.
  static const PlaneCut* plane_cut(const Model& m, int id) {
    const PartSubObject* sub = m.subobject(id);
    const Part* p = sub ? m.part(sub->part) : nullptr;
    if (!p) return nullptr;
    for (const PlaneCut& c : p->plane_cuts)
      if (c.id == id) return &c;
    return nullptr;
  }

  void differs(int id, const std::string& why) {
    // The name comes from the original where it still holds the id, otherwise from the copy.
    out_->push_back({request_, "turned", object_name(o_.object_type(id) ? o_ : t_, id) + ": " + why});
  }

 private:
  // "" when the lists agree within the tolerance, else what differs.
  static std::string points(const std::string& noun, const std::vector<Vec>& a, const std::vector<Vec>& b) {
    // Unequal counts are told first, because the loop below indexes both lists with one counter.
    if (a.size() != b.size())
      return "has " + std::to_string(b.size()) + " of its " + noun + "s in the turned copy, " +
             std::to_string(a.size()) + " in the original";
    // Points are paired by index, so the same places in another order count as a difference. Only
    // the first pair beyond the tolerance is told.
    for (size_t i = 0; i < a.size(); ++i) {
      const double d = norm(a[i] - b[i]);
      if (d > kCheckTurnedPoint)
        return noun + " " + std::to_string(i + 1) + " of the turned copy, turned back, lies " + turned_mm(d) +
               " mm from the original's";
    }
    return "";
  }

  // Parts are compared by what they are, not by how they were drawn: a plate drawn from its other face with
  // the depth code to match is the same plate.
  std::string part(const Part& a, const Part& b) const {
    if (a.profile != b.profile) return "has profile " + b.profile + " in the turned copy";
    if (a.name != b.name) return "is named '" + b.name + "' in the turned copy";
    return solids("its solid", o_.part_solid(a.id), t_.part_solid(b.id));
  }

  // "" when every corner of each solid lies within the tolerance of the other; else the farthest.
  static std::string solids(const std::string& what, const Solid& a, const Solid& b) {
    // Round 0 measures the copy's corners against the original solid, round 1 the reverse. Both
    // are needed: if the copy's plate is 190 long inside an original of 200, its corners all lie
    // within the original and give 0, while the original's end corners lie 10 outside the copy.
    const Solid* from[2] = {&b, &a};
    const Solid* to[2] = {&a, &b};
    double far[2] = {0, 0};
    for (int k = 0; k < 2; ++k)
      for (const ConvexPiece& piece : from[k]->pieces)
        for (const Vec& corner : piece_vertices(piece)) far[k] = std::max(far[k], point_distance(*to[k], corner));
    if (std::max(far[0], far[1]) <= kCheckTurnedPoint) return "";
    return far[0] >= far[1]
               ? "a corner of " + what + " in the turned copy, turned back, lies " + turned_mm(far[0]) +
                     " mm from the original's"
               : "a corner of " + what + " in the original lies " + turned_mm(far[1]) + " mm from the turned copy's";
  }

  // A fitting or line cut by its plane.
  static std::string plane(const Vec a[3], const Vec b[3]) {
    const Vec na = unit(cross(a[1] - a[0], a[2] - a[0])), nb = unit(cross(b[1] - b[0], b[2] - b[0]));
    // The cross product of the unit normals has the length of the sine of the angle between them;
    // times 1000 it is the shift over a metre, so 0.01 rad reads as 10.0 mm. The offset is taken
    // along the normal only: defining points that slid within the plane are no difference.
    const double turn = norm(cross(na, nb)) * 1000, off = std::fabs(dot(na, b[0] - a[0]));
    if (turn > kCheckTurnedPoint) return "its plane is turned by " + turned_mm(turn) + " mm in 1000 in the turned copy";
    if (off > kCheckTurnedPoint) return "its plane is moved by " + turned_mm(off) + " mm in the turned copy";
    return "";
  }

  std::string bolts(const BoltGroup& a, const BoltGroup& b) const {
    if (a.standard != b.standard || std::fabs(a.diameter - b.diameter) > kCheckTurnedPoint ||
        std::fabs(a.length - b.length) > kCheckTurnedPoint)
      return "is " + b.standard + " M" + turned_mm(b.diameter) + " L" + turned_mm(b.length) + " in the turned copy";
    // Mapped to the original's ids before comparing; the order of the parts counts too.
    const std::vector<int> parts = original_ids(b.parts);
    if (parts != a.parts)
      return "bolts parts " + ids_text(parts) + " in the turned copy, " + ids_text(a.parts) + " in the original";
    // A group through one part has no second part to put its head against: its axis counts either way.
    const double sign = a.parts.size() == 1 && dot(a.axis, b.axis) < 0 ? -1.0 : 1.0;
    // For small angles the difference of two unit vectors is as long as the angle in radians, so
    // this too is a shift in mm over 1000.
    if (norm(unit(a.axis) - unit(b.axis) * sign) * 1000 > kCheckTurnedPoint)
      return "its bolt axis is turned by " +
             turned_mm(std::acos(std::clamp(dot(unit(a.axis), unit(b.axis)), -1.0, 1.0)) * 180 /
                       3.14159265358979323846) +
             " degrees in the turned copy";
    return points("bolt", a.positions, b.positions);
  }

  // Main and secondary part are matched each to its own, so a weld with the two swapped is a
  // difference.
  std::string weld(const Weld& a, const Weld& b) const {
    if (original_id(b.main_part) != a.main_part || original_id(b.secondary_part) != a.secondary_part)
      return "joins parts " + std::to_string(original_id(b.main_part)) + " and " +
             std::to_string(original_id(b.secondary_part)) + " in the turned copy";
    return points("weld point", a.points, b.points);
  }

  // Compares the number and the parts connected, secondaries in order; the joint's other data is
  // not looked at.
  std::string joint(const Joint& a, const Joint& b) const {
    if (a.number != b.number || original_id(b.primary) != a.primary || original_ids(b.secondaries) != a.secondaries)
      return "is joint " + std::to_string(b.number) + " on " + std::to_string(original_id(b.primary)) + " and " +
             ids_text(original_ids(b.secondaries)) + " in the turned copy";
    return "";
  }

  // Held by reference, so both models must outlive the comparison.
  const Model& o_;
  const Model& t_;
  int request_;
  std::vector<CheckFinding>* out_;
  std::map<int, int> to_original_;
};

}  // namespace

// Expects the copy's model already turned back to the original's place, since positions are
// compared directly. Findings come out in the order of the requests: for each, first what was
// made, then what was changed, then its messages.
std::vector<CheckFinding> compare_turned(const Model& original, const std::vector<RunRecord>& original_runs,
                                         const Model& turned_back, const std::vector<RunRecord>& turned_runs) {
  std::vector<CheckFinding> out;
  Comparison c(original, turned_back, 0, &out);
  // All requests are mapped before the first is compared, so an object made in one request and
  // named in another is already known by its original id.
  for (size_t k = 0; k < original_runs.size() && k < turned_runs.size(); ++k)
    c.map_ids(original_runs[k].made, turned_runs[k].made);
  for (size_t k = 0; k < original_runs.size(); ++k) {
    // Named as the run was given it (the copy runs the same requests numbered from 1).
    const int request = original_runs[k].request ? original_runs[k].request : static_cast<int>(k + 1);
    c.set_request(request);
    // One finding stands for this and all later requests, which the copy did not reach either.
    if (k >= turned_runs.size()) {
      out.push_back({request, "turned", "the turned copy's run ended before this request"});
      break;
    }
    const RunRecord &o = original_runs[k], &t = turned_runs[k];
    // Made lists of different lengths no longer pair object by object: the count says it.
    if (o.made.size() != t.made.size())
      out.push_back({request, "turned",
                     "the turned copy makes " + std::to_string(t.made.size()) + " objects, the original " +
                         std::to_string(o.made.size())});
    else
      for (size_t i = 0; i < o.made.size(); ++i) c.object(o.made[i], t.made[i]);
    const std::vector<int> changed = c.original_ids(t.changed);
    // The set holds each id once and in ascending order, whichever run changed it.
    std::set<int> both(changed.begin(), changed.end());
    both.insert(o.changed.begin(), o.changed.end());
    for (int id : both) {
      const bool in_o = std::count(o.changed.begin(), o.changed.end(), id) > 0;
      const bool in_t = std::count(changed.begin(), changed.end(), id) > 0;
      if (in_o && in_t)
        c.object(id, id);
      else
        c.differs(id, in_o ? "is changed in the original only" : "is changed in the turned copy only");
    }
    const auto& om = original.messages();
    const auto& tm = turned_back.messages();
    // The message numbers are unsigned, so a record's end must not lie before its first.
    const size_t on = o.end_message - o.first_message, tn = t.end_message - t.first_message;
    // Runs to the longer count, with "(none)" for the side that has run out: against two messages,
    // a third is compared with "(none)" and told.
    for (size_t i = 0; i < std::max(on, tn); ++i) {
      const std::string a = i < on && o.first_message + i < om.size() ? om[o.first_message + i] : "(none)";
      const std::string b = i < tn && t.first_message + i < tm.size() ? tm[t.first_message + i] : "(none)";
      if (a == b) continue;
      out.push_back({request, "turned",
                     "message " + std::to_string(i + 1) + " of the request is \"" + b + "\" in the turned copy, \"" +
                         a + "\" in the original"});
      // Only the first difference is told, as one extra message would shift every later one out of
      // step.
      break;
    }
  }
  return out;
}

}  // namespace hostsim
