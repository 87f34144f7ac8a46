// The rafter cleat joints' stays end to end: hostsim runs joint 103 with stays asked (double at byte 376) on
// the sample model testdata/models/rafter_cleat.json, with the sample tables of testdata/rafter_cleat_profdb/cr
// ("Stay.dat": QELM-RON-XHK, stay number 12, tolerance 2, 0 across, end allowance 20, leg offset 20, kind 'S',
// the joint's bolt standard).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tests/purlin_cleat_runs.h"

namespace {
using namespace purlin_test;

constexpr int kButt0 = 1011, kButt1 = 1012;
constexpr double kTol = 1e-6;

void Dump(const CaseRun& r) {
  std::printf("%s\n", r.out().c_str());
  for (int id : r.MadeParts()) {
    const hostsim::Part& p = *r.after().part(id);
    std::printf("part %d %s %s", id, p.name.c_str(), p.profile.c_str());
    for (auto& q : p.points) std::printf(" (%.2f %.2f %.2f)", q.x, q.y, q.z);
    std::printf("\n");
  }
  for (const hostsim::BoltGroup* g : r.MadeGroups()) {
    std::printf("group %d d%.0f L%.1f k%d", g->id, g->diameter, g->length, g->kind);
    for (auto& q : g->positions) std::printf(" (%.2f %.2f %.2f)", q.x, q.y, q.z);
    for (int p : g->parts) std::printf(" %d", p);
    std::printf("\n");
  }
}

// A stay name that "Stay.dat" does not list: message 554 and the joint's result 0, while the cleat and its
// bolts made before the stays stay in the model (one cleat, the nine bolt groups of the butt pair); no
// landing, no stay.
TEST(RafterCleatStays103, AStayNotInTheStayTableGivesResultZero) {
  CaseRun r;
  r.Go("rafter_cleat.json", {{103, {kButt0, kButt1}, {D(376, 1.0), T(1444, "QELM-RON-NOSTAY")}}});
  if (::testing::Test::HasFailure()) Dump(r);
  EXPECT_EQ(r.Results(), std::vector<int>{0});
  EXPECT_EQ(r.Messages(), std::vector<int>{554});
  ASSERT_EQ(r.MadeParts().size(), 1u);
  EXPECT_EQ(r.after().part(r.MadeParts()[0])->name, "CLEAT");
  EXPECT_EQ(r.MadeGroups().size(), 9u);
}

// One stay, on side 1 (byte 376 = 2.0), under the butt pair; int 24 = 0 (the stay top at the row's value 13).
// The row: type 1, sub-type 1, reach (value 38) 450, value 13 = 50. The rafter IPE300 is not in "Zsleeve.dat"
// (the printed pitch is the row's value 12, 60) nor of type 16 or 18, so no stay cleat: a welded plate.
// Plate thicknesses: byte 392 unset becomes 10, so the stay plane lies at z = -62/2 + 10/2 - 0 = -26 (global
// y 2026), and the one-sided stay zeroes the sub-record's byte 392. Rise: depth 300 + gap 0 + value 13 50 = 350;
// run 450; theta = atan(350/450) = 37.874984 degrees. Legs: 40 - 20 = 20 and 20. Landing: sin and cos of that
// angle, 350/570.088 and 450/570.088, give 20 x (0.613941 + 0.789352) + 15 = 43.07 for both width and height,
// rounded (a type-1 row) to 45 and 45. The welded plate: 45 + 20 = 65 along and across (no flat-bar table:
// the width as asked). It lies on the rafter's bottom flange (z 2860.7 = 3000 - 150 + 10.7) against the web
// face at x = -3.55, up to z 2925.7.
// The stay (z = -31 - 0: global y 2031): lower end at x = -(3.55 + 45) = -48.55, 45 above the plate's foot
// (z 2905.7); upper end at x = -450, y = -100 + 50 (z 3200); drawn from the top down (no stay cleat). Its bolts:
// one M12 (the stay number) through the stay and the plate at the lower end, length 100; at the upper end the
// first purlin (its long side lies toward -x, where the stay ends) gets a group of kind 100000 at offset 0
// (upside, first purlin); the stay's own hole follows, kind unset (the host's 110 for a stay of kind 'S').
// The lap group of int 24 = 0 is deleted: a butt pair has none (id 0). Result 1.
TEST(RafterCleatStays103, OneStayOnSideOneLandsOnAWeldedPlate) {
  CaseRun r;
  r.Go("rafter_cleat.json", {{103, {kButt0, kButt1}, {D(376, 2.0)}}});
  if (::testing::Test::HasFailure()) Dump(r);
  EXPECT_EQ(r.Results(), std::vector<int>{1});
  EXPECT_TRUE(r.Messages().empty());
  EXPECT_NE(r.out().find("rafter IPE300 not in sleeve file,\n got pitch 60.0 from overlap file\n"), std::string::npos);
  EXPECT_NE(r.out().find("Actual Offset = 0.000000\ntheta = 37.874984\nsb1 = 20.000000\nsb2 = 20.000000\n"),
            std::string::npos);
  EXPECT_NE(r.out().find("1st Secondary"), std::string::npos);

  const hostsim::Part *plate = nullptr, *stay = nullptr;
  for (int id : r.MadeParts()) {
    const hostsim::Part* p = r.after().part(id);
    if (p->name == "STAY") stay = p;
    if (p->name == "PLATE") plate = p;
  }
  ASSERT_NE(plate, nullptr);
  ASSERT_NE(stay, nullptr);
  EXPECT_EQ(plate->profile, "PLT10*65");
  ASSERT_EQ(plate->points.size(), 2u);
  EXPECT_NEAR(plate->points[0].z, 2925.7, kTol);
  EXPECT_NEAR(plate->points[1].z, 2860.7, kTol);
  EXPECT_NEAR(plate->points[0].y, 2026.0, kTol);

  EXPECT_EQ(stay->profile, "QELM-RON-XHK");
  ASSERT_EQ(stay->points.size(), 2u);
  EXPECT_NEAR(stay->points[0].x, -450.0, kTol);
  EXPECT_NEAR(stay->points[0].z, 3200.0, kTol);
  EXPECT_NEAR(stay->points[1].x, -48.55, kTol);
  EXPECT_NEAR(stay->points[1].z, 2905.7, kTol);
  for (const hostsim::Vec& p : stay->points) EXPECT_NEAR(p.y, 2031.0, kTol);
  const double length = std::hypot(450.0 - 48.55, 3200.0 - 2905.7);
  EXPECT_NEAR(r.after().attributes().at(stay->id).at("StayLen").d, length, 1e-6);
  EXPECT_EQ(r.after().attributes().at(stay->id).at("PurlinProf").s, "QELM-RON-Z20016");

  std::vector<const hostsim::BoltGroup*> stayGroups;
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    if (g->length == 100.0 && g->diameter == 12.0) stayGroups.push_back(g);
  ASSERT_EQ(stayGroups.size(), 3u);
  const hostsim::BoltGroup &toPlate = *stayGroups[0], &toPurlin = *stayGroups[1], &hole = *stayGroups[2];
  EXPECT_EQ(toPlate.parts, (std::vector<int>{stay->id, plate->id}));
  ASSERT_EQ(toPlate.positions.size(), 1u);
  EXPECT_NEAR(toPlate.positions[0].x, -48.55, kTol);
  EXPECT_NEAR(toPlate.positions[0].z, 2905.7, kTol);
  EXPECT_EQ(toPurlin.parts, std::vector<int>{kButt0});
  EXPECT_EQ(toPurlin.kind, 100000);
  ASSERT_EQ(toPurlin.positions.size(), 1u);
  EXPECT_NEAR(toPurlin.positions[0].x, -450.0, kTol);
  EXPECT_NEAR(toPurlin.positions[0].z, 3200.0, kTol);
  EXPECT_EQ(ShaftHits(r.after(), toPurlin, kButt0), 1) << "through the purlin's web";
  EXPECT_EQ(hole.parts, std::vector<int>{stay->id});
  EXPECT_EQ(hole.kind, 110);
  EXPECT_EQ(r.MadeGroups().size(), 12u);
}

}  // namespace
