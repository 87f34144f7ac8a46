// Creation of the tie-end and strut-end sub-joints.
#include "applications/qelm-ron/ties/internal_sub_joint.h"

#include <cstdio>
#include <cstring>

#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_user_points.h"

namespace {
// Gathers what the host needs for a sub-joint and then asks for it. The constructor has the host
// initialise the context and attribute record, the setters overwrite single values in that record
// by byte offset, and Create hands both over, so values have to be set before it.
constexpr int kPositionType = 2;
}

InternalSubJoint::InternalSubJoint(int primary, int count, const int secondaries[2], int group) {
  geo_point_s* up = nullptr;
  qz_point(&up, 0.0, 0.0, 1000.0);
  qz_init_joint_context(&context_, &attributes_, primary, count, secondaries, "Internal", kPositionType, group, up);
}

void InternalSubJoint::SetInt(int at, int value) {
  // A value that would not fit wholly inside the record is dropped without a message.
  if (at >= 0 && at + static_cast<int>(sizeof value) <= static_cast<int>(sizeof attributes_))
    std::memcpy(attributes_.bytes + at, &value, sizeof value);
}

void InternalSubJoint::SetDouble(int at, double value) {
  if (at >= 0 && at + static_cast<int>(sizeof value) <= static_cast<int>(sizeof attributes_))
    std::memcpy(attributes_.bytes + at, &value, sizeof value);
}

void InternalSubJoint::SetText(int at, const char* text, int width) {
  const int room = static_cast<int>(sizeof attributes_) - at;
  if (at < 0 || width < 1 || room < 1) return;
  if (width > room) width = room;
  char* field = reinterpret_cast<char*>(attributes_.bytes + at);
  std::memset(field, 0, width);
  // Clearing the field first keeps the text zero-ended: with width 8, at most 7 characters are
  // copied.
  if (text) std::memcpy(field, text, strnlen(text, static_cast<size_t>(width - 1)));
}

int InternalSubJoint::Create(int n) {
  const int id = qz_create_joint(&context_, &attributes_, qz_full_joint_number(kQelmronJointPrefix, n));
  if (!id) std::printf("Joint FAILED.\n");
  return id;
}
