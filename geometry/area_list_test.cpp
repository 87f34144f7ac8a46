// Area lists: construction order, walks, measures, clean-up, comparison and
// the internal checks.
#include "geometry/area_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace area_list_test {

// Checks area lists by building small plan rings, mostly axis-aligned squares, and reading back
// counts, areas, bounds, orders, return codes and printed text. Square corners run
// counter-clockwise from the lower left, so an outer loop counts as positive area; holes go in
// reversed, so their area is negative and subtracts in the sum. A holder owns each list that lives
// to the end of a test, while lists merged into or emptied for another are handled by hand.
// Expected values follow from the small whole-number coordinates.
std::vector<geo_point_s> square(double x0, double y0, double size) {
  return {{x0, y0, 0}, {x0 + size, y0, 0}, {x0 + size, y0 + size, 0}, {x0, y0 + size, 0}};
}

// Frees its list when the scope ends, also when a failed ASSERT returns early. A list belongs to
// one holder only, since each holder frees what it was given.
struct ListHolder {
  geo_area_list_a* list;
  explicit ListHolder(geo_area_list_a* l) : list(l) {}
  ~ListHolder() { geo_area_list_free(list); }
};

TEST(AreaList, SquareHasOneAreaAndWalksFromTheLastPoint) {
  auto sq = square(0, 0, 10);
  ListHolder h(geo_area_list_from_polygon(4, sq.data()));
  ASSERT_NE(h.list, nullptr);
  ASSERT_NE(h.list->head, nullptr);
  EXPECT_EQ(h.list->head->pPrev, nullptr);
  // pLoops is the newest loop, so with no holes it is the outer loop itself.
  EXPECT_EQ(h.list->head->pLoops, h.list->head->pOuterLoop);
  EXPECT_EQ(geo_loop_vertex_count(h.list->head->pOuterLoop), 4);
  ASSERT_EQ(geo_area_list_update_extrema(h.list), 1);
  const geo_extrema_s& e = h.list->extrema;
  EXPECT_EQ(e.xmin, 0);
  EXPECT_EQ(e.ymin, 0);
  EXPECT_EQ(e.zmin, 0);
  EXPECT_EQ(e.xmax, 10);
  EXPECT_EQ(e.ymax, 10);
  EXPECT_EQ(e.zmax, 0);
  EXPECT_DOUBLE_EQ(geo_area_list_area(h.list), 100.0);

  // A new cursor stands before the first area, so next_area has to succeed before next_loop is
  // asked for points. Both return 1 while there is something to deliver and 0 at the end.
  geo_area_cursor_a* c = geo_area_cursor_create(h.list);
  int count = 0;
  geo_point_s* pts = nullptr;
  ASSERT_EQ(geo_area_cursor_next_area(c), 1);
  ASSERT_EQ(geo_area_cursor_next_loop(c, &count, &pts), 1);
  ASSERT_EQ(count, 4);
  // The ring walk begins at the current vertex, here the last one added, (0, 10), and then wraps
  // round to the first, (0, 0).
  EXPECT_EQ(pts[0].x, 0);
  EXPECT_EQ(pts[0].y, 10);
  EXPECT_EQ(pts[1].x, 0);
  EXPECT_EQ(pts[1].y, 0);
  EXPECT_EQ(geo_area_cursor_next_loop(c, &count, &pts), 0);
  EXPECT_EQ(geo_area_cursor_next_area(c), 0);
  geo_area_points_free(&count, &pts);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(pts, nullptr);
  geo_area_cursor_free(c);
}

TEST(AreaList, CursorArrayGrowsPastItsFirstTenPoints) {
  std::vector<geo_point_s> ring;
  // x holds the index of the point, so the order of the walk can be read from x alone: 36, then 0,
  // 1, up to 35.
  for (int i = 0; i < 37; ++i) ring.push_back({double(i), double(i * i % 7), 0});
  ListHolder h(geo_area_list_from_polygon(37, ring.data()));
  int count = 0;
  geo_point_s* pts = nullptr;
  ASSERT_EQ(geo_loop_points(&count, &pts, h.list->head->pOuterLoop), 1);
  ASSERT_EQ(count, 37);
  EXPECT_EQ(pts[0].x, 36);  // the walk starts at the last point added
  for (int i = 1; i < 37; ++i) EXPECT_EQ(pts[i].x, i - 1);
  geo_area_points_free(&count, &pts);
}

TEST(AreaList, ReversedPolygonHasNegativeArea) {
  auto sq = square(0, 0, 10);
  ListHolder h(geo_area_list_from_polygon_reversed(4, sq.data()));
  EXPECT_DOUBLE_EQ(geo_area_list_area(h.list), -100.0);
  EXPECT_EQ(geo_loop_is_ccw(h.list->head->pOuterLoop), 0);
}

// Each function reports unusable input through its own failure value: null for builders, 0 or
// false for the others. Freeing a null list must simply return.
TEST(AreaList, NullArgumentsGiveNullOrZero) {
  EXPECT_EQ(geo_area_list_from_polygon(0, nullptr), nullptr);
  EXPECT_EQ(geo_area_list_from_area(nullptr), nullptr);
  EXPECT_EQ(geo_area_copy(nullptr), nullptr);
  EXPECT_EQ(geo_area_list_new_area(nullptr, nullptr), 0);
  EXPECT_EQ(geo_area_new_loop(nullptr, 0, 1, nullptr), 0);
  EXPECT_EQ(geo_area_list_destroy(nullptr), 0);
  EXPECT_EQ(geo_point_in_area(nullptr, nullptr), 0);
  EXPECT_EQ(geo_area_list_transform(nullptr, nullptr), false);
  geo_area_list_free(nullptr);
}

TEST(AreaList, CopyKeepsLoopsHolesAndOrder) {
  auto outer = square(0, 0, 10);
  auto hole = square(3, 3, 2);
  ListHolder h(geo_area_list_from_polygon(4, outer.data()));
  // Type 7 differs from the 1 used for the other holes, so the check on the copy shows that the
  // type was carried over. The area is 100 - 4 = 96.
  geo_loop_a* hl = geo_loop_new(h.list->head, 1, 7);
  geo_loop_set_points_reversed(hl, 4, hole.data());
  EXPECT_DOUBLE_EQ(geo_area_list_area(h.list), 96.0);

  geo_area_a* copy = geo_area_copy(h.list->head);
  // The copy is a bare area; wrapping it in a list lets the holder release it apart from the
  // source.
  ListHolder hc(geo_area_list_from_area(copy));
  EXPECT_DOUBLE_EQ(geo_area_list_area(hc.list), 96.0);
  EXPECT_EQ(copy->pLoops->Type, 7);
  EXPECT_NE(copy->pLoops, copy->pOuterLoop);
  EXPECT_EQ(geo_area_compare(h.list->head, copy), 0);
  EXPECT_EQ(geo_area_list_compare(h.list, hc.list), 0);
  EXPECT_EQ(CheckAreaListInternals(hc.list, 0, 0, 0), 1);
}

TEST(AreaList, PointInAreaKeepsItsMargins) {
  auto outer = square(0, 0, 10);
  auto hole = square(4, 4, 2);
  ListHolder h(geo_area_list_from_polygon(4, outer.data()));
  geo_loop_a* hl = geo_loop_new(h.list->head, 1, 1);
  geo_loop_set_points_reversed(hl, 4, hole.data());
  // The points lie on the line y = 5, which crosses the hole from x = 4 to 6. A point 0.01 from
  // the hole is rejected and one 0.1 away accepted, so the margin there lies between those
  // distances.
  struct Case {
    geo_point_s p;
    int inside;
  } cases[] = {
      {{0.01, 5, 0}, 0},  // inside by less than the margin
      {{1, 5, 0}, 1},
      {{5, 5, 0}, 0},     // in the hole
      {{3.99, 5, 0}, 0},  // within the margin of the hole
      {{3.9, 5, 0}, 1},
      {{-1, 5, 0}, 0},
  };
  // Every case has y = 5, so printing x is enough to tell which one failed.
  for (const Case& c : cases) EXPECT_EQ(geo_point_in_area(&c.p, h.list->head), c.inside) << c.p.x;
}

TEST(AreaList, RemoveDuplicatesAndCollinearPoints) {
  // Five points become three: one goes from the pair 0.05 apart, and one because the last point
  // repeats the first across the closing edge.
  std::vector<geo_point_s> d = {{0, 0, 0}, {0.05, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}};
  int n = 5;
  EXPECT_EQ(geo_polygon_remove_duplicates(&n, d.data()), 1);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(d[1].x, 10);
  EXPECT_EQ(d[2].y, 10);

  std::vector<geo_point_s> c = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  n = 5;
  EXPECT_EQ(geo_polygon_remove_collinear(&n, c.data()), 1);
  ASSERT_EQ(n, 4);
  // With (5, 0) removed, the later points move down one place, so index 1 now holds (10, 0).
  EXPECT_EQ(c[1].x, 10);
  EXPECT_EQ(c[1].y, 0);

  // Collinear across the closing point: the last and then the first point go.
  std::vector<geo_point_s> w = {{5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
  n = 5;
  // Only (5, 0) lies between its neighbours, the last point (0, 0) and the second (10, 0), so the
  // test must look across the end of the array to get from five to four.
  EXPECT_EQ(geo_polygon_clean(&n, w.data()), 1);
  EXPECT_EQ(n, 4);

  std::vector<geo_point_s> line = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  n = 3;
  // All three points are on one line, so no polygon can remain and the result is 0. A negative
  // index is refused with 0 as well.
  EXPECT_EQ(geo_polygon_remove_collinear(&n, line.data()), 0);
  EXPECT_EQ(geo_polygon_delete_point(-1, &n, line.data()), 0);
}

TEST(AreaList, LoopCollinearRemovalKeepsARing) {
  std::vector<geo_point_s> c = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  ListHolder h(geo_area_list_from_polygon(5, c.data()));
  // Dropping a vertex in the middle of an edge leaves the area at 100, and the internal check
  // afterwards covers the relinked ring.
  geo_area_list_remove_collinear(h.list);
  EXPECT_EQ(geo_loop_vertex_count(h.list->head->pOuterLoop), 4);
  EXPECT_DOUBLE_EQ(geo_area_list_area(h.list), 100.0);
  EXPECT_EQ(CheckAreaListInternals(h.list, 0, 0, 0), 1);
}

TEST(AreaList, CompareCodes) {
  auto a = square(0, 0, 10);
  auto b = square(20, 0, 10);
  ListHolder one(geo_area_list_from_polygon(4, a.data()));
  ListHolder same(geo_area_list_from_polygon(4, a.data()));
  ListHolder two(geo_area_list_from_polygon(4, a.data()));
  ListHolder other(geo_area_list_from_polygon(4, b.data()));
  EXPECT_EQ(geo_area_list_compare(one.list, one.list), 0);
  EXPECT_EQ(geo_area_list_compare(one.list, same.list), 0);
  // Both lists hold one area but in different places; that gives -1, not the 2 that the point
  // comparison returns for the same squares.
  EXPECT_EQ(geo_area_list_compare(one.list, other.list), -1);
  geo_area_list_a* extra = geo_area_list_from_polygon(4, b.data());
  // A successful append takes over the areas and nulls the caller's pointer, so extra needs no
  // release of its own.
  ASSERT_EQ(geo_area_list_append(&two.list, &extra), 1);
  EXPECT_EQ(extra, nullptr);
  EXPECT_EQ(geo_area_list_compare(two.list, one.list), 5);

  // The polygon compared with the list: rotated start is equal, other points 2, other count 3.
  std::vector<geo_point_s> rotated = {a[2], a[3], a[0], a[1]};
  EXPECT_EQ(geo_area_list_compare_polygon(4, rotated.data(), one.list), 0);
  EXPECT_EQ(geo_area_list_compare_polygon(4, b.data(), one.list), 2);
  EXPECT_EQ(geo_area_list_compare_polygon(3, a.data(), one.list), 3);
  // The list does contain this very square, yet its second area alone makes the result 5.
  EXPECT_EQ(geo_area_list_compare_polygon(4, a.data(), two.list), 5);
  EXPECT_EQ(geo_area_list_compare_polygon(4, a.data(), nullptr), -1);

  EXPECT_EQ(geo_loop_compare_points(0, nullptr, 0, nullptr), 0);
  EXPECT_EQ(geo_loop_compare_points(4, a.data(), 0, nullptr), -1);
  // The points differ as well, but the vertex count decides first and gives 3.
  EXPECT_EQ(geo_loop_compare_points(4, a.data(), 3, b.data()), 3);
  EXPECT_EQ(geo_loop_compare_points(4, a.data(), 4, rotated.data()), 0);
  EXPECT_EQ(geo_loop_compare_points(4, a.data(), 4, b.data()), 2);
}

TEST(AreaList, AnAreaWithAHoleDiffersFromOneWithout) {
  auto outer = square(0, 0, 10);
  auto hole = square(4, 4, 2);
  ListHolder plain(geo_area_list_from_polygon(4, outer.data()));
  ListHolder holed(geo_area_list_from_polygon(4, outer.data()));
  geo_loop_set_points_reversed(geo_loop_new(holed.list->head, 1, 1), 4, hole.data());
  // Compared in both directions, so the unmatched hole is found whichever side has it.
  EXPECT_EQ(geo_area_compare(plain.list->head, holed.list->head), 4);
  EXPECT_EQ(geo_area_compare(holed.list->head, plain.list->head), 4);
  EXPECT_EQ(geo_area_list_compare_polygon(4, outer.data(), holed.list), 4);
}

TEST(AreaList, AppendOfAnEmptyListChangesNothing) {
  auto a = square(0, 0, 10);
  ListHolder one(geo_area_list_from_polygon(4, a.data()));
  geo_area_list_a* empty = nullptr;
  EXPECT_EQ(geo_area_list_append(&one.list, &empty), 0);
  geo_area_list_a* no_areas = geo_area_list_from_polygon(4, a.data());
  geo_area_free(no_areas->head);
  // The head is cleared by hand because its area has just been freed; append and the later free
  // would otherwise follow a dangling pointer.
  no_areas->head = nullptr;
  EXPECT_EQ(geo_area_list_append(&one.list, &no_areas), 0);
  // A refused append leaves the other list with the caller, who still has to free it.
  geo_area_list_free(no_areas);
  EXPECT_DOUBLE_EQ(geo_area_list_area(one.list), 100.0);
}

TEST(AreaList, AppendPutsTheOtherAreasInFront) {
  auto a = square(0, 0, 10);
  auto b = square(20, 0, 10);
  ListHolder one(geo_area_list_from_polygon(4, a.data()));
  geo_area_a* first = one.list->head;
  geo_area_list_a* other = geo_area_list_from_polygon(4, b.data());
  geo_area_a* second = other->head;
  ASSERT_EQ(geo_area_list_append(&one.list, &other), 1);
  EXPECT_EQ(one.list->head, second);
  EXPECT_EQ(second->pPrev, first);
  EXPECT_EQ(first->pNext, second);
  // The bounds already cover the appended square, 20 + 10 = 30, without a separate update call.
  EXPECT_EQ(one.list->extrema.xmax, 30);
  geo_area_cursor_a* c = geo_area_cursor_create(one.list);
  ASSERT_EQ(geo_area_cursor_next_area(c), 1);
  EXPECT_EQ(c->area, first);  // oldest first
  geo_area_cursor_free(c);
}

TEST(AreaList, MoveAndTransform) {
  auto a = square(0, 0, 10);
  ListHolder h(geo_area_list_from_polygon(4, a.data()));
  geo_point_s v(5, -2, 1);
  ASSERT_TRUE(geo_area_list_move(&h.list, &v));
  EXPECT_EQ(h.list->extrema.xmin, 5);
  EXPECT_EQ(h.list->extrema.ymax, 8);
  // The vertices rise to z = 1, but list bounds are plan only and keep z at 0.
  EXPECT_EQ(h.list->extrema.zmax, 0);
  EXPECT_EQ(h.list->head->pOuterLoop->pPolygon->point.z, 1);
  // A quarter turn about z keeps the area.
  geo_matrix_s quarter = {{0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0}};
  // The turn maps (x, y) to (-y, x). After the move y runs from -2 to 8, so x runs from -8 to 2
  // and xmax is 2.
  ASSERT_TRUE(geo_area_list_transform(&h.list, &quarter));
  EXPECT_DOUBLE_EQ(geo_area_list_area(h.list), 100.0);
  EXPECT_EQ(h.list->extrema.xmax, 2);
  geo_area_list_a* none = nullptr;
  EXPECT_FALSE(geo_area_list_move(&none, &v));
}

TEST(AreaList, ChecksCountMarksUnlessAllowed) {
  auto a = square(0, 0, 10);
  ListHolder h(geo_area_list_from_polygon(4, a.data()));
  EXPECT_EQ(CheckAreaListInternals(h.list, 0, 0, 0), 1);
  // Sets a boolean mark by hand. The calls below depend on their order: refused, allowed and kept,
  // allowed and cleared, then accepted by the strict check again.
  h.list->head->pOuterLoop->pPolygon->Going = 1;
  testing::internal::CaptureStdout();
  EXPECT_EQ(CheckAreaListInternals(h.list, 0, 0, 0), 0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Error, found corrupted loop in Boolean (going=1).\n"), std::string::npos);
  EXPECT_EQ(CheckAreaListInternals(h.list, 1, 0, 0), 1);
  EXPECT_EQ(h.list->head->pOuterLoop->pPolygon->Going, 1);
  EXPECT_EQ(CheckAreaListInternals(h.list, 1, 1, 0), 1);
  EXPECT_EQ(h.list->head->pOuterLoop->pPolygon->Going, 0);
  EXPECT_EQ(CheckAreaListInternals(h.list, 0, 0, 0), 1);
  EXPECT_EQ(CheckAreaListInternals(nullptr, 0, 0, 0), 1);
}

TEST(AreaList, ChecksFindAForeignLoop) {
  auto a = square(0, 0, 10);
  auto b = square(20, 0, 10);
  ListHolder h(geo_area_list_from_polygon(4, a.data()));
  ListHolder g(geo_area_list_from_polygon(4, b.data()));
  geo_loop_a* foreign = geo_loop_new(h.list->head, 1, 1);
  geo_loop_set_points_reversed(foreign, 4, b.data());
  // The loop hangs in h's area but names g's area as its owner, which is the mismatch the check
  // must report.
  foreign->pArea = g.list->head;
  testing::internal::CaptureStdout();
  EXPECT_EQ(CheckAreaListInternals(h.list, 0, 0, 0), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Error: corrupted area found in Boolean.\n"),
            std::string::npos);
  // Restored before the holders are destroyed: g goes first, so pArea would point at a freed area
  // while h is released.
  foreign->pArea = h.list->head;
}

TEST(AreaList, PrintsInTheirFormats) {
  auto a = square(0, 0, 10);
  ListHolder h(geo_area_list_from_polygon(4, a.data()));
  testing::internal::CaptureStdout();
  geo_area_list_fprint(h.list, stdout);
  std::string out = testing::internal::GetCapturedStdout();
  // rfind with position 0 matches only at the start, so this is a prefix test. The first vertex
  // printed is again the last one added.
  EXPECT_EQ(out.rfind("Outer loop:\n   (     0.000,     10.000,      0.000)\n", 0), 0u) << out;
  EXPECT_NE(out.find("\nInner loop(s):\n\n\n"), std::string::npos);

  testing::internal::CaptureStdout();
  PrintAreaListInternals(nullptr);
  // "(nil)" is how glibc prints a null pointer, so this exact text is tied to that library.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "PrintAreaListInternals pAreaList (nil)\nNULL area_list in print_area_list\nDone printing area_list\n");

  testing::internal::CaptureStdout();
  PrintAreaListInternals(h.list);
  out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("   Point 1 (    0.00    10.00) z:    0.00 (should be 0.0)\n"), std::string::npos) << out;
  EXPECT_NE(out.find(" is Outer loop\n"), std::string::npos);
}

TEST(AreaList, AdoptedLoopBecomesAHole) {
  auto a = square(0, 0, 10);
  auto b = square(2, 2, 3);
  ListHolder h(geo_area_list_from_polygon(4, a.data()));
  geo_area_list_a* other = geo_area_list_from_polygon_reversed(4, b.data());
  ASSERT_EQ(geo_area_adopt_loop(h.list->head, other->head->pOuterLoop), 1);
  // Adoption must have taken the loop out of its former area, as the other list is freed here and
  // the loop is still used below. The area is then 100 - 9 = 91.
  geo_area_list_free(other);
  EXPECT_DOUBLE_EQ(geo_area_list_area(h.list), 91.0);
  EXPECT_EQ(CheckAreaListInternals(h.list, 0, 0, 0), 1);
  geo_point_s in_hole(3, 3, 0);
  EXPECT_EQ(geo_point_in_area(&in_hole, h.list->head), 0);
}

}  // namespace
