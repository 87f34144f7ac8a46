// How far a bolt group's bolts reach: the shaft of each bolt (the group's length along its axis, centred on the
// bolt where the host placed it) against the solid of a part, holes counted as material.
#pragma once

#include <algorithm>
#include <vector>

#include "hostsim/model.h"

namespace e2e {

// How many of the group's bolts reach the part with their shaft. The part's crossings come for its whole line,
// entry and exit in pairs: a shaft reaches the part when one of those stretches overlaps it.
inline int ShaftHits(const hostsim::Model& m, const hostsim::BoltGroup& g, int part) {
  int hits = 0;
  const hostsim::Vec axis = hostsim::unit(g.axis);
  for (const hostsim::Vec& p : g.positions) {
    const hostsim::Vec start = p - axis * (g.length / 2.0);
    const std::vector<hostsim::Vec> crossings = m.pierce_global(part, start, p + axis * (g.length / 2.0));
    bool reached = false;
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const double in = hostsim::dot(crossings[i] - start, axis), out = hostsim::dot(crossings[i + 1] - start, axis);
      reached = reached || (std::max(in, out) >= 0.0 && std::min(in, out) <= g.length);
    }
    hits += reached;
  }
  return hits;
}

}  // namespace e2e
