// The pure steps of the two-member bolt rows: the plate default, the trim of
// the row split to a requested total and one member's rows down a clear height;
// and the end plate's profile name in served calls of the linked test host
// (testdata/models/two_member_support.json; the host's plate prefix "PL", so
// flat bars are "FL").
#include "applications/qelm-ron/cleats/two_member_bolting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "applications/qelm-ron/common/sample_model_for_tests.h"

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
  // A tall zone (H 5000, both edges 50) runs out of the 14 defaulted spacings: 15 rows, not a row beyond an
  // unset spacing. End offset 5000 - 100 - 40 - 14 x 70 = 3880.
  b = Unset();
  for (int i = 1; i <= 14; ++i) b.lb[i] = 70.0;
  p = q = 50.0;
  r = QZ_DEFAULT_DOUBLE;
  PlanSingleSideRows(&b, &p, &q, 0.0, 5000.0, &r);
  EXPECT_EQ(b.ints[1], 15);
  EXPECT_EQ(b.rb[2], 3880.0);
  EXPECT_EQ(r, 4900.0);
}

// The end plate of one bolt record (rows across, first spacing across,
// diameter, edge distances) with gap 20 and the plate thickness, in a model
// of the given units: "<name> <length> <second edge>".
std::string EndPlate(bool imperial, int across, double spacing, double diameter, double edge1, double edge2,
                     double thickness) {
  cr_test::SampleHost host("two_member_support.json");
  host.creation.imperial = imperial;
  const qz_test::LinkRun run = host.run([&] {
    qz_screw_parameters_s b = Unset();
    qz_joint_parameters_s p;
    qz_initialize_joint_parameters(&p);
    b.ints[0] = across;
    b.lw[1] = spacing;
    b.doubles[0] = diameter;
    b.rw[1] = edge1;
    b.rw[2] = edge2;
    p.doubles[(208 - 168) / 8] = 20.0;
    p.doubles[(392 - 168) / 8] = thickness;
    char name[80] = {};
    MakeEndPlateProfileName(&b, &p, name);
    std::printf("plate=%s %.3f %.3f\n", name, p.doubles[(488 - 168) / 8], b.rw[2]);
    return 1;
  });
  EXPECT_TRUE(run.replied) << run.output;
  return qz_test::value_of(run.output, "plate");
}

TEST(TwoMemberBolting, EndPlateLengthAndName) {
  // Second edge given: L = 60 + 40 across two rows, length 100 + 45, the flat prefix and whole millimetres, or
  // three decimals in an imperial model.
  EXPECT_EQ(EndPlate(false, 2, 60, 16, 40, 45, 10), "FL10*145 145.000 45.000");
  EXPECT_EQ(EndPlate(true, 2, 60, 16, 40, 45, 6.35), "FL6.350*145.000 145.000 45.000");
  // Not given: one row, first edge ceil((20 + 40) / 5) x 5 = 60 = L. d 16: 100 - 60 >= 32, 100, a standard width
  // of 6 (FLTPROPS.inp line 3); d 24: 48 > 40 but 48 <= 90, 150, not one; d 50: L + 60 = 120, not one.
  EXPECT_EQ(EndPlate(false, QZ_DEFAULT, QZ_DEFAULT_DOUBLE, 16, QZ_DEFAULT_DOUBLE, QZ_DEFAULT_DOUBLE, 6),
            "FLT6*100 100.000 40.000");
  EXPECT_EQ(EndPlate(false, QZ_DEFAULT, QZ_DEFAULT_DOUBLE, 24, QZ_DEFAULT_DOUBLE, QZ_DEFAULT_DOUBLE, 6),
            "PLT6*150 150.000 90.000");
  EXPECT_EQ(EndPlate(false, QZ_DEFAULT, QZ_DEFAULT_DOUBLE, 50, QZ_DEFAULT_DOUBLE, QZ_DEFAULT_DOUBLE, 6),
            "PLT6*120 120.000 60.000");
}

}  // namespace
