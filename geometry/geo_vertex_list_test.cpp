// Vertex lists: the two duplicate rules, contour records, index operations, sorting.
#include "geometry/geo_vertex_list.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace geometry;

// Value-initialising the record zeroes the members not set here, so two records built by this
// helper differ only in what a test assigns.
ContourVertex_s Vertex(double x, double y, int tag1 = 0) {
  ContourVertex_s v{};
  v.p = geo_point_s(x, y, 0);
  v.tag1 = tag1;
  return v;
}

// Neighbours are 0.2 apart, squared 0.04, so 0.2 and 0.4 both go, although 0.4 is 0.16 in squared
// distance from the surviving first point. The result is 0 because only two points remain, yet the
// list and count are still compacted.
TEST(GeoVertexList, RemoveDuplicatePointsComparesWithTheInputPredecessor) {
  geo_point_s pts[4] = {{0, 0, 0}, {0.2, 0, 0}, {0.4, 0, 0}, {5, 0, 0}};
  int n = 4;
  EXPECT_EQ(RemoveDuplicatePoints(&n, pts, 0), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(pts[0].x, 0.0);
  EXPECT_EQ(pts[1].x, 5.0);
  // A run of close points collapses to its first point, however long it is.
  geo_point_s run[6] = {{0, 0, 0}, {0.25, 0, 0}, {0.5, 0, 0}, {0.75, 0, 0}, {1.0, 0, 0}, {9, 0, 0}};
  n = 6;
  RemoveDuplicatePoints(&n, run, 0);
  EXPECT_EQ(n, 2);
  // Closed: the last point closing onto the first is dropped.
  geo_point_s ring[5] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0.2, 0, 0}};
  // The count is reset by hand before a call because the previous call overwrote it. The last
  // point lies far from its predecessor (0, 10) and only 0.04 in squared distance from the first,
  // so nothing but the closing rule can drop it.
  n = 5;
  EXPECT_EQ(RemoveDuplicatePoints(&n, ring, 1), 1);
  EXPECT_EQ(n, 4);
  n = 5;
  // The same five points, but not closed: the end near the start is kept.
  geo_point_s open[5] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0.2, 0, 0}};
  EXPECT_EQ(RemoveDuplicatePoints(&n, open, 0), 1);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(RemoveDuplicatePoints(nullptr, open, 0), 0);
}

TEST(GeoVertexList, RemoveDuplicateContourVerticesComparesWithTheLastKept) {
  // The same run as above: here every other point survives.
  std::vector<ContourVertex_s> c = {Vertex(0, 0, 1), Vertex(0.25, 0), Vertex(0.5, 0), Vertex(0.75, 0),
                                    Vertex(1.0, 0), Vertex(9, 0), Vertex(9, 9), Vertex(0.2, 0.1)};
  int n = static_cast<int>(c.size());
  EXPECT_EQ(RemoveDuplicateContourVertices(&n, c.data()), 1);
  ASSERT_EQ(n, 5);
  const double xs[5] = {0, 0.5, 1.0, 9, 9};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(c[i].p.x, xs[i]) << i;
  EXPECT_EQ(c[0].tag1, 1);
  // Fewer than three left: nothing changes.
  std::vector<ContourVertex_s> two = {Vertex(0, 0), Vertex(0.1, 0), Vertex(5, 0), Vertex(5.1, 0)};
  // 0.1 and 5.1 would both go and leave two records, so the call must give up without having
  // touched the array or the count.
  n = 4;
  EXPECT_EQ(RemoveDuplicateContourVertices(&n, two.data()), 0);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(two[1].p.x, 0.1);
}

// Longer than the 100 records a fixed store would hold: handled whole.
TEST(GeoVertexList, LongContoursAreHandled) {
  // Each pair is 0.1 apart, squared 0.01, while neighbouring pairs are at least 0.9 apart. Exactly
  // one record of each pair survives, so record 249 has x 249. The contour ends far from its
  // start, so the closing rule removes nothing more.
  std::vector<ContourVertex_s> c;
  for (int i = 0; i < 250; ++i) {
    c.push_back(Vertex(i, (i % 2) * 5.0));
    c.push_back(Vertex(i + 0.1, (i % 2) * 5.0));  // a near duplicate after each
  }
  int n = static_cast<int>(c.size());
  EXPECT_EQ(RemoveDuplicateContourVertices(&n, c.data()), 1);
  EXPECT_EQ(n, 250);
  EXPECT_EQ(c[249].p.x, 249.0);
}

TEST(GeoVertexList, ContourVertexEqualInsertAndSwap) {
  // The points are 0.05 apart and attr[2] differs by 0.04. The first comparison accepts both, the
  // second fails on distance alone (0.01) and the third on the attribute tolerance alone (0.01).
  ContourVertex_s a = Vertex(0, 0, 3), b = Vertex(0.05, 0, 3);
  a.attr[2] = 1.0;
  b.attr[2] = 1.04;
  b.extra = 99;  // never compared
  EXPECT_EQ(ContourVertexEqual(&a, &b, 0.1, 0.05), 1);
  EXPECT_EQ(ContourVertexEqual(&a, &b, 0.01, 0.05), 0);
  EXPECT_EQ(ContourVertexEqual(&a, &b, 0.1, 0.01), 0);
  // A different tag2 is enough to make the records unequal under the limits that passed before.
  b.tag2 = 1;
  EXPECT_EQ(ContourVertexEqual(&a, &b, 0.1, 0.05), 0);
  EXPECT_EQ(ContourVertexEqual(&a, nullptr, 0.1, 0.05), 0);

  // The fourth record is spare room for the insertion: three in use, capacity four.
  ContourVertex_s list[4] = {Vertex(0, 0, 10), Vertex(1, 0, 11), Vertex(2, 0, 12), {}};
  int n = 3;
  const geo_point_s p(0.5, 7, 0);
  EXPECT_EQ(InsertContourVertex(list, &n, 0, &p, 42, 4), 0);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(list[1].p.x, 0.5);
  EXPECT_EQ(list[1].tag2, 42);
  EXPECT_EQ(list[1].tag1, 11);  // other members: the record that moved up from the slot
  EXPECT_EQ(list[2].tag1, 11);
  EXPECT_EQ(list[3].tag1, 12);
  EXPECT_EQ(InsertContourVertex(list, &n, 0, &p, 42, 4), 1);  // full
  EXPECT_EQ(n, 4);
  // Lowering the count leaves room again, so the refusal that follows comes from the index and not
  // from the capacity. The record at list[3] is still in the array, which is why the swap below
  // can use it.
  n = 3;
  EXPECT_EQ(InsertContourVertex(list, &n, 3, &p, 42, 4), 1);  // index not below the count
  SwapContourVertices(&list[0], &list[3]);
  EXPECT_EQ(list[0].tag1, 12);
  EXPECT_EQ(list[3].tag1, 10);
}

// The calls build on each other: removing the last leaves 0, 1, 2, and removing the first leaves
// 1, 2. With two points left the valid range is -2 to 1, so both 5 and -3 fall outside and the
// unchanged count comes back.
TEST(GeoVertexList, IndexOperations) {
  geo_point_s pts[4] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  int n = 4;
  EXPECT_EQ(RemovePointAt(-1, &n, pts), 3);  // from the end
  EXPECT_EQ(pts[2].x, 2.0);
  EXPECT_EQ(RemovePointAt(0, &n, pts), 2);
  EXPECT_EQ(pts[0].x, 1.0);
  EXPECT_EQ(RemovePointAt(5, &n, pts), 2);  // outside: unchanged
  EXPECT_EQ(RemovePointAt(-3, &n, pts), 2);
  EXPECT_EQ(SwapPointsAt(pts, 0, 1), 1);
  EXPECT_EQ(pts[0].x, 2.0);
  EXPECT_EQ(SwapPointsAt(nullptr, 0, 1), 0);
}

// The points lie on different axes at distances 1, 3 and 2, so the order can only come out right
// if all three coordinates count.
TEST(GeoVertexList, SortByDistanceFarthestFirst) {
  const geo_point_s ref(0, 0, 0);
  geo_point_s pts[3] = {{1, 0, 0}, {0, 3, 0}, {0, 0, 2}};
  SortPointsByDistance(pts, 3, &ref);
  EXPECT_EQ(pts[0].y, 3.0);
  EXPECT_EQ(pts[1].z, 2.0);
  EXPECT_EQ(pts[2].x, 1.0);
  EXPECT_EQ(CompareDistanceDescending(&pts[0], &pts[1], &ref), -1);
  EXPECT_EQ(CompareDistanceDescending(&pts[1], &pts[0], &ref), 1);
  EXPECT_EQ(CompareDistanceDescending(&pts[1], &pts[1], &ref), 0);
  EXPECT_EQ(CompareDistanceDescending(nullptr, &pts[1], &ref), 0);
  std::vector<geo_point_s> many;
  // 37 and 101 have no common factor, so the first 101 values are all different and the other 99
  // repeat earlier ones. The sort therefore meets many equal distances, and the check below has to
  // allow ties. With the reference at the origin and x never negative, x is the distance.
  for (int i = 0; i < 200; ++i) many.push_back(geo_point_s((i * 37) % 101, 0, 0));
  SortPointsByDistance(many.data(), 200, &ref);
  for (int i = 1; i < 200; ++i) EXPECT_GE(many[i - 1].x, many[i].x);
  QuickSortPoints(many.data(), 0, 199, &ref, nullptr);  // no function: nothing happens
}

TEST(GeoVertexList, PlanExtremaAndNearest) {
  const geo_point_s pts[5] = {{0, 0, 5}, {10, 1, 0}, {9, 10, 0}, {-1, 9, 0}, {10.005, 1, 0}};
  geo_extrema_s e{0, 0, 77, 0, 0, 88};
  EXPECT_EQ(ExtremaXY(5, pts, &e), 1);
  EXPECT_EQ(e.xmin, -1.0);
  EXPECT_EQ(e.xmax, 10.005);
  EXPECT_EQ(e.ymax, 10.0);
  EXPECT_EQ(e.zmin, 77.0);  // z members untouched
  EXPECT_EQ(ExtremaXY(0, pts, &e), 0);
  int idx = -1;
  // Point 1 is 0.004 away and point 4 only 0.001. The gain of 0.003 is below 0.01, so the later
  // point does not replace the earlier one.
  const double pos[2] = {10.004, 1};
  EXPECT_EQ(NearestPointXY(5, pts, pos, &idx), 1);
  EXPECT_EQ(idx, 1);  // within 0.01 of the later one: the earliest wins
  int four[4] = {-1, -1, -1, -1};
  EXPECT_EQ(ExtremeVerticesXY(5, pts, four, 4), 1);
  // The box corners are (10.005, 10), (-1, 0), (-1, 10) and (10.005, 0), in the order of the
  // indices. At the last corner points 1 and 4 are almost equally near, and the earlier one wins
  // again.
  EXPECT_EQ(four[0], 2);
  EXPECT_EQ(four[1], 0);
  EXPECT_EQ(four[2], 3);
  EXPECT_EQ(four[3], 1);
  int two[2] = {-1, -1};
  EXPECT_EQ(ExtremeVerticesXY(5, pts, two, 2), 1);
  EXPECT_EQ(ExtremeVerticesXY(5, nullptr, two, 2), 0);
}

}  // namespace
