// One strut connection between a lower and an upper member, as every
// cladding flow makes it: the settings for the place, a cleat at each end,
// the strut between them with its attributes, the bolts and hole groups,
// and the cleats joined to the strut.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "applications/qelm-ron/cladding/cladding_settings.h"
#include "applications/qelm-ron/cladding/horizontal_cladding.h"
#include "applications/qelm-ron/common/bolt_records.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_part_query.h"

namespace {

// Passed to CreateSpecialPcrCleat as its a and b, around the level z, for a kind 3 end that is not
// under an eaves beam.
constexpr double kPcrCleatA = 52.0, kPcrCleatB = 66.0;
constexpr int kUnsetKind = QZ_DEFAULT;  // the marker of a kind never set

// Owns the cleat record for the worker's run.
struct CleatDataOwner {
  // Stays null when no record was allocated, which the worker tests before its first use.
  CladdingCleatData* data = nullptr;
  CleatDataOwner() { AllocCleatData(&data); }
  // Matches an allocation of the malloc family; free accepts null, so a failed allocation needs no
  // test here.
  ~CleatDataOwner() { std::free(data); }
  // A copy would free the same record twice.
  CleatDataOwner(const CleatDataOwner&) = delete;
  CleatDataOwner& operator=(const CleatDataOwner&) = delete;
};

// The strut's width along the rails: its section's flange width.
double StrutWidth(const CladdingCleatData* data) {
  qz_profile_data_s strut{};
  qz_section_data(data->StrutProfile, &strut);
  return strut.dims[1];
}

void SetHolePointsZ(geo_point_s* const points[4], double z) {
  for (int k = 0; k < 4; ++k)
    if (points[k]) points[k]->z = z;
}

}  // namespace

// Writes into the caller's array, so a second call on a level still negative adds the allowance
// again. With an allowance of 5, -40 becomes -35, while 0 or more stays.
void cr_HorizontalCladding::AdjustPcrCleatOffset(int end, double* zPcrCleat) {
  if (ColumnRun && zPcrCleat[end] < 0) zPcrCleat[end] += GetPcrCleatAllowance();
}

// Works from the object's ColumnId, not from the request's.
void cr_HorizontalCladding::CalcSheetingToColumnDist(double y) {
  if (ColumnId == 0) {
    SheetingToColumnDist = 0.0;
    return;
  }
  geo_extrema_s box{};
  qz_part_extrema(ColumnId, &box);
  // The smaller difference is the one to the column's largest y: for a column from -100 to 100 and
  // y = 250, min(150, 350) gives 150.
  SheetingToColumnDist = std::min(y - box.ymax, y - box.ymin);
}

// Gives all the end's points one y: a member origin at y = 0, depth 200 and offset 30 put them at
// 70. The points stay as they are when the member has no system.
void cr_HorizontalCladding::AlignHolePointsToRail(geo_point_s* const points[4], int member, double offset,
                                                  double depth) {
  qz_plane_s system{};
  qz_part_coord_system(member, &system);
  if (!system.origin) return;
  for (int k = 0; k < 4; ++k)
    if (points[k]) points[k]->y = depth / 2 + system.origin->y - offset;
}

// The request is copied but its pointers are not: the hole points and Z_PCR_Cleat levels changed
// here are the caller's own.
int cr_HorizontalCladding::CreateStrutConnection(StrutConnectionRequest r) {
  // The facing starts at -1 because DetermineRailFacing leaves it unchanged for a member of no
  // list.
  int eCleatType[2] = {-1, -1}, userCleatType[2] = {0, 0}, packerId[2] = {0, 0}, newCleatId[2] = {0, 0};
  int extraCleatId[2] = {0, 0}, railType[2] = {0, 0};
  double topGauge[2] = {0, 0}, bottomGauge[2] = {0, 0}, railDepth[2] = {0, 0}, deltaX[2] = {0, 0};
  double strutZOffset[2] = {0, 0}, unused1 = 0, unused2 = 0, topFlangeBack = 0, botFlangeBack = 0;
  CleatDataOwner owner;
  CladdingCleatData* data = owner.data;
  if (!data) return kMsgStrutNotCreated;
  // Cleared because the field outlives one connection; DetermineRailFacing decides it anew for
  // this place.
  EavesBeamAtTop = false;
  const int lower = r.RailIds[0], upper = r.RailIds[2];

  if (ReadSideRailData(lower, &topGauge[0], &bottomGauge[0], &unused1, &unused2, &railDepth[0]) != 0 ||
      ReadSideRailData(upper, &topGauge[1], &bottomGauge[1], &topFlangeBack, &botFlangeBack, &railDepth[1]) != 0)
    return kMsgNoSideRailData;
  if (!DetermineRailFacing(r.RailIds, eCleatType, railType)) return kMsgMembersUnusable;
  // Has to precede the settings and the cleats, which then work with the lower rail's depth at
  // both ends instead of the eaves beam's.
  if (EavesBeamAtTop) railDepth[1] = railDepth[0];
  const char* memberTypes[2] = {GetRailMemberType(lower), GetRailMemberType(upper)};
  GetCleatTypes(r.ColumnId, r.CladdingType, userCleatType, eCleatType, railType, memberTypes);
  if (userCleatType[0] == kUnsetKind || userCleatType[1] == kUnsetKind) return kMsgMembersUnusable;
  const int useColumnCleats = IntAttribute("UseColumnCleats", QZ_DEFAULT);
  // Without the settings no cleat finds its offsets and the defaults leave it standing off its rail: the
  // connection is refused before anything is made (the unusable file was reported with its name).
  if (!CladdingSettingsUsable(GetData()->GetManufacturerName())) return kMsgMembersUnusable;
  ReadCladdingSettings(GetData()->GetManufacturerName(), r.CladdingType, useColumnCleats == 1 || r.ColumnId != 0,
                       railDepth, userCleatType, eCleatType, EavesBeamAtTop ? 1 : 0, data, r.ProfileType, r.LeftRight);
  // Comes after the settings so that attributes override them, and before the profile test, so
  // that an attribute can supply a profile the settings left empty.
  ReadCleatAttributes(data);
  if (!data->StrutProfile[0] || !data->CleatProfile[0][0] || !data->CleatProfile[1][0]) return kMsgMembersUnusable;

  geo_extrema_s railExt[2]{};
  qz_part_extrema(lower, &railExt[0]);
  qz_part_extrema(upper, &railExt[1]);
  double sheetingY = 0.0;
  // Without the attribute the sheeting line takes the lower of the two outer faces: largest y
  // values of 120 and 100 give 100.
  if (!DoubleAttribute("SheetingLineDist", &sheetingY)) sheetingY = std::min(railExt[0].ymax, railExt[1].ymax);

  for (int i = 0; i < 2; ++i) {
    const int member = r.RailIds[2 * i];
    geo_point_s* const* points = r.HolePoint[i];
    qz_profile_data_s railData{};
    qz_profile_data(member, &railData);
    // Taken before AdjustPcrCleatOffset changes the level: the strut works from the unadjusted
    // value, the cleat and its holes from the adjusted z below.
    strutZOffset[i] = SelectCleatZOffset(r.ToRail[i], RailBottomZ[i], r.Z_PCR_Cleat[i]);
    AdjustPcrCleatOffset(i, r.Z_PCR_Cleat);
    CalcSheetingToColumnDist(sheetingY);
    const double z = r.Z_PCR_Cleat[i];
    qz_part_attributes("", "", "CLEAT", Material.c_str(), Group, 0);
    SetHolePointsZ(points, z);
    const bool eavesEnd = EavesBeamAtTop && i == 1;
    switch (userCleatType[i]) {
      case 0: {
        if (useColumnCleats == 1 && r.ColumnId == 0) SpreadHolePoints(r.HolePoint[i], data->ColumnCleatHoleSpread);
        // Stored in the record, so the hole steps after the strut also see 0 and not the unset
        // marker.
        if (data->BoltCenters[i] == QZ_DEFAULT_DOUBLE) data->BoltCenters[i] = 0.0;
        if (eavesEnd) AlignHolePointsToRail(points, upper, botFlangeBack, railData.dims[1]);
        ApplyBoltOffset(r.HolePoint[i], data, i);
        // Countersunk needs all three: "CSK" in the end's bolt standard, facing 0 (a long cleat)
        // and a member of profile type 16.
        const int countersunk = std::strstr(r.BoltGrade[i], "CSK") && eCleatType[i] == 0 && railData.type == 16 ? 1 : 0;
        newCleatId[i] = CreateAcrossRailCleat(points, railDepth[i], data, i, z, r.LeftRight, countersunk, &packerId[i],
                                              eCleatType[i]);
        break;
      }
      case 1:
        // Spreads only when both sides share one x, so points already apart keep their places.
        // Bolt centres of 60 move the sides to -30 and +30; the unset marker must not be used as a
        // distance.
        if (points[1] && points[3] && std::fabs(points[1]->x - points[3]->x) < 0.001 &&
            data->BoltCenters[i] != QZ_DEFAULT_DOUBLE)
          SpreadHolePoints(r.HolePoint[i], data->BoltCenters[i]);
        if (eavesEnd) AlignHolePointsToRail(points, upper, botFlangeBack, railData.dims[1]);
        newCleatId[i] = CreateAlongRailCleat(points, data, i, z, sheetingY);
        break;
      case 2:
        // This kind needs its offset before the cleat, since CreateColumnCleat takes it; the other
        // kinds get theirs after the switch.
        deltaX[i] = GetTopStrutVertOffset(i, member, eCleatType[i], userCleatType[i], packerId[i], data);
        if (r.ColumnId == 0) return kMsgMembersUnusable;
        // A flange back mark of 45 asks for a width of 90; with none set the column cleat spread
        // is used. The generic class's step leaves the points alone, a subclass may move them.
        AdjustCleatHoles(r.HolePoint[i],
                         data->FlangeBackMark[i] != 0 ? 2 * data->FlangeBackMark[i] : data->ColumnCleatHoleSpread);
        newCleatId[i] =
            CreateColumnCleat(points, data, r.CladdingType, member, i, r.ColumnId,
                              AdjustCleatZOffset(i, strutZOffset[i], data, userCleatType[i]), deltaX[i], r.LeftRight);
        break;
      case 3:
        if (eavesEnd) {
          AdjustCleatHoles(r.HolePoint[1], data->BoltCenters[1]);
          // Must run before the pair is built from the points. With both sides at one x, a back
          // mark of 50 and a strut width of 60 put them 2 * 50 + 60 = 160 apart.
          SetPcrPairHolesApart(r.HolePoint[1], data->BackMark[1], StrutWidth(data));
          AlignHolePointsToRail(points, upper, botFlangeBack, railData.dims[1]);
          newCleatId[1] = CreateSpecialPcrCleatPair(points, railDepth[1], data, z, &extraCleatId[1]);
        } else {
          newCleatId[i] = CreateSpecialPcrCleat(i == 0 ? points[1] : points[3], data, i, kPcrCleatA, z, kPcrCleatB,
                                                std::fabs(topGauge[i] - bottomGauge[i]), eCleatType[i]);
          // Follows the cleat on purpose of order: the cleat is placed from the unspread point,
          // the connection holes later use the spread ones.
          if (r.ColumnId == 0) SpreadHolePoints(r.HolePoint[i], data->BoltCenters[i]);
        }
        break;
      default:
        break;
    }
    // Runs after the cleat because kind 0 learns its packer, and may change its bolt centres, only
    // while the cleat is made.
    if (userCleatType[i] != 2)
      deltaX[i] = GetTopStrutVertOffset(i, member, eCleatType[i], userCleatType[i], packerId[i], data);
  }

  // Needs the levels and offsets of both ends, hence the separate loop for bolts and unions
  // afterwards.
  const int strut = CreateStrut(r.AssmPos, r.PartPos, sheetingY, strutZOffset, deltaX, r.LeftRight, data);
  if (!strut) return kMsgStrutNotCreated;
  qz_insert_attribute_int("FACING_DIRECTION", strut, &r.LeftRight);
  qz_insert_attribute_double("SHEETING_TO_COLUMN_DIST", strut, &SheetingToColumnDist);

  const bool join = ShouldJoinParts();
  // Joined, the cleat is part of the strut, which the later bolts then take.
  auto joined = [&](int part) {
    if (!join) return part;
    qz_part_union(part, strut);
    return strut;
  };
  for (int i = 0; i < 2; ++i) {
    // An end whose cleat was not made gets no bolts or holes; the strut stays and the result is
    // still 1.
    if (newCleatId[i] == 0) continue;
    const int* pair = r.RailIds + 2 * i;
    geo_point_s* const* points = r.HolePoint[i];
    const int kind = userCleatType[i];
    if (kind == 3 && i == 1 && EavesBeamAtTop) {
      // Bolted while both cleats still have their own ids; once joined, both ids become the
      // strut's.
      BoltStrutToCleatPair(strut, newCleatId[1], extraCleatId[1], kStrutBoltStandard, data, 1);
      const int extra = joined(extraCleatId[1]);
      const int cleat = joined(newCleatId[1]);
      // The two cleats get opposite sides: with LeftRight 1 the extra one is handed 0 and the main
      // one 1. Kind 0 is passed here, not 3.
      CreateConnectionHoles(1, pair, packerId[1], topGauge[1], bottomGauge[1], points, 0, extra, data, r.BoltGrade[1],
                            r.LeftRight == 0 ? 1 : 0);
      CreateConnectionHoles(1, pair, packerId[1], topGauge[1], bottomGauge[1], points, 0, cleat, data, r.BoltGrade[1],
                            r.LeftRight);
    } else if (kind == 3) {
      joined(newCleatId[i]);
      BoltStrutToCleat(strut, newCleatId[i], kStrutBoltStandard, data, i);
      const int cleat = joined(newCleatId[i]);
      CreateConnectionHoles(i, pair, packerId[i], topGauge[i], bottomGauge[i], points, kind, cleat, data,
                            r.BoltGrade[i], r.LeftRight);
    } else if (kind == 2) {
      const int cleat = joined(newCleatId[i]);
      int side = r.LeftRight;
      // False in the generic class. When a subclass answers true, a back mark of 50 puts points 1
      // and 3 at x = -50 and 50, and the bolts take the opposite side.
      if (UseBackMarkHoles(r.CladdingType, i, r.LeftRight, EavesBeamAtTop, true)) {
        if (points[1]) points[1]->x = -data->BackMark[i];
        if (points[3]) points[3]->x = data->BackMark[i];
        side = r.LeftRight == 0 ? 1 : 0;
      }
      CreateColumnCleatBolts(points, r.ColumnId, cleat, data, i, r.BoltGrade[i], strutZOffset[i], deltaX[i], side,
                             HoleDiameter);
      CreateExtraCleat(strut, cleat, kStrutBoltStandard, kind);
    } else {
      const int cleat = joined(newCleatId[i]);
      CreateConnectionHoles(i, pair, packerId[i], topGauge[i], bottomGauge[i], points, kind, cleat, data,
                            r.BoltGrade[i], r.LeftRight);
      CreateExtraCleat(strut, cleat, kStrutBoltStandard, kind);
    }
  }
  return 1;
}
