/*
 * Checks that the count of usable processors stays between 1 and the machine's own count.
 */
#include "platform/processors.h"

#include <gtest/gtest.h>

#include <thread>

TEST(Processors, AtLeastOneAndNoMoreThanTheMachineHas) {
  const int n = plat_processors_available();
  EXPECT_GE(n, 1);
  // Zero means the machine's count is unknown, so the upper bound is then left unchecked.
  const unsigned machine = std::thread::hardware_concurrency();
  if (machine > 0) {
    EXPECT_LE(static_cast<unsigned>(n), machine);
  }
}
