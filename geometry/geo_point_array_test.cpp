// Growable point lists, comparisons and reductions.
#include "geometry/geo_point_array.h"

#include <gtest/gtest.h>

#include "tools/interface/tool_memory.h"

namespace {

// Checks the point list functions on small inputs with worked results and on one list long enough
// to be enlarged twice. The tests that build a list begin with count 0 and a null array and
// release it through geo_point_array_free. Comparison, reduction and angle checks use plain local
// arrays, because those functions only read their input points.
TEST(GeoPointArray, GrowsInBlocksOfAThousand) {
  int count = 0;
  geo_point_s* arr = nullptr;
  // 2500 appends pass counts 999 and 1999, the two points at which the array is enlarged.
  for (int i = 0; i < 2500; ++i) {
    geo_point_s p(i, -i, 2 * i);
    ASSERT_EQ(geo_point_array_add(&p, &count, &arr), i + 1);
  }
  // Every point kept its place through the enlargements (run under ASan this
  // also shows that no write goes past the room that was allocated).
  for (int i = 0; i < 2500; ++i) {
    EXPECT_EQ(arr[i].x, i);
    EXPECT_EQ(arr[i].z, 2 * i);
  }
  EXPECT_EQ(geo_point_array_free(&count, &arr), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(arr, nullptr);
  EXPECT_EQ(geo_point_array_free(&count, nullptr), 0);
}

TEST(GeoPointArray, NullArgumentsAndAddMany) {
  int count = 0;
  geo_point_s* arr = nullptr;
  geo_point_s p(1, 2, 3);
  EXPECT_EQ(geo_point_array_add(&p, nullptr, &arr), 0);
  EXPECT_EQ(geo_point_array_add(nullptr, &count, &arr), 0);
  // The 0 here and in the call before is the unchanged count, not an error code; a list of 3
  // points would give 3.
  EXPECT_EQ(geo_point_array_add(&p, &count, nullptr), 0);
  const geo_point_s many[3] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  EXPECT_EQ(geo_point_array_add_many(3, many, &count, &arr), 3);
  EXPECT_EQ(geo_point_array_add_many(3, many, nullptr, &arr), 0);
  EXPECT_EQ(arr[2].x, 3.0);
  // A count that claims points without an array starts a new list.
  int bogus = 5000;
  geo_point_s* none = nullptr;
  // The result 1 shows that 5000 was dropped before the write. Used as an index, it would land far
  // beyond the new block of 1000 points.
  EXPECT_EQ(geo_point_array_add(&p, &bogus, &none), 1);
  geo_point_array_free(&bogus, &none);
  geo_point_array_free(&count, &arr);
}

TEST(GeoPointArray, Delete) {
  int count = 0;
  geo_point_s* arr = nullptr;
  geo_point_s p(7, 8, 9);
  geo_point_array_add(&p, &count, &arr);
  // Index 1 equals the count, the first position outside the list.
  EXPECT_EQ(geo_point_array_delete(&count, arr, 1), 0);
  EXPECT_EQ(geo_point_array_delete(&count, arr, -1), 0);
  EXPECT_EQ(geo_point_array_delete(&count, arr, 0), 1);
  EXPECT_EQ(count, 0);
  // Deleting the last point leaves the array allocated, so slot 0 can still be read and shows the
  // zero fill.
  EXPECT_EQ(arr[0].x, 0.0);
  EXPECT_EQ(arr[0].z, 0.0);
  const geo_point_s three[3] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  // Appends to an empty list that still has its array, which takes the reallocating branch instead
  // of the null one.
  geo_point_array_add_many(3, three, &count, &arr);
  EXPECT_EQ(geo_point_array_delete(&count, arr, 0), 1);
  EXPECT_EQ(arr[0].x, 2.0);
  EXPECT_EQ(arr[1].x, 3.0);
  EXPECT_EQ(arr[2].x, 0.0);
  EXPECT_EQ(geo_point_array_delete(nullptr, arr, 0), 0);
  geo_point_array_free(&count, &arr);
}

TEST(GeoPointArray, CompareExtremeWithinAngles) {
  const geo_point_s a(0, 0, 0), b(0.05, 0, 0);
  EXPECT_EQ(geo_point_array_compare(1, &a, 1, &b, 0.1), 0);
  EXPECT_EQ(geo_point_array_compare(1, &a, 1, &b, 0.01), -1);
  EXPECT_EQ(geo_point_array_compare(1, &b, 1, &a, 0.01), 1);
  // The count difference 3 - 1 returns before a point is read, so the single point a is not
  // overrun.
  EXPECT_EQ(geo_point_array_compare(3, &a, 1, &b, 0.01), 2);
  EXPECT_EQ(geo_point_array_compare(1, nullptr, 1, &b, 0.01), -1);
  EXPECT_EQ(geo_point_array_compare(1, nullptr, 1, nullptr, 0.01), 0);
  EXPECT_EQ(geo_point_array_compare(1, &a, 1, nullptr, 0.01), 1);

  const geo_point_s pts[3] = {{1, 5, -3}, {4, -2, 0}, {-2, 3, 9}};
  geo_point_s out(9, 9, 9);
  geo_point_array_extreme(&out, 1, 3, pts);
  // Each coordinate of the minimum (-2, -2, -3) comes from a different point: the result is a
  // corner of the bounding box, not a list member.
  EXPECT_EQ(out.x, -2.0);
  EXPECT_EQ(out.y, -2.0);
  EXPECT_EQ(out.z, -3.0);
  geo_point_array_extreme(&out, 2, 3, pts);
  EXPECT_EQ(out.x, 4.0);
  EXPECT_EQ(out.z, 9.0);
  geo_point_array_extreme(&out, 3, 3, pts);
  // The sums are 3, 6 and 6, each divided by 3.
  EXPECT_EQ(out.x, 1.0);
  EXPECT_EQ(out.y, 2.0);
  EXPECT_EQ(out.z, 2.0);
  EXPECT_EQ(geo_point_array_extreme(&out, 4, 3, pts), &out);
  EXPECT_EQ(out.x, 0.0);
  geo_point_array_extreme(&out, 3, 0, pts);  // no division by zero
  EXPECT_EQ(out.x, 0.0);

  const geo_point_s q(1, 5, -1);
  // q lies exactly 2 from pts[0], so this pins the inclusive limit: 4 <= 4 passes, while 1.99
  // squared is 3.9601 and fails.
  EXPECT_EQ(geo_point_array_any_within(&q, 3, pts, 2.0), 1);
  EXPECT_EQ(geo_point_array_any_within(&q, 3, pts, 1.99), 0);
  EXPECT_EQ(geo_point_array_any_within(&q, 3, nullptr, 5), 0);

  const double down[2] = {0, -1};
  EXPECT_DOUBLE_EQ(geo_vector_angle_xy(1, down), -90.0);
  EXPECT_DOUBLE_EQ(geo_vector_angle_xy(0, down), -3.141592653589793 / 2);
  EXPECT_EQ(geo_vector_angle_xy(1, nullptr), 0.0);
  EXPECT_DOUBLE_EQ(geo_radians_to_degrees(3.141592653589793), 180.0);
}

}  // namespace
