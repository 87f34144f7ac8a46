// Point and vector functions: results, degenerate input and the no-result value.
#include "geometry/geo_vector.h"

#include <cmath>

#include <gtest/gtest.h>

#include "geometry/geo_checks_for_tests.h"

namespace {

TEST(GeoVector, NoResultValueIsExact) { EXPECT_EQ(GEO_NO_INTERSECTION, -280956.0); }

TEST(GeoVector, DirectFormulas) {
  geo_point_s a(1, 2, 3), b(4, 5, 6), out(9, 9, 9);
  EXPECT_EQ(geo_vector_dot_product(&a, &b), 32.0);
  ExpectPoint(*geo_cross_product(&a, &b, &out), -3, 6, -3);
  geo_point_s o(0, 0, 0), x(1000, 0, 0), y(0, 1000, 0);
  ExpectPoint(*geo_vector_product(&out, &o, &x, &o, &y), 0, 0, 1e6);
  EXPECT_EQ(geo_direction_dot_product(&o, &a, &o, &b), 32.0);
  geo_point_difference(&a, &b, &out);
  ExpectPoint(out, 3, 3, 3);
  ExpectPoint(*geo_point_add(&out, &a, 1, 1, 1), 2, 3, 4);
  ExpectPoint(*geo_vector_scale(&out, 2), 4, 6, 8);
  ExpectPoint(*geo_point_set(&out, 7, 8, 9), 7, 8, 9);
  ExpectPoint(*geo_point_copy(&out, &a), 1, 2, 3);
}

struct ExtensionCase {
  geo_point_s p1, p2;
  double d;
  geo_point_s want;
  int status;
};

TEST(GeoVector, PointExtension) {
  const ExtensionCase cases[] = {
      {{0, 0, 0}, {100, 0, 0}, 50, {150, 0, 0}, -1},
      {{0, 0, 0}, {0, 0, 10}, -5, {0, 0, 5}, -1},
      {{1, 1, 1}, {1, 1, 1}, 50, {0, 0, 0}, 1},       // p1 = p2
      {{0, 0, 0}, {0.09, 0, 0}, 50, {0, 0, 0}, 1},    // shorter than 0.1
      {{0, 0, 0}, {0.1, 0, 0}, 1, {1.1, 0, 0}, -1},   // exactly 0.1 is long enough
  };
  for (const auto& c : cases) {
    geo_point_s out(7, 7, 7);
    int status = 0;
    geo_point_extension(&out, c.p1, c.p2, c.d, &status);
    ExpectPoint(out, c.want.x, c.want.y, c.want.z);
    EXPECT_EQ(status, c.status);
  }
}

TEST(GeoVector, PointProjection) {
  geo_point_s out(7, 7, 7);
  geo_point_projection(&out, {0, 0, 0}, {100, 0, 0}, {30, 40, 5});
  ExpectPoint(out, 30, 0, 0);
  // A line shorter than 1: zero point, no flag.
  geo_point_projection(&out, {0, 0, 0}, {0.9, 0, 0}, {30, 40, 5});
  ExpectPoint(out, 0, 0, 0);
  geo_point_projection(&out, {5, 5, 5}, {5, 5, 5}, {30, 40, 5});
  ExpectPoint(out, 0, 0, 0);
}

TEST(GeoVector, PointOrthogonal) {
  geo_point_s out(7, 7, 7);
  int status = 0;
  // Positive d lies to the left of the plan direction, at p1's z.
  geo_point_orthogonal(&out, {10, 0, 3}, {20, 0, 9}, 5, &status);
  ExpectPoint(out, 10, 5, 3);
  EXPECT_EQ(status, -1);
  geo_point_orthogonal(&out, {10, 0, 3}, {10, 0, 9}, 5, &status);  // vertical line
  ExpectPoint(out, 0, 0, 0);
  EXPECT_EQ(status, 1);
  geo_point_orthogonal(&out, {0, 0, 0}, {0.00009, 0, 0}, 5, &status);  // plan length below 0.0001
  EXPECT_EQ(status, 1);
}

TEST(GeoVector, LinePlaneIntersection) {
  const geo_point_s o(0, 0, 0), x(1000, 0, 0), y(0, 1000, 0);
  geo_point_s out(7, 7, 7);
  double t = 0;
  geo_line_plane_intersection(&out, {0, 0, -10}, {0, 0, 10}, o, x, y, &t);
  ExpectPoint(out, 0, 0, 0);
  EXPECT_EQ(t, 0.5);
  // Parameters outside 0..1 are kept.
  geo_line_plane_intersection(&out, {0, 0, 10}, {0, 0, 20}, o, x, y, &t);
  EXPECT_DOUBLE_EQ(t, -1.0);
  ExpectPoint(out, 0, 0, 0);
  struct Miss {
    geo_point_s p1, p2, q1, q2, q3;
  };
  const Miss misses[] = {
      {{0, 0, 0}, {500, 0, 0}, o, x, y},      // lies in the plane: 0/0 case
      {{0, 0, 5}, {500, 0, 5}, o, x, y},      // parallel above the plane
      {{0, 0, -1}, {0, 0, 2}, o, x, y},       // line shorter than sqrt(10)
      {{0, 0, -10}, {0, 0, 10}, o, o, y},     // plane points coincide
      {{0, 0, -10}, {0, 0, 10}, o, x, {2000, 0, 0}},  // collinear plane points
  };
  for (const auto& m : misses) {
    out = geo_point_s(7, 7, 7);
    t = 0;
    geo_line_plane_intersection(&out, m.p1, m.p2, m.q1, m.q2, m.q3, &t);
    EXPECT_EQ(t, -280956.0);
    ExpectPoint(out, 0, 0, 0, 0);
    EXPECT_TRUE(Finite(out));
  }
}

TEST(GeoVector, LineLineIntersection) {
  geo_point_s out(7, 7, 7);
  double t = 0;
  geo_line_line_intersection(&out, {0, 0, 0}, {1000, 0, 0}, {500, -100, 0}, {500, 100, 0}, &t);
  ExpectPoint(out, 500, 0, 0);
  EXPECT_EQ(t, 0.5);
  // z comes from line 1.
  geo_line_line_intersection(&out, {0, 0, 0}, {1000, 0, 100}, {500, -100, -40}, {500, 100, 70}, &t);
  ExpectPoint(out, 500, 0, 50);
  struct Miss {
    geo_point_s p1, p2, q1, q2;
  };
  const Miss misses[] = {
      {{0, 0, 0}, {1000, 0, 0}, {500, 0, 0}, {500, 0, 100}},      // line 2 vertical
      {{0, 0, 0}, {1000, 0, 0}, {0, 10, 0}, {1000, 10, 0}},       // parallel
      {{0, 0, 0}, {0.5, 0, 0}, {500, -100, 0}, {500, 100, 0}},    // line 1 too short
      {{0, 0, 0}, {1000, 0, 0}, {0, 0, 0}, {1000, 0, 0}},         // the same line
  };
  for (const auto& m : misses) {
    out = geo_point_s(7, 7, 7);
    geo_line_line_intersection(&out, m.p1, m.p2, m.q1, m.q2, &t);
    EXPECT_EQ(t, -280956.0);
    ExpectPoint(out, 0, 0, 0, 0);
  }
}

TEST(GeoVector, NormalizeCoordSystem) {
  geo_point_s o(10, 20, 30), x(110, 20, 30), y(50, 80, 30), z(7, 7, 7);
  int status = 0;
  geo_normalize_coord_system(&o, &x, &y, &z, 1000, &status);
  EXPECT_EQ(status, -1);
  ExpectPoint(x, 1010, 20, 30);
  ExpectPoint(y, 10, 1020, 30);
  ExpectPoint(z, 10, 20, 1030);

  // X and Y on one line through O: the z step stops with status 1.
  o = geo_point_s(0, 0, 0);
  x = geo_point_s(10, 0, 0);
  y = geo_point_s(-20, 0, 0);
  z = geo_point_s(7, 7, 7);
  geo_normalize_coord_system(&o, &x, &y, &z, 1000, &status);
  EXPECT_EQ(status, 1);
  ExpectPoint(z, 0, 0, 0, 0);
  EXPECT_TRUE(Finite(x) && Finite(y));

  // X on O: X becomes the zero point.
  o = geo_point_s(5, 5, 5);
  x = o;
  y = geo_point_s(5, 100, 5);
  geo_normalize_coord_system(&o, &x, &y, &z, 1000, &status);
  EXPECT_EQ(status, 1);
  ExpectPoint(x, 0, 0, 0, 0);
}

}  // namespace
