// How far a bolt group's bolts reach: the shaft of each bolt (the group's length along its axis, centred on the
// bolt where the host placed it) against the solid of a part, holes counted as material.
#pragma once

#include <algorithm>
#include <utility>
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

// The air along each bolt's shaft between the material of two parts it passes through: for each bolt the least gap
// between a stretch of `a` and a stretch of `b` (0 where they touch or overlap), -1 where the shaft misses either.
inline std::vector<double> ShaftGaps(const hostsim::Model& m, const hostsim::BoltGroup& g, int a, int b) {
  std::vector<double> gaps;
  const hostsim::Vec axis = hostsim::unit(g.axis);
  for (const hostsim::Vec& p : g.positions) {
    const hostsim::Vec start = p - axis * (g.length / 2.0), end = p + axis * (g.length / 2.0);
    auto stretches = [&](int part) {
      std::vector<std::pair<double, double>> s;
      const std::vector<hostsim::Vec> c = m.pierce_global(part, start, end);
      for (size_t i = 0; i + 1 < c.size(); i += 2) {
        const double in = hostsim::dot(c[i] - start, axis), out = hostsim::dot(c[i + 1] - start, axis);
        s.emplace_back(std::min(in, out), std::max(in, out));
      }
      return s;
    };
    double gap = -1;
    for (const auto& u : stretches(a))
      for (const auto& v : stretches(b)) {
        const double d = std::max({0.0, v.first - u.second, u.first - v.second});
        gap = gap < 0 ? d : std::min(gap, d);
      }
    gaps.push_back(gap);
  }
  return gaps;
}

}  // namespace e2e
