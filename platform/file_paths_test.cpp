// Temporary paths and the Windows meanings of status and rename, on every
// system (the path texts themselves are each system's own: see
// file_paths_posix_test.cpp and file_paths_win32_test.cpp).
#include "platform/file_paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_status.h"
#include "platform/temp_dir_for_tests.h"

namespace file_paths_test {

// Checks the temporary folder's text and the status, access, rename and remove calls against real
// files. The file tests each work in a TempDirForTests of their own, so they share no state.
// write_file makes files under the dir.file form of a name, while the calls under test mostly get
// the dir.win form, so the path translation is exercised as well. Within a test the steps build on
// each other, since a rename decides which names exist for the next check.
void write_file(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

TEST(TempPath, EndsInBackslash) {
  char buf[300];
  unsigned n = plat_get_temp_path(sizeof buf, buf);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(buf[n - 1], '\\');
  // A size of 1 has room for the terminator alone, so the answer must be 0 rather than a cut path.
  EXPECT_EQ(plat_get_temp_path(1, buf), 0u);
}

TEST(FileStatus, ReadOnlyFileHasNoWriteBitAndRenameDoesNotReplace) {
  TempDirForTests dir;
  write_file(dir.file("a"), "aa");
  write_file(dir.file("b"), "b");
  plat_stat_s st;
  ASSERT_EQ(plat_stat(dir.win("a").c_str(), &st), 0);
  EXPECT_EQ(st.mode & (PLAT_S_IREAD | PLAT_S_IWRITE), PLAT_S_IREAD | PLAT_S_IWRITE);
  // "b" exists, so the plain rename must fail and leave "a" where it is; the next rename, to the
  // free name "c", needs it there.
  EXPECT_EQ(plat_rename(dir.win("a").c_str(), dir.win("b").c_str()), -1);
  EXPECT_EQ(plat_rename(dir.win("a").c_str(), dir.win("c").c_str()), 0);
  // Mode 0 asks only whether the name exists; below, 2 asks for writing and 4 for reading.
  EXPECT_EQ(plat_access(dir.win("c").c_str(), 0), 0);
  EXPECT_EQ(plat_access(dir.win("a").c_str(), 0), -1);
  std::filesystem::permissions(dir.file("c"), std::filesystem::perms::owner_write |
                                                  std::filesystem::perms::group_write |
                                                  std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  EXPECT_EQ(plat_access(dir.win("c").c_str(), 2), -1);
  EXPECT_EQ(plat_access(dir.win("c").c_str(), 4), 0);
  // Windows removes no read-only file: writable again first.
  std::filesystem::permissions(dir.file("c"), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  EXPECT_EQ(plat_remove(dir.win("c").c_str()), 0);
  EXPECT_EQ(plat_remove(dir.path().c_str()), -1);  // folders are not files
}

TEST(FileStatus, RenameReplaceTakesTheTargetsPlaceInOneStep) {
  TempDirForTests dir;
  write_file(dir.file("new"), "new text");
  write_file(dir.file("old"), "old text");
  EXPECT_EQ(plat_rename_replace(dir.win("new").c_str(), dir.win("old").c_str()), 0);
  plat_stat_s st;
  ASSERT_EQ(plat_stat(dir.win("old").c_str(), &st), 0);
  EXPECT_EQ(st.size, 8);
  EXPECT_EQ(plat_access(dir.win("new").c_str(), 0), -1);
  // Nothing to rename: the target stays.
  EXPECT_EQ(plat_rename_replace(dir.win("new").c_str(), dir.win("old").c_str()), -1);
  EXPECT_EQ(plat_access(dir.win("old").c_str(), 0), 0);
  // A null source must come back as -1, not as a crash.
  EXPECT_EQ(plat_rename_replace(nullptr, dir.win("old").c_str()), -1);
}

}  // namespace
