// The growable int list: growth in blocks, failed growth, remove, sort.
#include "libJointSub/qz_dynamic_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<int> g_requests;  // ints asked for at each allocation
int g_fail_at = -1;           // index of the request that fails

// Stands in for the list's allocation. A request is recorded before the failure check, so refused
// requests also appear in g_requests.
void* counting_resize(void* block, int bytes, const char*, int line) {
  EXPECT_EQ(line, 14);
  g_requests.push_back(bytes / static_cast<int>(sizeof(int)));
  // The request just pushed has index size - 1; with g_fail_at at -1 no index matches and nothing
  // fails.
  if (static_cast<int>(g_requests.size()) - 1 == g_fail_at) return nullptr;
  return std::realloc(block, bytes);
}

class DynamicList : public ::testing::Test {
 protected:
  // The records and the hook are globals that outlive a test, so each test starts by resetting
  // them.
  void SetUp() override {
    g_requests.clear();
    g_fail_at = -1;
    qz_dynamic_list_set_resize(counting_resize);
  }
  void TearDown() override {
    qz_dynamic_list_set_resize(nullptr);
    // The block came from std::realloc, so std::free has to release it; qz_dynamic_list_destroy
    // would hand it to tool_free.
    std::free(list.items);  // allocated through counting_resize
  }
  std::vector<int> items() const { return std::vector<int>(list.items, list.items + list.count); }
  qz_dynamic_list_s list{0, nullptr};
};

TEST_F(DynamicList, GrowsInBlocksOfAThousand) {
  for (int i = 0; i < 2500; ++i) {
    ASSERT_EQ(qz_dynamic_list_add(i, &list), 1);
    // The block grows just before the 1000th and the 2000th item.
    if (i == 998) {
      EXPECT_EQ(g_requests.size(), 1u);
    }
    if (i == 999) {
      EXPECT_EQ(g_requests.size(), 2u);
    }
  }
  EXPECT_EQ(list.count, 2500);
  // Requests fall at counts 0, 999 and 1999: 1000, then 999 + 1001 = 2000, then 1999 + 1001 = 3000
  // ints.
  EXPECT_EQ(g_requests, (std::vector<int>{1000, 2000, 3000}));
  // The values must survive both moves of the block.
  for (int i = 0; i < 2500; ++i) ASSERT_EQ(list.items[i], i);
}

TEST_F(DynamicList, FailedGrowthKeepsTheItems) {
  // Stops at 998 items so that the next addition still fits the first block and the one after it,
  // at count 999, is the first to ask for more.
  for (int i = 0; i < 998; ++i) qz_dynamic_list_add(i, &list);
  g_fail_at = 1;  // the growth before item 1000
  EXPECT_EQ(qz_dynamic_list_add(998, &list), 1);
  EXPECT_EQ(qz_dynamic_list_add(999, &list), 0);
  EXPECT_EQ(list.count, 999);
  ASSERT_NE(list.items, nullptr);
  EXPECT_EQ(list.items[0], 0);
  EXPECT_EQ(list.items[998], 998);
  // Memory back: the same addition goes through.
  g_fail_at = -1;
  // The refused addition left count at 999, so the retry meets the same growth condition and asks
  // again.
  EXPECT_EQ(qz_dynamic_list_add(999, &list), 1);
  EXPECT_EQ(list.count, 1000);
  EXPECT_EQ(list.items[999], 999);
}

TEST_F(DynamicList, FailedFirstAllocationLeavesAnEmptyList) {
  g_fail_at = 0;
  EXPECT_EQ(qz_dynamic_list_add(5, &list), 0);
  EXPECT_EQ(list.count, 0);
  // Neither a count nor a pointer may remain, or TearDown and later calls would work on a block
  // that does not exist.
  EXPECT_EQ(list.items, nullptr);
  EXPECT_EQ(qz_dynamic_list_add(5, nullptr), 0);
}

TEST_F(DynamicList, RemoveKeepsOrderAndReaddGrowsFirst) {
  for (int v : {7, 3, 7, 5}) qz_dynamic_list_add(v, &list);
  EXPECT_EQ(qz_dynamic_list_remove(7, &list), 2);
  EXPECT_EQ(items(), (std::vector<int>{3, 5}));
  EXPECT_EQ(qz_dynamic_list_remove(3, &list), 1);
  EXPECT_EQ(qz_dynamic_list_remove(5, &list), 0);
  // Block present, count 0: the block is resized to 1001 ints first.
  ASSERT_EQ(qz_dynamic_list_add(9, &list), 1);
  // Removing the last item empties the list but keeps its block, so the second request is 0 + 1000
  // + 1 ints.
  EXPECT_EQ(g_requests, (std::vector<int>{1000, 1001}));
  EXPECT_EQ(items(), (std::vector<int>{9}));
  EXPECT_EQ(qz_dynamic_list_remove(1, nullptr), 0);
}

TEST_F(DynamicList, SortTable) {
  // Fields run: input, unique flag, descending flag, expected return value, expected items. The
  // last row shows that a single item answers 0 and stays in place.
  struct Case {
    std::vector<int> in;
    int unique, descending, result;
    std::vector<int> out;
  } cases[] = {
      {{5, 3, 5, 1}, 0, 0, 1, {1, 3, 5, 5}},
      {{5, 3, 5, 1}, 1, 0, 1, {1, 3, 5}},
      {{5, 3, 5, 1}, 1, 1, 1, {5, 3, 1}},
      {{5, 3, 5, 1}, 0, 1, 1, {5, 5, 3, 1}},
      {{4}, 1, 0, 0, {4}},
  };
  for (const Case& c : cases) {
    for (int v : c.in) qz_dynamic_list_add(v, &list);
    EXPECT_EQ(qz_dynamic_list_sort(&list, c.unique, c.descending), c.result);
    EXPECT_EQ(items(), c.out);
    // Empties the list but keeps the block; the next case's first addition resizes it and writes
    // from index 0.
    list.count = 0;
  }
  EXPECT_EQ(qz_dynamic_list_sort(nullptr, 0, 0), 0);
}

// Uses no fixture, so the memory wrappers allocate the block and the tool_free inside destroy
// matches them.
TEST(DynamicListPlain, ContainsAndDestroy) {
  qz_dynamic_list_s list{0, nullptr};
  EXPECT_EQ(qz_dynamic_list_contains(1, &list), 0);
  for (int v : {1, 2, 3}) qz_dynamic_list_add(v, &list);
  EXPECT_EQ(qz_dynamic_list_contains(2, &list), 1);
  EXPECT_EQ(qz_dynamic_list_contains(4, &list), 0);
  EXPECT_EQ(qz_dynamic_list_destroy(&list), 1);
  EXPECT_EQ(list.items, nullptr);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(qz_dynamic_list_contains(2, &list), 0);
  // A list already destroyed can be released again: the null pointer is skipped and the answer is
  // still 1.
  EXPECT_EQ(qz_dynamic_list_free(&list), 1);
  EXPECT_EQ(qz_dynamic_list_destroy(nullptr), 0);
  EXPECT_EQ(qz_dynamic_list_contains(1, nullptr), 0);
}

}  // namespace
