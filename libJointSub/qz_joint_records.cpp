// Conversion of the host joint record into the joint context.
#include "libJointSub/qz_joint_records.h"

#include <cstring>

namespace {

// At most width - 1 characters; the field always ends in a zero byte.
template <std::size_t W>
void copy_field(char (&dst)[W], const char (&src)[W]) {
  std::size_t n = 0;
  while (n < W - 1 && src[n]) ++n;
  std::memcpy(dst, src, n);
  std::memset(dst + n, 0, W - n);
}

}  // namespace

int qz_convert_joint_request(const jt_joint_struct* joint, qz_joint_s* context) {
  if (!joint || !context) return 0;
  context->field1 = joint->ints[0];
  context->primary = joint->ints[1];
  for (int i = 0; i < 10; ++i) context->secondary[i] = joint->ints[2 + i];
  context->secondary_count = joint->ints[12];
  context->group = joint->ints[13];
  context->field6 = joint->ints[14];
  context->field7 = joint->field7;
  copy_field(context->name, joint->name);
  copy_field(context->text32, joint->text32);
  copy_field(context->text80, joint->text80);
  for (int i = 0; i < 24; ++i) copy_field(context->texts20[i], joint->texts20[i]);
  copy_field(context->text256, joint->text256);
  context->position_type = joint->position_type;
  return 1;
}
