// The cladding builders end to end: hostsim runs test macro 93 of the joints harness on
// testdata/models/cladding_bay.json in the real process, and the parts, bolt groups, notch cuts and attributes it
// leaves are compared with values worked out by hand from the firm's settings file
// (testdata/profdb/cr/HorizontalCladding.xml).
//
// The bay: columns UC203*203*46 at x 0 and 6000, turned so that their depth runs along y (faces at y +-101.6);
// rails QELM-RON-W20516 along x at z 1500, 3000, 4500, centred at y 204.1 (101.6 to 306.6), 65 wide in z; the
// eaves beam QELM-RON-E23018 at z 6000, 100 wide. The macro works each strut position in a plane through
// (X, 0, 0) with the global axes, so a point (x, y, z) of it is global (X + x, y, z). Hole points of an end:
// P0 (-35, 174.1), P1 (-35, 234.1), P2 (35, 174.1), P3 (35, 234.1) at the end's level: 1532.5 on the lower rail,
// 2967.5 under the upper rail, 4532.5 on the top rail, 5960 under the eaves beam.
//
// Settings read (cladding type 0 "HCS", rail depths 205): between columns with across-rail cleats, long
// "QELM-RON-FN-LONG" at its 205 entry: profile QELM-RON-FN205XP5, back mark 36, edge distances 18 and 18, notch
// 12 wide and 20 deep; the strut QELM-RON-FN205XP6 with offset 25, second offset 0, in-plane code 2, rotation
// 0. Along-rail cleats "QELM-RON-ALONG": QELM-RON-WL120, edge distances 15 and 25. At the column
// "QELM-RON-COLUMN" at its 235 entry (the first deeper than 205): QELM-RON-WL150, back mark 45, edge distances 20
// and 25, bolt centres 80. Under the eaves beam "QELM-RON-PCR-EAVES": QELM-RON-LV, back mark 25, edge distances 10
// and 12. On the top rail "QELM-RON-PCR": QELM-RON-LR, web edge distance 70, web back mark 25, notch 5 by 10.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "tests/e2e_joint_runs.h"
#include "tests/harness/joints_harness_path.h"
#include "tests/support/expect_bolt_group.h"
#include "tests/support/qz_test_link.h"

namespace cladding_e2e_test {

constexpr double kTol = 1e-6;
// Position codes as the model holds them.
constexpr int kMI = 0, kLI = 1, kRE = 2;           // in plane
constexpr int kVO = 0, kOB = 1, kHI = 2, kUN = 3;  // rotation
constexpr int kDepthVO = 1, kDepthHI = 2;          // depth

struct Point {
  double x, y, z;
};

struct Expected {
  const char* profile;
  const char* name;
  Point a, b;
  int in_plane, rotation, depth;
  double dx1 = 0, dx2 = 0, dly = 0, dlz = 0;
};

// The test macro's run: the macro object is its joint, whose made objects are what it made.
class CladdingBuilders : public e2e::JointRunTest {
 protected:
  CladdingBuilders() : JointRunTest(0) { program = harness_program(); }

  e2e::JointRun r;
  const hostsim::Model* after = nullptr;
  std::string out, err;
  int status = -1;

  void SetUp() override {
    JointRunTest::SetUp();
    r = run_sample_request("cladding_bay.json", 1);
    after = r.after.get();
    out = r.out;
    err = r.err;
    status = r.status;
    ASSERT_NE(r.joint, nullptr) << out << err;
  }

  // The ids the macro printed under the key.
  std::vector<int> ids(const std::string& key) const {
    std::vector<int> found;
    const std::string text = qz_test::value_of(out, key);
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find(' ', at);
      if (end == std::string::npos) end = text.size();
      found.push_back(std::stoi(text.substr(at, end - at)));
      at = end + 1;
    }
    return found;
  }

  void expect_part(int id, const Expected& e) const {
    SCOPED_TRACE(std::string("part ") + std::to_string(id) + " " + e.profile);
    const hostsim::Part* p = after->part(id);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->profile, e.profile);
    EXPECT_EQ(p->name, e.name);
    ASSERT_EQ(p->points.size(), 2u);
    EXPECT_LT(hostsim::norm(p->points[0] - hostsim::Vec(e.a.x, e.a.y, e.a.z)), kTol);
    EXPECT_LT(hostsim::norm(p->points[1] - hostsim::Vec(e.b.x, e.b.y, e.b.z)), kTol);
    EXPECT_EQ(p->pos.in_plane, e.in_plane);
    EXPECT_EQ(p->pos.rotation, e.rotation);
    EXPECT_EQ(p->pos.depth, e.depth);
    EXPECT_EQ(p->pos.dx1, e.dx1);
    EXPECT_EQ(p->pos.dx2, e.dx2);
    EXPECT_EQ(p->pos.dly, e.dly);
    EXPECT_EQ(p->pos.dlz, e.dlz);
  }

  // The cleat was cut once by a notch plate of the profile through a and b, which is gone from the model.
  void expect_notch(int cleat, const char* plate, Point a, Point b) const {
    SCOPED_TRACE("notch of " + std::to_string(cleat));
    const hostsim::Part* p = after->part(cleat);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->cuts.size(), 1u);
    EXPECT_EQ(after->part(p->cuts[0].first), nullptr);
    const hostsim::PartSubObject* cut = nullptr;
    for (const auto& kv : after->subobjects())
      if (kv.second.part == cleat) cut = &kv.second;
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->shape.profile, plate);
    EXPECT_EQ(cut->shape.name, "NONE");
    ASSERT_EQ(cut->shape.points.size(), 2u);
    EXPECT_LT(hostsim::norm(cut->shape.points[0] - hostsim::Vec(a.x, a.y, a.z)), kTol);
    EXPECT_LT(hostsim::norm(cut->shape.points[1] - hostsim::Vec(b.x, b.y, b.z)), kTol);
  }

  double attribute(int id, const char* name) const {
    const hostsim::AttrValue* v = after->attribute(id, name);
    if (!v) return -1e9;
    return v->kind == hostsim::AttrValue::Double ? v->d : v->kind == hostsim::AttrValue::Int ? v->i : -2e9;
  }
};

TEST_F(CladdingBuilders, TheRunIsCleanAndReadsTheSettingsOfEachConnection) {
  EXPECT_EQ(status, 0) << out << err;
  EXPECT_EQ(err.find("not modelled"), std::string::npos) << err;
  EXPECT_NE(out.find("answered, result 1"), std::string::npos) << out;
  EXPECT_EQ(qz_test::value_of(out, "settings0000"), "1 QELM-RON-FN205XP6 QELM-RON-FN205XP5 QELM-RON-FN205XP5");
  EXPECT_EQ(qz_test::value_of(out, "settings0110"), "1 QELM-RON-FN205XP6 QELM-RON-WL120 QELM-RON-WL120");
  EXPECT_EQ(qz_test::value_of(out, "settings1220"), "1 QELM-RON-FN205XP6 QELM-RON-WL150 QELM-RON-WL150");
  // Under the eaves beam the strut takes the rail's depth, which has a strut; with a 230 deep upper rail the
  // deeper depth has none.
  EXPECT_EQ(qz_test::value_of(out, "settings0031"), "1 QELM-RON-FN205XP6 QELM-RON-FN205XP5 QELM-RON-LV");
  EXPECT_EQ(qz_test::value_of(out, "settings0300"), "1  QELM-RON-LR QELM-RON-FN235XP5");
  // Between rails the upper PCR cleat takes the kind's "TopCleatName".
  EXPECT_EQ(qz_test::value_of(out, "settings0030"), "1 QELM-RON-FN205XP6 QELM-RON-FN205XP5 QELM-RON-LR");
}

// x 1000. Lower end, flag 0: sign -1, A = P0, B = P1, start extension 18, end extension 18: x = -35 - 36 = -71,
// from (-71, 156.1) to (-71, 252.1), "RE" "OB" "VO", the name with "B". Upper end, flag 1: sign +1, A = P3, B = P2,
// extensions 18 and 18: x = 35 + 36 = 71, F (71, 252.1), G (71, 156.1), drawn G to F, "LI" "UN" "HI", with "A".
// Notches (long cleats): at the line's end of larger y (252.1), 12 back in y (240.1), 20 into the end (up at the
// lower end, down at the upper), 200 each way in x; plates 14 by 22. Strut: from (0, 306.6, 1532.5) to
// (0, 306.6, 2967.5), offsets 41 and -41, "RE" 0, "HI" 0, "HI" 25.
TEST_F(CladdingBuilders, AcrossRailCleatsNotchedAndTheStrut) {
  const std::vector<int> made = ids("at1000");
  ASSERT_EQ(made.size(), 3u) << out;
  expect_part(made[0], {"QELM-RON-FN205XP5B", "CLEAT", {929, 156.1, 1532.5}, {929, 252.1, 1532.5}, kRE, kOB, kDepthVO});
  expect_part(made[1],
              {"QELM-RON-FN205XP5A", "CLEAT", {1071, 156.1, 2967.5}, {1071, 252.1, 2967.5}, kLI, kUN, kDepthHI});
  expect_notch(made[0], "PL14*22", {729, 240.1, 1552.5}, {1129, 240.1, 1552.5});
  expect_notch(made[1], "PL14*22", {871, 240.1, 2947.5}, {1271, 240.1, 2947.5});
  Expected strut{"QELM-RON-FN205XP6", "STRUT", {1000, 306.6, 1532.5}, {1000, 306.6, 2967.5}, kRE, kHI, kDepthHI};
  strut.dx1 = 41;
  strut.dx2 = -41;
  strut.dlz = 25;
  expect_part(made[2], strut);
  EXPECT_EQ(after->attribute(made[2], "WireCutBackEnd1")->kind, hostsim::AttrValue::Int);
  EXPECT_EQ(attribute(made[2], "WireCutBackEnd1"), 0);
  EXPECT_EQ(attribute(made[2], "WireCutBackEnd2"), 0);
  // Dimensions in the lower rail's system from (0, 306.6, 1532.5) to (300, 306.6, 2967.5): 300 along, 1435 up;
  // the firm with "TieType" 1: sqrt((1435 - 16)^2 + 300^2) - 125.
  EXPECT_NEAR(attribute(made[0], "Dim_A"), 300.0, kTol);
  EXPECT_NEAR(attribute(made[0], "Dim_B"), 1435.0, kTol);
  EXPECT_NEAR(attribute(made[0], "Dim_Y"), std::sqrt(1419.0 * 1419.0 + 300.0 * 300.0) - 125.0, kTol);
  EXPECT_NEAR(attribute(made[0], "Cleat_Angle"), 45.0, kTol);
}

// x 2000, countersunk short cleats (not notched). Lower end: packer "QELM-RON-GG205", back mark 40 from the table,
// on the line x = A.x - s x 40 = -35 + 40 = 5 from y 174.1 to 234.1, "LI" "HI" "VO", overhang 30 each way; two
// 16 mm shop bolts 60 apart on the bolt line x -35, length 200, standard 4.6XOX, hole 16 + (36 - 16); the level
// moves up by 8, so the cleat lies at 1540.5. Upper end (a 235 deep rail): "QELM-RON-GG235" has no row, back mark
// 30: x = 35 - 30 = 5 from y 234.1 to 174.1, "LI" "HI" "HI", bolts on x 35; the level moves down to 2959.5.
TEST_F(CladdingBuilders, PackerPlatesUnderCountersunkCleats) {
  const std::vector<int> made = ids("at2000");
  ASSERT_EQ(made.size(), 4u) << out;
  const int cleat0 = made[0], packer0 = made[1], cleat1 = made[2], packer1 = made[3];
  expect_part(packer0,
              {"QELM-RON-GG205", "CLEAT", {2005, 174.1, 1532.5}, {2005, 234.1, 1532.5}, kLI, kHI, kDepthVO, -30, 30});
  expect_part(cleat0,
              {"QELM-RON-FN205XP5B", "CLEAT", {1929, 156.1, 1540.5}, {1929, 252.1, 1540.5}, kRE, kOB, kDepthVO});
  expect_part(packer1,
              {"QELM-RON-GG235", "CLEAT", {2005, 234.1, 2967.5}, {2005, 174.1, 2967.5}, kLI, kHI, kDepthHI, -30, 30});
  expect_part(cleat1,
              {"QELM-RON-FN205XP5A", "CLEAT", {2071, 156.1, 2959.5}, {2071, 252.1, 2959.5}, kLI, kUN, kDepthHI});
  EXPECT_TRUE(after->part(cleat0)->cuts.empty());
  EXPECT_TRUE(after->part(cleat1)->cuts.empty());
  std::map<int, const hostsim::BoltGroup*> byPart;
  for (const auto& kv : after->bolt_groups())
    if (kv.second.parts.size() == 1) byPart[kv.second.parts[0]] = &kv.second;
  ASSERT_EQ(r.groups.size(), 2u);
  ASSERT_TRUE(byPart.count(packer0) && byPart.count(packer1));
  EXPECT_EQ(byPart[packer0]->standard, "4.6XOX");
  qz_test::expect_bolt_group(*byPart[packer0],
                             {100000, 16, 36, 200, {packer0}, {{1965, 174.1, 1532.5}, {1965, 234.1, 1532.5}}});
  qz_test::expect_bolt_group(*byPart[packer1],
                             {100000, 16, 36, 200, {packer1}, {{2035, 234.1, 2967.5}, {2035, 174.1, 2967.5}}});
}

// x 3000. The strut's web (QELM-RON-FN205XP6, 1.6) in from the sheeting line 306.6: y 305. Lower end from P1.x to
// P3.x, "RE" "OB" "VO"; upper end the other way, "LI" "UN" "HI"; both with start offset -15 and end offset 25.
TEST_F(CladdingBuilders, AlongRailCleats) {
  const std::vector<int> made = ids("at3000");
  ASSERT_EQ(made.size(), 2u) << out;
  expect_part(made[0],
              {"QELM-RON-WL120", "CLEAT", {2965, 305, 1532.5}, {3035, 305, 1532.5}, kRE, kOB, kDepthVO, -15, 25});
  expect_part(made[1],
              {"QELM-RON-WL120", "CLEAT", {3035, 305, 2967.5}, {2965, 305, 2967.5}, kLI, kUN, kDepthHI, -15, 25});
  EXPECT_TRUE(after->part(made[0])->cuts.empty());
}

// x 150, at column 1001: y0 = 203.2 / 2 + 0 = 101.6; standard pair, flag 0: x = P1.x - 45 = -80 (global 70, on the
// column's flange). Lower end, level 1532.5, offset 10: second point z 1532.5 + 10 + 25 = 1567.5, first 80 above;
// upper end: first point z 2967.5 - 10 - 20 = 2937.5, second 80 below. "LI" "VO" "VO", offsets -20 and 25. The
// rail's far face: 205 / 2 + 204.1 = 306.6; 306.6 - 150 - 101.6 - 21 = 34 is beyond 1.01, so the angle is
// replaced: the clear 306.6 - 101.6 - 6 = 199 snaps to none of the firm's strut lengths, so the angle rule:
// leg (int)(205 - 21) = 184 with the cleat angle's 60 and 6. The record keeps the new profile.
TEST_F(CladdingBuilders, ColumnCleatsReplaceAnAngleThatDoesNotSpanTheGap) {
  const std::vector<int> made = ids("at150");
  ASSERT_EQ(made.size(), 4u) << out;
  expect_part(made[0], {"L184*60*6", "CLEAT", {70, 101.6, 1647.5}, {70, 101.6, 1567.5}, kLI, kVO, kDepthVO, -20, 25});
  expect_part(made[1], {"L184*60*6", "CLEAT", {70, 101.6, 2937.5}, {70, 101.6, 2857.5}, kLI, kVO, kDepthVO, -20, 25});
  EXPECT_EQ(qz_test::value_of(out, "column_record"), "L184*60*6 QELM-RON-WL150");
  EXPECT_EQ(made[2], 0);  // no column: nothing
}

// x 150, the strut of the column position (in-plane code 2, offset 79, second offset 0, rotation 0) with the flag
// set: from the upper level to the lower, start offset the upper end's 30, end offset minus the lower end's 0 (its
// foot on the lower rail); numbered by the texts it is given.
TEST_F(CladdingBuilders, StrutDrawnFromTheUpperEnd) {
  const std::vector<int> made = ids("at150");
  ASSERT_EQ(made.size(), 4u) << out;
  Expected strut{"QELM-RON-FN205XP6", "STRUT", {150, 306.6, 2967.5}, {150, 306.6, 1532.5}, kRE, kHI, kDepthHI};
  strut.dx1 = 30;
  strut.dx2 = 0;
  strut.dlz = 79;
  expect_part(made[3], strut);
  const hostsim::Part* p = after->part(made[3]);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->assembly_prefix, "HC");
  EXPECT_EQ(p->assembly_start, 7);
  EXPECT_EQ(p->part_prefix, "HS");
  EXPECT_EQ(p->part_start, 3);
  EXPECT_EQ(attribute(made[3], "WireCutBackEnd2"), 0);
}

// x 4000. The pair under the eaves beam's web (level 6048.2), "LI" "UN" "HI": the first from (P1.x + 25, P0.y - 10)
// to (P1.x + 25, P1.y + 12), the second from (P2.x - 25, P3.y + 10) to (P2.x - 25, P2.y - 12). The PCR cleat on the
// top rail at P1, level 4532.5: from (0, 234.1) 70 back in y to (0, 164.1), start offset -25, "MI" "VO" "VO",
// numbered "pos9" (assembly "CR"); its notch at the start point, 25 - 5 = 20 out in y, 10 up: plate 7 by 12. With
// the end's flag not determined it makes nothing.
TEST_F(CladdingBuilders, SpecialPcrCleats) {
  const std::vector<int> made = ids("at4000");
  ASSERT_EQ(made.size(), 4u) << out;
  expect_part(made[0], {"QELM-RON-LV", "CLEAT", {3990, 164.1, 6048.2}, {3990, 246.1, 6048.2}, kLI, kUN, kDepthHI});
  expect_part(made[1], {"QELM-RON-LV", "CLEAT", {4010, 244.1, 6048.2}, {4010, 162.1, 6048.2}, kLI, kUN, kDepthHI});
  EXPECT_EQ(made[2], 0);
  expect_part(made[3], {"QELM-RON-LR", "CLEAT", {4000, 234.1, 4532.5}, {4000, 164.1, 4532.5}, kMI, kVO, kDepthVO, -25});
  EXPECT_EQ(after->part(made[3])->assembly_prefix, "CR");
  expect_notch(made[3], "PL7*12", {3800, 254.1, 4542.5}, {4200, 254.1, 4542.5});
}

// x 5000. The PCR cleat of the upper end at P3, under the upper rail's web (level 3030.9): from (0, 234.1) to
// (0, 164.1), start offset -25, "MI" "HI" "HI"; its notch 20 out in y and 10 down. An across-rail cleat whose
// profile the host does not know is not made, and no notch plate is left behind.
TEST_F(CladdingBuilders, UpperPcrCleatAndACleatTheHostDoesNotMake) {
  const std::vector<int> made = ids("at5000");
  ASSERT_EQ(made.size(), 2u) << out;
  expect_part(made[0], {"QELM-RON-LR", "CLEAT", {5000, 234.1, 3030.9}, {5000, 164.1, 3030.9}, kMI, kHI, kDepthHI, -25});
  expect_notch(made[0], "PL7*12", {4800, 254.1, 3020.9}, {5200, 254.1, 3020.9});
  EXPECT_EQ(made[1], 0);
  for (const auto& kv : after->parts()) EXPECT_NE(kv.second.profile, "QELM-RON-NOSUCH") << kv.first;
  for (const auto& kv : after->parts()) EXPECT_NE(kv.second.name, "NONE") << kv.first;
}

}  // namespace
