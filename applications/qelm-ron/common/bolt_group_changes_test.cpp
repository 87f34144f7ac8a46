// Changes to existing bolt groups on the sample model purlin_lap_bolts.json:
// what each helper leaves in the host's record (read before and after), the
// parts added by kind, a part list cut at 20 ids, and the current bolt
// attributes each leaves behind.
#include "applications/qelm-ron/common/bolt_group_changes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/sample_model_for_tests.h"
#include "libJointSub/qz_bolt_settings.h"

namespace {

using namespace cr_test;
using namespace cr_test::lap;

// "<label>=standard kind diameter hole length eleventh twelfth sixth | count x y z of bolt 0 | group"
void PrintGroup(const char* label, int id) {
  BoltGroupRecord g;
  const bool known = ReadBoltGroup(id, &g);
  std::printf("%s=%d %s %d %g %g %g %g %d %d | %d %.3f %.3f %.3f | %d\n", label, known ? 1 : 0, g.standard, g.kind,
              g.diameter, g.holeDiameter, g.length, g.otherLength, g.threadIn, g.assemblyType, g.count,
              g.positions[0][0], g.positions[0][1], g.positions[0][2], qz_current_screw_attributes().group);
}

TEST(BoltGroupChanges, StandardSizeAndPositionAsEachHelperLeavesThem) {
  SampleHost host("purlin_lap_bolts.json");
  qz_test::LinkRun run = host.run([] {
    PrintGroup("web_before", kWeb16);
    std::printf("modify_m=%d\n", ModifyBoltStandardM(kWeb16, 7.5));
    PrintGroup("web_after", kWeb16);
    std::printf("keep_length=%d\n", ModifyBoltValueKeepLength(kFlange12, 3.5));
    PrintGroup("flange_after", kFlange12);
    PrintGroup("marked_before", kMarked12);
    std::printf("resize=%d\n", ResizeBolt(kMarked12, 16.0));
    PrintGroup("marked_after", kMarked12);
    PrintGroup("tie_before", kTieBolt);
    std::printf("reposition=%d\n", RepositionBolt(kTieBolt, kTie, 5.0, 2.0));
    PrintGroup("tie_after", kTieBolt);
    std::printf("resize_unknown=%d\n", ResizeBolt(424242, 16.0));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  auto v = [&](const char* k) { return qz_test::value_of(run.output, k); };
  EXPECT_EQ(v("web_before"), "1 4.6XOX 110 16 18 50 0 0 0 | 1 0.000 0.000 0.000 | 0");
  // Length 100.0, the value as the eleventh, the twelfth unset (the joint API's 1), the ninth 99.
  EXPECT_EQ(v("modify_m"), "0");
  EXPECT_EQ(v("web_after"), "1 4.6XOX 110 16 18 100 7.5 1 0 | 1 0.000 0.000 0.000 | 99");
  // Its own length and twelfth.
  EXPECT_EQ(v("flange_after"), "1 4.6XOX 110 12 14 40 3.5 0 0 | 1 0.000 0.000 0.000 | 99");
  // The new diameter with the group's tolerance of 2; the ninth unset (the joint API's 99).
  EXPECT_EQ(v("marked_before"), "1 4.6XOX 100000 12 14 50 0 0 0 | 1 0.000 0.000 0.000 | 99");
  EXPECT_EQ(v("resize"), "1");
  EXPECT_EQ(v("marked_after"), "1 4.6XOX 100000 16 18 50 0 0 0 | 1 0.000 0.000 0.000 | 99");
  // Length 100.0, eleventh 0.0, ninth 99; the bolt moves 5 along the group's x (along the tie).
  EXPECT_EQ(v("reposition"), "0");
  EXPECT_EQ(v("tie_after"), "1 4.6XOX 110 12 14 100 0 0 0 | 1 0.000 0.000 0.000 | 99");
  EXPECT_EQ(v("resize_unknown"), "0");
  EXPECT_LT(hostsim::norm(host.model.bolt_groups().at(kTieBolt).positions[0] - hostsim::Vec(1000, 3042, 3250)), 1e-9);
  // The in-plane offset is kept in the record (its dly).
  double dly = 0;
  std::memcpy(&dly, host.model.bolt_groups().at(kTieBolt).info.data() + 96, sizeof dly);
  EXPECT_EQ(dly, 2.0);
}

TEST(BoltGroupChanges, PartsAddedByKindAndAPartListCutAtTwenty) {
  SampleHost host("purlin_lap_bolts.json");
  qz_test::LinkRun run = host.run([] {
    const int b[1] = {kB};
    std::printf("ordinary=%d\n", AddPartsToBoltGroup(kWeb16, 777, 1, b, "8.8XOX"));
    std::printf("marked=%d\n", AddPartsToBoltGroup(kMarked12, 110, 1, b, "8.8XOX"));
    std::printf("always=%d\n", AddPartsToBoltGroupCr(kFlange12, 120, 1, b, "10.9"));
    int many[25];
    for (int& id : many) id = kC;
    std::printf("many=%d\n", AddPartsToBoltGroup(kTieHole, 110, 25, many, "4.6XOX"));
    std::printf("refresh=%d unknown=%d\n", RefreshBoltParts(kThrough), RefreshBoltParts(424242));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  auto v = [&](const char* k) { return qz_test::value_of(run.output, k); };
  const auto& groups = host.model.bolt_groups();
  // Kind 110 keeps its kind and standard; kind 100000 takes the given ones first; the Cr form always does.
  EXPECT_EQ(v("ordinary"), "1");
  EXPECT_EQ(groups.at(kWeb16).parts, (std::vector<int>{kA, kB}));
  EXPECT_EQ(groups.at(kWeb16).kind, 110);
  EXPECT_EQ(groups.at(kWeb16).standard, "4.6XOX");
  EXPECT_EQ(v("marked"), "1");
  EXPECT_EQ(groups.at(kMarked12).parts, (std::vector<int>{kA, kB}));
  EXPECT_EQ(groups.at(kMarked12).kind, 110);
  EXPECT_EQ(groups.at(kMarked12).standard, "8.8XOX");
  EXPECT_EQ(v("always"), "1");
  EXPECT_EQ(groups.at(kFlange12).parts, (std::vector<int>{kA, kB}));
  EXPECT_EQ(groups.at(kFlange12).kind, 120);
  EXPECT_EQ(groups.at(kFlange12).standard, "10.9");
  // The two parts it had and 18 of the 25: 20 ids, and a line that says so.
  EXPECT_EQ(v("many"), "1");
  ASSERT_EQ(groups.at(kTieHole).parts.size(), 20u);
  EXPECT_EQ(groups.at(kTieHole).parts[0], kB);
  EXPECT_EQ(groups.at(kTieHole).parts[1], kClamp1);
  EXPECT_EQ(groups.at(kTieHole).parts[19], kC);
  EXPECT_NE(run.output.find("AddPartsToBoltGroup: a bolt group's part list holds 20 ids; part 1013 and any after it "
                            "are left out\n"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(v("refresh"), "1 unknown=0");
  EXPECT_EQ(groups.at(kThrough).parts, (std::vector<int>{kB, kA, kCleat}));
}

}  // namespace
