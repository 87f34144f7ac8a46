// The end cleats of a member end.
#include "applications/qelm-ron/cleats/end_cleats.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "applications/qelm-ron/cleats/notched_end_records.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"

namespace {

// Fits a member end, and its twin's, at a set-back from the reference point, then places cleats on
// the web faces found there and bolts them. The faces come from piercing the fitted parts with a
// line just inside the new end, so the fittings have to come first. One bolt record serves all the
// groups: its edge distance is changed between them, while spacing and first offset stay. The
// inside line also carries the through bolts, so its direction matters even when no inside cleat
// is made.
constexpr int kCleatDepths[] = {175, 205, 220, 235, 250, 265, 270, 300, 350};
constexpr double kBoltSpacing = 100.0;  // the two bolts of a group, centred on the cleat
constexpr double kThroughBoltOffset = 50.0;
constexpr double kEndCleatBoltLength = 100.0;

struct Series {
  const char* name;
  double rowOffset;  // the cleat's own holes from the web face
};
constexpr Series kSeries[] = {{"QELM-RON-WJ", 25.0}, {"QELM-RON-WJF", 50.0}};

bool IsCleatDepth(int depth) {
  for (int d : kCleatDepths)
    if (d == depth) return true;
  return false;
}

qz_line_s Line(double x1, double y1, double z1, double x2, double y2, double z2) {
  qz_line_s line{};
  qz_point(&line.p1, x1, y1, z1);
  qz_point(&line.p2, x2, y2, z2);
  return line;
}

void Reverse(qz_line_s* line) { qz_line_reverse(line, line->p1, line->p2); }

// The line across the web at x; its points where it pierces the part.
qz_polygon_s PierceAcross(int part, double x, const geo_extrema_s& box) {
  // The line starts and stops 100 beyond the part's box, so it crosses the full width whatever the
  // section.
  qz_line_s detect = Line(x, 0, box.zmax + 100, x, 0, box.zmin - 100);
  qz_polygon_s cut{};
  double value = 0;
  qz_part_with_line_cut(part, detect.p1, detect.p2, &cut, &value);
  return cut;
}

// The record of the two bolts: one row, two columns 100 apart, centred on a
// line of length L from its start, `rowOffset` across it.
qz_screw_parameters_s CleatBoltRecord(double L, double rowOffset) {
  qz_screw_parameters_s b{};
  ClearBoltRecord(&b);
  std::snprintf(BoltSizeType(&b), sizeof b.text10, "M");
  qz_screw_lbtyp(&b) = 1;
  qz_screw_lwtyp(&b) = 2;
  qz_screw_diameter(&b) = 16.0;
  BoltTolerance(&b) = 2.0;
  BoltSlot1(&b) = 0.0;
  BoltSlot2(&b) = 0.0;
  BoltOtherLength(&b) = 0.0;
  BoltKind(&b) = QZ_DEFAULT;
  BoltThreadIn(&b) = QZ_DEFAULT;
  qz_screw_nw(&b) = 1;
  qz_screw_nb(&b) = 2;
  b.lb[1] = kBoltSpacing;
  b.lb[2] = 0.0;
  // Centres the pair on the line: with L = 185 the bolts lie at 42.5 and 142.5, each 50 from the
  // middle at 92.5.
  BoltFirstOffset(&b) = L / 2 - kBoltSpacing / 2;
  b.lw[1] = 0.0;
  b.rw[1] = 0.0;
  b.rb[1] = 0.0;
  BoltEdgeDistance(&b) = rowOffset;
  return b;
}

// The two bolts along the line through the parts, turned by the rotation code.
void CleatBolts(qz_joint_s* joint, qz_screw_parameters_s* b, int structure, int rotation, const qz_line_s& line,
                int placingPart, int count, const int* parts) {
  qz_screw_positions_s positions{};
  // Placing, attributes and position are settings that qz_screws picks up without receiving them
  // all as arguments, so the three calls must come before it.
  qz_screw_placing(3, placingPart, 0, b, nullptr, &positions, QZ_DEFAULT_DOUBLE);
  qz_screw_attributes("M", qz_screw_diameter(b), kEndCleatBoltLength, JointStandardText(joint), BoltTolerance(b),
                      BoltAssemblyType(b), BoltSlot1(b), BoltSlot2(b), joint->group, structure, BoltOtherLength(b),
                      BoltThreadIn(b));
  qz_position(BoltFirstOffset(b), 0, kInPlaneMI, 0, rotation, 0, kDepthMI, 0);
  qz_screws(line.p1, line.p2, count, parts, positions);
}

}  // namespace

int IsReferPointNearXPoint(int part, geo_point_s* referPoint) {
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(part);
  qz_plane_s own{};
  qz_part_coord_system(part, &own);
  // A tie counts as the x point's end. With the origin at 0 and the x point at 1000, a reference
  // at 500 gives 1 and one at 400 gives 0, since 600 is more than 400.
  return std::fabs(own.x_point->x - referPoint->x) <= std::fabs(own.origin->x - referPoint->x) ? 1 : 0;
}

void CreateEndCleats(int twin, qz_joint_s* joint, qz_joint_parameters_s par, const char* memberProfile) {
  const int member = joint->primary;
  qz_profile_data_s profile{};
  qz_profile_data(member, &profile);
  const int dir = IsReferPointNearXPoint(member, joint->refer_point) == 1 ? 1 : -1;
  geo_extrema_s E{};
  qz_part_extrema(member, &E);
  const double G = SetOr(EndCleatGap(par), 0.0);
  const geo_point_s R = *joint->refer_point;
  // dir points out of the member, so the gap is taken off toward its inside: with a gap of 10, a
  // reference at 3000 on the x point's end gives 2990, and one at 0 on the origin's end gives 10.
  const double X = R.x - dir * G;

  qz_line_s fit = Line(X, E.ymax + 100, 0, X, E.ymin - 100, 0);
  qz_fitting(member, fit.p1, fit.p2);
  geo_extrema_s T{};
  if (twin > 0) {
    qz_part_extrema(twin, &T);
    // The twin does not lie about the member's axis, so its fitting line runs through the middle
    // of its own y range at its own mid value.
    const double zMid = (T.ymin + T.ymax) / 2;
    qz_line_s twinFit = Line(X, T.ymax + 100, zMid, X, T.ymin - 100, zMid);
    qz_fitting(twin, twinFit.p1, twinFit.p2);
  }

  // The web's faces just inside the end: the inner one for the inside cleat, the outer one (the twin's
  // inner one) for the outside cleat.
  const double xd = R.x - dir * (G + 2);
  const qz_polygon_s web = PierceAcross(member, xd, E);
  if (web.count < 2) {
    std::printf("No Intersection Points\n");
    return;
  }
  // Both points coincide until spread pulls them L / 2 apart each way. They are taken at the
  // reference point, not at the set-back X, so the gap shortens the member without moving the
  // cleats.
  qz_line_s inside = Line(R.x, 0, web.points[0]->z, R.x, 0, web.points[0]->z);
  qz_line_s outside = Line(R.x, 0, web.points[1]->z, R.x, 0, web.points[1]->z);
  if (twin > 0) {
    const qz_polygon_s twinWeb = PierceAcross(twin, xd, T);
    if (twinWeb.count < 2) {
      std::printf("No Intersection Points\n");
      return;
    }
    outside = Line(R.x, 0, twinWeb.points[1]->z, R.x, 0, twinWeb.points[1]->z);
  }

  const int series = ReturnSideSelector(par);
  const int depth = TruncatedSelector(profile.dims[0]);
  // Guards the index into kSeries. For series 0 and a depth of 205 the profile name becomes
  // QELM-RON-WJ205.
  const bool known = series == 0 || series == 1;
  const std::string cleatProfile = known ? kSeries[series].name + std::to_string(depth) : std::string();
  const double rowOffset = known ? kSeries[series].rowOffset : 0.0;
  if (!IsCleatDepth(depth)) return;

  // The cleat is 20 shorter than the section is deep: 185 for a depth of 205.
  const double L = profile.dims[0] - 20;
  auto spread = [L](qz_line_s* line) {
    qz_point_add(&line->p1, line->p1, 0, L / 2, 0);
    qz_point_add(&line->p2, line->p2, 0, -L / 2, 0);
  };
  // Spread even when only the outside cleat is wanted, because the through bolts are laid along
  // this line.
  spread(&inside);
  qz_screw_parameters_s bolt = CleatBoltRecord(L, rowOffset);
  const int which = CounterFormFlag(par);
  auto attributes = [joint] {
    qz_part_attributes("", JointNumbering(joint), "CLEAT", JointMaterial(joint), joint->group, joint->field6);
  };
  // 0 stands for a cleat that was not made; the attribute loop at the end relies on it.
  int cleats[2] = {0, 0};
  if (which == kBothCleats || which == kInsideCleat) {
    attributes();
    // After spread the line runs from +L / 2 to -L / 2; at the x point's end it is turned round,
    // and it stays so for the through bolts.
    if (dir == 1) Reverse(&inside);
    qz_position(0, 0, kInPlaneLI, 0, kRotationVO, 0, kDepthVO, 0);
    cleats[0] = qz_beam(cleatProfile.c_str(), inside.p1, inside.p2);
    CleatBolts(joint, &bolt, kMarkedBoltKind, kRotationOB, inside, cleats[0], 1, &cleats[0]);
  }
  if (which == kBothCleats || which == kOutsideCleat) {
    spread(&outside);
    attributes();
    // The outside line ends up running against the inside one at either end of the member: upward
    // at the origin's end, downward at the x point's end, where it is reversed twice.
    Reverse(&outside);
    if (dir == 1) {
      Reverse(&outside);
      // The inside block was skipped in this case, so its reversal is made up for here; the
      // through bolts then get the same line direction whichever cleats are chosen.
      if (which == kOutsideCleat) Reverse(&inside);
    }
    qz_position(0, 0, kInPlaneRE, 0, kRotationHI, 0, kDepthHI, 0);
    cleats[1] = qz_beam(cleatProfile.c_str(), outside.p1, outside.p2);
    // The offset is measured across a line that now runs the other way, so its sign changes, 25
    // becoming -25. The record keeps the new sign until the through bolts set their own offset.
    BoltEdgeDistance(&bolt) = -BoltEdgeDistance(&bolt);
    CleatBolts(joint, &bolt, kMarkedBoltKind, kRotationOB, outside, cleats[1], 1, &cleats[1]);
  }

  // The through bolts: the cleats made, the member and its twin; none for another choice of cleats.
  int parts[4] = {};
  int count = 0;
  if (which == kBothCleats || which == kInsideCleat || which == kOutsideCleat) {
    // The parts are listed in the order they lie across the web: first cleat, member, twin, second
    // cleat. With only an outside cleat, that one leads the list.
    parts[count++] = which == kOutsideCleat ? cleats[1] : cleats[0];
    parts[count++] = member;
    if (twin > 0) parts[count++] = twin;
    if (which == kBothCleats) parts[count++] = cleats[1];
  }
  if (count > 0) {
    // Replaces the row offset of the cleats' own holes, whatever sign it has by now. The kind
    // passed next is the record's unset one, not the marked kind used for the cleats alone.
    BoltEdgeDistance(&bolt) = kThroughBoltOffset;
    CleatBolts(joint, &bolt, BoltKind(&bolt), kRotationVO, inside, member, count, parts);
  }
  for (int cleat : cleats)
    if (cleat > 0) qz_insert_attribute_string("PurlinProf", cleat, memberProfile);
}
