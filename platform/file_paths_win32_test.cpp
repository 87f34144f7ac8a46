// Paths at the Windows boundary: separators become backslashes and collapse
// (a network path keeps its two), the file system finds a name regardless of
// case itself, full paths come from the runtime, and the current folder is
// changed by a path of doubled separators in another case.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>

#include "platform/file_paths.h"
#include "platform/file_status.h"
#include "platform/temp_dir_for_tests.h"

namespace file_paths_win32_test {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(SystemPath, SeparatorsBecomeBackslashesAndCollapse) {
  EXPECT_EQ(plat_system_path("no\\such\\\\dir//x"), "no\\such\\dir\\x");
  EXPECT_EQ(plat_system_path("\\\\server\\share"), "\\\\server\\share");
  EXPECT_EQ(plat_system_path("//server//share"), "\\\\server\\share");
  EXPECT_EQ(plat_system_path(""), "");
  EXPECT_EQ(plat_system_path(nullptr), "");
}

TEST(SystemPath, NameDifferingOnlyInCaseIsFound) {
  TempDirForTests dir;
  ASSERT_EQ(plat_mkdir(dir.win("Data").c_str()), 0);
  std::ofstream(dir.file("Data/ZSleeve.dat")) << "x";
  plat_stat_s st;
  ASSERT_EQ(plat_stat(dir.win("DATA\\zsleeve.dat").c_str(), &st), 0);
  EXPECT_TRUE(st.mode & PLAT_S_IFREG);
  EXPECT_EQ(st.size, 1);
}

TEST(FullPath, ResolvesDotsWithTheDrive) {
  char buf[512];
  ASSERT_NE(plat_fullpath(buf, "C:\\a\\b\\..\\c\\.\\d", sizeof buf), nullptr);
  EXPECT_STREQ(buf, "C:\\a\\c\\d");
  ASSERT_NE(plat_fullpath(buf, "rel", sizeof buf), nullptr);
  std::string full(buf);
  EXPECT_EQ(full.substr(full.size() - 4), "\\rel");
  EXPECT_EQ(full[1], ':');
  EXPECT_EQ(plat_fullpath(buf, "C:\\a\\b", 3), nullptr);
}

TEST(FileStatus, ChangingTheCurrentFolderTakesAWindowsPath) {
  TempDirForTests dir;
  ASSERT_EQ(plat_mkdir(dir.win("Sub").c_str()), 0);
  char before[4096];
  ASSERT_NE(plat_getcwd(before, sizeof before), nullptr);
  EXPECT_EQ(plat_chdir((dir.win() + "\\\\sub").c_str()), 0);  // doubled separator, another case
  char now[4096];
  ASSERT_NE(plat_getcwd(now, sizeof now), nullptr);
  EXPECT_EQ(lower(now), lower(dir.win("Sub")));
  EXPECT_EQ(plat_chdir(dir.win("missing").c_str()), -1);
  EXPECT_EQ(plat_chdir(nullptr), -1);
  EXPECT_EQ(plat_chdir(before), 0);
}

TEST(VolumeInformation, TheSystemVolumeAnswers) {
  bool sensitive = true;
  EXPECT_TRUE(plat_volume_case_sensitive("C:\\", &sensitive));
  EXPECT_FALSE(plat_volume_case_sensitive(nullptr, &sensitive));
}

}  // namespace
