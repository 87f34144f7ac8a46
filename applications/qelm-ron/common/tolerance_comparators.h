// Sort comparators that count values within a tolerance as equal: the
// production transfer's bolt data (ascending), (part, distance) pairs
// (descending) and points by x, then y. Each answers -1, 0 or 1 as its first
// record sorts before, with or after the second.
#pragma once

#include "geometry/geo_point.h"

// What the comparator reads of a bolt-data record of the production
// transfer: the record's first sort value and the y of the point it refers to.
struct BoltDataKey {
  double sortValue;
  double pointY;
};
// By the sort value, then by the point's y, each equal within 0.05; the
// smaller first.
int CompareBoltDataAscending(const BoltDataKey* a, const BoltDataKey* b);

struct PartDistance {
  int part;
  double distance;
};
// By the distance, equal within 0.05; the larger first.
int ComparePartDistanceDescending(const PartDistance* a, const PartDistance* b);

// By x, then y, each equal within 0.1; the smaller first (a larger value
// answers 1).
int ComparePointsXY(const geo_point_s* const* a, const geo_point_s* const* b);
