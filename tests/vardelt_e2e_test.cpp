// The Vardelt purlin joint (230000013) end to end: hostsim runs the requests of testdata/models/vardelt.json,
// and variants of them written here, in the real process; the model after the run is compared with values worked
// out by hand.
//
// The geometry every expectation below comes from. The purlin QELM-RON-B20520 6001 (type 16: h 205, b 70, byte
// 40 20) runs along global x on y 0 at z 3000, upright (part y = +z, z = -y); the rail QELM-RON-W20516 6002
// (type 23: h 205, b 65, byte 40 20) likewise on y 3000. The Vardelt members QELM-RON-XQ (b 50, byte 40 15) lie
// across them on top (their axis at z 3162.5, bottom face z 3102.5), along +y, upright (part z = +x: web on x
// -25..-23.5). In the purlin's system the joint moves to the member's origin along x (global x 0), to z
// -b / 2 + f (f = b / 2 for type 16: the purlin's axis plane, y 0; f = 30 for type 23: y 3000 + 2.5), and to the
// member's height; the line along x there meets the member's web second at x -23.5 < 0, so the holes stand
// wV / 2 - 30 = -5 along -x: global x 5. At the purlin's top face (z 3102.5) the 12 mm bolt in the purlin,
// length 20 + 100; up from it, the member's bottom face (z 3102.5) takes the 16 mm hole group, length 15 + 100.
// Both groups run along +x; "UN" turns their bolts upright.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "hostsim/host_records.h"
#include "tests/e2e_joint_runs.h"
#include "tests/support/expect_bolt_group.h"

namespace vardelt_e2e_test {

constexpr int kJoint = 230000013;
constexpr int kPurlin = 6001, kRail = 6002, kVardelt = 6011, kVardeltOnRail = 6012;
constexpr double kTol = 1e-6;

using e2e::JointRun;
using hostsim::Vec;
using qz_test::expect_bolt_group;

class Vardelt : public e2e::JointRunTest {
 protected:
  Vardelt() : JointRunTest(kJoint) {}

  JointRun run_request(size_t k, const std::function<void(hostsim::Model*)>& edit = nullptr) {
    return run_sample_request("vardelt.json", k, edit);
  }
  static void expect_refused(const JointRun& r, int message) {
    expect_clean(r);
    expect_result(r, 0);
    EXPECT_TRUE(r.showed(message)) << message;
    EXPECT_TRUE(r.groups.empty());
    EXPECT_TRUE(r.parts.empty());
  }
  // The bolt in the purlin and the hole group in the member, at global (x, y) on the faces at z 3102.5.
  static void expect_groups(const JointRun& r, int purlin, int member, double x, double y, const char* standard) {
    ASSERT_EQ(r.groups.size(), 2u);
    expect_bolt_group(*r.groups[0], {110, 12, 14, 120, {purlin}, {{x, y, 3102.5}}});
    expect_bolt_group(*r.groups[1], {100000, 16, 18, 115, {member}, {{x, y, 3102.5}}});
    for (const hostsim::BoltGroup* g : r.groups) {
      EXPECT_EQ(g->standard, standard);
      EXPECT_NEAR(std::fabs(g->axis.z), 1.0, kTol);
    }
  }
};

// Type 16 purlin, the double at byte 176 unset: "8.8XOX".
TEST_F(Vardelt, OnTypeSixteenPurlin) {
  const JointRun r = run_request(1);
  expect_clean(r);
  expect_result(r, 1);
  expect_groups(r, kPurlin, kVardelt, 5, 0, "8.8XOX");
  EXPECT_TRUE(r.parts.empty());
  EXPECT_TRUE(r.joint_messages().empty());
}

// Type 23 rail, byte 176 = 1.5: "4.6XOX"; the line 30 from the rail's web face (y 3000 + 32.5 - 30).
TEST_F(Vardelt, OnTypeTwentyThreeRail) {
  const JointRun r = run_request(2);
  expect_clean(r);
  expect_result(r, 1);
  expect_groups(r, kRail, kVardeltOnRail, 5, 3002.5, "4.6XOX");
}

// Byte 176 picks the standard: 1.0 (and unset, above) "8.8XOX", 1.5 "4.6XOX".
TEST_F(Vardelt, StandardByTheDoubleAtByte176) {
  for (double v : {1.0, 1.5}) {
    SCOPED_TRACE(v);
    const JointRun r = run_request(1, [v](hostsim::Model* m) { set_request_param(m, 176, v); });
    expect_clean(r);
    expect_groups(r, kPurlin, kVardelt, 5, 0, v > 1.0 ? "4.6XOX" : "8.8XOX");
  }
}

// The member turned over ("UN": web on x 23.5..25): the web is met second at x 25 > 0, so the holes stand
// +1 x (wV / 2 - 30) = -5 along x: global x -5.
TEST_F(Vardelt, MemberWebOnTheOtherSide) {
  const JointRun r = run_request(1, [](hostsim::Model* m) { m->part(kVardelt)->pos.rotation = 3; });
  expect_clean(r);
  expect_result(r, 1);
  expect_groups(r, kPurlin, kVardelt, -5, 0, "8.8XOX");
}

// Refusals: two secondaries; a type-16 purlin without "QELM-RON-B" in its name (the firm's "QELM-RON-XQ" here);
// a purlin not of the firm (30051); a member the line along the purlin misses (one beside the purlin, along it),
// or none.
TEST_F(Vardelt, Refusals) {
  expect_refused(run_request(1,
                             [](hostsim::Model* m) {
                               m->requests()[0].secondaries = {kVardelt, kVardeltOnRail};
                             }),
                 25316);
  expect_refused(run_request(1, [](hostsim::Model* m) { m->part(kPurlin)->profile = "QELM-RON-XQS"; }), 25316);
  expect_refused(run_request(1, [](hostsim::Model* m) { m->part(kPurlin)->profile = "PFC200*90"; }), 30051);
  expect_refused(run_request(1,
                             [](hostsim::Model* m) {
                               m->part(kVardelt)->points = {Vec(-500, 500, 3162.5), Vec(500, 500, 3162.5)};
                             }),
                 25317);
  expect_refused(run_request(1, [](hostsim::Model* m) { m->requests()[0].secondaries.clear(); }), 25317);
}

// Requests of the two-bolt-record and bolt-list tables answer 0 and make nothing.
TEST_F(Vardelt, OtherModesMakeNothing) {
  for (int mode : {2, 9}) {
    SCOPED_TRACE(mode);
    const JointRun r = run_request(1, [mode](hostsim::Model* m) { m->requests()[0].mode = mode; });
    expect_clean(r);
    expect_result(r, 0);
    EXPECT_TRUE(r.groups.empty());
  }
}

}  // namespace
