#include "applications/qelm-ron/cleats/stay_cleat_detail.h"

#include <gtest/gtest.h>

#include <vector>

// The bolt's part list drops the cleats and twin that are not there, keeping the order along the bolt.
TEST(RemoveZeroIds, KeepsTheOrderOfTheOthers) {
  const struct {
    std::vector<int> in, out;
  } cases[] = {
      {{11, 3001, 0, 12}, {11, 3001, 12}},
      {{0, 3002, 3003, 12}, {3002, 3003, 12}},
      {{0, 0, 0, 0}, {}},
      {{11, 3002, 3003, 12}, {11, 3002, 3003, 12}},
  };
  for (const auto& c : cases) {
    std::vector<int> ids = c.in;
    const int n = RemoveZeroIds(ids.data(), static_cast<int>(ids.size()));
    ids.resize(static_cast<size_t>(n));
    EXPECT_EQ(ids, c.out);
  }
  EXPECT_EQ(RemoveZeroIds(nullptr, 4), 0);
}
