// The purlin cleat joint's purlin plane, level test and incline test in the
// linked test host, on small models: values worked out from their geometry.
#include "applications/qelm-ron/purlin/purlin_plane_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/sample_model_for_tests.h"
#include "applications/qelm-ron/purlin/purlin_planes_for_tests.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_work_plane.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The joint's plane of a purlin along global x on a rafter along global y:
// x along the purlin, y up, origin on the rafter's axis at (0, y, 3000).
void JointPlaneAt(double y) {
  UprightPlaneAlongX(y, 3000);
}

qz_joint_s JointOf(std::vector<int> secondaries) {
  qz_joint_s joint{};
  joint.secondary_count = static_cast<int>(secondaries.size());
  for (size_t i = 0; i < secondaries.size(); ++i) joint.secondary[i] = secondaries[i];
  return joint;
}

TEST(PurlinPlane, OnThePurlinsHeightAndSideWithItsOriginAtXZero) {
  qz_test::ModelHost host;
  host.add_part("IPE300", {0, 0, 3000}, {0, 6000, 3000});
  const int purlin = host.add_part("QELM-RON-Z20016", {-4000, 2012.5, 3250}, {0, 2012.5, 3250});
  qz_test::LinkRun run = host.run([=] {
    JointPlaneAt(2000);
    const qz_joint_s joint = JointOf({purlin});
    std::printf("set=%d\n", SetPurlinPlane(&joint, 0));
    cr_test::print_plane("plane");
    geo_point_s* up = nullptr;
    qz_point(&up, 0, 1000, 0);
    qz_point_list_s list{};
    list.count = 1;
    list.points[0] = *up;
    qz_transform_points_to_global(&list);
    std::printf("up=%.3f %.3f %.3f\n", list.points[0].x, list.points[0].y, list.points[0].z);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "set"), "1");
  // The purlin's origin is 250 up and 12.5 across (the plane's z is global -y) from the joint's origin.
  EXPECT_EQ(qz_test::value_of(run.output, "plane"), "0.000 2012.500 3250.000 / 1000.000 2012.500 3250.000");
  EXPECT_EQ(qz_test::value_of(run.output, "up"), "0.000 2012.500 4250.000");
}

TEST(PurlinsLevel, TopsAndSidesWithinFifteenHundredthsExclusive) {
  const struct {
    const char* what;
    double up, across;
    int level;
  } cases[] = {
      {"the same", 0, 0, 1},        {"0.149 higher", 0.149, 0, 1}, {"0.15 higher", 0.15, 0, 0},
      {"0.149 lower", -0.149, 0, 1}, {"0.149 across", 0, 0.149, 1}, {"0.15 across", 0, 0.15, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qz_test::ModelHost host;
    host.add_part("IPE300", {0, 0, 3000}, {0, 6000, 3000});
    const int p0 = host.add_part("QELM-RON-Z20016", {-4000, 2000, 3250}, {0, 2000, 3250});
    const int p1 = host.add_part("QELM-RON-Z20016", {0, 2000 - c.across, 3250 + c.up}, {4000, 2000 - c.across, 3250 + c.up});
    qz_test::LinkRun run = host.run([=] {
      JointPlaneAt(2000);
      const qz_joint_s joint = JointOf({p0, p1});
      std::printf("level=%d\n", CheckPurlinsLevel(&joint));
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_EQ(qz_test::value_of(run.output, "level"), std::to_string(c.level));
  }
}

TEST(RafterIncline, InclinedUnlessWithinFiveDegreesOfTheVerticalEitherWay) {
  const struct {
    double degrees;  // from the global vertical, the axis turned about global y
    int inclined;
  } cases[] = {{0, 0}, {4.9, 0}, {5.0, 1}, {45, 1}, {90, 1}, {175.0, 1}, {175.1, 0}, {180, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    qz_test::ModelHost host;
    const double a = c.degrees * kPi / 180.0;
    const int rafter = host.add_part("IPE300", {0, 0, 3000}, {5000 * std::sin(a), 0, 3000 + 5000 * std::cos(a)});
    qz_test::LinkRun run = host.run([=] {
      // Any plane: the test turns the system to global coordinates.
      JointPlaneAt(2000);
      qz_plane_s system{};
      qz_part_coord_system(rafter, &system);
      std::printf("inclined=%d\n", IsRafterInclined(system));
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_EQ(qz_test::value_of(run.output, "inclined"), std::to_string(c.inclined));
  }
}

}  // namespace
