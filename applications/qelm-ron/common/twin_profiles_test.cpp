// Twin lookup and separation on the sample model, over the link: when the
// host is asked, through which slot it answers, and which parts a separation
// moves (the interleaved order included) with the host's plane kept.
#include "applications/qelm-ron/common/twin_profiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/sample_model_for_tests.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_work_plane.h"

namespace {

using namespace cr_test;

std::string list_text(const qz_dynamic_list_s& list) {
  std::string s;
  for (int i = 0; i < list.count; ++i) s += (i ? "," : "") + std::to_string(list.items[i]);
  return s;
}

// Separates the listed parts in the process and prints both lists.
int separate(std::vector<int> ids) {
  qz_dynamic_list_s source{}, target{};
  qz_dynamic_list_add(99, &target);  // emptied first
  for (int id : ids) qz_dynamic_list_add(id, &source);
  SeparateTwinParts(&source, &target);
  std::printf("target=%s\nsource=%s\n", list_text(target).c_str(), list_text(source).c_str());
  qz_dynamic_list_destroy(&source);
  qz_dynamic_list_destroy(&target);
  return 1;
}

TEST(TwinLookup, TheHostIsAskedOnlyWhenTheVariableReadsFalseInAnyCase) {
  SampleHost host;
  const std::vector<std::optional<std::string>> values = {std::nullopt, "FALSE", "false", "False", "FALSE ", ""};
  const bool asks[] = {false, true, true, true, false, false};
  size_t next = 0;
  hostsim::Responder inner = host.responder();
  auto responder = [&](hostsim::HostCall& c, hostsim::HostReply& r) {
    if (c.name == "ucmdGetEnvironmentVariable" && c.elements[0].text() == "QZ_IGNORE_TWIN_PROFILES_FOR_COLDROLLED") {
      const auto& v = values[next++ % values.size()];
      r.result = v ? 1 : 0;
      if (v) c.elements[1].set_text(*v);
      return true;
    }
    return inner(c, r);
  };
  qz_test::LinkRun run = qz_test::run_linked(
      [] {
        for (int i = 0; i < 6; ++i) {
          int twin = -1;
          FindTwinPart(kPairTurned, &twin);
          std::printf("lookup%d=%d\n", i, twin);
        }
        return 1;
      },
      responder);
  ASSERT_TRUE(run.replied) << run.output;
  // Each lookup asks the variable; the host's lookup follows only where it reads FALSE.
  std::vector<std::string> calls;
  for (const auto& t : run.transcript)
    if (!t.from_host && t.type == MESSAGE_CALL) calls.push_back(t.name);
  size_t at = 0;
  for (int i = 0; i < 6; ++i) {
    ASSERT_LT(at, calls.size());
    EXPECT_EQ(calls[at++], "ucmdGetEnvironmentVariable") << i;
    const bool asked = at < calls.size() && calls[at] == "ruz_find_diagon";
    EXPECT_EQ(asked, asks[i]) << i;
    at += asked;
    EXPECT_EQ(qz_test::value_of(run.output, "lookup" + std::to_string(i)), asks[i] ? "1012" : "0") << i;
  }
  EXPECT_EQ(at, calls.size());
}

TEST(TwinLookup, EveryEntryPointTakesTheAnswerFromEitherSlot) {
  SampleHost host;
  qz_test::LinkRun run = host.run([] {
    int twin = -1;
    FindTwinPart(kZ, &twin);  // listed: answered through the part slot
    std::printf("z=%d\n", twin);
    FindTwinPartCr(kZTwin, &twin);
    std::printf("z_twin=%d\n", twin);
    LookupTwinPart(kPairTurned, &twin);  // the host's rule, through the twin slot
    std::printf("turned=%d\n", twin);
    GetTwinPart(kPairReversedTwin, &twin);
    std::printf("reversed=%d\n", twin);
    FindTwinPart(kPairApart, &twin);  // listed through the twin slot
    std::printf("apart=%d\n", twin);
    FindTwinPart(kRafter1, &twin);
    std::printf("rafter=%d\n", twin);
    FindTwinPart(kPairTurned, nullptr);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "z"), "1018");
  EXPECT_EQ(qz_test::value_of(run.output, "z_twin"), "1017");
  EXPECT_EQ(qz_test::value_of(run.output, "turned"), "1012");
  EXPECT_EQ(qz_test::value_of(run.output, "reversed"), "1013");
  EXPECT_EQ(qz_test::value_of(run.output, "apart"), "1016");
  EXPECT_EQ(qz_test::value_of(run.output, "rafter"), "0");
}

TEST(TwinSeparation, PairsLyingTogetherMoveAndTheHostsPlaneIsKept) {
  SampleHost host;
  qz_test::LinkRun run = host.run([] {
    // A plane of the caller's own, to be found again afterwards.
    geo_point_s *o = nullptr, *x = nullptr, *y = nullptr;
    qz_point(&o, 100, 200, 300);
    qz_point(&x, 100, 1200, 300);
    qz_point(&y, -900, 200, 300);
    qz_set_plane(o, x, y);
    qz_point_list_s before{};
    before.count = 2;
    before.points[1] = geo_point_s{1000, 0, 0};
    qz_point_list_s after = before;
    qz_transform_points_to_global(&before);
    // Adjacent pairs in id order, the 25 mm pair and the Z pair.
    separate({kPairTurned, kPairTurnedTwin, kPairReversed, kPairReversedTwin, kPairApart, kPairApartTwin, kZ, kZTwin});
    qz_transform_points_to_global(&after);
    std::printf("plane_kept=%d\n", std::memcmp(&before, &after, sizeof before) == 0 ? 1 : 0);
    // Interleaved: A, B, A', B'.
    separate({kPairTurned, kPairReversed, kPairTurnedTwin, kPairReversedTwin});
    // Zeros and single parts stay where they are.
    separate({0, kRafter1, kPairReversedTwin, 0, kPairReversed});
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_NE(run.output.find("target=1011,1013\nsource=1015,1016,1017,1018\nplane_kept=1\n"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("target=1011,1013\nsource=\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("target=1014\nsource=0,1001,0\n"), std::string::npos) << run.output;
}

TEST(TwinSeparation, AGapOf5MmLiesInsideTheBand) {
  SampleHost host;
  ASSERT_TRUE(host.model.move_object(kPairApartTwin, {0, -20, 0}));
  qz_test::LinkRun run = host.run([] { return separate({kPairApartTwin, kPairApart, kZ}); });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_NE(run.output.find("target=1016\nsource=1017\n"), std::string::npos) << run.output;
}

TEST(TwinSeparation, TwinsIgnoredMoveNothing) {
  SampleHost host;
  host.model.set_variable("QZ_IGNORE_TWIN_PROFILES_FOR_COLDROLLED", "TRUE");
  qz_test::LinkRun run = host.run([] { return separate({kPairTurned, kPairTurnedTwin}); });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_NE(run.output.find("target=\nsource=1011,1012\n"), std::string::npos) << run.output;
  EXPECT_EQ(qz_test::calls_of(run, "ruz_find_diagon"), 0);
}

}  // namespace
