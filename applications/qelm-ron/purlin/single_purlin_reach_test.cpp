// A single purlin's reach at its rafter: stopping short on one side, bolts held whole or in the air, what a fitting
// leaves, drawn either way and within rounding of each boundary.
#include "applications/qelm-ron/purlin/single_purlin_reach.h"

#include <gtest/gtest.h>

namespace single_purlin_reach_test {

PurlinReach Drawn(double from, double to) {
  geo_point_s origin{from, 0.0, 0.0}, x{to, 0.0, 0.0}, y{from, 1000.0, 0.0};
  return ReachAlongX(qz_plane_s{&origin, &x, &y});
}

TEST(SinglePurlinReach, EndsAreReadEitherWayAndAMissingSystemIsNotLocated) {
  for (const PurlinReach& r : {Drawn(-4000.0, -500.0), Drawn(-500.0, -4000.0)}) {
    EXPECT_TRUE(r.located);
    EXPECT_EQ(r.lo, -4000.0);
    EXPECT_EQ(r.hi, -500.0);
  }
  geo_point_s origin{0.0, 0.0, 0.0};
  const PurlinReach none = ReachAlongX(qz_plane_s{&origin, nullptr, nullptr});
  EXPECT_FALSE(none.located);
  EXPECT_FALSE(StopsShortOnOneSide(none));
  EXPECT_FALSE(HoldsBolt(none, 0.0, 6.0));
  EXPECT_EQ(BoltAxisOff(none, 0.0), 0.0);
}

// The rafter's centre is x = 0; an end within 1e-6 of a boundary counts as on it.
TEST(SinglePurlinReach, StopsShortOnlyWithBothEndsClearOfTheCentreOnOneSide) {
  const struct {
    double from, to;
    bool stopsShort;
  } cases[] = {
      {-4000.0, -1.0, true},    {-1.0, -4000.0, true},    {4000.0, 500.0, true},
      {-4000.0, -1500.0, true}, {-4000.0, 0.0, false},    {-4000.0, -1e-7, false},
      {-4000.0, 300.0, false},  {-3000.0, 3000.0, false}, {1e-7, 4000.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " .. " + std::to_string(c.to));
    EXPECT_EQ(StopsShortOnOneSide(Drawn(c.from, c.to)), c.stopsShort);
  }
}

// A bolt of radius 6: held when x - 6 .. x + 6 lies within the ends; its axis off by how far it stands past the nearer
// end (0 inside, or on an end within rounding).
TEST(SinglePurlinReach, ABoltIsHeldWholeOrItsAxisStandsOffTheNearerEnd) {
  const struct {
    double from, to, x;
    bool held;
    double off;
  } cases[] = {
      {-4000.0, -500.0, -70.0, false, 430.0}, {-500.0, -4000.0, -70.0, false, 430.0},
      {-4000.0, -50.0, -70.0, true, 0.0},     {-4000.0, -64.0, -70.0, true, 0.0},
      {-4000.0, -64.5, -70.0, false, 0.0},    {-4000.0, -1.0, 0.0, false, 1.0},
      {-4000.0, 0.0, 0.0, false, 0.0},        {-4000.0, 1e-7, 0.0, false, 0.0},
      {-4000.0, 6.0, 0.0, true, 0.0},         {-4000.0, 4000.0, 70.0, true, 0.0},
      {50.0, 4000.0, 0.0, false, 50.0},       {-100.0, -50.0, -150.0, false, 50.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " .. " + std::to_string(c.to) + " bolt at " + std::to_string(c.x));
    const PurlinReach r = Drawn(c.from, c.to);
    EXPECT_EQ(HoldsBolt(r, c.x, 6.0), c.held);
    EXPECT_NEAR(BoltAxisOff(r, c.x), c.off, 1e-9);
  }
}

TEST(SinglePurlinReach, AFittingMovesTheEndNearerItsPlane) {
  const PurlinReach lengthened = FittedAt(Drawn(-500.0, -4000.0), -40.0);
  EXPECT_EQ(lengthened.lo, -4000.0);
  EXPECT_EQ(lengthened.hi, -40.0);
  const PurlinReach cut = FittedAt(Drawn(-4000.0, 300.0), 50.0);
  EXPECT_EQ(cut.lo, -4000.0);
  EXPECT_EQ(cut.hi, 50.0);
  const PurlinReach past = FittedAt(Drawn(4000.0, 500.0), -300.0);
  EXPECT_EQ(past.lo, -300.0);
  EXPECT_EQ(past.hi, 4000.0);
  EXPECT_TRUE(HoldsBolt(lengthened, -70.0, 6.0));
}

}  // namespace single_purlin_reach_test
