// The parts connected to bolt groups of the sample model purlin_lap_bolts.json:
// where they cross a bolt's axis, which has a sleeve-table row or a profile
// holding a text; and the part joined within two purlins' depth.
#include "applications/qelm-ron/common/connected_parts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "applications/qelm-ron/common/sample_model_for_tests.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_work_plane.h"

namespace {

using namespace cr_test;
using namespace cr_test::lap;

struct CrossingCase {
  const char* label;
  int group, bolt, leaveOut;
  const char* found;  // "answer | point 1 | point 2" in the caller's (global) plane
};

TEST(CrossingPoints, NearestEntryAndExitAlongTheBoltsAxis) {
  // 2007 at (0, 3000, 3250) along +y: B's web 2997.6..2999.2, A's 2999.2..3000.8, the cleat 3000.8..3010.8.
  // 2005 at (1000, 2998.4, 3250) along +y: B's web and the clamp 1032 (3007..3013).
  const CrossingCase cases[] = {
      {"two purlins and the cleat", kThrough, 1, 0, "1 | 0.000 2997.600 3250.000 | 0.000 3010.800 3250.000"},
      {"the cleat left out", kThrough, 1, kCleat, "1 | 0.000 2997.600 3250.000 | 0.000 3000.800 3250.000"},
      {"one part gives both points", kTieHole, 1, kClamp1, "1 | 1000.000 2997.600 3250.000 | 1000.000 2999.200 3250.000"},
      {"no part gives points", kFlange12, 1, kA, "0 | 7.000 7.000 7.000 | 7.000 7.000 7.000"},
      {"no such bolt", kThrough, 2, 0, "0 | 7.000 7.000 7.000 | 7.000 7.000 7.000"},
  };
  SampleHost host("purlin_lap_bolts.json");
  qz_test::LinkRun run = host.run([&cases] {
    qz_set_global_plane();
    for (size_t k = 0; k < std::size(cases); ++k) {
      const CrossingCase& c = cases[k];
      geo_point_s entry{7, 7, 7}, exit{7, 7, 7};
      const int r = FindNearestCrossingPoints(c.group, &entry, &exit, c.bolt, c.leaveOut);
      qz_point_list_s plane{};
      plane.count = 1;
      qz_transform_points_to_global(&plane);
      std::printf("case%zu=%d | %.3f %.3f %.3f | %.3f %.3f %.3f\n", k, r, entry.x, entry.y, entry.z, exit.x, exit.y,
                  exit.z);
      std::printf("plane%zu=%.3f %.3f %.3f\n", k, plane.points[0].x, plane.points[0].y, plane.points[0].z);
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  for (size_t k = 0; k < std::size(cases); ++k) {
    EXPECT_EQ(qz_test::value_of(run.output, "case" + std::to_string(k)), cases[k].found) << cases[k].label;
    EXPECT_EQ(qz_test::value_of(run.output, "plane" + std::to_string(k)), "0.000 0.000 0.000") << cases[k].label;
  }
  // The lines of the first case: the bolt's axis is x of the plane it works in.
  const std::string first =
      "Line Point1 = 0.000000,0.000000,0.000000\n"
      "Part ( 1012 )\n";
  EXPECT_NE(run.output.find(first), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("    Detect Line 1 : 150.000000,0.000000,0.000000\n"
                            "    Detect Line 2 : -150.000000,0.000000,0.000000\n"
                            "    Cut Point = -0.800000,0.000000,0.000000\n"
                            "    Cut Point = -2.400000,0.000000,0.000000\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Point1 = 0.000000,2997.600000,3250.000000\nPoint2 = 0.000000,3010.800000,3250.000000\n"),
            std::string::npos)
      << run.output;
}

TEST(ConnectedParts, TheSleevedPartAndAProfileText) {
  SampleHost host("purlin_lap_bolts.json");
  qz_test::LinkRun run = host.run([] {
    double value = -1;
    int part = FindSleevedPart(kQelmronCode, kThrough, &value);
    std::printf("sleeved=%d %g\n", part, value);
    value = -1;
    part = FindSleevedPart(kQelmronCode, kTieBolt, &value);
    std::printf("unsleeved=%d %g\n", part, value);
    value = -1;
    std::printf("named=%d\n", FindPartWithNameInConnections(kThrough, tools::DString("PLT"), &value) ? 1 : 0);
    std::printf("not_named=%d\n", FindPartWithNameInConnections(kThrough, tools::DString("FLT"), &value) ? 1 : 0);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  // 2007 bolts B (Z20016: row spacing 70), A and the cleat; the tie's bolt only the tie (FLT6*40, no row).
  EXPECT_EQ(qz_test::value_of(run.output, "sleeved"), "1012 70");
  EXPECT_EQ(qz_test::value_of(run.output, "unsleeved"), "0 -1");
  EXPECT_EQ(qz_test::value_of(run.output, "named"), "1");
  EXPECT_EQ(qz_test::value_of(run.output, "not_named"), "0");
}

TEST(ConnectedParts, APartJoinedTwiceWithinTwoPurlinsDepth) {
  qz_test::ModelHost host;
  // Purlins along x at y 0 and 1500 (z of purlin 1 in purlin 0's system: -1500, so it is the lower one; the
  // band runs from -1500 - 31 to 0 + 31). A strut between them along y, two cleats joined to it.
  const int p0 = host.add_part("QELM-RON-Z20016", {0, 0, 0}, {6000, 0, 0});
  const int p1 = host.add_part("QELM-RON-Z20016", {0, 1500, 0}, {6000, 1500, 0});
  const int inside = host.add_part("PFC150*75", {3000, 200, 0}, {3000, 1300, 0});
  const int across = host.add_part("PFC150*75", {4000, -200, 0}, {4000, 1300, 0});
  const int cleat1 = host.add_part("PL10", {2950, 200, 0}, {3050, 200, 0});
  const int cleat2 = host.add_part("PL10", {2950, 1300, 0}, {3050, 1300, 0});
  for (int strut : {inside, across}) {
    EXPECT_TRUE(host.model.add_part_cut(cleat1, strut, 38));
    EXPECT_TRUE(host.model.add_part_cut(cleat2, strut, 38));
  }
  auto group = [&](std::vector<int> parts, hostsim::Vec at) {
    hostsim::BoltGroup g;
    g.standard = "4.6XOX";
    g.parts = parts;
    g.positions = {at};
    return host.model.add_bolt_group(g);
  };
  const int onInside = group({p0, inside}, {3000, 200, 0});
  const int onAcross = group({across}, {4000, 0, 0});
  const int onPurlin = group({p0}, {5000, 0, 0});
  qz_test::LinkRun run = host.run([=] {
    const int purlins[2] = {p0, p1};
    int unions[2] = {0, 0};
    const int found = FindPartPairWithinPurlinDepth(onInside, 0, purlins, unions);
    std::printf("inside=%d %d\n", found == inside ? 1 : found, unions[0] && unions[1] && unions[0] != unions[1]);
    std::printf("across=%d\n", FindPartPairWithinPurlinDepth(onAcross, 0, purlins, unions));
    std::printf("plain=%d\n", FindPartPairWithinPurlinDepth(onPurlin, 0, purlins, unions));
    // A part's connections are its unions: each stands for the part it shapes.
    std::printf("own=%d\n", FindPartPairWithinPurlinDepth(inside, 0, purlins, unions) == inside ? 1 : 0);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "inside"), "1 1");
  // Its origin lies 200 beyond purlin 0's top at -(-200) = 200 > 31.
  EXPECT_EQ(qz_test::value_of(run.output, "across"), "0");
  EXPECT_EQ(qz_test::value_of(run.output, "plain"), "0");
  EXPECT_EQ(qz_test::value_of(run.output, "own"), "1");
}

}  // namespace
