// The purlin cleat's bolts to the rafter; see cleat_rafter_bolts.h.
#include "applications/qelm-ron/purlin/cleat_rafter_bolts.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/text_comparison.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "applications/qelm-ron/purlin/cleat_seat.h"
#include "applications/qelm-ron/purlin/purlin_cleat_state.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_work_plane.h"
#include "tools/interface/tool_dstring.h"

namespace {


}  // namespace

int BoltCleatToRafter(int cleat, Cleat* rec, qz_joint_s* joint, int connectionType, char* rafterStandard,
                      int cleatOnly, const qz_joint_parameters_s& P, const Sleeve& col, double R) {
  const int rafter = joint->primary, fixing = ParamInt<12>(P);
  const CleatSeat seat = ReadCleatSeat(rafter, cleat, *rec);
  const qz_plane_s& C = seat.cleatSystem;
  const qz_plane_s& kept = seat.kept;
  const qz_profile_data_s& profile = seat.profile;
  const char* name = seat.name;
  const double hc = profile.dims[0], wc = profile.dims[1], c32 = profile.dims[2], c64 = profile.dims[6];
  const double d968 = ParamDouble<968>(P);

  const geo_point_s origin = C.origin ? *C.origin : geo_point_s{};
  double y0 = origin.y;
  double z0 = BeginsWith(name, "TRN-KIJ") || BeginsWith(name, "TRN-CIJ") ? origin.z - c32 : origin.z + wc / 2.0 - c32;
  if (connectionType == 3 && std::strstr(name, "FLM-QUAV")) {
    y0 = (C.x_point ? C.x_point->y : 0.0) - d968;
    z0 -= c64;
  }
  const int n = seat.pairCount;
  // The bolts and the row's plate go through the cleat's foot: half its height below the origin of a cleat lying on
  // the rafter, plate or none (its origin is the section's middle; at the origin they stood 25 mm clear of a
  // 150 cleat's foot and the rafter).
  if (n == 0 || CleatLiesAlong(C)) y0 -= hc / 2.0;

  // Plane P: x unchanged, y along the old z, through the cleat's foot. Its
  // points follow every plane change, so they set P again later.
  // Its z is the old -y while y0 is measured along the old +y: the depth
  // offsets below take -y0, else the extra plate and the bolts land mirrored
  // about the purlin axis, clear of the cleat's foot and the rafter.
  qz_plane_s foot{};
  qz_point(&foot.origin, 0.0, 0.0, z0);
  qz_point(&foot.x_point, 1000.0, 0.0, z0);
  qz_point(&foot.y_point, 0.0, 0.0, 1000.0);
  auto set_foot_plane = [&] { qz_set_plane(foot.origin, foot.x_point, foot.y_point); };
  set_foot_plane();

  bool unionFailed = false;
  if (n > 0) {
    unionFailed = !UniteCleatOutline(cleat, *rec, n, joint, -y0);
  } else {
    rec->OutlineSpread = wc;
  }
  const double spread = rec->OutlineSpread;

  qz_screw_parameters_s bolt;
  std::memset(&bolt, 0, sizeof bolt);
  ClearBoltRecord(&bolt);
  qz_screw_nb(&bolt) = 1;
  qz_screw_nw(&bolt) = std::fabs(rec->FirstValue) > 1.0 ? 2 : 1;
  bolt.lw[1] = rec->FirstValue;
  qz_screw_lwtyp(&bolt) = 2;
  qz_screw_lbtyp(&bolt) = 1;
  qz_screw_diameter(&bolt) = rec->ColumnBoltDiameter;
  BoltTolerance(&bolt) = rec->ColumnBoltTolerance;
  int twin = 0;
  FindTwinPart(rafter, &twin);
  qz_screw_positions_s positions{};
  qz_screw_placing(3, rafter, 0, &bolt, nullptr, &positions, QZ_DEFAULT_DOUBLE);
  if (!rafterStandard[0]) tool_strlcpy(rafterStandard, JointBoltStandard(joint), ParamTextWidth<2984>());
  const bool type9Bolts = col.SleeveType == 9 && ParamInt<144>(P) == 1;
  int kind = QZ_DEFAULT;
  if (type9Bolts) kind = kSleeveType9BoltKind;
  if (cleatOnly) kind = kMarkedBoltKind;
  if (fixing == 2 && !cleatOnly) BoltAssemblyType(&bolt) = 1;
  auto attributes = [&](double diameter, int k) {
    qz_screw_attributes(BoltSizeType(&bolt), diameter, kRafterBoltLength, rafterStandard, BoltTolerance(&bolt),
                        BoltAssemblyType(&bolt), BoltSlot1(&bolt), BoltSlot2(&bolt), JointBoltGroup(joint), k,
                        BoltOtherLength(&bolt), BoltThreadIn(&bolt));
  };
  attributes(rec->ColumnBoltDiameter, kind);
  qz_set_bolt_options(BoltOption1(&bolt), BoltOption2(&bolt));
  auto foot_position = [&] {
    qz_position(rec->ColumnBoltPosition, 0.0, kInPlaneMI, 0.0, kRotationVO, 0.0, kDepthHI, -y0);
  };
  foot_position();

  int groups = 0;
  auto screws = [&](double x, double fromY, double toY, std::initializer_list<int> parts) {
    geo_point_s *B1 = nullptr, *B2 = nullptr;
    qz_point(&B1, x, fromY, 0.0);
    qz_point(&B2, x, toY, 0.0);
    const int ids[3] = {parts.size() > 0 ? parts.begin()[0] : 0, parts.size() > 1 ? parts.begin()[1] : 0,
                        parts.size() > 2 ? parts.begin()[2] : 0};
    if (qz_screws(B1, B2, static_cast<int>(parts.size()), ids, positions) > 0) ++groups;
  };

  if (twin <= 0 || cleatOnly) {
    set_foot_plane();
    if (fixing != 1) {
      qz_screw_placing(3, rafter, 0, &bolt, nullptr, &positions, QZ_DEFAULT_DOUBLE);
      foot_position();
      attributes(rec->ColumnBoltDiameter, type9Bolts ? kSleeveType9BoltKind : QZ_DEFAULT);
      if (cleatOnly)
        screws(0.0, c32, -spread, {cleat});
      else
        screws(0.0, c32, -spread, {rafter, cleat});
    }
    if (col.SleeveType == 3 && !BeginsWith(name, "MDX-WDJ") && ParamDouble<344>(P) == 0.0) {
      bolt.lw[1] = col.RowSpacing;
      qz_screw_placing(3, rafter, 0, &bolt, nullptr, &positions, QZ_DEFAULT_DOUBLE);
      qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationUN, 0.0, kDepthHI, 0.0);
      qz_set_turned_plane(0.0, 0.0, 0.0, 4, 1, 1);
      geo_point_s *B1 = nullptr, *B2 = nullptr;
      const double across = col.StayHeight + col.RowSpacing / 2.0 + R;
      if (fixing == 1 && profile.type != 2)
        qz_point_add(&B1, C.origin, 0.0, c32, -across);
      else
        qz_point_add(&B1, C.origin, 0.0, -d968 / 2.0, hc / 2.0 - across);
      qz_point_add(&B2, B1, 0.0, -spread, 0.0);
      attributes(col.StayBoltDiameter, kMarkedBoltKind);
      if (qz_screws(B1, B2, 1, &cleat, positions) > 0) ++groups;
    }
  } else {
    BoltCleatToRafterPair(rafter, twin, cleat, seat, rec->FirstValue, (c32 - spread) / 2.0, &bolt, &positions,
                          [&](double x, std::initializer_list<int> parts) { screws(x, c32, -spread, parts); });
  }
  qz_set_plane(kept.origin, kept.x_point, kept.y_point);
  return unionFailed || (fixing != 1 && groups == 0) ? 1 : 0;
}
