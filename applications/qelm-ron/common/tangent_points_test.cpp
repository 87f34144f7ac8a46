// Tangent points from a point to a circle in a turned work plane of the
// linked test host, against points worked out from the radius and distance,
// and the plane as it was afterwards.
#include "applications/qelm-ron/common/tangent_points.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "applications/qelm-ron/common/sample_model_for_tests.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_work_plane.h"

namespace {

TEST(TangentPoints, PointsRadiusZeroAndAPointWithinTheCircle) {
  qz_test::ModelHost host;
  qz_test::LinkRun run = host.run([] {
    // Origin (500, 500, 100), x along global y, y along global -x.
    geo_point_s *o = nullptr, *x = nullptr, *y = nullptr;
    qz_point(&o, 500, 500, 100);
    qz_point(&x, 500, 1500, 100);
    qz_point(&y, -500, 500, 100);
    qz_set_plane(o, x, y);
    cr_test::print_plane("plane_before");
    geo_point_s *outer = nullptr, *centre = nullptr, *a = nullptr, *b = nullptr;
    qz_point(&outer, 0, 0, 0);
    qz_point(&centre, 100, 0, 0);
    std::printf("r60=%d\n", CircleTangentPoints(centre, outer, 60, &a, &b));
    cr_test::print_point("r60_first", a);
    cr_test::print_point("r60_second", b);
    std::printf("r60_reach=%.3f %.3f %.3f\n", qz_point_distance(outer, a), qz_point_distance(centre, a),
                qz_point_distance(centre, b));
    cr_test::print_plane("plane_after");
    // A negative radius: the same two points.
    a = b = nullptr;
    std::printf("negative=%d\n", CircleTangentPoints(centre, outer, -60, &a, &b));
    cr_test::print_point("negative_first", a);
    // The centre off the axis: 50 away, radius 30, so 40 from the outer point.
    geo_point_s* off = nullptr;
    qz_point(&off, 30, 40, 0);
    a = b = nullptr;
    const int made = CircleTangentPoints(off, outer, 30, &a, &b);
    std::printf("off=%d %.3f %.3f %.3f %.3f\n", made, qz_point_distance(outer, a), qz_point_distance(off, a),
                qz_point_distance(outer, b), qz_point_distance(off, b));
    a = b = nullptr;
    std::printf("r0=%d\n", CircleTangentPoints(centre, outer, 0, &a, &b));
    cr_test::print_point("r0_first", a);
    cr_test::print_point("r0_second", b);
    a = b = nullptr;
    std::printf("r100=%d\n", CircleTangentPoints(centre, outer, 100, &a, &b));
    cr_test::print_point("r100_first", a);
    std::printf("same=%d\n", CircleTangentPoints(outer, outer, 10, &a, &b));
    cr_test::print_plane("plane_end");
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  const std::string plane = "500.000 500.000 100.000 / 500.000 1500.000 100.000";
  EXPECT_EQ(qz_test::value_of(run.output, "plane_before"), plane);
  // h = sqrt(100^2 - 60^2) = 80 at asin(0.6) = 36.87 degrees: (80 cos, 80 sin) = (64, 48).
  EXPECT_EQ(qz_test::value_of(run.output, "r60"), "1");
  EXPECT_EQ(qz_test::value_of(run.output, "r60_first"), "64.000 48.000 0.000");
  EXPECT_EQ(qz_test::value_of(run.output, "r60_second"), "64.000 -48.000 0.000");
  EXPECT_EQ(qz_test::value_of(run.output, "r60_reach"), "80.000 60.000 60.000");
  EXPECT_EQ(qz_test::value_of(run.output, "plane_after"), plane);
  EXPECT_EQ(qz_test::value_of(run.output, "negative"), "1");
  EXPECT_EQ(qz_test::value_of(run.output, "negative_first"), "64.000 48.000 0.000");
  EXPECT_EQ(qz_test::value_of(run.output, "off"), "1 40.000 30.000 40.000 30.000");
  EXPECT_EQ(qz_test::value_of(run.output, "r0"), "1");
  EXPECT_EQ(qz_test::value_of(run.output, "r0_first"), "100.000 0.000 0.000");
  EXPECT_EQ(qz_test::value_of(run.output, "r0_second"), "100.000 0.000 0.000");
  EXPECT_EQ(qz_test::value_of(run.output, "r100"), "0");
  EXPECT_EQ(qz_test::value_of(run.output, "r100_first"), "null");
  EXPECT_EQ(qz_test::value_of(run.output, "same"), "0");
  EXPECT_EQ(qz_test::value_of(run.output, "plane_end"), plane);
}

}  // namespace
