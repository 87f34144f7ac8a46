// hostsim's waiting rule end to end: the harness's silent-stretches joint
// (159) runs through the hostsim program. A call of any length completes
// while the process sends messages or works; total silence for the wait
// limit ends the process, and hostsim says so.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_programs.h"
#include "tests/harness/joints_harness_path.h"

namespace {

struct Stretches {
  int count, length_ms, way;  // way: 0 asleep, 1 at work, 2 stopped by its own signal
};

struct Ran {
  int status = -1;
  double seconds = 0;
  std::string out, err;
};

// Runs joint 159 with the stretches through hostsim and the harness, with the extra hostsim options.
Ran run(const Stretches& s, const std::string& options) {
  TempDirForTests dir;
  std::ofstream(dir.file("m.json")) << R"({"parts": [{"id": 7, "profile": "IPE400", "points": [[0, 0, 0], [0, 6000, 0]]}],
    "requests": [{"joint": 230000159, "primary": 7, "params": {"base": "zero", "set": [{"at": 0, "int": )"
                                    << s.count << R"(}, {"at": 4, "int": )" << s.length_ms
                                    << R"(}, {"at": 8, "int": )" << s.way << "}]}}]}";
  const std::string cmd = "'" + e2e::hostsim_program() + "' --program '" + harness_program() + "' --catalogue '" +
                          e2e::source_dir() + "/testdata/hostsim/profiles.txt' --model '" + dir.file("m.json") +
                          "' " + options + " >'" + dir.file("o.txt") + "' 2>'" + dir.file("e.txt") + "'";
  const auto start = std::chrono::steady_clock::now();
  const int rc = e2e::shell(cmd);
  Ran r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.status = rc;
  r.out = e2e::slurp(dir.file("o.txt"));
  r.err = e2e::slurp(dir.file("e.txt"));
  return r;
}

void expect_completed(const Ran& r, int stretches) {
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("): answered, result 1,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("stretch=" + std::to_string(stretches) + "\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.err.find("ended it"), std::string::npos) << r.err;
}

// Thirteen silences of 2.5 s, each longer than the one-second wait slices hostsim once gave up after, inside
// one call of 32.5 s, longer than the 30 s it once allowed a call: all under the default wait limit.
TEST(HostsimWait, ACallLongerThanHalfAMinuteWithSilencesOfSecondsCompletes) {
  const Ran r = run({13, 2500, 0}, "");
  expect_completed(r, 13);
  EXPECT_GE(r.seconds, 32.5);
}

// A process that works without a word for longer than the wait limit is waited for.
TEST(HostsimWait, StretchesOfWorkLongerThanTheWaitLimitComplete) {
  const Ran r = run({3, 4000, 1}, "--wait-limit 2");
  expect_completed(r, 3);
}

// A process asleep, or stopped, for longer than the wait limit is ended by hostsim, which says that it waited
// its limit; the process's call that would have come after is never made, so nothing is read as a call. The
// request ends failed.
TEST(HostsimWait, TotalSilenceForTheWaitLimitEndsTheProcessAndSaysSo) {
  for (int way : {0, 2}) {
    SCOPED_TRACE(way == 0 ? "asleep" : "stopped");
    const Ran r = run({1, 8000, way}, "--wait-limit 2");
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.err.find("hostsim: waited 2 s (the wait limit) without a message or any work from the process: "
                         "hostsim ended it\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("): no answer, result 0,"), std::string::npos) << r.out;
    // The request the process never answered failed, as a host has it (before: "status: done (0)").
    EXPECT_NE(r.out.find("status: failed (2)\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("status: done"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--- the process's exit status: -1 ---"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("stretch="), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("RPC:"), std::string::npos) << r.out;  // no message was misread on either side
    EXPECT_LT(r.seconds, 8.0);
  }
}

}  // namespace
