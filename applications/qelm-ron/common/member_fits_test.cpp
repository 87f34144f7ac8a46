// Twin levels and fits on the sample model twin_purlins.json (1013 along x at
// y 2000, z 3300, its twin 1014 at y 2065; rafter 1001 along y at x 0, z 3000),
// and the bottom and top points of a part.
#include "applications/qelm-ron/common/member_fits.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "applications/qelm-ron/common/sample_model_for_tests.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_work_plane.h"

namespace {

using namespace cr_test;

TEST(MemberFits, ATwinPairLevelledAndARafterFittedAtIt) {
  SampleHost host;
  qz_test::LinkRun run = host.run([] {
    qz_set_global_plane();
    double difference = -1;
    qz_plane_s system{};
    const int lone = LevelTwinPair(kRafter1, 0, &difference, &system);
    std::printf("lone=%d %g\n", lone, difference);
    print_point("lone_origin", system.origin);
    const int levelled = LevelTwinPair(kPairReversed, kPairReversedTwin, &difference, &system);
    std::printf("pair=%d %g\n", levelled, difference);
    print_point("pair_origin", system.origin);
    print_point("pair_y", system.y_point);
    geo_point_s *top = nullptr, *bottom = nullptr;
    PartBottomTopPoints(kPairReversed, 250, &top, &bottom);
    print_point("top", top);
    print_point("bottom", bottom);
    std::printf("fit=%d\n", FitPartAtTwin(kPairReversed, kRafter1, QZ_DEFAULT_DOUBLE));
    // Members on one line give no meeting point.
    std::printf("gap=%g\n", MemberGapAlongLine(kPairReversed, kPairTurned, 100, 5));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  auto v = [&](const char* k) { return qz_test::value_of(run.output, k); };
  EXPECT_EQ(v("lone"), "0 0");
  EXPECT_EQ(v("lone_origin"), "0.000 0.000 3000.000");
  // In 1013's system the twin's x point lies 65 behind: the three points move 32.5 toward it (global +y).
  EXPECT_EQ(v("pair"), "1 65");
  EXPECT_EQ(v("pair_origin"), "-400.000 2032.500 3300.000");
  EXPECT_EQ(v("pair_y"), "-400.000 2032.500 4300.000");
  // The box of the B20016 (65 across its web, the flanges toward global -y) in the global plane.
  EXPECT_EQ(v("top"), "250.000 2032.500 0.000");
  EXPECT_EQ(v("bottom"), "250.000 1967.500 0.000");
  // The rafter runs along the levelled plane's -z (not mainly across): the fitting point lies half the pair's
  // byte 32 (1.6, taken up to 1) + 5 toward its far end: global y 2032.5 + 6; its start is fitted there.
  EXPECT_EQ(v("fit"), "1");
  EXPECT_EQ(v("gap"), "-999");
  hostsim::PartFrame rafter;
  ASSERT_TRUE(host.model.part_frame(kRafter1, &rafter));
  EXPECT_LT(hostsim::norm(rafter.origin - hostsim::Vec(0, 2038.5, 3000)), 1e-6);
}

}  // namespace
