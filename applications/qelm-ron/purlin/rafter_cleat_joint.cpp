// The rafter cleat joint's entries and body; see rafter_cleat_joint.h.
#include "applications/qelm-ron/purlin/rafter_cleat_joint.h"

#include <cmath>
#include <cstdio>

#include "applications/qelm-ron/common/bolt_groups.h"
#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cleat_tables.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "applications/qelm-ron/common/sleeve_tables.h"
#include "applications/qelm-ron/common/special_purlin_table.h"
#include "applications/qelm-ron/common/table_file.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "applications/qelm-ron/purlin/cleat_seat.h"
#include "applications/qelm-ron/purlin/purlin_cleat.h"
#include "applications/qelm-ron/purlin/purlin_cleat_messages.h"
#include "applications/qelm-ron/purlin/purlin_cleat_state.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "applications/qelm-ron/purlin/rafter_cleat_bolts.h"
#include "applications/qelm-ron/purlin/rafter_cleat_classes.h"
#include "applications/qelm-ron/purlin/rafter_cleat_laps.h"
#include "applications/qelm-ron/purlin/rafter_cleat_messages.h"
#include "applications/qelm-ron/purlin/rafter_cleat_part.h"
#include "applications/qelm-ron/purlin/rafter_cleat_seat_bolts.h"
#include "applications/qelm-ron/purlin/rafter_cleat_stays.h"
#include "applications/qelm-ron/purlin/single_purlin_reach.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_weld.h"
#include "libJointSub/qz_work_plane.h"

namespace {

constexpr double kInLineTolerance = 0.1;
constexpr double kMiddleReach = 1000.0;
constexpr double kFlangeHoleCantilever = 99.5;

struct RafterCleatRun {
  qz_joint_s* joint = nullptr;
  int count = 0;
  int twin = 0;
  double centreX = 0.0;
  qz_plane_s purlinSystem[2]{};
  qz_profile_data_s purlinData[2]{};
  Overlap overlap[2]{};
  SpecialPurlin special[2]{};
  qz_plane_s rafterSystem{};
  RafterCleatClass cls;
  int sign = 1;
  int sizesDiffer = 0;
  int isMiddle = 0;
};

// Steps 3 to 6: the rafter, the purlins and their rows. False after 25904.
bool ReadMembers(RafterCleatRun& r, qz_joint_parameters_s& P) {
  const int rafter = r.joint->primary;
  FindTwinPart(rafter, &r.twin);
  geo_extrema_s box{}, twinBox{};
  qz_part_extrema(rafter, &box);
  if (r.twin > 0) qz_part_extrema(r.twin, &twinBox);
  r.centreX = r.twin > 0 ? (box.xmax + twinBox.xmin) / 2.0 : (box.xmax + box.xmin) / 2.0;
  for (int i = 0; i < r.count; ++i) {
    const int purlin = r.joint->secondary[i];
    qz_part_coord_system(purlin, &r.purlinSystem[i]);
    qz_profile_data(purlin, &r.purlinData[i]);
    char profile[QZ_PROFILE_NAME_SIZE] = {};
    qz_part_profile(purlin, profile);
    if (ReadOverlapData(profile, &r.overlap[i]) != 0) {
      qz_joint_message(kMsgRafterCleatNoOverlapRow, 1);
      return false;
    }
    ReadSpecialPurlinData(profile, &r.special[i]);
    if (!qz_unset(ParamDouble<776>(P))) r.overlap[i].BoltDiameter = ParamDouble<776>(P);
    if (!qz_unset(ParamDouble<784>(P))) r.overlap[i].SlotLength6 = ParamDouble<784>(P);
    if (!qz_unset(ParamDouble<792>(P))) r.overlap[i].SlotLength7 = ParamDouble<792>(P);
  }
  qz_part_coord_system(rafter, &r.rafterSystem);
  const int type = r.overlap[0].Type;
  r.sizesDiffer = r.count == 2 && std::fabs(r.purlinData[0].dims[2] - r.purlinData[1].dims[2]) > 0.01 &&
                          (type == 2 || type == 3 || type == 9)
                      ? 1
                      : 0;
  return true;
}

// Step 8: the web plane above the rafter's middle, x along the first purlin
// (turned for an upside-down purlin), y through its depth.
void SetWebPlane(RafterCleatRun& r) {
  const geo_point_s O = *r.purlinSystem[0].origin, X = *r.purlinSystem[0].x_point, Y = *r.purlinSystem[0].y_point;
  const double sx = r.cls.upside == -1 && r.cls.connectType < 11 ? -1.0 : 1.0;
  const double sy = r.cls.upside == -1 ? -1.0 : 1.0;
  geo_point_s *W0 = nullptr, *W1 = nullptr, *W2 = nullptr;
  qz_point(&W0, r.centreX, 0.0, 0.0);
  qz_point_add(&W1, W0, sx * (X.x - O.x), sx * (X.y - O.y), sx * (X.z - O.z));
  qz_point_add(&W2, W0, sy * (Y.x - O.x), sy * (Y.y - O.y), sy * (Y.z - O.z));
  if (sx > 0.0)
    r.sign = O.x > X.x ? -1 : 1;
  else
    r.sign = X.x > O.x ? -1 : 1;
  qz_set_plane(W0, W1, W2);
}

// Steps 9 and 10, in the web plane. False after 25905 or 25906. Two purlins are in line when their origins and x
// points agree within 0.1 in z and in y, however they are turned: lapped purlins are drawn on one line.
bool CheckInWebPlane(const RafterCleatRun& r) {
  const qz_plane_s& R = r.rafterSystem;
  auto off = [](double a, double b, double tolerance) { return std::fabs(a - b) > tolerance; };
  if (off(R.x_point->x, R.origin->x, kSquareTolerance) || off(R.x_point->y, R.origin->y, kSquareTolerance) ||
      ((off(R.y_point->x, R.origin->x, kSquareTolerance) || off(R.y_point->y, R.origin->y, kSquareTolerance)) &&
       off(R.y_point->z, R.origin->z, kSquareTolerance))) {
    qz_joint_message(kMsgRafterCleatRafterNotSquare, 1);
    return false;
  }
  if (r.count == 2) {
    const qz_plane_s &a = r.purlinSystem[0], &b = r.purlinSystem[1];
    if (off(a.origin->z, b.origin->z, kInLineTolerance) || off(a.x_point->z, b.x_point->z, kInLineTolerance) ||
        off(a.origin->y, b.origin->y, kInLineTolerance) || off(a.x_point->y, b.x_point->y, kInLineTolerance)) {
      qz_joint_message(kMsgRafterCleatNotInLine, 1);
      return false;
    }
  }
  return true;
}

// Step 15: the cleat welded to the rafter.
void WeldCleat(const qz_joint_s* joint, qz_weld_parameters_s& weld, int cleat, const qz_profile_data_s& cleatData) {
  SetCleatWeldAttributes(weld, 0, 10, 0, 6.0);
  qz_weld_position_s direction{};
  qz_welding_direction(cleatData.type == 5 ? kWeldDirectionMinusY : kWeldDirectionMinusZ, &direction);
  if (cleat > 0) qz_welding(joint->primary, 1, &cleat, &direction);
}

// The cleat position code of a cleat standing upright on the rafter (1 lies on it).
constexpr int kUprightCleat = 2;

// Step 16: the cleat record (read or built) and the cleat's bolts to the
// rafter. 0 after message 550 or 551.
int BoltCleatDown(RafterCleatRun& r, qz_joint_parameters_s& P, int cleat, int weldAndBolt) {
  int result = 1;
  const Overlap& row = r.overlap[0];
  char* name = ParamText<1364>(P);
  if (!name[0]) SetParamText<1364>(P, row.CleatNames[r.cls.cleatType]);
  const double width = ParamDouble<1016>(P), along = ParamDouble<1024>(P);
  Cleat record{};
  TableSource source;
  bool found = ReadCleatData(name, &record, &source) == 0;
  if (found && cleat > 0 && ParamInt<4>(P) == kUprightCleat) {
    // An upright cleat's rafter bolts pass through the tab the record outlines (with the joint's own spacing and
    // position when given): a tab that holds none of them (mirrored, or shifted by a stray field) is no cleat of
    // the table, and the joint goes on as without its row.
    Cleat asBuilt = record;
    if (!qz_unset(width)) asBuilt.FirstValue = width;
    if (!qz_unset(along)) asBuilt.ColumnBoltPosition = along;
    qz_profile_data_s profile{};
    qz_profile_data(cleat, &profile);
    if (OutlinesAPlate(asBuilt) && !TabHoldsHoles(asBuilt, source, name, RafterBoltHoles(asBuilt, profile.dims[2])))
      found = false;
  }
  if (!found) {
    record = Cleat{};
    record.FirstValue = (row.BoltDistance1 + row.BoltDistance2) * 2.0;
    record.ColumnBoltPosition = 35.0;
    record.ColumnBoltDiameter = row.BoltDiameter;
    record.ColumnBoltTolerance = DefaultTwoOrThree(row.BoltDiameter, QZ_DEFAULT_DOUBLE);
    if (qz_unset(width) && qz_unset(along)) {
      qz_joint_message(kMsgNoCleatRowNorBoltValues, 1);
      result = 0;
    }
  }
  if (!qz_unset(width)) record.FirstValue = width;
  if (!qz_unset(along)) record.ColumnBoltPosition = along;
  // An upright cleat takes its rafter bolts through the plate its table row outlines; with no row, or a row that
  // outlines no plate (no points, or no thickness), bolts at the built spacing would stand beside the upright leg,
  // through neither cleat nor rafter.
  if (cleat > 0 && (!found || !OutlinesAPlate(record)) && ParamInt<4>(P) == kUprightCleat) {
    if (found)
      ReportBadTable(source.path.c_str(), source.line,
                     "the row of %s outlines no plate for the upright cleat's rafter bolts: none made", name);
    qz_joint_message(kMsgCleatRafterBoltsFailed, 1);
    return 0;
  }
  if (cleat > 0 && CreateCleatRafterBolts(cleat, &record, r.joint, ParamText<2984>(P), ParamInt<44>(P), weldAndBolt, P)) {
    qz_joint_message(kMsgCleatRafterBoltsFailed, 1);
    result = 0;
  }
  return result;
}

// Step 18: the class bolt group on the purlin flanges.
void ClassBoltGroup(const RafterCleatRun& r, const qz_joint_parameters_s& P, const qz_screw_parameters_s& bolt) {
  const int ct = r.cls.connectType;
  const Overlap& row = r.overlap[0];
  const int partList[2] = {r.joint->secondary[0], r.count > 1 ? r.joint->secondary[1] : 0};
  double distances[2] = {};
  const double cantilever = ParamDouble<976>(P);
  if (ct == 14) {
    distances[0] = ParamDouble<984>(P);
    distances[1] = ParamDouble<992>(P);
  } else if (ct % 10 == 3 && !qz_unset(cantilever) && cantilever > kFlangeHoleCantilever) {
    if (row.Type == 2 || row.Type == 9) return;
    std::printf(" Flange Holes - Direct %d, Upside %d\n", r.sign, r.cls.upside);
    CreateFlangeHoles(ct, r.joint, P, bolt, r.purlinData[0], row, r.sign, r.cls.upside, r.special[0]);
    distances[0] = distances[1] = row.BoltDistance2 - cantilever;
  } else if (ct % 10 == 1) {
    distances[0] = distances[1] = row.BoltDistance1 + row.BoltDistance2;
  } else {
    return;
  }
  CreateCleatBoltGroup(ct, r.joint, partList[0], partList[1], bolt, r.purlinData[0], row, distances, r.sign,
                       r.cls.upside);
}

}  // namespace

int RafterCleatJoint(qz_joint_s* joint, qz_joint_parameters_s P, qz_screw_parameters_s bolt,
                     qz_weld_parameters_s weld) {
  int result = 1;
  if (joint->secondary_count > 2) {
    qz_joint_message(kMsgRafterCleatTooManyPurlins, 1);
    return 0;
  }
  std::snprintf(PurlinCleatState().UnsetNumberText, CR_NUMBERING_TEXT_SIZE, "%d", -2147483647);
  AddMarkPrefix(joint->texts20[1], CR_MARK_PREFIX_F);
  AddMarkPrefix(joint->texts20[2], CR_MARK_PREFIX_CR);

  RafterCleatRun r;
  r.joint = joint;
  r.count = joint->secondary_count > 1 ? 2 : 1;
  if (!ReadMembers(r, P)) return 0;
  if (!GetRafterConnectionType(joint, P, r.rafterSystem, r.purlinSystem, r.purlinData, r.overlap, &r.cls)) return 0;
  auto whole = [](const qz_plane_s& s) { return s.origin && s.x_point && s.y_point; };
  if (!whole(r.rafterSystem) || !whole(r.purlinSystem[0]) || (r.count == 2 && !whole(r.purlinSystem[1]))) return 0;
  SetWebPlane(r);
  if (!CheckInWebPlane(r)) return 0;

  const qz_plane_s& first = r.purlinSystem[0];
  r.isMiddle = std::fabs(first.origin->x) > kMiddleReach && std::fabs(first.x_point->x) > kMiddleReach ? 1 : 0;
  // Both ends of a single purlin far from the rafter on one side of it: it stops short of the rafter rather than
  // running over it, and the bolts the joint would put through it on the far side would stand in the air.
  if (r.count == 1 && StopsShortOnOneSide(ReachAlongX(first))) r.isMiddle = 0;
  const int ct = r.cls.connectType;
  if (!FitPurlinEndsAtRafter(ct, r.cls.cleatType, joint, &P, r.purlinData[0], r.purlinSystem, r.overlap[0], r.sign,
                             r.sizesDiffer, &r.isMiddle))
    return 0;

  qz_profile_data_s cleatData{};
  int directionUp = 0;
  const int cleat = CreateRafterCleat(joint, &P, r.purlinData[0], r.overlap[0], first, &cleatData, ct,
                                      r.cls.cleatType, &directionUp);

  SetRafterBoltDefaults(joint, P, &bolt, r.overlap[0]);
  CreateCleatPurlinBolts(ct, r.cls.cleatType, joint, bolt, r.purlinData[0], r.overlap[0], cleatData, cleat, r.sign,
                         r.cls.upside, r.isMiddle, r.special[0], directionUp);
  int boltIds[2] = {0, 0};
  if (ct == 14)
    CreateLapBolts(ct, joint, P, bolt, r.purlinData[0], r.overlap[0], boltIds, r.sign, r.cls.upside, r.special[0]);

  // Tested after the cleat stage has filled the cleat text from the row.
  const bool welded = ParamInt<12>(P) == 1;
  const int weldAndBolt = welded && r.overlap[0].Type == 2 && !ParamText<1364>(P)[0] ? 1 : 0;
  if (welded) WeldCleat(joint, weld, cleat, cleatData);
  if (!welded || weldAndBolt) result &= BoltCleatDown(r, P, cleat, weldAndBolt);

  ClassBoltGroup(r, P, bolt);
  if (ParamDouble<376>(P) > 0.0)
    result = CreateRafterCleatStays(r.overlap, joint, P, &weld, boltIds, r.cls.upside);
  return result;
}

#define QZ_DEFINE_RAFTER_CLEAT_ENTRY(n, noHeavyEndBay, dropBoltValues)                                   \
  int RafterCleatJoint##n(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s bolt, \
                          qz_weld_parameters_s weld) {                                                    \
    if (noHeavyEndBay) ParamDouble<744>(parameters) = 1.0;                                                \
    if (dropBoltValues) {                                                                                 \
      ParamInt<24>(parameters) = 0;                                                                       \
      ParamDouble<776>(parameters) = QZ_DEFAULT_DOUBLE;                                                   \
      ParamDouble<784>(parameters) = QZ_DEFAULT_DOUBLE;                                                   \
      ParamDouble<792>(parameters) = QZ_DEFAULT_DOUBLE;                                                   \
      ParamInt<40>(parameters) = QZ_DEFAULT;                                                              \
    }                                                                                                     \
    return RafterCleatJoint(joint, parameters, bolt, weld);                                               \
  }
QZ_RAFTER_CLEAT_JOINTS(QZ_DEFINE_RAFTER_CLEAT_ENTRY)
#undef QZ_DEFINE_RAFTER_CLEAT_ENTRY
