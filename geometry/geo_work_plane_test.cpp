// The work-plane transformation: stored pair, round trips and coordinate arrays.
#include "geometry/geo_work_plane.h"

#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/geo_checks_for_tests.h"

namespace {

// X and Y lie 1000 from the origin, yet the matrix must be the identity: the points give
// directions only, and their distances do not scale anything.
TEST(GeoWorkPlane, GlobalAxesStoreTheIdentity) {
  const geo_point_s O(0, 0, 0), X(1000, 0, 0), Y(0, 1000, 0);
  geo_set_plane_transformation(&O, &X, &Y);
  geo_matrix_s id;
  geo_matrix_identity(&id);
  EXPECT_EQ(geo_matrix_equal(&geo_current_plane_transform().forward, &id, 1e-15), 1);
  EXPECT_EQ(geo_matrix_equal(&geo_current_plane_transform().inverse, &id, 1e-15), 1);
}

// The new x axis points along old +y and the new y axis along old -x. Point (100, 500, 0) is (0,
// 500, 0) from the origin, which is 500 along the new x axis. The arrays then go back and forth
// through the same stored pair.
TEST(GeoWorkPlane, ForwardAndInverse) {
  const geo_point_s O(100, 0, 0), X(100, 1000, 0), Y(-900, 0, 0);
  geo_set_plane_transformation(&O, &X, &Y);
  geo_point_s p(100, 500, 0);
  geo_transform_points_to_plane(1, &p);
  ExpectPoint(p, 500, 0, 0);
  double x = p.x, y = p.y, z = p.z;
  geo_transform_xyz_from_plane(1, &x, &y, &z);
  ExpectPoint(geo_point_s(x, y, z), 100, 500, 0);
  geo_transform_xyz_to_plane(1, &x, &y, &z);
  ExpectPoint(geo_point_s(x, y, z), 500, 0, 0);
}

// The directions to X and Y are not perpendicular (their dot product is 140000). The stored
// inverse takes its rotation part from the transposed forward matrix, so the round trip only
// closes if the forward axes come out perpendicular and of unit length.
TEST(GeoWorkPlane, RandomRoundTripWithin1e9) {
  std::mt19937_64 rng(2024);
  std::uniform_real_distribution<double> d(-10000.0, 10000.0);
  const geo_point_s O(d(rng), d(rng), d(rng));
  const geo_point_s X(O.x + 3000, O.y + 1200, O.z - 800);
  const geo_point_s Y(O.x - 500, O.y + 2500, O.z + 1700);
  geo_set_plane_transformation(&O, &X, &Y);

  const int n = 10000;
  std::vector<geo_point_s> start(n);
  for (auto& p : start) p = geo_point_s(d(rng), d(rng), d(rng));
  // The transformation overwrites its input, so the starting points are kept for the comparison.
  std::vector<geo_point_s> pts = start;
  geo_transform_points_to_plane(n, pts.data());
  std::vector<double> xs(n), ys(n), zs(n);
  for (int i = 0; i < n; ++i) {
    xs[i] = pts[i].x;
    ys[i] = pts[i].y;
    zs[i] = pts[i].z;
  }
  geo_transform_xyz_from_plane(n, xs.data(), ys.data(), zs.data());
  double worst = 0;
  for (int i = 0; i < n; ++i) {
    worst = std::fmax(worst, std::fabs(xs[i] - start[i].x));
    worst = std::fmax(worst, std::fabs(ys[i] - start[i].y));
    worst = std::fmax(worst, std::fabs(zs[i] - start[i].z));
  }
  EXPECT_LE(worst, 1e-9);
  // The inverse matrix applied as a matrix gives the same.
  geo_transform_points_by_matrix(n, pts.data(), &geo_current_plane_transform().inverse);
  for (int i = 0; i < n; ++i) ExpectPoint(pts[i], start[i].x, start[i].y, start[i].z, 1e-9);
}

// With all three points equal there is no direction to build axes from. Only finite results are
// required, not particular values. The plane is process-wide and stays set afterwards, so a test
// that needs a certain plane has to set its own.
TEST(GeoWorkPlane, DegeneratePlaneGivesNoNaN) {
  const geo_point_s O(5, 5, 5);
  geo_set_plane_transformation(&O, &O, &O);
  geo_point_s p(1, 2, 3);
  geo_transform_points_to_plane(1, &p);
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

}  // namespace
