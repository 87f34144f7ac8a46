// Distances between hostsim's convex-piece solids: points, segments and solids, apart, touching and overlapping.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "hostsim/solid.h"

namespace hostsim {
namespace {

// The box lo..hi as one piece.
ConvexPiece box_piece(Vec lo, Vec hi) {
  return {{plane_through(lo, {-1, 0, 0}), plane_through(lo, {0, -1, 0}), plane_through(lo, {0, 0, -1}),
           plane_through(hi, {1, 0, 0}), plane_through(hi, {0, 1, 0}), plane_through(hi, {0, 0, 1})}};
}

Solid box(Vec lo, Vec hi) {
  return {{box_piece(lo, hi)}};
}

// A box turned 45 degrees about z: a square of side 10 * sqrt(2) standing on its corner, centred at c.
Solid diamond(Vec c) {
  Solid s;
  ConvexPiece p;
  for (Vec n : {Vec(1, 1, 0), Vec(-1, 1, 0), Vec(1, -1, 0), Vec(-1, -1, 0)})
    p.planes.push_back(plane_through(c + unit(n) * (10 / std::sqrt(2.0)), n));
  p.planes.push_back(plane_through(c + Vec(0, 0, 5), {0, 0, 1}));
  p.planes.push_back(plane_through(c - Vec(0, 0, 5), {0, 0, -1}));
  s.pieces.push_back(p);
  return s;
}

TEST(SolidDistance, PointsToABoxAreMeasuredToItsFacesEdgesAndCorners) {
  const Solid b = box({0, 0, 0}, {10, 20, 30});
  struct Case {
    Vec p;
    double expected;
  } cases[] = {
      {{5, 5, 5}, 0},     // inside
      {{10, 5, 5}, 0},    // on a face
      {{14, 5, 5}, 4},    // off a face
      {{13, 24, 5}, 5},   // off an edge: 3, 4
      {{-2, -3, -6}, 7},  // off a corner: 2, 3, 6
      {{5, 10, 42}, 12},  // above the top
  };
  for (const Case& c : cases)
    EXPECT_NEAR(point_distance(b, c.p), c.expected, 1e-9) << c.p.x << "," << c.p.y << "," << c.p.z;
}

TEST(SolidDistance, ASegmentIsAsNearAsItsNearestPoint) {
  const Solid b = box({0, 0, 0}, {10, 10, 10});
  EXPECT_NEAR(segment_distance(b, {-5, 5, 5}, {15, 5, 5}), 0, 1e-6);    // through
  EXPECT_NEAR(segment_distance(b, {-5, 5, 13}, {15, 5, 13}), 3, 1e-6);  // passes over the top
  EXPECT_NEAR(segment_distance(b, {5, 5, 20}, {5, 5, 60}), 10, 1e-6);   // along the axis, short of the box
  EXPECT_NEAR(segment_distance(b, {20, -10, 5}, {20, 30, 5}), 10, 1e-6);
  // Skew over an edge: the line x = 13 + t, y = 5, z = 14 - t comes nearest the edge x = 10, z = 10.
  EXPECT_NEAR(segment_distance(b, {13, 5, 14}, {23, 5, 4}), 7 / std::sqrt(2.0) * 1.0, 1e-6);
}

TEST(SolidDistance, SolidsApartTouchingAndOverlapping) {
  const Solid a = box({0, 0, 0}, {10, 10, 10});
  EXPECT_NEAR(solid_distance(a, box({20, 0, 0}, {30, 10, 10})), 10, 1e-9);   // face to face, 10 apart
  EXPECT_NEAR(solid_distance(a, box({10, 0, 0}, {20, 10, 10})), 0, 1e-9);    // faces touching
  EXPECT_NEAR(solid_distance(a, box({10, 10, 10}, {20, 20, 20})), 0, 1e-9);  // corners touching
  EXPECT_NEAR(solid_distance(a, box({5, 5, 5}, {20, 20, 20})), 0, 1e-9);     // overlapping
  EXPECT_NEAR(solid_distance(a, box({2, 2, 2}, {3, 3, 3})), 0, 1e-9);        // one inside the other
  EXPECT_NEAR(solid_distance(a, box({13, 14, 0}, {20, 20, 10})), 5, 1e-9);   // edge to edge: 3, 4
  // A diamond's corner toward the box's face: corner at x = 25 - 10 = 15, 5 from the face.
  EXPECT_NEAR(solid_distance(a, diamond({25, 5, 5})), 5, 1e-9);
  // Its corner inside the box's face band, touching.
  EXPECT_NEAR(solid_distance(a, diamond({20, 5, 5})), 0, 1e-9);
}

TEST(SolidDistance, ASolidOfSeveralPiecesIsAsNearAsItsNearestPiece) {
  Solid two = box({0, 0, 0}, {10, 10, 10});
  two.pieces.push_back(box_piece({0, 0, 100}, {10, 10, 110}));
  EXPECT_NEAR(point_distance(two, {5, 5, 95}), 5, 1e-9);
  EXPECT_NEAR(solid_distance(two, box({0, 0, 112}, {10, 10, 120})), 2, 1e-9);
  EXPECT_EQ(point_distance(Solid{}, {0, 0, 0}), std::numeric_limits<double>::infinity());
}

// A plate 80 by 60 by 3 whose lower face's normal is off square by 1e-11, as a face built from points a million
// millimetres out carries it, and a line laid along the plate in that face (a bolt along a cleat's face): the line
// runs the plate's 80 in it, and a line square through it the plate's 3, wherever the plate stands.
TEST(ExtentAlong, SpansEveryPieceAndFollowsATurnedDirection) {
  const Solid two{{box_piece({0, 0, 0}, {10, 20, 30}), box_piece({10, 0, 0}, {25, 5, 5})}};
  EXPECT_DOUBLE_EQ(extent_along(two, {1, 0, 0}).first, 0);
  EXPECT_DOUBLE_EQ(extent_along(two, {1, 0, 0}).second, 25);
  EXPECT_DOUBLE_EQ(extent_along(two, {0, 0, -1}).first, -30);
  EXPECT_DOUBLE_EQ(extent_along(two, {0, 0, -1}).second, 0);
  // The diamond's corners lie 10 from its centre along x.
  const auto d = extent_along(diamond({100, 0, 0}), {1, 0, 0});
  EXPECT_NEAR(d.first, 90, 1e-9);
  EXPECT_NEAR(d.second, 110, 1e-9);
  const auto none = extent_along(Solid{}, {1, 0, 0});
  EXPECT_GT(none.first, none.second);
}

TEST(LineIntervals, ALineAlongAFaceKeepsThePieceWhereverItStands) {
  for (const double far : {0.0, 1e5, 1e6}) {
    SCOPED_TRACE(far);
    const Vec o(far, -far, 300);
    ConvexPiece plate = box_piece(o, o + Vec(80, 60, 3));
    plate.planes[2] = plane_through(o, unit({1.3e-11, 0, -1}));  // the lower face, its normal a little off
    const Solid s{{plate}};
    for (const Vec& on : {o + Vec(40, 30, 0), o + Vec(0, 30, 0)}) {
      const auto along = line_intervals(s, on, {1, 0, 0});
      ASSERT_EQ(along.size(), 1u);
      EXPECT_NEAR(along[0].second - along[0].first, 80, 1e-6);
    }
    const auto across = line_intervals(s, o + Vec(40, 30, 0), {0, 0, 1});
    ASSERT_EQ(across.size(), 1u);
    EXPECT_NEAR(across[0].second - across[0].first, 3, 1e-6);
  }
}

}  // namespace
}  // namespace hostsim
