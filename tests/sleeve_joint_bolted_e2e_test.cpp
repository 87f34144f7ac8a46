// The sleeve joint (joint 120 of prefix 23) end to end on testdata/models/sleeve_joint_120_bolted.json: the cleat
// bolted to the rafter (single, upright and flat back-to-back pairs), the fire-rated kinds 1 and 3, stiffener
// plates, and the refusals and messages of the later steps. Values are worked out by hand from the joint's rules
// and the tables of testdata/sleeve_profdb/cr (code 111).
//
// The geometry (as in sleeve_joint_e2e_test.cpp). Rafter IPE300 along global y at x = 0, top at z = 3150;
// QELM-RON-Z20016 purlins 1011 (x -4000..0) and 1012 (0..4000) at y = 2000, axis z = 3252.5: they stand 2.5 above
// it, so that their QELM-RON-Z20520 sleeve, 5 deeper and centred on their axis, rests on the rafter top (the other
// pairs the sleeve is made on stand so too). The sleeve plane: x = global x, y = global z - 3252.5, z = 2000 -
// global y. Size number 10 gives the cleat QELM-RON-WL10 (the catalogue's 150 x 60 x 10 angle), upright (column 18
// = 2) from the rafter top (3150) for 180 at sleeve-plane z = -0.8 (global y 2000.8). Its system's origin is the
// centre of its box at its start: global (0, 2030.8, 3150), sleeve plane o.y = -102.5, o.z = -30.8.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/e2e_joint_runs.h"

namespace sleeve_joint_bolted_e2e_test {

constexpr int kRafter = 1001, kPurlin0 = 1011, kPurlin1 = 1012;

class SleeveBoltedTest : public e2e::JointRunTest {
 protected:
  SleeveBoltedTest() : JointRunTest(230000120) {}
  e2e::JointRun Run(size_t request) { return run_sample_request("sleeve_joint_120_bolted.json", request); }
};

const hostsim::Part* Named(const e2e::JointRun& r, const std::string& name) {
  for (const hostsim::Part* p : r.parts)
    if (p->name == name && p->profile.rfind("PL", 0) != 0) return p;
  return nullptr;
}

const hostsim::Part* PlateOf(const e2e::JointRun& r) {
  for (const hostsim::Part* p : r.parts)
    if (p->profile.rfind("PL", 0) == 0) return p;
  return nullptr;
}

// The made groups whose first bolt lies at global x and z.
std::vector<const hostsim::BoltGroup*> GroupsAt(const e2e::JointRun& r, double x, double z) {
  std::vector<const hostsim::BoltGroup*> found;
  for (const hostsim::BoltGroup* g : r.groups)
    if (!g->positions.empty() && std::fabs(g->positions[0].x - x) < 1e-6 && std::fabs(g->positions[0].z - z) < 1e-6)
      found.push_back(g);
  return found;
}
const hostsim::BoltGroup* GroupAt(const e2e::JointRun& r, double x, double z) {
  const auto found = GroupsAt(r, x, z);
  return found.size() == 1 ? found[0] : nullptr;
}

// The groups through the rafter (or its twin), the cleat's own bolts.
std::vector<const hostsim::BoltGroup*> RafterGroups(const e2e::JointRun& r, int cleat) {
  std::vector<const hostsim::BoltGroup*> found;
  for (const hostsim::BoltGroup* g : r.groups)
    if (g->parts.size() >= 2 && g->parts.back() == cleat && g->parts[0] != kPurlin0 && g->parts[0] != kPurlin1 &&
        !g->positions.empty() && g->positions[0].z < 3160.0)
      found.push_back(g);
  return found;
}

// Cleat.dat for QELM-RON-WL10: bolt spacing a = 100, start 35, bolts 12 (tolerance 2), plate 8 thick, four corners
// (-80, 10) (80, 10) (80, -50) (-80, -50); spread s = 10 - (-50) = 60. Hole offsets: dy = o.y = -102.5 (four
// corners: no half height off); dz = 60 / 2 + o.z - t = 30 - 30.8 - 10 = -10.8. The plate plane: origin sleeve (0,
// 0, -10.8) = global (0, 2010.8, 3252.5), x = global x, y = global -y, z = global -z; the depth offset -dy = 102.5
// along its z puts the plate's face on the rafter top: corners at global y 2000.8 and 2060.8, x -80 and 80, 3150 to 3158.
// Bolts: the line from plate y = t = 10 (global y 2000.8) toward -s, the first bolt 35 along (y 2035.8), two
// across at -/+a/2 (x -50 and 50), 100 down (z 3150): shafts from 3100 to 3200 through the rafter's top flange
// (3139.3 to 3150) and the plate.
TEST_F(SleeveBoltedTest, BoltedCleatGetsItsTablePlateAndBoltsThroughTheRafter) {
  const e2e::JointRun r = Run(1);
  expect_built(r);
  EXPECT_TRUE(r.welds.empty());
  const hostsim::Part* cleat = Named(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  e2e::expect_member(*cleat, "QELM-RON-WL10", "CLEAT", {0, 2000.8, 3150}, {0, 2000.8, 3330}, 0, 2, 2);
  const hostsim::AttrValue* bolted = r.after->attribute(cleat->id, "CleatBolted");
  ASSERT_NE(bolted, nullptr);
  EXPECT_EQ(bolted->i, 1);

  const hostsim::Part* plate = PlateOf(r);
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->profile, "PL8");
  EXPECT_EQ(plate->name, "CLEAT");
  EXPECT_EQ(plate->part_prefix, "");
  EXPECT_EQ(plate->part_start, -2147483647);
  ASSERT_EQ(plate->points.size(), 4u);
  const e2e::Point corners[4] = {{-80, 2000.8, 3252.5}, {80, 2000.8, 3252.5}, {80, 2060.8, 3252.5},
                                 {-80, 2060.8, 3252.5}};
  for (int i = 0; i < 4; ++i) e2e::expect_at(plate->points[i], corners[i], "corner " + std::to_string(i));
  EXPECT_DOUBLE_EQ(plate->pos.dlz, 102.5);
  ASSERT_EQ(cleat->unions.size(), 1u);
  EXPECT_EQ(cleat->unions[0].first, plate->id);
  // The plate lies on the rafter top, under the cleat: the line down through it enters at 3158 and leaves at 3150.
  e2e::expect_pierced(*r.after, cleat->id, {50, 2035.8, 3170}, {50, 2035.8, 3140},
                      {{50, 2035.8, 3158}, {50, 2035.8, 3150}});

  const auto rafterBolts = RafterGroups(r, cleat->id);
  ASSERT_EQ(rafterBolts.size(), 1u);
  const hostsim::BoltGroup& g = *rafterBolts[0];
  EXPECT_EQ(g.parts, (std::vector<int>{kRafter, cleat->id}));
  ASSERT_EQ(g.positions.size(), 2u);
  e2e::expect_at(g.positions[0], {-50, 2035.8, 3150}, "rafter bolt 0");
  e2e::expect_at(g.positions[1], {50, 2035.8, 3150}, "rafter bolt 1");
  EXPECT_DOUBLE_EQ(g.diameter, 12.0);
  EXPECT_DOUBLE_EQ(g.length, 100.0);
  EXPECT_NEAR(g.axis.z, -1.0, 1e-9);
  e2e::expect_pierced(*r.after, kRafter, {50, 2035.8, 3170}, {50, 2035.8, 3130},
                      {{50, 2035.8, 3150}, {50, 2035.8, 3139.3}});
  // The sleeve rows still go through purlin, sleeve and cleat (the leg against the purlin web), the first 65 above
  // the purlins' underside (3152.5).
  const hostsim::BoltGroup* row = GroupAt(r, -50, 3217.5);
  ASSERT_NE(row, nullptr);
  ASSERT_FALSE(row->parts.empty());
  EXPECT_EQ(row->parts.back(), cleat->id);
}

// Back-to-back QELM-RON-B30025 rafters, upright: 1051 at x 10000 (box 9956 to 10044) and its twin 1052 at 9912
// (9868 to 9956). The sleeve plane's origin is the pair's middle, x 9956: sleeve 9356 to 10556, cleat at 9956. The
// cutting line at -a/2 (x 9906) misses 1051, so the first group (x 9906) goes through the twin and the cleat and the
// second (x 10006) through 1051 and the cleat, one bolt each.
TEST_F(SleeveBoltedTest, UprightTwinRaftersGetOneGroupEach) {
  const e2e::JointRun r = Run(2);
  expect_clean(r);
  expect_result(r, 1);
  const hostsim::Part* cleat = Named(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  e2e::expect_at(cleat->points[0], {9956, 2000.8, 3150}, "cleat start");
  const hostsim::Part* sleeve = Named(r, "SLEEVE");
  ASSERT_NE(sleeve, nullptr);
  e2e::expect_at(sleeve->points[0], {9356, 2000, 3252.5}, "sleeve start");
  const hostsim::BoltGroup* twin = GroupAt(r, 9906, 3150);
  const hostsim::BoltGroup* rafter = GroupAt(r, 10006, 3150);
  ASSERT_NE(twin, nullptr);
  ASSERT_NE(rafter, nullptr);
  EXPECT_EQ(twin->parts, (std::vector<int>{1052, cleat->id}));
  EXPECT_EQ(rafter->parts, (std::vector<int>{1051, cleat->id}));
  ASSERT_EQ(twin->positions.size(), 1u);
  EXPECT_EQ(rafter->positions.size(), 1u);
  EXPECT_NEAR(twin->positions[0].y, 2035.8, 1e-6);
}

// A flat pair: two PL150*20 plates lying one on the other (1061 from 3130 to 3150, 1062 from 3110 to 3130). One
// group at x -/+50 through both and the cleat, the lower one (larger z in the plate plane, whose z points down) first;
// the shafts (3100 to 3200) pass through both plates.
TEST_F(SleeveBoltedTest, FlatTwinRaftersGetOneGroupThroughBoth) {
  const e2e::JointRun r = Run(3);
  expect_clean(r);
  expect_result(r, 1);
  const hostsim::Part* cleat = Named(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  const auto groups = RafterGroups(r, cleat->id);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]->parts, (std::vector<int>{1062, 1061, cleat->id}));
  ASSERT_EQ(groups[0]->positions.size(), 2u);
  e2e::expect_at(groups[0]->positions[0], {19950, 2035.8, 3150}, "bolt 0");
  e2e::expect_at(groups[0]->positions[1], {20050, 2035.8, 3150}, "bolt 1");
}

// Size number 12 on the QELM-RON-Z17516 purlins 1041 and 1042 (y 3000, axis 3237.5), whose row here lays the cleat
// along them (column 18 = 1): QELM-RON-WL12 (150 x 60 x 12), 160 long (column 17), from x 80 to -80 on the rafter
// top, its system's origin at the centre of its box (80, 3030.8, 3225): sleeve plane o.y = -12.5, o.z = -30.8. No
// Cleat.dat line and neither cleat dimension given: the defaults (a = 2 x (10 + 40) = 100, start 35, no plate) and
// warning 550 (status 1); the joint goes on. With no corners dy loses half the cleat's height: -12.5 - 75 = -87.5,
// so the bolts stand on the rafter top (z 3150) and pass through the angle's 12 mm foot; dz = 30 - 30.8 - 12 =
// -12.8, the line from global y 3000.8, the bolts 35 along it (y 3035.8) at x -/+50.
TEST_F(SleeveBoltedTest, NoCleatRowAndNoDimensionsWarns550AndGoesOn) {
  const e2e::JointRun r = Run(4);
  expect_clean(r);
  expect_result(r, 1);
  EXPECT_TRUE(r.showed(550));
  EXPECT_EQ(r.joint->status, 1);
  const hostsim::Part* cleat = Named(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  e2e::expect_member(*cleat, "QELM-RON-WL12", "CLEAT", {80, 3000.8, 3150}, {-80, 3000.8, 3150}, 2, 2, 2);
  EXPECT_EQ(PlateOf(r), nullptr);
  const auto groups = RafterGroups(r, cleat->id);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]->parts, (std::vector<int>{kRafter, cleat->id}));
  ASSERT_EQ(groups[0]->positions.size(), 2u);
  e2e::expect_at(groups[0]->positions[0], {-50, 3035.8, 3150}, "bolt 0");
  e2e::expect_at(groups[0]->positions[1], {50, 3035.8, 3150}, "bolt 1");
  e2e::expect_pierced(*r.after, cleat->id, {50, 3035.8, 3170}, {50, 3035.8, 3140},
                      {{50, 3035.8, 3162}, {50, 3035.8, 3150}});
}

// Fire-rated (344 = 1.0), kind 1 (ExtendedFirewall.dat for QELM-RON-Z20016: stub bolt offset 25, width 20, kind 1,
// sleeve QELM-RON-Z20520 1200 long, end distance 45). Bolts 4.6FIRE. Purlins fitted at -/+25. The rows leave the
// purlins out: sleeve and cleat at -/+50 (first purlin's side code 11110, the second's the plain code the second
// pass restores); each gets a purlin group (code 100000) moved away from 0 by 10: x -/+60 through that purlin alone,
// its hole a slot as long as the firewall is wide (20) that reaches back to the bolt it frees: 60 - 10 - 7 = 43
// past the bolt's 50 - 6 = 44. Sleeve-end bolts at -/+(600 - 45) = 555 through the sleeve, with purlin groups at
// -/+565 slotted alike. Rows 65 and 135 above the purlins' underside (3152.5).
TEST_F(SleeveBoltedTest, FirewallKindOneLeavesThePurlinsOutAndBoltsThemApart) {
  const e2e::JointRun r = Run(5);
  expect_clean(r);
  expect_result(r, 1);
  const hostsim::Part* sleeve = Named(r, "SLEEVE");
  const hostsim::Part* cleat = Named(r, "CLEAT");
  ASSERT_NE(sleeve, nullptr);
  ASSERT_NE(cleat, nullptr);
  for (auto [purlin, x] : {std::pair<int, double>{kPurlin0, -25.0}, {kPurlin1, 25.0}}) {
    const hostsim::Part* p = r.after->part(purlin);
    ASSERT_NE(p, nullptr) << purlin;
    ASSERT_EQ(p->plane_cuts.size(), 1u);
    EXPECT_NEAR(p->plane_cuts[0].p[0].x, x, 1e-6);
  }
  ASSERT_EQ(r.groups.size(), 16u);
  for (double z : {3217.5, 3287.5}) {
    for (auto [purlin, sign] : {std::pair<int, double>{kPurlin0, -1.0}, {kPurlin1, 1.0}}) {
      const hostsim::BoltGroup* row = GroupAt(r, sign * 50, z);
      ASSERT_NE(row, nullptr) << z;
      EXPECT_EQ(row->parts, (std::vector<int>{sleeve->id, cleat->id}));
      EXPECT_EQ(row->standard, "4.6FIRE");
      EXPECT_EQ(row->kind, sign < 0 ? 11110 : 110);
      const hostsim::BoltGroup* fire = GroupAt(r, sign * 60, z);
      ASSERT_NE(fire, nullptr) << z;
      EXPECT_EQ(fire->parts, std::vector<int>{purlin});
      EXPECT_EQ(fire->kind, 100000);
      EXPECT_EQ(fire->slot2, 20.0);
      const hostsim::BoltGroup* end = GroupAt(r, sign * 555, z);
      ASSERT_NE(end, nullptr) << z;
      EXPECT_EQ(end->parts, std::vector<int>{sleeve->id});
      const hostsim::BoltGroup* endFire = GroupAt(r, sign * 565, z);
      ASSERT_NE(endFire, nullptr) << z;
      EXPECT_EQ(endFire->parts, std::vector<int>{purlin});
      EXPECT_EQ(endFire->slot2, 20.0);
    }
  }
}

// Kind 3 on the QELM-RON-Z17516 purlins 1041 and 1042 (y 3000, axis 3237.5, bottom on the rafter top). Their row here
// lays the cleat along the purlins (column 18 = 1): the 160-long WL10 (column 17) from x 80 to -80 on the rafter
// top, at sleeve-plane z -0.8. ExtendedFirewall.dat: stub bolt offset 20, width 16, kind 3, sleeve 1100, end
// distance 35. Kind 3 slots the cleat alone, so the rows leave the cleat out and drill the sleeve: purlin and
// sleeve at -/+50, 55 and 105 above the purlin bottom (3205, 3255); the cleat groups (code 100000) lie on the
// cleat, moved towards 0 by 8: x -/+42, the cleat alone, slots 16 long reaching back past the bolt (42 + 8 + 7 =
// 57 from 0, the bolt's shank to 56). Sleeve-end bolts at -/+(550 - 35) = 515 through the purlin and the sleeve;
// the cleat does not reach them. (Leaving the sleeve out as well, every bolt crossed its 1.6 mm web undrilled.)
TEST_F(SleeveBoltedTest, FirewallKindThreeLeavesTheCleatOutAndBoltsTheCleatApart) {
  const e2e::JointRun r = Run(6);
  expect_clean(r);
  expect_result(r, 1);
  const hostsim::Part* sleeve = Named(r, "SLEEVE");
  const hostsim::Part* cleat = Named(r, "CLEAT");
  ASSERT_NE(sleeve, nullptr);
  ASSERT_NE(cleat, nullptr);
  e2e::expect_member(*cleat, "QELM-RON-WL10", "CLEAT", {80, 3000.8, 3150}, {-80, 3000.8, 3150}, 2, 2, 2);
  ASSERT_EQ(r.groups.size(), 12u);
  for (double z : {3205.0, 3255.0}) {
    for (auto [purlin, sign] : {std::pair<int, double>{1041, -1.0}, {1042, 1.0}}) {
      const hostsim::BoltGroup* row = GroupAt(r, sign * 50, z);
      ASSERT_NE(row, nullptr) << z;
      EXPECT_EQ(row->parts, (std::vector<int>{purlin, sleeve->id}));
      EXPECT_EQ(row->standard, "4.6FIRE");
      const hostsim::BoltGroup* fire = GroupAt(r, sign * 42, z);
      ASSERT_NE(fire, nullptr) << z;
      EXPECT_EQ(fire->parts, std::vector<int>{cleat->id});
      EXPECT_EQ(fire->kind, 100000);
      EXPECT_EQ(fire->slot2, 16.0);
      const hostsim::BoltGroup* end = GroupAt(r, sign * 515, z);
      ASSERT_NE(end, nullptr) << z;
      EXPECT_EQ(end->parts, (std::vector<int>{purlin, sleeve->id}));
    }
  }
}

// Stiffened (int 8 = 1): Stiffener.dat for QELM-RON-WL10: 6 thick, corners (0, 0) (-50, 0) (-50, 10) (0, 150), all
// measured from the bottom. The plate plane: origin sleeve (0, y0, z0) with z0 = 60 / 2 + o.z - t = -10.8, x along
// sleeve z (global -y), y up; the angle stands upright, so y0 = o.y = -102.5 (the rafter top) when welded, and the
// bolted cleat's plate thickness (8) higher when bolted: its stiffener stands on that plate (3150 to 3158). Corners:
// global (0, 2010.8, b) (0, 2060.8, b) (0, 2060.8, b + 10) (0, 2010.8, b + 150), joined to the cleat, which then holds
// "CleatStiffened" "1".
TEST_F(SleeveBoltedTest, StiffenedCleatGetsItsTablePlateWhereTheCleatStands) {
  struct Case {
    size_t request;
    double bottom;
    size_t plates, groups;
  } cases[] = {{7, 3150.0, 1, 8}, {16, 3158.0, 2, 9}};
  for (const Case& c : cases) {
    const e2e::JointRun r = Run(c.request);
    expect_clean(r);
    expect_result(r, 1);
    const hostsim::Part* cleat = Named(r, "CLEAT");
    ASSERT_NE(cleat, nullptr) << c.request;
    const hostsim::Part* stiffener = nullptr;
    size_t plates = 0;
    for (const hostsim::Part* p : r.parts) {
      if (p->profile.rfind("PL", 0) == 0) ++plates;
      if (p->profile == "PL6") stiffener = p;
    }
    EXPECT_EQ(plates, c.plates) << c.request;
    ASSERT_NE(stiffener, nullptr) << c.request;
    ASSERT_EQ(stiffener->points.size(), 4u);
    const double b = c.bottom;
    const e2e::Point corners[4] = {{0, 2010.8, b}, {0, 2060.8, b}, {0, 2060.8, b + 10}, {0, 2010.8, b + 150}};
    for (int i = 0; i < 4; ++i) e2e::expect_at(stiffener->points[i], corners[i], "corner " + std::to_string(i));
    ASSERT_EQ(cleat->unions.size(), c.plates) << c.request;
    EXPECT_EQ(cleat->unions[0].first, stiffener->id) << c.request;
    EXPECT_EQ(r.text_attribute(cleat->id, "CleatStiffened"), "1");
    EXPECT_EQ(r.groups.size(), c.groups) << c.request;
  }
}

// Steps that stop the joint: what was made before stays, nothing after (no fittings, bolts or welds).
TEST_F(SleeveBoltedTest, LaterRefusalsKeepWhatWasMadeBefore) {
  struct Case {
    size_t request;
    int message, status;
    std::vector<std::string> kept;  // names of the parts made
    const char* cleatStiffened;     // "" when there is no cleat
  };
  const Case cases[] = {
      {8, 552, 0, {"SLEEVE", "CLEAT"}, "y"},  // QELM-RON-WL12 has no Stiffener.dat row
      {9, 553, 0, {"SLEEVE", "CLEAT"}, "1"},  // QELM-RON-WL8's two-point row makes no plate
      {10, 501, 2, {}, ""},                   // the rafter rises along the sleeve plane's y
      {11, 504, 2, {}, ""},                   // purlin 1044 lies 1 mm off purlin 1048 across
      {12, 30053, 0, {}, ""},                 // QELM-RON-Z23518 has no sleeve row
      {13, 549, 0, {}, ""},                   // stub mode: no Stub.dat here
      {15, 10, 2, {"SLEEVE"}, ""},            // a cleat profile without section data: no cleat made
  };
  for (const Case& c : cases) {
    const e2e::JointRun r = Run(c.request);
    expect_clean(r);
    expect_result(r, 0);
    EXPECT_TRUE(r.showed(c.message)) << c.request;
    EXPECT_EQ(r.joint->status, c.status) << c.request;
    std::vector<std::string> names;
    for (const hostsim::Part* p : r.parts) names.push_back(p->name);
    EXPECT_EQ(names, c.kept) << c.request;
    EXPECT_TRUE(r.groups.empty()) << c.request;
    EXPECT_TRUE(r.welds.empty()) << c.request;
    if (c.cleatStiffened[0]) {
      const hostsim::Part* cleat = Named(r, "CLEAT");
      ASSERT_NE(cleat, nullptr) << c.request;
      EXPECT_EQ(r.text_attribute(cleat->id, "CleatStiffened"), c.cleatStiffened) << c.request;
    }
  }
}

// Purlins of different heights (1047 QELM-RON-Z20016 and 1046 QELM-RON-Z17516, both axes at 3252.5, so that the
// first purlin's Z20520 sleeve rests on the rafter): 511 (status 2) and the joint goes on with the first purlin's
// row, 65 above its bottom (3152.5): 3217.5; the second purlin's rows start at its own bottom (3165): 3230 and 3300.
TEST_F(SleeveBoltedTest, PurlinsOfDifferentHeightsWarn511AndGoOn) {
  const e2e::JointRun r = Run(14);
  expect_clean(r);
  expect_result(r, 1);
  EXPECT_TRUE(r.showed(511));
  EXPECT_EQ(r.joint->status, 2);
  ASSERT_NE(Named(r, "SLEEVE"), nullptr);
  ASSERT_NE(Named(r, "CLEAT"), nullptr);
  const hostsim::BoltGroup* second = GroupAt(r, 50, 3230);
  const hostsim::BoltGroup* first = GroupAt(r, -50, 3217.5);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first, nullptr);
  ASSERT_FALSE(second->parts.empty());
  ASSERT_FALSE(first->parts.empty());
  EXPECT_EQ(second->parts[0], 1046);
  EXPECT_EQ(first->parts[0], 1047);
}

// Stub mode on the single purlin 1041 (its Stub.dat line here: offset 30, bolt line 0) with no stub length: 548 and
// status 2, and the joint goes on, but without a stub (one of the unset length, -2147483648, would reach 2000 km
// along the purlin, with its holes). Without a stub the rows are those of a lone purlin: the first pass through the
// purlin and the cleat at -50, the second through the cleat alone at +50 (code 100000), 55 and 105 above the
// purlin bottom; the cleat is welded.
TEST_F(SleeveBoltedTest, StubModeWithoutAStubLengthWarns548AndMakesNoStub) {
  const e2e::JointRun r = Run(17);
  expect_clean(r);
  expect_result(r, 1);
  EXPECT_TRUE(r.showed(548));
  EXPECT_EQ(r.joint->status, 2);
  EXPECT_EQ(Named(r, "STUB"), nullptr);
  const hostsim::Part* cleat = Named(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  ASSERT_EQ(r.groups.size(), 4u);
  for (double z : {3205.0, 3255.0}) {
    const hostsim::BoltGroup* near = GroupAt(r, -50, z);
    const hostsim::BoltGroup* far = GroupAt(r, 50, z);
    ASSERT_NE(near, nullptr) << z;
    ASSERT_NE(far, nullptr) << z;
    EXPECT_EQ(near->parts, (std::vector<int>{1041, cleat->id}));
    EXPECT_EQ(far->parts, std::vector<int>{cleat->id});
    EXPECT_EQ(far->kind, 100000);
  }
  for (const hostsim::BoltGroup* g : r.groups)
    for (const hostsim::Vec& v : g->positions) EXPECT_LT(std::fabs(v.x), 100.0);
  EXPECT_EQ(r.welds.size(), 1u);
}

}  // namespace
