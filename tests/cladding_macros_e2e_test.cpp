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
// - Settings between columns (type 23 rail, no short/long choice): the long direction, 0 = across the rail, both
//   ends: "QELM-RON-FN-LONG" at its 205 entry (QELM-RON-FN205XP5, "A" for left/right 1; back mark 36, edge
//   distances 18 and 18, bolt offset 15, cleat bolt centres 70, bolts 12 with tolerance 2; no cut-back and no
//   notch, the facing being undetermined). Strut QELM-RON-FN205XP6 (offsets 25 and 0, in-plane code 2, rotation
//   0); standard bolt pair 1; tie-wire bolt offsets 45 (type 0) and 55 (type 1).
// - Sheeting line: no "SheetingLineDist", so the smaller of the rails' largest y: 102.5 in the plane (global
//   306.6). The column's largest y in the plane is -102.5: sheeting-to-column distance 205.
// - Cleats: the points spread by twice the bolt offset to x -15 and +15, all on the gauge line (y 52.5 in the
//   plane). Left/right 1 with the standard pair: A = P3, B = P2, x = 15 + 36 = 51, F = (51, 52.5 + 18), G = (51,
//   52.5 - 18): the lower cleat from F to G on the lower web (global (X + 51, 274.6) to (X + 51, 238.6)), "RE",
//   "OB", "VO"; the upper from G to F under the upper web, "LI", "UN", "HI". Both lie clear of the sigma web's
//   set-in middle (its link ends 32.8 from the axis, y 236.9) and of the sheeting-side lip (its tip at 286.6): the
//   upper rail opens toward the strut, and an along-rail cleat's upright leg (y 299..305) would pass through that
//   lip.
// - Holes per end: the standard side's pair (P2, P3) coincide, so one group in the cleat, joined, so in the strut,
//   at x +15; the rail's own groups: a shop hole (100000) at P0 (x -15) and a site bolt (110) at P2 (+15). Where a
//   rail already holds a 12 mm hole on that line (rail 1012 after the first pair), the bolting joins it instead of
//   making another group.
// - Bolt grades: pair 1 lower end "Bottomboltgrade" 8.8HDG, upper end "boltgrade" 8.8XOX; pair 2 lower 8.8XOX,
//   upper "topboltgrade" 4.6XOX.
// - "Wire" "1": at pair 1's lower end two shop bolts either side of P0 at 45: x -15 + 45 and -15 - 45; at the upper
//   end none (the next pair is not wired).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/model_check_clash.h"
#include "hostsim/model_json.h"
#include "libJointSub/qz_attribute.h"
#include "tests/e2e_joint_runs.h"
#include "tests/e2e_shafts.h"
#include "tests/support/expect_bolt_group.h"

namespace cladding_macros_e2e_test {

constexpr double kTol = 1e-6;
constexpr double kGaugeY = 256.6, kCleatY = 305.0, kSheetingY = 306.6;
// The eaves beam's flange gauge: 60 from its bottom flange's back edge on the sheeting line (y 306.6).
constexpr double kEavesGaugeY = 246.6;
constexpr int kMI = 0, kLI = 1, kRE = 2;
constexpr int kOB = 1, kHI = 2, kUN = 3;
constexpr int kDepthMI = 0, kDepthVO = 1, kDepthHI = 2;

// A model without the sleeve joint but with what it made left as plain objects (deleting a joint would take them).
void DropJointKeepingWhatItMade(hostsim::Model* m, int joint) {
  m->take_created(joint);
  m->remove_object(joint);
}

hostsim::Vec V(double x, double y, double z) {
  return hostsim::Vec(x, y, z);
}

hostsim::AttrValue Text(const char* v) {
  return hostsim::AttrValue::of_text(v);
}

// The host keeps attribute names to the link's width: the strut's distance to the column is stored under the first
// 19 characters of its name, where every reader through the link finds it.
const std::string kSheetingName = std::string("SHEETING_TO_COLUMN_DIST").substr(0, QZ_ATTRIBUTE_NAME_SIZE - 1);

// Each run: the macro object of the run is its joint, whose made objects are what the run made.
class CladdingMacros : public e2e::JointRunTest {
 protected:
  CladdingMacros() : JointRunTest(0) {}

  e2e::JointRun r;
  const hostsim::Model* after = nullptr;
  std::string out, err;
  int status = -1;

  void SetUp() override {
    JointRunTest::SetUp();
    run(2);
  }

  // Request k of the model alone (its attributes changed by edit) into `r`, `after`, `out`, `err` and `status`.
  void run(int k, const std::string& model = "cladding_bay.json",
           const std::function<void(hostsim::Request*)>& edit = nullptr) {
    r = run_sample_request(model, k, [&](hostsim::Model* m) {
      if (edit) edit(&m->requests()[0]);
    });
    after = r.after.get();
    out = r.out;
    err = r.err;
    status = r.status;
    ASSERT_NE(r.joint, nullptr) << out << err;
  }

  // The parts of the name that the run made, ordered by their lowest point, then by x.
  std::vector<const hostsim::Part*> named(const std::string& name) const {
    std::vector<const hostsim::Part*> found;
    for (const hostsim::Part* p : r.parts)
      if (p->name == name) found.push_back(p);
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

  // A run that answered 1 with no message and made one strut: that strut, null when it made none or several.
  const hostsim::Part* answered_with_one_strut() {
    expect_clean(r);
    EXPECT_TRUE(r.saw("answered, result 1")) << out;
    EXPECT_EQ(after->last_status(), 0);
    EXPECT_TRUE(r.joint_messages().empty());
    const auto struts = named("STRUT");
    EXPECT_EQ(struts.size(), 1u);
    return struts.size() == 1 ? struts[0] : nullptr;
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
  expect_clean(r);
  EXPECT_TRUE(r.saw("macro 230000031 (object " + std::to_string(r.joint->id) + ", 3 inputs): answered, result 1"))
      << out;
  EXPECT_EQ(after->last_status(), 0);
  EXPECT_EQ(named("STRUT").size(), 4u);
  EXPECT_EQ(named("CLEAT").size(), 8u);
  EXPECT_EQ(named("DIAG TIE").size(), 2u);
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
    EXPECT_EQ(s.pos.in_plane, kRE);
    EXPECT_EQ(s.pos.rotation, kHI);
    EXPECT_EQ(s.pos.depth, kDepthHI);
    EXPECT_EQ(s.pos.dx1, 0.0);
    EXPECT_EQ(s.pos.dx2, 0.0);
    EXPECT_EQ(s.pos.dly, 0.0);
    EXPECT_EQ(s.pos.dlz, 25.0);
    // Drawn down the plane's z, the upright frame's y is the plane's +x and its z the plane's -y; "HI" turns the
    // section's y onto -y (its 100 depth across the rails) and its z onto -x (web on the +x face). "RE" sets the
    // box toward -y, inside the sheeting line (y 206.6..306.6); "HI" 50 toward -x, and the offset 25 back along
    // +x centres it on the cleats' x (at.x - 25..at.x + 25, web at.x + 23.4..at.x + 25). Midway up, a line across
    // the rails at the strut's x meets the two 1.6 flanges; just above the lower face too, the lower cleat standing
    // beside that line (x at.x + 1 .. at.x + 51, its 50 from its line at at.x + 51).
    const double mid = (at.lowerFace + at.upperFace) / 2, low = at.lowerFace + 10;
    e2e::expect_pierced(*after, s.id, {at.x, 400, mid}, {at.x, 100, mid},
                        {{at.x, 306.6, mid}, {at.x, 305, mid}, {at.x, 208.2, mid}, {at.x, 206.6, mid}});
    e2e::expect_pierced(*after, s.id, {at.x - 100, 250, mid}, {at.x + 100, 250, mid},
                        {{at.x + 23.4, 250, mid}, {at.x + 25, 250, mid}});
    e2e::expect_pierced(*after, s.id, {at.x, 400, low}, {at.x, 100, low},
                        {{at.x, 306.6, low}, {at.x, 305, low}, {at.x, 208.2, low}, {at.x, 206.6, low}});
    EXPECT_EQ(number(s.id, "FACING_DIRECTION"), 1);
    EXPECT_NEAR(number(s.id, kSheetingName), 205.0, 1e-9);
    EXPECT_EQ(number(s.id, "WireCutBackEnd1"), 0);
    EXPECT_EQ(after->attribute(s.id, "FACTORY_FIT"), nullptr);
  }
}

// Across-rail cleats at both ends, on the lower web and under the upper web, between the sigma web's set-in middle
// and the sheeting-side lip; both joined to the strut. Neither the cleats nor the strut joined to them run into a
// rail (the along-rail cleat the settings named before stood under the upper web in line with the lip and ran 1.6
// through it, the strut with it).
TEST_F(CladdingMacros, AcrossRailCleatsAtBothEndsJoinedToTheStrut) {
  const auto cleats = named("CLEAT");
  const auto struts = named("STRUT");
  ASSERT_EQ(cleats.size(), 8u);
  ASSERT_EQ(struts.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    const Place& at = kPlaces[k];
    const hostsim::Part *lower = nullptr, *upper = nullptr;
    for (const hostsim::Part* c : cleats) {
      if (std::abs(c->points[0].x - (at.x + 51)) > kTol) continue;
      if (std::abs(c->points[0].z - at.lowerWeb) < kTol) lower = c;
      if (std::abs(c->points[0].z - at.upperWeb) < kTol) upper = c;
    }
    SCOPED_TRACE(k);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    for (const hostsim::Part* c : {lower, upper}) {
      EXPECT_EQ(c->profile, "QELM-RON-FN205XP5A");
      EXPECT_EQ(c->material, "S350GD");
      EXPECT_EQ(c->pos.dx1, 0.0);
      EXPECT_EQ(c->pos.dx2, 0.0);
      EXPECT_TRUE(c->cuts.empty());
    }
    ExpectPoints(*lower, V(at.x + 51, 274.6, at.lowerWeb), V(at.x + 51, 238.6, at.lowerWeb));
    EXPECT_EQ(lower->pos.in_plane, kRE);
    EXPECT_EQ(lower->pos.rotation, kOB);
    EXPECT_EQ(lower->pos.depth, kDepthVO);
    ExpectPoints(*upper, V(at.x + 51, 238.6, at.upperWeb), V(at.x + 51, 274.6, at.upperWeb));
    EXPECT_EQ(upper->pos.in_plane, kLI);
    EXPECT_EQ(upper->pos.rotation, kUN);
    EXPECT_EQ(upper->pos.depth, kDepthHI);
    const hostsim::Part& strut = *struts[k];
    ASSERT_EQ(strut.unions.size(), 2u);
    EXPECT_EQ(strut.unions[0].first, lower->id);
    EXPECT_EQ(strut.unions[1].first, upper->id);
    for (const int rail : {at.lowerRail, at.upperRail}) {
      const hostsim::Solid solid = after->part_solid(rail);
      for (const hostsim::Part* p : {lower, upper, &strut})
        EXPECT_EQ(hostsim::clash_depth(after->part_solid(p->id), solid), 0.0) << "part " << p->id << ", rail " << rail;
    }
  }
}

// Per end: one hole group in the strut (12, hole 14, length 120, the end's grade) and a site bolt through the rail
// at x +15, and the rail's own shop hole at x -15. Pair 2's lower end finds rail 1012's groups of pair 1's upper
// end under the same web and joins them.
TEST_F(CladdingMacros, CleatHolesAndRailBoltsAtTheGauge) {
  const auto struts = named("STRUT");
  ASSERT_EQ(struts.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    const Place& at = kPlaces[k];
    const int strut = struts[k]->id;
    for (int end = 0; end < 2; ++end) {
      SCOPED_TRACE("place " + std::to_string(k) + " end " + std::to_string(end));
      const double z = end == 0 ? at.lowerWeb : at.upperWeb;
      const char* grade = end == 0 ? at.lowerGrade : at.upperGrade;
      const int rail = end == 0 ? at.lowerRail : at.upperRail;
      const bool joinedBelow = k >= 2 && end == 0;
      const auto groups = groups_at(V(at.x + 15, kGaugeY, z));
      ASSERT_EQ(groups.size(), joinedBelow ? 1u : 2u);
      const hostsim::BoltGroup *hole = nullptr, *bolt = nullptr;
      for (const hostsim::BoltGroup* g : groups) (g->parts == std::vector<int>{strut} ? hole : bolt) = g;
      ASSERT_NE(hole, nullptr);
      qz_test::expect_bolt_group(*hole, {100000, 12.0, 14.0, 120.0, {strut}, {V(at.x + 15, kGaugeY, z)}});
      EXPECT_EQ(hole->standard, grade);
      EXPECT_EQ(e2e::ShaftHits(*after, *hole, strut), 1);
      // The rail's groups: its own at this web, or pair 1's upper end's under the same web (3030.9).
      const double railZ = joinedBelow ? 3030.9 : z;
      const char* railGrade = joinedBelow ? "8.8XOX" : grade;
      if (joinedBelow)
        for (const hostsim::BoltGroup* g : groups_at(V(at.x + 15, kGaugeY, railZ)))
          if (g->parts == std::vector<int>{1012}) bolt = g;
      ASSERT_NE(bolt, nullptr);
      qz_test::expect_bolt_group(*bolt, {110, 12.0, 14.0, 120.0, {rail}, {V(at.x + 15, kGaugeY, railZ)}});
      EXPECT_EQ(bolt->standard, railGrade);
      EXPECT_EQ(e2e::ShaftHits(*after, *bolt, rail), 1);
      EXPECT_TRUE(groups_at(V(at.x - 15, kGaugeY, z)).empty() == joinedBelow);
      const auto shop = groups_at(V(at.x - 15, kGaugeY, railZ));
      ASSERT_EQ(shop.size(), 1u);
      qz_test::expect_bolt_group(*shop[0], {100000, 12.0, 14.0, 120.0, {rail}, {V(at.x - 15, kGaugeY, railZ)}});
      EXPECT_EQ(shop[0]->standard, railGrade);
    }
  }
}

// "Wire" 1: the lower end of pair 1 only gets the shop bolts of the tie-wire ends, 45 either side of P0.
TEST_F(CladdingMacros, TieWireEndBoltsBesideTheLowerCleatOfTheWiredPair) {
  for (const double x : {2000.0, 4000.0}) {
    for (const double tie : {x - 15 + 45, x - 15 - 45}) {
      const auto groups = groups_at(V(tie, kGaugeY, 1532.5));
      ASSERT_EQ(groups.size(), 1u) << tie;
      EXPECT_EQ(groups[0]->kind, 100000);
      EXPECT_EQ(groups[0]->diameter, 12.0);
      EXPECT_EQ(groups[0]->parts, std::vector<int>{1011});
      EXPECT_EQ(groups[0]->standard, "8.8HDG");
    }
    EXPECT_TRUE(groups_at(V(x - 15 + 45, kGaugeY, 3032.5)).empty());
  }
  // 2 places x (pair 1: 3 + 2 + 3; pair 2: 1 + 3, its lower rail groups joined to pair 1's), the hole of the
  // second column tie's lower end, and the 8 bolts of the two column cleats the model holds.
  EXPECT_EQ(r.groups.size(), 2u * (8 + 4) + 1);
  EXPECT_EQ(after->bolt_groups().size(), 2u * (8 + 4) + 1 + 8);
}

// "Wire" 1 ties the lowest pair from the column cleats. The model's sleeve joints 1201 and 1202 (joint 120 of the
// firm) on columns 1001 and 1002 hold a cleat and four single bolts through it and rail 1012 at x 20/50 and
// 5950/5980, y 256.6/286.6, z 3022.9 (under the cleat), axis up. Their rail holes lie within 60 of the column, so
// the rail gives the four holes; sorted by x then y, the first strut's tie starts at (20, 256.6), the last strut's
// at (5980, 256.6). The lower ends: the rail's group through 1011 at the strut's point 1 (x 2000 - 15, the rail's
// shop hole) for the first strut, at point 3 (4000 + 15, the site bolt) for the last.
// Each rope end lies where its bolt leaves its parts toward the other end: z 3022.9 (the cleat's underside) above,
// 1532.5 (the top of 1011's web) below. The end with the tie-wire bolt offset (45, the lower one) moves 45 along
// the rail toward the column: x 1940 and 4060. In rail 1012's system (first tie) or 1011's (second): Dim_A 1920,
// Dim_B 3022.9 - 1532.5 = 1490.4, length sqrt(1920^2 + 1490.4^2) = 2430.574, cut length floor(243.06) x 10 - 130
// = 2300, trim (2430.574 - 2300) / 2 = 65.287 at both ends; angle atan(1490.4 / 1920) = 37.820 (inside 30 to 60);
// Dim_Y (no "TieType") sqrt((1490.4 - 136)^2 + (1920 - 142)^2) + 33 = 2268.103. Profile QELM-RON-MKP (no
// "TieType"), finish BLACK (no "TieFinish": code 3), "43A", numbered from "pos4"/"pos1".
// The column end keeps its group as the tie end: rewritten to bolt type "M" with length 100. The lower end is
// bolted anew at the rail's gauge: at 1940 the shop hole of the wired end beside the strut's cleat (P0 - 45)
// serves; at 4060 there is none, so a hole group (100000, 12 in 14, length 120, the lower end group's standard
// 8.8HDG) goes through 1011.
TEST_F(CladdingMacros, ColumnTieWiresFromTheColumnCleatsToTheFirstAndLastStrut) {
  auto ties = named("DIAG TIE");
  ASSERT_EQ(ties.size(), 2u);
  std::sort(ties.begin(), ties.end(), [](const hostsim::Part* a, const hostsim::Part* b) {
    return std::min(a->points[0].x, a->points[1].x) < std::min(b->points[0].x, b->points[1].x);
  });
  const double length = std::sqrt(1920.0 * 1920.0 + 1490.4 * 1490.4);
  const double trim = (length - 2300.0) / 2;
  const double angle = std::atan(1490.4 / 1920.0) * 180 / 3.141592653589793;
  const double dimY = std::sqrt(1354.4 * 1354.4 + 1778.0 * 1778.0) + 33;
  // Along the bay.
  const hostsim::Vec ends[2][2] = {{V(20, kGaugeY, 3022.9), V(1940, kGaugeY, 1532.5)},
                                   {V(4060, kGaugeY, 1532.5), V(5980, kGaugeY, 3022.9)}};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const hostsim::Part& t = *ties[k];
    EXPECT_EQ(t.profile, "QELM-RON-MKP");
    EXPECT_EQ(t.material, "43A");
    EXPECT_EQ(t.finish, "BLACK");
    EXPECT_EQ(t.assembly_prefix, "HC");
    EXPECT_EQ(t.part_prefix, "HS");
    ExpectPoints(t, ends[k][0], ends[k][1]);
    EXPECT_NEAR(t.pos.dx1, trim, 1e-6);
    EXPECT_NEAR(t.pos.dx2, -trim, 1e-6);
    EXPECT_EQ(t.pos.in_plane, kMI);
    EXPECT_EQ(t.pos.rotation, kOB);
    EXPECT_EQ(t.pos.depth, kDepthMI);
    EXPECT_NEAR(number(t.id, "Dim_A"), 1920.0, 1e-6);
    EXPECT_NEAR(number(t.id, "Dim_B"), 1490.4, 1e-6);
    EXPECT_NEAR(number(t.id, "Dim_Y"), dimY, 1e-6);
    EXPECT_NEAR(number(t.id, "Cleat_Angle"), angle, 1e-9);
  }
  for (const int columnEnd : {1111, 1123}) {
    const hostsim::BoltGroup& g = after->bolt_groups().at(columnEnd);
    EXPECT_EQ(g.length, 100.0) << columnEnd;
    EXPECT_EQ(g.standard, "8.8XOX") << columnEnd;
  }
  for (const int untouched : {1112, 1113, 1114, 1121, 1122, 1124})
    EXPECT_EQ(after->bolt_groups().at(untouched).length, 40.0) << untouched;
  const auto at1940 = groups_at(V(1940, kGaugeY, 1532.5));
  ASSERT_EQ(at1940.size(), 1u);
  EXPECT_EQ(at1940[0]->parts, std::vector<int>{1011});
  const auto at4060 = groups_at(V(4060, kGaugeY, 1532.5));
  ASSERT_EQ(at4060.size(), 1u);
  qz_test::expect_bolt_group(*at4060[0], {100000, 12.0, 14.0, 120.0, {1011}, {V(4060, kGaugeY, 1532.5)}});
  EXPECT_EQ(at4060[0]->standard, "8.8HDG");
  EXPECT_FALSE(r.showed(100756));
}

// "PJRat" 1: one strut in the bay, at x 3000 (cladding type 0 still: "HCSat" lists none). It is both the first and
// the last, so both column cleats tie to it: from (20, 256.6) to 3000 - 15 - 45 = 2940, and from 3000 + 15 + 45
// = 3060 to (5980, 256.6): 2920 along the rail for 1490.4 up, atan(1490.4 / 2920) = 27.04 degrees, outside 30 to
// 60. The flow asks for no mere warning, so each tie fails: no tie, its end groups kept as they were, and
// message 100756 as a failure each time; the struts and their bolts stay and the macro answers 1.
TEST_F(CladdingMacros, ColumnTiesOutsideTheFirmsAnglesAreRefused) {
  run(2, "cladding_bay.json", [](hostsim::Request* q) { q->attributes["PJRat"] = Text("1"); });
  EXPECT_EQ(status, 0) << out << err;
  EXPECT_TRUE(r.saw("answered, result 1")) << out;
  EXPECT_EQ(named("STRUT").size(), 2u);
  EXPECT_TRUE(named("DIAG TIE").empty());
  const std::vector<std::string> failed = {"message joint joint_msg_100756 1", "message joint joint_msg_100756 1"};
  EXPECT_EQ(r.joint_messages(), failed);
  EXPECT_EQ(after->last_status(), 2);
  EXPECT_NE(out.find("Tie Wire Failed, The diagonal tie is outside the recommended angle \n"
                     "Recommended Angle Range 30 to 60 degrees, Your angle = 27.0"),
            std::string::npos)
      << out;
  for (const int columnEnd : {1111, 1123}) EXPECT_EQ(after->bolt_groups().at(columnEnd).length, 40.0);
}

// The column ties' own refusals, each before its tie is made and with the other column's tie made as usual:
// - without sleeve joint 1201 column 1001 has no cleat for rail 1012, though the rail holds the four holes at the
//   column: the search gives no cleat (and no message of its own), the tie 101353;
// - with column 1001's first hole group of 20 mm bolts (over the class's 16 + 0.1): 101351.
// Each a failure (status 2); the macro answers 1.
TEST_F(CladdingMacros, ColumnTieRefusals) {
  const struct {
    const char* what;
    std::function<void(hostsim::Model*)> edit;
    int message;
  } cases[] = {
      {"no sleeve joint", [](hostsim::Model* m) { DropJointKeepingWhatItMade(m, 1201); }, 101353},
      {"bolt too large",
       [](hostsim::Model* m) {
         m->bolt_group(1111)->diameter = 20;
         m->bolt_group(1111)->hole = 22;
       },
       101351},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    r = run_sample_request("cladding_bay.json", 2, c.edit);
    after = r.after.get();
    expect_clean(r);
    EXPECT_TRUE(r.saw("answered, result 1")) << r.out;
    const std::vector<std::string> expected = {"message joint joint_msg_" + std::to_string(c.message) + " 1"};
    EXPECT_EQ(r.joint_messages(), expected);
    EXPECT_EQ(after->last_status(), 2);
    const auto ties = named("DIAG TIE");
    ASSERT_EQ(ties.size(), 1u);
    EXPECT_LT(hostsim::norm(ties[0]->points[1] - V(5980, kGaugeY, 3022.9)), 1e-6);
    EXPECT_EQ(after->bolt_groups().at(1111).length, 40.0);
  }
}

// Column 1002's cleat holes as hole groups (100000): the tie's check of a hole group's offset reads the offset of
// the second end (O[1]) for both ends; at the last strut that is the column end's, unset and so never 0, so the
// check does not fire and the tie is made as with bolts.
TEST_F(CladdingMacros, AColumnEndOfHoleGroupsIsTiedAsWritten) {
  r = run_sample_request("cladding_bay.json", 2, [](hostsim::Model* m) {
    for (const int hole : {1121, 1122, 1123, 1124}) m->bolt_group(hole)->kind = 100000;
  });
  after = r.after.get();
  expect_clean(r);
  EXPECT_TRUE(r.joint_messages().empty());
  const auto ties = named("DIAG TIE");
  ASSERT_EQ(ties.size(), 2u);
  int atColumn2 = 0;
  for (const hostsim::Part* t : ties) atColumn2 += hostsim::norm(t->points[1] - V(5980, kGaugeY, 3022.9)) < 1e-6;
  EXPECT_EQ(atColumn2, 1);
  EXPECT_EQ(after->bolt_groups().at(1123).length, 100.0);
}

// "PJRat" 3 and "Wire2" 1: three struts in each bay, at x 1500, 3000 and 4500 (cladding type 0), and the lowest
// pair tied between them besides the column ties. Strut 2 ties the upper rail's hole at strut 1's point 3 of the
// upper end (1515, its site bolt under 1012's web at 3030.9) to the lower rail's at its own point 3 (3015, its site
// bolt on 1011's web at 1532.5); strut 3 ties the upper rail's hole at its own upper point 3 (4515) to the lower
// rail's at strut 2's point 1 (2985, its shop hole). Both ends take the tie-wire bolt offset 45 toward each other:
// 1560 to 2970, and 4470 to 3030. In 1012's system: Dim_A 1410 and 1440, Dim_B 3030.9 - 1532.5 = 1498.4; lengths
// sqrt(1410^2 + 1498.4^2) = 2057.50 and sqrt(1440^2 + 1498.4^2) = 2078.17, cut lengths 1920 and 1940, trims
// (length - cut) / 2. The end at 3030 finds the shop hole beside strut 2's lower cleat (2985 + 45); the others
// (1560, 2970, 4470) get new holes at the rail's gauge (each end's tie-wire bolts, 45 either side of its point 0
// and 55 either side of its point 2, lie at X - 60, X + 30, X - 40 and X + 70).
TEST_F(CladdingMacros, StrutTiesBetweenThreeStrutsOfAPairListedInWire2) {
  run(2, "cladding_bay.json", [](hostsim::Request* q) {
    q->attributes["PJRat"] = Text("3");
    q->attributes["Wire2"] = Text("1");
  });
  expect_clean(r);
  EXPECT_TRUE(r.saw("answered, result 1")) << out;
  EXPECT_EQ(named("STRUT").size(), 6u);
  EXPECT_EQ(named("DIAG TIE").size(), 4u);
  const struct {
    hostsim::Vec a, b;
    double dimA;
  } ties[] = {{V(1560, kGaugeY, 3030.9), V(2970, kGaugeY, 1532.5), 1410},
              {V(4470, kGaugeY, 3030.9), V(3030, kGaugeY, 1532.5), 1440}};
  for (const auto& e : ties) {
    SCOPED_TRACE(e.dimA);
    const hostsim::Part* tie = nullptr;
    for (const hostsim::Part* t : named("DIAG TIE"))
      if (hostsim::norm(t->points[0] - e.a) < 1e-6) tie = t;
    ASSERT_NE(tie, nullptr);
    ExpectPoints(*tie, e.a, e.b);
    const double length = std::sqrt(e.dimA * e.dimA + 1498.4 * 1498.4);
    const double cut = std::floor(length / 10) * 10 - 130;
    EXPECT_NEAR(tie->pos.dx1, (length - cut) / 2, 1e-6);
    EXPECT_NEAR(tie->pos.dx2, -(length - cut) / 2, 1e-6);
    EXPECT_NEAR(number(tie->id, "Dim_A"), e.dimA, 1e-6);
    EXPECT_NEAR(number(tie->id, "Dim_B"), 1498.4, 1e-6);
    EXPECT_NEAR(number(tie->id, "Cleat_Angle"), std::atan(1498.4 / e.dimA) * 180 / 3.141592653589793, 1e-9);
    EXPECT_NEAR(number(tie->id, "Dim_Y"),
                std::sqrt((1498.4 - 136) * (1498.4 - 136) + (e.dimA - 142) * (e.dimA - 142)) + 33, 1e-6);
  }
  const struct {
    double x, z;
    int rail;
  } ends[] = {{1560, 3030.9, 1012}, {2970, 1532.5, 1011}, {4470, 3030.9, 1012}, {3030, 1532.5, 1011}};
  for (const auto& e : ends) {
    const auto groups = groups_at(V(e.x, kGaugeY, e.z));
    ASSERT_EQ(groups.size(), 1u) << e.x;
    EXPECT_EQ(groups[0]->parts, std::vector<int>{e.rail}) << e.x;
    EXPECT_EQ(groups[0]->kind, 100000) << e.x;
  }
  EXPECT_TRUE(r.joint_messages().empty());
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
    EXPECT_TRUE(r.joint->created.empty());
    EXPECT_EQ(after->parts().size(), 8u);
    EXPECT_EQ(after->bolt_groups().size(), 8u);
  }
}

// Members the bay cannot take, refused before anything is made (failure, result 0):
// - rail 1013 rising 100 over the bay is not square to the columns: 101153;
// - both columns leaning 1000 toward +y over their 6000 (9.46 degrees from vertical; still parallel, and the
//   rails along x stay square to them): 101552.
TEST_F(CladdingMacros, MembersTheBayCannotTakeAreRefusedBeforeAnythingIsMade) {
  const struct {
    const char* what;
    std::function<void(hostsim::Model*)> edit;
    int message;
  } cases[] = {{"rail not square", [](hostsim::Model* m) { m->part(1013)->points[1] = V(6000, 204.1, 4600); }, 101153},
               {"columns leaning",
                [](hostsim::Model* m) {
                  m->part(1001)->points[1] = V(0, 1000, 6000);
                  m->part(1002)->points[1] = V(6000, 1000, 6000);
                },
                101552}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    r = run_sample_request("cladding_bay.json", 2, c.edit);
    after = r.after.get();
    expect_clean(r);
    EXPECT_TRUE(r.saw("answered, result 0, made 0 objects")) << r.out;
    const std::vector<std::string> expected = {"message joint joint_msg_" + std::to_string(c.message) + " 1"};
    EXPECT_EQ(r.joint_messages(), expected);
    EXPECT_EQ(after->last_status(), 2);
  }
}

// Macro 34, request 1 of the top-and-bottom model: rails 1012 and 1011 (the upper picked first, ordered by height)
// and the point 2001 at x 2500 on the lower rail. "TopBottom" is unset (not 0), so the plane's y runs toward the
// smaller of the rail's first and fourth cut points in its own system: its y runs toward global -y, so that is the
// flange at global 306.6, and the plane is the bay's at x 2500. The connection is then the bay's: the across-rail
// cleats from (2551, 274.6) to (2551, 238.6) on the lower rail's web and from (2551, 238.6) to (2551, 274.6) under
// the upper rail's web, the strut from the upper face, per end a hole group in the strut and a site bolt through the
// rail at x 2515 and the rail's shop hole at 2485, with the lower end's grade from "Bottomboltgrade" and the upper
// end's from "topboltgrade"; no column, so a sheeting-to-column distance of 0.
TEST_F(CladdingMacros, TopAndBottomMacroConnectsTheTwoRailsAtThePickedPoint) {
  run(1, "cladding_topbottom.json");
  EXPECT_EQ(status, 0) << out << err;
  expect_clean(r);
  EXPECT_TRUE(r.saw("macro 230000034 (object " + std::to_string(r.joint->id) + ", 3 inputs): answered, result 1"))
      << out;
  EXPECT_EQ(after->last_status(), 0);
  const auto struts = named("STRUT");
  ASSERT_EQ(struts.size(), 1u);
  const hostsim::Part& s = *struts[0];
  EXPECT_EQ(s.profile, "QELM-RON-FN205XP6");
  ExpectPoints(s, V(2500, kSheetingY, 2967.5), V(2500, kSheetingY, 1532.5));
  EXPECT_EQ(s.assembly_prefix, "HC");
  EXPECT_EQ(s.part_start, 7);
  EXPECT_EQ(number(s.id, "FACING_DIRECTION"), 1);
  EXPECT_EQ(number(s.id, kSheetingName), 0.0);
  const auto cleats = named("CLEAT");
  ASSERT_EQ(cleats.size(), 2u);
  EXPECT_EQ(cleats[0]->profile, "QELM-RON-FN205XP5A");
  ExpectPoints(*cleats[0], V(2551, 274.6, 1532.5), V(2551, 238.6, 1532.5));
  EXPECT_EQ(cleats[1]->profile, "QELM-RON-FN205XP5A");
  ExpectPoints(*cleats[1], V(2551, 238.6, 3030.9), V(2551, 274.6, 3030.9));
  ASSERT_EQ(s.unions.size(), 2u);
  EXPECT_EQ(s.unions[0].first, cleats[0]->id);
  EXPECT_EQ(s.unions[1].first, cleats[1]->id);
  for (const int rail : {1011, 1012}) {
    const hostsim::Solid solid = after->part_solid(rail);
    for (const int part : {cleats[0]->id, cleats[1]->id, s.id})
      EXPECT_EQ(hostsim::clash_depth(after->part_solid(part), solid), 0.0) << "part " << part << ", rail " << rail;
  }
  EXPECT_EQ(r.groups.size(), 6u);
  const struct {
    double z;
    int rail;
    const char* grade;
  } places[] = {{1532.5, 1011, "8.8HDG"}, {3030.9, 1012, "4.6XOX"}};
  for (const auto& at : places) {
    SCOPED_TRACE(at.z);
    const auto groups = groups_at(V(2515, kGaugeY, at.z));
    ASSERT_EQ(groups.size(), 2u);
    for (const hostsim::BoltGroup* g : groups) {
      EXPECT_EQ(g->standard, at.grade);
      EXPECT_EQ(g->parts, std::vector<int>{g->kind == 110 ? at.rail : s.id});
    }
    EXPECT_NE(groups[0]->kind, groups[1]->kind);
    const auto shop = groups_at(V(2485, kGaugeY, at.z));
    ASSERT_EQ(shop.size(), 1u);
    qz_test::expect_bolt_group(*shop[0], {100000, 12.0, 14.0, 120.0, {at.rail}, {V(2485, kGaugeY, at.z)}});
    EXPECT_EQ(shop[0]->standard, at.grade);
  }
}

// Request 1 with "PJRBtmCleatType" 1: the user's across-rail cleat at the lower end (QELM-RON-FN-LONG at its 205
// entry: back mark 36, edge distances 18 and 18, bolt offset 15, cleat bolt centres 70, bolts 12 with tolerance 2). The
// W20516 has one gauge line (both gauges 52.5 from its axis, global y 256.6): the points, spread by twice the bolt
// offset to x -15 and +15, all lie on it. Flag 1 with the standard pair: A = P3, B = P2 (both (15, 52.5)), x = 15 + 36,
// from (51, 52.5 + 18) to (51, 52.5 - 18): global (2551, 274.6) to (2551, 238.6) on the rail's face 1532.5. The cleat
// is only its two edge distances long about the line, so its hole stays on the line the cleat stands on: one group in
// the strut (the cleat joined to it) at (2515, 256.6, 1532.5), 18 from each of the cleat's ends; the rail's own hole
// group at x 2485 (shop, P0) and site bolt at 2515 (P2). Half the centres about the rail's axis (y 204.1) would put the
// holes at y 169.1 and 239.1, off the cleat and the strut (206.6..306.6).
TEST_F(CladdingMacros, AnAcrossRailCleatOnARailOfOneGaugeLineHasItsHoleOnThatLine) {
  run(1, "cladding_topbottom.json",
      [](hostsim::Request* q) { q->attributes["PJRBtmCleatType"] = hostsim::AttrValue::of_int(1); });
  EXPECT_EQ(status, 0) << out << err;
  const auto struts = named("STRUT");
  ASSERT_EQ(struts.size(), 1u);
  const int strut = struts[0]->id;
  const auto cleats = named("CLEAT");
  ASSERT_EQ(cleats.size(), 2u);
  EXPECT_EQ(cleats[0]->profile, "QELM-RON-FN205XP5A");
  ExpectPoints(*cleats[0], V(2551, 274.6, 1532.5), V(2551, 238.6, 1532.5));
  std::vector<const hostsim::BoltGroup*> lower;
  for (const hostsim::BoltGroup* g : r.groups)
    if (std::abs(g->positions[0].z - 1532.5) < kTol) lower.push_back(g);
  ASSERT_EQ(lower.size(), 3u);
  const auto atHole = groups_at(V(2515, kGaugeY, 1532.5));
  ASSERT_EQ(atHole.size(), 2u);
  for (const hostsim::BoltGroup* g : atHole) {
    if (g->kind == 100000)
      qz_test::expect_bolt_group(*g, {100000, 12.0, 14.0, 120.0, {strut}, {V(2515, kGaugeY, 1532.5)}});
    else
      qz_test::expect_bolt_group(*g, {110, 12.0, 14.0, 120.0, {1011}, {V(2515, kGaugeY, 1532.5)}});
    EXPECT_EQ(g->standard, "8.8HDG");
  }
  EXPECT_NE(atHole[0]->kind, atHole[1]->kind);
  const auto railHole = groups_at(V(2485, kGaugeY, 1532.5));
  ASSERT_EQ(railHole.size(), 1u);
  EXPECT_EQ(railHole[0]->parts, std::vector<int>{1011});
  for (const hostsim::BoltGroup* g : lower)
    for (int part : g->parts)
      EXPECT_EQ(e2e::ShaftHits(*after, *g, part), static_cast<int>(g->positions.size()))
          << "group " << g->id << " part " << part;
}

// Request 2: rail 1013 below eaves beam 1020 at the point 2002 (x 3500). The eaves beam QELM-RON-E23018 stands
// upright ("OB": depth 230 up, web on the sheeting line y 306.6, flanges 80 (top) and 100 (bottom) toward -y),
// its axis at (y 256.6, z 6000): its underside at 5885. Worked out:
// - Plane: as request 1, the global axes moved to (3500, 204.1, 4500).
// - Hole points (width 0, all at x 3500): the rail's gauges at y 256.6, z 4500 (sleeve table, as the bay); the
//   eaves beam's from its Backmarks row (flange back mark 60) from its bottom flange's back edge, the profile's
//   width 100 over 2 from its axis: (0, 0, 60 - 100 / 2) in its system, y 246.6, z 6000. The face-level line
//   through points 1 and 5 runs from y 256.6 up to 246.6; the faces it meets are level, so the levels are as
//   though it stood upright.
// - Levels: upward, rail 1013's web leaves at 4532.5; downward, the eaves beam gives four points (its top flange
//   6115 and 6113.2, its bottom flange 5886.8 and 5885), accepted for an eaves beam, the second lowered to the
//   fourth: 5885.
// - Facing: the upper member an eaves beam (facing 1, short; its depth taken as the rail's 205). Default cleat
//   directions between columns: below the rail (long) 0, across the rail, "QELM-RON-FN-LONG" as request 1; above
//   the eaves beam (short) 3, the special PCR pair, "QELM-RON-PCR-EAVES": QELM-RON-LV, back mark 25, edge
//   distances 10 and 12, bolts 12, short cut-back 4.
// - Lower end as request 1 at x 3500: the across-rail cleat from (3551, 274.6) to (3551, 238.6) at z 4532.5, at
//   x 3515 one hole group in the strut (100000) and one in the rail (110), and the rail's shop hole at 3485,
//   "Bottomboltgrade".
// - Upper end: the points aligned to the eaves beam (100 / 2 + 52.5 - 60: y 42.5) at the level 5885. The
//   pair's first cleat stands the back mark past points 0/1 with its 40 flat leg back over them, the second the
//   back mark short of points 2/3 with its leg forward over them: at one x (width 0) the two legs would fill
//   x -15..25 and -25..15 together. The points are set apart about their middle to 2 x 25 + 50 (the strut's
//   width) = 100: x -50 and 50. The pair from (-50 + 25, 42.5 - 10) to (-25, 42.5 + 12) and from (50 - 25, 42.5 +
//   10) to (25, 42.5 - 12), "LI", "UN", "HI": back to back, heels on the strut's faces (x 3475 and 3525), flat
//   legs outward (x 3435..3475 and 3525..3565).
// - Strut from the eaves beam's underside to the rail's top face on the sheeting line, cut back 4 at the top.
// - Strut to the pair (12, length 50, "8.8XOX", factory: 100000 and "FACTORY_FIT"): the settings give no flange
//   edge distance or back mark, so each bolt stands at the corner of its cleat's box on its line: the first
//   cleat's far end (3475, 258.6, 5885), the second's start (3525, 256.6, 5885); the strut alone (joined).
// - Connection holes of the upper end, twice (non-standard side P0/P1 at x -50, then standard P2/P3 at 50): the
//   points of each side coincide, so each call makes one group in the strut (100000) and one in the eaves beam
//   (110), at (3450, 246.6, 5885) and (3550, 246.6, 5885), each through one flat leg, "topboltgrade"; no rail
//   bolting under an eaves beam.
TEST_F(CladdingMacros, TopAndBottomMacroUnderAnEavesBeam) {
  run(2, "cladding_topbottom.json");
  const hostsim::Part* strut = answered_with_one_strut();
  ASSERT_NE(strut, nullptr);
  const hostsim::Part& s = *strut;
  // The face-level line through the eaves beam.
  e2e::expect_pierced(*after, 1020, {3500, 256.6, 7500}, {3500, 256.6, 3500},
                      {{3500, 256.6, 6115}, {3500, 256.6, 6113.2}, {3500, 256.6, 5886.8}, {3500, 256.6, 5885}});
  EXPECT_EQ(s.profile, "QELM-RON-FN205XP6");
  ExpectPoints(s, V(3500, kSheetingY, 5885), V(3500, kSheetingY, 4532.5));
  EXPECT_EQ(s.pos.dx1, 4.0);
  EXPECT_EQ(number(s.id, "FACING_DIRECTION"), 1);
  EXPECT_EQ(number(s.id, kSheetingName), 0.0);
  EXPECT_EQ(r.text_attribute(s.id, "FACTORY_FIT"), "Factory Assembled");
  const auto cleats = named("CLEAT");
  ASSERT_EQ(cleats.size(), 3u);
  EXPECT_EQ(cleats[0]->profile, "QELM-RON-FN205XP5A");
  ExpectPoints(*cleats[0], V(3551, 274.6, 4532.5), V(3551, 238.6, 4532.5));
  // The pair's first cleat is made first.
  const bool inOrder = cleats[1]->id < cleats[2]->id;
  const hostsim::Part& first = *cleats[inOrder ? 1 : 2];
  const hostsim::Part& second = *cleats[inOrder ? 2 : 1];
  e2e::expect_member(first, "QELM-RON-LV", "CLEAT", {3475, 236.6, 5885}, {3475, 258.6, 5885}, kLI, kUN, kDepthHI);
  e2e::expect_member(second, "QELM-RON-LV", "CLEAT", {3525, 256.6, 5885}, {3525, 234.6, 5885}, kLI, kUN, kDepthHI);
  // Both cleats' flat legs against the eaves beam's underside (5885..5882.5), each 40 wide outward from its line
  // (x 3435..3475 and 3525..3565): clear of each other, each over its own bolt (x 3450 and 3550).
  e2e::expect_pierced(*after, first.id, {3300, 256.6, 5884}, {3700, 256.6, 5884},
                      {{3435, 256.6, 5884}, {3475, 256.6, 5884}});
  e2e::expect_pierced(*after, second.id, {3300, 256.6, 5884}, {3700, 256.6, 5884},
                      {{3525, 256.6, 5884}, {3565, 256.6, 5884}});
  for (const auto& c : {std::make_pair(&first, 3450.0), std::make_pair(&second, 3550.0)})
    e2e::expect_pierced(*after, c.first->id, {c.second, 256.6, 6000}, {c.second, 256.6, 5700},
                        {{c.second, 256.6, 5885}, {c.second, 256.6, 5882.5}});
  // Joined to the strut: the lower cleat, then the pair's second cleat (the first the holes are made for), the first.
  ASSERT_EQ(s.unions.size(), 3u);
  EXPECT_EQ(s.unions[0].first, cleats[0]->id);
  EXPECT_EQ(s.unions[1].first, second.id);
  EXPECT_EQ(s.unions[2].first, first.id);
  ASSERT_EQ(r.groups.size(), 9u);
  const auto groups = groups_at(V(3515, kGaugeY, 4532.5));
  ASSERT_EQ(groups.size(), 2u);
  for (const hostsim::BoltGroup* g : groups) {
    EXPECT_EQ(g->standard, "8.8HDG");
    EXPECT_EQ(g->parts, std::vector<int>{g->kind == 110 ? 1013 : s.id});
  }
  EXPECT_NE(groups[0]->kind, groups[1]->kind);
  const auto shop = groups_at(V(3485, kGaugeY, 4532.5));
  ASSERT_EQ(shop.size(), 1u);
  qz_test::expect_bolt_group(*shop[0], {100000, 12, 14, 120, {1013}, {V(3485, kGaugeY, 4532.5)}});
  qz_test::expect_bolt_group(*r.groups[3], {100000, 12, 14, 50, {s.id}, {V(3475, 258.6, 5885)}});
  qz_test::expect_bolt_group(*r.groups[4], {100000, 12, 14, 50, {s.id}, {V(3525, 256.6, 5885)}});
  for (int k = 3; k < 5; ++k) {
    EXPECT_EQ(r.groups[k]->standard, "8.8XOX");
    EXPECT_NEAR(std::fabs(r.groups[k]->axis.x), 1.0, kTol);
  }
  for (int k = 5; k < 9; ++k) {
    SCOPED_TRACE(k);
    const bool rail = k % 2 == 0;
    qz_test::expect_bolt_group(
        *r.groups[k],
        {rail ? 110 : 100000, 12, 14, 120, {rail ? 1020 : s.id}, {V(k < 7 ? 3450 : 3550, kEavesGaugeY, 5885)}});
    EXPECT_EQ(r.groups[k]->standard, "4.6XOX");
  }
}

// Request 2 with the smaller eaves beam QELM-RON-E17016, for which the firm's tables hold no side-rail row (sleeve
// or back marks): the worker answers 125054 before anything is made: status 2, result 0.
TEST_F(CladdingMacros, TopAndBottomMacroWithoutSideRailDataOfTheUpperMemberMakesNothing) {
  r = run_sample_request("cladding_topbottom.json", 2,
                         [](hostsim::Model* m) { m->part(1020)->profile = "QELM-RON-E17016"; });
  after = r.after.get();
  expect_clean(r);
  EXPECT_TRUE(r.saw("answered, result 0, made 0 objects")) << r.out;
  const std::vector<std::string> expected = {"message joint joint_msg_125054 1", "mcmd_run_macro 230000034 result 0"};
  EXPECT_EQ(after->messages(), expected);
  EXPECT_EQ(after->last_status(), 2);
  EXPECT_EQ(after->parts().size(), 4u);
}

// Macro 33 on testdata/models/cladding_column.json: column 1001 (UC203*203*46 at x 0, faces y +-101.6); rails
// QELM-RON-W20516 1011 (x -3000 to 0) and 1012 (0 to 3000) at z 1500, 1013 (-3000 to 3000) at z 3000, y 101.6 to
// 306.6. Sleeve joints 1201 (secondaries 1011, 1012) and 1202 (1013) made the cleats 1101 (under the lower rails'
// webs, z 1522.9 to 1530.9) and 1102 (z 3022.9 to 3030.9), each with four hole groups (100000, the cleat alone) at
// x -40/40, y 226.6/256.6.
//
// Worked out:
// - Levels: 1011 and 1012 share their origins' height: one pair; 1013 alone: 2 levels, one connection. The lower
//   pair holds the two rail ids; its four holes are the cleat's (the rails hold none), the upper level's likewise.
// - Plane at the cleat: the cleat's x and origin agree in y and z, so the origin is the cleat's middle on rail
//   1011's axis (global (0, 204.1, 1500)) and y runs along the cleat's y (global +y); z toward the upper holes:
//   the global axes moved. The holes sort to P1 (-40, 52.5), P3 (40, 52.5); the pair stays 1011, 1012 (1011 ends
//   at the smaller x).
// - Levels through P1 and P3: upward, 1011's web leaves at 1532.5 above the cleat's top 1530.9: the lower end at
//   the rail (flag 1); downward, 1013's web leaves at 3030.9, the cleat's underside 3022.9 lies lower: the upper
//   end at the cleat (flag 0). The firm's cleats take the members' faces: 1532.5 and 1013's underside 2967.5.
// - Settings at the column (cladding type 0, left/right 1 by default, both rails 23, no short/long facing): the
//   long direction, 2 = attached to the column, at both ends: "QELM-RON-COLUMN" for the deeper member (205) at
//   its 235 entry: QELM-RON-WL150, back mark 45, edge distances 20 and 25, bolt centres 80; no cut-back.
// - Column cleats at x = P3.x + 45 = 85 on the column's face y 101.6: lower from 1532.5 + 25 = 1557.5 up 80,
//   upper from 2967.5 - 20 = 2947.5 down 80, each line turned (left/right 1) to run upward; position (-20, 25,
//   "LI", "VO", "VO") on the turned lines: 20 below the lower point and 25 above the upper (1537.5 up to 1662.5,
//   2847.5 up to 2972.5, the upper cleat 5 past the upper rail's underside into its flange, which the check allows
//   by its rule). With left/right 0 the lines would run down from x -85 and the cleats stand mirrored. The settings'
//   WL150 does not span the column face to the rail (|102.5 - 150 + 102.5 - 21| > 1.01), so the profile becomes the
//   angle strut rule's L(205 - 21)*60*6 = L184*60*6.
// - Strut: QELM-RON-FN205XP6 from the upper face to the lower on the sheeting line 306.6 (the smaller of the
//   rails' largest y); sheeting to column 306.6 - 101.6 = 205; both cleats joined to it. The column position's
//   settings: "RE", "HI", "HI" with offset 79: drawn down, the box lies inside the sheeting line (y 206.6..306.6)
//   and 50 toward -x moved 79 back along +x (x 29..79), its web (x 77.4..79) against the 184 legs (x 79..85).
// - Column bolts per end (16 in 18, length 40, "boltgrade" 8.8XOX, site 110) at x = P3.x = 40 on the column's
//   face, through the column and the strut (the cleat is joined): lower 1557.5 to 1637.5 and back, upper 2867.5 to
//   2947.5 and back.
class CladdingColumn : public CladdingMacros {
 protected:
  void SetUp() override {
    JointRunTest::SetUp();
    run(1, "cladding_column.json");
  }
  void run_variant(const std::function<void(hostsim::Model*)>& edit) {
    r = run_sample_request("cladding_column.json", 1, edit);
    after = r.after.get();
    out = r.out;
    err = r.err;
    status = r.status;
    ASSERT_NE(r.joint, nullptr) << out << err;
  }
};

TEST_F(CladdingColumn, OneConnectionAtTheColumnCleatsOfTheTwoLevels) {
  const hostsim::Part* strut = answered_with_one_strut();
  ASSERT_NE(strut, nullptr);
  const hostsim::Part& s = *strut;
  EXPECT_EQ(s.profile, "QELM-RON-FN205XP6");
  ExpectPoints(s, V(0, kSheetingY, 2967.5), V(0, kSheetingY, 1532.5));
  EXPECT_EQ(s.material, "S350GD");
  EXPECT_EQ(s.assembly_prefix, "HC");
  EXPECT_EQ(s.part_prefix, "HS");
  EXPECT_EQ(number(s.id, "FACING_DIRECTION"), 1);
  EXPECT_NEAR(number(s.id, kSheetingName), 205.0, 1e-9);
  EXPECT_EQ(s.pos.in_plane, kRE);
  EXPECT_EQ(s.pos.dlz, 79.0);
  // Between the cleats a line along x at y 250 meets the strut's web alone; beside each cleat it runs on from the
  // web through the joined 184 leg it touches; a line across the rails inside the web spans the strut's depth.
  e2e::expect_pierced(*after, s.id, {-300, 250, 2200}, {300, 250, 2200}, {{77.4, 250, 2200}, {79, 250, 2200}});
  for (const double z : {1600.0, 2900.0})
    e2e::expect_pierced(*after, s.id, {-300, 250, z}, {300, 250, z}, {{77.4, 250, z}, {85, 250, z}});
  e2e::expect_pierced(*after, s.id, {78, 400, 2200}, {78, 100, 2200}, {{78, 306.6, 2200}, {78, 206.6, 2200}});
  const auto cleats = named("CLEAT");
  ASSERT_EQ(cleats.size(), 2u);
  ExpectPoints(*cleats[0], V(85, 101.6, 1557.5), V(85, 101.6, 1637.5));
  ExpectPoints(*cleats[1], V(85, 101.6, 2867.5), V(85, 101.6, 2947.5));
  for (const hostsim::Part* c : cleats) {
    EXPECT_EQ(c->profile, "L184*60*6");
    EXPECT_EQ(c->pos.in_plane, kLI);
    EXPECT_EQ(c->pos.rotation, 0);
    EXPECT_EQ(c->pos.depth, kDepthVO);
    EXPECT_EQ(c->pos.dx1, -20.0);
    EXPECT_EQ(c->pos.dx2, 25.0);
  }
  // The cleats' solids. Each line runs up the cleat plane's z (global +z), so the upright frame's y is z × the
  // plane's y = -x and its z is -y; "VO" turns the section's y onto +y and its z onto -x. "LI" sets the box 92
  // toward +y and depth "VO" 30 toward -x: the heel on the line (85, 101.6), the 184 leg standing out from the
  // column's face toward the strut (x 79..85, y 101.6..285.6), the 60 leg flat on the face (y 101.6..107.6) from
  // x 85 back to 25, over the column bolts at x 40; each 125 long (dx1 -20, dx2 25).
  for (const double z0 : {1557.5, 2867.5}) {
    const hostsim::Part& c = *cleats[z0 < 2000 ? 0 : 1];
    const double z = z0 + 40;
    e2e::expect_pierced(*after, c.id, {82, 300, z}, {82, -300, z}, {{82, 285.6, z}, {82, 101.6, z}});
    e2e::expect_pierced(*after, c.id, {60, 300, z}, {60, -300, z}, {{60, 107.6, z}, {60, 101.6, z}});
    e2e::expect_pierced(*after, c.id, {0, 200, z}, {300, 200, z}, {{79, 200, z}, {85, 200, z}});
    e2e::expect_pierced(*after, c.id, {82, 200, z0 - 100}, {82, 200, z0 + 200},
                        {{82, 200, z0 - 20}, {82, 200, z0 + 105}});
    // The column bolts' axis (x 40) passes through the flat leg and then the column's flange.
    e2e::expect_pierced(*after, c.id, {40, 300, z0}, {40, -300, z0}, {{40, 107.6, z0}, {40, 101.6, z0}});
  }
  ASSERT_EQ(s.unions.size(), 2u);
  EXPECT_EQ(s.unions[0].first, cleats[0]->id);
  EXPECT_EQ(s.unions[1].first, cleats[1]->id);
  // Two groups per end, opposite ways on one line.
  ASSERT_EQ(r.groups.size(), 4u);
  const double ends[4][2] = {{1557.5, 1637.5}, {1637.5, 1557.5}, {2867.5, 2947.5}, {2947.5, 2867.5}};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const hostsim::BoltGroup& g = *r.groups[k];
    qz_test::expect_bolt_group(g, {110, 16.0, 18.0, 40.0, {1001, s.id}, {V(40, 101.6, ends[k][0])}});
    EXPECT_EQ(g.standard, "8.8XOX");
    EXPECT_NEAR(g.frame[1].z - g.frame[0].z, ends[k][1] > ends[k][0] ? 1000 : -1000, 1e-6);
  }
  // The sleeve joints' cleats and holes stay as they were.
  for (const int hole : {1111, 1112, 1113, 1114, 1121, 1122, 1123, 1124})
    EXPECT_EQ(after->bolt_groups().at(hole).kind, 100000) << hole;
}

// "leftright" 0: the cleats and bolts go to the P1 side and the lines are not turned. Worked out:
// - Cleats at x = P1.x - 45 = -85 on the face y 101.6: lower from 1532.5 + 25 + 80 = 1637.5 down to 1557.5, upper
//   from 2967.5 - 20 = 2947.5 down to 2867.5; the same codes and profile as above.
// - Down the cleat plane's z the upright frame's y is +x and its z -y; "VO" turns the section's y onto +y and its
//   z onto +x; "LI" sets the box 92 toward +y and depth "VO" 30 toward +x: the cleat above mirrored, the heel on
//   (-85, 101.6), the 184 leg out from the face (x -85..-79, y 101.6..285.6), the 60 leg on the face from x -85 to
//   -25 over the column bolts, which stand at x = P1.x = -40 (left/right 0 with a standard bolt pair).
TEST_F(CladdingColumn, TheOtherSideStandsTheCleatsMirrored) {
  run_variant([](hostsim::Model* m) { m->requests()[0].attributes["leftright"] = hostsim::AttrValue::of_int(0); });
  const hostsim::Part* strut = answered_with_one_strut();
  ASSERT_NE(strut, nullptr);
  EXPECT_EQ(number(strut->id, "FACING_DIRECTION"), 0);
  const auto cleats = named("CLEAT");
  ASSERT_EQ(cleats.size(), 2u);
  ExpectPoints(*cleats[0], V(-85, 101.6, 1637.5), V(-85, 101.6, 1557.5));
  ExpectPoints(*cleats[1], V(-85, 101.6, 2947.5), V(-85, 101.6, 2867.5));
  for (const double z0 : {1557.5, 2867.5}) {
    const hostsim::Part& c = *cleats[z0 < 2000 ? 0 : 1];
    EXPECT_EQ(c.profile, "L184*60*6");
    const double z = z0 + 40;
    e2e::expect_pierced(*after, c.id, {-82, 300, z}, {-82, -300, z}, {{-82, 285.6, z}, {-82, 101.6, z}});
    e2e::expect_pierced(*after, c.id, {-300, 200, z}, {0, 200, z}, {{-85, 200, z}, {-79, 200, z}});
    e2e::expect_pierced(*after, c.id, {-40, 300, z0}, {-40, -300, z0}, {{-40, 107.6, z0}, {-40, 101.6, z0}});
    // 125 long: from 25 below the lower point to 20 above the upper.
    e2e::expect_pierced(*after, c.id, {-82, 200, z0 - 100}, {-82, 200, z0 + 200},
                        {{-82, 200, z0 - 25}, {-82, 200, z0 + 100}});
  }
  ASSERT_EQ(r.groups.size(), 4u);
  const double ends[4] = {1557.5, 1637.5, 2867.5, 2947.5};
  for (int k = 0; k < 4; ++k)
    qz_test::expect_bolt_group(*r.groups[k], {110, 16.0, 18.0, 40.0, {1001, strut->id}, {V(-40, 101.6, ends[k])}});
}

// The upper level an eaves beam: sleeve joint 1202, its cleat 1102 and holes removed, and 1013 made the eaves
// beam QELM-RON-E23018 upright at (y 256.6, z 4500) from x -3000 to 3000 (as in the top-and-bottom model: web on
// the sheeting line, underside 4385). Worked out:
// - Levels: 1011/1012, then 1020; the lower level's cleat and holes as above; the upper level is an eaves beam,
//   so its points are the lower ones copied up to the eaves beam's origin along the column (z 4500), and its
//   missing cleat is no 125052.
// - Strut end levels through P1/P5 and P3/P7 (x -40 and 40, y 256.6): the lower end as above, 1532.5 (flag 1);
//   the upper end through the eaves beam alone: four points, the fourth, its underside 4385 (flag 1).
// - At the column the lower end stays column-attached (L184*60*6 and its two column-bolt groups as above); the
//   eaves beam (short) takes the special PCR pair "QELM-RON-PCR-EAVES" (QELM-RON-LV, back mark 25, edge
//   distances 10 and 12). Its points aligned to the eaves beam move to y 100 / 2 + 52.5 - 60 = 42.5 (global 246.6,
//   60 from the bottom flange's back edge); the pair at 4385 from (P1.x + 25, 32.5) to (P1.x + 25, 54.5) and from
//   (P2.x - 25, 52.5) to (P2.x - 25, 30.5): x -15 and 15.
// - Strut from 4385 to 1532.5 on the sheeting line, in-plane "RE" by the column settings; the upper cut-back of a
//   column run's short end: no "TopStrutVertOffset", the eaves beam deeper than 205: 30.
// - Strut to the pair: bolts (12, 50, "8.8XOX", factory 100000) at the first cleat's far end (-15, 258.6, 4385) and
//   the second's start (15, 256.6, 4385), the strut alone. Upper connection holes, twice: the non-standard side
//   (P4, P5 at x -40) then the standard (P6, P7 at x 40), the points of each pair coinciding: one group in the strut
//   (100000) and one in the eaves beam (110) at each (y 246.6), "boltgrade"; no column bolts at the upper end.
TEST_F(CladdingColumn, AnEavesBeamAboveTakesTheCopiedPointsAndTheCleatPair) {
  run_variant([](hostsim::Model* m) {
    hostsim::Part* e = m->part(1013);
    e->profile = "QELM-RON-E23018";
    e->points = {V(-3000, 256.6, 4500), V(3000, 256.6, 4500)};
    e->pos.rotation = kOB;
    for (const int id : {1202, 1102, 1121, 1122, 1123, 1124}) m->remove_object(id);
  });
  const hostsim::Part* strut = answered_with_one_strut();
  ASSERT_NE(strut, nullptr);
  const hostsim::Part& s = *strut;
  ExpectPoints(s, V(0, kSheetingY, 4385), V(0, kSheetingY, 1532.5));
  EXPECT_EQ(s.pos.in_plane, kRE);
  EXPECT_EQ(s.pos.dx1, 30.0);
  EXPECT_NEAR(number(s.id, kSheetingName), 205.0, 1e-9);
  EXPECT_EQ(r.text_attribute(s.id, "FACTORY_FIT"), "Factory Assembled");
  const auto cleats = named("CLEAT");
  ASSERT_EQ(cleats.size(), 3u);
  EXPECT_EQ(cleats[0]->profile, "L184*60*6");
  ExpectPoints(*cleats[0], V(85, 101.6, 1557.5), V(85, 101.6, 1637.5));
  e2e::expect_member(*cleats[1], "QELM-RON-LV", "CLEAT", {-15, 236.6, 4385}, {-15, 258.6, 4385}, kLI, kUN, kDepthHI);
  e2e::expect_member(*cleats[2], "QELM-RON-LV", "CLEAT", {15, 256.6, 4385}, {15, 234.6, 4385}, kLI, kUN, kDepthHI);
  ASSERT_EQ(r.groups.size(), 8u);
  const double ends[2][2] = {{1557.5, 1637.5}, {1637.5, 1557.5}};
  for (int k = 0; k < 2; ++k) {
    qz_test::expect_bolt_group(*r.groups[k], {110, 16.0, 18.0, 40.0, {1001, s.id}, {V(40, 101.6, ends[k][0])}});
    EXPECT_NEAR(r.groups[k]->frame[1].z - r.groups[k]->frame[0].z, ends[k][1] > ends[k][0] ? 1000 : -1000, 1e-6);
  }
  qz_test::expect_bolt_group(*r.groups[2], {100000, 12, 14, 50, {s.id}, {V(-15, 258.6, 4385)}});
  qz_test::expect_bolt_group(*r.groups[3], {100000, 12, 14, 50, {s.id}, {V(15, 256.6, 4385)}});
  for (int k = 4; k < 8; ++k) {
    SCOPED_TRACE(k);
    const bool rail = k % 2 == 1;
    qz_test::expect_bolt_group(
        *r.groups[k],
        {rail ? 110 : 100000, 12, 14, 120, {rail ? 1013 : s.id}, {V(k < 6 ? -40 : 40, kEavesGaugeY, 4385)}});
    EXPECT_EQ(r.groups[k]->standard, "8.8XOX");
  }
}

// Only the two rails of one level in input 2: one level at the column, message 125059 without a status, result 0,
// nothing made.
TEST_F(CladdingColumn, OneLevelIsRefusedWithoutAStatus) {
  run_variant([](hostsim::Model* m) { m->requests()[0].inputs[1].items = {1011, 1012}; });
  EXPECT_EQ(status, 0) << out << err;
  EXPECT_TRUE(r.saw("answered, result 0, made 0 objects")) << out;
  const std::vector<std::string> expected = {"message joint joint_msg_125059 1"};
  EXPECT_EQ(r.joint_messages(), expected);
  EXPECT_EQ(after->last_status(), 0);
}

// Without sleeve joint 1201 the lower level has no cleat and its rails no holes: 125051 from the search, 125052
// for the level, which goes on to the cleat plane, which has no hole point: 125051, result 0, nothing made.
TEST_F(CladdingColumn, ALevelWithoutItsColumnCleatStopsAtTheCleatPlane) {
  run_variant([](hostsim::Model* m) { DropJointKeepingWhatItMade(m, 1201); });
  EXPECT_EQ(status, 0) << out << err;
  EXPECT_TRUE(r.saw("answered, result 0, made 0 objects")) << out;
  const std::vector<std::string> expected = {"message joint joint_msg_125051 1", "message joint joint_msg_125052 1",
                                             "message joint joint_msg_125051 1"};
  EXPECT_EQ(r.joint_messages(), expected);
  EXPECT_EQ(after->last_status(), 2);
}

// Without sleeve joint 1202, but with the upper cleat's four holes through rail 1013 as well: the upper level's
// holes come from the rail, its cleat is 0: 125052, and the level goes on; the strut end levels then find no
// upper cleat to pierce: 125053, result 0, nothing made.
TEST_F(CladdingColumn, AnUpperLevelWithoutItsCleatGoesOnToTheLevels) {
  run_variant([](hostsim::Model* m) {
    DropJointKeepingWhatItMade(m, 1202);
    for (const int hole : {1121, 1122, 1123, 1124}) m->bolt_group(hole)->parts = {1102, 1013};
  });
  EXPECT_EQ(status, 0) << out << err;
  EXPECT_TRUE(r.saw("answered, result 0, made 0 objects")) << out;
  const std::vector<std::string> expected = {"message joint joint_msg_125052 1", "message joint joint_msg_125053 1"};
  EXPECT_EQ(r.joint_messages(), expected);
  EXPECT_EQ(after->last_status(), 2);
}

}  // namespace cladding_macros_e2e_test

namespace cladding_macros_e2e_test {

// A part picked twice, refused before anything is made by each cladding macro with the message of its own check
// of what is picked, and the cause on standard error, "macro <number>: <cause>: nothing is made", which hostsim
// shows before the message:
// - macro 31 (request 2 of the bay): a part given as both columns, as a column and a rail, or as two rails, shows
//   what members the bay cannot take show, 101153, and fails. Before, column 1001 given as both made 22 objects,
//   4 of its rail bolts 15 to 60 mm off the rails; rail 1011 given twice connected nothing and ended done; rail
//   1012 given twice was dropped by the ordering but counted as a fourth rail, whose tie-wire bolts ("Wire" 3)
//   the third pair then made on the top rail;
// - macro 34 (request 1 of the top-and-bottom model): rail 1012 given as both members shows what members that
//   cannot be used show, 101153, and fails. Before, it was ordered once and connected to itself: done, with the
//   upper end's bolt 15 mm off the rail;
// - macro 33 (the column model): the column given as a rail too shows what rails of too few levels show, 125059,
//   without a status. Before, with the column drawn from its top down, it was ordered above the rails: the
//   levels below were connected (9 objects), then its own level had no cleat (125052, 125051), failed. A rail
//   given twice counts once, and where that leaves one level (1013 twice) 125059 stays, its cause now named.
class CladdingPicks : public e2e::JointRunTest {
 protected:
  CladdingPicks() : JointRunTest(0) {}
};

TEST_F(CladdingPicks, APartPickedTwiceIsRefusedBeforeAnythingIsMade) {
  using Edit = std::function<void(hostsim::Model*)>;
  auto items = [](size_t input, std::vector<int> ids) {
    return Edit([input, ids](hostsim::Model* m) { m->requests()[0].inputs.at(input).items = ids; });
  };
  const struct {
    const char* model;
    size_t request;
    Edit edit;
    int message;
    int status;
    const char* cause;
  } cases[] = {
      {"cladding_bay.json", 2, items(1, {1001}), 101153, 2,
       "macro 230000031: 1001 is picked twice, as the first column and as the second column"},
      {"cladding_bay.json", 2, items(2, {1011, 1012, 1002}), 101153, 2,
       "macro 230000031: 1002 is picked twice, as the second column and as rail 3"},
      {"cladding_bay.json", 2, items(2, {1011, 1011}), 101153, 2,
       "macro 230000031: 1011 is picked twice, as rail 1 and as rail 2"},
      {"cladding_bay.json", 2,
       [](hostsim::Model* m) {
         m->requests()[0].inputs.at(2).items = {1011, 1012, 1012, 1013};
         m->requests()[0].attributes["Wire"] = Text("3");
       },
       101153, 2, "macro 230000031: 1012 is picked twice, as rail 2 and as rail 3"},
      {"cladding_topbottom.json", 1, items(1, {1012}), 101153, 2,
       "macro 230000034: 1012 is picked twice, as the first member and as the second member"},
      {"cladding_column.json", 1,
       [](hostsim::Model* m) {
         m->requests()[0].inputs.at(1).items = {1011, 1012, 1013, 1001};
         std::swap(m->part(1001)->points[0], m->part(1001)->points[1]);
       },
       125059, 0, "macro 230000033: 1001 is picked twice, as the column and as one of the rails"},
      {"cladding_column.json", 1, items(1, {1013, 1013}), 125059, 0,
       "macro 230000033: 1013 is picked twice, as rail 1 and as rail 2, and counts once: the rails picked give 1 "
       "level on the column, too few to connect"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cause);
    const e2e::JointRun r = run_sample_request(c.model, c.request, c.edit);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    ASSERT_NE(r.joint, nullptr) << r.out;
    EXPECT_TRUE(r.joint->created.empty());
    EXPECT_TRUE(r.saw("answered, result 0, made 0 objects")) << r.out;
    EXPECT_EQ(r.joint_messages(),
              std::vector<std::string>{"message joint joint_msg_" + std::to_string(c.message) + " 1"});
    EXPECT_EQ(r.after->last_status(), c.status);
    const size_t cause = r.out.find("--- process errors ---\n" + std::string(c.cause) + ": nothing is made\n");
    EXPECT_NE(cause, std::string::npos) << r.out;
    EXPECT_LT(cause, r.out.find("answered, result 0")) << r.out;
  }
}

// Rail 1013 picked twice among the rails of two levels counts once, as the ordering drops the repeat: the
// connection of the sample, with no cause and no message.
TEST_F(CladdingColumn, ARailPickedTwiceAmongTwoLevelsCountsOnce) {
  run_variant([](hostsim::Model* m) { m->requests()[0].inputs[1].items = {1011, 1012, 1013, 1013}; });
  const hostsim::Part* strut = answered_with_one_strut();
  ASSERT_NE(strut, nullptr);
  ExpectPoints(*strut, V(0, kSheetingY, 2967.5), V(0, kSheetingY, 1532.5));
  EXPECT_EQ(named("CLEAT").size(), 2u);
  EXPECT_EQ(r.groups.size(), 4u);
  EXPECT_EQ(out.find("--- process errors ---"), std::string::npos) << out;
}

}  // namespace cladding_macros_e2e_test
