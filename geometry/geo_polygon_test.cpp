// Polygon measures and orientation.
#include "geometry/geo_polygon.h"

#include <cmath>

#include <gtest/gtest.h>

#include "geometry/geo_checks_for_tests.h"

namespace geo_polygon_test {

using namespace geometry;

// Exercises the polygon functions with small rings whose results can be worked out by hand, mostly
// squares of side 10 that share this counter-clockwise one. Each test feeds plain point arrays in
// and compares the returned flags, the scalars and the points written back. Functions that rewrite
// a ring in place get a local mutable copy, so the shared square stays unchanged between tests.
// Degenerate input such as collinear points, too few points or null pointers is checked beside the
// regular cases, because its return values differ from function to function.
const geo_point_s kSquare[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};

TEST(GeoPolygon, PlanAreaAndCounterClockwiseForm) {
  EXPECT_DOUBLE_EQ(PolygonAreaXY(4, kSquare), 100.0);
  geo_point_s cw[4] = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};
  EXPECT_DOUBLE_EQ(PolygonAreaXY(4, cw), -100.0);
  // Reversal swaps the first two points and runs the rest backwards, so p1, p0, p3, p2 is
  // expected, not a plain back-to-front order.
  EXPECT_EQ(MakePolygonCounterClockwise(4, cw), 1);
  const double want[4][2] = {{0, 10}, {0, 0}, {10, 0}, {10, 10}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cw[i].x, want[i][0]);
    EXPECT_EQ(cw[i].y, want[i][1]);
  }
  // The ring now has area +100, so a second call leaves it alone and reports 0.
  EXPECT_EQ(MakePolygonCounterClockwise(4, cw), 0);
  // Area -0.0005 stays (the threshold is -0.001).
  geo_point_s tiny[3] = {{0, 0, 0}, {0, 0.1, 0}, {0.01, 0, 0}};
  EXPECT_NEAR(PolygonAreaXY(3, tiny), -0.0005, 1e-12);
  EXPECT_EQ(MakePolygonCounterClockwise(3, tiny), 0);
  EXPECT_EQ(tiny[1].y, 0.1);
  EXPECT_EQ(PolygonAreaXY(0, kSquare), 0.0);
  // A null array gives area 0 even with a count of 4.
  EXPECT_EQ(PolygonAreaXY(4, nullptr), 0.0);

  ContourVertex_s c[4] = {};
  for (int i = 0; i < 4; ++i) {
    // Filling from the back of the square makes the contour clockwise, while tag1 records each
    // vertex's place before the reversal.
    c[i].p = kSquare[3 - i];
    c[i].tag1 = i;
  }
  EXPECT_DOUBLE_EQ(ContourAreaXY(4, c), -100.0);
  EXPECT_EQ(ContourAreaXY(0, c), 0.0);
  EXPECT_EQ(MakeContourCounterClockwise(4, c), 1);
  EXPECT_DOUBLE_EQ(ContourAreaXY(4, c), 100.0);
  // Tags 0, 1, 2, 3 become 1, 0, 3, 2, the same order as for plain points.
  EXPECT_EQ(c[0].tag1, 1);  // records move whole
  EXPECT_EQ(c[1].tag1, 0);
  EXPECT_EQ(c[2].tag1, 3);
}

TEST(GeoPolygon, ReverseKeepsTheRing) {
  geo_point_s r[5] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
  ReversePolygon(5, r);
  // An odd count shows that no middle point keeps its place: 0, 1, 2, 3, 4 becomes 1, 0, 4, 3, 2.
  const double want[5] = {1, 0, 4, 3, 2};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(r[i].x, want[i]);
}

TEST(GeoPolygon, PlaneAndPlanarity) {
  geo_point_s N;
  double d = -1;
  const geo_point_s raised[4] = {{0, 0, 3}, {10, 0, 3}, {10, 10, 3}, {0, 10, 3}};
  EXPECT_EQ(PolygonPlane(4, raised, &N, &d), 1);
  ExpectPoint(N, 0, 0, 1);
  EXPECT_DOUBLE_EQ(d, 3.0);
  const geo_point_s line[3] = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
  // The nonzero preset proves that the failing call below writes the zero vector instead of
  // leaving the output untouched.
  N = geo_point_s(9, 9, 9);
  EXPECT_EQ(PolygonPlane(3, line, &N, &d), 0);
  ExpectPoint(N, 0, 0, 0, 0);
  EXPECT_EQ(PolygonNormal(4, raised, &N), 1);
  EXPECT_EQ(PlaneNormal(&raised[0], &raised[1], &raised[2], &N, &d), 1);
  EXPECT_EQ(PlaneNormal(nullptr, &raised[1], &raised[2], &N, &d), 0);
  EXPECT_EQ(IsPolygonPlanar(4, raised), 1);
  // One corner is lifted by 0.01. The Newell plane through the vertex mean then passes about
  // 0.0025 from each corner, which is above the default 0.001 but within 0.01.
  geo_point_s warped[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0.01}, {0, 10, 0}};
  EXPECT_EQ(IsPolygonPlanarDefault(4, warped), 0);
  EXPECT_EQ(IsPolygonPlanar(4, warped, 0.01), 1);
  // Two points span no plane, so even a tolerance of 1 gives 0.
  EXPECT_EQ(IsPolygonPlanar(2, warped, 1), 0);
  EXPECT_EQ(IsPolygonClockwise(4, kSquare), 0);
  const geo_point_s cw[4] = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};
  EXPECT_EQ(IsPolygonClockwise(4, cw), 1);
  // Collinear points count as clockwise here, whereas a null pointer passed to the three-point
  // form below gives 0.
  EXPECT_EQ(IsPolygonClockwise(3, line), 1);
  EXPECT_EQ(IsTriangleClockwise(&cw[0], &cw[1], &cw[2]), 1);
  EXPECT_EQ(IsPolygonClockwise(&kSquare[0], &kSquare[1], &kSquare[2]), 0);
  EXPECT_EQ(IsPolygonClockwise(nullptr, &kSquare[1], &kSquare[2]), 0);
}

TEST(GeoPolygon, AreaAndCentroidInSpace) {
  const geo_point_s raised[4] = {{0, 0, 3}, {10, 0, 3}, {10, 10, 3}, {0, 10, 3}};
  geo_point_s c;
  PolygonCentroid(&c, 4, raised);
  ExpectPoint(c, 5, 5, 3);
  EXPECT_DOUBLE_EQ(PolygonArea(4, raised), 100.0);
  // An L shape standing in the xz plane, starting at a reflex vertex.
  const geo_point_s Lr[6] = {{10, 0, 10}, {10, 0, 20}, {0, 0, 20}, {0, 0, 0}, {20, 0, 0}, {20, 0, 10}};
  // The turn at the first vertex, from (-10, 0) to (0, 10) in x and z, is opposite to that of the
  // ring as a whole, so a normal taken from that corner alone would point the wrong way.
  PolygonCentroid(&c, 6, Lr);
  // Areas 200 (lower 20x10) and 100 (upper 10x10): centroid x = (200*10 + 100*5)/300, z = (200*5 + 100*15)/300.
  ExpectPoint(c, 2500.0 / 300, 0, 2500.0 / 300);
  EXPECT_DOUBLE_EQ(PolygonArea(6, Lr), 300.0);
  const geo_point_s line[3] = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
  PolygonCentroid(&c, 3, line);
  ExpectPoint(c, 0, 0, 0, 0);
  EXPECT_EQ(PolygonArea(3, line), 0.0);

  const geo_point_s outer[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  const geo_point_s hole[4] = {{4, 4, 0}, {6, 4, 0}, {6, 6, 0}, {4, 6, 0}};
  const geo_point_s off_hole[4] = {{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}};
  const geo_point_s* holes[1] = {hole};
  const int counts[1] = {4};
  // The hole is centred on the square, so removing it must not move the centroid.
  PolygonCentroidWithHoles(&c, 4, outer, 1, counts, holes);
  ExpectPoint(c, 5, 5, 0);
  const geo_point_s* holes2[1] = {off_hole};
  // The hole runs counter-clockwise like the outer ring and is still subtracted: (500 - 8) / 96 =
  // 5.125.
  PolygonCentroidWithHoles(&c, 4, outer, 1, counts, holes2);
  ExpectPoint(c, (100 * 5 - 4 * 2) / 96.0, (100 * 5 - 4 * 2) / 96.0, 0);

  AreaMoments_s m;
  EXPECT_EQ(PolygonMoments(2, outer, &m), 0);
  EXPECT_EQ(AddTriangleMoments(&outer[0], &outer[1], &outer[2], nullptr, &m), 0);
}

TEST(GeoPolygon, VertexTurns) {
  const geo_point_s up(0, 0, 1), down(0, 0, -1);
  // Counter-clockwise square: every vertex turns left, i.e. -turn about -z.
  EXPECT_EQ(FindConvexVertex(4, kSquare, &down, 0), 0);
  EXPECT_EQ(FindConvexVertex(4, kSquare, &down, 2), 2);
  // The result 0 is ambiguous: it means vertex 0 in the first call and no match here. About +z
  // each corner has a turn of +100, while a match needs a negative one.
  EXPECT_EQ(FindConvexVertex(4, kSquare, &up, 0), 0);  // none: 0
  EXPECT_TRUE(NotRightTurn(&kSquare[0], &kSquare[1], &kSquare[2], &up));
  EXPECT_FALSE(NotRightTurn(&kSquare[0], &kSquare[1], &kSquare[2], &down));
  // A clockwise ring with one dent and one straight vertex.
  geo_point_s cw[6] = {{0, 0, 0}, {0, 10, 0}, {5, 8, 0}, {10, 10, 0}, {10, 5, 0}, {10, 0, 0}};
  // The dent at (5, 8) turns by +20 and the straight vertex at (10, 5) by 0. Both count as not
  // right, so six points shrink to four.
  int n = 6;
  EXPECT_EQ(RemoveNonConvexVertices(&n, cw, &up), 1);
  EXPECT_EQ(n, 4);
  for (int i = 0; i < n; ++i) {
    // Adding n before the modulo keeps the previous index from going negative at i = 0.
    int a = (i + n - 1) % n, c = (i + 1) % n;
    EXPECT_FALSE(NotRightTurn(&cw[a], &cw[i], &cw[c], &up)) << i;
  }
  EXPECT_EQ(RemoveNonConvexVertices(nullptr, cw, &up), 0);

  // The first vertex lies in the middle of an edge, so the search has to move on to (10, 0).
  const geo_point_s straight_first[5] = {{5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
  geo_point_s v, nx, pv;
  EXPECT_EQ(FindPolygonCorner(straight_first, 5, &v, &nx, &pv), 1);
  ExpectPoint(v, 10, 0, 0);
  ExpectPoint(nx, 10, 10, 0);
  ExpectPoint(pv, 5, 0, 0);
  const geo_point_s line[3] = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
  EXPECT_EQ(FindPolygonCorner(line, 3, &v, &nx, &pv), 0);
  EXPECT_EQ(FindPolygonCorner(line, 2, &v, &nx, &pv), 0);
}

TEST(GeoPolygon, FrameAndDifference) {
  geo_point_s X, Y, Z;
  const geo_point_s tilted[3] = {{0, 0, 0}, {0, 10, 0}, {0, 0, 10}};
  // The first edge gives X = +y, the normal gives Z = +x, and Y = Z x X = +z completes a
  // right-handed frame.
  EXPECT_EQ(PolygonFrame(3, tilted, &X, &Y, &Z), 1);
  ExpectPoint(X, 0, 1, 0);
  ExpectPoint(Y, 0, 0, 1);
  ExpectPoint(Z, 1, 0, 0);
  EXPECT_EQ(PolygonFrame(2, tilted, &X, &Y, &Z), 0);

  double v = -1;
  // A face with itself: 0, never NaN, also when its unit normal dots to just above 1.
  EXPECT_EQ(PolygonDifference(4, kSquare, 4, kSquare, &v), 1);
  EXPECT_EQ(v, 0.0);
  // This normal is slightly longer than 1, so its dot product with itself exceeds 1, where a plain
  // acos would return NaN.
  const geo_point_s n(0.6000000000000001, 0.8, 0), c(1, 2, 3);
  EXPECT_GT(n.x * n.x + n.y * n.y, 1.0);
  EXPECT_EQ(PlanarDifference(&n, &c, &n, &c, 100, 1, 1, &v), 1);
  EXPECT_EQ(v, 0.0);
  const geo_point_s nz(0, 0, 1), nx(1, 0, 0), far(200, 2, 3);
  // A distance weight of 0 leaves only the angle between the perpendicular normals.
  EXPECT_EQ(PlanarDifference(&nz, &c, &nx, &c, 100, 1, 0, &v), 1);
  EXPECT_NEAR(v, 0.70710678, 1e-12);
  EXPECT_EQ(PlanarDifference(&nz, &c, &nz, &far, 100, 0, 1, &v), 1);
  // The centres lie 199 apart, so the ratio to L is 1.99 and its square 3.9601, giving about
  // 0.8737.
  EXPECT_NEAR(v, (2 - 1 / 3.9601) / 2, 1e-12);
  EXPECT_EQ(PlanarDifference(&nz, &c, &nz, &far, 0.0005, 1, 1, &v), 0);
  EXPECT_EQ(PlanarDifference(&nz, &c, &nz, &far, 100, 1, -1, &v), 0);
  EXPECT_EQ(PolygonDifference(0, kSquare, 4, kSquare, &v), 0);
  // Degenerate polygons give a finite value.
  const geo_point_s line[3] = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
  // Collinear rings are still compared and return 1, unlike the empty ring above.
  EXPECT_EQ(PolygonDifference(3, line, 3, line, &v), 1);
  EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
