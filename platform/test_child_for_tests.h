// Part of a test run in another process, on every system: this test program
// is started again to run only the current test, with QZ_TEST_CHILD naming
// which of the test's child points the child is for (Windows has no fork).
//
// A child point is a place in a test that runs code in a child: each test
// numbers its points 1, 2, ... in the order it reaches them. The child runs
// the test from its start. At the points before its own it takes the results
// the parent recorded there (handed over in a file), so the test follows the
// same road as in the parent; at its own point it sends its output where the
// parent asked, runs the child's code and exits with its result (atexit work
// runs, the test's own objects are left as they are). Nothing a test does in
// the parent after a point, other than through recorded results, reaches the
// child: a point's code takes what it needs from the test before the point.
//
// Header only, for the unit tests of every folder; gtest's main runs the child.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/child_process.h"
#include "platform/crash_hook.h"
#include "platform/environment.h"
#include "platform/temp_dir_for_tests.h"

namespace test_child {

enum class Role { parent, skip, child };

struct Point {
  Role role = Role::parent;
  int number = 0;
  std::string recorded;  // Role::skip: what the parent recorded at this point
};

namespace detail {

// Length-prefixed texts, so that any bytes survive the file.
inline void put(std::ostream& out, const std::string& s) { out << s.size() << ':' << s; }
inline bool take(std::istream& in, std::string* s) {
  size_t n = 0;
  char colon = 0;
  if (!(in >> n) || !in.get(colon) || colon != ':') return false;
  s->assign(n, '\0');
  return n == 0 || static_cast<bool>(in.read(&(*s)[0], static_cast<std::streamsize>(n)));
}

struct State {
  bool read = false;
  int own = 0;                        // in a child: its point; 0 in the parent
  std::vector<std::string> recorded;  // results of the points before it (child) or so far (parent)
  std::string out, err;               // in a child: where its output goes
  const void* test = nullptr;         // the test the counting belongs to
  int count = 0;
};

inline State& state() {
  static State s;
  if (!s.read) {
    s.read = true;
    // QZ_TEST_CHILD: "<point>" or "<point>;<file of recorded results>"; the output files follow in their own variables.
    if (const char* v = std::getenv("QZ_TEST_CHILD")) {
      std::string text = v;
      s.own = std::atoi(text.c_str());
      const size_t semi = text.find(';');
      if (semi != std::string::npos) {
        std::ifstream in(text.substr(semi + 1), std::ios::binary);
        std::string r;
        while (take(in, &r)) s.recorded.push_back(r);
      }
      if (const char* o = std::getenv("QZ_TEST_CHILD_OUT")) s.out = o;
      if (const char* e = std::getenv("QZ_TEST_CHILD_ERR")) s.err = e;
      // Nothing the child starts is a test child.
      plat_unset_env("QZ_TEST_CHILD");
      plat_unset_env("QZ_TEST_CHILD_OUT");
      plat_unset_env("QZ_TEST_CHILD_ERR");
    }
  }
  const void* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (test != s.test) {
    s.test = test;
    s.count = 0;
    if (s.own == 0) s.recorded.clear();
  }
  return s;
}

// The folders a test makes are counted per test.
inline const bool g_temp_dirs_counted = [] {
  temp_dir_detail::g_test_key = []() -> const void* {
    return ::testing::UnitTest::GetInstance()->current_test_info();
  };
  return true;
}();

// The folder of the hand-over files, for the whole test program (none of the test's own folders).
inline const std::string& handover_folder() {
  struct Folder {
    std::string path = plat_make_temp_folder("qz_test_child");
    unsigned long owner = plat_current_process_id();
    ~Folder() {
      std::error_code ignored;
      // A forked copy of the test program leaves it to its maker.
      if (!path.empty() && owner == plat_current_process_id()) std::filesystem::remove_all(path, ignored);
    }
  };
  static Folder folder;
  return folder.path;
}

inline std::string current_test_name() {
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  return t ? std::string(t->test_suite_name()) + "." + t->name() : std::string();
}

}  // namespace detail

// Counts the running test's next child point and says what this process does there.
inline Point next_point() {
  detail::State& s = detail::state();
  Point p;
  p.number = ++s.count;
  if (s.own == 0) return p;
  p.role = p.number < s.own ? Role::skip : Role::child;
  if (p.role == Role::skip && static_cast<size_t>(p.number) <= s.recorded.size()) p.recorded = s.recorded[p.number - 1];
  return p;
}

// Parent: what the point gave, for the children of later points.
inline void record(const Point& p, const std::string& result) {
  detail::State& s = detail::state();
  if (s.own != 0 || p.number < 1) return;
  s.recorded.resize(static_cast<size_t>(p.number));
  s.recorded[p.number - 1] = result;
}

// Parent: starts the child for point p, which sends its output to the files named; extra_env as
// plat_start_process takes it. Null when it cannot start (outside a test, say).
inline plat_process_s* start(const Point& p, const std::string& out, const std::string& err,
                             const std::vector<std::string>& extra_env = {}) {
  detail::State& s = detail::state();
  const std::string test = detail::current_test_name();
  const std::string program = plat_program_path();
  const std::string& folder = detail::handover_folder();
  if (test.empty() || program.empty() || folder.empty() || p.role != Role::parent) return nullptr;
  std::string point = std::to_string(p.number);
  if (p.number > 1) {
    const std::string file = folder + "/results_" + std::to_string(p.number);
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    for (int i = 0; i + 1 < p.number; ++i) detail::put(f, i < static_cast<int>(s.recorded.size()) ? s.recorded[i] : "");
    point += ";" + file;
  }
  // The child runs its one test whichever of GoogleTest's shards the parent runs in: one shard of one.
  std::vector<std::string> env = {"QZ_TEST_CHILD=" + point, "QZ_TEST_CHILD_OUT=" + out, "QZ_TEST_CHILD_ERR=" + err,
                                  "QZ_TEST_CHILD_DIRS=" + temp_dir_detail::made_in_test(), "GTEST_TOTAL_SHARDS=1",
                                  "GTEST_SHARD_INDEX=0"};
  env.insert(env.end(), extra_env.begin(), extra_env.end());
  std::vector<const char*> envp;
  for (const std::string& e : env) envp.push_back(e.c_str());
  envp.push_back(nullptr);
  const std::string filter = "--gtest_filter=" + test;
  const char* argv[] = {program.c_str(), filter.c_str(), nullptr};
  // What the test program itself says before the point goes to a file of its own.
  const std::string runner = folder + "/runner.txt";
  return plat_start_process(program.c_str(), argv, envp.data(), runner.c_str(), runner.c_str());
}

// Child, at its own point: its output goes where the parent asked, body runs, and the process ends with body's
// result (0 to 255).
[[noreturn]] inline void become(const std::function<int()>& body) {
  detail::State& s = detail::state();
  plat_send_output_to(s.out.empty() ? nullptr : s.out.c_str(), s.err.empty() ? nullptr : s.err.c_str());
  const int rc = body();
  std::fflush(nullptr);
  std::exit(rc & 255);
}

// The common case: body runs in a child with its output in the files named (empty: a file of no interest); the
// child's exit code, -1 when it could not start.
inline int run_in_child(const std::function<int()>& body, const std::string& out = "", const std::string& err = "") {
  const Point p = next_point();
  if (p.role == Role::child) become(body);
  if (p.role == Role::skip) return std::atoi(p.recorded.c_str());
  const std::string sink = detail::handover_folder() + "/output.txt";
  plat_process_s* child = start(p, out.empty() ? sink : out, err.empty() ? sink : err);
  if (!child) return -1;
  int status = -1;
  while (plat_process_running(child, &status)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  plat_close_process(child);
  record(p, std::to_string(status));
  return status;
}

// The id of a child that has ended: a process id that no process has now (the same in every process that runs
// the test). 0 when no child could start.
inline unsigned long ended_child_id() {
  const Point p = next_point();
  if (p.role == Role::child) become([] { return 0; });
  if (p.role == Role::skip) return std::strtoul(p.recorded.c_str(), nullptr, 10);
  const std::string sink = detail::handover_folder() + "/output.txt";
  plat_process_s* child = start(p, sink, sink);
  if (!child) return 0;
  const unsigned long pid = plat_process_id(child);
  while (plat_process_running(child, nullptr)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  plat_close_process(child);
  record(p, std::to_string(pid));
  return pid;
}

}  // namespace test_child
