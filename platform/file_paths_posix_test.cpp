// Windows paths at this system's boundary: separators become slashes, a name
// is found regardless of case, full paths keep backslashes, and the current
// folder is changed by a Windows path.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/file_paths.h"
#include "platform/file_status.h"
#include "platform/temp_dir_for_tests.h"

namespace file_paths_posix_test {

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

// A path is inside a folder by where it leads: a link in the folder to a file elsewhere is not, a link elsewhere to
// a file in the folder is, and a folder whose name only begins like it is another folder.
TEST(PathWithin, FollowsLinksBeforeComparing) {
  TempDirForTests dir;
  ASSERT_EQ(plat_mkdir(dir.win("model").c_str()), 0);
  ASSERT_EQ(plat_mkdir(dir.win("model/DesignFiles").c_str()), 0);
  ASSERT_EQ(plat_mkdir(dir.win("modelx").c_str()), 0);
  write_file(dir.file("model/DesignFiles/j1.dat"), "in");
  write_file(dir.file("private.txt"), "out");
  write_file(dir.file("modelx/j2.txt"), "beside");
  ASSERT_EQ(symlink("../private.txt", dir.file("model/j3.txt").c_str()), 0);
  ASSERT_EQ(symlink("DesignFiles/j1.dat", dir.file("model/j4.txt").c_str()), 0);
  ASSERT_EQ(symlink("model/DesignFiles/j1.dat", dir.file("j5.txt").c_str()), 0);
  const std::string model = dir.win("model");
  struct Case {
    const char* path;
    bool within;
  } const cases[] = {{"model\\DesignFiles\\j1.dat", true}, {"model", true},          {"model\\j3.txt", false},
                     {"model\\j4.txt", true},                {"j5.txt", true},         {"modelx\\j2.txt", false},
                     {"model\\none.txt", false},              {"private.txt", false}};
  for (const Case& c : cases) EXPECT_EQ(plat_path_within(dir.win(c.path).c_str(), model.c_str()), c.within) << c.path;
}

}  // namespace
