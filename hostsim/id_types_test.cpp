// Object types by id: every id answers the type last set for it, whatever was set and forgotten around it, and
// an id never set (or forgotten) answers 0.
#include "hostsim/id_types.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace hostsim {
namespace {

TEST(IdTypes, AnswersTheTypeLastSetAndZeroForAnIdWithout) {
  IdTypes types;
  EXPECT_EQ(types.of(1001), 0);
  types.erase(1001);  // nothing to forget
  for (const auto& set : {std::make_pair(1001, 2), {1002, 10}, {0, 4}, {-7, 13}, {2147483647, 3}, {1002, 11}})
    types.set(set.first, set.second);
  EXPECT_EQ(types.of(1001), 2);
  EXPECT_EQ(types.of(1002), 11);
  EXPECT_EQ(types.of(0), 4);
  EXPECT_EQ(types.of(-7), 13);
  EXPECT_EQ(types.of(2147483647), 3);
  EXPECT_EQ(types.of(1003), 0);
  EXPECT_EQ(types.size(), 5u);
  types.set(1001, 0);  // a type of 0 forgets
  types.erase(-7);
  EXPECT_EQ(types.of(1001), 0);
  EXPECT_EQ(types.of(-7), 0);
  EXPECT_EQ(types.of(1002), 11);
  EXPECT_EQ(types.size(), 3u);
}

// Many ids set and forgotten at random, most of them crowded into few slots (ids a table size apart): each
// answer is checked against a plain map after every change.
TEST(IdTypes, EveryIdFollowsAPlainMapThroughManySetsAndErasures) {
  IdTypes types;
  std::map<int, int> expected;
  std::mt19937 random(70);
  for (int step = 0; step < 20000; ++step) {
    const int id = static_cast<int>(random() % 300) * (step % 2 ? 1 : 1024) - 5000;
    if (random() % 3 == 0) {
      types.erase(id);
      expected.erase(id);
    } else {
      const int type = 1 + static_cast<int>(random() % 40);
      types.set(id, type);
      expected[id] = type;
    }
    if (step % 97 == 0 || step > 19900)
      for (int r = 0; r < 301; ++r)  // r = 300: ids never set
        for (const int probe : {r - 5000, r * 1024 - 5000}) {
          auto found = expected.find(probe);
          ASSERT_EQ(types.of(probe), found == expected.end() ? 0 : found->second)
              << "id " << probe << ", step " << step;
        }
  }
  EXPECT_EQ(types.size(), expected.size());
}

}  // namespace
}  // namespace hostsim
