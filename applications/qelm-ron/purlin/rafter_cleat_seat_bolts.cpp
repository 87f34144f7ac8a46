// The rafter cleat's outline plate and cleat-to-rafter bolts; see rafter_cleat_seat_bolts.h.
#include "applications/qelm-ron/purlin/rafter_cleat_seat_bolts.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "applications/qelm-ron/purlin/purlin_cleat_state.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_layout.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_work_plane.h"
#include "tools/interface/tool_dstring.h"

namespace {

constexpr double kRafterBoltLength = 100.0;
constexpr int kFireBoltKind = 10;
constexpr const char* kTwoPieceCleat = "FLM-QUAV";

}  // namespace

int CreateCleatRafterBolts(int cleat, Cleat* rec, qz_joint_s* joint, char* rafterStandard, int crossBolts,
                           int weldAndBolt, const qz_joint_parameters_s& P) {
  const int rafter = joint->primary;
  qz_plane_s rafterSystem{}, C{};
  qz_part_coord_system(rafter, &rafterSystem);
  const bool rafterUpright = rafterSystem.origin && rafterSystem.y_point &&
                             std::fabs(rafterSystem.y_point->y - rafterSystem.origin->y) > 1.0;
  qz_part_coord_system(cleat, &C);
  qz_plane_s kept{};
  qz_get_current_plane_points(&kept);
  qz_profile_data_s profile{};
  qz_profile_data(cleat, &profile);
  char name[QZ_PROFILE_NAME_SIZE] = {};
  qz_part_profile(cleat, name);
  const double c16 = profile.dims[0], c24 = profile.dims[1], c32 = profile.dims[2], c64 = profile.dims[6];

  const geo_point_s origin = C.origin ? *C.origin : geo_point_s{};
  double z = origin.y;
  double seat = c24 / 2.0 + origin.z - c32;
  if (std::strstr(name, kTwoPieceCleat)) {
    z = (C.x_point ? C.x_point->y : 0.0) - ParamDouble<968>(P);
    seat -= c64;
  }
  const int n = rec->PointCount < 0 ? 0 : (rec->PointCount > kTablePairCount ? kTablePairCount : rec->PointCount);
  if (n == 0) z -= c16 / 2.0;

  // The seat plane's z is the web plane's -y while z is measured along its
  // +y, so the depth offsets take -z: else the plate and the bolts land
  // mirrored about the purlin axis, clear of the cleat and the rafter.
  geo_point_s *s0 = nullptr, *s1 = nullptr, *s2 = nullptr;
  qz_point(&s0, 0.0, 0.0, seat);
  qz_point(&s1, 1000.0, 0.0, seat);
  qz_point(&s2, 0.0, 0.0, 1000.0);
  qz_set_plane(s0, s1, s2);

  bool unionFailed = false;
  if (n > 0) {
    geo_point_s* points[kTablePairCount] = {};
    for (int i = 0; i < n; ++i) {
      qz_point(&points[i], rec->OutlineA[i], rec->OutlineB[i], 0.0);
      std::printf("X,Y = %lf,%lf\n", rec->OutlineA[i], rec->OutlineB[i]);
    }
    std::fflush(stdout);
    qz_part_attributes("", PurlinCleatState().UnsetNumberText, "CLEAT", joint->texts20[0], joint->group,
                       joint->field6);
    qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationHI, 0.0, kDepthHI, -z);
    qz_polygon_s polygon{};
    qz_polygon(n, points, &polygon);
    const int plate = qz_polygon_plate(rec->TabThickness, &polygon);
    if (!qz_part_union(plate, cleat)) {
      std::fputs("qz_part_union FAILED\n", stdout);
      unionFailed = true;
    }
  } else {
    rec->OutlineSpread = c24;
  }
  const double spread = rec->OutlineSpread, spacing = rec->FirstValue;

  qz_screw_parameters_s bolt;
  std::memset(&bolt, 0, sizeof bolt);
  ClearBoltRecord(&bolt);
  qz_screw_diameter(&bolt) = rec->ColumnBoltDiameter;
  BoltTolerance(&bolt) = rec->ColumnBoltTolerance;
  int twin = 0;
  FindTwinPart(rafter, &twin);
  qz_screw_nw(&bolt) = std::fabs(spacing) > 1.0 && crossBolts != 0 ? 2 : 1;
  qz_screw_lwtyp(&bolt) = 2;
  bolt.lw[1] = spacing;
  bolt.rw[1] = 0.0;
  qz_screw_nb(&bolt) = 1;
  qz_screw_lbtyp(&bolt) = 1;
  bolt.rb[1] = 0.0;
  if (ParamInt<144>(P) == 1) BoltKind(&bolt) = kFireBoltKind;
  qz_screw_positions_s positions{};
  qz_screw_placing(3, rafter, 0, &bolt, nullptr, &positions, QZ_DEFAULT_DOUBLE);
  if (!rafterStandard[0]) tool_strlcpy(rafterStandard, JointBoltStandard(joint), ParamTextWidth<2984>());
  if (weldAndBolt) BoltKind(&bolt) = kMarkedBoltKind;
  qz_screw_attributes(BoltSizeType(&bolt), rec->ColumnBoltDiameter, kRafterBoltLength, rafterStandard,
                      BoltTolerance(&bolt), BoltAssemblyType(&bolt), BoltSlot1(&bolt), BoltSlot2(&bolt),
                      JointBoltGroup(joint), BoltKind(&bolt), BoltOtherLength(&bolt), BoltThreadIn(&bolt));
  qz_set_bolt_options(BoltOption1(&bolt), BoltOption2(&bolt));
  qz_position(rec->ColumnBoltPosition, 0.0, kInPlaneMI, 0.0, kRotationVO, 0.0, kDepthHI, -z);

  int last = 0;
  auto screws = [&](double x, std::initializer_list<int> parts) {
    geo_point_s *b1 = nullptr, *b2 = nullptr;
    qz_point(&b1, x, c32, 0.0);
    qz_point(&b2, x, -spread, 0.0);
    last = qz_screws(b1, b2, static_cast<int>(parts.size()), parts.begin(), positions);
  };
  if (twin <= 0 || weldAndBolt) {
    if (weldAndBolt)
      screws(0.0, {cleat});
    else
      screws(0.0, {rafter, cleat});
  } else if (rafterUpright) {
    // Which member lies under the first column: a line down through the seat there.
    geo_extrema_s box{};
    qz_part_extrema(rafter, &box);
    geo_point_s *top = nullptr, *bottom = nullptr;
    qz_point(&top, -spacing / 2.0, (c32 - spread) / 2.0, box.zmax + 50.0);
    qz_point(&bottom, -spacing / 2.0, (c32 - spread) / 2.0, box.zmin - 50.0);
    qz_polygon_s hits{};
    double at = 0.0;
    qz_part_with_line_cut(rafter, top, bottom, &hits, &at);
    const int first = hits.count > 0 ? rafter : twin, other = first == rafter ? twin : rafter;
    qz_screw_nw(&bolt) = 1;
    qz_screw_placing(3, rafter, 0, &bolt, nullptr, &positions, QZ_DEFAULT_DOUBLE);
    screws(-spacing / 2.0, {first, cleat});
    screws(spacing / 2.0, {other, cleat});
  } else {
    qz_plane_s twinSystem{};
    qz_part_coord_system(twin, &twinSystem);
    qz_part_coord_system(rafter, &rafterSystem);
    const bool twinHigher = twinSystem.origin && rafterSystem.origin && twinSystem.origin->z > rafterSystem.origin->z;
    if (twinHigher)
      screws(0.0, {rafter, twin, cleat});
    else
      screws(0.0, {twin, rafter, cleat});
  }
  qz_set_plane(kept.origin, kept.x_point, kept.y_point);
  return last > 0 && !unionFailed ? 0 : 1;
}
