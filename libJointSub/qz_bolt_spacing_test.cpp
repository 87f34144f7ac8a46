// Diameter rule, distance factors and the spacing operations.
#include "libJointSub/qz_bolt_spacing.h"

#include <gtest/gtest.h>

#include <cstring>

#include "libJointSub/qz_joint_run.h"

namespace {

// Checks the diameter rule and the operations built on it, one test per operation. unset_record
// gives a record in which every number is the unset value except the two bolt counts and the
// diameter, so a test can tell a resolved element from one left alone. The fixture puts known
// distance factors in force, the operation changes the record in place, and the expected
// millimetres follow from factor x diameter rounded up to 5. Refused types are checked through the
// text printed to stdout.
qz_screw_parameters_s unset_record(int nw, int nb, double d) {
  qz_screw_parameters_s s;
  std::memset(&s, 0, sizeof s);
  for (int& i : s.ints) i = QZ_DEFAULT;
  for (double& v : s.doubles) v = QZ_DEFAULT_DOUBLE;
  for (double& v : s.lw) v = QZ_DEFAULT_DOUBLE;
  for (double& v : s.lb) v = QZ_DEFAULT_DOUBLE;
  for (double& v : s.rw) v = QZ_DEFAULT_DOUBLE;
  for (double& v : s.rb) v = QZ_DEFAULT_DOUBLE;
  qz_screw_nw(&s) = nw;
  qz_screw_nb(&s) = nb;
  qz_screw_diameter(&s) = d;
  return s;
}

class BoltSpacing : public ::testing::Test {
 protected:
  // The factors are shared state outside the record, so they are set again before each test. In
  // argument order: lw and lb 1.5, rw and rb 2.0, the two extras 3.0.
  void SetUp() override { qz_set_screw_distance_factors(1.5, 1.5, 2.0, 2.0, 3.0, 3.0); }
};

TEST_F(BoltSpacing, DiameterRuleTable) {
  struct Case {
    double value, factor, d, expected;
  } cases[] = {
      {QZ_DEFAULT_DOUBLE, 1.5, 16, 25},  // 24 rounds up to 25
      {QZ_DEFAULT_DOUBLE, 2.0, 16, 35},  // 32 -> 35
      {QZ_DEFAULT_DOUBLE, 2.0, 20, 40},  // exact multiple stays
      {2.5, 1.5, 16, 40},                // multiple of the diameter
      {60, 1.5, 16, 60},                 // millimetres
      {10, 1.5, 16, 10},
      {-2, 1.5, 20, -45},  // negative counts as a multiple
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(qz_screw_rule(c.value, c.factor, c.d), c.expected) << c.value;
}

TEST_F(BoltSpacing, DefaultSpacingResolvesOnlyTheChosenListsUpToTheCount) {
  // Three bolts have two gaps, kept in elements 1 and 2. Element 1 is unset and takes 1.5 x 16 =
  // 24 -> 25; element 2 holds 2.5, a multiple, and gives 40.
  qz_screw_parameters_s s = unset_record(3, 2, 16);
  s.lw[2] = 2.5;
  EXPECT_EQ(qz_screw_default_spacing(0, 0, &s), 1);
  EXPECT_DOUBLE_EQ(s.lw[1], 25);
  EXPECT_DOUBLE_EQ(s.lw[2], 40);
  EXPECT_EQ(s.lw[3], QZ_DEFAULT_DOUBLE);  // beyond nw - 1
  EXPECT_EQ(s.lb[1], QZ_DEFAULT_DOUBLE);  // the b list was not chosen
  testing::internal::CaptureStdout();
  // An unknown list type prints its line but still answers 1, so a caller cannot detect it from
  // the result.
  EXPECT_EQ(qz_screw_default_spacing(0, 7, &s), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "  *** Unknown lw_lb type\n");
}

TEST_F(BoltSpacing, DefaultEdgeDistancesByPositioningType) {
  qz_screw_parameters_s s = unset_record(2, 2, 16);
  EXPECT_EQ(qz_screw_default_edge_distances(1, 2, &s), 1);
  EXPECT_DOUBLE_EQ(s.rw[1], 35);
  EXPECT_DOUBLE_EQ(s.rb[2], 35);
  EXPECT_EQ(qz_screw_w_extra(&s), QZ_DEFAULT_DOUBLE);
  EXPECT_EQ(qz_screw_default_edge_distances(2, 0, &s), 1);
  EXPECT_DOUBLE_EQ(qz_screw_w_extra(&s), 50);  // 3 x 16 = 48 -> 50
  testing::internal::CaptureStdout();
  // Unlike an unknown list type, an unknown positioning type answers 0.
  EXPECT_EQ(qz_screw_default_edge_distances(5, 1, &s), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unknown screw positioning type 5 <default_edge_distances>\n");
  // 11 x 10 = 110 bolts are refused, whatever the types.
  qz_screw_parameters_s big = unset_record(11, 10, 16);
  EXPECT_EQ(qz_screw_default_edge_distances(1, 0, &big), 0);
}

TEST_F(BoltSpacing, DefaultDistancesSetOffsetsByMode) {
  qz_screw_parameters_s s = unset_record(2, 3, 20);
  // The two directions get different modes, so mixing them up would fail: mode 2 gives offset 0 in
  // b, mode 1 gives 40 in w.
  qz_screw_lbtyp(&s) = 2;
  qz_screw_lwtyp(&s) = 1;
  EXPECT_EQ(qz_screw_default_distances(0, 2, &s), 1);
  EXPECT_DOUBLE_EQ(qz_screw_b_offset(&s), 0);
  EXPECT_DOUBLE_EQ(qz_screw_w_offset(&s), 40);
  EXPECT_DOUBLE_EQ(s.lb[1], 30);
  EXPECT_DOUBLE_EQ(s.lb[2], 30);
  EXPECT_DOUBLE_EQ(s.rb[1], 40);
  EXPECT_DOUBLE_EQ(qz_screw_b_extra(&s), 60);
  qz_screw_parameters_s big = unset_record(20, 10, 20);
  EXPECT_EQ(qz_screw_default_distances(0, 0, &big), 0);
}

TEST_F(BoltSpacing, SetUnsetDistancesFillsOnlyWhatIsUnsetOrRelative) {
  qz_screw_parameters_s s = unset_record(3, QZ_DEFAULT, 20);
  s.lw[1] = 2;   // relative: 40
  s.lw[2] = 70;  // millimetres: stays
  // The values come in the order b, w, rb, rw. 3 x 20 = 60 fills lb, 50 finds no unset lw within
  // the count, the unset third value leaves rb alone, and 1.5 x 20 = 30 fills rw.
  EXPECT_EQ(qz_screw_set_unset_distances(&s, 3, 50, QZ_DEFAULT_DOUBLE, 1.5), 1);
  EXPECT_DOUBLE_EQ(s.lw[1], 40);
  EXPECT_DOUBLE_EQ(s.lw[2], 70);
  EXPECT_EQ(s.lw[3], QZ_DEFAULT_DOUBLE);
  for (int i = 1; i <= 100; ++i) EXPECT_DOUBLE_EQ(s.lb[i], 60) << i;  // unset nb counts as 101
  EXPECT_EQ(s.rb[1], QZ_DEFAULT_DOUBLE);
  EXPECT_DOUBLE_EQ(s.rw[1], 30);
}

TEST_F(BoltSpacing, SpreadingOverALengthOrASection) {
  qz_screw_parameters_s s = unset_record(3, 1, 20);
  // Spacings that are all zero ask for computed ones; a non-zero element makes the list a given
  // one.
  s.lw[1] = s.lw[2] = 0;
  s.rw[1] = s.rw[2] = 40;
  // 0.5 x (300 - 2 x 20 - 80 + 60) = 120 over two gaps: 60 each.
  EXPECT_EQ(qz_screw_spacing_from_length(0, 0, &s, 300, 20), 1);
  EXPECT_DOUBLE_EQ(s.lw[1], 60);
  EXPECT_DOUBLE_EQ(s.lw[2], 60);
  // A given list only takes the diameter rule.
  s.lw[1] = 2;
  // The absurd length and c would show in the result if a given list still used them.
  EXPECT_EQ(qz_screw_spacing_from_length(0, 0, &s, 9999, 9999), 1);
  EXPECT_DOUBLE_EQ(s.lw[1], 40);
  EXPECT_DOUBLE_EQ(s.lw[2], 60);
  qz_screw_parameters_s t = unset_record(1, 3, 20);
  t.lb[1] = t.lb[2] = 0;
  t.rb[1] = t.rb[2] = 40;
  // 0.5 x (2 x 10 + 50 + 0.75 x 80 + (200 - 80)) = 125; /2 = 62.5 -> 65.
  EXPECT_EQ(qz_screw_spacing_from_section(0, 1, &t, 200, 50, 10), 1);
  EXPECT_DOUBLE_EQ(t.lb[1], 65);
  testing::internal::CaptureStdout();
  qz_screw_spacing_from_section(0, 2, &t, 200, 50, 10);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "  *** Unknown lw_lb type \n");
}

TEST_F(BoltSpacing, NumberOfBoltsThatFit) {
  qz_screw_parameters_s s = unset_record(1, 1, 20);
  for (int i = 1; i <= 100; ++i) s.lb[i] = 50;
  // Two gaps of 50 fit into 120, which makes three bolts.
  EXPECT_EQ(qz_number_of_screws_lb(160, 20, 20, &s), 3);  // usable 120
  // The second gap would end exactly at 100, the usable length, and is not counted.
  EXPECT_EQ(qz_number_of_screws_lb(140, 20, 20, &s), 2);  // usable 100
  // A negative length still answers one bolt, and a huge one stops at 100.
  EXPECT_EQ(qz_number_of_screws_lb(-1, 0, 0, &s), 1);
  EXPECT_EQ(qz_number_of_screws_lb(1e6, 0, 0, &s), 100);
  EXPECT_EQ(qz_screw_grid_probe(s), 1);
}

}  // namespace
