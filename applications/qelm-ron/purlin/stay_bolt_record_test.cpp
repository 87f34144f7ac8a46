// Where a landing's plane lies off the stay, the landing of a stay's side, and the sides a single purlin is stayed
// on.
#include "applications/qelm-ron/purlin/stay_bolt_record.h"

#include <gtest/gtest.h>

namespace {

// A welded flat plate is centred on the plane its detail is run in: half its thickness (10 -> 5, 8 -> 4) puts its
// face on the stay's. A stay cleat, and the angle that stands in a flat plate's place beside a lipped C's web
// (type 16), lie with their face on the plane: 0, whatever the thickness asked. A lipped box (18) and a channel
// (4) take flat plates.
TEST(StayLandingLift, HalfAFlatPlatesThicknessAndNoneForALandingLaidWithItsFaceOnThePlane) {
  const struct {
    bool stayCleat;
    int memberType;
    double thickness, lift;
  } cases[] = {{false, 1, 10.0, 5.0}, {false, 1, 8.0, 4.0}, {false, 4, 10.0, 5.0}, {false, 18, 10.0, 5.0},
               {false, 16, 10.0, 0.0}, {true, 1, 10.0, 0.0}, {true, 16, 10.0, 0.0}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(StayLandingLift(c.stayCleat, c.memberType, c.thickness), c.lift)
        << c.stayCleat << " " << c.memberType << " " << c.thickness;
}

// Landings 71 (made last: side 1's where each side has one) and 70. A stay's end and its bolt both take its
// side's landing: side 2 the second only where the run landed each side; a side asked alone, or a purlin of a
// pair stayed on its own side, has the one landing. Which side of the rafter centre a landing's origin lies on
// plays no part: beside a channel rafter's web both landings lie on one side of it.
TEST(StayLandingOfSide, SideTwoTakesTheSecondLandingOnlyWhereEachSideWasLanded) {
  const int landings[2] = {71, 70};
  const struct {
    int side;
    bool eachSideLanded;
    int landing;
  } cases[] = {{1, true, 71}, {2, true, 70}, {1, false, 71}, {2, false, 71}};
  for (const auto& c : cases)
    EXPECT_EQ(StayLandingOfSide(c.side, landings, c.eachSideLanded), c.landing) << c.side << " " << c.eachSideLanded;
  // No landing made: 0 for either side (the caller then bolts nothing).
  const int none[2] = {0, 0};
  EXPECT_EQ(StayLandingOfSide(1, none, true), 0);
  EXPECT_EQ(StayLandingOfSide(2, none, true), 0);
}

// A purlin ending at the rafter centre from either side, cut back 10 short of it, running through, ending 300
// past the centre (short of a stay's purlin end 450 out) or 460 past it: each asked side is kept only where the
// purlin reaches past the stay's purlin end; a reach of 0 still asks a millimetre past the centre.
TEST(StaySidesReached, ASinglePurlinIsStayedOnlyOnTheSidesItReaches) {
  const struct {
    const char* purlin;
    double xmin, xmax, reach;
    int both, side1, side2;  // the answers to stay sides 1, 2 and 3
  } cases[] = {
      {"ending at the centre from -x", -4000, 0, 450, 2, 2, 0},
      {"ending at the centre from +x", 0, 4000, 450, 3, 0, 3},
      {"cut back 10 short of the centre", -4000, -10, 450, 2, 2, 0},
      {"running through", -3000, 3000, 450, 1, 2, 3},
      {"ending 300 past the centre", -4000, 300, 450, 2, 2, 0},
      {"ending 460 past the centre", -460, 4000, 450, 1, 2, 3},
      {"ending at the stay's purlin end", -450, 4000, 450, 3, 0, 3},
      {"within a millimetre past the centre, no reach", -4000, 1.0, 0, 2, 2, 0},
      {"1.5 past the centre, no reach", -1.5, 4000, 0, 1, 2, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.purlin);
    EXPECT_EQ(StaySidesReached(1, c.xmin, c.xmax, c.reach), c.both);
    EXPECT_EQ(StaySidesReached(2, c.xmin, c.xmax, c.reach), c.side1);
    EXPECT_EQ(StaySidesReached(3, c.xmin, c.xmax, c.reach), c.side2);
  }
  for (int other : {0, 4, -1}) EXPECT_EQ(StaySidesReached(other, -4000, 0, 450), other);
}

// Two purlins: each takes the stay side its box reaches past the rafter centre. A purlin whose end stands on the
// centre (a fire end gap of 0) ends there within rounding wherever the building stands and however it is turned
// (its box edge 0, 1e-12 or -1e-12): it reaches its own side only. Before, a box edge of 1e-12 took the far side
// too, so the turned copy of a fire-rated joint made four stays where the original made two.
TEST(PurlinReachesStaySide, ABoxEndingOnTheCentreWithinRoundingReachesItsOwnSideOnly) {
  const struct {
    const char* purlin;
    double xmin, xmax;
    bool side1, side2;
  } cases[] = {
      {"ending on the centre from -x", -4000, 0, true, false},
      {"ending on the centre from -x, rounded beyond", -4000, 1e-12, true, false},
      {"ending on the centre from -x, rounded short", -4000, -1e-12, true, false},
      {"ending on the centre from +x", 0, 4000, false, true},
      {"ending on the centre from +x, rounded beyond", -1e-12, 4000, false, true},
      {"ending 35 short of the centre", -4000, -35, true, false},
      {"running 2e-6 past the centre", -4000, 2e-6, true, true},
      {"running through", -3000, 3000, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.purlin);
    EXPECT_EQ(PurlinReachesStaySide(1, c.xmin, c.xmax), c.side1);
    EXPECT_EQ(PurlinReachesStaySide(2, c.xmin, c.xmax), c.side2);
  }
}

}  // namespace
