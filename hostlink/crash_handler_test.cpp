// Crash handler: template expansion and refusal, one run only, and a real
// fatal signal (on Windows an unhandled exception) reaching the handler.
#include "hostlink/crash_handler.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
// <windows.h> defines near and far as empty macros, which would reach the test files after this one in a unity
// batch (hostsim's part_places.h has a member named near).
#undef near
#undef far
#endif

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/environment.h"
#include "platform/temp_dir_for_tests.h"

namespace {

std::string expand(const char* templ, bool* ok = nullptr) {
  char out[512];
  int r = qz_expand_crash_template(templ, out, sizeof out, 4242, 4243, 0xC0000094u);
  if (ok) *ok = r == 1;
  return r ? out : "<refused>";
}

TEST(CrashTemplate, IntegerConversionsTakeProcessThreadAndCodeInOrder) {
  EXPECT_EQ(expand("handler"), "handler");
  EXPECT_EQ(expand("h %d %u %x"), "h 4242 4243 c0000094");
  EXPECT_EQ(expand("%08X|%-6i|%#o"), "00001092|4243  |030000000224");
  EXPECT_EQ(expand("%lu %lld %hx"), "4242 4243 94");
  EXPECT_EQ(expand("100%% %d"), "100% 4242");
}

TEST(CrashTemplate, AnythingElseIsRefused) {
  for (const char* t : {"%s", "%d %d %d %d", "%n", "%p", "%*d", "%f", "%c", "%", "%ld%q", "%5.2s"})
    EXPECT_EQ(expand(t), "<refused>") << t;
}

TEST(CrashTemplate, OutputStopsAtTheBuffer) {
  std::string t(700, 'a');
  t += "%d";
  char out[512];
  ASSERT_EQ(qz_expand_crash_template(t.c_str(), out, sizeof out, 1, 2, 3), 1);
  EXPECT_EQ(std::string(out), std::string(511, 'a'));
}

// The handler command: the three numbers on one line of the file, appended.
std::string appending(const std::string& file, const char* numbers) {
#ifdef _WIN32
  // cmd.exe: the Windows form of the path, unquoted (the temporary folder's path has no blank). The redirection
  // comes first: a digit just before ">>" could name a handle, and Wine's cmd.exe drops the redirection of a
  // bracketed "(echo ...)>>file", writing the line to its standard output instead.
  std::string win = file;
  for (char& c : win) if (c == '/') c = '\\';
  return ">>" + win + " echo " + numbers;
#else
  return std::string("echo ") + numbers + " >> '" + file + "'";
#endif
}

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(CrashFilter, RunsTheCommandOnlyOnce) {
  TempDirForTests dir;
  const std::string file = dir.file("handler.txt");
  plat_set_env("QZ_EXTERNAL_EXCEPTION_HANDLER", appending(file, "%d %d %x").c_str());
  plat_exception_record_s record{PLAT_EXCEPTION_ACCESS_VIOLATION};
  plat_exception_pointers_s pointers{&record};
  EXPECT_EQ(external_exception_filter(nullptr), 1);
  EXPECT_EQ(read_file(file), "");
  EXPECT_EQ(external_exception_filter(&pointers), 1);
  EXPECT_EQ(external_exception_filter(&pointers), 1);
  // Not installed, so no main thread was recorded.
  EXPECT_EQ(read_file(file), std::to_string(plat_current_process_id()) + " 0 c0000005\n");
  plat_unset_env("QZ_EXTERNAL_EXCEPTION_HANDLER");
}

// The fault, and how the process ends after the handler ran.
#ifdef _WIN32
void fault() { RaiseException(PLAT_EXCEPTION_ILLEGAL_INSTRUCTION, 0, 0, nullptr); }
const auto kEnding = testing::ExitedWithCode(static_cast<int>(PLAT_EXCEPTION_ILLEGAL_INSTRUCTION));
#else
void fault() { std::raise(SIGILL); }
const auto kEnding = testing::KilledBySignal(SIGILL);
#endif

TEST(CrashFilter, AFatalSignalRunsTheHandlerThenEndsTheProcess) {
  // The handler runs once a process, and an earlier test of this program may have had that run here: the dying
  // child is the program started again for this test alone (as on Windows), not a fork of this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The dying child runs this test again from the start and takes the parent's file from the environment it
  // inherits; it makes no folder of its own, which its death would leave behind.
  std::optional<TempDirForTests> dir;
  if (!std::getenv("QZ_CRASH_TEST_FILE")) {
    dir.emplace();
    plat_set_env("QZ_CRASH_TEST_FILE", dir->file("handler.txt").c_str());
  }
  const std::string file = std::getenv("QZ_CRASH_TEST_FILE");
  plat_set_env("QZ_EXTERNAL_EXCEPTION_HANDLER", appending(file, "%d %d %#x").c_str());
  EXPECT_EXIT(
      {
        qz_install_crash_handler();
        fault();
      },
      kEnding, "");
  std::string got = read_file(file);
  std::istringstream in(got);
  long pid = 0, tid = 0;
  std::string code;
  in >> pid >> tid >> code;
  EXPECT_GT(pid, 0) << got;
  EXPECT_GT(tid, 0) << got;
#ifndef _WIN32
  EXPECT_EQ(pid, tid) << got;  // the dying child's main thread
#endif
  EXPECT_EQ(code, "0xc000001d");
  plat_unset_env("QZ_EXTERNAL_EXCEPTION_HANDLER");
  plat_unset_env("QZ_CRASH_TEST_FILE");
}

}  // namespace
