// Every public header of the joint API in one unit: a connection that moves
// parts and modifies bolts includes them together. The two modification
// masks keep the host's values under names of their own.
#include <gtest/gtest.h>

#include "jointsub_all_headers.h"

namespace {

TEST(JointApiHeaders, ModificationMasksOfPartsAndBoltsAreSeparateNames) {
  EXPECT_EQ(QZ_MODIFY_PART_PROFILE | QZ_MODIFY_PART_ATTRIBUTES | QZ_MODIFY_PART_POSITION, 1 | 2 | 4);
  EXPECT_EQ(QZ_MODIFY_PART_POSITION, 4);
  EXPECT_EQ(QZ_MODIFY_SCREW_STANDARD | QZ_MODIFY_SCREW_STRUCTURE | QZ_MODIFY_SCREW_SETTINGS, 1 | 2 | 4);
  EXPECT_EQ(QZ_MODIFY_SCREW_POSITION, 8);
}

}  // namespace
