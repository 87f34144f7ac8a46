// Reading a bolt group and sending a change of its parts, attributes or
// position back to the host.
#include "applications/qelm-ron/common/bolt_group_changes.h"

#include "applications/qelm-ron/common/bolt_groups.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/object_relations.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_bolt.h"

namespace {

// The parts the host reports for the group, at most 20.
void ConnectedParts(int group_id, BoltPartList* list, const char* who) {
  for (int id : MasterConnections(group_id)) list->Add(id, who);
}

// The parts the host already reports go in first, so when the list fills up it is the given ones
// that are dropped: with 2 reported and 25 given, the first 18 of the 25 are kept. An id that
// comes twice is kept twice.
int AddParts(int group_id, int kind, int partCount, const int* parts, const char* standard, bool always,
             const char* who) {
  BoltPartList list;
  ConnectedParts(group_id, &list, who);
  BoltGroupRecord group;
  ReadBoltGroup(group_id, &group);
  // The test is on the kind the host holds, not on the kind argument: without always, a group of
  // another kind keeps its kind and standard and only gains parts. This goes out before the new
  // part list.
  if (always || group.kind == kMarkedBoltKind) qz_modify_screw(group_id, kind, standard, 0, 0);
  for (int i = 0; parts && i < partCount; ++i) list.Add(parts[i], who);
  return qz_modify_bolt_parts(group_id, list.count, list.ids);
}

// The group's own values with the changes a caller makes.
struct Change {
  const char* sizeType = "M";
  double diameter = 0, length = 0, otherLength = 0;
  int group = QZ_DEFAULT, threadIn = QZ_DEFAULT;
};

// The whole set is sent, so whatever a caller does not change has to come from the group as read.
// The tolerance is the old hole less the old bolt: a 12 bolt in a 14 hole resized to 16 keeps its
// 2 and gets an 18 hole.
void SetAttributes(const BoltGroupRecord& g, const Change& c) {
  qz_screw_attributes(c.sizeType, c.diameter, c.length, g.standard, g.holeDiameter - g.diameter, g.assemblyType,
                      g.slot1, g.slot2, c.group, g.kind, c.otherLength, c.threadIn);
}

}  // namespace

int AddPartsToBoltGroup(int group_id, int kind, int partCount, const int* parts, const char* standard) {
  return AddParts(group_id, kind, partCount, parts, standard, false, "AddPartsToBoltGroup");
}

int AddPartsToBoltGroupCr(int group_id, int kind, int partCount, const int* parts, const char* standard) {
  return AddParts(group_id, kind, partCount, parts, standard, true, "AddPartsToBoltGroupCr");
}

int RefreshBoltParts(int group_id) {
  BoltPartList list;
  ConnectedParts(group_id, &list, "RefreshBoltParts");
  return list.count > 0 ? qz_modify_bolt_parts(group_id, list.count, list.ids) : 0;
}

namespace {

// "M", ninth 99, the value as the eleventh; length 100.0 and the twelfth
// unset, or the group's own.
void ModifyWithValue(int group_id, double value, bool ownLength) {
  BoltGroupRecord g;
  ReadBoltGroup(group_id, &g);
  Change c;
  c.diameter = g.diameter;
  c.length = ownLength ? g.length : 100.0;
  c.group = 99;
  c.otherLength = value;
  // Otherwise it stays QZ_DEFAULT, for which the joint API puts in its own value.
  if (ownLength) c.threadIn = g.threadIn;
  SetAttributes(g, c);
  qz_modify_screw(group_id, g.kind, g.standard, 1, 0);
}

}  // namespace

int ModifyBoltStandardM(int group_id, double value) {
  ModifyWithValue(group_id, value, false);
  return 0;
}

int ModifyBoltValueKeepLength(int group_id, double value) {
  ModifyWithValue(group_id, value, true);
  return 0;
}

int ResizeBolt(int group_id, double diameter) {
  BoltGroupRecord g;
  ReadBoltGroup(group_id, &g);
  Change c;
  c.diameter = diameter;
  c.length = g.length;
  c.otherLength = g.otherLength;
  c.threadIn = g.threadIn;
  SetAttributes(g, c);
  return qz_modify_screw(group_id, g.kind, g.standard, 1, 0);
}

int RepositionBolt(int group_id, int part_id, double x, double inPlaneOffset) {
  // Stands ahead of SetPlaneToPart and lives until the return, so it spans every step taken in the
  // part's plane.
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(part_id);
  BoltGroupRecord g;
  ReadBoltGroup(group_id, &g);
  Change c;
  c.sizeType = "";  // the joint API makes it "M"
  c.diameter = g.diameter;
  c.length = 100.0;
  c.group = 99;
  c.otherLength = 0.0;
  c.threadIn = g.threadIn;
  SetAttributes(g, c);
  // The position has to be set before qz_modify_screw, whose last argument is 1 here because the
  // group moves; the helpers that leave the place alone pass 0.
  qz_position(x, x, kInPlaneMI, inPlaneOffset, kRotationHI, 0.0, kDepthMI, 0.0);
  qz_modify_screw(group_id, g.kind, g.standard, 1, 1);
  return 0;
}
