// Where a stay's rafter end stands, whether its bolts find their ends and what its leg lies over.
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

// The leg lies on its bolt line's lower side (toward the landing) `below` wide and `above` on the other, ending
// `beyond` past its purlin end. A level stay from (-400, 0) to (0, 0), legs 30 below and 10 above, its end 10 past:
// a point on an edge, or past the end, is not under it; a bent stay's end cut back 10 leaves what lay under its
// last 10 mm.
TEST(StayLegCovers, WithinTheLegsEitherSideOfTheLineUpToTheEndPastThePurlinEnd) {
  StayLeg leg;
  leg.x1 = -400.0;
  leg.below = 30.0;
  leg.above = 10.0;
  leg.beyond = 10.0;
  const struct {
    double x, y, beyond;
    bool covered;
    double inside;
  } cases[] = {
      {-50.0, -29.99, 10.0, true, 0.01}, {-50.0, -30.0, 10.0, false, 0.0}, {-50.0, 9.99, 10.0, true, 0.01},
      {-50.0, 10.0, 10.0, false, 0.0},   {5.0, -5.0, 10.0, true, 5.0},     {10.5, -5.0, 10.0, false, -0.5},
      {-5.0, -5.0, -10.0, false, -5.0},  {-15.0, -5.0, -10.0, true, 5.0},  {-401.0, -5.0, 10.0, false, -1.0},
  };
  for (const auto& c : cases) {
    leg.beyond = c.beyond;
    double inside = 0.0;
    EXPECT_EQ(StayLegCovers(leg, c.x, c.y, &inside), c.covered) << c.x << ", " << c.y;
    EXPECT_NEAR(inside, c.inside, 1e-9) << c.x << ", " << c.y;
  }
}

// The stays of the Z20016 purlins on the lipped C (purlin_cleat_z_stay_positions.json), in the purlin's plane:
// side 2's from (-21.5, -362.5) up to (600, 0), side 1's the same mirrored, legs 30 below (the XHK's 40 less its
// edge distance 10) and 10 above, ends 10 past. The sleeve's end bolt 560 out, 35 below the axis: along the line
// (621.5, 362.5) / 719.49, 40 back and 35 down from the purlin end lie 10.08 below the line, 19.92 inside the
// lower edge; the bolt 35 above the axis lies 50.4 above the line, clear. With the purlin end at 540 the stay
// from (-21.5, -362.5) passes the lower bolt 40.25 below its line, clear.
TEST(StayLegCovers, TheSleeveEndBoltUnderAStayStandingPastIt) {
  StayLeg side2;
  side2.x1 = -21.5;
  side2.y1 = -362.5;
  side2.x2 = 600.0;
  side2.below = 30.0;
  side2.above = 10.0;
  side2.beyond = 10.0;
  StayLeg side1 = side2;
  side1.x1 = 21.5;
  side1.x2 = -600.0;
  double inside = 0.0;
  EXPECT_TRUE(StayLegCovers(side2, 560.0, -35.0, &inside));
  EXPECT_NEAR(inside, 19.92, 0.01);
  EXPECT_TRUE(StayLegCovers(side1, -560.0, -35.0, &inside));
  EXPECT_NEAR(inside, 19.92, 0.01);
  EXPECT_FALSE(StayLegCovers(side2, 560.0, 35.0, nullptr));
  EXPECT_FALSE(StayLegCovers(side1, -560.0, 35.0, nullptr));
  StayLeg short2 = side2;
  short2.x2 = 540.0;
  EXPECT_FALSE(StayLegCovers(short2, 560.0, -35.0, &inside));
  EXPECT_NEAR(inside, 30.0 - 40.25, 0.01);
}

}  // namespace stay_position_test
