// The host's work plane through the geometry library's coordinate-system matrices.
#include "hostsim/work_plane.h"

#include <cstdint>
#include <cstring>

namespace hostsim {

// Keeps the current plane as an origin, three unit axes and a matrix each way, replaced together
// so that they agree. Points go through the matrices; directions use only the axes, so the origin
// does not shift them. Points given in plane coordinates are first made global, then take the same
// path as global ones. Saving writes the plane into the caller's record and restoring rebuilds it
// from those bytes, with only the handle counter kept here.
WorkPlane::WorkPlane() { set_global(); }

void WorkPlane::set_global() {
  s_.o = Vec(0, 0, 0);
  s_.x = Vec(1, 0, 0);
  s_.y = Vec(0, 1, 0);
  s_.z = Vec(0, 0, 1);
  geo_matrix_identity(&s_.to_local);
  geo_matrix_identity(&s_.to_global);
}

bool WorkPlane::set_from_global(const Vec& O, const Vec& X, const Vec& Y) {
  if (norm(X - O) < 0.01 || norm(Y - O) < 0.01) return false;
  Vec ex = unit(X - O);
  Vec ez = cross(ex, Y - O);
  // The cross product's length is |Y - O| times the sine of the angle at O, so the limit is on the
  // angle: with Y 1000 from O, it must lie at least 0.001 off the X line.
  if (norm(ez) < 1e-6 * norm(Y - O)) return false;
  ez = unit(ez);
  // Y only picks the side: with O at zero, X (2,0,0) and Y (3,5,0), this gives (0,1,0).
  Vec ey = cross(ez, ex);
  geo_matrix_s tl, tg;
  // Both matrices are built in locals, so a failure leaves the current plane whole.
  if (!geo_matrix_to_local_of_points(O, X, Y, &tl) || !geo_matrix_to_global_of_points(O, X, Y, &tg)) return false;
  s_.o = O;
  s_.x = ex;
  s_.y = ey;
  s_.z = ez;
  s_.to_local = tl;
  s_.to_global = tg;
  return true;
}

bool WorkPlane::set_from_local(const Vec& O, const Vec& X, const Vec& Y) {
  return set_from_global(to_global(O), to_global(X), to_global(Y));
}

Vec WorkPlane::to_local(const Vec& p) const {
  Vec out;
  geo_transform_point(&out, &p, &s_.to_local);
  return out;
}

Vec WorkPlane::to_global(const Vec& p) const {
  Vec out;
  geo_transform_point(&out, &p, &s_.to_global);
  return out;
}

Vec WorkPlane::vector_to_local(const Vec& v) const { return Vec(dot(v, s_.x), dot(v, s_.y), dot(v, s_.z)); }

Vec WorkPlane::vector_to_global(const Vec& v) const { return s_.x * v.x + s_.y * v.y + s_.z * v.z; }

namespace {

// The saved record: the handle, a mark, the origin and the three axes, then the matrix to plane coordinates;
// the matrix back is its transpose with the origin as its shift, as both are made from the same unit axes.
constexpr int kHandle = 0, kMark = 4, kOrigin = 8, kAxes = 32, kToLocal = 104;
constexpr int32_t kSavedMark = 0x4c505a51;  // "QZPL"
static_assert(kToLocal + static_cast<int>(sizeof(geo_matrix_s)) == WorkPlane::kSavedSize, "the saved plane fills the record");

void put(unsigned char* r, int at, const void* v, size_t n) { std::memcpy(r + at, v, n); }
void take(const unsigned char* r, int at, void* v, size_t n) { std::memcpy(v, r + at, n); }
void put_vec(unsigned char* r, int at, const Vec& v) {
  const double xyz[3] = {v.x, v.y, v.z};
  put(r, at, xyz, sizeof xyz);
}
Vec take_vec(const unsigned char* r, int at) {
  double xyz[3];
  take(r, at, xyz, sizeof xyz);
  return Vec(xyz[0], xyz[1], xyz[2]);
}

}  // namespace

int WorkPlane::save(unsigned char record[kSavedSize]) {
  const int32_t handle = next_handle_++;
  std::memset(record, 0, kSavedSize);
  put(record, kHandle, &handle, sizeof handle);
  put(record, kMark, &kSavedMark, sizeof kSavedMark);
  put_vec(record, kOrigin, s_.o);
  put_vec(record, kAxes, s_.x);
  put_vec(record, kAxes + 24, s_.y);
  put_vec(record, kAxes + 48, s_.z);
  put(record, kToLocal, &s_.to_local, sizeof(geo_matrix_s));
  return handle;
}

bool WorkPlane::restore(const unsigned char record[kSavedSize]) {
  int32_t handle = 0, mark = 0;
  take(record, kHandle, &handle, sizeof handle);
  take(record, kMark, &mark, sizeof mark);
  // The handle is only checked for having been handed out; the plane itself comes from the
  // record's bytes.
  if (mark != kSavedMark || handle < 1 || handle >= next_handle_) return false;
  State s;
  s.o = take_vec(record, kOrigin);
  s.x = take_vec(record, kAxes);
  s.y = take_vec(record, kAxes + 24);
  s.z = take_vec(record, kAxes + 48);
  take(record, kToLocal, &s.to_local, sizeof(geo_matrix_s));
  // Transposing inverts the rotation because the axes are orthonormal: m[1] back comes from m[3]
  // there.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) s.to_global.m[c * 3 + r] = s.to_local.m[r * 3 + c];
  s.to_global.m[9] = s.o.x;
  s.to_global.m[10] = s.o.y;
  s.to_global.m[11] = s.o.z;
  s_ = s;
  return true;
}

}  // namespace hostsim
