// The host's current work plane: global <-> plane coordinates, and saved copies behind current-system handles.
#pragma once

#include "geometry/geo_matrix.h"
#include "hostsim/sim_vec.h"

namespace hostsim {

class WorkPlane {
 public:
  WorkPlane();  // the global system

  // Makes the plane through O, X, Y (given in the current plane's coordinates) current. False, and nothing
  // changes, when X is within 0.01 of O or the three points do not span a plane.
  bool set_from_local(const Vec& O, const Vec& X, const Vec& Y);
  bool set_from_global(const Vec& O, const Vec& X, const Vec& Y);
  void set_global();

  Vec to_local(const Vec& p) const;
  Vec to_global(const Vec& p) const;
  Vec vector_to_local(const Vec& v) const;
  Vec vector_to_global(const Vec& v) const;

  // The plane's origin and unit axes in global coordinates.
  Vec origin() const { return s_.o; }
  Vec x_axis() const { return s_.x; }
  Vec y_axis() const { return s_.y; }
  Vec z_axis() const { return s_.z; }

  // The saved plane travels in the host's 200-byte record (kSavedSize), as the host hands it out: save fills
  // it (a new handle from 1 in its first int, then the plane), restore makes the plane a record carries current
  // again (false, and nothing changes, for a record save did not fill). Nothing is kept here between the two.
  static constexpr int kSavedSize = 200;
  int save(unsigned char record[kSavedSize]);
  bool restore(const unsigned char record[kSavedSize]);

 private:
  struct State {
    Vec o, x, y, z;
    geo_matrix_s to_local{}, to_global{};
  };
  State s_;
  int next_handle_ = 1;
};

}  // namespace hostsim
