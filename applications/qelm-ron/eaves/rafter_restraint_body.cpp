// The Ternik rafter restraint body; see restraint_bodies.h.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/eaves/eaves_host_codes.h"
#include "applications/qelm-ron/eaves/member_gauges.h"
#include "applications/qelm-ron/eaves/restraint_bodies.h"
#include "applications/qelm-ron/eaves/restraint_bolts.h"
#include "applications/qelm-ron/eaves/restraint_data.h"
#include "applications/qelm-ron/eaves/restraint_geometry.h"
#include "applications/qelm-ron/eaves/restraint_parts.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt_layout.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"

namespace {

constexpr int kRafterType = 9;
constexpr int kRafterTextSize = 80;
constexpr double kRafterBoltDiameter = 16.0;
constexpr double kRafterHoleClearance = 2.0;  // the bolts' hole over their diameter
constexpr double kThirdCleatReach = 120.0;
constexpr double kThirdCleatDepthAllowance = 8.0;
constexpr double kRafterBoltLength = 50.0;
constexpr double kRafterBoltOffset = 38.0;
constexpr double kRafterBoltRows[2] = {30.0, 90.0};

bool Plain(const qz_profile_data_s& p) { return p.type == kZType || p.type == kCType; }

// One member as the restraint sees it: its gauges and depth, the hole, and the
// part whose system and profile stand for it (its sleeve when it has one).
struct Side {
  double top = 0, bottom = 0, topFlange = 0, bottomFlange = 0, depth = 0;
  int frame = 0;
  qz_profile_data_s profile{};
  RestraintSystem system{};
  geo_point_s* hole = nullptr;
  int group = 0;
  double spacing() const { return top - bottom; }
};

// The member's side: through the sleeve at its two holes when it is of
// neither plain type, else from its gauges; 0 or the failure result.
int FindSide(int member, const geo_point_s* at, double tolerance, bool bottomPoint, Side* s) {
  qz_profile_data(member, &s->profile);
  s->frame = member;
  if (!Plain(s->profile)) {
    int sleeve = 0;
    if (!FindSleeveHolePair(member, at, tolerance, &s->top, &s->bottom, &sleeve, &s->hole, &s->group))
      return kRestraintNoSleeve;
    s->frame = sleeve;
    qz_profile_data(sleeve, &s->profile);
    s->depth = s->profile.dims[0];
    s->system = RestraintSystemOf(sleeve);
    SetPlaneToPart(sleeve);
    return 0;
  }
  if (GetMemberGauges(member, &s->top, &s->bottom, &s->topFlange, &s->bottomFlange, &s->depth, kRafterBoltDiameter,
                      kRafterBoltDiameter + kRafterHoleClearance) != 0)
    return kRestraintNoGauges;
  s->system = RestraintSystemOf(member);
  geo_point_s* setting = nullptr;
  qz_point(&setting, at->x, bottomPoint ? s->bottom : at->y, 0.0);
  FindWebHole(member, setting, tolerance, s->top, s->bottom, &s->hole, &s->group);
  return 0;
}

bool FarFace(int zDir, const qz_profile_data_s& p) {
  return (zDir == -1 && p.type == kZType) || (zDir == 1 && p.type == kCType);
}

}  // namespace

int TernikRafterRestraint(int eaves, int purlin, const geo_point_s* pick, const double* referenceX,
                          int attributeObject, int type, RestraintStrutTexts texts, int partAttribute, int rafter) {
  if (!pick || !referenceX) return kRestraintNoGauges;
  CrWorkPlaneKeeper saved;
  const RestraintSystem purlinOwn = RestraintSystemOf(purlin), eavesOwn = RestraintSystemOf(eaves);
  SetPlaneToPart(purlin);
  char boltGrade[kRafterTextSize] = {};
  qz_get_attribute_string("boltgrade", attributeObject, boltGrade, sizeof boltGrade);

  Side p, e;
  if (const int r = FindSide(purlin, pick, kRafterBoltDiameter, false, &p)) return r;
  // A plain second member's lines are taken from its tables below, after the purlin cleat is made: a row whose
  // lines miss its web or flange is refused here, before anything is made.
  qz_profile_data_s eavesProfile{};
  qz_profile_data(eaves, &eavesProfile);
  if (Plain(eavesProfile) && GetMemberGauges(eaves, &e.top, &e.bottom, &e.topFlange, &e.bottomFlange, &e.depth,
                                             kRafterBoltDiameter, kRafterBoltDiameter + kRafterHoleClearance) != 0)
    return kRestraintNoGauges;
  char strutProfile[kRestraintFieldSize] = {};
  char cleatProfile[2][kRestraintFieldSize] = {};
  int Double = 0;
  double endDistance = 0, backMark = 0, strutOffset = 0, deltaX[3] = {};
  if (ReadRestraintData("TERNIK_Restraint.dat", p.depth, type, kRestraintRows, strutProfile, cleatProfile, &Double,
                        &endDistance, &backMark, &strutOffset, deltaX) != 0)
    return kRestraintNoRow;
  const int purlinSide = p.hole->y > 0 ? -1 : 1;
  int purlinZDir = 0;
  double zShift = 0.0;
  if (FindPartFaceAlongZ(purlin, p.hole->x, p.hole->y, eavesOwn.origin->z, &purlinZDir, &zShift) != 0)
    return kRestraintNoFace;
  p.hole->z = zShift;
  qz_line_s cleatLine{};
  double cleatThickness = 0.0;
  int cleatId[2] = {0, 0};
  // This body bolts the strut on both of the purlin's lines whatever the row's Double says (it marks no line), so
  // its cleat spans the gauge spacing, as the Mordax range's does: shortened to the strut offset, the far line's
  // bolt missed the strut by 48 mm.
  cleatId[1] = CreateRestraintCleat(1, cleatProfile[1], p.hole, 0, endDistance, backMark, strutOffset, zShift,
                                    purlinZDir, purlinSide, referenceX, p.spacing(), &cleatLine, &cleatThickness, 0);
  const double purlinEndOffset = deltaX[1];
  double shift = FarFace(purlinZDir, p.profile) ? purlinZDir * (deltaX[2] - purlinEndOffset) : 0.0;
  qz_line_s connectLine{};
  qz_point_add(&connectLine.p1, cleatLine.p1, 0.0, purlinSide * strutOffset, shift);

  // The second member.
  SetPlaneToPart(eaves);
  geo_point_s* setting = nullptr;
  qz_point(&setting, pick->x, p.bottom, 0.0);
  if (const int r = FindSide(eaves, setting, 0.5, true, &e)) return r;
  const int eavesSide = 1;
  int eavesZDir = 0;
  if (FindPartFaceAlongZ(eaves, e.hole->x, e.hole->y, purlinOwn.origin->z, &eavesZDir, &zShift) != 0)
    return kRestraintNoFace;
  e.hole->z = zShift;
  cleatId[0] = CreateRestraintCleat(type == kRafterType ? 0 : 1, cleatProfile[0], e.hole, 2, endDistance, backMark,
                                    strutOffset, zShift, eavesZDir, eavesSide, referenceX, e.spacing(), &cleatLine,
                                    &cleatThickness, 0);
  double eavesEndOffset = deltaX[0];
  const bool eavesFar = FarFace(eavesZDir, e.profile);
  shift = eavesFar ? eavesZDir * (deltaX[2] - eavesEndOffset) : 0.0;
  if (type == kRafterType) {
    shift = eavesZDir * eavesEndOffset;
    if (eavesFar) deltaX[2] = eavesEndOffset = 0.0;
  }
  int invert = 0;
  SetConnectLineEnd(type, 0, attributeObject, cleatLine.p1, cleatLine.p2, p.system, e.system, e.profile, eavesZDir,
                    &connectLine, &invert, shift);

  // The third cleat, on the rafter.
  qz_line_s thirdLine{};
  if (type == kRafterType) {
    SetPlaneToPart(e.frame);
    qz_part_attributes("", "", "CLEAT", "43A", 99, 0);
    const double cleatX = cleatLine.p1->x - eavesZDir * backMark;
    const RestraintSystem rafterSystem = RestraintSystemOf(rafter);
    qz_profile_data_s rafterProfile{};
    qz_profile_data(rafter, &rafterProfile);
    const double face = rafterSystem.origin->y + (std::fabs(rafterSystem.origin->x - rafterSystem.yPoint->x) < 0.5
                                                      ? rafterProfile.dims[0] / 2
                                                      : rafterProfile.dims[2] / 2);
    qz_point(&thirdLine.p1, cleatX, connectLine.p1->y, cleatLine.p1->z + shift + eavesZDir * kThirdCleatReach);
    qz_point_add(&thirdLine.p2, thirdLine.p1, 0.0, 0.0, -eavesZDir * kThirdCleatReach);
    const double strutLevel = thirdLine.p1->y;
    const double top = strutLevel - face;
    const double level = (e.hole->y >= 0 ? e.hole->y : e.hole->y + e.spacing()) + endDistance;
    thirdLine.p1->y = thirdLine.p2->y = level;
    // The angle's upright leg runs from the cleat's top (the bolt level plus the end distance) down to the rafter's
    // face: its length is measured against the strut's level, where `top` was taken, not against the new top, which
    // stopped the leg as far above the rafter as the cleat's top stands above the strut (the rafter bolts missed
    // the rafter by 44 mm).
    char profile[kRestraintFieldSize];
    if (std::fabs(top - (p.depth + kThirdCleatDepthAllowance)) < 0.5)
      std::snprintf(profile, sizeof profile, "%s", cleatProfile[0]);
    else
      std::snprintf(profile, sizeof profile, "L%i*66*3", static_cast<int>(top - (strutLevel - e.top - endDistance)));
    qz_profile_data_s section{};
    qz_section_data(profile, &section);
    // The cleat stands on the rafter: drawn along its foot, where the rafter bolts go, with the box above that line
    // ("LI" here, where the top line took "RE"), so that the foot (the leg the bolts take) lies on the rafter's
    // face; the box is the one the top line gives. Drawn on the top line the angle's foot lay at the top, and the
    // rafter bolts along the foot's line missed the strut it is joined to by 35 mm.
    thirdLine.p1->y -= section.dims[0];
    thirdLine.p2->y -= section.dims[0];
    qz_position(0.0, 0.0, kInPlaneLI, 0.0, kRotationVO, 0.0, kDepthVO, 0.0);
    cleatId[0] = qz_beam(profile, thirdLine.p1, thirdLine.p2);
  }

  // The strut.
  SetPlaneToPart(p.frame);
  const int strut = CreateRestraintStrut(attributeObject, texts.material, strutProfile, texts.assembly,
                                         texts.partPosition, texts.name, partAttribute, cleatThickness, connectLine,
                                         purlinSide, purlinZDir, referenceX, invert, purlinEndOffset, eavesEndOffset,
                                         backMark, type);
  qz_part_union(cleatId[0], strut);
  qz_part_union(cleatId[1], strut);

  if (type == kRafterType) {
    qz_screw_parameters_s bolt;
    std::memset(&bolt, 0, sizeof bolt);
    SetRestraintBoltDefaults(&bolt);
    qz_screw_positions_s grid{};
    qz_screw_placing(3, cleatId[0], 0, &bolt, nullptr, &grid, QZ_DEFAULT_DOUBLE);
    qz_screw_attributes("M", kRafterBoltDiameter, kRafterBoltLength, boltGrade, 2.0, BoltAssemblyType(&bolt),
                        BoltSlot1Of(bolt), BoltSlot2Of(bolt), QZ_DEFAULT, kOrdinaryBoltKind, BoltOtherLength(&bolt),
                        BoltThreadIn(&bolt));
    const int parts[2] = {rafter, strut};
    for (double row : kRafterBoltRows) {
      qz_position(row, 0.0, kInPlaneMI, 0.0, kRotationOB, 0.0, kDepthMI, kRafterBoltOffset);
      qz_screws(thirdLine.p1, thirdLine.p2, 2, parts, grid);
    }
  }

  SetPlaneToPart(eaves);
  const int boltStruct[2] = {kOrdinaryBoltKind, kOrdinaryBoltKind};
  BoltAtGaugeLines(purlin, p.hole, p.top, p.bottom, boltStruct, 1, &strut, boltGrade, kRafterBoltDiameter);
  if (type != kRafterType)
    BoltAtGaugeLines(eaves, e.hole, e.top, e.bottom, boltStruct, 1, &strut, boltGrade, kRafterBoltDiameter);
  return 0;
}
