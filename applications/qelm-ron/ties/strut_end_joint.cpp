// The strut end joint: fittings, fitting parts and bolts of each strut end.
#include "applications/qelm-ron/ties/strut_end_joint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "applications/qelm-ron/ties/member_frames.h"
#include "applications/qelm-ron/ties/strut_bolts.h"
#include "geometry/geo_vector_math.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_work_plane.h"

namespace {

enum StrutKind { kOtherStrut, kStrutLR, kStrutLV, kStrutXQ };

StrutKind KindOf(const std::string& name) {
  return name == "QELM-RON-LR"   ? kStrutLR
         : name == "QELM-RON-LV" ? kStrutLV
         : name == "QELM-RON-XQ" ? kStrutXQ
                                 : kOtherStrut;
}
StrutKind KindOf(int part) {
  return part > 0 ? KindOf(PartProfileName(part)) : kOtherStrut;
}

const char kCleatProfile[] = "L60*80*2.7";
constexpr double kFitHalfLength = 60.0;
constexpr double kEndBoltDiameter = 12.0;
constexpr double kEndBoltLength = 100.0;  // its shaft reaches half of it either side of the bolt's line
constexpr double kBoltBite = 0.1;         // mm: a shaft holds a part it runs more than this into
constexpr double kOneSpotLean = 5.0;      // degrees: two bolts' axes part by no more than this on one spot
constexpr int kPartRecordWidthAt = 360;
// Position codes of qz_position.
enum : int { kMiddle = 0, kLeft = 1, kRight = 2 };
enum : int { kFront = 0, kTop = 1 };
enum : int { kDepthMiddle = 0, kDepthFront = 1 };

std::string ShortText(const char (&text)[20]) {
  return std::string(text, strnlen(text, sizeof text));
}

// The fitting part of a strut end as the strut's own system sets it out at its fitted end (the box's xmin where
// the strut starts at the purlin, xmax where it ends there): its line across that end, its position codes, and the
// bolt row along the line.
struct EndFitting {
  bool plate = false;  // the 60 x 2 plate, else the angle
  bool atMax = false;
  double y1 = 0, z1 = 0, y2 = 0, z2 = 0;
  int inPlane = kMiddle, rotation = kFront, depth = kDepthMiddle;
  double dly = 0, dlz = 0;
  double firstBolt = 0.0;
  int boltRotation = kFront;
  int bolts = 0;
  double spacing = 0.0;
};

// One strut end worked out before anything is made: its side, the plane it is worked out in (the joint's, or
// the same along the strut's own axis), where it is fitted (the fitting's two points, and a third along that
// plane's z, as user points that follow the work plane), its fitting part and the parts its bolt groups list
// (none: no group).
struct EndPlan {
  int purlin = 0, strut = 0, otherStrut = 0, extraPart = 0;
  int side = 0;
  bool made = false;  // a strut of a known profile
  qz_plane_s frame{};
  geo_point_s *fitA = nullptr, *fitB = nullptr, *fitC = nullptr;
  EndFitting fitting;
  std::vector<int> main, extra;
};

// The fitting's points at x in the current plane, 60 either side of (y, z) along its y, and one along its z.
void SetFitAt(double x, double y, double z, EndPlan* plan) {
  plan->fitA = PointAt(x, y + kFitHalfLength, z);
  plan->fitB = PointAt(x, y - kFitHalfLength, z);
  plan->fitC = PointAt(x, y + kFitHalfLength, z + 1000.0);
}

// The joint origin in the purlin's system moved onto the purlin's face (the extra part's, when given) where the
// struts meet it: without an extra part the purlin's face is its web's -z face where a line across its middle
// leaves it: a lipped C has it at the box's side, but a Z's flange tip stands there, 60 off the web, and the
// angle's bolts fitted there reach no web. A new user point, kept in the joint's plane; `strutBehind` tells whether
// the strut's far end lies beyond that face (on the web's back, the face's side).
geo_point_s* FaceBase(int purlin, int strut, int extraPart, bool* strutBehind) {
  geo_point_s* jointOrigin = PointAt(0, 0, 0);
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(purlin);
  double z = PartBox(extraPart > 0 ? extraPart : purlin).zmin;
  qz_polygon_s cut{};
  double along = 0.0;
  if (extraPart <= 0 &&
      qz_part_with_line_cut(purlin, PointAt(jointOrigin->x, 0, 500), PointAt(jointOrigin->x, 0, -500), &cut, &along) >
          0 &&
      cut.count >= 2)
    z = cut.points[1]->z;
  *strutBehind = ClearlyBelow(PartSystem(strut).x_point->z, z);
  return PointAt(jointOrigin->x, jointOrigin->y, z);
}

// The face fitting: the strut fitted to the purlin's face at the joint origin, moved by D along the joint's x; its
// line runs 60 either side of that point along the joint's y. D takes a strut listed second to the web's other
// face, where it comes from the other side; a strut that comes from the web's back, whose face that is, stays on
// it: moved by D it would stand the web's thickness off the web, its bolts clamping it across that gap (a strut
// starting at the purlin listed after one ending there, or the purlin drawn from its other end).
void FaceFitting(int purlin, int strut, int extraPart, double D, EndPlan* plan) {
  bool behind = false;
  const geo_point_s* base = FaceBase(purlin, strut, extraPart, &behind);
  if (behind) D = 0.0;
  SetFitAt(base->x + D, base->y, base->z, plan);
}

// The pierce fitting: where the line along the strut's axis (from its origin toward its x point, or the reverse),
// lengthened by the purlin's profile width, first meets the pierced part: the line (x1, +-60, 0) across the joint's
// y at the joint x of that point; at D along the joint's x when the part is not pierced twice.
void PierceFitting(int strut, int pierced, bool fromOrigin, double purlinWidth, double D, EndPlan* plan) {
  const qz_plane_s s = PartSystem(strut);
  geo_point_s* a = fromOrigin ? s.origin : s.x_point;
  geo_point_s* b = fromOrigin ? s.x_point : s.origin;
  geo_point_s* beyond = nullptr;
  qz_point_extension(&beyond, a, b, purlinWidth);
  qz_polygon_s cut{};
  double along = 0.0;
  double x = D;
  if (qz_part_with_line_cut(pierced, a, beyond, &cut, &along) > 0 && cut.count >= 2) x = cut.points[0]->x;
  SetFitAt(x, 0, 0, plan);
}

// 1 when the strut starts at the purlin (its x-axis point lies farther from the purlin's xy plane than its
// origin), else 2 (it ends there). The current plane is kept.
int SideAt(int purlin, int strut) {
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(purlin);
  const qz_plane_s s = PartSystem(strut);
  return std::fabs(s.x_point->z) > std::fabs(s.origin->z) ? 1 : 2;
}

// An "LR" or "XQ" strut starting at the purlin gets an angle across it as wide as the purlin's row says.
bool NeedsCleatWidth(StrutKind kind, int side) {
  return (kind == kStrutLR || kind == kStrutXQ) && side == 1;
}

// The line on standard error for a purlin without its row, naming the table by its path, ending with what is
// therefore not made.
void ReportNoStrutRow(const std::string& table, const std::string& purlinProfile, const std::string& notMade) {
  std::fprintf(stderr, "%s: no usable row for the purlin profile '%s': %s\n", table.c_str(), purlinProfile.c_str(),
               notMade.c_str());
}

std::string FormatMm(double mm) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", mm);
  return text;
}

double PartRecordWidth(int part) {
  qz_part_info_s info;
  std::memset(&info, 0, sizeof info);
  qz_select_part(part, &info);
  return qz_part_info_double(&info, kPartRecordWidthAt);
}

// Everything of one strut end but what it makes, in the current plane (kept), which it is worked out in: the side,
// the fitting, the fitting part with its bolt row, and the parts of the main group and of the extra bolt.
EndPlan PlanStrutEnd(int purlin, int strut, int otherStrut, int extraPart, double offset, const StrutEndRow& row) {
  EndPlan plan;
  plan.frame = {PointAt(0, 0, 0), PointAt(1000, 0, 0), PointAt(0, 1000, 0)};
  plan.purlin = purlin;
  plan.strut = strut;
  plan.otherStrut = otherStrut;
  plan.extraPart = extraPart;
  plan.side = SideAt(purlin, strut);
  const int side = plan.side;
  double D = offset;
  {
    const qz_plane_s s = PartSystem(strut);
    if ((side == 1 ? s.x_point->x : s.origin->x) < 0) D = -D;
  }
  const StrutKind kind = KindOf(strut), otherKind = KindOf(otherStrut);
  char hole = row.Hole;
  EndFitting& f = plan.fitting;
  const double width = PartRecordWidth(purlin);
  if ((kind == kStrutLR || kind == kStrutXQ) && side == 1) {
    FaceFitting(purlin, strut, extraPart, D, &plan);
    f.z1 = row.DimB / 2;
    f.z2 = -row.DimB / 2;
    f.dly = -3;
    f.depth = kDepthFront;
    f.firstBolt = (row.DimB - row.DimC) / 2;
    f.boltRotation = kFront;
    f.bolts = 2;
    f.spacing = row.DimC;
  } else if ((kind == kStrutLR && side == 2) || (kind == kStrutLV && side == 1)) {
    // Ending here, pierced from its origin through the purlin; starting here (an "LV"), from its x point through
    // the extra part when given, else the purlin.
    PierceFitting(strut, side == 2 || extraPart <= 0 ? purlin : extraPart, side == 2, width, D, &plan);
    f.atMax = side == 2;
    f.y1 = side == 2 ? 110 : -110;
    f.y2 = -f.y1;
    f.inPlane = kRight;
    f.rotation = kTop;
    f.dlz = -3;
    f.firstBolt = 30;
    f.boltRotation = kTop;
    if (hole == 'Y') {
      f.bolts = 2;
      f.spacing = 160;
      hole = 'N';
    } else {
      f.bolts = 3;
      f.spacing = 80;
    }
  } else if ((kind == kStrutLV || kind == kStrutXQ) && side == 2) {
    PierceFitting(strut, purlin, true, width, D, &plan);
    f.plate = true;
    f.atMax = true;
    f.y1 = 30;
    f.y2 = -30;
    f.inPlane = kRight;
    f.rotation = kTop;
    f.firstBolt = 30;
    f.boltRotation = kTop;
    f.bolts = 1;
  } else {
    return plan;  // a strut of another profile
  }
  plan.made = true;

  if (kind == kStrutLV && side == 1 && otherStrut == 0) return plan;
  std::vector<int> parts = {purlin, strut};
  if (otherStrut) parts.push_back(otherStrut);
  if (extraPart > 0) parts.push_back(extraPart);
  if (side == 1) {
    plan.main = {purlin, strut};
  } else if (hole == 'Y') {
    // the extra bolt alone holds the strut end
  } else if (otherKind == kStrutLV) {
    plan.main = parts;
  } else if (kind == kStrutLR &&
             (otherKind == kStrutXQ || (otherKind == kStrutLR && SideAt(purlin, otherStrut) == 1))) {
    // A partner with its own angle across it (an "XQ", or an "LR" starting here) is held by that angle's two
    // bolts; this angle's outer bolts, 80 either side of its middle, pass beside that angle (DimB wide, 100 on a
    // 145 purlin), so the partner stays out of this group.
    plan.main = {purlin, strut};
    if (extraPart > 0) plan.main.push_back(extraPart);
  } else {
    plan.main = {purlin, strut};
    if (extraPart > 0) plan.main.push_back(parts[2]);
  }
  if (row.Hole == 'Y' && (side == 2 || otherStrut == 0)) plan.extra = parts;
  return plan;
}

// Whether the joint's x runs along the strut's axis (the host takes it from the first listed secondary, unless
// the request gives its own). In the joint's plane.
bool JointAlongStrut(int strut) {
  const qz_plane_s s = PartSystem(strut);
  const geo_point_s ex = geo_math::Sub(*s.x_point, *s.origin).Unit();
  return !BeyondRounding(geo_math::Cross(geo_point_s(1, 0, 0), ex).Length(), 0.0);
}

// Makes the current plane the one the joint would have with this strut listed first, for a joint whose x runs
// along its first strut (JointAlongStrut): x along the strut's axis away from the purlin (toward the strut's end
// farther from the purlin's axis), from where that axis, walked from that end, first enters the purlin (where it
// passes nearest the purlin's axis when it enters nowhere), y the joint's y square to that x. A strut fitted in it
// is cut square to itself, as the first listed strut is, wherever it is listed. From the joint's plane.
void SetPlaneAlongStrut(int purlin, int strut) {
  using geo_math::Cross;
  using geo_math::Dot;
  using geo_math::Sub;
  const qz_plane_s s = PartSystem(strut), p = PartSystem(purlin);
  const geo_point_s po = *p.origin, pd = Sub(*p.x_point, po).Unit();
  const auto offAxis = [&](const geo_point_s& q) {
    const geo_point_s d = Sub(q, po);
    return Sub(d, pd * Dot(d, pd)).Length();
  };
  const bool originFar = offAxis(*s.origin) > offAxis(*s.x_point);
  const geo_point_s far = originFar ? *s.origin : *s.x_point, near = originFar ? *s.x_point : *s.origin;
  const geo_point_s x = Sub(far, near).Unit();
  geo_point_s origin = near;
  if (BeyondRounding(Cross(pd, x).Length(), 0.0)) {
    // The point of the strut's axis nearest the purlin's axis.
    const geo_point_s w = Sub(near, po);
    const double b = Dot(x, pd);
    origin = near + x * ((b * Dot(pd, w) - Dot(x, w)) / (1 - b * b));
  }
  qz_polygon_s cut{};
  double along = 0.0;
  const geo_point_s beyond = near - x * PartRecordWidth(purlin);
  if (qz_part_with_line_cut(purlin, PointAt(far.x, far.y, far.z), PointAt(beyond.x, beyond.y, beyond.z), &cut,
                            &along) > 0 &&
      cut.count >= 1 && cut.points[0])
    origin = *cut.points[0];
  geo_point_s y = Sub(geo_point_s(0, 1, 0), x * x.y);
  if (!BeyondRounding(y.Length(), 0.0)) y = Cross(geo_point_s(0, 0, 1), x);
  y = y.Unit();
  const geo_point_s xp = origin + x * 1000.0, yp = origin + y * 1000.0;
  SetPlaneFromPoints(PointAt(origin.x, origin.y, origin.z), PointAt(xp.x, xp.y, xp.z), PointAt(yp.x, yp.y, yp.z));
}

// The fitting plane of a strut end in the current plane: through its two points and along the z of the plane the
// end was worked out in.
struct FitPlane {
  geo_point_s at, normal;
};
FitPlane PlaneOf(const EndPlan& plan) {
  using geo_math::Sub;
  return {*plan.fitA, geo_math::Cross(Sub(*plan.fitB, *plan.fitA), Sub(*plan.fitC, *plan.fitA).Unit())};
}

// A bolt the joint would make: where it stands on its fitting part's line and along which way its shaft runs, in
// the joint's plane.
struct PlannedBolt {
  geo_point_s at, axis;
};

// The bolts of a strut end's main group and of its extra bolt, where the fitted strut's end (where its axis meets
// the fitting plane) puts them; false when the strut's axis runs along that plane.
bool BoltsOf(const EndPlan& plan, std::vector<PlannedBolt>* main, std::vector<PlannedBolt>* extra) {
  using geo_math::Dot;
  using geo_math::Sub;
  const qz_plane_s s = PartSystem(plan.strut);
  const geo_point_s o = *s.origin;
  const geo_point_s ex = Sub(*s.x_point, o).Unit();
  geo_point_s ey = Sub(*s.y_point, o);
  ey = Sub(ey, ex * Dot(ey, ex)).Unit();
  const geo_point_s ez = geo_math::Cross(ex, ey);
  const FitPlane fp = PlaneOf(plan);
  const double across = Dot(fp.normal, ex);
  if (!BeyondRounding(std::fabs(across), 0.0)) return false;
  const geo_point_s end = o + ex * (Dot(fp.normal, Sub(fp.at, o)) / across);
  const auto at = [&](double y, double z) { return end + ey * y + ez * z; };
  const EndFitting& f = plan.fitting;
  const geo_point_s from = at(f.y1, f.z1), to = at(f.y2, f.z2);
  const geo_point_s along = Sub(to, from).Unit();
  for (int k = 0; k < f.bolts; ++k) main->push_back({from + along * (f.firstBolt + k * f.spacing), ex});
  extra->push_back({at(0, 0), ex});
  return true;
}

// Where a part's material lies along a bolt's axis: the intervals of distance from the bolt, in the order the line
// meets them, from a line through the bolt reaching past the part's box by the bolt's length either way. The plane
// is the joint's.
using AxisSpans = std::vector<std::pair<double, double>>;
AxisSpans SpansAlong(int part, const PlannedBolt& bolt) {
  using geo_math::Dot;
  using geo_math::Sub;
  const geo_extrema_s box = PartBox(part);
  double far = 0.0;
  for (const double x : {box.xmin, box.xmax})
    for (const double y : {box.ymin, box.ymax})
      for (const double z : {box.zmin, box.zmax})
        far = std::fmax(far, std::fabs(Dot(Sub(geo_point_s(x, y, z), bolt.at), bolt.axis)));
  far += kEndBoltLength;
  qz_polygon_s cut{};
  double along = 0.0;
  qz_part_with_line_cut(part, PointAt(bolt.at.x - far * bolt.axis.x, bolt.at.y - far * bolt.axis.y,
                                      bolt.at.z - far * bolt.axis.z),
                        PointAt(bolt.at.x + far * bolt.axis.x, bolt.at.y + far * bolt.axis.y,
                                bolt.at.z + far * bolt.axis.z),
                        &cut, &along);
  AxisSpans spans;
  for (int i = 0; i + 1 < cut.count; i += 2) {
    if (!cut.points[i] || !cut.points[i + 1]) continue;
    const double a = Dot(Sub(*cut.points[i], bolt.at), bolt.axis), b = Dot(Sub(*cut.points[i + 1], bolt.at), bolt.axis);
    spans.push_back({std::fmin(a, b), std::fmax(a, b)});
  }
  return spans;
}

// How far a bolt's shaft, reaching half the bolt's length either side of the bolt, runs into the part (the length
// of the shaft inside its solid) and, where that is nothing, how far it misses the part: along its axis when the
// axis meets the part, else across to the part's box. The plane is the joint's.
struct Reach {
  double inside = 0.0, miss = 0.0;
};
Reach ShaftInPart(int part, const PlannedBolt& bolt) {
  using geo_math::Dot;
  using geo_math::Sub;
  const double half = kEndBoltLength / 2;
  Reach r;
  r.miss = -1.0;
  for (const auto& [lo, hi] : SpansAlong(part, bolt)) {
    r.inside += std::fmax(0.0, std::fmin(hi, half) - std::fmax(lo, -half));
    const double gap = std::fmax(0.0, std::fmax(lo - half, -half - hi));
    r.miss = r.miss < 0.0 ? gap : std::fmin(r.miss, gap);
  }
  if (r.miss < 0.0) {
    const geo_extrema_s box = PartBox(part);
    const auto outside = [](double v, double low, double high) { return std::fmax(0.0, std::fmax(low - v, v - high)); };
    const geo_point_s off(outside(bolt.at.x, box.xmin, box.xmax), outside(bolt.at.y, box.ymin, box.ymax),
                          outside(bolt.at.z, box.zmin, box.zmax));
    r.miss = Sub(off, bolt.axis * Dot(off, bolt.axis)).Length();
  }
  return r;
}

// How far a bolt's shaft runs into another strut of the joint, fitted as its own plan fits it: from its fitting
// plane to its far end, along the bolt's axis; that strut's fitting part lies across its end where the bolts stand.
Reach ShaftInFittedStrut(const EndPlan& strut, const PlannedBolt& bolt) {
  using geo_math::Dot;
  using geo_math::Sub;
  const FitPlane fp = PlaneOf(strut);
  const double across = Dot(fp.normal, bolt.axis);
  Reach r;
  if (!BeyondRounding(std::fabs(across), 0.0)) {
    r.miss = 0.0;
    return r;
  }
  const qz_plane_s s = PartSystem(strut.strut);
  const geo_point_s* farEnd = std::fabs(Dot(fp.normal, Sub(*s.origin, fp.at))) >
                                      std::fabs(Dot(fp.normal, Sub(*s.x_point, fp.at)))
                                  ? s.origin
                                  : s.x_point;
  const double a = Dot(fp.normal, Sub(fp.at, bolt.at)) / across, b = Dot(Sub(*farEnd, bolt.at), bolt.axis);
  const double lo = std::fmin(a, b), hi = std::fmax(a, b), half = kEndBoltLength / 2;
  r.inside = std::fmax(0.0, std::fmin(hi, half) - std::fmax(lo, -half));
  r.miss = std::fmax(0.0, std::fmax(lo - half, -half - hi));
  return r;
}

// The bolts each planned group would make that would not hold a part they list (running no more than kBoltBite
// into it), each named on standard error with the part and by how much its shafts miss; true when there is none. The
// strut of the group is not measured: its fitting part, joined to it, carries the bolts' line.
bool BoltsHoldWhatTheyList(int purlin, int extraPart, const EndPlan plans[2]) {
  bool hold = true;
  for (int e = 0; e < 2; ++e) {
    const EndPlan& plan = plans[e];
    if (!plan.made) continue;
    std::vector<PlannedBolt> main, extra;
    if (!BoltsOf(plan, &main, &extra)) continue;
    const struct {
      const std::vector<int>& parts;
      const std::vector<PlannedBolt>& bolts;
      const char* what;
    } groups[2] = {{plan.main, main, "bolts"}, {plan.extra, extra, "extra bolt"}};
    for (const auto& g : groups) {
      for (const int part : g.parts) {
        if (part == plan.strut) continue;
        const EndPlan* other = nullptr;
        for (int o = 0; o < 2; ++o)
          if (plans[o].made && plans[o].strut == part) other = &plans[o];
        double least = -1.0, most = -1.0;
        for (const PlannedBolt& b : g.bolts) {
          const Reach r = other ? ShaftInFittedStrut(*other, b) : ShaftInPart(part, b);
          if (r.inside > kBoltBite) continue;
          least = least < 0.0 ? r.miss : std::fmin(least, r.miss);
          most = std::fmax(most, r.miss);
        }
        if (least < 0.0) continue;
        hold = false;
        const char* role = part == purlin ? "the purlin" : part == extraPart ? "the extra part" : "the other strut";
        const std::string by = FormatMm(least) + (most - least >= 0.05 ? " to " + FormatMm(most) : "");
        std::fprintf(stderr, "strut end joint: the %s at the end of strut %d would miss part %d (%s) by %s mm\n",
                     g.what, plan.strut, part, role, by.c_str());
      }
    }
  }
  return hold;
}

// A strut end made: the user points of its fitting part's line, of the bolts of its row on that line and of its
// extra bolt's line and bolt, which follow the work plane (read in the joint's plane once it is current again).
struct MadeEnd {
  geo_point_s *from = nullptr, *to = nullptr;
  std::vector<geo_point_s*> row;
  geo_point_s *extraFrom = nullptr, *extraTo = nullptr, *extraBolt = nullptr;
};

// The fitting of a planned strut end and its fitting part joined to the strut at its fitted end, in the joint's
// plane (kept).
MadeEnd MakeFittedEnd(const EndPlan& plan) {
  CrWorkPlaneKeeper keep;
  const int strut = plan.strut;
  SetPlaneFromPoints(plan.frame.origin, plan.frame.x_point, plan.frame.y_point);
  qz_fitting(strut, PointAt(plan.fitA->x, plan.fitA->y, plan.fitA->z),
             PointAt(plan.fitB->x, plan.fitB->y, plan.fitB->z));
  SetPlaneToPart(strut);
  const EndFitting& f = plan.fitting;
  const geo_extrema_s box = PartBox(strut);
  const double x = f.atMax ? box.xmax : box.xmin;
  MadeEnd made;
  made.from = PointAt(x, f.y1, f.z1);
  made.to = PointAt(x, f.y2, f.z2);
  qz_position(0, 0, f.inPlane, f.dly, f.rotation, 0, f.depth, f.dlz);
  const int part = f.plate ? qz_plate(60, 2, made.from, made.to) : qz_beam(kCleatProfile, made.from, made.to);
  qz_part_union(part, strut);
  // The host sets a group's bolts out along its line from the first point: the row at the first bolt's distance and
  // then every spacing, the extra bolt 30 along its line of 60 across the strut's end.
  const geo_point_s along = geo_math::Sub(*made.to, *made.from).Unit();
  for (int k = 0; k < f.bolts; ++k) {
    const geo_point_s at = *made.from + along * (f.firstBolt + k * f.spacing);
    made.row.push_back(PointAt(at.x, at.y, at.z));
  }
  const geo_extrema_s joined = PartBox(strut);
  const double end = plan.side == 1 ? joined.xmin : joined.xmax;
  made.extraFrom = PointAt(end, 0, 30);
  made.extraTo = PointAt(end, 0, -30);
  made.extraBolt = PointAt(end, 0, 0);
  return made;
}

// One bolt a strut end would make: its group (the row, or the extra bolt), its place in the row, where it stands
// and along which way its shaft runs in the joint's plane, the parts it lists, and whether the list is the one
// planned or gained a part its shaft runs through.
struct EndBolt {
  bool extra = false;
  int k = 0;
  PlannedBolt at;
  std::vector<int> parts;
  bool gained = false, made = true;
};

// The parts of a strut end listed in the order purlin, strut, other strut, extra part.
void AddListed(const EndPlan& plan, int part, std::vector<int>* parts) {
  if (std::find(parts->begin(), parts->end(), part) != parts->end()) return;
  const int order[] = {plan.purlin, plan.strut, plan.otherStrut, plan.extraPart};
  const auto rank = [&](int id) { return std::find(std::begin(order), std::end(order), id) - std::begin(order); };
  parts->insert(std::find_if(parts->begin(), parts->end(), [&](int id) { return rank(id) > rank(part); }), part);
}

// The bolts of a made strut end with what each lists: the planned list, and the other strut (with the fitting part
// a union joins to it) or the extra part where the bolt's shaft runs more than kBoltBite into it, which the host
// would otherwise leave undrilled under the bolt: across a strut starting at the purlin its angle's middle lies
// where the middle bolt of a row along the purlin, or a plate's one bolt, passes through the web; a backing plate
// lies under the bolts of a strut fitted to its face. In the joint's plane.
std::vector<EndBolt> BoltsToMake(const EndPlan& plan, const MadeEnd& made) {
  std::vector<EndBolt> bolts;
  const qz_plane_s s = PartSystem(plan.strut);
  const geo_point_s axis = geo_math::Sub(*s.x_point, *s.origin).Unit();
  if (!plan.main.empty())
    for (size_t k = 0; k < made.row.size(); ++k) bolts.push_back({false, static_cast<int>(k), {*made.row[k], axis}, plan.main});
  if (!plan.extra.empty()) bolts.push_back({true, 0, {*made.extraBolt, axis}, plan.extra});
  for (EndBolt& b : bolts)
    for (const int part : {plan.otherStrut, plan.extraPart}) {
      if (part <= 0 || std::find(b.parts.begin(), b.parts.end(), part) != b.parts.end()) continue;
      if (ShaftInPart(part, b.at).inside <= kBoltBite) continue;
      AddListed(plan, part, &b.parts);
      b.gained = true;
    }
  return bolts;
}

// Two bolts on one spot: each stands on the other's axis nearer than a bolt's diameter, where their shafts would run
// through each other, their axes parting by no more than kOneSpotLean (struts through the purlins' axes lean against
// each other where the purlins differ in depth: 0.9 degrees between a 145 and a 175 a metre apart).
bool OnOneSpot(const PlannedBolt& a, const PlannedBolt& b) {
  using geo_math::Dot;
  using geo_math::Sub;
  if (geo_math::Cross(a.axis, b.axis).Length() > std::sin(kOneSpotLean * M_PI / 180)) return false;
  const auto across = [](const PlannedBolt& on, const geo_point_s& p) {
    const geo_point_s d = Sub(p, on.at);
    return Sub(d, on.axis * Dot(d, on.axis)).Length();
  };
  return across(a, b.at) < kEndBoltDiameter && across(b, a.at) < kEndBoltDiameter;
}

// Makes the bolt groups of a made strut end, in the joint's plane (kept): the bolts of its row in groups of one list
// each, the first such group first (the row's bolts at its spacing, those of one list at a multiple of it), then the
// extra bolt.
void MakeEndBolts(const EndPlan& plan, const MadeEnd& made, const std::vector<EndBolt>& bolts, const qz_joint_s* joint) {
  if (std::none_of(bolts.begin(), bolts.end(), [](const EndBolt& b) { return b.made; })) return;
  CrWorkPlaneKeeper keep;
  const int strut = plan.strut;
  SetPlaneToPart(strut);
  const EndFitting& f = plan.fitting;
  qz_screw_attributes("M", kEndBoltDiameter, kEndBoltLength, joint->text80, 2, QZ_DEFAULT, 0, 0, joint->group,
                      QZ_DEFAULT, 0, QZ_DEFAULT);
  std::vector<bool> done(bolts.size(), false);
  for (size_t i = 0; i < bolts.size(); ++i) {
    if (done[i] || !bolts[i].made || bolts[i].extra) continue;
    std::vector<int> row;
    for (size_t j = i; j < bolts.size(); ++j)
      if (!done[j] && bolts[j].made && !bolts[j].extra && bolts[j].parts == bolts[i].parts) row.push_back(bolts[j].k), done[j] = true;
    // Rows of one list at one spacing; a bolt set apart from them by another, its own group.
    const double step = row.size() > 1 ? (row[1] - row[0]) * f.spacing : 0.0;
    std::vector<std::vector<int>> runs(1, std::vector<int>{row[0]});
    for (size_t r = 1; r < row.size(); ++r) {
      if (std::fabs((row[r] - row[r - 1]) * f.spacing - step) > kRoundingLength) runs.emplace_back();
      runs.back().push_back(row[r]);
    }
    std::vector<int> parts = bolts[i].parts;
    for (const std::vector<int>& run : runs) {
      qz_position(f.firstBolt + run[0] * f.spacing, 0, kMiddle, 0, f.boltRotation, 0, kDepthMiddle, 0);
      qz_screws(made.from, made.to, static_cast<int>(parts.size()), parts.data(),
                StrutBoltRow(strut, kEndBoltDiameter, static_cast<int>(run.size()),
                             run.size() > 1 ? (run[1] - run[0]) * f.spacing : 0.0));
    }
  }
  for (const EndBolt& b : bolts) {
    if (!b.made || !b.extra) continue;
    std::vector<int> parts = b.parts;
    qz_position(30, 0, kMiddle, 0, kFront, 0, kDepthMiddle, 0);
    qz_screws(made.extraFrom, made.extraTo, static_cast<int>(parts.size()), parts.data(),
              StrutBoltRow(strut, kEndBoltDiameter, 1, 0.0));
  }
}

// Makes planned strut ends in the joint's plane (kept): each end's fitting and fitting part, in order, then their
// bolts, each listing what its shaft runs through. Where a bolt of one end stands on a bolt of the other (an "LV"
// starting beside a strut ending there, whose group bolts it too), one bolt is made there: the one whose planned
// list holds what the shaft runs through, else the end of the strut ending there (its row along the purlin), else
// the lower strut id's: the same bolt whichever strut is listed first.
void MakeStrutEnds(const EndPlan* plans, int count, const qz_joint_s* joint) {
  std::vector<MadeEnd> made(count);
  for (int e = 0; e < count; ++e)
    if (plans[e].made) made[e] = MakeFittedEnd(plans[e]);
  std::vector<std::vector<EndBolt>> bolts(count);
  for (int e = 0; e < count; ++e)
    if (plans[e].made) bolts[e] = BoltsToMake(plans[e], made[e]);
  for (int e = 0; e < count; ++e)
    for (EndBolt& a : bolts[e])
      for (int o = e + 1; o < count; ++o)
        for (EndBolt& b : bolts[o]) {
          if (!a.made || !b.made || !OnOneSpot(a.at, b.at)) continue;
          // The bolt kept lists what its own shaft runs through, the dropped one's strut among it.
          const bool dropA = a.gained != b.gained             ? a.gained
                             : plans[e].side != plans[o].side ? plans[e].side == 1
                                                              : plans[e].strut > plans[o].strut;
          (dropA ? a : b).made = false;
        }
  for (int e = 0; e < count; ++e)
    if (plans[e].made) MakeEndBolts(plans[e], made[e], bolts[e], joint);
}

void SetFittingPartAttributes(const qz_joint_s* joint) {
  const std::string numbering = ShortText(joint->texts20[4]), material = ShortText(joint->texts20[0]);
  qz_part_attributes(numbering.c_str(), UnsetStartNumberText(), "PLATE", material.c_str(), joint->group, joint->field6);
}

}  // namespace

int StrutEndJoint(int purlin, int strut, int otherStrut, int extraPart, double offset, const StrutEndRow& row,
                  const qz_joint_s* joint) {
  if (!joint) return 1;
  CrWorkPlaneKeeper keep;  // the joint's plane, current on entry
  const EndPlan plan = PlanStrutEnd(purlin, strut, otherStrut, extraPart, offset, row);
  SetFittingPartAttributes(joint);
  MakeStrutEnds(&plan, 1, joint);
  return 1;
}

int StrutEndJoint24(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s, qz_weld_parameters_s) {
  if (!joint) return 1;
  const int purlin = joint->primary;
  const int first = joint->secondary_count >= 1 ? joint->secondary[0] : 0;
  const int second = joint->secondary_count >= 2 ? joint->secondary[1] : 0;
  const int extraPart = parameters.ints[9];
  StrutEndRow row;
  const std::string profile = PartProfileName(purlin);
  std::string table;
  // Without the purlin's row an angle laid across a strut starting here would be of no width: the joint is
  // refused before it fits or makes anything (the other ends need no row and run with no hole).
  if (ReadStrutData(profile.c_str(), &row, false, &table) != 0)
    for (const int strut : {first, second})
      if (strut > 0 && NeedsCleatWidth(KindOf(strut), SideAt(purlin, strut))) {
        ReportNoStrutRow(table, profile, "the cleat across strut " + std::to_string(strut) +
                                             " would have no width; the strut end joint makes nothing");
        qz_set_joint_status(CR_STATUS_FAILED);
        return 1;
      }
  CrWorkPlaneKeeper keep;
  // Both ends worked out first: a bolt that would not reach a part it lists (an extra part standing off the
  // purlin's web farther than the bolts reach, or beside where the struts meet) refuses the joint as a purlin
  // without its row does, before anything is fitted or made. The joint's plane, whose x the host takes along the
  // first listed strut, is the first strut's; the other strut is worked out in the same plane along its own axis,
  // and with a partner each strut is offset by the web's thickness toward its own side (unless it comes from the
  // web's back, the face it is fitted to), so that the same struts get the same ends whichever is listed first.
  const double offset = second != 0 ? SectionWall(PartProfile(purlin)) : 0.0;
  EndPlan plans[2];
  plans[0] = PlanStrutEnd(purlin, first, second, extraPart, offset, row);
  if (second != 0) {
    CrWorkPlaneKeeper joints;
    if (first > 0 && JointAlongStrut(first)) SetPlaneAlongStrut(purlin, second);
    plans[1] = PlanStrutEnd(purlin, second, first, extraPart, offset, row);
  }
  if (!BoltsHoldWhatTheyList(purlin, extraPart, plans)) {
    std::fprintf(stderr, "strut end joint: its bolts would not hold what they join: the joint makes nothing\n");
    qz_set_joint_status(CR_STATUS_FAILED);
    return 1;
  }
  SetFittingPartAttributes(joint);
  MakeStrutEnds(plans, second != 0 ? 2 : 1, joint);
  return 1;
}

bool StrutStartHasItsRow(int purlin, const char* strutProfile) {
  if (!strutProfile || !NeedsCleatWidth(KindOf(strutProfile), 1)) return true;
  StrutEndRow row;
  const std::string profile = PartProfileName(purlin);
  std::string table;
  if (ReadStrutData(profile.c_str(), &row, true, &table) == 0) return true;
  ReportNoStrutRow(table, profile, std::string("a ") + strutProfile + " strut starting at purlin " +
                                       std::to_string(purlin) + " would get a cleat of no width; no strut is made");
  return false;
}
