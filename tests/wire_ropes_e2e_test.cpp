// Wire-rope bracing from given bolt groups and the wire ropes of a bay end to
// end: hostsim runs the harness macro 94 (tests/harness/ties_harness_entries.h)
// on testdata/models/wire_ropes.json, and the model after the run is compared
// with values worked out by hand.
//
// The model: rafters 1001 (x 0) and 1002 (x 3000) along -y, so the bay is 3000
// long; QELM-RON-Z17516 purlins along +x from x -300: 1011 at global y 0 (the
// lower of the bay) and 1012 at y 1100, web 1.6 thick about the axis. One-bolt
// groups with their axis along +y, at z 30: in 1012 holes (kind 100000) 2101 at
// x 50 and 2102 at 2950, bolts (kind 110) 2107 at 600 and 2111 at 2800, both
// with a 20 mm slot along the purlin (their system's y is global x), and the
// hole 2109 at x 1500, z -30, of the tie-end sub-joint 3001 whose one tie 1031
// lies beyond 1012 (y 1120 to 2500), and the groups of the axis checks (below);
// in 1011 holes 2103 (950), 2104 (1500),
// 2105 (2050) and bolts 2106 (2010), 2108 (1700), 2110 (400).
//
// A rope starts on the web face that looks toward the other group: y 1099.2 on
// 1012, 0.8 on 1011, so the ends lie 1098.4 apart across the bay. Plan length
// L = sqrt(dx^2 + 1098.4^2) (the rise is dropped), the modelled length
// M = floor(L / 10) * 10 - 130, trimmed equally at both ends. Finished lengths
// (wire-rope row of a Z, type 15): A = dx + 50, B = 1098.4 + 5, Y = sqrt((A -
// 173)^2 + (B - 125)^2) + 25.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e_joint_runs.h"
#include "tests/e2e_programs.h"
#include "tests/e2e_macro_sample.h"
#include "tests/harness/joints_harness_path.h"

namespace wire_ropes_e2e_test {

constexpr int kMacro = 230000094;
constexpr size_t kRequests = 17;
constexpr double kAcross = 1098.4;

class WireRopes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_ = e2e::run_macro_sample("wire_ropes.json", harness_program(), kMacro); }
  static void TearDownTestSuite() { s_.reset(); }
  static const e2e::MacroSample& S() { return *s_; }
  static size_t Count(const std::string& text, const std::string& line) {
    size_t n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
  }
  static std::unique_ptr<e2e::MacroSample> s_;
};
std::unique_ptr<e2e::MacroSample> WireRopes::s_;

const std::string k100754 = "message joint joint_msg_100754 1";

// A rope between two ends at z 30 (or as given), centred and trimmed by hand.
void ExpectRope(const hostsim::Model& m, int id, const char* profile, e2e::Point p1, e2e::Point p2) {
  const hostsim::Part* rope = m.part(id);
  ASSERT_NE(rope, nullptr);
  e2e::expect_member(*rope, profile, "WIREROPE", p1, p2, 0, 1, 0);
  EXPECT_EQ(rope->material, "43A");
  const double plan = std::hypot(p2.x - p1.x, p2.y - p1.y);
  const double modelled = std::floor(plan / 10) * 10 - 130;
  const double d = std::sqrt(plan * plan + (p2.z - p1.z) * (p2.z - p1.z));
  EXPECT_NEAR(rope->pos.dx1, (d - modelled) / 2, 1e-6) << id;
  EXPECT_NEAR(rope->pos.dx2, -(d - modelled) / 2, 1e-6) << id;
}

void ExpectFinishedLengths(const hostsim::Model& m, int rope, double dx) {
  const double a = dx + 50, b = kAcross + 5;
  const struct {
    const char* name;
    double value;
  } dims[] = {{"Dim_A", a}, {"Dim_B", b}, {"Dim_Y", std::hypot(a - 173, b - 125) + 25}};
  for (const auto& dim : dims) {
    const hostsim::AttrValue* v = m.attribute(rope, dim.name);
    ASSERT_NE(v, nullptr) << rope << " " << dim.name;
    EXPECT_NEAR(v->d, dim.value, 1e-6) << dim.name;
  }
}

TEST_F(WireRopes, TheSampleRunsClean) {
  const e2e::SampleRun& run = S().run();
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.err.find("not modelled"), std::string::npos) << run.err;
  ASSERT_EQ(S().runs.size(), kRequests);
  // The six given parts and the nine ropes.
  EXPECT_EQ(run.after->parts().size(), 15u);
}

// Listed 2107 (slot 20, 1012) and 2108 (1011, 1100 further along the purlin):
// the first end moves 10 mm away from the second, x 590; dx 1110 (44.7 degrees).
// Each valid group prints "Hole must not be Fastrin." once.
TEST_F(WireRopes, ASlottedFirstGroupMovesTheRopeEndHalfTheSlot) {
  ASSERT_EQ(S().runs.size(), kRequests);
  const hostsim::Model& m = S().model();
  EXPECT_EQ(S().messages_of(0), std::vector<std::string>{});
  ASSERT_EQ(S().runs[0]->created.size(), 1u);
  const int rope = S().runs[0]->created[0];
  ExpectRope(m, rope, "QELM-RON-MK", {590, 1099.2, 30}, {1700, 0.8, 30});
  EXPECT_EQ(m.part(rope)->assembly_prefix, "CR");
  EXPECT_EQ(m.part(rope)->part_prefix, "WK");
  ExpectFinishedLengths(m, rope, 1110);
  EXPECT_EQ(Count(S().output_of(0), "Hole must not be Fastrin.\n"), 2u);
}

// 2107, 2108 and 2111 (1100 apart along x): the first rope as above; the second
// from 2111, whose slot moves its end 10 mm along its y (+ as 2108's entry lies
// at z < 0 in 2111's system), x 2810, back to 2108; joined to the first.
TEST_F(WireRopes, ThreeListedGroupsMakeTwoJoinedRopes) {
  ASSERT_EQ(S().runs.size(), kRequests);
  const hostsim::Model& m = S().model();
  EXPECT_EQ(S().messages_of(1), std::vector<std::string>{});
  const hostsim::Joint& run = *S().runs[1];
  ASSERT_EQ(run.created.size(), 3u);
  ExpectRope(m, run.created[0], "QELM-RON-ME", {590, 1099.2, 30}, {1700, 0.8, 30});
  ExpectRope(m, run.created[1], "QELM-RON-ME", {2810, 1099.2, 30}, {1700, 0.8, 30});
  EXPECT_EQ(m.part(run.created[1])->part_start, -2147483647);
  const hostsim::PartSubObject* u = m.subobject(run.created[2]);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->part, run.created[0]);
  EXPECT_EQ(u->other, run.created[1]);
  ExpectFinishedLengths(m, run.created[0], 1110);
  EXPECT_EQ(m.attribute(run.created[1], "Dim_A"), nullptr);
}

TEST_F(WireRopes, RefusedListsMakeNothing) {
  ASSERT_EQ(S().runs.size(), kRequests);
  // One listed group; a list that starts with 0 over a macro input of purlins.
  EXPECT_EQ(S().messages_of(2), std::vector<std::string>{"message joint joint_msg_100751 1"});
  EXPECT_TRUE(S().runs[2]->created.empty());
  EXPECT_NE(S().output_of(2).find("Wrong Number of bolts (1).\n"), std::string::npos);
  EXPECT_EQ(S().messages_of(4), std::vector<std::string>{"message joint joint_msg_100752 1"});
  EXPECT_TRUE(S().runs[4]->created.empty());
  EXPECT_NE(S().output_of(4).find("Must all be bolts.\n"), std::string::npos);
}

// A list that starts with 0 takes the picks of the macro's input 1 (2101, 2103):
// a rope of dx 900; both are tie holes no joint owns, so no finished lengths.
TEST_F(WireRopes, AListStartingWithZeroTakesTheMacroInput) {
  ASSERT_EQ(S().runs.size(), kRequests);
  const hostsim::Model& m = S().model();
  EXPECT_EQ(S().messages_of(3), (std::vector<std::string>{k100754, k100754}));
  ASSERT_EQ(S().runs[3]->created.size(), 1u);
  ExpectRope(m, S().runs[3]->created[0], "QELM-RON-MK", {50, 1099.2, 30}, {950, 0.8, 30});
  EXPECT_EQ(m.attribute(S().runs[3]->created[0], "Dim_A"), nullptr);
  EXPECT_EQ(Count(S().output_of(3), "Unable to Id the parts for modification finished lengths\nWill be WRONG\n"), 2u);
}

// 2109 belongs to the tie-end sub-joint 3001, whose only tie lies beyond 1012,
// away from the rope: 3001 stays as it is; the finished lengths (dx 1100) are
// written from its main part and again from 2110's purlin.
TEST_F(WireRopes, ASubJointWithoutATieOnTheRopesSideIsKept) {
  ASSERT_EQ(S().runs.size(), kRequests);
  const hostsim::Model& m = S().model();
  EXPECT_EQ(S().messages_of(5), std::vector<std::string>{});
  ASSERT_EQ(S().runs[5]->created.size(), 1u);
  ExpectRope(m, S().runs[5]->created[0], "QELM-RON-MK", {1500, 1099.2, -30}, {400, 0.8, 30});
  ExpectFinishedLengths(m, S().runs[5]->created[0], 1100);
  EXPECT_EQ(m.joints().count(3001), 1u);
  size_t tieEnds = 0;
  for (const auto& kv : m.joints()) tieEnds += kv.second.number == 230000023;
  EXPECT_EQ(tieEnds, 1u);
}

// One tie position without spacing (step 1500): the lower hole at the tie
// (2104), the upper ones 50 in from each rafter (2101, 2102), one three-bolt
// list: two joined ropes, all three tie holes without a joint (100754 each).
TEST_F(WireRopes, OneTiePositionGivesOneThreeBoltList) {
  ASSERT_EQ(S().runs.size(), kRequests);
  const hostsim::Model& m = S().model();
  EXPECT_EQ(S().messages_of(6), (std::vector<std::string>{k100754, k100754, k100754}));
  const hostsim::Joint& run = *S().runs[6];
  ASSERT_EQ(run.created.size(), 3u);
  ExpectRope(m, run.created[0], "QELM-RON-ME", {50, 1099.2, 30}, {1500, 0.8, 30});
  ExpectRope(m, run.created[1], "QELM-RON-ME", {2950, 1099.2, 30}, {1500, 0.8, 30});
  ASSERT_NE(m.subobject(run.created[2]), nullptr);
}

// Two tie positions with spacing (step 1000, gap 50): at the start the lower
// hole near 950 (2103) and the upper near 50 (2101); at the end near 2050 the
// bolt 2106 (x 2010) wins over the hole 2105, the upper near 2950 (2102).
TEST_F(WireRopes, SpacedTiesGiveARopeAtEachEnd) {
  ASSERT_EQ(S().runs.size(), kRequests);
  const hostsim::Model& m = S().model();
  EXPECT_EQ(S().messages_of(7), (std::vector<std::string>{k100754, k100754, k100754}));
  const hostsim::Joint& run = *S().runs[7];
  ASSERT_EQ(run.created.size(), 2u);
  ExpectRope(m, run.created[0], "QELM-RON-MK", {50, 1099.2, 30}, {950, 0.8, 30});
  ExpectRope(m, run.created[1], "QELM-RON-MK", {2950, 1099.2, 30}, {2010, 0.8, 30});
  EXPECT_EQ(m.attribute(run.created[0], "Dim_A"), nullptr);
  ExpectFinishedLengths(m, run.created[1], 940);
}

// Five tie positions and the pair 0 make no rope; three tie positions (step 750)
// find no lower hole near 750 or 2250 and no upper hole near the middle pass's
// tie positions: every list starts with 0, takes the macro's input 1 (a
// rafter) and is refused.
TEST_F(WireRopes, PassesWithoutHoles) {
  ASSERT_EQ(S().runs.size(), kRequests);
  for (size_t k : {8u, 9u}) {
    EXPECT_EQ(S().messages_of(k), std::vector<std::string>{}) << k;
    EXPECT_TRUE(S().runs[k]->created.empty()) << k;
  }
  const std::string refused = "message joint joint_msg_100751 1";
  EXPECT_EQ(S().messages_of(10), (std::vector<std::string>{refused, refused, refused}));
  EXPECT_TRUE(S().runs[10]->created.empty());
  EXPECT_EQ(Count(S().output_of(10), "Wrong Number of bolts (1).\n"), 3u);
}

// Holes through the web of 1011 within 51 of x 2350 of its system (global 2050):
// the hole 2105 and the bolt 2106 (x 2310 there), in the part's system; the bolt
// is the wire hole. None through the flange.
TEST_F(WireRopes, HolesNearAPoint) {
  ASSERT_EQ(S().runs.size(), kRequests);
  EXPECT_EQ(S().output_of(11),
            "holes=2 first=2105\nhole 2105 1 2350.000 30.000 0.000\nhole 2106 1 2310.000 30.000 0.000\nwire_hole=1\n");
  EXPECT_EQ(S().output_of(12), "holes=0 first=0\nwire_hole=-1\n");
}

// Where a bolt's axis enters and leaves its parts, in the global plane: the web
// faces of 1012 (y 1099.2 and 1100.8) at bolt 3 (z 40) or bolt 1 (z -40) of the
// three-bolt group 2121 (x 2400); through the 3 mm cleat 1041 against the
// web's near face (y 1096.2 to 1099.2), listed first or last, the cleat's outer
// face and the web's far face.
TEST_F(WireRopes, BoltAxisEndPoints) {
  ASSERT_EQ(S().runs.size(), kRequests);
  const char* expected[] = {"entry 2400.000 1099.200 40.000 exit 2400.000 1100.800 40.000\n",
                            "entry 2400.000 1099.200 -40.000 exit 2400.000 1100.800 -40.000\n",
                            "entry 2500.000 1096.200 30.000 exit 2500.000 1100.800 30.000\n",
                            "entry 2500.000 1096.200 30.000 exit 2500.000 1100.800 30.000\n"};
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(S().output_of(13 + k).rfind(expected[k], 0), 0u) << S().output_of(13 + k);
}

}  // namespace
