// Area booleans: the documented cases, the contact tolerances, ownership of
// the operands, and the areas of union, intersection and difference against
// Boost.Geometry as an independent oracle.
#include "geometry/boolean.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "geometry/boolean_oracle_for_tests.h"
#include "geometry/star_polygon_for_tests.h"

namespace boolean_test {

using Ring = std::vector<geo_point_s>;

Ring square(double x0, double y0, double size) {
  return {{x0, y0, 0}, {x0 + size, y0, 0}, {x0 + size, y0 + size, 0}, {x0, y0 + size, 0}};
}

// A polygon with holes as the area lists hold it: outer ring counter-clockwise,
// holes clockwise.
struct Shape {
  Ring outer;
  std::vector<Ring> holes;
};

double ring_area(const Ring& r) {
  double s = 0;
  for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) s += r[j].x * r[i].y - r[i].x * r[j].y;
  return s / 2;
}

Ring reversed(Ring r) { return Ring(r.rbegin(), r.rend()); }

Ring ccw(Ring r) { return ring_area(r) < 0 ? reversed(r) : r; }

geo_area_list_a* make_list(const Shape& s, bool reverse) {
  Ring outer = ccw(s.outer);
  geo_area_list_a* l = reverse ? geo_area_list_from_polygon_reversed(int(outer.size()), outer.data())
                               : geo_area_list_from_polygon(int(outer.size()), outer.data());
  for (const Ring& h : s.holes) {
    Ring cw = reversed(ccw(h));
    geo_loop_a* loop = geo_loop_new(l->head, 1, 1);
    if (reverse)
      geo_loop_set_points_reversed(loop, int(cw.size()), cw.data());
    else
      geo_loop_set_points(loop, int(cw.size()), cw.data());
  }
  geo_area_list_update_extrema(l);
  return l;
}

std::unique_ptr<BoostPolygonForTests> to_boost(const Shape& s) {
  std::vector<Ring> holes;
  for (const Ring& h : s.holes) holes.push_back(reversed(ccw(h)));
  return std::make_unique<BoostPolygonForTests>(ccw(s.outer), holes);
}

double oracle_area(const Shape& a, const Shape& b, int op) { return to_boost(a)->boolean_area(*to_boost(b), op); }

// Checks the structure of a result: internal marks cleared, outer rings
// counter-clockwise, holes clockwise.
void expect_sound(geo_area_list_a* l) {
  if (!l) return;
  EXPECT_EQ(CheckAreaListInternals(l, 0, 0, 0), 1);
  for (geo_area_a* a = l->head; a; a = a->pPrev) {
    ASSERT_NE(a->pOuterLoop, nullptr);
    EXPECT_GT(geo_loop_area(a->pOuterLoop), 0.0);
    for (geo_loop_a* h = a->pLoops; h; h = h->pPrev) {
      if (h != a->pOuterLoop) {
        EXPECT_LT(geo_loop_area(h), 0.0);
      }
    }
  }
}

int area_count(const geo_area_list_a* l) {
  int n = 0;
  for (const geo_area_a* a = l ? l->head : nullptr; a; a = a->pPrev) ++n;
  return n;
}

int hole_count(const geo_area_a* a) {
  int n = 0;
  for (const geo_loop_a* l = a->pLoops; l; l = l->pPrev) n += l != a->pOuterLoop;
  return n;
}

// Runs the entry on two shapes and compares the resulting area with Boost's.
double run_shapes(const Shape& a, const Shape& b, int op, int* rc = nullptr) {
  geo_area_list_a* la = make_list(a, false);
  geo_area_list_a* lb = make_list(b, op == GEO_BOOLEAN_DIFFERENCE);
  geo_area_list_a* out = nullptr;
  int r = geometry::AreaListBoolean(&la, &lb, &out, op);
  if (rc) *rc = r;
  EXPECT_EQ(la, nullptr);
  EXPECT_EQ(lb, nullptr);
  geo_area_list_free(la);
  geo_area_list_free(lb);
  expect_sound(out);
  double area = out ? geo_area_list_area(out) : 0.0;
  geo_area_list_free(out);
  return area;
}

void expect_near_relative(double got, double want, const std::string& what) {
  EXPECT_LE(std::fabs(got - want), 1e-6 * std::max(std::fabs(want), 1.0)) << what << " got " << got << " want " << want;
}

void expect_matches_oracle(const Shape& a, const Shape& b, const std::string& what) {
  const char* names[] = {"", "union", "intersection", "difference"};
  for (int op = 1; op <= 3; ++op)
    expect_near_relative(run_shapes(a, b, op), oracle_area(a, b, op), what + " " + names[op]);
}

// Corner points of the single area of a result, as a set of (x, y).
std::vector<std::pair<double, double>> corners(geo_area_list_a* l) {
  std::vector<std::pair<double, double>> c;
  geo_vertex_a* v = l->head->pOuterLoop->pPolygon;
  do {
    c.emplace_back(v->point.x, v->point.y);
    v = v->pNext;
  } while (v != l->head->pOuterLoop->pPolygon);
  std::sort(c.begin(), c.end());
  return c;
}

TEST(AreaBoolean, OverlappingSquares) {
  Ring a = square(0, 0, 10), b = square(5, 5, 10);
  geo_area_list_a* u = geo_polygon_boolean(4, a.data(), 4, b.data(), GEO_BOOLEAN_UNION);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(area_count(u), 1);
  EXPECT_DOUBLE_EQ(geo_area_list_area(u), 175.0);
  std::vector<std::pair<double, double>> want = {{0, 0}, {0, 10}, {5, 10}, {5, 15}, {10, 0}, {10, 5}, {15, 5}, {15, 15}};
  EXPECT_EQ(corners(u), want);
  expect_sound(u);
  geo_area_list_free(u);

  a = square(0, 0, 10), b = square(5, 5, 10);
  geo_area_list_a* i = geo_polygon_boolean(4, a.data(), 4, b.data(), GEO_BOOLEAN_INTERSECTION);
  ASSERT_NE(i, nullptr);
  want = {{5, 5}, {5, 10}, {10, 5}, {10, 10}};
  EXPECT_EQ(corners(i), want);
  EXPECT_EQ(i->extrema.xmin, 5);
  EXPECT_EQ(i->extrema.ymax, 10);
  geo_area_list_free(i);

  a = square(0, 0, 10), b = square(5, 5, 10);
  geo_area_list_a* d = geo_polygon_boolean(4, a.data(), 4, b.data(), GEO_BOOLEAN_DIFFERENCE);
  ASSERT_NE(d, nullptr);
  want = {{0, 0}, {0, 10}, {5, 5}, {5, 10}, {10, 0}, {10, 5}};
  EXPECT_EQ(corners(d), want);
  EXPECT_DOUBLE_EQ(geo_area_list_area(d), 75.0);
  expect_sound(d);
  geo_area_list_free(d);
}

TEST(AreaBoolean, SquaresApart) {
  Ring a = square(0, 0, 10), b = square(110, 0, 10);
  geo_area_list_a* u = geo_polygon_boolean(4, a.data(), 4, b.data(), GEO_BOOLEAN_UNION);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(area_count(u), 2);
  EXPECT_DOUBLE_EQ(geo_area_list_area(u), 200.0);
  geo_area_list_free(u);
  EXPECT_EQ(geo_polygon_boolean(4, a.data(), 4, b.data(), GEO_BOOLEAN_INTERSECTION), nullptr);
  geo_area_list_a* d = geo_polygon_boolean(4, a.data(), 4, b.data(), GEO_BOOLEAN_DIFFERENCE);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(geo_area_list_compare_polygon(4, a.data(), d), 0);
  geo_area_list_free(d);
}

TEST(AreaBoolean, NestedSquares) {
  Ring big = square(0, 0, 10), small = square(3, 3, 4);
  geo_area_list_a* la = geo_area_list_from_polygon(4, big.data());
  geo_area_list_a* lb = geo_area_list_from_polygon(4, small.data());
  EXPECT_EQ(SolveAreaSpatialRelation(la->head, lb->head), GEO_AREA_SECOND_INSIDE);
  EXPECT_EQ(SolveAreaSpatialRelation(lb->head, la->head), GEO_AREA_FIRST_INSIDE);
  EXPECT_EQ(SolveAreaSpatialRelation(la->head, nullptr), GEO_AREA_NULL);
  geo_area_list_free(la);
  geo_area_list_free(lb);

  geo_area_list_a* d = geo_polygon_boolean(4, big.data(), 4, small.data(), GEO_BOOLEAN_DIFFERENCE);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(area_count(d), 1);
  EXPECT_EQ(hole_count(d->head), 1);
  EXPECT_DOUBLE_EQ(geo_area_list_area(d), 84.0);
  expect_sound(d);
  geo_area_list_free(d);
  EXPECT_EQ(geo_polygon_boolean(4, small.data(), 4, big.data(), GEO_BOOLEAN_DIFFERENCE), nullptr);
}

TEST(AreaBoolean, RelationCodes) {
  struct Case {
    Ring a, b;
    geoAreaSpatialRelation_e want;
  } cases[] = {
      {square(0, 0, 10), square(20, 0, 10), GEO_AREA_APART},
      {square(0, 0, 10), square(10, 0, 10), GEO_AREA_TOUCHING},   // shared edge
      {square(0, 0, 10), square(10, 10, 10), GEO_AREA_TOUCHING},  // shared corner
      {square(0, 0, 10), square(5, 5, 10), GEO_AREA_OVERLAPPING},
      {square(0, 0, 10), square(0, 0, 10), GEO_AREA_FIRST_INSIDE},
      {square(0, 0, 10), square(0, 0, 20), GEO_AREA_FIRST_INSIDE},  // inside, sharing two edges
  };
  for (auto& c : cases) {
    geo_area_list_a* la = geo_area_list_from_polygon(4, c.a.data());
    geo_area_list_a* lb = geo_area_list_from_polygon(4, c.b.data());
    EXPECT_EQ(SolveAreaSpatialRelation(la->head, lb->head), c.want) << c.b[0].x << "," << c.b[0].y;
    EXPECT_EQ(CheckAreaListInternals(la, 0, 0, 0), 1);  // the operands are left untouched
    geo_area_list_free(la);
    geo_area_list_free(lb);
  }
  geo_area_a* empty_head = nullptr;
  geo_area_a* empty = geo_area_new(&empty_head);
  geo_area_list_a* la = geo_area_list_from_polygon(4, square(0, 0, 1).data());
  EXPECT_EQ(SolveAreaSpatialRelation(la->head, empty), GEO_AREA_NO_GEOMETRY);
  geo_area_free(empty);
  geo_area_list_free(la);
}

TEST(AreaBoolean, TrianglesThatDoNotMeetHaveNoIntersection) {
  std::vector<geo_point_s> a = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
  std::vector<geo_point_s> b = {{20, 20, 0}, {30, 20, 0}, {20, 30, 0}};
  EXPECT_TRUE(geometry::PolygonIntersection(a, b).empty());
  std::vector<geo_point_s> c = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  std::vector<geo_point_s> d = {{5, -5, 0}, {15, 5, 0}, {5, 15, 0}};
  std::vector<geo_point_s> r = geometry::PolygonIntersection(c, d);
  EXPECT_NEAR(std::fabs(ring_area(r)), 50.0, 1e-9);
}

TEST(AreaBoolean, ContactTolerances) {
  // A corner 0.001 from an edge (square root 0.0316) is linked to a vertex
  // inserted on that edge; at 0.01 (square root 0.1) it is not.
  for (double gap : {0.001, 0.01}) {
    geo_area_list_a* la = geo_area_list_from_polygon(4, square(0, 0, 10).data());
    Ring b = {{5, 10 + gap, 0}, {8, 15, 0}, {2, 15, 0}};
    geo_area_list_a* lb = geo_area_list_from_polygon(3, b.data());
    geo_vertex_a* tip = lb->head->pOuterLoop->pPolygon->pNext;  // (5, 10 + gap)
    geo_vertex_a* top = la->head->pOuterLoop->pPolygon->pPrev;  // (10, 10), edge to (0, 10)
    ASSERT_EQ(tip->point.x, 5);
    ASSERT_EQ(top->point.x, 10);
    ASSERT_EQ(top->point.y, 10);
    EXPECT_EQ(geo_mark_vertex_on_edge(tip, top), gap == 0.001 ? 1 : 0);
    if (gap == 0.001) {
      ASSERT_NE(tip->pNeighbour, nullptr);
      EXPECT_EQ(tip->pNeighbour, top->pNext);
      EXPECT_EQ(tip->pNeighbour->pNeighbour, tip);
      EXPECT_DOUBLE_EQ(top->pNext->point.x, 5);
      EXPECT_DOUBLE_EQ(top->pNext->point.y, 10);
      EXPECT_EQ(geo_loop_vertex_count(la->head->pOuterLoop), 5);
    } else {
      EXPECT_EQ(tip->pNeighbour, nullptr);
      EXPECT_EQ(geo_loop_vertex_count(la->head->pOuterLoop), 4);
    }
    geo_area_list_free(la);
    geo_area_list_free(lb);
  }
  geo_point_s foot;
  geo_point_s a(0, 0, 0), b(10, 0, 0);
  geo_point_s near(5, 0.002, 0), far(5, 0.003, 0), beyond(10.5, 0.001, 0);
  EXPECT_EQ(geo_point_foot_on_edge(&near, &a, &b, &foot), 1);
  EXPECT_EQ(foot.y, 0);
  EXPECT_EQ(geo_point_foot_on_edge(&far, &a, &b, &foot), 0);
  EXPECT_EQ(geo_point_foot_on_edge(&beyond, &a, &b, &foot), 0);
  // Two vertices closer than 0.050123456 in x and y are linked to each other.
  geo_area_list_a* la = geo_area_list_from_polygon(4, square(0, 0, 10).data());
  Ring c = {{10.04, 10.04, 0}, {20, 10, 0}, {20, 20, 0}};
  geo_area_list_a* lc = geo_area_list_from_polygon(3, c.data());
  geo_mark_intersections(la, lc);
  geo_vertex_a* corner = la->head->pOuterLoop->pPolygon->pPrev;  // (10, 10)
  ASSERT_NE(corner->pNeighbour, nullptr);
  EXPECT_EQ(corner->pNeighbour->point.x, 10.04);
  EXPECT_EQ(geo_loop_vertex_count(la->head->pOuterLoop), 4);
  geo_area_list_free(la);
  geo_area_list_free(lc);
}

TEST(AreaBoolean, StatusWord) {
  EXPECT_EQ(geo_boolean_set_status(-1), 1);
  EXPECT_EQ(geo_boolean_get_status(), -1);
  Ring a = square(0, 0, 10), b = square(5, 5, 10);
  geo_area_list_a* u = geo_polygon_boolean(4, a.data(), 4, b.data(), GEO_BOOLEAN_UNION);
  EXPECT_EQ(geo_boolean_get_status(), 1);
  geo_area_list_free(u);
}

TEST(AreaBoolean, EntryArgumentsAndUnknownCodes) {
  geo_area_list_a* out = nullptr;
  EXPECT_EQ(geometry::AreaListBoolean(nullptr, nullptr, &out, 1), 0);
  geo_area_list_a* la = geo_area_list_from_polygon(4, square(0, 0, 10).data());
  geo_area_list_a* lb = geo_area_list_from_polygon(4, square(5, 5, 10).data());
  testing::internal::CaptureStdout();
  EXPECT_EQ(geometry::AreaListBoolean(&la, &lb, &out, 7), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unknown Operation in geometry::AreaListBoolean\n");
  EXPECT_NE(la, nullptr);
  EXPECT_NE(lb, nullptr);

  // A null second operand: intersection 1 with out unchanged, union and difference 0.
  geo_area_list_a* none = nullptr;
  EXPECT_EQ(geometry::AreaListBoolean(&la, &none, &out, GEO_BOOLEAN_INTERSECTION), 1);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(geometry::AreaListBoolean(&la, &none, &out, GEO_BOOLEAN_UNION), 0);
  EXPECT_EQ(geometry::AreaListBoolean(&la, &none, &out, GEO_BOOLEAN_DIFFERENCE), 0);
  // A null first operand: a union is the second operand, taken over.
  EXPECT_EQ(geometry::AreaListBoolean(&none, &lb, &out, GEO_BOOLEAN_UNION), 1);
  EXPECT_EQ(lb, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_DOUBLE_EQ(geo_area_list_area(out), 100.0);
  geo_area_list_free(out);
  out = la;
  EXPECT_EQ(geometry::AreaListBoolean(&none, &la, &out, GEO_BOOLEAN_DIFFERENCE), 1);
  EXPECT_EQ(out, nullptr);
  geo_area_list_free(la);
}

// Every shortcut hands the result to out alone; the operand holders are null.
TEST(AreaBoolean, ShortcutResultsHaveOneOwner) {
  struct Case {
    Ring a, b;
    int op;
    double area;
    int rc;
  } cases[] = {
      {square(2, 2, 2), square(0, 0, 10), GEO_BOOLEAN_UNION, 100, 1},         // 1 / 4
      {square(0, 0, 10), square(2, 2, 2), GEO_BOOLEAN_UNION, 100, 1},         // 1 / 5
      {square(2, 2, 2), square(0, 0, 10), GEO_BOOLEAN_INTERSECTION, 4, 1},    // 2 / 4
      {square(0, 0, 10), square(2, 2, 2), GEO_BOOLEAN_INTERSECTION, 4, 1},    // 2 / 5
      {square(0, 0, 10), square(20, 0, 2), GEO_BOOLEAN_INTERSECTION, 0, 0},   // 2 / 1
      {square(2, 2, 2), square(0, 0, 10), GEO_BOOLEAN_DIFFERENCE, 0, 0},      // 3 / 4
      {square(0, 0, 10), square(2, 2, 2), GEO_BOOLEAN_DIFFERENCE, 96, 1},     // 3 / 5
      {square(0, 0, 10), square(20, 0, 2), GEO_BOOLEAN_DIFFERENCE, 100, 1},   // 3 / 1
      {square(0, 0, 10), square(10, 0, 2), GEO_BOOLEAN_DIFFERENCE, 100, 1},   // 3 / 2
      {square(0, 0, 10), square(0, 0, 10), GEO_BOOLEAN_DIFFERENCE, 0, 0},     // A less A
      {square(0, 0, 10), square(0, 0, 10), GEO_BOOLEAN_UNION, 100, 1},
      {square(0, 0, 10), square(0, 0, 10), GEO_BOOLEAN_INTERSECTION, 100, 1},
  };
  for (auto& c : cases) {
    int rc = -5;
    double got = run_shapes(Shape{c.a, {}}, Shape{c.b, {}}, c.op, &rc);
    EXPECT_EQ(rc, c.rc) << c.op << " " << c.a[0].x << " " << c.b[0].x;
    EXPECT_DOUBLE_EQ(got, c.area) << c.op << " " << c.a[0].x << " " << c.b[0].x;
  }
}

TEST(AreaBoolean, CoreReportsItsInconsistencyAsAFailure) {
  // Self-crossing rings (bad input) lead the collection to a neighbour of the
  // wrong class.
  const Ring a = {{15, 7, 0}, {12, 12, 0}, {13, 11, 0}, {0, 19, 0}, {10, 3, 0}};
  const Ring b = {{4, 17, 0}, {17, 7, 0}, {6, 18, 0}, {7, 15, 0}};
  geo_area_list_a* la = geo_area_list_from_polygon(5, a.data());
  geo_area_list_a* lb = geo_area_list_from_polygon(4, b.data());
  geo_area_list_a* out = nullptr;
  testing::internal::CaptureStdout();
  EXPECT_EQ(geo_area_list_boolean_core(la, lb, GEO_BOOLEAN_UNION, &out), -1);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("ERROR in boolean - collect_area, operation: 1\n"),
            std::string::npos);
  EXPECT_EQ(geo_boolean_get_status(), -1);
  geo_area_list_free(out);
  geo_area_list_free(la);
  geo_area_list_free(lb);

  // The entry answers 0, hands the operands back unmarked and sets no result.
  la = geo_area_list_from_polygon(5, a.data());
  lb = geo_area_list_from_polygon(4, b.data());
  out = nullptr;
  testing::internal::CaptureStdout();
  EXPECT_EQ(geometry::AreaListBoolean(&la, &lb, &out, GEO_BOOLEAN_UNION), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, nullptr);
  ASSERT_NE(la, nullptr);
  ASSERT_NE(lb, nullptr);
  EXPECT_EQ(CheckAreaListInternals(la, 0, 0, 0), 1);
  EXPECT_EQ(CheckAreaListInternals(lb, 0, 0, 0), 1);
  geo_area_list_free(la);
  geo_area_list_free(lb);
}

TEST(AreaBoolean, HoleOfTheFirstOperandSurvivesADifferenceThatMissesIt) {
  Shape a{square(0, 0, 100), {square(10, 10, 20)}};
  Shape b{square(60, -10, 60), {}};
  expect_matches_oracle(a, b, "hole kept");
  geo_area_list_a* la = make_list(a, false);
  geo_area_list_a* lb = make_list(b, true);
  geo_area_list_a* out = nullptr;
  ASSERT_EQ(geometry::AreaListBoolean(&la, &lb, &out, GEO_BOOLEAN_DIFFERENCE), 1);
  ASSERT_EQ(area_count(out), 1);
  EXPECT_EQ(hole_count(out->head), 1);
  EXPECT_DOUBLE_EQ(geo_area_list_area(out), 100 * 100 - 400 - 40 * 50);
  geo_area_list_free(out);
}

TEST(AreaBoolean, NestedAreasWithHoles) {
  struct Case {
    Shape a, b;
    const char* what;
  } cases[] = {
      {{square(0, 0, 100), {square(40, 40, 20)}}, {square(20, 20, 60), {}}, "operand holds the other's hole"},
      {{square(0, 0, 100), {square(40, 40, 20)}}, {square(45, 45, 10), {}}, "second inside the hole"},
      {{square(0, 0, 100), {square(40, 40, 20)}}, {square(50, 50, 30), {}}, "second crosses the hole"},
      {{square(0, 0, 100), {square(40, 40, 20)}}, {square(10, 10, 20), {}}, "second inside beside the hole"},
      {{square(0, 0, 100), {square(40, 40, 20)}}, {square(-10, -10, 120), {square(30, 30, 40)}}, "holes nested"},
      {{square(0, 0, 100), {square(10, 10, 20), square(60, 60, 20)}},
       {square(0, 50, 100), {square(20, 70, 20)}},
       "two holes each"},
      {{square(20, 20, 10), {}}, {square(0, 0, 100), {square(10, 10, 40)}}, "first inside the second's hole"},
      {{square(0, 0, 100), {square(10, 10, 20)}}, {square(10, 10, 20), {}}, "second fills the hole"},
  };
  for (auto& c : cases) {
    expect_matches_oracle(c.a, c.b, c.what);
    expect_matches_oracle(c.b, c.a, std::string(c.what) + " swapped");
  }
}

TEST(AreaBoolean, TouchingAndDisjointAreas) {
  struct Case {
    Shape a, b;
    const char* what;
  } cases[] = {
      {{square(0, 0, 10), {}}, {square(10, 0, 10), {}}, "shared edge"},
      {{square(0, 0, 10), {}}, {square(10, 3, 4), {}}, "part of an edge"},
      {{square(0, 0, 10), {}}, {square(10, 10, 10), {}}, "shared corner"},
      {{square(0, 0, 10), {}}, {{{10, 5, 0}, {20, 0, 0}, {20, 10, 0}}, {}}, "corner on an edge"},
      {{square(0, 0, 10), {}}, {square(30, 0, 10), {}}, "apart"},
      {{square(0, 0, 10), {}}, {{{5, 11, 0}, {30, 11, 0}, {30, 30, 0}}, {}}, "boxes overlap, areas apart"},
      {{square(0, 0, 10), {}}, {square(0, 0, 20), {}}, "inside sharing edges"},
  };
  for (auto& c : cases) {
    expect_matches_oracle(c.a, c.b, c.what);
    expect_matches_oracle(c.b, c.a, std::string(c.what) + " swapped");
  }
}

// A spike of the first ring, thinner than the snapping tolerance where it
// crosses an edge of the second: its two crossings lie 0.03 apart and must
// stay two contacts, or the second ring is classified on the wrong side.
TEST(AreaBoolean, ThinSpikeCrossesAnEdgeTwice) {
  const Ring a = {{594.67887256070594, 543.65514593276055, 0}, {750.48036395859822, 617.64951029617191, 0},
                  {557.83867782589061, 533.78342377019806, 0}, {560.85252082380373, 545.49235546786986, 0},
                  {776.23161476010125, 768.36422922958411, 0}, {585.56322587303407, 792.1602255476887, 0},
                  {543.75232467215119, 652.23620061517454, 0}, {471.5810759852103, 724.33209825447534, 0},
                  {440.03402894669557, 772.57925291513629, 0}, {171.97598702075766, 645.17400611603466, 0},
                  {440.58571853162874, 518.07196728049041, 0}, {424.49350214533257, 519.86774269917123, 0},
                  {191.00837122017322, 514.15003384553643, 0}, {104.53177988527352, 469.17292910951261, 0},
                  {271.7992914847224, 444.69293035150287, 0}, {366.78730608010517, 346.93889508086244, 0},
                  {434.12076975783805, 404.50566832759642, 0}, {696.51093284867204, 344.62032464796926, 0},
                  {607.41046010649802, 453.61175425569252, 0}};
  const Ring b = {{850.06254593637482, 792.25875110290008, 0}, {820.98608019832034, 714.47797807790744, 0},
                  {766.82415294445309, 592.88156559559366, 0}, {650.64798630637779, 757.98826129892461, 0},
                  {583.96135896834016, 708.71093427048686, 0}, {481.65229264413472, 606.96834750501546, 0},
                  {672.27629794113, 452.38042759570618, 0},    {481.59317212820417, 431.61149198409748, 0},
                  {461.54615420429474, 425.56507435827967, 0}, {650.42962725110817, 426.82876287403786, 0},
                  {552.78675143335988, 394.20514925956206, 0}, {563.74133142063283, 357.92611178015488, 0},
                  {501.0528272684038, 184.09427087889395, 0},  {672.49209209341734, 337.90408064073915, 0},
                  {590.70678364956837, 143.73818022166819, 0}, {693.97371388204112, 156.50654749073703, 0},
                  {732.83441984751835, 282.87306748756112, 0}, {854.27878097554662, 122.74202710316524, 0},
                  {796.88813159298275, 361.15241937376015, 0}, {879.7704739946563, 322.32706582473219, 0},
                  {1018.1140756275436, 237.41655433486872, 0}, {927.93714049781272, 344.277854621112, 0},
                  {845.06740921891617, 413.20282435299424, 0}, {932.85724274705717, 402.46786422422917, 0}};
  expect_matches_oracle(Shape{a, {}}, Shape{b, {}}, "thin spike");
  expect_matches_oracle(Shape{b, {}}, Shape{a, {}}, "thin spike swapped");
}

// Contacts that crowd within the snapping distance of one another, as the
// spikes of large random stars make them.
TEST(AreaBoolean, ContactsCrowdingWithinTheSnappingDistance) {
  const double h = 0.045;  // a tip that far through an edge: its nearer crossing snaps onto it
  struct Case {
    const char* what;
    Ring a, b;
  } cases[] = {
      // A notch of the first ring pokes through the second's edge: one crossing
      // snaps onto the tip, the other lies 2.25 mm on along an edge that runs
      // nearly parallel to the first. Together they are a touch.
      {"notch tip through an edge",
       {{0, h, 0}, {1800, h - 36, 0}, {1800, 1000, 0}, {-1000, 1000, 0}, {-1000, -1500, 0}, {1500, -1500, 0},
        {1200, h - 1200, 0}},
       {{2000, 0, 0}, {-2000, 0, 0}, {-2000, -3000, 0}, {2000, -3000, 0}}},
      // A notch tip 0.03 below the first ring's edge: the crossing nearer the
      // tip snaps onto it and lies 0.045 before the other crossing, so the
      // edge after the other one sees it again just behind its start.
      {"notch tip just below an edge",
       {{-2, 0, 0}, {500, 0, 0}, {500, 500, 0}, {-2, 500, 0}},
       {{649.98, 299.97, 0}, {-0.02, -0.03, 0}, {199.98, 299.97, 0}, {200, 1000, 0}, {-1000, 1000, 0},
        {-1000, -1000, 0}, {1000, -1000, 0}, {1000, 300, 0}}},
      // Two thin spikes whose tips overlap cross four times within 0.4 mm;
      // the ends of two edges coincide without standing for one contact.
      {"two spike tips",
       {{-256.94026, 884.97311, 0}, {0.63981, 0.05097, 0}, {-259.45497, 897.47307, 0}},
       {{-279.04105, 1360.21018, 0}, {0.99689, -6.66061, 0}, {-282.91484, 1372.89411, 0}}},
  };
  for (const Case& c : cases) {
    expect_matches_oracle(Shape{c.a, {}}, Shape{c.b, {}}, c.what);
    expect_matches_oracle(Shape{c.b, {}}, Shape{c.a, {}}, std::string(c.what) + " swapped");
  }
}

// The relation of the head areas says nothing about the rest of a list: a list
// of two areas is combined as a whole.
TEST(AreaBoolean, DecisionsSeeEveryAreaOfAList) {
  geo_area_list_a* two = geo_area_list_from_polygon(4, square(0, 0, 10).data());
  geo_area_list_a* more = geo_area_list_from_polygon(4, square(100, 0, 10).data());
  ASSERT_EQ(geo_area_list_append(&two, &more), 1);
  // The head area (100..110) lies inside the second operand; the other does not.
  geo_area_list_a* big = geo_area_list_from_polygon(4, square(90, -10, 30).data());
  geo_area_list_a* out = nullptr;
  ASSERT_EQ(geometry::AreaListBoolean(&two, &big, &out, GEO_BOOLEAN_UNION), 1);
  EXPECT_DOUBLE_EQ(geo_area_list_area(out), 100.0 + 900.0);
  EXPECT_EQ(area_count(out), 2);
  expect_sound(out);
  geo_area_list_free(out);

  geo_area_list_a* list = geo_area_list_from_polygon(4, square(0, 0, 10).data());
  Ring far = square(100, 0, 10);
  ASSERT_EQ(geo_area_list_add_polygon(&list, 4, far.data(), GEO_BOOLEAN_UNION), 1);
  EXPECT_EQ(area_count(list), 2);
  Ring over = square(95, -5, 20);  // covers the head area only
  ASSERT_EQ(geo_area_list_add_polygon(&list, 4, over.data(), GEO_BOOLEAN_INTERSECTION), 1);
  EXPECT_DOUBLE_EQ(geo_area_list_area(list), 100.0);
  Ring cut = square(95, -5, 10);
  ASSERT_EQ(geo_area_list_add_polygon(&list, 4, cut.data(), GEO_BOOLEAN_DIFFERENCE), 1);
  EXPECT_DOUBLE_EQ(geo_area_list_area(list), 75.0);
  expect_sound(list);
  geo_area_list_free(list);
}

TEST(AreaBoolean, AddPolygonCases) {
  struct Case {
    int op;
    Ring add;
    double area;
    int areas;
  } cases[] = {
      {GEO_BOOLEAN_UNION, square(5, 5, 10), 175, 1},
      {GEO_BOOLEAN_UNION, square(20, 0, 10), 200, 2},    // apart: appended
      {GEO_BOOLEAN_UNION, square(-5, -5, 30), 900, 1},   // the list lies inside
      {GEO_BOOLEAN_UNION, square(2, 2, 2), 100, 1},      // inside the list
      {GEO_BOOLEAN_INTERSECTION, square(5, 5, 10), 25, 1},
      {GEO_BOOLEAN_INTERSECTION, square(2, 2, 2), 4, 1},
      {GEO_BOOLEAN_INTERSECTION, square(-5, -5, 30), 100, 1},
      {GEO_BOOLEAN_INTERSECTION, square(20, 0, 10), 0, 0},
      {GEO_BOOLEAN_DIFFERENCE, square(5, 5, 10), 75, 1},
      {GEO_BOOLEAN_DIFFERENCE, square(2, 2, 2), 96, 1},  // a hole
      {GEO_BOOLEAN_DIFFERENCE, square(-5, -5, 30), 0, 0},
      {GEO_BOOLEAN_DIFFERENCE, square(20, 0, 10), 100, 1},
  };
  for (auto& c : cases) {
    geo_area_list_a* list = geo_area_list_from_polygon(4, square(0, 0, 10).data());
    int rc = geo_area_list_add_polygon(&list, int(c.add.size()), c.add.data(), c.op);
    EXPECT_EQ(rc, c.areas ? 1 : 0) << c.op << " " << c.add[0].x;
    EXPECT_EQ(area_count(list), c.areas) << c.op << " " << c.add[0].x;
    EXPECT_DOUBLE_EQ(list ? geo_area_list_area(list) : 0.0, c.area) << c.op << " " << c.add[0].x;
    expect_sound(list);
    geo_area_list_free(list);
  }
  // An empty list becomes the polygon for a union, and stays empty otherwise.
  for (int op = 1; op <= 3; ++op) {
    geo_area_list_a* list = nullptr;
    Ring sq = square(0, 0, 10);
    EXPECT_EQ(geo_area_list_add_polygon(&list, 4, sq.data(), op), op == 1 ? 1 : 0);
    EXPECT_DOUBLE_EQ(list ? geo_area_list_area(list) : 0.0, op == 1 ? 100.0 : 0.0);
    geo_area_list_free(list);
  }
  EXPECT_EQ(geo_area_list_add_polygon(nullptr, 0, nullptr, 1), 0);
}

TEST(AreaBoolean, SubtractArea) {
  geo_area_list_a* list = geo_area_list_from_polygon(4, square(0, 0, 10).data());
  geo_area_list_a* cut = geo_area_list_from_polygon_reversed(4, square(5, -5, 10).data());
  ASSERT_EQ(geo_area_list_subtract_area(cut->head, &list), 1);
  EXPECT_DOUBLE_EQ(geo_area_list_area(list), 75.0);
  geo_area_list_free(cut);
  geo_area_list_free(list);
}

// Random star polygons in general position: no vertex of one lies within the
// snapping band of an edge of the other.
struct StarPair {
  Ring a, b;
};

Ring random_star(std::mt19937& rng, double cx, double cy, int n, double rmin, double rmax) {
  std::uniform_real_distribution<double> ang(0, 2 * M_PI), rad(rmin, rmax);
  std::vector<double> angles(n);
  // Sorted angles with no gap of half a turn or more make a simple ring.
  for (;;) {
    for (double& x : angles) x = ang(rng);
    std::sort(angles.begin(), angles.end());
    double gap = angles.front() + 2 * M_PI - angles.back();
    for (size_t i = 1; i < angles.size(); ++i) gap = std::max(gap, angles[i] - angles[i - 1]);
    if (gap < M_PI * 0.95) break;
  }
  Ring r;
  for (double t : angles) {
    double q = rad(rng);
    r.push_back({cx + q * std::cos(t), cy + q * std::sin(t), 0});
  }
  return r;
}

double point_segment_distance(const geo_point_s& p, const geo_point_s& a, const geo_point_s& b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
  t = std::max(0.0, std::min(1.0, t));
  return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

bool general_position(const Ring& a, const Ring& b, double margin) {
  for (int pass = 0; pass < 2; ++pass) {
    const Ring& p = pass ? b : a;
    const Ring& q = pass ? a : b;
    for (const auto& v : p)
      for (size_t i = 0; i < q.size(); ++i)
        if (point_segment_distance(v, q[i], q[(i + 1) % q.size()]) < margin) return false;
  }
  return true;
}

bool ring_is_clean(Ring r) {
  int n = int(r.size());
  geo_polygon_clean(&n, r.data());
  return n == int(r.size());
}

StarPair random_pair(std::mt19937& rng, int n) {
  std::uniform_real_distribution<double> off(-300, 300);
  std::uniform_int_distribution<int> count(3, n);
  for (;;) {
    Ring a = random_star(rng, 500, 500, count(rng), 50, 400);
    Ring b = random_star(rng, 500 + off(rng), 500 + off(rng), count(rng), 50, 400);
    if (general_position(a, b, 0.5) && ring_is_clean(a) && ring_is_clean(b) &&
        std::fabs(ring_area(a)) > 1 && std::fabs(ring_area(b)) > 1)
      return {a, b};
  }
}

TEST(AreaBooleanOracle, RandomStarPairs) {
  std::mt19937 rng(20261214);
  for (int k = 0; k < 1000; ++k) {
    StarPair p = random_pair(rng, 24);
    expect_matches_oracle(Shape{p.a, {}}, Shape{p.b, {}}, "pair " + std::to_string(k));
    if (HasFailure()) break;
  }
}

TEST(AreaBooleanOracle, RandomStarPairsThroughThePolygonEntry) {
  std::mt19937 rng(7);
  for (int k = 0; k < 150; ++k) {
    StarPair p = random_pair(rng, 40);
    for (int op = 1; op <= 3; ++op) {
      Ring a = p.a, b = p.b;
      geo_area_list_a* out = geo_polygon_boolean(int(a.size()), a.data(), int(b.size()), b.data(), op);
      expect_sound(out);
      double got = out ? geo_area_list_area(out) : 0.0;
      geo_area_list_free(out);
      expect_near_relative(got, oracle_area(Shape{p.a, {}}, Shape{p.b, {}}, op),
                           "pair " + std::to_string(k) + " op " + std::to_string(op));
    }
    if (HasFailure()) break;
  }
}

TEST(AreaBooleanOracle, RandomStarsWithHoles) {
  std::mt19937 rng(99);
  int done = 0;
  for (int k = 0; k < 20000 && done < 120; ++k) {
    StarPair p = random_pair(rng, 16);
    // A small hole around the first star's centre, kept in general position.
    Ring hole = random_star(rng, 500, 500, 6, 5, 40);
    if (!to_boost(Shape{hole, {}})->within(*to_boost(Shape{p.a, {}}))) continue;
    if (!general_position(hole, p.b, 0.5) || !general_position(hole, p.a, 0.5)) continue;
    ++done;
    expect_matches_oracle(Shape{p.a, {hole}}, Shape{p.b, {}}, "holed pair " + std::to_string(k));
    expect_matches_oracle(Shape{p.b, {}}, Shape{p.a, {hole}}, "holed pair swapped " + std::to_string(k));
    if (HasFailure()) break;
  }
  EXPECT_GT(done, 50);
}

// Boost's overlay takes time in proportion to its crossings times the rings it
// builds, minutes for the large stars below. The same area comes cell by cell
// from both operands clipped to a grid of boxes that covers them.
double oracle_area_in_cells(const Ring& a, const Ring& b, int op, int cells) {
  return to_boost(Shape{a, {}})->boolean_area_in_cells(*to_boost(Shape{b, {}}), op, cells);
}

// Stars of 10,000 and 20,000 long thin spikes: their contacts crowd within the
// snapping distance of one another (a spike tip a hair's breadth through an
// edge, two tips crossing four times within a fraction of a millimetre). The
// seeds are ones where such clusters once made a result wrong. Each run takes
// seconds in an optimised build.
TEST(AreaBooleanOracleLong, LargeStarPairs) {
  if (!BoostPolygonForTests::runs_fast()) GTEST_SKIP() << "takes many minutes without optimisation or under ASan";
  struct Case {
    int n;
    unsigned seed_a, seed_b;
  };
  const Case cases[] = {{10000, 11, 23}, {10000, 7, 8}, {20000, 11, 23}, {20000, 15, 16}};
  for (const Case& c : cases) {
    const Ring a = star_polygon_for_tests(c.seed_a, c.n, 50000, 50000);
    const Ring b = star_polygon_for_tests(c.seed_b, c.n, 53000, 51000);
    const std::string what = std::to_string(c.n) + " vertices, seeds " + std::to_string(c.seed_a) + " and " +
                             std::to_string(c.seed_b) + ": ";
    const char* names[] = {"", "union", "intersection", "difference"};
    double got[4] = {0, 0, 0, 0};
    for (int op = 1; op <= 3; ++op) {
      Ring pa = a, pb = b;
      geo_area_list_a* out = geo_polygon_boolean(int(pa.size()), pa.data(), int(pb.size()), pb.data(), op);
      expect_sound(out);
      got[op] = out ? geo_area_list_area(out) : 0.0;
      geo_area_list_free(out);
      expect_near_relative(got[op], oracle_area_in_cells(a, b, op, 4), what + names[op]);
    }
    // Our own results agree with one another far closer than with the oracle's tolerance.
    const double area_a = ring_area(a), area_b = ring_area(b);
    EXPECT_NEAR(area_a - got[GEO_BOOLEAN_DIFFERENCE], got[GEO_BOOLEAN_INTERSECTION], 1e-7 * area_a)
        << what << "A - D = I";
    EXPECT_NEAR(got[GEO_BOOLEAN_UNION] + got[GEO_BOOLEAN_INTERSECTION], area_a + area_b, 1e-7 * (area_a + area_b))
        << what << "U + I = A + B";
  }
}

}  // namespace
