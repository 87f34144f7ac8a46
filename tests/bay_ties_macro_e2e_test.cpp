// The bay ties macro (macro 10) end to end: hostsim runs it by number for
// each request of testdata/models/bay_ties_roof.json in the real process;
// every tie-end sub-joint it leaves is run back at once as the tie clamp
// joint. The model after the run is compared with values worked out by hand.
//
// The bay: rafter 1001 rises from (0, 0, 3000) to (0, 6000, 4000) (slope
// atan(1000 / 6000) = 9.462 degrees; along it u = (0, 0.986394, 0.164399),
// square to it n = (0, -0.164399, 0.986394)); rafter 1002 lies 6000 along
// global x. Four QELM-RON-Z17516 purlins (type 15, 175 deep) run along -x,
// their axes 200 + 87.5 along n above the rafter's axis at 300, 1900, 3500
// and 5100 along it: 1011 at y 248.653 z 3332.908, 1012 at y 1826.884 z
// 3595.946, 1013 at y 3405.114 z 3858.985, 1014 at y 4983.344 z 4122.023.
// They are listed 1013, 1011, 1014, 1012 and ordered up the rafter.
//
// The bay plane: origin at 1001's origin, x up the rafter, y along the
// purlins' y (n), z = global +x. 1002's origin lies at z 6000: direction +1,
// bay length 6000.
// The tables: "NormRoof.dat" for QELM-RON-Z17516: ties QELM-RON-DXFM, second
// profile QELM-RON-MK, inset 35, spacing 300. "AntiSag.dat": the first row
// with a slope limit above 9.462 and a size of 175 or more is "30 175": at
// the fourth width (6000) 3 positions of kind T. Positions at 6000 / 4 =
// 1500, 3000, 4500 along global x.
//  - T ties lie at -Side x 300 / 2 from the position (Side +1, -1 with
//    "leftright" 1), between the purlin axes: one per neighbouring pair.
//  - Sub-joints: one per purlin and position, "dx" = Side x 300, "dy" 35.
//    The first purlin (type 15, condition absent: 1) asks for a clamp; the
//    last one (not type 17) takes the countersunk rule: no clamp.
//  - Run back: the tie bolt standard "8.8XOX" (absent "boltgrade") gives one
//    bolt at a single tie end; two ties in line get round 4.6XOX holes; a
//    "dx" above 0.5 adds a hole group "dx" along the tie's y, which here is
//    global +x: the position's other line.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <tuple>
#include <string>
#include <vector>

#include "tests/e2e_joint_runs.h"
#include "tests/e2e_macro_sample.h"
#include "tests/e2e_programs.h"

namespace bay_ties_macro_e2e_test {

constexpr int kMacro = 230000010, kSubJoint = 230000023;
constexpr int kHoles = 100000, kBolt = 110;
const int kPurlins[] = {1011, 1012, 1013, 1014};
struct Axis {
  double y, z;
};
const std::map<int, Axis> kAxis = {{1011, {248.653, 3332.908}},
                                   {1012, {1826.884, 3595.946}},
                                   {1013, {3405.114, 3858.985}},
                                   {1014, {4983.344, 4122.023}}};

class BayTiesMacro : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_ = e2e::run_macro_sample("bay_ties_roof.json", e2e::bin_dir() + "/joints", kMacro); }
  static void TearDownTestSuite() { s_.reset(); }
  static const e2e::MacroSample& S() { return *s_; }
  static const hostsim::Model& M() { return S().model(); }
  static std::vector<const hostsim::Joint*> SubJoints(size_t k) { return S().joints_made(k, kSubJoint); }
  // The bolt groups the sub-joint made: (kind, standard, purlin, x along the purlin).
  struct Group {
    int kind;
    std::string standard;
    int part;
    double x;
    bool operator<(const Group& o) const {
      return std::tie(kind, standard, part, x) < std::tie(o.kind, o.standard, o.part, o.x);
    }
    bool operator==(const Group& o) const {
      return kind == o.kind && standard == o.standard && part == o.part && std::fabs(x - o.x) < 0.01;
    }
  };
  static std::multiset<Group> GroupsOf(const hostsim::Joint& j) {
    std::multiset<Group> out;
    for (int id : j.created)
      if (auto g = M().bolt_groups().find(id); g != M().bolt_groups().end())
        out.insert({g->second.kind, g->second.standard, g->second.parts.at(0),
                    std::round(g->second.positions.at(0).x * 100) / 100});
    return out;
  }
  static double AttrNumber(int id, const char* name) { return S().number_of(id, name); }
  static std::string AttrText(int id, const char* name) {
    const hostsim::AttrValue* v = M().attribute(id, name);
    return v ? v->s : "";
  }
  // Each tie of request k: from the lower purlin's axis to the upper one's at global x.
  static void ExpectTies(size_t k, const char* profile, int rotation, const std::vector<double>& xs) {
    const auto ties = S().parts_named(k, "TIE");
    ASSERT_EQ(ties.size(), xs.size());
    for (size_t i = 0; i < ties.size(); ++i) {
      SCOPED_TRACE("tie " + std::to_string(i));
      const hostsim::Part& t = *ties[i];
      const Axis lo = kAxis.at(kPurlins[i % 3]), hi = kAxis.at(kPurlins[i % 3 + 1]);
      ASSERT_EQ(t.points.size(), 2u);
      EXPECT_NEAR(t.points[0].x, xs[i], 1e-6);
      EXPECT_NEAR(t.points[0].y, lo.y, 1e-3);
      EXPECT_NEAR(t.points[0].z, lo.z, 1e-3);
      EXPECT_NEAR(t.points[1].x, xs[i], 1e-6);
      EXPECT_NEAR(t.points[1].y, hi.y, 1e-3);
      EXPECT_NEAR(t.points[1].z, hi.z, 1e-3);
      EXPECT_EQ(t.profile, profile);
      EXPECT_EQ(t.pos.rotation, rotation);
      EXPECT_EQ(t.pos.in_plane, 0);
      EXPECT_EQ(t.pos.depth, 0);
      EXPECT_EQ(t.material, "S355");
      EXPECT_EQ(t.klass, "6");
      EXPECT_EQ(t.part_prefix, "T");
      EXPECT_EQ(t.part_start, 5);
      EXPECT_EQ(t.assembly_prefix, "TR");
      EXPECT_EQ(t.assembly_start, 2);
      EXPECT_EQ(AttrText(t.id, "PurlinProf"), "QELM-RON-Z17516");
    }
  }
  static std::unique_ptr<e2e::MacroSample> s_;
};
std::unique_ptr<e2e::MacroSample> BayTiesMacro::s_;

TEST_F(BayTiesMacro, EveryRequestRunsClean) {
  const e2e::SampleRun& run = S().run();
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.err.find("not modelled"), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("Joint FAILED."), std::string::npos);
  ASSERT_EQ(S().runs.size(), 10u);
  for (size_t k : {0, 1, 2, 3}) EXPECT_TRUE(S().messages_of(k).empty()) << k;
}

// Request 1: three positions, ties 150 before each (1350, 2850, 4350); the
// sub-joints in position order, lowest purlin first, each with the ties that
// end on it.
TEST_F(BayTiesMacro, StraightTiesFromTheTablesAndTheirSubJoints) {
  ASSERT_EQ(S().runs.size(), 10u);
  ExpectTies(0, "QELM-RON-DXFM", 1, {1350, 1350, 1350, 2850, 2850, 2850, 4350, 4350, 4350});
  const auto ties = S().parts_named(0, "TIE");
  const auto joints = SubJoints(0);
  ASSERT_EQ(joints.size(), 12u);
  ASSERT_EQ(ties.size(), 9u);
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE("position " + std::to_string(p));
    const int t1 = ties[3 * p]->id, t2 = ties[3 * p + 1]->id, t3 = ties[3 * p + 2]->id;
    const std::vector<std::vector<int>> secondaries = {{t1}, {t1, t2}, {t2, t3}, {t3}};
    const double x = 1350 + 1500 * p;
    for (int b = 0; b < 4; ++b) {
      const hostsim::Joint& j = *joints[4 * p + b];
      SCOPED_TRACE("purlin " + std::to_string(kPurlins[b]));
      EXPECT_EQ(j.primary, kPurlins[b]);
      EXPECT_EQ(j.secondaries, secondaries[b]);
      EXPECT_EQ(AttrNumber(j.id, "cut"), b == 0 ? 1 : 0);
      EXPECT_EQ(AttrNumber(j.id, "dx"), 300.0);
      EXPECT_EQ(AttrNumber(j.id, "dy"), 35.0);
      EXPECT_EQ(AttrText(j.id, "lprof"), "T");
      EXPECT_EQ(AttrNumber(j.id, "typ"), S().runs[0]->id);
      // A bolt at a single tie end, round holes where two ties meet; the
      // other line's group 300 along +x.
      const bool single = b == 0 || b == 3;
      const std::multiset<Group> want = {{single ? kBolt : kHoles, single ? "8.8XOX" : "4.6XOX", kPurlins[b], x},
                                         {kHoles, "4.6XOX", kPurlins[b], x + 300}};
      EXPECT_EQ(GroupsOf(j), want);
      const auto clamps = [&] {
        std::vector<const hostsim::Part*> c;
        for (int id : j.created)
          if (const hostsim::Part* part = M().part(id))
            if (part->name == "CLAMP PLATE") c.push_back(part);
        return c;
      }();
      if (b != 0) {
        EXPECT_TRUE(clamps.empty());
        continue;
      }
      // The clamp plate: 25 each side of the hit along the purlin, on the
      // first purlin ("QELM-RON-JE": type 15), its depth code 1: the purlin
      // is 175 deep, whichever side the tie comes from.
      ASSERT_EQ(clamps.size(), 1u);
      EXPECT_EQ(clamps[0]->profile, "QELM-RON-JE");
      EXPECT_NEAR(clamps[0]->points[0].x, x - 25, 1e-6);
      EXPECT_NEAR(clamps[0]->points[1].x, x + 25, 1e-6);
      EXPECT_EQ(clamps[0]->pos.depth, 1);
      EXPECT_EQ(AttrText(clamps[0]->id, "PurlinProf"), "QELM-RON-Z17516");
    }
  }
}

// Request 9: 99 picks of the four purlins: the repeats drop out, and the
// bay gets the ties of request 1.
TEST_F(BayTiesMacro, NinetyNinePicksRun) {
  ASSERT_EQ(S().runs.size(), 10u);
  EXPECT_TRUE(S().messages_of(8).empty());
  ExpectTies(8, "QELM-RON-DXFM", 1, {1350, 1350, 1350, 2850, 2850, 2850, 4350, 4350, 4350});
  EXPECT_EQ(SubJoints(8).size(), 12u);
}

// Request 2: "leftright" 1 puts the ties 150 after each position and "dx"
// becomes -300; "boltgrade" 4.6XOX gives holes at the single tie ends too.
TEST_F(BayTiesMacro, LeftRightAndHoleStandard) {
  ASSERT_EQ(S().runs.size(), 10u);
  ExpectTies(1, "QELM-RON-DXFM", 1, {1650, 1650, 1650, 3150, 3150, 3150, 4650, 4650, 4650});
  const auto joints = SubJoints(1);
  ASSERT_EQ(joints.size(), 12u);
  for (size_t i = 0; i < joints.size(); ++i) {
    const double x = 1650 + 1500 * static_cast<int>(i / 4);
    EXPECT_EQ(AttrNumber(joints[i]->id, "dx"), -300.0);
    const std::multiset<Group> want = {{kHoles, "4.6XOX", joints[i]->primary, x},
                                       {kHoles, "4.6XOX", joints[i]->primary, x - 300}};
    EXPECT_EQ(GroupsOf(*joints[i]), want) << i;
  }
}

// Request 3: "ignore" 1 (spacing 0: the ties on the positions, no second
// group), "number" 2 (6000 / 3: 2000 and 4000), "section" for the profile.
TEST_F(BayTiesMacro, IgnoreNumberAndSection) {
  ASSERT_EQ(S().runs.size(), 10u);
  ExpectTies(2, "QELM-RON-DXLG", 1, {2000, 2000, 2000, 4000, 4000, 4000});
  const auto joints = SubJoints(2);
  ASSERT_EQ(joints.size(), 8u);
  for (const hostsim::Joint* j : joints) {
    EXPECT_EQ(AttrNumber(j->id, "dx"), 0.0);
    EXPECT_EQ(GroupsOf(*j).size(), 1u) << j->primary;
  }
}

// Request 4: "tietype" 2: flange-to-flange ties of QELM-RON-MK; on purlins
// deeper than 145 they run between the axes, rotation 0, the pairs of one
// position alternating 150 before and after it. "M" ties get no clamp.
TEST_F(BayTiesMacro, FlangeToFlangeTiesAlternateOnDeepPurlins) {
  ASSERT_EQ(S().runs.size(), 10u);
  ExpectTies(3, "QELM-RON-MK", 0, {1350, 1650, 1350, 2850, 3150, 2850, 4350, 4650, 4350});
  const auto joints = SubJoints(3);
  ASSERT_EQ(joints.size(), 12u);
  for (const hostsim::Joint* j : joints) EXPECT_EQ(AttrText(j->id, "lprof"), "M");
  EXPECT_TRUE(S().parts_named(3, "CLAMP PLATE").empty());
}

TEST_F(BayTiesMacro, RefusalsShowTheirMessageAndMakeNothing) {
  ASSERT_EQ(S().runs.size(), 10u);
  const struct {
    size_t request;
    const char* message;
  } refusals[] = {{4, "message joint joint_msg_101401 1"},   // one purlin
                  {5, "message joint joint_msg_101153 1"},   // a rafter listed as a purlin: not square
                  {6, "message joint joint_msg_101152 1"},   // "number" 101: more than the tables hold
                  {7, "message joint joint_msg_101401 1"},   // 100 picked
                  {9, "message joint joint_msg_104056 1"}};  // struts asked for, more rows than the strut rows lay
  for (const auto& r : refusals) {
    SCOPED_TRACE("request " + std::to_string(r.request + 1));
    EXPECT_EQ(S().messages_of(r.request), std::vector<std::string>{r.message});
    EXPECT_TRUE(S().runs[r.request]->created.empty());
    // Refusals of what the user picked or asked for: the macro answers 0 with its message, the status untouched,
    // so that hostsim shows them failed as a host does, never done.
    EXPECT_EQ(S().runs[r.request]->status, 0);
    EXPECT_EQ(S().status_of(r.request), "failed (2)");
  }
  EXPECT_EQ(S().status_of(0), "done (0)");
  EXPECT_NE(S().output_of(6).find("Too many tie positions (101).\n"), std::string::npos) << S().output_of(6);
  // The rafter listed as a purlin is picked twice: refused before the ordering, with its cause.
  EXPECT_EQ(S().errors_of(5),
            "macro 230000010: 1002 is picked twice, as the second rafter and as one of the purlins: nothing is made\n");
}

}  // namespace

namespace bay_ties_macro_e2e_test {

// The bay of purlins_facing_one_way.json (QELM-RON-Z20016 at the same slope):
// "AntiSag.dat" first qualifies in the row (30 205) whose sixth field is too
// short, then in (30 205) again: at the fourth width (6000) 2 positions of
// kind S, so the bay goes whole to the strut rows: struts at 6000 / 3 = 2000
// and 4000 along x, no tie and no tie-end sub-joint. Each strut runs down the
// roof along the purlins' z, fitted at both ends to the faces of the Z20016
// webs (1.6 thick on the axis: 0.8 either side): as long as the purlins lie
// apart less 1.6, 1500 - 1.6 = 1498.4 and, between 1014 and 1015 (1100
// apart), 1098.4. (The "LR" struts fitted at the side of the upper purlin's
// box, the top flange's tip 61.2 off the axis, were 60.4 shorter and their
// cleat's bolts reached no web.)
TEST(BayTiesMacroStruts, KindSHandsTheBayToTheStrutRows) {
  auto kept = e2e::run_and_keep_sample("purlins_facing_one_way.json", e2e::bin_dir() + "/joints");
  const e2e::SampleRun& run = kept->run;
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  std::multiset<double> xs, lengths;
  int ties = 0, tieEnds = 0;
  for (const auto& kv : run.after->parts()) {
    if (kv.second.name == "STRUT") {
      xs.insert(kv.second.points[0].x);
      hostsim::PartFrame f;
      ASSERT_TRUE(run.after->part_frame(kv.first, &f));
      lengths.insert(std::round(f.length * 100) / 100);
    }
    if (kv.second.name == "TIE") ++ties;
  }
  EXPECT_EQ(lengths, (std::multiset<double>{1098.4, 1098.4, 1498.4, 1498.4, 1498.4, 1498.4, 1498.4, 1498.4}));
  for (const auto& kv : run.after->joints()) tieEnds += kv.second.number == 230000023;
  EXPECT_EQ(ties, 0);
  EXPECT_EQ(tieEnds, 0);
  EXPECT_EQ(xs, (std::multiset<double>{2000, 2000, 2000, 2000, 4000, 4000, 4000, 4000}));
}

}  // namespace

namespace bay_ties_macro_e2e_test {

// testdata/models/bay_ties_pairs.json: rafters 1001 (x 0) and 1002 (x 6000)
// rising 36.87 degrees; QELM-RON-B20016 purlins (200 deep) 1011 (along -x),
// 1012 (+x), 1013 (-x), 1014 (+x) up the slope: they face each other in
// pairs, a bay of kind 3. "FlatRoof.dat": QELM-RON-DXFMP, inset 30, spacing
// 240; "Flat_AntiSag.dat": the first row of size 200 or more (235) takes a
// 6000 bay (up to the third width) at its second count: 2 positions, 2000
// and 4000, the ties 120 before them. Only a pair whose lower purlin faces
// +1 and upper -1 gets a tie: 1011-1012 and 1013-1014, not 1012-1013. The
// sub-joints are told "T" whatever "tietype" asks.
TEST(BayTiesMacroPairs, TiesOnlyBetweenPurlinsFacingEachOther) {
  auto s = e2e::run_macro_sample("bay_ties_pairs.json", e2e::bin_dir() + "/joints", 230000010);
  ASSERT_EQ(s->run().status, 0) << s->run().out << s->run().err;
  ASSERT_EQ(s->runs.size(), 4u);
  // "tietype" 1 on this slope (above 18 degrees) and "tietype" 3 on purlins
  // not all facing one way are refused before anything is made.
  EXPECT_EQ(s->messages_of(2), std::vector<std::string>{"message joint joint_msg_101160 1"});
  EXPECT_EQ(s->messages_of(3), std::vector<std::string>{"message joint joint_msg_100702 1"});
  EXPECT_TRUE(s->runs[2]->created.empty());
  EXPECT_TRUE(s->runs[3]->created.empty());
  for (size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE("request " + std::to_string(k + 1));
    std::multiset<std::pair<double, double>> got;  // x, lower end's y
    for (const hostsim::Part* t : s->parts_named(k, "TIE")) {
      EXPECT_EQ(t->profile, "QELM-RON-DXFMP");
      got.insert({t->points[0].x, t->points[0].y});
    }
    const std::multiset<std::pair<double, double>> want = {{1880, 490}, {1880, 2730}, {3880, 490}, {3880, 2730}};
    EXPECT_EQ(got, want);
    std::multiset<int> primaries;
    for (int id : s->runs[k]->created)
      if (auto j = s->model().joints().find(id); j != s->model().joints().end()) {
        primaries.insert(j->second.primary);
        EXPECT_EQ(j->second.secondaries.size(), 1u);
        EXPECT_EQ(s->model().attribute(id, "lprof")->s, "T");
      }
    EXPECT_EQ(primaries, (std::multiset<int>{1011, 1011, 1012, 1012, 1013, 1013, 1014, 1014}));
  }
}

}  // namespace

namespace bay_ties_macro_e2e_test {

// testdata/models/bay_ties_refusals.json: bays of the roof above, each far
// from the others, and a wall whose top member is an eaves beam (profile
// type 27). Each refusal shows its message and makes nothing.
TEST(BayTiesMacroRefusals, EachShowsItsMessageAndMakesNothing) {
  auto s = e2e::run_macro_sample("bay_ties_refusals.json", e2e::bin_dir() + "/joints", 230000010);
  ASSERT_EQ(s->run().status, 0) << s->run().out << s->run().err;
  ASSERT_EQ(s->runs.size(), 4u);
  const char* const messages[] = {
      "message joint joint_msg_30051 1",   // a PFC purlin, after the bay checks passed
      "message joint joint_msg_511 1",     // depths 175 and 200 facing one way
      "message joint joint_msg_101154 1",  // the third purlin faces the other way
      "message joint joint_msg_101510 1",  // a wall with an eaves beam
  };
  for (size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE("request " + std::to_string(k + 1));
    EXPECT_EQ(s->messages_of(k), std::vector<std::string>{messages[k]});
    EXPECT_TRUE(s->runs[k]->created.empty());
  }
  EXPECT_NE(s->output_of(3).find("\nThis macro cannot connect to an eaves beam\n"), std::string::npos);
}

// One rafter (or wall column) picked as both bounds of the bay: refused before anything is made, as members that
// are not square are (101153, the status untouched), with the cause on standard error, which hostsim shows before
// the message. Before, the roof bay of no length took one row of ties at x -150, beyond rafter 1001 over the
// purlins' overhang, with their sub-joints (7 objects), done; the wall bay, no tie position (101408), done.
class BayTiesMacroPicks : public e2e::JointRunTest {
 protected:
  BayTiesMacroPicks() : JointRunTest(kMacro) {}
};

TEST_F(BayTiesMacroPicks, ARafterPickedAsBothIsRefusedBeforeAnythingIsMade) {
  const struct {
    const char* model;
    int rafter;
  } cases[] = {{"bay_ties_roof.json", 1001}, {"bay_ties_wall.json", 3001}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    const int rafter = c.rafter;
    const e2e::JointRun r = run_sample_request(c.model, 1, [rafter](hostsim::Model* m) {
      m->requests()[0].inputs.at(0).items = {rafter};
      m->requests()[0].inputs.at(1).items = {rafter};
    });
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    ASSERT_NE(r.joint, nullptr) << r.out;
    EXPECT_TRUE(r.joint->created.empty());
    EXPECT_TRUE(r.saw("answered, result 0, made 0 objects")) << r.out;
    EXPECT_EQ(r.joint_messages(), std::vector<std::string>{"message joint joint_msg_101153 1"});
    EXPECT_EQ(r.after->last_status(), 0);
    const std::string line = "--- process errors ---\nmacro 230000010: " + std::to_string(rafter) +
                             " is picked twice, as the first rafter and as the second rafter: nothing is made\n";
    const size_t cause = r.out.find(line);
    EXPECT_NE(cause, std::string::npos) << r.out;
    EXPECT_LT(cause, r.out.find("answered, result 0")) << r.out;
  }
}

}  // namespace
