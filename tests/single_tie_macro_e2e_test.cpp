// The single tie macro (macro 6) end to end: hostsim runs it by number for
// each request of testdata/models/single_tie.json in the real process; its
// tie-end sub-joints run back at once as the tie clamp joint. The model after
// the run is compared with values worked out by hand.
//
// The roof of bay_ties_roof.json: QELM-RON-Z17516 purlins along -x (origin
// at x 6400), 1011 at y 248.653 z 3332.908 and 1012 at y 1826.884 z 3595.946
// (1600 apart up the 9.462 degree slope), their y axes square to the roof.
// The picked point 1 lies at x 2000, point 2 at x 4000. The sample's own
// tables (testdata/single_tie_profdb): the anti-sag table is read for a bay
// of 8500, which its widths (to 9000) take at the sixth: 4 ties of kind T;
// "NormRoof.dat": QELM-RON-DXFM, second profile QELM-RON-MK, inset 35,
// spacing 300.
//  - 1012 is picked first but lies higher: 1011 becomes A. In A's system the
//    point lies 6400 - 2000 = 4400 along A; 1012's origin has z above 0:
//    direction +1 (-1 with "leftright" 1). A T tie lies at 4400 + 150 =
//    4550 along A (global x 1850), between the two purlin axes.
//  - Sub-joints: A with the tie as its only tie (type 15, condition absent:
//    a clamp), B with it below (not type 17: the countersunk rule, no clamp).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/solid.h"
#include "tests/e2e_joint_runs.h"
#include "tests/e2e_macro_sample.h"
#include "tests/e2e_programs.h"

namespace single_tie_macro_e2e_test {

constexpr int kMacro = 230000006, kSubJoint = 230000023;

class SingleTieMacro : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_ = e2e::run_macro_sample("single_tie.json", e2e::bin_dir() + "/joints", kMacro); }
  static void TearDownTestSuite() { s_.reset(); }
  static const e2e::MacroSample& S() { return *s_; }
  static const hostsim::Model& M() { return S().model(); }
  static std::vector<const hostsim::Joint*> SubJoints(size_t k) { return S().joints_made(k, kSubJoint); }
  static double Number(int id, const char* name) { return S().number_of(id, name); }
  static void ExpectBetweenAxes(const hostsim::Part& p, double x) {
    ASSERT_EQ(p.points.size(), 2u);
    EXPECT_NEAR(p.points[0].x, x, 1e-6);
    EXPECT_NEAR(p.points[0].y, 248.653, 1e-3);
    EXPECT_NEAR(p.points[0].z, 3332.908, 1e-3);
    EXPECT_NEAR(p.points[1].x, x, 1e-6);
    EXPECT_NEAR(p.points[1].y, 1826.884, 1e-3);
    EXPECT_NEAR(p.points[1].z, 3595.946, 1e-3);
  }
  static std::unique_ptr<e2e::MacroSample> s_;
};
std::unique_ptr<e2e::MacroSample> SingleTieMacro::s_;

TEST_F(SingleTieMacro, EveryRequestRunsClean) {
  const e2e::SampleRun& run = S().run();
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.err.find("not modelled"), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("Failed Validation Check."), std::string::npos);
  ASSERT_EQ(S().runs.size(), 7u);
}

// Request 1: the table's straight tie at x 1850, its two sub-joints.
TEST_F(SingleTieMacro, StraightTieOfTheTableAndItsSubJoints) {
  ASSERT_EQ(S().runs.size(), 7u);
  EXPECT_TRUE(S().messages_of(0).empty());
  const auto ties = S().parts_named(0, "TIE");
  ASSERT_EQ(ties.size(), 1u);
  const hostsim::Part& tie = *ties[0];
  ExpectBetweenAxes(tie, 1850);
  EXPECT_EQ(tie.profile, "QELM-RON-DXFM");
  EXPECT_EQ(tie.pos.rotation, 1);
  EXPECT_EQ(tie.material, "S355");
  EXPECT_EQ(tie.part_prefix, "T");
  EXPECT_EQ(tie.assembly_prefix, "TR");
  ASSERT_NE(M().attribute(tie.id, "PurlinProf"), nullptr);
  EXPECT_EQ(M().attribute(tie.id, "PurlinProf")->s, "QELM-RON-Z17516");
  const auto joints = SubJoints(0);
  ASSERT_EQ(joints.size(), 2u);
  EXPECT_EQ(joints[0]->primary, 1011);
  EXPECT_EQ(joints[1]->primary, 1012);
  for (const hostsim::Joint* j : joints) {
    EXPECT_EQ(j->secondaries, std::vector<int>{tie.id});
    EXPECT_EQ(Number(j->id, "dx"), 300.0);
    EXPECT_EQ(Number(j->id, "dy"), 35.0);
  }
  EXPECT_EQ(Number(joints[0]->id, "cut"), 1);
  EXPECT_EQ(Number(joints[1]->id, "cut"), 0);
  // The first sub-joint's clamp plate, 25 each side of the tie along A.
  const auto clamps = S().parts_named(0, "CLAMP PLATE");
  EXPECT_TRUE(clamps.empty()) << "the macro itself makes no clamp";
  int clampsOnA = 0;
  for (int id : joints[0]->created)
    if (const hostsim::Part* p = M().part(id); p && p->name == "CLAMP PLATE") {
      ++clampsOnA;
      EXPECT_NEAR(p->points[0].x, 1825, 1e-6);
      EXPECT_NEAR(p->points[1].x, 1875, 1e-6);
    }
  EXPECT_EQ(clampsOnA, 1);
}

// Request 2: "tietype" 2 and "leftright" 1: direction -1, the purlins are
// deeper than 145, so the "M" tie (QELM-RON-MK, rotation 0) takes the
// straight line 150 on the other side: 4250 along A, x 2150. "dx" -300.
TEST_F(SingleTieMacro, FlangeToFlangeTieOnTheOtherSide) {
  ASSERT_EQ(S().runs.size(), 7u);
  const auto ties = S().parts_named(1, "TIE");
  ASSERT_EQ(ties.size(), 1u);
  ExpectBetweenAxes(*ties[0], 2150);
  EXPECT_EQ(ties[0]->profile, "QELM-RON-MK");
  EXPECT_EQ(ties[0]->pos.rotation, 0);
  for (const hostsim::Joint* j : SubJoints(1)) {
    EXPECT_EQ(Number(j->id, "dx"), -300.0);
    EXPECT_EQ(M().attribute(j->id, "lprof")->s, "M");
  }
}

// Request 4: "tietype" 5 hands the pair to the purlin strut: QELM-RON-LV from
// the upper purlin's axis to the lower one's at the point (x 4000).
TEST_F(SingleTieMacro, StrutTypesMakeAStrutAtThePoint) {
  ASSERT_EQ(S().runs.size(), 7u);
  EXPECT_TRUE(S().messages_of(3).empty());
  const auto struts = S().parts_named(3, "STRUT");
  ASSERT_EQ(struts.size(), 1u);
  EXPECT_EQ(struts[0]->profile, "QELM-RON-LV");
  EXPECT_NEAR(struts[0]->points[0].x, 4000, 1e-6);
  EXPECT_NEAR(struts[0]->points[1].x, 4000, 1e-6);
  EXPECT_TRUE(S().parts_named(3, "TIE").empty());
  // The lower purlin 1011 (175 deep) gets the "QELM-RON-XQKG175" backing
  // plate, laid on its web's -z face: the Z17516's web is 1.6 thick on the
  // axis, so that face lies 0.8 off the axis along 1011's z (0, 0.98639,
  // 0.16440), square to the roof. (Laid at the side of its box, the top
  // flange's tip 61.2 off, the plate's bolts reached no web.)
  const auto plates = S().parts_named(3, "BACKING PLATE");
  ASSERT_EQ(plates.size(), 1u);
  EXPECT_EQ(plates[0]->profile, "QELM-RON-XQKG175");
  for (const hostsim::Vec& p : plates[0]->points)
    EXPECT_NEAR((p.y - 248.653) * 0.98639 + (p.z - 3332.908) * 0.16440, -0.8, 1e-3);
}

// Request 7: side rails QELM-RON-W20516 at x 20200 with their y axes along
// global +x: 3011 at z 1000 along -y (origin y 6300), 3012 at z 2200 along
// +y. A's y is horizontal: 90 degrees from the vertical, a wall; A's normal
// is global +z, B's -z: kind 4, A facing +1. The sample's anti-sag table
// gives kind S for the row (95, 235), so the wall table's sixth column
// (QELM-RON-MKJS) makes a straight tie: the point at y 3000 lies 3300 along
// A, direction +1 (B lies at +z): 3300 + 220 / 2 = 3410 along A, global y
// 2890, between the rails' axes.
TEST_F(SingleTieMacro, WallRailsFacingApartTakeTheWallTablesColumn) {
  ASSERT_EQ(S().runs.size(), 7u);
  EXPECT_TRUE(S().messages_of(6).empty());
  const auto ties = S().parts_named(6, "TIE");
  ASSERT_EQ(ties.size(), 1u);
  EXPECT_EQ(ties[0]->profile, "QELM-RON-MKJS");
  ASSERT_EQ(ties[0]->points.size(), 2u);
  EXPECT_NEAR(ties[0]->points[0].x, 20200, 1e-6);
  EXPECT_NEAR(ties[0]->points[0].y, 2890, 1e-6);
  EXPECT_NEAR(ties[0]->points[0].z, 1000, 1e-6);
  EXPECT_NEAR(ties[0]->points[1].y, 2890, 1e-6);
  EXPECT_NEAR(ties[0]->points[1].z, 2200, 1e-6);
  const auto joints = SubJoints(6);
  ASSERT_EQ(joints.size(), 2u);
  EXPECT_EQ(joints[0]->primary, 3011);
  EXPECT_EQ(joints[1]->primary, 3012);
  EXPECT_EQ(M().attribute(joints[0]->id, "lprof")->s, "T");
  EXPECT_EQ(Number(joints[0]->id, "dx"), 220.0);
}

// Request 7's clamp plate (QELM-RON-JE, 50 square: 25 either side of the tie along the rail, 50 across it) lies on
// the rail's web where the tie meets it, on the rails' axis x 20200: on a sigma rail that is the set-in flat, the
// middle quarter of the W20516's 205 depth (20200 +- 25.625), its sloped links reaching the face at 20200 +- 51.25.
// The plate spans x 20175..20225, on the flat: a plate wider than the flat (the 100 it had) ran into the links.
TEST_F(SingleTieMacro, TheClampPlateOnASigmaRailBearsOnItsSetInFlat) {
  ASSERT_EQ(S().runs.size(), 7u);
  int plates = 0;
  for (const hostsim::Joint* j : SubJoints(6))
    for (int id : j->created) {
      const hostsim::Part* p = M().part(id);
      if (!p || p->name != "CLAMP PLATE") continue;
      ++plates;
      EXPECT_EQ(p->profile, "QELM-RON-JE");
      double lo = 1e300, hi = -1e300;
      for (const auto& piece : M().part_solid(id).pieces)
        for (const hostsim::Vec& v : hostsim::piece_vertices(piece)) {
          lo = std::min(lo, v.x);
          hi = std::max(hi, v.x);
        }
      EXPECT_NEAR(lo, 20175, 1e-6) << id;
      EXPECT_NEAR(hi, 20225, 1e-6) << id;
      EXPECT_GE(lo, 20200 - 205.0 / 8) << id;
      EXPECT_LE(hi, 20200 + 205.0 / 8) << id;
    }
  EXPECT_GE(plates, 1);
}

TEST_F(SingleTieMacro, RefusalsShowTheirMessageAndMakeNothing) {
  ASSERT_EQ(S().runs.size(), 7u);
  const struct {
    size_t request;
    const char* message;
  } refusals[] = {{2, "message joint joint_msg_504 1"},    // type 3 between purlins facing one way
                  {4, "message joint joint_msg_30051 1"},  // a rafter picked
                  {5, "message joint joint_msg_504 1"}};   // "tietype" 7: no purlins taken
  for (const auto& r : refusals) {
    SCOPED_TRACE("request " + std::to_string(r.request + 1));
    EXPECT_EQ(S().messages_of(r.request), std::vector<std::string>{r.message});
    EXPECT_TRUE(S().runs[r.request]->created.empty());
  }
}

// testdata/models/single_tie_refusals.json runs on the firm's own tables
// (testdata/profdb): the anti-sag table's widths end at 8000, so the bay of
// 8500 the macro reads it for finds no count ("Default File problems.",
// 101152, the table named on standard error); a side rail picked with the
// eaves beam above it is a wall pair that reaches an eaves beam (101510).
// Neither makes anything; the first, a table that gives the tie asked for
// nothing, ends failed, the second, a refusal of what was picked, done.
TEST(SingleTieMacroTables, NoAntiSagValueAndEavesBeamRefused) {
  const auto s = e2e::run_clean_macro_sample("single_tie_refusals.json", e2e::bin_dir() + "/joints", kMacro);
  ASSERT_EQ(s->runs.size(), 2u);
  EXPECT_EQ(s->messages_of(0), std::vector<std::string>{"message joint joint_msg_101152 1"});
  EXPECT_NE(s->output_of(0).find("Default File problems.\n"), std::string::npos);
  EXPECT_EQ(s->messages_of(1), std::vector<std::string>{"message joint joint_msg_101510 1"});
  EXPECT_NE(s->output_of(1).find("\nThis macro cannot connect to an eaves beam\n"), std::string::npos);
  for (const hostsim::Joint* r : s->runs) EXPECT_TRUE(r->created.empty());
  EXPECT_NE(s->run().out.find("\\cr\\AntiSag.dat: no tie count for the purlin profile 'QELM-RON-Z17516' on a bay of "
                              "8500 mm: no tie is made\n"),
            std::string::npos)
      << s->run().out;
  EXPECT_EQ(s->runs[0]->status, 2);
  EXPECT_EQ(s->runs[1]->status, 0);
}

// testdata/models/single_tie_wall_unlisted.json: the wall rails of single_tie.json as QELM-RON-W23518, whose
// line in the sample's wall table has 5 fields where 7 are read: no row, so no tie section, and no "section" of
// the user's stands in. The anti-sag table has a count (row 95 235, kind T), so the run reaches the tie: it ends
// there with the tie macros' table answer ("Ties File Problems.", 101152, the table named on standard error),
// nothing made, rather than asking the host for a tie of no profile, and fails: the tie asked for was not made.
TEST(SingleTieMacroTables, ARailWithoutItsWallTableRowIsRefused) {
  const auto s = e2e::run_clean_macro_sample("single_tie_wall_unlisted.json", e2e::bin_dir() + "/joints", kMacro);
  ASSERT_EQ(s->runs.size(), 1u);
  EXPECT_EQ(s->messages_of(0), std::vector<std::string>{"message joint joint_msg_101152 1"});
  EXPECT_NE(s->output_of(0).find("Ties File Problems.\n"), std::string::npos);
  EXPECT_EQ(s->output_of(0).find("Default File problems."), std::string::npos);
  EXPECT_TRUE(s->runs[0]->created.empty());
  EXPECT_NE(s->run().out.find("\\cr\\Wall.dat: no usable row for the purlin profile 'QELM-RON-W23518': no tie is "
                              "made\n"),
            std::string::npos)
      << s->run().out;
  EXPECT_EQ(s->runs[0]->status, 2);
}

// testdata/models/single_tie_strut_unlisted.json: the purlins of single_tie.json drawn from their other ends (from
// x -400 to 6400), "tietype" 3 at point 2. Drawn so, the Z purlins' z axes point down the slope: in 1011's plane the
// line up its z toward 1012 meets nothing, and the line from inside 1012 along its own z meets 1012: case 4, the
// purlins swap, and the "QELM-RON-XQ" strut would start at 1011. The strut end joint lays an angle across a strut
// starting at its purlin as wide as the purlin's row of "Strut.dat" says, and the sample's table has no
// QELM-RON-Z17516 row: the strut is refused as a refused case is (504), before anything is made, with a line naming
// the table and the profile (before: the strut, its far end's plate and bolt, then a cleat of length 0 the host
// refused; the run failed with 6 objects left).
TEST(SingleTieMacroTables, AStrutWhosePurlinHasNoStrutRowIsRefusedBeforeItIsMade) {
  const auto s = e2e::run_clean_macro_sample("single_tie_strut_unlisted.json", e2e::bin_dir() + "/joints", kMacro);
  const e2e::SampleRun& run = s->run();
  ASSERT_EQ(s->runs.size(), 1u);
  EXPECT_EQ(s->messages_of(0), std::vector<std::string>{"message joint joint_msg_504 1"});
  EXPECT_NE(run.out.find("Strut.dat: no usable row for the purlin profile 'QELM-RON-Z17516': a QELM-RON-XQ strut "
                         "starting at purlin 1011 would get a cleat of no width; no strut is made\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(s->output_of(0).find("Cazul="), std::string::npos);
  EXPECT_TRUE(s->runs[0]->created.empty());
  EXPECT_NE(s->runs[0]->status, 2);
}

// The first member picked as the second too (before: a tie from the purlin to itself, which the host refused as a
// part of no length, the run failed): refused before anything is made, with the message of a member the macro
// cannot take (30051, as a second member missing gives), the cause on standard error.
class SingleTieMacroPicks : public e2e::JointRunTest {
 protected:
  SingleTieMacroPicks() : JointRunTest(kMacro) {}
};

TEST_F(SingleTieMacroPicks, OneMemberPickedAsBothIsRefusedBeforeAnythingIsMade) {
  const e2e::JointRun r = run_sample_request("single_tie.json", 1, [](hostsim::Model* m) {
    m->requests()[0].inputs.at(1).items = m->requests()[0].inputs.at(0).items;
  });
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  ASSERT_NE(r.joint, nullptr);
  EXPECT_TRUE(r.joint->created.empty());
  ASSERT_EQ(r.joint_messages().size(), 1u);
  EXPECT_NE(r.joint_messages()[0].find("joint_msg_30051"), std::string::npos) << r.joint_messages()[0];
  EXPECT_NE(r.out.find("--- process errors ---\nmacro 230000006: 1012 is picked twice, as the first and the second "
                       "member: nothing is made\n"),
            std::string::npos)
      << r.out;
}

// Two members that do not fit together (before: "Failed Validation Check." and the run shown as done, though it
// made nothing): refused as the macro's other refusals are, with the message of members it cannot use (101153)
// and the failed test on standard error, nothing made. The rail 3011 runs along -y under the purlins along -x; the
// purlin 1012 raised 5 mm lies 4.9 mm off 1011's height across its depth (1011's y axis leans 9.462 degrees).
TEST_F(SingleTieMacroPicks, MembersThatDoNotFitTogetherAreRefused) {
  const struct {
    const char* what;
    std::function<void(hostsim::Model*)> edit;
    const char* cause;
  } cases[] = {
      {"a rail square to the purlin", [](hostsim::Model* m) { m->requests()[0].inputs.at(1).items = {3011}; },
       "3011 and 1012 do not run parallel"},
      {"the upper purlin raised 5 mm",
       [](hostsim::Model* m) {
         for (hostsim::Vec& p : m->part(1012)->points) p.z += 5;
       },
       "1012 lies 4.9 mm off 1011's height, across its depth (0.1 mm at most)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const e2e::JointRun r = run_sample_request("single_tie.json", 1, c.edit);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    ASSERT_NE(r.joint, nullptr);
    EXPECT_TRUE(r.joint->created.empty());
    ASSERT_EQ(r.joint_messages().size(), 1u);
    EXPECT_NE(r.joint_messages()[0].find("joint_msg_101153"), std::string::npos) << r.joint_messages()[0];
    EXPECT_NE(r.out.find("Failed Validation Check.\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(std::string("macro 230000006: ") + c.cause + ": nothing is made\n"), std::string::npos)
        << r.out;
  }
}

}  // namespace
