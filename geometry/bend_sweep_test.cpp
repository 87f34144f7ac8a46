// Bend sweeps: sections along the arc, the too-small radius, end-plane
// extensions inside their stores, the merge, and line crossings.
#include "geometry/bend_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tools/interface/tool_memory.h"

namespace bend_sweep_test {

void ExpectPoint(const geo_point_s& p, double x, double y, double z, double tol = 1e-9) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
  EXPECT_NEAR(p.z, z, tol);
}

// A heap point array of the given capacity holding a cross-section.
struct Sweep {
  geo_point_s* points = nullptr;
  int capacity;
  Sweep(std::initializer_list<geo_point_s> cross, int cap) : capacity(cap) {
    points = static_cast<geo_point_s*>(tool_calloc(cap * int(sizeof(geo_point_s)), "test", __LINE__));
    int i = 0;
    for (const auto& p : cross) points[i++] = p;
  }
  ~Sweep() { tool_free(points, "test", __LINE__); }
};

TEST(BendSweep, HalfCircleOfChord100) {
  // Cross-section: the origin and a point 10 above it, in the bend plane's second axis.
  Sweep s({{0, 0, 0}, {0, 10, 3}}, 2);  // far too small: the sweep grows the array
  int N = 0;
  ASSERT_EQ(geometry::SweepBend(2, &s.points, s.capacity, &N, 100, 50, 0), 1);
  EXPECT_EQ(N, 16);
  ExpectPoint(s.points[0], 0, 0, 0);
  ExpectPoint(s.points[1], -10, 0, 3);  // turned by a quarter turn against the middle
  ExpectPoint(s.points[16 * 2], 100, 0, 0);
  ExpectPoint(s.points[16 * 2 + 1], 110, 0, 3);
  ExpectPoint(s.points[8 * 2], 50, 50, 0);  // middle section: top of the arc
  ExpectPoint(s.points[8 * 2 + 1], 50, 60, 3);
  for (int i = 0; i <= 16; ++i) EXPECT_NEAR(std::hypot(s.points[2 * i].x - 50, s.points[2 * i].y), 50, 1e-9);
}

TEST(BendSweep, RadiusTooSmallBecomesAHalfCircleOnTheSameSide) {
  for (double r : {40.0, -40.0}) {
    Sweep s({{0, 0, 0}}, 1);
    int N = 4;
    ASSERT_EQ(geometry::SweepBend(1, &s.points, s.capacity, &N, 100, r, 0), 1);
    EXPECT_EQ(N, 4);
    ExpectPoint(s.points[2], 50, r > 0 ? 50 : -50, 0);
  }
}

TEST(BendSweep, NegativeRadiusAndTheXZPlane) {
  Sweep s({{0, 7, 10}}, 40);
  int N = 5;
  ASSERT_EQ(geometry::SweepBend(1, &s.points, s.capacity, &N, 100, -50, 0), 1);
  EXPECT_EQ(N, 5);  // a caller's count stays: 6 sections at steps of alpha / 2.5
  ExpectPoint(s.points[0], 7, 0, 10);  // the offset turned a quarter turn, still to the arc's inside
  ExpectPoint(s.points[5], 93, 0, 10);
  const double t = M_PI / 2 - M_PI / 5;  // section 1
  ExpectPoint(s.points[1], 50 - 50 * std::sin(t) - 7 * std::sin(-t), -50 * std::cos(t) + 7 * std::cos(-t), 10);

  Sweep z({{0, 7, 10}}, 40);
  N = 4;
  ASSERT_EQ(geometry::SweepBend(1, &z.points, z.capacity, &N, 100, 50, 1), 1);
  ExpectPoint(z.points[2], 50, 7, 60);  // y copied, offset along z
}

TEST(BendSweep, SegmentCount) {
  int N = 0;
  double half = 0;
  geometry::BendSegmentCount(100, 50, &N, &half);
  EXPECT_EQ(N, 16);
  EXPECT_DOUBLE_EQ(half, M_PI / 2);
  geometry::BendSegmentCount(100, -60, &N, &half);
  EXPECT_LT(half, 0);
  geometry::BendSegmentCount(100, -40, &N, &half);  // too small: +f, the sign dropped
  EXPECT_DOUBLE_EQ(half, M_PI / 2);
  geometry::BendSegmentCount(1, 100000, &N, &half);
  EXPECT_EQ(N, 2);
}

// The plane x = k as PlanePoints_s whose positive side is x > k.
geometry::PlanePoints_s plane_x(double k, bool positive_beyond) {
  // N = (p2 - p1) x (p0 - p1)
  if (positive_beyond) return {{k, 0, 1}, {k, 0, 0}, {k, 1, 0}};
  return {{k, 1, 0}, {k, 0, 0}, {k, 0, 1}};
}

TEST(BendSweep, ExtendsToEndPlanes) {
  // A shallow bend (chord 100, radius 200): the start extends backwards to x <= -10.
  Sweep s({{0, 0, 0}, {0, 5, 0}}, 400);
  int N = 0, start = 1, end = 1;
  auto start_plane = plane_x(-10, false);
  auto end_plane = plane_x(110, true);
  ASSERT_EQ(geometry::SweepBendToPlanes(2, &s.points, s.capacity, &N, 100, 200, 0, &start, &end, &start_plane,
                                        &end_plane),
            1);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 1);
  int base_N = 0;
  double half;
  geometry::BendSegmentCount(100, 200, &base_N, &half);
  EXPECT_GT(N, base_N);
  // The first section lies beyond the start plane, the last beyond the end plane.
  EXPECT_LE(s.points[0].x, -10);
  EXPECT_LE(s.points[1].x, -10);
  EXPECT_GE(s.points[2 * N].x, 110);
  EXPECT_GE(s.points[2 * N + 1].x, 110);
  // Sections run in order along the arc.
  for (int i = 1; i <= N; ++i) EXPECT_GT(s.points[2 * i].x, s.points[2 * (i - 1)].x);
}

TEST(BendSweep, PlaneAlreadyPassedOrOutOfReach) {
  Sweep s({{0, 0, 0}}, 50);
  int N = 4, start = 1, end = 0;
  auto passed = plane_x(10, false);  // section 0 at x = 0 lies on its positive side
  ASSERT_EQ(geometry::SweepBendToPlanes(1, &s.points, s.capacity, &N, 100, 50, 0, &start, &end, &passed, nullptr), 1);
  EXPECT_EQ(N, 4);
  EXPECT_EQ(start, 1);
  // A half circle cannot be extended: the next section would be a quarter turn from the middle.
  Sweep t({{0, 0, 0}}, 50);
  N = 4;
  start = 1;
  auto far = plane_x(-50, false);
  ASSERT_EQ(geometry::SweepBendToPlanes(1, &t.points, t.capacity, &N, 100, 50, 0, &start, &end, &far, nullptr), 1);
  EXPECT_EQ(N, 4);
  EXPECT_EQ(start, 0);
}

TEST(BendSweep, ExtensionStaysInsideItsScratchStore) {
  geo_point_s cross[2] = {{0, 0, 0}, {0, 5, 0}};
  geo_point_s end_section[2] = {{0, 0, 0}, {0, 5, 0}};
  geo_point_s scratch[3];  // room for one section of two points only
  geo_point_s centre(50, -200, 0);
  auto plane = plane_x(-30, false);
  int flag = 1, extra = -1;
  const double alpha = std::atan2(50.0, std::sqrt(200.0 * 200 - 50 * 50));
  geometry::ExtendBendToPlaneXY(2, cross, end_section, &flag, &plane, +1, alpha, 4, 100, 200, &centre, &extra, scratch,
                                3);
  EXPECT_EQ(extra, 0);
  EXPECT_EQ(flag, 0);  // given up for want of room
  flag = 1;
  geo_point_s big[200];
  geometry::ExtendBendToPlaneXY(2, cross, end_section, &flag, &plane, +1, alpha, 4, 100, 200, &centre, &extra, big,
                                200);
  EXPECT_GT(extra, 0);
  EXPECT_EQ(flag, 1);
}

TEST(BendSweep, MergeGrowsTheArrayForBothEnds) {
  // Three sections of one point each, capacity exactly three points.
  Sweep s({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 3);
  geo_point_s scratch[2] = {{0, 0, 0}, {-1, 0, 0}};
  int N = 2;
  geometry::MergeBendSections(1, &s.points, 3, &N, 2, scratch, +1);
  ASSERT_EQ(N, 4);
  const double front[] = {-1, 0, 1, 2, 3};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.points[i].x, front[i]);
  geo_point_s tail[2] = {{4, 0, 0}, {5, 0, 0}};
  geometry::MergeBendSections(1, &s.points, 5, &N, 2, tail, -1);
  ASSERT_EQ(N, 6);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(s.points[i].x, i - 1);
}

TEST(BendSweep, LineCrossings) {
  geometry::Line_s line{{50, -100, 0}, {50, 100, 20}};
  geo_point_s arc[2], on_line[2];
  int count = 0;
  double fr[2], an[2];
  ASSERT_EQ(geometry::BendLineIntersection(100, 50, 0, &line, arc, on_line, &count, fr, an), 1);
  ASSERT_EQ(count, 2);
  ExpectPoint(arc[0], 50, 50, 0);
  EXPECT_NEAR(fr[0], 0, 1e-12);
  ExpectPoint(arc[1], 50, -50, 0);
  EXPECT_NEAR(an[1], M_PI, 1e-12);
  EXPECT_NEAR(fr[1], 2, 1e-12);
  ExpectPoint(on_line[0], 50, 50, 15);  // z taken from the line at the crossing
  ExpectPoint(on_line[1], 50, -50, 5);

  geometry::Line_s xz{{50, 3, -100}, {50, 3, 100}};
  ASSERT_EQ(geometry::BendLineCrossings(100, -50, 1, &xz, arc, &count, fr, an), 1);
  ASSERT_EQ(count, 2);
  ExpectPoint(arc[1], 50, 0, -50);
  EXPECT_NEAR(fr[1], 0, 1e-12);  // a negative radius bulges towards -z

  geometry::Line_s miss{{200, -100, 0}, {200, 100, 0}};
  ASSERT_EQ(geometry::BendLineCrossings(100, 50, 0, &miss, arc, &count, fr, an), 1);
  EXPECT_EQ(count, 0);
  ASSERT_EQ(geometry::BendLineCrossings(0, 0, 0, &line, arc, &count, fr, an), 1);
  EXPECT_FALSE(std::isnan(fr[0]) || std::isnan(fr[1]));
}

}  // namespace
