// Test entries for the shared bolt groups, holes and member queries.
#include "tests/harness/members_harness_entries.h"

#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/bolt_groups.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/haunches.h"
#include "applications/qelm-ron/common/hole_bolts.h"
#include "applications/qelm-ron/common/tie_fit.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// The current plane's origin and x point in global coordinates.
void PrintPlane(const char* label) {
  // The zeroed list leaves the first point at the plane's origin; the second, 1000 along x, shows
  // the plane's direction once both are made global.
  qz_point_list_s list{};
  list.count = 2;
  list.points[1] = geo_point_s{1000, 0, 0};
  qz_transform_points_to_global(&list);
  std::printf("%s=%.3f %.3f %.3f / %.3f %.3f %.3f\n", label, list.points[0].x, list.points[0].y, list.points[0].z,
              list.points[1].x, list.points[1].y, list.points[1].z);
}

// The plane of the part's system moved along its x, and a point in it.
void SetPlaneAlongPart(int part_id, double x) {
  // The part's plane must be set first, because the three points below are then measured in the
  // part's system. With x 3300 the new origin lies 3300 along the part.
  SetPlaneToPart(part_id);
  geo_point_s *o = nullptr, *xp = nullptr, *yp = nullptr;
  qz_point(&o, x, 0, 0);
  qz_point(&xp, x + 1000, 0, 0);
  qz_point(&yp, x, 1000, 0);
  qz_set_plane(o, xp, yp);
}

// The point is measured in the plane current at the call, so set the plane before calling this.
geo_point_s* At(double x, double y, double z) {
  geo_point_s* p = nullptr;
  qz_point(&p, x, y, z);
  return p;
}

const char kStandard[] = "4.6XOX";
const char kPackerCode[] = "QELM-RON-GG";

}  // namespace

// Needs four secondaries. The plane is printed before and after the cleat group, which shows
// whether that call leaves it as it found it.
int HarnessCleatBolts163(qz_joint_s* joint, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  const int a = joint->secondary[0], b = joint->secondary[1];
  // The standard and the group value travel in the joint context, so they are set before the
  // context is passed on.
  std::snprintf(joint->text80, sizeof joint->text80, "%s", kStandard);
  joint->group = 4;
  SetPlaneAlongPart(a, 3300);
  PrintPlane("plane_before");
  qz_screw_parameters_s bolt{};
  // Initialise first; the bolt count and spacing below are then laid over the defaults.
  InitBoltRecord(&bolt, 12.0);
  qz_screw_nb(&bolt) = 2;
  bolt.lb[1] = 25.0;
  qz_profile_data_s purlin{};
  qz_profile_data(a, &purlin);
  Overlap overlap{};
  overlap.Value15 = 15.0;
  overlap.Value16 = 20.0;
  const double offsets[2] = {50.0, 60.0};
  CreateCleatBoltGroup(14, joint, a, b, bolt, purlin, overlap, offsets, 1, 1);
  PrintPlane("plane_after");

  // The member bolt group is placed in B's system, so the plane is moved before At makes its
  // point.
  SetPlaneToPart(b);
  const int packers[2] = {joint->secondary[2], joint->secondary[3]};
  AddMemberBoltGroup(b, At(1250, 0, 0), 30.0, kOrdinaryBoltKind, 2, packers, kStandard, 16.0, 20.0, kPackerCode);
  return 1;
}

int HarnessHoleBolts164(qz_joint_s* joint, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  const int a = joint->secondary[0], b = joint->secondary[1];
  SetPlaneToPart(a);
  const double gauges[2] = {30.0, -40.0};
  CreateWebBoltsWhereNoHole(a, At(3350, 50, 0), 12.0, 0.0, 0.0, gauges);
  // Kinds pair with gauges by index: 30 gets the ordinary kind, -40 the marked one.
  const int kinds[2] = {kOrdinaryBoltKind, kMarkedBoltKind};
  AddGaugeLineBolts(a, At(3150, 0, 0), gauges, kinds, 1, &b, kStandard, 16.0, 20.0, kPackerCode);
  const int marked[2] = {kMarkedBoltKind, kMarkedBoltKind};
  // No part is added here, hence the count 0 with a null list.
  AddGaugeLineBolts(a, At(3350, 0, 0), gauges, marked, 0, nullptr, kStandard, 16.0, 20.0, kPackerCode);
  qz_screw_parameters_s flange{};
  InitBoltRecord(&flange, 12.0);
  qz_screw_w_offset(&flange) = 34.0;
  CreateFlangeBoltsOrJoinHole(a, At(2800, 0, 0), 200.0, flange, 1, &b, kStandard);
  // The same call as above but for x, so a difference in outcome comes from the holes at that
  // place.
  CreateFlangeBoltsOrJoinHole(a, At(2600, 0, 0), 200.0, flange, 1, &b, kStandard);
  return 1;
}

// Looks for the purlin's web holes where the tie starts and fits the tie to the first found.
int HarnessTieFit165(qz_joint_s* joint, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  const int purlin = joint->primary, tie = joint->secondary[0];
  const int neighbours[2] = {joint->secondary[1], joint->secondary[2]};
  SetPlaneToPart(purlin);
  qz_plane_s tieSystem{};
  // Read while the purlin's plane is current, so the origin's x is a position along the purlin.
  qz_part_coord_system(tie, &tieSystem);
  HoleRecord holes[kHoleListSize];
  const int n = CollectPartHoles(purlin, tieSystem.origin->x, 0.5, 'W', holes);
  std::printf("holes=%d first=%d %d\n", n, holes[0].group, holes[0].index);
  // Without a hole there is nothing to fit to; the entry answers 0 and leaves the tie alone.
  if (n == 0) return 0;
  FitTieToBoltPosition(holes[0].group, holes[0].index, nullptr, tie, neighbours);
  return 1;
}

int HarnessHaunches166(qz_joint_s* joint, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  SetPlaneToPart(joint->primary);
  // The three points are made in the rafter's system before the plane changes. With x along -z and
  // y kept, the new z is their cross product, the rafter's own x.
  qz_set_plane(At(0, 0, 0), At(0, 0, -1000), At(0, 1000, 0));
  // Both lists are fetched before the first is printed, so neither call may overwrite the other's
  // table.
  for (const int* table : {ListHaunches(joint->primary), ListHaunchesCr(joint->primary)}) {
    std::printf("table=");
    // The table holds kHaunchTableSize + 1 numbers, as the index runs up to and including that
    // size.
    for (int i = 0; i <= kHaunchTableSize; ++i) std::printf("%d%s", table[i], i < kHaunchTableSize ? " " : "\n");
  }
  return 1;
}
