// Detail 6: one member's end cut back from the detail's point and fitted
// with packed cleats, bolted to the member, each cleat's other leg drilled by
// a group of its own. It runs with the variant the last packed cleat joint
// left (packed_cleat_state.h).
#include <cmath>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "applications/qelm-ron/purlin/packed_cleat_bolts.h"
#include "applications/qelm-ron/purlin/packed_cleat_checks.h"
#include "applications/qelm-ron/purlin/packed_cleat_data.h"
#include "applications/qelm-ron/purlin/packed_cleat_fit.h"
#include "applications/qelm-ron/purlin/packed_cleat_joint.h"
#include "applications/qelm-ron/purlin/packed_cleat_records.h"
#include "libJointSub/qz_cut.h"

namespace {

// Prepares the data and both bolt records, then cuts the member's end, and last creates the
// packers, cleats and bolts. Record a holds the bolts through the member and b those through each
// cleat's other leg. The failure returns all come before the first cut, so a refused detail leaves
// the member as it was.
constexpr double kDefaultFitDistance = 40.0;

}  // namespace

int PackedCleatDetail6(qz_joint_s* joint, qz_joint_parameters_s p, qz_screw_parameters_s a, qz_weld_parameters_s) {
  CrWorkPlaneKeeper keeper;
  const int member = joint->primary;
  // Value 0 picks the TRN-DJ cleat for sleeve type 2 when the record names none.
  ParamInt<24>(p) = 0;
  if (IsUnset(ParamDouble<968>(p))) ParamDouble<968>(p) = kDefaultFitDistance;
  if (ParamText<1604>(p)[0] == '\0') SetParamText<1604>(p, joint->text80);
  if (ParamText<1364>(p)[0] == '\0') SetParamText<1364>(p, joint->text80);

  qz_screw_parameters_s b;
  qz_initialize_screw_parameters(&b);
  ClearBoltRecord(&a);
  ClearBoltRecord(&b);
  BoltDiameter(a) = BoltHoleTolerance(a) = QZ_DEFAULT_DOUBLE;
  BoltKind(&a) = kOrdinaryBoltKind;
  BoltAcross(a) = ParamInt<64>(p);
  BoltSpacing136(a) = ParamDouble<776>(p);
  BoltOffset88(a) = ParamDouble<784>(p);
  // Row counts, diameters and start offsets are left unset on purpose: PreparePackedCleatBolts
  // fills only unset fields from the sleeve line and the back marks.
  BoltUp(a) = QZ_DEFAULT;
  BoltSpacingUp(a, 1) = ParamDouble<800>(p);
  BoltOffset96(a) = QZ_DEFAULT_DOUBLE;
  BoltDiameter(b) = BoltHoleTolerance(b) = QZ_DEFAULT_DOUBLE;
  BoltKind(&b) = ParamInt<4>(p) == 0 ? kMarkedBoltKind : kOrdinaryBoltKind;
  BoltAcross(b) = QZ_DEFAULT;
  BoltSpacing136(b) = 0.0;
  BoltOffset88(b) = ParamDouble<792>(p);
  BoltUp(b) = QZ_DEFAULT;
  BoltSpacingUp(b, 1) = ParamDouble<800>(p);
  BoltOffset96(b) = QZ_DEFAULT_DOUBLE;

  Sleeve sleeve{};
  if (!ReadPackedCleatData(member, &sleeve, &p, 1)) {
    ShowJointMessage(kPackedMsgData);
    return 0;
  }
  const bool packers = sleeve.SleeveType == 2 && Contains(ParamText<1364>(p), "CSK");
  // There is no primary to pack against, so the thickness just worked out for that side is
  // dropped.
  ParamDouble<208>(p) = 0.0;
  // Record b stands in the primary side's place, so it takes marks 1 and 2, and a copies its
  // diameter, hole tolerance and row count from it.
  const int marks = PreparePackedCleatBolts(sleeve, &b, &a, ParamText<1524>(p));
  if (marks == kPackedBackMarkOffTheCleat) {
    ShowJointMessage(kPackedMsgData);
    return 0;
  }
  if (marks == kPackedMsgNoBackMarks) SetJointWarning(kPackedMsgNoBackMarks);

  geo_point_s* o = nullptr;
  // Placed at the origin of the caller's plane, before the plane changes; its x is read again
  // below in the member's plane.
  qz_point(&o, 0.0, 0.0, 0.0);
  int twin = 0;
  FindTwinPart(member, &twin);
  qz_plane_s m{};
  double separation = 0;
  TwinPairCoordSystem(member, twin, &separation, &m);
  double offset = 0, web = 0;
  if (!MeasureWebOffset(member, sleeve, &offset, &web)) return 0;
  SetPlaneFromPoints(m.origin, m.x_point, m.y_point);
  geo_point_s* point = nullptr;
  qz_point(&point, o->x, 0.0, offset);
  const double reach = ParamDouble<968>(p);
  // The cut has to move from the point into the member. For a member from x = 0 to 3000 and a
  // point at 3000, the origin is the farther end, so d is -40 and the cut falls at 2960; a point
  // at 0 gives 40.
  const double d = std::fabs(point->x - m.origin->x) > std::fabs(point->x - m.x_point->x) ? -reach : reach;
  const double half = ProfileOfPart(member).dims[kProfileDepth] / 2.0;
  geo_point_s *f1 = nullptr, *f2 = nullptr;
  qz_point(&f1, point->x + d, point->y + half, point->z);
  qz_point(&f2, point->x + d, point->y - half, point->z);
  qz_fitting(member, f1, f2);
  // The twin is cut on the same line, which keeps the ends of the pair flush.
  if (twin) qz_fitting(twin, f1, f2);

  PackedCleatSite site;
  site.secondary = member;
  site.point = point;
  site.sleeve = &sleeve;
  site.parameters = &p;
  site.joint = joint;
  site.webThickness = web;
  int cleats[2] = {0, 0}, packerIds[2] = {0, 0};
  // Packers and cleats come before the bolts, which need their part ids; ids left at 0 mean that
  // no packers were made.
  if (packers) CreateSecondaryPackers(site, packerIds, &a);
  CreatePackedCleats(site, cleats, &a);
  BoltCleatsToSecondary(site, cleats, &a, packerIds);
  BoltDetailCleats(site, cleats, &b);
  return 1;
}
