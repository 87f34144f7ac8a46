// The sleeve joint (joint 120 of prefix 23) end to end: hostsim runs the requests of
// testdata/models/sleeve_joint_120.json with the shipped process, and the model after the run is compared with
// values worked out by hand from the joint's rules and the tables of testdata/profdb/cr (code 111).
//
// The geometry. Rafter IPE300 along global y at x = 0, axis at z = 3000, top at z = 3150. QELM-RON-Z20016
// purlins (h 200, byte 24 = 62, byte 32 = 1.6) along global x with their axis at z = 3252.5 stand 2.5 above it
// (gap 2.5), so that their sleeve QELM-RON-Z20520, 5 deeper and centred on their axis, rests on the rafter top.
// Their QelmronHCSleeve.dat row: code 101 (sleeve type 1), sleeve QELM-RON-Z20520 (byte 32 = 2.0), bolt offset
// 10, bolts 12, 2 rows x 1 column, side offset 40, end distance 40, row pitch 70, column spacing 60, first
// bolt 65 up, sleeve 1200 long, offsets 0 and 0, cleat name QELM-RON-WL, cleat length 180 (type-2 cleats) or
// 150 (others), cleat direction 2 (upright), standard drop 0.
// Purlin 1011 runs from x = -4000 to 0, so the orientation sign is +1 and, with its origin further from the
// rafter than its x point, the side sign is -1: the sleeve plane's x is global x, y global z, and its z
// (along the rafter) global -y. Hence: sleeve from x = -600 to 600 on the purlins' axis; the size number 10
// (int 120 = 1) gives the cleat "QELM-RON-WL10" (a 150 x 60 x 10 angle, type 2: length 180, upright from the
// rafter top z = 3150 to 3330) at sleeve-plane z = -1.6 / 2 = -0.8 (global y 2000.8); purlin 1011 fitted at
// side x 10 = -10, purlin 1012 at +10; sleeve rows at -side x (40 + 10): purlin 1011's at x = -50, 1012's at
// +50, 65 and 135 above the purlin bottom (z 3217.5, 3287.5); sleeve-end bolts at -side x (600 - 40): -560 and
// 560. The gap 2.5 differs from the standard drop 0 by more than the joint's 1.01, so the cleat counts as
// extended; the depth 200 + 2.5 snaps to no rail depth (205 is 2.5 off), so it keeps the name QELM-RON-WL10.
// Row bolts are 2 x 1.6 + 10 + 40 long.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/e2e_joint_runs.h"
#include "tests/e2e_shafts.h"

namespace sleeve_joint_e2e_test {

constexpr int kRafter = 1001, kPurlin0 = 1011, kPurlin1 = 1012;
constexpr int kSleeveJoint = 230000120;

class SleeveJointTest : public e2e::JointRunTest {
 protected:
  SleeveJointTest() : JointRunTest(kSleeveJoint) {}
  static const char* Model() { return "sleeve_joint_120.json"; }
};

const hostsim::Part* Named(const e2e::JointRun& r, const std::string& name) {
  for (const hostsim::Part* p : r.parts)
    if (p->name == name) return p;
  return nullptr;
}

// The made group whose first bolt lies at global x and z.
const hostsim::BoltGroup* GroupAt(const e2e::JointRun& r, double x, double z) {
  for (const hostsim::BoltGroup* g : r.groups)
    if (!g->positions.empty() && std::fabs(g->positions[0].x - x) < 1e-6 && std::fabs(g->positions[0].z - z) < 1e-6)
      return g;
  return nullptr;
}

TEST_F(SleeveJointTest, TwoPurlinsGetSleeveWeldedCleatBoltRowsAndSleeveEndBolts) {
  const e2e::JointRun r = run_sample_request(Model(), 1);
  expect_built(r);

  const hostsim::Part* sleeve = Named(r, "SLEEVE");
  ASSERT_NE(sleeve, nullptr);
  e2e::expect_member(*sleeve, "QELM-RON-Z20520", "SLEEVE", {-600, 2000, 3252.5}, {600, 2000, 3252.5}, 0, 2, 0);
  // The sleeve (sleeve type 1) is turned over about its line ("HI": its y the plane's -y), centred on the purlins'
  // axis ("MI"), its web's middle at sleeve-plane z 0 - (2.0 - 1.6) / 2 = -0.2 (global y 2000.2): its web
  // y 1999.2..2001.2 on the purlins' web (1999.2..2000.8). Its top flange (65) now lies below, toward global -y,
  // its lip's outer face at 2000.2 - (65 - 1) = 1936.2, inside the purlins' bottom flange toe at
  // 2000 - (68 - 0.8) = 1932.8 (the lip stands in that flange: lapped walls, allowed by the check's rule); its
  // bottom flange (72) lies above, toward +y, out to 2000.2 + 72 - 1 = 2071.2; up: 3150..3355.
  geo_extrema_s box{};
  ASSERT_TRUE(r.after->extrema(sleeve->id, &box));
  EXPECT_NEAR(box.ymin, 1936.2, 1e-6);
  EXPECT_NEAR(box.ymax, 2071.2, 1e-6);
  EXPECT_NEAR(box.zmin, 3150, 1e-6);
  EXPECT_NEAR(box.zmax, 3355, 1e-6);
  for (int purlin : {kPurlin0, kPurlin1}) {
    geo_extrema_s p{};
    ASSERT_TRUE(r.after->extrema(purlin, &p));
    EXPECT_NEAR(p.ymin, 1932.8, 1e-6) << purlin;
    EXPECT_NEAR(p.ymax, 2061.2, 1e-6) << purlin;
  }
  EXPECT_EQ(r.text_attribute(sleeve->id, "PurlinProf"), "QELM-RON-Z20016");
  EXPECT_EQ(sleeve->assembly_prefix, "SA");
  EXPECT_EQ(sleeve->part_prefix, "P");

  const hostsim::Part* cleat = Named(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  e2e::expect_member(*cleat, "QELM-RON-WL10", "CLEAT", {0, 2000.8, 3150}, {0, 2000.8, 3330}, 0, 2, 2);
  EXPECT_EQ(r.text_attribute(cleat->id, "CleatStiffened"), "n");
  EXPECT_EQ(r.text_attribute(cleat->id, "PurlinProf"), "QELM-RON-Z20016");
  for (auto [name, value] : {std::pair<const char*, int>{"CleatExtended", 1}, {"CleatBolted", 0}}) {
    const hostsim::AttrValue* v = r.after->attribute(cleat->id, name);
    ASSERT_NE(v, nullptr) << name;
    EXPECT_EQ(v->i, value) << name;
  }

  ASSERT_EQ(r.welds.size(), 1u);
  EXPECT_EQ(r.welds[0]->main_part, kRafter);
  EXPECT_EQ(r.welds[0]->secondary_part, cleat->id);
  EXPECT_EQ(r.welds[0]->type, 10);
  EXPECT_DOUBLE_EQ(r.welds[0]->size, 6.0);

  for (auto [purlin, x] : {std::pair<int, double>{kPurlin0, -10.0}, {kPurlin1, 10.0}}) {
    const hostsim::Part* p = r.after->part(purlin);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->plane_cuts.size(), 1u) << purlin;
    for (const hostsim::Vec& v : p->plane_cuts[0].p) EXPECT_NEAR(v.x, x, 1e-6) << purlin;
  }

  // Sleeve rows through purlin, sleeve and cleat; sleeve-end groups through purlin and sleeve.
  ASSERT_EQ(r.groups.size(), 8u);
  for (auto [purlin, sign] : {std::pair<int, double>{kPurlin0, -1.0}, {kPurlin1, 1.0}}) {
    for (double z : {3217.5, 3287.5}) {
      const hostsim::BoltGroup* row = GroupAt(r, sign * 50.0, z);
      ASSERT_NE(row, nullptr) << purlin << " " << z;
      EXPECT_EQ(row->parts, (std::vector<int>{purlin, sleeve->id, cleat->id}));
      EXPECT_EQ(row->standard, "8.8XOX");
      EXPECT_DOUBLE_EQ(row->diameter, 12.0);
      EXPECT_DOUBLE_EQ(row->length, 2 * 1.6 + 10 + 40);
      const hostsim::BoltGroup* end = GroupAt(r, sign * 560.0, z);
      ASSERT_NE(end, nullptr) << purlin << " " << z;
      EXPECT_EQ(end->parts, (std::vector<int>{purlin, sleeve->id}));
      EXPECT_DOUBLE_EQ(end->length, 2 * 1.6 + 40);
    }
  }
}

TEST_F(SleeveJointTest, PurlinAboveTheRafterGetsTheRailDepthCleat) {
  const e2e::JointRun r = run_sample_request(Model(), 2);
  expect_clean(r);
  expect_result(r, 1);
  // One purlin: no sleeve. Depth 200 + 35 - 0 snaps to 235: "QELM-RON-FN235KPW10", the firm's angle cleat (185 x
  // 60 x 10), so column 17: 180, from the rafter top (3150) to 3330. The purlin (underside 3185) takes its rows
  // at 3250 and 3320 through the cleat's standing leg.
  EXPECT_EQ(Named(r, "SLEEVE"), nullptr);
  const hostsim::Part* cleat = Named(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  e2e::expect_member(*cleat, "QELM-RON-FN235KPW10", "CLEAT", {0, 4000.8, 3150}, {0, 4000.8, 3330}, 0, 2, 2);
  for (double z : {3250.0, 3320.0})
    for (double x : {-50.0, 50.0}) {
      const hostsim::BoltGroup* g = GroupAt(r, x, z);
      ASSERT_NE(g, nullptr) << x << " " << z;
      for (int part : g->parts) EXPECT_EQ(e2e::ShaftHits(*r.after, *g, part), 1) << x << " " << z << " " << part;
    }
  const hostsim::AttrValue* extended = r.after->attribute(cleat->id, "CleatExtended");
  ASSERT_NE(extended, nullptr);
  EXPECT_EQ(extended->i, 1);
}

TEST_F(SleeveJointTest, RefusalsStopAtTheirStepAndMakeNothing) {
  struct Case {
    size_t request;
    int message;
  };
  for (const Case& c : {Case{3, 210002}, Case{4, 210004}, Case{7, 509}, Case{8, 548}}) {
    const e2e::JointRun r = run_sample_request(Model(), c.request);
    expect_clean(r);
    expect_result(r, 0);
    EXPECT_TRUE(r.showed(c.message)) << c.request;
    EXPECT_TRUE(r.parts.empty()) << c.request;
    EXPECT_TRUE(r.groups.empty()) << c.request;
    EXPECT_EQ(r.joint->status, c.message == 509 ? 1 : 2) << c.request;
  }
}

// Stub mode on the lipped C purlin QELM-RON-B17516 1010 (h 175, byte 24 = 65, t 1.6; axis z = 3237.5, y 1500,
// x -4000 to 0): its firm sleeve row (code 113: sleeve type 13) gives the table length 60 (column 11), rows 50
// apart from 65 above the underside, E = 40 + 10 = 50; its Stub.dat line the channel QELM-RON-U6920 (t 2) with
// stub offset 40 and bolt line offset 20. e = 300 (the end gap), f = 60 / 2 + 40 = 70; not reversed, so the stub
// runs from x = -70 to 300, 87.5 + 2 above the purlin's axis (z 3327) and 65 / 2 + 2 out from its centre
// (sleeve-plane z -34.5: global y 1534.5), "RE", "OB" (sleeve type 13), "VO": a cap over the purlin's top, its
// near flange against the web's outer face. Its four holes (code 100000) on the line moved 20 across (y 1514.5)
// start 40 along from the start, spaced 60, 370 - 2 x 100 = 170 and 60: x = -30, 30, 200, 260. The purlin bolts
// cross the web's middle (y 1500 + 32.5 - 0.8): near side -50, 20 inside the stub's end (purlin, cleat; then
// purlin, stub, cleat on the second row, z 3265), far side +50 (the cleat with the purlin as box part, then stub
// and cleat) and the stub's own at 50 + 170 = 220 and 280; every bolt passes through every part it lists.
TEST_F(SleeveJointTest, StubModeMakesTheStubWithItsLengthAndFourHoles) {
  const e2e::JointRun r = run_sample_request(Model(), 5);
  expect_clean(r);
  expect_result(r, 1);
  EXPECT_EQ(Named(r, "SLEEVE"), nullptr);
  const hostsim::Part* stub = Named(r, "STUB");
  ASSERT_NE(stub, nullptr);
  e2e::expect_member(*stub, "QELM-RON-U6920", "STUB", {-70, 1534.5, 3327}, {300, 1534.5, 3327}, 2, 1, 1);
  const hostsim::AttrValue* length = r.after->attribute(stub->id, "StubLen");
  ASSERT_NE(length, nullptr);
  EXPECT_DOUBLE_EQ(length->d, 300.0);
  const hostsim::BoltGroup* holes = GroupAt(r, -30.0, 3327);
  ASSERT_NE(holes, nullptr);
  EXPECT_EQ(holes->kind, 100000);
  EXPECT_EQ(holes->parts, std::vector<int>{stub->id});
  ASSERT_EQ(holes->positions.size(), 4u);
  const double xs[4] = {-30, 30, 200, 260};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(holes->positions[i].x, xs[i], 1e-6) << i;
    EXPECT_NEAR(holes->positions[i].y, 1514.5, 1e-6) << i;
  }
  const hostsim::Part* cleat = Named(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  // The upright WL10 cleat (row length 160, the purlin resting on the rafter) stands where it stands without a
  // stub, 65 / 2 out from the purlin's centre on the web's outer face (y 1532.5); the stub's near wall
  // (1532.5..1534.5, from z 3257 up) lies in it.
  ASSERT_EQ(cleat->points.size(), 2u);
  e2e::expect_at(cleat->points[0], {0, 1532.5, 3150}, "cleat start");
  e2e::expect_at(cleat->points[1], {0, 1532.5, 3310}, "cleat end");
  const struct {
    double x, z;
    std::vector<int> parts;
  } rows[] = {{-50, 3215, {1010, cleat->id}}, {-50, 3265, {1010, stub->id, cleat->id}}, {50, 3215, {cleat->id}},
              {50, 3265, {stub->id, cleat->id}},     {220, 3265, {stub->id}},              {280, 3265, {stub->id}}};
  for (const auto& row : rows) {
    const hostsim::BoltGroup* g = GroupAt(r, row.x, row.z);
    ASSERT_NE(g, nullptr) << row.x << " " << row.z;
    EXPECT_NEAR(g->positions[0].y, 1531.7, 1e-6);
    EXPECT_EQ(g->parts, row.parts) << row.x << " " << row.z;
  }
  EXPECT_EQ(r.groups.size(), 7u) << "the stub's holes and six purlin rows; the cleat is welded";
  for (const hostsim::BoltGroup* g : r.groups)
    for (int part : g->parts) EXPECT_EQ(e2e::ShaftHits(*r.after, *g, part), static_cast<int>(g->positions.size())) << g->id;
}

TEST_F(SleeveJointTest, StubModeWithTwoPurlinsWarnsAndMakesTheSleeve) {
  const e2e::JointRun r = run_sample_request(Model(), 6);
  expect_clean(r);
  expect_result(r, 1);
  EXPECT_TRUE(r.showed(26401));
  EXPECT_EQ(r.joint->status, 1);
  EXPECT_NE(Named(r, "SLEEVE"), nullptr);
  EXPECT_EQ(Named(r, "STUB"), nullptr);
}

// testdata/models/sleeve_joint_120_short.json: single QELM-RON-Z20016 purlins (no sleeve with one purlin) that
// stop short of the rafter's centre: 150 or 1000 short, drawn toward the rafter or away from it, on either side,
// and one whose ends both lie 1500 and more from the rafter on one side (which the joint's 1000 mm test would take
// for long purlin ends). Left as drawn, their cleat bolts at 10 + 40 = 50 from the centre stood in the air (by
// 100 to 1450 mm), status done. Each is fitted where the first purlin of a pair is, at the bolt offset (10) on its
// own side, so that every bolt passes through every part it lists.
TEST_F(SleeveJointTest, APurlinStoppingShortOfTheRafterIsFittedAsAPairsFirstPurlinIs) {
  const struct {
    int request, purlin;
    double end;  // the purlin's end at the rafter after the run
  } cases[] = {{1, 2001, -10}, {2, 2002, -10}, {3, 2003, -10}, {4, 2004, -10}, {5, 2005, 10}, {6, 2006, -10}};
  for (const auto& c : cases) {
    SCOPED_TRACE("request " + std::to_string(c.request));
    const e2e::JointRun r = run_sample_request("sleeve_joint_120_short.json", c.request);
    expect_clean(r);
    expect_result(r, 1);
    ASSERT_NE(Named(r, "CLEAT"), nullptr);
    hostsim::PartFrame f;
    ASSERT_TRUE(r.after->part_frame(c.purlin, &f));
    const double nearEnd = std::fabs(f.origin.x) < std::fabs(f.x_point.x) ? f.origin.x : f.x_point.x;
    EXPECT_NEAR(nearEnd, c.end, 1e-6);
    int through = 0;
    for (const hostsim::BoltGroup* g : r.groups)
      for (int part : g->parts) {
        EXPECT_EQ(e2e::ShaftHits(*r.after, *g, part), 1) << g->id << " " << part;
        if (part == c.purlin) ++through;
      }
    EXPECT_GE(through, 2) << "the near bolts go through the purlin";
  }
}

// The upside-down QELM-RON-Z14514 purlin 1016 (h 145, 40 above the rafter) on a row of code 102 (sub-type 2)
// with first bolt 50 and row pitch 42: |145 - 100 - 42| = 3.0 lies within the joint's tolerance 4.01. The
// depth 145 + 40 does not snap to a rail depth, so the cleat keeps the equal-depth name but counts as
// extended; a type-2 cleat takes column 17: 150 up from the rafter top.
// Drawn upside down ("UN": its own x global +x, y global -z, z global +y), the purlin gives orientation sign -1,
// which turns both the x and the y point of the sleeve plane: x global -x, y global z, z global +y. The cleat
// stands at plane z = -1.4 / 2, global y 5499.3, against the web on the side the purlin's lower flange (62, the
// drawn top flange) points to, so its leg crosses that flange (allowed by the check's rule for a cleat on an
// upside-down Z). The bolts: at x -50, 50 and 92 up from the purlin's underside (3190), through purlin and cleat.
TEST_F(SleeveJointTest, UpsideDownPurlinWithinTheJointsToleranceIsAccepted) {
  const e2e::JointRun r = run_sample_request(Model(), 9);
  expect_clean(r);
  expect_result(r, 1);
  EXPECT_FALSE(r.showed(502));
  const hostsim::Part* cleat = Named(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(cleat->profile, "QELM-RON-WL10");
  ASSERT_EQ(cleat->points.size(), 2u);
  EXPECT_NEAR(cleat->points[0].z, 3150.0, 1e-6);
  EXPECT_NEAR(cleat->points[1].z, 3300.0, 1e-6);
  for (const hostsim::Vec& p : cleat->points) {
    EXPECT_NEAR(p.x, 0.0, 1e-6);
    EXPECT_NEAR(p.y, 5499.3, 1e-6);
  }
  const hostsim::AttrValue* extended = r.after->attribute(cleat->id, "CleatExtended");
  ASSERT_NE(extended, nullptr);
  EXPECT_EQ(extended->i, 1);
  const hostsim::BoltGroup* lower = GroupAt(r, -50.0, 3240.0);
  const hostsim::BoltGroup* upper = GroupAt(r, -50.0, 3282.0);
  ASSERT_NE(lower, nullptr);
  ASSERT_NE(upper, nullptr);
  for (const hostsim::BoltGroup* g : {lower, upper})
    for (int part : {1016, cleat->id}) EXPECT_EQ(e2e::ShaftHits(*r.after, *g, part), 1) << g->id << " " << part;
}

// testdata/models/sleeve_joint_120_z17516.json: QELM-RON-Z17516 purlins (h 175, top flange 62, lip 18, t 1.6) resting
// on the same rafter, axis at 3150 + 87.5 = 3237.5. The WL10 cleat stands on the top flange's side of the webs,
// its 60 leg reaching past the lip's inner face, so it must stop below the lip: 3325 - 18 = 3307. The row's cleat
// length 155 (type-2 cleat) stands it from the rafter top 3150 to 3305, 2 clear, as the Z20016 row's 180 stands
// 2 clear of its lip (3350 - 18 = 3332).
TEST_F(SleeveJointTest, TheZ17516CleatStopsBelowThePurlinsTopLip) {
  const e2e::JointRun r = run_sample_request("sleeve_joint_120_z17516.json", 1);
  expect_clean(r);
  expect_result(r, 1);
  const hostsim::Part* cleat = Named(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(cleat->profile, "QELM-RON-WL10");
  ASSERT_EQ(cleat->points.size(), 2u);
  EXPECT_NEAR(cleat->points[0].z, 3150.0, 1e-6);
  EXPECT_NEAR(cleat->points[1].z, 3305.0, 1e-6);
}

// testdata/models/sleeve_joint_120_drawn_either_way.json, requests 1 and 3: QELM-RON-B17516 pairs (lipped C, h 175,
// b 65, t 1.6, lip 18; type-13 row: sleeve QELM-RON-BS17516, 171.8 x 61.8 x 1.6, lip 16, offsets 0, sleeve 1100 long)
// resting on the rafter, axis at z 3237.5 (flanges 3150..3151.6 and 3323.4..3325). Request 1 draws both along +x at
// y 1500: the section's +z is global -y, so the web lies toward +y (1530.9..1532.5). Request 3 draws both from their
// far ends at y 4500: the web lies toward -y (4467.5..4469.1). The sleeve, the purlin's section less its wall all
// round on the purlins' own axis, fills the purlins' hollow: its web on their web's inner face (y0 +- 29.3..30.9),
// its flanges under theirs (3151.6..3153.2, 3321.8..3323.4), its lips inside theirs (y0 -+ 29.3..30.9 against
// their 30.9..32.5). Every bolt lies on the purlins' web middle y0 +- 31.7 and reaches each part it lists, the
// purlin and the sleeve touching along it: rows at x -+50 (side offset 40 + bolt offset 10), sleeve-end bolts at
// -+(550 - 40), 65 and 115 above the purlin bottom (3215, 3265); rows 2 x 1.6 + 10 + 40 long, ends 2 x 1.6 + 40.
TEST_F(SleeveJointTest, TheLippedCSleeveNestsInsideItsPurlinsDrawnEitherWay) {
  struct Case {
    size_t request;
    int first, second;
    double y0, web;  // the purlins' axis and the side their web lies on (+1: +y)
    double startX;   // the sleeve's first point
  };
  const Case cases[] = {{1, 1031, 1032, 1500, 1, -550}, {3, 1051, 1052, 4500, -1, 550}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    const e2e::JointRun r = run_sample_request("sleeve_joint_120_drawn_either_way.json", c.request);
    expect_built(r);
    const hostsim::Part* sleeve = Named(r, "SLEEVE");
    ASSERT_NE(sleeve, nullptr);
    e2e::expect_member(*sleeve, "QELM-RON-BS17516", "SLEEVE", {c.startX, c.y0, 3237.5}, {-c.startX, c.y0, 3237.5}, 0,
                       0, 0);
    const double y0 = c.y0, s = c.web;
    auto span = [&](double a, double b) { return std::pair<double, double>{std::min(y0 + a, y0 + b), std::max(y0 + a, y0 + b)}; };
    // Across at mid-height: the webs alone, face to face.
    const auto purlinWeb = span(s * 30.9, s * 32.5), sleeveWeb = span(s * 29.3, s * 30.9);
    e2e::expect_pierced(*r.after, c.first, {-300, y0 - 100, 3237.5}, {-300, y0 + 100, 3237.5},
                        {{-300, purlinWeb.first, 3237.5}, {-300, purlinWeb.second, 3237.5}});
    e2e::expect_pierced(*r.after, sleeve->id, {-300, y0 - 100, 3237.5}, {-300, y0 + 100, 3237.5},
                        {{-300, sleeveWeb.first, 3237.5}, {-300, sleeveWeb.second, 3237.5}});
    // Across 80 above the axis, through the lips (the purlin's reach 69.5 down from its top, the sleeve's 69.9 from
    // its own): the sleeve's lip and web lie inside the purlin's, touching them.
    const auto purlinLip = span(-s * 32.5, -s * 30.9), sleeveLip = span(-s * 30.9, -s * 29.3);
    auto across = [&](std::pair<double, double> lip, std::pair<double, double> web) {
      const auto lo = lip.first < web.first ? lip : web, hi = lip.first < web.first ? web : lip;
      return std::vector<e2e::Point>{
          {-300, lo.first, 3317.5}, {-300, lo.second, 3317.5}, {-300, hi.first, 3317.5}, {-300, hi.second, 3317.5}};
    };
    e2e::expect_pierced(*r.after, c.first, {-300, y0 - 100, 3317.5}, {-300, y0 + 100, 3317.5},
                        across(purlinLip, purlinWeb));
    e2e::expect_pierced(*r.after, sleeve->id, {-300, y0 - 100, 3317.5}, {-300, y0 + 100, 3317.5},
                        across(sleeveLip, sleeveWeb));
    // Up through the middle of the flanges: the sleeve's flanges under the purlin's.
    e2e::expect_pierced(*r.after, c.first, {-300, y0, 3100}, {-300, y0, 3400},
                        {{-300, y0, 3150}, {-300, y0, 3151.6}, {-300, y0, 3323.4}, {-300, y0, 3325}});
    e2e::expect_pierced(*r.after, sleeve->id, {-300, y0, 3100}, {-300, y0, 3400},
                        {{-300, y0, 3151.6}, {-300, y0, 3153.2}, {-300, y0, 3321.8}, {-300, y0, 3323.4}});

    const hostsim::Part* cleat = Named(r, "CLEAT");
    ASSERT_NE(cleat, nullptr);
    ASSERT_EQ(r.groups.size(), 8u);
    for (auto [purlin, sign] : {std::pair<int, double>{c.first, -1.0}, {c.second, 1.0}}) {
      for (double z : {3215.0, 3265.0}) {
        for (auto [x, length] : {std::pair<double, double>{50, 2 * 1.6 + 10 + 40}, {510, 2 * 1.6 + 40}}) {
          const hostsim::BoltGroup* g = GroupAt(r, sign * x, z);
          ASSERT_NE(g, nullptr) << purlin << " " << x << " " << z;
          EXPECT_NEAR(g->positions[0].y, y0 + s * 31.7, 1e-6);
          EXPECT_DOUBLE_EQ(g->length, length);
          const std::vector<int> parts =
              x < 100 ? std::vector<int>{purlin, sleeve->id, cleat->id} : std::vector<int>{purlin, sleeve->id};
          EXPECT_EQ(g->parts, parts);
          for (int part : parts) EXPECT_EQ(e2e::ShaftHits(*r.after, *g, part), 1) << part;
          EXPECT_EQ(e2e::ShaftGaps(*r.after, *g, purlin, sleeve->id), std::vector<double>{0.0});
        }
      }
    }
  }
}

}  // namespace
