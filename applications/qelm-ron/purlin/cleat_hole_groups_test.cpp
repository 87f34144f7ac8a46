// The extra cleat holes in the linked test host: an upright plate cleat 180
// high with two purlin bolt groups beside it.
#include "applications/qelm-ron/purlin/cleat_hole_groups.h"

#include <gtest/gtest.h>

#include "libJointSub/qz_work_plane.h"
#include "tests/support/expect_bolt_group.h"
#include "applications/qelm-ron/purlin/purlin_planes_for_tests.h"
#include "tests/support/qz_test_link.h"

namespace {

hostsim::BoltGroup GroupAt(hostsim::Vec at) {
  hostsim::BoltGroup g;
  g.standard = "8.8XOX";
  g.diameter = 12;
  g.hole = 14;
  g.length = 40;
  g.kind = 110;
  g.positions = {at};
  g.axis = {0, 1, 0};
  return g;
}

TEST(CleatHoleGroups, ARowBelowTheTopForEachGroupNotAtItsHeightOnTheSideOfItsFarEnd) {
  qz_test::ModelHost host;
  const int cleat = host.add_part("PL60*6", {0, 0, 0}, {0, 0, 180});
  // 17 below the cleat's top: no hole for it, whatever the row.
  const int atSeventeen = host.model.add_bolt_group(GroupAt({50, 0, 163}));
  // Its box ends at x = 0: there is no side to take from it (0 / 0), so the side is +1.
  const int endingAtZero = host.model.add_bolt_group(GroupAt({-6, 0, 100}));
  const size_t before = host.model.bolt_groups().size();
  qz_test::LinkRun run = host.run([=] {
    // y up: the plane of the purlin, x along it.
    UprightPlaneAlongX(0, 0);
    qz_joint_s joint{};
    joint.secondary_count = 1;
    CleatHolesPos holes{};
    holes.HoleDistances[0] = 40;
    holes.HoleDistances[2] = -5;  // none for a row of 0 or less
    const int groups[2] = {atSeventeen, endingAtZero};
    CreateCleatHoleGroups(&joint, cleat, 2, groups, holes);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  ASSERT_EQ(host.model.bolt_groups().size(), before + 1);
  const hostsim::BoltGroup& made = host.model.bolt_groups().rbegin()->second;
  // 40 + 17 below the top (180), as far along as the first group's middle (50), times +1; 12 mm, tolerance 1,
  // the plate's byte 32 (6) + 100 long, a hole only.
  EXPECT_EQ(made.standard, "4.6XOX");
  qz_test::expect_bolt_group(made, {100000, 12, 13, 106, {cleat}, {{50, 0, 123}}});
}

}  // namespace
