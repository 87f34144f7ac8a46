// The rules of a rail's end cleats: types by the cleat's axes, the codes of
// pairs of types, the facing test, clearances within 1.01, the meeting point
// of two lines and the short cleat names.
#include "applications/qelm-ron/transfer/cleat_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(CleatGeometry, TypeByTheDirectionOfTheCleatsAxis) {
  const struct {
    geo_point_s x, y;  // x point and y point, origin at 0
    int failed, type;
  } cases[] = {
      {{0, 150, 0}, {-1000, 0, 0}, 0, 1},     // along the rail's y, y level
      {{0, 0, 150}, {-1000, 0, 0}, 0, 2},     // along its z
      {{150, 0, 0}, {0, 1000, 0}, 0, 3},      // along its x, y across
      {{0, 150, 150}, {-1000, 0, 0}, 1, 2},   // a slant
      {{0, 150, 0}, {0, 0, 1000}, 1, 1},      // y not level
      {{150, 0, 0}, {1000, 0, 0}, 1, 3},      // type 3 whose y runs along x
      {{0, 150.5, 1.0}, {-1000, 0.5, 1.0}, 0, 1},  // within 1.01
  };
  for (const auto& c : cases) {
    int type = 0;
    EXPECT_EQ(CleatTypeOf({0, 0, 0}, c.x, c.y, &type), c.failed) << c.x.x << "," << c.x.y << "," << c.x.z;
    if (!c.failed) {
      EXPECT_EQ(type, c.type);
    }
  }
}

TEST(CleatGeometry, PairCodes) {
  const int codes[4][4] = {{0, 0, 0, 0}, {0, 1, 2, 3}, {0, 2, 0, 0}, {0, 3, 0, 0}};
  for (int a = 1; a <= 3; ++a)
    for (int b = 1; b <= 3; ++b) EXPECT_EQ(CleatPairCode(a, b), codes[a][b]) << a << "," << b;
}

TEST(CleatGeometry, Facing) {
  const geo_point_s o{0, 0, 0};
  EXPECT_FALSE(CleatFacingFails(o, {0, 150, 0}, {-1000, 0, 0}, 1, '+'));  // normal +z
  EXPECT_TRUE(CleatFacingFails(o, {0, 150, 0}, {1000, 0, 0}, 1, '+'));    // normal -z
  EXPECT_FALSE(CleatFacingFails(o, {0, 0, 150}, {1000, 0, 0}, 2, '+'));   // normal +y
  EXPECT_TRUE(CleatFacingFails(o, {0, 0, 150}, {-1000, 0, 0}, 2, '-'));
  EXPECT_FALSE(CleatFacingFails(o, {150, 0, 0}, {0, 1000, 0}, 3, '+'));   // normal +z
  EXPECT_TRUE(CleatFacingFails(o, {150, 0, 0}, {0, 1000, 0}, 3, '-'));    // '-' wants it not up
  EXPECT_FALSE(CleatFacingFails(o, {150, 0, 0}, {0, -1000, 0}, 3, '-'));
}

TEST(CleatGeometry, ClearanceWithinOnePointZeroOne) {
  EXPECT_EQ(ClearanceOutside(32 + 8.0, 40, 50), 0);  // 32 with the allowance of 8 passes as 40
  EXPECT_EQ(ClearanceOutside(45 + 8.0, 40, 50), 1);  // 45 fails with the allowance
  EXPECT_EQ(ClearanceOutside(45, 40, 50), 1);        // and without it
  EXPECT_EQ(ClearanceOutside(51.0, 40, 50), 0);
  EXPECT_EQ(ClearanceOutside(51.02, 40, 50), 1);
}

TEST(CleatGeometry, PointsInTheCleatsSystemAndMeetingLines) {
  const geo_point_s p = InSystem({0, -55, 0}, {10, -55, 0}, {10, 95, 0}, {-990, -55, 0});
  EXPECT_NEAR(p.x, 0, 1e-9);
  EXPECT_NEAR(p.y, 10, 1e-9);
  EXPECT_NEAR(p.z, 0, 1e-9);
  geo_point_s at{};
  ASSERT_TRUE(MeetInPlane({55, 10, 0}, {55, -2990, 0}, {0, -50, 0}, {150, -50, 0}, &at));
  EXPECT_NEAR(at.x, 55, 1e-9);
  EXPECT_NEAR(at.y, -50, 1e-9);
  EXPECT_FALSE(MeetInPlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 1, 0}, &at));
}

TEST(CleatGeometry, ShortNames) {
  EXPECT_EQ(ShortCleatName("TRN-DJX-100"), "DJ100");
  EXPECT_EQ(ShortCleatName("TRN-DJX-"), "DJX-");  // no more than the prefix: only "TRN-" goes
  EXPECT_EQ(ShortCleatName("TRN-KIJ"), "KIJ");
  EXPECT_EQ(ShortCleatName("TRN-"), "TRN-");
  EXPECT_EQ(ShortCleatName("QELM-RON-FN235"), "QELM-RON-FN235");
  EXPECT_EQ(ShortCleatName(std::string(60, 'A').c_str()).size(), 49u);
}

}  // namespace
