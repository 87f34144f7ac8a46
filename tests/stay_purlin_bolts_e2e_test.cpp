// The stay's purlin bolts that no joint of the process asks for, run through harness joint 158 (prefix 23) on the rafter
// and purlins of testdata/models/sleeve_joint_120.json (its first request, renumbered), with the firm stay's
// data (manufacturer code 1: ZSleeve.dat, bolt diameter 12, standard "4.6XOX").
//
// Worked by hand. Purlin 1011 (QELM-RON-Z20016, h 200) runs from global (-4000, 2000, 3252.5) to (0, 2000,
// 3252.5) (2.5 above the rafter top, so that its deeper sleeve rests on the rafter), upright: its system has its
// origin at the start, x = global x, y = global z, z = -global y. The stay line's outer point, global
// (-450, 2000, 3150), lies strictly inside its x extrema (-4000..0), so it is the purlin (1012 starts at 0); in its
// system the point is (3550, -102.5, 0).
// Back marks: the ZSleeve.dat row of QELM-RON-Z20016 has stay height 60 and row spacing 70, so the first line
// lies at 60 - 200 / 2 = -40 and the second at -40 + 70 = 30: two lines.
// Web bolts: per line without a marked hole, from (3550, line, 0) to that + (0, 100, 0) (the point's y turned
// round), kind 100000, length 50, no tolerance: centres global (-450, 2000, 3212.5) and (-450, 2000, 3282.5).
// On a firewall joint whose row has a stub bolt offset of 100 the web bolts move 50 from the outer point toward the
// inner one, (400, -250, 0) long in the purlin's system: global x -450 + 400 x 50 / |(400, 250)|, the lines'
// heights unchanged.
// Member bolt group: from (3550, -40, 0) toward the axis by 40, kind 100000 through the purlin alone, length
// 120, tolerance 2: centre global (-450, 2000, 3212.5).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "libJointSub/qz_joint_records.h"
#include "tests/e2e_joint_runs.h"
#include "tests/harness/joints_harness_path.h"
#include "tests/support/expect_bolt_group.h"

namespace stay_purlin_bolts_e2e_test {

constexpr int kHarnessJoint = 230000158;
constexpr int kPurlin = 1011, kOtherPurlin = 1012;
constexpr int kMarkedHoleKind = 100000;
constexpr int kNoBackMarks = 101161;

class StayPurlinBolts : public e2e::JointRunTest {
 protected:
  StayPurlinBolts() : JointRunTest(kHarnessJoint) { program = harness_program(); }

  // which: 1 web bolts, 2 the member bolt group; edit may change the model further.
  e2e::JointRun run_bolts(int which, double stubBoltOffset = QZ_DEFAULT_DOUBLE, const std::function<void(hostsim::Model*)>& edit = nullptr) {
    return run_sample_request("sleeve_joint_120.json", 1, [&](hostsim::Model* m) {
      m->requests()[0].number = kHarnessJoint;
      m->requests()[0].records.params = hostsim::unset_joint_parameters();
      const double line[6] = {-450, 2000, 3150, -50, 2000, 2900};
      for (int i = 0; i < 6; ++i) set_request_param<double>(m, 168 + 8 * i, line[i]);
      set_request_param<int>(m, 0, which);
      set_request_param<double>(m, 216, stubBoltOffset);
      if (edit) edit(m);
    });
  }
};

TEST_F(StayPurlinBolts, WebBoltsOnBothBackMarkLines) {
  const e2e::JointRun r = run_bolts(1);
  expect_clean(r);
  EXPECT_TRUE(r.saw("stay purlin bolts 1 answered 1")) << r.out;
  ASSERT_EQ(r.groups.size(), 2u);
  qz_test::expect_bolt_group(*r.groups[0], {kMarkedHoleKind, 12.0, 12.0, 50.0, {kPurlin}, {{-450, 2000, 3212.5}}});
  qz_test::expect_bolt_group(*r.groups[1], {kMarkedHoleKind, 12.0, 12.0, 50.0, {kPurlin}, {{-450, 2000, 3282.5}}});
  EXPECT_EQ(r.groups[0]->standard, "4.6XOX");
  EXPECT_TRUE(r.joint_messages().empty());
}

TEST_F(StayPurlinBolts, OnAFirewallJointTheWebBoltsMoveInAlongTheStay) {
  const e2e::JointRun r = run_bolts(1, 100.0);
  expect_clean(r);
  const double x = -450 + 400 * 50 / std::sqrt(400.0 * 400.0 + 250.0 * 250.0);
  ASSERT_EQ(r.groups.size(), 2u);
  qz_test::expect_bolt_group(*r.groups[0], {kMarkedHoleKind, 12.0, 12.0, 50.0, {kPurlin}, {{x, 2000, 3212.5}}});
  qz_test::expect_bolt_group(*r.groups[1], {kMarkedHoleKind, 12.0, 12.0, 50.0, {kPurlin}, {{x, 2000, 3282.5}}});
}

TEST_F(StayPurlinBolts, MemberBoltGroupAtTheStayPoint) {
  const e2e::JointRun r = run_bolts(2);
  expect_clean(r);
  EXPECT_TRUE(r.saw("stay purlin bolts 2 answered 1")) << r.out;
  ASSERT_EQ(r.groups.size(), 1u);
  qz_test::expect_bolt_group(*r.groups[0], {kMarkedHoleKind, 12.0, 14.0, 120.0, {kPurlin}, {{-450, 2000, 3212.5}}});
  EXPECT_EQ(r.groups[0]->standard, "4.6XOX");
}

// A purlin profile with neither a sleeve row nor a back-mark row: message 101161, false, no bolt, for both.
TEST_F(StayPurlinBolts, NoBackMarksShowsTheMessageAndMakesNothing) {
  for (int which : {1, 2}) {
    const e2e::JointRun r = run_bolts(which, QZ_DEFAULT_DOUBLE, [](hostsim::Model* m) {
      for (int id : {kPurlin, kOtherPurlin}) m->part(id)->profile = "IPE300";
    });
    expect_clean(r);
    EXPECT_TRUE(r.saw("stay purlin bolts " + std::to_string(which) + " answered 0")) << r.out;
    EXPECT_TRUE(r.showed(kNoBackMarks)) << which;
    EXPECT_TRUE(r.groups.empty()) << which;
  }
}

}  // namespace
