// The tie rod macro (macro 9) end to end: hostsim runs it by number for each
// request of testdata/models/tie_rods.json in the real process, and the model
// after the run is compared with values worked out by hand.
//
// A flat roof: rafters 1001 (x 0) and 1002 (x 4000) along y; purlins 1011
// (y 0) and 1012 (y 1000), QELM-RON-C17516 along +x from x -300 at z 237.5,
// so their z axis is global -y and their webs (on the -z side) lie at y 30.9
// to 32.5 and 1030.9 to 1032.5.
//  - Holes: in purlin 1's system moved onto the web face its z meets first
//    (y 32.5), the bay runs from the first rafter's origin (x 300 along the
//    purlin, global 0) to the second's (global 4000): span 4000. Rods at
//    |offset| + k (4000 - |offset|) / (n + 1): 1000, 2000, 3000 for offset 0;
//    200 + 950 k = 1150, 2100, 3050 for offset 200. One hole group per purlin
//    (kind 100000, "8.8XOX") at the web face its z meets first.
//  - Slope of a hole group: its bolt axis is horizontal, so 0: shape 1.
//  - The bolt axis crosses each web at its two faces; the rods use the faces
//    at y 32.5 and 1032.5 (straight, 1000 apart: 1050 long with 25 beyond
//    each), or 30.9 and 1032.5 (one bend: L 1001.6, the knee L/2 from the
//    second end, (L/2) tan 15 = 134.19 up).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e_joint_runs.h"
#include "tests/e2e_macro_sample.h"
#include "tests/e2e_programs.h"

namespace tie_rod_macro_e2e_test {

constexpr int kMacro = 230000009;

class TieRodMacro : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_ = e2e::run_macro_sample("tie_rods.json", e2e::bin_dir() + "/joints", kMacro); }
  static void TearDownTestSuite() { s_.reset(); }
  static const e2e::MacroSample& S() { return *s_; }
  static const hostsim::Model& M() { return S().model(); }
  static double Number(int id, const char* name) { return S().number_of(id, name); }
  // The rods' first or middle pieces (named "TIE") and the joined pieces.
  static std::vector<const hostsim::Part*> Pieces(size_t k, bool named) {
    std::vector<const hostsim::Part*> out;
    for (int id : S().runs.at(k)->created)
      if (const hostsim::Part* p = M().part(id); p && p->profile == "QELM-RON-ED" && (p->name == "TIE") == named)
        out.push_back(p);
    return out;
  }
  static std::vector<double> HoleXs(size_t k, int purlin) {
    std::vector<double> xs;
    for (const hostsim::BoltGroup* g : S().groups_made(k))
      if (g->parts == std::vector<int>{purlin}) {
        EXPECT_EQ(g->kind, 100000);
        EXPECT_EQ(g->standard, "8.8XOX");
        EXPECT_NEAR(g->positions.at(0).y, purlin == 1011 ? 32.5 : 1032.5, 1e-6);
        xs.push_back(g->positions.at(0).x);
      }
    return xs;
  }
  static std::unique_ptr<e2e::MacroSample> s_;
};
std::unique_ptr<e2e::MacroSample> TieRodMacro::s_;

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << i;
}

TEST_F(TieRodMacro, EveryRequestRunsClean) {
  const e2e::SampleRun& run = S().run();
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.err.find("not modelled"), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("does not cross its part twice"), std::string::npos);
  ASSERT_EQ(S().runs.size(), 11u);
}

// Request 1: three straight rods between the web faces 1000 apart.
TEST_F(TieRodMacro, StraightRodsThroughHolesAlongTheBay) {
  ASSERT_EQ(S().runs.size(), 11u);
  ExpectNear(HoleXs(0, 1011), {1000, 2000, 3000});
  ExpectNear(HoleXs(0, 1012), {1000, 2000, 3000});
  const auto rods = Pieces(0, true);
  ASSERT_EQ(rods.size(), 3u);
  EXPECT_TRUE(Pieces(0, false).empty());
  for (size_t i = 0; i < rods.size(); ++i) {
    const hostsim::Part& r = *rods[i];
    EXPECT_NEAR(r.points[0].x, 1000.0 * (i + 1), 1e-6);
    EXPECT_NEAR(r.points[0].y, 32.5, 1e-6);
    EXPECT_NEAR(r.points[1].y, 1032.5, 1e-6);
    EXPECT_NEAR(r.points[0].z, 237.5, 1e-6);
    EXPECT_EQ(r.pos.dx1, -25.0);
    EXPECT_EQ(r.pos.dx2, 25.0);
    EXPECT_NEAR(Number(r.id, "Dim_L"), 1050.0, 1e-6);
    EXPECT_EQ(Number(r.id, "Dim_B"), 0.0);
    EXPECT_EQ(Number(r.id, "Dim_C"), 0.0);
    EXPECT_EQ(M().attribute(r.id, "PurlinProf")->s, "QELM-RON-C17516");
    EXPECT_EQ(r.material, "S275");
    EXPECT_EQ(r.part_prefix, "R");
    EXPECT_EQ(r.assembly_prefix, "TR");
    EXPECT_EQ(r.assembly_start, 4);
  }
}

// Request 2: offset 200 and "tietype" 2: the first piece from the second
// end's face (1032.5) to the knee at y 1032.5 - 500.8 = 531.7, z 237.5 +
// 134.19; the second piece from the first end's face (30.9) to the knee,
// joined to the first. "Dim_L" = 2 x sqrt(500.8^2 + 134.19^2) + 50.
TEST_F(TieRodMacro, OffsetAndOneBend) {
  ASSERT_EQ(S().runs.size(), 11u);
  ExpectNear(HoleXs(1, 1011), {1150, 2100, 3050});
  ExpectNear(HoleXs(1, 1012), {1150, 2100, 3050});
  const auto firsts = Pieces(1, true), seconds = Pieces(1, false);
  ASSERT_EQ(firsts.size(), 3u);
  ASSERT_EQ(seconds.size(), 3u);
  const double half = (1032.5 - 30.9) / 2, rise = half * std::tan(15 * 3.141592653589793 / 180);
  for (size_t i = 0; i < 3; ++i) {
    const hostsim::Part& a = *firsts[i];
    const hostsim::Part& b = *seconds[i];
    EXPECT_NEAR(a.points[0].y, 1032.5, 1e-6);
    EXPECT_NEAR(a.points[1].y, 1032.5 - half, 1e-6);
    EXPECT_NEAR(a.points[1].z, 237.5 + rise, 1e-6);
    EXPECT_NEAR(b.points[0].y, 30.9, 1e-6);
    EXPECT_NEAR(b.points[1].y, 1032.5 - half, 1e-6);
    EXPECT_NEAR(Number(a.id, "Dim_L"), 2 * std::hypot(half, rise) + 50, 1e-6);
    EXPECT_EQ(Number(a.id, "Dim_B"), 15.0);
    EXPECT_EQ(b.part_prefix, "");
  }
}

// Request 3: one rod at the middle of the bay (2000), "tietype" 3: legs of
// 140 along the bolt axes (global -y), each 25 past its web face: (57.5 to
// -82.5) and (1057.5 to 917.5); the middle piece between the leg tips, 1000
// long: "Dim_L" 1280; the horizontal legs lie along the middle: "Dim_B" and
// "Dim_C" 0.
TEST_F(TieRodMacro, TwoLegsAndAMiddlePiece) {
  ASSERT_EQ(S().runs.size(), 11u);
  const auto middles = Pieces(2, true), legs = Pieces(2, false);
  ASSERT_EQ(middles.size(), 1u);
  ASSERT_EQ(legs.size(), 2u);
  EXPECT_NEAR(middles[0]->points[0].y, -82.5, 1e-6);
  EXPECT_NEAR(middles[0]->points[1].y, 917.5, 1e-6);
  EXPECT_NEAR(legs[0]->points[0].y, 57.5, 1e-6);
  EXPECT_NEAR(legs[1]->points[0].y, 1057.5, 1e-6);
  EXPECT_NEAR(Number(middles[0]->id, "Dim_L"), 1280.0, 1e-6);
  EXPECT_EQ(Number(middles[0]->id, "Dim_B"), 0.0);
}

// Request 10, bolt form: hole groups 2101 (1011) and 2102 (1012) given in
// the model at x 500 across the webs, bolt numbers 0 read as 1. Their axes
// are horizontal: shape 1. The rod runs between the web faces at y 30.9 and
// 1030.9, 1000 apart: 1050 long.
TEST_F(TieRodMacro, BoltFormJoinsThePickedGroups) {
  ASSERT_EQ(S().runs.size(), 11u);
  EXPECT_TRUE(S().messages_of(9).empty());
  const auto rods = Pieces(9, true);
  ASSERT_EQ(rods.size(), 1u);
  EXPECT_NEAR(rods[0]->points[0].x, 500, 1e-6);
  EXPECT_NEAR(rods[0]->points[0].y, 30.9, 1e-6);
  EXPECT_NEAR(rods[0]->points[1].y, 1030.9, 1e-6);
  EXPECT_NEAR(Number(rods[0]->id, "Dim_L"), 1050.0, 1e-6);
  EXPECT_TRUE(S().groups_made(9).empty());
  EXPECT_NE(S().output_of(9).find("Macro Bolt Id2101\nMacro Bolt Id2102\n"), std::string::npos);
}

// Where the message shows a wider case than the run met, the cause goes to standard error first.
TEST_F(TieRodMacro, RefusalsShowTheirMessageAndMakeNothing) {
  ASSERT_EQ(S().runs.size(), 11u);
  const struct {
    size_t request;
    const char* message;
    const char* cause;  // on standard error, "" none
  } refusals[] = {
      {3, "message joint joint_msg_100749 1", ""},  // offset 200.5
      // Purlins picked as bolt groups: 100752 says "a bolt ... is missing".
      {4, "message joint joint_msg_100752 1",
       "macro 230000009: the picks 1011 (a part) and 1012 (a part) are not bolt groups, which \"selectiontype\" 0 "
       "takes for the rod's two ends: no rod is made\n"},
      {5, "message joint joint_msg_100750 1", ""},  // three members
      // No "selectiontype": 100750 says "a purlin ... is missing".
      {6, "message joint joint_msg_100750 1",
       "macro 230000009: the \"selectiontype\" attribute is not set: 0 takes the bolt groups of a rod's two ends "
       "picked, 1 the purlins picked: no rod is made\n"},
      {7, "message joint joint_msg_504 1", ""},      // 101 rods
      {8, "message joint joint_msg_30051 1", ""},    // a rafter as a purlin
      {10, "message joint joint_msg_100748 1", ""},  // a skew rafter
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE("request " + std::to_string(r.request + 1));
    EXPECT_EQ(S().messages_of(r.request), std::vector<std::string>{r.message});
    EXPECT_TRUE(S().runs[r.request]->created.empty());
    EXPECT_EQ(S().errors_of(r.request), r.cause);
  }
}

}  // namespace

namespace tie_rod_macro_e2e_test {

// testdata/models/tie_rods_sloped.json: two QELM-RON-C17516 purlins 1000
// apart up a roof of 15 degrees (1011, 1012), and two up a roof of 25 (1021,
// 1022), their y axes square to the roof; picked without rafters. The first
// purlin (x 0 to 4000) lies within the second (-200 to 4200): both its ends
// find the second purlin across, so the bay is 4000 and one rod goes at 2000.
// A hole's bolt axis runs up the roof: the holes' slope is the roof's, 15
// (shape 2, "Dim_B" 15) and 25 (shape 3: a middle piece and two legs, "Dim_L"
// the middle's 1000 plus 280).
TEST(TieRodMacroSloped, TheShapeFollowsTheSlopeOfTheHoles) {
  auto s = e2e::run_macro_sample("tie_rods_sloped.json", e2e::bin_dir() + "/joints", kMacro);
  ASSERT_EQ(s->run().status, 0) << s->run().out << s->run().err;
  ASSERT_EQ(s->runs.size(), 2u);
  for (size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE("request " + std::to_string(k + 1));
    EXPECT_TRUE(s->messages_of(k).empty());
    const auto groups = s->groups_made(k);
    ASSERT_EQ(groups.size(), 2u);
    for (const hostsim::BoltGroup* g : groups) EXPECT_NEAR(g->positions.at(0).x, 2000, 1e-6);
  }
  const auto bent = s->parts_named(0, "TIE");
  ASSERT_EQ(bent.size(), 1u);
  EXPECT_EQ(s->number_of(bent[0]->id, "Dim_B"), 15.0);
  EXPECT_EQ(s->parts_named(0, "").size(), 1u);  // the second piece
  const auto middle = s->parts_named(1, "TIE");
  ASSERT_EQ(middle.size(), 1u);
  EXPECT_NEAR(s->number_of(middle[0]->id, "Dim_L"), 1280.0, 1e-6);
  EXPECT_EQ(s->parts_named(1, "").size(), 2u);  // the legs
}

// The 25 degree roof turned 205 degrees about the vertical and moved 31 km and -27 km, run with the check, which runs
// it again turned a further 37 degrees (242 in all) and compares. The macro sets both holes out at one x, so each
// hole group's origin lies at x 0 of the other's system up to rounding (1.6e-9 there); read as "positive x", the
// first leg started on the web's other face, 1.6 (the wall) down the roof.
class TieRodMacroTurned : public e2e::JointRunTest {
 protected:
  TieRodMacroTurned() : JointRunTest(kMacro) {}
};

TEST_F(TieRodMacroTurned, TheSlopedRodIsTheSameWhereverTheRoofStands) {
  auto m = load(sample("tie_rods_sloped.json"));
  hostsim::Motion motion;
  motion.degrees = 205;
  motion.shift = {31000, -27000, 0};
  m->apply_motion(motion);
  const e2e::JointRun r = run(write(*m, "turned.json"), "--request 2 --check");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("check: every rule passed for 1 request"), std::string::npos) << r.out;
}

// One part (or bolt group) picked twice: one purlin as both of the bay's (before: its hole groups made and the
// rods between them refused by the host, the run failed with 6 objects left), one rafter as both bounds, one bolt
// group as both ends of a rod (before: a rod of no length, refused by the host). Each is refused before anything is
// made, with the message of a pick missing from its form (100750 the member form, 100752 the bolt form) and the
// cause on standard error.
class TieRodMacroPicks : public e2e::JointRunTest {
 protected:
  TieRodMacroPicks() : JointRunTest(kMacro) {}
};

TEST_F(TieRodMacroPicks, APickGivenTwiceIsRefusedBeforeAnythingIsMade) {
  const struct {
    size_t request;
    std::vector<int> items;
    const char* message;
    const char* cause;
  } cases[] = {
      {1, {1001, 1002, 1011, 1011}, "joint_msg_100750", "1011 is picked twice, as picks 3 and 4"},
      {1, {1001, 1001, 1011, 1012}, "joint_msg_100750", "1001 is picked twice, as picks 1 and 2"},
      {1, {1011, 1011}, "joint_msg_100750", "1011 is picked twice, as picks 1 and 2"},
      {10, {2101, 2101}, "joint_msg_100752", "2101 is picked twice, as picks 1 and 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cause);
    const e2e::JointRun r = run_sample_request("tie_rods.json", c.request, [&](hostsim::Model* m) {
      hostsim::MacroInput& input = m->requests()[0].inputs.at(0);
      input.items = c.items;
      if (!input.second.empty()) input.second.assign(c.items.size(), 0);
    });
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    ASSERT_NE(r.joint, nullptr);
    EXPECT_TRUE(r.joint->created.empty());
    ASSERT_EQ(r.joint_messages().size(), 1u);
    EXPECT_NE(r.joint_messages()[0].find(c.message), std::string::npos) << r.joint_messages()[0];
    EXPECT_NE(r.out.find("--- process errors ---\nmacro 230000009: " + std::string(c.cause) + ": no rod is made\n"),
              std::string::npos)
        << r.out;
  }
}

}  // namespace
