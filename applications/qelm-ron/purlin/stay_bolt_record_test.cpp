// The side of the rafter centre a stay's landing stands on, and the sides a single purlin is stayed on.
#include "applications/qelm-ron/purlin/stay_bolt_record.h"

#include <gtest/gtest.h>

namespace {

TEST(StayLandingSide, AnOriginOnTheCentreLineStandsOnNeitherSideWhateverItsRounding) {
  const struct {
    double x, originX;
    bool onSide;
  } cases[] = {
      {450, 23.55, true},     {450, -23.55, false}, {-450, -23.55, true}, {-450, 23.55, false},
      {0, -23.55, true},      // a point on the centre line counts with the negative side
      {450, 0.0, false},      {-450, 0.0, false},   {450, 1e-9, false},   {-450, -1e-9, false},
      {450, 1.1e-6, true},    {-450, -1.1e-6, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OnStaySide(c.x, c.originX), c.onSide) << c.x << " " << c.originX;
}

// A purlin ending at the rafter centre from either side, cut back 10 short of it, running through, or ending
// just past the centre: each asked side is kept only where the purlin reaches.
TEST(StaySidesReached, ASinglePurlinIsStayedOnlyOnTheSidesItReaches) {
  const struct {
    const char* purlin;
    double xmin, xmax;
    int both, side1, side2;  // the answers to stay sides 1, 2 and 3
  } cases[] = {
      {"ending at the centre from -x", -4000, 0, 2, 2, 0},
      {"ending at the centre from +x", 0, 4000, 3, 0, 3},
      {"cut back 10 short of the centre", -4000, -10, 2, 2, 0},
      {"within a millimetre past the centre", -4000, 1.0, 2, 2, 0},
      {"running through", -3000, 3000, 1, 2, 3},
      {"ending 1.5 past the centre", -1.5, 4000, 1, 2, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.purlin);
    EXPECT_EQ(StaySidesReached(1, c.xmin, c.xmax), c.both);
    EXPECT_EQ(StaySidesReached(2, c.xmin, c.xmax), c.side1);
    EXPECT_EQ(StaySidesReached(3, c.xmin, c.xmax), c.side2);
  }
  for (int other : {0, 4, -1}) EXPECT_EQ(StaySidesReached(other, -4000, 0), other);
}

}  // namespace
