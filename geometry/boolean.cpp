// Area booleans: contacts between the rings of two lists, the inside/outside
// classes of their vertices, the collection of the result rings, and the entry
// points that decide from the spatial relation of the operands whether the
// full run is needed at all.
#include "geometry/boolean.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "geometry/geo_point_ops.h"
#include "geometry/geo_polygon.h"
#include "tools/interface/tool_memory.h"

namespace {

// Two points coincide when x and y both differ by less than this; a contact
// snaps to an existing vertex within it; also the margin of the inside tests.
const double kPointTol = 0.050123456;
// Edge and area boxes are compared with this margin before contacts are sought.
const double kBoxTol = 0.100123456;
const double kMinSquaredLength = 0.001;
const double kMinEdgeXY = 0.01;
// Pieces smaller than this (square millimetres) are slivers of the snapping.
const double kSliverArea = 1e-6;

int g_status = 1;

struct Box2 {
  double xmin, ymin, xmax, ymax;
};

bool boxes_overlap(const Box2& a, const Box2& b, double tol) {
  return a.xmax >= b.xmin - tol && a.xmin <= b.xmax + tol && a.ymax >= b.ymin - tol && a.ymin <= b.ymax + tol;
}

Box2 box_of(const geo_extrema_s& e) { return Box2{e.xmin, e.ymin, e.xmax, e.ymax}; }

Box2 edge_box(const geo_point_s& a, const geo_point_s& b) {
  return Box2{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The edges of a ring as they stood when the index was built, in ring order
// from pPolygon, bucketed on a grid. A query gives, in ring order, every edge
// whose box comes within the box margin of the query box; vertices inserted
// later split an edge only inside its own box.
struct EdgeIndex {
  std::vector<geo_vertex_a*> start, end;
  std::vector<Box2> box;
  Box2 all{0, 0, 0, 0};
  int nx = 1, ny = 1;
  double cw = 1, ch = 1;
  std::vector<std::vector<int>> cells;
  mutable std::vector<int> seen;
  mutable int stamp = 0;

  explicit EdgeIndex(geo_loop_a* ring) {
    geo_vertex_a* v = ring->pPolygon;
    do {
      start.push_back(v);
      end.push_back(v->pNext);
      box.push_back(edge_box(v->point, v->pNext->point));
      v = v->pNext;
    } while (v != ring->pPolygon);
    all = box[0];
    for (const Box2& b : box) {
      all.xmin = std::min(all.xmin, b.xmin);
      all.ymin = std::min(all.ymin, b.ymin);
      all.xmax = std::max(all.xmax, b.xmax);
      all.ymax = std::max(all.ymax, b.ymax);
    }
    const int side = std::max(1, std::min(256, static_cast<int>(std::sqrt(static_cast<double>(box.size()) / 2))));
    nx = ny = side;
    cw = std::max((all.xmax - all.xmin) / nx, 1e-9);
    ch = std::max((all.ymax - all.ymin) / ny, 1e-9);
    cells.resize(static_cast<size_t>(nx) * ny);
    for (int e = 0; e < static_cast<int>(box.size()); ++e) {
      int x0, x1, y0, y1;
      cell_range(box[e], 0.0, &x0, &x1, &y0, &y1);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) cells[static_cast<size_t>(y) * nx + x].push_back(e);
    }
    seen.assign(box.size(), 0);
  }

  void cell_range(const Box2& b, double margin, int* x0, int* x1, int* y0, int* y1) const {
    auto clamp_x = [this](double v) { return std::max(0, std::min(nx - 1, static_cast<int>(std::floor(v)))); };
    auto clamp_y = [this](double v) { return std::max(0, std::min(ny - 1, static_cast<int>(std::floor(v)))); };
    *x0 = clamp_x((b.xmin - margin - all.xmin) / cw);
    *x1 = clamp_x((b.xmax + margin - all.xmin) / cw);
    *y0 = clamp_y((b.ymin - margin - all.ymin) / ch);
    *y1 = clamp_y((b.ymax + margin - all.ymin) / ch);
  }

  void query(const Box2& q, std::vector<int>& out) const {
    out.clear();
    if (!boxes_overlap(q, all, kBoxTol)) return;
    ++stamp;
    int x0, x1, y0, y1;
    cell_range(q, kBoxTol, &x0, &x1, &y0, &y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        for (int e : cells[static_cast<size_t>(y) * nx + x])
          if (seen[e] != stamp) {
            seen[e] = stamp;
            if (boxes_overlap(q, box[e], kBoxTol)) out.push_back(e);
          }
    std::sort(out.begin(), out.end());
  }
};

bool coincide(const geo_point_s& a, const geo_point_s& b) {
  return std::fabs(a.x - b.x) < kPointTol && std::fabs(a.y - b.y) < kPointTol;
}

double cross_xy(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// u x w in plan with u = b - a, w = d - c.
double cross_of(const geo_point_s& a, const geo_point_s& b, const geo_point_s& c, const geo_point_s& d) {
  return cross_xy(b.x - a.x, b.y - a.y, d.x - c.x, d.y - c.y);
}

// Links two vertices as neighbours; a previous partner of either that still
// points back is released, so that links stay mutual.
void link(geo_vertex_a* p, geo_vertex_a* q) {
  if (!p || !q) return;
  if (p->pNeighbour && p->pNeighbour != q && p->pNeighbour->pNeighbour == p) p->pNeighbour->pNeighbour = nullptr;
  if (q->pNeighbour && q->pNeighbour != p && q->pNeighbour->pNeighbour == q) q->pNeighbour->pNeighbour = nullptr;
  p->pNeighbour = q;
  q->pNeighbour = p;
}

template <typename F>
void for_each_vertex(geo_loop_a* loop, F f) {
  geo_vertex_a* start = loop ? loop->pPolygon : nullptr;
  if (!start) return;
  geo_vertex_a* v = start;
  do {
    f(v);
    v = v->pNext;
  } while (v != start);
}

std::vector<geo_point_s> loop_points(const geo_loop_a* loop) {
  std::vector<geo_point_s> pts;
  const geo_vertex_a* start = loop ? loop->pPolygon : nullptr;
  if (!start) return pts;
  const geo_vertex_a* v = start;
  do {
    pts.push_back(v->point);
    v = v->pNext;
  } while (v != start);
  return pts;
}

// A ring with its own normal, for signed distances that are positive inside
// whatever the ring's orientation.
struct Ring {
  std::vector<geo_point_s> pts;
  geo_point_s normal;
  bool ok = false;
  explicit Ring(const geo_loop_a* loop) : pts(loop_points(loop)) {
    ok = pts.size() > 2 && geometry::PolygonNormal(static_cast<int>(pts.size()), pts.data(), &normal);
  }
  double depth(const geo_point_s& p) const {
    return geometry::SignedDistanceToRing(&p, static_cast<int>(pts.size()), pts.data(), &normal);
  }
};

// +1 clearly inside the area's material, -1 clearly outside, 0 within the
// snapping band of its boundary.
int point_side_of_area(const geo_point_s& p, const geo_area_a* area) {
  if (!area->pOuterLoop) return -1;
  Ring outer(area->pOuterLoop);
  if (!outer.ok) return -1;
  const double d = outer.depth(p);
  if (d < -kPointTol) return -1;
  bool band = d <= kPointTol;
  for (const geo_loop_a* l = area->pLoops; l; l = l->pPrev) {
    if (l == area->pOuterLoop) continue;
    Ring hole(l);
    if (!hole.ok) continue;
    const double dh = hole.depth(p);
    if (dh > kPointTol) return -1;
    if (dh >= -kPointTol) band = true;
  }
  return band ? 0 : 1;
}

int list_area_count(const geo_area_list_a* l) {
  int n = 0;
  for (const geo_area_a* a = l ? l->head : nullptr; a; a = a->pPrev) ++n;
  return n;
}

bool area_has_geometry(const geo_area_a* a) { return a->pOuterLoop && a->pOuterLoop->pPolygon; }

double area_signed_area(const geo_area_a* a) {
  double s = 0.0;
  for (const geo_loop_a* l = a->pLoops; l; l = l->pPrev) s += geo_loop_area(l);
  return s;
}

void clear_marks(geo_area_list_a* list) {
  for (geo_area_a* a = list ? list->head : nullptr; a; a = a->pPrev)
    for (geo_loop_a* l = a->pLoops; l; l = l->pPrev)
      for_each_vertex(l, [](geo_vertex_a* v) {
        v->Going = 0;
        v->Taken = 0;
        v->pNeighbour = nullptr;
      });
}

void trace_check(geo_area_list_a* list) {
  for (geo_area_a* a = list ? list->head : nullptr; a; a = a->pPrev)
    for (geo_loop_a* l = a->pLoops; l; l = l->pPrev) {
      if (l->pArea != a) printf("Error: corrupted area found in Boolean.\n");
      CheckLoopInternals(l, 0, 0, 0);
    }
}

void free_list(geo_area_list_a** holder) {
  if (holder) geo_area_list_destroy(holder);
}

// A cleaned, counter-clockwise copy of a ring's points turned into a hole
// (reversed) of the area. 1 when the hole was added.
int add_hole_from_points(geo_area_a* area, std::vector<geo_point_s> pts) {
  int n = static_cast<int>(pts.size());
  if (n < 3 || !geo_polygon_clean(&n, pts.data())) return 0;
  geometry::MakePolygonCounterClockwise(n, pts.data());
  geo_loop_a* hole = geo_loop_new(area, 1, 1);
  if (!hole) return 0;
  return geo_loop_set_points_reversed(hole, n, pts.data());
}

// The decision table of the entry once the relation is known.
int boolean_with_relation(geo_area_list_a** a, geo_area_list_a** b, geo_area_list_a** out, int operation,
                          int relation) {
  geo_area_list_a* result = nullptr;
  bool core = false;
  switch (operation * 10 + relation) {
    case 14:  // first inside second
      result = *b;
      *b = nullptr;
      free_list(a);
      break;
    case 15:
    case 24:
      result = *a;
      *a = nullptr;
      free_list(b);
      break;
    case 25:
      result = *b;
      *b = nullptr;
      free_list(a);
      break;
    case 21:
    case 22:
    case 34:
      free_list(a);
      free_list(b);
      return 0;
    case 35: {
      // The second area becomes a hole of the first, unless it carries holes
      // of its own: those islands need the full run.
      geo_area_a* inner = (*b)->head;
      bool plain = inner->pOuterLoop && inner->pLoops == inner->pOuterLoop && !inner->pOuterLoop->pPrev;
      if (!plain) {
        core = true;
        break;
      }
      if (!add_hole_from_points((*a)->head, loop_points(inner->pOuterLoop))) {
        core = true;
        break;
      }
      geo_area_list_update_extrema(*a);
      result = *a;
      *a = nullptr;
      free_list(b);
      break;
    }
    case 31:
    case 32:
      result = *a;
      *a = nullptr;
      free_list(b);
      break;
    default:
      core = true;
      break;
  }
  if (core) {
    int rc = geo_area_list_boolean_core(*a, *b, operation, &result);
    if (rc == -1) {
      // An inconsistent run is a failure: the inputs stay with the caller.
      geo_area_list_free(result);
      clear_marks(*a);
      clear_marks(*b);
      return 0;
    }
    free_list(a);
    free_list(b);
    if (!result) return 0;
    geo_area_list_update_extrema(result);
  }
  if (!result) return 0;
  *out = result;
  return 1;
}

// Turns every ring of an area when its outer ring runs clockwise, so that the
// area's material lies left of its rings.
void make_area_counter_clockwise(geo_area_a* a) {
  if (!a->pOuterLoop || geo_loop_area(a->pOuterLoop) >= 0.0) return;
  for (geo_loop_a* l = a->pLoops; l; l = l->pPrev)
    for_each_vertex(l, [](geo_vertex_a* v) { std::swap(v->pNext, v->pPrev); });
}

geo_area_a* first_area(geo_area_list_a* l) {
  geo_area_a* a = l ? l->head : nullptr;
  while (a && a->pPrev) a = a->pPrev;
  return a;
}

}  // namespace

int geo_boolean_set_status(int status) {
  g_status = status;
  return 1;
}

int geo_boolean_get_status() { return g_status; }

// ------------------------------------------------------------------- contacts

geo_vertex_a* geo_vertex_insert_or_find(geo_vertex_a* v, const geo_point_s* x) {
  if (!v || !x) return nullptr;
  if (coincide(v->point, *x)) return v;
  if (coincide(v->pNext->point, *x)) return v->pNext;
  return geo_vertex_insert_after(v, x);
}

int geo_point_foot_on_edge(const geo_point_s* p, const geo_point_s* a, const geo_point_s* b, geo_point_s* foot) {
  if (!p || !a || !b || !foot) return 0;
  const geo_point_s e = *b - *a;
  const double lxy = std::sqrt(e.x * e.x + e.y * e.y);
  if (lxy < kMinEdgeXY) return 0;
  const double d = std::fabs(cross_xy(e.x, e.y, p->x - a->x, p->y - a->y)) / lxy;
  if (!(std::sqrt(d) < kPointTol)) return 0;
  const double len = e.Length();
  const geo_point_s w = *p - *a;
  const double r = (w.x * e.x + w.y * e.y + w.z * e.z) / len;
  if (!(r > 0.0 && r < len)) return 0;
  *foot = geo_point_s(a->x + r / len * e.x, a->y + r / len * e.y, a->z + r / len * e.z);
  return 1;
}

int geo_mark_vertex_on_edge(geo_vertex_a* p, geo_vertex_a* q) {
  if (!p || !q) return 0;
  // A coinciding vertex that already stands for another contact keeps it.
  if (coincide(p->point, q->point)) {
    if (!q->pNeighbour) link(p, q);
    return 1;
  }
  if (coincide(p->point, q->pNext->point)) {
    if (!q->pNext->pNeighbour) link(p, q->pNext);
    return 1;
  }
  geo_point_s foot;
  if (geo_point_foot_on_edge(&p->point, &q->point, &q->pNext->point, &foot)) {
    link(p, geo_vertex_insert_or_find(q, &foot));
    return 1;
  }
  return 0;
}

void geo_mark_loop_vertices(geo_loop_a* l, geo_loop_a* m) {
  if (!l || !m || !m->pPolygon) return;
  const EdgeIndex index(m);
  std::vector<int> candidates;
  for_each_vertex(l, [&](geo_vertex_a* p) {
    if (p->pNeighbour) return;
    // Neither a coinciding end nor a foot point can lie outside the edge's box
    // grown by the tolerances; only edges near the vertex are tried, in ring order.
    const Box2 pb{p->point.x, p->point.y, p->point.x, p->point.y};
    index.query(pb, candidates);
    for (int e : candidates) {
      geo_vertex_a* q = index.start[e];
      do {
        if (boxes_overlap(pb, edge_box(q->point, q->pNext->point), kBoxTol) && geo_mark_vertex_on_edge(p, q)) return;
        q = q->pNext;
      } while (q != index.end[e]);
    }
  });
}

int geo_edge_crossing(const geo_vertex_a* p, const geo_vertex_a* q, geo_point_s* x, double* s, double* t) {
  if (!p || !q || !x || !s || !t) return 0;
  const geo_point_s& P = p->point;
  const geo_point_s& Pn = p->pNext->point;
  const geo_point_s& Q = q->point;
  const geo_point_s& Qn = q->pNext->point;
  const geo_point_s dp = Pn - P;
  if (dp.x * dp.x + dp.y * dp.y + dp.z * dp.z < kMinSquaredLength) return 0;
  const double qx = Qn.x - Q.x, qy = Qn.y - Q.y;
  const double qxy2 = qx * qx + qy * qy;
  if (std::sqrt(qxy2) < kMinEdgeXY) return 0;
  // Normal of the vertical plane through q.
  const double mx = qy, my = -qx;
  const double den = mx * (P.x - Pn.x) + my * (P.y - Pn.y);
  if (std::fabs(den) < kMinSquaredLength) return 0;
  *s = (mx * (P.x - Q.x) + my * (P.y - Q.y)) / den;
  *x = geo_point_s(P.x + *s * dp.x, P.y + *s * dp.y, P.z + *s * dp.z);
  *t = ((x->x - Q.x) * qx + (x->y - Q.y) * qy) / qxy2;
  return 1;
}

// The end of edge v that coincides with x, or null.
static geo_vertex_a* find_coinciding(geo_vertex_a* v, const geo_point_s& x) {
  if (coincide(v->point, x)) return v;
  if (coincide(v->pNext->point, x)) return v->pNext;
  return nullptr;
}

// The crossing of edges p and q, linked as a contact. With clear_only, only a
// crossing inside both edges and beyond the snapping distance from all their
// ends counts.
static int mark_crossing(geo_vertex_a* p, geo_vertex_a* q, bool clear_only) {
  geo_point_s x;
  double s = 0.0, t = 0.0;
  if (!geo_edge_crossing(p, q, &x, &s, &t)) return 0;
  const double g = (p->pNext->point - p->point).Length();
  const double h = (q->pNext->point - q->point).Length();
  const bool s_inside = s > 0.0 && s < 1.0;
  const bool t_inside = t > 0.0 && t < 1.0;
  if (clear_only && !(s_inside && t_inside && std::fabs(g * s) >= kPointTol && std::fabs((1.0 - s) * g) >= kPointTol &&
                      std::fabs(h * t) >= kPointTol && std::fabs((1.0 - t) * h) >= kPointTol))
    return 0;
  // The vertex each ring uses for the contact: an existing one it snaps to,
  // or (null) a new one at x.
  geo_vertex_a* pv;
  geo_vertex_a* qv;
  if (t_inside && std::fabs(g * s) < kPointTol) {
    pv = p;
    qv = find_coinciding(q, x);
  } else if (t_inside && std::fabs((1.0 - s) * g) < kPointTol) {
    pv = p->pNext;
    qv = find_coinciding(q, x);
  } else if (!s_inside) {
    return 0;
  } else if (std::fabs(h * t) < kPointTol) {
    qv = q;
    pv = find_coinciding(p, x);
  } else if (std::fabs((1.0 - t) * h) < kPointTol) {
    qv = q->pNext;
    pv = find_coinciding(p, x);
  } else if (t_inside) {
    pv = find_coinciding(p, x);
    qv = find_coinciding(q, x);
  } else {
    return 0;
  }
  if (pv && qv && pv->pNeighbour == qv) return 1;  // this contact is known
  // A vertex that already stands for another contact (the two crossings of a
  // spike thinner than the tolerance) is not this crossing: merging them would
  // leave one ring crossing once where the other crosses twice. Inside the
  // edge such a crossing gets a vertex of its own. Beyond the edge's end it
  // lies on the neighbouring edge, which gives it a vertex of its own there
  // (or already did); taking the end vertex over would drop its contact.
  const bool p_taken = pv && pv->pNeighbour && pv->pNeighbour != qv;
  const bool q_taken = qv && qv->pNeighbour && qv->pNeighbour != pv;
  if ((p_taken && !s_inside) || (q_taken && !t_inside)) return 0;
  if (p_taken) pv = nullptr;
  if (q_taken) qv = nullptr;
  if (!pv) pv = geo_vertex_insert_after(p, &x);
  if (!qv) qv = geo_vertex_insert_after(q, &x);
  link(pv, qv);
  return 1;
}

int geo_mark_crossing(geo_vertex_a* p, geo_vertex_a* q) { return mark_crossing(p, q, false); }

int geo_mark_edge_pair(geo_vertex_a* p, geo_vertex_a* q) {
  if (!p || !q) return 0;
  geo_vertex_a* pairs[4][2] = {{p, q}, {p, q->pNext}, {p->pNext, q}, {p->pNext, q->pNext}};
  bool met = false;
  for (auto& pr : pairs) {
    if (!coincide(pr[0]->point, pr[1]->point)) continue;
    met = true;
    if (pr[0]->pNeighbour == pr[1]) return 1;
    // Vertices that already stand for other contacts are not linked over again.
    if (!pr[0]->pNeighbour && !pr[1]->pNeighbour) {
      link(pr[0], pr[1]);
      return 1;
    }
  }
  // Ends that coincide without standing for one contact say nothing about the
  // edges further on: two thin spikes whose tips meet cross four times within
  // a fraction of a millimetre, and a crossing clear of every end is one of
  // them.
  return mark_crossing(p, q, met);
}

void geo_mark_loop_edges(geo_loop_a* l, geo_loop_a* m) {
  if (!l || !m || !m->pPolygon) return;
  const EdgeIndex index(m);
  std::vector<int> candidates;
  for_each_vertex(l, [&](geo_vertex_a* p) {
    index.query(edge_box(p->point, p->pNext->point), candidates);
    for (int e : candidates) {
      // The edge as it stands now: contacts found so far may have split it.
      geo_vertex_a* q = index.start[e];
      do {
        if (boxes_overlap(edge_box(p->point, p->pNext->point), edge_box(q->point, q->pNext->point), kBoxTol))
          geo_mark_edge_pair(p, q);
        q = q->pNext;
      } while (q != index.end[e]);
    }
  });
}

void geo_mark_area_against_list(geo_area_a* area, geo_area_list_a* list) {
  if (!area || !list) return;
  for (geo_area_a* b = list->head; b; b = b->pPrev) {
    if (!boxes_overlap(box_of(area->extrema), box_of(b->extrema), kBoxTol)) continue;
    for (geo_loop_a* l = area->pLoops; l; l = l->pPrev)
      for (geo_loop_a* m = b->pLoops; m; m = m->pPrev) {
        geo_mark_loop_vertices(l, m);
        geo_mark_loop_edges(l, m);
      }
  }
}

void geo_mark_intersections(geo_area_list_a* a, geo_area_list_a* b) {
  if (!a || !b) return;
  for (geo_area_a* x = a->head; x; x = x->pPrev)
    if (boxes_overlap(box_of(x->extrema), box_of(b->extrema), kBoxTol)) geo_mark_area_against_list(x, b);
  for (geo_area_a* y = b->head; y; y = y->pPrev) {
    if (!boxes_overlap(box_of(y->extrema), box_of(a->extrema), kBoxTol)) continue;
    for (geo_area_a* x = a->head; x; x = x->pPrev) {
      if (!boxes_overlap(box_of(y->extrema), box_of(x->extrema), kBoxTol)) continue;
      for (geo_loop_a* m = y->pLoops; m; m = m->pPrev)
        for (geo_loop_a* l = x->pLoops; l; l = l->pPrev) {
          geo_mark_loop_vertices(m, l);
          geo_mark_loop_edges(m, l);
        }
    }
  }
}

// -------------------------------------------------------------------- classes

int geo_vertex_on_shared_edge(const geo_vertex_a* v) {
  if (!v || !v->pNeighbour || !v->pNext->pNeighbour) return 0;
  const geo_vertex_a* nb = v->pNeighbour;
  return v->pNext->pNeighbour == nb->pNext || v->pNext->pNeighbour == nb->pPrev ? 1 : 0;
}

void geo_classify_vertex(geo_vertex_a* p) {
  geo_vertex_a* q = p ? p->pNeighbour : nullptr;
  if (!q) return;
  const geo_vertex_a* pn = p->pNext;
  const geo_vertex_a* pp = p->pPrev;
  const geo_vertex_a* qn = q->pNext;
  const geo_vertex_a* qp = q->pPrev;
  if (pn->pNeighbour && (pn->pNeighbour == qn || pn->pNeighbour == qp)) {
    p->Going = 2;
    return;
  }
  const geo_point_s &P = pn->point, &PP = pp->point, &Q = q->point, &QN = qn->point, &QP = qp->point;
  const double D = cross_of(Q, QN, Q, P);
  const double L = cross_of(QP, Q, QP, P);
  const double A = cross_of(Q, QN, Q, PP);
  const double V = cross_of(QP, Q, QP, PP);
  const double K = cross_of(Q, P, Q, QN);
  const double E = cross_of(PP, Q, PP, QN);
  const double B = cross_of(Q, P, Q, QP);
  const double H = cross_of(PP, Q, PP, QP);
  const bool left_turn = cross_of(QP, Q, Q, QN) > 0.0;
  const bool inside = left_turn ? (D > 0.0 && L > 0.0) : (D > 0.0 || L > 0.0);
  const bool came_inside = left_turn ? (A > 0.0 && V > 0.0) : (A > 0.0 || V > 0.0);
  p->Going = inside ? 1 : 3;
  // A ring that arrives and leaves on the same side of the other only touches
  // it. The other sign tests miss the touch where each ring runs inside the
  // other's region, as when a contact snapped a spike tip that pokes a hair's
  // breadth through an edge onto that edge (the tip's second, far crossing
  // then is no contact of its own).
  const bool crossing = (D > 0.0 || A > 0.0 || L > 0.0 || V > 0.0) && (K > 0.0 || E > 0.0 || B > 0.0 || H > 0.0) &&
                        inside != came_inside;
  const bool keep = (q->pNeighbour && crossing) || geo_vertex_on_shared_edge(pp) || geo_vertex_on_shared_edge(pn);
  if (!keep) {
    // A mere touch: the rings do not change sides here.
    if (q->pNeighbour && q->Going != 0) q->pNeighbour = nullptr;
    p->pNeighbour = nullptr;
  }
}

static int shared_edge_class(const geo_vertex_a* v, int operation) {
  const geo_vertex_a* nb = v->pNeighbour;
  const geo_vertex_a* next_nb = v->pNext->pNeighbour;
  if (!nb || !next_nb) return 0;
  const bool is_union = operation == GEO_BOOLEAN_UNION;
  if (next_nb == nb->pNext) return is_union ? 3 : 1;
  if (next_nb == nb->pPrev) return is_union ? 1 : 3;
  return 0;
}

int geo_reclassify_vertex(geo_vertex_a* v, int operation, int default_class) {
  if (!v) return default_class;
  if (v->Going == 0) {
    v->Going = default_class;
  } else if (v->Going == 2) {
    const int c = shared_edge_class(v, operation);
    if (c == 0) {
      printf("reclassify error\n");
      return default_class;
    }
    v->Going = c;
  }
  return v->Going;
}

void geo_reclassify_loop(geo_loop_a* loop, geo_area_a* area, int operation, geo_area_list_a* other) {
  if (!loop || !loop->pPolygon) return;
  geo_vertex_a* start = nullptr;
  for_each_vertex(loop, [&start](geo_vertex_a* v) {
    if (!start && (v->Going == 1 || v->Going == 3)) start = v;
  });
  if (!start) {
    geo_classify_uncrossed_loop(loop, area, operation, other);
    return;
  }
  int c = start->Going;
  for (geo_vertex_a* v = start->pNext; v != start; v = v->pNext) c = geo_reclassify_vertex(v, operation, c);
}

int geo_loop_inside_list(const geo_loop_a* loop, const geo_area_a* /*area*/, const geo_area_list_a* other) {
  if (!loop || !loop->pPolygon || !other || !other->head) return 2;
  // The other list's region is what lies left of its rings: its areas, or,
  // when its outer rings run clockwise (the subtrahend of a difference), all
  // that lies outside them.
  const geo_area_a* first = first_area(const_cast<geo_area_list_a*>(other));
  const bool complement = first->pOuterLoop && geo_loop_area(first->pOuterLoop) < 0.0;
  // A vertex in the snapping band of the other boundary decides nothing;
  // take the first that lies clearly on one side.
  const geo_vertex_a* v = loop->pPolygon;
  do {
    bool band = false;
    bool in_material = false;
    for (const geo_area_a* a = other->head; a && !in_material; a = a->pPrev) {
      const int side = point_side_of_area(v->point, a);
      if (side > 0) in_material = true;
      if (side == 0) band = true;
    }
    if (in_material || !band) return (in_material != complement) ? 1 : 2;
    v = v->pNext;
  } while (v != loop->pPolygon);
  // Every vertex lies on the other boundary: the loop runs along it.
  return complement ? 2 : 1;
}

void geo_classify_uncrossed_loop(geo_loop_a* loop, geo_area_a* area, int operation, geo_area_list_a* other) {
  if (!loop || !loop->pPolygon) return;
  geo_vertex_a* first = loop->pPolygon;
  int c;
  if (first->Going == 2 && first->pNeighbour) {
    // The loop runs along the other ring: with it (the next vertices meet) or against it.
    const bool same = coincide(first->pNext->point, first->pNeighbour->pNext->point);
    const bool is_union = operation == GEO_BOOLEAN_UNION;
    c = same ? (is_union ? 3 : 1) : (is_union ? 1 : 3);
  } else {
    c = geo_loop_inside_list(loop, area, other) == 1 ? 1 : 3;
  }
  for_each_vertex(loop, [c](geo_vertex_a* v) { v->Going = c; });
}

void geo_classify_loop(geo_loop_a* loop, geo_area_a* area, int operation, geo_area_list_a* other) {
  for_each_vertex(loop, [](geo_vertex_a* v) { geo_classify_vertex(v); });
  geo_reclassify_loop(loop, area, operation, other);
}

void geo_classify_lists(geo_area_list_a* a, geo_area_list_a* b, int operation) {
  for (geo_area_a* x = a ? a->head : nullptr; x; x = x->pPrev)
    for (geo_loop_a* l = x->pLoops; l; l = l->pPrev) geo_classify_loop(l, x, operation, b);
  for (geo_area_a* y = b ? b->head : nullptr; y; y = y->pPrev)
    for (geo_loop_a* l = y->pLoops; l; l = l->pPrev) geo_classify_loop(l, y, operation, a);
}

// ----------------------------------------------------------------- collection

static int wanted_class(int operation) { return operation == GEO_BOOLEAN_UNION ? 3 : 1; }

static geo_vertex_a* start_in_loop(geo_loop_a* loop, int wanted) {
  geo_vertex_a* found = nullptr;
  for_each_vertex(loop, [&found, wanted](geo_vertex_a* v) {
    if (!found && !v->Taken && v->Going == wanted) found = v;
  });
  return found;
}

geo_vertex_a* geo_find_start_vertex(geo_area_list_a* a, geo_area_list_a* b, int wanted) {
  geo_area_list_a* lists[2] = {a, b};
  for (geo_area_list_a* l : lists)
    for (geo_area_a* x = l ? l->head : nullptr; x; x = x->pPrev)
      if (geo_vertex_a* v = start_in_loop(x->pOuterLoop, wanted)) return v;
  for (geo_area_list_a* l : lists)
    for (geo_area_a* x = l ? l->head : nullptr; x; x = x->pPrev)
      for (geo_loop_a* lp = x->pLoops; lp; lp = lp->pPrev)
        if (geo_vertex_a* v = start_in_loop(lp, wanted)) return v;
  return nullptr;
}

geo_area_a* collect_area(geo_vertex_a* start, int operation) {
  if (!start) return nullptr;
  const int wanted = wanted_class(operation);
  geo_area_a* head = nullptr;
  geo_area_a* piece = nullptr;
  geo_loop_a* ring = nullptr;
  geo_vertex_a* q = start;
  while (!q->Taken) {
    q->Taken = 1;
    geo_vertex_a* nb = q->pNeighbour;
    if (nb) nb->Taken = 1;
    geo_vertex_a* next;
    if (!nb || q->Going == wanted) {
      next = q->pNext;
    } else if (nb->Going == wanted) {
      next = nb->pNext;
    } else {
      printf("ERROR in boolean - collect_area, operation: %d\n", operation);
      g_status = -1;
      break;
    }
    if (!piece) {
      piece = geo_area_new(&head);
      ring = piece ? geo_loop_new(piece, 0, q->pLoop ? q->pLoop->Type : 1) : nullptr;
      if (!ring) break;
    }
    geo_loop_add_vertex(ring, &q->point, q->kind);
    if (next == start || next->pNeighbour == start) break;
    q = next;
  }
  if (piece) geo_area_update_extrema(piece);
  return piece;
}

// Holes (clockwise pieces) go to the smallest counter-clockwise piece that
// holds them, whatever order the walk found them in.
static geo_area_list_a* assemble_pieces(std::vector<geo_area_a*>& pieces) {
  struct Piece {
    geo_area_a* area;
    double size;
  };
  std::vector<Piece> shells, holes;
  for (geo_area_a* p : pieces) {
    const double s = geo_loop_area(p->pOuterLoop);
    if (geo_loop_vertex_count(p->pOuterLoop) < 3 || std::fabs(s) < kSliverArea) {
      geo_area_free(p);
      continue;
    }
    (s > 0.0 ? shells : holes).push_back(Piece{p, s});
  }
  if (shells.empty() && holes.empty()) return nullptr;
  geo_area_list_a* list = static_cast<geo_area_list_a*>(tool_calloc(sizeof(geo_area_list_a), "boolean.cpp", __LINE__));
  if (!list) {
    for (auto& s : shells) geo_area_free(s.area);
    for (auto& h : holes) geo_area_free(h.area);
    return nullptr;
  }
  for (auto& s : shells) geo_area_push(s.area, &list->head);
  // Shell rings are built once, when a hole first needs one.
  std::vector<std::unique_ptr<Ring>> rings(shells.size());
  for (auto& h : holes) {
    std::vector<size_t> around;
    for (size_t i = 0; i < shells.size(); ++i)
      if (boxes_overlap(box_of(h.area->extrema), box_of(shells[i].area->extrema), kBoxTol)) around.push_back(i);
    geo_area_a* best = nullptr;
    double best_size = 0.0;
    // A hole lies in some shell: with one shell around it there is nothing to measure.
    if (around.size() == 1) best = shells[around[0]].area;
    for (size_t k = 0; around.size() > 1 && k < around.size(); ++k) {
      const Piece& sh = shells[around[k]];
      if (best && sh.size >= best_size) continue;
      if (!rings[around[k]]) rings[around[k]].reset(new Ring(sh.area->pOuterLoop));
      const Ring& shell = *rings[around[k]];
      if (!shell.ok) continue;
      int verdict = 0;
      for_each_vertex(h.area->pOuterLoop, [&](geo_vertex_a* v) {
        if (verdict) return;
        const double d = shell.depth(v->point);
        if (d > kPointTol) verdict = 1;
        if (d < -kPointTol) verdict = -1;
      });
      if (verdict >= 0) {
        best = sh.area;
        best_size = sh.size;
      }
    }
    if (best) {
      geo_area_adopt_loop(best, h.area->pOuterLoop);
      geo_area_free(h.area);
    } else {
      geo_area_push(h.area, &list->head);
    }
  }
  geo_area_list_update_extrema(list);
  return list;
}

geo_area_list_a* geo_collect_areas(geo_area_list_a* a, geo_area_list_a* b, int operation) {
  const int wanted = wanted_class(operation);
  // The start search of geo_find_start_vertex, resumed where it last stopped:
  // collecting only ever marks vertices as taken, so nothing passed over
  // becomes a start later.
  std::vector<geo_vertex_a*> order;
  geo_area_list_a* lists[2] = {a, b};
  for (geo_area_list_a* l : lists)
    for (geo_area_a* x = l ? l->head : nullptr; x; x = x->pPrev)
      for_each_vertex(x->pOuterLoop, [&order](geo_vertex_a* v) { order.push_back(v); });
  for (geo_area_list_a* l : lists)
    for (geo_area_a* x = l ? l->head : nullptr; x; x = x->pPrev)
      for (geo_loop_a* lp = x->pLoops; lp; lp = lp->pPrev)
        for_each_vertex(lp, [&order](geo_vertex_a* v) { order.push_back(v); });
  std::vector<geo_area_a*> pieces;
  for (geo_vertex_a* v : order) {
    if (v->Taken || v->Going != wanted) continue;
    if (geo_area_a* piece = collect_area(v, operation)) pieces.push_back(piece);
  }
  return assemble_pieces(pieces);
}

int geo_area_list_boolean_core(geo_area_list_a* a, geo_area_list_a* b, int operation, geo_area_list_a** out) {
  if (!out) return 0;
  if (!a) return 0;
  if (!b) {
    *out = a;
    return 1;
  }
  geo_boolean_set_status(1);
  // The contact prefilter trusts the boxes; make sure they are current.
  geo_area_list_update_extrema(a);
  geo_area_list_update_extrema(b);
  if (geo_boolean_trace()) {
    trace_check(a);
    trace_check(b);
  }
  geo_mark_intersections(a, b);
  if (geo_boolean_trace()) {
    PrintAreaListInternals(a);
    PrintAreaListInternals(b);
  }
  geo_classify_lists(a, b, operation);
  *out = geo_collect_areas(a, b, operation);
  if (geo_boolean_trace()) trace_check(*out);
  return geo_boolean_get_status() == -1 ? -1 : 1;
}

// ------------------------------------------------------------------- relation

geoAreaSpatialRelation_e SolveAreaSpatialRelation(const geo_area_a* a, const geo_area_a* b) {
  if (geo_boolean_trace()) printf("SolveAreaSpatialRelation\n");
  if (!a || !b) return GEO_AREA_NULL;
  if (!area_has_geometry(a) || !area_has_geometry(b)) return GEO_AREA_NO_GEOMETRY;
  geo_area_a* ca = geo_area_copy(a);
  geo_area_a* cb = geo_area_copy(b);
  // The relation is one of regions: the subtrahend of a difference arrives
  // with its rings reversed.
  if (ca) make_area_counter_clockwise(ca);
  if (cb) make_area_counter_clockwise(cb);
  geo_area_list_a* la = geo_area_list_from_area(ca);  // also brings the boxes up to date
  geo_area_list_a* lb = geo_area_list_from_area(cb);
  if (!la || !lb) {
    if (la) geo_area_list_free(la); else geo_area_free(ca);
    if (lb) geo_area_list_free(lb); else geo_area_free(cb);
    return GEO_AREA_NO_GEOMETRY;
  }
  geoAreaSpatialRelation_e r;
  if (!geo_extrema_overlap(&la->extrema, &lb->extrema)) {
    r = GEO_AREA_APART;
  } else {
    const double size_a = area_signed_area(ca), size_b = area_signed_area(cb);
    const geo_point_s first_a = ca->pOuterLoop->pPolygon->point;
    const geo_point_s first_b = cb->pOuterLoop->pPolygon->point;
    geo_area_list_a* inter = nullptr;
    const int rc = geo_area_list_boolean_core(la, lb, GEO_BOOLEAN_INTERSECTION, &inter);
    if (rc == -1) {
      // An inconsistent trial says nothing; let the operation itself run.
      r = GEO_AREA_OVERLAPPING;
    } else if (inter) {
      // One area lies in the other exactly when the common region is all of it.
      const double common = geo_area_list_area(inter);
      if (std::fabs(common - size_a) <= 1e-9 * std::max(std::fabs(size_a), 1.0) &&
          geo_extrema_inside(&ca->extrema, &cb->extrema))
        r = GEO_AREA_FIRST_INSIDE;
      else if (std::fabs(common - size_b) <= 1e-9 * std::max(std::fabs(size_b), 1.0) &&
               geo_extrema_inside(&cb->extrema, &ca->extrema))
        r = GEO_AREA_SECOND_INSIDE;
      else
        r = GEO_AREA_OVERLAPPING;
    } else {
      clear_marks(la);
      clear_marks(lb);
      if (geo_extrema_inside(&ca->extrema, &cb->extrema) && geo_point_in_area(&first_a, cb))
        r = GEO_AREA_FIRST_INSIDE;
      else if (geo_extrema_inside(&cb->extrema, &ca->extrema) && geo_point_in_area(&first_b, ca))
        r = GEO_AREA_SECOND_INSIDE;
      else
        r = GEO_AREA_TOUCHING;
    }
    geo_area_list_free(inter);
  }
  geo_area_list_free(la);
  geo_area_list_free(lb);
  return r;
}

// ---------------------------------------------------------------------- entry

int geometry::AreaListBoolean(geo_area_list_a** a, geo_area_list_a** b, geo_area_list_a** out, int operation) {
  if (!a || !b || !out) return 0;
  if (!*a || !(*a)->head) {
    if (operation == GEO_BOOLEAN_UNION) {
      // Nothing united with B is B.
      if (*b && (*b)->head) {
        if (*a) free_list(a);
        *out = *b;
        *b = nullptr;
      }
    } else {
      *out = nullptr;
    }
    return 1;
  }
  if (!*b || !(*b)->head) {
    if (operation == GEO_BOOLEAN_INTERSECTION) return 1;
    if (operation != GEO_BOOLEAN_UNION && operation != GEO_BOOLEAN_DIFFERENCE)
      printf("Unknown Operation in geometry::AreaListBoolean\n");
    return 0;
  }
  if (operation < GEO_BOOLEAN_UNION || operation > GEO_BOOLEAN_DIFFERENCE) {
    printf("Unknown Operation in geometry::AreaListBoolean\n");
    return 0;
  }
  int relation;
  if (list_area_count(*a) > 1 || list_area_count(*b) > 1) {
    // The relation of two areas says nothing about whole lists: run the core.
    relation = GEO_AREA_OVERLAPPING;
  } else {
    relation = SolveAreaSpatialRelation((*a)->head, (*b)->head);
  }
  if (relation < GEO_AREA_APART || relation > GEO_AREA_SECOND_INSIDE) {
    printf("Unknown geoAreaSpatialRelation_e\n");
    return 0;
  }
  return boolean_with_relation(a, b, out, operation, relation);
}

geo_area_list_a* geo_polygon_boolean(int count_a, geo_point_s* a, int count_b, geo_point_s* b, int operation) {
  if (!a || !b || count_a <= 0 || count_b <= 0) return nullptr;
  geo_polygon_remove_duplicates(&count_a, a);
  geo_polygon_remove_collinear(&count_a, a);
  geo_polygon_remove_duplicates(&count_b, b);
  geo_polygon_remove_collinear(&count_b, b);
  if (count_a < 3 || count_b < 3) return nullptr;
  geometry::MakePolygonCounterClockwise(count_a, a);
  geometry::MakePolygonCounterClockwise(count_b, b);
  geo_area_list_a* la = geo_area_list_from_polygon(count_a, a);
  geo_area_list_a* lb = operation == GEO_BOOLEAN_DIFFERENCE ? geo_area_list_from_polygon_reversed(count_b, b)
                                                            : geo_area_list_from_polygon(count_b, b);
  geo_area_list_update_extrema(la);
  geo_area_list_update_extrema(lb);
  geo_area_list_a* result = nullptr;
  if (la && lb) geometry::AreaListBoolean(&la, &lb, &result, operation);
  // Whatever the entry did not consume is ours to release.
  geo_area_list_free(la);
  geo_area_list_free(lb);
  if (result) geo_area_list_update_extrema(result);
  return result;
}

int geo_area_list_add_polygon(geo_area_list_a** list, int count, geo_point_s* points, int operation) {
  if (!list) return 0;
  if (!points || count <= 0) return *list ? 1 : 0;
  geo_polygon_remove_duplicates(&count, points);
  geo_polygon_remove_collinear(&count, points);
  if (count < 3) return *list ? 1 : 0;
  geometry::MakePolygonCounterClockwise(count, points);
  geo_area_list_a* n = operation == GEO_BOOLEAN_DIFFERENCE ? geo_area_list_from_polygon_reversed(count, points)
                                                           : geo_area_list_from_polygon(count, points);
  if (!n) return *list ? 1 : 0;
  geo_area_list_update_extrema(n);
  if (!*list || !(*list)->head) {
    if (operation == GEO_BOOLEAN_UNION) {
      geo_area_list_free(*list);
      *list = n;
    } else {
      // Nothing intersected with or less anything stays nothing.
      geo_area_list_free(n);
    }
    return *list ? 1 : 0;
  }
  int relation = GEO_AREA_OVERLAPPING;
  if (list_area_count(*list) == 1) relation = SolveAreaSpatialRelation((*list)->head, n->head);
  if (operation == GEO_BOOLEAN_UNION && (relation == GEO_AREA_APART || relation == GEO_AREA_TOUCHING)) {
    geo_area_list_append(list, &n);
    geo_area_list_free(n);
    return 1;
  }
  if (relation < GEO_AREA_APART || relation > GEO_AREA_SECOND_INSIDE || operation < GEO_BOOLEAN_UNION ||
      operation > GEO_BOOLEAN_DIFFERENCE) {
    geo_area_list_free(n);
    return *list ? 1 : 0;
  }
  geo_area_list_a* result = nullptr;
  // On 0 either both operands were consumed (an empty result, *list is now
  // null) or the run failed and the list stays as it was.
  if (boolean_with_relation(list, &n, &result, operation, relation)) *list = result;
  geo_area_list_free(n);
  return *list ? 1 : 0;
}

int geo_area_list_subtract_area(const geo_area_a* area, geo_area_list_a** list) {
  if (!area || !area->pOuterLoop || !list) return 0;
  std::vector<geo_point_s> pts = loop_points(area->pOuterLoop);
  if (pts.empty()) return 0;
  geometry::MakePolygonCounterClockwise(static_cast<int>(pts.size()), pts.data());
  return geo_area_list_add_polygon(list, static_cast<int>(pts.size()), pts.data(), GEO_BOOLEAN_DIFFERENCE);
}

std::vector<geo_point_s> geometry::PolygonIntersection(std::vector<geo_point_s>& a, std::vector<geo_point_s>& b) {
  std::vector<geo_point_s> result;
  int na = static_cast<int>(a.size()), nb = static_cast<int>(b.size());
  if (na == 0 || nb == 0) return result;
  // The cleaned arrays may be shorter; both are cleaned before either count is read back.
  geo_point_s* pa = a.data();
  geo_point_s* pb = b.data();
  std::shared_ptr<geo_area_list_a> list(geo_polygon_boolean(na, pa, nb, pb, GEO_BOOLEAN_INTERSECTION),
                                        geo_area_list_free);
  if (!list) return result;
  std::shared_ptr<geo_area_cursor_a> cursor(geo_area_cursor_create(list.get()),
                                            [](geo_area_cursor_a* c) { geo_area_cursor_free(c); });
  if (!cursor) return result;
  int count = 0;
  geo_point_s* pts = nullptr;
  while (result.empty() && geo_area_cursor_next_area(cursor.get()))
    while (geo_area_cursor_next_loop(cursor.get(), &count, &pts))
      if (count > 2) {
        result.assign(pts, pts + count);
        break;
      }
  geo_area_points_free(&count, &pts);
  return result;
}
