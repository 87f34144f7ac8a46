// Child processes: exit codes, environment, output files, the folder to work in, killing; and parts of a test
// run in a child of their own.
#include "platform/child_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/environment.h"
#include "platform/temp_dir_for_tests.h"
#include "platform/test_child_for_tests.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace child_process_test {

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// This process's own processor time. The C runtime's clock() is that on POSIX, but on Windows it is the wall
// time since the process started, which a loaded machine (or the time spent loading the program) makes longer
// than the work done.
long long own_cpu_ms() {
#ifdef _WIN32
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return -1;
  auto ticks = [](const FILETIME& t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return static_cast<long long>((ticks(kernel) + ticks(user)) / 10000);  // 100-ns units
#else
  return static_cast<long long>(std::clock()) * 1000 / CLOCKS_PER_SEC;
#endif
}

int wait_for(plat_process_s* p) {
  int status = -1;
  for (int i = 0; i < 6000 && plat_process_running(p, &status); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return status;
}

// The command interpreter, told to print a variable and the current folder, complain, and exit with 7.
#ifdef _WIN32
const char* const kShell = "C:\\windows\\system32\\cmd.exe";
const char* const kShellArgs[] = {kShell, "/c", "echo %QZ_CHILD_TEST%& cd& echo oops 1>&2& exit 7", nullptr};
#else
const char* const kShell = "/bin/sh";
const char* const kShellArgs[] = {kShell, "-c", "echo \"$QZ_CHILD_TEST\"; pwd; echo oops >&2; exit 7", nullptr};
#endif

TEST(ChildProcess, ProgramGetsItsArgumentsEnvironmentFolderAndOutputFiles) {
  TempDirForTests dir, work;
  plat_set_env("QZ_CHILD_TEST", "replaced");
  const char* env[] = {"QZ_CHILD_TEST=hello", nullptr};
  plat_process_s* p = plat_start_process(kShell, kShellArgs, env, dir.file("out").c_str(), dir.file("err").c_str(),
                                         work.path().c_str());
  plat_unset_env("QZ_CHILD_TEST");
  ASSERT_NE(p, nullptr);
  EXPECT_GT(plat_process_id(p), 0u);
  EXPECT_EQ(wait_for(p), 7);
  std::string folder = work.path();
  std::string out = read_file(dir.file("out"));
  // The shell writes the folder in its own form: compared by its last name.
  EXPECT_EQ(out.substr(0, 6), "hello\n");
  EXPECT_NE(out.find(folder.substr(folder.find_last_of("\\/") + 1) + "\n"), std::string::npos) << out;
  EXPECT_EQ(read_file(dir.file("err")).substr(0, 4), "oops");
  plat_close_process(p);
}

// Removes the folders from the deepest up to, not including, top, each by its whole name. A tree deeper than a
// Windows path may be goes this way before its temporary folder does: a walk of the whole tree by names that long
// can run for ever there. A child that has just ended may still hold the folder it worked in for a moment on
// Windows (the system closes its handles after the exit is seen), so a refused removal is tried again for a while.
void RemoveFoldersUpTo(const std::string& top, std::string deepest) {
  while (deepest.size() > top.size()) {
#ifdef _WIN32
    std::string name = "\\\\?\\" + deepest;
    for (char& c : name)
      if (c == '/') c = '\\';
    const std::wstring wide(name.begin(), name.end());
    bool removed = RemoveDirectoryW(wide.c_str()) != 0;
    for (int i = 0; i < 500 && !removed; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      removed = RemoveDirectoryW(wide.c_str()) != 0;
    }
    EXPECT_TRUE(removed) << GetLastError() << " removing " << deepest;
#else
    std::error_code ec;
    EXPECT_TRUE(std::filesystem::remove(deepest, ec)) << ec.message();
#endif
    deepest.resize(deepest.find_last_of("\\/"));
  }
}

TEST(ChildProcess, AFolderOfAThousandCharactersIsOneToWorkIn) {
  // Longer than a Windows current folder may be: there the child starts in its short form.
  TempDirForTests dir;
  std::string deep = dir.path();
  while (deep.size() + 100 <= 1000) deep += "/" + std::string(99, 'd');
  deep += "/" + std::string(1000 - deep.size() - 1, 'e');
  ASSERT_EQ(deep.size(), 1000u);
  std::filesystem::create_directories(deep);
  plat_process_s* p = plat_start_process(kShell, kShellArgs, nullptr, dir.file("out").c_str(), nullptr, deep.c_str());
  ASSERT_NE(p, nullptr) << std::strerror(errno);
  EXPECT_EQ(wait_for(p), 7);
  plat_close_process(p);
  RemoveFoldersUpTo(dir.path(), deep);
}

TEST(ChildProcess, AMissingProgramIsNotStarted) {
  const char* argv[] = {"nothing", nullptr};
  EXPECT_EQ(plat_start_process("/no/such/program", argv, nullptr, nullptr, nullptr), nullptr);
}

TEST(ChildProcess, AChildOfTheTestGivesItsResultAndItsOutputAndKillEndsOne) {
  TempDirForTests dir;
  int three = 3;  // captured: the child runs a lambda that carries state
  EXPECT_EQ(test_child::run_in_child(
                [three] {
                  std::printf("from the child\n");
                  return three;
                },
                dir.file("out")),
            3);
  EXPECT_EQ(read_file(dir.file("out")), "from the child\n");

  const test_child::Point p = test_child::next_point();
  if (p.role == test_child::Role::child)
    test_child::become([] {
      for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
      return 0;
    });
  plat_process_s* q = test_child::start(p, dir.file("q_out"), dir.file("q_err"));
  ASSERT_NE(q, nullptr);
  int status = 0;
  EXPECT_TRUE(plat_process_running(q, &status));
  plat_kill_process(q);
  EXPECT_FALSE(plat_process_running(q, &status));
  EXPECT_EQ(status, 128 + 9);
  plat_close_process(q);
}

TEST(ChildProcess, TheProgramIsFoundWhereItRuns) {
  const std::string self = plat_program_path(), folder = plat_program_folder();
  ASSERT_FALSE(self.empty());
  EXPECT_TRUE(plat_is_executable(self.c_str()));
  EXPECT_EQ(self.compare(0, folder.size(), folder), 0);
  EXPECT_FALSE(plat_is_executable((folder + "/no_such_program").c_str()));
}

// Wine (which stands in for Windows in the Windows leg of the tests) reports another process's processor time
// short of what that process reads for itself: 140 of its 300 ms have been seen.
bool under_wine() {
#ifdef _WIN32
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
  return false;
#endif
}

TEST(ChildProcess, ProcessorTimeGrowsWhileTheChildWorksAndStandsWhileItSleeps) {
  // One child spins for 300 ms of its own processor time, then sleeps.
  const test_child::Point point = test_child::next_point();
  if (point.role != test_child::Role::child && under_wine())
    GTEST_SKIP() << "Wine reports a child's processor time short of its own reading: checked on real Windows";
  if (point.role == test_child::Role::child)
    test_child::become([] {
      const long long start = own_cpu_ms();
      while (own_cpu_ms() - start < 300) {
      }
      for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
      return 0;
    });
  TempDirForTests dir;
  plat_process_s* p = test_child::start(point, dir.file("out"), dir.file("err"));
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

// An output named that is no plain file (the null device, a folder) is refused before the program starts, at once.
TEST(ChildProcess, AnOutputOnTheNullDeviceOrAFolderIsRefused) {
  TempDirForTests dir;
#ifdef _WIN32
  const std::string device = "NUL";
#else
  const std::string device = "/dev/null";
#endif
  for (const std::string& path : {device, dir.path()}) {
    errno = 0;
    EXPECT_EQ(plat_start_process(kShell, kShellArgs, nullptr, path.c_str(), nullptr), nullptr) << path;
    EXPECT_NE(errno, 0) << path;
    EXPECT_EQ(plat_start_process(kShell, kShellArgs, nullptr, dir.file("out").c_str(), path.c_str()), nullptr)
        << path;
  }
  errno = 0;
  EXPECT_EQ(plat_start_process(kShell, kShellArgs, nullptr, device.c_str(), nullptr), nullptr);
  EXPECT_EQ(errno, EINVAL);
}

}  // namespace
