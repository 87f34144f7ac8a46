// One strut between two purlins end to end: hostsim runs the harness macro 94
// (CreatePurlinStrut, tests/harness/ties_harness_entries.h) on
// testdata/models/purlin_struts.json, and the model after the run is compared
// with values worked out by hand.
//
// Four pairs of lipped C purlins along x, web standing, axis at z 0: A
// QELM-RON-B14514 (145 deep, 62 wide) at y 0 and B QELM-RON-B17516 (175, 65) at
// y 1200; pair k from x 2500k to 2500k + 1500. A C's web lies on its system's
// -z face, so its facing follows its direction: +x puts the web on the +y face.
//   pair 1 (1011 +x, 1012 +x): A's web toward B, B's away: case 4 (A and B swap)
//   pair 2 (1021 +x, 1022 -x): both webs toward the other: case 3
//   pair 3 (1031 -x, 1032 +x): A's web away, B's away: case 2
//   pair 4 (1041 -x, 1042 -x): A's web away, B's toward A: case 1
// Requests 1-16: types 3, 4, 5, 6 over pairs 1-4 at x 2500k + 300 + 100 (type -
// 3); request 17 type 5 on pair 4 with "leftright" 0 at x 8400.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/host_conventions.h"
#include "tests/e2e_joint_runs.h"
#include "tests/e2e_programs.h"
#include "tests/e2e_macro_sample.h"
#include "tests/harness/joints_harness_path.h"

namespace purlin_strut_e2e_test {

constexpr int kMacro = 230000094;
constexpr size_t kRequests = 17;

class PurlinStruts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_ = e2e::run_macro_sample("purlin_struts.json", harness_program(), kMacro); }
  static void TearDownTestSuite() { s_.reset(); }
  static const e2e::MacroSample& S() { return *s_; }
  static std::unique_ptr<e2e::MacroSample> s_;
};
std::unique_ptr<e2e::MacroSample> PurlinStruts::s_;

const char* const kProfiles[] = {"QELM-RON-XQ", "QELM-RON-LR", "QELM-RON-LV", "QELM-RON-XQS"};

double StrutX(int type, int pair) {
  return 2500.0 * (pair - 1) + 300 + 100 * (type - 3);
}

// Type 3 and 4 refuse case 2, type 6 all but case 3, type 5 none.
bool Made(int type, int pair) {
  const int c = 5 - pair;
  if (type == 6) return c == 3;
  return !(type != 5 && c == 2);
}

TEST_F(PurlinStruts, TheSampleRunsClean) {
  const e2e::SampleRun& run = S().run();
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.err.find("not modelled"), std::string::npos) << run.err;
  ASSERT_EQ(S().runs.size(), kRequests);
}

// Each strut runs at the picked x from B's axis to A's (case 4: from the first
// pick's axis to the second's), turned with rotation code 3 ("leftright"
// absent); a refused type and case make nothing and print no case.
TEST_F(PurlinStruts, TheCaseDecidesWhetherAndWhichWay) {
  ASSERT_EQ(S().runs.size(), kRequests);
  std::string cases;
  for (int type = 3; type <= 6; ++type) {
    for (int pair = 1; pair <= 4; ++pair) {
      const size_t k = static_cast<size_t>(4 * (type - 3) + pair - 1);
      SCOPED_TRACE("type " + std::to_string(type) + " pair " + std::to_string(pair));
      const std::vector<const hostsim::Part*> struts = S().parts_named(k, "STRUT");
      if (!Made(type, pair)) {
        EXPECT_TRUE(S().runs[k]->created.empty());
        continue;
      }
      cases += "\nCazul=" + std::to_string(5 - pair) + "\n";
      ASSERT_EQ(struts.size(), 1u);
      const hostsim::Part& s = *struts[0];
      const double x = StrutX(type, pair);
      const e2e::Point a{x, 0, 0}, b{x, 1200, 0};
      e2e::expect_member(s, kProfiles[type - 3], "STRUT", pair == 1 ? a : b, pair == 1 ? b : a, 0, 3, 0);
      EXPECT_EQ(s.material, "S350");
      EXPECT_EQ(s.assembly_prefix, "ST");
      EXPECT_EQ(s.assembly_start, 5);
      EXPECT_EQ(s.part_prefix, "S");
      EXPECT_EQ(s.part_start, 10);
      const hostsim::AttrValue* prof = S().model().attribute(s.id, "PurlinProf");
      ASSERT_NE(prof, nullptr);
      EXPECT_EQ(prof->s, pair == 1 ? "QELM-RON-B17516" : "QELM-RON-B14514");
      const hostsim::AttrValue* centre = S().model().attribute(s.id, "PurlinCentre");
      ASSERT_NE(centre, nullptr);
      EXPECT_NEAR(centre->d, 1200, 1e-6);
    }
  }
  // The cases in request order, as printed.
  std::string printed;
  for (size_t at = S().run().out.find("\nCazul="); at != std::string::npos; at = S().run().out.find("\nCazul=", at + 1))
    printed += S().run().out.substr(at, 9);
  EXPECT_EQ(printed, cases + "\nCazul=1\n");
}

TEST_F(PurlinStruts, LeftRightZeroTurnsTheStrutWithCodeOne) {
  ASSERT_EQ(S().runs.size(), kRequests);
  const std::vector<const hostsim::Part*> struts = S().parts_named(16, "STRUT");
  ASSERT_EQ(struts.size(), 1u);
  e2e::expect_member(*struts[0], "QELM-RON-LV", "STRUT", {8400, 1200, 0}, {8400, 0, 0}, 0, 1, 0);
}

// Types 3-5 end in strut end sub-joints: the 145 deep purlin always gets the
// backing plate "QELM-RON-XQKG145" on its web (y 31 for a web on +y, -31 on
// -y), the 175 deep one only where an "LV" strut ends there alone (type 5 in
// case 4, at its web y 1232.5).
TEST_F(PurlinStruts, StrutEndSubJointsGiveThePlates) {
  ASSERT_EQ(S().runs.size(), kRequests);
  for (int type = 3; type <= 5; ++type) {
    for (int pair : {1, 2, 4}) {
      const size_t k = static_cast<size_t>(4 * (type - 3) + pair - 1);
      SCOPED_TRACE("type " + std::to_string(type) + " pair " + std::to_string(pair));
      std::vector<std::string> plates;
      for (const hostsim::Part* p : S().parts_named(k, "BACKING PLATE")) {
        plates.push_back(p->profile);
        const double x = StrutX(type, pair);
        if (p->profile == "QELM-RON-XQKG145") {
          const double y = pair == 4 ? -31 : 31;
          e2e::expect_at(p->points[0], {x, y, -71.5}, "plate start");
          e2e::expect_at(p->points[1], {x, y, 71.5}, "plate end");
        } else {
          e2e::expect_at(p->points[0], {x, 1232.5, -86.5}, "plate start");
        }
      }
      std::sort(plates.begin(), plates.end());
      if (type == 5 && pair == 1)
        EXPECT_EQ(plates, (std::vector<std::string>{"QELM-RON-XQKG145", "QELM-RON-XQKG175"}));
      else
        EXPECT_EQ(plates, std::vector<std::string>{"QELM-RON-XQKG145"});
    }
  }
}

// Pair 2: the strut ends at A from its web side, where the backing plate lies on the web (outer face y 31, the
// plate 6 thick: y 31 to 37). The strut end joint pierces the purlin alone for a strut ending there, so the strut
// is fitted at the web's outer face, y 31, and its end piece (the 60 x 2 plate of "XQ" and "LV", the angle of
// "LR") is laid there, in the backing plate, as the check allows by rule. At B (no plate, web away) it stays at
// B's inner face, 1167.5.
TEST_F(PurlinStruts, AStrutEndingOnTheBackingPlateIsFittedAtTheWeb) {
  ASSERT_EQ(S().runs.size(), kRequests);
  for (int type = 3; type <= 5; ++type) {
    const size_t k = static_cast<size_t>(4 * (type - 3) + 1);
    SCOPED_TRACE("type " + std::to_string(type));
    const std::vector<const hostsim::Part*> struts = S().parts_named(k, "STRUT");
    ASSERT_EQ(struts.size(), 1u);
    std::vector<double> fitted;
    for (const hostsim::PlaneCut& c : struts[0]->plane_cuts) {
      EXPECT_NEAR(c.p[0].y, c.p[1].y, 1e-6);
      EXPECT_NEAR(c.p[0].y, c.p[2].y, 1e-6);
      fitted.push_back(c.p[0].y);
    }
    std::sort(fitted.begin(), fitted.end());
    ASSERT_EQ(fitted.size(), 2u);
    EXPECT_NEAR(fitted[0], 31.0, 1e-6);
    EXPECT_NEAR(fitted[1], 1167.5, 1e-6);
    size_t atA = 0;
    for (const hostsim::Part* piece : S().parts_named(k, "PLATE"))
      if (std::fabs(piece->points[0].y - 31.0) < 1e-6 && std::fabs(piece->points[1].y - 31.0) < 1e-6) ++atA;
    EXPECT_EQ(atA, 1u);
  }
}

// Two holes 160 apart across the strut (along the purlins), 55 in from the
// strut's end for "QELM-RON-LR" (at A, y 0; pair 1 swapped: y 1200) and from
// its start for "QELM-RON-LV" (at B); none for "QELM-RON-XQ".
TEST_F(PurlinStruts, AnglesGetTwoHolesAtOneEnd) {
  ASSERT_EQ(S().runs.size(), kRequests);
  for (int type = 3; type <= 5; ++type) {
    for (int pair : {1, 2, 4}) {
      const size_t k = static_cast<size_t>(4 * (type - 3) + pair - 1);
      SCOPED_TRACE("type " + std::to_string(type) + " pair " + std::to_string(pair));
      const hostsim::Part* strut = S().parts_named(k, "STRUT").at(0);
      std::vector<double> xs;
      for (const hostsim::BoltGroup* g : S().groups_made(k)) {
        if (g->standard != "4.6XOX") continue;
        EXPECT_EQ(g->kind, 100000);
        EXPECT_EQ(g->diameter, 16);
        EXPECT_EQ(g->length, 100);
        EXPECT_EQ(g->parts, std::vector<int>{strut->id});
        ASSERT_EQ(g->positions.size(), 1u);
        xs.push_back(g->positions[0].x);
        // The end the strut type names: the strut's end for LR, its start for LV.
        const hostsim::Vec& end = type == 4 ? strut->points[1] : strut->points[0];
        EXPECT_LT(std::fabs(g->positions[0].y - end.y), 100) << g->positions[0].y;
      }
      std::sort(xs.begin(), xs.end());
      const double x = StrutX(type, pair);
      if (type == 3)
        EXPECT_TRUE(xs.empty());
      else
        EXPECT_EQ(xs, (std::vector<double>{x - 80, x + 80}));
    }
  }
}

// Type 6 in case 3 (pair 2, x 3100): its own backing plates, each against the
// strut's side (the strut's half height 50 + the plate's 6) at the purlin's
// web (A's at y 31, B's at 1200 - 32.5), d / 2 - 2 each way of the axis: LDA2
// on the 145 purlin, LDA3 on the 175; both joined to the strut, two corners cut
// off each, the strut fitted at each. An LDA is an angle: its 125 (155) leg
// along the strut's side, its 106 leg (flush with the strut's far side) across
// the purlin's web, which the bolts below pass through. Through each web two
// bolts d / 2 - 20
// each way of the axis, of length (the purlin record's byte 40, its lip: 17 or
// 18) + 6 + 100, and one hole in the strut alone 1 above the axis.
TEST_F(PurlinStruts, TypeSixMakesItsOwnPlatesAndBolts) {
  ASSERT_EQ(S().runs.size(), kRequests);
  const size_t k = 13;
  const hostsim::Part* strut = S().parts_named(k, "STRUT").at(0);
  const std::vector<const hostsim::Part*> plates = S().parts_named(k, "BACKING PLATE");
  ASSERT_EQ(plates.size(), 2u);
  e2e::expect_member(*plates[0], "QELM-RON-LDA2", "BACKING PLATE", {3044, 31, 70.5}, {3044, 31, -70.5}, 2, 1, 1);
  e2e::expect_member(*plates[1], "QELM-RON-LDA3", "BACKING PLATE", {3156, 1167.5, 85.5}, {3156, 1167.5, -85.5}, 2, 1,
                     1);
  for (const hostsim::Part* p : plates) {
    EXPECT_EQ(p->material, "S450");
    EXPECT_EQ(p->assembly_prefix, "CR");
    // The part position "ss" has no backslash: the joint API reads such a text as a start number alone.
    EXPECT_EQ(p->part_prefix, "");
    EXPECT_EQ(p->part_start, 0);
    size_t lineCuts = 0;
    for (const hostsim::PlaneCut& c : p->plane_cuts) lineCuts += c.line_cut;
    EXPECT_EQ(lineCuts, 2u);
  }
  size_t unions = 0, fittings = 0;
  for (int id : S().runs[k]->created)
    if (const hostsim::PartSubObject* s = S().model().subobject(id)) {
      unions += s->type == hostsim::kObjUnion;
      fittings += s->type == hostsim::kObjFitting && s->part == strut->id;
    }
  EXPECT_EQ(unions, 2u);
  EXPECT_EQ(fittings, 2u);

  struct Bolt {
    double y, z;
    int kind;
    double length;
    std::vector<int> parts;
  };
  const Bolt expected[] = {
      {31, 52.5, 110, 123, {1021, strut->id}},
      {31, -52.5, 110, 123, {1021, strut->id}},
      {31, 1, 100000, 123, {strut->id}},
      {1167.5, 67.5, 110, 124, {1022, strut->id}},
      {1167.5, -67.5, 110, 124, {1022, strut->id}},
      {1167.5, 1, 100000, 124, {strut->id}},
  };
  const std::vector<const hostsim::BoltGroup*> groups = S().groups_made(k);
  ASSERT_EQ(groups.size(), 6u);
  for (const Bolt& b : expected) {
    SCOPED_TRACE("bolt at y " + std::to_string(b.y) + " z " + std::to_string(b.z));
    const hostsim::BoltGroup* found = nullptr;
    for (const hostsim::BoltGroup* g : groups)
      if (g->positions.size() == 1 && std::fabs(g->positions[0].y - b.y) < 1e-6 &&
          std::fabs(g->positions[0].z - b.z) < 1e-6)
        found = g;
    ASSERT_NE(found, nullptr);
    EXPECT_NEAR(found->positions[0].x, 3100, 1e-6);
    EXPECT_EQ(found->kind, b.kind);
    EXPECT_EQ(found->standard, "8.8XOX");
    EXPECT_EQ(found->diameter, 12);
    EXPECT_EQ(found->length, b.length);
    EXPECT_EQ(found->parts, b.parts);
  }
}

// The sample turned 112.3 degrees and moved -17 km, 36 km, run with the check, which runs it again turned further
// and compares. Whether B's material lies beyond its axis is pierced from B's origin, on its end face: along that face
// the answer hung on rounding (pair 3 drawn that way came out case 2, refused, in one copy and case 1 in the other;
// pair 1 lost its case 4 swap). Pierced 1 mm inside the end, each pair keeps its case wherever the bay stands.
class PurlinStrutsTurned : public e2e::JointRunTest {
 protected:
  PurlinStrutsTurned() : JointRunTest(kMacro) { program = harness_program(); }
};

TEST_F(PurlinStrutsTurned, EachPairKeepsItsCaseWhereverTheBayStands) {
  auto m = load(sample("purlin_struts.json"));
  const e2e::JointRun r = run_turned(m.get(), 112.3, {-17000, 36000, 0});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("check: every rule passed for 17 requests"), std::string::npos) << r.out;
  // Types 3 and 4 refuse pair 3 (case 2), type 6 every pair but pair 2 (case 3): 12 struts.
  size_t struts = 0;
  for (const auto& kv : r.after->parts()) struts += kv.second.name == "STRUT";
  EXPECT_EQ(struts, 12u);
}

}  // namespace
