// Vertex lists: duplicates, contour records, index operations and sorting.
#include "geometry/geo_vertex_list.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "geometry/geo_point_ops.h"
#include "geometry/geo_vector_math.h"

namespace geometry {

namespace {
using geo_math::Sq;
}  // namespace

// Compacts the array in place and returns 1 only if more than two points remain. Unlike the
// contour version, it updates count even when it returns 0.
int RemoveDuplicatePoints(int* count, geo_point_s* points, int closed) {
  if (!count || !points || *count <= 0) return 0;
  const int n = *count;
  geo_point_s previous_input = points[0];
  int kept = 1;
  for (int i = 1; i < n; ++i) {
    const geo_point_s current = points[i];
    // The comparison is with the preceding input point, not the last one kept, so a run of small
    // steps collapses to its first point. The limit 0.1 is a squared distance, about 0.316 in
    // length.
    if (Sq(current - previous_input) > 0.1) points[kept++] = current;
    previous_input = current;
  }
  if (closed && kept >= 2 && Sq(points[kept - 1] - points[0]) < 0.1) --kept;
  *count = kept;
  return kept > 2 ? 1 : 0;
}

int RemoveDuplicateContourVertices(int* count, ContourVertex_s* vertices) {
  if (!count || !vertices || *count <= 0) return 0;
  const int n = *count;
  // Worked on a copy sized to the contour, so any length is handled.
  std::vector<ContourVertex_s> kept;
  kept.reserve(n);
  kept.push_back(vertices[0]);
  for (int i = 1; i < n; ++i)
    if (Sq(vertices[i].p - kept.back().p) > 0.1) kept.push_back(vertices[i]);
  // The contour is treated as closed, so a last vertex that repeats the first is dropped.
  if (kept.size() >= 2 && Sq(kept.back().p - kept.front().p) <= 0.1) kept.pop_back();
  // Fewer than three vertices make no contour; the caller's array and count are left as they were.
  if (kept.size() < 3) return 0;
  std::memcpy(static_cast<void*>(vertices), kept.data(), sizeof(ContourVertex_s) * kept.size());
  *count = static_cast<int>(kept.size());
  return 1;
}

// Squaring both limits makes their sign irrelevant, and a difference exactly at the limit still
// counts as equal. The negated tests make a NaN compare as different.
int ContourVertexEqual(const ContourVertex_s* a, const ContourVertex_s* b, double distance, double tolerance) {
  if (!a || !b) return 0;
  if (!(distance * distance >= Sq(a->p - b->p))) return 0;
  if (a->tag1 != b->tag1 || a->tag2 != b->tag2) return 0;
  for (int k = 0; k < 4; ++k) {
    double d = a->attr[k] - b->attr[k];
    if (!(tolerance * tolerance >= d * d)) return 0;
  }
  return 1;
}

// Inserts after index, so -1 puts the vertex in front and is the only index an empty list accepts.
// Returns 0 on success and 1 on refusal. The array must have room for capacity vertices.
int InsertContourVertex(ContourVertex_s* vertices, int* count, int index, const geo_point_s* p, int value,
                        int capacity) {
  if (!vertices || !count || !p) return 1;
  const int n = *count;
  if (n >= capacity) return 1;
  if (index < -1 || index >= n) return 1;
  // Runs from the end down, so no vertex is overwritten before it has been moved.
  for (int i = n - 1; i > index; --i) vertices[i + 1] = vertices[i];
  vertices[index + 1].p = *p;
  vertices[index + 1].tag2 = value;
  *count = n + 1;
  return 0;
}

void SwapContourVertices(ContourVertex_s* a, ContourVertex_s* b) {
  ContourVertex_s t = *a;
  *a = *b;
  *b = t;
}

int RemovePointAt(int index, int* count, geo_point_s* points) {
  if (!count) return 0;
  const int n = *count;
  // Negative indices count from the end: -1 is the last point. An index still out of range returns
  // the unchanged count.
  if (index < 0) index += n;
  if (!points || index < 0 || index >= n) return n;
  for (int i = index; i < n - 1; ++i) points[i] = points[i + 1];
  *count = n - 1;
  return n - 1;
}

int SwapPointsAt(geo_point_s* points, int i, int j) {
  if (!points) return 0;
  SwapPoints(&points[i], &points[j]);
  return 1;
}

void QuickSortPoints(geo_point_s* points, int first, int last, const geo_point_s* reference, PointCompare compare) {
  if (!points || !compare) return;
  while (first < last) {
    // The middle element becomes the pivot, which avoids the worst case on input that is already
    // sorted. It waits at first while j marks the last element that sorts before it.
    SwapPoints(&points[first], &points[(first + last) / 2]);
    int j = first;
    for (int i = first + 1; i <= last; ++i)
      if (compare(&points[i], &points[first], reference) < 0) SwapPoints(&points[++j], &points[i]);
    SwapPoints(&points[first], &points[j]);
    // Only the left part recurses; the loop carries on with the right part. The pivot at j is
    // already in its final place.
    QuickSortPoints(points, first, j - 1, reference, compare);
    first = j + 1;
  }
}

// Returns -1 for the farther point, so sorting with it puts the farthest first. Squared distances
// give the same order without a root.
int CompareDistanceDescending(const geo_point_s* a, const geo_point_s* b, const geo_point_s* reference) {
  if (!a || !b || !reference) return 0;
  double da = Sq(*a - *reference), db = Sq(*b - *reference);
  if (da > db) return -1;
  if (da < db) return 1;
  return 0;
}

void SortPointsByDistance(geo_point_s* points, int n, const geo_point_s* reference) {
  QuickSortPoints(points, 0, n - 1, reference, CompareDistanceDescending);
}

int ExtremaXY(int n, const geo_point_s* points, geo_extrema_s* out) {
  if (!points || !out || n < 1) return 0;
  double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (int i = 1; i < n; ++i) {
    // fmin and fmax return the other operand when one is NaN, so a NaN coordinate does not spread
    // into the box as long as a real number is present.
    x0 = std::fmin(x0, points[i].x);
    x1 = std::fmax(x1, points[i].x);
    y0 = std::fmin(y0, points[i].y);
    y1 = std::fmax(y1, points[i].y);
  }
  out->xmin = x0;
  out->ymin = y0;
  out->xmax = x1;
  out->ymax = y1;
  return 1;
}

int NearestPointXY(int n, const geo_point_s* points, const double* position, int* index) {
  if (!points || !position || !index) return 0;
  *index = 0;
  double best = kFloatMax;
  for (int i = 0; i < n; ++i) {
    double dx = points[i].x - position[0], dy = points[i].y - position[1];
    double d = std::sqrt(dx * dx + dy * dy);
    // A later point must be nearer by more than 0.01, so near ties keep the earlier index.
    // Distances 5, 4.995 and 4.98 select index 0, pass over index 1 and end at index 2.
    if (d < best - 0.01) {
      best = d;
      *index = i;
    }
  }
  return 1;
}

int ExtremeVerticesXY(int n, const geo_point_s* points, int* indices, int k) {
  if (!points || !indices) return 0;
  geo_extrema_s e{};
  if (!ExtremaXY(n, points, &e)) return 0;
  // The corner order fixes the meaning of the output slots. At most four are written, fewer if k
  // is smaller, and one vertex may fill several.
  const double targets[4][2] = {{e.xmax, e.ymax}, {e.xmin, e.ymin}, {e.xmin, e.ymax}, {e.xmax, e.ymin}};
  for (int i = 0; i < 4 && i < k; ++i) NearestPointXY(n, points, targets[i], &indices[i]);
  return 1;
}

}  // namespace geometry
