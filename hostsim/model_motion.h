// A rigid motion of the whole model: turned about the global vertical (z) through the global origin, then
// moved. hostsim's check runs a request again on the model so moved and compares what comes back, turned back.
#pragma once

#include "hostsim/sim_vec.h"

namespace hostsim {

struct Motion {
  double degrees = 0;  // about +z, counter-clockwise seen from above
  Vec shift{0, 0, 0};  // after the turn

  Vec point(const Vec& p) const;
  Vec vector(const Vec& v) const;  // turned only
  Motion inverse() const;
};

}  // namespace hostsim
