// Growable point lists and reductions over them.
#include "geometry/geo_point_array.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "tools/interface/tool_memory.h"

namespace {

// Maintains a point list whose count and heap pointer belong to the caller, and compares or
// reduces plain point arrays. Appending gets its room from Reserve; the capacity is stored nowhere
// and follows from the count alone. A list starts with a null pointer, and geo_point_array_free
// brings it back to that state.
const char kFile[] = "geo_point_array";
const int kBlock = 1000;

// Resizes *array to room for `room` points; false (array kept) on failure or
// when the byte size does not fit the allocator's int.
bool Reserve(geo_point_s** array, long long room) {
  // Computed in 64 bits so that the INT_MAX check comes before the narrowing cast. At 24 bytes a
  // point the limit is 89,478,485 points.
  long long bytes = room * static_cast<long long>(sizeof(geo_point_s));
  if (room <= 0 || bytes > INT_MAX) return false;
  void* p = tool_realloc(*array, static_cast<int>(bytes), kFile, __LINE__);
  if (!p) return false;
  *array = static_cast<geo_point_s*>(p);
  return true;
}

}  // namespace

int geo_point_array_add(const geo_point_s* p, int* count, geo_point_s** array) {
  if (!count) return 0;
  if (!p || !array) return *count;
  if (!*array) {
    // An empty list has no array; a count without one cannot be trusted.
    *count = 0;
    if (!Reserve(array, kBlock)) return *count;
  } else if (*count == 0 || (*count + 1) % kBlock == 0) {
    // The first block holds 1000 points; at count 999 the room becomes 999 + 1000 + 1 = 2000,
    // while one slot is still free. Count 0 with an array present also reallocates, to 1001,
    // because the count then tells nothing about the room.
    if (!Reserve(array, static_cast<long long>(*count) + kBlock + 1)) {
      *count = 0;
      return 0;
    }
  }
  (*array)[*count] = *p;
  return ++*count;
}

int geo_point_array_add_many(int n, const geo_point_s* points, int* count, geo_point_s** array) {
  if (!count) return 0;
  if (!points) return *count;
  for (int i = 0; i < n; ++i) {
    int before = *count;
    // A failed append returns 0 or the old count, neither of which is before + 1, so the loop
    // stops there.
    if (geo_point_array_add(&points[i], count, array) != before + 1) break;
  }
  return *count;
}

int geo_point_array_delete(int* count, geo_point_s* points, int index) {
  if (!count || !points || index < 0 || index >= *count) return 0;
  int n = *count;
  // memmove is needed because the ranges overlap. With n 5 and index 1, three points move down one
  // slot.
  if (index < n - 1) std::memmove(&points[index], &points[index + 1], sizeof(geo_point_s) * (n - 1 - index));
  points[n - 1] = geo_point_s();
  *count = n - 1;
  return 1;
}

int geo_point_array_free(int* count, geo_point_s** array) {
  if (count) *count = 0;
  if (!array) return 0;
  tool_free(*array, kFile, __LINE__);
  *array = nullptr;
  return 1;
}

int geo_point_array_compare(int count_a, const geo_point_s* a, int count_b, const geo_point_s* b, double tol) {
  // Counts decide first, so null arrays matter only between equal counts, where null sorts before
  // non-null.
  if (count_a != count_b) return count_a - count_b;
  if (!a) return b ? -1 : 0;
  if (!b) return 1;
  for (int i = 0; i < count_a; ++i) {
    const double da[3] = {a[i].x, a[i].y, a[i].z};
    const double db[3] = {b[i].x, b[i].y, b[i].z};
    for (int k = 0; k < 3; ++k) {
      double diff = da[k] - db[k];
      if (std::fabs(diff) > tol) return diff > 0.0 ? 1 : -1;
    }
  }
  return 0;
}

geo_point_s* geo_point_array_extreme(geo_point_s* out, int type, int n, const geo_point_s* points) {
  *out = geo_point_s();
  if (n <= 0 || !points || type < 1 || type > 3) return out;
  geo_point_s r = points[0];
  // The average sums from zero, since starting at points[0] would count that point twice. Minimum
  // and maximum need a real point to start from.
  if (type == 3) r = geo_point_s();
  for (int i = 0; i < n; ++i) {
    const geo_point_s& p = points[i];
    if (type == 1) {
      r = geo_point_s(std::fmin(r.x, p.x), std::fmin(r.y, p.y), std::fmin(r.z, p.z));
    } else if (type == 2) {
      r = geo_point_s(std::fmax(r.x, p.x), std::fmax(r.y, p.y), std::fmax(r.z, p.z));
    } else {
      r = r + p;
    }
  }
  if (type == 3) r = geo_point_s(r.x / n, r.y / n, r.z / n);
  *out = r;
  return out;
}

int geo_point_array_any_within(const geo_point_s* p, int n, const geo_point_s* points, double d) {
  if (!p || !points) return 0;
  // Squaring drops the sign of d, so -2 acts as 2; the limit itself counts as within.
  const double d2 = d * d;
  for (int i = 0; i < n; ++i) {
    double dx = points[i].x - p->x, dy = points[i].y - p->y, dz = points[i].z - p->z;
    if (dx * dx + dy * dy + dz * dz <= d2) return 1;
  }
  return 0;
}

double geo_radians_to_degrees(double x) { return x * 180.0 / 3.141592653589793; }

double geo_vector_angle_xy(int unit, const double* v) {
  if (!v) return 0.0;
  double a = std::atan2(v[1], v[0]);
  return unit == 1 ? geo_radians_to_degrees(a) : a;
}
