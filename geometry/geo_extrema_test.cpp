// Extrema boxes: merging, tests with tolerances, relation codes, rays and planes.
#include "geometry/geo_extrema.h"

#include <cfloat>
#include <cmath>

#include <gtest/gtest.h>

namespace {

// Checks the extrema box functions on small boxes whose answers can be worked out by hand. A local
// helper builds the boxes from the minimum corner and then the maximum corner, and a second one
// compares two boxes coordinate by coordinate. The first test carries one box through a chain of
// merges and growths, so each step there starts from the result of the step before. The other
// tests keep their boxes mostly fixed and probe limits from both sides: just within a tolerance
// and just beyond it, on a face and off it.
geo_extrema_s Box(double x0, double y0, double z0, double x1, double y1, double z1) {
  return geo_extrema_s{x0, y0, z0, x1, y1, z1};
}

// The comparison is exact, so expected values must be ones the arithmetic reaches without
// rounding. EXPECT rather than ASSERT lets one run report every coordinate that differs.
void ExpectBox(const geo_extrema_s& b, const geo_extrema_s& w) {
  EXPECT_EQ(b.xmin, w.xmin);
  EXPECT_EQ(b.ymin, w.ymin);
  EXPECT_EQ(b.zmin, w.zmin);
  EXPECT_EQ(b.xmax, w.xmax);
  EXPECT_EQ(b.ymax, w.ymax);
  EXPECT_EQ(b.zmax, w.zmax);
}

TEST(GeoExtrema, EmptyMergeGrow) {
  geo_extrema_s e;
  EXPECT_EQ(geo_extrema_init(&e), 1);
  // An empty box is turned inside out, with minimum above maximum, so the first box merged into it
  // supplies all the bounds.
  EXPECT_EQ(e.xmin, DBL_MAX);
  EXPECT_EQ(e.zmax, -DBL_MAX);
  EXPECT_EQ(geo_extrema_is_valid(&e), 0);
  const geo_extrema_s b = Box(0, 1, 2, 3, 4, 5);
  geo_extrema_s m = e;
  EXPECT_EQ(geo_extrema_merge(&b, &m), 1);
  ExpectBox(m, b);
  geo_extrema_s empty;
  geo_extrema_init(&empty);
  EXPECT_EQ(geo_extrema_merge(&empty, &m), 1);
  ExpectBox(m, b);
  // A null source counts as nothing to merge and succeeds, while a null destination fails.
  EXPECT_EQ(geo_extrema_merge(nullptr, &m), 1);
  EXPECT_EQ(geo_extrema_merge(&b, nullptr), 0);
  // This call returns the box itself, not a status. x = -1 lowers xmin from 0, y = 10 raises ymax
  // from 4, and z = 3 already lies within 2 to 5.
  EXPECT_EQ(geo_extrema_add_point(&m, -1, 10, 3), &m);
  ExpectBox(m, Box(-1, 1, 2, 3, 10, 5));
  EXPECT_EQ(geo_extrema_grow(&m, 1), 1);
  ExpectBox(m, Box(-2, 0, 1, 4, 11, 6));
  const geo_point_s v(1, 2, 3);
  // Each axis grows on both sides by its own component: z by 3, so 1 to 6 becomes -2 to 9.
  EXPECT_EQ(geo_extrema_grow_vector(&m, &v), 1);
  ExpectBox(m, Box(-3, -2, -2, 5, 13, 9));
  EXPECT_EQ(geo_extrema_is_valid(&m), 1);
  // A box without thickness in y and z is still valid, and a coordinate exactly at the limit is
  // accepted.
  geo_extrema_s edge = Box(-1e11, 0, 0, 1e11, 0, 0);
  EXPECT_EQ(geo_extrema_is_valid(&edge), 1);
  edge.xmax = 1.0000001e11;
  EXPECT_EQ(geo_extrema_is_valid(&edge), 0);
  edge.xmax = NAN;
  EXPECT_EQ(geo_extrema_is_valid(&edge), 0);
  EXPECT_EQ(geo_extrema_limit(), 1e11);
}

TEST(GeoExtrema, IntersectionOverlapInside) {
  const geo_extrema_s a = Box(0, 0, 0, 10, 10, 10), touch = Box(10, 0, 0, 20, 10, 10), apart = Box(11, 0, 0, 20, 10, 10);
  geo_extrema_s out;
  // The start value -1 is neither answer, so the checks show that the call wrote the flag.
  int nonempty = -1;
  EXPECT_EQ(geo_extrema_intersection(&out, &a, &touch, &nonempty), 1);
  EXPECT_EQ(nonempty, 1);
  ExpectBox(out, Box(10, 0, 0, 10, 10, 10));  // flat
  // The return value reports that the call worked, not that the boxes meet. Without a common part
  // the flag is 0 and the output is an empty box.
  EXPECT_EQ(geo_extrema_intersection(&out, &a, &apart, &nonempty), 1);
  EXPECT_EQ(nonempty, 0);
  EXPECT_EQ(out.xmin, DBL_MAX);
  EXPECT_EQ(geo_extrema_overlap(&a, &touch), 1);
  EXPECT_EQ(geo_extrema_overlap(&a, &apart), 0);
  // The gap from x = 10 to x = 11 is 1, so a tolerance of exactly 1 closes it and 0.99 does not.
  EXPECT_EQ(geo_extrema_overlap_tol(&a, &apart, 1.0), 1);
  EXPECT_EQ(geo_extrema_overlap_tol(&a, &apart, 0.99), 0);
  EXPECT_EQ(geo_extrema_overlap(&a, nullptr), 0);
  const geo_extrema_s in = Box(1, 1, 1, 9, 9, 9), same = a;
  EXPECT_EQ(geo_extrema_inside(&in, &a), 1);
  EXPECT_EQ(geo_extrema_inside(&same, &a), 1);        // strict, but widened by 0.01
  EXPECT_EQ(geo_extrema_inside_tol(&same, &a, 0), 0);  // strict
  EXPECT_EQ(geo_extrema_inside(&a, &in), 0);
  // Projected along z: z is ignored.
  const geo_extrema_s high = Box(1, 1, 50, 9, 9, 60);
  // The second direction runs mainly along x, so z still counts and the ranges 0 to 10 and 50 to
  // 60 keep the boxes apart.
  const geo_point_s down(0, 0, -1), along_x(5, 1, 1);
  EXPECT_EQ(geo_extrema_overlap_projected(&a, &high, 0, &down), 1);
  EXPECT_EQ(geo_extrema_overlap_projected(&a, &high, 0, &along_x), 0);
  EXPECT_EQ(geo_extrema_inside_projected(&high, &a, 0, &down), 1);
  EXPECT_EQ(geo_extrema_inside_projected(&high, &a, 0, nullptr), 0);
}

TEST(GeoExtrema, RelationCodes) {
  const geo_extrema_s a = Box(0, 0, 0, 10, 10, 10);
  struct Case {
    geo_extrema_s b;
    double tol;
    int code;
  };
  // Equal boxes would fit code 4 as well as code 5; the first row fixes that 4 wins.
  const Case cases[] = {
      {Box(0, 0, 0, 10, 10, 10), 0.01, 4},    // itself: first inside second
      {Box(10, 0, 0, 20, 10, 10), 0.1, 2},    // shared face: touching
      {Box(10.05, 0, 0, 20, 10, 10), 0.1, 2}, // gap within the tolerance
      {Box(10.2, 0, 0, 20, 10, 10), 0.1, 1},  // apart
      {Box(5, 5, 5, 15, 15, 15), 0.1, 3},     // overlapping
      {Box(-1, -1, -1, 11, 11, 11), 0.1, 4},  // a inside b
      {Box(1, 1, 1, 9, 9, 9), 0.1, 5},        // b inside a
  };
  // The xmin printed on failure identifies the row, since it differs in every case.
  for (const Case& c : cases) EXPECT_EQ(geo_extrema_relation(&a, &c.b, c.tol), c.code) << c.b.xmin;
  EXPECT_EQ(geo_extrema_relation(&a, nullptr, 0.1), -1);
  const geo_point_s down(0, 0, 1);
  // These boxes start 40 above the first one, so only their x and y ranges can produce codes 2 to
  // 5.
  const geo_extrema_s high = Box(2, 2, 50, 8, 8, 60), beside = Box(10, 0, 50, 20, 10, 60),
                      far = Box(30, 0, 50, 40, 10, 60), cross = Box(5, 5, 50, 15, 15, 60);
  EXPECT_EQ(geo_extrema_relation_projected(&high, &a, 0.1, &down), 4);
  EXPECT_EQ(geo_extrema_relation_projected(&a, &high, 0.1, &down), 5);
  EXPECT_EQ(geo_extrema_relation_projected(&a, &beside, 0.1, &down), 2);
  EXPECT_EQ(geo_extrema_relation_projected(&a, &far, 0.1, &down), 1);
  EXPECT_EQ(geo_extrema_relation_projected(&a, &cross, 0.1, &down), 3);
  EXPECT_EQ(geo_extrema_relation_projected(nullptr, &cross, 0.1, &down), -1);
}

TEST(GeoExtrema, EqualityDiagonalAndPoints) {
  // The default tolerance lies between the two cases: a difference of 0.49 still counts as equal,
  // 0.5 does not.
  const geo_extrema_s a = Box(0, 0, 0, 10, 10, 10), b = Box(0.4, 0, 0, 10, 10, 10.49), c = Box(0.5, 0, 0, 10, 10, 10);
  EXPECT_EQ(geo_extrema_equal(&a, &b), 1);
  EXPECT_EQ(geo_extrema_equal(&a, &c), 0);
  EXPECT_EQ(geo_extrema_equal_tol(&a, &b, 0.1), 0);
  // The diagonal is sqrt(9 + 16 + 144) = 13, and a limit equal to it still passes.
  const geo_extrema_s cube = Box(0, 0, 0, 3, 4, 12);
  EXPECT_EQ(geo_extrema_diagonal_within(&cube, 13), 1);
  EXPECT_EQ(geo_extrema_diagonal_within(&cube, 12.99), 0);
  const geo_point_s on_face(10, 5, 5), inside(5, 5, 5);
  EXPECT_EQ(geo_point_in_extrema(&on_face, &a, 0), 0);  // strict
  EXPECT_EQ(geo_point_in_extrema(&on_face, &a, 0.01), 1);
  EXPECT_EQ(geo_point_in_extrema(&inside, &a, 0), 1);
  const double p2[2] = {5, 5}, q2[2] = {5, 10};
  EXPECT_EQ(geo_point2d_in_extrema(p2, &a, 0), 1);
  EXPECT_EQ(geo_point2d_in_extrema(q2, &a, 0), 0);
  geo_point_s centre;
  EXPECT_EQ(geo_extrema_center(&cube, &centre), 1);
  EXPECT_EQ(centre.x, 1.5);
  EXPECT_EQ(centre.z, 6.0);
}

TEST(GeoExtrema, CornerOrders) {
  const geo_extrema_s b = Box(0, 0, 0, 1, 2, 3);
  geo_point_s c[8];
  ASSERT_EQ(geo_extrema_corners(&b, c), 1);
  // Corners i and i + 4 are diagonally opposite: 1 is (1, 0, 0) and 5 is (0, 2, 3). The unequal
  // sides 1, 2 and 3 would expose swapped axes.
  const double want[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 3}, {1, 2, 3}, {0, 2, 3}, {1, 0, 3}, {1, 2, 0}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(c[i].x, want[i][0]) << i;
    EXPECT_EQ(c[i].y, want[i][1]) << i;
    EXPECT_EQ(c[i].z, want[i][2]) << i;
  }
  const geo_point_s lo(0, 0, 0), hi(1, 2, 3);
  geo_point_s x[8];
  geo_extrema_corners_x_fastest(&lo, &hi, x);
  // Here the index bits choose the maximum for x, y and z in turn: 5 is 1 + 4, so x and z are at
  // their maximum, giving (1, 0, 3).
  const double wantx[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {1, 2, 0}, {0, 0, 3}, {1, 0, 3}, {0, 2, 3}, {1, 2, 3}};
  const tools::Array<geo_point_s> arr = geo_extrema_corner_array(&lo, &hi);
  ASSERT_EQ(arr.GetSize(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(arr[i].x, wantx[i][0]) << i;
    EXPECT_EQ(arr[i].y, wantx[i][1]) << i;
    EXPECT_EQ(arr[i].z, wantx[i][2]) << i;
    EXPECT_EQ(x[i].x, wantx[i][0]) << i;
    EXPECT_EQ(x[i].y, wantx[i][1]) << i;
    EXPECT_EQ(x[i].z, wantx[i][2]) << i;
  }
}

TEST(GeoExtrema, RaysSegmentsAndPlanes) {
  const geo_extrema_s a = Box(0, 0, 0, 10, 10, 10);
  geo_point_s hit;
  const geo_point_s in(5, 5, 5), any(1, 2, 3);
  // An origin inside the box is itself the hit; the point where the ray leaves would have a larger
  // x.
  EXPECT_EQ(geo_ray_hits_extrema(&in, &any, &a, &hit), 1);
  EXPECT_EQ(hit.x, 5.0);
  const geo_point_s left(-10, 5, 5), plus_x(1, 0, 0), minus_x(-1, 0, 0);
  EXPECT_EQ(geo_ray_hits_extrema(&left, &plus_x, &a, &hit), 1);
  EXPECT_EQ(hit.x, 0.0);
  EXPECT_EQ(hit.y, 5.0);
  EXPECT_EQ(geo_ray_hits_extrema(&left, &minus_x, &a, &hit), 0);
  // This ray reaches y = 10 at x = -3.33, and by x = 0 it is already at y = 20.
  const geo_point_s corner(-10, -10, 5), diag(1, 3, 0);
  EXPECT_EQ(geo_ray_hits_extrema(&corner, &diag, &a, &hit), 0);  // passes beside
  // y = 0 is crossed at t = 8.33, where x is still -1.67; x = 0 follows at t = 10, where y = -10 +
  // 12 = 2.
  const geo_point_s diag2(1, 1.2, 0);
  EXPECT_EQ(geo_ray_hits_extrema(&corner, &diag2, &a, &hit), 1);
  // The x plane is the farther candidate: entry through the face x = 0.
  EXPECT_EQ(hit.x, 0.0);
  EXPECT_NEAR(hit.y, 2.0, 1e-12);
  EXPECT_EQ(hit.z, 5.0);

  const geo_point_s s_end(-1, 5, 5), s_far(20, 5, 5);
  EXPECT_EQ(geo_segment_hits_extrema(&left, &s_end, &a), 0);  // stops short
  EXPECT_EQ(geo_segment_hits_extrema(&left, &s_far, &a), 1);
  const geo_point_s s_touch(0, 5, 5);
  EXPECT_EQ(geo_segment_hits_extrema(&left, &s_touch, &a), 1);

  const geo_point_s nz(0, 0, 1), mid(0, 0, 5), top(0, 0, 10), above(0, 0, 11);
  EXPECT_EQ(geo_plane_crosses_extrema(&a, &nz, &mid), 1);
  EXPECT_EQ(geo_plane_crosses_extrema(&a, &nz, &above), 0);
  EXPECT_EQ(geo_plane_crosses_extrema(&a, &nz, &top), 1);  // corners on the plane count
}

TEST(GeoExtrema, TransformAndFlatten) {
  geo_extrema_s b = Box(0, 0, 0, 10, 20, 30);
  geo_matrix_s m;
  geo_matrix_zero(&m);
  // Quarter turn about z, then shift.
  m.m[1] = 1;
  m.m[3] = -1;
  m.m[8] = 1;
  m.m[9] = 100;
  // The matrix maps x to 100 - y and y to the old x. The old y range 0 to 20 therefore becomes x
  // from 80 to 100, its ends changing places.
  EXPECT_EQ(geo_extrema_transform(&m, &b), 1);
  ExpectBox(b, Box(80, 0, 0, 100, 10, 30));

  geometry::ContourVertex_s r[3] = {};
  r[0].p = geo_point_s(0, 0, 5);
  r[1].p = geo_point_s(1, 0, 5.05);
  r[2].p = geo_point_s(2, 0, 4.95);
  // tol 20 is out of range and means 0.1
  EXPECT_EQ(geo_flatten_contour_z(3, 20, r), 1);
  EXPECT_EQ(r[1].p.z, 5.0);
  EXPECT_EQ(r[2].p.z, 5.0);
  // Now 0.2 away from the first vertex, this one exceeds 0.1; the call fails and leaves the value
  // alone.
  r[2].p.z = 5.2;
  EXPECT_EQ(geo_flatten_contour_z(3, 20, r), 0);
  EXPECT_EQ(r[2].p.z, 5.2);
  // Tolerance 5 is taken as given, since x differs by up to 2. The result is the first vertex's x,
  // 0, not the mean 1.
  EXPECT_EQ(geo_flatten_contour_x(3, 5, r), 1);
  EXPECT_EQ(r[2].p.x, 0.0);
  EXPECT_EQ(geo_flatten_contour_y(3, 0, r), 1);
}

}  // namespace
