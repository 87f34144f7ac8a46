// Point operations that hand out user points: sides, degenerate cases and
// the corner distance.
#include <gtest/gtest.h>

#include <cmath>

#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_point_ops.h"

namespace qz_point_ops_test {

// Checks point operations against hand-worked coordinates, including the degenerate input where an
// operation still writes a point. Each fixture test runs between qz_begin_user_points and
// qz_end_user_points, so points from at() are used within one test and not freed by hand. The
// printing and unset-value tests need no user points and stand outside the fixture.
struct PointOps : ::testing::Test {
  void SetUp() override { qz_begin_user_points(); }
  void TearDown() override { qz_end_user_points(); }
  geo_point_s* at(double x, double y, double z) {
    geo_point_s* p = nullptr;
    qz_point(&p, x, y, z);
    return p;
  }
};

// ASSERT_NE leaves just this helper on a null point, which keeps the reads below from going
// through null; the calling test goes on.
void expect_at(const geo_point_s* p, double x, double y, double z) {
  ASSERT_NE(p, nullptr);
  EXPECT_NEAR(p->x, x, 1e-9);
  EXPECT_NEAR(p->y, y, 1e-9);
  EXPECT_NEAR(p->z, z, 1e-9);
}

TEST_F(PointOps, OrthogonalAndParallelGoToTheLeft) {
  geo_point_s *a = at(0, 0, 5), *b = at(100, 0, 9), *o = nullptr, *p1 = nullptr, *p2 = nullptr;
  EXPECT_EQ(qz_point_orthogonal(&o, a, b, 10), 1);
  expect_at(o, 0, 10, 5);  // left of the direction of travel, z of p1
  EXPECT_EQ(qz_point_parallel(&p1, &p2, a, b, 10), 1);
  expect_at(p1, 0, 10, 5);
  expect_at(p2, 100, 10, 9);
  geo_point_s* up = at(0, 0, 100);
  // Both points share x and y, so there is no left side. The answer is 0, yet o is rewritten from
  // (0, 10, 5) to the zero point.
  EXPECT_EQ(qz_point_orthogonal(&o, a, up, 10), 0);  // no plan direction
  expect_at(o, 0, 0, 0);
}

TEST_F(PointOps, ExtensionProjectionAndVectorProduct) {
  geo_point_s *a = at(0, 0, 0), *b = at(3, 4, 0), *out = nullptr;
  // The distance counts on from b: the unit direction is (0.6, 0.8), so 5 more gives (3 + 3, 4 +
  // 4).
  EXPECT_EQ(qz_point_extension(&out, a, b, 5), 1);
  expect_at(out, 6, 8, 0);
  // (5, 0, 7) lies 5 * 0.6 = 3 along the line, which gives (1.8, 2.4); its z drops out because the
  // line is at z 0.
  EXPECT_EQ(qz_point_projection(&out, a, b, at(5, 0, 7)), 1);
  expect_at(out, 1.8, 2.4, 0);
  EXPECT_EQ(qz_point_projection(&out, a, at(0.5, 0, 0), b), 1);  // line shorter than 1: the zero point
  expect_at(out, 0, 0, 0);
  EXPECT_EQ(qz_vector_product(&out, a, at(1, 0, 0), a, at(0, 1, 0)), 1);
  expect_at(out, 0, 0, 1);
}

TEST_F(PointOps, LinesParallelWithinOneThousandth) {
  geo_point_s *a = at(0, 0, 0), *b = at(1000, 0, 0), *c = at(0, 50, 0), *d = at(1000, 50.9, 0),
              *e = at(1000, 52, 0);
  // Over a length of 1000 the second line drifts 0.9, a slope of 0.0009; with e it drifts 2, or
  // 0.002, and is past the limit.
  EXPECT_EQ(qz_lines_parallel({a, b}, {c, d}), 1);
  EXPECT_EQ(qz_lines_parallel({a, b}, {c, e}), 0);
  EXPECT_EQ(qz_lines_parallel({a, nullptr}, {c, d}), 0);
  qz_line_s line{a, b};
  qz_line_reverse(&line, line.p1, line.p2);
  EXPECT_EQ(line.p1, b);
  EXPECT_EQ(line.p2, a);
}

TEST_F(PointOps, CornerDistanceStaysFiniteForAMemberAlongAnAxis) {
  double d = -1;
  EXPECT_EQ(qz_corner_distance_to_limits(at(0, 0, 0), at(1000, 1000, 0), 10, 20, 10, 20, 50, 50, &d), 1);
  EXPECT_GT(d, 0);
  EXPECT_TRUE(std::isfinite(d));
  // With no y difference, a ratio taken over that component would not be finite.
  EXPECT_EQ(qz_corner_distance_to_limits(at(0, 0, 0), at(1000, 0, 0), 10, 20, 10, 20, 50, 50, &d), 1);
  EXPECT_TRUE(std::isfinite(d));
}

TEST(PrintPoints, InGlobalWithANullPointPrintsItsMessageAndAnswersOne) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(qz_print_point_in_global("p", nullptr), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\a\a\aError: Illegal pointer passed to function 'qz_print_point_in_global'\n");
}

TEST(UnsetValues, ReplacedOnlyWhenExactlyUnset) {
  EXPECT_EQ(qz_replace_default_int(QZ_DEFAULT, 7), 7);
  EXPECT_EQ(qz_replace_default_int(0, 7), 0);
  EXPECT_EQ(qz_replace_default_double(-2147483648.0, 1.5), 1.5);
  EXPECT_EQ(qz_replace_default_double(-2147483647.0, 1.5), -2147483647.0);
}

}  // namespace
