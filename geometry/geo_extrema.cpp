// Operations on axis-aligned extrema boxes.
#include "geometry/geo_extrema.h"

#include <cfloat>
#include <cmath>

#include "geometry/geo_point_array.h"
#include "geometry/geo_point_ops.h"

namespace {

// Builds, combines, compares and intersects axis-aligned boxes given by three minima and three
// maxima. The tests mostly run axis by axis through small indexed helpers, and the projected
// variants leave out one axis. An empty box is inverted (minimum above maximum), so that merging
// and adding points need no special first case. In the yes/no tests a null argument gives 0, the
// same as a negative answer, while the relation codes keep a separate null value. The last
// functions work on contour records instead of boxes and level one coordinate.
double Min(const geo_extrema_s& b, int axis) { return axis == 0 ? b.xmin : (axis == 1 ? b.ymin : b.zmin); }
double Max(const geo_extrema_s& b, int axis) { return axis == 0 ? b.xmax : (axis == 1 ? b.ymax : b.zmax); }

// Inclusive, so ranges that just meet overlap at tol 0. A negative tol demands that they penetrate
// by that much: 0..5 and 4..9 pass with -1 but fail with -2.
bool OverlapAxis(const geo_extrema_s& a, const geo_extrema_s& b, int k, double tol) {
  return Min(b, k) - tol <= Max(a, k) && Min(a, k) <= Max(b, k) + tol;
}

// Strict on both ends: at tol 0 a range is not inside itself, so callers that want equal boxes to
// count must pass a positive tol.
bool InsideAxis(const geo_extrema_s& a, const geo_extrema_s& b, int k, double tol) {
  return Min(a, k) > Min(b, k) - tol && Max(a, k) < Max(b, k) + tol;
}

double Coord(const geo_point_s& p, int k) { return k == 0 ? p.x : (k == 1 ? p.y : p.z); }

}  // namespace

int geo_extrema_init(geo_extrema_s* box) {
  if (!box) return 0;
  // The inverted bounds let the first fmin and fmax take over whatever value comes in; merging an
  // empty box into another likewise changes nothing.
  box->xmin = box->ymin = box->zmin = DBL_MAX;
  box->xmax = box->ymax = box->zmax = -DBL_MAX;
  return 1;
}

int geo_extrema_merge(const geo_extrema_s* src, geo_extrema_s* dst) {
  if (!dst) return 0;
  if (!src) return 1;
  dst->xmin = std::fmin(dst->xmin, src->xmin);
  dst->ymin = std::fmin(dst->ymin, src->ymin);
  dst->zmin = std::fmin(dst->zmin, src->zmin);
  dst->xmax = std::fmax(dst->xmax, src->xmax);
  dst->ymax = std::fmax(dst->ymax, src->ymax);
  dst->zmax = std::fmax(dst->zmax, src->zmax);
  return 1;
}

geo_extrema_s* geo_extrema_add_point(geo_extrema_s* box, double x, double y, double z) {
  if (!box) return box;
  // fmin and fmax return the other operand when one is NaN, so a NaN coordinate leaves that axis
  // as it was.
  box->xmin = std::fmin(box->xmin, x);
  box->ymin = std::fmin(box->ymin, y);
  box->zmin = std::fmin(box->zmin, z);
  box->xmax = std::fmax(box->xmax, x);
  box->ymax = std::fmax(box->ymax, y);
  box->zmax = std::fmax(box->zmax, z);
  return box;
}

int geo_extrema_grow(geo_extrema_s* box, double d) {
  if (!box) return 0;
  // A negative d shrinks the box and can invert it: 0..10 with -6 becomes 6..4.
  box->xmin -= d;
  box->ymin -= d;
  box->zmin -= d;
  box->xmax += d;
  box->ymax += d;
  box->zmax += d;
  return 1;
}

int geo_extrema_grow_vector(geo_extrema_s* box, const geo_point_s* v) {
  if (!box || !v) return 0;
  // Each component widens its axis on both sides, so the vector acts as three margins, not as a
  // shift; a negative component shrinks that axis.
  box->xmin -= v->x;
  box->ymin -= v->y;
  box->zmin -= v->z;
  box->xmax += v->x;
  box->ymax += v->y;
  box->zmax += v->z;
  return 1;
}

int geo_extrema_intersection(geo_extrema_s* out, const geo_extrema_s* a, const geo_extrema_s* b, int* nonempty) {
  if (!out || !a || !b) return 0;
  if (geo_extrema_overlap(a, b)) {
    // Built in a local so that out may be the same box as a or b. Boxes that only share a face
    // count as meeting and give a flat result: 0..5 and 5..9 yield 5..5.
    geo_extrema_s r;
    r.xmin = std::fmax(a->xmin, b->xmin);
    r.ymin = std::fmax(a->ymin, b->ymin);
    r.zmin = std::fmax(a->zmin, b->zmin);
    r.xmax = std::fmin(a->xmax, b->xmax);
    r.ymax = std::fmin(a->ymax, b->ymax);
    r.zmax = std::fmin(a->zmax, b->zmax);
    *out = r;
    if (nonempty) *nonempty = 1;
  } else {
    geo_extrema_init(out);
    if (nonempty) *nonempty = 0;
  }
  // Reports only that the arguments were usable; whether the boxes meet is told by nonempty, or by
  // the inverted box in out.
  return 1;
}

int geo_extrema_overlap(const geo_extrema_s* a, const geo_extrema_s* b) { return geo_extrema_overlap_tol(a, b, 0.0); }

int geo_extrema_overlap_tol(const geo_extrema_s* a, const geo_extrema_s* b, double tol) {
  if (!a || !b) return 0;
  for (int k = 0; k < 3; ++k)
    if (!OverlapAxis(*a, *b, k, tol)) return 0;
  return 1;
}

int geo_extrema_overlap_projected(const geo_extrema_s* a, const geo_extrema_s* b, double tol, const geo_point_s* dir) {
  if (!a || !b || !dir) return 0;
  const int skip = geometry::DominantAxis(dir);
  for (int k = 0; k < 3; ++k)
    if (k != skip && !OverlapAxis(*a, *b, k, tol)) return 0;
  return 1;
}

int geo_extrema_inside_tol(const geo_extrema_s* a, const geo_extrema_s* b, double tol) {
  if (!a || !b) return 0;
  for (int k = 0; k < 3; ++k)
    if (!InsideAxis(*a, *b, k, tol)) return 0;
  return 1;
}

// The 0.01 margin makes a box count as inside an equal one despite the strict comparison.
int geo_extrema_inside(const geo_extrema_s* a, const geo_extrema_s* b) { return geo_extrema_inside_tol(a, b, 0.01); }

int geo_extrema_inside_projected(const geo_extrema_s* a, const geo_extrema_s* b, double tol, const geo_point_s* dir) {
  if (!a || !b || !dir) return 0;
  const int skip = geometry::DominantAxis(dir);
  for (int k = 0; k < 3; ++k)
    if (k != skip && !InsideAxis(*a, *b, k, tol)) return 0;
  return 1;
}

int geo_extrema_relation(const geo_extrema_s* a, const geo_extrema_s* b, double tol) {
  if (!a || !b) return GEO_RELATION_NULL;
  bool overlapping = true;
  // Overlap here needs at least tol of common depth on each axis. With tol 1, 0..10 against
  // 9.5..20 shares only 0.5 and falls through to the touching or apart decision below.
  for (int k = 0; k < 3; ++k)
    if (!(Max(*a, k) >= Min(*b, k) + tol && Min(*a, k) <= Max(*b, k) - tol)) overlapping = false;
  if (overlapping) {
    // The order matters for boxes equal within tol: both tests would succeed, and the first one
    // wins.
    if (geo_extrema_inside_tol(a, b, tol)) return GEO_RELATION_FIRST_INSIDE;
    if (geo_extrema_inside_tol(b, a, tol)) return GEO_RELATION_SECOND_INSIDE;
    return GEO_RELATION_OVERLAPPING;
  }
  // One axis with a gap wider than tol is enough to separate the boxes; smaller gaps and shallow
  // overlaps end as touching.
  for (int k = 0; k < 3; ++k)
    if (Max(*a, k) < Min(*b, k) - tol || Min(*a, k) > Max(*b, k) + tol) return GEO_RELATION_APART;
  return GEO_RELATION_TOUCHING;
}

int geo_extrema_relation_projected(const geo_extrema_s* a, const geo_extrema_s* b, double tol, const geo_point_s* dir) {
  if (!a || !b || !dir) return GEO_RELATION_NULL;
  // Negating tol asks for the same minimum depth as geo_extrema_relation; the second call, with
  // tol positive, then splits touching from apart.
  if (!geo_extrema_overlap_projected(a, b, -tol, dir))
    return geo_extrema_overlap_projected(a, b, tol, dir) ? GEO_RELATION_TOUCHING : GEO_RELATION_APART;
  if (geo_extrema_inside_projected(a, b, tol, dir)) return GEO_RELATION_FIRST_INSIDE;
  if (geo_extrema_inside_projected(b, a, tol, dir)) return GEO_RELATION_SECOND_INSIDE;
  return GEO_RELATION_OVERLAPPING;
}

int geo_extrema_equal_tol(const geo_extrema_s* a, const geo_extrema_s* b, double tol) {
  if (!a || !b) return 0;
  // Compares bound by bound with a strict limit, so tol 0 never reports equality, and a NaN bound
  // fails because the comparison is negated.
  for (int k = 0; k < 3; ++k)
    if (!(std::fabs(Min(*a, k) - Min(*b, k)) < tol) || !(std::fabs(Max(*a, k) - Max(*b, k)) < tol)) return 0;
  return 1;
}

int geo_extrema_equal(const geo_extrema_s* a, const geo_extrema_s* b) { return geo_extrema_equal_tol(a, b, 0.5); }

int geo_extrema_diagonal_within(const geo_extrema_s* box, double d) {
  if (!box) return 0;
  double dx = box->xmax - box->xmin, dy = box->ymax - box->ymin, dz = box->zmax - box->zmin;
  // Comparing squares avoids a root and ignores the sign of d. A 3 by 4 by 0 box fits d = 5, since
  // 25 >= 25.
  return d * d >= dx * dx + dy * dy + dz * dz ? 1 : 0;
}

int geo_point_in_extrema(const geo_point_s* p, const geo_extrema_s* box, double tol) {
  if (!p || !box) return 0;
  for (int k = 0; k < 3; ++k) {
    double c = Coord(*p, k);
    // Strict, so at tol 0 a point on a face is outside.
    if (!(Min(*box, k) - tol < c && c < Max(*box, k) + tol)) return 0;
  }
  return 1;
}

int geo_point2d_in_extrema(const double* p, const geo_extrema_s* box, double tol) {
  if (!p || !box) return 0;
  for (int k = 0; k < 2; ++k)
    if (!(Min(*box, k) - tol < p[k] && p[k] < Max(*box, k) + tol)) return 0;
  return 1;
}

int geo_ray_hits_extrema(const geo_point_s* origin, const geo_point_s* dir, const geo_extrema_s* box, geo_point_s* out) {
  if (!origin || !dir || !box || !out) return 0;
  enum { kBelow, kAbove, kBetween };
  int where[3];
  double candidate[3] = {0, 0, 0};
  bool inside = true;
  // Sorts the origin against each pair of faces and notes the nearer plane where it lies outside.
  // An origin on a face counts as between.
  for (int k = 0; k < 3; ++k) {
    double o = Coord(*origin, k);
    if (o < Min(*box, k)) {
      where[k] = kBelow;
      candidate[k] = Min(*box, k);
      inside = false;
    } else if (o > Max(*box, k)) {
      where[k] = kAbove;
      candidate[k] = Max(*box, k);
      inside = false;
    } else {
      where[k] = kBetween;
    }
  }
  if (inside) {
    *out = *origin;
    return 1;
  }
  double dist[3];
  for (int k = 0; k < 3; ++k) {
    double d = Coord(*dir, k);
    // Distances are in multiples of dir, which need not be a unit vector. -1 marks an axis with no
    // plane to reach and also avoids dividing by zero.
    dist[k] = (where[k] != kBetween && d != 0.0) ? (candidate[k] - Coord(*origin, k)) / d : -1.0;
  }
  // The ray is within all the slabs only after crossing the last of its planes, so the largest
  // distance is the entry. For box 0..10, origin (-5,-2,5) and dir (1,1,0) the distances are 5, 2
  // and -1, and the hit is (0,3,5).
  int axis = 0;
  for (int k = 1; k < 3; ++k)
    if (dist[k] > dist[axis]) axis = k;
  if (!(dist[axis] >= 0.0)) return 0;
  double hit[3];
  for (int k = 0; k < 3; ++k) {
    if (k == axis) {
      // Takes the plane value itself, so rounding cannot push the hit off the face.
      hit[k] = candidate[k];
      continue;
    }
    hit[k] = Coord(*origin, k) + dist[axis] * Coord(*dir, k);
    // Also rejects a ray moving away from the box on another axis, whose negative distance was
    // passed over above.
    if (hit[k] < Min(*box, k) || hit[k] > Max(*box, k)) return 0;
  }
  *out = geo_point_s(hit[0], hit[1], hit[2]);
  return 1;
}

int geo_segment_hits_extrema(const geo_point_s* p1, const geo_point_s* p2, const geo_extrema_s* box) {
  if (!p1 || !p2 || !box) return 0;
  const geo_point_s dir = *p2 - *p1;
  geo_point_s hit;
  if (!geo_ray_hits_extrema(p1, &dir, box, &hit)) return 0;
  // The ray runs on past p2, so the hit must also lie between the end points. The 1e-4 margin lets
  // the strict test pass on axes where both ends are equal.
  for (int k = 0; k < 3; ++k) {
    double lo = std::fmin(Coord(*p1, k), Coord(*p2, k)) - 1e-4;
    double hi = std::fmax(Coord(*p1, k), Coord(*p2, k)) + 1e-4;
    double h = Coord(hit, k);
    if (!(lo < h && h < hi)) return 0;
  }
  return 1;
}

void geo_extrema_corners_x_fastest(const geo_point_s* min, const geo_point_s* max, geo_point_s* out) {
  // The bits of i choose the maxima: bit 0 for x, bit 1 for y, bit 2 for z, so i = 5 is
  // (max,min,max). out must have room for eight points.
  for (int i = 0; i < 8; ++i)
    out[i] = geo_point_s((i & 1) ? max->x : min->x, (i & 2) ? max->y : min->y, (i & 4) ? max->z : min->z);
}

tools::Array<geo_point_s> geo_extrema_corner_array(const geo_point_s* min, const geo_point_s* max) {
  tools::Array<geo_point_s> corners;
  if (!min || !max) return corners;
  geo_point_s c[8];
  geo_extrema_corners_x_fastest(min, max, c);
  for (const geo_point_s& p : c) corners.Add(p);
  return corners;
}

int geo_plane_crosses_extrema(const geo_extrema_s* box, const geo_point_s* normal, const geo_point_s* on_plane) {
  if (!box || !normal || !on_plane) return 0;
  const geo_point_s lo(box->xmin, box->ymin, box->zmin), hi(box->xmax, box->ymax, box->zmax);
  const tools::Array<geo_point_s> corners = geo_extrema_corner_array(&lo, &hi);
  int first = 0;
  for (int i = 0; i < corners.GetSize(); ++i) {
    geo_point_s r = corners[i] - *on_plane;
    double d = r.x * normal->x + r.y * normal->y + r.z * normal->z;
    // d scales with the length of normal, so 1e-4 is a true distance only for a unit normal. A
    // corner on the plane is a side of its own: a box resting one face on the plane counts as
    // crossed, a flat box lying wholly in it does not.
    int side = std::fabs(d) < 1e-4 ? 0 : (d < 0.0 ? -1 : 1);
    if (i == 0)
      first = side;
    else if (side != first)
      return 1;
  }
  return 0;
}

int geo_extrema_is_valid(const geo_extrema_s* box) {
  if (!box) return 0;
  const double lim = geo_extrema_limit();
  const double v[6] = {box->xmin, box->ymin, box->zmin, box->xmax, box->ymax, box->zmax};
  // An empty box fails, as DBL_MAX exceeds the limit, and so does NaN. The order of minimum and
  // maximum is not examined.
  for (double b : v)
    if (!(b >= -lim && b <= lim)) return 0;
  return 1;
}

double geo_extrema_limit() { return 1e11; }

int geo_extrema_center(const geo_extrema_s* box, geo_point_s* out) {
  if (!box || !out) return 0;
  *out = geo_point_s((box->xmin + box->xmax) / 2, (box->ymin + box->ymax) / 2, (box->zmin + box->zmax) / 2);
  return 1;
}

int geo_extrema_corners(const geo_extrema_s* box, geo_point_s* out) {
  if (!box || !out) return 0;
  const double x0 = box->xmin, y0 = box->ymin, z0 = box->zmin, x1 = box->xmax, y1 = box->ymax, z1 = box->zmax;
  // Corners i and i + 4 are diagonally opposite. This order differs from
  // geo_extrema_corners_x_fastest, so indices cannot be exchanged between the two.
  out[0] = geo_point_s(x0, y0, z0);
  out[1] = geo_point_s(x1, y0, z0);
  out[2] = geo_point_s(x0, y1, z0);
  out[3] = geo_point_s(x0, y0, z1);
  out[4] = geo_point_s(x1, y1, z1);
  out[5] = geo_point_s(x0, y1, z1);
  out[6] = geo_point_s(x1, y0, z1);
  out[7] = geo_point_s(x1, y1, z0);
  return 1;
}

int geo_extrema_transform(const geo_matrix_s* m, geo_extrema_s* box) {
  if (!m || !box) return 0;
  // All eight corners are needed because a rotation can make any of them extreme: a square turned
  // by 45 degrees about its min corner has min and max on one vertical line, which alone would
  // give zero width.
  geo_point_s corners[8];
  geo_extrema_corners(box, corners);
  geo_transform_points_by_matrix(8, corners, m);
  geo_point_s lo, hi;
  geo_point_array_extreme(&lo, 1, 8, corners);
  geo_point_array_extreme(&hi, 2, 8, corners);
  *box = geo_extrema_s{lo.x, lo.y, lo.z, hi.x, hi.y, hi.z};
  return 1;
}

namespace {

int Flatten(int count, double tol, geometry::ContourVertex_s* records, int axis) {
  if (!records || count <= 0) return 0;
  // The negated range test also sends NaN to the default.
  if (!(tol >= 0.0 && tol <= 10.0)) tol = 0.1;
  double* (*field)(geometry::ContourVertex_s&, int) = [](geometry::ContourVertex_s& r, int k) {
    return k == 0 ? &r.p.x : (k == 1 ? &r.p.y : &r.p.z);
  };
  const double ref = *field(records[0], axis);
  // Checks every record before the second loop writes, so a failure leaves all of them unchanged.
  // Deviations are measured from the first record, not between neighbours: with tol 0.1, values 5,
  // 5.08 and 4.92 all become 5.
  for (int i = 0; i < count; ++i)
    if (!(std::fabs(*field(records[i], axis) - ref) <= tol)) return 0;
  for (int i = 0; i < count; ++i) *field(records[i], axis) = ref;
  return 1;
}

}  // namespace

int geo_flatten_contour_x(int count, double tol, geometry::ContourVertex_s* records) {
  return Flatten(count, tol, records, 0);
}
int geo_flatten_contour_y(int count, double tol, geometry::ContourVertex_s* records) {
  return Flatten(count, tol, records, 1);
}
int geo_flatten_contour_z(int count, double tol, geometry::ContourVertex_s* records) {
  return Flatten(count, tol, records, 2);
}
