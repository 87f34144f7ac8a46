// The work plane saved into the host's record and made current again from it: exactly the plane that was
// current, as often as the record is handed back, with nothing kept between; a record not saved is refused.
#include "hostsim/work_plane.h"

#include <gtest/gtest.h>

#include <cstring>

namespace hostsim {
namespace {

void expect_same(const WorkPlane& a, const WorkPlane& b) {
  const Vec probes[] = {{0, 0, 0}, {1234.5, -77.25, 3300}, {-1e5, 2e4, 1}};
  for (const Vec& p : probes) {
    const Vec la = a.to_local(p), lb = b.to_local(p), ga = a.to_global(p), gb = b.to_global(p);
    EXPECT_EQ(std::memcmp(&la, &lb, sizeof la), 0);
    EXPECT_EQ(std::memcmp(&ga, &gb, sizeof ga), 0);
  }
  const Vec axes_a[] = {a.origin(), a.x_axis(), a.y_axis(), a.z_axis()};
  const Vec axes_b[] = {b.origin(), b.x_axis(), b.y_axis(), b.z_axis()};
  EXPECT_EQ(std::memcmp(axes_a, axes_b, sizeof axes_a), 0);
}

TEST(WorkPlane, ASavedPlaneComesBackExactlyFromItsRecordAsOftenAsItIsHandedBack) {
  WorkPlane plane;
  ASSERT_TRUE(plane.set_from_global({100, 200, 300}, {100.7, 200.3, 300.1}, {99, 201, 300.2}));
  const WorkPlane saved_state = plane;
  unsigned char record[WorkPlane::kSavedSize], global[WorkPlane::kSavedSize];
  EXPECT_EQ(plane.save(record), 1);
  plane.set_global();
  EXPECT_EQ(plane.save(global), 2);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(plane.set_from_global({5, 5, 5}, {6, 5, 5}, {5, 5, 6}));
    ASSERT_TRUE(plane.restore(record)) << round;
    expect_same(plane, saved_state);
  }
  ASSERT_TRUE(plane.restore(global));
  expect_same(plane, WorkPlane());
  // A record the host did not fill, or one from a handle not handed out yet, changes nothing.
  unsigned char other[WorkPlane::kSavedSize] = {1};
  EXPECT_FALSE(plane.restore(other));
  std::memcpy(other, record, sizeof other);
  other[0] = 9;
  EXPECT_FALSE(plane.restore(other));
  expect_same(plane, WorkPlane());
}

}  // namespace
}  // namespace hostsim
