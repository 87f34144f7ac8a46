// Point in polygon: the code table, and random rings against Boost.Geometry.
#include "geometry/geo_point_in_polygon.h"

#include <cmath>
#include <random>
#include <vector>

// Boost.Geometry still includes headers that Boost itself has deprecated (boost/detail/no_exceptions_support.hpp),
// each of which prints a note on every compile: Boost's own affair, not a fault of this file.
#ifndef BOOST_ALLOW_DEPRECATED_HEADERS
#define BOOST_ALLOW_DEPRECATED_HEADERS
#endif
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <gtest/gtest.h>

namespace geo_point_in_polygon_test {

using geometry::PointInPolygon;
using geometry::PointInPolygonXY;
using geometry::PointPolygonRelationXY;

const geo_point_s kSquare[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};

TEST(GeoPointInPolygon, CodeTable) {
  struct Case {
    double x, y, tol;
    int code;
  };
  const Case cases[] = {
      {5, 5, 0, 0},         {15, 5, 0, 1},      {10, 5, 0, 2},     {10, 5, 0.1, 2},
      {10.05, 5, 0.1, 3},   {9.95, 5, 0.1, 2},  {10.05, 5, 0, 1},  {9.95, 5, 0, 0},
      {0, 0, 0.1, 2},       {10, 10, 0, 1},  // half-open: the top corner is outside without a band
      {0, 0, 0, 2},     {5, 0, 0.1, 2},    {5, 10, 0.1, 2},
      {5, 10.05, 0.1, 3},   {-0.05, 5, 0.1, 3}, {5, -0.05, -0.1, 3},  // |tolerance| counts
      {10.2, 5, 0.1, 1},    {10.05, 10.05, 0.1, 3},
  };
  for (const Case& c : cases) {
    const double p[2] = {c.x, c.y};
    EXPECT_EQ(PointPolygonRelationXY(p, 4, kSquare, c.tol), c.code) << c.x << "," << c.y << " tol " << c.tol;
  }
  const double p[2] = {5, 5};
  EXPECT_EQ(PointPolygonRelationXY(p, 2, kSquare, 0), 1);
  EXPECT_EQ(PointPolygonRelationXY(p, 4, nullptr, 0), 1);
}

TEST(GeoPointInPolygon, BandCountsAsInsideOnlyWithPositiveTolerance) {
  const double near_out[2] = {10.05, 5};
  EXPECT_TRUE(PointInPolygonXY(near_out, 4, kSquare, 0.1));
  EXPECT_FALSE(PointInPolygonXY(near_out, 4, kSquare, 0));
  EXPECT_FALSE(PointInPolygonXY(near_out, 4, kSquare, -0.1));  // code 3, tolerance not above 0
  const double on[2] = {10, 5};
  EXPECT_FALSE(PointInPolygonXY(on, 4, kSquare, 0));
  EXPECT_TRUE(PointInPolygonXY(on, 4, kSquare, 0.01));
}

// The band follows the edges themselves, also along a shallow edge.
TEST(GeoPointInPolygon, BandAlongShallowEdges) {
  const geo_point_s ring[4] = {{0, 0, 0}, {100, 1, 0}, {100, 50, 0}, {0, 50, 0}};
  // 50 beyond the end of the shallow edge, though 0.6 from its line.
  const double far_beyond[2] = {150, 0.9};
  EXPECT_EQ(PointPolygonRelationXY(far_beyond, 4, ring, 0.7), 1);
  EXPECT_FALSE(PointInPolygonXY(far_beyond, 4, ring, 0.7));
  // 0.08 below the edge near its start, lower than the edge's lowest point.
  const double beside[2] = {3, -0.05};
  EXPECT_EQ(PointPolygonRelationXY(beside, 4, ring, 0.1), 3);
  EXPECT_TRUE(PointInPolygonXY(beside, 4, ring, 0.1));
}

TEST(GeoPointInPolygon, RepeatedClosingVertexGivesTheSameCodes) {
  const geo_point_s closed[5] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
  for (double x : {-1.0, 0.0, 0.05, 5.0, 9.95, 10.0, 10.05, 11.0})
    for (double y : {-0.05, 0.0, 5.0, 10.0, 10.05}) {
      const double p[2] = {x, y};
      EXPECT_EQ(PointPolygonRelationXY(p, 5, closed, 0.1), PointPolygonRelationXY(p, 4, kSquare, 0.1)) << x << "," << y;
    }
}

TEST(GeoPointInPolygon, InThePolygonsOwnPlane) {
  // The square stood up in the plane x = 7 (y and z span it).
  const std::vector<geo_point_s> wall = {{7, 0, 0}, {7, 10, 0}, {7, 10, 10}, {7, 0, 10}};
  const geo_point_s in(100, 5, 5), out(7, 5, 11), band(7, 5, 10.05);
  EXPECT_TRUE(PointInPolygon(&in, wall, 0.01));  // distance from the plane plays no part
  EXPECT_FALSE(PointInPolygon(&out, wall, 0.01));
  EXPECT_TRUE(PointInPolygon(&band, wall, 0.1));
  EXPECT_FALSE(PointInPolygon(&band, wall, 0));
  const geo_point_s line[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  EXPECT_FALSE(PointInPolygon(&in, 3, line, 0.01));
}

namespace bg = boost::geometry;
typedef bg::model::d2::point_xy<double> BPoint;
typedef bg::model::polygon<BPoint> BPolygon;

// Convex rings (points on a circle) and concave ones (stars), in both turning senses.
std::vector<geo_point_s> RandomRing(std::mt19937_64& rng, bool concave, bool clockwise) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const int n = 3 + static_cast<int>(u(rng) * 12);
  std::vector<double> angles(n);
  for (int i = 0; i < n; ++i) angles[i] = (i + 0.8 * u(rng)) * 2 * M_PI / n;
  std::vector<geo_point_s> ring;
  for (int i = 0; i < n; ++i) {
    double r = concave ? (i % 2 ? 20 + 60 * u(rng) : 100) : 100;
    ring.push_back(geo_point_s(r * std::cos(angles[i]), r * std::sin(angles[i]), 0));
  }
  if (clockwise) std::reverse(ring.begin(), ring.end());
  return ring;
}

double BoundaryDistance(const std::vector<geo_point_s>& ring, double x, double y) {
  double best = 1e300;
  for (size_t i = 0; i < ring.size(); ++i) {
    const geo_point_s& a = ring[i];
    const geo_point_s& b = ring[(i + 1) % ring.size()];
    double dx = b.x - a.x, dy = b.y - a.y;
    double t = ((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy);
    t = std::fmax(0, std::fmin(1, t));
    best = std::fmin(best, std::hypot(a.x + t * dx - x, a.y + t * dy - y));
  }
  return best;
}

TEST(GeoPointInPolygon, AgreesWithBoostGeometryOnRandomRings) {
  std::mt19937_64 rng(99);
  std::uniform_real_distribution<double> coord(-120, 120);
  std::uniform_real_distribution<double> u(0, 1);
  int far_checked = 0, band_checked = 0;
  for (int k = 0; k < 400; ++k) {
    const bool concave = k % 2, clockwise = (k / 2) % 2;
    std::vector<geo_point_s> ring = RandomRing(rng, concave, clockwise);
    BPolygon poly;
    for (const geo_point_s& p : ring) bg::append(poly.outer(), BPoint(p.x, p.y));
    bg::correct(poly);  // Boost's own orientation and closing
    const double tol = 0.5;
    for (int j = 0; j < 50; ++j) {
      double x = coord(rng), y = coord(rng);
      if (j % 5 == 0) {
        // A point close to an edge, to exercise the band.
        const geo_point_s& a = ring[j % ring.size()];
        const geo_point_s& b = ring[(j + 1) % ring.size()];
        double t = u(rng);
        x = a.x + t * (b.x - a.x) + (u(rng) - 0.5) * 0.6;
        y = a.y + t * (b.y - a.y) + (u(rng) - 0.5) * 0.6;
      }
      const double p[2] = {x, y};
      const bool inside = bg::within(BPoint(x, y), poly);
      const double dist = BoundaryDistance(ring, x, y);
      const int code0 = PointPolygonRelationXY(p, static_cast<int>(ring.size()), ring.data(), 0);
      if (dist > 1e-9) {
        EXPECT_EQ(code0, inside ? 0 : 1) << k << " " << x << "," << y;
      }
      const int code = PointPolygonRelationXY(p, static_cast<int>(ring.size()), ring.data(), tol);
      if (dist > 3 * tol) {
        // The band reaches at most tol beyond a vertex box or an edge's line.
        EXPECT_EQ(code, inside ? 0 : 1) << k << " " << x << "," << y;
        ++far_checked;
      } else if (dist < tol / 2) {
        // In the band; a level edge at P's height is left out of the winding
        // number, so 2 and 3 may trade places there.
        EXPECT_TRUE(code == 2 || code == 3) << k << " " << x << "," << y << " code " << code;
        EXPECT_TRUE(PointInPolygonXY(p, static_cast<int>(ring.size()), ring.data(), tol));
        ++band_checked;
      }
    }
  }
  EXPECT_GT(far_checked, 10000);
  EXPECT_GT(band_checked, 500);
}

}  // namespace
