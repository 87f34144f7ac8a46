// Calls nesting in both directions, through hostsim and a process side built
// on the same link library with a test dispatcher whose handlers call the
// host back; the host's waiting rule; and the link kept in step under heavy
// processor starvation.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sched.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "hostsim/hostsim_link.h"
#include "libRPC/rpclib.h"
#include "platform/child_process.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_programs.h"
#include "tests/support/qz_test_link.h"

namespace link_nesting_e2e_test {

using hostsim::Arg;
using hostsim::HostCall;
using hostsim::HostReply;
using hostsim::Session;
using hostsim::SessionOptions;

// Process side. "nest" (i4 depth): when depth > 0, calls the host's "nest"
// with depth - 1 and answers its result + 1. "ask_twice": calls the host's
// "ucmd_echo" twice and answers the sum of the results (-100 for a failed
// call). "ask_once": one "ucmd_echo"; -100 when it failed. "marathon" (i4 n):
// n silent stretches of work, each followed by a "ucmd_echo" of its number;
// answers the sum of the results.
int host_call(const char* name, int value, int* failed) {
  rpc_element_s e[] = {{RPC_ATTR_VALUE, &value, 4}};
  int result = 0;
  if (rpc_call_elements(0, name, e, 1, &result) != 0) {
    ++*failed;
    return -100;
  }
  return result;
}

void test_dispatcher(const char* name) {
  int value = 0;
  rpc_rewind();
  rpc_get_value(&value, 4);
  rpc_end_message();
  int failed = 0;
  int result;
  std::string n = name;
  if (n == "nest") {
    result = value > 0 ? host_call("nest", value - 1, &failed) + 1 : 0;
  } else if (n == "ask_twice") {
    result = host_call("ucmd_echo", value, &failed) + host_call("ucmd_echo", value + 1, &failed);
  } else if (n == "ask_once") {
    result = host_call("ucmd_echo", value, &failed);
  } else if (n == "marathon") {
    // value stretches of 1.2 s of work without a word, each followed by one call of the host.
    result = 0;
    for (int k = 0; k < value; ++k) {
      const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1200);
      while (std::chrono::steady_clock::now() < end) {
      }
      result += host_call("ucmd_echo", k, &failed);
    }
  } else {
    rpc_answer_unknown_function(name);
    return;
  }
  rpc_begin_return(name);
  rpc_put_value(&value, 4);
  unsigned char r[8] = {};
  std::memcpy(r, &result, 4);
  rpc_put_result(r);
  rpc_finish_message();
}

int process_main(const std::string& base) {
  rpc_set_dispatcher(test_dispatcher);
  return rpc_serve(base.c_str());
}

int nester_main() { return process_main("nester"); }

SessionOptions nesting_options() {
  SessionOptions o = qz_test::child_session_options(nester_main);
  o.base = "nester";
  return o;
}

int call_process(Session& s, const char* name, int value) {
  std::vector<Arg> args = {Arg::value_of(value)};
  hostsim::CallResult r = s.call(name, args);
  return r.replied ? r.result : -1000;
}

TEST(LinkNesting, CallsNestInBothDirectionsToDepthSix) {
  Session s(nesting_options());
  int deepest = 0;
  s.set_responder([&](HostCall& call, HostReply& reply) {
    if (call.name != "nest") return false;
    int depth = call.elements.at(0).get<int>();
    deepest = std::max(deepest, call.depth);
    reply.result = depth > 0 ? call_process(s, "nest", depth - 1) + 1 : 0;
    return true;
  });
  ASSERT_TRUE(s.start());
  EXPECT_EQ(call_process(s, "nest", 6), 6);
  EXPECT_GE(deepest, 5);  // the host answered while five calls were open
  // The transcript shows six calls going in alternately before the first return.
  int open = 0, most_open = 0;
  for (const auto& e : s.transcript()) {
    if (e.type == MESSAGE_CALL) most_open = std::max(most_open, ++open);
    if (e.type == MESSAGE_RETURN) --open;
  }
  EXPECT_EQ(most_open, 7);
  EXPECT_EQ(open, 0);
  EXPECT_EQ(s.stop(), 0);
}

TEST(LinkNesting, SeveralHostCallsDuringOneWaitAreEachServed) {
  Session s(nesting_options());
  std::vector<int> seen;
  s.set_responder([&](HostCall& call, HostReply& reply) {
    if (call.name != "ucmd_echo") return false;
    seen.push_back(call.elements.at(0).get<int>());
    reply.result = 10 * call.elements.at(0).get<int>();
    return true;
  });
  ASSERT_TRUE(s.start());
  EXPECT_EQ(call_process(s, "ask_twice", 4), 90);
  EXPECT_EQ(seen, (std::vector<int>{4, 5}));
  EXPECT_EQ(s.stop(), 0);
}

TEST(LinkNesting, ACommandTheHostDoesNotModelIsAnsweredWithZeroAndReported) {
  Session s(nesting_options());
  testing::internal::CaptureStderr();
  ASSERT_TRUE(s.start());
  EXPECT_EQ(call_process(s, "ask_once", 4), 0);
  EXPECT_EQ(s.stop(), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("hostsim: not modelled: ucmd_echo\n"), std::string::npos);
}

TEST(LinkNesting, ExitDuringANestedWaitEndsOnlyThatCall) {
  Session s(nesting_options());
  bool exit_sent = false;
  s.set_responder([&](HostCall& call, HostReply& reply) {
    if (call.name != "ucmd_echo") return false;
    if (!exit_sent) {
      exit_sent = true;
      // In place of the reply the process waits for: the exit message.
      s.send_raw(MESSAGE_EXIT, 0, "", 1, nullptr, 0, false);
      reply.no_reply = true;
    } else {
      reply.result = 7;
    }
    return true;
  });
  ASSERT_TRUE(s.start());
  EXPECT_EQ(call_process(s, "ask_once", 1), -100);  // the process's call failed, its handler went on
  EXPECT_EQ(call_process(s, "ask_once", 1), 7);     // and the link still serves
  EXPECT_EQ(s.stop(), 0);
  EXPECT_NE(s.process_stderr().find("RPC: not expecting exit message\n"), std::string::npos);
}

TEST(LinkNesting, AReplyUnderAnotherNameIsReportedAndReadAllTheSame) {
  Session s(nesting_options());
  // hostsim's replies keep the request's name: this one is written by hand.
  s.set_responder([&](HostCall& call, HostReply& reply) {
    if (call.name != "ucmd_echo") return false;
    int v = 1;
    rpc_begin_return("ucmd_other");
    rpc_put_value(&v, 4);
    unsigned char r[8] = {33};
    rpc_put_result(r);
    rpc_finish_message();
    reply.no_reply = true;
    rpc_send_message(rpc_current_target_index());
    return true;
  });
  ASSERT_TRUE(s.start());
  EXPECT_EQ(call_process(s, "ask_once", 1), 33);
  EXPECT_EQ(s.stop(), 0);
  EXPECT_NE(s.process_stderr().find("RPC: wrong return: expecting ucmd_echo, seeing ucmd_other\n"),
            std::string::npos);
}

TEST(LinkNesting, ADeadProcessDoesNotHangTheHost) {
  SessionOptions o = qz_test::child_session_options([] {
    rpc_set_dispatcher([](const char*) { std::_Exit(3); });
    return rpc_serve("dies");
  });
  o.base = "dies";
  Session s(o);
  ASSERT_TRUE(s.start());
  EXPECT_EQ(call_process(s, "anything", 1), -1000);
  EXPECT_EQ(s.wait_exit(), 3);
}

}  // namespace

namespace link_nesting_e2e_test {

// A process that stands still (no message, no processor time) for the wait limit is ended by the host, which
// says so and writes nothing more to the link.
TEST(LinkNesting, AStuckProcessIsEndedAfterTheWaitLimitAndTheLinkIsLeftAlone) {
  SessionOptions o = qz_test::child_session_options([] {
    rpc_set_dispatcher([](const char*) {
      for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    });
    return rpc_serve("stuck");
  });
  o.base = "stuck";
  o.wait_limit_ms = 1500;
  Session s(o);
  ASSERT_TRUE(s.start());
  testing::internal::CaptureStderr();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(call_process(s, "anything", 1), -1000);
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_GE(waited, 1.5);
  EXPECT_LT(waited, 15.0);
  EXPECT_EQ(said, "hostsim: waited 1.5 s (the wait limit) without a message or any work from the process: "
                  "hostsim ended it\n");
  EXPECT_TRUE(s.gave_up());
  EXPECT_FALSE(s.running());
  // Nothing more goes to the link: no call, no exit message.
  const size_t messages = s.transcript().size();
  EXPECT_EQ(call_process(s, "anything", 1), -1000);
  EXPECT_EQ(s.send_exit(), -1);
  EXPECT_EQ(s.transcript().size(), messages);
  EXPECT_EQ(s.wait_exit(), -1);  // ended by the host
}

// A process that works without a word for several times the wait limit is waited for: it is not silent.
TEST(LinkNesting, AProcessThatWorksSilentlyIsWaitedForBeyondTheWaitLimit) {
  SessionOptions o = qz_test::child_session_options([] {
    rpc_set_dispatcher([](const char* name) {
      const auto start = std::chrono::steady_clock::now();
      while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(3500)) {
      }
      test_dispatcher(name);
    });
    return rpc_serve("worker");
  });
  o.base = "worker";
  o.wait_limit_ms = 1500;  // the process's own pause of a second as it starts is silence
  Session s(o);
  ASSERT_TRUE(s.start());
  EXPECT_EQ(call_process(s, "nest", 0), 0);
  EXPECT_FALSE(s.gave_up());
  EXPECT_EQ(s.stop(), 0);
}

}  // namespace

// ---- Under processor starvation -------------------------------------------------

// Pinning to one processor and nicing are this system's; the hosts and their processes are forked copies of
// this test program, several at once, which only fork gives.
#ifndef _WIN32
namespace link_nesting_e2e_test {

// The one processor that the starved runs share: the last one this test may use (-1: unknown).
int shared_cpu() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return -1;
  int last = -1;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) last = c;
  return last;
}

void pin_to(int cpu) {
  if (cpu < 0) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  sched_setaffinity(0, sizeof set, &set);
}

// Rounds of nested calls per host: QZ_STARVED_LINK_SCALE times 400 (a longer hunt than the suite's).
int starved_rounds() {
  const char* v = std::getenv("QZ_STARVED_LINK_SCALE");
  const int scale = v ? std::atoi(v) : 1;
  return 400 * (scale > 0 ? scale : 1);
}

// One host and its process, both on the shared processor and niced: rounds of calls nesting both ways to depth
// four, then a call of several seconds whose process works in silence for longer than the one-second wait slices
// (the old rule gave up there once a call had run the wait limit). 0 when every answer was right, the process
// ended cleanly and neither side misread a message; what went wrong on standard error.
int starved_host(void* cpu) {
  pin_to(*static_cast<int*>(cpu));
  errno = 0;
  if (nice(5) == -1 && errno != 0) std::perror("nice");
  SessionOptions o;
  o.base = "nester";
  o.start_child = [](const std::string& out, const std::string& err) {
    return plat_fork_process([](void*) { return nester_main(); }, nullptr, out.c_str(), err.c_str());
  };
  o.wait_limit_ms = 2000;
  o.keep_transcript = false;
  Session s(o);
  s.set_responder([&](HostCall& call, HostReply& reply) {
    const int value = call.elements.at(0).get<int>();
    if (call.name == "nest")
      reply.result = value > 0 ? call_process(s, "nest", value - 1) + 1 : 0;
    else if (call.name == "ucmd_echo")
      reply.result = 10 * value;
    else
      return false;
    return true;
  });
  if (!s.start()) return 1;
  int wrong = 0;
  const int rounds = starved_rounds();
  for (int k = 0; k < rounds && !wrong; ++k) {
    const int depth = k % 5, got = call_process(s, "nest", depth);
    if (got != depth) wrong = std::fprintf(stderr, "round %d: nest %d answered %d\n", k, depth, got);
  }
  const int marathon = wrong ? 30 : call_process(s, "marathon", 3);
  if (marathon != 30) wrong = std::fprintf(stderr, "marathon answered %d, not 10 * (0 + 1 + 2)\n", marathon);
  const int status = s.stop();
  const std::string misread = s.process_stderr();
  if (status != 0) wrong = std::fprintf(stderr, "process exit status %d\n", status);
  if (!misread.empty()) wrong = std::fprintf(stderr, "process errors:\n%s", misread.c_str());
  return wrong ? 1 : 0;
}

// Spins on the shared processor until killed.
int hog(void* cpu) {
  pin_to(*static_cast<int*>(cpu));
  for (volatile unsigned long n = 0;; n = n + 1) {
  }
  return 0;
}

// Six hosts with their processes and two busy loops share one processor: thousands of round trips with calls
// nesting both ways, and long calls with silent stretches, must all come back right.
TEST(LinkStarvation, ManyRunsOnOneProcessorKeepInStep) {
  int cpu = shared_cpu();
  TempDirForTests dir;
  std::vector<plat_process_s*> hogs, hosts;
  for (int i = 0; i < 2; ++i) hogs.push_back(plat_fork_process(hog, &cpu, nullptr, nullptr));
  const int count = 6;
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    hosts.push_back(plat_fork_process(starved_host, &cpu, dir.file("out" + n).c_str(), dir.file("err" + n).c_str()));
  }
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) {
    ASSERT_NE(hosts[i], nullptr);
    int status = -1;
    while (plat_process_running(hosts[i], &status)) {
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(300)) plat_kill_process(hosts[i]);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(status, 0) << "host " << i << ":\n" << e2e::slurp(dir.file("err" + std::to_string(i)));
    plat_close_process(hosts[i]);
  }
  for (plat_process_s* h : hogs) {
    plat_kill_process(h);
    plat_close_process(h);
  }
  std::printf("%d hosts, %d rounds each, on processor %d: %.1f s\n", count, starved_rounds(), cpu,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

}  // namespace
#endif
