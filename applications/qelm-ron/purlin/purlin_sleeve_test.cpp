// The gap below a purlin and the rafter's depth at the joint, on the sample
// model (twin_purlins.json), against values worked out from its sections.
#include "applications/qelm-ron/purlin/purlin_sleeve.h"

#include <gtest/gtest.h>

#include "applications/qelm-ron/common/rafter_depth.h"
#include "applications/qelm-ron/common/sample_model_for_tests.h"
#include "libJointSub/qz_work_plane.h"

namespace {

using namespace cr_test;

// Past the purlin pair's end, the plane's y tilted 0.5 in 1000 from global y
// toward z: the line misses, so the turned twin (65 above) gives the top. Its
// y point lies 0.5 off its origin in the plane's y: within 1.0, its y axis
// does not stand up, so half its byte 32 (1.6): 300 - 10 / 2 - (65 + 0.8).
// The common measure counts 0.5 as standing up (above 0.1): half its height
// 200, 300 - 5 - (65 + 100). The depth there: the profile's 200.
TEST(PurlinRafterGap, AMissedRafterStandsUpOnlyWhenItsYAxisRisesMoreThanOne) {
  SampleHost host;
  qz_test::LinkRun run = host.run([] {
    plane_at({7000, 1000, 3300}, {8000, 1000, 3300}, {7000, 2000, 3300.5});
    qz_plane_s twin{};
    qz_part_coord_system(kPairTurnedTwin, &twin);
    std::printf("rise=%.3f\n", twin.y_point->y - twin.origin->y);
    qz_plane_s purlinSystem{};
    qz_point(&purlinSystem.origin, 0, 300, 0);
    qz_profile_data_s purlin{};
    purlin.dims[0] = 10;
    std::printf("gap=%.3f %.3f %.3f\n", GetGapBelowPurlin(kPairTurned, purlinSystem, purlin),
                DistanceBelowRafterTop(kPairTurned, purlinSystem, 10), GetRafterDepthAtJoint(kPairTurned));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "rise"), "-0.500");
  EXPECT_EQ(qz_test::value_of(run.output, "gap"), "229.200 130.000 200.000");
}

}  // namespace
