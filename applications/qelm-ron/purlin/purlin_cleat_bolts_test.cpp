// The purlin bolt groups in the linked test host: the recorded list's room,
// a fire-rated group with slotted purlins, where the groups through the cleat
// stand along the purlin, and the two columns of sleeve bolts, on a purlin
// along global x at y 2000 (axis z 3250) over a rafter along global y, in the
// purlin's plane (x global x, y global z).
#include "applications/qelm-ron/purlin/purlin_cleat_bolts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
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

// Where BoltPurlinsToCleat puts its groups through the cleat and the purlins, as its stations say before any is
// made. The sleeve line: end gap 10, cleat bolt distance 40 (E = 50), two rows 70 apart; s = -1, so purlin 0's
// near side is at -s E = +50 and the far side at -50. Fire-rated with the cleat slotted (fire end gap 35, slot 21):
// E = 75, the purlin at +-75 and the cleat's slotted hole half a slot further out, +-85.5. With the purlins slotted
// (slot 20, end gap as the line gives it): the cleat at +-50, the purlins' holes half a slot toward the rafter,
// +-40. A plate cleat and the long WL cleat take their bolts on the rafter centre (0, the cleat's slotted hole at
// +10.5), and neither has a far side. A single purlin running through: its far-side bolt on the rafter centre
// (through purlin and cleat), or at -75 beside the near side's when the cleat is slotted.
struct StationCase {
  const char* name;
  int fireMode;  // 0 not fire-rated, else the slot mode
  bool two, through, plate, longCleat;
  std::vector<double> cleat, purlin0, purlin1;  // each group's x, both rows
};

TEST(PurlinCleatBoltStations, StandWhereTheGroupsThroughCleatAndPurlinsAreMade) {
  const StationCase cases[] = {
      {"a pair", 0, true, false, false, false, {50, 50, -50, -50}, {50, 50}, {-50, -50}},
      {"a pair, cleat slotted", 3, true, false, false, false, {85.5, 85.5, -85.5, -85.5}, {75, 75}, {-75, -75}},
      {"a pair, purlins slotted", 1, true, false, false, false, {50, 50, -50, -50}, {40, 40}, {-40, -40}},
      {"one purlin stopping at the rafter", 0, false, false, false, false, {50, 50, -50, -50}, {50, 50}, {}},
      {"running through", 0, false, true, false, false, {50, 50, 0, 0}, {50, 50, 0, 0}, {}},
      {"through, slotted", 3, false, true, false, false, {85.5, 85.5, -85.5, -85.5}, {75, 75, -75, -75}, {}},
      {"a plate cleat", 0, false, false, true, false, {0, 0}, {0, 0}, {}},
      {"a plate cleat slotted", 3, false, false, true, false, {10.5, 10.5}, {0, 0}, {}},
      {"the long WL cleat", 0, true, false, false, true, {0, 0}, {0, 0}, {}},
  };
  for (const StationCase& c : cases) {
    SCOPED_TRACE(c.name);
    qz_test::ModelHost host;
    const int rafter = host.add_part("IPE300", {0, 0, 3000}, {0, 6000, 3000});
    const int purlin0 = c.through ? host.add_part("QELM-RON-Z20016", {4000, 2000, 3250}, {-4000, 2000, 3250})
                                  : host.add_part("QELM-RON-Z20016", {4000, 2000, 3250}, {0, 2000, 3250});
    const int purlin1 = host.add_part("QELM-RON-Z20016", {0, 2000, 3250}, {-4000, 2000, 3250});
    const int cleat = host.add_part(c.longCleat ? "QELM-RON-WL150" : "PL60*6", {0, 1996.8, 3150}, {0, 1996.8, 3330});
    const size_t before = host.model.bolt_groups().size();
    std::vector<double> expected[3];
    qz_test::LinkRun run = host.run([&] {
      qz_joint_s joint{};
      joint.primary = rafter;
      joint.secondary[0] = purlin0;
      joint.secondary[1] = purlin1;
      joint.secondary_count = c.two ? 2 : 1;
      PurlinCleatProcessState& state = PurlinCleatState();
      state.FireRatedMode = c.fireMode ? 1 : 0;
      state.FirewallSettings = {c.fireMode == 3 ? 21.0 : 20.0, 35.0, c.fireMode};
      PurlinBoltSetting s = SettingOn(&joint);
      s.throughPurlin = c.through ? 1 : 0;
      ParamInt<64>(s.parameters) = c.plate ? 1 : 0;
      s.sleeve.StayBoltDiameter = 12;
      s.sleeve.PurlinEndGap = 10;
      s.sleeve.CleatBoltDistance = 40;
      s.sleeve.RowSpacing = 70;
      s.sleeve.StayHeight = 65;
      const qz_profile_data_s cleatData{};
      qz_plane_s system{};
      qz_part_coord_system(purlin0, &system);
      for (int i = 0; i < (c.two ? 2 : 1); ++i) {
        // The test body runs in the process: the stations come back on its output, one line each.
        for (const CleatBoltStation& at : PurlinCleatBoltStations(s, 0, cleat, i, c.two ? 1 : 0))
          std::printf("station=%d %.3f %.3f %d\n", at.purlin, at.purlinX, at.cleatX, at.cleatSlotted ? 1 : 0);
        PurlinBoltGroupList recorded;
        BoltPurlinsToCleat(s, system, Stub{}, 0, cleatData, cleat, i, c.two ? 1 : 0, &recorded);
      }
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
      int purlin = -1, slotted = 0;
      double purlinX = 0.0, cleatX = 0.0;
      if (std::sscanf(line.c_str(), "station=%d %lf %lf %d", &purlin, &purlinX, &cleatX, &slotted) != 4) continue;
      expected[0].push_back(cleatX);
      if (purlin >= 0) expected[1 + purlin].push_back(purlinX);
      EXPECT_EQ(slotted == 1, c.fireMode == 3);
    }
    std::vector<double> made[3];
    size_t k = 0;
    for (const auto& kv : host.model.bolt_groups()) {
      if (k++ < before || kv.second.positions.empty()) continue;
      const std::vector<int>& parts = kv.second.parts;
      const int listed[3] = {cleat, purlin0, purlin1};
      for (int j = 0; j < 3; ++j)
        if (std::find(parts.begin(), parts.end(), listed[j]) != parts.end())
          made[j].push_back(kv.second.positions[0].x);
    }
    const std::vector<double>* hand[3] = {&c.cleat, &c.purlin0, &c.purlin1};
    const char* what[3] = {"cleat", "purlin 0", "purlin 1"};
    for (int j = 0; j < 3; ++j) {
      SCOPED_TRACE(what[j]);
      std::vector<double> want = *hand[j];
      std::sort(want.begin(), want.end());
      std::sort(expected[j].begin(), expected[j].end());
      std::sort(made[j].begin(), made[j].end());
      auto same = [&want](const std::vector<double>& got) {
        if (got.size() != want.size()) return false;
        for (size_t n = 0; n < got.size(); ++n)
          if (std::fabs(got[n] - want[n]) > 1e-6) return false;
        return true;
      };
      EXPECT_TRUE(same(expected[j])) << "the stations: " << ::testing::PrintToString(expected[j]);
      EXPECT_TRUE(same(made[j])) << "the groups made: " << ::testing::PrintToString(made[j]);
    }
  }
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
