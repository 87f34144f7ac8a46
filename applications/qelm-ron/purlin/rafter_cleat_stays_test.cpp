// The rafter cleat stays' sizes, worked by hand: a level IPE300 rafter
// (flange 150, web 7.1, flange 10.7) under Z200 purlins.
#include "applications/qelm-ron/purlin/rafter_cleat_stays.h"

#include <gtest/gtest.h>

#include "applications/qelm-ron/common/parameter_fields.h"
#include "libJointSub/qz_bolt_record.h"

namespace {

constexpr double kUnset = QZ_DEFAULT_DOUBLE;
const RafterStaySection kIpe300{0, 150.0, 7.1, 10.7};

struct ReachCase {
  const char* name;
  double given, lap1, lap2;
  int rowType;
  double reach;
  bool idsCleared;
};

TEST(RafterCleatStays, ReachFromGivenValueOrShorterLap) {
  const ReachCase cases[] = {
      {"shorter lap", kUnset, 800.0, 950.0, 2, 800.0, false},
      {"shorter second lap", kUnset, 950.0, 800.0, 0, 800.0, false},
      {"given reach clears the lap groups", 500.0, 800.0, 950.0, 2, 500.0, true},
      {"no lap keeps the row's", kUnset, kUnset, kUnset, 2, 300.0, false},
      {"a lap of 1.0 is none", kUnset, 1.0, 950.0, 2, 300.0, false},
      {"row type 5 keeps the row's", kUnset, 800.0, 950.0, 5, 300.0, false},
  };
  for (const ReachCase& c : cases) {
    SCOPED_TRACE(c.name);
    qz_joint_parameters_s P{};
    ParamDouble<368>(P) = c.given;
    ParamDouble<984>(P) = c.lap1;
    ParamDouble<992>(P) = c.lap2;
    Overlap row{};
    row.Type = c.rowType;
    row.StayReach = 300.0;
    int ids[2] = {11, 12};
    SetRafterStayReach(P, &row, ids);
    EXPECT_DOUBLE_EQ(row.StayReach, c.reach);
    EXPECT_EQ(ids[0], c.idsCleared ? 0 : 11);
    EXPECT_EQ(ids[1], c.idsCleared ? 0 : 12);
  }
}

TEST(RafterCleatStays, PlateThicknessesBySides) {
  struct Case {
    double sides, given;
    int stayCleat;
    double first, second, lift;
  } const cases[] = {
      {1.0, kUnset, 0, 10.0, 10.0, 10.0},
      {2.0, kUnset, 0, 0.0, 10.0, 10.0},  // side 1 only: the second keeps its value
      {3.0, 8.0, 1, 8.0, 0.0, 0.0},       // a stay cleat does not lift the stay plane
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sides);
    qz_joint_parameters_s P{};
    ParamDouble<376>(P) = c.sides;
    ParamDouble<392>(P) = c.given;
    ParamDouble<400>(P) = 3.0;
    EXPECT_DOUBLE_EQ(SetRafterStayPlateThicknesses(&P, c.stayCleat), c.lift);
    EXPECT_DOUBLE_EQ(ParamDouble<392>(P), c.first);
    EXPECT_DOUBLE_EQ(ParamDouble<400>(P), c.second);
  }
}

TEST(RafterCleatStays, RunRiseAndTopOfTheStay) {
  EXPECT_DOUBLE_EQ(RafterStayRun(800.0, 8, 150.0, 7.1), 800.0 - 71.45);
  EXPECT_DOUBLE_EQ(RafterStayRun(800.0, 3, 150.0, 7.1), 800.0);
  // Depth 300, gap 5, purlin 200 deep, value 13 of 40.
  EXPECT_DOUBLE_EQ(RafterStayRise(300.0, 5.0, 0, 200.0, 40.0, 0.0), 345.0);
  EXPECT_DOUBLE_EQ(RafterStayRise(300.0, 5.0, 1, 200.0, 40.0, 0.0), 405.0);
  EXPECT_DOUBLE_EQ(RafterStayRise(300.0, 5.0, 2, 200.0, 40.0, 80.0), 545.0);
  // Values 12 of 60 and 13 of 40 under a 200 deep purlin.
  EXPECT_DOUBLE_EQ(RafterStayTopY(0, 200.0, 60.0, 40.0, 7.0), -60.0);
  EXPECT_DOUBLE_EQ(RafterStayTopY(1, 200.0, 60.0, 40.0, 7.0), -30.0);
  EXPECT_DOUBLE_EQ(RafterStayTopY(2, 200.0, 60.0, 40.0, 7.0), 0.0);
  EXPECT_DOUBLE_EQ(RafterStayTopY(5, 200.0, 60.0, 40.0, 7.0), 7.0);
}

TEST(RafterCleatStays, AngleInDegrees) {
  EXPECT_NEAR(RafterStayAngle(100.0, 100.0), 45.0, 1e-12);
  EXPECT_NEAR(RafterStayAngle(300.0, 519.6152422706632), 30.0, 1e-9);
  EXPECT_DOUBLE_EQ(RafterStayAngle(300.0, 0.0), 0.0);
}

TEST(RafterCleatStays, LandingCoversTheStayOnEitherFace) {
  const RafterStayLegs legs{30.0, 10.0, 20.0};
  // One face at 45 degrees: width sin45·10 + cos45·20 + 15, height cos45·30 + sin45·20 + 15.
  RafterStayLanding one = RafterStayLandingSize(kIpe300, legs, 100.0, 100.0, 0, 0.0);
  EXPECT_NEAR(one.width, 36.2132034, 1e-6);
  EXPECT_NEAR(one.height, 50.3553391, 1e-6);
  // A stay cleat clears 5 more; a haunch drop of 12 adds to the height.
  RafterStayLanding cleat = RafterStayLandingSize(kIpe300, legs, 100.0, 100.0, 1, 12.0);
  EXPECT_NEAR(cleat.width, 41.2132034, 1e-6);
  EXPECT_NEAR(cleat.height, 67.3553391, 1e-6);
  // Two faces (type 16, flange 150, web 10): half widths ±70; run 170 gives
  // 45 degrees on the near face and atan(100/240) (sin 5/13, cos 12/13) on
  // the far one, whose sizes are the larger.
  const RafterStaySection twoFaces{16, 150.0, 10.0, 10.0};
  RafterStayLanding both = RafterStayLandingSize(twoFaces, legs, 100.0, 170.0, 0, 0.0);
  EXPECT_NEAR(both.width, 10.0 * 5 / 13 + 20.0 * 12 / 13 + 15.0, 1e-9);
  EXPECT_NEAR(both.height, 30.0 * 12 / 13 + 20.0 * 5 / 13 + 15.0, 1e-9);
  // No run: the stay is taken upright.
  RafterStayLanding upright = RafterStayLandingSize(kIpe300, legs, 100.0, 0.0, 0, 0.0);
  EXPECT_DOUBLE_EQ(upright.width, 35.0);
  EXPECT_DOUBLE_EQ(upright.height, 45.0);
}

TEST(RafterCleatStays, LandingRoundedBySlope) {
  struct Case {
    const char* name;
    int rowType;
    double theta, rise, run, width, height;
  } const cases[] = {
      // Height 151 → 155; width (155 + 10.7)·200/200 − 3.55.
      {"45 exactly rounds the height", 0, 45.0, 200.0, 200.0, 162.15, 155.0},
      // Width 101 → 105; height (3.55 + 105)·300/200 − 10.7.
      {"steeper rounds the width", 0, 46.0, 300.0, 200.0, 105.0, 152.125},
      {"no rise rounds both", 0, 0.0, 0.0, 200.0, 105.0, 155.0},
      {"other row types round both", 2, 30.0, 100.0, 173.2, 105.0, 155.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RafterStayLanding landing{101.0, 151.0};
    RoundRafterStayLanding(c.rowType, c.theta, c.rise, c.run, kIpe300, &landing);
    EXPECT_NEAR(landing.width, c.width, 1e-9);
    EXPECT_NEAR(landing.height, c.height, 1e-9);
  }
}

TEST(RafterCleatStays, HoleKindOfTheStay) {
  EXPECT_EQ(RafterStayHoleKind(0, 1), 100000);
  EXPECT_EQ(RafterStayHoleKind(0, 0), 100000);
  EXPECT_EQ(RafterStayHoleKind(1, 1), 10);
  EXPECT_EQ(RafterStayHoleKind(1, 0), QZ_DEFAULT);
}

}  // namespace
