// Bend sweeps: sections of a cross-section along a circular bend, their
// extension to end planes, and line crossings with the bend.
#include "geometry/bend_sweep.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "geometry/arc.h"
#include "geometry/geo_intersect.h"
#include "tools/interface/tool_memory.h"

namespace geometry {
namespace {

// Computes points in the plane of a circular arc over a chord that starts at the origin. A sweep
// resolves chord and radius into a Bend, places a copied cross-section at evenly spaced angles,
// then tries sections past either end and merges them into the same heap array. Extensions collect
// in a scratch store first, so a plane that cannot be reached leaves the swept sections as they
// were. Line crossings use the same Bend but touch no point array. The array may move when it
// grows, so its address has to be read again after a sweep or merge.
const char kModule[] = "geometry";
const double kPi = 3.141592653589793;
const int kGrowBlock = 100;  // points
const int kMaxExtraSections = 1000;

// The bend of chord c and signed radius r; a radius too small for the chord
// becomes the half circle, with its sign kept.
struct Bend {
  // f is half the chord, h the distance from the chord to the centre, alpha half the arc's opening
  // angle and base the centre's second-axis value. Chord 100 with radius 200 gives f = 50, h =
  // 193.65, alpha = 0.2527 and base = -193.65.
  double f, r, h, alpha, base;
  Bend(double c, double radius, bool keep_sign = true) {
    f = c / 2;
    r = radius;
    double e = r * r - f * f;
    if (e < 0) {
      e = 0;
      r = keep_sign && r < 0 ? -std::fabs(f) : std::fabs(f);
    }
    h = std::sqrt(e);
    alpha = std::atan2(f, h);
    base = r >= 0 ? -h : h;
  }
};

// One section at angle theta: the cross-section placed on the arc, turned
// with it. second_axis_base is the centre's value along the bend plane's
// second axis.
void place_section(int n, const geo_point_s* cross, double theta, double f, double r, double second_axis_base,
                   bool xz, geo_point_s* out) {
  // Theta runs against x: with the bend's own base, +alpha gives x = f - f = 0, the origin, and
  // -alpha gives the far chord end. The cross-section's own x is not read.
  const double a = f - std::fabs(r) * std::sin(theta);
  const double b = r * std::cos(theta) + second_axis_base;
  // A negative radius bulges the other way, so the section has to turn in the opposite sense to
  // stay square to the arc.
  const double tp = r >= 0 ? theta : -theta;
  const double s = std::sin(tp), co = std::cos(tp);
  for (int j = 0; j < n; ++j) {
    const double q = xz ? cross[j].z : cross[j].y;
    geo_point_s p;
    p.x = a - q * s;
    if (xz) {
      p.z = b + q * co;
      p.y = cross[j].y;
    } else {
      p.y = b + q * co;
      p.z = cross[j].z;
    }
    out[j] = p;
  }
}

// Grows *points so that it holds at least needed points, in blocks of 100.
bool ensure_room(geo_point_s** points, int* capacity, long long needed) {
  if (needed <= *capacity) return true;
  long long grown = *capacity;
  while (grown < needed) grown += kGrowBlock;
  // The allocator takes its size as an int, so a larger byte count is refused before the cast
  // could overflow. On failure the stored address and capacity are left unchanged.
  if (grown * static_cast<long long>(sizeof(geo_point_s)) > INT_MAX) return false;
  void* p = tool_realloc(*points, static_cast<int>(grown * sizeof(geo_point_s)), kModule, __LINE__);
  if (!p) return false;
  *points = static_cast<geo_point_s*>(p);
  *capacity = static_cast<int>(grown);
  return true;
}

// Steps past one end until a whole section is on the plane's positive side. A flag still set with
// zero extra means the end section had already passed; a flag cleared to 0 means the attempt was
// given up.
void extend(int n, const geo_point_s* cross, const geo_point_s* end_section, int* flag, const PlanePoints_s* plane,
            int direction, double alpha, int N, double c, double r, const geo_point_s* centre, int* extra,
            geo_point_s* scratch, int scratch_capacity, bool xz) {
  if (extra) *extra = 0;
  if (!cross || !end_section || !flag || !plane || !centre || !extra || n <= 0) return;
  if (PointsOnPositiveSide(end_section, n, plane)) return;
  const Bend bend(c, r);
  const double base = xz ? centre->z : centre->y;
  auto give_up = [&]() {
    *extra = 0;
    *flag = 0;
  };
  if (N < 1 || !scratch) {
    give_up();
    return;
  }
  const double step = direction * 2 * alpha / N;
  // The first try lies one full step outside the end, because the end section itself was tested
  // above. With alpha = 0.2527 and N = 2 the start continues at 0.505, then 0.758.
  double theta = direction * (alpha + 2 * alpha / N);
  for (int made = 0; made < kMaxExtraSections; ++made) {
    // Sections stay less than a quarter turn from the middle, so a half circle gives up at once.
    // The room test comes before the write, keeping section number made inside the scratch store.
    if (std::fabs(2 * theta) >= kPi || static_cast<long long>(made + 1) * n > scratch_capacity) {
      give_up();
      return;
    }
    geo_point_s* section = scratch + static_cast<long long>(made) * n;
    place_section(n, cross, theta, bend.f, bend.r, base, xz, section);
    if (PointsOnPositiveSide(section, n, plane)) {
      *extra = made + 1;
      return;
    }
    theta += step;
  }
  give_up();
}

// The merge with the array's capacity kept current for the caller.
void merge(int n, geo_point_s** points, int* capacity, int* N, int extra, const geo_point_s* scratch,
           int direction) {
  if (!points || !*points || !N || !scratch || extra <= 0 || n <= 0) return;
  const long long sections = static_cast<long long>(*N) + 1;
  // N counts steps, so N + 1 sections already exist. With n = 1, N = 2 and two extras, room for 5
  // points is needed.
  const long long total = (sections + extra) * n;
  if (!ensure_room(points, capacity, total)) return;
  // Read only after ensure_room, which may have moved the array.
  geo_point_s* arr = *points;
  if (direction > 0) {
    geo_point_s* temp =
        static_cast<geo_point_s*>(tool_calloc(static_cast<int>(total * sizeof(geo_point_s)), kModule, __LINE__));
    if (!temp) return;
    // Scratch holds the section nearest the bend first, so it is copied backwards to keep the
    // order along the arc. Existing 1, 2, 3 with scratch 0, -1 become -1, 0, 1, 2, 3.
    for (int k = 0; k < extra; ++k)
      std::memcpy(temp + static_cast<long long>(k) * n, scratch + static_cast<long long>(extra - 1 - k) * n,
                  n * sizeof(geo_point_s));
    std::memcpy(temp + static_cast<long long>(extra) * n, arr, sections * n * sizeof(geo_point_s));
    std::memcpy(arr, temp, total * sizeof(geo_point_s));
    tool_free(temp, kModule, __LINE__);
  } else {
    std::memcpy(arr + sections * n, scratch, static_cast<long long>(extra) * n * sizeof(geo_point_s));
  }
  *N += extra;
}

}  // namespace

// Alpha and N should be those of the sweep, since they set the spacing of the extra sections. From
// centre only the second-axis value is used; x comes from the chord.
void ExtendBendToPlaneXY(int n, const geo_point_s* cross_section, const geo_point_s* end_section, int* flag,
                         const PlanePoints_s* plane, int direction, double alpha, int N, double c, double r,
                         const geo_point_s* centre, int* extra, geo_point_s* scratch, int scratch_capacity) {
  extend(n, cross_section, end_section, flag, plane, direction, alpha, N, c, r, centre, extra, scratch,
         scratch_capacity, false);
}

void ExtendBendToPlaneXZ(int n, const geo_point_s* cross_section, const geo_point_s* end_section, int* flag,
                         const PlanePoints_s* plane, int direction, double alpha, int N, double c, double r,
                         const geo_point_s* centre, int* extra, geo_point_s* scratch, int scratch_capacity) {
  extend(n, cross_section, end_section, flag, plane, direction, alpha, N, c, r, centre, extra, scratch,
         scratch_capacity, true);
}

// Capacity is passed by value, so growth shows only through the address in points. If room cannot
// be had, N and the sections stay unchanged.
void MergeBendSections(int n, geo_point_s** points, int capacity, int* N, int extra, const geo_point_s* scratch,
                       int direction) {
  merge(n, points, &capacity, N, extra, scratch, direction);
}

int SweepBendToPlanes(int n, geo_point_s** points, int capacity, int* N, double c, double r, int plane,
                      int* start_flag, int* end_flag, const PlanePoints_s* start_plane, const PlanePoints_s* end_plane) {
  if (n <= 0 || !points || !*points || !N) return 0;
  const bool xz = plane != 0;
  geo_point_s* cross =
      static_cast<geo_point_s*>(tool_calloc(static_cast<int>(n * sizeof(geo_point_s)), kModule, __LINE__));
  if (!cross) return 0;
  // The cross-section sits at the front of the array, where section 0 is about to be written, so
  // the sweep works from a copy.
  std::memcpy(cross, *points, n * sizeof(geo_point_s));
  // A capacity smaller than the cross-section it already holds cannot be right.
  if (capacity < n) capacity = n;
  int start = start_flag ? *start_flag : 0;
  int end = end_flag ? *end_flag : 0;
  geo_point_s* scratch = nullptr;
  // Fixed before the array grows: an extension can have at most capacity / n sections, using the
  // capacity given on entry.
  const int scratch_capacity = capacity;
  if (start || end) {
    scratch = static_cast<geo_point_s*>(
        tool_calloc(static_cast<int>(static_cast<long long>(scratch_capacity) * sizeof(geo_point_s)), kModule,
                    __LINE__));
    if (!scratch) start = end = 0;
  }
  const Bend bend(c, r);
  if (*N < 1) {
    // A half circle gives 1.5708 / 0.0975 = 16.1, so 16 steps; shallow bends get at least 2.
    const int chosen = static_cast<int>(std::fabs(bend.alpha / 0.0975));
    *N = chosen < 2 ? 2 : chosen;
  }
  int result = 1;
  if (!ensure_room(points, &capacity, (static_cast<long long>(*N) + 1) * n)) {
    result = 0;
  } else {
    for (int i = 0; i <= *N; ++i) {
      const double theta = bend.alpha - i * (2 * bend.alpha / *N);
      place_section(n, cross, theta, bend.f, bend.r, bend.base, xz, *points + static_cast<long long>(i) * n);
    }
    const geo_point_s centre = xz ? geo_point_s(bend.f, 0, bend.base) : geo_point_s(bend.f, bend.base, 0);
    // The start merge raises *N. The end extension needs the original count, or its steps would
    // come out smaller than the sweep's.
    const int steps = *N;
    if (start && start_plane) {
      int extra = 0;
      extend(n, cross, *points, start_flag, start_plane, +1, bend.alpha, steps, c, r, &centre, &extra, scratch,
             scratch_capacity, xz);
      // Merged before the end is tried, because both ends share the scratch store.
      if (extra > 0) merge(n, points, &capacity, N, extra, scratch, +1);
    }
    if (end && end_plane) {
      int extra = 0;
      // Uses the current address and *N, so it finds the last section even after the start merge
      // moved it.
      extend(n, cross, *points + static_cast<long long>(*N) * n, end_flag, end_plane, -1, bend.alpha, steps, c, r,
             &centre, &extra, scratch, scratch_capacity, xz);
      if (extra > 0) merge(n, points, &capacity, N, extra, scratch, -1);
    }
  }
  tool_free(scratch, kModule, __LINE__);
  tool_free(cross, kModule, __LINE__);
  return result;
}

int SweepBend(int n, geo_point_s** points, int capacity, int* N, double c, double r, int plane) {
  int start = 0, end = 0;
  return SweepBendToPlanes(n, points, capacity, N, c, r, plane, &start, &end, nullptr, nullptr);
}

void BendSegmentCount(double c, double r, int* N, double* half_angle) {
  // The sign is dropped only when the radius is too small: chord 100 gives a negative half angle
  // for radius -60 but +pi/2 for -40.
  const Bend bend(c, r, false);
  const double half = bend.r < 0 ? -bend.alpha : bend.alpha;
  if (half_angle) *half_angle = half;
  if (N) {
    int k = static_cast<int>(std::fabs(half / 0.0975));
    *N = k < 2 ? 2 : (k > 199 ? 199 : k);
  }
}

// Returns 1 even for a miss or a missing argument, so count has to be checked. The whole circle is
// tested: crossings with a fraction beyond -1 to 1 lie off the bend itself.
int BendLineIntersection(double c, double r, int plane, const Line_s* line, geo_point_s* arc_points,
                         geo_point_s* line_points, int* count, double* fractions, double* angles) {
  if (count) *count = 0;
  if (!line || !arc_points || !count || !fractions || !angles) return 1;
  const bool xz = plane != 0;
  const Bend bend(c, r);
  auto second = [xz](const geo_point_s& p) { return xz ? p.z : p.y; };
  auto third = [xz](const geo_point_s& p) { return xz ? p.y : p.z; };
  double xs[2] = {0, 0}, bs[2] = {0, 0};
  const int k = CircleLineIntersectionXY(bend.f, bend.base, bend.r, line->p1.x, second(line->p1), line->p2.x,
                                         second(line->p2), xs, bs);
  *count = k;
  // Both slots are cleared whatever the count, so unused entries read as zero.
  for (int i = 0; i < 2; ++i) {
    arc_points[i] = geo_point_s();
    fractions[i] = 0.0;
    angles[i] = 0.0;
    if (line_points) line_points[i] = geo_point_s();
  }
  const double dx = line->p2.x - line->p1.x, db = second(line->p2) - second(line->p1);
  const double len2 = dx * dx + db * db;
  for (int i = 0; i < k; ++i) {
    arc_points[i] = xz ? geo_point_s(xs[i], 0, bs[i]) : geo_point_s(xs[i], bs[i], 0);
    // The angle is 0 at the middle of the arc. For a positive radius the origin has fraction +1
    // and the chord end -1; for a negative radius these signs swap.
    angles[i] = bend.r >= 0 ? std::atan2(bend.f - xs[i], bs[i] - bend.base)
                            : std::atan2(xs[i] - bend.f, bend.base - bs[i]);
    // A bend without chord has no angle to measure fractions by.
    fractions[i] = bend.alpha != 0.0 ? angles[i] / bend.alpha : 0.0;
    if (line_points) {
      geo_point_s p = arc_points[i];
      double t3 = 0.0;
      // A line no longer than 1 in the bend plane gives no usable direction, so the third
      // coordinate stays 0. Otherwise it is interpolated: from (50, -100, 0) to (50, 100, 20), a
      // crossing at y = 50 is 0.75 along, giving z = 15.
      if (len2 > 1) {
        const double along = ((xs[i] - line->p1.x) * dx + (bs[i] - second(line->p1)) * db) / len2;
        t3 = third(line->p1) + (third(line->p2) - third(line->p1)) * along;
      }
      if (xz)
        p.y = t3;
      else
        p.z = t3;
      line_points[i] = p;
    }
  }
  return 1;
}

int BendLineCrossings(double c, double r, int plane, const Line_s* line, geo_point_s* arc_points, int* count,
                      double* fractions, double* angles) {
  return BendLineIntersection(c, r, plane, line, arc_points, nullptr, count, fractions, angles);
}

}  // namespace geometry
