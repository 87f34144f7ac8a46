// Crash handler: template expansion and refusal, one run only, and a real
// fatal signal reaching the handler.
#include "hostlink/crash_handler.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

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

std::string temp_file() {
  char path[] = "/tmp/qz_crash_test_XXXXXX";
  int fd = mkstemp(path);
  close(fd);
  return path;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(CrashFilter, RunsTheCommandOnlyOnce) {
  std::string file = temp_file();
  setenv("QZ_EXTERNAL_EXCEPTION_HANDLER", ("echo %d %d %x >> " + file).c_str(), 1);
  plat_exception_record_s record{PLAT_EXCEPTION_ACCESS_VIOLATION};
  plat_exception_pointers_s pointers{&record};
  EXPECT_EQ(external_exception_filter(nullptr), 1);
  EXPECT_EQ(read_file(file), "");
  EXPECT_EQ(external_exception_filter(&pointers), 1);
  EXPECT_EQ(external_exception_filter(&pointers), 1);
  // Not installed, so no main thread was recorded.
  EXPECT_EQ(read_file(file), std::to_string(getpid()) + " 0 c0000005\n");
  std::remove(file.c_str());
  unsetenv("QZ_EXTERNAL_EXCEPTION_HANDLER");
}

TEST(CrashFilter, AFatalSignalRunsTheHandlerThenEndsTheProcess) {
  std::string file = temp_file();
  setenv("QZ_EXTERNAL_EXCEPTION_HANDLER", ("echo %d %d %#x > " + file).c_str(), 1);
  EXPECT_EXIT(
      {
        qz_install_crash_handler();
        std::raise(SIGILL);
      },
      testing::KilledBySignal(SIGILL), "");
  std::string got = read_file(file);
  std::istringstream in(got);
  long pid = 0, tid = 0;
  std::string code;
  in >> pid >> tid >> code;
  EXPECT_GT(pid, 0) << got;
  EXPECT_EQ(pid, tid) << got;  // the dying child's main thread
  EXPECT_EQ(code, "0xc000001d");
  std::remove(file.c_str());
  unsetenv("QZ_EXTERNAL_EXCEPTION_HANDLER");
}

}  // namespace
