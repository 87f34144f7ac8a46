// Boost.Geometry's area booleans, the independent oracle of our own in their
// tests and benchmark. Boost's overlay is the slowest code of the tree to
// compile, so it sits behind this header in one file of its own, compiled
// once (at the build's optimisation: the oracle computes for a minute) for
// every program that uses it.
#pragma once

#include <memory>
#include <vector>

#include "geometry/geo_point.h"

// One polygon as Boost holds it: the outer ring and its holes, in any
// orientation (Boost corrects orientation and closure).
class BoostPolygonForTests {
 public:
  explicit BoostPolygonForTests(const std::vector<geo_point_s>& outer,
                                const std::vector<std::vector<geo_point_s>>& holes = {});
  ~BoostPolygonForTests();
  BoostPolygonForTests(const BoostPolygonForTests&) = delete;
  BoostPolygonForTests& operator=(const BoostPolygonForTests&) = delete;

  // The area of this polygon op (GEO_BOOLEAN_UNION, _INTERSECTION or _DIFFERENCE) the other.
  double boolean_area(const BoostPolygonForTests& other, int op) const;
  // Whether the oracle runs at full speed: compiled with optimisation (the build's, not the test files') and
  // without AddressSanitizer. Otherwise it takes many minutes over large stars.
  static bool runs_fast();

  // Whether this polygon lies within the other.
  bool within(const BoostPolygonForTests& other) const;
  // The area of boolean_area computed cell by cell over a cells x cells grid of boxes covering both: Boost's
  // overlay takes time in proportion to its crossings times the rings it builds, minutes for large stars whole.
  double boolean_area_in_cells(const BoostPolygonForTests& other, int op, int cells) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
