// The web cleat joint (prefix 23, joint 109) end to end: hostsim runs it on the sample model
// testdata/models/web_cleat.json with the shipped process, and the model after the run is compared with values
// worked out by hand from the joint's rules and the sample table testdata/web_cleat_profdb/cr/Zsleeve.dat.
//
// The geometry. Primary 1001, an IPE300 along global y at x = 0 with its axis at z = 3000 and its web upright
// (b 150, c 7.1: the web's faces at x -3.55 and +3.55). ZL200 secondaries (h 200, thickness 2.0) along global x
// with their axis at z 3000 meet the web: 1011 from x -4000 and 1012 from +4000, both at y 2000. Their
// "Zsleeve.dat" row: bolts 12 (column 5), 70 between the two bolts of a side (column 10), no leg length or bolt
// distance of its own (columns 13, 14 = 0: 160 and 130), cleat dimensions 280 and 60 (columns 17, 19), the
// largest cutback 60 (column 20). So the cleat "ZLGJCK110*60*3" ((280 - 60) / 2 and 60): each leg stands 110
// high against its web, centred on the secondary's axis, and carries the bolts at +35 and -35 across (z 3035 and
// 2965) 20 inside its edges; the computed cutback (150 - 7.1) x 0.5 + 5 = 76.45 limited to 60 (the console
// line), legs 160 along the secondary and 60 along the primary's face. The same ZL200 on a UB406*178*54 (1003
// at x 20000, web 7.7: its near face at x 19996.15; cutback (177.7 - 7.7) x 0.5 + 5 = 90, limited to 60).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tests/purlin_cleat_runs.h"

namespace web_cleat_e2e_test {
using namespace purlin_test;

constexpr int kPrimary = 1001, kLeft = 1011, kRight = 1012, kZj300 = 1013, kZj2999 = 1014, kSkew = 1015,
              kNotZ = 1016, kNoRow = 1017, kOtherPrimary = 1002, kNearBolt = 1018, kExistingGroup = 1100,
              kUb406 = 1003, kOnUb406 = 1019, kUb305 = 1004, kZj300OnUb305 = 1020;
constexpr double kTol = 1e-6;

std::vector<const hostsim::Part*> Cleats(const CaseRun& r) {
  std::vector<const hostsim::Part*> c;
  for (int id : r.MadeParts())
    if (r.after().part(id)->name == "CLEAT") c.push_back(r.after().part(id));
  return c;
}

void Dump(const CaseRun& r) {
  for (int id : r.MadeParts()) {
    const hostsim::Part& p = *r.after().part(id);
    std::printf("part %d %s %s", id, p.name.c_str(), p.profile.c_str());
    for (auto& q : p.points) std::printf(" (%.2f %.2f %.2f)", q.x, q.y, q.z);
    std::printf(" unions %zu\n", p.unions.size());
  }
  for (const hostsim::BoltGroup* g : r.MadeGroups()) {
    std::printf("group %d %s d%.0f L%.1f k%d", g->id, g->standard.c_str(), g->diameter, g->length, g->kind);
    for (auto& q : g->positions) std::printf(" (%.2f %.2f %.2f)", q.x, q.y, q.z);
    for (int p : g->parts) std::printf(" %d:%d", p, ShaftHits(r.after(), *g, p));
    std::printf("\n");
  }
  std::printf("%s\n", r.out().c_str());
}

// One ZL200 from x -4000: its start lies away from the primary, so the joint is at its end; the cut line 35
// above its axis meets the web's near face at x -3.55: P0 there on the axis. The secondary is fitted 60 back
// from the face (x -63.55). Two legs of "ZLGJCK110*60*3" from the corner C on the secondary's web face (y 1999):
// 160 back along the secondary and 60 along the primary's face; the two temporary mitre plates are gone and leg
// 1 is united into leg 2. Bolts (4.6XOX 12, hole 14, length 200, group 99, single bolts): through the secondary
// and leg 2 at 130 from the face (x -133.55), through the primary and leg 2 at 30 along the face (y 1969),
// the upper offset first: +35 along the cleat plane's z, which points down (x runs back along the secondary,
// y across it), so z 2965, then 3035. Every bolt passes through both parts it lists (leg 1 is part of leg 2).
// On the UB406 the same, measured from its web's near face at x 19996.15.
TEST(WebCleatJoint109, OneZlSecondaryGetsItsMitredCleatFittingAndBolts) {
  const struct {
    const char* what;
    int primary, secondary;
    double face;  // the x of the web's near face
  } cases[] = {{"IPE300", kPrimary, kLeft, -3.55}, {"UB406*178*54", kUb406, kOnUb406, 19996.15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CaseRun r;
    r.Go("web_cleat.json", {{109, {c.secondary}, {}, c.primary}});
    if (::testing::Test::HasFailure()) Dump(r);
    EXPECT_EQ(r.Results(), std::vector<int>{1});
    EXPECT_TRUE(r.Messages().empty());
    EXPECT_NE(r.out().find("Secondary cutback exceeds manufacturers recommendations \n"), std::string::npos);
    const auto& fits = r.after().part(c.secondary)->plane_cuts;
    ASSERT_EQ(fits.size(), 1u);
    EXPECT_NEAR(fits[0].p[0].x, c.face - 60, kTol);

    const std::vector<const hostsim::Part*> cleats = Cleats(r);
    ASSERT_EQ(cleats.size(), 2u) << "two legs, no mitre plate left";
    EXPECT_EQ(r.MadeParts().size(), 2u);
    const hostsim::Part& leg1 = *cleats[0];
    const hostsim::Part& leg2 = *cleats[1];
    EXPECT_EQ(leg1.profile, "ZLGJCK110*60*3");
    EXPECT_EQ(leg2.profile, "ZLGJCK110*60*3");
    ASSERT_EQ(leg2.unions.size(), 1u);
    EXPECT_EQ(leg2.unions[0].first, leg1.id);
    ASSERT_EQ(leg1.points.size(), 2u);
    ASSERT_EQ(leg2.points.size(), 2u);
    EXPECT_NEAR(leg1.points[0].x, c.face, kTol);
    EXPECT_NEAR(leg1.points[0].y, 1999.0, 1e-9);
    EXPECT_NEAR(leg1.points[1].x, c.face - 160, kTol);
    EXPECT_NEAR(leg2.points[1].y, 1939.0, 1e-9);
    EXPECT_NEAR(leg2.points[1].x, c.face, kTol);

    std::string groups;
    for (const hostsim::BoltGroup* g : r.MadeGroups()) {
      EXPECT_EQ(g->standard, "4.6XOX");
      EXPECT_EQ(g->diameter, 12.0);
      EXPECT_EQ(g->hole, 14.0);
      EXPECT_NEAR(g->length, 200.0, kTol);
      ASSERT_EQ(g->positions.size(), 1u);
      char line[96];
      std::snprintf(line, sizeof line, "%.2f %.2f %.2f %d %d\n", g->positions[0].x, g->positions[0].y,
                    g->positions[0].z, g->parts.at(0), g->parts.at(1));
      groups += line;
      for (int part : g->parts) EXPECT_EQ(ShaftHits(r.after(), *g, part), 1) << g->id << " part " << part;
    }
    char expected[256];
    const int l2 = leg2.id;
    std::snprintf(expected, sizeof expected,
                  "%.2f 1999.00 2965.00 %d %d\n%.2f 1999.00 3035.00 %d %d\n%.2f 1969.00 2965.00 %d %d\n"
                  "%.2f 1969.00 3035.00 %d %d\n",
                  c.face - 130, c.secondary, l2, c.face - 130, c.secondary, l2, c.face, c.primary, l2, c.face,
                  c.primary, l2);
    EXPECT_EQ(groups, expected);
  }
}

// The mitre: the cleat plane's x runs along global -x, its y along global +y, its z down; the mitre plane stands
// up through C at 45 degrees between leg 1 (back along the secondary) and leg 2 (along the primary's face). Along
// it, from C into the corner, T = (x - y) / sqrt 2 of the cleat plane = global (-1, -1, 0) / sqrt 2; across it,
// toward leg 1's side, N = (x + y) / sqrt 2 = global (-1, 1, 0) / sqrt 2. Each leg is cut with a PL60*40 drawn down
// the mitre line from C + (0, 0, -100) to C + (0, 0, 100) (global z 3100 to 2900), "RE", rotation "VO" + 45:
// "RE" lays its 60 width from the line, "VO" (leg 1) its 40 thickness on one side, "HI" (leg 2) on the other, and
// the 45 turns both about the line onto the mitre plane. So leg 1 loses T 0..60, N -40..0 (leg 2's side) and leg 2
// loses T 0..60, N 0..40 (leg 1's side): the two plates lie flush on the mitre plane, one either side.
TEST(WebCleatJoint109, TheTwoMitrePlatesLieFlushOnEitherSideOfTheMitrePlane) {
  const double r2 = 1 / std::sqrt(2.0);
  const hostsim::Vec along(-r2, -r2, 0), across(-r2, r2, 0);
  const struct {
    const char* what;
    int primary, secondary;
    double face;
  } cases[] = {{"IPE300", kPrimary, kLeft, -3.55}, {"UB406*178*54", kUb406, kOnUb406, 19996.15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CaseRun r;
    r.Go("web_cleat.json", {{109, {c.secondary}, {}, c.primary}});
    EXPECT_EQ(r.Results(), std::vector<int>{1});
    const std::vector<const hostsim::Part*> cleats = Cleats(r);
    ASSERT_EQ(cleats.size(), 2u);
    const hostsim::Vec C(c.face, 1999.0, 3000.0);
    const double nmin[2] = {-40, 0}, nmax[2] = {0, 40};
    for (int leg = 0; leg < 2; ++leg) {
      SCOPED_TRACE(leg + 1);
      ASSERT_EQ(cleats[leg]->cuts.size(), 1u);
      double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {-1e9, -1e9, -1e9};
      for (const hostsim::ConvexPiece& piece : cleats[leg]->cuts[0].second.pieces)
        for (const hostsim::Vec& v : hostsim::piece_vertices(piece)) {
          const double at[3] = {hostsim::dot(v - C, along), hostsim::dot(v - C, across), v.z};
          for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], at[k]);
            hi[k] = std::max(hi[k], at[k]);
          }
        }
      EXPECT_NEAR(lo[0], 0, 1e-6);
      EXPECT_NEAR(hi[0], 60, 1e-6);
      EXPECT_NEAR(lo[1], nmin[leg], 1e-6);
      EXPECT_NEAR(hi[1], nmax[leg], 1e-6);
      EXPECT_NEAR(lo[2], 2900, 1e-6);
      EXPECT_NEAR(hi[2], 3100, 1e-6);
    }
  }
}

// A second cleat on the other face of the same web (1012 from x +4000): its primary bolt rows come at the same
// place in the primary's system (y 1969 and z 2965 / 3035, the faces 7.1 apart in x, within 30.0), so the
// primary and the new leg 2 are added to the first cleat's groups and no new primary group is made; its
// secondary bolts are two new groups.
TEST(WebCleatJoint109, ACleatOnTheOtherFaceSharesThePrimaryBolts) {
  CaseRun r;
  r.Go("web_cleat.json", {{109, {kLeft}, {}}, {109, {kRight}, {}}});
  if (::testing::Test::HasFailure()) Dump(r);
  EXPECT_EQ(r.Results(), (std::vector<int>{1, 1}));
  const std::vector<const hostsim::Part*> cleats = Cleats(r);
  ASSERT_EQ(cleats.size(), 4u);
  const int firstLeg2 = cleats[1]->id, secondLeg2 = cleats[3]->id;
  int shared = 0, secondary = 0;
  for (const hostsim::BoltGroup* g : r.MadeGroups()) {
    if (g->parts.at(0) == kPrimary) {
      ++shared;
      EXPECT_EQ(g->parts, (std::vector<int>{kPrimary, firstLeg2, kPrimary, secondLeg2}));
    } else if (g->parts.at(0) == kRight) {
      ++secondary;
      EXPECT_EQ(g->parts.at(1), secondLeg2);
      EXPECT_NEAR(g->positions.at(0).x, 133.55, kTol);
    }
  }
  EXPECT_EQ(shared, 2);
  EXPECT_EQ(secondary, 2);
  EXPECT_EQ(r.MadeGroups().size(), 6u);
}

// A bolt of the primary near a new primary bolt but not within 2.0 (6 off along the primary, same height):
// that row gets no bolts; the other row, 70 higher, is clear of it and gets its group.
TEST(WebCleatJoint109, ABoltNearButNotAtTheNewBoltLeavesThatRowWithoutBolts) {
  CaseRun r;
  r.Go("web_cleat.json", {{109, {kNearBolt}, {}, kOtherPrimary}});
  if (::testing::Test::HasFailure()) Dump(r);
  EXPECT_EQ(r.Results(), std::vector<int>{1});
  int primaryRows = 0;
  for (const hostsim::BoltGroup* g : r.MadeGroups()) {
    if (g->parts.at(0) != kOtherPrimary) continue;
    ++primaryRows;
    EXPECT_NEAR(g->positions.at(0).z, 3035, kTol);
  }
  EXPECT_EQ(primaryRows, 1);
  EXPECT_EQ(r.after().bolt_groups().at(kExistingGroup).parts, std::vector<int>{kOtherPrimary});
}

// The cleat profile by the secondary: a ZJ 300 deep takes the plate "PLT280*4.0" (column 17); one 299.9 deep
// the legs "ZLGJCK110*60*3". Either carries the bolts it lists. Both rails run to the UB406, whose flanges
// (inner faces 190.4 above and below its axis) clear a rail 300 deep fitted 60 off its web.
TEST(WebCleatJoint109, ADeepZjTakesThePlateCleat) {
  const struct {
    int secondary;
    const char* profile;
  } cases[] = {{kZj300, "PLT280*4.0"}, {kZj2999, "ZLGJCK110*60*3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    CaseRun r;
    r.Go("web_cleat.json", {{109, {c.secondary}, {}, kUb406}});
    EXPECT_EQ(r.Results(), std::vector<int>{1});
    const std::vector<const hostsim::Part*> cleats = Cleats(r);
    ASSERT_EQ(cleats.size(), 2u);
    for (const hostsim::Part* leg : cleats) EXPECT_EQ(leg->profile, c.profile);
    for (const hostsim::BoltGroup* g : r.MadeGroups())
      for (int part : g->parts) EXPECT_EQ(ShaftHits(r.after(), *g, part), 1) << g->id << " part " << part;
  }
}

// A ZJ300 (300 deep) on a UB305*165*40 turned 0.3 degree in plan (1004 about (30000, 4000): web 6.0, flanges 10.2
// thick and 165 wide, 283 apart inside). The computed cutback (165 - 6.0) x 0.5 + 5 = 84.5 would clear the flange
// tips (79.5 from the web's face); limited to 60 (the console line), the rail's end stands inside them and its
// flanges run into the beam's from the end to the tips (which the check allows by where the joint fits it). The cut
// line meets the web's near face on the rail's axis (y 4000) at x 30000 - 3 / cos 0.3: the rail is fitted square
// to itself 60 further back, and every bolt passes through the parts it lists.
TEST(WebCleatJoint109, AZj300OnAUb305IsCutBackNoFurtherThanItsRowAllows) {
  CaseRun r;
  r.Go("web_cleat.json", {{109, {kZj300OnUb305}, {}, kUb305}});
  EXPECT_EQ(r.Results(), std::vector<int>{1});
  EXPECT_NE(r.out().find("Secondary cutback exceeds manufacturers recommendations"), std::string::npos) << r.out();
  const auto& cuts = r.after().part(kZj300OnUb305)->plane_cuts;
  ASSERT_EQ(cuts.size(), 1u);
  const double x = 30000 - 3 / std::cos(0.3 * M_PI / 180) - 60;
  for (const hostsim::Vec& q : cuts[0].p) EXPECT_NEAR(q.x, x, kTol);
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    for (int part : g->parts) EXPECT_EQ(ShaftHits(r.after(), *g, part), 1) << g->id << " part " << part;
}

// Refusals: a secondary that is not a ZL or ZJ (30051), one not square to the primary (30052), one whose
// profile has no "Zsleeve.dat" row (30053). Nothing is made.
TEST(WebCleatJoint109, RefusalsCreateNothing) {
  const struct {
    int secondary;
    int message;
  } cases[] = {{kNotZ, 30051}, {kSkew, 30052}, {kNoRow, 30053}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    CaseRun r;
    r.Go("web_cleat.json", {{109, {c.secondary}, {}}});
    EXPECT_EQ(r.Results(), std::vector<int>{0});
    EXPECT_EQ(r.Messages(), std::vector<int>{c.message});
    EXPECT_TRUE(r.MadeParts().empty());
    EXPECT_TRUE(r.MadeGroups().empty());
    EXPECT_TRUE(r.after().part(c.secondary)->plane_cuts.empty());
  }
}

// The sample model as it stands: every request it names answers 1 (the ZJ300 rails on the UB305s cut back 60,
// their row's largest cutback, short of the flange tips).
TEST(WebCleatSample, EveryRequestOfTheModelIsBuilt) {
  CaseRun r;
  r.GoAsIs("web_cleat.json");
  EXPECT_EQ(r.Results(), std::vector<int>(8, 1));
  EXPECT_TRUE(r.Messages().empty());
}

}  // namespace
