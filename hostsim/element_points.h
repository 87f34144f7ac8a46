// A point in a host command's element: three doubles (x, y, z) at a byte offset, read and written as every
// command that takes or gives a point lays it out.
#pragma once

#include "hostsim/hostsim_link.h"
#include "hostsim/sim_vec.h"

namespace hostsim {

inline Vec point_at(const Element& e, int offset = 0) {
  return Vec(e.get<double>(offset), e.get<double>(offset + 8), e.get<double>(offset + 16));
}

inline void set_point(Element& e, const Vec& p, int offset = 0) {
  e.set(p.x, offset);
  e.set(p.y, offset + 8);
  e.set(p.z, offset + 16);
}

}  // namespace hostsim
