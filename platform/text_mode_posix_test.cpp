// Text mode's files written in place on this system: a symbolic link (even one that names nothing) or a pipe at
// the name is refused, the pipe at once with no reader waited for, and "wx" passes over a link at its name. A
// file the user named for appending follows links and refuses a pipe at once too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/temp_dir_for_tests.h"
#include "platform/text_mode.h"

namespace text_mode_posix_test {

std::string raw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A file written in place opens only as itself: a link, a folder or a pipe at its name is refused (the pipe at
// once, with no reader waited for), and what the link names stays as it was.
TEST(TextMode, NoLinkOpensOnlyAPlainFile) {
  TempDirForTests dir;
  FILE* f = plat_fopen_no_link(dir.win("log.txt").c_str(), "a");
  ASSERT_NE(f, nullptr);
  fputs("1\n", f);
  fclose(f);
  EXPECT_EQ(raw(dir.file("log.txt")), "1\r\n");
  std::ofstream(dir.file("victim.txt")) << "victim";
  ASSERT_EQ(symlink("victim.txt", dir.file("link.txt").c_str()), 0);
  ASSERT_EQ(symlink("nowhere.txt", dir.file("dangling.txt").c_str()), 0);
  ASSERT_EQ(mkfifo(dir.file("pipe.txt").c_str(), 0600), 0);
  ASSERT_EQ(mkdir(dir.file("folder.txt").c_str(), 0755), 0);
  const std::pair<const char*, int> refused[] = {
      {"link.txt", ELOOP}, {"dangling.txt", ELOOP}, {"pipe.txt", ENXIO}, {"folder.txt", EISDIR}};
  for (const auto& r : refused) {
    errno = 0;
    EXPECT_EQ(plat_fopen_no_link(dir.win(r.first).c_str(), "a"), nullptr) << r.first;
    EXPECT_EQ(errno, r.second) << r.first;
  }
  EXPECT_EQ(raw(dir.file("victim.txt")), "victim");
  EXPECT_FALSE(std::ifstream(dir.file("nowhere.txt")).good());
}

// A file the user named, appended to: a link is followed, one that leads nowhere makes the file it names, and a
// pipe (nothing reading it, or a reader waiting), a device or a folder is refused at once; a missing folder too.
TEST(TextMode, RegularAppendsThroughALinkAndRefusesAPipeAtOnce) {
  TempDirForTests dir;
  std::ofstream(dir.file("rows.txt")) << "1\n";
  ASSERT_EQ(symlink("rows.txt", dir.file("link.txt").c_str()), 0);
  ASSERT_EQ(symlink("made.txt", dir.file("dangling.txt").c_str()), 0);
  for (const char* name : {"link.txt", "dangling.txt"}) {
    FILE* f = plat_fopen_regular(dir.file(name).c_str(), "ab");
    ASSERT_NE(f, nullptr) << name;
    fputs("2\n", f);
    fclose(f);
  }
  EXPECT_EQ(raw(dir.file("rows.txt")), "1\n2\n");
  EXPECT_EQ(raw(dir.file("made.txt")), "2\n");
  ASSERT_EQ(mkfifo(dir.file("pipe.txt").c_str(), 0600), 0);
  ASSERT_EQ(mkdir(dir.file("folder.txt").c_str(), 0755), 0);
  const std::pair<std::string, int> refused[] = {{dir.file("pipe.txt"), EINVAL},
                                                 {"/dev/null", EINVAL},
                                                 {dir.file("folder.txt"), EISDIR},
                                                 {dir.file("no/such/rows.txt"), ENOENT}};
  for (const auto& r : refused) {
    errno = 0;
    EXPECT_EQ(plat_fopen_regular(r.first.c_str(), "ab"), nullptr) << r.first;
    EXPECT_EQ(errno, r.second) << r.first;
  }
  // A reader waiting on the pipe: still refused, and at once.
  const int reader = open(dir.file("pipe.txt").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  errno = 0;
  EXPECT_EQ(plat_fopen_regular(dir.file("pipe.txt").c_str(), "ab"), nullptr);
  EXPECT_EQ(errno, EINVAL);
  close(reader);
}

// "wx" refuses a name taken by a link, even one that names nothing, and makes nothing where the link points.
TEST(TextMode, ExclusiveCreationPassesOverALink) {
  TempDirForTests dir;
  ASSERT_EQ(symlink("nowhere.txt", dir.file("dangling.txt").c_str()), 0);
  errno = 0;
  EXPECT_EQ(plat_fopen(dir.win("dangling.txt").c_str(), "wx"), nullptr);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_FALSE(std::ifstream(dir.file("nowhere.txt")).good());
}

}  // namespace
