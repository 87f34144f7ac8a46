// hostsim's waiting rule end to end: the harness's silent-stretches joint
// (159) runs through the hostsim program. A call of any length completes
// while the process sends messages or works; total silence for the wait
// limit ends the process, and hostsim says so.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/summary_table.h"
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
  std::vector<hostsim::SummaryRow> rows;  // of its --summary
};

// Runs joint 159 with the stretches through hostsim and the harness, one request each, with the extra hostsim
// options; with rows, the rows of its --summary too.
Ran run(const std::vector<Stretches>& requests, const std::string& options, bool rows = false) {
  TempDirForTests dir;
  std::ofstream model(dir.file("m.json"));
  model << R"({"parts": [{"id": 7, "profile": "IPE400", "points": [[0, 0, 0], [0, 6000, 0]]}], "requests": [)";
  for (size_t k = 0; k < requests.size(); ++k) {
    const Stretches& s = requests[k];
    model << (k ? ", " : "") << R"({"joint": 230000159, "primary": 7, "params": {"base": "zero", "set": [{"at": 0, "int": )"
          << s.count << R"(}, {"at": 4, "int": )" << s.length_ms << R"(}, {"at": 8, "int": )" << s.way << "}]}}";
  }
  model << "]}";
  model.close();
  const std::string cmd = "'" + e2e::hostsim_program() + "' --program '" + harness_program() + "' --catalogue '" +
                          e2e::source_dir() + "/testdata/hostsim/profiles.txt' --model '" + dir.file("m.json") +
                          "' " + options + (rows ? " --summary '" + dir.file("rows.tsv") + "'" : "") + " >'" +
                          dir.file("o.txt") + "' 2>'" + dir.file("e.txt") + "'";
  const auto start = std::chrono::steady_clock::now();
  const int rc = e2e::shell(cmd);
  Ran r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.status = rc;
  r.out = e2e::slurp(dir.file("o.txt"));
  r.err = e2e::slurp(dir.file("e.txt"));
  std::string error;
  if (rows) {
    EXPECT_TRUE(hostsim::read_summary_rows(dir.file("rows.tsv"), &r.rows, &error)) << error;
  }
  return r;
}
Ran run(const Stretches& s, const std::string& options) { return run(std::vector<Stretches>{s}, options); }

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

// The process that went silent gives no answer, and hostsim runs no more requests in it: each later request is
// not run, with why, on the console and in its row, whose table line says so (before: the later requests had no
// row and the console said nothing of them).
TEST(HostsimWait, TotalSilenceLeavesTheLaterRequestsNotRun) {
  const Ran r = run({{1, 8000, 0}, {1, 10, 1}, {1, 10, 1}}, "--wait-limit 2", true);
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  const std::string why = "the process gave no answer to request 1, so hostsim ran none after it";
  for (int k : {2, 3})
    EXPECT_NE(r.out.find("\n--- request " + std::to_string(k) + " of 3: joint 230000159, primary 7, mode 1 ---\n"
                         "  not run: " + why + "\n"),
              std::string::npos)
        << r.out;
  EXPECT_EQ(r.out.find("stretch="), std::string::npos) << r.out;
  ASSERT_EQ(r.rows.size(), 3u);
  const struct {
    int exit_status, joint_status;
    const char* words;  // exit and status as the table shows them
    std::string why;
  } rows[] = {{1, 2, "no answer     failed", "the process did not answer"},
              {hostsim::kNotRun, 0, "not run       not run", why},
              {hostsim::kNotRun, 0, "not run       not run", why}};
  for (size_t k = 0; k < r.rows.size(); ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(r.rows[k].request, k + 1);
    EXPECT_EQ(r.rows[k].exit_status, rows[k].exit_status);
    EXPECT_EQ(r.rows[k].joint_status, rows[k].joint_status);
    EXPECT_EQ(r.rows[k].why.find(rows[k].why), 0u) << r.rows[k].why;
    std::ostringstream table;
    hostsim::write_summary_table({r.rows[k]}, table);
    EXPECT_NE(table.str().find(std::to_string(k + 1) + "  " + rows[k].words), std::string::npos) << table.str();
  }
}

}  // namespace
