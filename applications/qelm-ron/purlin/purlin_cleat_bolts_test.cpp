// The purlin bolt groups in the linked test host: the recorded list's room,
// a fire-rated group with slotted purlins, and the two columns of sleeve
// bolts, on a purlin along global x at y 2000 (axis z 3250) over a rafter
// along global y, in the purlin's plane (x global x, y global z).
#include "applications/qelm-ron/purlin/purlin_cleat_bolts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/purlin/purlin_cleat_state.h"
#include "applications/qelm-ron/purlin/purlin_plane_checks.h"
#include "libJointSub/qz_work_plane.h"
#include "tests/support/expect_bolt_group.h"
#include "applications/qelm-ron/purlin/purlin_planes_for_tests.h"
#include "tests/support/qz_test_link.h"

namespace {

TEST(PurlinBoltGroupList, KeepsItsFirstTenIds) {
  PurlinBoltGroupList list;
  for (int id = 1; id <= 12; ++id) list.Add(id);
  ASSERT_EQ(list.count, kMaxPurlinBoltGroups);
  for (int i = 0; i < kMaxPurlinBoltGroups; ++i) EXPECT_EQ(list.ids[i], i + 1);
}

struct Purlins {
  qz_test::ModelHost host;
  int rafter, purlin0, purlin1, plate;
  Purlins() {
    rafter = host.add_part("IPE300", {0, 0, 3000}, {0, 6000, 3000});
    purlin0 = host.add_part("QELM-RON-Z20016", {-4000, 2000, 3250}, {0, 2000, 3250});
    purlin1 = host.add_part("QELM-RON-Z20016", {0, 2000, 3250}, {4000, 2000, 3250});
    plate = host.add_part("PL60*6", {0, 1996.8, 3150}, {0, 1996.8, 3330});
  }
  std::vector<const hostsim::BoltGroup*> Made(size_t before) const {
    std::vector<const hostsim::BoltGroup*> made;
    size_t k = 0;
    for (const auto& kv : host.model.bolt_groups())
      if (k++ >= before) made.push_back(&kv.second);
    return made;
  }
};

// The purlin's plane, the setting of a stage on purlin 0 and a cleared record.
PurlinBoltSetting SettingOn(qz_joint_s* joint) {
  UprightPlaneAlongX(2000, 3000);
  SetPurlinPlane(joint, 0);
  PurlinBoltSetting s;
  s.joint = joint;
  qz_initialize_joint_parameters(&s.parameters);
  qz_profile_data(joint->secondary[0], &s.purlin);
  s.sleeve.SleeveType = 1;
  s.sleeve.SubType = 1;
  s.sign = -1;
  std::snprintf(joint->text80, sizeof joint->text80, "8.8XOX");
  return s;
}

qz_screw_parameters_s Record(double diameter, double rowOffset) {
  qz_screw_parameters_s bolt;
  std::memset(&bolt, 0, sizeof bolt);
  qz_screw_nw(&bolt) = 1;
  qz_screw_nb(&bolt) = 1;
  qz_screw_lwtyp(&bolt) = 1;
  qz_screw_lbtyp(&bolt) = 1;
  qz_screw_diameter(&bolt) = diameter;
  bolt.doubles[3] = 2.0;  // tolerance
  bolt.doubles[6] = rowOffset;
  bolt.ints[6] = 11110;   // kind
  std::strcpy(bolt.text10, "M");
  return bolt;
}

TEST(PurlinBoltGroup, SlottedPurlinsGetTheirOwnGroupHalfASlotTowardTheRafter) {
  Purlins m;
  const size_t before = m.host.model.bolt_groups().size();
  qz_test::LinkRun run = m.host.run([&m] {
    qz_joint_s joint{};
    joint.primary = m.rafter;
    joint.secondary[0] = m.purlin0;
    joint.secondary[1] = m.purlin1;
    joint.secondary_count = 2;
    const PurlinBoltSetting s = SettingOn(&joint);
    PurlinCleatProcessState& state = PurlinCleatState();
    state.FireRatedMode = 1;
    state.FirewallSettings = {20.0, 30.0, 1};
    state.FireSlotParts[0] = m.purlin0;
    state.FireSlotParts[1] = m.purlin1;
    state.FireBoltAllowance = 1.6;
    for (double a : {50.0, -50.0}) {
      const int parts[2] = {a > 0 ? m.purlin0 : m.purlin1, m.plate};
      CreatePurlinBoltGroup(s, Record(12, 65), a, 60, 2, parts, 0, 0);
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  const auto made = m.Made(before);
  ASSERT_EQ(made.size(), 4u);
  // The plate keeps x, the record's kind; a purlin moves half the slot (10) toward x = 0, a hole of kind
  // 100000 with the slot length. The section is the first part's: 65 up from the purlin's bottom (3150).
  qz_test::expect_bolt_group(*made[0], {11110, 12, 14, 60, {m.plate}, {{50, 2000, 3215}}});
  qz_test::expect_bolt_group(*made[1], {100000, 12, 14, 60, {m.purlin0}, {{40, 2000, 3215}}});
  EXPECT_EQ(made[1]->slot2, 20);
  qz_test::expect_bolt_group(*made[2], {11110, 12, 14, 60, {m.plate}, {{-50, 2000, 3215}}});
  qz_test::expect_bolt_group(*made[3], {100000, 12, 14, 60, {m.purlin1}, {{-40, 2000, 3215}}});
}

TEST(SleeveBolts, TwoColumnsOnThePositiveSideLieAtXLessTheColumnSpacingAndAtX) {
  Purlins m;
  const size_t before = m.host.model.bolt_groups().size();
  qz_test::LinkRun run = m.host.run([&m] {
    qz_joint_s joint{};
    joint.primary = m.rafter;
    joint.secondary[0] = m.purlin0;
    joint.secondary_count = 1;
    PurlinBoltSetting s = SettingOn(&joint);
    PurlinCleatState().FireRatedMode = 0;
    ParamDouble<736>(s.parameters) = 1.0;  // sleeve bolts without a sleeve: holes
    Sleeve& col = s.sleeve;
    col.StayBoltDiameter = 12;
    col.BoltRows = 1;
    col.BoltColumns = 2;
    col.EndDistance = 40;
    col.RowSpacing = 70;
    col.ColumnSpacing = 60;
    col.StayHeight = 65;
    col.SleeveLength = 1200;
    int ids[2] = {0, 0};
    BoltSleeveToPurlins(s, 0, 0, ids);
    std::printf("recorded=%d\n", ids[0]);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  const auto made = m.Made(before);
  ASSERT_EQ(made.size(), 2u);
  // xb = 600 - 40 = 560 on the -s side (+560): the columns at 500 and 560, length 2 x 1.6 + 40; the outer
  // (last) column is the recorded group.
  qz_test::expect_bolt_group(*made[0], {100000, 12, 14, 43.2, {m.purlin0}, {{500, 2000, 3215}}});
  qz_test::expect_bolt_group(*made[1], {100000, 12, 14, 43.2, {m.purlin0}, {{560, 2000, 3215}}});
  EXPECT_EQ(qz_test::value_of(run.output, "recorded"), std::to_string(made[1]->id));
}

}  // namespace
