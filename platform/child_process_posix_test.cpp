// Child processes on this system: the folder given is the program's own folder as the system resolves it, a
// program is not started in a folder that is missing, and an output that is no plain file is refused at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/child_process.h"
#include "platform/pipes_for_tests.h"
#include "platform/temp_dir_for_tests.h"

namespace child_process_posix_test {

std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

int wait_for(plat_process_s* p) {
  int status = -1;
  for (int i = 0; i < 6000 && plat_process_running(p, &status); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return status;
}

TEST(ChildProcess, ProgramStartsInTheFolderGivenOrIsNotStartedWhenItIsMissing) {
  TempDirForTests dir, work;
  const char* argv[] = {"/bin/sh", "-c", "pwd -P", nullptr};
  plat_process_s* p = plat_start_process("/bin/sh", argv, nullptr, dir.file("out").c_str(), nullptr, work.path().c_str());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(wait_for(p), 0);
  char real[4096];
  ASSERT_NE(realpath(work.path().c_str(), real), nullptr);
  EXPECT_EQ(read_file(dir.file("out")), std::string(real) + "\n");
  plat_close_process(p);
  EXPECT_EQ(plat_start_process("/bin/sh", argv, nullptr, nullptr, nullptr, work.file("gone").c_str()), nullptr);
}

// A pipe at an output's name (with or without a reader: the one would hold the start for ever, the other take the
// output away), a device or a folder: the program is not started, at once, errno saying why; a plain file there is
// emptied and written.
TEST(ChildProcess, AnOutputThatIsNoPlainFileIsRefusedAtOnce) {
  TempDirForTests dir;
  const PipesForTests pipes(dir);
  ASSERT_TRUE(pipes.made());
  const char* argv[] = {"/bin/sh", "-c", "echo written", nullptr};
  const struct {
    std::string path;
    int error;
  } cases[] = {{pipes.unread, ENXIO}, {pipes.with_reader, EINVAL}, {"/dev/null", EINVAL}, {dir.path(), EISDIR}};
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    errno = 0;
    EXPECT_EQ(plat_start_process("/bin/sh", argv, nullptr, c.path.c_str(), nullptr), nullptr) << c.path;
    EXPECT_EQ(errno, c.error) << c.path;
    EXPECT_EQ(plat_start_process("/bin/sh", argv, nullptr, nullptr, c.path.c_str()), nullptr) << c.path;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.path;
  }
  EXPECT_TRUE(pipes.nothing_written());
  std::ofstream(dir.file("out")) << "an earlier run's output, longer than this one's\n";
  plat_process_s* p = plat_start_process("/bin/sh", argv, nullptr, dir.file("out").c_str(), nullptr);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(wait_for(p), 0);
  EXPECT_EQ(read_file(dir.file("out")), "written\n");
  plat_close_process(p);
}

}  // namespace
