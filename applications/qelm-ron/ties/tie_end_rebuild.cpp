// Rebuild of a tie-end sub-joint with the gap of one tie end changed.
#include "applications/qelm-ron/ties/tie_end_rebuild.h"

#include "applications/qelm-ron/common/part_attributes.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "applications/qelm-ron/ties/internal_sub_joint.h"
#include "applications/qelm-ron/ties/tie_end_joint.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_sub_joints.h"

namespace {
constexpr double kDiagonalGap = 3.0;
constexpr double kUpY = -1000.0, kUpZ = 0.0;

int IntOf(int object, const char* name) {
  // Preset, so that an attribute the object does not carry comes back as QZ_DEFAULT and not as a
  // chance value.
  int v = QZ_DEFAULT;
  qz_get_attribute_int(name, object, &v);
  return v;
}
double DoubleOf(int object, const char* name) {
  double v = QZ_DEFAULT_DOUBLE;
  qz_get_attribute_double(name, object, &v);
  return v;
}
}  // namespace

// Gathers the settings from three places: the old sub-joint's own attributes (clamp flag, cleat,
// offset, inset, gaps, tie kind), the macro object's attributes (group, grade, prefixes, start
// numbers), and the bolt standard from the caller. It then creates a new sub-joint on the same
// purlin and ties.
int RebuildTieClampSubJoint(int joint, int tie, const char* boltStandard) {
  // Must come first: the macro's id, stored as "typ" when the sub-joint was made, is the key to
  // the macro attributes read below.
  const int macro = IntOf(joint, "typ");
  const int group = IntOf(macro, "group");
  char clampGrade[kTextRoom], assemblyPrefix[kTextRoom], clampPrefix[kTextRoom], kind[kTextRoom] = {};
  ReadTextAttribute(macro, "clampgrade", "", clampGrade);
  ReadTextAttribute(macro, "tieassem", "CR", assemblyPrefix);
  ReadTextAttribute(macro, "clamppartstring", "WK", clampPrefix);
  qz_get_attribute_string("lprof", joint, kind, kTextRoom);
  int assemblyNumber = 1, clampNumber = 1;
  GetStartNumberAttribute(macro, "tieassemnum", &assemblyNumber);
  GetStartNumberAttribute(macro, "clamppartnum", &clampNumber);

  int number = 0, primary = 0, count = 0, secs[100] = {};
  qz_get_joint_prim_and_secs(joint, &number, &primary, &count, secs);
  const int ties[2] = {secs[0], count > 1 ? secs[1] : 0};
  // Two ties only when a second id is really there; otherwise the joint is created with the first
  // tie alone.
  const int tieCount = ties[1] == 0 || count == 1 ? 1 : 2;

  InternalSubJoint rebuilt(primary, tieCount, ties, group, kUpY, kUpZ);
  rebuilt.SetInt(kClampFlagAt, IntOf(joint, "cut"));
  rebuilt.SetInt(kCut1At, IntOf(joint, "cut1"));
  rebuilt.SetInt(kMacroAt, macro);
  rebuilt.SetInt(kClampNumberAt, clampNumber);
  rebuilt.SetInt(kAssemblyNumberAt, assemblyNumber);
  rebuilt.SetInt(kStrutCleatAt, IntOf(joint, "atab1"));
  rebuilt.SetDouble(kOffsetAt, DoubleOf(joint, "dx"));
  rebuilt.SetDouble(kInsetAt, DoubleOf(joint, "dy"));
  // The tie is matched by its id to the slot it holds: the first slot's gap is "tj1", the second's
  // "tj2". The other slot keeps its stored gap, so rebuilding for one tie and later for the other
  // leaves 3.0 in both.
  rebuilt.SetDouble(kFirstGapAt, tie == ties[0] ? kDiagonalGap : DoubleOf(joint, "tj1"));
  rebuilt.SetDouble(kSecondGapAt, tie == ties[1] ? kDiagonalGap : DoubleOf(joint, "tj2"));
  rebuilt.SetText(kTieKindAt, kind, kTextRoom);
  rebuilt.SetText(kClampGradeAt, clampGrade, kTextRoom);
  rebuilt.SetText(kClampPrefixAt, clampPrefix, kClampPrefixRoom);
  rebuilt.SetText(kAssemblyPrefixAt, assemblyPrefix, kTextRoom);
  rebuilt.SetText(kBoltStandardAt, boltStandard, kTextRoom);
  // The old sub-joint goes only once its successor exists.
  const int made = rebuilt.Create(kTieClampJointNumber);
  if (made) qz_delete_object(joint);
  return made;
}
