// hostsim and the process leave nothing behind: any -name works under the one
// link-name rule, a run ended by SIGINT, SIGTERM or SIGHUP removes its link
// objects and temporary folder, a new run removes what killed runs left, and
// a process without a host removes the events it had to make itself. (On
// Windows the link objects end with their last handle and the console's events
// take the signals' place: nothing of this is left to test there.)
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/child_process.h"
#include "platform/named_event.h"
#include "platform/shared_memory.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_programs.h"
#include "tests/link_leftovers.h"

namespace hostsim_cleanup_e2e_test {

namespace fs = std::filesystem;

using e2e::bin_dir;
using e2e::slurp;
using e2e::source_dir;

std::vector<std::string> entries_of(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

// The start of the link prefix of the first session of a hostsim run (a random part follows).
std::string run_prefix(unsigned long pid) { return "qzs" + std::to_string(pid) + "x1r"; }

struct ProgramRun {
  int status = -1;
  double seconds = 0;
  unsigned long pid = 0;
  std::string output;
};

// Runs a program with a private temporary folder (TMPDIR); `meanwhile` is
// called with its process id while it runs. Killed after 60 s.
ProgramRun run_program(const std::vector<std::string>& args, const std::string& tmpdir, const std::string& log_dir,
                const std::function<void(unsigned long)>& meanwhile = {}) {
  ProgramRun r;
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  std::string tmp = "TMPDIR=" + tmpdir;
  const char* env[] = {tmp.c_str(), nullptr};
  std::string out = log_dir + "/out.txt", err = log_dir + "/err.txt";
  auto start = std::chrono::steady_clock::now();
  plat_process_s* p = plat_start_process(args[0].c_str(), argv.data(), env, out.c_str(), err.c_str());
  if (!p) return r;
  r.pid = plat_process_id(p);
  if (meanwhile) meanwhile(r.pid);
  while (plat_process_running(p, &r.status)) {
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) plat_kill_process(p);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  plat_close_process(p);
  r.output = slurp(out) + slurp(err);
  return r;
}

std::vector<std::string> hostsim_args(const std::string& program, const std::string& name) {
  return {e2e::hostsim_program(), "--program", program, "--catalogue", source_dir() + "/testdata/hostsim/profiles.txt",
          "-name", name};
}

TEST(HostsimCleanup, AnyNameRunsUnderTheOneLinkNameRuleAndLeavesNothing) {
  const std::vector<std::string> names = {"joints.exe", "a/b/../c", std::string(3000, 'n'),
                                          std::string(2040, 'd') + "/x.y" + std::string(900, 'z'),
                                          "C:\\work\\joints.exe", "x.y.z", "dir/"};  // an empty one is refused
  for (const std::string& name : names) {
    SCOPED_TRACE(name.substr(0, 40) + " (" + std::to_string(name.size()) + " characters)");
    TempDirForTests tmp, logs;
    ProgramRun r = run_program(hostsim_args(bin_dir() + "/joints", name), tmp.path(), logs.path());
    EXPECT_EQ(r.status, 0) << r.output;
    // Well under 5 s in a plain build; a name the two sides took apart would wait out the
    // 60 s wait limit, and a sanitizer build on a busy machine needs a few seconds per run.
    EXPECT_LT(r.seconds, 20.0);
    EXPECT_NE(r.output.find("title:"), std::string::npos) << r.output;  // the process answered
    EXPECT_TRUE(e2e::link_objects_with_prefix(run_prefix(r.pid)).empty());
    EXPECT_TRUE(entries_of(tmp.path()).empty());
  }
}

bool ignored(int signal) {
  struct sigaction sa;
  return sigaction(signal, nullptr, &sa) == 0 && sa.sa_handler == SIG_IGN;
}

TEST(HostsimCleanup, ARunEndedByASignalMidCallRemovesItsObjectsAndFolder) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    if (ignored(signal)) {
      std::printf("signal %d is ignored in this test run (and so in hostsim): not tried\n", signal);
      continue;
    }
    TempDirForTests tmp, logs;
    // A process that never answers: hostsim is in the middle of its call when the signal comes.
    const std::string silent = logs.file("silent.sh");
    std::ofstream(silent) << "#!/bin/sh\nexec sleep 60\n";
    chmod(silent.c_str(), 0700);
    bool seen_running = false;
    ProgramRun r = run_program(hostsim_args(silent, "joints"), tmp.path(), logs.path(), [&](unsigned long pid) {
      auto start = std::chrono::steady_clock::now();
      while (std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        bool folder = !entries_of(tmp.path()).empty() && !entries_of(tmp.path() + "/" + entries_of(tmp.path())[0]).empty();
        if (folder && e2e::link_objects_with_prefix(run_prefix(pid)).size() == 3) {
          seen_running = true;
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(300));  // well into the wait for the reply
      kill(static_cast<pid_t>(pid), signal);
    });
    EXPECT_TRUE(seen_running);
    EXPECT_EQ(r.status, 128 + signal) << r.output;  // the signal still ends it
    EXPECT_LT(r.seconds, 20.0);
    EXPECT_TRUE(e2e::link_objects_with_prefix(run_prefix(r.pid)).empty());
    EXPECT_TRUE(entries_of(tmp.path()).empty());
  }
}

// The id of a process that has ended.
unsigned long ended_pid() {
  TempDirForTests logs;
  ProgramRun r = run_program({"/bin/true"}, logs.path(), logs.path());
  return r.pid;
}

TEST(HostsimCleanup, ANewRunRemovesWhatKilledRunsOfThisUserLeft) {
  TempDirForTests tmp, logs;
  const std::string dead = "qzs" + std::to_string(ended_pid()) + "x1_";
  const std::string alive = "qzs" + std::to_string(getpid()) + "x999_";
  auto leave_objects = [](const std::string& prefix) {
    setenv("QZ_LINK_PREFIX", prefix.c_str(), 1);
    plat_close_event(plat_create_new_event("joints_send"));
    plat_close_event(plat_create_new_event("joints_receive"));
    plat_close_file_mapping(plat_create_file_mapping("qz_mapping_object", 4096));
  };
  for (const std::string& prefix : {dead, alive}) {
    leave_objects(prefix);
    fs::create_directory(tmp.file(prefix + "Ab12Cd"));
    std::ofstream(tmp.file(prefix + "Ab12Cd/stdout.txt")) << "old";
    std::ofstream(tmp.file(prefix + "Ab12Cd/stderr.txt")) << "old";
  }
  // Any hostsim that other tests start meanwhile removes the dead run's objects too; leave them again
  // until they are seen, so that it is this run that removes them.
  for (int tries = 0; tries < 20 && e2e::link_objects_with_prefix(dead).size() != 3u; ++tries) leave_objects(dead);
  ASSERT_EQ(e2e::link_objects_with_prefix(dead).size(), 3u);
  ProgramRun r = run_program(hostsim_args(bin_dir() + "/joints", "joints"), tmp.path(), logs.path());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(e2e::link_objects_with_prefix(dead).empty());
  EXPECT_FALSE(fs::exists(tmp.file(dead + "Ab12Cd")));
  // Those of a process that still runs stay.
  EXPECT_EQ(e2e::link_objects_with_prefix(alive).size(), 3u);
  EXPECT_TRUE(fs::exists(tmp.file(alive + "Ab12Cd/stdout.txt")));
  setenv("QZ_LINK_PREFIX", alive.c_str(), 1);
  plat_remove_event("joints_send");
  plat_remove_event("joints_receive");
  plat_remove_file_mapping("qz_mapping_object");
}

TEST(HostsimCleanup, AProcessWithoutAHostRemovesTheEventsItMade) {
  TempDirForTests tmp, logs;
  const std::string prefix = "qzsn" + std::to_string(getpid()) + "_";
  setenv("QZ_LINK_PREFIX", prefix.c_str(), 1);
  ProgramRun r = run_program({bin_dir() + "/joints", "-name", "x"}, tmp.path(), logs.path());
  EXPECT_EQ(r.status, 255) << r.output;
  EXPECT_NE(r.output.find("User process stopped"), std::string::npos) << r.output;
  EXPECT_TRUE(e2e::link_objects_with_prefix(prefix).empty());
}

}  // namespace
