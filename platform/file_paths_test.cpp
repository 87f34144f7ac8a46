// Windows paths at the OS boundary: separators, case-insensitive fallback,
// full and temporary paths; and the Windows meanings of status and rename.
#include "platform/file_paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/file_status.h"
#include "platform/temp_dir_for_tests.h"

namespace {

void write_file(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

TEST(SystemPath, SeparatorsBecomeSlashesAndCollapse) {
  EXPECT_EQ(plat_system_path("no\\such\\\\dir//x"), "no/such/dir/x");
  EXPECT_EQ(plat_system_path("\\\\server\\share"), "/server/share");
  EXPECT_EQ(plat_system_path(""), "");
  EXPECT_EQ(plat_system_path(nullptr), "");
}

TEST(SystemPath, NameDifferingOnlyInCaseIsFound) {
  TempDirForTests dir;
  ASSERT_EQ(plat_mkdir((dir.win("Data")).c_str()), 0);
  write_file(dir.file("Data/ZSleeve.dat"), "x");
  EXPECT_EQ(plat_system_path(dir.win("data\\zsleeve.DAT").c_str()), dir.file("Data/ZSleeve.dat"));
  // A missing element keeps the caller's spelling, as does everything after it.
  EXPECT_EQ(plat_system_path(dir.win("DATA\\New\\File.txt").c_str()), dir.file("Data/New/File.txt"));
  plat_stat_s st;
  ASSERT_EQ(plat_stat(dir.win("DATA\\zsleeve.dat").c_str(), &st), 0);
  EXPECT_TRUE(st.mode & PLAT_S_IFREG);
  EXPECT_EQ(st.size, 1);
}

TEST(FullPath, ResolvesDotsAndKeepsBackslashes) {
  char buf[512];
  ASSERT_NE(plat_fullpath(buf, "/a/b/../c/./d", sizeof buf), nullptr);
  EXPECT_STREQ(buf, "\\a\\c\\d");
  ASSERT_NE(plat_fullpath(buf, "\\\\srv\\share\\..\\x", sizeof buf), nullptr);
  EXPECT_STREQ(buf, "\\\\srv\\x");
  ASSERT_NE(plat_fullpath(buf, "rel", sizeof buf), nullptr);
  std::string full(buf);
  EXPECT_EQ(full.substr(full.size() - 4), "\\rel");
  EXPECT_EQ(full[0], '\\');
  EXPECT_EQ(plat_fullpath(buf, "/a/b", 3), nullptr);
}

TEST(TempPath, EndsInBackslash) {
  char buf[300];
  unsigned n = plat_get_temp_path(sizeof buf, buf);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(buf[n - 1], '\\');
  EXPECT_EQ(plat_get_temp_path(1, buf), 0u);
}

TEST(FileStatus, ReadOnlyFileHasNoWriteBitAndRenameDoesNotReplace) {
  TempDirForTests dir;
  write_file(dir.file("a"), "aa");
  write_file(dir.file("b"), "b");
  plat_stat_s st;
  ASSERT_EQ(plat_stat(dir.win("a").c_str(), &st), 0);
  EXPECT_EQ(st.mode & (PLAT_S_IREAD | PLAT_S_IWRITE), PLAT_S_IREAD | PLAT_S_IWRITE);
  EXPECT_EQ(plat_rename(dir.win("a").c_str(), dir.win("b").c_str()), -1);
  EXPECT_EQ(plat_rename(dir.win("a").c_str(), dir.win("c").c_str()), 0);
  EXPECT_EQ(plat_access(dir.win("c").c_str(), 0), 0);
  EXPECT_EQ(plat_access(dir.win("a").c_str(), 0), -1);
  ASSERT_EQ(system(("chmod 0444 " + dir.file("c")).c_str()), 0);
  EXPECT_EQ(plat_access(dir.win("c").c_str(), 2), -1);
  EXPECT_EQ(plat_access(dir.win("c").c_str(), 4), 0);
  EXPECT_EQ(plat_remove(dir.win("c").c_str()), 0);
  EXPECT_EQ(plat_remove(dir.path().c_str()), -1);  // folders are not files
}

TEST(FileStatus, ChangingTheCurrentFolderTakesAWindowsPath) {
  TempDirForTests dir;
  ASSERT_EQ(plat_mkdir(dir.win("Sub").c_str()), 0);
  char before[4096];
  ASSERT_NE(plat_getcwd(before, sizeof before), nullptr);
  EXPECT_EQ(plat_chdir((dir.win() + "\\sub").c_str()), 0);  // doubled separator, another case
  char now[4096];
  ASSERT_NE(plat_getcwd(now, sizeof now), nullptr);
  EXPECT_EQ(std::string(now), dir.win("Sub"));
  EXPECT_EQ(plat_chdir(dir.win("missing").c_str()), -1);
  EXPECT_EQ(plat_chdir(nullptr), -1);
  EXPECT_EQ(plat_chdir(before), 0);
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
  EXPECT_EQ(plat_rename_replace(nullptr, dir.win("old").c_str()), -1);
}

}  // namespace
