// Member checks: the bay length of the sample model twin_purlins.json with and
// without twins, purlins square to two rafters within 0.1 degree, parallel
// and level pairs, a part's level and slope, and its type among a list.
#include "applications/qelm-ron/common/member_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/sample_model_for_tests.h"
#include "libJointSub/qz_work_plane.h"

namespace member_checks_test {

using namespace cr_test;

constexpr double kPi = 3.14159265358979323846;

TEST(BayLength, BetweenTwoMembersEachWithItsTwin) {
  for (const char* twins : {"FALSE", "TRUE"}) {
    SCOPED_TRACE(twins);
    SampleHost host;
    host.model.set_variable("QZ_IGNORE_TWIN_PROFILES_FOR_COLDROLLED", twins);
    qz_test::LinkRun run = host.run([] {
      const int rafters[2] = {kRafter1, kRafter2};
      const int pairs[2] = {kPairReversed, kZ};
      std::printf("rafters=%.3f\n", GetBayLength(rafters, kPairTurned));
      std::printf("pairs=%.3f\n", GetBayLength(pairs, kRafter1));
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_EQ(qz_test::value_of(run.output, "rafters"), "6000.000");
    // Across the purlins, in the plane along 1013 whose y is the rafter's (global z): 1013 at 0, its twin 1014
    // at 65; 1017 at 2000, its twin 1018 at 2070.
    EXPECT_EQ(qz_test::value_of(run.output, "pairs"), std::string(twins) == "FALSE" ? "2002.500" : "2000.000");
  }
}

struct SquareCase {
  const char* label;
  std::vector<double> degrees;  // each purlin's turn from square
  bool skewReference;
  int expected;
};

TEST(MembersSquare, PurlinsSquareToTwoRaftersWithinATenthOfADegree) {
  const SquareCase cases[] = {
      {"square", {0}, false, 1},          {"0.05 degrees off", {0.05}, false, 1},
      {"0.2 degrees off", {0.2}, false, 0}, {"one of two off", {0, -0.2}, false, 0},
      {"references not parallel", {0}, true, 0}, {"an empty list", {}, false, 0},
  };
  for (const SquareCase& c : cases) {
    SCOPED_TRACE(c.label);
    qz_test::ModelHost host;
    const int r0 = host.add_part("IPE400", {0, 0, 3000}, {0, 6000, 3000});
    const int r1 = host.add_part("IPE400", {6000, 0, 3000}, c.skewReference ? hostsim::Vec(6100, 6000, 3000)
                                                                            : hostsim::Vec(6000, 6000, 3000));
    std::vector<int> list = {static_cast<int>(c.degrees.size())};
    for (size_t i = 0; i < c.degrees.size(); ++i) {
      const double a = c.degrees[i] * kPi / 180, y = 1000.0 + 1000 * i;
      list.push_back(host.add_part("QELM-RON-Z20016", {-400, y, 3300}, {-400 + 6800 * std::cos(a), y + 6800 * std::sin(a), 3300}));
    }
    qz_test::LinkRun run = host.run([=] {
      const int references[2] = {r0, r1};
      std::printf("square=%d\n", CheckMembersPerpendicular(references, list.data()));
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_EQ(qz_test::value_of(run.output, "square"), std::to_string(c.expected));
  }
}

TEST(MemberChecks, ParallelLevelSlopeAndType) {
  qz_test::ModelHost host;
  const int a = host.add_part("IPE400", {0, 1000, 200}, {6000, 1000, 200});
  const int b = host.add_part("QELM-RON-Z20016", {0, 2000, 200}, {6000, 2000, 200});
  const int raised = host.add_part("QELM-RON-Z20016", {0, 3000, 250}, {6000, 3000, 250});
  const int across = host.add_part("QELM-RON-Z20016", {0, 0, 0}, {0, 6000, 0});
  hostsim::Part lying;  // turned a quarter (VO): its y lies level, its z stands up
  lying.profile = "QELM-RON-Z20016";
  lying.points = {{0, 4000, 0}, {6000, 4000, 0}};
  lying.pos.rotation = 0;
  const int flat = host.model.add_part(lying);
  qz_test::LinkRun run = host.run([=] {
    qz_set_global_plane();
    const int level[2] = {a, b}, high[2] = {a, raised}, skew[2] = {a, across};
    std::printf("two=%d %d %d %d\n", CheckTwoMembersParallel(2, level, 1), CheckTwoMembersParallel(2, high, 1),
                CheckTwoMembersParallel(2, high, 0), CheckTwoMembersParallel(2, skew, 0));
    std::printf("one=%d\n", CheckTwoMembersParallel(1, level, 0));
    const int z[1] = {15}, none[1] = {99};
    const int pair[3] = {0, a, b}, highPair[3] = {0, a, raised}, skewPair[3] = {0, a, across};
    std::printf("pair=%d %d %d %d %d\n", CheckMemberPairParallel(pair, 1, z, 1) ? 1 : 0,
                CheckMemberPairParallel(pair, 1, z, 0) ? 1 : 0, CheckMemberPairParallel(pair, 1, none, 1) ? 1 : 0,
                CheckMemberPairParallel(highPair, 1, none, 1) ? 1 : 0,
                CheckMemberPairParallel(skewPair, 1, none, 1) ? 1 : 0);
    std::printf("level=%d %d\n", CheckPartYAxisLevel(a), CheckPartYAxisLevel(flat));
    std::printf("slope=%.3f %.3f\n", PartSlopeAngle(a), PartSlopeAngle(flat));
    const int types[2] = {16, 15};
    std::printf("type=%d %d\n", ProfileTypeInList(b, 2, types) ? 1 : 0, ProfileTypeInList(a, 2, types) ? 1 : 0);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  auto v = [&](const char* k) { return qz_test::value_of(run.output, k); };
  EXPECT_EQ(v("two"), "1 0 1 0");
  EXPECT_EQ(v("one"), "0");
  // Side 1 looks at the first member's type (an IPE), side 0 at the second's (a Z in the list); with neither
  // listed the origins must lie at one y of the first member's system (global z).
  EXPECT_EQ(v("pair"), "1 0 1 0 0");
  // An upright beam's y axis stands up (not level); a turned one's lies level.
  EXPECT_EQ(v("level"), "2 1");
  EXPECT_EQ(v("slope"), "0.000 90.000");
  EXPECT_EQ(v("type"), "1 0");
}

}  // namespace
