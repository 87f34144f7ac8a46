// The global transformation callback holder and every operation through it.
#include "geometry/geo_transform.h"

#include <cmath>
#include <stdexcept>

#include "geometry/geo_vector_math.h"

namespace geometry {
// Converts points, vectors and segments between global coordinates and a current local system held
// by one process-wide callback object. Conversions fetch a fresh record through that callback and
// apply its to_local or to_global matrix, so a callback must be installed first. Functions that
// change the system build a complete record, with both directions and the callback's tag, and hand
// it back for storage. A separate base record supplies a scaling that is multiplied in when a
// local system is built from three points. In these matrices entries 0 to 8 are the linear part,
// column by column, and 9 to 11 the translation.
GlobalTransformationCallback::~GlobalTransformationCallback() = default;
}  // namespace geometry

using geometry::GlobalTransformationCallback;

namespace {

// The library owns the installed callback and deletes it at process exit.
struct CallbackHolder {
  GlobalTransformationCallback* callback = nullptr;
  // Deleting null does nothing, so exit without an installed callback needs no special case.
  ~CallbackHolder() { delete callback; }
};
CallbackHolder g_holder;

using geo_math::Sub;
using geo_math::Dot;

// The callback may fill rec or return a pointer to another record. The returned one wins, and null
// falls back to rec, which starts zeroed. The result is a copy, so later changes to the callback's
// state don't reach it.
geo_transformation_record_s Current() {
  geo_transformation_record_s rec{};
  const geo_transformation_record_s* got = geo_global_transformation_callback()->GetTransformation(&rec);
  return got ? *got : rec;
}

geo_transformation_record_s Base() {
  geo_transformation_record_s rec{};
  const geo_transformation_record_s* got = geo_global_transformation_callback()->GetBaseTransformation(&rec);
  return got ? *got : rec;
}

// Dropping the translation makes a point transform act on directions: only the linear part is
// left.
geo_matrix_s LinearOnly(const geo_matrix_s& m) {
  geo_matrix_s r = m;
  r.m[9] = r.m[10] = r.m[11] = 0.0;
  return r;
}

// Linear part of a (3x3 in column order) from a matrix.
void Linear(const geo_matrix_s& m, double* r) {
  for (int k = 0; k < 9; ++k) r[k] = m.m[k];
}

// Leaves entries 9 to 11 alone, so callers have to set the translation themselves.
void SetLinear(geo_matrix_s* m, const double* r) {
  for (int k = 0; k < 9; ++k) m->m[k] = r[k];
}

}  // namespace

// Returns the newly installed callback, while the previous one travels back through the argument.
// With A installed and B in the variable, the call installs B and leaves A in the variable, so a
// second call with the same variable restores A. Nothing is deleted here.
GlobalTransformationCallback* geo_swap_global_transformation_callback(GlobalTransformationCallback** callback) {
  GlobalTransformationCallback* installed = callback ? *callback : nullptr;
  GlobalTransformationCallback* previous = g_holder.callback;
  g_holder.callback = installed;
  if (callback) *callback = previous;
  return installed;
}

GlobalTransformationCallback* geo_global_transformation_callback() {
  if (!g_holder.callback) throw std::logic_error("Global transformation callback not set");
  return g_holder.callback;
}

// The record is fetched once for the whole batch. This happens before n is looked at, so the call
// throws without a callback even for zero points.
void geo_transform_points_to_local(int n, geo_point_s* points) {
  geo_transformation_record_s rec = Current();
  geo_transform_points_by_matrix(n, points, &rec.to_local);
}

void geo_transform_points_to_global(int n, geo_point_s* points) {
  geo_transformation_record_s rec = Current();
  geo_transform_points_by_matrix(n, points, &rec.to_global);
}

void geo_transform_vectors_to_local(int n, geo_point_s* vectors) {
  geo_transformation_record_s rec = Current();
  geo_transform_vectors_by_matrix(n, vectors, &rec.to_local);
}

void geo_transform_vectors_to_global(int n, geo_point_s* vectors) {
  geo_transformation_record_s rec = Current();
  geo_transform_vectors_by_matrix(n, vectors, &rec.to_global);
}

void geo_transform_segments_to_local(int n, geometry::Line_s* segments) {
  if (!segments) return;
  for (int i = 0; i < n; ++i) {
    // Each end point is converted by its own call, so the record is fetched twice per segment. A
    // null array or a count of zero returns without touching the callback.
    geo_transform_points_to_local(1, &segments[i].p1);
    geo_transform_points_to_local(1, &segments[i].p2);
  }
}

void geo_transform_segments_to_global(int n, geometry::Line_s* segments) {
  if (!segments) return;
  for (int i = 0; i < n; ++i) {
    geo_transform_points_to_global(1, &segments[i].p1);
    geo_transform_points_to_global(1, &segments[i].p2);
  }
}

void geo_transform_xyz_to_local(int n, double* x, double* y, double* z) {
  geo_transformation_record_s rec = Current();
  geo_transform_xyz_by_matrix(n, x, y, z, &rec.to_local);
}

void geo_transform_xyz_to_global(int n, double* x, double* y, double* z) {
  geo_transformation_record_s rec = Current();
  geo_transform_xyz_by_matrix(n, x, y, z, &rec.to_global);
}

// Same conversion as geo_transform_points_to_local, with the arguments in the opposite order.
void geo_points_to_local(geo_point_s* points, int n) {
  geo_matrix_s m = Current().to_local;
  geo_transform_points_by_matrix(n, points, &m);
}

void geo_vectors_to_local(geo_point_s* vectors, int n) {
  geo_matrix_s m = Current().to_local;
  geo_transform_vectors_by_matrix(n, vectors, &m);
}

void geo_vectors_to_global(geo_point_s* vectors, int n) {
  geo_matrix_s m = Current().to_global;
  geo_transform_vectors_by_matrix(n, vectors, &m);
}

void geo_global_axes_in_local(geo_point_s* x_axis, geo_point_s* y_axis, geo_point_s* z_axis) {
  // With the translation left in, the results would be the positions of points at distance 1 from
  // the global origin, not directions.
  geo_matrix_s m = LinearOnly(Current().to_local);
  *x_axis = geo_point_s(1, 0, 0);
  *y_axis = geo_point_s(0, 1, 0);
  *z_axis = geo_point_s(0, 0, 1);
  geo_transform_point(x_axis, x_axis, &m);
  geo_transform_point(y_axis, y_axis, &m);
  geo_transform_point(z_axis, z_axis, &m);
}

int geo_points_to_system(const geo_point_s* O, const geo_point_s* X, const geo_point_s* Y, geo_point_s* points, int n) {
  geo_matrix_s m;
  // The array is tested first, but O, X and Y are dereferenced without a test and must not be
  // null. When the matrix cannot be formed, the points stay as they were.
  if (!points || !geo_matrix_to_local_of_points(*O, *X, *Y, &m)) return 0;
  geo_transform_points_by_matrix(n, points, &m);
  return 1;
}

int geo_points_from_system(const geo_point_s* O, const geo_point_s* X, const geo_point_s* Y, geo_point_s* points,
                           int n) {
  geo_matrix_s m;
  // Uses the opposite matrix of geo_points_to_system for the same three points, with the same
  // preconditions.
  if (!points || !geo_matrix_to_global_of_points(*O, *X, *Y, &m)) return 0;
  geo_transform_points_by_matrix(n, points, &m);
  return 1;
}

int geo_vectors_to_system(const geo_point_s* O, const geo_point_s* X, const geo_point_s* Y, geo_point_s* vectors,
                          int n) {
  geo_matrix_s m;
  if (!vectors || !geo_matrix_to_local_of_points(*O, *X, *Y, &m)) return 0;
  geo_transform_vectors_by_matrix(n, vectors, &m);
  return 1;
}

int geo_vectors_from_system(const geo_point_s* O, const geo_point_s* X, const geo_point_s* Y, geo_point_s* vectors,
                            int n) {
  geo_matrix_s m;
  if (!vectors || !geo_matrix_to_global_of_points(*O, *X, *Y, &m)) return 0;
  geo_transform_vectors_by_matrix(n, vectors, &m);
  return 1;
}

void geo_get_transformation(geo_transformation_record_s* out) { *out = Current(); }

int geo_set_transformation(const geo_transformation_record_s* record) {
  return geo_global_transformation_callback()->SetTransformation(record);
}

void geo_get_base_transformation(geo_transformation_record_s* out) { *out = Base(); }

void geo_set_base_transformation_record(const geo_transformation_record_s* record) {
  geo_global_transformation_callback()->SetBaseTransformation(record);
}

void geo_get_to_local_matrix(geo_matrix_s* out) { *out = Current().to_local; }

void geo_get_to_global_matrix(geo_matrix_s* out) { *out = Current().to_global; }

void geo_restore_transformation(const geo_transformation_record_s* record, int n, geo_point_s* points) {
  // Copied first because record may point into storage that SetTransformation overwrites.
  const geo_transformation_record_s given = *record;
  // The points must leave the old system while it is still current. After the switch below, their
  // coordinates would be read in the wrong system.
  geo_transform_points_to_global(n, points);
  geo_global_transformation_callback()->SetTransformation(&given);
  geo_transform_points_by_matrix(n, points, &given.to_local);
}

// Makes local and global coordinates coincide. Only the current record is replaced, and the base
// record keeps its scaling.
int geo_reset_transformation() {
  GlobalTransformationCallback* cb = geo_global_transformation_callback();
  geo_transformation_record_s rec{};
  geo_matrix_identity(&rec.to_global);
  geo_matrix_identity(&rec.to_local);
  rec.tag = cb->GetTag();
  rec.reserved = 0;
  return cb->SetTransformation(&rec);
}

// Builds both directions from one rotation. The transpose serves as the inverse, which holds only
// while the rows of R are perpendicular unit vectors.
int geo_set_transformation_from_axes(const geo_point_s* O, const double* R) {
  GlobalTransformationCallback* cb = geo_global_transformation_callback();
  geo_transformation_record_s rec{};
  for (int r = 0; r < 3; ++r) {
    const geo_point_s row(R[r], R[3 + r], R[6 + r]);
    rec.to_local.m[r] = row.x;
    rec.to_local.m[3 + r] = row.y;
    rec.to_local.m[6 + r] = row.z;
    // Sends O to the local zero. With O = (100, 0, 0) and unrotated axes the entry is -100, so
    // global x = 150 becomes local x = 50.
    rec.to_local.m[9 + r] = -Dot(row, *O);
    // Transposed: row r of R becomes column r.
    rec.to_global.m[r * 3] = row.x;
    rec.to_global.m[r * 3 + 1] = row.y;
    rec.to_global.m[r * 3 + 2] = row.z;
  }
  // The way back adds O after the rotation, since the local zero has to land on O.
  rec.to_global.m[9] = O->x;
  rec.to_global.m[10] = O->y;
  rec.to_global.m[11] = O->z;
  rec.tag = cb->GetTag();
  rec.reserved = 0;
  cb->SetTransformation(&rec);
  return 1;
}

// Compares only the two matrices, with a tolerance of 0.01. Records that differ just in tag or
// reserved count as equal.
int geo_transformation_records_equal(geo_transformation_record_s a, geo_transformation_record_s b) {
  return (geo_matrix_equal(&a.to_global, &b.to_global, 0.01) && geo_matrix_equal(&a.to_local, &b.to_local, 0.01))
             ? 1
             : 0;
}

// Fills a fixed rotation without translation. The columns are perpendicular unit vectors to within
// rounding, so the transpose written to to_local is the inverse. No callback is asked, so this
// works before one is installed.
void geo_example_transformation(geo_transformation_record_s* out) {
  static const double cols[9] = {0.8944271803,  0.4472135901, 0.0,          -0.2492674142, 0.4985348284,
                                 0.8302582502,  0.3713027835, -0.742605567, 0.5573788881};
  geo_matrix_zero(&out->to_global);
  geo_matrix_zero(&out->to_local);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      out->to_global.m[c * 3 + r] = cols[c * 3 + r];
      out->to_local.m[r * 3 + c] = cols[c * 3 + r];
    }
  out->tag = 0;
  out->reserved = 0;
}

// Only builds the record, and installing it is left to the caller. O, X and Y are global points.
// The record is written even when the result is 0, so callers must test the result before using
// it.
int geo_build_local_transformation(geo_transformation_record_s* out, const geo_point_s* O, const geo_point_s* X,
                                   const geo_point_s* Y) {
  GlobalTransformationCallback* cb = geo_global_transformation_callback();
  const geo_point_s o = *O;
  geo_point_s x = *X, y = *Y, z;
  int ok = geo_axis_points(&o, &x, &y, &z, 1.0);
  // The differences become rows of a rotation, so the axis points need to lie at distance 1 from o
  // for Gt to be the inverse of G.
  const geo_point_s rows[3] = {Sub(x, o), Sub(y, o), Sub(z, o)};
  double G[9], Gt[9];
  for (int r = 0; r < 3; ++r) {
    // G holds the axes as rows, for global to local, and Gt holds them as columns for the way
    // back.
    G[r] = Gt[r * 3] = rows[r].x;
    G[3 + r] = Gt[r * 3 + 1] = rows[r].y;
    G[6 + r] = Gt[r * 3 + 2] = rows[r].z;
  }
  const geo_transformation_record_s base = Base();
  double Bl[9], Bg[9], L[9], Lg[9];
  Linear(base.to_local, Bl);
  Linear(base.to_global, Bg);
  geo_rotation_product(L, G, Bl);   // the base acts first
  // The inverse of a product reverses its order: L = G Bl is undone by Bg Gt. Only the linear part
  // of the base takes part, and its translation is ignored.
  geo_rotation_product(Lg, Bg, Gt);
  geo_transformation_record_s rec{};
  SetLinear(&rec.to_local, L);
  // The offset uses the scaled L, not G, so that o still maps to zero. With a base factor of 2
  // along x, unrotated axes and o.x = 100, the entry is -200: global 150 gives 300 - 200 = 100,
  // and the way back gives 0.5 * 100 + 100 = 150.
  for (int r = 0; r < 3; ++r) rec.to_local.m[9 + r] = -(L[r] * o.x + L[3 + r] * o.y + L[6 + r] * o.z);
  SetLinear(&rec.to_global, Lg);
  rec.to_global.m[9] = o.x;
  rec.to_global.m[10] = o.y;
  rec.to_global.m[11] = o.z;
  rec.tag = cb->GetTag();
  rec.reserved = 0;
  *out = rec;
  return ok;
}

namespace {

// Switches the current system and keeps the given points at the same place in space by taking them
// through global coordinates. The points are in current local coordinates on entry, whatever
// given_in_local says, since that flag describes only O, X and Y.
int SetLocalSystem(const geo_point_s* O, const geo_point_s* X, const geo_point_s* Y, int n, geo_point_s* points,
                   bool given_in_local) {
  GlobalTransformationCallback* cb = geo_global_transformation_callback();
  const geo_point_s xd = Sub(*X, *O), yd = Sub(*Y, *O);
  const double a = geo_vector_angle(&xd, &yd);
  const double lim = 0.003490658503988659;
  // Refuses axes within 0.2 degrees of parallel or opposite, before any point is changed. The
  // negated comparisons also refuse a NaN angle, which would pass a plain "<= lim" test.
  if (!(std::fabs(a) > lim) || !(std::fabs(a - 3.141592653589793) > lim)) return 0;
  geo_point_s o = *O, x = *X, y = *Y, z;
  geo_axis_points(&o, &x, &y, &z, 1000.0);
  if (n != 0) geo_transform_points_to_global(n, points);
  // Must run before SetTransformation, as the axis points refer to the system that is about to be
  // replaced.
  if (given_in_local) {
    const geo_transformation_record_s cur = Current();
    geo_transform_point(&o, &o, &cur.to_global);
    geo_transform_point(&x, &x, &cur.to_global);
    geo_transform_point(&y, &y, &cur.to_global);
  }
  geo_transformation_record_s rec;
  int result = 0;
  if (geo_build_local_transformation(&rec, &o, &x, &y)) {
    cb->SetTransformation(&rec);
    result = 1;
  }
  // Runs on failure too. The old system is then still current, so the points return to their
  // former coordinates, apart from rounding.
  if (n != 0) geo_transform_points_to_local(n, points);
  return result;
}

}  // namespace

int geo_set_local_system(const geo_point_s* O, const geo_point_s* X, const geo_point_s* Y, int n, geo_point_s* points) {
  return SetLocalSystem(O, X, Y, n, points, true);
}

int geo_set_local_system_in_local(const geo_point_s* O, const geo_point_s* X, const geo_point_s* Y, int n,
                                  geo_point_s* points) {
  return geo_set_local_system(O, X, Y, n, points);
}

// Carries no points along, so local coordinates held by the caller still refer to the old system.
int geo_set_local_system_by_value(geo_point_s O, geo_point_s X, geo_point_s Y) {
  return geo_set_local_system(&O, &X, &Y, 0, nullptr);
}

// Here O, X and Y are global, but the points are still read in current local coordinates.
int geo_set_local_system_in_global(const geo_point_s* O, const geo_point_s* X, const geo_point_s* Y, int n,
                                   geo_point_s* points) {
  return SetLocalSystem(O, X, Y, n, points, false);
}

// Sums s * a * aT over the three axes, which scales by each factor along its own axis when the
// axes are perpendicular. For a = (1, 0, 0) and s = 2, entry 0 becomes 2 in to_local and 0.5 in
// to_global. The translation stays zero.
geo_transformation_record_s* geo_build_scaled_transformation(geo_transformation_record_s* out, const geo_point_s* a1,
                                                             const geo_point_s* a2, const geo_point_s* a3, double s1,
                                                             double s2, double s3) {
  GlobalTransformationCallback* cb = geo_global_transformation_callback();
  const geo_point_s* axes[3] = {a1, a2, a3};
  const double s[3] = {s1, s2, s3};
  geo_transformation_record_s rec{};
  for (int k = 0; k < 3; ++k) {
    geo_point_s a = *axes[k];
    double len = std::sqrt(Dot(a, a));
    // A shorter axis is not normalised, which avoids dividing by a length near zero. Its products
    // are then below 0.0001, so it adds almost nothing.
    if (len >= 0.01) a = geo_point_s(a.x / len, a.y / len, a.z / len);
    const double c[3] = {a.x, a.y, a.z};
    // A zero factor has no inverse along its axis: that axis adds nothing to
    // the way back instead of an infinite (and NaN) term.
    const double back = s[k] != 0.0 ? 1.0 / s[k] : 0.0;
    for (int r = 0; r < 3; ++r)
      for (int col = 0; col < 3; ++col) {
        rec.to_local.m[col * 3 + r] += s[k] * c[r] * c[col];
        rec.to_global.m[col * 3 + r] += back * c[r] * c[col];
      }
  }
  rec.tag = cb->GetTag();
  rec.reserved = 0;
  *out = rec;
  return out;
}

// Stores a scaling along the axes of a system given in current local coordinates. The current
// record is not rebuilt here: the new base takes effect when geo_build_local_transformation next
// runs.
int geo_set_base_transformation(const geo_point_s* O, const geo_point_s* X, const geo_point_s* Y, double sx, double sy,
                                double sz) {
  GlobalTransformationCallback* cb = geo_global_transformation_callback();
  // One nonzero factor is enough to take this branch. A null point or three zero factors reset the
  // base to identity, and the result 0 reports that reset.
  if (O && X && Y && (sx != 0.0 || sy != 0.0 || sz != 0.0)) {
    geo_point_s pts[4] = {*O, *X, *Y, geo_point_s()};
    geo_axis_points(&pts[0], &pts[1], &pts[2], &pts[3], 1000.0);
    geo_transform_points_to_global(4, pts);
    // Differences drop the origin, so the scaling has no fixed point of its own. Their length
    // doesn't matter, because it is normalised later.
    const geo_point_s dx = Sub(pts[1], pts[0]), dy = Sub(pts[2], pts[0]), dz = Sub(pts[3], pts[0]);
    geo_transformation_record_s rec;
    geo_build_scaled_transformation(&rec, &dx, &dy, &dz, sx, sy, sz);
    cb->SetBaseTransformation(&rec);
    return 1;
  }
  // Starting from the stored record keeps its tag and reserved values while both matrices are
  // replaced.
  geo_transformation_record_s base = Base();
  geo_matrix_identity(&base.to_global);
  geo_matrix_identity(&base.to_local);
  cb->SetBaseTransformation(&base);
  return 0;
}

// Moves a nearly horizontal local plane to global height zero, or falls back to global coordinates
// when the plane is tilted. The result is 1 either way.
int geo_level_transformation() {
  const geo_transformation_record_s cur = Current();
  geo_point_s p0(0, 0, 0), px(1000, 0, 0), py(0, 1000, 0);
  geo_transform_point(&p0, &p0, &cur.to_global);
  geo_transform_point(&px, &px, &cur.to_global);
  geo_transform_point(&py, &py, &cur.to_global);
  const double z0 = p0.z, zx = px.z, zy = py.z;
  // A height change of 1 over 1000 units allows a tilt of about 0.06 degrees along each axis.
  if (std::fabs(zx - z0) <= 1.0 && std::fabs(zy - z0) <= 1.0) {
    // Each point is lowered by its own height, which removes the slight tilt along with the
    // offset. With local z pointing up, z0 = 3 and zx = 3.5 give O at -3 and X at -3.5, and both
    // land at about global zero.
    const geo_point_s O(0, 0, -z0), X(1000, 0, -zx), Y(0, 1000, -zy);
    geo_set_local_system(&O, &X, &Y, 0, nullptr);
  } else {
    geo_reset_transformation();
  }
  return 1;
}
