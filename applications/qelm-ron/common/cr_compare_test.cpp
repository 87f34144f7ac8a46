// The tolerance tests at their bounds and the small numeric rules.
#include "applications/qelm-ron/common/cr_compare.h"

#include <gtest/gtest.h>

#include <cmath>

#include "libJointSub/qz_joint_records.h"

namespace {

// The rows sit on and just inside each bound, because the tests exclude the bound itself. The
// 1.005 row depends on the 1e-12 that NearlyEqual takes off its limit.
TEST(CrCompare, ToleranceTestsAtTheirBounds) {
  struct Case {
    const char* what;
    bool got, expected;
  } cases[] = {
      {"NearlyEqual 1.004", NearlyEqual(1.0, 1.004), true},
      {"NearlyEqual 1.005", NearlyEqual(1.0, 1.005), false},
      {"NearlyEqual -0.0049", NearlyEqual(0.0, -0.0049), true},
      {"Within 10.5 of 10 +- 0.5", IsWithinTolerance(10, 10.5, 0.5), false},
      {"Within 9.5 of 10 +- 0.5", IsWithinTolerance(10, 9.5, 0.5), false},
      {"Within 10.49 of 10 +- 0.5", IsWithinTolerance(10, 10.49, 0.5), true},
      {"Within 9.51 of 10 +- 0.5", IsWithinTolerance(10, 9.51, 0.5), true},
      {"Within, tolerance 0", IsWithinTolerance(10, 10, 0), false},
      {"Cr within 10.49", IsWithinToleranceCr(10, 10.49, 0.5), true},
      {"One thousandth 11.0", IsWithinOneThousandth(10, 11.0), true},
      {"One thousandth 11.001", IsWithinOneThousandth(10, 11.001), false},
  };
  // The results were worked out when the table was built; this loop only compares them, and a
  // failed row is reported by its label without stopping the others.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  EXPECT_EQ(LargerOf(2.0, 3.0), 3.0);
  // Compares by signed value, not by size: -1 is larger than -2.
  EXPECT_EQ(LargerOf(-1.0, -2.0), -1.0);
  EXPECT_EQ(LargerOfInts(4, -7), 4);
  // Equal values: the second, -0.0 here, is the answer.
  EXPECT_TRUE(std::signbit(LargerOf(0.0, -0.0)));
}

// A clear distance of 184 worked from the model's numbers, and 184 with the rounding of a model turned and moved.
TEST(CrCompare, MeasuredLengthsKeepTheirSideOfABoundAndTheirWholeSize) {
  // 306.6 and 101.6 have no exact binary form, so gap may land a hair off 184, where a bare cast
  // could give 183. The 3e-9 shifts are far inside the 1e-6 band of kRoundingLength.
  const double below6000 = 6000.0 - 3e-9, above6000 = 6000.0 + 3e-9, gap = 306.6 - 101.6 - 21.0;
  struct Case {
    const char* what;
    bool got, expected;
  } cases[] = {
      {"6000 + rounding beyond 6000", BeyondRounding(above6000, 6000.0), false},
      {"6000 beyond 6000 - rounding", BeyondRounding(6000.0, below6000), false},
      {"6000.001 beyond 6000", BeyondRounding(6000.001, 6000.0), true},
      {"5999.999 beyond 6000", BeyondRounding(5999.999, 6000.0), false},
      // A tie's origin at the purlin's centre, z 0 in one run and -0.001 um in the turned copy: "0 or more".
      {"-1e-9 is 0 or more", OnOrBeyond(-1e-9, 0.0), true},
      {"-0.9e-6 is 0 or more", OnOrBeyond(-0.9e-6, 0.0), true},
      {"-1.1e-6 is 0 or more", OnOrBeyond(-1.1e-6, 0.0), false},
      {"-0.001 is below 0", ClearlyBelow(-0.001, 0.0), true},
      {"-1e-9 is below 0", ClearlyBelow(-1e-9, 0.0), false},
      {"+1e-9 is below 0", ClearlyBelow(1e-9, 0.0), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  // Tests SideOfBoundary directly: 1e-7 is a tenth of the band and counts as on the boundary,
  // while 2e-6 is twice the band and falls outside. The last row checks that a negative boundary
  // is judged by signed value, so -6000.01 is below -6000.
  const struct {
    double value, boundary;
    int side;
  } sides[] = {{0.0, 0.0, 0}, {1e-7, 0.0, 0}, {-1e-7, 0.0, 0}, {2e-6, 0.0, 1}, {-2e-6, 0.0, -1},
               {6000.0 + 3e-9, 6000.0, 0}, {6000.01, 6000.0, 1}, {-6000.01, -6000.0, -1}};
  for (const auto& c : sides) EXPECT_EQ(SideOfBoundary(c.value, c.boundary), c.side) << c.value << " against " << c.boundary;
  EXPECT_EQ(WholeMeasured(gap), 184);
  EXPECT_EQ(WholeMeasured(184.0 - 3e-9), 184);
  EXPECT_EQ(WholeMeasured(184.0 + 3e-9), 184);
  // 184.999 and 183.999 fall 0.001 short of a whole number, a thousand times the rounding length,
  // so they are cut down and not raised.
  EXPECT_EQ(WholeMeasured(184.999), 184);
  EXPECT_EQ(WholeMeasured(183.999), 183);
  // The nudge must take the sign of the length: adding it here instead of subtracting would give
  // -183.
  EXPECT_EQ(WholeMeasured(-184.0 + 3e-9), -184);
  // Cut toward zero, not rounded down to -1.
  EXPECT_EQ(WholeMeasured(-0.5), 0);
}

TEST(CrCompare, UnsetSleeveSizesAreFilledAndSetOnesKept) {
  double first = QZ_DEFAULT_DOUBLE, second = QZ_DEFAULT_DOUBLE;
  FillUnsetSleeveSizes(40, 25, &first, &second);
  EXPECT_EQ(first, 2 * (40 + 25) + 2);
  EXPECT_EQ(second, 40 + 25);
  // The 0 shows that a zero size counts as set; a test for zero instead of the marker would
  // overwrite it with 65.
  first = 7, second = 0;
  FillUnsetSleeveSizes(40, 25, &first, &second);
  EXPECT_EQ(first, 7);
  EXPECT_EQ(second, 0);
  // Nothing is compared here; the check is that two null pointers are passed over without being
  // written through.
  FillUnsetSleeveSizes(1, 2, nullptr, nullptr);
}

// The given value 7.5 differs from both the computed 9 and the default 0, so a type that takes the
// wrong branch shows up. Types 15, 1 and 0 stand for those the switch does not list.
TEST(CrCompare, OffsetForEachProfileType) {
  qz_profile_data_s profile{};
  profile.dims[1] = 62;  // byte 24
  profile.dims[2] = 80;  // byte 32
  struct Case {
    int type;
    double expected;
  } cases[] = {{11, 9.0}, {13, 9.0}, {14, 9.0}, {2, 7.5}, {12, 7.5}, {15, 0.0}, {1, 0.0}, {0, 0.0}};
  for (const Case& c : cases) EXPECT_EQ(OffsetForProfileType(c.type, profile, 7.5), c.expected) << c.type;
}

}  // namespace
