// The web cleat joint; see web_cleat_joint.h.
#include "applications/qelm-ron/purlin/web_cleat_joint.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/bolt_group_changes.h"
#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/cr_points.h"
#include "applications/qelm-ron/common/number_lists.h"
#include "applications/qelm-ron/common/object_relations.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/part_values.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/sleeve_tables.h"
#include "applications/qelm-ron/purlin/packed_cleat_checks.h"
#include "applications/qelm-ron/purlin/purlin_bracket_joint.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_layout.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_work_plane.h"
#include "tools/interface/tool_dstring.h"

namespace {

// Cuts back the end of each secondary and joins it to the primary's web with a cleat made of two
// united beams and single-bolt groups. The entry splits one bolt record into a primary and a
// secondary set, settles the group number and checks the first profile; the body then reads,
// defaults and builds one secondary at a time. A WebCleatData record carries sizes from the sleeve
// row through these steps, so it must be read before the bolts are defaulted and the cleat is
// built. Building moves the current work plane twice, first to the secondary and then to the
// primary's web face, and coordinates hold only in the plane they were read in.
enum : int {
  kMsgNotZlOrZj = 30051,
  kMsgSecondaryNotSquare = 30052,
  kMsgNoSleeveRowForCleat = 30053,
  kMsgLineMissesMember = 30054,
};
constexpr int kDefaultGroup = 99;
// Compared with a plain greater-than, so a ZJ secondary 300 deep takes the plate and one of
// exactly 299.9 does not.
constexpr double kPlateCleatDepth = 299.9;
constexpr double kWebCleatBoltLength = 200.0;
constexpr double kMitrePlateLength = 40.0;
constexpr double kMitreAngle = 45.0;
constexpr int kAddedBoltKind = 110;
constexpr const char* kDefaultStandard = "4.6XOX";

// Looks at the first two characters only and is case-sensitive: "ZJ200" passes, "zj200" does not.
bool IsZlOrZj(const char* profile) { return std::strncmp(profile, "ZL", 2) == 0 || std::strncmp(profile, "ZJ", 2) == 0; }

// Fills gaps only: a diameter, standard or tolerance already given is kept. The diameters come
// from the sleeve row, so ReadWebCleatData must have succeeded first.
void DefaultWebCleatBolts(qz_screw_parameters_s* primary, qz_screw_parameters_s* secondary, const WebCleatData& d) {
  if (qz_unset(qz_screw_diameter(primary))) qz_screw_diameter(primary) = d.primaryBoltDiameter;
  if (qz_unset(qz_screw_diameter(secondary))) qz_screw_diameter(secondary) = d.secondaryBoltDiameter;
  for (qz_screw_parameters_s* b : {primary, secondary}) {
    if (!b->text86[0]) tool_strlcpy(b->text86, kDefaultStandard, sizeof b->text86);
    if (qz_unset(BoltTolerance(b))) BoltTolerance(b) = 2.0;
  }
}

// Two rows of single bolts along the line, at the upper and then the lower
// bolt offset across; a row through the primary joins a group already there.
void CreateWebCleatBolts(const geo_point_s& a, const geo_point_s& b, const WebCleatData& d, qz_screw_parameters_s bolt,
                         const qz_joint_parameters_s& P, int parts[2]) {
  const bool throughPrimary = parts[0] == d.primary || parts[1] == d.primary;
  // The compacted copy goes to a new group, with n as its length; the caller's array stays as it
  // was for AddPartsToBoltGroup.
  int ids[2] = {parts[0], parts[1]};
  const int n = RemoveZeroEntries(ids, 2);
  qz_screw_positions_s positions{};
  positions.number = 1;
  qz_screw_b_offset(&bolt) = 0.0;
  qz_screw_attributes(BoltSizeType(&bolt), qz_screw_diameter(&bolt), kWebCleatBoltLength, bolt.text86, BoltTolerance(&bolt),
                      BoltAssemblyType(&bolt), BoltSlot1(&bolt), BoltSlot2(&bolt), d.group, BoltKind(&bolt),
                      BoltOtherLength(&bolt), BoltThreadIn(&bolt));
  qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationUN, 0.0, kDepthMI, 0.0);
  for (double u : {d.upperBoltOffset, d.lowerBoltOffset}) {
    geo_point_s* from = NewPoint(a.x, a.y, a.z + u);
    geo_point_s* to = NewPoint(b.x, b.y, b.z + u);
    // Each row is looked up on its own, so one can join an existing group while the other gets a
    // new one. A result of -1 matches neither branch below: that row gets no bolt and joins
    // nothing. Rows that do not touch the primary skip the search and are made new.
    const int g = throughPrimary ? FindBoltAtPoint(d, from) : 0;
    if (g == 0)
      qz_screws(from, to, n, ids, positions);
    else if (g > 0)
      AddPartsToBoltGroup(g, kAddedBoltKind, 2, parts, ParamText<1364>(P));
  }
}

// Steps 4 to 19 for one secondary. False after message 30054.
bool BuildWebCleat(qz_joint_s* joint, const qz_joint_parameters_s& P, WebCleatData& d, int secondary,
                   const qz_screw_parameters_s& primaryBolt, const qz_screw_parameters_s& secondaryBolt) {
  // The system is read in whatever plane is current, so this also works for a later secondary,
  // when the plane is still the one left by the previous cleat.
  qz_plane_s own{};
  qz_part_coord_system(secondary, &own);
  if (!own.origin || !own.x_point || !own.y_point) return false;
  SetPlaneFromPoints(own.origin, own.x_point, own.y_point);
  // Both systems are read again because the plane has changed: the values from ReadWebCleatData
  // belong to the caller's plane.
  qz_part_coord_system(secondary, &d.secondarySystem);
  qz_part_coord_system(d.primary, &d.primarySystem);
  const geo_point_s O = *d.secondarySystem.origin, X = *d.secondarySystem.x_point;
  const double po = d.primarySystem.origin->x;
  // Which end of the secondary meets the primary: 1 for the origin end, 0 for the x-point end, a
  // tie counting as 0. With O.x = 0, X.x = 6000 and the primary at x = 0, the distances are 6000
  // and 0, so start is 1.
  const int start = std::fabs(po - X.x) > std::fabs(po - O.x) ? 1 : 0;

  const double h = d.secondaryData.dims[0];
  char profile[kTableTextSize] = {};
  if (h > kPlateCleatDepth && std::strncmp(d.secondaryProfile, "ZJ", 2) == 0)
    std::snprintf(profile, sizeof profile, "PLT%.0f*4.0", d.sleeve.CleatLength);
  else
    std::snprintf(profile, sizeof profile, "ZLGJCK%.0f*%.0f*3", d.cleatLeg, d.cleatWidth);

  const double e = d.upperBoltOffset;
  const geo_point_s R = start == 0 ? X : O;
  // The line runs at the upper bolt offset and goes 500 past the joined end, so that it passes
  // right through the primary's web. It always runs toward +x, which is why start also serves as
  // the index of the crossing: counted from cutFrom, the web face toward the secondary is the
  // second crossing at the origin end and the first at the other.
  geo_point_s* cutFrom = start == 0 ? NewPoint(O.x, O.y + e, O.z) : NewPoint(O.x - 500.0, O.y + e, O.z);
  geo_point_s* cutTo = start == 0 ? NewPoint(X.x + 500.0, X.y + e, X.z) : NewPoint(X.x, X.y + e, X.z);
  geo_point_s* XP = NewPoint(R.x + (start == 0 ? -100.0 : 100.0), R.y, R.z);
  geo_point_s* YP = NewPoint(R.x, R.y + (start == 0 ? 100.0 : -100.0), R.z);
  qz_polygon_s hits{};
  double flag = 0.0;
  qz_part_with_line_cut(d.primary, cutFrom, cutTo, &hits, &flag);
  if (hits.count <= start || !hits.points[start]) {
    qz_joint_message(kMsgLineMissesMember, 1);
    return false;
  }
  const geo_point_s face = *hits.points[start];
  // Taking e off again brings the origin back from the bolt row to the secondary's own axis.
  geo_point_s* P0 = NewPoint(face.x, face.y - e, face.z);
  geo_point_s* ZP = nullptr;
  // XP and YP change sign together between the two ends, so the product keeps its direction and
  // leftRight alone decides to which side the new y axis points. From here on x = 0 is the web
  // face, x runs along the secondary away from the primary, and z runs along the secondary's
  // depth.
  qz_vector_product(&ZP, P0, XP, P0, YP);
  if (d.leftRight == 1) ZP->z = -ZP->z;
  SetPlaneFromPoints(P0, XP, ZP);

  qz_plane_s primary{};
  // Read in the new plane, so the sign of xp tells on which side of the web face the primary's
  // origin lies.
  qz_part_coord_system(d.primary, &primary);
  const double xp = primary.origin ? primary.origin->x : 0.0;

  qz_polygon_s across{};
  // Pierces the secondary 100 from the web face, from y = 200 down to y = -200, to find the face
  // the cleat lies against.
  qz_part_with_line_cut(secondary, NewPoint(100.0, 200.0, -e), NewPoint(100.0, -200.0, -e), &across, &flag);
  if (across.count < 2 || !across.points[1]) {
    qz_joint_message(kMsgLineMissesMember, 1);
    return false;
  }
  // The second crossing fixes the cleat's line: at y = -2, dy is 2, so the corner C stands at y =
  // -2 and, with a 60 leg, P2 at y = -62.
  const double dy = -across.points[1]->y;

  geo_point_s* C = NewPoint(0.0, -dy, 0.0);
  geo_point_s* P1 = NewPoint(d.secondaryLegLength, -dy, 0.0);
  geo_point_s* P2 = NewPoint(0.0, -d.primaryLegLength - dy, 0.0);
  // Both legs start at the corner C; in-plane side and rotation differ because one runs along x
  // and the other down y.
  auto leg = [&](int inPlane, int rotation, geo_point_s* to) {
    qz_part_attributes(joint->texts20[4], joint->texts20[1], "CLEAT", joint->texts20[0], joint->group, joint->field6);
    qz_part_finish(ParamText<2368>(P));
    qz_position(0.0, 0.0, inPlane, 0.0, rotation, 0.0, kDepthMI, 0.0);
    return qz_beam(profile, C, to);
  };
  const int leg1 = leg(kInPlaneRE, kRotationUN, P1);
  const int leg2 = leg(kInPlaneLI, kRotationOB, P2);
  geo_point_s* mitreFrom = NewPoint(0.0, -dy, -h / 2.0);
  geo_point_s* mitreTo = NewPoint(0.0, -dy, h / 2.0);
  // Each leg is mitred before the union, while it is still a part of its own: the two cuts share
  // one line through the corner and differ only in their depth side.
  qz_cut_with_plate(leg1, mitreFrom, mitreTo, d.cleatWidth, kMitrePlateLength, 0.0, 0.0, kInPlaneRE, 0.0, kRotationVO,
                    kMitreAngle, kDepthVO, 0.0);
  qz_cut_with_plate(leg2, mitreFrom, mitreTo, d.cleatWidth, kMitrePlateLength, 0.0, 0.0, kInPlaneRE, 0.0, kRotationVO,
                    kMitreAngle, kDepthHI, 0.0);
  qz_part_union(leg1, leg2);

  // A ZL or ZJ primary sets the cutback here, in place of the value read earlier. With dims[1] =
  // 65 and dims[2] = 2 it is 68 when the primary's origin lies on the secondary's side of the
  // face, otherwise just 5.
  if (IsZlOrZj(d.primaryProfile))
    d.cutback = xp > 0.0 ? d.primaryData.dims[1] - d.primaryData.dims[2] + 5.0 : 5.0;
  qz_fitting(secondary, NewPoint(d.cutback, h / 2.0, 0.0), NewPoint(d.cutback, -h / 2.0, 0.0));

  // Both pairs name leg2, which stands for the united cleat.
  int secondaryParts[2] = {secondary, leg2};
  CreateWebCleatBolts({d.secondaryBoltDistance, -dy, 0.0}, {100.0, -dy, 0.0}, d, secondaryBolt, P, secondaryParts);
  int primaryParts[2] = {d.primary, leg2};
  CreateWebCleatBolts({0.0, -30.0 - dy, 0.0}, {0.0, -60.0 - dy, 0.0}, d, primaryBolt, P, primaryParts);
  return true;
}

}  // namespace

int ReadWebCleatData(const qz_joint_s* joint, int secondary, WebCleatData* d, const qz_joint_parameters_s* P) {
  qz_part_profile(secondary, d->secondaryProfile);
  qz_part_profile(joint->primary, d->primaryProfile);
  qz_profile_data(joint->primary, &d->primaryData);
  qz_profile_data(secondary, &d->secondaryData);
  qz_part_coord_system(joint->primary, &d->primarySystem);
  qz_part_coord_system(secondary, &d->secondarySystem);
  const double given = ParamDouble<216>(*P);
  // Without a given value, half of the dims difference plus 5: 65 and 2 give 36.5.
  d->cutback = !qz_unset(given) ? given : (d->primaryData.dims[1] - d->primaryData.dims[2]) * 0.5 + 5.0;
  d->primary = joint->primary;
  // Set ahead of the sleeve lookup, whose row replaces the secondary leg length and bolt distance
  // only where its own values are above zero. The primary leg stays 60.
  d->primaryLegLength = 60.0;
  d->secondaryLegLength = 160.0;
  d->secondaryBoltDistance = 130.0;
  d->group = joint->group;
  char sleeveProfile[kTableTextSize] = {};
  if (ReadSleeveData(d->secondaryProfile, &d->sleeve, sleeveProfile) != 0) return 0;
  const Sleeve& s = d->sleeve;
  if (s.SleeveLength > 0.0) d->secondaryLegLength = s.SleeveLength;
  if (s.InPlaneOffset > 0.0) d->secondaryBoltDistance = s.InPlaneOffset;
  // The rows lie evenly about the axis: a spacing of 160 gives -80 and 80.
  d->lowerBoltOffset = -s.RowSpacing * 0.5;
  d->upperBoltOffset = d->lowerBoltOffset + s.RowSpacing;
  d->cleatWidth = s.SecondCleatLength;
  // What is left of the cleat's length is shared between two legs: 200 less 100 gives 50 each.
  d->cleatLeg = (s.CleatLength - s.SecondCleatLength) * 0.5;
  d->primaryBoltDiameter = d->secondaryBoltDiameter = s.StayBoltDiameter;
  return 1;
}

// Compares in the primary's own plane, and the keeper holds the caller's plane meanwhile. The
// first group that passes either test decides the result; later groups are not looked at.
int FindBoltAtPoint(const WebCleatData& d, const geo_point_s* point) {
  CrWorkPlaneKeeper kept;
  qz_plane_s own{};
  qz_part_coord_system(d.primary, &own);
  if (!own.origin || !own.x_point || !own.y_point || !point) return 0;
  SetPlaneFromPoints(own.origin, own.x_point, own.y_point);
  // Copied once the primary's plane is current, the plane in which the bolt points below are read
  // too.
  const geo_point_s Q = *point;
  int g = 0;
  for (int group : SubObjectsOfType(d.primary, kObjectTypeBoltGroup)) {
    BoltGroupRecord record{};
    if (!ReadBoltGroup(group, &record)) continue;
    // One and the same bolt must meet all three tolerances, which are passed in the order x, z, y.
    // Bolts count from 1, and one whose point cannot be had is passed over.
    auto any_bolt_within = [&](double tx, double tz, double ty) {
      for (int k = 1; k <= record.count; ++k) {
        geo_point_s* B = nullptr;
        if (PointFromPickedObject(group, k, &B) != CR_PICKED_POINT_MADE || !B) continue;
        if (IsWithinTolerance(B->x, Q.x, tx) && IsWithinTolerance(B->z, Q.z, tz) && IsWithinTolerance(B->y, Q.y, ty))
          return true;
      }
      return false;
    };
    if (any_bolt_within(2.0, 30.0, 2.0)) {
      g = group;
    } else {
      const double d2 = record.diameter;
      // Reached only when no bolt of this group is at the point. With a 60 leg, a cleat leg of 50
      // and a 12 bolt, the limits are 41 in x and 36 in y.
      if (any_bolt_within((d.primaryLegLength + d2 + 10.0) * 0.5, 30.0, (d.cleatLeg + d2 + 10.0) * 0.5)) g = -1;
    }
    if (g != 0) break;
  }
  return g;
}

int WebCleatJoint(qz_joint_s* joint, qz_joint_parameters_s P, qz_screw_parameters_s primaryBolt,
                  qz_screw_parameters_s secondaryBolt, qz_weld_parameters_s /*weld*/) {
  // Secondaries after the tenth are neither checked nor built.
  const int count = joint->secondary_count > 10 ? 10 : joint->secondary_count;
  if (count <= 0) return 0;
  int toWeb = 0;
  // All of them are checked before the first is built, so a refusal here leaves the model
  // unchanged.
  if (!CheckSecondaryPositions(joint->primary, joint->secondary, count, kAngleTolerance, &toWeb)) {
    qz_joint_message(kMsgSecondaryNotSquare, 1);
    return 0;
  }
  qz_plane_s kept{};
  qz_get_current_plane_points(&kept);
  for (int i = 0; i < count; ++i) {
    const int secondary = joint->secondary[i];
    WebCleatData d;
    if (!ReadWebCleatData(joint, secondary, &d, &P)) {
      qz_joint_message(kMsgNoSleeveRowForCleat, 1);
      return 0;
    }
    qz_get_attribute_int("leftright", joint->field1, &d.leftRight);
    DefaultWebCleatBolts(&primaryBolt, &secondaryBolt, d);
    // The sleeve row sets the upper limit, even for a cutback given by the user; a row value of 0
    // brings any positive cutback to 0. This has to come before the build, which trims the
    // secondary to it.
    if (d.cutback > d.sleeve.CleatLengthDeduction) {
      d.cutback = d.sleeve.CleatLengthDeduction;
      std::printf("Secondary cutback exceeds manufacturers recommendations \n");
    }
    if (!BuildWebCleat(joint, P, d, secondary, primaryBolt, secondaryBolt)) return 0;
  }
  qz_set_plane(kept.origin, kept.x_point, kept.y_point);
  return 1;
}

int WebCleatJoint109(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s bolt,
                     qz_weld_parameters_s weld) {
  // Both sets start as copies of the one record; the attributes with suffix "2" then apply to the
  // secondary's bolts only.
  qz_screw_parameters_s primaryBolt = bolt, secondaryBolt = bolt;
  ReadBracketBoltAttributes(joint->field1, "", &primaryBolt);
  ReadBracketBoltAttributes(joint->field1, "2", &secondaryBolt);
  qz_get_attribute_int("group", joint->field1, &joint->group);
  if (qz_unset(joint->group)) joint->group = kDefaultGroup;
  char profile[kTableTextSize] = {};
  qz_part_profile(joint->secondary[0], profile);
  if (!IsZlOrZj(profile)) {
    qz_joint_message(kMsgNotZlOrZj, 1);
    return 0;
  }
  return WebCleatJoint(joint, parameters, primaryBolt, secondaryBolt, weld);
}
