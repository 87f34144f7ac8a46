// Random star polygons of long thin spikes, the large input of the area
// boolean oracle test and benchmark.
#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "geometry/geo_point.h"

// n points about (cx, cy) at sorted random angles (counter-clockwise) and
// random radii between 30 and 40 m. Even at 20,000 points the vertices stand
// about 11 mm apart around the star on average, far from the booleans'
// snapping tolerances (0.05 mm); the spikes of two such stars cross each other
// tens of thousands of times.
inline std::vector<geo_point_s> star_polygon_for_tests(unsigned seed, int n, double cx, double cy) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> ang(0, 2 * M_PI), rad(30000, 40000);
  std::vector<double> a(static_cast<size_t>(n));
  for (double& x : a) x = ang(rng);
  std::sort(a.begin(), a.end());
  std::vector<geo_point_s> r;
  for (double t : a) {
    const double q = rad(rng);
    r.push_back({cx + q * std::cos(t), cy + q * std::sin(t), 0});
  }
  return r;
}
