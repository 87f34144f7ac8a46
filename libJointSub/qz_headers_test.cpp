// Every public header of the joint API in one unit: a connection that moves
// parts and modifies bolts includes them together.
#include <gtest/gtest.h>

#include "libJointSub/jointsub_all_headers.h"  // generated in the build tree

namespace {

// The two position groups that once shared a name keep their own host values.
TEST(JointApiHeaders, PartAndBoltMasksHaveNamesOfTheirOwn) {
  EXPECT_EQ(QZ_MODIFY_PART_POSITION, 4);
  EXPECT_EQ(QZ_MODIFY_SCREW_POSITION, 8);
}

}  // namespace
