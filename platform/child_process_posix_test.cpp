// Child processes on this system: the folder given is the program's own folder as the system resolves it, and a
// program is not started in a folder that is missing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/child_process.h"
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

}  // namespace
