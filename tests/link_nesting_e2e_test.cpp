// Calls nesting in both directions, through hostsim and a process side built
// on the same link library with a test dispatcher whose handlers call the
// host back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "hostsim/hostsim_link.h"
#include "libRPC/rpclib.h"
#include "tests/support/qz_test_link.h"

namespace {

using hostsim::Arg;
using hostsim::HostCall;
using hostsim::HostReply;
using hostsim::Session;
using hostsim::SessionOptions;

// Process side. "nest" (i4 depth): when depth > 0, calls the host's "nest"
// with depth - 1 and answers its result + 1. "ask_twice": calls the host's
// "ucmd_echo" twice and answers the sum of the results (-100 for a failed
// call). "ask_once": one "ucmd_echo"; -100 when it failed.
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

SessionOptions nesting_options() {
  SessionOptions o = qz_test::child_session_options([] { return process_main("nester"); });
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

namespace {

TEST(LinkNesting, AStuckProcessDoesNotHangTheHost) {
  SessionOptions o = qz_test::child_session_options([] {
    rpc_set_dispatcher([](const char*) {
      for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    });
    return rpc_serve("stuck");
  });
  o.base = "stuck";
  o.timeout_ms = 1500;
  Session s(o);
  ASSERT_TRUE(s.start());
  EXPECT_EQ(call_process(s, "anything", 1), -1000);
  EXPECT_TRUE(s.running());
  EXPECT_EQ(s.wait_exit(100), -1);  // killed
  EXPECT_FALSE(s.running());
}

}  // namespace
