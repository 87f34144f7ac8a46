// The process-wide user-point list, its scopes and the saved-point state.
#include "libJointSub/qz_user_points.h"

#include <cstdio>

#include "geometry/geo_work_plane.h"
#include "tools/interface/tool_memory.h"

namespace {

// Keeps user points in one linked list, newest first, and hands out the address of the point
// inside each node; that address is how a point is later found, freed or tested. A depth counter
// tracks nested scopes, and the outermost one empties the list. Saved points are copies on the
// same list, so they live no longer than its other points.
qz_user_point_s* g_head = nullptr;
int g_depth = 0;
// Shared by all failed allocations and never on the list, so the freeing calls do not find it.
geo_point_s g_fallback;
qz_saved_points_s g_saved;

void free_all() {
  qz_user_point_s* node = g_head;
  while (node) {
    // Read before the node is freed, as it cannot be read afterwards.
    qz_user_point_s* next = node->next;
    tool_free(node, __FILE__, __LINE__);
    node = next;
  }
  g_head = nullptr;
}

// Unlinks and frees the node whose point is p; false when there is none.
bool unlink_point(const geo_point_s* p) {
  // Points at the pointer that leads to the current node, so the head and later nodes are unlinked
  // alike.
  qz_user_point_s** link = &g_head;
  while (*link) {
    // Compares addresses, not coordinates; p is never dereferenced, so a foreign pointer is simply
    // not found.
    if (&(*link)->point == p) {
      qz_user_point_s* node = *link;
      *link = node->next;
      tool_free(node, __FILE__, __LINE__);
      return true;
    }
    link = &(*link)->next;
  }
  return false;
}

}  // namespace

void qz_illegal_pointer(const char* function) {
  std::printf("\a\a\aError: Illegal pointer passed to function '%s'\n", function);
}

int qz_point(geo_point_s** out, double x, double y, double z) {
  if (!out) {
    qz_illegal_pointer("qz_point");
    return 0;
  }
  auto* node = static_cast<qz_user_point_s*>(tool_calloc(sizeof(qz_user_point_s), __FILE__, __LINE__));
  if (!node) {
    g_fallback = geo_point_s(x, y, z);
    *out = &g_fallback;
    std::printf("Memory allocation failed: (qz_point)!\n");
    std::printf("Too many user points\n");
    return 0;
  }
  node->point = geo_point_s(x, y, z);
  node->next = g_head;
  g_head = node;
  *out = &node->point;
  return 1;
}

int qz_begin_user_points() {
  if (g_depth == 0) free_all();
  ++g_depth;
  return 1;
}

int qz_end_user_points() {
  // Begin, begin, end, end gives depths 1, 2, 1, 0, and only the last end frees. An unmatched end
  // gives -1, where nothing is freed.
  --g_depth;
  if (g_depth == 0) free_all();
  return 1;
}

int qz_free_point(geo_point_s** point) {
  if (!g_head || !point || !*point) return 0;
  if (!unlink_point(*point)) return 0;
  *point = nullptr;
  return 1;
}

int qz_free_points(int n, geo_point_s** points) {
  if (n <= 0 || !points) return 0;
  int freed = 0;
  // Goes backwards because points created in array order have the newest at the head, where the
  // search starts.
  for (int i = n - 1; i >= 0 && g_head; --i) {
    if (points[i] && unlink_point(points[i])) {
      points[i] = nullptr;
      ++freed;
    }
  }
  return freed;
}

int qz_point_exists(const geo_point_s* point) {
  if (!point) return 0;
  for (const qz_user_point_s* node = g_head; node; node = node->next)
    if (&node->point == point) return 1;
  return 0;
}

int qz_transform_user_points() {
  for (qz_user_point_s* node = g_head; node; node = node->next) geo_transform_points_to_plane(1, &node->point);
  return 1;
}

int qz_user_point_count() {
  int n = 0;
  for (const qz_user_point_s* node = g_head; node; node = node->next) ++n;
  return n;
}

int qz_user_point_depth() { return g_depth; }

int qz_set_saved_points(int count, geo_point_s* const* points, const int values[3]) {
  if (count < 0 || !points) count = 0;
  if (count > 100) count = 100;
  g_saved.count = count;
  for (int i = 0; i < count; ++i) {
    g_saved.points[i] = nullptr;
    // A null entry keeps its slot as null, so indexes still match the caller's array.
    if (points[i]) qz_point(&g_saved.points[i], points[i]->x, points[i]->y, points[i]->z);
  }
  if (values)
    for (int i = 0; i < 3; ++i) g_saved.values[i] = values[i];
  return 1;
}

const qz_saved_points_s& qz_saved_points() { return g_saved; }

// Only forgets the addresses; the copies stay on the list until a scope or a freeing call releases
// them.
int qz_clear_saved_points() {
  g_saved.count = 0;
  for (auto& p : g_saved.points) p = nullptr;
  g_saved.values[0] = 0;
  return 1;
}
