// The member-end log that cannot take what is written to it (a full disk; here the file size limit, which fails
// the write the same way) is reported with its name and the cause of the failed write, never a bare "Input/output
// error".
#include "applications/qelm-ron/cleats/member_end_log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/child_process.h"
#include "platform/temp_dir_for_tests.h"

namespace {

int write_past_the_limit(void* path) {
  signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG, as a full disk fails it with ENOSPC
  struct rlimit limit = {4096, 4096};
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
  {
    MemberEndLog log(static_cast<std::string*>(path)->c_str());
    for (int i = 0; i < 200; ++i) LogTrace("Part [ %d ] = %s\n", i, std::string(60, 'x').c_str());
  }
  return 0;
}

TEST(MemberEndLog, AWriteThatFailsIsReportedWithTheFileAndTheCause) {
  TempDirForTests dir;
  std::string path = dir.file("Kantrel.log");
  plat_process_s* child = plat_fork_process(&write_past_the_limit, &path, nullptr, dir.file("err.txt").c_str());
  ASSERT_NE(child, nullptr);
  int status = -1;
  while (plat_process_running(child, &status)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  plat_close_process(child);
  EXPECT_EQ(status, 0);
  std::ifstream in(dir.file("err.txt"));
  std::stringstream said;
  said << in.rdbuf();
  EXPECT_EQ(said.str(), "  *** " + path +
                            " cannot be written (the file would pass the largest size this process may write (" +
                            std::strerror(EFBIG) + ")); the run fails\n");
}

}  // namespace
