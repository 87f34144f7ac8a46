// Where a stay's rafter end stands and whether its bolts find their ends.
#include "applications/qelm-ron/purlin/stay_position.h"

#include <gtest/gtest.h>

namespace stay_position_test {

geo_extrema_s Box(double xmin, double xmax) {
  geo_extrema_s box{};
  box.xmin = xmin;
  box.xmax = xmax;
  box.ymin = -150.0;
  box.ymax = -130.0;
  return box;
}

// The landings of the samples: a 300 lipped C's "Stay Plate"s against its web (x -44 to -41.5), side 1's outside
// it (80 leg to -124), side 2's inside the C (to 38.5); an IPE300's welded plates against its web (+-3.55, 40
// wide). Set out 20 (the landing width): side 1 from the end toward the far side, side 2 from its other end, so
// the lipped C's side-2 stay starts at -21.5, on side 1 of the centre.
TEST(StayRafterEndX, SideOneFromTheBoxEndTowardTheFarSideSideTwoFromItsOtherEnd) {
  EXPECT_DOUBLE_EQ(StayRafterEndX(1, Box(-124.0, -44.0), 20.0), -64.0);
  EXPECT_DOUBLE_EQ(StayRafterEndX(2, Box(-41.5, 38.5), 20.0), -21.5);
  EXPECT_DOUBLE_EQ(StayRafterEndX(1, Box(-43.55, -3.55), 20.0), -23.55);
  EXPECT_DOUBLE_EQ(StayRafterEndX(2, Box(3.55, 43.55), 20.0), 23.55);
}

// The bolt lines take their ends by distance from the rafter centre: a purlin end farther out than the rafter end
// (beyond rounding) keeps each bolt at its own end. On the lipped C: 450 and 64.001 lie past side 1's rafter end
// at -64; at 64 itself, or within rounding of it, both ends stand equally far out and both bolt lines start at the
// stay line's first point, so one bolt takes the other's end; 50 lies within side 1's but beyond side 2's (-21.5),
// 10 within both. A purlin end on the centre or beyond it is no farther out than any rafter end.
TEST(StayBoltsFindTheirEnds, OnlyAPurlinEndFartherOutThanTheRafterEnd) {
  const struct {
    double reach, rafterEnd;
    bool found;
  } cases[] = {
      {450.0, -64.0, true},  {64.001, -64.0, true}, {64.0, -64.0, false}, {64.0 + 1e-7, -64.0, false},
      {50.0, -64.0, false},  {50.0, -21.5, true},   {10.0, -21.5, false}, {30.0, 23.55, true},
      {20.0, 23.55, false},  {0.001, 0.0, true},    {1e-7, 0.0, false},   {0.0, 0.0, false},
      {-50.0, 0.0, false},   {-450.0, -23.55, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StayBoltsFindTheirEnds(c.reach, c.rafterEnd), c.found) << c.reach << " against " << c.rafterEnd;
}

}  // namespace stay_position_test
