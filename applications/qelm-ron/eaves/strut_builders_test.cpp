// The strut angle: how it is measured and its limits, and the inclined check
// that finds no eaves-side cleat for the eaves member.
#include "applications/qelm-ron/eaves/strut_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "applications/qelm-ron/common/sample_model_for_tests.h"
#include "applications/qelm-ron/eaves/strut_bolts.h"

namespace {

TEST(StrutAngle, LimitsAreInclusive) {
  const struct {
    double degrees;
    bool level, inclined;
  } cases[] = {
      {-18.0, true, false}, {18.0, true, true},    {18.01, false, true},  {-18.01, false, false},
      {17.0, true, true},   {16.99, true, false},  {45.0, false, true},   {45.01, false, false},
      {90.0, false, false}, {-90.0, false, false}, {0.0, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LevelStrutAngleValid(c.degrees), c.level) << c.degrees;
    EXPECT_EQ(InclinedStrutAngleValid(c.degrees), c.inclined) << c.degrees;
  }
}

TEST(StrutAngle, MeasuredAcrossTheEavesMember) {
  const geo_point_s start(100, 0, 0);
  const double kDeg = 180.0 / 3.14159265358979323846;
  const double nominal = std::atan(0.6) * kDeg;
  // y rises 600 over 1000 in z: atan(0.6), the strut's nominal angle; falling toward its end, the same below 0.
  const geo_point_s up(100, 600, 1000), down(100, -600, 1000), back(100, 600, -1000);
  EXPECT_NEAR(StrutLineAngle(&start, &up, false), nominal, 1e-12);
  EXPECT_NEAR(StrutLineAngle(&start, &down, false), -nominal, 1e-12);
  EXPECT_NEAR(StrutLineAngle(&start, &back, false), -nominal, 1e-12);
  // The strut-end warning of the inclined forms takes magnitudes.
  EXPECT_NEAR(StrutLineAngle(&start, &down, true), nominal, 1e-12);
  EXPECT_NEAR(StrutLineAngle(&start, &back, true), nominal, 1e-12);
  // The checks take the sign: a strut falling to a purlin below lies outside the inclined range however steep.
  EXPECT_TRUE(InclinedStrutAngleValid(StrutLineAngle(&start, &up, false)));
  EXPECT_FALSE(InclinedStrutAngleValid(StrutLineAngle(&start, &down, false)));
  // Equal z: a strut standing up, never valid.
  const geo_point_s above(100, 500, 0), below(100, -500, 0);
  EXPECT_EQ(StrutLineAngle(&start, &above, false), 90.0);
  EXPECT_EQ(StrutLineAngle(&start, &below, false), -90.0);
  EXPECT_EQ(StrutLineAngle(&start, &start, false), 90.0) << "no line at all: no number but 90";
  EXPECT_FALSE(LevelStrutAngleValid(StrutLineAngle(&start, &above, false)));
  EXPECT_FALSE(InclinedStrutAngleValid(StrutLineAngle(&start, &above, false)));
  EXPECT_FALSE(InclinedStrutAngleValid(StrutLineAngle(&start, &below, true)));
}

// A lipped C eaves member of depth 145: the strut table has no 'C' row for it, so the inclined check passes without
// an angle, whatever the cleat. The "cleat" is a plate the check's line crosses twice.
TEST(StrutAngle, TheInclinedCheckWithoutATableRowAnswersValid) {
  qz_test::ModelHost host;
  host.model.set_variable("QZ_PROFDB", hostsim::source_dir() + "\\testdata\\profdb\\");
  const int eaves = host.add_part("QELM-RON-B14514", {0, 0, 5000}, {6000, 0, 5000});
  const int cleat = host.add_part("PL100*10", {3000, -1500, 5000}, {3000, -1450, 5000});
  qz_test::LinkRun run = host.run([&] {
    std::printf("valid=%d\n", CheckInclinedStrutAngle(eaves, cleat, 0));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "valid"), "1");
  EXPECT_EQ(run.output.find("Strut Angle Value"), std::string::npos) << run.output;
}

}  // namespace
