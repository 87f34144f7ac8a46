// Frames, offsets and rotations, with a property test of polygon offsets.
#include "geometry/geo_frame.h"

#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/geo_matrix.h"
#include "geometry/geo_polygon.h"
#include "geometry/geo_checks_for_tests.h"

namespace geo_frame_test {

using namespace geometry;

TEST(GeoFrame, PerpendicularBasisAndVector) {
  geo_point_s u, v;
  // A vertical normal takes the (1, 0, 1) helper, which fixes both results exactly.
  const geo_point_s nz(0, 0, 5);
  EXPECT_EQ(PerpendicularBasis(&nz, &u, &v), 1);
  ExpectPoint(u, 0, 1, 0);
  ExpectPoint(v, -1, 0, 0);
  const geo_point_s tiny(0, 0, 0.0005);
  EXPECT_EQ(PerpendicularBasis(&tiny, &u, &v), 0);
  const geo_point_s nx(3, 0, 0);
  EXPECT_EQ(PerpendicularBasis(&nx, &u, &v), 1);
  EXPECT_NEAR(u.x * 3 + v.x * 3, 0, 1e-12);
  EXPECT_NEAR(u.Length(), 1, 1e-12);

  geo_point_s w;
  // The three inputs cover the cases in turn: a has a clear x and is crossed with the z axis, b
  // has none and is crossed with the x axis, and z is too short to have a perpendicular.
  const geo_point_s a(2, 0, 0), b(0, 0.005, 3), z(0, 0, 0);
  EXPECT_EQ(PerpendicularVector(&a, &w), 1);
  EXPECT_NEAR(w.x * a.x + w.y * a.y + w.z * a.z, 0, 1e-9);
  EXPECT_EQ(PerpendicularVector(&b, &w), 1);
  EXPECT_NEAR(w.x * b.x + w.y * b.y + w.z * b.z, 0, 1e-9);
  EXPECT_EQ(PerpendicularVector(&z, &w), 0);
}

TEST(GeoFrame, FrameFromThreePointsAndPlaneAxes) {
  const geo_point_s O(1, 1, 1);
  // Y lies at (4, 7, 0) from O, deliberately not square to X, so the expected (1, 101, 1) shows
  // that its x share is removed.
  geo_point_s X(11, 1, 1), Y(5, 8, 1), Z;
  EXPECT_EQ(FrameFromThreePoints(&O, &X, &Y, &Z, 100), 1);
  ExpectPoint(X, 101, 1, 1);
  ExpectPoint(Y, 1, 101, 1);
  ExpectPoint(Z, 1, 1, 101);
  // O, X2 and Y2 lie on one line, so the cross product is zero and Z2 must keep its sevens.
  geo_point_s X2(11, 1, 1), Y2(21, 1, 1), Z2(7, 7, 7);
  EXPECT_EQ(FrameFromThreePoints(&O, &X2, &Y2, &Z2, 100), 0);
  ExpectPoint(X2, 101, 1, 1);  // written before the failing step
  ExpectPoint(Z2, 7, 7, 7);

  geo_point_s U, V, N;
  const geo_point_s A(5, 1, 1), B(1, 1, 3);
  EXPECT_EQ(PlaneAxes(&O, &A, &B, &U, &V, &N), 1);
  ExpectPoint(U, 1, 0, 0);
  ExpectPoint(V, 0, 0, 1);
  // U x V = (1, 0, 0) x (0, 0, 1) = (0, -1, 0), which fixes the handedness of N.
  ExpectPoint(N, 0, -1, 0);
  // Using A twice makes U and V equal, so no plane exists.
  EXPECT_EQ(PlaneAxes(&O, &A, &A, &U, &V, &N), 0);
}

TEST(GeoFrame, TurningOperations) {
  const geo_point_s O(0, 0, 0);
  geo_point_s A(1000, 0, 0), B(0, 1000, 0);
  RotateDirections(&O, &A, &B, 90);  // theta = -90 degrees
  ExpectPoint(A, 0, -1000, 0);
  ExpectPoint(B, 1000, 0, 0);
  A = geo_point_s(10, 0, 0);
  B = geo_point_s(0, 10, 0);
  TiltDirection(&O, &A, &B, 90);  // B = V cos t + N sin t with N = +z
  ExpectPoint(B, 0, 0, -1000);
  A = geo_point_s(10, 0, 0);
  B = geo_point_s(0, 10, 0);
  TiltAxes(&O, &A, &B, 0);  // w2 = U, w1 = N: A along x, B = N x U = +y
  ExpectPoint(A, 1000, 0, 0);
  ExpectPoint(B, 0, 1000, 0);

  geo_point_s out;
  const geo_point_s pa(10, 0, 0), pb(0, 10, 0), pc(0, 0, 0);
  EXPECT_EQ(PointTowardsMidpoint(&out, &pa, &pb, &pc), 1);
  ExpectPoint(out, 10 / std::sqrt(2.0), 10 / std::sqrt(2.0), 0);
  // A and pd lie opposite each other about pc, so their midpoint falls on pc and gives no
  // direction.
  const geo_point_s pd(-10, 0, 0);
  EXPECT_EQ(PointTowardsMidpoint(&out, &pa, &pd, &pc), 0);
}

TEST(GeoFrame, PointOffsets) {
  geo_point_s out;
  const Line_s east{{0, 0, 0}, {10, 0, 0}};
  EXPECT_EQ(OffsetPointSideways(&east, 2, &out), 1);
  ExpectPoint(out, 0, 2, 0);  // left of travel
  const Line_s vertical{{0, 0, 0}, {0, 0, 10}};
  EXPECT_EQ(OffsetPointSideways(&vertical, 2, &out), 1);
  ExpectPoint(out, 0, -2, 0);  // x-hat x d
  // Start and end coincide, so both the plan normal and the fallback are zero and the start point
  // comes back.
  const Line_s point{{1, 2, 3}, {1, 2, 3}};
  EXPECT_EQ(OffsetPointSideways(&point, 2, &out), 0);
  ExpectPoint(out, 1, 2, 3);
  const geo_point_s P(0, 0, 0), Q(10, 0, 0);
  EXPECT_EQ(SidePoint(&out, &P, &Q, 3), 1);
  ExpectPoint(out, 10, 3, 0);  // beside Q, left of P -> Q
  EXPECT_EQ(ExtendLine(&out, &P, &Q, 5), 1);
  ExpectPoint(out, 15, 0, 0);
  // 0.05 is under the 0.1 that ExtendLine demands.
  const geo_point_s Q2(0.05, 0, 0);
  EXPECT_EQ(ExtendLine(&out, &P, &Q2, 5), 0);
  Line_s moved;
  // A negative distance goes to the right: below the line for travel along +x.
  EXPECT_EQ(OffsetSegmentXY(&east, -1, &moved), 1);
  ExpectPoint(moved.p1, 0, -1, 0);
  ExpectPoint(moved.p2, 10, -1, 0);
  // A vertical segment has no length in plan, so there is no sideways direction to scale.
  EXPECT_EQ(OffsetSegmentXY(&vertical, -1, &moved), 0);
}

TEST(GeoFrame, PolylineAndPolygonOffsets) {
  // The path turns left and is offset to the left, so the corner moves to the inner side, from
  // (10, 0) to (9, 1).
  const geo_point_s pl[3] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  geo_point_s out[3];
  EXPECT_EQ(OffsetPolylineXY(3, pl, 1, out), 1);
  ExpectPoint(out[0], 0, 1, 0);
  ExpectPoint(out[1], 9, 1, 0);
  ExpectPoint(out[2], 9, 10, 0);
  EXPECT_EQ(OffsetPolylineXY(1, pl, 1, out), 0);
  // A repeated point makes a short segment: that output is not written.
  const geo_point_s rep[4] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  // The sevens reveal whether an element was written at all.
  geo_point_s out4[4] = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
  EXPECT_EQ(OffsetPolylineXY(4, rep, 1, out4), 0);
  ExpectPoint(out4[1], 7, 7, 7, 0);

  // Counter-clockwise, so the right of each edge is outside and the square grows from side 10 to
  // side 12. The z of 5 must survive.
  geo_point_s sq[4] = {{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}};
  EXPECT_EQ(OffsetPolygonXY(4, sq, 1), 1);
  ExpectPoint(sq[0], -1, -1, 5);
  ExpectPoint(sq[1], 11, -1, 5);
  ExpectPoint(sq[2], 11, 11, 5);
  ExpectPoint(sq[3], -1, 11, 5);
  EXPECT_EQ(OffsetPolygonXY(2, sq, 1), 0);

  geo_point_s s(0, 0, 3), e(10, 0, 3);
  EXPECT_EQ(OffsetEdgeXY(2, &s, &e), 1);
  ExpectPoint(s, 0, -2, 3);  // right of travel
  ExpectPoint(e, 10, -2, 3);
  // The edge along +x moves down to y = -1 and the edge along +y moves out to x = 11; they meet at
  // (11, -1).
  double xy[2] = {-5, -5};
  const geo_point_s c(10, 0, 0), prev(0, 0, 0), next(10, 10, 0);
  EXPECT_EQ(OffsetCornerXY(1, &c, &prev, &next, xy), 1);
  EXPECT_NEAR(xy[0], 11, 1e-12);
  EXPECT_NEAR(xy[1], -1, 1e-12);
  // The previous point equals the corner, which leaves an edge of zero length.
  EXPECT_EQ(OffsetCornerXY(1, &c, &c, &next, xy), 0);
}

// Longer than the 100 segments a fixed store would hold.
TEST(GeoFrame, LongPolylinesAndPolygonsAreHandled) {
  const int n = 500;
  std::vector<geo_point_s> pts(n), out(n);
  // A zigzag whose y alternates between 0 and 10, so the path turns by 90 degrees at every
  // interior point.
  for (int i = 0; i < n; ++i) pts[i] = geo_point_s(i * 10.0, (i % 2) * 10.0, 0);
  EXPECT_EQ(OffsetPolylineXY(n, pts.data(), 1, out.data()), 1);
  for (int i = 0; i < n; ++i) EXPECT_TRUE(std::isfinite(out[i].x) && std::isfinite(out[i].y));
  std::vector<geo_point_s> ring(n);
  for (int i = 0; i < n; ++i) ring[i] = geo_point_s(100 * std::cos(2 * kPi * i / n), 100 * std::sin(2 * kPi * i / n), 0);
  EXPECT_EQ(OffsetPolygonXY(n, ring.data(), 1), 1);
  // Moving the edges out by 1 puts each corner at 100 + 1 / cos(pi / 500), about 101.00002, well
  // inside the tolerance.
  EXPECT_NEAR(std::hypot(ring[0].x, ring[0].y), 101, 1e-3);
}

// Offsets of convex counter-clockwise polygons against the exact area of a
// parallel offset: A + sP + s^2 sum tan(turn/2), and every new edge at s from
// its old one.
TEST(GeoFrame, ConvexOffsetsMatchTheParallelOffsetArea) {
  // The fixed seed makes the 300 polygons the same on every run with a given library.
  std::mt19937_64 rng(17);
  std::uniform_real_distribution<double> u(0, 1);
  for (int k = 0; k < 300; ++k) {
    const int n = 3 + static_cast<int>(u(rng) * 10);
    std::vector<double> ang(n);
    // The random part stays below 0.6 of a step, so the angles keep increasing with gaps of at
    // least 0.4 step. Points in that order on a circle form a convex counter-clockwise polygon.
    for (int i = 0; i < n; ++i) ang[i] = (i + 0.6 * u(rng)) * 2 * kPi / n;
    std::vector<geo_point_s> poly(n);
    const double cx = 1000 * (u(rng) - 0.5), cy = 1000 * (u(rng) - 0.5), r = 50 + 200 * u(rng);
    for (int i = 0; i < n; ++i) poly[i] = geo_point_s(cx + r * std::cos(ang[i]), cy + r * std::sin(ang[i]), 7);
    // Every third polygon shrinks. The edges are at least about 10 long, so an inset of 0.5 cannot
    // make one vanish, which the area formula depends on.
    const double s = (k % 3 == 0) ? -0.5 : 5 * u(rng);
    double perim = 0, tansum = 0;
    for (int i = 0; i < n; ++i) {
      const geo_point_s& a = poly[(i + n - 1) % n];
      const geo_point_s& b = poly[i];
      const geo_point_s& c = poly[(i + 1) % n];
      perim += std::hypot(c.x - b.x, c.y - b.y);
      // The difference of two atan2 values can jump by a full circle, so it is brought into the
      // range from 0 to 2 pi before it is halved.
      double turn = std::atan2(c.y - b.y, c.x - b.x) - std::atan2(b.y - a.y, b.x - a.x);
      while (turn < 0) turn += 2 * kPi;
      while (turn >= 2 * kPi) turn -= 2 * kPi;
      // Each mitred corner adds s^2 tan(turn / 2). For a square of side 10 and s = 1 the sum is
      // 100 + 40 + 4 * 1 = 144, the area of a square of side 12.
      tansum += std::tan(turn / 2);
    }
    const double area = PolygonAreaXY(n, poly.data());
    std::vector<geo_point_s> off = poly;
    ASSERT_EQ(OffsetPolygonXY(n, off.data(), s), 1);
    EXPECT_NEAR(PolygonAreaXY(n, off.data()), area + s * perim + s * s * tansum, 1e-6 * (area + 1)) << k;
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(off[i].z, 7.0);
      const geo_point_s& a = poly[i];
      const geo_point_s& b = poly[(i + 1) % n];
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      // Signed distance to the right of the edge a -> b.
      for (const geo_point_s* p : {&off[i], &off[(i + 1) % n]}) {
        // For a = (0, 0), b = (10, 0) and p = (0, -2) this gives 20 / 10 = 2, positive on the
        // right. Testing both ends shows that the new edge is parallel to the old one.
        const double right = ((p->x - a.x) * (b.y - a.y) - (p->y - a.y) * (b.x - a.x)) / len;
        EXPECT_NEAR(right, s, 1e-7) << k << " edge " << i;
      }
    }
  }
}

// The rotation senses: RotatePointsXY is counter-clockwise about its centre,
// RotatePointsAboutAxis turns clockwise seen from the axis tip, and
// geo_rotate_points_xy turns clockwise about the origin before adding the centre.
TEST(GeoFrame, RotationSensesAreKeptApart) {
  geo_point_s p(1, 0, 5);
  const geo_point_s origin(0, 0, 0);
  EXPECT_EQ(RotatePointsXY(kPi / 2, &origin, 1, &p), &p + 1);
  ExpectPoint(p, 0, 1, 5);
  geo_point_s q(12, 3, 4);
  // The centre's z of 99 must have no effect: the offset (2, 0) turns to (0, 2) and z stays 4.
  const geo_point_s centre(10, 3, 99);
  RotatePointsXY(kPi / 2, &centre, 1, &q);
  ExpectPoint(q, 10, 5, 4);
  EXPECT_EQ(RotatePointsXY(1, &origin, 0, &q), nullptr);

  geo_point_s r(1, 0, 0);
  const geo_point_s z(0, 0, 1);
  EXPECT_EQ(RotatePointsAboutAxis(90, &z, &origin, 1, &r), 1);
  ExpectPoint(r, 0, -1, 0);
  // An axis shorter than 0.01 is refused.
  const geo_point_s tiny(0, 0, 0.001);
  EXPECT_EQ(RotatePointsAboutAxis(90, &tiny, &origin, 1, &r), 0);
  EXPECT_EQ(RotatePointsAboutAxis(90, &z, &origin, 0, &r), 0);
  geo_point_s s(11, 0, 3);
  const geo_point_s c(10, 0, 0), xaxis(1, 0, 0);
  RotatePointsAboutAxis(90, &xaxis, &c, 1, &s);
  ExpectPoint(s, 11, 3, 0);  // about +x by -90: z goes to +y

  // The z of 7 in out is expected back, so only x and y may be filled.
  geo_point_s t(1, 0, 0), out(0, 0, 7);
  geo_rotate_points_xy(0, 0, kPi / 2, 1, &t, &out);
  ExpectPoint(out, 0, -1, 7);

  // The y of 8 must pass through unchanged.
  geo_point_s xz(1, 8, 0);
  RotatePointsXZ(kPi / 2, &origin, 1, &xz);
  ExpectPoint(xz, 0, 8, 1);  // x turns towards z
}

}  // namespace
