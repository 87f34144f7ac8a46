// Replacing a file on this system: the target keeps its permission bits,
// unwritable targets are refused by their permissions, a symbolic link named by
// the user is followed and one at the process's output replaced, and a pipe or a
// device named by the user refused at once, never opened.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_replacement.h"
#include "platform/temp_dir_for_tests.h"

namespace file_replacement_posix_test {

auto text(const std::string& s) {
  return [s](std::ostream& o) { o << s; };
}

TEST(FileReplacement, AReplacedFileKeepsItsPermissions) {
  TempDirForTests dir;
  const std::string path = dir.file("model.json");
  std::ofstream(path) << "first";
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  {
    PlatFileReplacement r(path);
    ASSERT_TRUE(r.write(text("second")));
  }
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(FileReplacement, UnwritableTargetsAreRefusedBeforeAnythingIsWritten) {
  TempDirForTests dir;
  PlatFileReplacement folder(dir.path());
  EXPECT_FALSE(folder.ready());
  EXPECT_EQ(folder.error(), "it is a folder");
  PlatFileReplacement missing(dir.file("no/such/folder/m.json"));
  EXPECT_FALSE(missing.ready());
  EXPECT_NE(missing.error().find("No such file"), std::string::npos) << missing.error();
  EXPECT_FALSE(missing.write(text("x")));
  PlatFileReplacement nothing("");
  EXPECT_FALSE(nothing.ready());
  if (geteuid() != 0) {  // permissions do not hold a superuser back
    const std::string locked = dir.file("locked.json");
    std::ofstream(locked) << "old";
    ASSERT_EQ(chmod(locked.c_str(), 0444), 0);
    PlatFileReplacement read_only(locked);
    EXPECT_FALSE(read_only.ready());
    ASSERT_EQ(mkdir(dir.file("shut").c_str(), 0555), 0);
    PlatFileReplacement shut(dir.file("shut/m.json"));
    EXPECT_FALSE(shut.ready());
    EXPECT_NE(shut.error().find("cannot make a file in"), std::string::npos) << shut.error();
    chmod(dir.file("shut").c_str(), 0755);
  }
}

// A link keeps being a link to the file replaced; a pipe or a device, named or behind a link, is refused when the
// replacement is made, and stays as it was.
TEST(FileReplacement, FollowsALinkAndRefusesAPipeOrADevice) {
  TempDirForTests dir;
  ASSERT_EQ(mkdir(dir.file("real").c_str(), 0755), 0);
  std::ofstream(dir.file("real/m.json")) << "old";
  ASSERT_EQ(symlink("real/m.json", dir.file("link.json").c_str()), 0);
  {
    PlatFileReplacement r(dir.file("link.json"));
    ASSERT_TRUE(r.write(text("new")));
  }
  struct stat st;
  ASSERT_EQ(lstat(dir.file("link.json").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(read_file_for_tests(dir.file("real/m.json")), "new");
  EXPECT_EQ(names_in_folder_for_tests(dir.file("real")), std::vector<std::string>{"m.json"});

  // Nothing reads the pipe: an open for writing would wait for ever.
  ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
  ASSERT_EQ(symlink("pipe", dir.file("to_pipe").c_str()), 0);
  for (const std::string& path : {std::string("/dev/null"), dir.file("pipe"), dir.file("to_pipe")}) {
    SCOPED_TRACE(path);
    PlatFileReplacement r(path);
    EXPECT_FALSE(r.ready());
    EXPECT_EQ(r.error(), "it is not a plain file (a pipe, device or socket)");
    EXPECT_FALSE(r.write(text("never written")));
  }
  ASSERT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  ASSERT_EQ(lstat(dir.file("pipe").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(names_in_folder_for_tests(dir.path()), (std::vector<std::string>{"link.json", "pipe", "real", "to_pipe"}));
}

// The process's outputs: the path in Windows form, the contents written in pieces in text mode. A link planted at
// the target is replaced itself and what it names stays as it was; links planted at the names a temporary file
// could take are passed over, never opened.
TEST(FileReplacement, ByTheProcessALinkIsReplacedAndNothingIsWrittenThroughOne) {
  TempDirForTests dir;
  std::ofstream(dir.file("victim.txt")) << "victim";
  ASSERT_EQ(symlink("victim.txt", dir.file("out.wdx").c_str()), 0);
  for (int n = 1; n <= 64; ++n) {
    const std::string name = ".out.wdx.new-" + std::to_string(getpid()) + "-" + std::to_string(n);
    ASSERT_EQ(symlink("victim.txt", dir.file(name).c_str()), 0);
  }
  {
    PlatFileReplacement r(dir.win("out.wdx"), PlatFileReplacement::Named::kByProcess);
    ASSERT_TRUE(r.ready()) << r.error();
    FILE* f = r.stream();
    ASSERT_NE(f, nullptr) << r.error();
    std::fputs("line 1\nline 2\n", f);
    ASSERT_TRUE(r.commit()) << r.error();
    EXPECT_FALSE(r.commit());  // once only
  }
  struct stat st;
  ASSERT_EQ(lstat(dir.file("out.wdx").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(read_file_for_tests(dir.file("out.wdx")), "line 1\r\nline 2\r\n");
  EXPECT_EQ(read_file_for_tests(dir.file("victim.txt")), "victim");
  EXPECT_EQ(names_in_folder_for_tests(dir.path()).size(), 2u + 64u);  // victim, output and the planted links, nothing of ours
}

}  // namespace
