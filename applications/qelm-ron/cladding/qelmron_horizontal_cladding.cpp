// The firm's cladding class: construction from the macro's attributes and the
// firm's variants of the rule steps.
#include "applications/qelm-ron/cladding/qelmron_horizontal_cladding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/manufacturer_code.h"
#include "applications/qelm-ron/common/number_lists.h"
#include "applications/qelm-ron/common/side_rail_divisions.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_dstring_forms.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_sub_joints.h"

namespace {

// An upper member of this profile type gets no tie wires.
constexpr int kNoTieWireProfileType = 22;

// The largest item of a list; 0 for an empty one.
int LargestItem(const qz_dynamic_list_s& list) {
  // Starting from 0 makes a list of zero or negative items read like an empty one;
  // GetNumberOfStruts relies on that with its test for a result above 0.
  int largest = 0;
  for (int i = 0; i < list.count; ++i)
    if (list.items[i] > largest) largest = list.items[i];
  return largest;
}

}  // namespace

Qelmron_HorizontalCladding::Qelmron_HorizontalCladding(int macroId) : cr_HorizontalCladding(macroId) {
  Data.SetManufacturerCode(kQelmronCladdingCode);
  ReadPositionAttributes();
  AngleStrutClearance = 21.0;
  // Preset because TieType has no initialiser in the class; GetTieRodProfile and
  // SetCleatDimensions later compare it with 1.
  TieType = QZ_DEFAULT;
  qz_get_attribute_int("TieType", MacroId, &TieType);
  int finish = QZ_DEFAULT;
  qz_get_attribute_int("TieFinish", MacroId, &finish);
  SetTieFinish(finish);
}

Qelmron_HorizontalCladding::~Qelmron_HorizontalCladding() {
  qz_dynamic_list_destroy(&HcsPositions);
  qz_dynamic_list_destroy(&PjrPositions);
}

void Qelmron_HorizontalCladding::ReadPositionAttributes() {
  tools::DString text;
  if (qz_get_attribute_dstring("PJRat", MacroId, text) && text.has_text()) ParseNumberList(text.c_str(), &PjrPositions);
  // Both reads share one string, so it is emptied to keep the digits of "PJRat" from being taken
  // for "HCSat" positions.
  text.clear();
  if (qz_get_attribute_dstring("HCSat", MacroId, text) && text.has_text()) ParseNumberList(text.c_str(), &HcsPositions);
}

void Qelmron_HorizontalCladding::SetTieFinish(int value) {
  // 2 stays 2, 3 becomes 4, and every other value becomes 3.
  FinishCode = value == 2 ? 2 : value == 3 ? 4 : 3;
}

void Qelmron_HorizontalCladding::ReadWireAttributes(int railCount) {
  cr_HorizontalCladding::ReadWireAttributes(railCount);
  // PlaceStrut and BoltCleatToRails read these flags through GetWire2Flag, so they must be read
  // before either runs for "Wire2" to take effect.
  ReadIndexFlags("Wire2", railCount, Wire2Flags);
}

void Qelmron_HorizontalCladding::GetCleatName(tools::DString& out, const CladdingCleatData* data, int end, int facing) {
  cr_HorizontalCladding::GetCleatName(out, data, end, facing);
  // With facing 1 the name "QELM-RON-FN205XP5" becomes "QELM-RON-FN205XP5A"; a name that lacks the
  // prefix or the ending stays as the base class made it.
  if (out.starts_with("QELM-RON-FN") && out.ends_with("XP5")) out += facing != 0 ? "A" : "B";
}

bool Qelmron_HorizontalCladding::SnapStrutDistance(double* distance) {
  if (!distance) return false;
  static const double kLengths[] = {175, 205, 235, 265, 305, 350};
  // The lengths lie at least 30 apart, so no more than one can match: 204.2 becomes 205, while 207
  // is left untouched and gives false.
  for (double length : kLengths)
    if (std::fabs(length - *distance) < 1.01) {
      *distance = length;
      return true;
    }
  return false;
}

void Qelmron_HorizontalCladding::GetStrutProfile(tools::DString& out, double from, double to,
                                                 const qz_profile_data_s* member, const qz_profile_data_s* cleat) {
  // From 100 to 311.4 leaves 205.4 after the 6.0 clearance, which snaps to 205. Snapped lengths
  // are whole numbers, so the cast below loses nothing. The fallback is given the original from
  // and to, not this reduced length.
  double clear = to - from - StrutEndClearance;
  if (SnapStrutDistance(&clear))
    out.format("QELM-RON-FN%iXP6", static_cast<int>(clear));
  else
    cr_HorizontalCladding::GetStrutProfile(out, from, to, member, cleat);
}

void Qelmron_HorizontalCladding::SetCleatDimensions(int part, geo_point_s* a, geo_point_s* b, int member,
                                                    double angle) {
  if (!a || !b) return;
  CrWorkPlaneKeeper keep;
  double dimA = 0.0, dimB = 0.0;
  CleatDimensions(a, b, member, &dimA, &dimB);
  double dimY = 0.0;
  // Both forms take a hypotenuse of reduced dimensions and then correct it. With TieType 1, Dim_B
  // 316 and Dim_A 400 give sides 300 and 400, so 500 - 125 = 375; otherwise 436 and 542 give the
  // same sides and 500 + 33 = 533.
  if (TieType == 1)
    dimY = std::sqrt((dimB - 8 - 8) * (dimB - 8 - 8) + dimA * dimA) - 62.5 - 62.5;
  else
    dimY = std::sqrt((dimB - 108 - 28) * (dimB - 108 - 28) + (dimA - 85 - 57) * (dimA - 85 - 57)) + 33;
  qz_insert_attribute_double("Dim_A", part, &dimA);
  qz_insert_attribute_double("Dim_B", part, &dimB);
  qz_insert_attribute_double("Dim_Y", part, &dimY);
  qz_insert_attribute_double("Cleat_Angle", part, &angle);
}

// Returns 1 for a usable count, 0 when no divisions are found and kMsgNoStruts when the count is
// zero, so a caller has to compare with 1 to recognise success.
int Qelmron_HorizontalCladding::GetNumberOfStruts(double bayLength, int* count) {
  if (!GetSideRailDivisions('P', GetData()->GetManufacturerCode(), bayLength, count)) {
    qz_joint_message(kMsgNoSideRailDivisions, 1);  // the status stays as it is
    return 0;
  }
  const int largest = std::max(LargestItem(PjrPositions), LargestItem(HcsPositions));
  // The highest listed position sets the count even when the divisions gave more: "PJRat" 1 and 3
  // with "HCSat" 2 means three struts. A listed 7 is then cut to 5 by the cap.
  if (largest > 0) *count = largest;
  if (*count > MaxStruts) {
    *count = MaxStruts;
    std::printf("Max number of Struts is %d. \n", MaxStruts);
    qz_joint_message(kMsgStrutsCapped, 1);
  }
  if (*count > 0) return 1;
  std::printf("Default (or user selected) number of struts is Zero. \n");
  return kMsgNoStruts;
}

int Qelmron_HorizontalCladding::GetStrutCladdingType(int strut) {
  if (PjrPositions.count == 0 && HcsPositions.count != 0) return 1;
  // Two empty lists give 0, and a position in both lists gives 1 because "PJRat" is not searched.
  return qz_dynamic_list_contains(strut, &HcsPositions) ? 1 : 0;
}

int Qelmron_HorizontalCladding::CheckTieWireAngle(double angle, bool warnOnly) {
  // The limits lie 0.05 outside the range named in the message, so that 29.97, a hair short of 30,
  // is not reported.
  return CheckAngleRange(angle, warnOnly, 29.95, 60.05, "Recommended Angle Range 30 to 60 degrees, Your angle = %lf\n");
}

void Qelmron_HorizontalCladding::ReportTieWireResult(int result) {
  if (result == 2) SetJointFailed(kMsgFirmTieWireAngle);
  if (result == 1) SetJointWarning(kMsgFirmTieWireAngle);
}

double Qelmron_HorizontalCladding::GetTopStrutVertOffsetSetting(double base, int claddingType, double depth) {
  double offset = 0.0;
  // The base counts just here: a setting of 25 with base 12 gives 37, while the fixed 40 and 30
  // below ignore it.
  if (DoubleAttribute("TopStrutVertOffset", &offset)) return offset + base;
  return depth <= 205 && claddingType == 1 ? 40.0 : 30.0;
}

double Qelmron_HorizontalCladding::GetTopStrutVertOffset(int end, int member, int shortFlag, int, int,
                                                         const CladdingCleatData* data) {
  double offset = data->CutBack[end];
  qz_profile_data_s profile{};
  qz_profile_data(member, &profile);
  if (shortFlag == 0) offset += profile.dims[1];
  // shortFlag is 1 here, so dims[1] was not added and the base handed on is the cut-back alone.
  if (ColumnRun && end == 1 && shortFlag == 1)
    offset = GetTopStrutVertOffsetSetting(offset, IntAttribute("CladdingType", QZ_DEFAULT), profile.dims[0]);
  return offset;
}

int Qelmron_HorizontalCladding::GetRailProfileType(int) {
  return ReadProfileTypes(0);
}

void Qelmron_HorizontalCladding::BoltCleatToRails(const int pair[2], int end, int cleat, geo_point_s* const points[4],
                                                  double topGauge, double bottomGauge, int packer, const int codes[4],
                                                  const char* grade, double diameter, const CladdingCleatData* data) {
  cr_HorizontalCladding::BoltCleatToRails(pair, end, cleat, points, topGauge, bottomGauge, packer, codes, grade,
                                          diameter, data);
  if (ColumnRun) return;
  double gauges[2] = {0.0, 0.0};
  GaugeOrder(pair[0], topGauge, bottomGauge, gauges);
  const int bay = CurrentRail;
  const bool strutTies = GetWire2Flag(bay) != 0;
  // An offset of 0 turns these bolts off. On this member "Wire2" ties need them at both ends,
  // "Wire" ties at end 0.
  if (TieWireBoltOffset[0] > 0 && (strutTies || (end == 0 && GetWireFlag(bay))))
    ShopBoltsBeside(pair[0], points[0], TieWireBoltOffset[0], gauges, grade, diameter);
  // The upper member also takes the ties of the next bay, hence the look at bay + 1; with
  // RailCount 4, bay 3 has no next one.
  const bool tiesAbove = end == 1 && bay < RailCount - 1 && (GetWire2Flag(bay + 1) || GetWireFlag(bay + 1));
  if (TieWireBoltOffset[1] > 0 && (strutTies || tiesAbove))
    ShopBoltsBeside(pair[1], points[2], TieWireBoltOffset[1], gauges, grade, diameter);
}

void Qelmron_HorizontalCladding::PlaceStrut(const int columns[2], const int rails[], geo_point_s* points[2][4],
                                           geo_point_s* previous[2][4], int n, int q, int flag) {
  const int lower = rails[CurrentRail], upper = rails[CurrentRail + 1];
  const double offset = GetTieWireBoltOffset(GetStrutCladdingType(q));
  qz_profile_data_s profile{};
  qz_profile_data(upper, &profile);
  if (profile.type == kNoTieWireProfileType) return;
  if (GetWireFlag(CurrentRail)) {
    // With a single strut q is both 1 and n, so both columns are tied to it.
    if (q == 1) CreateColumnTieWire(columns[0], lower, 1, upper, points[0][1], offset, flag, n == 1);
    if (q == n) CreateColumnTieWire(columns[1], lower, 0, upper, points[0][3], offset, flag, n == 1);
  }
  if (!GetWire2Flag(CurrentRail) || n <= 2) return;
  // Ties join this strut to the points passed as previous, at the second and the last strut: with
  // n 3 that covers both gaps, with n 5 the first and the last gap.
  if (q == 2) CreateStrutTieWire(upper, lower, previous[1][3], points[0][3], offset, flag, n == 3);
  if (q == n && n == 3) CreateStrutTieWire(upper, lower, points[1][3], previous[0][1], offset, flag, 1);
  if (q == n && n > 3) CreateStrutTieWire(lower, upper, previous[0][3], points[1][3], offset, flag, 0);
}
