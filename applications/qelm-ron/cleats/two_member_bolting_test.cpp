// The pure steps of the two-member bolt rows: the plate default, the trim of
// the row split to a requested total and one member's rows down a clear height.
#include "applications/qelm-ron/cleats/two_member_bolting.h"

#include <gtest/gtest.h>

namespace {

qz_screw_parameters_s Unset() {
  qz_screw_parameters_s b;
  qz_initialize_screw_parameters(&b);
  return b;
}

TEST(TwoMemberBolting, PlateThicknessDefaultsByWidth) {
  qz_profile_data_s p{};
  p.dims[1] = 199.9;
  EXPECT_EQ(DefaultEightOrTen(p, QZ_DEFAULT_DOUBLE), 8.0);
  p.dims[1] = 200.0;
  EXPECT_EQ(DefaultEightOrTen(p, QZ_DEFAULT_DOUBLE), 10.0);
  EXPECT_EQ(DefaultEightOrTen(p, 6.0), 6.0);
}

TEST(TwoMemberBolting, TrimRowsToTotal) {
  struct Case {
    int requested, u, r, l, total;
  } cases[] = {
      {QZ_DEFAULT, 2, 3, 1, 6},  // nothing asked: as split
      {1, 1, 0, 0, 1},           // within the upper rows
      {4, 2, 2, 0, 4},           // within the common rows
      {5, 2, 3, 0, 5},           // exactly upper + common
      {6, 2, 3, 1, 6},           // the total
      {8, 2, 3, 3, 8},           // two more below, from R's spacings after the sixth
  };
  for (const Case& c : cases) {
    qz_screw_parameters_s R = Unset(), U = Unset(), L = Unset();
    U.ints[1] = 2;
    R.ints[1] = 3;
    L.ints[1] = 1;
    for (int i = 1; i <= 10; ++i) R.lb[i] = 10.0 * i;
    L.lb[1] = 5.0;
    EXPECT_EQ(TrimRowsToTotal(&R, &U, &L, c.requested), c.total) << c.requested;
    EXPECT_EQ(U.ints[1], c.u) << c.requested;
    EXPECT_EQ(R.ints[1], c.r) << c.requested;
    EXPECT_EQ(L.ints[1], c.l) << c.requested;
    if (c.requested == 8) {
      EXPECT_EQ(L.lb[1], 5.0);
      EXPECT_EQ(L.lb[2], 70.0);
      EXPECT_EQ(L.lb[3], 80.0);
    }
  }
}

TEST(TwoMemberBolting, SingleSideRowsOfAThreeHundredClearHeight) {
  // Nothing set: end offset 40, top edge 50, first offset 90; the line 0.6 x 300 = 180 long (from 275), rows of
  // 70 while 180 - 40 - the spacings stays above 40.1: 140 - 70 = 70 yes, 140 - 140 = 0 no: two rows.
  // Bottom edge 300 - 50 - 80 - 70 = 100, zone 300 - 50 - 100 = 150, end 150 - 70 - 40 = 40.
  qz_screw_parameters_s b = Unset();
  for (int i = 1; i <= 14; ++i) b.lb[i] = 70.0;
  double p = QZ_DEFAULT_DOUBLE, q = QZ_DEFAULT_DOUBLE, r = QZ_DEFAULT_DOUBLE;
  PlanSingleSideRows(&b, &p, &q, 0.0, 300.0, &r);
  EXPECT_EQ(b.ints[1], 2);
  EXPECT_EQ(b.doubles[6], 90.0);
  EXPECT_EQ(b.rb[1], 40.0);
  EXPECT_EQ(b.rb[2], 40.0);
  EXPECT_EQ(p, 50.0);
  EXPECT_EQ(q, 100.0);
  EXPECT_EQ(r, 150.0);
  // Below 275 the line is 0.55 x H: 250 gives 135, room for one row only (135 - 40 - 70 = 25).
  b = Unset();
  for (int i = 1; i <= 14; ++i) b.lb[i] = 70.0;
  p = q = r = QZ_DEFAULT_DOUBLE;
  PlanSingleSideRows(&b, &p, &q, 0.0, 250.0, &r);
  EXPECT_EQ(b.ints[1], 1);
}

}  // namespace
