// Where parts start: each part's frame origin in a grid of cells, so that the parts starting near a point are
// found by looking at a few cells rather than at every part (the twin rule asks this of every part it is given).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "hostsim/sim_vec.h"

namespace hostsim {

class PartPlaces {
 public:
  // Puts id at p (moving it when it was elsewhere).
  void set(int id, const Vec& p);
  void erase(int id);
  void clear();
  // The ids placed within radius of p, in increasing order.
  std::vector<int> near(const Vec& p, double radius) const;

 private:
  struct Place {
    Vec p;
    int64_t cell;
  };
  static int64_t cell_of(long long i, long long j, long long k);
  static long long index_of(double v);
  std::unordered_map<int, Place> places_;
  std::unordered_map<int64_t, std::vector<int>> cells_;
};

}  // namespace hostsim
