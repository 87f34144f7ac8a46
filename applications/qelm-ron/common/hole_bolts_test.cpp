// Bolts at the existing holes of purlin A of the sample model
// purlin_lap_bolts.json (holes: see part_holes_test.cpp): web bolts where no
// marked hole is, gauge holes joined or enlarged, flange bolts joined or
// made, and a tie fitted at the far end. Each case runs on a fresh model.
#include "applications/qelm-ron/common/hole_bolts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/sample_model_for_tests.h"
#include "applications/qelm-ron/common/tie_fit.h"
#include "libJointSub/qz_work_plane.h"

namespace hole_bolts_test {

using namespace cr_test;
using namespace cr_test::lap;
using hostsim::Vec;

// A user point given in A's system.
geo_point_s* InA(double x, double y, double z) {
  // A's system against the global one, as the expected positions show: global x is x - 3000,
  // global y is 3000 - z and global z is 3250 + y. So (2800, -100, 34) in A is (-200, 2966, 3150).
  SetPlaneToPart(kA);
  geo_point_s* p = nullptr;
  qz_point(&p, x, y, z);
  // Leaving A's plane makes each call start from the global plane, so a helper that read P before
  // setting the member's plane would give wrong positions.
  qz_set_global_plane();
  return p;
}

// Runs the body on a fresh sample; the host after it.
std::unique_ptr<SampleHost> RunOnSample(std::function<void()> body, std::string* output = nullptr) {
  // The host is handed back because the callers look at its model after the run.
  auto host = std::make_unique<SampleHost>("purlin_lap_bolts.json");
  qz_test::LinkRun run = host->run([body] {
    qz_set_global_plane();
    body();
    return 1;
  });
  // EXPECT and not ASSERT: a fatal assertion can only stand in a function that returns void.
  EXPECT_TRUE(run.replied) << run.output;
  if (output) *output = run.output;
  return host;
}

// The x and gauges are in A's system, the positions in made are global.
struct WebCase {
  const char* label;
  double x, diameter, gauges[2];
  std::vector<Group> made;  // kind 100000, length 50, no tolerance, through A alone
};

TEST(HoleBolts, WebBoltsOnlyWhereNoMarkedHoleOfTheDiameterIs) {
  const int M = kMarkedBoltKind;
  // In the first case x 1000 and gauge 40 give (-2000, 3000, 3290), and 40.5 adds nothing. In the
  // second the hole at -40 is found, so only gauge 30 (z 3280) gets a bolt; wanting 16 instead of
  // 12 there, both gauges get one. The hole is as wide as the bolt because the tolerance is 0.
  const WebCase cases[] = {
      {"gauges 40 and 40.5 make one line", 1000, 12, {40, 40.5}, {{M, 12, 12, 50, {kA}, {{-2000, 3000, 3290}}}}},
      {"a marked hole at gauge 1", 3350, 12, {30, -40}, {{M, 12, 12, 50, {kA}, {{350, 3000, 3280}}}}},
      {"a hole of another diameter does not count", 3350, 16, {30, -40},
       {{M, 16, 16, 50, {kA}, {{350, 3000, 3280}}}, {M, 16, 16, 50, {kA}, {{350, 3000, 3210}}}}},
      {"holes without bolts: the one at gauge 0 counts", 2000, 0, {30, -40},
       {{M, 0, 0, 50, {kA}, {{-1000, 3000, 3210}}}}},
  };
  for (const WebCase& c : cases) {
    SCOPED_TRACE(c.label);
    auto host = RunOnSample([&c] {
      // Diameter 0 goes through the wrapper, which passes the 0 on itself. The 50 is the length of
      // the bolt's line, so it does not show in the expected positions.
      if (c.diameter == 0)
        CreateWebHolesWhereNoHole(kA, InA(c.x, 50, 0), 0, 0, c.gauges);
      else
        CreateWebBoltsWhereNoHole(kA, InA(c.x, 50, 0), c.diameter, 0, 0, c.gauges);
    });
    const auto made = made_groups(host->model);
    // The counts must agree before the loop indexes c.made; this also catches a bolt made where a
    // hole should have held it back.
    ASSERT_EQ(made.size(), c.made.size());
    for (size_t i = 0; i < made.size(); ++i) expect_bolt_group(*made[i], c.made[i]);
  }
}

// The wanted gauge, kind and diameter, then what is expected: the value returned, and the state of
// the existing group with that id after the call.
struct JoinCase {
  const char* label;
  double x, gauge;
  int kind;
  double diameter;
  int used, group;
  Group after;
};

TEST(HoleBolts, GaugeHolesJoinedOrEnlargedByKindAndDiameter) {
  const int M = kMarkedBoltKind, O = kOrdinaryBoltKind;
  // Gauge 30 is global z 3280 and gauge -40 is 3210. An enlarged group keeps its clearance of 2:
  // bolt 12 in hole 14 becomes 16 in 18. In the last case the hole lies 70 from the gauge, so
  // nothing is used although the diameter fits.
  const JoinCase cases[] = {
      {"marked 12 wanted 16: enlarged", 3350, -40, M, 16, 1, kMarked12, {M, 16, 18, 50, {kA}, {{350, 3000, 3210}}}},
      {"marked 12 wanted 12: used as it is", 3350, -40, M, 12, 1, kMarked12, {M, 12, 14, 50, {kA}, {{350, 3000, 3210}}}},
      {"an ordinary group is used but never enlarged", 3150, 30, M, 20, 1, kWeb16,
       {O, 16, 18, 50, {kA}, {{150, 3000, 3280}}}},
      {"the same diameter takes the parts", 3150, 30, O, 16, 1, kWeb16, {O, 16, 18, 50, {kA, kB}, {{150, 3000, 3280}}}},
      {"another diameter is not used", 3150, 30, O, 12, 0, kWeb16, {O, 16, 18, 50, {kA}, {{150, 3000, 3280}}}},
      {"no hole on the gauge", 3150, -40, O, 16, 0, kWeb16, {O, 16, 18, 50, {kA}, {{150, 3000, 3280}}}},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::string out;
    auto host = RunOnSample(
        [&c] {
          HoleRecord holes[kHoleListSize];
          // The same reach and web letter as in CreateGaugeLineBolts, so the function gets the
          // kind of list it is given there.
          const int n = CollectPartHolesCr(kA, c.x, 1.01, 'W', holes, -1, 0);
          const int b[1] = {kB};
          std::printf("used=%d\n", JoinExistingGaugeHoles(kA, n, holes, c.gauge, c.kind, 1, b, c.diameter, "4.6XOX"));
        },
        &out);
    EXPECT_EQ(qz_test::value_of(out, "used"), std::to_string(c.used));
    // Joining never makes a group, not even when it returns 0; that is left to the caller.
    EXPECT_TRUE(made_groups(host->model).empty());
    expect_bolt_group(host->model.bolt_groups().at(c.group), c.after);
  }
}

// The across value is the record's offset, added to P.z (0 here) when a hole is looked for.
struct FlangeCase {
  const char* label;
  double x, across;
  int kind;
  Group flange;            // 2003 after the call
  std::vector<Group> made;
};

TEST(HoleBolts, FlangeBoltsJoinTheHoleOrAreMade) {
  const int M = kMarkedBoltKind, O = kOrdinaryBoltKind;
  // In A's system this hole is at x 2800, y -100 and z 34, so only a call with x 2800 and an
  // offset of 34 meets it.
  const Group untouched{O, 12, 14, 40, {kA}, {{-200, 2966, 3150}}};
  // Length tells the groups apart: 40 for the sample's own, 120 for one made by the call. With
  // offset 0 the hole is 34 away, and with x 2600 it is 200 away, so both make a group, at global
  // y 3000 and 2966.
  const FlangeCase cases[] = {
      {"joining the hole", 2800, 34, O, {O, 12, 14, 40, {kA, kB}, {{-200, 2966, 3150}}}, {}},
      {"kind 100000 leaves a matching hole alone", 2800, 34, M, untouched, {}},
      {"another offset across: a group of its own", 2800, 0, O, untouched,
       {{O, 12, 14, 120, {kA, kB}, {{-200, 3000, 3150}}}}},
      {"no hole: through the member and the parts", 2600, 34, O, untouched,
       {{O, 12, 14, 120, {kA, kB}, {{-400, 2966, 3150}}}}},
      {"no hole, kind 100000: through the member alone", 2600, 34, M, untouched,
       {{M, 12, 14, 120, {kA}, {{-400, 2966, 3150}}}}},
  };
  for (const FlangeCase& c : cases) {
    SCOPED_TRACE(c.label);
    auto host = RunOnSample([&c] {
      qz_screw_parameters_s bolt{};
      InitBoltRecord(&bolt, 12.0);
      // Set after InitBoltRecord, so that its defaults cannot replace the case's values.
      BoltKind(&bolt) = c.kind;
      qz_screw_w_offset(&bolt) = c.across;
      const int b[1] = {kB};
      // Half of the width 200 puts the bolts at y -100, which is global z 3150.
      CreateFlangeBoltsOrJoinHole(kA, InA(c.x, 0, 0), 200.0, bolt, 1, b, "4.6XOX");
    });
    expect_bolt_group(host->model.bolt_groups().at(kFlange12), c.flange);
    const auto made = made_groups(host->model);
    ASSERT_EQ(made.size(), c.made.size());
    for (size_t i = 0; i < made.size(); ++i) expect_bolt_group(*made[i], c.made[i]);
  }
}

TEST(HoleBolts, GaugeLineBoltsWithPackerPlatesAndAnOverlongPartList) {
  std::string out;
  auto host = RunOnSample(
      [] {
        // They differ by 0.5, below 1.01, so the second gauge and the second kind make no bolts.
        const double gauges[2] = {30, 30.5};  // one line
        const int kinds[2] = {kOrdinaryBoltKind, kOrdinaryBoltKind};
        const int parts[3] = {kB, kPack1, kPack2};
        AddGaugeLineBolts(kA, InA(2750, 0, 0), gauges, kinds, 3, parts, "4.6XOX", 16, 20, "QELM-RON-GG");
        // 25 parts: the list keeps the member and 19 of them (the host then takes at most 10 a group).
        int many[25];
        for (int& id : many) id = kB;
        // No flange hole lies near x 2500, so the call goes on to build the part list that this
        // step is about.
        qz_screw_parameters_s bolt{};
        InitBoltRecord(&bolt, 12.0);
        CreateFlangeBoltsOrJoinHole(kA, InA(2500, 0, 0), 200.0, bolt, 25, many, "4.6XOX");
      },
      &out);
  const auto made = made_groups(host->model);
  const int M = kMarkedBoltKind, O = kOrdinaryBoltKind;
  // x 2750 and gauge 30 in A's system.
  const Vec at(-250, 3000, 3280);
  // One group through the member and the parts, then a marked one for each packer plate, whose
  // hole of 36 is the bolt's 16 plus the packer tolerance of 20. The flange call adds no group to
  // the list.
  const Group expected[] = {{O, 16, 18, 120, {kA, kB, kPack1, kPack2}, {at}},
                            {M, 16, 36, 50, {kPack1}, {at}},
                            {M, 16, 36, 50, {kPack2}, {at}}};
  ASSERT_EQ(made.size(), std::size(expected)) << out;
  for (size_t i = 0; i < made.size(); ++i) expect_bolt_group(*made[i], expected[i]);
  // The part named is 1012 because each of the 25 entries is kB; the first one left out is the
  // twentieth.
  EXPECT_NE(out.find("CreateFlangeBoltsOrJoinHole: a bolt group's part list holds 20 ids; part 1012 and any after it "
                     "are left out\n"),
            std::string::npos)
      << out;
}

TEST(TieFit, TheTiesFarEndFitsAHoleNearerIt) {
  SampleHost host("purlin_lap_bolts.json");
  // A hole in C's web at the tie's end, and the tie's web bolt 17 from that end.
  hostsim::BoltGroup hole, bolt;
  hole.standard = bolt.standard = "4.6XOX";
  hole.diameter = bolt.diameter = 12;
  hole.hole = bolt.hole = 14;
  hole.kind = bolt.kind = 110;
  // The hole runs along global y, through C's web and in the tie's direction, while the tie's own
  // bolt below runs along global x, across the tie.
  hole.axis = {0, 1, 0};
  hole.parts = {kC, kClamp2};
  hole.positions = {{1000, 4500, 3250}};
  bolt.axis = {1, 0, 0};
  bolt.parts = {kTie};
  bolt.positions = {{1000, 4463, 3250}};
  // The bolt's own point, a point 1000 further along the tie and a point 1000 above it.
  bolt.frame[0] = {1000, 4463, 3250};
  bolt.frame[1] = {1000, 5463, 3250};
  bolt.frame[2] = {1000, 4463, 4250};
  bolt.framed = true;
  const int holeId = host.model.add_bolt_group(hole), boltId = host.model.add_bolt_group(bolt);
  qz_test::LinkRun run = host.run([holeId] {
    const int neighbours[2] = {kClamp1, kClamp2};
    std::printf("fit=%d\n", FitTieAtBoltHole(holeId, 0, nullptr, kTie, neighbours, 5.0));
    // The hole group has one position, so index 1 does not exist. As the model is looked at after
    // both calls, the checks below also show that this one moved nothing.
    std::printf("no_bolt=%d\n", FitTieAtBoltHole(holeId, 1, nullptr, kTie, neighbours, 5.0));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "fit"), "0");
  EXPECT_NE(run.output.find("FitTieAtBoltHole: bolt group " + std::to_string(holeId) +
                            " has no bolt 1; the tie is left as it is"),
            std::string::npos);
  // The end lengthened by 12 (4480 to 4492), its bolt moved 5 back along the tie, the clamp at that end
  // moved 5 along its y (global x). The sample's clamps lie on their purlins' web faces (y 3002.2 and 4496.2).
  hostsim::PartFrame tie, clamp;
  ASSERT_TRUE(host.model.part_frame(kTie, &tie));
  EXPECT_LT(hostsim::norm(tie.x_point - Vec(1000, 4492, 3250)), 1e-6);
  // The near end stays where it was, and so does the clamp there, checked last: only the far end
  // is fitted.
  EXPECT_LT(hostsim::norm(tie.origin - Vec(1000, 3020, 3250)), 1e-6);
  EXPECT_LT(hostsim::norm(host.model.bolt_groups().at(boltId).positions[0] - Vec(1000, 4458, 3250)), 1e-6);
  ASSERT_TRUE(host.model.part_frame(kClamp2, &clamp));
  EXPECT_LT(hostsim::norm(clamp.origin - Vec(1005, 4496.2, 3230)), 1e-6);
  ASSERT_TRUE(host.model.part_frame(kClamp1, &clamp));
  EXPECT_LT(hostsim::norm(clamp.origin - Vec(1000, 3002.2, 3230)), 1e-6);
}

}  // namespace
