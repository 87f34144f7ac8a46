// Folder search: wildcard without regard to case, dots listed, attributes.
#include "platform/file_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "platform/file_status.h"
#include "platform/temp_dir_for_tests.h"

namespace file_search_test {

// Runs folder searches on files made in a temporary folder and compares the names found with the
// expected set. A search without a match gives null from plat_find_first, which becomes an empty
// set here. Otherwise the first record is already filled, so the loop inserts a name before it
// asks for the next.
std::set<std::string> search(const std::string& pattern) {
  std::set<std::string> names;
  plat_find_data_s d;
  plat_find_s* f = plat_find_first(pattern.c_str(), &d);
  if (!f) return names;
  do names.insert(d.name);
  while (plat_find_next(f, &d));
  EXPECT_TRUE(plat_find_close(f));
  return names;
}

TEST(FileSearch, MatchesWildcardWithoutCase) {
  TempDirForTests dir;
  std::ofstream(dir.file("One.DAT")) << "12345";
  std::ofstream(dir.file("two.dat")) << "";
  std::ofstream(dir.file("three.txt")) << "";
  ASSERT_EQ(plat_mkdir(dir.win("sub").c_str()), 0);
  EXPECT_EQ(search(dir.win("*.dat")), (std::set<std::string>{"One.DAT", "two.dat"}));
  // Each ? takes one character here, so two.dat fits while three.txt, with five letters before its
  // dot, does not.
  EXPECT_EQ(search(dir.win("t??.*")), (std::set<std::string>{"two.dat"}));
  EXPECT_EQ(search(dir.win("*")), (std::set<std::string>{".", "..", "One.DAT", "two.dat", "three.txt", "sub"}));
  EXPECT_TRUE(search(dir.win("*.none")).empty());
  EXPECT_TRUE(search(dir.win("missing\\*")).empty());

  plat_find_data_s d;
  // A plain name is a pattern too: one.dat finds One.DAT, whose five bytes show in size_low.
  plat_find_s* f = plat_find_first(dir.win("one.dat").c_str(), &d);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(d.size_low, 5u);
  EXPECT_FALSE(d.attributes & PLAT_FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_GT(d.write_time.high, 0u);
  plat_find_close(f);
  f = plat_find_first(dir.win("SUB").c_str(), &d);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(d.attributes & PLAT_FILE_ATTRIBUTE_DIRECTORY);
  plat_find_close(f);
  EXPECT_FALSE(plat_find_close(nullptr));
}

}  // namespace
