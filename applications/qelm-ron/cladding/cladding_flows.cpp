// The cladding macros: the entries that the macro switch calls, the bay flow
// that connects the neighbouring rails of a bay between two columns with
// struts, the flow that connects the levels of rails at a column, and the
// flow that connects a top and a bottom member at a picked point. A part picked
// twice is refused before anything is made (a rail picked twice at the column
// counts once), with the message of the flow's own check of its picks and the
// cause on standard error.
#include <cstring>
#include <string>

#include "applications/qelm-ron/cladding/cladding_settings.h"
#include "applications/qelm-ron/cladding/horizontal_cladding.h"
#include "applications/qelm-ron/cladding/qelmron_horizontal_cladding.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/member_checks.h"
#include "applications/qelm-ron/common/member_ordering.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "hostlink/joint_records.h"
#include "libJointSub/qz_dynamic_list.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"

namespace {

constexpr int kObjectTypePart = 2;

// Pick k of a flow's picks, for a cause: the first `named` picks have names of their own, the rest are rails
// ("rail 1" the first of them).
std::string CladdingPickName(const char* const* names, int named, int k) {
  return k < named ? std::string(names[k]) : "rail " + std::to_string(k - named + 1);
}

// The first part given twice among a flow's picks (ids in pick order, named as CladdingPickName names them):
// its id, after the cause on standard error, "macro <number>: <id> is picked twice, as <one> and as <other>:
// nothing is made"; 0 when each part is picked once.
int ReportCladdingPickTwice(int number, const int* ids, int count, const char* const* names, int named) {
  int first = 0, second = 0;
  const int twice = qz_id_given_twice(ids, count, &first, &second);
  if (twice)
    ReportRunCause("macro", number, "nothing is made", "%d is picked twice, as %s and as %s", twice,
                   CladdingPickName(names, named, first).c_str(), CladdingPickName(names, named, second).c_str());
  return twice;
}

}  // namespace

int cr_HorizontalCladding::RunBayMacro() {
  const int result = RunBays();
  ReleaseHorizontalCladdingSettings();
  return result;
}

int cr_HorizontalCladding::GetMacroInputParts(int columns[2], int rails[kCladdingRailListSize]) {
  columns[0] = columns[1] = 0;
  qz_get_macro_input_first(MacroId, 1, &columns[0]);
  qz_get_macro_input_first(MacroId, 2, &columns[1]);
  int count = 0, id = 0;
  // One past the list's room is read, so that a list too long is told apart.
  while (count < kCladdingRailListSize && qz_get_macro_input_item(MacroId, 3, count + 1, &id) && id != 0) {
    if (count + 1 < kCladdingRailListSize) rails[count + 1] = id;
    ++count;
    id = 0;
  }
  if (count < 2 || count > kCladdingRailListSize - 1) {
    SetJointFailed(kMsgRailCount);
    return 0;
  }
  rails[0] = count;
  RailCount = count;
  return 1;
}

int cr_HorizontalCladding::CheckRailOrder(const int columns[2], int rails[kCladdingRailListSize]) {
  qz_dynamic_list_s list{};
  for (int k = 1; k <= rails[0]; ++k) qz_dynamic_list_add(rails[k], &list);
  double angle = 0.0;
  const int order = OrderPurlinsOnRafter(columns[0], list, 0, &angle);
  qz_dynamic_list_destroy(&list);
  if (order == 0) {
    SetJointFailed(kMsgColumnNotVertical);
    return 0;
  }
  if (order != 1 && order != 4) {
    SetJointFailed(kMsgMembersUnusable);
    return 0;
  }
  return 1;
}

int cr_HorizontalCladding::RunBays() {
  CrWorkPlaneKeeper keep;
  int columns[2] = {0, 0}, rails[kCladdingRailListSize] = {};
  if (GetMacroInputParts(columns, rails) != 1) return 0;
  // A column given as both would leave a bay of no length and hole points off the rails; a rail given twice
  // drops out of the ordering but not from the rail count, which then places tie-wire bolts for a pair that is
  // not there (one rail given twice connects nothing and ends done). Refused as members the bay cannot take.
  {
    int picks[2 + kCladdingRailListSize] = {columns[0], columns[1]};
    for (int k = 1; k <= rails[0]; ++k) picks[k + 1] = rails[k];
    static const char* const kNames[2] = {"the first column", "the second column"};
    if (ReportCladdingPickTwice(MacroNumber, picks, rails[0] + 2, kNames, 2)) {
      SetJointFailed(kMsgMembersUnusable);
      return 0;
    }
  }
  char standard[kCladdingBoltGradeSize] = {}, top[kCladdingBoltGradeSize] = {}, bottom[kCladdingBoltGradeSize] = {};
  char assmPos[CR_POSITION_TEXT_SIZE] = {}, partPos[CR_POSITION_TEXT_SIZE] = {};
  ReadBoltAttributes(standard, top, bottom, assmPos, partPos);
  if (!CheckMembersPerpendicular(columns, rails)) {
    SetJointFailed(kMsgMembersUnusable);
    return 0;
  }
  if (!CheckRailOrder(columns, rails)) return 0;
  ColumnId = columns[0];
  double bayLength = GetBayLength(columns, rails[1]);
  int numStruts = 0;
  const int counted = GetNumberOfStruts(bayLength, &numStruts);
  if (counted != 1) return counted;
  OrderPartsAlongMember(columns[0], rails);
  ReadWireAttributes(RailCount);

  geo_point_s* holePoint[2][4] = {};
  geo_point_s* previousHoles[2][4] = {};
  int holeId[8] = {}, previousHoleIds[8] = {}, railIds[4] = {}, toRail[2] = {0, 0};
  double zPcrCleat[2] = {0.0, 0.0};
  char boltGrade[2][kCladdingBoltGradeSize] = {};
  const int count = rails[0];
  for (int pos = 1; pos < count; ++pos) {
    const int lower = rails[pos], upper = rails[pos + 1];
    CurrentRail = pos;
    SetRailIds(railIds, lower, lower, upper, upper);
    SelectRailCleatNames(boltGrade, standard, top, bottom, pos, count);
    for (int q = 1; q <= numStruts; ++q) {
      const int claddingType = GetStrutCladdingType(q);
      const int leftRight = GetLeftRight(claddingType, false);
      SetStrutPlane(columns[0], columns[1], lower, upper, numStruts, q, &bayLength);
      std::memset(holeId, 0, sizeof holeId);
      SetHolePointsAtGauges(lower, upper, 0.0, holePoint);
      if (!FindRailFaceLevels(lower, upper, holePoint, zPcrCleat, toRail)) {
        SetJointFailed(kMsgHolePoints);
        return 0;
      }
      if (UseStrutPosition(q)) {
        const StrutConnectionRequest request{0,       claddingType, railIds,   holePoint,
                                             holeId,  toRail,       zPcrCleat, partPos,
                                             assmPos, boltGrade,    leftRight, ReadProfileTypes(claddingType)};
        const int result = CreateStrutConnection(request);
        if (result != 1) {
          SetJointFailed(result);
          return 0;
        }
        PlaceStrut(columns, rails, holePoint, previousHoles, numStruts, q, 0);
      }
      KeepPreviousHoles(holePoint, previousHoles, holeId, previousHoleIds);
    }
  }
  CurrentRail = 1;
  return 1;
}

int cr_HorizontalCladding::CheckTopBottomParts(const int parts[3]) {
  CrWorkPlaneKeeper keep;
  if (GetData()->IsProfileTypeInListA(parts[1])) return 0;
  qz_plane_s lower{}, upper{};
  qz_part_coord_system(parts[1], &lower);
  qz_part_coord_system(parts[2], &upper);
  if (!lower.origin || !upper.origin) return 0;
  return qz_lines_parallel(qz_line_s{lower.origin, lower.x_point}, qz_line_s{upper.origin, upper.x_point}) ? 1 : 0;
}

int cr_HorizontalCladding::RunTopBottom() {
  CrWorkPlaneKeeper keep;
  int parts[3] = {2, 0, 0};
  qz_get_macro_input_first(MacroId, 1, &parts[1]);
  qz_get_macro_input_first(MacroId, 2, &parts[2]);
  geo_point_s picked{};
  qz_get_macro_input_point(MacroId, 3, &picked);
  geo_point_s* position = nullptr;
  qz_point(&position, picked.x, picked.y, picked.z);
  const int topBottom = IntAttribute("TopBottom", QZ_DEFAULT);
  const int claddingType = GetCladdingType();
  const int leftRight = GetLeftRight(claddingType, false);
  char standard[kCladdingBoltGradeSize] = {};
  char boltGrade[2][kCladdingBoltGradeSize] = {};
  char assmPos[CR_POSITION_TEXT_SIZE] = {}, partPos[CR_POSITION_TEXT_SIZE] = {};
  ReadBoltAttributes(standard, boltGrade[1], boltGrade[0], assmPos, partPos);
  // One member given as both would be connected to itself (the ordering keeps it once, and the upper end's bolts
  // miss it): refused as members that cannot be used are.
  static const char* const kNames[2] = {"the first member", "the second member"};
  if (ReportCladdingPickTwice(MacroNumber, parts + 1, 2, kNames, 2)) {
    ReleaseHorizontalCladdingSettings();
    SetJointFailed(kMsgMembersUnusable);
    return 0;
  }
  OrderRailsByHeight(parts);
  if (!CheckTopBottomParts(parts)) {
    ReleaseHorizontalCladdingSettings();
    SetJointFailed(kMsgMembersUnusable);
    return 0;
  }
  RailCount = 2;
  const int lower = parts[1], upper = parts[2];
  int railIds[4] = {lower, lower, upper, upper}, holeId[8] = {}, toRail[2] = {0, 0};
  double zPcrCleat[2] = {0.0, 0.0};
  geo_point_s* holePoint[2][4] = {};
  SetPlaneAtPickedPoint(topBottom, position, lower, upper);
  SetHolePointsAtGauges(lower, upper, 0.0, holePoint);
  if (!FindRailFaceLevels(lower, upper, holePoint, zPcrCleat, toRail)) {
    ReleaseHorizontalCladdingSettings();
    SetJointFailed(kMsgHolePoints);
    return 0;
  }
  CurrentRail = 1;
  const StrutConnectionRequest request{0,        claddingType, railIds, holePoint, holeId,    toRail,
                                       zPcrCleat, partPos,     assmPos, boltGrade, leftRight, GetProfileType0()};
  const int result = CreateStrutConnection(request);
  if (result != 1) {
    // The settings stay loaded for the next run.
    SetJointFailed(result);
    return 0;
  }
  keep.restore();
  ReleaseHorizontalCladdingSettings();
  return 1;
}

int cr_HorizontalCladding::RunColumnRails() {
  CrWorkPlaneKeeper keep;
  ColumnRun = true;
  int column = 0;
  qz_get_macro_input_first(MacroId, 1, &column);
  ColumnId = column;
  int rails[kCladdingRailListSize] = {};
  int id = 0;
  for (int n = 1; rails[0] < kCladdingRailListSize - 1 && qz_get_macro_input_item(MacroId, 2, n, &id) && id != 0;
       ++n, id = 0) {
    int type = 0;
    qz_get_object_type(id, &type);
    if (type == kObjectTypePart) rails[++rails[0]] = id;
  }
  // A rail given twice counts once: the ordering drops the repeat. The column given among the rails would be
  // connected as a rail of a level of its own (after the levels below it, which stay made): refused before
  // anything is made, as rails that give too few levels are.
  int repeatFirst = 0, repeatSecond = 0;
  const int repeated = qz_id_given_twice(rails + 1, rails[0], &repeatFirst, &repeatSecond);
  {
    int kept[kCladdingRailListSize] = {};
    std::memcpy(kept, rails, sizeof kept);
    RemoveDuplicateIds(kept);
    int picks[kCladdingRailListSize + 1] = {column};
    for (int k = 1; k <= kept[0]; ++k) picks[k] = kept[k];
    if (const int twice = qz_id_given_twice(picks, kept[0] + 1, nullptr, nullptr)) {
      ReportRunCause("macro", MacroNumber, "nothing is made",
                     "%d is picked twice, as the column and as one of the rails", twice);
      ShowJointMessage(CR_MSG_TOO_FEW_RAIL_PAIRS);
      return 0;
    }
  }
  // Room for every rail alone at its level.
  int pairs[2 * kCladdingRailListSize + 1] = {};
  if (!PairMembersOnColumn(column, rails, pairs)) {
    if (repeated)
      ReportRunCause("macro", MacroNumber, "nothing is made",
                     "%d is picked twice, as rail %d and as rail %d, and counts once: the rails picked give %d "
                     "level%s on the column, too few to connect",
                     repeated, repeatFirst + 1, repeatSecond + 1, pairs[0], pairs[0] == 1 ? "" : "s");
    return 0;
  }
  RailCount = pairs[0];
  // One bolt standard at both ends.
  char boltGrade[2][kCladdingBoltGradeSize] = {}, top[kCladdingBoltGradeSize] = {}, bottom[kCladdingBoltGradeSize] = {};
  char assmPos[CR_POSITION_TEXT_SIZE] = {}, partPos[CR_POSITION_TEXT_SIZE] = {};
  ReadBoltAttributes(boltGrade[0], top, bottom, assmPos, partPos);
  std::memcpy(boltGrade[1], boltGrade[0], kCladdingBoltGradeSize);
  const int claddingType = GetCladdingType();
  const int leftRight = GetLeftRight(claddingType, true);
  const int profileType = GetRailProfileType(claddingType);

  for (int pos = 1; pos < RailCount; ++pos) {
    int holeId[8] = {}, cleatId[2] = {0, 0}, toRail[2] = {0, 0};
    int railIds[4] = {};
    SetRailIds(railIds, pairs[2 * pos - 1], pairs[2 * pos], pairs[2 * pos + 1], pairs[2 * pos + 2]);
    double zPcrCleat[2] = {0.0, 0.0};
    geo_point_s* holePoint[2][4] = {};
    cleatId[0] = FindColumnCleatHoles(column, railIds[0], railIds[1], holeId, holePoint[0]);
    ReadWireAttributes(RailCount);
    const bool eavesAbove = GetData()->IsProfileTypeInListA(railIds[2]);
    if (cleatId[0] != 0) {
      if (eavesAbove)
        CopyHolePointsToRail(column, railIds[2], holePoint);
      else
        cleatId[1] = FindColumnCleatHoles(column, railIds[2], railIds[3], holeId + 4, holePoint[1]);
    }
    // Reported, and the level goes on.
    if (cleatId[0] <= 0 || (cleatId[1] <= 0 && !eavesAbove)) SetJointFailed(kMsgNoColumnCleat);
    if (!SetColumnCleatPlane(cleatId, railIds, holeId, holePoint)) {
      SetJointFailed(kMsgColumnCleatPlane);
      return 0;
    }
    if (!FindStrutEndLevels(cleatId, railIds, holePoint, zPcrCleat, toRail)) {
      SetJointFailed(kMsgHolePoints);
      return 0;
    }
    CurrentRail = pos;
    ColumnId = column;
    const StrutConnectionRequest request{column,    claddingType, railIds,  holePoint, holeId,    toRail,
                                         zPcrCleat, partPos,      assmPos,  boltGrade, leftRight, profileType};
    const int result = CreateStrutConnection(request);
    if (result != 1) {
      ReleaseHorizontalCladdingSettings();
      SetJointFailed(result);
      return 0;
    }
  }
  keep.restore();
  ReleaseHorizontalCladdingSettings();
  return 1;
}

int HorizontalCladdingMacro31(qz_macro_s* macro) {
  Qelmron_HorizontalCladding cladding(macro->id);
  cladding.SetMacroNumber(macro->number);
  return cladding.RunBayMacro();
}

int HorizontalCladdingMacro33(qz_macro_s* macro) {
  Qelmron_HorizontalCladding cladding(macro->id);
  cladding.SetMacroNumber(macro->number);
  return cladding.RunColumnRails();
}

int HorizontalCladdingMacro34(qz_macro_s* macro) {
  Qelmron_HorizontalCladding cladding(macro->id);
  cladding.SetMacroNumber(macro->number);
  return cladding.RunTopBottom();
}
