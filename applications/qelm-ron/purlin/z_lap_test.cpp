// A Z on Z purlins: the turn about its line and the set-off of a same-depth lap, worked from the sections'
// heights and thicknesses.
#include "applications/qelm-ron/purlin/z_lap.h"

#include <gtest/gtest.h>

#include "applications/qelm-ron/common/position_codes.h"

namespace z_lap_test {

// A catalogue section as the turn and set-off read it: type, height and thickness.
qz_profile_data_s SleeveSection(int type, double height, double thickness) {
  qz_profile_data_s p{};
  p.type = type;
  p.dims[0] = height;
  p.dims[2] = thickness;
  return p;
}

// A Z sleeve of its Z purlins' own depth is set off the purlin's thickness up and across (to the side the purlin's
// wider flange points); in the plane of an upside-down purlin (its y the purlin's -y) both signs turn. A deeper
// sleeve, a lipped C or a Z sleeve on a C keeps the table's offsets.
TEST(SameDepthZLapSetOff, TheThicknessUpAndAcrossOnlyForASameDepthZLap) {
  const qz_profile_data_s z17516 = SleeveSection(15, 175, 1.6), z26520 = SleeveSection(15, 265, 2.0),
                          z14514 = SleeveSection(15, 145, 1.4), z20016 = SleeveSection(15, 200, 1.6),
                          z20520 = SleeveSection(15, 205, 2.0), b17516 = SleeveSection(16, 175, 1.6);
  struct Case {
    const char* what;
    qz_profile_data_s sleeve, purlin;
    int sign;
    double inPlane, depth;
  } cases[] = {
      {"Z17516 lapping Z17516", z17516, z17516, 1, -1.6, 1.6},
      {"Z17516 lapping an upside-down Z17516", z17516, z17516, -1, 1.6, -1.6},
      {"Z26520 lapping Z26520", z26520, z26520, 1, -2.0, 2.0},
      {"Z14514 lapping Z14514", z14514, z14514, 1, -1.4, 1.4},
      {"Z20520 embracing Z20016", z20520, z20016, 1, 0.0, 0.0},
      {"lipped C in lipped C", b17516, b17516, 1, 0.0, 0.0},
      {"Z17516 on a lipped C of its depth", z17516, b17516, 1, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    const SleeveSetOff got = SameDepthZLapSetOff(c.sleeve, c.purlin, c.sign);
    EXPECT_DOUBLE_EQ(got.inPlane, c.inPlane) << c.what;
    EXPECT_DOUBLE_EQ(got.depth, c.depth) << c.what;
  }
}

// A Z on a Z takes its own turn whatever the caller's code for other pairs (the sleeve joint's "HI" or "VO" by
// sleeve type, the purlin cleat joint's "VO"): nesting as the purlin stands, lapping turned over, both codes
// swapping in the plane of an upside-down purlin. Any other pair keeps the caller's code.
TEST(ZSleeveRotationCode, AZOnAZTakesItsOwnTurnAnyOtherPairTheCallers) {
  const qz_profile_data_s z26520 = SleeveSection(15, 265, 2.0), z20520 = SleeveSection(15, 205, 2.0),
                          z20016 = SleeveSection(15, 200, 1.6), b30025 = SleeveSection(16, 300, 2.5);
  struct Case {
    const char* what;
    qz_profile_data_s sleeve, purlin;
    int sign, other, code;
  } cases[] = {
      {"Z26520 lapping Z26520", z26520, z26520, 1, kRotationVO, kRotationHI},
      {"Z26520 lapping an upside-down Z26520", z26520, z26520, -1, kRotationVO, kRotationVO},
      {"Z20520 embracing Z20016", z20520, z20016, 1, kRotationHI, kRotationVO},
      {"Z20520 embracing an upside-down Z20016", z20520, z20016, -1, kRotationVO, kRotationHI},
      {"lipped C in lipped C", b30025, b30025, 1, kRotationVO, kRotationVO},
      {"lipped C in lipped C, the other code", b30025, b30025, 1, kRotationHI, kRotationHI},
      {"Z on a lipped C", z26520, b30025, 1, kRotationVO, kRotationVO},
  };
  for (const Case& c : cases) EXPECT_EQ(ZSleeveRotationCode(c.sleeve, c.purlin, c.sign, c.other), c.code) << c.what;
}

}  // namespace z_lap_test
