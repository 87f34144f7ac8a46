// Point operations, distances and projections.
#include "geometry/geo_point_ops.h"
#include "geometry/geometry.h"  // the whole library must compile as one include

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "geometry/geo_checks_for_tests.h"

namespace {

using geometry::Line_s;

// Expected values are chosen so that each result can be worked out by hand; a null argument must
// give a defined failure value here rather than a crash.
TEST(GeoPointOps, SmallFunctions) {
  EXPECT_NEAR(geometry::CosDeg(60), 0.5, 1e-15);
  EXPECT_NEAR(geometry::SinDeg(30), 0.5, 1e-15);
  geo_point_s d;
  EXPECT_TRUE(geometry::DirectionFromAngle(90, &d));
  ExpectPoint(d, 0, 1, 0);
  EXPECT_FALSE(geometry::DirectionFromAngle(90, nullptr));
  struct AxisCase {
    geo_point_s v;
    int axis;
  };
  // Comparison is by size without sign, so {-5, 1, 1} gives axis 0. A zero vector is a three-way
  // tie at 0 and therefore gives 2; the -1 is kept for a null pointer.
  for (const AxisCase& c : {AxisCase{{1, 1, 0}, 1}, AxisCase{{1, 1, 1}, 2}, AxisCase{{-5, 1, 1}, 0},
                            AxisCase{{0, 0, 0}, 2}, AxisCase{{0, -3, 2}, 1}})
    EXPECT_EQ(geometry::DominantAxis(&c.v), c.axis) << c.v.x << " " << c.v.y << " " << c.v.z;
  EXPECT_EQ(geometry::DominantAxis(nullptr), -1);
  EXPECT_EQ(geometry::DefaultTolerance(), 0.01);
  Line_s l{{1, 2, 3}, {4, 5, 6}};
  EXPECT_EQ(geometry::ClearLine(&l), 1);
  ExpectPoint(l.p2, 0, 0, 0, 0);
  EXPECT_EQ(geometry::ClearLine(nullptr), 0);
  geo_point_s a(1, 2, 3), b(4, 5, 6);
  geometry::SwapPoints(&a, &b);
  ExpectPoint(a, 4, 5, 6, 0);
}

// The sides 3, 4 and 12 give 9 + 16 + 144 = 169, so the distance in space is 13 while the plan
// distance ignores z and is 5. All of these values are exact in a double, which is why plain
// equality is used.
TEST(GeoPointOps, Distances) {
  geo_point_s a(0, 0, 0), b(3, 4, 12);
  EXPECT_EQ(geo_point_distance(&a, &b), 13.0);
  EXPECT_EQ(geo_point_distance_squared(&a, &b), 169.0);
  EXPECT_EQ(geo_point_distance_xy(&a, &b), 5.0);
  EXPECT_EQ(geo_point_distance_xy_squared(&a, &b), 25.0);
  const double p[2] = {0, 0}, q[2] = {3, 4};
  EXPECT_EQ(geometry::Distance2DSquared(p, q), 25.0);
  geo_point_s c(0, 0, 0), ax(1, 0, 0), ay(0, 1, 0);
  // With c at the origin the value is 1 * 1 - 0 * 0 = 1: positive when a, b, c run
  // counter-clockwise in plan. The negated form must differ in sign alone.
  EXPECT_EQ(geometry::Orient2D(&ax, &ay, &c), 1.0);
  EXPECT_EQ(geometry::Orient2DNegated(&ax, &ay, &c), -1.0);
  EXPECT_NEAR(geometry::VectorAngle(&ax, &ay), 1.5707963267948966, 1e-15);
  geo_point_s tiny(0.009, 0, 0);
  EXPECT_EQ(geometry::VectorAngle(&ax, &tiny), 0.0);
  Line_s la{{0, 0, 0}, {10, 0, 0}}, lb{{0, 0, 0}, {0, 0, 10}};
  EXPECT_NEAR(geometry::LineAngle(&la, &lb), 1.5707963267948966, 1e-15);
  EXPECT_EQ(geometry::LineAngle(&la, nullptr), 0.0);
}

TEST(GeoPointOps, ProjectionAndNearness) {
  geo_point_s p1(0, 0, 0), p2(10, 0, 0), P(4, 3, 0), X;
  // Starting t at -5, a value that no case here produces, shows that the call really wrote it. The
  // expected parameter is (4 * 10) / 100 = 0.4, and the foot lies at x = 0 + 0.4 * 10 = 4.
  double t = -5;
  EXPECT_EQ(geometry::ProjectPointOnLine(&X, &p1, &p2, &P, &t), 1);
  ExpectPoint(X, 4, 0, 0);
  EXPECT_DOUBLE_EQ(t, 0.4);
  // Without an output point the result is 0 but t is still returned.
  t = -5;
  EXPECT_EQ(geometry::ProjectPointOnLine(nullptr, &p1, &p2, &P, &t), 0);
  EXPECT_DOUBLE_EQ(t, 0.4);
  // Squared length exactly 1 fails.
  geo_point_s unit(1, 0, 0);
  // The 9s make sure that the zeros checked below were written by the failing call, so a caller
  // gets the origin and not its old point.
  X = geo_point_s(9, 9, 9);
  EXPECT_EQ(geometry::ProjectPointOnLine(&X, &p1, &unit, &P, &t), 0);
  EXPECT_EQ(t, 0.0);
  ExpectPoint(X, 0, 0, 0, 0);
  // The same line of squared length 1 is accepted once the minimum drops to 0.5, so the limit of 1
  // belongs to the plain version and not to the projection itself.
  EXPECT_EQ(geometry::ProjectPointOnLineTol(&X, &p1, &unit, &P, &t, 0.5), 1);
  // A zero-length line with a negative minimum gives no NaN.
  EXPECT_EQ(geometry::ProjectPointOnLineTol(&X, &p1, &p1, &P, &t, -1.0), 0);
  // The squared length 0 is greater than the minimum -1, so the length limit alone would let this
  // line through to a division by zero. A plain 0 must come back instead.
  EXPECT_EQ(t, 0.0);

  // P lies exactly 3 from the line through p1 and p2, so a radius of 3 refuses it and 3.001
  // accepts it.
  double r = 3.0;
  EXPECT_EQ(geometry::PointNearLine(&p1, &p2, &P, &r, &t), 0);  // strict
  r = 3.001;
  EXPECT_EQ(geometry::PointNearLine(&p1, &p2, &P, &r, &t), 1);
  // P is 3 away from this line as well and would pass the radius of 3.001; the 0 comes from the
  // squared length of 1, which is too short here too.
  EXPECT_EQ(geometry::PointNearLine(&p1, &unit, &P, &r, &t), 0);
  EXPECT_EQ(t, 0.0);

  struct Near {
    geo_point_s P;
    double r;
    int want;
  };
  // The segment runs from x = 0 to x = 10. {12, 0, 0} is exactly 2 from p2 and falls to the strict
  // comparison, while {-1, 0.5, 0} is sqrt(1.25), about 1.118, from p1 and passes although its
  // foot lies before the segment.
  const Near cases[] = {
      {{5, 1, 0}, 2, 1},     // foot within the segment
      {{12, 0, 0}, 2, 0},    // beyond p2, outside the circle round p2
      {{11, 0, 0}, 2, 1},    // within r of p2
      {{-1, 0.5, 0}, 2, 1},  // within r of p1
      {{5, 2, 0}, 2, 0},     // exactly r: strict
  };
  for (const Near& c : cases) EXPECT_EQ(geometry::PointNearSegment(&p1, &p2, &c.P, c.r), c.want) << c.P.x;
  // The point stands 3 above the middle of a segment only 0.5 long, so a radius of 1 reaches it
  // neither from the foot nor from either end.
  geo_point_s short2(0.5, 0, 0), far(0.25, 3, 0);
  EXPECT_EQ(geometry::PointNearSegment(&p1, &short2, &far, 1), 0);

  Line_s span{{0, 0, 0}, {10, 0, 0}};
  geo_point_s in(5, 0, 0), out(11, 0, 0), end(10, 0, 0);
  EXPECT_EQ(geometry::PointWithinSpan(&span, &in), 1);
  // The end point itself belongs to the span, unlike the strict radius tests above.
  EXPECT_EQ(geometry::PointWithinSpan(&span, &end), 1);
  EXPECT_EQ(geometry::PointWithinSpan(&span, &out), 0);
  EXPECT_EQ(geometry::PointWithinSpan(&span, nullptr), 0);
}

TEST(GeoPointOps, LineAndSegmentDistances) {
  Line_s l{{0, 0, 0}, {10, 0, 0}};
  // The offset from the line is (0, 3, 4): 5 in space and 3 in plan. The foot at x = 20 is past
  // the end at x = 10, so the segment versions measure from p2 with the offset (10, 3, 4): 100 + 9
  // = 109 in plan and 125 in space, both squared.
  geo_point_s P(20, 3, 4);
  EXPECT_DOUBLE_EQ(geometry::PointLineDistance(&l, &P), 5.0);
  EXPECT_DOUBLE_EQ(geometry::PointLineDistanceSquared(&l, &P), 25.0);
  // The squared length of 100 does not reach the minimum of 200, so the line counts as too short.
  EXPECT_DOUBLE_EQ(geometry::PointLineDistanceTol(&l, &P, 200.0), -1.0);
  EXPECT_DOUBLE_EQ(geometry::PointLineDistanceXY(&l, &P), 3.0);
  EXPECT_DOUBLE_EQ(geometry::PointLineDistanceXYSquared(&l, &P), 9.0);
  EXPECT_DOUBLE_EQ(geometry::PointSegmentDistanceXYSquared(&l, &P, 1.0), 109.0);
  EXPECT_DOUBLE_EQ(geometry::PointSegmentDistanceXY(&l, &P), std::sqrt(109.0));
  EXPECT_DOUBLE_EQ(geometry::PointSegmentDistance(&l, &P), std::sqrt(125.0));
  // Here the foot falls inside the segment, so segment and line distance agree.
  geo_point_s mid(5, 3, 4);
  EXPECT_DOUBLE_EQ(geometry::PointSegmentDistance(&l, &mid), 5.0);

  // The squared length is 0.25. The space version answers -1 but the plan versions answer a huge
  // value, so a caller must not test both for failure in the same way.
  Line_s shortl{{0, 0, 0}, {0.5, 0, 0}};
  EXPECT_EQ(geometry::PointLineDistance(&shortl, &P), -1.0);
  EXPECT_EQ(geometry::PointLineDistance(nullptr, &P), -1.0);
  EXPECT_EQ(geometry::PointLineDistanceXYSquared(&shortl, &P), 3.4028234663852886e38);
  // The root is taken of the "no distance" value too, giving about 1.84e19. A caller comparing
  // with kFloatMax itself would miss this case.
  EXPECT_EQ(geometry::PointLineDistanceXY(&shortl, &P), std::sqrt(3.4028234663852886e38));
  EXPECT_EQ(geometry::PointSegmentDistanceXYSquared(&shortl, &P, 1.0), 3.4028234663852886e38);
  // A vertical line has no plan length.
  Line_s vert{{0, 0, 0}, {0, 0, 100}};
  EXPECT_EQ(geometry::PointLineDistanceXYSquared(&vert, &P), 3.4028234663852886e38);
  // Even a minimum of -1, which a plan length of 0 exceeds, must not lead to a division by zero.
  EXPECT_EQ(geometry::PointSegmentDistanceXYSquared(&vert, &P, -1.0), 3.4028234663852886e38);
  EXPECT_EQ(geometry::PointSegmentDistance(&shortl, &P), 1.7976931348623157e308);
  // At 0.0005 long this segment is below the 0.001 limit and is measured as a point: Q is (0, 3,
  // 4) away from p1, hence 5. The segment of 0.5 above falls in the refused band instead.
  Line_s tiny{{1, 0, 0}, {1.0005, 0, 0}};
  geo_point_s Q(1, 3, 4);
  EXPECT_DOUBLE_EQ(geometry::PointSegmentDistance(&tiny, &Q), 5.0);
  EXPECT_EQ(geometry::PointSegmentDistance(nullptr, &Q), 1.7976931348623157e308);
}

TEST(GeoPointOps, PointSegmentSide) {
  const geo_point_s a(0, 0, 0), b(10, 0, 0), up(0, 0, 1);
  struct Case {
    geo_point_s P;
    double seg, line;
    int side;
  };
  // With the edge along x and the normal up, the right side is negative y. Before a, the offset
  // (-3, 4) gives 9 + 16 = 25 to the segment but 16 to the endless line; beyond b, (3, -4) gives
  // the same pair on the other side.
  const Case cases[] = {
      {{5, 2, 0}, 4, 4, 0},     // left
      {{5, -2, 0}, 4, 4, 1},    // right
      {{-3, 4, 0}, 25, 16, 0},  // before a
      {{13, -4, 0}, 25, 16, 1}, // beyond b
  };
  for (const Case& c : cases) {
    // Outputs start at -1, which no case expects, so one left unwritten is noticed.
    double seg = -1, line = -1;
    int side = -1;
    EXPECT_EQ(geometry::PointSegmentSide(&c.P, &a, &b, &up, &seg, &side, &line), c.side);
    EXPECT_EQ(side, c.side);
    EXPECT_DOUBLE_EQ(seg, c.seg);
    EXPECT_DOUBLE_EQ(line, c.line);
  }
  geo_point_s P(3, 4, 0);
  double seg = -1, line = -1;
  int side = -1;
  // Passing a twice makes an edge without direction. The segment distance is still that to the
  // point, 9 + 16 = 25, but no line distance is defined, so it is only required to be finite.
  geometry::PointSegmentSide(&P, &a, &a, &up, &seg, &side, &line);
  EXPECT_DOUBLE_EQ(seg, 25.0);
  EXPECT_TRUE(std::isfinite(line));
}

// The clamped closest-point method against a fine brute-force sampling.
TEST(GeoPointOps, SegmentSegmentDistanceAgainstSampling) {
  // The fixed seed repeats the same pairs on each run with the same library, so the k printed by a
  // failure can be looked at again.
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> d(-100, 100);
  for (int k = 0; k < 200; ++k) {
    Line_s a{{d(rng), d(rng), d(rng)}, {d(rng), d(rng), d(rng)}};
    Line_s b{{d(rng), d(rng), d(rng)}, {d(rng), d(rng), d(rng)}};
    // Every fifth pair, 40 of the 200, gets b parallel to a at half its length; random ends would
    // practically never give this case.
    if (k % 5 == 0) b.p2 = b.p1 + (a.p2 - a.p1) * 0.5;  // parallel pairs
    double best = 1e300;
    const int N = 400;
    for (int i = 0; i <= N; ++i) {
      geo_point_s pa = a.p1 + (a.p2 - a.p1) * (double(i) / N);
      // Distance from pa to segment b, exactly.
      geo_point_s v = b.p2 - b.p1;
      // Only segment a is sampled. The nearest point of b is found by projection, and clamping t
      // to 0..1 keeps it on the segment.
      double t = ((pa.x - b.p1.x) * v.x + (pa.y - b.p1.y) * v.y + (pa.z - b.p1.z) * v.z) /
                 (v.x * v.x + v.y * v.y + v.z * v.z);
      t = std::fmax(0.0, std::fmin(1.0, t));
      best = std::fmin(best, (pa - (b.p1 + v * t)).Length());
    }
    double got = geometry::SegmentSegmentDistance(&a, &b);
    // Each sample is a real pair of points on the two segments, so the sampled minimum can never
    // be less than the true distance, apart from rounding.
    EXPECT_LE(got, best + 1e-9) << k;
    // A segment is at most 200 * sqrt(3), about 346.4, long, so 400 steps are at most 0.87 apart
    // and the true nearest point is within 0.44 of a sample. That keeps the sampled minimum within
    // 0.5; fewer steps would need a wider bound.
    EXPECT_GE(got, best - 0.5) << k;  // sampling step bound
  }
  Line_s a{{0, 0, 0}, {10, 0, 0}}, b{{5, 5, 0}, {5, 5, 10}};
  EXPECT_DOUBLE_EQ(geometry::SegmentSegmentDistance(&a, &b), 5.0);
  // A segment shrunk to a point is tried in both argument positions, since either squared length
  // may be the zero one.
  Line_s pt{{5, 3, 0}, {5, 3, 0}};
  EXPECT_DOUBLE_EQ(geometry::SegmentSegmentDistance(&pt, &a), 3.0);
  EXPECT_DOUBLE_EQ(geometry::SegmentSegmentDistance(&a, &pt), 3.0);
  EXPECT_EQ(geometry::SegmentSegmentDistance(&a, nullptr), 1.7976931348623157e308);
}

// Parallel segments make the closest-point determinant 0: the answers stay finite.
TEST(GeoPointOps, SegmentSegmentDistanceOfParallelSegments) {
  struct Case {
    Line_s a, b;
    double want;
  };
  // In the last pair the nearest points are the ends (10, 0, 0) and (13, 4, 0), offset (3, 4), so
  // the answer 5 comes out only if both parameters are clamped to their segments.
  const Case cases[] = {
      {{{0, 0, 0}, {10, 0, 0}}, {{0, 0, 0}, {10, 0, 0}}, 0.0},   // identical
      {{{0, 0, 0}, {10, 0, 0}}, {{10, 0, 0}, {0, 0, 0}}, 0.0},   // identical, reversed
      {{{0, 0, 0}, {10, 0, 0}}, {{2, 3, 0}, {8, 3, 0}}, 3.0},    // parallel, side by side
      {{{0, 0, 0}, {10, 0, 0}}, {{14, 0, 0}, {20, 0, 0}}, 4.0},  // collinear, apart
      {{{0, 0, 0}, {10, 0, 0}}, {{13, 4, 0}, {20, 4, 0}}, 5.0},  // parallel, apart
  };
  for (const Case& c : cases) {
    const double d = geometry::SegmentSegmentDistance(&c.a, &c.b);
    EXPECT_TRUE(std::isfinite(d));
    EXPECT_NEAR(d, c.want, 1e-9) << c.b.p1.x << "," << c.b.p1.y;
  }
}

TEST(GeoPointOps, SignedDistanceToRing) {
  // The ring runs counter-clockwise about the normal, so its inside is on the left of each edge
  // and gives positive distances.
  const geo_point_s square[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  const geo_point_s up(0, 0, 1);
  // The corner point is past the ends of both nearby edges. Its nearest ring point is the vertex
  // (10, 10, 0), offset (2, 3), hence -sqrt(4 + 9).
  geo_point_s centre(5, 5, 0), outside(15, 5, 0), corner(12, 13, 0);
  EXPECT_DOUBLE_EQ(geometry::SignedDistanceToRing(&centre, 4, square, &up), 5.0);
  EXPECT_DOUBLE_EQ(geometry::SignedDistanceToRing(&outside, 4, square, &up), -5.0);
  EXPECT_NEAR(geometry::SignedDistanceToRing(&corner, 4, square, &up), -std::sqrt(13.0), 1e-12);
  // Repeated vertices are skipped; a ring of one repeated point has no edge.
  const geo_point_s doubled[5] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  EXPECT_DOUBLE_EQ(geometry::SignedDistanceToRing(&centre, 5, doubled, &up), 5.0);
  const geo_point_s same[3] = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
  EXPECT_EQ(geometry::SignedDistanceToRing(&centre, 3, same, &up), -9e19);
}

TEST(GeoPointOps, ListComparisons) {
  const geo_point_s ring[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  const geo_point_s from_third[4] = {{10, 10, 0}, {0, 10, 0}, {0, 0, 0}, {10, 0, 0}};
  const geo_point_s reversed[4] = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};
  // The third point is off by 0.005, which is inside the point equality tolerance of 0.01.
  const geo_point_s nudged[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10.005, 0}, {0, 10, 0}};
  EXPECT_EQ(geometry::RingsDiffer(4, ring, from_third), 0);
  // The same four points in the opposite sense are not a shift of the ring, so orientation
  // matters.
  EXPECT_EQ(geometry::RingsDiffer(4, ring, reversed), 1);
  EXPECT_EQ(geometry::RingsDiffer(4, ring, nudged), 0);
  // An empty ring differs even from itself, because there is no start at which a match could be
  // found.
  EXPECT_EQ(geometry::RingsDiffer(0, ring, ring), 1);
  EXPECT_EQ(geometry::RingsDiffer(4, ring, nullptr), 1);
  EXPECT_EQ(geometry::PointListsDiffer(4, ring, nudged), 0);
  // Plain lists are compared index by index, so a shifted start counts as a difference.
  EXPECT_EQ(geometry::PointListsDiffer(4, ring, from_third), 1);
  // A null list gives 0 here but 1 for rings, so a 0 from this function does not prove that both
  // lists exist.
  EXPECT_EQ(geometry::PointListsDiffer(4, ring, nullptr), 0);
}

}  // namespace
