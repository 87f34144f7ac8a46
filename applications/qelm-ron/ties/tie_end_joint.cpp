// The tie-end sub-joint and its attribute record.
#include "applications/qelm-ron/ties/tie_end_joint.h"

#include <cmath>
#include <cstdio>

#include "applications/qelm-ron/common/part_attributes.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "applications/qelm-ron/ties/internal_sub_joint.h"
#include "applications/qelm-ron/ties/member_frames.h"
#include "libJointSub/qz_attribute.h"

namespace {

// Where the values go in the joint's attribute record.
enum : int {
  // Byte positions in the record, which InternalSubJoint's setters take as they stand. A value
  // written at a wrong offset lands in a neighbouring field, so a text's room matters as much as
  // its start.
  kClampFlagAt = 0,
  kCut1At = 4,
  kMacroAt = 16,
  kClampNumberAt = 24,
  kAssemblyNumberAt = 36,
  kStrutCleatAt = 116,
  kWireFlagAt = 120,
  kOffsetAt = 2888,
  kInsetAt = 2896,
  kFirstGapAt = 3328,
  kSecondGapAt = 3336,
  kTieKindAt = 5876,
  kClampGradeAt = 6796,
  kClampPrefixAt = 7456,
  kAssemblyPrefixAt = 7516,
  kBoltStandardAt = 10506,
};
// Room of the texts up to the next field.
constexpr int kTextRoom = CR_ATTRIBUTE_TEXT_SIZE;
// 7516 - 7456 = 60 bytes; a clamp prefix given more room than this could run into the assembly
// prefix behind it.
constexpr int kClampPrefixRoom = kAssemblyPrefixAt - kClampPrefixAt;

constexpr int kClampedType = 17;  // a purlin type whose 175 end is clamped by condition
constexpr double kClampedDepth = 175.0;
constexpr double kShallowDepth = 146.0;
constexpr int kFacingPairsKind = 3, kWallPairKind = 4;

struct Settings {
  char boltStandard[kTextRoom];
  char countersunk[kTextRoom];
  // Off by default: a condition that neither rule below acts on leaves the tie end without a
  // clamp.
  int clamp = 0;
};

// Step 4: the condition, and the countersunk rule of the two roof kinds.
void ApplyCondition(int condition, Settings* s) {
  // 0 turns the clamp off, 1 turns it on, and 2 swaps the bolt standard for the countersunk one
  // with no clamp. Another value leaves the settings as they were read.
  if (condition == 0) s->clamp = 0;
  if (condition == 1) s->clamp = 1;
  if (condition == 2) {
    std::snprintf(s->boltStandard, sizeof s->boltStandard, "%s", s->countersunk);
    s->clamp = 0;
  }
}
// Narrower than ApplyCondition: conditions 0 and 1 change nothing here, so condition 1 does not
// switch the clamp on by this way.
void ApplyCountersunkRule(int condition, int bayKind, Settings* s) {
  if (condition == 2 && (bayKind == kFacingPairsKind || bayKind == kWallPairKind)) {
    std::snprintf(s->boltStandard, sizeof s->boltStandard, "%s", s->countersunk);
    s->clamp = 0;
  }
}

}  // namespace

int CreateTieEndJoint(int purlin, int tieBelow, int tieAbove, int cleat, double offset, double inset, char tieKind,
                      int macro, int bayKind, int wireFlag) {
  Settings s;
  ReadTextAttribute(macro, "boltgrade", "8.8XOX", s.boltStandard);
  ReadTextAttribute(macro, "cskstandard", "8.8CSK", s.countersunk);

  const qz_profile_data_s profile = PartProfile(purlin);
  const double depth = SectionHeight(profile);
  int condition = QZ_DEFAULT;
  qz_get_attribute_int("condition", macro, &condition);
  // An absent condition counts as 1. So does 2 on a purlin of type 17, which therefore keeps
  // "boltgrade" under both rules below.
  if (condition == QZ_DEFAULT || (profile.type == kClampedType && condition == 2)) condition = 1;

  int ties[2] = {tieBelow, tieAbove};
  // A lone tie must stand in the first slot, because the joint is then created with a count of
  // one. With two ties neither branch runs: the standard stays "boltgrade" and the clamp stays
  // off.
  if (tieBelow == 0) {
    ties[0] = tieAbove;
    ties[1] = 0;
    if (profile.type == kClampedType && std::fabs(depth - kClampedDepth) <= 2.0)
      ApplyCountersunkRule(condition, bayKind, &s);
    else
      ApplyCondition(condition, &s);
  } else if (tieAbove == 0) {
    // The mirror of the case above. On a type 17 purlin 175 deep with condition 1, a lone tie
    // below gets the clamp and a lone tie above does not; on other purlins it is the other way
    // round.
    if (profile.type == kClampedType && std::fabs(depth - kClampedDepth) < 2.0)
      ApplyCondition(condition, &s);
    else
      ApplyCountersunkRule(condition, bayKind, &s);
  }
  // Has the last word over the condition: a lone tie of bay kind 3 on a type 17 purlin 145 deep is
  // clamped even when the condition is 0.
  if (ties[1] == 0 && bayKind == kFacingPairsKind && depth < kShallowDepth && profile.type == kClampedType) s.clamp = 1;

  int group = QZ_DEFAULT;
  qz_get_attribute_int("group", macro, &group);
  char clampGrade[kTextRoom], assemblyPrefix[kTextRoom], clampPrefix[kTextRoom];
  ReadTextAttribute(macro, "clampgrade", "", clampGrade);
  ReadTextAttribute(macro, "tieassem", "CR", assemblyPrefix);
  ReadTextAttribute(macro, "clamppartstring", "WK", clampPrefix);
  int assemblyNumber = 1, clampNumber = 1;
  GetStartNumberAttribute(macro, "tieassemnum", &assemblyNumber);
  GetStartNumberAttribute(macro, "clamppartnum", &clampNumber);

  InternalSubJoint joint(purlin, ties[1] ? 2 : 1, ties, group);
  joint.SetInt(kClampFlagAt, s.clamp);
  // 0 makes the tie clamp joint do its holes or bolt for a single tie; another value there skips
  // them.
  joint.SetInt(kCut1At, 0);
  // The macro's id travels with the sub-joint so that a rebuild can read the macro's attributes
  // again through "typ".
  joint.SetInt(kMacroAt, macro);
  joint.SetInt(kClampNumberAt, clampNumber);
  joint.SetInt(kAssemblyNumberAt, assemblyNumber);
  joint.SetInt(kStrutCleatAt, cleat);
  joint.SetInt(kWireFlagAt, wireFlag);
  joint.SetDouble(kOffsetAt, offset);
  joint.SetDouble(kInsetAt, inset);
  joint.SetDouble(kFirstGapAt, 0.0);
  joint.SetDouble(kSecondGapAt, 0.0);
  const char kind[2] = {tieKind, 0};
  joint.SetText(kTieKindAt, kind, kTextRoom);
  joint.SetText(kClampGradeAt, clampGrade, kTextRoom);
  joint.SetText(kClampPrefixAt, clampPrefix, kClampPrefixRoom);
  joint.SetText(kAssemblyPrefixAt, assemblyPrefix, kTextRoom);
  joint.SetText(kBoltStandardAt, s.boltStandard, kTextRoom);
  return joint.Create(kTieClampJointNumber);
}
