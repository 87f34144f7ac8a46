#include "platform/processors.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <thread>

#if defined(__linux__)
// A process held to one processor (as taskset holds it) is told one, not the machine's count.
TEST(ProcessorsPosix, AThreadHeldToOneProcessorIsToldOne) {
  int answer = 0;
  std::thread held([&answer] {
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    int first = 0;
    while (!CPU_ISSET(first, &all)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    answer = plat_processors_available();
  });
  held.join();
  EXPECT_EQ(answer, 1);
}
#endif
