// The generic cladding steps that read the macro's attributes, apply them to
// the settings and compute the small values of the flows: wire flags, types,
// bolt grades, cleat kinds, the number of struts, strut profiles, offsets,
// cleat dimensions and tie-wire angle checks.
#include <cmath>
#include <cstdio>

#include "applications/qelm-ron/cladding/cladding_settings.h"
#include "applications/qelm-ron/cladding/horizontal_cladding.h"
#include "applications/qelm-ron/common/bolt_group_changes.h"
#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/member_back_marks.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "applications/qelm-ron/common/side_rail_divisions.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_dynamic_list.h"
#include "libJointSub/qz_hostvar.h"
#include "libJointSub/qz_joint_records.h"

namespace {

// A text attribute into a profile field; false (the field untouched) when
// missing or blank.
bool TextAttributeInto(const char* name, int object, char* field) {
  char text[QZ_ATTRIBUTE_VALUE_TEXT_SIZE] = {};
  if (!qz_get_attribute_string(name, object, text, sizeof text) || !text[0]) return false;
  qz_copy_text(field, text, kCladdingProfileSize);
  return true;
}

}  // namespace

// A setting that cannot be found comes back as QZ_DEFAULT_DOUBLE, not as 0. MeasureDiagonal treats
// that value as no offset, so other arithmetic on these fields must test for it first.
void cr_HorizontalCladding::ReadWireAttributes(int railCount) {
  ReadIndexFlags("Wire", railCount, WireFlags);
  const char* manufacturer = GetData()->GetManufacturerName();
  TieWireBoltOffset[0] = GetTieWireBoltOffsetSetting(manufacturer, 0);
  TieWireBoltOffset[1] = GetTieWireBoltOffsetSetting(manufacturer, 1);
}

// Null data, or an end other than 0 and 1, gives an empty name instead of reading outside the two
// profiles.
void cr_HorizontalCladding::GetCleatName(tools::DString& out, const CladdingCleatData* data, int end, int) {
  out = data && (end == 0 || end == 1) ? data->CleatProfile[end] : "";
}

int cr_HorizontalCladding::GetCladdingType() { return IntAttribute("CladdingType", 0); }

void cr_HorizontalCladding::ReadCladdingTypes(int out[2]) {
  out[0] = IntAttribute("CladdingType1", 0);
  out[1] = IntAttribute("CladdingType2", 0);
}

int cr_HorizontalCladding::GetProfileType0() { return IntAttribute("ProfileType0", 0); }

// The attribute name is built from the index, so index 2 reads "ProfileType2". GetRailProfileType
// passes a cladding type as that index.
int cr_HorizontalCladding::ReadProfileTypes(int index) {
  char name[QZ_ATTRIBUTE_NAME_SIZE];
  std::snprintf(name, sizeof name, "ProfileType%d", index);
  return IntAttribute(name, 0);
}

int cr_HorizontalCladding::GetRailProfileType(int claddingType) { return ReadProfileTypes(claddingType); }

int cr_HorizontalCladding::GetFactoryFlag() { return IntAttribute("Factory", 0); }

// A set attribute wins whatever its value. Without one, the result is 0 for type 1 with the flag
// set and 1 in the other cases. The settings lookup uses 0 for the left cleat profile and 1 for
// the right one.
int cr_HorizontalCladding::GetLeftRight(int claddingType, bool flag) {
  const int value = IntAttribute("leftright", QZ_DEFAULT);
  if (value != QZ_DEFAULT) return value;
  return claddingType == 1 && flag ? 0 : 1;
}

// Odd strut numbers take "CladdingType1" and even ones "CladdingType2", so struts 1, 2, 3
// alternate between first, second and first.
int cr_HorizontalCladding::GetStrutCladdingType(int strut) {
  int types[2];
  ReadCladdingTypes(types);
  return strut % 2 != 0 ? types[0] : types[1];
}

// Besides filling the caller's texts it sets the members Material and Group. Each grade buffer
// must hold kCladdingBoltGradeSize characters, as that size is passed on unchecked.
int cr_HorizontalCladding::ReadBoltAttributes(char* standard, char* top, char* bottom, char* assmPos,
                                              char* partPos) {
  qz_get_attribute_string("boltgrade", MacroId, standard, kCladdingBoltGradeSize);
  qz_get_attribute_string("topboltgrade", MacroId, top, kCladdingBoltGradeSize);
  qz_get_attribute_string("Bottomboltgrade", MacroId, bottom, kCladdingBoltGradeSize);
  char material[32] = {};
  qz_get_attribute_string("mat", MacroId, material, sizeof material);
  Material = material;
  Group = IntAttribute("group", 99);
  GetPrefixStartNumberCr(MacroId, "pos4", "CR", assmPos);
  GetPrefixStartNumberCr(MacroId, "pos1", "QW", partPos);
  return Group;
}

// These offsets go into the same CutBack fields that the settings file fills from its short or
// long cut back, index 0 for the bottom and 1 for the top. GetTopStrutVertOffset starts from them.
int cr_HorizontalCladding::ReadStrutVertOffsets(CladdingCleatData* data) {
  DoubleAttribute("BtmStrutVertOffset", &data->CutBack[0]);
  DoubleAttribute("TopStrutVertOffset", &data->CutBack[1]);
  return 1;
}

// Lays the user's attributes over the values from the settings file, so it has to run after
// ReadCladdingSettings, which writes the same fields. A profile given here also clears that end's
// CleatProfileFromSettings flag.
void cr_HorizontalCladding::ReadCleatAttributes(CladdingCleatData* data) {
  TextAttributeInto("cProf", MacroId, data->StrutProfile);
  if (TextAttributeInto("lprof", MacroId, data->CleatProfile[0])) data->CleatProfileFromSettings[0] = 0;
  if (TextAttributeInto("prof", MacroId, data->CleatProfile[1])) data->CleatProfileFromSettings[1] = 0;
  DoubleAttribute("BtmCleatBackMark", &data->BackMark[0]);
  DoubleAttribute("TopCleatBackMark", &data->BackMark[1]);
  const char* edgeNames[2] = {"BtmCleatEdgeDist", "TopCleatEdgeDist"};
  const char* centreNames[2] = {"BtmCleatBoltCenters", "TopCleatBoltCenters"};
  for (int end = 0; end < 2; ++end) {
    double edge = 0.0;
    // One attribute serves both edge distances of an end. The local value keeps both fields as
    // they were when the attribute is not there.
    if (DoubleAttribute(edgeNames[end], &edge)) data->EdgeDist1[end] = data->EdgeDist2[end] = edge;
    DoubleAttribute(centreNames[end], &data->CleatBoltCentres[end]);
  }
  ReadStrutVertOffsets(data);
}

// The attributes count from 1 and the kinds from 0, so a chosen 2 is stored as kind 1. A value
// above 3 changes nothing for its end and does not ask for the defaults either.
void cr_HorizontalCladding::GetCleatTypes(int column, int claddingType, int cleatKind[2], const int shortFlags[2],
                                          const int railTypes[2], const char* const memberTexts[2]) {
  // Index 0 the bottom end, 1 the top end.
  const int chosen[2] = {IntAttribute("PJRBtmCleatType", QZ_DEFAULT), IntAttribute("PJRTopCleatType", QZ_DEFAULT)};
  // One open end is enough to look up both, which may overwrite the end the user did choose. The
  // loop below therefore comes second and puts the choice back.
  if (chosen[0] == QZ_DEFAULT || chosen[0] == 0 || chosen[1] == QZ_DEFAULT || chosen[1] == 0)
    GetDefaultCleatDirections(GetData()->GetManufacturerName(), shortFlags, railTypes, column, claddingType,
                              cleatKind, memberTexts[0], memberTexts[1]);
  for (int end = 0; end < 2; ++end)
    if (chosen[end] >= 1 && chosen[end] <= 3) cleatKind[end] = chosen[end] - 1;
}

int cr_HorizontalCladding::ReadSideRailData(int member, double* topGauge, double* bottomGauge,
                                            double* topFlangeBack, double* bottomFlangeBack, double* depth) {
  return CalcMemberBackMarks(GetData()->GetManufacturerCode(), member, topGauge, bottomGauge, topFlangeBack,
                             bottomFlangeBack, depth);
}

const char* cr_HorizontalCladding::GetRailMemberType(int member) {
  return GetData()->IsProfileTypeInListA(member) ? "EavesBeam" : "Rail";
}

// Returns 1 for a count from 1 to 99 and 0 when the divisions are not found, in which case the
// joint is already set as failed. For other counts the result is a message number and the joint is
// not failed here, so callers should compare with 1.
int cr_HorizontalCladding::GetNumberOfStruts(double bayLength, int* count) {
  if (!GetSideRailDivisions('P', GetData()->GetManufacturerCode(), bayLength, count)) {
    SetJointFailed(kMsgNoSideRailDivisions);
    return 0;
  }
  *count = IntAttribute("nopanelrail", *count);
  // The attribute can replace the count from the table, so the range is tested after both.
  // Negative counts pass both tests and are reported like zero.
  if (*count >= 1 && *count <= 99) return 1;
  if (*count >= 100) return kMsgTooManyStruts;
  std::printf("Default (or user selected) number of struts is Zero. \n");
  return kMsgNoStruts;
}

void cr_HorizontalCladding::GetStrutProfile(tools::DString& out, double from, double to, const qz_profile_data_s*,
                                            const qz_profile_data_s* cleat) {
  // The clear distance is measured: a whole leg but for rounding is that leg.
  const int leg = WholeMeasured(to - from - AngleStrutClearance);
  // These sizes apply unless a cleat of profile type 2 supplies its own. With a clearance of 4, a
  // distance of 104 gives a leg of 100 and the text "L100*66*3". A cleat with dims[1] = 60 and
  // dims[3] = 6 makes it "L100*60*6". The casts drop any fraction.
  double leg2 = 66.0, thickness = 3.0;
  if (cleat && cleat->type == 2) {
    leg2 = cleat->dims[1];
    thickness = cleat->dims[3];
  }
  out.format("L%i*%i*%i", leg, static_cast<int>(leg2), static_cast<int>(thickness));
}

// Adds up to three parts: the end's cut back, the member's dims[2] when shortFlag is 0, and the
// packer plate if there is one. With 10, 2 and 5 the offset is 17. The end index selects either
// end, not just the top.
double cr_HorizontalCladding::GetTopStrutVertOffset(int end, int member, int shortFlag, int, int packerPlate,
                                                    const CladdingCleatData* data) {
  double offset = data->CutBack[end];
  if (shortFlag == 0) {
    qz_profile_data_s profile{};
    qz_profile_data(member, &profile);
    offset += profile.dims[2];
  }
  if (packerPlate != 0) offset += GetData()->GetPackerPlateThickness();
  return offset;
}

void cr_HorizontalCladding::CleatDimensions(geo_point_s* a, geo_point_s* b, int member, double* dimA,
                                            double* dimB) {
  // Must come before the coordinates are read, since both distances are measured along the
  // member's axes. The plane stays changed on return; SetCleatDimensions holds a keeper around the
  // call for that reason.
  SetPlaneToPart(member);
  *dimA = std::fabs(a->x - b->x);
  *dimB = std::fabs(a->z - b->z);
}

void cr_HorizontalCladding::SetCleatDimensions(int part, geo_point_s* a, geo_point_s* b, int member, double) {
  if (!a || !b) return;
  CrWorkPlaneKeeper keep;
  double dimA = 0.0, dimB = 0.0;
  CleatDimensions(a, b, member, &dimA, &dimB);
  qz_insert_attribute_double("Dim_A", part, &dimA);
  qz_insert_attribute_double("Dim_B", part, &dimB);
}

int cr_HorizontalCladding::CheckAngleRange(double angle, bool warnOnly, double low, double high,
                                           const char* rangeLine) {
  // Both limits belong to the range. The test is written for being inside, so an angle that is not
  // a number fails it and is reported. rangeLine is used as a print format and must take exactly
  // one double.
  if (angle >= low && angle <= high) return 0;
  std::printf(warnOnly ? "Tie Wire Warning, The diagonal tie is outside the recommended angle \n"
                       : "Tie Wire Failed, The diagonal tie is outside the recommended angle \n");
  std::printf(rangeLine, angle);
  return warnOnly ? 1 : 2;
}

// The limits lie 0.05 outside the printed range to absorb rounding: 24.96 passes, while 24.9 gives
// 1 or 2 depending on warnOnly.
int cr_HorizontalCladding::CheckTieWireAngle(double angle, bool warnOnly) {
  return CheckAngleRange(angle, warnOnly, 24.95, 65.05, "Recommended Angle Range 25 to 65 degrees, Your angle = %lf\n");
}

void cr_HorizontalCladding::ReportTieWireResult(int result) {
  if (result == 2) SetJointFailed(kMsgTieWireAngle);
  if (result == 1) SetJointWarning(kMsgTieWireAngle);
}

// Moves the two points in place along x before measuring, so the caller gets shifted points back
// and a second call would shift them again. The length comes from x and z alone; y is left out.
double cr_HorizontalCladding::MeasureDiagonal(int part, geo_point_s* points[2], const double offsets[2], double* dx,
                                              double* dz) {
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(part);
  double offset[2] = {offsets[0] == QZ_DEFAULT_DOUBLE ? 0.0 : offsets[0],
                      offsets[1] == QZ_DEFAULT_DOUBLE ? 0.0 : offsets[1]};
  // The signs are chosen so that positive offsets move the points towards each other, whichever
  // has the larger x. Points at x 0 and 1000 with offsets of 50 go to 50 and 950, so dx is 900;
  // with a dz of 1200 the diagonal is 1500.
  if (points[1]->x > points[0]->x)
    offset[1] = -offset[1];
  else
    offset[0] = -offset[0];
  points[0]->x += offset[0];
  points[1]->x += offset[1];
  const geo_point_s c0{points[0]->x, 0.0, points[0]->z};
  const geo_point_s c1{points[1]->x, 0.0, points[1]->z};
  *dx = std::fabs(c0.x - c1.x);
  *dz = std::fabs(c0.z - c1.z);
  return std::sqrt(*dx * *dx + *dz * *dz);
}

// StdBoltPair decides only the sign: an offset of 5 spreads the points by 10 when it is set and by
// -10 when it is 0.
void cr_HorizontalCladding::ApplyBoltOffset(geo_point_s* points[4], const CladdingCleatData* data, int end) {
  SpreadHolePoints(points, data->StdBoltPair != 0 ? data->BoltOffset[end] * 2 : data->BoltOffset[end] * -2);
}

bool cr_HorizontalCladding::IsProfileTypeInListC(int code) {
  return qz_dynamic_list_contains(code, GetData()->GetProfileTypeListC()) != 0;
}

// Four points call for a cut on any profile, two points only on profiles of list C. Null or any
// other count means no cut.
bool cr_HorizontalCladding::NeedsRailCut(const qz_polygon_s* cutPoints, int profileTypeCode) {
  if (!cutPoints) return false;
  return cutPoints->count == 4 || (cutPoints->count == 2 && IsProfileTypeInListC(profileTypeCode));
}

// Both bolt codes and the part's mark change together, so a rerun with another setting leaves no
// old mark behind. Any factory value other than 1 counts as off.
void cr_HorizontalCladding::SetFactoryFit(int part, int codes[2], int factory) {
  char existing[QZ_ATTRIBUTE_VALUE_TEXT_SIZE] = {};
  // Whether the mark exists decides between update and insert, and avoids a delete when there is
  // nothing to remove.
  const bool exists = qz_get_attribute_string("FACTORY_FIT", part, existing, sizeof existing) != 0;
  if (factory == 1) {
    codes[0] = codes[1] = kMarkedBoltKind;
    if (exists)
      qz_update_attribute_string("FACTORY_FIT", part, "Factory Assembled");
    else
      qz_insert_attribute_string("FACTORY_FIT", part, "Factory Assembled");
  } else {
    codes[0] = codes[1] = kOrdinaryBoltKind;
    if (exists) qz_delete_attribute_string("FACTORY_FIT", part);
  }
}

void cr_HorizontalCladding::MarkFactoryFit(int part, int codes[2]) {
  SetFactoryFit(part, codes, GetFactoryFlag());
}

void cr_HorizontalCladding::RefreshCleatBoltParts(const int ids[4]) {
  // An id of 0 or below marks a slot without a bolt group and is skipped.
  for (int k = 0; k < 4; ++k)
    if (ids[k] > 0) RefreshBoltParts(ids[k]);
}
