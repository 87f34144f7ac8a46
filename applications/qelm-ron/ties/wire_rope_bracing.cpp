// Wire-rope bracing between given bolt groups.
#include "applications/qelm-ron/ties/wire_rope_bracing.h"

#include <cstdio>
#include <vector>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/object_relations.h"
#include "applications/qelm-ron/ties/bracing_rope.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"

namespace {

// Lays one or two wire ropes through two or three bolt picks, which come from the given id list
// or, when that is null or starts with 0, from the attribute object. The pick count, the pick
// check and the line of the first rope are settled before any rope is made. One BracingLine then
// runs through the steps that make and finish the ropes.
constexpr int kMaxListed = 99;

// The listed groups, each with its first bolt.
int ReadListedGroups(const int* list, std::vector<BracingPick>* picks) {
  // Slot 0 is a filler, so the picks are numbered from 1 to count.
  picks->assign(1, BracingPick{});
  int count = 0;
  for (; list[count] != 0; ++count) {
    // Ids past the limit are counted but not stored; such a count is refused anyway.
    if (count >= kMaxListed) continue;
    BracingPick p;
    int type = 0;
    // An id that is no bolt group keeps its place as 0, so the count still matches the list.
    p.id = qz_get_object_type(list[count], &type) && type == kObjectTypeBoltGroup ? list[count] : 0;
    p.bolt = ReadBolt(p.id);
    p.index = 1;
    picks->push_back(p);
  }
  return count;
}

}  // namespace

int CreateWireRopeBracing(const int* boltList, int attributeObject) {
  CrWorkPlaneKeeper keep;
  std::vector<BracingPick> picks;
  const int count =
      boltList && boltList[0] != 0 ? ReadListedGroups(boltList, &picks) : ReadBracingPicks(attributeObject, &picks);
  if (count != 2 && count != 3) {
    std::printf("Wrong Number of bolts (%i).\n", count);
    qz_joint_message(kMsgBracingPicks, 1);
    return kMsgBracingPicks;
  }
  if (const int refusal = CheckBracingPicks(&picks, count, true)) {
    qz_joint_message(refusal, 1);
    return refusal;
  }
  BracingLine line;
  if (!FirstRopeLine(picks, count, true, &line)) return kMsgBracingSpacing;
  const char* profile = RopeProfile(kWireRopeKind, count, line.countersunk);
  const int rope = MakeFirstRope(picks, profile, attributeObject, &line);
  if (count == 3) MakeSecondRope(picks, profile, attributeObject, true, rope, &line);
  FinishBracing(picks, count, rope, line.end1, line.end2, kWireRopeKind, true, true);
  keep.restore();
  return 0;
}
