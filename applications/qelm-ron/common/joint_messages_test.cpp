// Joint messages and status in the host's log and the link transcript, and
// the extent check over boxes at its bound.
#include "applications/qelm-ron/common/joint_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "libJointSub/qz_running_request.h"
#include "tests/support/qz_test_link.h"

namespace {

TEST(JointMessages, TheMessageComesFirstThenTheStatus) {
  qz_test::ModelHost host;
  qz_test::LinkRun run = host.run([] {
    SetJointFailed(26251);
    SetJointWarning(26251);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  const std::vector<std::string> log = host.model.messages();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "ucmd_display_message_by_text: joint joint_msg_26251 1");
  EXPECT_EQ(log[1], "ucmd_display_message_by_text: joint joint_msg_26251 1");
  std::vector<std::string> names;
  for (const auto& t : run.transcript)
    if (!t.from_host && t.type == MESSAGE_CALL) names.push_back(t.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ucmd_display_message_by_text", "ucmd_set_joint_status",
                                             "ucmd_display_message_by_text", "ucmd_set_joint_status"}));
  EXPECT_EQ(host.model.last_status(), 1);
}

// The form hostsim and a reader of the log look for: the request, its cause, what the run does.
TEST(JointMessages, ACauseIsOneLineOnStandardErrorNamingTheRequest) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ReportRunCause("macro", 230000009, "no rod is made", "the picks %d (%s) and %d (%s) are not bolt groups", 1011,
                 "a part", 1012, "a part");
  ReportRunCause("detail", 230001001, nullptr, "the lipped C %d is %g mm wide inside its lips", 4003, 66.0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "macro 230000009: the picks 1011 (a part) and 1012 (a part) are not bolt groups: no rod is made\n"
            "detail 230001001: the lipped C 4003 is 66 mm wide inside its lips: nothing is made\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// A message shown for a case its number's text does not name: the line names the request running now (the inner
// one where a run runs another) and the message, so that hostsim shows the cause as the message's text.
TEST(JointMessages, AMessageCauseNamesTheRunningRequestAndTheMessage) {
  testing::internal::CaptureStderr();
  ReportMessageCause(504, nullptr, "no run");
  {
    const QzRunningRequest joint(230000004, false);
    ReportMessageCause(25315, "no cleat", "purlin %d stops %.1f mm short", 1011, 8.0);
    {
      const QzRunningRequest detail(230001005, false);
      ReportMessageCause(75251, "no stay cleat", "the host made none");
    }
    ReportMessageCause(554, "no stay on that side", "side %d", 1);
    ReportMessageCause(554, "", "no stay on side %d: its leg would lie over a bolt", 2);
  }
  {
    const QzRunningRequest macro(230000009, true);
    ReportMessageCause(100752, "no rod is made", "two picks");
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "request 0: message 504: no run: nothing is made\n"
            "joint 230000004: message 25315: purlin 1011 stops 8.0 mm short: no cleat\n"
            "detail 230001005: message 75251: the host made none: no stay cleat\n"
            "joint 230000004: message 554: side 1: no stay on that side\n"
            "joint 230000004: message 554: no stay on side 2: its leg would lie over a bolt\n"
            "macro 230000009: message 100752: two picks: no rod is made\n");
}

TEST(JointMessages, ExtentIsMissingOnlyWhenAllSixValuesLieBelow001) {
  qz_test::ModelHost host;
  const int part = host.add_part("QELM-RON-B20016", {0, 0, 0}, {5000, 0, 0});
  // Boxes answered for the ids 9001 on (xmin, xmax, ymin, ymax, zmin, zmax).
  const std::map<int, std::vector<double>> boxes = {
      {9001, {0.005, 0, 0, 0, 0.009, 0}},  {9002, {0, 0, 0, 0, 0, 0.01}},   {9003, {-0.01, 0, 0, 0, 0, 0}},
      {9004, {0, 0, -0.0099, 0.0099, 0, 0}}, {9005, {0, 0, 0, 0, 0, -0.011}},
  };
  hostsim::Responder inner = host.responder();
  auto responder = [&](hostsim::HostCall& c, hostsim::HostReply& r) {
    if (c.name == "ucmd_extrema") {
      auto it = boxes.find(c.elements[0].get<int32_t>());
      if (it != boxes.end()) {
        for (int i = 0; i < 6; ++i) c.elements[1 + i].set(it->second[static_cast<size_t>(i)]);
        c.elements[7].set<int32_t>(0);
        return true;
      }
    }
    return inner(c, r);
  };
  qz_test::LinkRun run = qz_test::run_linked(
      [part] {
        SetJointWarning(500);  // an earlier status the failed check leaves alone
        for (int id : {9001, 9002, 9003, 9004, 9005, part, 424242})
          std::printf("extent%d=%d\n", id, CheckPartHasExtent(id));
        return 1;
      },
      responder);
  ASSERT_TRUE(run.replied) << run.output;
  const std::map<std::string, std::string> expected = {{"9001", "0"}, {"9002", "1"}, {"9003", "1"}, {"9004", "0"},
                                                       {"9005", "1"}, {std::to_string(part), "1"}, {"424242", "0"}};
  for (const auto& kv : expected) EXPECT_EQ(qz_test::value_of(run.output, "extent" + kv.first), kv.second) << kv.first;
  // Three misses, three messages 30051, and no status after the first warning.
  std::vector<std::string> log = host.model.messages();
  EXPECT_EQ(std::count(log.begin(), log.end(), "ucmd_display_message_by_text: joint joint_msg_30051 1"), 3);
  EXPECT_EQ(qz_test::calls_of(run, "ucmd_set_joint_status"), 1);
  EXPECT_EQ(host.model.last_status(), 1);
}

}  // namespace
