// Bolts placed by the holes a member already has.
#include "applications/qelm-ron/common/hole_bolts.h"

#include <cmath>

#include "applications/qelm-ron/common/bolt_group_changes.h"
#include "applications/qelm-ron/common/bolt_groups.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"

namespace {

constexpr double kGaugeMerge = 1.01;  // two gauges closer than this are one line
// Largest distance from P.x, from a gauge or from the wanted z at which the web-bolt and
// flange-bolt searches still take a hole to be at that place; the gauge-line search uses
// kGaugeMerge instead.
constexpr double kHoleAcross = 0.5;
constexpr double kSameDiameter = 0.1;

// With one line the callers place their bolts at gauges[0] only: 40 and 40.5 differ by 0.5 and
// give one bolt at 40.
int GaugeLines(const double gauges[2]) { return std::fabs(gauges[0] - gauges[1]) < kGaugeMerge ? 1 : 2; }

// One marked web bolt through the part, from (P.x, gauge, P.z) toward the
// member's axis by P.y, in the member's system (the current plane).
void MarkedWebBolt(int layoutPart, int throughPart, const geo_point_s* P, double gauge, double diameter, double slot1,
                   double slot2, const char* standard) {
  // P.y is a length here, not a place: with gauge 40 and P.y 50 the line runs from y 40 to y -10.
  // It must not be 0, which would put both points in one place.
  geo_point_s *p0 = nullptr, *p1 = nullptr;
  qz_point(&p0, P->x, gauge, P->z);
  qz_point_add(&p1, p0, 0, -P->y, 0);
  qz_screw_parameters_s bolt{};
  // This record only feeds the grid layout; the bolt's own diameter is the one handed to
  // qz_screw_attributes.
  InitBoltRecord(&bolt, 16.0);
  qz_screw_positions_s grid = LayoutGridPositions(layoutPart, &bolt);
  // qz_screws is given no position code, size or slot, so both settings calls have to come before
  // it.
  qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationHI, 0.0, kDepthMI, 0.0);
  qz_screw_attributes("M", diameter, 50.0, standard, 0.0, QZ_DEFAULT, slot1, slot2, QZ_DEFAULT, kMarkedBoltKind, 0.0,
                      QZ_DEFAULT);
  qz_screws(p0, p1, 1, &throughPart, grid);
}

}  // namespace

void CreateWebBoltsWhereNoHole(int member, const geo_point_s* P, double diameter, double slot1, double slot2,
                               const double gauges[2]) {
  if (!P || !gauges) return;
  CrWorkPlaneKeeper keep;
  // The coordinates of P follow the work plane, so they must not be read before this call. The
  // keeper is made first so that it holds the caller's plane and not the member's.
  SetPlaneToPart(member);
  HoleRecord holes[kHoleListSize];
  const int n = CollectMarkedWebHoles(member, P->x, kHoleAcross, 'W', holes);
  bool holed[2] = {false, false};
  for (int i = 0; i < n; ++i) {
    if (!IsWithinTolerance(diameter, holes[i].diameter, kSameDiameter)) continue;
    // Separate lines lie at least 1.01 apart, so no hole is within 0.5 of both. With gauges 30 and
    // -40 and a hole of the wanted diameter at y -40, holed[1] is set and only the bolt at 30 is
    // made.
    if (IsWithinTolerance(gauges[0], holes[i].y, kHoleAcross))
      holed[0] = true;
    else if (IsWithinTolerance(gauges[1], holes[i].y, kHoleAcross))
      holed[1] = true;
  }
  for (int i = 0; i < GaugeLines(gauges); ++i)
    if (!holed[i]) MarkedWebBolt(member, member, P, gauges[i], diameter, slot1, slot2, "4.6XOX");
}

void CreateWebHolesWhereNoHole(int member, const geo_point_s* P, double slot1, double slot2, const double gauges[2]) {
  // The 0.0 is also the diameter looked for, so a marked hole of diameter 12 on the line does not
  // hold back a hole of diameter 0.
  CreateWebBoltsWhereNoHole(member, P, 0.0, slot1, slot2, gauges);
}

void CreateMarkedGaugeBolts(int part_id, int member, const geo_point_s* P, const double gauges[2], const int kinds[2],
                            const char* standard, double diameter) {
  if (!P || !gauges || !kinds) return;
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(member);
  // Existing holes are not looked for and the gauges are not merged: 30 and 30.5, both of kind
  // 100000, give two bolts. The grid is laid out for the member, but the bolt goes through part_id
  // alone.
  for (int i = 0; i < 2; ++i)
    if (kinds[i] == kMarkedBoltKind) MarkedWebBolt(member, part_id, P, gauges[i], diameter, 0.0, 0.0, standard);
}

int JoinExistingGaugeHoles(int member, int holeCount, const HoleRecord* holes, double gauge, int kind, int partCount,
                           const int* parts, double diameter, const char* standard) {
  if (!holes) return 0;
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(member);
  int used = 0;
  for (int i = 0; i < holeCount && i < kHoleListSize; ++i) {
    if (!IsWithinTolerance(gauge, holes[i].y, kGaugeMerge)) continue;
    BoltGroupRecord group;
    ReadBoltGroup(holes[i].group, &group);
    // A marked bolt only needs a hole on the line, so a group of another kind counts as used too,
    // and no parts are added. Marked 12 wanted 16 becomes 16; an ordinary 16 wanted 20 stays 16.
    if (kind == kMarkedBoltKind) {
      used = 1;
      if (group.kind == kMarkedBoltKind && diameter > group.diameter) ResizeBolt(holes[i].group, diameter);
    } else if (diameter == group.diameter) {
      // The loop goes on after a match, so each further hole on the line with this diameter has
      // the parts added to its group as well.
      AddPartsToBoltGroupCr(holes[i].group, kind, partCount, parts, standard);
      used = 1;
    }
  }
  return used;
}

void CreateGaugeLineBolts(int member, const geo_point_s* P, const double gauges[2], const int kinds[2], int partCount,
                          const int* parts, const char* standard, double diameter, double packerTolerance,
                          const char* packerCode, int optionValue, int flag) {
  if (!P || !gauges || !kinds) return;
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(member);
  HoleRecord holes[kHoleListSize];
  // Read once before the loop, so a group made for the first gauge is not taken for an existing
  // hole at the second.
  const int n = CollectPartHolesCr(member, P->x, kGaugeMerge, 'W', holes, -1, 0);
  for (int i = 0; i < GaugeLines(gauges); ++i) {
    if (JoinExistingGaugeHoles(member, n, holes, gauges[i], kinds[i], partCount, parts, diameter, standard)) continue;
    CreateMemberBoltGroup(member, P, gauges[i], kinds[i], partCount, parts, standard, diameter, packerTolerance,
                          packerCode, optionValue, flag);
  }
}

void AddGaugeLineBolts(int member, const geo_point_s* P, const double gauges[2], const int kinds[2], int partCount,
                       const int* parts, const char* standard, double diameter, double packerTolerance,
                       const char* packerCode) {
  CreateGaugeLineBolts(member, P, gauges, kinds, partCount, parts, standard, diameter, packerTolerance, packerCode,
                       QZ_DEFAULT, 0);
}

void CreateFlangeBoltsOrJoinHole(int member, const geo_point_s* P, double flangeWidth, qz_screw_parameters_s bolt,
                                 int partCount, const int* parts, const char* standard) {
  if (!P) return;
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(member);
  HoleRecord holes[kHoleListSize];
  const int n = CollectPartHolesCr(member, P->x, kHoleAcross, 'F', holes, -1, 0);
  const int kind = BoltKind(&bolt);
  for (int i = 0; i < n; ++i) {
    // Negative y means the bottom flange. With P.z 0 and an offset of 34, a hole at z 34 matches
    // and one at z 0 does not.
    if (!(holes[i].y < 0) || !IsWithinTolerance(P->z + qz_screw_w_offset(&bolt), holes[i].z, kHoleAcross)) continue;
    if (kind != kMarkedBoltKind) AddPartsToBoltGroupCr(holes[i].group, kind, partCount, parts, standard);
    // A marked bolt ends here too: the hole it would make is already there.
    return;
  }
  geo_point_s *p0 = nullptr, *p1 = nullptr;
  // The record's offset is not added to P.z here; it comes in with the grid laid out from the
  // record.
  qz_point(&p0, P->x, -flangeWidth / 2, P->z);
  qz_point_add(&p1, p0, 60, 0, 0);
  qz_screw_attributes(BoltSizeType(&bolt), qz_screw_diameter(&bolt), 120.0, standard, BoltTolerance(&bolt),
                      BoltAssemblyType(&bolt), BoltSlot1(&bolt), BoltSlot2(&bolt), QZ_DEFAULT, kind,
                      BoltOtherLength(&bolt), BoltThreadIn(&bolt));
  qz_position(0.0, 0.0, kInPlaneRE, 0.0, kRotationOB, 0.0, kDepthHI, 0.0);
  qz_screw_positions_s grid = LayoutGridPositions(member, &bolt);
  BoltPartList list;
  // The member goes in first, so it keeps its place when the list is full: of 25 parts given, 19
  // fit after it. A null parts pointer leaves the member alone.
  list.Add(member, "CreateFlangeBoltsOrJoinHole");
  if (kind != kMarkedBoltKind)
    for (int i = 0; parts && i < partCount; ++i) list.Add(parts[i], "CreateFlangeBoltsOrJoinHole");
  qz_screws(p0, p1, list.count, list.ids, grid);
}
