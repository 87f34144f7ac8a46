// Edge distances above and below a bolt group. Without a host every part
// reads as lying at the origin (orientation (a)); the other orientations run
// end to end against hostsim.
#include "libJointSub/qz_bolt_edges.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class BoltEdges : public ::testing::Test {
 protected:
  qz_user_point_scope scope;
  qz_screw_parameters_s s{};
  qz_screw_parameters_s second{};
  qz_joint_parameters_s params{};
  qz_screw_section_s section{};

  void SetUp() override {
    std::memset(&s, 0, sizeof s);
    std::memset(&second, 0, sizeof second);
    for (double& v : second.rb) v = QZ_DEFAULT_DOUBLE;
    std::memset(&params, 0, sizeof params);
    qz_screw_nb(&s) = 3;
    s.lb[1] = s.lb[2] = 50;  // tb = 100
    s.rb[1] = 30;
    s.rb[2] = 35;
    qz_screw_b_offset(&s) = 40;
    qz_point(&section.ref, 0, 0, 0);
    qz_point(&section.p1, 0, 0, 0);
    qz_point(&section.p2, 0, 300, 0);  // H = 300
    qz_point(&section.p3, 0, 0, -50);
    qz_point(&section.p4, 0, 0, 50);
  }
  void unset_both() { qz_joint_eo(&params) = qz_joint_eu(&params) = QZ_DEFAULT_DOUBLE; }
  int run(int type, double e1 = 0, double e2 = QZ_DEFAULT_DOUBLE) {
    testing::internal::CaptureStdout();
    const int r = qz_get_eo_eu(type, 0, 0, &s, &section, e1, &params, e2, &second);
    output = testing::internal::GetCapturedStdout();
    return r;
  }
  std::string output;
};

TEST_F(BoltEdges, TypeFourLevelPartByPlacementMode) {
  struct Case {
    int lbtyp;
    double eo, eu;
  } cases[] = {
      // l = 300 - 40 - 100 = 160; f = 150 - 50 = 100.
      {1, 40 - 30, 160 - 35},
      {2, 100 - 30 - 40, 100 - 30 + 40},  // second record's rb[2] unset: r = rb[1]
      {0, 160 - 30, 40 - 35},
  };
  for (const Case& c : cases) {
    qz_screw_lbtyp(&s) = c.lbtyp;
    unset_both();
    EXPECT_EQ(run(4), 1);
    EXPECT_DOUBLE_EQ(qz_joint_eo(&params), c.eo) << c.lbtyp;
    EXPECT_DOUBLE_EQ(qz_joint_eu(&params), c.eu) << c.lbtyp;
  }
}

TEST_F(BoltEdges, SetValuesStayAndModeThreeFollowsTheOther) {
  qz_screw_lbtyp(&s) = 1;
  qz_joint_eo(&params) = 11;
  qz_joint_eu(&params) = 22;
  run(4);
  EXPECT_EQ(qz_joint_eo(&params), 11);
  EXPECT_EQ(qz_joint_eu(&params), 22);
  qz_screw_lbtyp(&s) = 3;
  qz_joint_eo(&params) = QZ_DEFAULT_DOUBLE;
  run(4);
  EXPECT_EQ(qz_joint_eo(&params), 22);  // takes eu's value
  qz_joint_eo(&params) = 12.7;
  qz_joint_eu(&params) = QZ_DEFAULT_DOUBLE;
  run(4);
  EXPECT_EQ(qz_joint_eu(&params), 12);  // eo cut to a whole number
}

TEST_F(BoltEdges, TypeTwoLevelPartCapsAtTen) {
  qz_screw_lbtyp(&s) = 1;
  unset_both();
  run(2);
  EXPECT_DOUBLE_EQ(qz_joint_eo(&params), 10);  // 40 - 30 = 10, capped at 10
  EXPECT_DOUBLE_EQ(qz_joint_eu(&params), 10);  // 160 - 35, capped at 10
  unset_both();
  second.rb[1] = 5;
  second.rb[2] = 5;
  run(2);
  EXPECT_DOUBLE_EQ(qz_joint_eo(&params), 10);
  EXPECT_DOUBLE_EQ(qz_joint_eu(&params), 125);  // second record's rb[2] set: taken as it stands
  // A free length given: eo and eu share H - E2.
  unset_both();
  qz_screw_lbtyp(&s) = 2;
  run(2, 0, 100);
  EXPECT_DOUBLE_EQ(qz_joint_eo(&params), 100);
  EXPECT_DOUBLE_EQ(qz_joint_eu(&params), 100);
}

TEST_F(BoltEdges, Failures) {
  EXPECT_EQ(run(1), 0);
  EXPECT_EQ(output, "  *** qz_get_eo_eu: Unknown screw position type\n  *** qz_get_eo_eu failed\n");
  geo_point_s stray(0, 0, 0);
  section.ref = &stray;  // not a user point
  EXPECT_EQ(run(4), 0);
  EXPECT_EQ(output, "  *** qz_get_eo_eu: section not defined\n  *** qz_get_eo_eu failed\n");
  double eo = QZ_DEFAULT_DOUBLE, eu = QZ_DEFAULT_DOUBLE;
  int error = 7;
  testing::internal::CaptureStdout();
  EXPECT_EQ(qz_getsideeoeu(0, 0, &eo, &eu, 3, s.lb, 40, s.rb, 1, &stray, section.p1, section.p2, section.p3,
                           section.p4, nullptr, &error),
            0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "  *** qz_getsideeoeu: section not defined\n");
  EXPECT_EQ(error, 0);
}

}  // namespace
