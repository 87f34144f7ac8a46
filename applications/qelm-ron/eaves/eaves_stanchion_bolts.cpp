// The eaves stanchion joint's bolt groups; see eaves_stanchion_bolts.h.
#include "applications/qelm-ron/eaves/eaves_stanchion_bolts.h"

#include <cstring>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/eaves/eaves_host_codes.h"
#include "geometry/geo_extrema.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"

namespace {

constexpr int kBoltGroupValue = 99;
constexpr double kDiameter = 16.0;
constexpr double kCleatBoltLength = 100.0;
constexpr double kColumnSpacing = 100.0;
constexpr double kFirstColumn = 25.0;
constexpr double kSecondColumn = 125.0;

// The group defaults of 16 mm bolts with rows across (byte 0) and columns
// along (byte 4) the bolt line.
qz_screw_parameters_s BaseRecord(int rows, int columns) {
  qz_screw_parameters_s r;
  std::memset(&r, 0, sizeof r);
  InitBoltRecord(&r, kDiameter);
  qz_screw_nw(&r) = rows;
  qz_screw_nb(&r) = columns;
  return r;
}

double& RowOffset(qz_screw_parameters_s& r) { return qz_screw_w_offset(&r); }    // byte 88
double& StartOffset(qz_screw_parameters_s& r) { return qz_screw_b_offset(&r); }  // byte 96

// One group: positions by the record on placingPart, the record's bolt
// settings with the given length, standard and structure, the start offset
// along the line and the rotation, then the bolts along p1-p2.
void CreateGroup(qz_screw_parameters_s& r, int placingPart, double length, const char* standard, int structure,
                 int rotation, geo_point_s* p1, geo_point_s* p2, int count, const int* parts) {
  qz_screw_positions_s grid{};
  qz_screw_placing(kPlacingType, placingPart, 0, &r, nullptr, &grid, QZ_DEFAULT_DOUBLE);
  qz_screw_attributes(BoltSizeType(&r), BoltDiameterOf(r), length, standard, BoltToleranceOf(r), BoltAssemblyType(&r),
                      BoltSlot1Of(r), BoltSlot2Of(r), kBoltGroupValue, structure, BoltOtherLength(&r),
                      BoltThreadIn(&r));
  qz_position(StartOffset(r), 0.0, 0, 0.0, rotation, 0.0, 0, 0.0);
  qz_bolts(p1, p2, count, parts, grid);
}

// The parts of one column of the cleat-to-beam bolts: a beam and the cleat,
// or the cleat alone (0 for beam).
struct Column {
  int beam;
  int cleat;
};

// A vertical then a flange group of one column. The cleat alone gets holes
// in the flange standard; verticalStructure is the vertical group's value
// when a beam is bolted.
void BoltColumn(qz_screw_parameters_s& r, const Column& column, int eaves1, int verticalStructure, double d,
                const char* vertBoltStd, const char* flangeUserBolt, bool type27, geo_point_s* p1, geo_point_s* p2) {
  const int parts[2] = {column.beam, column.cleat};
  const bool alone = column.beam == 0;
  const int* list = alone ? parts + 1 : parts;
  const int count = alone ? 1 : 2;
  RowOffset(r) = EavesVerticalRowOffset(d, type27);
  CreateGroup(r, eaves1, kCleatBoltLength, alone ? flangeUserBolt : vertBoltStd,
              alone ? kMarkedBoltKind : verticalStructure, kRotationHI, p1, p2, count, list);
  RowOffset(r) = EavesFlangeRowOffset(vertBoltStd, type27);
  CreateGroup(r, eaves1, kCleatBoltLength, flangeUserBolt, alone ? kMarkedBoltKind : BoltKind(&r), kRotationOB, p1, p2,
              count, list);
}

}  // namespace

double EavesVerticalRowOffset(double d, bool type27) { return (type27 ? 67.5 : 30.0) - d; }

double EavesFlangeRowOffset(const char* vertBoltStd, bool type27) {
  const double offset = type27 ? 37.0 : 57.0;
  return vertBoltStd && std::strstr(vertBoltStd, "CSK") ? offset - 5.0 : offset;
}

void BoltEavesCleat(int cleat, int eaves1, int eaves2, geo_point_s* p1, geo_point_s* p2, const qz_joint_s*,
                    const char* vertBoltStd, const char* flangeUserBolt, bool type27) {
  qz_profile_data_s cleatProfile{};
  qz_profile_data(cleat, &cleatProfile);
  const double d = cleatProfile.dims[0];
  qz_screw_parameters_s r = BaseRecord(1, 2);
  r.lb[1] = kColumnSpacing;  // byte 944
  StartOffset(r) = kFirstColumn;

  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(eaves1);
  geo_extrema_s box{};
  qz_part_extrema(eaves1, &box);
  const bool p1Inside = box.xmin < p1->x && p1->x < box.xmax;
  const bool p2Inside = box.xmin < p2->x && p2->x < box.xmax;

  if (eaves2 == 0 && p1Inside && p2Inside) {
    BoltColumn(r, {eaves1, cleat}, eaves1, QZ_DEFAULT, d, vertBoltStd, flangeUserBolt, type27, p1, p2);
    return;
  }
  // One column per group, each on the beam on its side of the stanchion.
  qz_screw_nb(&r) = 1;
  r.lb[1] = 0.0;
  const Column first = p1Inside ? Column{eaves1, cleat} : Column{eaves2, cleat};
  BoltColumn(r, first, eaves1, BoltKind(&r), d, vertBoltStd, flangeUserBolt, type27, p1, p2);
  StartOffset(r) = kSecondColumn;
  const Column second = p1Inside ? Column{eaves2, cleat} : Column{eaves1, cleat};
  BoltColumn(r, second, eaves1, BoltKind(&r), d, vertBoltStd, flangeUserBolt, type27, p1, p2);
}

void BoltCleatPlateToStanchion(geo_point_s* p1, geo_point_s* p2, int stanchion, int eaves1, int cleat,
                               const qz_joint_s* joint) {
  qz_screw_parameters_s r = BaseRecord(2, 2);
  StartOffset(r) = 30.0;
  r.lw[1] = 70.0;   // byte 136
  r.lb[1] = 100.0;  // byte 944
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(eaves1);
  qz_profile_data_s stanchionProfile{};
  qz_profile_data(stanchion, &stanchionProfile);
  const double length = 2.0 * (stanchionProfile.dims[3] + 20.0);  // flange thickness at byte 40
  const int parts[2] = {stanchion, cleat};
  CreateGroup(r, cleat, length, joint ? JointBoltStandard(joint) : "", QZ_DEFAULT, kRotationHI, p1, p2, 2, parts);
}
