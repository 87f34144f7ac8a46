// Comparators with tolerances; see tolerance_comparators.h.
#include "applications/qelm-ron/common/tolerance_comparators.h"

#include <cmath>

namespace {

// 0 when a and b are within the tolerance, else -1 or 1 as a is below or above b.
int CompareWithin(double a, double b, double tolerance) {
  if (std::fabs(a - b) < tolerance) return 0;
  return a < b ? -1 : 1;
}

// The first key decides unless it is equal; then the second.
int CompareTwoKeys(double a1, double b1, double a2, double b2, double tolerance) {
  const int first = CompareWithin(a1, b1, tolerance);
  return first != 0 ? first : CompareWithin(a2, b2, tolerance);
}

}  // namespace

int CompareBoltDataAscending(const BoltDataKey* a, const BoltDataKey* b) {
  return CompareTwoKeys(a->sortValue, b->sortValue, a->pointY, b->pointY, 0.05);
}

int ComparePartDistanceDescending(const PartDistance* a, const PartDistance* b) {
  return -CompareWithin(a->distance, b->distance, 0.05);
}

int ComparePointsXY(const geo_point_s* const* a, const geo_point_s* const* b) {
  return CompareTwoKeys((*a)->x, (*b)->x, (*a)->y, (*b)->y, 0.1);
}
