// Where a rafter stay can stand; see stay_position.h.
#include "applications/qelm-ron/purlin/stay_position.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/object_relations.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Every joint that stays its purlins shows a side it does not stay with the message of a stay row that cannot be
// used, which names the stay table: the side's own cause goes with it.
constexpr JointMessageId kMsgStaySideRefused = 554;

// The pierce runs this far either way of the bolt, so that it starts and ends outside any part at the purlin:
// the crossings then come in pairs, entry and exit, whichever way the host counts them.
constexpr double kPierceReach = 1000.0;

// Whether the part's material along the line x = x, y = y of the current plane overlaps z0..z1.
bool MaterialAlong(int part, double x, double y, double z0, double z1) {
  geo_point_s *from = nullptr, *to = nullptr;
  const double mid = (z0 + z1) / 2.0;
  qz_point(&from, x, y, mid - kPierceReach);
  qz_point(&to, x, y, mid + kPierceReach);
  qz_polygon_s hits{};
  double along = 0.0;
  if (!qz_part_with_line_cut(part, from, to, &hits, &along)) return false;
  for (int i = 0; i + 1 < hits.count; i += 2) {
    if (!hits.points[i] || !hits.points[i + 1]) continue;
    const double a = std::min(hits.points[i]->z, hits.points[i + 1]->z);
    const double b = std::max(hits.points[i]->z, hits.points[i + 1]->z);
    if (b > z0 && a < z1) return true;
  }
  return false;
}

// A bolt group's shafts along z of the current plane: one shaft's box is as wide as it is high, the bolt's
// diameter either way, and longer along z. A group of several bolts spreads its box across and is not read by
// its box.
bool SingleShaftAlongZ(const geo_extrema_s& box) {
  const double wide = box.xmax - box.xmin, high = box.ymax - box.ymin, deep = box.zmax - box.zmin;
  return !BeyondRounding(std::fabs(wide - high), 0.0) && BeyondRounding(deep, wide);
}

}  // namespace

double StayRafterEndX(int side, const geo_extrema_s& landing, double width) {
  return side == 1 ? landing.xmax - width : landing.xmin + width;
}

bool StayBoltsFindTheirEnds(double reach, double rafterEndX) {
  return BeyondRounding(reach, std::fabs(rafterEndX));
}

int StayPurlinBoltCrossing(int jointId, int listed, double x, double y, double z) {
  const double z0 = z - kStayBoltLength / 2.0, z1 = z + kStayBoltLength / 2.0;
  for (int part = qz_last_joint_object_id(jointId, kObjectTypePart); part > 0;
       part = qz_previous_joint_object_id(jointId, kObjectTypePart, part)) {
    if (part != listed && MaterialAlong(part, x, y, z0, z1)) return part;
  }
  return 0;
}

void ReportStayPurlinEndNotOut(int side, double reach) {
  ReportMessageCause(kMsgStaySideRefused, "",
               "no stay on side %d: its purlin end %.1f from the rafter centre does not stand out on its side, so no "
               "rafter end lies nearer the centre: its bolts would take each other's ends and miss landing and "
               "purlin",
               side, reach);
}

void ReportStayEndsSwapped(int side, double reach, double rafterEndX) {
  ReportMessageCause(kMsgStaySideRefused, "",
               "no stay on side %d: its purlin end %.1f out from the rafter centre is no farther out than its rafter "
               "end (%.1f): its bolts would take each other's ends and miss landing and purlin",
               side, reach, std::fabs(rafterEndX));
}

void ReportStayBoltThrough(int side, double reach, int crossed) {
  char profile[QZ_PROFILE_NAME_SIZE] = {};
  qz_part_profile(crossed, profile);
  ReportMessageCause(kMsgStaySideRefused, "",
               "no stay on side %d: the bolt at its purlin end %.1f out from the rafter centre would pass through "
               "part %d (%s), which it does not list",
               side, reach, crossed, profile);
}

bool StayLegCovers(const StayLeg& leg, double x, double y, double* inside) {
  const double dx = leg.x2 - leg.x1, dy = leg.y2 - leg.y1;
  const double length = std::hypot(dx, dy);
  if (!BeyondRounding(length, 0.0)) return false;
  const double ux = dx / length, uy = dy / length;
  // Across the line, toward the side below it (the landing's side): of the two normals, the one pointing down.
  double nx = uy, ny = -ux;
  if (ny > 0.0 || (ny == 0.0 && nx * leg.x2 < 0.0)) nx = -nx, ny = -ny;
  const double along = (x - leg.x2) * ux + (y - leg.y2) * uy;  // 0 at the purlin end, less than 0 toward the rafter
  const double across = (x - leg.x2) * nx + (y - leg.y2) * ny;
  const double margins[4] = {leg.beyond - along, along + length, leg.below - across, across + leg.above};
  const double least = *std::min_element(margins, margins + 4);
  if (inside) *inside = least;
  return BeyondRounding(least, 0.0);
}

int StayLegOverBolt(int jointId, int taken, const StayLeg& leg, double* inside, double* x, double* y) {
  for (int group = qz_last_joint_object_id(jointId, kObjectTypeBoltGroup); group > 0;
       group = qz_previous_joint_object_id(jointId, kObjectTypeBoltGroup, group)) {
    if (group == taken) continue;
    // A group of the marker kind holds holes only (a member drilled on its own, a slot the stay's bolt is to pass
    // through): no bolt of it runs through the stay.
    BoltGroupRecord record{};
    if (ReadBoltGroup(group, &record) && record.kind == kMarkedBoltKind) continue;
    geo_extrema_s box{};
    if (!qz_part_extrema(group, &box) || !SingleShaftAlongZ(box)) continue;
    // The shaft must cross the leg's face.
    if (!BeyondRounding(leg.z, box.zmin) || !BeyondRounding(box.zmax, leg.z)) continue;
    const double bx = (box.xmin + box.xmax) / 2.0, by = (box.ymin + box.ymax) / 2.0;
    if (StayLegCovers(leg, bx, by, inside)) {
      *x = bx;
      *y = by;
      return group;
    }
  }
  return 0;
}

void ReportStayLegOverBolt(int side, double reach, int group, double x, double y, double inside) {
  ReportMessageCause(kMsgStaySideRefused, "",
               "no stay on side %d: its leg, up to its purlin end %.1f out from the rafter centre, would lie over the "
               "bolt of group %d (%.1f along the purlin, %.1f off its axis), %.1f mm inside the leg's edge: that "
               "bolt would run through the stay, which has no hole for it",
               side, reach, group, x, y, inside);
}
