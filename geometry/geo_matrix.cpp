// 4x3 matrices, systems of three points and point-array maps.
#include "geometry/geo_matrix.h"

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>

#include "geometry/geo_vector_math.h"
#endif

namespace {

using geo_math::Sub;
geo_point_s Add(const geo_point_s& a, const geo_point_s& b) { return geo_point_s(a.x + b.x, a.y + b.y, a.z + b.z); }
geo_point_s Scale(const geo_point_s& a, double s) { return geo_point_s(a.x * s, a.y * s, a.z * s); }
using geo_math::Dot;
using geo_math::Cross;
double Len(const geo_point_s& a) { return std::sqrt(Dot(a, a)); }

// Divides v by its length when that is at least 0.01; false (v unchanged)
// otherwise. A NaN length counts as short.
bool NormalizeMin(geo_point_s* v) {
  double l = Len(*v);
  if (!(l >= 0.01)) return false;
  v->x /= l;
  v->y /= l;
  v->z /= l;
  return true;
}

// Entries are stored column by column: index c * 3 + r, with column 3 holding the translation. Row
// 1, column 2 is therefore m[7].
double At(const geo_matrix_s& m, int r, int c) { return m.m[c * 3 + r]; }

// Rows ex, ey, ez, translation -(axis . O).
void SetRows(geo_matrix_s* out, const geo_point_s& ex, const geo_point_s& ey, const geo_point_s& ez,
             const geo_point_s& O) {
  const geo_point_s* rows[3] = {&ex, &ey, &ez};
  for (int r = 0; r < 3; ++r) {
    out->m[r] = rows[r]->x;
    out->m[3 + r] = rows[r]->y;
    out->m[6 + r] = rows[r]->z;
    // With this translation O itself maps to (0, 0, 0), because each row gives axis . O - axis .
    // O.
    out->m[9 + r] = -Dot(*rows[r], O);
  }
}

// Columns ex, ey, ez, last column O.
void SetColumns(geo_matrix_s* out, const geo_point_s& ex, const geo_point_s& ey, const geo_point_s& ez,
                const geo_point_s& O) {
  const geo_point_s* cols[4] = {&ex, &ey, &ez, &O};
  for (int c = 0; c < 4; ++c) {
    out->m[c * 3] = cols[c]->x;
    out->m[c * 3 + 1] = cols[c]->y;
    out->m[c * 3 + 2] = cols[c]->z;
  }
}

}  // namespace

int geo_matrix_identity(geo_matrix_s* m) {
  std::memset(m->m, 0, sizeof m->m);
  m->m[0] = m->m[4] = m->m[8] = 1.0;
  return 1;
}

int geo_matrix_zero(geo_matrix_s* m) {
  std::memset(m->m, 0, sizeof m->m);
  return 1;
}

int geo_rotation_identity(double* r) {
  if (r) {
    for (int i = 0; i < 9; ++i) r[i] = 0.0;
    r[0] = r[4] = r[8] = 1.0;
  }
  return 1;
}

// The comparison is strict, so a difference equal to tol fails and tol = 0 rejects even identical
// matrices. A NaN entry also gives 0. A null argument yields 1, the same result as equal matrices.
int geo_matrix_equal(const geo_matrix_s* a, const geo_matrix_s* b, double tol) {
  if (!a || !b) return 1;
  static const int order[12] = {0, 3, 6, 9, 1, 4, 7, 10, 2, 5, 8, 11};
  for (int k : order) {
    if (!(std::fabs(a->m[k] - b->m[k]) < tol)) return 0;
  }
  return 1;
}

// Computes a * b, so the result applies b first and then a. The sum is built in a local matrix,
// which lets out be the same object as a or b.
int geo_matrix_product(geo_matrix_s* out, const geo_matrix_s* a, const geo_matrix_s* b) {
  geo_matrix_s r;
  for (int row = 0; row < 3; ++row) {
    for (int k = 0; k < 4; ++k) {
      double s = At(*a, row, 0) * At(*b, 0, k) + At(*a, row, 1) * At(*b, 1, k) + At(*a, row, 2) * At(*b, 2, k);
      // The fourth row is not stored and counts as (0, 0, 0, 1), so the translation of a enters
      // only the last column.
      if (k == 3) s += At(*a, row, 3);
      r.m[k * 3 + row] = s;
    }
  }
  *out = r;
  return 1;
}

int geo_matrix_product_checked(geo_matrix_s* out, const geo_matrix_s* a, const geo_matrix_s* b) {
  if (!out || !a || !b) return 0;
  return geo_matrix_product(out, a, b);
}

// Works on nine doubles in the same column order, without translation; the local buffer allows out
// to overlap either input.
void geo_rotation_product(double* out, const double* a, const double* b) {
  double r[9];
  for (int row = 0; row < 3; ++row)
    for (int k = 0; k < 3; ++k) r[k * 3 + row] = a[row] * b[k * 3] + a[3 + row] * b[k * 3 + 1] + a[6 + row] * b[k * 3 + 2];
  std::memcpy(out, r, sizeof r);
}

geo_point_s* geo_transform_point(geo_point_s* out, const geo_point_s* p, const geo_matrix_s* m) {
  const double* a = m->m;
  // The coordinates are copied before out is written. The array functions below pass the same
  // point as input and output and depend on this.
  double x = p->x, y = p->y, z = p->z;
  out->x = a[0] * x + a[3] * y + a[6] * z + a[9];
  out->y = a[1] * x + a[4] * y + a[7] * z + a[10];
  out->z = a[2] * x + a[5] * y + a[8] * z + a[11];
  return out;
}

namespace {

// Leaves out a[9] to a[11]: directions turn and scale with the matrix but do not shift.
void TransformVectorScalar(geo_point_s* p, const double* a) {
  double x = p->x, y = p->y, z = p->z;
  p->x = a[0] * x + a[3] * y + a[6] * z;
  p->y = a[1] * x + a[4] * y + a[7] * z;
  p->z = a[2] * x + a[5] * y + a[8] * z;
}

#if defined(__SSE2__)
// Two points in the two lanes: the same products and sums, in the same order,
// as the one-point formulas, so the results agree bit for bit.
template <bool kTranslate>
inline void TransformPair(geo_point_s* p, const double* a) {
  // _mm_set_pd takes the high lane first, so p[0] sits in the low lane. The storel and storeh
  // calls at the end must match this, or the two points would swap.
  __m128d x = _mm_set_pd(p[1].x, p[0].x);
  __m128d y = _mm_set_pd(p[1].y, p[0].y);
  __m128d z = _mm_set_pd(p[1].z, p[0].z);
  __m128d rx = _mm_add_pd(_mm_add_pd(_mm_mul_pd(_mm_set1_pd(a[0]), x), _mm_mul_pd(_mm_set1_pd(a[3]), y)),
                          _mm_mul_pd(_mm_set1_pd(a[6]), z));
  __m128d ry = _mm_add_pd(_mm_add_pd(_mm_mul_pd(_mm_set1_pd(a[1]), x), _mm_mul_pd(_mm_set1_pd(a[4]), y)),
                          _mm_mul_pd(_mm_set1_pd(a[7]), z));
  __m128d rz = _mm_add_pd(_mm_add_pd(_mm_mul_pd(_mm_set1_pd(a[2]), x), _mm_mul_pd(_mm_set1_pd(a[5]), y)),
                          _mm_mul_pd(_mm_set1_pd(a[8]), z));
  if (kTranslate) {
    rx = _mm_add_pd(rx, _mm_set1_pd(a[9]));
    ry = _mm_add_pd(ry, _mm_set1_pd(a[10]));
    rz = _mm_add_pd(rz, _mm_set1_pd(a[11]));
  }
  _mm_storel_pd(&p[0].x, rx);
  _mm_storeh_pd(&p[1].x, rx);
  _mm_storel_pd(&p[0].y, ry);
  _mm_storeh_pd(&p[1].y, ry);
  _mm_storel_pd(&p[0].z, rz);
  _mm_storeh_pd(&p[1].z, rz);
}
#endif

}  // namespace

void geo_transform_xyz_by_matrix(int n, double* x, double* y, double* z, const geo_matrix_s* m) {
  if (!x || !y || !z || !m) return;
  for (int i = 0; i < n; ++i) {
    geo_point_s p(x[i], y[i], z[i]);
    geo_transform_point(&p, &p, m);
    x[i] = p.x;
    y[i] = p.y;
    z[i] = p.z;
  }
}

void geo_transform_points_by_matrix(int n, geo_point_s* points, const geo_matrix_s* m) {
  if (!points || !m || n <= 0) return;
  const double* a = m->m;
  int i = 0;
#if defined(__SSE2__)
  // Blocks of four points go through the pair code and the scalar loop takes the rest. With n = 7,
  // points 0 to 3 run here and 4 to 6 below.
  for (; i + 4 <= n; i += 4) {
    TransformPair<true>(points + i, a);
    TransformPair<true>(points + i + 2, a);
  }
#endif
  for (; i < n; ++i) geo_transform_point(points + i, points + i, m);
}

void geo_transform_vectors_by_matrix(int n, geo_point_s* vectors, const geo_matrix_s* m) {
  if (!vectors || !m || n <= 0) return;
  const double* a = m->m;
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4) {
    TransformPair<false>(vectors + i, a);
    TransformPair<false>(vectors + i + 2, a);
  }
#endif
  for (; i < n; ++i) TransformVectorScalar(vectors + i, a);
}

// Builds the global-to-local matrix with ex along O -> X and ey turned into the plane of the three
// points. It returns 1 for degenerate input too: with collinear points ez and ey are zero vectors,
// and so are the second and third rows.
int geo_plane_matrix_from_points(const geo_point_s* O, const geo_point_s* X, const geo_point_s* Y, geo_matrix_s* out) {
  const geo_point_s o = *O;
  geo_point_s ex = Sub(*X, o);
  NormalizeMin(&ex);
  geo_point_s ey1 = Sub(*Y, o);
  NormalizeMin(&ey1);
  geo_point_s ez = Cross(ex, ey1);
  NormalizeMin(&ez);
  geo_point_s ey = Cross(ez, ex);
  NormalizeMin(&ey);
  SetRows(out, ex, ey, ez, o);
  return 1;
}

// uy keeps the direction O -> Y and need not be perpendicular to ux. uz is not normalised: for
// unit ux and uy its length is the sine of the angle between them, which geo_unit_axis_points
// tests. All three outputs are written even when the result is 0.
int geo_unit_axes(const geo_point_s* O, const geo_point_s* X, const geo_point_s* Y, geo_point_s* ux, geo_point_s* uy,
                  geo_point_s* uz) {
  geo_point_s a = Sub(*X, *O);
  geo_point_s b = Sub(*Y, *O);
  bool ok = NormalizeMin(&a);
  // NormalizeMin stands on the left of && so that b is normalised even when a was too short.
  ok = NormalizeMin(&b) && ok;
  *ux = a;
  *uy = b;
  *uz = Cross(a, b);
  return ok ? 1 : 0;
}

// Replaces X, Y and Z with points one unit from O along perpendicular axes. X and Z change only on
// success, but Y may already have been moved by the retry when 0 is returned.
int geo_unit_axis_points(const geo_point_s* O, geo_point_s* X, geo_point_s* Y, geo_point_s* Z) {
  const geo_point_s o = *O;
  geo_point_s ux, uy, uz;
  if (!geo_unit_axes(&o, X, Y, &ux, &uy, &uz)) return 0;
  // A sine of 0.01 or less is nearly collinear, so Y is retried as seen from X. For O = (0, 0, 0),
  // X = (100, 0, 0), Y = (101, 0.5, 0) the sine is about 0.005; Y - X = (1, 0.5, 0) raises it to
  // about 0.45. Exactly collinear points still fail.
  if (!(Dot(uz, uz) > 1e-4)) {
    *Y = Add(o, Sub(*Y, *X));
    if (!geo_unit_axes(&o, X, Y, &ux, &uy, &uz)) return 0;
    if (!(Dot(uz, uz) > 1e-4)) return 0;
  }
  geo_point_s yu = Cross(uz, ux);
  if (!NormalizeMin(&yu)) return 0;
  geo_point_s zu = Cross(ux, yu);
  if (!NormalizeMin(&zu)) return 0;
  *X = Add(o, ux);
  *Y = Add(o, yu);
  *Z = Add(o, zu);
  return 1;
}

// Like geo_unit_axis_points, but the points end up at distance L and there is no second attempt
// for a nearly collinear Y. On failure X, and in the last step Y, may already be overwritten.
int geo_axis_points(const geo_point_s* O, geo_point_s* X, geo_point_s* Y, geo_point_s* Z, double L) {
  const geo_point_s o = *O;
  geo_point_s xv = Sub(*X, o);
  if (!NormalizeMin(&xv)) return 0;
  *X = Add(o, Scale(xv, L));
  xv = Sub(*X, o);
  geo_point_s wy = Sub(*Y, o);
  if (!NormalizeMin(&wy)) return 0;
  wy = Scale(wy, L);
  geo_point_s c = Cross(xv, wy);
  // c has length L * L * sine, so the limit depends on L. With L = 1 the sine must exceed 0.01;
  // with L = 0.05 the length is at most 0.0025 and every input fails.
  if (!(Dot(c, c) > 1e-4)) return 0;
  geo_point_s yd = Cross(c, xv);
  if (!NormalizeMin(&yd)) return 0;
  *Y = Add(o, Scale(yd, L));
  geo_point_s yv = Sub(*Y, o);
  geo_point_s zd = Cross(xv, yv);
  if (!NormalizeMin(&zd)) return 0;
  *Z = Add(o, Scale(zd, L));
  return 1;
}

// The points are taken by value because geo_unit_axis_points overwrites X and Y.
int geo_matrix_to_local_of_points(geo_point_s O, geo_point_s X, geo_point_s Y, geo_matrix_s* out) {
  geo_point_s Z;
  if (!geo_unit_axis_points(&O, &X, &Y, &Z)) return 0;
  SetRows(out, Sub(X, O), Sub(Y, O), Sub(Z, O), O);
  return 1;
}

int geo_matrix_to_local_of_points_2(geo_point_s O, geo_point_s X, geo_point_s Y, geo_matrix_s* out) {
  return geo_matrix_to_local_of_points(O, X, Y, out);
}

// The inverse of geo_matrix_to_local_of_points for the same three points: the axes become columns,
// and local (0, 0, 0) goes to O.
int geo_matrix_to_global_of_points(geo_point_s O, geo_point_s X, geo_point_s Y, geo_matrix_s* out) {
  geo_point_s Z;
  if (!geo_unit_axis_points(&O, &X, &Y, &Z)) return 0;
  SetColumns(out, Sub(X, O), Sub(Y, O), Sub(Z, O), O);
  return 1;
}

// Moves a point so that its local coordinates in system 2 equal those it had in system 1. With
// parallel axes, O1 = (0, 0, 0) and O2 = (5, 0, 0), the point (1, 0, 0) goes to (6, 0, 0).
int geo_matrix_between_systems(const geo_point_s* O1, const geo_point_s* X1, const geo_point_s* Y1,
                               const geo_point_s* O2, const geo_point_s* X2, const geo_point_s* Y2,
                               geo_matrix_s* out) {
  geo_matrix_s to_local1, to_global2;
  if (!geo_matrix_to_local_of_points(*O1, *X1, *Y1, &to_local1)) return 0;
  if (!geo_matrix_to_global_of_points(*O2, *X2, *Y2, &to_global2)) return 0;
  return geo_matrix_product(out, &to_global2, &to_local1);
}

// Converts coordinates given in system A to coordinates in system B. Each entry is the dot product
// of a B axis with an A axis, and the last column is the origin of A seen from B. out is written
// only when both systems are valid.
int geo_matrix_between_unit_systems(const geo_point_s* OB, const geo_point_s* XB, const geo_point_s* YB,
                                    const geo_point_s* OA, const geo_point_s* XA, const geo_point_s* YA,
                                    geo_matrix_s* out) {
  geo_point_s ob = *OB, xb = *XB, yb = *YB, zb;
  geo_point_s oa = *OA, xa = *XA, ya = *YA, za;
  if (!geo_axis_points(&ob, &xb, &yb, &zb, 1.0)) return 0;
  if (!geo_axis_points(&oa, &xa, &ya, &za, 1.0)) return 0;
  const geo_point_s b[3] = {Sub(xb, ob), Sub(yb, ob), Sub(zb, ob)};
  const geo_point_s a[3] = {Sub(xa, oa), Sub(ya, oa), Sub(za, oa)};
  const geo_point_s shift = Sub(oa, ob);
  for (int r = 0; r < 3; ++r) {
    for (int k = 0; k < 3; ++k) out->m[k * 3 + r] = Dot(b[r], a[k]);
    out->m[9 + r] = Dot(b[r], shift);
  }
  return 1;
}

// The same A-to-B conversion, built as global-to-B times A-to-global. It goes through
// geo_plane_matrix_from_points, so degenerate points are not reported.
int geo_matrix_between_point_systems(const geo_point_s* OB, const geo_point_s* XB, const geo_point_s* YB,
                                     const geo_point_s* OA, const geo_point_s* XA, const geo_point_s* YA,
                                     geo_matrix_s* out) {
  geo_matrix_s to_b, to_a, from_a;
  geo_plane_matrix_from_points(OB, XB, YB, &to_b);
  geo_plane_matrix_from_points(OA, XA, YA, &to_a);
  // The inverse of a rotation-and-shift: transposed linear part, origin last.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) from_a.m[c * 3 + r] = to_a.m[r * 3 + c];
  from_a.m[9] = OA->x;
  from_a.m[10] = OA->y;
  from_a.m[11] = OA->z;
  geo_matrix_product(out, &to_b, &from_a);
  return 1;
}

// Returns an unsigned angle from 0 to pi, and 0 when either vector is shorter than 0.01.
double geo_vector_angle(const geo_point_s* a, const geo_point_s* b) {
  double la = Len(*a), lb = Len(*b);
  if (!(la >= 0.01) || !(lb >= 0.01)) return 0.0;
  double c = Dot(*a, *b) / (la * lb);
  // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
  if (c > 1.0) c = 1.0;
  if (c < -1.0) c = -1.0;
  return std::acos(c);
}

// Tests the angle at P1 against both 0 and pi, so P2 and P3 may lie on the same side or on
// opposite sides. A point closer than 0.01 to P1 gives angle 0 and counts as collinear.
int geo_points_not_collinear(const geo_point_s* P1, const geo_point_s* P2, const geo_point_s* P3) {
  geo_point_s a = Sub(*P2, *P1), b = Sub(*P3, *P1);
  double ang = std::fabs(geo_vector_angle(&a, &b));
  const double lim = 0.003490658503988659;
  return (ang > lim && std::fabs(ang - 3.141592653589793) > lim) ? 1 : 0;
}

double geo_dot_product(double ax, double ay, double az, double bx, double by, double bz) {
  return ax * bx + ay * by + az * bz;
}

void geo_swap_doubles(double* a, double* b) {
  double t = *a;
  *a = *b;
  *b = t;
}

namespace {
// Unrolls around the x axis: y becomes the arc length measured from the +z direction, z the
// radius, and x stays. For y = 5, z = 0 the angle is pi / 2, giving y = 7.854 and z = 5.
void DevelopOne(geo_point_s* p) {
  double r = std::sqrt(p->y * p->y + p->z * p->z);
  double ang = std::atan2(p->y, p->z);
  p->y = r * ang;
  p->z = r;
}
}  // namespace

void geo_develop_cylinder_points(int n, geo_point_s* points) {
  if (!points || n <= 0) return;
  int i = 0;
#if defined(__SSE2__)
  for (; i + 2 <= n; i += 2) {
    geo_point_s* p = points + i;
    __m128d y = _mm_set_pd(p[1].y, p[0].y);
    __m128d z = _mm_set_pd(p[1].z, p[0].z);
    __m128d r = _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(y, y), _mm_mul_pd(z, z)));
    // SSE2 has no arctangent, so each lane calls std::atan2. This must happen before the stores
    // below overwrite y and z.
    __m128d ang = _mm_set_pd(std::atan2(p[1].y, p[1].z), std::atan2(p[0].y, p[0].z));
    __m128d ny = _mm_mul_pd(r, ang);
    _mm_storel_pd(&p[0].y, ny);
    _mm_storeh_pd(&p[1].y, ny);
    _mm_storel_pd(&p[0].z, r);
    _mm_storeh_pd(&p[1].z, r);
  }
#endif
  for (; i < n; ++i) DevelopOne(points + i);
}

void geo_bend_points(int n, geo_point_s* points, double R, double k, double c, double s, int flag, int* index) {
  int idx = -1;
  if (points && n > 0 && R != 0.0) {
    // Both reference values are saved first because the loop overwrites the points.
    const double x0 = points[0].x;
    const double x1 = n > 1 ? points[1].x : x0;
    for (int i = 0; i < n; ++i) {
      double x = points[i].x, y = points[i].y, z = points[i].z;
      // Records the last index before x first moves away from x1 by more than half the first step.
      // For x = 0, 10, 10, 3 the limit is 5 and point 3 differs by 7, so idx = 2. It uses x before
      // mirroring and stays -1 if nothing qualifies.
      if (idx < 0 && i > 0 && std::fabs(x - x1) > std::fabs((x0 - x1) * 0.5)) idx = i - 1;
      // Clearing tiny values keeps atan2 steady: with z = -3, y = -0.00005 would give nearly -pi,
      // while 0.0 gives +pi.
      if (std::fabs(y) < 0.0001) y = 0.0;
      if (std::fabs(z) < 0.0001) z = 0.0;
      // A negative s mirrors x within its absolute value: s = -20 turns x = 5 into 15.
      if (s < 0.0) x = -s - x;
      double angle = k * std::atan2(y, z);
      double d = c - x;
      // The new x and y are polar coordinates with radius d / R around the centre (|s| - c, 0).
      points[i].x = std::cos(angle) * d / R - c + std::fabs(s);
      points[i].y = std::sin(angle) * d / R;
      points[i].z = flag ? 0.0 : std::sqrt(y * y + z * z);
    }
  }
  if (index) *index = idx;
}

// Turns each point clockwise by a (radians) about the origin, then shifts it by (cx, cy). For a =
// pi / 2, (1, 0) becomes (cx, cy - 1). The z of target is not written, and source and target may
// be the same array.
int geo_rotate_points_xy(double cx, double cy, double a, int n, const geo_point_s* source, geo_point_s* target) {
  if (!source || !target) return 1;
  const double ca = std::cos(a), sa = std::sin(a);
  for (int i = 0; i < n; ++i) {
    double x = source[i].x, y = source[i].y;
    target[i].x = ca * x + sa * y + cx;
    target[i].y = cy - sa * x + ca * y;
  }
  return 1;
}
