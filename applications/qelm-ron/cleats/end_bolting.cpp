// The bolts of a notched member end.
#include "applications/qelm-ron/cleats/end_bolting.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "applications/qelm-ron/cleats/member_end_log.h"
#include "applications/qelm-ron/cleats/notched_end_records.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"

namespace {

constexpr double kAtEnd = 0.005;     // mm: the setting point at an end of the member
constexpr double kDetectReach = 100;  // mm each way of the end: the parts behind it
constexpr double kBoltReach = 200;    // mm each way of the end: each bolt's axis
constexpr double kBoltLength = 100.0;
constexpr int kDefaultedSpacings = 14;  // so at most 15 rows from the top
constexpr int kMaxPositions = 100;

// How many points the line (current plane) pierces the part in.
int PiercePoints(int part, const geo_point_s& a, const geo_point_s& b) {
  geo_point_s *p = nullptr, *q = nullptr;
  qz_point(&p, a.x, a.y, a.z);
  qz_point(&q, b.x, b.y, b.z);
  qz_polygon_s cut{};
  double value = 0;
  qz_part_with_line_cut(part, p, q, &cut, &value);
  return cut.count;
}

// The default spacing of bolts centred on a section of the depth.
double CentredSpacing(double depth) {
  constexpr struct {
    double below, spacing;
  } kBands[] = {{100.5, 0.0}, {145.5, 50.0}, {175.5, 80.0}, {220.5, 100.0}, {250.5, 120.0}, {270.5, 140.0}};
  for (const auto& band : kBands)
    if (depth < band.below) return band.spacing;
  return 150.0;
}

void Append(qz_screw_positions_s* to, double x, double y) {
  if (to->number >= kMaxPositions) return;
  to->x[to->number] = x;
  to->y[to->number] = y;
  ++to->number;
}

}  // namespace

int KeepPiercedParts(int M, int* list, int count, int InOut, qz_joint_s*, geo_point_s* Setting) {
  count = std::clamp(count, 0, static_cast<int>(kEndPartListSize));
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(M);
  geo_extrema_s E{};
  qz_part_extrema(M, &E);
  double xe;
  if (std::fabs(Setting->x - E.xmin) < kAtEnd)
    xe = E.xmin;
  else if (std::fabs(Setting->x - E.xmax) < kAtEnd)
    xe = E.xmax;
  else
    return count;
  double z = 0;
  if (InOut != 1) {
    qz_profile_data_s profile{};
    qz_profile_data(M, &profile);
    z = -profile.dims[1] / 2 - 5;
  }
  int kept[kEndPartListSize] = {};
  int n = 0;
  for (int i = 0; i < count; ++i) {
    if (list[i] == 0 || PiercePoints(list[i], {xe + kDetectReach, 0, z}, {xe - kDetectReach, 0, z}) < 1) continue;
    kept[n++] = list[i];
    LogTrace("Part [ %i ] = %i\n", n, list[i]);
  }
  keeper.restore();
  std::copy(kept, kept + n, list);
  return n;
}

int DefaultEndBoltLayout(qz_screw_parameters_s* bolt, double, double BottomNotchDepth, double depth) {
  qz_screw_nw(bolt) = 1;
  const int type = qz_screw_lbtyp(bolt);
  if (type != 1 && type != 2) return 0;
  double& diameter = qz_screw_diameter(bolt);
  if (IsUnset(diameter)) diameter = 12.0;
  BoltTolerance(bolt) = DefaultTwoOrThree(diameter, BoltTolerance(bolt));
  double& edge = BoltEdgeDistance(bolt);
  if (IsUnset(edge)) edge = diameter == 12.0 && !std::strstr(BoltStandardText(bolt), "CSK") ? 20.0 : 25.0;
  bolt->lw[1] = 0.0;
  bolt->rw[1] = 0.0;
  double& first = BoltFirstOffset(bolt);
  int& count = qz_screw_nb(bolt);
  if (type == 1) {
    // Rows every spacing from the first offset below the top, while above the bottom notch.
    if (IsUnset(first)) first = 50.0;
    for (int i = 1; i <= kDefaultedSpacings; ++i)
      if (IsUnset(bolt->lb[i])) bolt->lb[i] = i == 1 ? 50.0 : bolt->lb[i - 1];
    double e = first;
    int i = 1;
    while (i <= kDefaultedSpacings + 1 && depth - BottomNotchDepth > e) {
      if (i <= kDefaultedSpacings) e += bolt->lb[i];
      ++i;
    }
    count = i - 1;
    bolt->rb[1] = 0.0;
  } else {
    // Rows centred on the depth, moved by the first offset.
    if (IsUnset(first)) first = 0.0;
    const double spacing = CentredSpacing(depth);
    if (depth < 100.5 && IsUnset(count)) count = 1;
    if (IsUnset(count)) count = 2;
    double S = 0;
    for (int i = 1; i <= count - 1 && i < kMaxPositions; ++i) {
      if (IsUnset(bolt->lb[i])) bolt->lb[i] = i == 1 ? spacing : bolt->lb[i - 1];
      S += bolt->lb[i];
    }
    first = depth / 2 - S / 2 + first;
    bolt->rb[1] = 0.0;
    bolt->rb[2] = 0.0;
  }
  return 1;
}

int SplitBoltsByParts(geo_point_s* p1, geo_point_s* p2, int n, double offset, int* list,
                      qz_screw_positions_s* positions, qz_screw_positions_s* rest) {
  const qz_screw_positions_s R = *positions;
  const int count = std::clamp(R.number, 0, kMaxPositions);
  n = std::clamp(n, 0, static_cast<int>(kEndPartListSize));
  LogTrace("Bolt Positions\n");
  LogTrace("--------------\n\n");
  LogTrace("Line Point 1 Coords (x,y,z) = %lf,%lf,%lf\n", p1->x, p1->y, p1->z);
  LogTrace("Line Point 2 Coords (x,y,z) = %lf,%lf,%lf\n", p2->x, p2->y, p2->z);
  LogTrace("\n");
  // PassTable: for each bolt the parts its axis passes through.
  int passes[kMaxPositions][kEndPartListSize];
  int passCount[kMaxPositions] = {};
  for (int i = 0; i < count; ++i) {
    LogTrace("Bolt Position (y,z) = %lf,%lf\n", R.x[i], R.y[i]);
    // On the end: its height below the line's start and its place across.
    const double wx = p1->y - offset - R.x[i], wy = R.y[i] + p1->z;
    LogTrace("     Coords   (y,z) = %lf,%lf\n", wx, wy);
    const geo_point_s d1{p1->x + kBoltReach, wx, wy}, d2{p1->x - kBoltReach, wx, wy};
    LogTrace("Detect Line\n");
    LogTrace("    Point 1 Coords (x,y,z) = %lf,%lf,%lf\n", d1.x, d1.y, d1.z);
    LogTrace("    Point 2 Coords (x,y,z) = %lf,%lf,%lf\n", d2.x, d2.y, d2.z);
    for (int k = 0; k < n; ++k)
      if (PiercePoints(list[k], d1, d2) > 1) passes[i][passCount[i]++] = list[k];
  }
  LogTrace("\n");
  LogTrace("All Parts\n");
  LogTrace("    Parts = ");
  for (int k = 0; k < n; ++k) LogTrace("%i, ", list[k]);
  LogTrace("\n");
  LogTrace("\n");
  for (int k = 0; k < n; ++k) {
    geo_extrema_s box{};
    qz_part_extrema(list[k], &box);
    LogTrace("Part ( %i ) Extrema\n", list[k]);
    LogTrace("    max(x,y,z) = %lf,%lf,%lf\n", box.xmax, box.ymax, box.zmax);
    LogTrace("    min(x,y,z) = %lf,%lf,%lf\n", box.xmin, box.ymin, box.zmin);
  }
  LogTrace("\n");
  positions->number = 0;
  rest->number = 0;
  for (int i = 0; i < count; ++i) {
    LogTrace("Bolt %i Passes Through :- \n", i + 1);
    for (int k = 0; k < passCount[i]; ++k) LogTrace("    Part = %i\n", passes[i][k]);
    Append(passCount[i] == n ? positions : rest, R.x[i], R.y[i]);
  }
  LogTrace("\n");
  for (int i = 0; i < positions->number; ++i) LogTrace("Bolt Position (y,z) = %lf,%lf\n", positions->x[i], positions->y[i]);
  LogTrace("\n");
  for (int i = 0; i < rest->number; ++i) LogTrace("Rest Position (y,z) = %lf,%lf\n", rest->x[i], rest->y[i]);
  LogTrace("\n");
  return 1;
}

int BoltMemberEnd(int M, qz_joint_s* joint, qz_screw_parameters_s bolt, geo_point_s* Setting, double TopNotchDepth,
                  double BottomNotchDepth, int* list, int count, int arrangement, int InOut) {
  count = std::clamp(count, 0, static_cast<int>(kEndPartListSize));
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(M);
  geo_extrema_s E{};
  qz_part_extrema(M, &E);
  const bool farEnd = std::fabs(Setting->x - E.xmax) < kAtEnd && !(std::fabs(Setting->x - E.xmin) < kAtEnd);
  qz_profile_data_s profile{};
  qz_profile_data(M, &profile);
  // Down the end face, on the web's outer face.
  const double xe = farEnd ? E.xmax : E.xmin, zb = -profile.dims[1] / 2;
  geo_point_s *p1 = nullptr, *p2 = nullptr;
  qz_point(&p1, xe, E.ymax, zb);
  qz_point(&p2, xe, E.ymin, zb);
  DefaultEndBoltLayout(&bolt, TopNotchDepth, BottomNotchDepth, profile.dims[0]);
  double& edge = BoltEdgeDistance(&bolt);
  if (InOut == 0 && !IsUnset(edge)) edge = -edge;
  qz_screw_positions_s positions{};
  qz_screw_placing(3, M, 0, &bolt, nullptr, &positions, QZ_DEFAULT_DOUBLE);
  qz_screw_attributes(BoltSizeType(&bolt), qz_screw_diameter(&bolt), kBoltLength, JointStandardText(joint),
                      BoltTolerance(&bolt), BoltAssemblyType(&bolt), BoltSlot1(&bolt), BoltSlot2(&bolt), joint->group,
                      BoltKind(&bolt), BoltOtherLength(&bolt), BoltThreadIn(&bolt));
  qz_set_bolt_options(BoltOption1(&bolt), BoltOption2(&bolt));
  // Turned under (UN) the bolts stand mirrored across the line; twice the edge distance in depth sets them back.
  const double first = BoltFirstOffset(&bolt);
  const bool under = (arrangement == 0 && !farEnd) || (arrangement == 1 && farEnd);
  if (arrangement >= 0 && arrangement <= 2)
    qz_position(first, 0, kInPlaneMI, 0, under ? kRotationUN : kRotationOB, 0, kDepthMI, under ? 2 * edge : 0);

  int result = 0;
  qz_screw_positions_s rest{};
  SplitBoltsByParts(p1, p2, count, first, list, &positions, &rest);
  if (qz_screw_nb(&bolt) && qz_screw_nw(&bolt)) result = qz_screws(p1, p2, count, list, positions);
  if (count > 2) {
    // The bolts that missed a part: through the list without its last part, then (as written, never
    // reached by a bolt) through the list from its second part.
    positions = rest;
    --count;
    SplitBoltsByParts(p1, p2, count, first, list, &positions, &rest);
    if (positions.number > 0) result = qz_screws(p1, p2, count, list, positions);
    SplitBoltsByParts(p1, p2, count, first, list + 1, &positions, &rest);
    if (positions.number > 0) result = qz_screws(p1, p2, count, list + 1, positions);
  }
  keeper.restore();
  return result;
}
