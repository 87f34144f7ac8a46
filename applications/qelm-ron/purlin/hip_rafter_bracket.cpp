// The hip rafter bracket; see hip_rafter_bracket.h.
#include "applications/qelm-ron/purlin/hip_rafter_bracket.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/flat_bars.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/part_values.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/profile_checks.h"
#include "applications/qelm-ron/common/sleeve_tables.h"
#include "applications/qelm-ron/purlin/bracket_parts.h"
#include "applications/qelm-ron/purlin/purlin_bracket_joint.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_layout.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_work_plane.h"
#include "tools/interface/tool_dstring.h"

namespace {

// Works out where a plate can stand between a skew rafter and a purlin web, then makes the plate,
// cuts the purlin back, bolts it on and adds a stiffener. One HipRun carries the state: the table
// row and the flange line fix the work plane, and the set-out points found in that plane place the
// plate, the purlin's end cut and the bolts. Each step reads fields that earlier steps wrote, so
// the order in HipRafterBracketJoint is binding. Stored points are made in one plane and read in
// another, so their coordinates count in whichever plane is current.
constexpr int kMsgNoHipData = 506;
constexpr double kEdgeReach = 2000.0;
constexpr double kHipReach = 1000.0;
// With one bolt row the guide line still needs a second point to give it a direction.
// CreateHipWingPlate takes this length off the plate's end offset again.
constexpr double kSingleBoltLine = 50.0;
constexpr double kStiffenerClearance = 0.2;
constexpr int kStiffenerWeld = 1;

// What the purlin's table row gives the hip bracket.
struct HipData {
  // The sleeve row's SubType, or 13 or 1 for an overlap row. It selects the web face depth and
  // whether the work plane's x is turned.
  int sectionCode = 0;
  int crossing = 0;
  double diameter = 0, tolerance = 0, slot1 = 0, slot2 = 0;
  // firstEnd is the default distance from the purlin's end cut to the bolt line; secondStart is
  // the default plate length left beyond the last bolt row.
  double firstEnd = 0, secondStart = 0;
  int secondCount = 0;
  // The offset is counted from the purlin's edge on its own -y side. webFace is how far the
  // plate's near face lies below z 0, and it can be negative.
  double secondOffset = 0, secondSpacing = 0, webFace = 0;
};

struct HipRun {
  qz_joint_s* joint;
  int rafter, purlin;
  qz_profile_data_s rafterData, purlinData;
  qz_plane_s R, P;
  geo_point_s* origin = nullptr;
  geo_point_s* flangeLine[2] = {nullptr, nullptr};
  // Both hold only 1 or -1, because they are used as factors in the coordinates. xDirect is the
  // way the purlin runs from the joint along the work plane's x.
  int upRight = 1, xDirect = 1;
  HipData hip;
  // back is front moved by the plate thickness in z, so the two share x and y in the work plane.
  // upWeb stays null unless hip.crossing is 1.
  geo_point_s *front = nullptr, *back = nullptr, *across = nullptr, *upWeb = nullptr;
  geo_point_s* boltLine[2] = {nullptr, nullptr};
  int wingPlate = 0;
};

geo_point_s* Moved(const geo_point_s* p, double dx, double dy, double dz) {
  geo_point_s* q = nullptr;
  qz_point_add(&q, p, dx, dy, dz);
  return q;
}
// The line through a and b reaching d beyond each.
void Extended(const geo_point_s* a, const geo_point_s* b, double d, geo_point_s** beyondA, geo_point_s** beyondB) {
  qz_point_extension(beyondB, a, b, d);
  qz_point_extension(beyondA, b, a, d);
}
// Where the line meets the plane z = z of the current plane; null when it
// does not, or (within) outside the line's two points.
geo_point_s* AtDepth(geo_point_s* const line[2], double z, bool within) {
  geo_point_s* hit = nullptr;
  double t = 0.0;
  const int found =
      qz_line_plane_intersection(&hit, line[0], line[1], NewPoint(0, 0, z), NewPoint(kPlanePoint, 0, z), NewPoint(0, kPlanePoint, z), &t);
  // t runs from 0 to 1 between the two points, so with `within` a hit at t = 1.2, past the second
  // point, is refused; without it the line counts as endless.
  if (!found || (within && (t < 0.0 || t > 1.0))) return nullptr;
  return hit;
}

// The sleeve table is asked first, and the overlap table only when that read fails (0 means
// found). A sleeve row of code 3 ends the search instead of falling through to the overlap table.
bool ReadHipPurlinData(HipRun& run) {
  char profile[80] = {};
  qz_part_profile(run.purlin, profile);
  HipData& d = run.hip;
  Sleeve s{};
  char sleeveProfile[80] = {};
  Overlap o{};
  if (ReadSleeveData(profile, &s, sleeveProfile) == 0) {
    if (s.SubType == 3) return false;
    d.sectionCode = s.SubType;
    d.diameter = s.StayBoltDiameter;
    d.tolerance = DefaultTwoOrThree(d.diameter, QZ_DEFAULT_DOUBLE);
    d.firstEnd = s.CleatBoltDistance;
    // Code 4 has a single row midway between the usual two. With StayHeight 40, RowSpacing 100 and
    // 190 of cleat length after the deduction, it gets one row at 90 and leaves 100 beyond it; the
    // other codes get rows at 40 and 140 and leave 50.
    if (d.sectionCode == 4) {
      d.secondOffset = s.RowSpacing / 2.0 + s.StayHeight;
      d.secondSpacing = 0.0;
    } else {
      d.secondOffset = s.StayHeight;
      d.secondSpacing = s.RowSpacing;
    }
    d.secondStart = (s.CleatKind == 2 ? s.CleatLength : s.SecondCleatLength) - s.CleatLengthDeduction - d.secondOffset -
                    d.secondSpacing;
  } else if (ReadOverlapData(profile, &o) == 0) {
    // Subtypes 1 to 3 become 13 so that they share the web face and the turned x of codes 11 and
    // 14. The others become 1, with the face at half of dims[2].
    d.sectionCode = o.SubType >= 1 && o.SubType <= 3 ? 13 : 1;
    d.diameter = o.BoltDiameter;
    d.tolerance = o.BoltTolerance;
    d.slot1 = o.SlotLength6;
    d.slot2 = o.SlotLength7;
    d.firstEnd = o.BoltDistance2;
    d.secondOffset = o.FirstRowOffset;
    d.secondSpacing = o.SecondRowDistance;
    d.secondStart = (o.CleatInts[0] == 2 ? o.CleatValues[0] : o.SecondCleatValues[0]) - o.Value25 - d.secondOffset -
                    d.secondSpacing;
  } else {
    return false;
  }
  // The size of the spacing decides the row count, so the 0.0 set for code 4 gives one row.
  d.secondCount = std::fabs(d.secondSpacing) > kOneBolt ? 2 : 1;
  const double t = run.purlinData.dims[2];
  const int c = d.sectionCode;
  // Only a sleeve row can give code 2 or 12, so `s` is filled where SleeveEdge is read. With
  // dims[2] = 2 and SleeveEdge 30 the result is -29, which puts the plate's near face at z +29.
  if (c == 11 || c == 13 || c == 14)
    d.webFace = run.purlinData.dims[1] / 2.0;
  else if (c == 2 || c == 12)
    d.webFace = t / 2.0 - s.SleeveEdge;
  else
    d.webFace = t / 2.0;
  return true;
}

// The rafter's flange centre line on the joint origin's side of its axis.
void RafterFlangeCentreLine(HipRun& run) {
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(run.rafter);
  // Half the section height towards the joint: with a rafter 200 high and the joint origin above
  // its axis, y is +100. An origin level with the axis takes the negative side.
  const double y = (run.origin->y > run.R.origin->y ? 1.0 : -1.0) * run.rafterData.dims[0] / 2.0;
  run.flangeLine[0] = Moved(run.R.origin, 0, y, 0);
  run.flangeLine[1] = Moved(run.R.x_point, 0, y, 0);
}

// +1 when the flange line pierces the purlin web plane below the purlin axis.
bool FindUpRight(HipRun& run) {
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(run.purlin);
  geo_point_s* pierce = nullptr;
  const int found = qz_line_plane_intersection(&pierce, run.flangeLine[0], run.flangeLine[1], run.P.origin,
                                               run.P.x_point, run.P.y_point, nullptr);
  // The sign goes into the run, while the return value tells only whether an intersection exists.
  // A pierce level with the axis counts as -1.
  run.upRight = pierce && ClearlyBelow(pierce->y, 0.0) ? 1 : -1;
  return found != 0;
}

// Puts the plane at the joint origin with y pointing away from the rafter. Reversing y alone also
// reverses z, which does no harm where the web is centred on z 0; for codes 11, 13 and 14 the web
// face is off centre, so x is reversed too and z keeps its side. No keeper is used: the later
// steps work in this plane.
void SetHipWorkPlane(HipRun& run) {
  SetPlaneToPart(run.purlin);
  const int c = run.hip.sectionCode;
  const bool turned = run.upRight == -1 && (c == 11 || c == 13 || c == 14);
  geo_point_s* x = Moved(run.origin, turned ? -kPlanePoint : kPlanePoint, 0, 0);
  geo_point_s* y = Moved(run.origin, 0, run.upRight == 1 ? kPlanePoint : -kPlanePoint, 0);
  qz_set_plane(run.origin, x, y);
  // The purlin's end farther from the joint tells which way it runs, whichever end its system
  // starts from.
  const geo_point_s* far = std::fabs(run.P.origin->x) > std::fabs(run.P.x_point->x) ? run.P.origin : run.P.x_point;
  run.xDirect = BeyondRounding(far->x, 0.0) ? 1 : -1;
}

// The top of the rafter under the purlin web's two faces.
bool FindSetOutPoints(HipRun& run, double T) {
  // The plate occupies the depths from zf down to zb: with webFace 1 and T 6 that is z -1 to -7.
  const double zf = -run.hip.webFace, zb = zf - T;
  geo_point_s* approxFront = AtDepth(run.flangeLine, zf, false);
  geo_point_s* approxBack = AtDepth(run.flangeLine, zb, false);
  if (!approxFront || !approxBack) return false;
  const double x =
      run.xDirect == -1 ? std::min(approxFront->x, approxBack->x) : std::max(approxFront->x, approxBack->x);
  double top = -1e300;
  for (const geo_point_s* a : {approxFront, approxBack}) {
    qz_polygon_s cut{};
    double flag = 0.0;
    // The test line runs from high y to low y, and the first point of the cut is read as the
    // rafter's top, so its direction must not be turned round.
    if (!qz_part_with_line_cut(run.rafter, NewPoint(x, a->y + kEdgeReach, a->z), NewPoint(x, a->y - kEdgeReach, a->z), &cut,
                               &flag) ||
        cut.count < 1 || !cut.points[0])
      return false;
    // The higher of the two tops is kept, and front and back both get it.
    top = std::max(top, cut.points[0]->y);
  }
  run.front = NewPoint(x, top, approxFront->z);
  run.back = Moved(run.front, 0, 0, -T);
  return true;
}

void FindHipWebCrossing(HipRun& run) {
  // (f, -e) is the rafter's y direction turned a quarter, so it runs along the top face. The sign
  // is chosen to make its x follow xDirect: with e 0, f 1000 and xDirect -1, across lies 1000 from
  // front towards -x.
  const double e = run.R.y_point->x - run.R.origin->x, f = run.R.y_point->y - run.R.origin->y;
  const bool forward = (run.xDirect == 1 && f >= 0.0) || (run.xDirect == -1 && f < 0.0);
  run.across = forward ? Moved(run.front, f, -e, 0) : Moved(run.front, -f, e, 0);
  geo_point_s* above[2] = {nullptr, nullptr};
  {
    CrWorkPlaneKeeper keeper;
    SetPlaneToPart(run.rafter);
    // The flange line is lifted far off the rafter in the rafter's own plane. Where it meets the
    // plate's depths, together with the set-out points, it shows how the rafter's web plane leans
    // across the plate.
    for (int k = 0; k < 2; ++k) above[k] = Moved(run.flangeLine[k], 0, run.upRight * kPlanePoint, 0);
  }
  geo_point_s* frontHit = AtDepth(above, run.front->z, true);
  geo_point_s* backHit = AtDepth(above, run.back->z, true);
  // x positions compared with a margin: a web plane through the set-out
  // points meets them exactly, and rounding must not make a crossing of it.
  auto before = [](double a, double b) { return a < b - kSameX; };
  const int d = run.xDirect;
  const double sx = run.front->x;
  geo_point_s* found = nullptr;
  // Of two hits the one farther along the purlin's direction wins, and it must also lie beyond the
  // set-out point. For direction 1, set-out x 0 and hits at 120 (front) and 90 (back), the front
  // one is taken; hits equal within the margin give no crossing.
  if (frontHit && backHit) {
    const double fx = frontHit->x, bx = backHit->x;
    if (d == 1 && before(bx, fx) && before(sx, fx))
      found = frontHit;
    else if (d == -1 && before(fx, bx) && before(fx, sx))
      found = frontHit;
    else if (d == 1 && before(fx, bx) && before(sx, bx))
      found = backHit;
    else if (d == -1 && before(bx, fx) && before(bx, sx))
      found = backHit;
  } else if (frontHit) {
    if ((d == 1 && before(sx, frontHit->x)) || (d == -1 && before(frontHit->x, sx))) found = frontHit;
  } else if (backHit) {
    if ((d == 1 && before(run.back->x, backHit->x)) || (d == -1 && before(backHit->x, run.back->x))) found = backHit;
  }
  run.upWeb = found;
  run.hip.crossing = found ? 1 : 0;
}

// Fills the caller's p and b in place. Values that are set are mostly kept, but the two offsets
// and the spacing type are forced, and so are the three copied distances.
void DefaultHipJointValues(HipRun& run, qz_joint_parameters_s& p, qz_screw_parameters_s& b) {
  if (!ParamText<2654>(p)[0]) SetParamText<2654>(p, "PLATE");
  if (!ParamText<2676>(p)[0]) SetParamText<2676>(p, "PLATE");
  const HipData& d = run.hip;
  // The crossing flag is needed here, so FindHipWebCrossing must have run before.
  if (qz_unset(ParamDouble<488>(p))) ParamDouble<488>(p) = d.crossing ? 300.0 : 200.0;
  if (qz_unset(ParamDouble<496>(p))) ParamDouble<496>(p) = 50.0;
  if (qz_unset(ParamDouble<400>(p))) ParamDouble<400>(p) = 6.0;
  // These copies come before the unset tests below, so that an unset parameter arrives as unset
  // and then takes its default. rw[2] gets its default later, in the entry function.
  b.rb[1] = ParamDouble<968>(p);
  b.rw[1] = ParamDouble<1016>(p);
  b.rw[2] = ParamDouble<1024>(p);
  if (qz_unset(qz_screw_diameter(&b))) qz_screw_diameter(&b) = d.diameter;
  if (qz_unset(BoltTolerance(&b))) BoltTolerance(&b) = d.tolerance;
  if (qz_unset(BoltSlot1(&b))) BoltSlot1(&b) = d.slot1;
  if (qz_unset(BoltSlot2(&b))) BoltSlot2(&b) = d.slot2;
  qz_screw_w_offset(&b) = 0.0;
  if (qz_unset(qz_screw_nw(&b))) qz_screw_nw(&b) = 1;
  if (qz_unset(b.rw[1])) b.rw[1] = 55.0;
  qz_screw_b_offset(&b) = 0.0;
  qz_screw_lbtyp(&b) = 1;
  if (qz_unset(qz_screw_nb(&b))) qz_screw_nb(&b) = d.secondCount;
  if (qz_unset(b.rb[1])) b.rb[1] = d.secondStart;
  if (qz_unset(b.lb[1])) b.lb[1] = d.secondSpacing;
  if (ParamInt<144>(p) == 1) BoltKind(&b) = kPackerBoltKind;
}

// A flat bar from a to b named by a parameter text of 22 characters, with the
// joint's numbering text given; the caller sets its position first.
int FlatBar(const HipRun& run, double thickness, double width, const char* name22, const char* numbering,
            geo_point_s* a, geo_point_s* b) {
  char profile[kFlatBarNameSize] = {};
  MakeFlatBarProfileName(thickness, &width, 0, profile);
  char name[23] = {};
  tool_strlcpy(name, name22, sizeof name);
  qz_part_attributes("", numbering, name, run.joint->texts20[0], run.joint->group, run.joint->field6);
  return qz_beam(profile, a, b);
}

bool CreateHipWingPlate(HipRun& run, const qz_joint_parameters_s& p, const qz_screw_parameters_s& b, double T) {
  const double h = run.purlinData.dims[0];
  const double width = ParamDouble<488>(p), start = b.rw[1];
  const bool two = b.ints[1] == 2;  // the second count
  const double spacing = b.lb[1];
  // The bolt line stands `start` in from the plate's far edge. With width 200, start 55 and the
  // set-out x at 10, it lies at 155 for xDirect 1 and at -135 for -1.
  const double x = run.xDirect * (width - start) + run.front->x;
  // Either way the bolts land on the same holes of the purlin. With h 200, offset 40 and spacing
  // 100 the rows are at -60 and 40, or with y reversed at -40 and 60.
  const double y = run.upRight == 1 ? -h / 2.0 + run.hip.secondOffset : h / 2.0 - run.hip.secondOffset - spacing;
  run.boltLine[0] = NewPoint(x, y, run.front->z);
  run.boltLine[1] = Moved(run.boltLine[0], 0, two ? spacing : kSingleBoltLine, 0);
  // Both cases leave rb[1] of plate beyond the last bolt. For one bolt the line already reaches 50
  // past it, so with rb[1] = 40 the end is drawn back by 10.
  const double e2 = two ? b.rb[1] : b.rb[1] - kSingleBoltLine;
  // Moves the plate's start from the first bolt to the set-out height: with the bolt at -60 and
  // the top at -130 it is -70.
  const double e1 = run.front->y - y;

  // The plate reaches its width from the set-out point along the purlin, the bolt line its start distance in
  // from the far edge: its side follows XDirect, and so does the offset that brings its far edge past the line
  // (a fixed -start held the plate only for XDirect -1 and left it beside the bolts for +1).
  qz_position(e1, e2, run.xDirect == -1 ? kInPlaneRE : kInPlaneLI, run.xDirect * start, kRotationVO, 0.0, kDepthHI,
              0.0);
  run.wingPlate = FlatBar(run, T, width, ParamText<2654>(p), run.joint->texts20[1], run.boltLine[0], run.boltLine[1]);
  if (!run.wingPlate) return false;
  geo_point_s *a = nullptr, *c = nullptr;
  // The square lower end is trimmed to the slope of the rafter's top; the line is drawn out on
  // both sides to pass the whole plate.
  Extended(run.across, run.front, kHipReach, &a, &c);
  qz_fitting(run.wingPlate, a, c);
  // Where the rafter's web plane leans over the plate, the plate is also cut along it. The two
  // points change places with xDirect, since their order tells which side is removed.
  if (run.hip.crossing) {
    geo_point_s *beyondFront = nullptr, *beyondUp = nullptr;
    Extended(run.front, run.upWeb, kHipReach, &beyondFront, &beyondUp);
    if (run.xDirect == 1)
      qz_line_cut(run.wingPlate, beyondUp, beyondFront);
    else
      qz_line_cut(run.wingPlate, beyondFront, beyondUp);
  }
  return true;
}

void FitHipPurlinEnd(HipRun& run, const qz_screw_parameters_s& b) {
  // The purlin ends rw[2] short of the bolt line on the rafter's side: with the bolts at x 155,
  // xDirect 1 and rw[2] = 40, the cut is at 115. rw[2] must have its default by now.
  const double back = -run.xDirect * b.rw[2];
  qz_fitting(run.purlin, Moved(run.boltLine[0], back, -kHipReach, 0), Moved(run.boltLine[1], back, kHipReach, 0));
}

void CreateHipPurlinBolts(HipRun& run, qz_screw_parameters_s b, double length) {
  geo_point_s* line[2] = {run.boltLine[0], run.boltLine[1]};
  // After the swap the line runs along the purlin's own +y in both cases, so the rows are counted
  // from the same edge.
  if (run.upRight == -1) std::swap(line[0], line[1]);
  geo_point_s* corners[5] = {};
  qz_part_box_plane_intersection(run.purlin, line[0], line[1], corners);
  qz_screw_section_s section{corners[0], corners[1], corners[2], corners[3], corners[4]};
  qz_screw_positions_s positions{};
  qz_screw_positions(4, run.rafter, run.purlin, &b, &section, &positions, QZ_DEFAULT_DOUBLE);
  qz_screw_attributes(BoltSizeType(&b), qz_screw_diameter(&b), length, run.joint->text80, BoltTolerance(&b),
                      BoltAssemblyType(&b), BoltSlot1(&b), BoltSlot2(&b), run.joint->group, BoltKind(&b),
                      BoltOtherLength(&b), BoltThreadIn(&b));
  qz_set_bolt_options(BoltOption1(&b), BoltOption2(&b));
  // Clears the offsets and codes set for the wing plate, which would otherwise shift the bolts.
  qz_position(0, 0, 0, 0, 0, 0, 0, 0);
  qz_set_slotted_parts(1);
  const int parts[2] = {run.purlin, run.wingPlate};
  qz_screws(line[0], line[1], 2, parts, positions);
}

// A part of 0 is passed over, so a stiffener that was not made can be handed in without a test.
void WeldPartToRafter(int rafter, int part, int k, qz_weld_parameters_s weld) {
  if (!part || !BracketWeldWanted(weld, k)) return;
  BracketWeldAttributes(&weld, k);
  WeldInDirection(rafter, part, kDirectionUp);
}

// The wing plate's system: the mean x of its origin and x point, and whether
// its origin lies below z 0, in the current plane.
void WingFrame(const HipRun& run, double* meanX, bool* below) {
  qz_plane_s w{};
  qz_part_coord_system(run.wingPlate, &w);
  *meanX = (w.origin->x + w.x_point->x) / 2.0;
  *below = ClearlyBelow(w.origin->z, 0.0);
}

qz_polygon_s Pierce(int part, geo_point_s* a, geo_point_s* b) {
  qz_polygon_s cut{};
  double flag = 0.0;
  // A failed cut is turned into an empty one, so callers need only look at the count.
  if (!qz_part_with_line_cut(part, a, b, &cut, &flag) || cut.count < 0) cut.count = 0;
  return cut;
}

// The stiffener for a plate without a web crossing. It expects the rafter's plane to be current
// and returns 0 when the plate gives no usable edge.
int CreateHipStiffener(HipRun& run, const qz_joint_parameters_s& p, double T) {
  double meanX = 0.0;
  bool below = false;
  WingFrame(run, &meanX, &below);
  const double width = ParamDouble<488>(p);
  // The sign puts the stiffener on the same side of the rafter's web as the wing plate's origin.
  const double w = below ? -width : width;
  const int d = meanX > std::max(run.front->x, run.back->x) ? 1 : -1;
  const geo_point_s* f = run.front;
  const geo_point_s* b = run.back;
  // Takes whichever point is nearer the rafter's axis: with y 100 at the front and 103 at the
  // back, the front.
  const bool useFront = (BeyondRounding(f->y, 0.0) && BeyondRounding(b->y, f->y)) || (ClearlyBelow(f->y, 0.0) && BeyondRounding(f->y, b->y));
  geo_point_s* which = Moved(useFront ? f : b, kStiffenerClearance * d, 0, 0);
  const qz_polygon_s cut =
      Pierce(run.wingPlate, Moved(which, 0, kEdgeReach, w / 20.0), Moved(which, 0, -kEdgeReach, w / 20.0));
  if (cut.count < 2) return 0;
  const geo_point_s* second = cut.points[1];
  // The edge is straight, so its rise at a twentieth of the width is scaled by 20 to the full
  // width. With a rafter 200 high and the point at y 108, 8 becomes 160, limited by the purlin's
  // height.
  const double hs = std::min(run.purlinData.dims[0], 20.0 * (second->y - run.rafterData.dims[0] / 2.0));
  // A wing plate that ends on the rafter's top face leaves no height: no
  // stiffener rather than one of no size.
  if (!(hs > 0.0)) return 0;
  // The clearance added to `which` is taken off again, so with T 6 the bar's centre is 3 behind
  // the set-out point and its face is level with it.
  geo_point_s* base = Moved(which, -d * (T / 2.0 + kStiffenerClearance), 0, w / 2.0);
  qz_position(0, 0, 0, 0, kRotationOB, 0, 0, 0);
  const int stiffener = FlatBar(run, T, width, ParamText<2676>(p), run.joint->texts20[2], base, Moved(base, 0, hs, 0));
  if (!stiffener) return 0;
  CrWorkPlaneKeeper keeper;
  // The sloping edge lies across the rafter, so the cut is made in a plane through it. The keeper
  // brings the rafter's plane back on return.
  qz_set_plane(Moved(which, 0, 0, w), which, const_cast<geo_point_s*>(second));
  geo_point_s *a = nullptr, *c = nullptr;
  Extended(which, second, kHipReach, &a, &c);
  qz_line_cut(stiffener, a, c);
  return stiffener;
}

// The stiffener for a plate cut along the rafter's web plane. It runs lengthwise on the rafter,
// also in the rafter's plane.
int CreateHipWebStiffener(HipRun& run, const qz_joint_parameters_s& p) {
  double meanX = 0.0;
  bool below = false;
  WingFrame(run, &meanX, &below);
  const double thickness = ParamDouble<400>(p), width = ParamDouble<496>(p);
  const double st = below ? -thickness : thickness;
  const int d = std::max(run.front->x, run.back->x) < meanX ? 1 : -1;
  const double hr = run.rafterData.dims[0];
  // The line runs just above the flange from the plate's side back across the joint, so its first
  // hit is the plate's outer edge.
  geo_point_s* testStart = NewPoint(d * kPlanePoint + run.front->x, run.upRight * (hr / 2.0 + kStiffenerClearance), st);
  const qz_polygon_s test = Pierce(run.wingPlate, testStart, Moved(testStart, -d * 2.0 * kPlanePoint, 0, 0));
  if (test.count < 2) return 0;
  geo_point_s* base = test.points[0];
  const qz_polygon_s cut = Pierce(run.wingPlate, Moved(base, d * width / 20.0, kEdgeReach, 0),
                                  Moved(base, d * width / 20.0, -kEdgeReach, 0));
  if (cut.count < 2) return 0;
  const geo_point_s* first = cut.points[0];
  // The same scaling as in CreateHipStiffener, from a test line a twentieth of the width out: with
  // a rafter 200 high, upRight 1 and a hit at y 106, 6 becomes 120. The limit is 20 less than the
  // purlin's height.
  const double v = std::min(run.purlinData.dims[0] - 20.0, 20.0 * (run.upRight * first->y - hr / 2.0));
  if (!(v > 0.0)) return 0;
  // The base lies one thickness off the web's centre plane. Going back half of it puts the bar's
  // middle at 3 for a thickness of 6, so the bar fills z 0 to 6.
  geo_point_s* start = Moved(base, d * width / 2.0, 0, -st / 2.0);
  qz_position(0, 0, 0, 0, 0, 0, 0, 0);
  const int stiffener =
      FlatBar(run, thickness, width, ParamText<2676>(p), run.joint->texts20[2], start, Moved(start, 0, v, 0));
  if (!stiffener) return 0;
  geo_point_s *beyondBase = nullptr, *beyondPierce = nullptr;
  Extended(base, first, kHipReach, &beyondBase, &beyondPierce);
  // The order of the cut's points follows the side the bar stands on, so that the part under the
  // plate's edge is treated alike for both.
  if (d > 0)
    qz_line_cut(stiffener, beyondPierce, beyondBase);
  else
    qz_line_cut(stiffener, beyondBase, beyondPierce);
  return stiffener;
}

}  // namespace

// p, b and weld are copies, so the defaults filled in here do not reach the caller.
int HipRafterBracketJoint(qz_joint_s* joint, qz_joint_parameters_s p, qz_screw_parameters_s b,
                          qz_weld_parameters_s weld) {
  if (!joint) return 0;
  ReadBracketBoltAttributes(joint->field1, "", &b);
  HipRun run{};
  run.joint = joint;
  run.rafter = joint->primary;
  run.purlin = joint->secondary[0];
  // Made before the plane changes, since 0, 0, 0 is the joint origin only in the plane current on
  // entry.
  run.origin = NewPoint(0, 0, 0);
  qz_profile_data(run.rafter, &run.rafterData);
  qz_part_coord_system(run.rafter, &run.R);
  qz_part_coord_system(run.purlin, &run.P);
  qz_profile_data(run.purlin, &run.purlinData);
  if (!CheckPartProfileAllowed(run.purlin)) return Refuse(CR_MSG_PART_NOT_USABLE);
  if (!ReadHipPurlinData(run)) return Refuse(kMsgNoHipData);
  RafterFlangeCentreLine(run);
  if (!FindUpRight(run)) return Refuse(kMsgNoHipData);
  SetHipWorkPlane(run);
  // A reference into p, so the default is stored there as well. It is set here because the set-out
  // points need the thickness before the other defaults are filled.
  double& T = ParamDouble<392>(p);
  if (qz_unset(T)) T = 6.0;
  if (!FindSetOutPoints(run, T)) return Refuse(kMsgNoHipData);
  FindHipWebCrossing(run);
  DefaultHipJointValues(run, p, b);
  if (!CreateHipWingPlate(run, p, b, T)) return Refuse(kMsgNoHipData);
  WeldPartToRafter(run.rafter, run.wingPlate, kWingWeld, weld);
  if (qz_unset(b.rw[2])) b.rw[2] = run.hip.firstEnd;
  FitHipPurlinEnd(run, b);
  CreateHipPurlinBolts(run, b, run.purlinData.dims[2] + T + 40.0);
  SetPlaneToPart(run.rafter);
  if (ParamInt<36>(p) == 0) {
    const int stiffener = run.hip.crossing ? CreateHipWebStiffener(run, p) : CreateHipStiffener(run, p, T);
    WeldPartToRafter(run.rafter, stiffener, kStiffenerWeld, weld);
  }
  // A stiffener that could not be made does not fail the joint.
  return 1;
}
