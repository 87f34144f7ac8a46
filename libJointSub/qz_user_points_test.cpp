// User-point scopes, freeing, and points following the work plane. With the
// link closed the host's plane command leaves its status at 0, which the
// joint API reads as accepted, so plane changes run locally here.
#include <gtest/gtest.h>

#include <string>

#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_user_points.h"
#include "libJointSub/qz_work_plane.h"

namespace qz_user_points_test {

void expect_at(const geo_point_s* p, double x, double y, double z) {
  ASSERT_NE(p, nullptr);
  EXPECT_NEAR(p->x, x, 1e-9);
  EXPECT_NEAR(p->y, y, 1e-9);
  EXPECT_NEAR(p->z, z, 1e-9);
}

class UserPoints : public ::testing::Test {
 protected:
  void SetUp() override {
    // Back to a clean list at depth 0.
    while (qz_user_point_depth() > 0) qz_end_user_points();
    while (qz_user_point_depth() < 0) qz_begin_user_points();
    qz_begin_user_points();
    qz_end_user_points();
  }
};

TEST_F(UserPoints, OutermostScopeFreesAndNestedScopesKeep) {
  geo_point_s* outside = nullptr;
  qz_point(&outside, 1, 2, 3);
  EXPECT_EQ(qz_user_point_count(), 1);
  qz_begin_user_points();  // a begin at depth 0 frees points made outside any scope
  EXPECT_EQ(qz_user_point_count(), 0);
  geo_point_s *a = nullptr, *b = nullptr;
  qz_point(&a, 1, 0, 0);
  qz_begin_user_points();
  qz_point(&b, 2, 0, 0);
  qz_end_user_points();
  EXPECT_EQ(qz_user_point_count(), 2);
  EXPECT_TRUE(qz_point_exists(a) && qz_point_exists(b));
  qz_end_user_points();
  EXPECT_EQ(qz_user_point_count(), 0);
}

TEST_F(UserPoints, EndWithoutBeginGoesToMinusOneAndTheNextBeginFreesNothing) {
  geo_point_s* p = nullptr;
  qz_point(&p, 0, 0, 0);
  qz_end_user_points();
  EXPECT_EQ(qz_user_point_depth(), -1);
  EXPECT_EQ(qz_user_point_count(), 1);
  qz_begin_user_points();
  EXPECT_EQ(qz_user_point_depth(), 0);
  EXPECT_EQ(qz_user_point_count(), 1);
}

TEST_F(UserPoints, FreeingFindsOnlyListPoints) {
  qz_begin_user_points();
  geo_point_s *a = nullptr, *b = nullptr, *c = nullptr;
  qz_point(&a, 1, 0, 0);
  qz_point(&b, 2, 0, 0);
  qz_point(&c, 3, 0, 0);
  geo_point_s foreign;
  geo_point_s* f = &foreign;
  EXPECT_EQ(qz_free_point(&b), 1);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(qz_free_point(&b), 0);  // twice: the variable is null now
  EXPECT_EQ(qz_free_point(&f), 0);
  geo_point_s* arr[3] = {a, f, c};
  EXPECT_EQ(qz_free_points(3, arr), 2);
  EXPECT_EQ(arr[0], nullptr);
  EXPECT_EQ(arr[1], f);
  EXPECT_EQ(qz_free_points(0, arr), 0);
  EXPECT_EQ(qz_point_exists(nullptr), 0);
  EXPECT_EQ(qz_point(nullptr, 0, 0, 0), 0);
  qz_end_user_points();
}

TEST_F(UserPoints, PointsFollowThePlaneAndTheSavedPlaneComesBack) {
  qz_begin_user_points();
  geo_point_s *o = nullptr, *x = nullptr, *y = nullptr, *p = nullptr;
  qz_point(&p, 500, 200, 100);
  qz_plane_s saved{};
  ASSERT_EQ(qz_get_current_plane_points(&saved), 1);
  qz_point(&o, 100, 100, 0);
  qz_point(&x, 100, 400, 0);  // new x along the old +y
  qz_point(&y, -200, 100, 0);
  ASSERT_EQ(qz_set_plane(o, x, y), 1);
  expect_at(o, 0, 0, 0);
  expect_at(x, 300, 0, 0);
  expect_at(p, 100, -400, 100);
  EXPECT_NEAR(qz_point_distance(saved.origin, saved.x_point), 1000, 1e-9);
  ASSERT_EQ(qz_set_plane(saved.origin, saved.x_point, saved.y_point), 1);
  expect_at(p, 500, 200, 100);
  expect_at(saved.origin, 0, 0, 0);
  expect_at(saved.x_point, 1000, 0, 0);
  expect_at(saved.y_point, 0, 1000, 0);
  qz_end_user_points();
}

TEST_F(UserPoints, TurnedPlaneCodeThreeReversesXAndY) {
  qz_begin_user_points();
  geo_point_s* p = nullptr;
  qz_point(&p, 10, 20, 30);
  qz_plane_s saved{};
  qz_get_current_plane_points(&saved);
  ASSERT_EQ(qz_set_turned_plane(5, 5, 0, 3, 0, 0), 1);
  expect_at(p, -5, -15, 30);
  qz_set_plane(saved.origin, saved.x_point, saved.y_point);
  ASSERT_EQ(qz_set_turned_plane(5, 5, 0, 1, 0, 0), 1);  // axes parallel to the current ones
  expect_at(p, 5, 15, 30);
  qz_end_user_points();
}

// Each turn code puts the new x and y axes along fixed directions of the old plane; codes other than 2, 3 and 4
// turn nothing, and of two codes the later in the order z, y, x holds.
TEST_F(UserPoints, TurnedPlaneCodeTable) {
  struct Axes {
    double x[3], y[3];
  };
  const struct Case {
    int z, y, x;
    Axes axes;  // where the new x and y axes point in the old plane
  } cases[] = {
      {2, 0, 0, {{0, 1, 0}, {-1, 0, 0}}},  {3, 0, 0, {{-1, 0, 0}, {0, -1, 0}}}, {4, 0, 0, {{0, -1, 0}, {1, 0, 0}}},
      {0, 2, 0, {{0, 0, -1}, {0, 1, 0}}},  {0, 3, 0, {{-1, 0, 0}, {0, 1, 0}}},  {0, 4, 0, {{0, 0, 1}, {0, 1, 0}}},
      {0, 0, 2, {{1, 0, 0}, {0, 0, -1}}},  {0, 0, 3, {{1, 0, 0}, {0, -1, 0}}},  {0, 0, 4, {{1, 0, 0}, {0, 0, 1}}},
      {0, 0, 0, {{1, 0, 0}, {0, 1, 0}}},   {1, 1, 1, {{1, 0, 0}, {0, 1, 0}}},   {5, -1, 7, {{1, 0, 0}, {0, 1, 0}}},
      {2, 0, 3, {{1, 0, 0}, {0, -1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.z) + " " + std::to_string(c.y) + " " + std::to_string(c.x));
    qz_begin_user_points();
    qz_plane_s saved{};
    qz_get_current_plane_points(&saved);
    const double o[3] = {10, 20, 30};
    geo_point_s *on_x = nullptr, *on_y = nullptr;
    qz_point(&on_x, o[0] + 1000 * c.axes.x[0], o[1] + 1000 * c.axes.x[1], o[2] + 1000 * c.axes.x[2]);
    qz_point(&on_y, o[0] + 1000 * c.axes.y[0], o[1] + 1000 * c.axes.y[1], o[2] + 1000 * c.axes.y[2]);
    ASSERT_EQ(qz_set_turned_plane(o[0], o[1], o[2], c.z, c.y, c.x), 1);
    expect_at(on_x, 1000, 0, 0);
    expect_at(on_y, 0, 1000, 0);
    qz_set_plane(saved.origin, saved.x_point, saved.y_point);
    qz_end_user_points();
  }
}

TEST_F(UserPoints, NullPointersAreReportedByName) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(qz_set_plane(nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(qz_point_distance(nullptr, nullptr), -1.0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "\a\a\aError: Illegal pointer passed to function 'qz_set_plane'\n"
            "\a\a\aError: Illegal pointer passed to function 'qz_point_distance'\n");
}

TEST_F(UserPoints, DegenerateOperationsHandOutTheZeroPoint) {
  qz_begin_user_points();
  geo_point_s *a = nullptr, *out = nullptr;
  qz_point(&a, 3, 3, 3);
  EXPECT_EQ(qz_point_extension(&out, a, a, 10), 0);
  expect_at(out, 0, 0, 0);
  geo_point_s *b = nullptr, *c = nullptr, *d = nullptr;
  qz_point(&b, 0, 0, 0);
  qz_point(&c, 1000, 0, 0);
  qz_point(&d, 0, 1000, 5);
  double t = 0;
  int before = qz_user_point_count();
  EXPECT_EQ(qz_line_line_intersection(nullptr, b, c, b, d, &t), 0);  // no out: no point, result 0
  EXPECT_EQ(qz_user_point_count(), before);
  EXPECT_NEAR(t, 0.0, 1e-12);
  EXPECT_EQ(qz_line_line_intersection(&out, b, c, b, c, &t), 0);  // parallel in plan
  EXPECT_EQ(t, -280956.0);
  expect_at(out, 0, 0, 0);
  qz_end_user_points();
}

}  // namespace
