// Area lists: construction, walks, measures, clean-up, comparison, printing
// and the internal consistency checks used around the boolean operations.
#include "geometry/area_list.h"

#include <cmath>
#include <vector>

#include "geometry/geo_point_ops.h"
#include "geometry/geo_polygon.h"
#include "tools/interface/tool_memory.h"

namespace {

// Every block of this module is booked under the boolean module's name.
const char kModule[] = "boolean.cpp";

// Process-wide switches without locking. The comparison functions print their reasons when the
// first is nonzero; the returned codes do not depend on it.
int g_compare_trace = 0;
int g_boolean_trace = 0;

// Runs no constructor, so T must be a plain struct for which zero bytes are a valid empty state.
// Callers count on that for the links and marks they do not set. Null means out of memory, and
// each caller checks for it. __LINE__ is the line in this helper, not the caller's.
template <typename T>
T* alloc_zeroed() {
  return static_cast<T*>(tool_calloc(static_cast<int>(sizeof(T)), kModule, __LINE__));
}

void release(void* p) { tool_free(p, kModule, __LINE__); }

// The points of a ring walked from pPolygon.
std::vector<geo_point_s> ring_points(const geo_loop_a* loop) {
  // The walk begins at the vertex added last, because geo_loop_add_vertex moves pPolygon along:
  // points A, B, C come back as C, A, B. Code comparing the result with an input list has to allow
  // for that rotation.
  std::vector<geo_point_s> pts;
  if (!loop || !loop->pPolygon) return pts;
  const geo_vertex_a* v = loop->pPolygon;
  do {
    pts.push_back(v->point);
    v = v->pNext;
  } while (v && v != loop->pPolygon);
  return pts;
}

// Copies a ring into a caller-held heap array that grows in steps of ten:
// room for 10 points first, count + 11 whenever count + 1 is a multiple of 10.
int copy_ring_to_array(const geo_loop_a* loop, int* count, geo_point_s** points) {
  // An array already in *points is freed first, so the caller must pass null or a block from this
  // module, never an uninitialised pointer. Both outputs are then reset, which leaves null and 0
  // after a failure. A loop without vertices is a success with no array.
  if (!count || !points) return 0;
  if (*points) release(*points);
  *points = nullptr;
  *count = 0;
  if (!loop || !loop->pPolygon) return 1;
  geo_point_s* arr = static_cast<geo_point_s*>(tool_calloc(10 * static_cast<int>(sizeof(geo_point_s)), kModule, __LINE__));
  if (!arr) return 0;
  int n = 0;
  const geo_vertex_a* v = loop->pPolygon;
  do {
    // Runs one slot before the array is full: at n = 9 it grows from 10 to 20, at n = 19 to 30, so
    // arr[n] below is always in range.
    if ((n + 1) % 10 == 0) {
      void* grown = tool_realloc(arr, (n + 11) * static_cast<int>(sizeof(geo_point_s)), kModule, __LINE__);
      // The old block is still held when growing fails, so it has to be released before leaving.
      if (!grown) {
        release(arr);
        return 0;
      }
      arr = static_cast<geo_point_s*>(grown);
    }
    arr[n++] = v->point;
    v = v->pNext;
  } while (v && v != loop->pPolygon);
  *points = arr;
  *count = n;
  return 1;
}

// A list head is its newest area and pPrev leads to older ones. Walking in creation order
// therefore starts here and follows pNext.
geo_area_a* oldest_area(geo_area_a* a) {
  while (a && a->pPrev) a = a->pPrev;
  return a;
}

void empty_extrema(geo_extrema_s* e) { geo_extrema_init(e); }

// Extrema are plan values, so z is set to 0 whatever the vertices hold.
void flatten_z(geo_extrema_s* e) {
  e->zmin = 0.0;
  e->zmax = 0.0;
}

// A loop is a hole by its role, not by its winding or Type: it is one when its area names another
// loop, or none, as outer. A loop without an area counts as outer.
bool is_hole(const geo_loop_a* loop) { return loop->pArea && loop->pArea->pOuterLoop != loop; }

// The title is used as the printf format and must contain exactly one %d, for n.
void print_point_list(const char* title, int n, const geo_point_s* p) {
  printf(title, n);
  for (int i = 0; i < n; ++i) printf("  (%10.5f,%10.5f,%10.5f)\n", p[i].x, p[i].y, p[i].z);
}

// Pairs the points by index, so both arrays need n entries, and rings that are merely rotated can
// differ on every printed line.
void trace_vertex_difference(const char* title, int n, const geo_point_s* ref, const geo_point_s* res) {
  printf("%s", title);
  for (int i = 0; i < n; ++i)
    printf(" Reference:(%10.5f,%10.5f,%10.5f) ?= Result:(%10.5f,%10.5f,%10.5f)\n", ref[i].x, ref[i].y, ref[i].z,
           res[i].x, res[i].y, res[i].z);
}

void trace_count_difference(int n_ref, const geo_point_s* ref, int n_res, const geo_point_s* res) {
  printf("AREAS_LOOPS_HAVE_DIFFERENT_AMOUNT_OF_VERTICES\n");
  print_point_list(" Reference: %d points\n", n_ref, ref);
  print_point_list(" Result: %d points\n", n_res, res);
}

void print_loop_header(const geo_loop_a* loop) {
  printf(" Loop: %p is %s\n", static_cast<const void*>(loop), is_hole(loop) ? "Inner loop (hole)" : "Outer loop");
  printf("  pPolygon    : %p\n", static_cast<const void*>(loop->pPolygon));
  printf("  Type        : %d\n", loop->Type);
  printf("  pArea       : %p\n", static_cast<const void*>(loop->pArea));
  if (loop->pNext) printf("  pNext       : %p\n", static_cast<const void*>(loop->pNext));
  if (loop->pPrev) printf("  pPrev       : %p\n", static_cast<const void*>(loop->pPrev));
}

void print_area_header(const geo_area_a* a) {
  printf("Area: %p\n", static_cast<const void*>(a));
  printf(" pOuterLoop  : %p\n", static_cast<const void*>(a->pOuterLoop));
  printf(" pLoops      : %p\n", static_cast<const void*>(a->pLoops));
  printf(" pNext       : %p\n", static_cast<const void*>(a->pNext));
  printf(" pPrev       : %p\n", static_cast<const void*>(a->pPrev));
}

// Walks pLoops and skips the outer loop, so the result is right whether or not the outer loop is
// linked there.
int hole_count(const geo_area_a* a) {
  int n = 0;
  for (const geo_loop_a* l = a->pLoops; l; l = l->pPrev)
    if (l != a->pOuterLoop) ++n;
  return n;
}

}  // namespace

void geo_area_set_compare_trace(int on) { g_compare_trace = on; }
void geo_boolean_set_trace(int on) { g_boolean_trace = on; }
int geo_boolean_trace() { return g_boolean_trace; }

// ---------------------------------------------------------------- construction

geo_vertex_a* geo_vertex_alloc() { return alloc_zeroed<geo_vertex_a>(); }

// Appends behind pPolygon and makes the new vertex the current one, so repeated calls keep the
// input order without searching for the end. After A, B, C pPolygon is C and C->pNext is A. The
// loop is untouched if the allocation fails.
geo_vertex_a* geo_loop_add_vertex(geo_loop_a* loop, const geo_point_s* point, int kind) {
  if (!loop || !point) return nullptr;
  geo_vertex_a* v = geo_vertex_alloc();
  if (!v) return nullptr;
  v->kind = kind;
  v->pLoop = loop;
  v->point = *point;
  geo_vertex_a* cur = loop->pPolygon;
  if (!cur) {
    v->pNext = v;
    v->pPrev = v;
  } else {
    v->pPrev = cur;
    v->pNext = cur->pNext;
    // Must come before the next line, which overwrites the only path from cur to its old
    // successor.
    cur->pNext->pPrev = v;
    cur->pNext = v;
  }
  loop->pPolygon = v;
  return v;
}

// Adds a corner inside an existing ring, for example on an edge. The new vertex takes over kind
// and loop from its predecessor, and pPolygon stays, so the starting point of later walks does not
// change. The vertex must already be in a closed ring.
geo_vertex_a* geo_vertex_insert_after(geo_vertex_a* vertex, const geo_point_s* point) {
  if (!vertex || !point) return nullptr;
  geo_vertex_a* v = geo_vertex_alloc();
  if (!v) return nullptr;
  v->kind = vertex->kind;
  v->pLoop = vertex->pLoop;
  v->point = *point;
  v->pPrev = vertex;
  v->pNext = vertex->pNext;
  vertex->pNext->pPrev = v;
  vertex->pNext = v;
  return v;
}

// Adds to whatever the loop already holds instead of replacing it. If memory runs out midway, the
// points added so far remain, and the caller has to free the loop.
int geo_loop_set_points(geo_loop_a* loop, int count, const geo_point_s* points) {
  if (!loop || !points || count <= 0) return 0;
  for (int i = 0; i < count; ++i)
    if (!geo_loop_add_vertex(loop, &points[i], 1)) return 0;
  return 1;
}

// Feeding the points from the back turns the winding round, and with it the sign of geo_loop_area.
int geo_loop_set_points_reversed(geo_loop_a* loop, int count, const geo_point_s* points) {
  if (!loop || !points || count <= 0) return 0;
  for (int i = count - 1; i >= 0; --i)
    if (!geo_loop_add_vertex(loop, &points[i], 1)) return 0;
  return 1;
}

int geo_loop_add_points(geo_loop_a* loop, int count, const geo_point_s* points) {
  geo_loop_set_points(loop, count, points);
  // Reports whether the loop has a ring at all, which includes vertices it had before this call.
  return loop && loop->pPolygon ? 1 : 0;
}

// The pushed area becomes the head: pPrev points to the older area, pNext to the newer one, and
// the head's pNext is null. Its old links are overwritten, so it must not still belong to another
// list.
int geo_area_push(geo_area_a* area, geo_area_a** head) {
  if (!area || !head) return 0;
  area->pNext = nullptr;
  area->pPrev = *head;
  if (*head) (*head)->pNext = area;
  *head = area;
  return 1;
}

int geo_area_list_new_area(geo_area_a** head, geo_area_a** out) {
  if (!out || !head) return 0;
  geo_area_a* a = alloc_zeroed<geo_area_a>();
  *out = a;
  if (!a) return 0;
  empty_extrema(&a->extrema);
  return geo_area_push(a, head);
}

geo_area_a* geo_area_new(geo_area_a** head) {
  geo_area_a* a = nullptr;
  geo_area_list_new_area(head, &a);
  return a;
}

// Loops are stacked like areas, with pLoops as the newest and pPrev leading to older ones. A
// second loop created without the hole flag takes over pOuterLoop, which turns the earlier one
// into a hole for all code that tests against pOuterLoop.
int geo_area_new_loop(geo_area_a* area, int is_hole_flag, int type, geo_loop_a** out) {
  if (!area || !out) return 0;
  geo_loop_a* l = alloc_zeroed<geo_loop_a>();
  *out = l;
  if (!l) return 0;
  l->Type = type;
  l->pArea = area;
  l->pPrev = area->pLoops;
  if (area->pLoops) area->pLoops->pNext = l;
  area->pLoops = l;
  if (!is_hole_flag) area->pOuterLoop = l;
  return 1;
}

geo_loop_a* geo_loop_new(geo_area_a* area, int is_hole_flag, int type) {
  geo_loop_a* l = nullptr;
  geo_area_new_loop(area, is_hole_flag, type, &l);
  return l;
}

static geo_area_list_a* list_from_polygon(int count, const geo_point_s* points, bool reversed) {
  if (count <= 0 || !points) return nullptr;
  geo_area_list_a* list = alloc_zeroed<geo_area_list_a>();
  if (!list) return nullptr;
  empty_extrema(&list->extrema);
  geo_area_a* a = geo_area_new(&list->head);
  geo_loop_a* l = a ? geo_loop_new(a, 0, 1) : nullptr;
  int ok = l ? (reversed ? geo_loop_set_points_reversed(l, count, points) : geo_loop_set_points(l, count, points)) : 0;
  // The area and loop are already hung under the list as they are created, so freeing the list
  // releases everything built so far.
  if (!ok) {
    geo_area_list_free(list);
    return nullptr;
  }
  geo_area_list_update_extrema(list);
  return list;
}

geo_area_list_a* geo_area_list_from_polygon(int count, const geo_point_s* points) {
  return list_from_polygon(count, points, false);
}

geo_area_list_a* geo_area_list_from_polygon_reversed(int count, const geo_point_s* points) {
  return list_from_polygon(count, points, true);
}

// The list takes over the area itself, not a copy, so geo_area_list_free will free it. The area's
// links are cut without telling its neighbours; it must have been taken out of any other list
// first.
geo_area_list_a* geo_area_list_from_area(geo_area_a* area) {
  if (!area) return nullptr;
  geo_area_list_a* list = alloc_zeroed<geo_area_list_a>();
  if (!list) return nullptr;
  empty_extrema(&list->extrema);
  area->pNext = nullptr;
  area->pPrev = nullptr;
  list->head = area;
  geo_area_list_update_extrema(list);
  return list;
}

geo_area_a* geo_area_copy(const geo_area_a* area) {
  if (!area) return nullptr;
  geo_area_a* head = nullptr;
  geo_area_a* c = geo_area_new(&head);
  if (!c) return nullptr;
  c->pNext = c->pPrev = nullptr;
  // Rebuild the loops oldest first so that the copy's loop order matches.
  std::vector<const geo_loop_a*> loops;
  for (const geo_loop_a* l = area->pLoops; l; l = l->pPrev) loops.push_back(l);
  // geo_area_new_loop stacks the newest on top, so creating the loops from the back of the
  // collected order restores the same pLoops sequence.
  for (auto it = loops.rbegin(); it != loops.rend(); ++it) {
    const geo_loop_a* l = *it;
    geo_loop_a* nl = geo_loop_new(c, l == area->pOuterLoop ? 0 : 1, l->Type);
    if (!nl) {
      geo_area_free(c);
      return nullptr;
    }
    const geo_vertex_a* v = l->pPolygon;
    if (v) {
      // The copy starts with the source's pPolygon, and each added vertex becomes the new
      // pPolygon. The copied ring therefore has the same cyclic order but starts one vertex
      // earlier: a source walked C, A, B is walked B, C, A. Going, Taken and pNeighbour are not
      // carried over.
      do {
        if (!geo_loop_add_vertex(nl, &v->point, v->kind)) {
          geo_area_free(c);
          return nullptr;
        }
        v = v->pNext;
      } while (v != l->pPolygon);
    }
  }
  c->extrema = area->extrema;
  return c;
}

// Moves a loop between areas without copying it. The former area loses its pOuterLoop if this was
// the one, and the new area takes the loop as a hole, since its pOuterLoop is not set here. The
// extrema of both areas stay as they were until they are updated.
int geo_area_adopt_loop(geo_area_a* area, geo_loop_a* loop) {
  if (!area || !loop) return 0;
  geo_area_a* old = loop->pArea;
  if (old) {
    if (old->pLoops == loop) old->pLoops = loop->pPrev;
    if (old->pOuterLoop == loop) old->pOuterLoop = nullptr;
  }
  if (loop->pPrev) loop->pPrev->pNext = loop->pNext;
  if (loop->pNext) loop->pNext->pPrev = loop->pPrev;
  loop->pNext = nullptr;
  loop->pPrev = area->pLoops;
  if (area->pLoops) area->pLoops->pNext = loop;
  area->pLoops = loop;
  loop->pArea = area;
  return 1;
}

// Joins the second list behind the newest area of the first: a1, a2 and b1, b2 become a1, a2, b1,
// b2 with b2 as head. The areas change owner, and only the emptied list record is released. An
// empty second list returns 0 and remains the caller's.
int geo_area_list_append(geo_area_list_a** list, geo_area_list_a** other) {
  if (!list || !other || !*list || !*other || !(*other)->head) return 0;
  geo_area_a* other_oldest = oldest_area((*other)->head);
  other_oldest->pPrev = (*list)->head;
  if ((*list)->head) (*list)->head->pNext = other_oldest;
  (*list)->head = (*other)->head;
  release(*other);
  *other = nullptr;
  geo_area_list_update_extrema(*list);
  return 1;
}

// ------------------------------------------------------------------ traversal

geo_area_cursor_a* geo_area_cursor_create(geo_area_list_a* list) {
  // The cursor borrows the list and starts before its first area. geo_area_cursor_next_area has to
  // be called before geo_area_cursor_next_loop, and the list must stay alive and unchanged between
  // the steps.
  geo_area_cursor_a* c = alloc_zeroed<geo_area_cursor_a>();
  if (c) c->list = list;
  return c;
}

int geo_area_cursor_next_area(geo_area_cursor_a* cursor) {
  if (!cursor || !cursor->list) return 0;
  cursor->loop = nullptr;
  // An empty area field means not started. It is also the state after the last area, so one more
  // call after a 0 begins again at the oldest.
  if (!cursor->area)
    cursor->area = oldest_area(cursor->list->head);
  else
    cursor->area = cursor->area->pNext;
  return cursor->area ? 1 : 0;
}

// Gives the outer loop first and then the holes from newest to oldest. Each step frees the
// caller's previous array; when the loops run out the last array is left, to be freed with
// geo_area_points_free. An area without pOuterLoop yields nothing. A failed copy also returns 0,
// the same as the end.
int geo_area_cursor_next_loop(geo_area_cursor_a* cursor, int* count, geo_point_s** points) {
  if (!cursor || !cursor->area) return 0;
  geo_area_a* a = cursor->area;
  geo_loop_a* next;
  if (!cursor->loop) {
    next = a->pOuterLoop;
  } else {
    next = cursor->loop == a->pOuterLoop ? a->pLoops : cursor->loop->pPrev;
    while (next && next == a->pOuterLoop) next = next->pPrev;
  }
  if (!next) return 0;
  cursor->loop = next;
  return copy_ring_to_array(next, count, points);
}

int geo_area_points_free(int* count, geo_point_s** points) {
  if (count) *count = 0;
  if (!points) return 0;
  release(*points);
  *points = nullptr;
  return 1;
}

int geo_area_cursor_free(geo_area_cursor_a* cursor) {
  release(cursor);
  return 1;
}

int geo_loop_points(int* count, geo_point_s** points, const geo_loop_a* loop) {
  if (!loop) return 0;
  return copy_ring_to_array(loop, count, points);
}

// -------------------------------------------------------------------- release

void geo_loop_free(geo_loop_a* loop) {
  // Frees the vertices and the loop but does not take the loop out of its area, so it suits
  // callers that drop the whole area or have unlinked the loop themselves.
  if (!loop) return;
  geo_vertex_a* v = loop->pPolygon;
  if (v) {
    // Without the cut the walk would come back to the first vertex after it had been freed.
    v->pPrev->pNext = nullptr;  // open the ring
    while (v) {
      geo_vertex_a* n = v->pNext;
      release(v);
      v = n;
    }
  }
  release(loop);
}

void geo_area_free(geo_area_a* area) {
  if (!area) return;
  geo_loop_a* l = area->pLoops;
  while (l) {
    // The link has to be read before the loop that holds it is freed.
    geo_loop_a* p = l->pPrev;
    geo_loop_free(l);
    l = p;
  }
  // An outer loop that was unlinked from pLoops is still owned here.
  release(area);
}

// Follows pPrev from the head, so head must be the newest area; anything reachable only through
// pNext would not be freed.
void geo_area_list_free(geo_area_list_a* list) {
  if (!list) return;
  geo_area_a* a = list->head;
  while (a) {
    geo_area_a* p = a->pPrev;
    geo_area_free(a);
    a = p;
  }
  release(list);
}

int geo_area_list_destroy(geo_area_list_a** list) {
  if (!list) return 0;
  geo_area_list_free(*list);
  *list = nullptr;
  return 1;
}

// ----------------------------------------------------------- measures, queries

int geo_area_update_extrema(geo_area_a* area) {
  // Measures the outer ring only, as holes lie inside it. Without any vertex the result is 0, and
  // x and y keep the values from geo_extrema_init.
  if (!area) return 0;
  empty_extrema(&area->extrema);
  int any = 0;
  if (area->pOuterLoop && area->pOuterLoop->pPolygon) {
    const geo_vertex_a* v = area->pOuterLoop->pPolygon;
    do {
      geo_extrema_s& e = area->extrema;
      if (v->point.x < e.xmin) e.xmin = v->point.x;
      if (v->point.y < e.ymin) e.ymin = v->point.y;
      if (v->point.x > e.xmax) e.xmax = v->point.x;
      if (v->point.y > e.ymax) e.ymax = v->point.y;
      any = 1;
      v = v->pNext;
    } while (v != area->pOuterLoop->pPolygon);
  }
  flatten_z(&area->extrema);
  return any;
}

int geo_area_list_update_extrema(geo_area_list_a* list) {
  if (!list) return 0;
  empty_extrema(&list->extrema);
  int any = 0;
  for (geo_area_a* a = list->head; a; a = a->pPrev) {
    // The result says that the list has an area, even one without vertices; such an area is then
    // skipped so that its initial values do not spoil the total.
    any = 1;
    if (!geo_area_update_extrema(a)) continue;
    geo_extrema_s& e = list->extrema;
    if (a->extrema.xmin < e.xmin) e.xmin = a->extrema.xmin;
    if (a->extrema.ymin < e.ymin) e.ymin = a->extrema.ymin;
    if (a->extrema.xmax > e.xmax) e.xmax = a->extrema.xmax;
    if (a->extrema.ymax > e.ymax) e.ymax = a->extrema.ymax;
  }
  flatten_z(&list->extrema);
  return any;
}

int geo_area_list_extrema(geo_area_list_a* list, geo_extrema_s* out) {
  if (!list || !out) return 0;
  // The extrema are measured anew on each call, so vertices edited directly are taken into account
  // and the stored values change as well.
  int r = geo_area_list_update_extrema(list);
  *out = list->extrema;
  return r;
}

double geo_loop_area(const geo_loop_a* loop) {
  std::vector<geo_point_s> pts = ring_points(loop);
  if (pts.empty()) return 0.0;
  return geometry::PolygonAreaXY(static_cast<int>(pts.size()), pts.data());
}

// A 0 can mean clockwise, but also an empty ring or one with zero area.
int geo_loop_is_ccw(const geo_loop_a* loop) { return geo_loop_area(loop) > 0.0 ? 1 : 0; }

int geo_loop_vertex_count(const geo_loop_a* loop) {
  if (!loop || !loop->pPolygon) return 0;
  int n = 0;
  const geo_vertex_a* v = loop->pPolygon;
  do {
    ++n;
    v = v->pNext;
  } while (v != loop->pPolygon);
  return n;
}

// Adds signed areas, so holes are subtracted only when they wind against their outer loop: 100
// with a hole of -4 gives 96, but 104 if both wind counter-clockwise.
double geo_area_list_area(const geo_area_list_a* list) {
  if (!list) return 0.0;
  double sum = 0.0;
  for (const geo_area_a* a = list->head; a; a = a->pPrev)
    for (const geo_loop_a* l = a->pLoops; l; l = l->pPrev) sum += geo_loop_area(l);
  return sum;
}

bool geo_area_list_transform(geo_area_list_a** list, const geo_matrix_s* matrix) {
  if (!list || !*list || !matrix) return false;
  // m holds the images of the three axes one after another and then the shift in m[9] to m[11].
  // With x axis (0,1,0), y axis (-1,0,0) and shift (5,0,0), the point (1,0,0) goes to (5,1,0).
  const double* m = matrix->m;
  for (geo_area_a* a = (*list)->head; a; a = a->pPrev)
    for (geo_loop_a* l = a->pLoops; l; l = l->pPrev) {
      geo_vertex_a* v = l->pPolygon;
      if (!v) continue;
      do {
        // The copy is needed because x is overwritten before y and z are computed from it.
        const geo_point_s p = v->point;
        v->point.x = m[0] * p.x + m[3] * p.y + m[6] * p.z + m[9];
        v->point.y = m[1] * p.x + m[4] * p.y + m[7] * p.z + m[10];
        v->point.z = m[2] * p.x + m[5] * p.y + m[8] * p.z + m[11];
        v = v->pNext;
      } while (v != l->pPolygon);
    }
  geo_area_list_update_extrema(*list);
  return true;
}

bool geo_area_list_move(geo_area_list_a** list, const geo_point_s* v) {
  if (!v) return false;
  geo_matrix_s m = {{1, 0, 0, 0, 1, 0, 0, 0, 1, v->x, v->y, v->z}};
  return geo_area_list_transform(list, &m);
}

// A point passes while its signed distance to the ring is at least -tol. A positive tol admits
// points slightly outside, a negative one asks for that much depth inside. Empty input or a
// polygon without a normal returns 1, so callers must check for those themselves if it matters.
int geo_points_inside_polygon(int n, const geo_point_s* points, int m, const geo_point_s* polygon, double tol) {
  if (n <= 0 || !points || m <= 0 || !polygon) return 1;
  geo_point_s normal;
  if (!geometry::PolygonNormal(m, polygon, &normal)) return 1;
  for (int i = 0; i < n; ++i)
    if (geometry::SignedDistanceToRing(&points[i], m, polygon, &normal) < -tol) return 0;
  return 1;
}

int geo_point_in_area(const geo_point_s* point, const geo_area_a* area) {
  if (!point || !area || !area->pOuterLoop || !area->pOuterLoop->pPolygon) return 0;
  // Used with opposite signs below, so that a point near any boundary is not in the area: 0.03
  // inside the outer ring fails and 0.06 passes, while a point 0.03 outside a hole still counts as
  // in the hole.
  const double inside_margin = 0.050123456;
  std::vector<geo_point_s> outer = ring_points(area->pOuterLoop);
  if (!geo_points_inside_polygon(1, point, static_cast<int>(outer.size()), outer.data(), -inside_margin)) return 0;
  for (const geo_loop_a* l = area->pLoops; l; l = l->pPrev) {
    if (l == area->pOuterLoop) continue;
    std::vector<geo_point_s> hole = ring_points(l);
    if (hole.empty()) continue;
    if (geo_points_inside_polygon(1, point, static_cast<int>(hole.size()), hole.data(), inside_margin)) return 0;
  }
  return 1;
}

// ------------------------------------------------------------------- clean-up

int geo_polygon_remove_duplicates(int* count, geo_point_s* points) {
  if (!count || !points) return 0;
  const double box = 0.1052592576;
  int n = *count;
  if (n >= 2) {
    int kept = 1;
    geo_point_s prev = points[0];
    for (int i = 1; i < n; ++i) {
      const geo_point_s p = points[i];
      const bool close = std::fabs(p.x - prev.x) < box && std::fabs(p.y - prev.y) < box;
      // Each point is compared with its predecessor in the input, even a dropped one, so a chain
      // of small steps collapses into its first point: x = 0, 0.1, 0.2, 5 at equal y leaves 0 and
      // 5.
      prev = p;
      if (!close) points[kept++] = p;
    }
    // The ring closes by itself, so a last point that repeats the first is dropped too.
    if (kept > 1 && std::fabs(points[kept - 1].x - points[0].x) < box &&
        std::fabs(points[kept - 1].y - points[0].y) < box)
      --kept;
    *count = kept;
  }
  return *count > 2 ? 1 : 0;
}

// Twice the signed area of the triangle a, b, d; the callers use its size only, which is zero when
// the three points are in line.
static double cross_xy(const geo_point_s& a, const geo_point_s& b, const geo_point_s& d) {
  // (d - a) x (b - a) in plan
  return (d.x - a.x) * (b.y - a.y) - (d.y - a.y) * (b.x - a.x);
}

// Keeps the order of the remaining points, which the collinear pass relies on. The array itself is
// not made smaller.
int geo_polygon_delete_point(int index, int* count, geo_point_s* points) {
  if (index < 0 || !count || !points || index >= *count) return 0;
  for (int i = index; i + 1 < *count; ++i) points[i] = points[i + 1];
  --*count;
  return 1;
}

int geo_polygon_remove_collinear(int* count, geo_point_s* points) {
  if (!count || !points) return 0;
  // Compared with the root of the doubled triangle area, so it acts as a length: (0,0),
  // (1,0.00005), (2,0) give 0.0001, root 0.01, and the middle point goes. With 0.0002 in place of
  // 0.00005 the root is 0.02 and it stays.
  const double limit = 0.01000123456;
  if (*count > 2) {
    for (int b = 2; b < *count; ++b) {
      // Deleting the middle point moves the next one into index b, so the test repeats at the same
      // b until a real corner is found. The count shrinks meanwhile and has to be checked each
      // time.
      while (b < *count && std::sqrt(std::fabs(cross_xy(points[b - 2], points[b - 1], points[b]))) < limit)
        geo_polygon_delete_point(b - 1, count, points);
    }
    int n = *count;
    // The loop above never tests the two corners at the seam. First the last point is judged
    // between its neighbour and the first point, then the first point between the last and the
    // second, with the count read again in between.
    if (n > 2 && std::sqrt(std::fabs(cross_xy(points[n - 2], points[n - 1], points[0]))) < limit) --*count;
    n = *count;
    if (n > 2 && std::sqrt(std::fabs(cross_xy(points[n - 1], points[0], points[1]))) < limit)
      geo_polygon_delete_point(0, count, points);
  }
  return *count > 2 ? 1 : 0;
}

int geo_polygon_clean(int* count, geo_point_s* points) {
  // Has to run first: a step of 0.1 at right angles to an edge of 10 has a large cross product, so
  // the collinear pass would keep it, and dropping such points can leave new straight runs for
  // that pass.
  geo_polygon_remove_duplicates(count, points);
  return geo_polygon_remove_collinear(count, points);
}

// The cross product divided by |bc| is the distance of a from the line through b and c, so this
// asks for at most 0.01. For (0,0), (5,0.004), (10,0) it compares 0.04 with about 0.05 and answers
// 1. Coinciding points count as collinear.
int geo_points_collinear(const geo_point_s* a, const geo_point_s* b, const geo_point_s* c) {
  if (!a || !b || !c) return 0;
  const geo_point_s ab = *b - *a, ac = *c - *a, bc = *c - *b;
  return ab.CrossProduct(ac).Length() <= 0.01 * bc.Length() ? 1 : 0;
}

int geo_loop_remove_collinear(geo_loop_a* loop) {
  if (!loop || !loop->pPolygon) return 0;
  int n = geo_loop_vertex_count(loop);
  geo_vertex_a* v = loop->pPolygon;
  // Each original vertex is looked at once; a ring is never cut below three.
  for (int i = 0; i < n && n > 3; ++i) {
    // Read before v may be released. If v was the ring's pPolygon, this vertex also becomes the
    // new entry, so the loop never points to freed memory.
    geo_vertex_a* next = v->pNext;
    if (geo_points_collinear(&v->pPrev->point, &v->point, &v->pNext->point)) {
      v->pPrev->pNext = v->pNext;
      v->pNext->pPrev = v->pPrev;
      if (loop->pPolygon == v) loop->pPolygon = next;
      release(v);
      --n;
    }
    v = next;
  }
  return 1;
}

// Shortens the rings in place; the stored extrema are not measured again here.
int geo_area_list_remove_collinear(geo_area_list_a* list) {
  if (!list) return 0;
  for (geo_area_a* a = list->head; a; a = a->pPrev)
    for (geo_loop_a* l = a->pLoops; l; l = l->pPrev) geo_loop_remove_collinear(l);
  return 1;
}

// ----------------------------------------------------------------- comparison

int geo_loop_compare_points(int count_ref, const geo_point_s* ref, int count_res, const geo_point_s* res) {
  // Codes: 0 equal, -1 nothing to compare, 3 different counts, 2 different points. Two absent
  // loops count as equal, one absent loop does not.
  if (count_ref == 0 && count_res == 0 && !ref && !res) return 0;
  if (!ref || !res || count_ref <= 0 || count_res <= 0) return -1;
  if (count_ref != count_res) {
    if (g_compare_trace) trace_count_difference(count_ref, ref, count_res, res);
    return 3;
  }
  if (!geometry::RingsDiffer(count_ref, ref, res)) return 0;
  if (g_compare_trace)
    trace_vertex_difference("AREAS_HAVE_DIFFERING_VERTICES (may be rotated in a loop though)\n", count_ref, ref, res);
  return 2;
}

int geo_area_list_compare_polygon(int count, const geo_point_s* ref, geo_area_list_a* list) {
  if (!ref || !list || !list->head) return -1;
  // Only the oldest area's outer loop is compared with the reference. Holes then force code 4
  // whatever the points gave, while a further area is reported as 5 only if all else matched.
  geo_area_a* first = oldest_area(list->head);
  if (!first->pOuterLoop) return -1;
  std::vector<geo_point_s> pts = ring_points(first->pOuterLoop);
  const int n = static_cast<int>(pts.size());
  int code;
  if (n != count) {
    if (g_compare_trace) trace_count_difference(count, ref, n, pts.data());
    code = 3;
  } else if (geometry::PointListsDiffer(n, ref, pts.data()) && geometry::RingsDiffer(n, ref, pts.data())) {
    if (g_compare_trace) trace_vertex_difference("AREAS_HAVE_DIFFERING_VERTICES\n", n, ref, pts.data());
    code = 2;
  } else {
    code = 0;
  }
  if (hole_count(first) > 0) code = 4;
  if (code == 0 && first->pNext) code = 5;
  return code;
}

static int compare_loops(const geo_loop_a* a, const geo_loop_a* b) {
  std::vector<geo_point_s> pa = ring_points(a), pb = ring_points(b);
  // An empty vector may still return a non-null data pointer, so null is passed explicitly;
  // otherwise two empty loops would give -1 instead of 0.
  return geo_loop_compare_points(static_cast<int>(pa.size()), pa.empty() ? nullptr : pa.data(),
                                 static_cast<int>(pb.size()), pb.empty() ? nullptr : pb.data());
}

int geo_area_compare(const geo_area_a* a, const geo_area_a* b) {
  if (!a || !b || !a->pOuterLoop || !b->pOuterLoop) return -1;
  // Any difference between the outer loops ends as -1; the finer codes 2 and 3 come from holes
  // only.
  if (compare_loops(a->pOuterLoop, b->pOuterLoop) != 0) return -1;
  // Holes must pair up one to one; an area with holes never equals one without.
  if (hole_count(a) != hole_count(b)) return 4;
  // i and j count positions in pLoops, the outer loop included. A hole must match one at the same
  // position: loops H2, H1, outer against H1, H2, outer give 4 although the shapes agree.
  int i = 0;
  for (const geo_loop_a* la = a->pLoops; la; la = la->pPrev) {
    ++i;
    if (la == a->pOuterLoop) continue;
    int code = 4;
    int j = 0;
    for (const geo_loop_a* lb = b->pLoops; lb; lb = lb->pPrev) {
      ++j;
      if (lb == b->pOuterLoop) continue;
      code = compare_loops(la, lb);
      if (code == 0) break;
    }
    if (code != 0) return code;
    if (j != i) return 4;
  }
  return 0;
}

static int area_count(const geo_area_list_a* l) {
  int n = 0;
  for (const geo_area_a* a = l->head; a; a = a->pPrev) ++n;
  return n;
}

// The order of the areas does not matter, as each area of a is tried against those of b. Without a
// match the code of the last attempt, against b's newest area, is returned. Two empty lists give
// -1, not 0.
int geo_area_list_compare(geo_area_list_a* a, geo_area_list_a* b) {
  if (!a || !b) return -1;
  const int na = area_count(a), nb = area_count(b);
  if (na != nb) return 5;
  if (na == 0) return -1;
  for (const geo_area_a* x = oldest_area(a->head); x; x = x->pNext) {
    int code = -1;
    for (const geo_area_a* y = oldest_area(b->head); y; y = y->pNext) {
      code = geo_area_compare(x, y);
      if (code == 0) break;
    }
    if (code != 0) return code;
  }
  return 0;
}

// ------------------------------------------------------------------- printing

void geo_loop_fprint(const geo_loop_a* loop, FILE* file) {
  if (!loop) return;
  if (!file) file = stdout;
  const geo_vertex_a* v = loop->pPolygon;
  if (!v) return;
  do {
    fprintf(file, "   (%10.3lf, %10.3lf, %10.3lf)\n", v->point.x, v->point.y, v->point.z);
    v = v->pNext;
  } while (v != loop->pPolygon);
}

void geo_area_fprint(const geo_area_a* area, FILE* file) {
  if (!area) return;
  if (!file) file = stdout;
  fprintf(file, "Outer loop:\n");
  geo_loop_fprint(area->pOuterLoop, file);
  fprintf(file, "\nInner loop(s):\n");
  for (const geo_loop_a* l = area->pLoops; l; l = l->pPrev)
    if (l != area->pOuterLoop) geo_loop_fprint(l, file);
}

void geo_area_list_fprint(const geo_area_list_a* list, FILE* file) {
  if (!list) return;
  if (!file) file = stdout;
  // Areas are written from newest to oldest, the reverse of the cursor's order.
  for (const geo_area_a* a = list->head; a; a = a->pPrev) {
    geo_area_fprint(a, file);
    fprintf(file, "\n\n");
  }
}

void PrintLoopInternals(const geo_loop_a* loop) {
  if (!loop) return;
  print_loop_header(loop);
  const geo_vertex_a* v = loop->pPolygon;
  if (!v) return;
  int i = 1;
  do {
    printf("  Vertex: %p\n", static_cast<const void*>(v));
    printf("   pLoop       : %p\n", static_cast<const void*>(v->pLoop));
    printf("   pNext       : %p\n", static_cast<const void*>(v->pNext));
    printf("   pPrev       : %p\n", static_cast<const void*>(v->pPrev));
    // Marks and neighbour appear only when set, so a vertex without these lines carries none.
    if (v->Going) printf("   Going       : %d\n", v->Going);
    if (v->Taken) printf("   Taken       : %d\n", v->Taken);
    if (v->pNeighbour) printf("   pNeighbour  : %p\n", static_cast<const void*>(v->pNeighbour));
    printf("   Point %d (%8.2f %8.2f) z:%8.2f (should be 0.0)\n", i++, v->point.x, v->point.y, v->point.z);
    v = v->pNext;
  } while (v != loop->pPolygon);
}

void PrintAreaListInternals(const geo_area_list_a* list) {
  printf("PrintAreaListInternals pAreaList %p\n", static_cast<const void*>(list));
  if (!list) {
    printf("NULL area_list in print_area_list\n");
  } else {
    const geo_extrema_s& e = list->extrema;
    printf("extrema min(%8.2f,%8.2f,%8.2f) max(%8.2f,%8.2f,%8.2f)\n", e.xmin, e.ymin, e.zmin, e.xmax, e.ymax, e.zmax);
    for (const geo_area_a* a = list->head; a; a = a->pPrev) {
      print_area_header(a);
      PrintLoopInternals(a->pOuterLoop);
      for (const geo_loop_a* l = a->pLoops; l; l = l->pPrev) {
        if (l == a->pOuterLoop) {
          // pLoops normally starts with the newest loop, so this line shows up as soon as a hole
          // was added after the outer loop.
          if (l != a->pLoops)
            printf(" Skipped the outer loop for not repeating stuff (outer loop was not first).\n");
          continue;
        }
        PrintLoopInternals(l);
      }
    }
  }
  printf("Done printing area_list\n");
}

// Returns 1 for a sound loop and also for a missing or empty one. The walk goes on after an error
// so that one call reports them all. It follows the links while checking them, so both neighbours
// of each vertex must be non-null.
int CheckLoopInternals(geo_loop_a* loop, int allow_marks, int clear_marks, int print) {
  if (!loop) return 1;
  if (print) print_loop_header(loop);
  int errors = 0;
  geo_vertex_a* v = loop->pPolygon;
  if (!v) return 1;
  int i = 0;
  do {
    if (v->pLoop != loop) printf("Error, found corrupted loop->area in Boolean.\n");
    if (v->pNext->pPrev != v || v->pPrev->pNext != v) {
      printf("Error, found corrupted ring in Boolean.\n");
      ++errors;
    }
    if (v->Going && !allow_marks) {
      printf("Error, found corrupted loop in Boolean (going=%d).\n", v->Going);
      ++errors;
    }
    if (v->Taken && !allow_marks) {
      printf("Error, found corrupted loop in Boolean (taken=%d).\n", v->Taken);
      ++errors;
    }
    if (v->pNeighbour && !allow_marks) {
      printf("Error, found corrupted loop in Boolean (neighbour).\n");
      ++errors;
    }
    // Comes after the tests, so leftover marks are still reported by this call before they are
    // wiped and a later check no longer sees them.
    if (clear_marks) {
      v->Going = 0;
      v->Taken = 0;
      v->pNeighbour = nullptr;
    }
    if (print) {
      printf("  Vertex: %p\n", static_cast<void*>(v));
      // A z away from 0 is mentioned only when printing and does not count as an error.
      if (std::fabs(v->point.z) > 1e-4)
        printf("   Alert in Boolean. 2D Point %d (%8.2f %8.2f) has also 3D-data z:%8.2f (should be 0.0)\n", i,
               v->point.x, v->point.y, v->point.z);
      printf("   Point %d (%8.2f %8.2f %8.2f)\n", i, v->point.x, v->point.y, v->point.z);
    }
    ++i;
    v = v->pNext;
  } while (v != loop->pPolygon);
  return errors == 0 ? 1 : 0;
}

int CheckAreaListInternals(geo_area_list_a* list, int allow_marks, int clear_marks, int print) {
  if (!list) {
    if (print) printf("NULL area_list in print_area_list\n");
    return 1;
  }
  if (print) {
    const geo_extrema_s& e = list->extrema;
    printf("CheckAreaListInternals pAreaList %p\n", static_cast<void*>(list));
    printf(" extrema min(%8.2f,%8.2f,%8.2f) max(%8.2f,%8.2f,%8.2f)\n", e.xmin, e.ymin, e.zmin, e.xmax, e.ymax,
           e.zmax);
  }
  int ok = 1;
  for (geo_area_a* a = list->head; a; a = a->pPrev) {
    if (print) print_area_header(a);
    // The outer loop is checked through its own pointer, which also covers one not linked in
    // pLoops; the walk below skips it so that nothing is reported twice.
    if (a->pOuterLoop) {
      if (a->pOuterLoop->pArea != a) {
        printf("Error: corrupted area found in Boolean.\n");
        ok = 0;
      }
      if (!CheckLoopInternals(a->pOuterLoop, allow_marks, clear_marks, print)) ok = 0;
    }
    for (geo_loop_a* l = a->pLoops; l; l = l->pPrev) {
      if (l == a->pOuterLoop) continue;
      if (l->pArea != a) {
        printf("Error: corrupted area found in Boolean.\n");
        ok = 0;
      }
      if (!CheckLoopInternals(l, allow_marks, clear_marks, print)) ok = 0;
    }
  }
  return ok;
}
