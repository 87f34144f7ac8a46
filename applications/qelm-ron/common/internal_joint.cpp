// Creation of the internal sub-joint 109.
#include "applications/qelm-ron/common/internal_joint.h"

#include <cstdio>
#include <cstring>

#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_user_points.h"

namespace {

constexpr int kInternalJoint = 109;
constexpr int kPositionType = 2;
// Where the caller's values go in the joint attribute record.
constexpr int kObjectIdAt = 16, kValueAt = 124, kDoublesAt = 3504, kByteAt = 5876;
// Where they come from in the caller's record.
constexpr int kRecordDoublesAt = 432, kRecordByteAt = 405;

}  // namespace

int CreateInternalJoint109(int prefix, int value, int primary, int secondary1, int secondary2, int count,
                           const void* record, int object_id) {
  int group = QZ_DEFAULT;
  qz_get_attribute_int("group", object_id, &group);
  // The context reads as many ids as the count says, up to ten.
  const int secondaries[10] = {secondary1, secondary2};
  geo_point_s* up = nullptr;
  qz_point(&up, 0.0, 1000.0, 0.0);
  qz_joint_s context;
  std::memset(&context, 0, sizeof context);
  qz_joint_attributes_s attributes;
  std::memset(&attributes, 0, sizeof attributes);
  qz_init_joint_context(&context, &attributes, primary, count, secondaries, "Internal", kPositionType, group, up);

  unsigned char* a = attributes.bytes;
  std::memcpy(a + kObjectIdAt, &object_id, sizeof object_id);
  std::memcpy(a + kValueAt, &value, sizeof value);
  if (record) {
    const auto* r = static_cast<const unsigned char*>(record);
    std::memcpy(a + kDoublesAt, r + kRecordDoublesAt, 3 * sizeof(double));
    a[kByteAt] = r[kRecordByteAt];
  }
  qz_joint_parameters_s parameters;
  qz_initialize_joint_parameters(&parameters);  // made as the joint's own, never sent

  if (!qz_create_joint(&context, &attributes, qz_full_joint_number(prefix, kInternalJoint))) {
    std::printf("Joint FAILED.\n");
    return 0;
  }
  return 1;
}
