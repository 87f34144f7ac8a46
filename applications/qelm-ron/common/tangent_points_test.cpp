// Tangent points from a point to a circle in a turned work plane of the
// linked test host, against points worked out from the radius and distance,
// and the plane as it was afterwards.
#include "applications/qelm-ron/common/tangent_points.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "hostlink/host_records.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_work_plane.h"
#include "tests/support/qz_test_link.h"

namespace {

void PrintPoint(const char* label, const geo_point_s* p) {
  if (p)
    std::printf("%s=%.3f %.3f %.3f\n", label, p->x, p->y, p->z);
  else
    std::printf("%s=none\n", label);
}

// The global images of the current plane's origin and axis points.
void PrintPlane(const char* label) {
  qz_point_list_s list{};
  list.count = 3;
  list.points[1].x = 1000;
  list.points[2].y = 1000;
  qz_transform_points_to_global(&list);
  std::printf("%s=%.3f %.3f %.3f / %.3f %.3f %.3f / %.3f %.3f %.3f\n", label, list.points[0].x, list.points[0].y,
              list.points[0].z, list.points[1].x, list.points[1].y, list.points[1].z, list.points[2].x,
              list.points[2].y, list.points[2].z);
}

TEST(TangentPoints, PointsRadiusZeroAndAPointWithinTheCircle) {
  qz_test::ModelHost host;
  qz_test::LinkRun run = host.run([] {
    // Origin (500, 500, 100), x along global y, y along global -x.
    geo_point_s *o = nullptr, *x = nullptr, *y = nullptr;
    qz_point(&o, 500, 500, 100);
    qz_point(&x, 500, 1500, 100);
    qz_point(&y, -500, 500, 100);
    qz_set_plane(o, x, y);
    PrintPlane("plane_before");
    geo_point_s *outer = nullptr, *centre = nullptr, *a = nullptr, *b = nullptr;
    qz_point(&outer, 0, 0, 0);
    qz_point(&centre, 100, 0, 0);
    std::printf("r60=%d\n", CircleTangentPoints(centre, outer, 60, &a, &b));
    PrintPoint("r60_first", a);
    PrintPoint("r60_second", b);
    std::printf("r60_reach=%.3f %.3f %.3f\n", qz_point_distance(outer, a), qz_point_distance(centre, a),
                qz_point_distance(centre, b));
    PrintPlane("plane_after");
    // A negative radius: the same two points.
    a = b = nullptr;
    std::printf("negative=%d\n", CircleTangentPoints(centre, outer, -60, &a, &b));
    PrintPoint("negative_first", a);
    // The centre off the axis: 50 away, radius 30, so 40 from the outer point.
    geo_point_s* off = nullptr;
    qz_point(&off, 30, 40, 0);
    a = b = nullptr;
    const int made = CircleTangentPoints(off, outer, 30, &a, &b);
    std::printf("off=%d %.3f %.3f %.3f %.3f\n", made, qz_point_distance(outer, a), qz_point_distance(off, a),
                qz_point_distance(outer, b), qz_point_distance(off, b));
    a = b = nullptr;
    std::printf("r0=%d\n", CircleTangentPoints(centre, outer, 0, &a, &b));
    PrintPoint("r0_first", a);
    PrintPoint("r0_second", b);
    a = b = nullptr;
    std::printf("r100=%d\n", CircleTangentPoints(centre, outer, 100, &a, &b));
    PrintPoint("r100_first", a);
    std::printf("same=%d\n", CircleTangentPoints(outer, outer, 10, &a, &b));
    PrintPlane("plane_end");
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  const std::string plane = "500.000 500.000 100.000 / 500.000 1500.000 100.000 / -500.000 500.000 100.000";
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
  EXPECT_EQ(qz_test::value_of(run.output, "r100_first"), "none");
  EXPECT_EQ(qz_test::value_of(run.output, "same"), "0");
  EXPECT_EQ(qz_test::value_of(run.output, "plane_end"), plane);
}

}  // namespace
