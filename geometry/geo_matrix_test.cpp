// Matrices, systems of three points, the batched transforms and the point maps.
#include "geometry/geo_matrix.h"

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/geo_checks_for_tests.h"

namespace {

// Exercises the matrix functions by checking them against each other, against formulas written out
// in the test, and against points worked out by hand. Random data comes from generators seeded
// with fixed numbers, handed by reference so that successive draws differ. Exact byte comparison
// is used where two paths must do identical arithmetic, and a tolerance where the order of
// operations differs. Several functions write through their arguments, so expected values are
// computed first and inputs are set again between calls.
geo_matrix_s RandomMatrix(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> d(-1000.0, 1000.0);
  geo_matrix_s m;
  for (double& v : m.m) v = d(rng);
  return m;
}

TEST(GeoMatrix, IdentityZeroAndRotationIdentity) {
  geo_matrix_s m;
  EXPECT_EQ(geo_matrix_identity(&m), 1);
  // Elements 0, 4 and 8 are the diagonal in column order; 9 to 11, the image of the origin, must
  // be zero as well.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(m.m[k], (k == 0 || k == 4 || k == 8) ? 1.0 : 0.0);
  EXPECT_EQ(geo_matrix_zero(&m), 1);
  for (double v : m.m) EXPECT_EQ(v, 0.0);
  // Starts at 5 everywhere, so an element the call failed to write would show.
  double r[9] = {5, 5, 5, 5, 5, 5, 5, 5, 5};
  EXPECT_EQ(geo_rotation_identity(r), 1);
  EXPECT_EQ(r[0] + r[4] + r[8], 3.0);
  EXPECT_EQ(r[1], 0.0);
  EXPECT_EQ(geo_rotation_identity(nullptr), 1);
}

TEST(GeoMatrix, EqualWithTolerance) {
  geo_matrix_s a, b;
  for (int k = 0; k < 12; ++k) {
    // Each pair differs by 0.005, half the tolerance used below.
    a.m[k] = k;
    b.m[k] = k + 0.005;
  }
  EXPECT_EQ(geo_matrix_equal(&a, &b, 0.01), 1);
  // Only the last element changes, so the result turns to 0 only if the comparison reaches element
  // 11. Zero against 0.01 keeps the subtraction exact, which 11 against 11.01 would not.
  a.m[11] = 0.0;
  b.m[11] = 0.01;  // a difference of exactly the tolerance is not below it
  EXPECT_EQ(geo_matrix_equal(&a, &b, 0.01), 0);
  EXPECT_EQ(geo_matrix_equal(&a, nullptr, 0.01), 1);
  EXPECT_EQ(geo_matrix_equal(nullptr, &b, 0.01), 1);
}

TEST(GeoMatrix, ProductAppliesSecondFirstAndAllowsAliasing) {
  std::mt19937_64 rng(7);
  geo_matrix_s a = RandomMatrix(rng), b = RandomMatrix(rng), ab;
  geo_matrix_product(&ab, &a, &b);
  geo_point_s p(3, -4, 5), q, r, s;
  // Two routes for the same point: b and then a one after the other, or the product in one step.
  geo_transform_point(&q, &p, &b);
  geo_transform_point(&r, &q, &a);
  geo_transform_point(&s, &p, &ab);
  // Coordinates can reach some 1e7 here, so 1e-3 leaves ample room for the different rounding of
  // the two routes.
  ExpectPoint(s, r.x, r.y, r.z, 1e-3);
  // The output is also the left operand. Writing elements while they are still needed as input
  // would spoil later ones, hence the byte comparison with the product made into a separate
  // matrix.
  geo_matrix_s alias = a;
  geo_matrix_product(&alias, &alias, &b);
  EXPECT_EQ(std::memcmp(&alias, &ab, sizeof ab), 0);
  EXPECT_EQ(geo_matrix_product_checked(nullptr, &a, &b), 0);
  EXPECT_EQ(geo_matrix_product_checked(&ab, &a, nullptr), 0);
  EXPECT_EQ(geo_matrix_product_checked(&ab, &a, &b), 1);

  // The linear part of a product does not depend on the translations, so the 3x3 product of the
  // first nine elements must match the first nine of ab.
  double ra[9], rb[9], rab[9];
  for (int k = 0; k < 9; ++k) {
    ra[k] = a.m[k];
    rb[k] = b.m[k];
  }
  geo_rotation_product(rab, ra, rb);
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(rab[k], ab.m[k], 1e-6);
}

// The batched paths must give exactly the one-point formulas for any count,
// including the remainder that is done one at a time.
TEST(GeoMatrix, BatchedTransformEqualsScalarBitForBit) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> d(-1e5, 1e5);
  // The counts lie on both sides of multiples of four: 3, 4, 5 and 7, 8, 9. The last, 1001, is 250
  // full passes and one point left over; 0 must touch nothing.
  for (int n : {0, 1, 2, 3, 4, 5, 7, 8, 9, 1001}) {
    geo_matrix_s m = RandomMatrix(rng);
    std::vector<geo_point_s> pts(n), vecs(n);
    for (auto& p : pts) p = geo_point_s(d(rng), d(rng), d(rng));
    vecs = pts;
    // The expected results must be ready before the batched calls, which overwrite pts and vecs in
    // place.
    std::vector<geo_point_s> want_p(n), want_v(n);
    for (int i = 0; i < n; ++i) {
      geo_transform_point(&want_p[i], &pts[i], &m);
      // Vectors leave out the translation in elements 9 to 11. The terms are added from left to
      // right, and that order matters because another one could round differently and break the
      // byte comparison.
      const double* a = m.m;
      const geo_point_s& v = vecs[i];
      want_v[i] = geo_point_s(a[0] * v.x + a[3] * v.y + a[6] * v.z, a[1] * v.x + a[4] * v.y + a[7] * v.z,
                              a[2] * v.x + a[5] * v.y + a[8] * v.z);
    }
    geo_transform_points_by_matrix(n, pts.data(), &m);
    geo_transform_vectors_by_matrix(n, vecs.data(), &m);
    for (int i = 0; i < n; ++i) {
      // Comparing bytes is stricter than ==, which would accept 0.0 for -0.0.
      EXPECT_EQ(std::memcmp(&pts[i], &want_p[i], sizeof(geo_point_s)), 0) << "point " << i << " of " << n;
      EXPECT_EQ(std::memcmp(&vecs[i], &want_v[i], sizeof(geo_point_s)), 0) << "vector " << i << " of " << n;
    }
  }
}

TEST(GeoMatrix, DevelopCylinderPoints) {
  std::vector<geo_point_s> pts = {{5, 0, 10}, {5, 10, 0}, {1, -3, 4}, {0, 0, 0}, {2, 7, -1}};
  std::vector<geo_point_s> want = pts;
  // The radius and angle are both taken from the old y and z before the point is replaced. For (5,
  // 10, 0) the radius is 10 and the angle pi/2, giving (5, 15.708, 10); the origin stays put
  // because atan2(0, 0) is 0.
  for (auto& p : want) {
    double r = std::sqrt(p.y * p.y + p.z * p.z);
    double ang = std::atan2(p.y, p.z);
    p = geo_point_s(p.x, r * ang, r);
  }
  geo_develop_cylinder_points(static_cast<int>(pts.size()), pts.data());
  ExpectPoint(pts[0], 5, 0, 10);
  ExpectPoint(pts[1], 5, 10 * kPi / 2, 10);
  ExpectPoint(pts[3], 0, 0, 0, 0);
  for (size_t i = 0; i < pts.size(); ++i) EXPECT_EQ(std::memcmp(&pts[i], &want[i], sizeof(geo_point_s)), 0) << i;
}

TEST(GeoMatrix, SystemsOfThreePoints) {
  // The axes are parallel to the global ones, while X lies 1000 and Y 300 from O. These distances
  // must not scale the result: p maps to p - O = (50, 60, 10).
  const geo_point_s O(100, 200, 300), X(1100, 200, 300), Y(100, 500, 300);
  geo_matrix_s to_local, to_global, both;
  ASSERT_EQ(geo_matrix_to_local_of_points(O, X, Y, &to_local), 1);
  ASSERT_EQ(geo_matrix_to_global_of_points(O, X, Y, &to_global), 1);
  geo_point_s p(150, 260, 310), q;
  geo_transform_point(&q, &p, &to_local);
  ExpectPoint(q, 50, 60, 10);
  // Going to local and then back to global must cancel out, translation included.
  geo_matrix_product(&both, &to_global, &to_local);
  geo_matrix_s id;
  geo_matrix_identity(&id);
  EXPECT_EQ(geo_matrix_equal(&both, &id, 1e-9), 1);
  ASSERT_EQ(geo_matrix_to_local_of_points_2(O, X, Y, &both), 1);
  // The comparison is strictly less than, so a tolerance of zero would reject even identical
  // matrices.
  EXPECT_EQ(geo_matrix_equal(&both, &to_local, 0.0 + 1e-15), 1);

  // Collinear points fail.
  EXPECT_EQ(geo_matrix_to_local_of_points(O, X, geo_point_s(2100, 200, 300), &both), 0);
  // X equal to O leaves no direction for the x axis.
  EXPECT_EQ(geo_matrix_to_global_of_points(O, O, Y, &both), 0);
}

TEST(GeoMatrix, BetweenSystems) {
  // System 2 is system 1 turned a quarter turn about z and shifted.
  const geo_point_s O1(0, 0, 0), X1(10, 0, 0), Y1(0, 10, 0);
  // The x axis of system 2 points along global +y and its y axis along global -x. So (3, 0, 7)
  // lands 3 further along y from (100, 50, 0), at (100, 53, 7).
  const geo_point_s O2(100, 50, 0), X2(100, 60, 0), Y2(90, 50, 0);
  geo_matrix_s m;
  ASSERT_EQ(geo_matrix_between_systems(&O1, &X1, &Y1, &O2, &X2, &Y2, &m), 1);
  geo_point_s p(3, 0, 7), q;
  geo_transform_point(&q, &p, &m);
  ExpectPoint(q, 100, 53, 7);
  // X1 stands in for Y1 too, so system 1 is degenerate; that alone must fail the call although
  // system 2 is sound.
  EXPECT_EQ(geo_matrix_between_systems(&O1, &X1, &X1, &O2, &X2, &Y2, &m), 0);

  // A to B: a point with coordinates (1, 2, 3) in system 2 has coordinates
  // ... in system 1 (global here).
  geo_matrix_s ab, ab2;
  // The target system comes first in the argument list, so these calls go from system 2 to system
  // 1. Coordinates (1, 2, 3) give x = 100 - 2, y = 50 + 1 and z = 3.
  ASSERT_EQ(geo_matrix_between_unit_systems(&O1, &X1, &Y1, &O2, &X2, &Y2, &ab), 1);
  EXPECT_EQ(geo_matrix_between_point_systems(&O1, &X1, &Y1, &O2, &X2, &Y2, &ab2), 1);
  geo_point_s a(1, 2, 3);
  geo_transform_point(&q, &a, &ab);
  ExpectPoint(q, 98, 51, 3);
  geo_transform_point(&q, &a, &ab2);
  ExpectPoint(q, 98, 51, 3);
  EXPECT_EQ(geo_matrix_between_unit_systems(&O1, &X1, &Y1, &O2, &O2, &Y2, &ab), 0);
}

TEST(GeoMatrix, PlaneMatrixFromPointsDegenerate) {
  const geo_point_s O(1, 2, 3), Y(1, 50, 3);
  geo_matrix_s m;
  EXPECT_EQ(geo_plane_matrix_from_points(&O, &O, &Y, &m), 1);
  // ex stays the zero vector; nothing turns into NaN.
  EXPECT_EQ(m.m[0], 0.0);
  EXPECT_EQ(m.m[3], 0.0);
  EXPECT_EQ(m.m[6], 0.0);
  for (double v : m.m) EXPECT_TRUE(std::isfinite(v));
}

TEST(GeoMatrix, UnitAxesAndAxisPoints) {
  // Y is deliberately not at a right angle to X. It is scaled to (0.6, 0.8, 0) but not squared, so
  // the cross product uz has length 0.8, the sine of the angle, and is left at that.
  geo_point_s O(0, 0, 0), X(5, 0, 0), Y(3, 4, 0), ux, uy, uz;
  EXPECT_EQ(geo_unit_axes(&O, &X, &Y, &ux, &uy, &uz), 1);
  ExpectPoint(ux, 1, 0, 0);
  ExpectPoint(uy, 0.6, 0.8, 0);
  ExpectPoint(uz, 0, 0, 0.8);
  // The call fails on an x axis this short, yet ux is still written, with the unscaled difference.
  geo_point_s shortX(0.005, 0, 0);
  EXPECT_EQ(geo_unit_axes(&O, &shortX, &Y, &ux, &uy, &uz), 0);
  ExpectPoint(ux, 0.005, 0, 0);

  geo_point_s Z;
  // Unlike the unit axes above, this call squares Y against X, turning (3, 4, 0) into (0, 1, 0). X
  // and Y are overwritten, so they are set again before each later case.
  EXPECT_EQ(geo_unit_axis_points(&O, &X, &Y, &Z), 1);
  ExpectPoint(X, 1, 0, 0);
  ExpectPoint(Y, 0, 1, 0);
  ExpectPoint(Z, 0, 0, 1);

  // Y on the line O-X: retried with Y moved by O - X, which stays on the line.
  X = geo_point_s(5, 0, 0);
  Y = geo_point_s(9, 0, 0);
  EXPECT_EQ(geo_unit_axis_points(&O, &X, &Y, &Z), 0);
  EXPECT_TRUE(std::isfinite(Y.x));

  // The third axis is x cross y: (1, 0, 0) cross (0, 0, 1) is (0, -1, 0), which the length 1000
  // stretches to (0, -1000, 0).
  X = geo_point_s(5, 0, 0);
  Y = geo_point_s(0, 0, 7);
  EXPECT_EQ(geo_axis_points(&O, &X, &Y, &Z, 1000), 1);
  ExpectPoint(X, 1000, 0, 0);
  ExpectPoint(Y, 0, 0, 1000);
  ExpectPoint(Z, 0, -1000, 0);
  // Comparisons with NaN are false, so a plain test for a length being too small would let this
  // point through.
  geo_point_s nanX(std::nan(""), 0, 0);
  EXPECT_EQ(geo_axis_points(&O, &nanX, &Y, &Z, 1000), 0);
}

TEST(GeoMatrix, AnglesAndCollinearity) {
  geo_point_s a(1, 0, 0), b(0, 2, 0), tiny(0.001, 0, 0);
  EXPECT_NEAR(geo_vector_angle(&a, &b), kPi / 2, 1e-12);
  EXPECT_EQ(geo_vector_angle(&a, &tiny), 0.0);
  EXPECT_EQ(geo_vector_angle(&a, &a), 0.0);  // cosine clamped, no NaN

  const geo_point_s P1(0, 0, 0), P2(1000, 0, 0);
  struct Case {
    double deg;
    int want;
  };
  // Directions near 0 and near 180 degrees both count as collinear; the limit lies between 0.1 and
  // 1 degree.
  for (const Case& c : {Case{0.1, 0}, Case{179.9, 0}, Case{1.0, 1}, Case{90, 1}, Case{0.0, 0}}) {
    double r = c.deg * kPi / 180.0;
    geo_point_s P3(1000 * std::cos(r), 1000 * std::sin(r), 0);
    EXPECT_EQ(geo_points_not_collinear(&P1, &P2, &P3), c.want) << c.deg;
  }
  EXPECT_EQ(geo_dot_product(1, 2, 3, 4, 5, 6), 32.0);
  double x = 1, y = 2;
  geo_swap_doubles(&x, &y);
  EXPECT_EQ(x, 2.0);
  EXPECT_EQ(y, 1.0);
}

// This rotation turns clockwise and adds the centre after turning about the
// origin; geometry::RotatePointsXY is the counter-clockwise turn about a centre.
TEST(GeoMatrix, RotatePointsXyTurnsClockwise) {
  geo_point_s src[2] = {{1, 0, 5}, {0, 2, 6}};
  // The 9s show that z is left alone: the source has 5 and 6 there, and neither may arrive.
  geo_point_s dst[2] = {{9, 9, 9}, {9, 9, 9}};
  EXPECT_EQ(geo_rotate_points_xy(10, 20, kPi / 2, 2, src, dst), 1);
  // Clockwise by a quarter, (1, 0) goes to (0, -1) and (0, 2) to (2, 0); adding the centre gives
  // (10, 19) and (12, 20).
  ExpectPoint(dst[0], 10, 19, 9);
  ExpectPoint(dst[1], 12, 20, 9);
}

TEST(GeoMatrix, BendPoints) {
  geo_point_s pts[3] = {{0, 0, 10}, {10, 0, 10}, {30, 0, 10}};
  // Starts at a value that no check below expects, so a call that left it unwritten would show.
  int index = 7;
  geo_bend_points(3, pts, 1.0, 1.0, 0.0, 0.0, 0, &index);
  EXPECT_EQ(index, 1);
  ExpectPoint(pts[0], 0, 0, 10);
  ExpectPoint(pts[1], -10, 0, 10);
  // A zero radius would divide by zero: the points are left alone.
  geo_point_s one[2] = {{1, 2, 3}, {4, 5, 6}};
  // The index still holds 1 from the first call, so -1 proves that it is reported even when no
  // point moves.
  geo_bend_points(2, one, 0.0, 1.0, 0.0, 0.0, 1, &index);
  EXPECT_EQ(index, -1);
  ExpectPoint(one[0], 1, 2, 3);
  geo_bend_points(1, one, 1.0, 1.0, 0.0, 0.0, 1, &index);  // a single point reads no second one
  EXPECT_EQ(index, -1);
}

}  // namespace
