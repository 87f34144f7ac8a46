// The cladding macros end to end: hostsim runs the bay macro 31 (request 2 of testdata/models/cladding_bay.json)
// and the top-and-bottom macro 34 (testdata/models/cladding_topbottom.json) in the shipped process, and the
// struts, cleats, unions, bolt groups, attributes and messages they leave are compared with values worked out by
// hand from the sample models and the firm's tables.
//
// The bay: columns UC203*203*46 at x 0 and 6000 (y -101.6 to 101.6); rails QELM-RON-W20516 1011, 1012, 1013 along
// x at z 1500, 3000, 4500, y 101.6 to 306.6, 65 high, each with its 1.6 web at its upper face (1530.9 to 1532.5 on
// the lowest); the rail's y axis runs toward global -y.
//
// Worked out:
// - Struts: the 'P' row of Qelmron_Siderail.dat gives 2 for a 6000 bay (up to 6500); no "PJRat"/"HCSat", so
//   cladding type 0 (HCS) and left/right 1. Strut q of 2 lies at x = 0 + q x 6000 / 3: 2000 and 4000.
// - The plane of a position: origin on rail 1's axis at the strut's x (global (X, 204.1, lower rail z)); its y
//   toward the rail's flange farther from column 1001 (global +y); z toward the upper rail: the global axes moved.
// - Gauges (QelmronHCSleeve.dat, W20516: first row offset 50, row spacing 0): both -52.5 in the rail's system, so
//   every hole point lies at global y 204.1 + 52.5 = 256.6.
// - Levels: a vertical line at the gauge leaves the lower rail's web at its upper face and, from above, the upper
//   rail's web at the web's under side: lower ends at 1532.5 and 3032.5, upper ends at 3030.9 and 4530.9. The
//   rails are of no facing list, so the strut runs between the raw faces: 1532.5 to 2967.5 and 3032.5 to 4467.5.
// - Settings between columns (type 23 rail, no short/long choice): the long direction, 1 = along the rail, both
//   ends: "QELM-RON-ALONG" (QELM-RON-WL120, edge distances 15 and 25, bolt centres 50, bolts 12 with tolerance 2);
//   strut QELM-RON-FN205XP6 (offsets 2.5 and -1.5, in-plane code 0, rotation 0); standard bolt pair 1; tie-wire
//   bolt offset 45.
// - Sheeting line: no "SheetingLineDist", so the smaller of the rails' largest y: 102.5 in the plane (global
//   306.6). The column's largest y in the plane is -102.5: sheeting-to-column distance 205.
// - Along-rail cleats: the points spread by the bolt centres to x -25 and +25; y = 102.5 - 1.6 (strut web) =
//   global 305.
// - Holes: kind 1 makes two hole groups (one from each end of the line P1-P3) in the cleat, which is joined to the
//   strut, so in the strut; codes for the rails: 110 at P0 and P2 (the first of each gauge pair); one gauge line
//   (equal gauges), so one site bolt at x -25 on the rail and one at +25 (the second rail of the pair is the same
//   rail). Where a rail already holds a 12 mm hole on that line (rail 1012 after the first pair), the bolting
//   joins it instead of making another group.
// - Bolt grades: pair 1 lower end "Bottomboltgrade" 8.8HDG, upper end "boltgrade" 8.8XOX; pair 2 lower 8.8XOX,
//   upper "topboltgrade" 4.6XOX.
// - "Wire" "1": at pair 1's lower end two shop bolts either side of P0 at 45: x -25 + 45 and -25 - 45.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/model_json.h"
#include "hostsim/profile_catalogue.h"
#include "libJointSub/qz_attribute.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_programs.h"
#include "tests/support/expect_bolt_group.h"

namespace {

constexpr double kTol = 1e-6;
constexpr double kGaugeY = 256.6, kCleatY = 305.0, kSheetingY = 306.6;
constexpr int kMI = 0, kLI = 1, kRE = 2;
constexpr int kOB = 1, kHI = 2, kUN = 3;
constexpr int kDepthVO = 1, kDepthHI = 2;

hostsim::Vec V(double x, double y, double z) {
  return hostsim::Vec(x, y, z);
}

class CladdingMacros : public ::testing::Test {
 protected:
  TempDirForTests tmp;
  hostsim::ProfileCatalogue cat;
  std::unique_ptr<hostsim::Model> after;
  std::string out, err;
  int status = -1;

  void SetUp() override { run(2); }

  // Runs request k of the model into `after`, `out`, `err` and `status`.
  void run(int k, const std::string& model = "cladding_bay.json") {
    const std::string src = e2e::source_dir(), dir = tmp.path();
    std::string error;
    ASSERT_TRUE(cat.load(src + "/testdata/hostsim/profiles.txt", &error)) << error;
    const std::string cmd = "cd '" + src + "' && '" + e2e::bin_dir() + "/hostsim' --catalogue '" + src +
                            "/testdata/hostsim/profiles.txt' --model '" + src + "/testdata/models/" + model +
                            "' --request " + std::to_string(k) + " --out-model '" + dir + "/after.json' --picture '" +
                            dir + "/after.svg' >'" + dir + "/out.txt' 2>'" + dir + "/err.txt'";
    const int rc = std::system(cmd.c_str());
    status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    out = e2e::slurp(dir + "/out.txt");
    err = e2e::slurp(dir + "/err.txt");
    after = std::make_unique<hostsim::Model>(&cat);
    ASSERT_TRUE(hostsim::load_model_file(dir + "/after.json", after.get(), &error)) << error;
  }

  // The parts of the name, ordered by their lowest point, then by x.
  std::vector<const hostsim::Part*> named(const std::string& name) const {
    std::vector<const hostsim::Part*> found;
    for (const auto& kv : after->parts())
      if (kv.second.name == name) found.push_back(&kv.second);
    auto key = [](const hostsim::Part* p) {
      const double z = std::min(p->points[0].z, p->points[1].z);
      return std::make_pair(z, std::min(p->points[0].x, p->points[1].x));
    };
    std::sort(found.begin(), found.end(),
              [&](const hostsim::Part* a, const hostsim::Part* b) { return key(a) < key(b); });
    return found;
  }

  // The groups with a bolt at the point.
  std::vector<const hostsim::BoltGroup*> groups_at(const hostsim::Vec& at) const {
    std::vector<const hostsim::BoltGroup*> found;
    for (const auto& kv : after->bolt_groups())
      for (const auto& p : kv.second.positions)
        if (hostsim::norm(p - at) < 1e-6) found.push_back(&kv.second);
    return found;
  }

  double number(int id, const std::string& name) const {
    const hostsim::AttrValue* v = after->attribute(id, name);
    if (!v) return -1e9;
    return v->kind == hostsim::AttrValue::Double ? v->d : v->kind == hostsim::AttrValue::Int ? v->i : -2e9;
  }
};

void ExpectPoints(const hostsim::Part& p, const hostsim::Vec& a, const hostsim::Vec& b) {
  ASSERT_EQ(p.points.size(), 2u);
  EXPECT_LT(hostsim::norm(p.points[0] - a), kTol) << p.points[0].x << " " << p.points[0].y << " " << p.points[0].z;
  EXPECT_LT(hostsim::norm(p.points[1] - b), kTol) << p.points[1].x << " " << p.points[1].y << " " << p.points[1].z;
}

struct Place {
  double x, lowerFace, upperFace, lowerWeb, upperWeb;
  int lowerRail, upperRail;
  const char *lowerGrade, *upperGrade;
};

// Pair 1 then pair 2, each at x 2000 and 4000.
const Place kPlaces[4] = {
    {2000, 1532.5, 2967.5, 1532.5, 3030.9, 1011, 1012, "8.8HDG", "8.8XOX"},
    {4000, 1532.5, 2967.5, 1532.5, 3030.9, 1011, 1012, "8.8HDG", "8.8XOX"},
    {2000, 3032.5, 4467.5, 3032.5, 4530.9, 1012, 1013, "8.8XOX", "4.6XOX"},
    {4000, 3032.5, 4467.5, 3032.5, 4530.9, 1012, 1013, "8.8XOX", "4.6XOX"},
};

TEST_F(CladdingMacros, RunsCleanWithOneConnectionPerRailPairAndStrut) {
  EXPECT_EQ(status, 0) << out << err;
  EXPECT_NE(out.find("macro 230000031 (object 1021, 3 inputs): answered, result 1"), std::string::npos) << out;
  EXPECT_EQ(err.find("not modelled"), std::string::npos) << err;
  EXPECT_EQ(after->last_status(), 0);
  EXPECT_EQ(named("STRUT").size(), 4u);
  EXPECT_EQ(named("CLEAT").size(), 8u);
}

// From the upper end (left/right 1) down to the lower one, on the sheeting line, numbered from "pos4"/"pos1".
TEST_F(CladdingMacros, StrutsSpanTheRailFacesOnTheSheetingLine) {
  const auto struts = named("STRUT");
  ASSERT_EQ(struts.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const hostsim::Part& s = *struts[k];
    const Place& at = kPlaces[k];
    EXPECT_EQ(s.profile, "QELM-RON-FN205XP6");
    EXPECT_EQ(s.material, "S350GD");
    EXPECT_EQ(s.assembly_prefix, "HC");
    EXPECT_EQ(s.assembly_start, 3);
    EXPECT_EQ(s.part_prefix, "HS");
    EXPECT_EQ(s.part_start, 7);
    ExpectPoints(s, V(at.x, kSheetingY, at.upperFace), V(at.x, kSheetingY, at.lowerFace));
    EXPECT_EQ(s.pos.in_plane, kMI);
    EXPECT_EQ(s.pos.rotation, kHI);
    EXPECT_EQ(s.pos.depth, kDepthHI);
    EXPECT_EQ(s.pos.dx1, 0.0);
    EXPECT_EQ(s.pos.dx2, 0.0);
    EXPECT_EQ(s.pos.dly, -1.5);
    EXPECT_EQ(s.pos.dlz, 2.5);
    EXPECT_EQ(number(s.id, "FACING_DIRECTION"), 1);
    // The host keeps attribute names of the link's width.
    const std::string sheetingName = std::string("SHEETING_TO_COLUMN_DIST").substr(0, QZ_ATTRIBUTE_NAME_SIZE - 1);
    EXPECT_NEAR(number(s.id, sheetingName), 205.0, 1e-9);
    EXPECT_EQ(number(s.id, "WireCutBackEnd1"), 0);
    EXPECT_EQ(after->attribute(s.id, "FACTORY_FIT"), nullptr);
  }
}

// Lower cleat from P1 to P3 on the lower web, upper cleat from P3 to P1 under the upper web; both joined to the
// strut.
TEST_F(CladdingMacros, AlongRailCleatsAtBothEndsJoinedToTheStrut) {
  const auto cleats = named("CLEAT");
  const auto struts = named("STRUT");
  ASSERT_EQ(cleats.size(), 8u);
  ASSERT_EQ(struts.size(), 4u);
  // Cleats by their lowest point: the four lower cleats of pair 1 and the upper ones ... in z order.
  std::vector<std::pair<const hostsim::Part*, const hostsim::Part*>> ends;  // lower, upper per place
  for (int k = 0; k < 4; ++k) {
    const Place& at = kPlaces[k];
    const hostsim::Part *lower = nullptr, *upper = nullptr;
    for (const hostsim::Part* c : cleats) {
      const double x = (c->points[0].x + c->points[1].x) / 2, z = c->points[0].z;
      if (std::abs(x - at.x) > kTol) continue;
      if (std::abs(z - at.lowerWeb) < kTol) lower = c;
      if (std::abs(z - at.upperWeb) < kTol) upper = c;
    }
    SCOPED_TRACE(k);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    for (const hostsim::Part* c : {lower, upper}) {
      EXPECT_EQ(c->profile, "QELM-RON-WL120");
      EXPECT_EQ(c->material, "S350GD");
      EXPECT_EQ(c->pos.dx1, -15.0);
      EXPECT_EQ(c->pos.dx2, 25.0);
    }
    ExpectPoints(*lower, V(at.x - 25, kCleatY, at.lowerWeb), V(at.x + 25, kCleatY, at.lowerWeb));
    EXPECT_EQ(lower->pos.in_plane, kRE);
    EXPECT_EQ(lower->pos.rotation, kOB);
    EXPECT_EQ(lower->pos.depth, kDepthVO);
    ExpectPoints(*upper, V(at.x + 25, kCleatY, at.upperWeb), V(at.x - 25, kCleatY, at.upperWeb));
    EXPECT_EQ(upper->pos.in_plane, kLI);
    EXPECT_EQ(upper->pos.rotation, kUN);
    EXPECT_EQ(upper->pos.depth, kDepthHI);
    const hostsim::Part& strut = *struts[k];
    ASSERT_EQ(strut.unions.size(), 2u);
    EXPECT_EQ(strut.unions[0].first, lower->id);
    EXPECT_EQ(strut.unions[1].first, upper->id);
  }
}

// Per end: two hole groups in the strut (12, hole 14, length 120, the end's grade), and a site bolt through the
// rail at x -25 and at +25; pair 2's lower end finds rail 1012's groups of pair 1's upper end and joins them.
TEST_F(CladdingMacros, CleatHolesAndRailBoltsAtTheGauge) {
  const auto struts = named("STRUT");
  ASSERT_EQ(struts.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    const Place& at = kPlaces[k];
    const int strut = struts[k]->id;
    for (int end = 0; end < 2; ++end) {
      const double z = end == 0 ? at.lowerWeb : at.upperWeb;
      const char* grade = end == 0 ? at.lowerGrade : at.upperGrade;
      const int rail = end == 0 ? at.lowerRail : at.upperRail;
      for (const double dx : {-25.0, 25.0}) {
        SCOPED_TRACE("place " + std::to_string(k) + " end " + std::to_string(end) + " dx " + std::to_string(dx));
        const auto groups = groups_at(V(at.x + dx, kGaugeY, z));
        const hostsim::BoltGroup *hole = nullptr, *bolt = nullptr;
        for (const hostsim::BoltGroup* g : groups) (g->parts == std::vector<int>{strut} ? hole : bolt) = g;
        ASSERT_NE(hole, nullptr);
        qz_test::expect_bolt_group(*hole, {100000, 12.0, 14.0, 120.0, {strut}, {V(at.x + dx, kGaugeY, z)}});
        EXPECT_EQ(hole->standard, grade);
        const bool joinedBelow = k >= 2 && end == 0;
        if (joinedBelow) {
          // The rail bolt of pair 1's upper end, under the same web, serves.
          EXPECT_EQ(bolt, nullptr);
          const auto below = groups_at(V(at.x + dx, kGaugeY, 3030.9));
          ASSERT_EQ(below.size(), 2u);
          for (const hostsim::BoltGroup* g : below)
            if (g->parts == std::vector<int>{1012}) bolt = g;
        }
        ASSERT_NE(bolt, nullptr);
        EXPECT_EQ(bolt->kind, 110);
        EXPECT_EQ(bolt->diameter, 12.0);
        EXPECT_EQ(bolt->parts, std::vector<int>{rail});
        EXPECT_EQ(bolt->standard, grade);
      }
    }
  }
}

// "Wire" 1: the lower end of pair 1 only gets the shop bolts of the tie-wire ends, 45 either side of P0.
TEST_F(CladdingMacros, TieWireEndBoltsBesideTheLowerCleatOfTheWiredPair) {
  for (const double x : {2000.0, 4000.0}) {
    for (const double tie : {x - 25 + 45, x - 25 - 45}) {
      const auto groups = groups_at(V(tie, kGaugeY, 1532.5));
      ASSERT_EQ(groups.size(), 1u) << tie;
      EXPECT_EQ(groups[0]->kind, 100000);
      EXPECT_EQ(groups[0]->diameter, 12.0);
      EXPECT_EQ(groups[0]->parts, std::vector<int>{1011});
      EXPECT_EQ(groups[0]->standard, "8.8HDG");
    }
    EXPECT_TRUE(groups_at(V(x - 25 + 45, kGaugeY, 3032.5)).empty());
  }
  // 2 places x (pair 1: 4 + 2 + 4; pair 2: 2 + 4, its lower rail bolts joined to pair 1's).
  EXPECT_EQ(after->bolt_groups().size(), 2u * (10 + 6));
}

// One rail (request 3) or 100 (request 4, rail 1011 named 100 times) in input 3: message 101401, status 2,
// result 0, and nothing made.
TEST_F(CladdingMacros, RailCountsOutsideTwoToNinetyNineAreRefusedBeforeAnythingIsMade) {
  for (const int request : {3, 4}) {
    SCOPED_TRACE(request);
    run(request);
    EXPECT_EQ(status, 0) << out << err;
    EXPECT_NE(out.find("answered, result 0, made 0 objects"), std::string::npos) << out;
    const std::vector<std::string> expected = {"message joint joint_msg_101401 1", "mcmd_run_macro 230000031 result 0"};
    EXPECT_EQ(after->messages(), expected);
    EXPECT_EQ(after->last_status(), 2);
    EXPECT_EQ(after->parts().size(), 6u);
    EXPECT_TRUE(after->bolt_groups().empty());
  }
}

// Macro 34, request 1 of the top-and-bottom model: rails 1012 and 1011 (the upper picked first, ordered by height)
// and the point 2001 at x 2500 on the lower rail. "TopBottom" is unset (not 0), so the plane's y runs toward the
// smaller of the rail's first and fourth cut points in its own system: its y runs toward global -y, so that is the
// flange at global 306.6, and the plane is the bay's at x 2500. The connection is then the bay's: along-rail cleats,
// the strut from the upper face, hole groups in the strut and site bolts through each rail, with the lower end's
// grade from "Bottomboltgrade" and the upper end's from "topboltgrade"; no column, so a sheeting-to-column
// distance of 0.
TEST_F(CladdingMacros, TopAndBottomMacroConnectsTheTwoRailsAtThePickedPoint) {
  run(1, "cladding_topbottom.json");
  EXPECT_EQ(status, 0) << out << err;
  EXPECT_NE(out.find("macro 230000034 (object 2003, 3 inputs): answered, result 1"), std::string::npos) << out;
  EXPECT_EQ(err.find("not modelled"), std::string::npos) << err;
  EXPECT_EQ(after->last_status(), 0);
  const auto struts = named("STRUT");
  ASSERT_EQ(struts.size(), 1u);
  const hostsim::Part& s = *struts[0];
  EXPECT_EQ(s.profile, "QELM-RON-FN205XP6");
  ExpectPoints(s, V(2500, kSheetingY, 2967.5), V(2500, kSheetingY, 1532.5));
  EXPECT_EQ(s.assembly_prefix, "HC");
  EXPECT_EQ(s.part_start, 7);
  EXPECT_EQ(number(s.id, "FACING_DIRECTION"), 1);
  const std::string sheetingName = std::string("SHEETING_TO_COLUMN_DIST").substr(0, QZ_ATTRIBUTE_NAME_SIZE - 1);
  EXPECT_EQ(number(s.id, sheetingName), 0.0);
  const auto cleats = named("CLEAT");
  ASSERT_EQ(cleats.size(), 2u);
  ExpectPoints(*cleats[0], V(2475, kCleatY, 1532.5), V(2525, kCleatY, 1532.5));
  ExpectPoints(*cleats[1], V(2525, kCleatY, 3030.9), V(2475, kCleatY, 3030.9));
  ASSERT_EQ(s.unions.size(), 2u);
  EXPECT_EQ(s.unions[0].first, cleats[0]->id);
  EXPECT_EQ(s.unions[1].first, cleats[1]->id);
  EXPECT_EQ(after->bolt_groups().size(), 8u);
  const struct {
    double x, z;
    int rail;
    const char* grade;
  } places[] = {{2475, 1532.5, 1011, "8.8HDG"},
                {2525, 1532.5, 1011, "8.8HDG"},
                {2475, 3030.9, 1012, "4.6XOX"},
                {2525, 3030.9, 1012, "4.6XOX"}};
  for (const auto& at : places) {
    SCOPED_TRACE(std::to_string(at.x) + " " + std::to_string(at.z));
    const auto groups = groups_at(V(at.x, kGaugeY, at.z));
    ASSERT_EQ(groups.size(), 2u);
    for (const hostsim::BoltGroup* g : groups) {
      EXPECT_EQ(g->standard, at.grade);
      EXPECT_EQ(g->parts, std::vector<int>{g->kind == 110 ? at.rail : s.id});
    }
    EXPECT_NE(groups[0]->kind, groups[1]->kind);
  }
}

// Request 2: rail 1013 below eaves beam 1020. The firm's tables hold no side-rail row (sleeve or back marks) for
// the eaves beam's profile, so the worker answers 125054 before anything is made: status 2, result 0.
TEST_F(CladdingMacros, TopAndBottomMacroWithoutSideRailDataOfTheUpperMemberMakesNothing) {
  run(2, "cladding_topbottom.json");
  EXPECT_EQ(status, 0) << out << err;
  EXPECT_NE(out.find("answered, result 0, made 0 objects"), std::string::npos) << out;
  const std::vector<std::string> expected = {"message joint joint_msg_125054 1", "mcmd_run_macro 230000034 result 0"};
  EXPECT_EQ(after->messages(), expected);
  EXPECT_EQ(after->last_status(), 2);
  EXPECT_EQ(after->parts().size(), 4u);
}

}  // namespace
