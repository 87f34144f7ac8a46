// Arcs and circles: rise ratios, centres, arc points, fillets, circles through
// three points and circle intersections.
#include "geometry/arc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "geometry/geo_matrix.h"
#include "geometry/geo_transform.h"
#include "geometry/geo_callback_for_tests.h"

namespace arc_test {

// Checks each coordinate against an absolute tolerance. EXPECT rather than ASSERT lets one wrong
// point report all of its wrong coordinates while the test goes on.
void ExpectPoint(const geo_point_s& p, double x, double y, double z, double tol = 1e-7) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
  EXPECT_NEAR(p.z, z, tol);
}

// Gives each test a fresh global callback, because the circle functions in space go through it.
// After the swap in SetUp the global slot holds the object and cb_ merely observes it; TearDown
// takes it out again and deletes it, so cb_ must not be deleted on its own.
class Arc : public ::testing::Test {
 protected:
  void SetUp() override {
    cb_ = new StandInCallback;
    geometry::GlobalTransformationCallback* p = cb_;
    // The swap leaves the previously installed callback in p, so the delete that follows frees the
    // old one and not the one just installed.
    geo_swap_global_transformation_callback(&p);
    delete p;
  }
  void TearDown() override {
    geometry::GlobalTransformationCallback* p = nullptr;
    geo_swap_global_transformation_callback(&p);
    delete p;
  }
  StandInCallback* cb_ = nullptr;
};

TEST_F(Arc, RiseRatios) {
  // Radius 10 over a chord of 20 is a half circle: sagitta 10 / 20 = 0.5. Changing the flag turns
  // the sign.
  EXPECT_DOUBLE_EQ(geometry::ArcRise(-10, 0, 0, 10, 0, 0, 0, 0, 0, 0), -0.5);
  EXPECT_DOUBLE_EQ(geometry::ArcRise(-10, 0, 0, 10, 0, 0, 0, 0, 0, 1), 0.5);
  // Coincident chord ends have no ratio instead of a division by zero.
  EXPECT_EQ(geometry::ArcRise(1, 1, 0, 1, 1, 0, 0, 0, 0, 1), 0.0);

  EXPECT_DOUBLE_EQ(geometry::ArcRiseFromRadius(10, 5), 0.5);
  // A chord this short is answered with the half circle ratio, although radius 123 would really
  // give a nearly flat arc.
  EXPECT_DOUBLE_EQ(geometry::ArcRiseFromRadius(0.005, 123), 0.5);
  EXPECT_DOUBLE_EQ(geometry::ArcRiseFromRadius(10, 4), 0.4);  // root left out: r / L
  EXPECT_LT(geometry::ArcRiseFromRadius(10, -6.25), 0.0);

  // A ratio this small counts as straight and yields radius 0, not the 250.025 the formula would
  // give.
  EXPECT_EQ(geometry::ArcRadiusFromRise(10, 0.005), 0.0);
  // Sagitta 2.5 and half chord 5 give (25 + 6.25) / (2 * 2.5) = 6.25; the sign of the ratio
  // carries over to the radius.
  EXPECT_DOUBLE_EQ(geometry::ArcRadiusFromRise(10, 0.25), 6.25);
  EXPECT_DOUBLE_EQ(geometry::ArcRadiusFromRise(10, -0.25), -6.25);
  EXPECT_EQ(geometry::ArcRadiusFromRise(0, 0.25), 0.0);
  // The two conversions are inverse on minor arcs.
  for (double q : {0.05, 0.2, 0.45})
    EXPECT_NEAR(geometry::ArcRiseFromRadius(10, geometry::ArcRadiusFromRise(10, q)), q, 1e-12);
}

TEST_F(Arc, CentresFromRatioAndRadius) {
  geo_point_s a(0, 0, 0), b(10, 0, 0), out;
  ExpectPoint(*geometry::ArcCentreFromRise(&out, &a, &b, 0.5), 5, 0, 0);
  // A positive ratio puts the centre left of the chord, 6.25 - 2.5 = 3.75 away. ArcCentreXY below
  // puts it on the right for a positive radius, so the two sign conventions must not be mixed.
  ExpectPoint(*geometry::ArcCentreFromRise(&out, &a, &b, 0.25), 5, 3.75, 0);
  // The ratio 0.25 lies under the threshold 0.3, so the middle of the chord comes back instead of
  // a computed centre.
  ExpectPoint(*geometry::ArcCentreFromRiseTol(&out, &a, &b, 0.25, 0.3), 5, 0, 0);

  geometry::Line_s chord{{0, 0, 0}, {10, 0, 0}};
  ASSERT_EQ(geometry::ArcCentreXY(&chord, 6.25, &out), 1);
  ExpectPoint(out, 5, -3.75, 0);  // right of the chord
  ASSERT_EQ(geometry::ArcCentreXY(&chord, -6.25, &out), 1);
  ExpectPoint(out, 5, 3.75, 0);
  ASSERT_EQ(geometry::ArcCentreXY(&chord, 2, &out), 1);  // too small: half circle
  ExpectPoint(out, 5, 0, 0);
  EXPECT_EQ(geometry::ArcCentreXY(&chord, 1, nullptr), 0);
  geometry::Line_s point_chord{{3, 4, 0}, {3, 4, 0}};
  // A chord without length has no direction. What is fixed here is success without NaN, not where
  // the centre lands.
  ASSERT_EQ(geometry::ArcCentreXY(&point_chord, 5, &out), 1);
  EXPECT_FALSE(std::isnan(out.x) || std::isnan(out.y));

  // In space: the centre lies away from the side direction.
  ASSERT_EQ(geometry::ArcCentre(&chord, 6.25, 0, 1, 0, &out), 1);
  ExpectPoint(out, 5, -3.75, 0);
  ASSERT_EQ(geometry::ArcCentre(&chord, 5, 0, 0, 1, &out), 1);
  ExpectPoint(out, 5, 0, 0);
  // Unlike ArcCentreXY, which falls back to the half circle, the form in space refuses a radius
  // below half the chord.
  EXPECT_EQ(geometry::ArcCentre(&chord, 4, 0, 1, 0, &out), 0);   // radius too small
  EXPECT_EQ(geometry::ArcCentre(&chord, 6, 1, 0, 0, &out), 0);   // side along the chord
}

TEST_F(Arc, ApexAndMidpoint) {
  geo_point_s a(0, 0, 0), b(10, 0, 0), out;
  // Radius 5 on a chord of 10: the half circle, apex 5 to the left.
  ExpectPoint(*geometry::ArcApex(&out, &a, &b, 5, 1), 5, 5, 0);
  ExpectPoint(*geometry::ArcApex(&out, &a, &b, 0.001, 1), 5, 0, 0);
  // Ratio 0.2 (radius 7.25); flag 0 gives the complementary arc.
  ExpectPoint(*geometry::ArcApex(&out, &a, &b, 7.25, 1), 5, 2, 0);
  // The centre lies sqrt(7.25^2 - 5^2) = 5.25 from the chord, so the near apex is at 7.25 - 5.25 =
  // 2 and the far one at 7.25 + 5.25 = 12.5.
  ExpectPoint(*geometry::ArcApex(&out, &a, &b, 7.25, 0), 5, 12.5, 0);

  geo_point_s s(10, 0, 0), e(0, 10, 0), c(0, 0, 3);
  const double r = std::sqrt(109.0);  // the radius is measured in space
  ExpectPoint(*geometry::ArcMidpoint(&out, &s, &e, &c, 1), r * std::cos(M_PI / 4), r * std::sin(M_PI / 4), 3);
  // Flag 0 goes the long way round from 0 to 90 degrees, which puts the middle at -135 degrees.
  geometry::ArcMidpoint(&out, &s, &e, &c, 0);
  EXPECT_NEAR(std::atan2(out.y, out.x), -3 * M_PI / 4, 1e-3);
  // Start and centre coincide, so there is no radius; the result is the origin and not the centre,
  // whose z is 3.
  ExpectPoint(*geometry::ArcMidpoint(&out, &c, &e, &c, 1), 0, 0, 0);
}

TEST_F(Arc, ArcPointsAndCounts) {
  geo_point_s c(0, 0, 5), s(10, 0, 0), e(0, 10, 0), out[3];
  ASSERT_EQ(geometry::ArcPointsXY(&c, &s, &e, 1, out), 1);
  ExpectPoint(out[0], 7.0710678, 7.0710678, 0);
  // A negative count runs clockwise through 270 degrees, so its single point sits at 225 degrees.
  ASSERT_EQ(geometry::ArcPointsXY(&c, &s, &e, -1, out), 1);
  ExpectPoint(out[0], -7.0710678, -7.0710678, 0);
  // Two points cut the quarter into steps of 30 degrees. The return value stays 1: it reports
  // success, not the number of points.
  ASSERT_EQ(geometry::ArcPointsXY(&c, &s, &e, 2, out), 1);
  ExpectPoint(out[0], 10 * std::cos(M_PI / 6), 5, 0);

  double p1[2] = {0, 0}, p2[2] = {100, 0};
  EXPECT_EQ(geometry::ArcPointCount(p1, p2, 100, 0, 50), 2);
  EXPECT_EQ(geometry::ArcPointCount(nullptr, p2, 100, 1, 50), 2);
  const int counts[] = {geometry::ArcPointCount(p1, p2, 100, 10, 1000), geometry::ArcPointCount(p1, p2, 100, 1, 1000),
                        geometry::ArcPointCount(p1, p2, 100, 0.1, 1000)};
  // The whole arc of 60 degrees has a sagitta of 13.4, above the tolerance 10. Halved once, each
  // part has 3.4, so two chords and three points are enough.
  EXPECT_EQ(counts[0], 3);
  // Each refinement doubles the chords, so k - 1 is a power of two and shares no bit with k - 2;
  // for k = 9 that is 8 & 7 = 0.
  for (int k : counts) EXPECT_EQ((k - 1) & (k - 2), 0) << k;  // 2, 3, 5, 9, ...
  EXPECT_LT(counts[0], counts[1]);
  EXPECT_LT(counts[1], counts[2]);
  EXPECT_EQ(geometry::ArcPointCount(p1, p2, 100, 10, 2), 3);  // the last step may pass the maximum
  // A tolerance no count can meet stops without overflowing the count.
  EXPECT_GT(geometry::ArcPointCount(p1, p2, 100, 1e-300, 2147483647), 2);
}

TEST_F(Arc, CircumcentresAndTangents) {
  geo_point_s a(0, 0, 3), b(10, 0, 4), c(10, 10, 5), out;
  ASSERT_EQ(geometry::CircumcentreXY(&out, &a, &b, &c), 1);
  // The right angle at b makes the centre the middle of a and c.
  ExpectPoint(out, 5, 5, 0);
  EXPECT_EQ(a.z, 0);
  EXPECT_EQ(b.z, 0);
  EXPECT_EQ(c.z, 0);
  geo_point_s same(0, 0, 0);
  EXPECT_EQ(geometry::CircumcentreXY(&out, &a, &same, &c), 0);

  // In space, in a tilted plane, with the callback's current system left as it was.
  geo_point_s A(0, 0, 0), B(10, 0, 10), C(10, 10, 10);
  // Taken before the call so that the comparison below shows whether the callback's current system
  // was put back.
  const geo_transformation_record_s before = cb_->current_;
  ASSERT_EQ(geometry::Circumcentre(&out, &A, &B, &C), 1);
  ExpectPoint(out, 5, 5, 5);
  EXPECT_EQ(geo_transformation_records_equal(before, cb_->current_), 1);
  geo_point_s L1(0, 0, 0), L2(5, 0, 0), L3(10, 0, 0);
  EXPECT_EQ(geometry::Circumcentre(&out, &L1, &L2, &L3), 0);

  geo_point_s D(20, 20, 20), towards;
  ASSERT_EQ(geometry::PointOnCircleTowards(&towards, &A, &B, &C, &D), 1);
  // D lies 15 beyond the centre on each axis, at distance sqrt(675). Scaled to the radius sqrt(75)
  // that becomes 5, so the expected point is (10,10,10).
  ExpectPoint(towards, 5 + 15 / std::sqrt(675.0) * std::sqrt(75.0), 5 + 15 / std::sqrt(675.0) * std::sqrt(75.0),
              5 + 15 / std::sqrt(675.0) * std::sqrt(75.0));

  // A counter-clockwise half circle from (10,0) over (0,10) to (-10,0).
  geo_point_s p1(10, 0, 0), pm(0, 10, 0), p2(-10, 0, 0), t1, t2;
  ASSERT_EQ(geometry::ArcEndTangents(&p1, &pm, &p2, &t1, &t2), 1);
  ExpectPoint(t1, 0, -1, 0);  // away from the arc
  ExpectPoint(t2, 0, -1, 0);
  ASSERT_EQ(geometry::ArcEndTangents(&p2, &pm, &p1, &t1, &t2), 1);
  ExpectPoint(t1, 0, -1, 0);
  ExpectPoint(t2, 0, -1, 0);
}

// Uses TEST and not the fixture, because the global slot has to be empty here. The second swap
// puts back whatever the first one took out.
TEST(ArcNoCallback, CircumcentreInSpaceNeedsTheCallback) {
  geometry::GlobalTransformationCallback* none = nullptr;
  geo_swap_global_transformation_callback(&none);
  geo_point_s A(0, 0, 0), B(10, 0, 10), C(10, 10, 10), out;
  EXPECT_THROW(geometry::Circumcentre(&out, &A, &B, &C), std::logic_error);
  geo_swap_global_transformation_callback(&none);
}

TEST_F(Arc, CentreFromSagitta) {
  geo_point_s p1(0, 0, 0), p2(10, 0, 0), p3(5, 5, 0), centre;
  double radius = 0;
  // Sagitta 5 over a chord of 10: the half circle about the chord's middle.
  ASSERT_EQ(geometry::ArcCentreFromSagitta(&p1, &p2, &p3, 5, &centre, &radius), 1);
  ExpectPoint(centre, 5, 0, 0);
  EXPECT_NEAR(radius, 5, 1e-9);
  ASSERT_EQ(geometry::ArcCentreFromSagitta(&p1, &p2, &p3, 2, &centre, &radius), 1);
  // The radius is (25 + 4) / (2 * 2) = 7.25 and the centre y is 2 - 7.25 = -5.25. p3 at height 5
  // is not on this arc; it shows the side to which the arc bulges.
  ExpectPoint(centre, 5, -5.25, 0);
  EXPECT_NEAR(radius, 7.25, 1e-9);
  EXPECT_EQ(geometry::ArcCentreFromSagitta(&p1, &p2, &p3, 0.00001, &centre, &radius), 0);
}

TEST_F(Arc, Fillet) {
  geo_point_s a(0, 0, 0), b(10, 0, 0), c(10, 10, 0);
  std::vector<geo_point_s> pts;
  // With angle and radius both 0 the arc runs from a to c with radius 10 about (0,10). Even a
  // tolerance of 1000 yields five points.
  ASSERT_EQ(geometry::FilletArcPoints(&a, &b, &c, 0, 0, 1000, pts), 1);
  ASSERT_EQ(pts.size(), 5u);
  ExpectPoint(pts.front(), 0, 0, 0);
  ExpectPoint(pts.back(), 10, 10, 0);
  for (const auto& p : pts) EXPECT_NEAR(std::hypot(p.x - 0, p.y - 10), 10, 1e-9);
  // A finer tolerance gives more points, all on the circle.
  ASSERT_EQ(geometry::FilletArcPoints(&a, &b, &c, 0, 0, 0.01, pts), 1);
  EXPECT_GT(pts.size(), 5u);
  geo_point_s straight(20, 0, 0);
  // Three points in line have no fillet. The vector still holds the previous result, so this also
  // shows that a failure empties it.
  EXPECT_EQ(geometry::FilletArcPoints(&a, &b, &straight, 0, 0, 1, pts), 0);
  EXPECT_TRUE(pts.empty());
}

TEST_F(Arc, PointSidesAndArcRelation) {
  geometry::Line_s line{{0, 0, 0}, {10, 0, 0}};
  geo_point_s left(5, 1, 0), right(5, -1, 0), on(5, 0.05, 0);
  EXPECT_EQ(geometry::PointLineSideXY(&line, &left), -1);
  EXPECT_EQ(geometry::PointLineSideXY(&line, &right), 1);
  // A point 0.05 off the line still counts as on it.
  EXPECT_EQ(geometry::PointLineSideXY(&line, &on), 0);
  EXPECT_EQ(geometry::PointLineSideXY(nullptr, &on), 0);

  // Chord (0,0)-(10,0), radius 6.25: centre (5, -3.75).
  geo_point_s centre(5, -3.75, 0), above(5, 10, 0), below(5, -10, 0), side(-10, -3.75, 0);
  EXPECT_EQ(geometry::PointArcRelation(&line, 6.25, &centre), 0);
  EXPECT_EQ(geometry::PointArcRelation(&line, 6.25, nullptr), 0);
  const int codes[] = {geometry::PointArcRelation(&line, 6.25, &above),
                       geometry::PointArcRelation(&line, 6.25, &below),
                       geometry::PointArcRelation(&line, 6.25, &side)};
  for (int k : codes) {
    EXPECT_GE(k, 1);
    EXPECT_LE(k, 4);
  }
  EXPECT_NE(codes[0], codes[1]);
}

TEST_F(Arc, CircleIntersections) {
  double xs[2], ys[2];
  struct Case {
    double c1x, c1y, r1, c2x, c2y, r2;
    int count;
  } cc[] = {{0, 0, 5, 8, 0, 5, 2}, {0, 0, 5, 10, 0, 5, 1}, {0, 0, 5, 20, 0, 5, 0}, {0, 0, 5, 0, 0, 5, 0}};
  // The cases are crossing, touching, apart, and identical circles; the last share every point and
  // are reported as 0.
  for (auto& c : cc) {
    ASSERT_EQ(geometry::CircleCircleIntersectionXY(c.c1x, c.c1y, c.r1, c.c2x, c.c2y, c.r2, xs, ys), c.count);
    for (int i = 0; i < c.count; ++i) {
      EXPECT_NEAR(std::hypot(xs[i] - c.c1x, ys[i] - c.c1y), c.r1, 1e-9);
      EXPECT_NEAR(std::hypot(xs[i] - c.c2x, ys[i] - c.c2y), c.r2, 1e-9);
    }
  }
  geometry::CircleCircleIntersectionXY(0, 0, 5, 8, 0, 5, xs, ys);
  EXPECT_NEAR(ys[0], -3, 1e-12);  // the first lies right of c1 -> c2

  EXPECT_EQ(geometry::CircleLineIntersectionXY(0, 0, 1, -5, 1, 5, 1, xs, ys), 1);
  EXPECT_NEAR(xs[0], 0, 1e-12);
  EXPECT_NEAR(ys[0], 1, 1e-12);
  EXPECT_EQ(geometry::CircleLineIntersectionXY(0, 0, 5, -10, 3, 10, 3, xs, ys), 2);
  // The larger x comes first although the line runs from left to right; the vertical case below
  // likewise starts with the larger y.
  EXPECT_NEAR(xs[0], 4, 1e-12);
  EXPECT_NEAR(xs[1], -4, 1e-12);
  EXPECT_EQ(geometry::CircleLineIntersectionXY(0, 0, 5, 3, -10, 3, 10, xs, ys), 2);  // vertical
  EXPECT_NEAR(ys[0], 4, 1e-12);
  EXPECT_EQ(geometry::CircleLineIntersectionXY(0, 0, 5, 6, -10, 6, 10, xs, ys), 0);
  EXPECT_EQ(geometry::CircleLineIntersectionXY(0, 0, 5, -10, 6, 10, 6, xs, ys), 0);

  // The tolerant form: a near miss still meets, both points always come.
  EXPECT_EQ(geometry::CircleLineIntersectionTolXY(0, 0, 5, -10, 5.00001, 10, 5.00001, xs, ys, 0.01), 1);
  EXPECT_EQ(geometry::CircleLineIntersectionTolXY(0, 0, 5, -10, 3, 10, 3, xs, ys, 0.01), 2);
  EXPECT_EQ(geometry::CircleLineIntersectionTolXY(0, 0, 5, -10, 6, 10, 6, xs, ys, 0.01), 0);

  std::vector<geo_point_s> pts = {{9, 9, 9}};
  geo_point_s centre(0, 0, 7);
  geometry::Line_s line{{-10, 3, 1}, {10, 3, 1}};
  // The point put in beforehand must be gone, so the function replaces the contents. The z values
  // 7 and 1 of the inputs do not reach the results.
  ASSERT_EQ(geometry::CircleLineIntersectionPoints(pts, &centre, 5, &line).size(), 2u);
  ExpectPoint(pts[0], 4, 3, 0);
  ExpectPoint(pts[1], -4, 3, 0);
}

}  // namespace
