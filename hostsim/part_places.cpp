// The grid of part origins: cubes of a fixed side, each holding the ids that start in it.
#include "hostsim/part_places.h"

#include <algorithm>
#include <cmath>

namespace hostsim {

namespace {

constexpr double kCell = 1000.0;  // mm; a twin lies within a flange width (a few hundred mm) of its part

}  // namespace

long long PartPlaces::index_of(double v) { return static_cast<long long>(std::floor(v / kCell)); }

// Three 21-bit cell indices in one key; far cells that share a key only share a list, which near() filters.
int64_t PartPlaces::cell_of(long long i, long long j, long long k) {
  const uint64_t m = (uint64_t{1} << 21) - 1;
  return static_cast<int64_t>(((static_cast<uint64_t>(i) & m) << 42) | ((static_cast<uint64_t>(j) & m) << 21) |
                              (static_cast<uint64_t>(k) & m));
}

void PartPlaces::set(int id, const Vec& p) {
  erase(id);
  const int64_t cell = cell_of(index_of(p.x), index_of(p.y), index_of(p.z));
  places_[id] = Place{p, cell};
  cells_[cell].push_back(id);
}

void PartPlaces::erase(int id) {
  auto at = places_.find(id);
  if (at == places_.end()) return;
  auto cell = cells_.find(at->second.cell);
  if (cell != cells_.end()) {
    std::vector<int>& ids = cell->second;
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    if (ids.empty()) cells_.erase(cell);
  }
  places_.erase(at);
}

void PartPlaces::clear() {
  places_.clear();
  cells_.clear();
}

std::vector<int> PartPlaces::near(const Vec& p, double radius) const {
  std::vector<int> out;
  if (!(radius >= 0)) return out;
  const long long lo[3] = {index_of(p.x - radius), index_of(p.y - radius), index_of(p.z - radius)};
  const long long hi[3] = {index_of(p.x + radius), index_of(p.y + radius), index_of(p.z + radius)};
  // A radius of many cells: every place is looked at (the grid would cost more).
  if ((hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) * (hi[2] - lo[2] + 1) > 64) {
    for (const auto& kv : places_)
      if (norm(kv.second.p - p) <= radius) out.push_back(kv.first);
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<int64_t> seen;
  for (long long i = lo[0]; i <= hi[0]; ++i)
    for (long long j = lo[1]; j <= hi[1]; ++j)
      for (long long k = lo[2]; k <= hi[2]; ++k) {
        const int64_t key = cell_of(i, j, k);
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
        seen.push_back(key);
        auto cell = cells_.find(key);
        if (cell == cells_.end()) continue;
        for (int id : cell->second)
          if (norm(places_.at(id).p - p) <= radius) out.push_back(id);
      }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace hostsim
