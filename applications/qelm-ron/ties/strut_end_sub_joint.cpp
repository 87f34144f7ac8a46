// Creating and exploding the strut end sub-joint.
#include "applications/qelm-ron/ties/strut_end_sub_joint.h"

#include "applications/qelm-ron/common/part_attributes.h"
#include "applications/qelm-ron/ties/internal_sub_joint.h"
#include "applications/qelm-ron/ties/tie_end_joint.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_sub_joints.h"

namespace {
// Packs a purlin, its struts, the extra part and the bolt standard into one joint record, has the
// host create the joint, and explodes it if that gave an id.
enum : int { kExtraPartAt = 116 };
}

int CreateStrutEndSubJoint(int purlin, int strut1, int strut2, int extraPart, int count, int attributeSource) {
  if (strut1 == 0) {
    strut1 = strut2;
    strut2 = 0;
  }
  int group = QZ_DEFAULT;
  qz_get_attribute_int("group", attributeSource, &group);
  char boltStandard[CR_ATTRIBUTE_TEXT_SIZE];
  ReadTextAttribute(attributeSource, "boltgrade", "8.8XOX", boltStandard);

  // The count comes from the caller and is not worked out again after a lone second strut moves
  // up.
  const int struts[2] = {strut1, strut2};
  InternalSubJoint joint(purlin, count, struts, group);
  joint.SetInt(kExtraPartAt, extraPart);
  joint.SetText(kBoltStandardAt, boltStandard, CR_ATTRIBUTE_TEXT_SIZE);
  const int id = joint.Create(kStrutEndJointNumber);
  // The returned id outlives the explode, so it tells success rather than naming a joint to edit.
  if (id) qz_explode_joint(id);
  return id;
}
