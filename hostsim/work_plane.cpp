// The host's work plane through the geometry library's coordinate-system matrices.
#include "hostsim/work_plane.h"

namespace hostsim {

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
  if (norm(ez) < 1e-6 * norm(Y - O)) return false;
  ez = unit(ez);
  Vec ey = cross(ez, ex);
  geo_matrix_s tl, tg;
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

int WorkPlane::save() {
  int h = next_handle_++;
  saved_[h] = s_;
  return h;
}

bool WorkPlane::restore(int handle) {
  auto it = saved_.find(handle);
  if (it == saved_.end()) return false;
  s_ = it->second;
  return true;
}

}  // namespace hostsim
