// Child processes: exit codes, environment, output files, killing.
#include "platform/child_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/temp_dir_for_tests.h"

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int wait_for(plat_process_s* p) {
  int status = -1;
  for (int i = 0; i < 6000 && plat_process_running(p, &status); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return status;
}

TEST(ChildProcess, ProgramGetsItsArgumentsEnvironmentAndOutputFiles) {
  TempDirForTests dir;
  const char* argv[] = {"/bin/sh", "-c", "echo \"$QZ_CHILD_TEST\"; echo oops >&2; exit 7", nullptr};
  const char* env[] = {"QZ_CHILD_TEST=hello", nullptr};
  plat_process_s* p = plat_start_process("/bin/sh", argv, env, dir.file("out").c_str(), dir.file("err").c_str());
  ASSERT_NE(p, nullptr);
  EXPECT_GT(plat_process_id(p), 0u);
  EXPECT_EQ(wait_for(p), 7);
  EXPECT_EQ(read_file(dir.file("out")), "hello\n");
  EXPECT_EQ(read_file(dir.file("err")), "oops\n");
  plat_close_process(p);
}

TEST(ChildProcess, ProgramStartsInTheFolderGivenOrIsNotStartedWhenItIsMissing) {
  TempDirForTests dir, work;
  const char* argv[] = {"/bin/sh", "-c", "pwd -P", nullptr};
  plat_process_s* p =
      plat_start_process_in(work.path().c_str(), "/bin/sh", argv, nullptr, dir.file("out").c_str(), nullptr);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(wait_for(p), 0);
  char real[4096];
  ASSERT_NE(realpath(work.path().c_str(), real), nullptr);
  EXPECT_EQ(read_file(dir.file("out")), std::string(real) + "\n");
  plat_close_process(p);
  EXPECT_EQ(plat_start_process_in(work.file("gone").c_str(), "/bin/sh", argv, nullptr, nullptr, nullptr), nullptr);
}

TEST(ChildProcess, AMissingProgramIsNotStarted) {
  const char* argv[] = {"nothing", nullptr};
  EXPECT_EQ(plat_start_process("/no/such/program", argv, nullptr, nullptr, nullptr), nullptr);
}

TEST(ChildProcess, ForkedFunctionResultIsTheExitCodeAndKillEndsIt) {
  TempDirForTests dir;
  int three = 3;
  plat_process_s* p = plat_fork_process([](void* arg) { return *static_cast<int*>(arg); }, &three,
                                        dir.file("out").c_str(), nullptr);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(wait_for(p), 3);
  plat_close_process(p);

  plat_process_s* q = plat_fork_process(
      [](void*) {
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
        return 0;
      },
      nullptr, nullptr, nullptr);
  ASSERT_NE(q, nullptr);
  int status = 0;
  EXPECT_TRUE(plat_process_running(q, &status));
  plat_kill_process(q);
  EXPECT_FALSE(plat_process_running(q, &status));
  EXPECT_EQ(status, 128 + 9);
  plat_close_process(q);
}

TEST(ChildProcess, ProcessorTimeGrowsWhileTheChildWorksAndStandsWhileItSleeps) {
  // One child spins for 300 ms of its own processor time, then sleeps.
  plat_process_s* p = plat_fork_process(
      [](void*) {
        std::clock_t start = std::clock();
        while (std::clock() - start < CLOCKS_PER_SEC * 3 / 10) {
        }
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
        return 0;
      },
      nullptr, nullptr, nullptr);
  ASSERT_NE(p, nullptr);
  // On a loaded machine the child's 300 ms of work may take many seconds of wall time: wait until its time
  // stands still for 300 ms (it sleeps), for at most 60 s.
  long long asleep = plat_process_cpu_ms(p), before = -2;
  for (int i = 0; i < 200 && (asleep < 280 || asleep != before); ++i) {
    before = asleep;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    asleep = plat_process_cpu_ms(p);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(plat_process_cpu_ms(p), asleep);  // asleep: no more work
  EXPECT_GE(asleep, 280);  // the system's clock ticks may cut the last few milliseconds
  EXPECT_LT(asleep, 1000);
  plat_kill_process(p);
  EXPECT_EQ(plat_process_cpu_ms(p), -1);  // ended
  EXPECT_EQ(plat_process_cpu_ms(nullptr), -1);
  plat_close_process(p);
}

}  // namespace
