// The rafter cleat's outline plate and cleat-to-rafter bolts; see rafter_cleat_seat_bolts.h.
#include "applications/qelm-ron/purlin/rafter_cleat_seat_bolts.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "applications/qelm-ron/purlin/cleat_seat.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_layout.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_work_plane.h"
#include "tools/interface/tool_dstring.h"

namespace {

constexpr const char* kTwoPieceSeat = "FLM-QUAV";

}  // namespace

int CreateCleatRafterBolts(int cleat, Cleat* rec, qz_joint_s* joint, char* rafterStandard, int crossBolts,
                           int weldAndBolt, const qz_joint_parameters_s& P) {
  const int rafter = joint->primary;
  const CleatSeat seat = ReadCleatSeat(rafter, cleat, *rec);
  const qz_plane_s& C = seat.cleatSystem;
  const double c16 = seat.profile.dims[0], c24 = seat.profile.dims[1], c32 = seat.profile.dims[2];
  const double c64 = seat.profile.dims[6];

  const geo_point_s origin = C.origin ? *C.origin : geo_point_s{};
  double z = origin.y;
  double seatAt = c24 / 2.0 + origin.z - c32;
  if (std::strstr(seat.name, kTwoPieceSeat)) {
    z = (C.x_point ? C.x_point->y : 0.0) - ParamDouble<968>(P);
    seatAt -= c64;
  }
  const int n = seat.pairCount;
  // The seat is the cleat's foot: half its height below the origin of a cleat lying on the rafter, whether or not
  // the row outlines a plate (at the origin the plate and the bolts stood 25 mm clear of a 150 cleat and the rafter).
  if (n == 0 || CleatLiesAlong(C)) z -= c16 / 2.0;

  // The seat plane's z is the web plane's -y while z is measured along its
  // +y, so the depth offsets take -z: else the plate and the bolts land
  // mirrored about the purlin axis, clear of the cleat and the rafter.
  geo_point_s *s0 = nullptr, *s1 = nullptr, *s2 = nullptr;
  qz_point(&s0, 0.0, 0.0, seatAt);
  qz_point(&s1, 1000.0, 0.0, seatAt);
  qz_point(&s2, 0.0, 0.0, 1000.0);
  qz_set_plane(s0, s1, s2);

  bool unionFailed = false;
  if (n > 0) {
    for (int i = 0; i < n; ++i) std::printf("X,Y = %lf,%lf\n", rec->OutlineA[i], rec->OutlineB[i]);
    std::fflush(stdout);
    unionFailed = !UniteCleatOutline(cleat, *rec, n, joint, -z);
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
  if (twin > 0 && !weldAndBolt)
    BoltCleatToRafterPair(rafter, twin, cleat, seat, spacing, (c32 - spread) / 2.0, &bolt, &positions, screws);
  else if (weldAndBolt)
    screws(0.0, {cleat});
  else
    screws(0.0, {rafter, cleat});
  qz_set_plane(seat.kept.origin, seat.kept.x_point, seat.kept.y_point);
  return last > 0 && !unionFailed ? 0 : 1;
}
