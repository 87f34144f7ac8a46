// Line and plane intersections, clipping, distances between lines.
#include "geometry/geo_intersect.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/geo_checks_for_tests.h"

namespace geo_intersect_test {

using namespace geometry;

TEST(GeoIntersect, LinePlane3) {
  const geo_point_s A(0, 0, 0), B(2, 0, 0), C(0, 2, 0);  // |N|^2 = 16
  geo_point_s X(9, 9, 9);
  double t = -1;
  const geo_point_s p1(1, 1, -1), p2(1, 1, 3);  // 4 long
  EXPECT_EQ(LinePlane3Intersection(&X, &p1, &p2, &A, &B, &C, &t), 1);
  ExpectPoint(X, 1, 1, 0);
  EXPECT_DOUBLE_EQ(t, 0.25);
  const geo_point_s q2(1, 1, 2);  // 3 long: squared 9
  X = geo_point_s(9, 9, 9);
  EXPECT_EQ(LinePlane3Intersection(&X, &p1, &q2, &A, &B, &C, &t), 0);
  ExpectPoint(X, 9, 9, 9, 0);  // untouched
  EXPECT_EQ(t, 0.0);
  // Small plane points only with a short A-C.
  const geo_point_s Bt(0.2, 0, 0), Ct(0, 0.2, 0), Bs(0.5, 0, 0), Cs(0, 0.5, 0), Bf(0.01, 0, 0), Cf(0, 30, 0);
  // The height difference of the ends (scaled by N) must exceed 1 as well: a long line.
  const geo_point_s l1(1, 1, -100), l2(1, 1, 100);
  EXPECT_EQ(LinePlane3Intersection(&X, &l1, &l2, &A, &Bt, &Ct, &t), 0);  // |N|^2 = 0.0016
  EXPECT_EQ(LinePlane3Intersection(&X, &l1, &l2, &A, &Bs, &Cs, &t), 1);  // 0.0625 with A-C short
  EXPECT_EQ(LinePlane3Intersection(&X, &l1, &l2, &A, &Bf, &Cf, &t), 0);  // 0.09 but A-C 30 long
  EXPECT_EQ(LinePlane3Intersection(&X, &p1, &p2, &A, &Bs, &Cs, &t), 0);  // |den| = 1 is not above 1
  // Parallel to the plane.
  const geo_point_s r1(0, 0, 1), r2(10, 0, 1);
  EXPECT_EQ(LinePlane3Intersection(&X, &r1, &r2, &A, &B, &C, &t), 0);
  // In the plane: 0/0 must not leak.
  const geo_point_s s1(0, 0, 0), s2(10, 0, 0);
  X = geo_point_s(9, 9, 9);
  EXPECT_EQ(LinePlane3Intersection(&X, &s1, &s2, &A, &B, &C, &t), 0);
  EXPECT_TRUE(Finite(X));
}

TEST(GeoIntersect, LinePlaneSnapAndRay) {
  const geo_point_s P0(0, 0, 0.05), n(0, 0, 1);
  const geo_point_s p1(0, 0, 0), p2(0, 0, 100);
  geo_point_s X;
  double t = -1;
  EXPECT_EQ(LinePlaneIntersectionSnap(&X, &p1, &p2, &P0, &n, &t, 3.16227766, 0.1), 1);
  EXPECT_EQ(t, 0.0);  // 0.05 from p1: snapped exactly
  ExpectPoint(X, 0, 0, 0, 0);
  const geo_point_s P1(0, 0, 99.95);
  EXPECT_EQ(LinePlaneIntersection(&X, &p1, &p2, &P1, &n, &t), 1);
  EXPECT_EQ(t, 1.0);
  const geo_point_s P2(0, 0, 40);
  EXPECT_EQ(LinePlaneIntersection(&X, &p1, &p2, &P2, &n, &t), 1);
  EXPECT_DOUBLE_EQ(t, 0.4);
  const geo_point_s shortp(0, 0, 3);
  EXPECT_EQ(LinePlaneIntersection(&X, &p1, &shortp, &P2, &n, &t), 0);
  const geo_point_s tiny_n(0, 0, 0.05);
  EXPECT_EQ(LinePlaneIntersection(&X, &p1, &p2, &P2, &tiny_n, &t), 0);
  EXPECT_EQ(t, 0.0);

  const geo_point_s S(0, 0, 0), down(0, 0, -1), up(0, 0, 1), n10(0, 0, 10);
  EXPECT_DOUBLE_EQ(RayPlaneDistance(&S, &up, &P2, &n10), 40.0);
  EXPECT_DOUBLE_EQ(RayPlaneDistance(&S, &down, &P2, &n10), 40.0);  // never negative
  const geo_point_s side(1, 0, 0);
  EXPECT_EQ(RayPlaneDistance(&S, &side, &P2, &n10), -1.0);
}

TEST(GeoIntersect, PlanePlane) {
  // Plane 1: z = 0 through P, Q1, Q2; plane 2: x = 50.
  const geo_point_s P(0, 0, 0), Q1(100, 0, 0), Q2(0, 100, 0);
  const geo_point_s A(50, 0, 0), B(50, 10, 0), C(50, 0, 10);
  geo_point_s o1, o2;
  EXPECT_EQ(PlanePlaneIntersection(&o1, &o2, &P, &Q1, &Q2, &A, &B, &C), 1);
  ExpectPoint(o1, 50, 0, 0);
  ExpectPoint(o2, 50, 100, 0);
  EXPECT_EQ(PlanePlaneIntersectionLocal(&o1, &o2, &P, &Q1, &Q2, &A, &B, &C), 1);
  ExpectPoint(o1, 50, 0, 0);
  ExpectPoint(o2, 50, 100, 0);
  // Parallel planes.
  const geo_point_s D(0, 0, 5), E(10, 0, 5), F(0, 10, 5);
  EXPECT_EQ(PlanePlaneIntersection(&o1, &o2, &P, &Q1, &Q2, &D, &E, &F), 0);
  EXPECT_EQ(PlanePlaneIntersection(&o1, nullptr, &P, &Q1, &Q2, &D, &E, &F), 0);
  // Plane 1 from collinear points has no local system: zero outputs, 0.
  const geo_point_s Qc(200, 0, 0);
  EXPECT_EQ(PlanePlaneIntersectionLocal(&o1, &o2, &P, &Q1, &Qc, &A, &B, &C), 0);
  EXPECT_TRUE(Finite(o1) && Finite(o2));
}

TEST(GeoIntersect, PlaneParallelogram) {
  const geo_point_s A(50, 0, 0), B(50, 10, 0), C(50, 0, 10);
  const geo_point_s O(0, 0, 0), E1(100, 0, 0), E2(0, 100, 0);
  Line_s l;
  EXPECT_TRUE(PlaneParallelogramIntersection(&l, &A, &B, &C, &O, &E1, &E2));
  ExpectPoint(l.p1, 50, 0, 0);
  ExpectPoint(l.p2, 50, 100, 0);
  const geo_point_s A2(150, 0, 0), B2(150, 10, 0), C2(150, 0, 10);
  EXPECT_FALSE(PlaneParallelogramIntersection(&l, &A2, &B2, &C2, &O, &E1, &E2));
  EXPECT_FALSE(PlaneParallelogramIntersection(&l, nullptr, &B2, &C2, &O, &E1, &E2));
}

TEST(GeoIntersect, ClipSegment) {
  const geo_point_s P0(5, 0, 0), n(1, 0, 0);
  struct Case {
    geo_point_s p1, p2;
    int result, clipped;
    double x1, x2;
  };
  const Case cases[] = {
      {{0, 0, 0}, {10, 0, 0}, 1, 1, 5, 10},   // p2 positive
      {{10, 0, 0}, {0, 0, 0}, 1, 1, 10, 5},   // p1 positive
      {{6, 0, 0}, {10, 0, 0}, 1, 0, 6, 10},   // both
      {{0, 0, 0}, {4, 0, 0}, 0, 0, 0, 4},     // neither
      {{5, 0, 0}, {10, 0, 0}, 1, 1, 5, 10},   // end on the plane is not positive
      {{0, 0, 0}, {5, 0, 0}, 0, 0, 0, 5},
  };
  for (const Case& c : cases) {
    geo_point_s p1 = c.p1, p2 = c.p2;
    int clipped = -1;
    EXPECT_EQ(ClipSegmentByPlane(&p1, &p2, &P0, &n, &clipped), c.result) << c.p1.x << "->" << c.p2.x;
    EXPECT_EQ(clipped, c.clipped) << c.p1.x << "->" << c.p2.x;
    EXPECT_DOUBLE_EQ(p1.x, c.x1);
    EXPECT_DOUBLE_EQ(p2.x, c.x2);
  }
  geo_point_s p1(0, 0, 0), p2(10, 0, 0);
  EXPECT_EQ(ClipSegmentByPlane(&p1, &p2, &P0, &n, nullptr), 0);
}

TEST(GeoIntersect, ClipPolyline) {
  // Plane x = 50 with normal +x: what remains lies at x <= 50.
  const PlanePoints_s plane{{50, 0, 0}, {50, 10, 0}, {50, 0, 10}};  // normal +x
  std::vector<geo_point_s> pts = {{0, 0, 0}, {40, 0, 0}, {60, 0, 0}, {80, 20, 0}};
  ClipPolylineByPlane(plane, pts);
  ASSERT_EQ(pts.size(), 3u);
  ExpectPoint(pts[2], 50, 0, 0);
  // Running the other way keeps the same side.
  std::vector<geo_point_s> back = {{80, 20, 0}, {60, 0, 0}, {40, 0, 0}, {0, 0, 0}};
  ClipPolylineByPlane(plane, back);
  ASSERT_EQ(back.size(), 3u);
  ExpectPoint(back[0], 50, 0, 0);
  ExpectPoint(back[2], 0, 0, 0);
  // In and out again: the first crossing decides.
  std::vector<geo_point_s> zig = {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}};
  ClipPolylineByPlane(plane, zig);
  ASSERT_EQ(zig.size(), 2u);
  ExpectPoint(zig[1], 50, 0, 0);
  std::vector<geo_point_s> untouched = {{0, 0, 0}, {10, 0, 0}};
  const PlanePoints_s flat{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  ClipPolylineByPlane(flat, untouched);
  EXPECT_EQ(untouched.size(), 2u);
  // N = (p2 - p1) x (p0 - p1) points to +x here.
  const geo_point_s right[2] = {{60, 0, 0}, {51, 5, 0}};
  EXPECT_EQ(PointsOnPositiveSide(right, 2, &plane), 1);
  const geo_point_s mixed[2] = {{60, 0, 0}, {49, 5, 0}};
  EXPECT_EQ(PointsOnPositiveSide(mixed, 2, &plane), 0);
}

TEST(GeoIntersect, LineLine) {
  const geo_point_s a1(0, 0, 0), a2(1, 0, 0), b1(5, -1, 0), b2(5, 1, 0), up(0, 0, 1);
  geo_point_s X;
  double t1 = -9, t2 = -9;
  EXPECT_EQ(LineLineIntersection(&X, &a1, &a2, &b1, &b2, &up, &t1, &t2), 1);
  ExpectPoint(X, 5, 0, 0);
  EXPECT_DOUBLE_EQ(t1, 5.0);
  EXPECT_DOUBLE_EQ(t2, 0.5);
  // Parallel: X = b1, parameters not written.
  const geo_point_s c1(0, 3, 0), c2(10, 3, 0);
  t1 = t2 = -9;
  EXPECT_EQ(LineLineIntersection(&X, &a1, &a2, &c1, &c2, &up, &t1, &t2), 0);
  ExpectPoint(X, 0, 3, 0, 0);
  EXPECT_EQ(t1, -9.0);
  EXPECT_EQ(LineLineIntersection(&X, &a1, &a1, &c1, &c2, &up, &t1, &t2), 0);
  ExpectPoint(X, 0, 3, 0, 0);
  const geo_point_s v1(5, 5, 0), v2(5, 5, 10);  // vertical line b: m = 0
  EXPECT_EQ(LineLineIntersection(&X, &a1, &a2, &v1, &v2, &up, &t1, &t2), 0);
  ExpectPoint(X, 0, 0, 0, 0);

  const Line_s la{a1, a2}, lb{b1, b2};
  EXPECT_EQ(LineLineIntersectionXY(&X, &la, &lb, &t1, &t2), 1);
  ExpectPoint(X, 5, 0, 0);

  // Skew lines: closest point is the midpoint of the common perpendicular.
  const Line_s sa{{0, 0, 0}, {10, 0, 0}}, sb{{5, -5, 4}, {5, 5, 4}};
  EXPECT_EQ(LineLineClosestPoint(&sa, &sb, &X, &t1, &t2), 1);
  ExpectPoint(X, 5, 0, 2);
  EXPECT_DOUBLE_EQ(t1, 0.5);
  EXPECT_DOUBLE_EQ(t2, 0.5);
  const Line_s pa{{0, 0, 0}, {10, 0, 0}}, pb{{0, 1, 0}, {10, 1, 0}};
  EXPECT_EQ(LineLineClosestPoint(&pa, &pb, &X, &t1, &t2), 0);
  ExpectPoint(X, 0, 0, 0, 0);
  EXPECT_EQ(t1, -1.0);
}

TEST(GeoIntersect, LineLineDistance) {
  const geo_point_s a1(0, 0, 0), a2(10, 0, 0);
  double d = -1, t1, t2, overlap;
  int par = -1;
  // Skew.
  const geo_point_s b1(5, -5, 4), b2(5, 5, 4);
  EXPECT_EQ(LineLineDistance(&d, &a1, &a2, &b1, &b2, &t1, &t2, &par, &overlap), 1);
  EXPECT_DOUBLE_EQ(d, 4.0);
  EXPECT_EQ(par, 0);
  EXPECT_DOUBLE_EQ(t1, 0.5);
  EXPECT_DOUBLE_EQ(t2, 0.5);
  // Parallel, overlapping from x = 6 to 10.
  const geo_point_s c1(6, 3, 0), c2(16, 3, 0);
  EXPECT_EQ(LineLineDistance(&d, &a1, &a2, &c1, &c2, &t1, &t2, &par, &overlap), 1);
  EXPECT_DOUBLE_EQ(d, 3.0);
  EXPECT_EQ(par, 1);
  EXPECT_DOUBLE_EQ(overlap, 4.0);  // foot of c1, (6, 0, 0), to a2
  EXPECT_DOUBLE_EQ(t1, 0.4);       // the last parameter in range: a2 on line c
  EXPECT_TRUE(std::isfinite(t1) && std::isfinite(t2));
  // Parallel apart along the line: no overlap, parameters -1.
  const geo_point_s e1(20, 3, 0), e2(30, 3, 0);
  EXPECT_EQ(LineLineDistance(&d, &a1, &a2, &e1, &e2, &t1, &t2, &par, &overlap), 1);
  EXPECT_EQ(overlap, 0.0);
  EXPECT_EQ(t1, -1.0);
  // A line b shorter than 0.01.
  const geo_point_s f1(5, 5, 5), f2(5, 5, 5.001);
  EXPECT_EQ(LineLineDistance(&d, &a1, &a2, &f1, &f2, &t1, &t2, &par, &overlap), 0);
  EXPECT_TRUE(std::isfinite(d));
}

TEST(GeoIntersect, SegmentSegmentXY) {
  struct Case {
    double a1[2], a2[2], b1[2], b2[2];
    int code;
    double x, y;
  };
  const Case cases[] = {
      {{0, 0}, {10, 0}, {5, -5}, {5, 5}, 1, 5, 0},
      {{0, 0}, {10, 0}, {10, 0}, {10, 5}, 1, 10, 0},   // shared end point
      {{0, 0}, {10, 0}, {5, 0}, {15, 0}, -1, 0, 0},    // overlapping on one line
      {{0, 0}, {10, 0}, {0, 1}, {10, 1}, -2, 0, 0},    // parallel apart
      {{0, 0}, {10, 0}, {15, -5}, {15, 5}, 0, 0, 0},   // lines cross beyond a
  };
  for (const Case& c : cases) {
    double out[2] = {-7, -7};
    EXPECT_EQ(SegmentSegmentIntersectionXY(c.a1, c.a2, c.b1, c.b2, out), c.code);
    if (c.code == 1) {
      EXPECT_DOUBLE_EQ(out[0], c.x);
      EXPECT_DOUBLE_EQ(out[1], c.y);
    } else {
      EXPECT_EQ(out[0], -7.0);
    }
  }
}

TEST(GeoIntersect, PlanesCoincideFlagAndSigns) {
  const geo_point_s nz(0, 0, 1), mz(0, 0, -1), tilted(0, 0.01, 0.99995);
  EXPECT_EQ(PlanesCoincide(5, &nz, 5, &nz, 0, 0.01, 0.001), 1);
  EXPECT_EQ(PlanesCoincide(5, &nz, 5, &nz, 1, 0.01, 0.001), 0);   // flag 1: equal normals refused
  EXPECT_EQ(PlanesCoincide(5, &nz, -5, &mz, 1, 0.01, 0.001), 1);  // same plane, opposite normal
  EXPECT_EQ(PlanesCoincide(5, &nz, 5.02, &nz, 0, 0.01, 0.001), 0);
  EXPECT_EQ(PlanesCoincide(5, &nz, 5, &tilted, 0, 0.01, 0.001), 0);
  EXPECT_EQ(PlanesCoincide(5, &nz, 5, &tilted, 0, 0.01, 0.02), 1);
}

TEST(GeoIntersect, PointAndPlane) {
  const geo_point_s A(0, 0, 2), B(10, 0, 2), C(0, 10, 2), P(3, 4, 7);
  EXPECT_DOUBLE_EQ(PointPlaneDistance(&P, &A, &B, &C), 5.0);
  geo_point_s out;
  double s = 0;
  EXPECT_EQ(ProjectPointOnPlane(&out, &P, &A, &C, &B, &s), 1);  // reversed order: normal -z
  ExpectPoint(out, 3, 4, 2);
  EXPECT_DOUBLE_EQ(s, -5.0);
  EXPECT_EQ(ProjectPointOnPlane(&out, nullptr, &A, &C, &B, &s), 0);
}

}  // namespace
