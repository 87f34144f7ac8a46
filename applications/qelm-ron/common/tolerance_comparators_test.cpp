// The comparators that count values within a tolerance as equal, each with
// the edges of its tolerance, and a sort that keeps equal records together.
#include "applications/qelm-ron/common/tolerance_comparators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The pairs straddle the 0.05 tolerance on both keys. 100 and 100.04 count as equal, so y decides
// and 9 against 5 answers 1; 100 and 100.06 do not, so the smaller y of the second record has no
// say.
TEST(ToleranceComparators, BoltDataBySortValueThenPointY) {
  const struct {
    BoltDataKey a, b;
    int expected;
  } cases[] = {
      {{100, 5}, {200, 0}, -1},    {{200, 0}, {100, 5}, 1},       {{100, 5}, {100.04, 9}, -1},
      {{100, 9}, {100.04, 5}, 1},  {{100, 5}, {100.04, 5.04}, 0}, {{100, 5}, {100.06, 0}, -1},
      {{100, 5}, {100, 5.06}, -1}, {{-3, 0}, {-3.049, 0.049}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CompareBoltDataAscending(&c.a, &c.b), c.expected)
        << c.a.sortValue << "," << c.a.pointY << " " << c.b.sortValue << "," << c.b.pointY;
}

// The part number takes no part in the answer.
TEST(ToleranceComparators, PartDistancesLargerFirst) {
  const struct {
    PartDistance a, b;
    int expected;
  } cases[] = {
      {{1, 50}, {2, 40}, -1},   {{1, 40}, {2, 50}, 1},    {{1, 40}, {2, 40.049}, 0},
      {{1, 40}, {2, 40.06}, 1}, {{1, -2}, {2, -2.01}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ComparePartDistanceDescending(&c.a, &c.b), c.expected) << c.a.distance;
  // Sorted stably, the pairs within 0.05 keep their order.
  std::vector<PartDistance> pairs = {{1, 10}, {2, 30}, {3, 10.01}, {4, 30.04}, {5, 20}};
  // Only a negative answer may count as "before": with <= 0, two equal pairs would each precede
  // the other, which breaks the strict ordering std::stable_sort requires. Equality within a
  // tolerance does not chain (10, 10.04, 10.08), so the list keeps its groups far apart.
  std::stable_sort(pairs.begin(), pairs.end(), [](const PartDistance& a, const PartDistance& b) {
    return ComparePartDistanceDescending(&a, &b) < 0;
  });
  std::vector<int> parts;
  for (const PartDistance& p : pairs) parts.push_back(p.part);
  // Part 2 (30) stays ahead of part 4 (30.04) although its distance is smaller.
  EXPECT_EQ(parts, (std::vector<int>{2, 4, 5, 1, 3}));
}

// The equal case has z 5 against -5, so z is shown to be ignored.
TEST(ToleranceComparators, PointsByXThenY) {
  const struct {
    geo_point_s a, b;
    int expected;
  } cases[] = {
      {{1, 9, 0}, {2, 0, 0}, -1},   {{2, 0, 0}, {1, 9, 0}, 1},        {{1, 1, 0}, {1.09, 2, 0}, -1},
      {{1, 2, 0}, {1.09, 1, 0}, 1}, {{1, 1, 5}, {1.09, 1.09, -5}, 0}, {{1, 1, 0}, {1.11, 0, 0}, -1},
  };
  for (const auto& c : cases) {
    const geo_point_s* a = &c.a;
    const geo_point_s* b = &c.b;
    EXPECT_EQ(ComparePointsXY(&a, &b), c.expected) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
  }
}

}  // namespace
