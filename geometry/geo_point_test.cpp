// The point value class and the four-point coordinate system.
#include "geometry/geo_coord_sys.h"
#include "geometry/geo_point.h"
#include "geometry/geo_transform.h"

#include <cstring>
#include <type_traits>

#include <gtest/gtest.h>

#include "geometry/geo_checks_for_tests.h"

namespace {

// The record crosses the host link inside other records: its layout is fixed.
TEST(GeoPoint, RecordLayout) {
  EXPECT_EQ(sizeof(geo_point_s), 24u);
  EXPECT_TRUE(std::is_standard_layout<geo_point_s>::value);
  EXPECT_TRUE(std::is_trivially_copyable<geo_point_s>::value);
  EXPECT_EQ(offsetof(geo_point_s, x), 0u);
  EXPECT_EQ(offsetof(geo_point_s, y), 8u);
  EXPECT_EQ(offsetof(geo_point_s, z), 16u);
  // Copying raw doubles into the object is allowed because the type is trivially copyable, and it
  // gives the right members only while x, y, z lie in this order without padding.
  const double raw[3] = {1.5, -2.5, 3.25};
  geo_point_s p;
  std::memcpy(&p, raw, sizeof p);
  ExpectPoint(p, 1.5, -2.5, 3.25, 0);
}

TEST(GeoPoint, ConstructionAndArithmetic) {
  ExpectPoint(geo_point_s(), 0, 0, 0, 0);
  geo_point_s a(1, 2, 3), b(4, 5, 6);
  ExpectPoint(a + b, 5, 7, 9);
  ExpectPoint(b - a, 3, 3, 3);
  ExpectPoint(2.0 * a, 2, 4, 6);
  ExpectPoint(a * 3.0, 3, 6, 9);
  // Worked out: (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3). Exchanging the operands would
  // flip all three signs.
  ExpectPoint(a.CrossProduct(b), -3, 6, -3);
  EXPECT_DOUBLE_EQ(geo_point_s(3, 4, 12).Length(), 13.0);
  geo_point_s c = a;
  // Swap changes both objects and returns the one it was called on, so calls can be chained.
  EXPECT_EQ(&c.Swap(b), &c);
  ExpectPoint(c, 4, 5, 6);
  ExpectPoint(b, 1, 2, 3);
  c.set_x(7);
  c.set_y(8);
  c.set_z(9);
  ExpectPoint(c, 7, 8, 9, 0);
}

TEST(GeoPoint, EqualityTolerance) {
  struct Case {
    geo_point_s b;
    bool equal;
  };
  // Equality goes by distance, not by component: three differences of 0.006 make about 0.0104 and
  // are unequal, though each alone is below 0.01. A distance of exactly 0.01 still counts as
  // equal.
  const Case cases[] = {{{0.01, 0, 0}, true}, {{0.0101, 0, 0}, false}, {{0, 0, 0}, true}, {{0.006, 0.006, 0.006}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(geo_point_s(0, 0, 0) == c.b, c.equal) << c.b.x;
    EXPECT_EQ(geo_point_s(0, 0, 0) != c.b, !c.equal) << c.b.x;
  }
}

TEST(GeoPoint, SetLengthAndUnit) {
  geo_point_s p(3, 4, 0);
  // The length 5 is scaled by 100 and the new length is returned.
  EXPECT_EQ(p.SetLength(500, 0.01), 500.0);
  ExpectPoint(p, 300, 400, 0);
  geo_point_s q(0.001, 0, 0);
  // A vector shorter than the minimum stays as it is and its old length is returned, so comparing
  // the result with the requested length tells a caller whether scaling took place.
  EXPECT_EQ(q.SetLength(500, 0.01), 0.001);
  ExpectPoint(q, 0.001, 0, 0, 0);
  geo_point_s zero;
  EXPECT_EQ(zero.SetLength(500, 0), 0.0);  // a zero vector is never divided
  ExpectPoint(zero, 0, 0, 0, 0);
  // Unit also leaves a very short vector alone, so its result has length 1 only when the input was
  // long enough.
  ExpectPoint(geo_point_s(0, 0, 0.005).Unit(), 0, 0, 0.005, 0);
  ExpectPoint(geo_point_s(0, 0, 5).Unit(), 0, 0, 1);
}

TEST(GeoCoordSys, UpdateWithAndWithoutFlag) {
  const geo_point_s o(0, 0, 0), x(10, 0, 0), y(5, 7, 0);
  // With the flag set, z is x cross y, (0, 0, 70), stretched to 1000, and y is rebuilt square to x
  // and z at length 1000. The given x keeps its length of 10.
  geometry::CoordSys_s with(o, x, y, 1);
  ExpectPoint(with.zpoint, 0, 0, 1000);
  ExpectPoint(with.ypoint, 0, 1000, 0);
  ExpectPoint(with.xpoint, 10, 0, 0);
  geometry::CoordSys_s without(o, x, y, 0);
  ExpectPoint(without.ypoint, 5, 7, 0);
  ExpectPoint(without.zpoint, 0, 0, 1000);
  // Only the lowest byte of the flag counts.
  geometry::CoordSys_s high(o, x, y, 0x100);
  ExpectPoint(high.ypoint, 5, 7, 0);
  ExpectPoint(with.XDirection(), 10, 0, 0);
  ExpectPoint(without.YDirection(), 5, 7, 0);
  // Degenerate: x and y on one line leave a short z direction unscaled.
  geometry::CoordSys_s flat(o, x, geo_point_s(20, 0, 0), 1);
  // The cross product of (10, 0, 0) and (20, 0, 0) is zero, so there is nothing to stretch and
  // zpoint falls on the origin.
  ExpectPoint(flat.zpoint, 0, 0, 0);
}

TEST(GeoCoordSys, MatrixFromDirection) {
  geometry::CoordSys_s cs(geo_point_s(10, 0, 0), geo_point_s(20, 0, 0), geo_point_s(10, 10, 0), 0);
  geo_matrix_s m;
  ASSERT_TRUE(geo_matrix_to_local_of_direction(cs, geo_point_s(20, 0, 0), geo_point_s(0, 0, 3), &m));
  // The point is 5 along global z from the system origin (10, 0, 0). The direction (0, 0, 3)
  // becomes local y, giving (0, 5, 0); its length of 3 does not scale the result.
  geo_point_s p(10, 0, 5), q;
  geo_transform_point(&q, &p, &m);
  ExpectPoint(q, 0, 5, 0);
  // A direction along x adds nothing to the x axis already given, so no plane is fixed and the
  // call must report failure.
  EXPECT_FALSE(geo_matrix_to_local_of_direction(cs, geo_point_s(20, 0, 0), geo_point_s(7, 0, 0), &m));
}

// Hands out whatever record the test has placed in rec, for the current and the base
// transformation alike; setting the base is ignored.
class FixedCallback : public geometry::GlobalTransformationCallback {
 public:
  geo_transformation_record_s* GetTransformation(geo_transformation_record_s* r) override {
    *r = rec;
    return r;
  }
  int SetTransformation(const geo_transformation_record_s* r) override {
    rec = *r;
    return 1;
  }
  geo_transformation_record_s* GetBaseTransformation(geo_transformation_record_s* r) override {
    *r = rec;
    return r;
  }
  void SetBaseTransformation(const geo_transformation_record_s*) override {}
  int GetTag() override { return 0; }
  geo_transformation_record_s rec{};
};

TEST(GeoCoordSys, CurrentSystemOfTheCallback) {
  FixedCallback* cb = new FixedCallback;
  // Local x along global y, origin (1, 2, 3).
  const double cols[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 3};
  std::memcpy(cb->rec.to_global.m, cols, sizeof cols);
  geometry::GlobalTransformationCallback* p = cb;
  // The swap installs the new object and leaves the former one in p, which the caller then owns.
  // Deleting it is harmless when there was none, because deleting null does nothing.
  geo_swap_global_transformation_callback(&p);
  delete p;
  geometry::CoordSys_s cs;
  geo_current_coord_system(&cs);
  ExpectPoint(cs.origin, 1, 2, 3);
  ExpectPoint(cs.xpoint, 1, 1002, 3);
  ExpectPoint(cs.ypoint, -999, 2, 3);
  ExpectPoint(cs.zpoint, 1, 2, 1003);
  // Swapping in null takes the test's callback out again, so it can be deleted and does not stay
  // installed for later tests. Without a callback, asking for the current system throws.
  p = nullptr;
  geo_swap_global_transformation_callback(&p);
  delete p;
  EXPECT_THROW(geo_current_coord_system(&cs), std::logic_error);
}

}  // namespace
