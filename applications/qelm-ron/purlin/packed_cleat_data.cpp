// The packed cleat joints' connection data and bolt defaults; see
// packed_cleat_data.h.
#include "applications/qelm-ron/purlin/packed_cleat_data.h"

#include <cstdio>

#include "applications/qelm-ron/common/back_mark_fit.h"
#include "applications/qelm-ron/common/backmark_tables.h"
#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/sleeve_tables.h"
#include "applications/qelm-ron/purlin/packed_cleat_records.h"
#include "applications/qelm-ron/purlin/packed_cleat_state.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "libJointSub/qz_selection.h"
#include "tools/interface/tool_dstring.h"

namespace {

// Fills the unset fields of the joint record first and of the two bolt records afterwards. The
// sleeve line read for the secondary's profile drives the choice of packers and cleat, and then
// supplies the bolt diameter and row spacing. ReadPackedCleatData has to run before
// PreparePackedCleatBolts, which needs its sleeve and cleat profile and also the CleatGauge that
// choosing a cleat may leave in the shared state.
constexpr double kTernikCskPacker = 5.0;  // sleeve type 3
constexpr double kCskPacker = 6.0;
constexpr double kSingleColumnSpacing = 40.0;
constexpr double kRowStartOffset = 22.0;
constexpr double kFlmQ1Diameter = 12.0, kFlmQ1Tolerance = 1.0;
constexpr double kOneRowSpacing = 0.1;
constexpr double kNoBackMark = 0.005;
constexpr int kAngleType = 2, kPlateType = 5;
const char kDefaultCleat[] = "RSA150*75*10";

double PackerFor(const char* standard, int sleeveType) {
  if (!Contains(standard, "CSK")) return 0.0;
  return sleeveType == 3 ? kTernikCskPacker : kCskPacker;
}

void SetCleat(qz_joint_parameters_s* p, const char* name) { SetParamText<1524>(*p, name); }

// The cleat of variants 0 to 4 and 6 by sleeve type.
void ChooseCleat(const Sleeve& sleeve, const qz_profile_data_s& sec, qz_joint_parameters_s* p) {
  PackedCleatState& s = PackedCleat();
  const double depth = sec.dims[kProfileDepth];
  char name[80];
  switch (sleeve.SleeveType) {
    case 2:
      // Other values of this parameter leave the profile text as it was. A depth of 200 with value
      // 0 gives TRN-DJ-200.
      if (ParamInt<24>(*p) == 0 || ParamInt<24>(*p) == 1) {
        std::snprintf(name, sizeof name, ParamInt<24>(*p) == 0 ? "TRN-DJ-%.0f" : "TRN-QXJ-%.0f", depth);
        SetCleat(p, name);
      }
      break;
    case 7:
      if (sec.type == 9 || sec.type == 16 || sec.type == 18) {
        SetCleat(p, depth < 200.0 ? "WEP-WSK1" : "WEP-WSK2");
        s.CleatGauge = 20.0;
      } else {
        SetCleat(p, kDefaultCleat);
      }
      break;
    case 9:
      // A depth of exactly 140 still takes FLM-Q1 and exactly 170 already takes FLM-Q9; 155 falls
      // between them and takes FLM-Q8. The gauge stored beside each name becomes the row start
      // offset in PreparePackedCleatBolts.
      if (depth <= 140.0) {
        SetCleat(p, "FLM-Q1");
        s.CleatGauge = 24.0;
      } else if (depth >= 170.0) {
        SetCleat(p, "FLM-Q9");
        s.CleatGauge = 25.0;
      } else {
        SetCleat(p, "FLM-Q8");
        s.CleatGauge = 24.5;
      }
      break;
    default:
      SetCleat(p, kDefaultCleat);
  }
}

}  // namespace

int ReadPackedCleatData(int secondary, Sleeve* sleeve, qz_joint_parameters_s* p, int) {
  const PackedCleatState& s = PackedCleat();
  int ok = 1;
  const qz_profile_data_s sec = ProfileOfPart(secondary);
  char name[64] = {};
  qz_part_profile(secondary, name);
  char sleeveProfile[80] = {};
  if (ReadSleeveData(name, sleeve, sleeveProfile) != 0) ok = 0;

  // The thickness at 208 is kept if the caller set it, while the one at 232 is worked out afresh
  // on each call.
  if (IsUnset(ParamDouble<208>(*p))) ParamDouble<208>(*p) = PackerFor(ParamText<1604>(*p), sleeve->SleeveType);
  ParamDouble<232>(*p) = PackerFor(ParamText<1364>(*p), sleeve->SleeveType);

  // A cleat already named in the record is kept, and CleatGauge then stays as the state holds it.
  if (ParamText<1524>(*p)[0] == '\0') {
    if (s.Variant == kPackedWelded)
      SetCleat(p, kDefaultCleat);
    else
      ChooseCleat(*sleeve, sec, p);
  }

  if (IsVariantZeroToFour()) {
    char packer[80];
    if (sleeve->SleeveType == 2) {
      std::snprintf(packer, sizeof packer, "TRN-GG-%.0f", sleeve->RowSpacing);
      SetParamText<1444>(*p, packer);
    } else if ((s.Variant == kPackedPacker || s.Variant == kPackedFlm) && ParamText<1444>(*p)[0] != '\0') {
      qz_profile_data_s plate{};
      if (!qz_section_data(ParamText<1444>(*p), &plate)) {
        ok = 0;
      } else {
        // The plate's real thickness replaces the 5 or 6 assumed for countersunk bolts. A zero
        // means that side has no packer, and it must stay zero.
        if (ParamDouble<208>(*p) != 0.0) ParamDouble<208>(*p) = plate.dims[kProfileFlange];
        if (ParamDouble<232>(*p) != 0.0) ParamDouble<232>(*p) = plate.dims[kProfileFlange];
      }
    } else {
      std::snprintf(packer, sizeof packer, "PLT%.0f*6", sleeve->RowSpacing + kPackerWidthAllowance);
      SetParamText<1444>(*p, packer);
    }
  }

  qz_profile_data_s cleat{};
  if (!qz_section_data(ParamText<1524>(*p), &cleat) || (cleat.type != kAngleType && cleat.type != kPlateType)) ok = 0;
  return ok;
}

int PreparePackedCleatBolts(Sleeve sleeve, qz_screw_parameters_s* r1p, qz_screw_parameters_s* r2p,
                            const char* cleatProfile) {
  const PackedCleatState& s = PackedCleat();
  qz_screw_parameters_s& r1 = *r1p;
  qz_screw_parameters_s& r2 = *r2p;
  MemberBackMark bm{};
  const int answer = ReadBackmarks(cleatProfile ? cleatProfile : "", &bm);
  // Marks 1 and 2 give the primary side's bolt offset and column spacing, marks 3 and 4 those of
  // the secondary side. A second mark below 0.005 means the leg takes a single column.
  const double bm1 = bm.BackMarks[0], bm2 = bm.BackMarks[1], bm3 = bm.BackMarks[2], bm4 = bm.BackMarks[3];

  // The primary side.
  if (BoltSizeType(&r1)[0] == '\0') tool_strlcpy(BoltSizeType(&r1), "M", sizeof r1.text10);
  bool flmQ1 = false;
  // An FLM-Q1 cleat is noted only when the caller left the diameter open, so a given diameter is
  // not replaced at the end.
  if (IsUnset(BoltDiameter(r1))) {
    BoltDiameter(r1) = sleeve.StayBoltDiameter;
    flmQ1 = s.Variant == kPackedFlm && cleatProfile && tool_strnicmp(cleatProfile, "FLM-Q1", 6) == 0;
  }
  // Here a size code from 0 to 5 overrides even a diameter the caller gave: code 2 makes it 16.
  // With the code unset the diameter is 12, and any other code leaves it alone.
  if (s.Variant == kPackedWelded) {
    static const double kBySizeCode[] = {10.0, 12.0, 16.0, 20.0, 24.0, 30.0};
    if (s.BoltSizeCode >= 0 && s.BoltSizeCode <= 5)
      BoltDiameter(r1) = kBySizeCode[s.BoltSizeCode];
    else if (IsUnset(s.BoltSizeCode))
      BoltDiameter(r1) = 12.0;
  }
  BoltHoleTolerance(r1) = DefaultTwoOrThree(BoltDiameter(r1), BoltHoleTolerance(r1));
  // An unset count must pass through untouched, so that the back marks can decide it below.
  if (!IsUnset(BoltAcross(r1)) && BoltAcross(r1) > 2) BoltAcross(r1) = 2;
  if (bm2 < kNoBackMark) {
    if (IsUnset(BoltAcross(r1))) BoltAcross(r1) = 1;
    if (IsUnset(BoltSpacing136(r1))) BoltSpacing136(r1) = kSingleColumnSpacing;
  } else {
    if (IsUnset(BoltAcross(r1))) BoltAcross(r1) = 2;
    if (IsUnset(BoltSpacing136(r1))) BoltSpacing136(r1) = bm2;
  }
  BoltInt12(r1) = 1;
  // Remembered before the field is filled, because only an offset taken from the marks is tested
  // against the leg at the end.
  const bool primaryFromMarks = IsUnset(BoltOffset88(r1));
  if (primaryFromMarks) BoltOffset88(r1) = bm1;
  if (BoltAcross(r1) == 1) BoltSpacing136(r1) = 0.0;
  BoltInt16(r1) = 2;
  if (IsUnset(BoltUp(r1)))
    BoltUp(r1) = sleeve.RowSpacing > kOneRowSpacing ? 2 : 1;
  else if (BoltUp(r1) > 2)
    BoltUp(r1) = 2;
  BoltOffset96(r1) = (s.Variant == kPackedPacker || s.Variant == kPackedFlm) ? s.CleatGauge : kRowStartOffset;
  // Must come before the next default: the zero counts as set, so a single row does not pick up
  // the sleeve's row spacing.
  if (BoltUp(r1) == 1) BoltSpacingUp(r1, 1) = 0.0;
  if (IsUnset(BoltSpacingUp(r1, 1))) BoltSpacingUp(r1, 1) = sleeve.RowSpacing;

  // The secondary side.
  BoltDiameter(r2) = BoltDiameter(r1);
  BoltHoleTolerance(r2) = BoltHoleTolerance(r1);
  std::memcpy(BoltSizeType(&r2), BoltSizeType(&r1), sizeof r2.text10);
  if (s.Variant == kPackedWelded || s.Variant == kPackedMordax) {
    if (IsUnset(BoltSpacing136(r2))) BoltSpacing136(r2) = kSingleColumnSpacing;
    if (IsUnset(BoltUp(r2)))
      BoltUp(r2) = BoltUp(r1) > 0 ? BoltUp(r1) : sleeve.RowSpacing > kOneRowSpacing ? 2 : 1;
  } else {
    if (!IsUnset(BoltAcross(r2)) && BoltAcross(r2) > 2) BoltAcross(r2) = 2;
    if (bm4 < kNoBackMark) {
      if (IsUnset(BoltAcross(r2))) BoltAcross(r2) = 1;
      if (IsUnset(BoltSpacing136(r2))) BoltSpacing136(r2) = kSingleColumnSpacing;
    } else {
      if (IsUnset(BoltAcross(r2))) BoltAcross(r2) = 2;
      if (IsUnset(BoltSpacing136(r2))) BoltSpacing136(r2) = bm4;
    }
  }
  BoltInt12(r2) = 1;
  const bool secondaryFromMarks = IsUnset(BoltOffset88(r2));
  if (secondaryFromMarks) BoltOffset88(r2) = bm3;
  if (BoltAcross(r2) == 1 && IsUnset(BoltSpacing136(r2))) BoltSpacing136(r2) = 0.0;
  BoltInt16(r2) = 2;
  if (s.Variant != kPackedWelded) BoltUp(r2) = BoltUp(r1);
  if (IsUnset(BoltOffset96(r2))) {
    // The value at 1776 moves into the row start offset, and its own field goes back to unset.
    if (s.Variant == kPackedWelded && !IsUnset(Bolt1776(r2))) {
      BoltOffset96(r2) = Bolt1776(r2);
      Bolt1776(r2) = QZ_DEFAULT_DOUBLE;
    } else {
      BoltOffset96(r2) = BoltOffset96(r1);
    }
  }
  if (IsUnset(BoltSpacingUp(r2, 1))) BoltSpacingUp(r2, 1) = BoltSpacingUp(r1, 1);
  // Each open spacing repeats the one before it: four rows with a first spacing of 60 get 60, 60
  // and 60. Only the welded variant can have more than two rows here, as the others take the
  // capped count of r1.
  for (int k = 2; k < BoltUp(r2) && k <= 100; ++k)
    if (IsUnset(BoltSpacingUp(r2, k))) BoltSpacingUp(r2, k) = BoltSpacingUp(r2, k - 1);

  // Done only after r2 has copied the sleeve's diameter: with a sleeve bolt of 16 the secondary
  // side keeps 16 and the primary side gets 12 in a 13 hole. The fit test below must see these
  // final sizes.
  if (flmQ1) {
    BoltDiameter(r1) = kFlmQ1Diameter;
    BoltHoleTolerance(r1) = kFlmQ1Tolerance;
  }
  // A row's line that misses its leg (or stands on its edge) cannot bolt the cleat: the line's report names the row.
  const auto fits = [&](bool used, int mark, qz_screw_parameters_s& r) {
    return !used || BackMarkLinesFit(cleatProfile, bm, mark, BoltDiameter(r), BoltDiameter(r) + BoltHoleTolerance(r));
  };
  // Joint 106 welds the cleat to the primary: its mark 1 places no bolt.
  if (!fits(primaryFromMarks && s.Variant != kPackedWelded, 1, r1) || !fits(secondaryFromMarks, 3, r2))
    return kPackedBackMarkOffTheCleat;
  return answer;
}
