// Rafter depth, height above a rafter and the pierce along z, on the sample
// model, against values worked out from its sections.
#include "applications/qelm-ron/common/rafter_depth.h"

#include <gtest/gtest.h>

#include "applications/qelm-ron/common/sample_model_for_tests.h"
#include "libJointSub/qz_work_plane.h"

namespace {

using namespace cr_test;

// A system record whose origin lies at (0, y, 0) of the current plane.
qz_plane_s system_at(double y) {
  qz_plane_s s{};
  qz_point(&s.origin, 0, y, 0);
  return s;
}

TEST(RafterDepth, MeasuredAlongThePlanesYOrTheProfileDepthWhenMissed) {
  SampleHost host;
  qz_test::LinkRun run = host.run([] {
    // y turned 60 degrees from the vertical along the rafter: 400 / cos 60.
    plane_at({0, 3000, 3000}, {1000, 3000, 3000}, {0, 3866.0254037844386, 3500});
    std::printf("tilted=%.3f\n", MeasureRafterDepth(kRafter1));
    // The same line past the rafter's end: the profile's depth.
    plane_at({0, 7000, 3000}, {1000, 7000, 3000}, {0, 7866.0254037844386, 3500});
    std::printf("missed=%.3f\n", MeasureRafterDepth(kRafter1));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "tilted"), "800.000");
  EXPECT_EQ(qz_test::value_of(run.output, "missed"), "400.000");
}

TEST(RafterDepth, HeightAboveTheTopOfTheRafterOrOfItsTwinAbove) {
  SampleHost host;
  qz_test::LinkRun run = host.run([] {
    // y along global +y: the turned-over twin (origin 65 further) lies above; its web's face is at 34.1.
    plane_at({3000, 1000, 3300}, {4000, 1000, 3300}, {3000, 2000, 3300});
    std::printf("twin_above=%.3f\n", DistanceBelowRafterTop(kPairTurned, system_at(200), 10));
    // y along global -y: the twin lies below; the part's own web face is at -30.9.
    plane_at({3000, 1000, 3300}, {2000, 1000, 3300}, {3000, 0, 3300});
    std::printf("twin_below=%.3f\n", DistanceBelowRafterTop(kPairTurned, system_at(200), 10));
    // Past the purlin's end, y up: no pierce; the part's y axis runs along the plane's y, so half of
    // byte 16 (200) above its origin.
    plane_at({7000, 1000, 3300}, {8000, 1000, 3300}, {7000, 1000, 4300});
    std::printf("missed_upright=%.3f\n", DistanceBelowRafterTop(kPairTurned, system_at(300), 10));
    // Past the end, y along global y: the twin (65 above) is used; its y axis lies across the plane's y,
    // so half of byte 32 (1.6) above its origin.
    plane_at({7000, 1000, 3300}, {8000, 1000, 3300}, {7000, 2000, 3300});
    std::printf("missed_across=%.3f\n", DistanceBelowRafterTop(kPairTurned, system_at(300), 10));
    qz_plane_s none{};
    std::printf("no_point=%.3f\n", DistanceBelowRafterTop(kPairTurned, none, 10));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "twin_above"), "160.900");      // 200 - 5 - 34.1
  EXPECT_EQ(qz_test::value_of(run.output, "twin_below"), "225.900");      // 200 - 5 + 30.9
  EXPECT_EQ(qz_test::value_of(run.output, "missed_upright"), "195.000");  // 300 - 5 - (0 + 100)
  EXPECT_EQ(qz_test::value_of(run.output, "missed_across"), "229.200");   // 300 - 5 - (65 + 0.8)
  EXPECT_EQ(qz_test::value_of(run.output, "no_point"), "0.000");
}

TEST(RafterDepth, WithoutTwinsTheRaftersOwnTopCounts) {
  SampleHost host;
  host.model.set_variable("QZ_IGNORE_TWIN_PROFILES_FOR_COLDROLLED", "TRUE");
  qz_test::LinkRun run = host.run([] {
    plane_at({3000, 1000, 3300}, {4000, 1000, 3300}, {3000, 2000, 3300});
    std::printf("own=%.3f\n", DistanceBelowRafterTop(kPairTurned, system_at(200), 10));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "own"), "162.500");  // 200 - 5 - 32.5
}

TEST(RafterDepth, PierceAlongZNeedsExactlyTwoPoints) {
  SampleHost host;
  qz_test::LinkRun run = host.run([] {
    plane_at({3000, 1000, 3300}, {4000, 1000, 3300}, {3000, 2000, 3300});
    int side = 7;
    double z = 7;
    // Down the web (global y 1030.9 to 1032.5): one body from -100 to 100.
    int r = PierceDepthAt(kPairTurned, 0, 31.7, 1, &side, &z);
    std::printf("up=%d %d %.3f\n", r, side, z);
    r = PierceDepthAt(kPairTurned, 0, 31.7, 0, &side, &z);
    std::printf("down=%d %d %.3f\n", r, side, z);
    // Through both flanges at the axis: four points, outputs untouched.
    side = 7, z = 7;
    r = PierceDepthAt(kPairTurned, 0, 0, 1, &side, &z);
    std::printf("flanges=%d %d %.3f\n", r, side, z);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "up"), "0 1 100.000");
  EXPECT_EQ(qz_test::value_of(run.output, "down"), "0 -1 -100.000");
  EXPECT_EQ(qz_test::value_of(run.output, "flanges"), "1 7 7.000");
}

}  // namespace
