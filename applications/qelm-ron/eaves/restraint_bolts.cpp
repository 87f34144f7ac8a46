// The restraint bolt groups; see restraint_bolts.h.
#include "applications/qelm-ron/eaves/restraint_bolts.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "applications/qelm-ron/common/backmark_tables.h"
#include "applications/qelm-ron/common/bolt_group_changes.h"
#include "applications/qelm-ron/common/bolt_groups.h"
#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/part_holes.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/eaves/eaves_host_codes.h"
#include "applications/qelm-ron/eaves/member_gauges.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_bolt_layout.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"

namespace {

constexpr double kHoleTolerance = 0.5;
constexpr double kGaugeBoltLength = 120.0;
constexpr double kFactoryHoleLength = 50.0;
constexpr double kFlangeBoltLength = 40.0;
constexpr double kPackerBoltLength = 50.0;
constexpr double kStrutHoleDiameter = 12.0;
constexpr double kStrutHoleClearance = 2.0;  // the factory hole over its bolt
constexpr double kStrutSearchHeight = 50.0;
constexpr int kWideEavesType = 22;
constexpr char kFactoryFit[] = "FACTORY_FIT";
constexpr char kFactoryAssembled[] = "Factory Assembled";
constexpr int kNoPart = 9999;
constexpr int kBoltTextSize = 80;

double& FlangeLevel(qz_screw_parameters_s* s) { return s->doubles[5]; }  // byte 88

// The restraint record of the diameter, its layout on the member, the
// current bolt attributes of the length and kind, position with the rotation.
qz_screw_positions_s PrepareGroup(qz_screw_parameters_s* record, int member, double length, const char* standard,
                                  int kind) {
  qz_screw_positions_s grid{};
  qz_screw_placing(kPlacingType, member, 0, record, nullptr, &grid, QZ_DEFAULT_DOUBLE);
  qz_screw_attributes(BoltSizeType(record), BoltDiameterOf(*record), length, standard, BoltToleranceOf(*record),
                      BoltAssemblyType(record), BoltSlot1Of(*record), BoltSlot2Of(*record), QZ_DEFAULT, kind,
                      BoltOtherLength(record), BoltThreadIn(record));
  return grid;
}

qz_screw_parameters_s RestraintBoltRecord(double diameter) {
  qz_screw_parameters_s record;
  std::memset(&record, 0, sizeof record);
  SetRestraintBoltDefaults(&record);
  qz_screw_diameter(&record) = diameter;
  return record;
}

// The member followed by the parts.
std::vector<int> WithMember(int member, int partCount, const int* parts) {
  std::vector<int> list{member};
  for (int i = 0; parts && i < partCount; ++i) list.push_back(parts[i]);
  return list;
}

// The gauge line's bolt line from (x, gauge, z) by -y across.
void GaugeLine(const geo_point_s* point, double gauge, geo_point_s** p1, geo_point_s** p2) {
  qz_point(p1, point->x, gauge, point->z);
  qz_point_add(p2, *p1, 0.0, -point->y, 0.0);
}

}  // namespace

void SetRestraintBoltDefaults(qz_screw_parameters_s* bolt) {
  if (!bolt) return;
  qz_screw_nw(bolt) = 1;
  qz_screw_nb(bolt) = 1;
  qz_screw_lwtyp(bolt) = 2;
  qz_screw_lbtyp(bolt) = 1;
  BoltAssemblyType(bolt) = QZ_DEFAULT;
  BoltKind(bolt) = kOrdinaryBoltKind;
  BoltThreadIn(bolt) = QZ_DEFAULT;
  qz_screw_diameter(bolt) = 16.0;
  BoltSlot1(bolt) = 0.0;
  BoltSlot2(bolt) = 0.0;
  BoltTolerance(bolt) = 2.0;
  BoltOtherLength(bolt) = 0.0;
  qz_screw_w_offset(bolt) = 0.0;
  qz_screw_b_offset(bolt) = 0.0;
  bolt->lw[1] = 0.0;  // byte 136
  bolt->lb[1] = 0.0;  // byte 944
  bolt->rw[1] = 0.0;  // byte 1752
  bolt->rb[1] = 0.0;  // byte 1776
  std::strcpy(BoltSizeType(bolt), "M");
}

bool OneBoltLine(double upperGauge, double lowerGauge) { return std::fabs(upperGauge - lowerGauge) < kHoleTolerance; }

int GaugeLineKinds(double upperGauge, double lowerGauge, const int structure[2], int kinds[2]) {
  kinds[0] = structure[0];
  kinds[1] = structure[1];
  if (!OneBoltLine(upperGauge, lowerGauge)) return 2;
  if (kinds[1] != kMarkedBoltKind) kinds[0] = kinds[1];
  return 1;
}

void BoltAtGaugeLines(int member, const geo_point_s* point, double upperGauge, double lowerGauge,
                      const int structure[2], int partCount, const int* parts, const char* standard, double diameter) {
  if (!point || !structure) return;
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(member);
  HoleRecord holes[kHoleListSize];
  const int n = CollectPartHoles(member, point->x, kHoleTolerance, 'W', holes);
  const double gauges[2] = {upperGauge, lowerGauge};
  int kinds[2];
  const int lines = GaugeLineKinds(upperGauge, lowerGauge, structure, kinds);
  int joined = 0;  // the group that took the parts on the upper line
  for (int line = 0; line < lines; ++line) {
    const int kind = kinds[line];
    const HoleRecord* hole = nullptr;
    for (int i = 0; i < n && !hole; ++i)
      if (std::fabs(holes[i].y - gauges[line]) < kHoleTolerance) hole = &holes[i];
    if (hole) {
      // A group with a bolt on each line (a sleeve's) takes the parts once, not twice.
      if (kind != kMarkedBoltKind && hole->group != joined) {
        AddPartsToBoltGroup(hole->group, kind, partCount, parts, standard);
        joined = hole->group;
      }
      continue;
    }
    geo_point_s *p1 = nullptr, *p2 = nullptr;
    GaugeLine(point, gauges[line], &p1, &p2);
    qz_screw_parameters_s record = RestraintBoltRecord(diameter);
    const qz_screw_positions_s grid = PrepareGroup(&record, member, kGaugeBoltLength, standard, kind);
    qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationHI, 0.0, kDepthMI, 0.0);
    if (kind == kMarkedBoltKind) {
      qz_screws(p1, p2, 1, &member, grid);
      continue;
    }
    const std::vector<int> list = WithMember(member, partCount, parts);
    qz_screws(p1, p2, static_cast<int>(list.size()), list.data(), grid);
    BoltPackerPlates(static_cast<int>(list.size()), list.data(), &record, p1, p2, grid, standard, QZ_DEFAULT, kind,
                     kPackerBoltLength);
  }
}

void BoltFactoryLines(int part, int member, const geo_point_s* point, double upperGauge, double lowerGauge,
                      const int structure[2], int, const int*, const char* standard, double diameter, int) {
  if (!point || !structure) return;
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(member);
  const double gauges[2] = {upperGauge, lowerGauge};
  int kinds[2];
  const int lines = GaugeLineKinds(upperGauge, lowerGauge, structure, kinds);
  for (int line = 0; line < lines; ++line) {
    if (kinds[line] != kMarkedBoltKind) continue;
    geo_point_s *p1 = nullptr, *p2 = nullptr;
    GaugeLine(point, gauges[line], &p1, &p2);
    qz_screw_parameters_s record = RestraintBoltRecord(diameter);
    const qz_screw_positions_s grid = PrepareGroup(&record, member, kFactoryHoleLength, standard, kMarkedBoltKind);
    qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationHI, 0.0, kDepthMI, 0.0);
    qz_screws(p1, p2, 1, &part, grid);
  }
}

void BoltFlangePair(int member, const geo_point_s* start, double pitch, double depth, qz_screw_parameters_s bolt,
                    int partCount, const int* parts, const char* standard) {
  if (!start || !(pitch > 0.0)) return;
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(member);
  const double level = start->z + FlangeLevel(&bolt);
  const int kind = BoltKind(&bolt);
  for (double x = start->x - pitch / 2; x < start->x + pitch; x += pitch) {
    HoleRecord holes[kHoleListSize];
    const int n = CollectPartHoles(member, x, kHoleTolerance, 'F', holes);
    const HoleRecord* hole = nullptr;
    for (int i = 0; i < n && !hole; ++i)
      if (holes[i].y < 0 && std::fabs(holes[i].z - level) < kHoleTolerance) hole = &holes[i];
    if (hole) {
      if (kind != kMarkedBoltKind) AddPartsToBoltGroup(hole->group, kind, partCount, parts, standard);
      continue;
    }
    geo_point_s *p1 = nullptr, *p2 = nullptr;
    qz_point(&p1, x, -depth / 2, start->z);
    qz_point_add(&p2, p1, pitch, 0.0, 0.0);
    qz_screw_parameters_s record = bolt;
    const qz_screw_positions_s grid = PrepareGroup(&record, member, kFlangeBoltLength, standard, kind);
    qz_position(0.0, 0.0, kInPlaneRE, 0.0, kRotationOB, 0.0, kDepthHI, 0.0);
    const std::vector<int> list =
        kind == kMarkedBoltKind ? std::vector<int>{member} : WithMember(member, partCount, parts);
    qz_screws(p1, p2, static_cast<int>(list.size()), list.data(), grid);
  }
}

double EavesFlangeBoltDiameter(const qz_profile_data_s& profile) {
  return profile.type == kWideEavesType ? 16.0 : 12.0;
}
double EavesFlangeBoltPitch(const qz_profile_data_s& profile) { return profile.type == kWideEavesType ? 86.0 : 75.0; }
double EavesFlangeBoltShift(const qz_profile_data_s& profile) { return profile.type == kWideEavesType ? 0.0 : 23.0; }

void BoltEavesStiffener(int eaves, qz_profile_data_s profile, const geo_point_s* stiffenerPoint, int stiffener,
                        double stiffenerDepth, double, int strut, RestraintSystem member, double bottomFlangeBack,
                        const char* standard) {
  if (!stiffenerPoint || !member.origin || !member.xPoint || !member.yPoint) return;
  CrWorkPlaneKeeper keeper;
  qz_screw_parameters_s record = RestraintBoltRecord(EavesFlangeBoltDiameter(profile));
  SetPlaneFromPoints(member.origin, member.xPoint, member.yPoint);
  const double depth = profile.dims[0], width = profile.dims[1];
  geo_point_s* search = nullptr;
  qz_point(&search, stiffenerPoint->x + EavesFlangeBoltShift(profile), member.origin->y - depth / 2,
           member.origin->z - width / 2);
  const double pitch = EavesFlangeBoltPitch(profile);
  // The stiffener's lower flange lies under the member's bottom flange, and the member's flange bolts below pass
  // through both: its holes are drilled on them, at the member's flange back mark from the search point (the
  // stiffener is drawn along the member's x, so its system's z runs as the member's). Measured from the
  // stiffener's own face by its back mark, they moved with the face the stiffener stands on (the web's inner face,
  // or 6 behind its outer face where the purlin lies behind the web), while the bolts stay on the member's gauge:
  // no one back mark serves both faces, and on the sample's they lay 18.2 and 26 mm off the bolts, which ran
  // through the stiffener undrilled.
  if (stiffener) {
    BoltKind(&record) = kMarkedBoltKind;
    BoltSlot1(&record) = 0.0;
    BoltSlot2(&record) = 6.0;
    FlangeLevel(&record) = bottomFlangeBack;
    BoltFlangePair(stiffener, search, pitch, stiffenerDepth, record, 0, nullptr, standard);
  }
  BoltKind(&record) = kOrdinaryBoltKind;
  BoltSlot1(&record) = 0.0;
  BoltSlot2(&record) = 0.0;
  FlangeLevel(&record) = bottomFlangeBack;
  BoltFlangePair(eaves, search, pitch, depth, record, strut ? 1 : 0, strut ? &strut : nullptr, standard);
}

int SetStrutFactoryFit(int strut, const int cleats[2], const char* standard, int factory) {
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(strut);
  char text[kBoltTextSize] = {};
  const bool hasFit = qz_get_attribute_string(kFactoryFit, strut, text, sizeof text) != 0;
  int structure[2] = {kOrdinaryBoltKind, kOrdinaryBoltKind};
  if (factory == 1) {
    structure[0] = structure[1] = kMarkedBoltKind;
    if (hasFit)
      qz_update_attribute_string(kFactoryFit, strut, kFactoryAssembled);
    else
      qz_insert_attribute_string(kFactoryFit, strut, kFactoryAssembled);
  } else if (hasFit) {
    qz_delete_attribute_string(kFactoryFit, strut);
  }
  geo_extrema_s box{};
  qz_part_extrema(strut, &box);
  double top = 0.0, bottom = 0.0, topFlange = 0.0, bottomFlange = 0.0, depth = 0.0;
  GetMemberGauges(strut, &top, &bottom, &topFlange, &bottomFlange, &depth);
  qz_plane_s system{};
  qz_part_coord_system(strut, &system);
  const double half = (system.x_point->x - system.origin->x) / 2;
  for (int k = 0; cleats && k < 2; ++k) {
    // Each cleat is read through the union that joined it to the strut: the host answers a union with its object,
    // which holds the cleat as it was. A union that failed (0) names no cleat to measure from: no hole there.
    qz_part_info_s info;
    std::memset(&info, 0, sizeof info);
    if (cleats[k] <= 0 || !qz_select_part(cleats[k], &info)) continue;
    qz_plane_s cleat{};
    if (!qz_part_coord_system(cleats[k], &cleat) || !cleat.origin) continue;
    char profile[kBoltTextSize] = {};
    qz_part_info_text(&info, QZ_PART_INFO_PROFILE, 62, profile, sizeof profile);
    MemberBackMark marks{};
    ReadBackmarks(profile, &marks);
    const double length = qz_part_info_double(&info, 352);
    const double x = half > cleat.origin->x ? cleat.origin->x - length / 2 + marks.BackMarks[2]
                                            : cleat.origin->x + length / 2 - marks.BackMarks[2];
    // A cleat that lies across the strut rather than along it (type 8's foot under the eaves member) puts the
    // hole its length measures beyond the strut's end, where it would drill nothing: no hole there.
    const double radius = (kStrutHoleDiameter + kStrutHoleClearance) / 2;
    if (ClearlyBelow(x - radius, system.origin->x) || BeyondRounding(x + radius, system.x_point->x)) continue;
    geo_point_s* search = nullptr;
    qz_point(&search, x, kStrutSearchHeight, box.zmin);
    const int none = kNoPart;
    BoltAtGaugeLines(strut, search, top, bottom, structure, 0, &none, standard, kStrutHoleDiameter);
  }
  return 1;
}
