// The stays of the sleeve joint (joint 120 of prefix 23) end to end: hostsim runs the stay requests of
// testdata/models/sleeve_joint_120.json with the shipped process; the landings come from the application's own
// welded plate (detail 1) and stay cleat (detail 5), run nested. Values worked out by hand from the stay's rules,
// the two details' rules and the tables of testdata/profdb/cr (code 111).
//
// The stay plane is the sleeve plane (see sleeve_joint_e2e_test.cpp): origin on the purlins' axis over the
// rafter centre, global (0, 2000, 3252.5); x = global x, y = global z, z = global -y. Side 1 is global -x
// (purlin 1011), side 2 global +x (purlin 1012).
// Data. The Z20016 sleeve row: stay QELM-RON-XHK, letter 'A', stay position 450, type code 1, sleeve 1200 long,
// end distance 40. Stay.dat's first QELM-RON-XHK line (no diameter asked): 16 2 0 10 10 A DEF, so bolt
// diameter 16, tolerance 2, depth offset 0, end offset 10, edge distance 10, the joint's bolt standard.
// QELM-RON-XHK is a 40 x 40 x 2 angle (type 2): W = 40, sb1 = 40 - 10 = 30, sb2 = 10. Rafter IPE300 (type 1:
// no half-flange allowance), D = 300, purlin Z20016 of type 15, h 200, t 1.6. The purlins stand 2.5 above the
// rafter (height 2.5, axis z 3252.5), so that their Z20520 sleeve, 5 deeper and centred on them, rests on it.
// Angle: rise = 300 + 2.5 + 200 / 2 = 402.5, run = 450 - 7.1 / 2 = 446.45, a = atan(402.5 / 446.45):
// sin a = 0.669603, cos a = 0.742719. Plate case (edge allowance 5, no haunch):
//   half width = sin a x 10 + cos a x 10 + 5 = 19.12 -> 20; half depth = cos a x 30 + sin a x 10 + 5 = 33.98 -> 35;
//   plate 40 wide, 70 deep, 10 thick (defaults).
// Plate centre offset 10 / 2 - 0 - 1.6 / 2 = 4.2: the detail's reference point (0, 0, 4.2), global y 1995.8.
// Detail 1 (rectangular, both sides 10 thick, 40 wide, 70 long) in the plate plane x = global x, y = global -z:
// the lines beside the web (h = 7.1 / 2 = 3.55) meet the bottom flange first, so the plates stand on its top
// face z = 3000 - 150 + 10.7 = 2860.7 and reach 70 up to 2930.7; side 0 ("RE") at x = +3.55, side 1 ("LI") at
// -3.55; each welded to the web and to the bottom flange (weld 2 of the stay's weld settings: type 10, size 6).
// The last part made is the side-1 plate (PlateId1), the one before it the side-2 plate (PlateId2).
// Stay ends (z = -1.6 / 2 = -0.8 in the stay plane, global y 2000.8): rafter ends x = -/+(20 + 3.55) = -/+23.55,
// y = 35 + (2860.7 - 3252.5) = -356.8 (global z 2895.7); purlin ends x = -/+450, y = 0 (global z 3252.5).
// StayLen = |(426.45, 356.8)| = 556.0268.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/e2e_joint_runs.h"
#include "tests/e2e_shafts.h"

namespace sleeve_stay_e2e_test {

constexpr int kPurlin0 = 1011, kPurlin1 = 1012;
constexpr int kSleeveJoint = 230000120;
constexpr size_t kStaysWithPlates = 10, kStaysWithCleats = 11, kCleatsWithoutBackmarks = 12;
constexpr size_t kSideOneOnly = 13, kSideTwoOnly = 14, kNoStayRow = 15, kDiameterTwelve = 16;
constexpr size_t kLetterB = 17, kLetterK = 18, kLetterL = 19, kBeyondSleeve = 20, kOnePurlin = 21, kUnknownProfile = 22;
constexpr size_t kUnknownCleat = 23, kPositionOfTheSleeveEnd = 24, kOnePurlinBothSides = 25, kOnePurlinSideTwo = 26;

class SleeveStayTest : public e2e::JointRunTest {
 protected:
  SleeveStayTest() : JointRunTest(kSleeveJoint) {}
  static const char* Model() { return "sleeve_joint_120.json"; }
};

std::vector<const hostsim::Part*> AllNamed(const e2e::JointRun& r, const std::string& name) {
  std::vector<const hostsim::Part*> found;
  for (const hostsim::Part* p : r.parts)
    if (p->name == name) found.push_back(p);
  return found;
}

const hostsim::BoltGroup* GroupAt(const e2e::JointRun& r, e2e::Point at) {
  for (const hostsim::BoltGroup* g : r.groups)
    if (!g->positions.empty() && std::fabs(g->positions[0].x - at.x) < 1e-6 &&
        std::fabs(g->positions[0].y - at.y) < 1e-6 && std::fabs(g->positions[0].z - at.z) < 1e-6)
      return g;
  return nullptr;
}

TEST_F(SleeveStayTest, ModeOneMakesWeldedPlatesTwoStaysAndTheirBolts) {
  const e2e::JointRun r = run_sample_request(Model(), kStaysWithPlates);
  expect_built(r);
  EXPECT_TRUE(r.saw("sb1 = 30.000000\nsb2 = 10.000000\n"));

  const std::vector<const hostsim::Part*> plates = AllNamed(r, "PLATE");
  ASSERT_EQ(plates.size(), 2u);
  // Side 0 of the detail first: global +x ("RE"), then side 1 at -x ("LI"); both drawn down from 2930.7.
  e2e::expect_member(*plates[0], "PLT10*40", "PLATE", {3.55, 1995.8, 2930.7}, {3.55, 1995.8, 2860.7}, 2, 0, 0);
  e2e::expect_member(*plates[1], "PLT10*40", "PLATE", {-3.55, 1995.8, 2930.7}, {-3.55, 1995.8, 2860.7}, 1, 0, 0);
  // The plate lies against the web face and on the bottom flange: 40 across from x = 3.55, 10 thick about y
  // 1995.8 (so its face y = 2000.8 meets the stay).
  e2e::expect_pierced(*r.after, plates[0]->id, {-100, 1995.8, 2900}, {100, 1995.8, 2900},
                      {{3.55, 1995.8, 2900}, {43.55, 1995.8, 2900}});
  e2e::expect_pierced(*r.after, plates[0]->id, {20, 1900, 2900}, {20, 2100, 2900},
                      {{20, 1990.8, 2900}, {20, 2000.8, 2900}});
  size_t plateWelds = 0;
  for (const hostsim::Weld* w : r.welds)
    if (w->secondary_part == plates[0]->id || w->secondary_part == plates[1]->id) {
      ++plateWelds;
      EXPECT_EQ(w->type, 10);
      EXPECT_DOUBLE_EQ(w->size, 6.0);
    }
  EXPECT_EQ(plateWelds, 4u);

  const std::vector<const hostsim::Part*> stays = AllNamed(r, "STAY");
  ASSERT_EQ(stays.size(), 2u);
  // Made along the reversed line (the angle's creation runs purlin end to rafter end for side 1, rafter end to
  // purlin end for side 2); in-plane "RE" 10 back, rotation and depth "HI", 10 past each end.
  e2e::expect_member(*stays[0], "QELM-RON-XHK", "STAY", {-450, 2000.8, 3252.5}, {-23.55, 2000.8, 2895.7}, 2, 2, 2);
  e2e::expect_member(*stays[1], "QELM-RON-XHK", "STAY", {23.55, 2000.8, 2895.7}, {450, 2000.8, 3252.5}, 2, 2, 2);
  // The angle's leg (2 thick, "HI": towards global +y) lies on the plate's face y = 2000.8 at the rafter end and
  // on the purlin web's face (1999.2 to 2000.8) at the purlin end.
  for (double x : {-23.55, 23.55})
    e2e::expect_pierced(*r.after, stays[x < 0 ? 0 : 1]->id, {x, 2100, 2895.7}, {x, 1900, 2895.7},
                        {{x, 2002.8, 2895.7}, {x, 2000.8, 2895.7}});
  e2e::expect_pierced(*r.after, kPurlin0, {-450, 2100, 3252.5}, {-450, 1900, 3252.5},
                      {{-450, 2000.8, 3252.5}, {-450, 1999.2, 3252.5}});
  const double length = std::hypot(450 - 23.55, 356.8);
  for (const hostsim::Part* s : stays) {
    EXPECT_DOUBLE_EQ(s->pos.dx1, -10.0);
    EXPECT_DOUBLE_EQ(s->pos.dx2, 10.0);
    EXPECT_DOUBLE_EQ(s->pos.dly, -10.0);
    EXPECT_EQ(s->material, "S275");
    EXPECT_EQ(s->assembly_prefix, "CR");
    EXPECT_EQ(r.text_attribute(s->id, "PurlinProf"), "QELM-RON-Z20016");
    const hostsim::AttrValue* len = r.after->attribute(s->id, "StayLen");
    ASSERT_NE(len, nullptr);
    EXPECT_NEAR(len->d, length, 1e-9);
  }

  const hostsim::Part* sleeve = AllNamed(r, "SLEEVE").at(0);
  // Rafter ends: one bolt through stay and plate of its side; purlin ends (inside the sleeve, 450 < 600):
  // purlin, stay, sleeve. Diameter 16, the joint's standard, length 100.
  struct End {
    e2e::Point at;
    std::vector<int> parts;
  };
  const End ends[] = {{{-23.55, 2000.8, 2895.7}, {stays[0]->id, plates[1]->id}},
                      {{-450, 2000.8, 3252.5}, {kPurlin0, stays[0]->id, sleeve->id}},
                      {{23.55, 2000.8, 2895.7}, {stays[1]->id, plates[0]->id}},
                      {{450, 2000.8, 3252.5}, {kPurlin1, stays[1]->id, sleeve->id}}};
  for (const End& e : ends) {
    const hostsim::BoltGroup* g = GroupAt(r, e.at);
    ASSERT_NE(g, nullptr) << e.at.x << " " << e.at.z;
    EXPECT_EQ(g->parts, e.parts) << e.at.x << " " << e.at.z;
    EXPECT_DOUBLE_EQ(g->diameter, 16.0);
    EXPECT_DOUBLE_EQ(g->length, 100.0);
    EXPECT_EQ(g->standard, "8.8XOX");
    EXPECT_EQ(g->kind, 110);
    ASSERT_EQ(g->positions.size(), 1u);
    // Along global y: through every part it names.
    for (int part : e.parts)
      EXPECT_FALSE(r.after->pierce(part, hostsim::Vec(e.at.x, e.at.y + 50, e.at.z),
                                   hostsim::Vec(e.at.x, e.at.y - 50, e.at.z), hostsim::kMaxPiercePoints)
                       .empty())
          << part << " at " << e.at.x;
  }
  // The sleeve's own groups stay: letter 'A' replaces none (8 sleeve groups + 4 stay bolts).
  EXPECT_EQ(r.groups.size(), 12u);
}

// The cleat case: the stay cleat key TRN-STAY-CLT (a 60 x 60 x 6 angle) with back marks 30, 0, 35, 0.
// sb1 and sb2 change places (10 and 30) and the edge allowance is 20: half width = sin a x 30 + cos a x 10 + 20
// = 47.52 -> 50, half depth = cos a x 10 + sin a x 10 + 20 = 34.12 -> 35. Defaults: thickness 10 (the firm's),
// half width value 35 (third back mark), back mark 30 (first), cleat length 60 (the firm's), half depth value 35
// (the plate half depth: an I-section rafter). Detail 5's record: both cleats (int 0 = 1 - 1), length 60, row
// offset 30, centre y = 300 / 2 - 10.7 - 35 = 104.3 down the rafter from its axis (global z 2895.7), bolt
// diameter 12 (the firm's default). Then the stay takes half width 35 and half depth 60 / 2 = 30.
// The detail's plane: a stay cleat lies with its leg's face on it, so no plate's half thickness lifts it off the
// stay's face: offset 0 - 0 - 1.6 / 2 = -0.8, the reference point (0, 0, -0.8), global y 2000.8 (lifted by
// 10 / 2 as for the plate, the cleats stood 5.0 mm off the stays). The cleats stand against the web faces at x = +/-3.55,
// 60 long about z 2895.7 (2865.7 to 2925.7): cleat 0 (+x) runs down, cleat 1 (-x) up; cleat 1 is made last
// (PlateId1). Stay rafter ends: x = -/+(35 + 3.55) = -/+38.55, y = 30 + (2865.7 - 3252.5) = -356.8.
// With a cleat key the angle stays are made along their own lines (not reversed): side 1 from its rafter end,
// side 2 from its purlin end. StayLen = |(411.45, 356.8)| = 544.6075.
TEST_F(SleeveStayTest, ModeOneWithACleatKeyMakesStayCleatsThroughTheRafterWeb) {
  const e2e::JointRun r = run_sample_request(Model(), kStaysWithCleats);
  expect_built(r);
  EXPECT_EQ(r.joint->status, 0);
  EXPECT_TRUE(r.saw("sb1 = 10.000000\nsb2 = 30.000000\n"));
  EXPECT_TRUE(AllNamed(r, "PLATE").empty());

  const std::vector<const hostsim::Part*> cleats = AllNamed(r, "STAY CLEAT");
  ASSERT_EQ(cleats.size(), 2u);
  e2e::expect_member(*cleats[0], "TRN-STAY-CLT", "STAY CLEAT", {3.55, 2000.8, 2925.7}, {3.55, 2000.8, 2865.7}, 2, 2,
                     2);
  e2e::expect_member(*cleats[1], "TRN-STAY-CLT", "STAY CLEAT", {-3.55, 2000.8, 2865.7}, {-3.55, 2000.8, 2925.7}, 2,
                     2, 2);
  // The detail's own bolt: diameter 12 through both cleats and the rafter web.
  const hostsim::BoltGroup* web = nullptr;
  for (const hostsim::BoltGroup* g : r.groups)
    if (g->parts == std::vector<int>{cleats[0]->id, 1001, cleats[1]->id}) web = g;
  ASSERT_NE(web, nullptr);
  EXPECT_DOUBLE_EQ(web->diameter, 12.0);

  // Detail 5's cleat lies wholly behind its line ("HI"): its leg spans y 2000.8 to 1994.8, its face on the stay's
  // leg face (2000.8), which the bolt clamps it to.
  e2e::expect_pierced(*r.after, cleats[1]->id, {-38.55, 2100, 2895.7}, {-38.55, 1900, 2895.7},
                      {{-38.55, 2000.8, 2895.7}, {-38.55, 1994.8, 2895.7}});
  const std::vector<const hostsim::Part*> stays = AllNamed(r, "STAY");
  ASSERT_EQ(stays.size(), 2u);
  e2e::expect_member(*stays[0], "QELM-RON-XHK", "STAY", {-38.55, 2000.8, 2895.7}, {-450, 2000.8, 3252.5}, 2, 2, 2);
  e2e::expect_member(*stays[1], "QELM-RON-XHK", "STAY", {450, 2000.8, 3252.5}, {38.55, 2000.8, 2895.7}, 2, 2, 2);
  for (const hostsim::Part* s : stays) {
    const hostsim::AttrValue* len = r.after->attribute(s->id, "StayLen");
    ASSERT_NE(len, nullptr);
    EXPECT_NEAR(len->d, std::hypot(450 - 38.55, 356.8), 1e-9);
  }
  const struct {
    e2e::Point at;
    std::vector<int> parts;
  } ends[] = {{{-38.55, 2000.8, 2895.7}, {stays[0]->id, cleats[1]->id}},
              {{38.55, 2000.8, 2895.7}, {stays[1]->id, cleats[0]->id}}};
  for (const auto& e : ends) {
    const hostsim::BoltGroup* g = GroupAt(r, e.at);
    ASSERT_NE(g, nullptr) << e.at.x;
    EXPECT_EQ(g->parts, e.parts) << e.at.x;
    EXPECT_DOUBLE_EQ(g->diameter, 16.0);
    for (int part : e.parts)
      EXPECT_FALSE(r.after->pierce(part, hostsim::Vec(e.at.x, e.at.y + 50, e.at.z),
                                   hostsim::Vec(e.at.x, e.at.y - 50, e.at.z), hostsim::kMaxPiercePoints)
                       .empty())
          << part << " at " << e.at.x;
    const std::vector<double> gaps = e2e::ShaftGaps(*r.after, *g, e.parts[0], e.parts[1]);
    ASSERT_EQ(gaps.size(), 1u);
    EXPECT_NEAR(gaps[0], 0.0, 1e-6) << "the stay stands off its cleat at " << e.at.x;
  }
}

// A cleat key without back marks: the reader's section values (half of 60 for the first and third back marks),
// warning 500 with status 1, and the stays still made: half width 30, rafter ends at x = -/+33.55.
TEST_F(SleeveStayTest, ACleatKeyWithoutBackMarksWarnsAndTakesHalfTheSection) {
  const e2e::JointRun r = run_sample_request(Model(), kCleatsWithoutBackmarks);
  expect_clean(r);
  expect_result(r, 1);
  EXPECT_TRUE(r.showed(500));
  EXPECT_EQ(r.joint->status, 1);
  const std::vector<const hostsim::Part*> stays = AllNamed(r, "STAY");
  ASSERT_EQ(stays.size(), 2u);
  ASSERT_EQ(AllNamed(r, "STAY CLEAT").size(), 2u);
  EXPECT_EQ(AllNamed(r, "STAY CLEAT")[0]->profile, "BLL60*60*6");
  e2e::expect_at(stays[0]->points[0], {-33.55, 2000.8, 2895.7}, "side 1 rafter end");
  e2e::expect_at(stays[1]->points[1], {33.55, 2000.8, 2895.7}, "side 2 rafter end");
}

// Modes 2 and 3: the detail gets thickness 0 for the side not asked (392 for Mode 2, 400 for Mode 3), so one
// plate only, which is PlateId1; the stay of the side asked ends where it does in Mode 1, and in Mode 3 the
// side-2 stay takes its rafter end from PlateId1 (xmin 3.55 + 20).
TEST_F(SleeveStayTest, ModesTwoAndThreeMakeOneSideOnItsOnePlate) {
  struct Case {
    size_t request;
    double plateX;
    e2e::Point rafterEnd, purlinEnd;
    int purlin;
  };
  for (const Case& c : {Case{kSideOneOnly, -3.55, {-23.55, 2000.8, 2895.7}, {-450, 2000.8, 3252.5}, kPurlin0},
                        Case{kSideTwoOnly, 3.55, {23.55, 2000.8, 2895.7}, {450, 2000.8, 3252.5}, kPurlin1}}) {
    SCOPED_TRACE(c.request);
    const e2e::JointRun r = run_sample_request(Model(), c.request);
    expect_clean(r);
    expect_result(r, 1);
    const std::vector<const hostsim::Part*> plates = AllNamed(r, "PLATE");
    ASSERT_EQ(plates.size(), 1u);
    e2e::expect_at(plates[0]->points[0], {c.plateX, 1995.8, 2930.7}, "plate");
    const std::vector<const hostsim::Part*> stays = AllNamed(r, "STAY");
    ASSERT_EQ(stays.size(), 1u);
    // As made: side 1 from the purlin end, side 2 from the rafter end (the angle's line reversed).
    const bool side1 = c.plateX < 0;
    e2e::expect_at(stays[0]->points[0], side1 ? c.purlinEnd : c.rafterEnd, "stay start");
    e2e::expect_at(stays[0]->points[1], side1 ? c.rafterEnd : c.purlinEnd, "stay end");
    const hostsim::BoltGroup* low = GroupAt(r, c.rafterEnd);
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->parts, (std::vector<int>{stays[0]->id, plates[0]->id}));
    const hostsim::BoltGroup* high = GroupAt(r, c.purlinEnd);
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->parts, (std::vector<int>{c.purlin, stays[0]->id, AllNamed(r, "SLEEVE").at(0)->id}));
    EXPECT_EQ(r.groups.size(), 10u);
  }
}

// Stay kind 2 (296 = 2.0) names the stay QELM-RON-XHKP, which Stay.dat does not hold: message 554 and status 2;
// without its row the stay stops there (no landing, no stay), while the sleeve's own parts and bolts stay and the
// joint still answers 1 (the sleeve does not look at the stay).
TEST_F(SleeveStayTest, NoStayRowShows554AndMakesNoStay) {
  const e2e::JointRun r = run_sample_request(Model(), kNoStayRow);
  expect_clean(r);
  expect_result(r, 1);
  EXPECT_TRUE(r.showed(554));
  EXPECT_EQ(r.joint->status, 2);
  EXPECT_FALSE(r.saw("sb1 ="));
  EXPECT_EQ(AllNamed(r, "SLEEVE").size(), 1u);
  EXPECT_EQ(AllNamed(r, "CLEAT").size(), 1u);
  EXPECT_TRUE(AllNamed(r, "PLATE").empty());
  EXPECT_TRUE(AllNamed(r, "STAY").empty());
  EXPECT_EQ(r.groups.size(), 8u);
}

// A bolt diameter of 12 (800) asks for "QELM-RON-XHK@12": the second QELM-RON-XHK line (12 2 0 10 10 A 4.6XOX)
// over the earlier one numbered 16; its bolt text gives the stay bolts their standard. The geometry is Mode 1's
// (the same end offset and edge distance).
TEST_F(SleeveStayTest, DiameterTwelveTakesTheLineNumberedTwelveAndItsStandard) {
  const e2e::JointRun r = run_sample_request(Model(), kDiameterTwelve);
  expect_clean(r);
  expect_result(r, 1);
  ASSERT_EQ(AllNamed(r, "STAY").size(), 2u);
  for (e2e::Point at : {e2e::Point{-23.55, 2000.8, 2895.7}, e2e::Point{-450, 2000.8, 3252.5},
                        e2e::Point{23.55, 2000.8, 2895.7}, e2e::Point{450, 2000.8, 3252.5}}) {
    const hostsim::BoltGroup* g = GroupAt(r, at);
    ASSERT_NE(g, nullptr) << at.x << " " << at.z;
    EXPECT_DOUBLE_EQ(g->diameter, 12.0);
    EXPECT_EQ(g->standard, "4.6XOX");
  }
}

// The stay letters of QelmronHCSleeve.dat's copies of the Z20016 row (purlin pairs at global y 3000, 2500, 3500).
// 'B' and 'K': the stay reaches the sleeve-end bolt place, PurlinOffset = 1200 / 2 - 40 = 560, its purlin end
// StayHeight - h / 2 = 65 - 100 = -35 (global z 3217.5, these purlins too stand 2.5 above the rafter); rise =
// 300 + 2.5 + 65 - 10.7 = 356.8, run = 556.45: sin a = 0.53977, cos a = 0.84181, half width 5.40 + 8.42 + 5 =
// 18.82 -> 20, half depth 25.25 + 5.40 + 5 = 35.65 -> 40 (plates 80 deep: 2860.7 to 2940.7, rafter ends at z
// 2900.7). Each purlin bolt takes the place of the sleeve's end group there (the first row, z 3217.5, deleted once
// the stay bolt exists): diameter 12 (column 5), tolerance 2.0 (hole 14), through purlin, stay and sleeve. StayLen
// = |(536.45, 316.8)| = 623.010.
// 'L' (purlin QELM-RON-Z20018, t 1.8: stay z -0.9, plate centre 5 - 0.9 = 4.1) keeps the 'A' geometry.
// 'K' and 'L' add a second piece: the first runs 10 short at the purlin end (side 1 dx2 = -10, side 2 dx1 = +10)
// and 10 long at the rafter end, the second lies 30 across (-(40 - 10)) from StayLen - 10 to 10 past the purlin
// end, joined to the first. An angle stay without a cleat key is made from the other end of its line, so its
// allowances are handed over as (-dx2, -dx1): side 1 (10, 10), side 2 (-10, -10) for 'K' and 'L', (-10, 10) on
// both sides for 'B'.
TEST_F(SleeveStayTest, StayLettersBKAndL) {
  struct Case {
    size_t request;
    char letter;
    double y, stayZ, reach, purlinZ, rafterZ, bolt;
    size_t groups;  // 8 of the sleeve, 2 of them replaced by 'B' and 'K'
  };
  for (const Case& c : {Case{kLetterB, 'B', 3000, 3000.8, 560, 3217.5, 2900.7, 12, 10},
                        Case{kLetterK, 'K', 2500, 2500.8, 560, 3217.5, 2900.7, 12, 10},
                        Case{kLetterL, 'L', 3500, 3500.9, 450, 3252.5, 2895.7, 16, 12}}) {
    SCOPED_TRACE(c.letter);
    const e2e::JointRun r = run_sample_request(Model(), c.request);
    expect_clean(r);
    expect_result(r, 1);
    EXPECT_FALSE(r.saw("Unable to Join Stay parts."));
    const std::vector<const hostsim::Part*> stays = AllNamed(r, "STAY");
    const bool twoPieces = c.letter != 'B';
    ASSERT_EQ(stays.size(), twoPieces ? 4u : 2u);
    const hostsim::Part* side1 = stays[0];
    const hostsim::Part* side2 = stays[twoPieces ? 2 : 1];
    e2e::expect_at(side1->points[0], {-c.reach, c.stayZ, c.purlinZ}, "side 1 purlin end");
    e2e::expect_at(side1->points[1], {-23.55, c.stayZ, c.rafterZ}, "side 1 rafter end");
    e2e::expect_at(side2->points[0], {23.55, c.stayZ, c.rafterZ}, "side 2 rafter end");
    EXPECT_DOUBLE_EQ(side1->pos.dx1, twoPieces ? 10.0 : -10.0);
    EXPECT_DOUBLE_EQ(side1->pos.dx2, 10.0);
    EXPECT_DOUBLE_EQ(side2->pos.dx1, -10.0);
    EXPECT_DOUBLE_EQ(side2->pos.dx2, twoPieces ? -10.0 : 10.0);
    const double length = std::hypot(c.reach - 23.55, c.purlinZ - c.rafterZ);
    EXPECT_NEAR(r.after->attribute(side1->id, "StayLen")->d, length, 1e-9);
    if (twoPieces) {
      const hostsim::Part* second = stays[1];
      EXPECT_EQ(second->part_prefix, "");
      EXPECT_DOUBLE_EQ(second->pos.dly, -30.0);
      EXPECT_NEAR(second->pos.dx1, length - 10.0, 1e-9);
      EXPECT_DOUBLE_EQ(second->pos.dx2, 10.0);
      e2e::expect_at(second->points[0], {-23.55, c.stayZ, c.rafterZ}, "second piece start");
    }
    const int sleeve = AllNamed(r, "SLEEVE").at(0)->id;
    for (double sign : {-1.0, 1.0}) {
      const hostsim::BoltGroup* g = GroupAt(r, {sign * c.reach, c.stayZ, c.purlinZ});
      ASSERT_NE(g, nullptr) << sign;
      EXPECT_EQ(g->parts, (std::vector<int>{r.joint->secondaries[sign < 0 ? 0 : 1], sign < 0 ? side1->id : side2->id,
                                            sleeve}));
      EXPECT_DOUBLE_EQ(g->diameter, c.bolt);
      EXPECT_DOUBLE_EQ(g->hole, c.bolt + 2.0);
      for (int part : g->parts) EXPECT_EQ(e2e::ShaftHits(*r.after, *g, part), 1) << part;
      // The stay-to-plate bolt at the rafter end passes through the stay and its plate.
      const hostsim::BoltGroup* low = GroupAt(r, {sign * 23.55, c.stayZ, c.rafterZ});
      ASSERT_NE(low, nullptr) << sign;
      for (int part : low->parts) EXPECT_EQ(e2e::ShaftHits(*r.after, *low, part), 1) << part;
      // The sleeve's first-row end group at this place is gone for 'B' and 'K'.
      EXPECT_EQ(GroupAt(r, {sign * 560, c.y, 3217.5}) != nullptr, c.letter == 'L') << sign;
    }
    EXPECT_EQ(r.groups.size(), c.groups);
  }
}

// testdata/models/sleeve_joint_120_haunch.json: the same rafter and purlins, with an IPE300 "HAUNCH" of the
// rafter's assembly under it (axis z 2700, global y 1500 to 2500). The purlins stand 2.5 higher (axis z 3252.5):
// their Z20520 sleeve, 5 deeper and centred on them, rests on the rafter top. The stay's purlin end is on the
// purlin axis, so each stay is 2.5 taller than on purlins resting on the rafter; its rafter end does not move. With the search on (728 = 0.0) the vertical
// line x = 0, z = 4.2 (global y 1995.8) meets the haunch at its top and bottom faces: depth |-400 - -700| = 300,
// kept (100 or more). The haunch is prismatic, so its rise along the stay is 0. Then rise = 400 + 300 = 700:
// a = atan(700 / 446.45), sin a = 0.84312, cos a = 0.53773, half width 8.43 + 5.38 + 5 = 18.81 -> 20, half depth
// 16.13 + 8.43 + 5 = 29.56 -> 30. The plate sizes were filled before the search (from half depth 35: 70 deep),
// and only the stay takes the new half depth. Detail 1 runs on the haunch: plates on its bottom flange, z 2560.7
// up to 2630.7, welded to the haunch; stay rafter ends at 30 + (2560.7 - 3252.5) = -661.8 (z 2590.7).
// With the search off (728 = 1.0) the run is the plain Mode 1 one.
TEST_F(SleeveStayTest, TheHaunchUnderTheStayCarriesThePlatesWhenSearched) {
  struct Case {
    size_t request;
    int welded;
    double plateTop, plateBottom, rafterZ;
  };
  for (const Case& c : {Case{1, 1002, 2630.7, 2560.7, 2590.7}, Case{2, 1001, 2930.7, 2860.7, 2895.7}}) {
    SCOPED_TRACE(c.request);
    const e2e::JointRun r = run_sample_request("sleeve_joint_120_haunch.json", c.request);
    expect_clean(r);
    expect_result(r, 1);
    const std::vector<const hostsim::Part*> plates = AllNamed(r, "PLATE");
    ASSERT_EQ(plates.size(), 2u);
    e2e::expect_member(*plates[0], "PLT10*40", "PLATE", {3.55, 1995.8, c.plateTop}, {3.55, 1995.8, c.plateBottom}, 2,
                       0, 0);
    for (const hostsim::Weld* w : r.welds) {
      if (w->secondary_part == plates[0]->id) {
        EXPECT_EQ(w->main_part, c.welded);
      }
    }
    const std::vector<const hostsim::Part*> stays = AllNamed(r, "STAY");
    ASSERT_EQ(stays.size(), 2u);
    e2e::expect_at(stays[0]->points[1], {-23.55, 2000.8, c.rafterZ}, "side 1 rafter end");
    e2e::expect_at(stays[1]->points[0], {23.55, 2000.8, c.rafterZ}, "side 2 rafter end");
    EXPECT_NEAR(r.after->attribute(stays[0]->id, "StayLen")->d, std::hypot(426.45, 3252.5 - c.rafterZ), 1e-9);
    const hostsim::BoltGroup* low = GroupAt(r, {-23.55, 2000.8, c.rafterZ});
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->parts, (std::vector<int>{stays[0]->id, plates[1]->id}));
  }
}

// Which parts a purlin-end bolt passes through. A stay position of 700 (368) differs from the sleeve's 560, so it
// replaces the row's stay position: reach 700 > 1200 / 2 lies beyond the sleeve, so purlin and stay only (rise
// 402.5, run 696.45: half depth 25.97 + 5.00 + 5 = 35.98 -> 40, rafter ends at z 2900.7). One purlin makes no sleeve:
// purlin and stay (Mode 2: the side-1 stay on purlin 1011 alone).
TEST_F(SleeveStayTest, PurlinBoltsLeaveTheSleeveOutWhereItDoesNotReach) {
  {
    const e2e::JointRun r = run_sample_request(Model(), kBeyondSleeve);
    expect_clean(r);
    const std::vector<const hostsim::Part*> stays = AllNamed(r, "STAY");
    ASSERT_EQ(stays.size(), 2u);
    e2e::expect_at(stays[0]->points[0], {-700, 2000.8, 3252.5}, "side 1 purlin end");
    e2e::expect_at(stays[0]->points[1], {-23.55, 2000.8, 2900.7}, "side 1 rafter end");
    for (double sign : {-1.0, 1.0}) {
      const hostsim::BoltGroup* g = GroupAt(r, {sign * 700, 2000.8, 3252.5});
      ASSERT_NE(g, nullptr);
      EXPECT_EQ(g->parts, (std::vector<int>{sign < 0 ? kPurlin0 : kPurlin1, stays[sign < 0 ? 0 : 1]->id}));
    }
  }
  {
    const e2e::JointRun r = run_sample_request(Model(), kOnePurlin);
    expect_clean(r);
    EXPECT_TRUE(AllNamed(r, "SLEEVE").empty());
    const std::vector<const hostsim::Part*> stays = AllNamed(r, "STAY");
    ASSERT_EQ(stays.size(), 1u);
    const hostsim::BoltGroup* g = GroupAt(r, {-450, 2000.8, 3252.5});
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->parts, (std::vector<int>{kPurlin0, stays[0]->id}));
  }
}

// One purlin ending on the rafter (1011, x -4000..0) with stays asked on both sides (Mode 1): in the stays' plane
// it reaches side 1 only, so it gets what Mode 2 gets (the one-purlin request): side 1's plate (x -3.55), the stay
// from (-450, 2000.8, 3252.5) down to (-23.55, 2000.8, 2895.7) bolted to purlin and stay and to its plate, and
// nothing on side 2, where the stay's purlin end at +450 would find no purlin. Side 2 alone (Mode 3) makes no
// plate and no stay; the cleat and its bolts as always.
TEST_F(SleeveStayTest, ASinglePurlinIsStayedOnlyOnTheSideItReaches) {
  for (size_t request : {kOnePurlin, kOnePurlinBothSides}) {
    SCOPED_TRACE(request);
    const e2e::JointRun r = run_sample_request(Model(), request);
    expect_clean(r);
    expect_result(r, 1);
    const std::vector<const hostsim::Part*> plates = AllNamed(r, "PLATE");
    const std::vector<const hostsim::Part*> stays = AllNamed(r, "STAY");
    ASSERT_EQ(plates.size(), 1u);
    ASSERT_EQ(stays.size(), 1u);
    e2e::expect_member(*plates[0], "PLT10*40", "PLATE", {-3.55, 1995.8, 2930.7}, {-3.55, 1995.8, 2860.7}, 1, 0, 0);
    e2e::expect_at(stays[0]->points[0], {-450, 2000.8, 3252.5}, "purlin end");
    e2e::expect_at(stays[0]->points[1], {-23.55, 2000.8, 2895.7}, "rafter end");
    const hostsim::BoltGroup* top = GroupAt(r, {-450, 2000.8, 3252.5});
    const hostsim::BoltGroup* low = GroupAt(r, {-23.55, 2000.8, 2895.7});
    ASSERT_NE(top, nullptr);
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(top->parts, (std::vector<int>{kPurlin0, stays[0]->id}));
    EXPECT_EQ(low->parts, (std::vector<int>{stays[0]->id, plates[0]->id}));
    for (const hostsim::BoltGroup* g : r.groups)
      for (int part : g->parts) EXPECT_EQ(e2e::ShaftHits(*r.after, *g, part), 1) << g->id << " part " << part;
  }
  const e2e::JointRun r = run_sample_request(Model(), kOnePurlinSideTwo);
  expect_clean(r);
  expect_result(r, 1);
  EXPECT_EQ(AllNamed(r, "CLEAT").size(), 1u);
  EXPECT_TRUE(AllNamed(r, "PLATE").empty());
  EXPECT_TRUE(AllNamed(r, "STAY").empty());
}

// A stay profile the host does not know becomes FLT40*6 (width 40, not an angle: 30 across, made along the stay
// line). The first stay made carries the unknown-profile attributes (no first numbering, second "-2147483647");
// the second finds FLT40*6 known and takes the stay's own numbering.
TEST_F(SleeveStayTest, AnUnknownStayProfileBecomesAFlatBar) {
  const e2e::JointRun r = run_sample_request(Model(), kUnknownProfile);
  expect_clean(r);
  expect_result(r, 1);
  const std::vector<const hostsim::Part*> stays = AllNamed(r, "STAY");
  ASSERT_EQ(stays.size(), 2u);
  e2e::expect_member(*stays[0], "FLT40*6", "STAY", {-23.55, 2000.8, 2895.7}, {-450, 2000.8, 3252.5}, 2, 2, 2);
  e2e::expect_member(*stays[1], "FLT40*6", "STAY", {450, 2000.8, 3252.5}, {23.55, 2000.8, 2895.7}, 2, 2, 2);
  EXPECT_DOUBLE_EQ(stays[0]->pos.dly, -30.0);
  EXPECT_EQ(stays[0]->part_prefix, "");
  EXPECT_EQ(stays[1]->assembly_prefix, "CR");
}

// A lipped-C rafter (QELM-RON-B30025, type 16) whose profile the sleeve table does not hold: message 506 and
// status 2, and the run goes on: detail 1 makes its two plates and the two stays are made.
TEST_F(SleeveStayTest, ALippedRafterWithoutASleeveRowShows506AndGoesOn) {
  const e2e::JointRun r = run_sample_request("sleeve_joint_120_lipped.json", 1);
  expect_clean(r);
  expect_result(r, 1);
  EXPECT_TRUE(r.showed(506));
  EXPECT_EQ(r.joint->status, 2);
  EXPECT_EQ(AllNamed(r, "PLATE").size(), 2u);
  EXPECT_EQ(AllNamed(r, "STAY").size(), 2u);
}

// Stay cleats on the lipped-C rafter QELM-RON-B30025 (h 300, b 88, t 2.5, lip 24 at byte 40; its web at x -44 to
// -41.5, the flanges toward +x), testdata/models/sleeve_joint_120_lipped_stay_cleats.json request 1: with a cleat
// key no rafter sleeve row is looked up (no 506). The half depth value is 0 on a lipped C, so detail 5 centres its
// cleats 300 / 2 - 24 - 0 = 126 down the rafter from its axis (z 2874): 60 long, 2904 to 2844, 6 below the
// underside. The web measured by the detail: offset -42.75, thickness 2.5, so cleat 0 stands on the inner face
// (x -41.5, its leg reaching into the section to 18.5) and runs down, cleat 1 on the outer face (x -44, its leg out
// to -104) and runs up; cleat 1 is made last (PlateId1). The stays' plane is the IPE300 case's (the same purlins):
// y 2000.8. Rafter ends, half width 35: side 1 at -(35 - (-44)) = -79 from cleat 1's xmax, side 2 at -41.5 + 35 =
// -6.5 from cleat 0's xmin; both 30 above cleat 1's lower end (half the cleat length): z 2874. StayLen from the
// purlin ends at -/+450, z 3252.5: hypot(371, 378.5) and hypot(456.5, 378.5).
TEST_F(SleeveStayTest, OnALippedRafterTheStayCleatsAreCentredTheLipUpFromItsUnderside) {
  const e2e::JointRun r = run_sample_request("sleeve_joint_120_lipped_stay_cleats.json", 1);
  expect_built(r);
  EXPECT_EQ(r.joint->status, 0);
  EXPECT_FALSE(r.showed(506));
  const std::vector<const hostsim::Part*> cleats = AllNamed(r, "STAY CLEAT");
  ASSERT_EQ(cleats.size(), 2u);
  e2e::expect_member(*cleats[0], "TRN-STAY-CLT", "STAY CLEAT", {-41.5, 2000.8, 2904}, {-41.5, 2000.8, 2844}, 2, 2, 2);
  e2e::expect_member(*cleats[1], "TRN-STAY-CLT", "STAY CLEAT", {-44, 2000.8, 2844}, {-44, 2000.8, 2904}, 2, 2, 2);
  const hostsim::BoltGroup* web = nullptr;
  for (const hostsim::BoltGroup* g : r.groups)
    if (g->parts == std::vector<int>{cleats[0]->id, 1001, cleats[1]->id}) web = g;
  ASSERT_NE(web, nullptr);
  EXPECT_DOUBLE_EQ(web->diameter, 12.0);
  const std::vector<const hostsim::Part*> stays = AllNamed(r, "STAY");
  ASSERT_EQ(stays.size(), 2u);
  e2e::expect_member(*stays[0], "QELM-RON-XHK", "STAY", {-79, 2000.8, 2874}, {-450, 2000.8, 3252.5}, 2, 2, 2);
  e2e::expect_member(*stays[1], "QELM-RON-XHK", "STAY", {450, 2000.8, 3252.5}, {-6.5, 2000.8, 2874}, 2, 2, 2);
  const struct {
    e2e::Point at;
    std::vector<int> parts;
    double length;
  } ends[] = {{{-79, 2000.8, 2874}, {stays[0]->id, cleats[1]->id}, std::hypot(450 - 79, 378.5)},
              {{-6.5, 2000.8, 2874}, {stays[1]->id, cleats[0]->id}, std::hypot(450 + 6.5, 378.5)}};
  for (size_t i = 0; i < 2; ++i) {
    const hostsim::BoltGroup* g = GroupAt(r, ends[i].at);
    ASSERT_NE(g, nullptr) << ends[i].at.x;
    EXPECT_EQ(g->parts, ends[i].parts) << ends[i].at.x;
    const hostsim::AttrValue* len = r.after->attribute(stays[i]->id, "StayLen");
    ASSERT_NE(len, nullptr);
    EXPECT_NEAR(len->d, ends[i].length, 1e-9);
  }
}

// A cleat key the host does not know: back marks from nothing (500), detail 5 cannot make its cleat (75251) and
// fails: 25201 and status 2. With no landing the stays would have nothing to end on or bolt to (the last members the
// joint made are the sleeve's cleat on the rafter centre, so each stay's rafter end lay on that cleat, through it
// and through the other stay): no stays are made, and no bolts of theirs, as the purlin cleat joint's stay stage
// makes none after the same failure. The sleeve, its cleat and their bolts stay.
TEST_F(SleeveStayTest, AFailedDetailShows25201AndMakesNoStays) {
  const e2e::JointRun r = run_sample_request(Model(), kUnknownCleat);
  expect_clean(r);
  expect_result(r, 1);
  EXPECT_TRUE(r.showed(25201));
  EXPECT_TRUE(r.showed(75251));
  EXPECT_EQ(r.joint->status, 2);
  EXPECT_TRUE(AllNamed(r, "STAY CLEAT").empty());
  EXPECT_TRUE(AllNamed(r, "STAY").empty());
  EXPECT_EQ(AllNamed(r, "SLEEVE").size(), 1u);
  EXPECT_EQ(AllNamed(r, "CLEAT").size(), 1u);
  EXPECT_FALSE(r.saw("Error In Rafter Stay Plate Bolts."));
  EXPECT_EQ(r.joint_messages().size(), 4u);  // 500 twice, 75251, 25201
}

// A given stay position equal to the sleeve's own (1200 / 2 - 40 = 560) does not replace the row's: an 'A' stay
// then keeps the row's reach 450, as with no position given.
TEST_F(SleeveStayTest, AStayPositionEqualToTheSleevesKeepsTheRowsReach) {
  const e2e::JointRun r = run_sample_request(Model(), kPositionOfTheSleeveEnd);
  expect_clean(r);
  const std::vector<const hostsim::Part*> stays = AllNamed(r, "STAY");
  ASSERT_EQ(stays.size(), 2u);
  e2e::expect_at(stays[0]->points[0], {-450, 2000.8, 3252.5}, "side 1 purlin end");
  e2e::expect_at(stays[1]->points[1], {450, 2000.8, 3252.5}, "side 2 purlin end");
}

}  // namespace

namespace sleeve_stay_e2e_test {

// Stays on a firewall joint (344 = 1.0), on testdata/models/sleeve_joint_120_bolted.json (tables of
// testdata/sleeve_profdb, whose Stay.dat holds the same QELM-RON-XHK line: 16 2 0 10 10 A DEF). Its
// ExtendedFirewall.dat gives the Z20016 kind 1 (end distance 45) and the Z17516 kind 3 (sleeve 1100, end
// distance 35). The landings and stays are those of the plain welded-plate case above (IPE300, plates PLT10*40 70
// deep against the web on the bottom flange, stay ends at x -/+23.55, z 2895.7):
//   Z20016 (h 200, t 1.6, axis z 3252.5, y 2000, 2.5 above the rafter so that its Z20520 sleeve rests on it):
//   reach 450 (column 24), within the 1200 sleeve's half; rise 300 + 2.5 + 100 = 402.5, the plate as above;
//   Z17516 (h 175, t 1.6, axis z 3237.5, y 3000): reach 400, within 1100 / 2; run 400 - 3.55 = 396.45, rise
//   300 + 0 + 87.5 = 387.5: theta = 44.35 deg, half width 10 sin + 10 cos + 5 = 19.14 -> 20, half depth
//   30 cos + 10 sin + 5 = 33.45 -> 35: the same plate, landing at -/+23.55, 35 + 2860.7 = 2895.7.
// The purlin-end bolt (16, hole 18, 100 long, code 110, the joint's standard 8.8XOX: the stay's row says DEF and
// the given standard is empty) carries the firewall bolt offset at double 80: the sleeve-end bolts leave it at
// the first purlin's thickness 1.6. Its parts: the purlin, the stay and the sleeve, whatever the kind. The
// firewall slots the purlins (kind 1) or the sleeve (kinds 2 and 4) only at the sleeve bolts, and an 'A' stay
// stands clear of them (450 and 400, not 600 - 45 = 555 nor 550 - 35 = 515), at its row's position or at a given
// one (500): left out, as the firewall rules leave out the part a sleeve bolt's place slots, the purlin (kind 1)
// or the sleeve (kind 3) lay across the bolt undrilled, 1.6 mm of web. A 'B' stay's bolt, in a sleeve bolt's
// place, is in sleeve_joint_120_fire_stays.json.
constexpr size_t kFireKindOneStays = 18, kFireKindThreeStays = 19, kFireKindOneStaysAt500 = 20;

TEST_F(SleeveStayTest, OnAFirewallJointAnAStaysPurlinBoltDrillsPurlinAndSleeve) {
  const struct {
    const char* name;
    size_t request;
    int purlin0, purlin1;
    double y, reach, z;  // the purlin ends: global y of the stay plane, x reach, purlin axis z
    bool purlinListed, sleeveListed;
  } cases[] = {
      {"kind 1: purlin, stay, sleeve", kFireKindOneStays, 1011, 1012, 2000, 450, 3252.5, true, true},
      {"kind 3: purlin, stay, sleeve", kFireKindThreeStays, 1041, 1042, 3000, 400, 3237.5, true, true},
      {"kind 1 at a given position: purlin, stay, sleeve", kFireKindOneStaysAt500, 1011, 1012, 2000, 500, 3252.5, true,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const e2e::JointRun r = run_sample_request("sleeve_joint_120_bolted.json", c.request);
    expect_built(r);
    const std::vector<const hostsim::Part*> sleeves = AllNamed(r, "SLEEVE");
    const std::vector<const hostsim::Part*> plates = AllNamed(r, "PLATE");
    const std::vector<const hostsim::Part*> stays = AllNamed(r, "STAY");
    ASSERT_EQ(sleeves.size(), 1u);
    ASSERT_EQ(plates.size(), 2u);
    ASSERT_EQ(stays.size(), 2u);
    const double y = c.y + 0.8;
    e2e::expect_member(*stays[0], "QELM-RON-XHK", "STAY", {-c.reach, y, c.z}, {-23.55, y, 2895.7}, 2, 2, 2);
    e2e::expect_member(*stays[1], "QELM-RON-XHK", "STAY", {23.55, y, 2895.7}, {c.reach, y, c.z}, 2, 2, 2);
    for (int side = 0; side < 2; ++side) {
      SCOPED_TRACE(side == 0 ? "side 1" : "side 2");
      const double s = side == 0 ? -1.0 : 1.0;
      const int stay = stays[static_cast<size_t>(side)]->id;
      const hostsim::BoltGroup* landing = GroupAt(r, {s * 23.55, y, 2895.7});
      ASSERT_NE(landing, nullptr);
      EXPECT_EQ(landing->parts, (std::vector<int>{stay, plates[side == 0 ? 1 : 0]->id}));
      EXPECT_EQ(landing->other_length, 0.0);
      const hostsim::BoltGroup* top = GroupAt(r, {s * c.reach, y, c.z});
      ASSERT_NE(top, nullptr);
      std::vector<int> parts;
      if (c.purlinListed) parts.push_back(side == 0 ? c.purlin0 : c.purlin1);
      parts.push_back(stay);
      if (c.sleeveListed) parts.push_back(sleeves[0]->id);
      EXPECT_EQ(top->parts, parts);
      EXPECT_EQ(top->standard, "8.8XOX");
      EXPECT_DOUBLE_EQ(top->diameter, 16.0);
      EXPECT_DOUBLE_EQ(top->hole, 18.0);
      EXPECT_DOUBLE_EQ(top->length, 100.0);
      EXPECT_EQ(top->kind, 110);
      EXPECT_NEAR(top->other_length, 1.6, 1e-9);
      // Through every part it lists, across the purlin web.
      for (int part : parts)
        EXPECT_FALSE(r.after->pierce(part, hostsim::Vec(s * c.reach, y + 50, c.z),
                                     hostsim::Vec(s * c.reach, y - 50, c.z), hostsim::kMaxPiercePoints)
                         .empty())
            << part;
    }
  }
}

}  // namespace

namespace sleeve_stay_e2e_test {

// testdata/models/sleeve_joint_120_channel_drawn_either_way.json: stays on rafters whose web stands off their centre,
// so that both landings beside the web lie on one side of it, with the purlins drawn either way.
// PFC200*90 (type 4: h 200, b 90, tw 7, tf 14) along global y at x = 0, z 3000: its web at x -45 to -38, its box
// centred on x = 0 (the rafter centre). Z20016 purlins (h 200, t 1.6, the 'A' row: reach 450) 2.5 above its top
// (axis z 3202.5). Stay: D = 200 (the cut at x = 0 meets both flanges), rise = 200 + 2.5 + 100 = 302.5, run =
// 450 - 7 / 2 = 446.5, half = 90 / 2 = 45 (a channel): a = atan(302.5 / 401.5) and atan(302.5 / 491.5), half
// width max(19.00, 18.76) -> 20, half depth max(34.98, 35.79) -> 40: PLT10*40 plates 80 deep, their reference 10 / 2
// - 1.6 / 2 = 4.2 off the purlin axis, the stays 0.8 off it on the purlin web's face.
// Detail 1 on the channel: u = -(90 - 7) / 2 = -41.5 in its plane (the web centre: the line there meets the web only;
// on purlins drawn from their far ends the plane's x is global -x and u turns to +41.5, the web again), the plates
// at u +/- 3.5 against the two web faces, standing on the bottom flange's top face (z 2914) up to 2994: the inner one
// at x -38 ("RE" or "LI" as the plane turns) reaching into the channel, the outer one at x -45 reaching away from it.
// Each stay's rafter end lies 20 (the half width) beyond its plate's far face, 40 (the half depth) above its bottom:
// the stay from the +x purlin at (-38 + 20, z 2914 + 40) = (-18, 2954) on the inner plate, the stay from the -x
// purlin at (-45 - 20, 2954) = (-65, 2954) on the outer plate, however the purlins are drawn. StayLen = |(450 + 18,
// 248.5)| = 529.8832 and |(450 - 65, 248.5)| = 458.2327.
// Before, the rafter-end bolt took the plate whose origin lay on the stay line's first point's side of the rafter
// centre: both plates lie at x < 0, so on purlins drawn from their far ends the -x stay's bolt at x -65 named the
// inner plate (missing it by 27 mm), and the side-2 stay alone (376 = 3.0) named the sleeve's cleat (146 mm).
// Letter 'K' (PLY-Z20016): reach 1200 / 2 - 40 = 560, purlin end 65 - 100 = -35 (z 3167.5), rise = 200 + 2.5 + 65 -
// 14 = 253.5, half depth max(36.32, 36.53) -> 40: the same plates and rafter ends (StayLen |(578, 213.5)| =
// 616.1706 and |(495, 213.5)| = 539.0800).
// QELM-RON-B30025 (lipped C, type 16: b 88, t 2.5) at x = 10000, purlins at z 3252.5: its web at 9956 to 9958.5;
// HK3 angles (80 leg) against the web faces on the bottom flange (z 2852.5), half width 20, half depth 35 (rise
// 402.5, run 448.75, half 44): the +x stay ends at 9958.5 + 20 = 9978.5, the -x stay at 9956 - 20 = 9936, z 2887.5
// (StayLen |(471.5, 365)| = 596.2694 and |(386, 365)| = 531.2448). An angle lies with its leg's face on the
// detail's plane, so no flat plate's half thickness lifts the plane: its reference 0 - 1.6 / 2 = -0.8, on the
// stays' face (4.2 off the axis, as for the flat plates, the angles stood 5.0 mm off the stays).
// Before, drawn from their far ends, the -x stay's bolt named the inner angle: it missed it by 22.5 mm.
TEST_F(SleeveStayTest, OnAChannelRafterEachStayBoltsToThePlateItsEndWasSetOutFromHoweverThePurlinsAreDrawn) {
  struct Case {
    size_t request;
    double rafterX, purlinY, reach, purlinZ;
    bool farEnds, plusStay, minusStay;
    const char* plate;
    double innerX, outerX, innerEnd, outerEnd, landingZ;
  };
  const double pfc[] = {-38, -45, -18, -65, 2954}, lipped[] = {9958.5, 9956, 9978.5, 9936, 2887.5};
  auto pfcCase = [&](size_t k, double y, double reach, double z, bool far, bool plus, bool minus) {
    return Case{k, 0, y, reach, z, far, plus, minus, "PLT10*40", pfc[0], pfc[1], pfc[2], pfc[3], pfc[4]};
  };
  const Case cases[] = {
      pfcCase(1, 750, 450, 3202.5, false, true, true),
      pfcCase(2, 1500, 450, 3202.5, true, true, true),
      pfcCase(3, 2250, 450, 3202.5, true, true, true),
      pfcCase(4, 3000, 450, 3202.5, false, true, false),  // side 2 only: +x on purlins drawn the usual way
      pfcCase(5, 3750, 450, 3202.5, true, false, true),   // side 2 only: -x on purlins drawn from their far ends
      pfcCase(6, 4500, 560, 3167.5, true, true, true),
      Case{7, 10000, 2000, 450, 3252.5, false, true, true, "QELM-RON-HK3", lipped[0], lipped[1], lipped[2], lipped[3],
           lipped[4]},
      Case{8, 10000, 4000, 450, 3252.5, true, true, true, "QELM-RON-HK3", lipped[0], lipped[1], lipped[2], lipped[3],
           lipped[4]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    const e2e::JointRun r = run_sample_request("sleeve_joint_120_channel_drawn_either_way.json", c.request);
    expect_clean(r);
    expect_result(r, 1);
    // The sleeve plane's z (global -y) turns with the purlins' drawing: the plates and the stays lie on the
    // other face of the purlin web then.
    const double across = c.farEnds ? -1.0 : 1.0;
    const bool angle = std::string(c.plate) == "QELM-RON-HK3";
    const double stayY = c.purlinY + across * 0.8, plateY = angle ? stayY : c.purlinY - across * 4.2;
    const std::vector<const hostsim::Part*> plates = AllNamed(r, "PLATE");
    ASSERT_EQ(plates.size(), static_cast<size_t>(c.plusStay + c.minusStay));
    auto plateAt = [&](double x) -> const hostsim::Part* {
      for (const hostsim::Part* p : plates)
        if (p->profile == c.plate && std::fabs(p->points[0].x - x) < 1e-6 && std::fabs(p->points[0].y - plateY) < 1e-6)
          return p;
      return nullptr;
    };
    for (int sign : {1, -1}) {
      if (!(sign > 0 ? c.plusStay : c.minusStay)) continue;
      SCOPED_TRACE(sign > 0 ? "the stay from the +x purlin" : "the stay from the -x purlin");
      const hostsim::Part* plate = plateAt(sign > 0 ? c.innerX : c.outerX);
      ASSERT_NE(plate, nullptr);
      const e2e::Point low{sign > 0 ? c.innerEnd : c.outerEnd, stayY, c.landingZ};
      const e2e::Point high{c.rafterX + sign * c.reach, stayY, c.purlinZ};
      const hostsim::BoltGroup* landing = GroupAt(r, low);
      ASSERT_NE(landing, nullptr);
      ASSERT_EQ(landing->parts.size(), 2u);
      EXPECT_EQ(landing->parts[1], plate->id);
      const int stay = landing->parts[0];
      EXPECT_EQ(r.after->part(stay)->name, "STAY");
      EXPECT_NEAR(r.after->attribute(stay, "StayLen")->d, std::hypot(high.x - low.x, high.z - low.z), 1e-9);
      const hostsim::BoltGroup* top = GroupAt(r, high);
      ASSERT_NE(top, nullptr);
      EXPECT_EQ(top->parts.at(1), stay);
      for (const hostsim::BoltGroup* g : {landing, top})
        for (int part : g->parts) EXPECT_EQ(e2e::ShaftHits(*r.after, *g, part), 1) << g->id << " part " << part;
      const std::vector<double> gaps = e2e::ShaftGaps(*r.after, *landing, stay, plate->id);
      ASSERT_EQ(gaps.size(), 1u);
      EXPECT_NEAR(gaps[0], 0.0, 1e-6) << "the stay stands off its landing";
    }
  }
}

}  // namespace sleeve_stay_e2e_test

namespace sleeve_stay_e2e_test {

// testdata/models/sleeve_joint_120_fire_stays.json: firewall joints (344 = 1.0) with stays on both sides, on the
// IPE300 rafter and the plates of the plain welded-plate case above, over rows of testdata/sleeve_profdb that differ
// from the Z20016 row only by their stay letter, each with its ExtendedFirewall.dat line (end gap 25, width 20,
// sleeve QELM-RON-Z20520 1200 long, end distance 45): Z20016B 'B' kind 1 (the purlins slotted), Z20016K 'K' kind 2
// (the sleeve slotted), Z20016L 'L' kind 4 (cleat and sleeve slotted). The sleeve-end bolts lie at -/+(600 - 45) =
// -/+555 in rows 65 and 135 above the purlins' underside (3152.5): z 3217.5 and 3287.5, each through what its kind
// leaves in, the slotted part in a hole group of its own half the width (10) off: the purlins away from 0
// (-/+565), the sleeve toward 0 (-/+545), each slot 20 long.
//   'B' and 'K' at the sleeve's stay position: the stay ends on the first row's end bolt (-/+555, z 3217.5: y2 =
//   65 - 100) and its bolt (the sleeve row's 12, hole 14) takes that group's place (the group is gone). It leaves
//   out what the kind slots there, whose slot holds it (10 off, within 10 + 7): kind 1 stay and sleeve, kind 2
//   purlin and stay.
//   'B' at a given position 500: the stay ends at -/+500, where nothing is slotted: purlin, stay and sleeve (the
//   sleeve-end group it replaces is gone all the same).
//   'L' kind 4: the stay ends at its row's 450 on the purlins' axis (z 3252.5), its bolt the stay row's 16 (hole
//   18): purlin, stay and sleeve.
// Purlins 1111 to 1132 at y 2000 (1113 and 1114 at 3000, drawn from their far ends), 4000 and 5000, the first of
// each pair on side 1 (global -x); the stays lie 0.8 off the purlins' web, on the side the purlin plane's z points
// from (y + 0.8; y - 0.8 for the purlins drawn from their far ends).
TEST_F(SleeveStayTest, OnAFirewallJointAStaysPurlinBoltLeavesOutOnlyThePartASleeveBoltsSlotHolds) {
  constexpr double kEndBolt = 555, kRow = 3217.5;
  const struct {
    const char* name;
    char letter;
    size_t request;
    int purlins[2];
    double webY, y;  // of the purlins' webs and of the stays' bolts
    double x, z, diameter;
    bool purlinListed, sleeveListed;
    double slotX;  // the hole group whose slot holds the bolt (0: none there)
    bool slotInPurlin;
  } cases[] = {
      {"kind 1, 'B'", 'B', 1, {1111, 1112}, 2000, 2000.8, kEndBolt, kRow, 12, false, true, 565, true},
      {"kind 1, 'B', drawn from far ends",
       'B',
       2,
       {1113, 1114},
       3000,
       2999.2,
       kEndBolt,
       kRow,
       12,
       false,
       true,
       565,
       true},
      {"kind 1, 'B' at 500", 'B', 3, {1111, 1112}, 2000, 2000.8, 500, kRow, 12, true, true, 0, false},
      {"kind 2, 'K'", 'K', 4, {1121, 1122}, 4000, 4000.8, kEndBolt, kRow, 12, true, false, 545, false},
      {"kind 4, 'L'", 'L', 5, {1131, 1132}, 5000, 5000.8, 450, 3252.5, 16, true, true, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const e2e::JointRun r = run_sample_request("sleeve_joint_120_fire_stays.json", c.request);
    expect_built(r);
    const std::vector<const hostsim::Part*> sleeves = AllNamed(r, "SLEEVE");
    const std::vector<const hostsim::Part*> stays = AllNamed(r, "STAY");
    ASSERT_EQ(sleeves.size(), 1u);
    const double webY = c.webY;
    for (int side = 0; side < 2; ++side) {
      SCOPED_TRACE(side == 0 ? "side 1" : "side 2");
      const double s = side == 0 ? -1.0 : 1.0;
      const int purlin = c.purlins[side];  // the first purlin of each pair lies on side 1
      // The stay whose purlin end lies on this side (of a bent stay, its first piece).
      int stay = 0;
      for (const hostsim::Part* p : stays)
        for (const auto& at : p->points)
          if (std::fabs(at.x - s * c.x) < 1e-6 && (stay == 0 || p->id < stay)) stay = p->id;
      ASSERT_NE(stay, 0);
      const hostsim::BoltGroup* top = GroupAt(r, {s * c.x, c.y, c.z});
      ASSERT_NE(top, nullptr);
      std::vector<int> parts;
      if (c.purlinListed) parts.push_back(purlin);
      parts.push_back(stay);
      if (c.sleeveListed) parts.push_back(sleeves[0]->id);
      EXPECT_EQ(top->parts, parts);
      EXPECT_DOUBLE_EQ(top->diameter, c.diameter);
      EXPECT_DOUBLE_EQ(top->hole, c.diameter + 2);
      for (int part : parts)
        EXPECT_FALSE(r.after
                         ->pierce(part, hostsim::Vec(s * c.x, webY + 50, c.z), hostsim::Vec(s * c.x, webY - 50, c.z),
                                  hostsim::kMaxPiercePoints)
                         .empty())
            << part;
      // A 'B' or 'K' stay's bolt takes the place of the first row's sleeve-end group: it is gone (at a position of
      // the stay's own as well); and where the stay stands there, the part left out holds the bolt in its slot.
      EXPECT_EQ(GroupAt(r, {s * kEndBolt, webY, kRow}) == nullptr, c.letter == 'B' || c.letter == 'K');
      if (c.slotX == 0) continue;
      const hostsim::BoltGroup* slot = GroupAt(r, {s * c.slotX, webY, kRow});
      ASSERT_NE(slot, nullptr);
      EXPECT_EQ(slot->parts, std::vector<int>{c.slotInPurlin ? purlin : sleeves[0]->id});
      EXPECT_EQ(slot->kind, 100000);
      EXPECT_EQ(slot->slot2, 20.0);
      EXPECT_LE(std::fabs(c.x - c.slotX), slot->slot2 / 2 + slot->hole / 2);
    }
  }
}

}  // namespace sleeve_stay_e2e_test
