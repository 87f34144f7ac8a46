// Ids under a key: kept sorted and once, taken away one by one, no key left without ids.
#include "hostsim/id_lists.h"

#include <gtest/gtest.h>

namespace hostsim {
namespace {

TEST(IdLists, KeepsEachKeysIdsSortedAndOnce) {
  IdLists lists;
  for (int id : {30, 10, 20, 10, 30}) lists.insert(7, id);
  lists.insert(8, 5);
  EXPECT_EQ(lists.of(7), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(lists.of(8), (std::vector<int>{5}));
  EXPECT_TRUE(lists.of(9).empty());
  EXPECT_EQ(lists.keys(), 2u);
}

TEST(IdLists, ErasingTheLastIdForgetsTheKey) {
  IdLists lists;
  lists.insert(7, 10);
  lists.insert(7, 20);
  lists.erase(7, 99);  // not there: nothing changes
  lists.erase(8, 10);  // no such key
  EXPECT_EQ(lists.of(7), (std::vector<int>{10, 20}));
  lists.erase(7, 10);
  EXPECT_EQ(lists.of(7), (std::vector<int>{20}));
  lists.erase(7, 20);
  EXPECT_TRUE(lists.of(7).empty());
  EXPECT_EQ(lists.keys(), 0u);
  lists.insert(3, 1);
  lists.erase_key(3);
  EXPECT_EQ(lists.keys(), 0u);
}

}  // namespace
}  // namespace hostsim
