// A sub-joint of this application that a tie or strut maker leaves to the
// host: the context of the "Internal" attribute set (position type 2, up
// along the current plane's z), the attribute record the host initialises,
// the values the maker writes into it by byte, and its creation, after which
// the host runs it back as joint n of prefix 23.
#pragma once

#include "libJointSub/qz_joint_records.h"

enum : int {
  kTieClampJointNumber = 23,
  kStrutEndJointNumber = 24,
  kQelmronJointPrefix = 23,
};

class InternalSubJoint {
 public:
  // The main part, the secondary parts (count of them read, at most two
  // given) and the user group; the host fills the attribute record.
  InternalSubJoint(int primary, int count, const int secondaries[2], int group);
  InternalSubJoint(const InternalSubJoint&) = delete;
  InternalSubJoint& operator=(const InternalSubJoint&) = delete;

  void SetInt(int at, int value);
  void SetDouble(int at, double value);
  // The text, zero-ended, in at most width bytes from byte `at`.
  void SetText(int at, const char* text, int width);

  // Creates joint n of this application: its id, or 0 after "Joint FAILED.\n".
  int Create(int n);

 private:
  qz_joint_s context_{};
  qz_joint_attributes_s attributes_{};
};
