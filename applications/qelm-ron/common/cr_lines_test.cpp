// Line tests: square and parallel at their bounds, angles, dot products and
// a hole circle against a rectangle.
#include "applications/qelm-ron/common/cr_lines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "libJointSub/qz_user_points.h"

namespace cr_lines_test {

constexpr double kPi = 3.141592653589793;

geo_point_s at_degrees(double angle, double length = 1000.0) {
  return geo_point_s{length * std::cos(angle * kPi / 180), length * std::sin(angle * kPi / 180), 0};
}

struct CrLines : ::testing::Test {
  void SetUp() override { qz_begin_user_points(); }
  void TearDown() override { qz_end_user_points(); }
  const geo_point_s origin{0, 0, 0};
};

TEST_F(CrLines, SquareAndParallelAtTheirBounds) {
  const geo_point_s x_axis{2000, 0, 0};
  struct Case {
    double angle;       // of the second line from x
    bool square_0_1;    // within 0.1 degree of square
    bool parallel;
  } cases[] = {
      {89.95, true, false}, {90.05, true, false}, {89.8, false, false}, {90.0, true, false},
      {0.1, false, true},   {0.2, false, false},  {180.1, false, true}, {0.0, false, true},
  };
  for (const Case& c : cases) {
    const geo_point_s end = at_degrees(c.angle, 300);
    EXPECT_EQ(LinesWithinAngleOfSquare(&origin, &x_axis, &origin, &end, 0.1), c.square_0_1) << c.angle;
    EXPECT_EQ(LinesAreParallel(&origin, &x_axis, &origin, &end), c.parallel) << c.angle;
    EXPECT_EQ(LinesAreParallelCr(&origin, &x_axis, &origin, &end), c.parallel) << c.angle;
  }
  // A line of no length is parallel to nothing.
  EXPECT_FALSE(LinesAreParallel(&origin, &origin, &origin, &x_axis));
}

TEST_F(CrLines, AnglesDotProductsAndDistances) {
  const geo_point_s p{1, 1, 1}, q{4, 5, 1}, r{0, 0, 0}, s{0, 0, 10};
  EXPECT_EQ(DotOfDifferences(&p, &q, &r, &s), 0.0);
  EXPECT_EQ(DotOfDifferencesCr(&p, &q, &p, &q), 25.0);
  EXPECT_EQ(PointDistance(&p, &q), 5.0);
  const geo_point_s x_axis{10, 0, 0}, diagonal = at_degrees(135);
  EXPECT_NEAR(AngleBetweenLines(&origin, &x_axis, &origin, &diagonal), 45.0, 1e-9);
  EXPECT_NEAR(AngleBetweenLines(&p, &q, &r, &s), 90.0, 1e-9);
  // A line of no length: 0, never a NaN.
  EXPECT_EQ(AngleBetweenLines(&p, &p, &r, &s), 0.0);
}

TEST_F(CrLines, AHoleReachesARectangleByMoreThan005) {
  struct Case {
    double x, y, diameter;
    bool reaches;
  } cases[] = {
      {50, 50, 1, true},        // inside
      {110, 50, 20.2, true},    // 10 from the right side: radius 10.1
      {110, 50, 20.1, false},   // radius 10.05: not more than 10 + 0.05
      {103, 104, 10.2, true},   // corner: distance 5
      {103, 104, 10.1, false},
      {-10, 50, 20.11, true},   // left side
  };
  for (const Case& c : cases)
    EXPECT_EQ(CircleReachesRectangle(c.x, c.y, c.diameter, 0, 0, 100, 100), c.reaches) << c.x << " " << c.diameter;
}

}  // namespace
