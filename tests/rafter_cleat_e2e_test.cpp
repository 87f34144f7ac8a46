// The rafter cleat joints (prefix 23: 19, 103, 124 to 126) end to end: hostsim runs them on the sample model
// testdata/models/rafter_cleat.json with the shipped process, and the model after the run is compared with
// values worked out by hand from the joint's rules and the sample tables of testdata/rafter_cleat_profdb/cr.
//
// The geometry the expectations come from. Rafter 1001, an IPE300 along global y at x = 0, axis at z = 3000:
// its top is at z = 3150, its flange 150 wide (x -75..75). Lipped C purlins QELM-RON-B20016 (h 200, byte 24 =
// b = 65, byte 32 = t = 1.6; the web on the box's -z face, the flanges toward +z) along global x with their axis
// at z = 3250 rest on it (gap 0). Their "overlap.dat" row: type 1, sub-type 1 (the classes 1 to 3 that set the
// cleat, the bolts and the stays back by b/2, onto the outer face of a web that lies on a face of the box); bolts 8.8XOX 12 (hole tolerance 2), no slots, kind 110; bolt distances 40 and 30; second row
// 60 above the first at 70 (rows 70 and 130 on the 200 section, as far from either flange: a purlin turned over,
// or butting another, finds its holes where the other's are); cleat type 0 "L150*90*8" 150 of kind 2 (upright), cleat type 1 "L150*90*8" 160 of
// kind 1 (lying); E = 5. "Cleat.dat": L150*90*8, two bolts 60 across, 35 along, 16 (tolerance 2), no outline.
//
// The joint's web plane: origin above the rafter's middle on the purlin axis, x along the first purlin, y up
// through its depth; a first purlin modelled from x = -4000 to 0 gives sign = -1 (the joint's x runs away from
// the rafter), the web plane's x is global x, its y global z and its z global -y. The bolt groups across the
// purlin web put their offset across toward the group's y (the web plane's z turned about the bolt line, the
// global up): an offset of +70 lands at global x = -70.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tests/purlin_cleat_runs.h"

namespace rafter_cleat_e2e_test {
using namespace purlin_test;

constexpr int kRafter = 1001, kButt0 = 1011, kButt1 = 1012, kThrough = 1013, kCantilever = 1014;
constexpr int kLap0 = 1015, kLap1 = 1016, kNoRow = 1017, kTwinRafter = 1002, kTwin = 1003;
constexpr int kTwinButt0 = 1021, kTwinButt1 = 1022, kZButt0 = 1018, kZButt1 = 1019;
constexpr double kTol = 1e-6;

// The made groups, each as "x z kind parts" of its first bolt, in id order (y is checked apart).
std::string Groups(const CaseRun& r, double y) {
  std::string s;
  char line[160];
  for (const hostsim::BoltGroup* g : r.MadeGroups()) {
    if (g->positions.empty() || std::fabs(g->positions[0].y - y) > kTol) continue;
    std::snprintf(line, sizeof line, "%.1f %.1f %d", g->positions[0].x, g->positions[0].z, g->kind);
    s += line;
    for (int p : g->parts) s += " " + std::to_string(p);
    s += "\n";
  }
  return s;
}

const hostsim::BoltGroup* RafterGroup(const CaseRun& r) {
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    if (g->diameter == 16.0) return g;
  return nullptr;
}

// The "Cleat.dat" row of L150*90*8 bolts the cleat down: two M16 bolts 60 across (x -30 and +30), hole 18,
// length 100, on the rafter's top (z 3150), through the rafter flange and the cleat's foot.
void ExpectCleatBoltedDown(const CaseRun& r, int cleat) {
  const hostsim::BoltGroup* down = RafterGroup(r);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->standard, "8.8XOX");
  EXPECT_EQ(down->hole, 18.0);
  EXPECT_NEAR(down->length, 100.0, kTol);
  EXPECT_EQ(down->parts, (std::vector<int>{kRafter, cleat}));
  ASSERT_EQ(down->positions.size(), 2u);
  EXPECT_NEAR(down->positions[0].x, -30, kTol);
  EXPECT_NEAR(down->positions[1].x, 30, kTol);
  for (const hostsim::Vec& p : down->positions) EXPECT_NEAR(p.z, 3150, kTol);
  EXPECT_EQ(ShaftHits(r.after(), *down, kRafter), 2) << "through the rafter flange";
  EXPECT_EQ(ShaftHits(r.after(), *down, cleat), 2) << "through the cleat's foot";
}

// The x of each fitting plane of the part.
std::vector<double> Fits(const CaseRun& r, int part) {
  std::vector<double> x;
  for (const hostsim::PlaneCut& f : r.after().part(part)->plane_cuts) x.push_back(f.p[0].x);
  return x;
}

void Dump(const CaseRun& r) {
  for (int id : r.MadeParts()) {
    const hostsim::Part& p = *r.after().part(id);
    std::printf("part %d %s %s", id, p.name.c_str(), p.profile.c_str());
    for (auto& q : p.points) std::printf(" (%.2f %.2f %.2f)", q.x, q.y, q.z);
    std::printf("\n");
  }
  for (const hostsim::BoltGroup* g : r.MadeGroups()) {
    std::printf("group %d d%.0f L%.1f k%d", g->id, g->diameter, g->length, g->kind);
    for (auto& q : g->positions) std::printf(" (%.2f %.2f %.2f)", q.x, q.y, q.z);
    for (int p : g->parts) std::printf(" %d:%d", p, ShaftHits(r.after(), *g, p));
    std::printf("\n");
  }
}

// Joint 103 on a butting pair, cleat bolted. Class 1 (two purlins, sub-type 1, both upright), so cleat type 1:
// the lying L150*90*8, 160 long. Fittings at sign x 40 = -40 for purlin 0 and +40 for purlin 1 (each 40 short
// of the rafter centre). The cleat: from web x 80 to -80 at the rafter top (web y -100, global z 3150), set
// back by byte 24 / 2 = 32.5 across (web z -32.5, global y 2032.5: the outer face of the C's web, which spans
// y 2030.9..2032.5); part numbering "F\1" (a bolted cleat).
// Purlin bolts: one group per part on a line across the purlin at web x 0 on that face (global y 2032.5),
// rows at 70 and 70 + 60 = 130 above the underside (z 3220, 3280), length 2 x 8 + 40 = 56; first side offset
// -sign x (30 + 40) = +70 (global x -70) through purlin 0 (kind 100000) and the cleat (the row's kind 110);
// the other side -70 (global x +70) through purlin 1 and the cleat. Rafter bolts: the "Cleat.dat" row, two
// bolts 60 across (x -30 and +30), 16 with hole 18, length 100, through the rafter and the cleat, centred on the
// rafter's top. The class group (XDist 40 + 30 = 70) has no rows: the row's values 15 and 16 are 0.
TEST(RafterCleatJoint103, ButtPairGetsLyingCleatFittingsAndBolts) {
  CaseRun r;
  r.Go("rafter_cleat.json", {{103, {kButt0, kButt1}, {}}});
  if (::testing::Test::HasFailure()) Dump(r);
  EXPECT_EQ(r.Results(), std::vector<int>{1});
  EXPECT_TRUE(r.Messages().empty());
  EXPECT_EQ(Fits(r, kButt0), std::vector<double>{-40.0});
  EXPECT_EQ(Fits(r, kButt1), std::vector<double>{40.0});

  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(r.MadeParts().size(), 1u);
  EXPECT_EQ(cleat->profile, "L150*90*8");
  EXPECT_EQ(cleat->part_prefix + "\\" + std::to_string(cleat->part_start), "F\\1");
  ASSERT_EQ(cleat->points.size(), 2u);
  EXPECT_NEAR(cleat->points[0].x, 80, kTol);
  EXPECT_NEAR(cleat->points[1].x, -80, kTol);
  for (const hostsim::Vec& p : cleat->points) {
    EXPECT_NEAR(p.y, 2032.5, kTol);
    EXPECT_NEAR(p.z, 3150, kTol);
  }
  EXPECT_EQ(r.after().attributes().at(cleat->id).at("PurlinProf").s, "QELM-RON-B20016");
  // The cleat sits on the rafter: a line down through its middle meets the cleat and, right below, the rafter.
  EXPECT_FALSE(r.after().pierce_global(cleat->id, {0, 2050, 3400}, {0, 2050, 3100}).empty());

  const std::string c = std::to_string(cleat->id);
  EXPECT_EQ(Groups(r, 2032.5),
            "-70.0 3220.0 100000 1011\n-70.0 3280.0 100000 1011\n-70.0 3220.0 110 " + c + "\n-70.0 3280.0 110 " + c +
                "\n70.0 3220.0 100000 1012\n70.0 3280.0 100000 1012\n70.0 3220.0 110 " + c + "\n70.0 3280.0 110 " +
                c + "\n");
  for (const hostsim::BoltGroup* g : r.MadeGroups()) {
    if (g->diameter != 12.0) continue;
    EXPECT_EQ(g->standard, "8.8XOX");
    EXPECT_EQ(g->hole, 14.0);
    EXPECT_NEAR(g->length, 56.0, kTol);
    // The 56 shaft centred on the web's outer face (y 2004.5..2060.5) passes the web and the cleat's leg.
    EXPECT_EQ(ShaftHits(r.after(), *g, g->parts[0]), 1) << "group " << g->id << " reaches its part";
  }

  ExpectCleatBoltedDown(r, cleat->id);
  EXPECT_EQ(r.MadeGroups().size(), 9u);
  EXPECT_TRUE(r.MadeWelds().empty());
}

// Joint 19 with the cleat welded (int at byte 12 = 1): the cleat and the purlin bolts as for joint 103, weld 1
// from the rafter to the cleat (type 10, size 6, direction -z of the web plane: global +y, so the direction
// point lies 1000 along +y of the web plane's origin on the purlin axis over the rafter, (0, 3000, 3250)), and
// no bolts down to the rafter. Part numbering "F\1" from the completed position text 1.
TEST(RafterCleatJoint19, AWeldedCleatIsWeldedToTheRafterAndGetsNoRafterBolts) {
  CaseRun r;
  r.Go("rafter_cleat.json", {{19, {kButt0, kButt1}, {I(12, 1)}}});
  if (::testing::Test::HasFailure()) Dump(r);
  EXPECT_EQ(r.Results(), std::vector<int>{1});
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(cleat->part_prefix + "\\" + std::to_string(cleat->part_start), "F\\1");
  ASSERT_EQ(r.MadeWelds().size(), 1u);
  const hostsim::Weld& w = *r.MadeWelds()[0];
  EXPECT_EQ(w.main_part, kRafter);
  EXPECT_EQ(w.secondary_part, cleat->id);
  EXPECT_EQ(w.type, 10);
  EXPECT_EQ(w.size, 6.0);
  ASSERT_EQ(w.points.size(), 1u);
  EXPECT_NEAR(w.points[0].x, 0, kTol);
  EXPECT_NEAR(w.points[0].y, 3000, kTol);
  EXPECT_NEAR(w.points[0].z, 3250, kTol);
  EXPECT_EQ(RafterGroup(r), nullptr);
  EXPECT_EQ(r.MadeGroups().size(), 8u);
}

// A purlin running through over the rafter (x -3000..3000, joint 103): class 2, not fitted, cleat type 0: the
// upright "L150*90*10", 150 + 0 - 5 = 145 tall from the rafter top (z 3150..3295) at web x 0, on the web's outer
// face (web z -32.5, global y 4032.5).
// Its "Cleat.dat" entry has four outline pairs: a 10 thick plate of that outline, united into the cleat, the
// points printed; the plate lies on the rafter top (its points at web y 0 with a depth offset of 100 down,
// behind). The purlin bolts: one side only (cleat type 0), at web x 0 through the purlin (100000) and the cleat
// (110), length 2 x 10 + 40 = 60. The rafter bolts pass through the rafter flange and the plate, now part of the
// cleat.
TEST(RafterCleatJoint103, AThroughPurlinGetsAnUprightCleatWithItsSeatPlate) {
  CaseRun r;
  r.Go("rafter_cleat.json", {{103, {kThrough}, {}}});
  if (::testing::Test::HasFailure()) Dump(r);
  EXPECT_EQ(r.Results(), std::vector<int>{1});
  EXPECT_TRUE(r.after().part(kThrough)->plane_cuts.empty());
  EXPECT_NE(r.out().find("X,Y = -80.000000,10.000000\nX,Y = 80.000000,10.000000\nX,Y = 80.000000,-90.000000\n"
                         "X,Y = -80.000000,-90.000000\n"),
            std::string::npos)
      << r.out();
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(cleat->profile, "L150*90*10");
  ASSERT_EQ(cleat->points.size(), 2u);
  EXPECT_NEAR(cleat->points[0].z, 3150, kTol);
  EXPECT_NEAR(cleat->points[1].z, 3295, kTol);
  ASSERT_EQ(cleat->unions.size(), 1u);
  const hostsim::Part* plate = r.after().part(cleat->unions[0].first);
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->profile, "PL10");
  EXPECT_EQ(plate->points.size(), 4u);
  const std::string c = std::to_string(cleat->id);
  EXPECT_EQ(Groups(r, 4032.5), "0.0 3220.0 100000 1013\n0.0 3280.0 100000 1013\n0.0 3220.0 110 " + c +
                                 "\n0.0 3280.0 110 " + c + "\n");
  const hostsim::BoltGroup* down = RafterGroup(r);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->parts, (std::vector<int>{kRafter, cleat->id}));
  ASSERT_EQ(down->positions.size(), 2u);
  for (const hostsim::Vec& p : down->positions) EXPECT_NEAR(p.z, 3150, kTol);
  EXPECT_EQ(ShaftHits(r.after(), *down, kRafter), 2);
  EXPECT_EQ(ShaftHits(r.after(), *down, cleat->id), 2) << "through the seat plate";
}

// A purlin ending 300 past the rafter with the cantilever 300 given (double at byte 976): class 3, fitted at
// -sign x 300 = +300; the rafter lies under its middle part (300 > 40 + 30). Flange holes: 300 > 99.5 and the
// row's type 1: the line " Flange Holes - Direct -1, Upside 1", two groups through the purlin alone (kind
// 100000, length 2 x 1.6 + 40 = 43.2) at the offset sign x (300 - 30) = -270 (global x +270), rows 70 and 130.
// At 99.5 exactly: no flange holes.
TEST(RafterCleatJoint103, ACantileverGetsItsFittingAndFlangeHoles) {
  for (double cantilever : {300.0, 99.5}) {
    SCOPED_TRACE(cantilever);
    CaseRun r;
    r.Go("rafter_cleat.json", {{103, {kCantilever}, {D(976, cantilever)}}});
    if (::testing::Test::HasFailure()) Dump(r);
    EXPECT_EQ(r.Results(), std::vector<int>{1});
    EXPECT_EQ(Fits(r, kCantilever), std::vector<double>{cantilever});
    const bool holes = cantilever > 99.5;
    EXPECT_EQ(r.out().find(" Flange Holes - Direct -1, Upside 1\n") != std::string::npos, holes);
    int flange = 0;
    for (const hostsim::BoltGroup* g : r.MadeGroups()) {
      if (std::fabs(g->positions[0].x - 270.0) > kTol) continue;
      ++flange;
      EXPECT_EQ(g->parts, std::vector<int>{kCantilever});
      EXPECT_EQ(g->kind, 100000);
      EXPECT_NEAR(g->length, 43.2, kTol);
      // The 43.2 shaft centred on the web's outer face (y 5032.5: 5010.9..5054.1) passes the web.
      EXPECT_EQ(ShaftHits(r.after(), *g, kCantilever), 1);
    }
    EXPECT_EQ(flange, holes ? 2 : 0);
  }
}

// Two overlapping QELM-RON-Z20018 purlins (x -7000..1000 and -1000..7000, the second upside down): class 14
// (sub-type 14, orientations differ). Row type 2: laps 0.1 of the other purlin's span in whole metres,
// 0.1 x 8000 = 800 each (rounded to 50). Fittings at -sign x (800 + 30) = +830 for purlin 0, -830 for purlin 1.
// Cleat type 1 (row type 2): the lying L150*90*8 set back by byte 32 / 2 = 0.9 (global y 6500.9). Lap bolts: a
// group per purlin at each lap, offset -sign x 800 (global -800) and +800, purlin 0 taking the row's kind (the
// kind flag is set for a type-2 row) and rows 70, 130; purlin 1, upside down and last in the list, rows from
// the other flange: 200 - 60 - 70 = 70 and 130, the same holes (z 3220, 3280): the Z20018 row's rows lie
// symmetric about the section's middle, as a lap of Z sections one turned over needs; length 2 x 1.8 + 40 = 43.6.
// Both purlins lie on the line they are drawn on (axis y 6500, z 3250): the joint moves neither. The class-14
// cleat bolts: cleat type 1, so two sides at offsets -sign x (30 + 40) = +70 (global x -70) and -70 (global +70).
// The first side: purlin 0 (100000; rows 70, 130: z 3220, 3280), the cleat (the row's kind 110, the same rows) and
// purlin 1 (100000; last in the list with Upside 1: rows 200 - 60 - 70 = 70 and 130, z 3220, 3280). The second
// side, Upside negated: purlin 1 first (rows 70, 130), the cleat and purlin 0 (rows 70, 130).
TEST(RafterCleatJoint103, ALapPairGetsLapsFittingsAndLapBolts) {
  CaseRun r;
  r.Go("rafter_cleat.json", {{103, {kLap0, kLap1}, {}}});
  if (::testing::Test::HasFailure()) Dump(r);
  EXPECT_EQ(r.Results(), std::vector<int>{1});
  EXPECT_EQ(Fits(r, kLap0), std::vector<double>{830.0});
  EXPECT_EQ(Fits(r, kLap1), std::vector<double>{-830.0});
  std::string laps;
  for (const hostsim::BoltGroup* g : r.MadeGroups()) {
    if (std::fabs(std::fabs(g->positions[0].x) - 800.0) > kTol) continue;
    char line[96];
    std::snprintf(line, sizeof line, "%.0f %.0f %d %d %.1f %d\n", g->positions[0].x, g->positions[0].z, g->kind,
                  g->parts.at(0), g->length, ShaftHits(r.after(), *g, g->parts.at(0)));
    laps += line;
  }
  EXPECT_EQ(laps,
            "-800 3220 110 1015 43.6 1\n-800 3280 110 1015 43.6 1\n-800 3220 100000 1016 43.6 1\n"
            "-800 3280 100000 1016 43.6 1\n800 3220 110 1015 43.6 1\n800 3280 110 1015 43.6 1\n"
            "800 3220 100000 1016 43.6 1\n800 3280 100000 1016 43.6 1\n");
  for (int purlin : {kLap0, kLap1}) {
    const hostsim::Part* p = r.after().part(purlin);
    ASSERT_NE(p, nullptr);
    for (const hostsim::Vec& q : p->points) {
      EXPECT_NEAR(q.y, 6500.0, kTol) << purlin << " stays as drawn";
      EXPECT_NEAR(q.z, 3250.0, kTol) << purlin << " stays as drawn";
    }
  }
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_NEAR(cleat->points[0].y, 6500.9, kTol);
  // A Z's web is centred on its axis (both webs y 6499.1..6500.9): the cleat and every purlin bolt line stand on
  // the webs' face (y 6500.9), and every shaft (43.6 long for the laps, 56 through the cleat) passes both webs. A
  // group per row and part: cleat sides 2 x 3 parts x 2 rows = 12, laps 2 x 2 purlins x 2 rows = 8.
  const std::string c = " " + std::to_string(cleat->id) + "\n";
  EXPECT_EQ(Groups(r, 6500.9),
            "-70.0 3220.0 100000 1015\n-70.0 3280.0 100000 1015\n-70.0 3220.0 110" + c + "-70.0 3280.0 110" + c +
                "-70.0 3220.0 100000 1016\n-70.0 3280.0 100000 1016\n"
                "70.0 3220.0 100000 1016\n70.0 3280.0 100000 1016\n70.0 3220.0 110" + c + "70.0 3280.0 110" + c +
                "70.0 3220.0 100000 1015\n70.0 3280.0 100000 1015\n"
                "-800.0 3220.0 110 1015\n-800.0 3280.0 110 1015\n-800.0 3220.0 100000 1016\n"
                "-800.0 3280.0 100000 1016\n800.0 3220.0 110 1015\n800.0 3280.0 110 1015\n"
                "800.0 3220.0 100000 1016\n800.0 3280.0 100000 1016\n");
  int purlinGroups = 0;
  for (const hostsim::BoltGroup* g : r.MadeGroups()) {
    if (g->diameter != 12.0) continue;
    ++purlinGroups;
    EXPECT_NEAR(g->positions.at(0).y, 6500.9, kTol) << "group " << g->id;
    EXPECT_EQ(ShaftHits(r.after(), *g, g->parts.at(0)), 1) << "group " << g->id;
    for (int purlin : {kLap0, kLap1}) EXPECT_EQ(ShaftHits(r.after(), *g, purlin), 1) << g->id << " " << purlin;
  }
  EXPECT_EQ(purlinGroups, 20);
}

// The lap pair run twice: the first run leaves both purlins on their line, so the second finds them in line
// (result 1, no 25906) and leaves them there too (axes y 6500, z 3250).
TEST(RafterCleatJoint103, ALapPairRunTwiceStaysOnItsLine) {
  CaseRun r;
  r.Go("rafter_cleat.json", {{103, {kLap0, kLap1}, {}}, {103, {kLap0, kLap1}, {}}});
  EXPECT_EQ(r.Results(), (std::vector<int>{1, 1}));
  EXPECT_TRUE(r.Messages().empty()) << r.out();
  for (int purlin : {kLap0, kLap1}) {
    const hostsim::Part* p = r.after().part(purlin);
    ASSERT_NE(p, nullptr);
    for (const hostsim::Vec& q : p->points) {
      EXPECT_NEAR(q.y, 6500.0, kTol) << purlin;
      EXPECT_NEAR(q.z, 3250.0, kTol) << purlin;
    }
  }
}

// Two QELM-RON-Z20018 purlins butting over the rafter (x -4000..0 and 0..4000 at y 3000, both the same way up):
// sub-type 14 with both orientations +1 becomes class 11, a butt connection, so cleat type 1 (11 % 10 = 1) and
// the web plane and sign of the C butt pair (Upside +1). Fittings at sign x 40 = -40 and +40, no laps, no lap
// bolts. The cleat: "L150*90*8" (the row's columns 21-24: A 160, k 1), lying, 160 long from web x 80 to -80
// on the rafter top (gap 0: z 3150), set back by byte 32 / 2 = 0.9 (class above 3): web z -0.9, global y
// 3000.9, the face of the Z's web (y 2999.1..3000.9); "F\1". Purlin bolts as for the C pair, on that face:
// rows 70 and 130 above the underside (z 3220, 3280; class 11 with Upside +1 keeps the row offset), offsets
// +70 (global x -70: purlin 0 and the cleat) and -70 (global x +70: purlin 1 and the cleat), the cleat taking
// the row's kind 110, the purlins 100000; length 2 x 8 + 40 = 56. Rafter bolts from "Cleat.dat" as for the C
// pair: x -30 and +30 on the rafter top, 16 (hole 18), length 100; the class group has no rows (values 15
// and 16 are 0). Nine groups.
TEST(RafterCleatJoint103, AZButtPairOfOneOrientationIsBoltedLikeAButtOnTheWebsFace) {
  CaseRun r;
  r.Go("rafter_cleat.json", {{103, {kZButt0, kZButt1}, {}}});
  if (::testing::Test::HasFailure()) Dump(r);
  EXPECT_EQ(r.Results(), std::vector<int>{1});
  EXPECT_TRUE(r.Messages().empty());
  EXPECT_EQ(Fits(r, kZButt0), std::vector<double>{-40.0});
  EXPECT_EQ(Fits(r, kZButt1), std::vector<double>{40.0});

  ASSERT_EQ(r.MadeParts().size(), 1u);
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(cleat->profile, "L150*90*8");
  EXPECT_EQ(cleat->part_prefix + "\\" + std::to_string(cleat->part_start), "F\\1");
  // An angle (profile type 2) lies with rotation HI, in-plane RE and depth HI.
  EXPECT_EQ(cleat->pos.rotation, 2);
  EXPECT_EQ(cleat->pos.in_plane, 2);
  EXPECT_EQ(cleat->pos.depth, 2);
  ASSERT_EQ(cleat->points.size(), 2u);
  EXPECT_NEAR(cleat->points[0].x, 80, kTol);
  EXPECT_NEAR(cleat->points[1].x, -80, kTol);
  for (const hostsim::Vec& p : cleat->points) {
    EXPECT_NEAR(p.y, 3000.9, kTol);
    EXPECT_NEAR(p.z, 3150, kTol);
  }
  EXPECT_EQ(r.after().attributes().at(cleat->id).at("PurlinProf").s, "QELM-RON-Z20018");
  EXPECT_FALSE(r.after().pierce_global(cleat->id, {0, 3020, 3400}, {0, 3020, 3100}).empty()) << "on the rafter";

  const std::string c = std::to_string(cleat->id);
  EXPECT_EQ(Groups(r, 3000.9),
            "-70.0 3220.0 100000 1018\n-70.0 3280.0 100000 1018\n-70.0 3220.0 110 " + c + "\n-70.0 3280.0 110 " + c +
                "\n70.0 3220.0 100000 1019\n70.0 3280.0 100000 1019\n70.0 3220.0 110 " + c + "\n70.0 3280.0 110 " +
                c + "\n");
  int purlinGroups = 0;
  for (const hostsim::BoltGroup* g : r.MadeGroups()) {
    if (g->diameter != 12.0) continue;
    ++purlinGroups;
    EXPECT_NEAR(g->length, 56.0, kTol);
    // The 56 shaft centred on the web's face (y 2972.9..3028.9) passes the 1.8 web or the cleat's 8 leg.
    EXPECT_EQ(ShaftHits(r.after(), *g, g->parts.at(0)), 1) << "group " << g->id << " reaches its part";
  }
  EXPECT_EQ(purlinGroups, 8);

  ExpectCleatBoltedDown(r, cleat->id);
  EXPECT_EQ(r.MadeGroups().size(), 9u);
}

// A back-to-back rafter pair (1002 at x 12000, its twin 1003 at x 12160, both IPE300 upright): the web plane's
// origin lies halfway between the rafter's maximum x (12075) and the twin's minimum x (12085): x 12080, so the
// fittings come at 12040 and 12120. The rafter bolts: two groups of one bolt, at -60 / 2 (x 12050, over the
// rafter: a line down there cuts it) through the rafter and the cleat, and at +30 (x 12110) through the twin
// and the cleat.
TEST(RafterCleatJoint103, ATwinRafterPairGetsAColumnOfBoltsEach) {
  CaseRun r;
  r.Go("rafter_cleat.json", {{103, {kTwinButt0, kTwinButt1}, {}, kTwinRafter}});
  if (::testing::Test::HasFailure()) Dump(r);
  EXPECT_EQ(r.Results(), std::vector<int>{1});
  EXPECT_EQ(Fits(r, kTwinButt0), std::vector<double>{12040.0});
  EXPECT_EQ(Fits(r, kTwinButt1), std::vector<double>{12120.0});
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  std::vector<const hostsim::BoltGroup*> down;
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    if (g->diameter == 16.0) down.push_back(g);
  ASSERT_EQ(down.size(), 2u);
  const int members[2] = {kTwinRafter, kTwin};
  const double xs[2] = {12050.0, 12110.0};
  for (int k = 0; k < 2; ++k) {
    ASSERT_EQ(down[k]->positions.size(), 1u);
    EXPECT_NEAR(down[k]->positions[0].x, xs[k], kTol);
    EXPECT_NEAR(down[k]->positions[0].z, 3150, kTol);
    EXPECT_EQ(down[k]->parts, (std::vector<int>{members[k], cleat->id}));
    EXPECT_EQ(ShaftHits(r.after(), *down[k], members[k]), 1);
    EXPECT_EQ(ShaftHits(r.after(), *down[k], cleat->id), 1);
  }
}

// The bolt diameter of the attribute set (double at byte 776) replaces the row's for joints 19 and 103; joints
// 124, 125 and 126 drop it: their purlin bolts keep the row's 12.
TEST(RafterCleatEntries, TheAttributeSetsBoltDiameterCountsExceptFor124To126) {
  const struct {
    int joint;
    double diameter;
  } cases[] = {{19, 16.0}, {103, 16.0}, {124, 12.0}, {125, 12.0}, {126, 12.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.joint);
    CaseRun r;
    r.Go("rafter_cleat.json", {{c.joint, {kButt0, kButt1}, {D(776, 16.0)}}});
    EXPECT_EQ(r.Results(), std::vector<int>{1});
    int purlinGroups = 0;
    for (const hostsim::BoltGroup* g : r.MadeGroups()) {
      if (g->parts.size() != 1) continue;
      ++purlinGroups;
      EXPECT_EQ(g->diameter, c.diameter);
    }
    EXPECT_EQ(purlinGroups, 8);
  }
}

// Refusals before anything is made: the message, result 0, and no part, fitting, bolt group or weld.
TEST(RafterCleatJoint103, RefusalsCreateNothing) {
  const struct {
    const char* name;
    std::vector<int> purlins;
    int message;
  } cases[] = {
      {"three purlins", {kButt0, kButt1, kThrough}, 25903},
      {"a purlin without an overlap row", {kNoRow}, 25904},
      {"two purlins not in line", {kButt0, kThrough}, 25906},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CaseRun r;
    r.Go("rafter_cleat.json", {{103, c.purlins, {}}});
    EXPECT_EQ(r.Results(), std::vector<int>{0});
    EXPECT_EQ(r.Messages(), std::vector<int>{c.message});
    EXPECT_TRUE(r.MadeParts().empty());
    EXPECT_TRUE(r.MadeGroups().empty());
    EXPECT_TRUE(r.MadeWelds().empty());
    for (int p : c.purlins) EXPECT_TRUE(r.after().part(p)->plane_cuts.empty());
  }
}

// The sample model as it stands: every request it names answers 1.
TEST(RafterCleatSample, EveryRequestOfTheModelIsBuilt) {
  CaseRun r;
  r.GoAsIs("rafter_cleat.json");
  EXPECT_EQ(r.Results(), std::vector<int>(7, 1));
  EXPECT_TRUE(r.Messages().empty());
}

// A welded cleat of a type-2 row: the cleat stage has already filled the cleat text from the row by the time
// the joint asks whether the cleat is welded and bolted too, so it is welded only: no holes in the cleat for
// the rafter.
TEST(RafterCleatJoint103, AWeldedCleatOfATypeTwoRowIsNotAlsoBolted) {
  CaseRun r;
  r.Go("rafter_cleat.json", {{103, {kLap0, kLap1}, {I(12, 1)}}});
  EXPECT_EQ(r.Results(), std::vector<int>{1});
  EXPECT_EQ(r.MadeWelds().size(), 1u);
  EXPECT_EQ(RafterGroup(r), nullptr);
}

// Stays (double at byte 376 above 0) use the sample "Stay.dat": QELM-RON-XHK, stay number 12, tolerance 2, 0
// across, end allowance 20, leg offset 20, kind 'S', the joint's bolt standard.
// A stay name that "Stay.dat" does not list: message 554 and the joint's result 0, while the cleat and its
// bolts made before the stays stay in the model (one cleat, the nine bolt groups of the butt pair); no
// landing, no stay.
TEST(RafterCleatStays103, AStayNotInTheStayTableGivesResultZero) {
  CaseRun r;
  r.Go("rafter_cleat.json", {{103, {kButt0, kButt1}, {D(376, 1.0), T(1444, "QELM-RON-NOSTAY")}}});
  if (::testing::Test::HasFailure()) std::printf("%s\n", r.out().c_str()), Dump(r);
  EXPECT_EQ(r.Results(), std::vector<int>{0});
  EXPECT_EQ(r.Messages(), std::vector<int>{554});
  ASSERT_EQ(r.MadeParts().size(), 1u);
  EXPECT_EQ(r.after().part(r.MadeParts()[0])->name, "CLEAT");
  EXPECT_EQ(r.MadeGroups().size(), 9u);
}

// One stay, on side 1 (byte 376 = 2.0), under the butt pair; int 24 = 0 (the stay top at the row's value 13).
// The row: type 1, sub-type 1, reach (value 38) 450, value 13 = 70. The rafter IPE300 is not in "Zsleeve.dat"
// (the printed pitch is the row's value 12, 60) nor of type 16 or 18, so no stay cleat: a welded plate.
// Plate thicknesses: byte 392 unset becomes 10, so the stay plane lies at z = -65/2 + 10/2 - 0 = -27.5 (global
// y 2027.5), and the one-sided stay zeroes the sub-record's byte 392. Rise: depth 300 + gap 0 + value 13 70 = 370;
// run 450; theta = atan(370/450) = 39.427802 degrees. Legs: 40 - 20 = 20 and 20. Landing: sin and cos of that
// angle, 370/582.580 and 450/582.580, give 20 x (0.635106 + 0.772421) + 15 = 43.15 for both width and height,
// rounded (a type-1 row) to 45 and 45. The welded plate: 45 + 20 = 65 along and across (no flat-bar table:
// the width as asked). It lies on the rafter's bottom flange (z 2860.7 = 3000 - 150 + 10.7) against the web
// face at x = -3.55, up to z 2925.7.
// The stay (z = -32.5 - 0: global y 2032.5, on the web's outer face): lower end at x = -(3.55 + 45) = -48.55, 45 above the plate's foot
// (z 2905.7); upper end at x = -450, y = -100 + 70 (z 3220); drawn from the top down (no stay cleat). Its bolts:
// one M12 (the stay number) through the stay and the plate at the lower end, length 100; at the upper end the
// first purlin (its long side lies toward -x, where the stay ends) gets a group of kind 100000 at offset 0
// (upside, first purlin); the stay's own hole follows, kind unset (the host's 110 for a stay of kind 'S').
// The lap group of int 24 = 0 is deleted: a butt pair has none (id 0). Result 1.
TEST(RafterCleatStays103, OneStayOnSideOneLandsOnAWeldedPlate) {
  CaseRun r;
  r.Go("rafter_cleat.json", {{103, {kButt0, kButt1}, {D(376, 2.0)}}});
  if (::testing::Test::HasFailure()) std::printf("%s\n", r.out().c_str()), Dump(r);
  EXPECT_EQ(r.Results(), std::vector<int>{1});
  EXPECT_TRUE(r.Messages().empty());
  EXPECT_NE(r.out().find("rafter IPE300 not in sleeve file,\n got pitch 60.0 from overlap file\n"), std::string::npos);
  EXPECT_NE(r.out().find("Actual Offset = 0.000000\ntheta = 39.427802\nsb1 = 20.000000\nsb2 = 20.000000\n"),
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
  EXPECT_NEAR(plate->points[0].y, 2027.5, kTol);

  EXPECT_EQ(stay->profile, "QELM-RON-XHK");
  ASSERT_EQ(stay->points.size(), 2u);
  EXPECT_NEAR(stay->points[0].x, -450.0, kTol);
  EXPECT_NEAR(stay->points[0].z, 3220.0, kTol);
  EXPECT_NEAR(stay->points[1].x, -48.55, kTol);
  EXPECT_NEAR(stay->points[1].z, 2905.7, kTol);
  for (const hostsim::Vec& p : stay->points) EXPECT_NEAR(p.y, 2032.5, kTol);
  const double length = std::hypot(450.0 - 48.55, 3220.0 - 2905.7);
  EXPECT_NEAR(r.after().attributes().at(stay->id).at("StayLen").d, length, 1e-6);
  EXPECT_EQ(r.after().attributes().at(stay->id).at("PurlinProf").s, "QELM-RON-B20016");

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
  EXPECT_NEAR(toPurlin.positions[0].z, 3220.0, kTol);
  EXPECT_EQ(ShaftHits(r.after(), toPurlin, kButt0), 1) << "through the purlin's web";
  EXPECT_EQ(hole.parts, std::vector<int>{stay->id});
  EXPECT_EQ(hole.kind, 110);
  EXPECT_EQ(r.MadeGroups().size(), 12u);
}

// The same one stay with the stay bolt diameter given (800 = 12): "Stay.dat" is looked up by "QELM-RON-XHK@12", its
// line numbered 12 (this folder's only one), and the lookup cuts the key at its at sign, so the stay is the bare
// QELM-RON-XHK angle, as without the diameter, its bolts M12. (The name kept the number: the host knew no
// "QELM-RON-XHK@12" and the stay became the flat bar FLT40*6, 6.0 mm into a channel rafter's web.) Every joint of
// the family reads its stay so.
TEST(RafterCleatStays103, AGivenStayBoltDiameterKeepsTheBareStayProfile) {
  for (int joint : {103, 19, 124, 125, 126}) {
    SCOPED_TRACE(joint);
    CaseRun r;
    r.Go("rafter_cleat.json", {{joint, {kButt0, kButt1}, {D(376, 2.0), D(800, 12.0)}}});
    EXPECT_TRUE(r.Messages().empty());
    std::vector<const hostsim::Part*> stays;
    for (int id : r.MadeParts())
      if (r.after().part(id)->name == "STAY") stays.push_back(r.after().part(id));
    ASSERT_EQ(stays.size(), 1u);
    EXPECT_EQ(stays[0]->profile, "QELM-RON-XHK");
    int stayBolts = 0;
    for (const hostsim::BoltGroup* g : r.MadeGroups())
      if (std::count(g->parts.begin(), g->parts.end(), stays[0]->id)) {
        ++stayBolts;
        EXPECT_EQ(g->diameter, 12.0);
      }
    EXPECT_EQ(stayBolts, 2);  // to the plate, and the stay's own hole at the purlin
  }
}

// The single purlin 1011 (x -4000..0) ending on the rafter, stays asked on both sides (376 = 1.0; the sample's last
// request asks the same of purlin 1020, a copy at y 1000): in the stays' plane it reaches side 1 only, so it gets the
// butt pair's side-1 plate and stay above and their bolts (the purlin's at the stay's top through 1011 alone), and
// nothing on side 2, where the stay's top at +450 would find no purlin. Side 2 alone (376 = 3.0): no plate and no stay.
// A purlin must reach past the stay's top, not only past the rafter centre (the cantilever below).
TEST(RafterCleatStays103, ASinglePurlinIsStayedOnlyOnTheSideItReaches) {
  for (double sides : {1.0, 2.0}) {
    SCOPED_TRACE(sides);
    CaseRun r;
    r.Go("rafter_cleat.json", {{103, {kButt0}, {D(376, sides)}}});
    EXPECT_EQ(r.Results(), std::vector<int>{1});
    std::vector<const hostsim::Part*> plates, stays;
    for (int id : r.MadeParts()) {
      const hostsim::Part* p = r.after().part(id);
      if (p->name == "PLATE") plates.push_back(p);
      if (p->name == "STAY") stays.push_back(p);
    }
    ASSERT_EQ(plates.size(), 1u);
    ASSERT_EQ(stays.size(), 1u);
    EXPECT_EQ(plates[0]->profile, "PLT10*65");
    EXPECT_NEAR(plates[0]->points[0].x, -3.55, kTol);
    EXPECT_NEAR(plates[0]->points[0].z, 2925.7, kTol);
    EXPECT_NEAR(stays[0]->points[0].x, -450.0, kTol);
    EXPECT_NEAR(stays[0]->points[0].z, 3220.0, kTol);
    EXPECT_NEAR(stays[0]->points[1].x, -48.55, kTol);
    EXPECT_NEAR(stays[0]->points[1].z, 2905.7, kTol);
    for (const hostsim::BoltGroup* g : r.MadeGroups()) {
      EXPECT_LT(g->positions[0].x, 50.0) << "nothing on side 2: " << g->id;
      for (int part : g->parts)
        EXPECT_EQ(ShaftHits(r.after(), *g, part), static_cast<int>(g->positions.size())) << g->id << " part " << part;
    }
  }
  CaseRun r;
  r.Go("rafter_cleat.json", {{103, {kButt0}, {D(376, 3.0)}}});
  EXPECT_EQ(r.Results(), std::vector<int>{1});
  for (int id : r.MadeParts()) {
    EXPECT_NE(r.after().part(id)->name, "PLATE");
    EXPECT_NE(r.after().part(id)->name, "STAY");
  }
  // The cantilever 1014 ends 300 past the rafter centre, short of a side-2 stay's top 450 out: side 1's stay alone.
  CaseRun cantilever;
  cantilever.Go("rafter_cleat.json", {{103, {kCantilever}, {D(976, 300.0), D(376, 1.0)}}});
  EXPECT_EQ(cantilever.Results(), std::vector<int>{1});
  std::vector<const hostsim::Part*> stays;
  for (int id : cantilever.MadeParts())
    if (cantilever.after().part(id)->name == "STAY") stays.push_back(cantilever.after().part(id));
  ASSERT_EQ(stays.size(), 1u);
  EXPECT_NEAR(stays[0]->points[0].x, -450.0, kTol);
  for (const hostsim::BoltGroup* g : cantilever.MadeGroups())
    for (int part : g->parts)
      EXPECT_EQ(ShaftHits(cantilever.after(), *g, part), static_cast<int>(g->positions.size())) << g->id << " " << part;
}

}  // namespace

namespace rafter_cleat_e2e_test {

// testdata/models/rafter_cleat_stays_channel.json: joint 103 stays on a channel rafter, PFC200*90 (h 200, b 90,
// tw 7, tf 14; axis z 3000, its web at x -45 to -38, its box centred on x = 0), B20016 purlins resting on it
// (axis z 3200) as pairs and as purlins running through, drawn the usual way or from their far ends.
//   The stay row of "Stay.dat" as above (number 12, end allowance 20, legs 20 and 20); rise = 200 + 0 + 70 = 270,
//   run 450; half = -/+ (90 - 7) / 2 = 41.5 (a channel): atan(270 / 408.5) and atan(270 / 491.5), width and
//   height = max(20 (sin + cos) + 15) = 42.71 -> 45; welded plates PLT10*65 (45 + 20 along; across, the flat
//   table's next width above 65 for 10 thick: 80) on the bottom flange's top (z 2914) against the web faces: the
//   inner one's line at x -38, the outer one's at -45 (both 2994 down to 2914), 27.5 off the purlins' axis; the
//   stays 32.5 off it (the plates' faces on theirs), with their tops at the purlin's -100 + 70 (z 3170).
//   The stay to the +x purlin lands on the inner plate at (-38 + 45, 2914 + 45) = (7, 2959), the one to the -x
//   purlin on the outer plate at (-45 - 45, 2959) = (-90, 2959); their tops at (+/-450, 3170), where the purlin
//   they end on is drilled for their bolt: the second purlin's hole at the row's (200 - 60 - 2 x 70) = 0 above
//   the stay's bolt (with the row's first bolt row at 50, 40 above it, the stay's bolt ran 1.6 mm through that
//   purlin's web undrilled).
// Before, the landing bolt took the plate whose origin lay on the side of the rafter centre where the stay line's
// first point lay: both plates lie at x < 0. On purlins drawn from their far ends both stays' bolts named the other
// plate (missing it by 52 mm), and side 2 asked alone named the purlin cleat (141 mm).
TEST(RafterCleatStays103, OnAChannelRafterEachStayBoltsToThePlateItsEndWasSetOutFromHoweverThePurlinsAreDrawn) {
  CaseRun r;
  r.GoAsIs("rafter_cleat_stays_channel.json");
  EXPECT_EQ(r.Results(), std::vector<int>(6, 1));
  EXPECT_TRUE(r.Messages().empty());
  const struct {
    double y;
    bool farEnd, plus, minus;
  } cases[] = {{1000, false, true, true},  {2000, true, true, true},  {3000, true, true, true},
               {4000, false, true, false}, {5000, false, true, true}, {6000, true, true, true}};
  size_t stays = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    const double across = c.farEnd ? -1.0 : 1.0, stayY = c.y + 32.5 * across, plateY = c.y + 27.5 * across;
    if (c.plus) ExpectStayOnLanding(r, {7, stayY, 2959}, {-38, plateY, 2994}, {450, stayY, 3170});
    if (c.minus) ExpectStayOnLanding(r, {-90, stayY, 2959}, {-45, plateY, 2994}, {-450, stayY, 3170});
    // At each stay's top the purlin's hole (kind 100000, the purlin alone) lies on the stay's bolt.
    for (const double x : {450.0, -450.0}) {
      if (!(x > 0 ? c.plus : c.minus)) continue;
      int holes = 0;
      for (const hostsim::BoltGroup* g : r.MadeGroups())
        if (g->kind == 100000 && g->positions.size() == 1 && std::fabs(g->positions[0].x - x) < kTol &&
            std::fabs(g->positions[0].y - stayY) < kTol && std::fabs(g->positions[0].z - 3170) < kTol &&
            g->parts.size() == 1 && r.after().part(g->parts[0])->name == "PURLIN")
          ++holes;
      EXPECT_EQ(holes, 1) << "the purlin's hole at the stay's top, x " << x;
    }
    stays += c.plus + c.minus;
  }
  std::vector<const hostsim::Part*> plates, made;
  for (int id : r.MadeParts()) {
    if (r.after().part(id)->name == "PLATE") plates.push_back(r.after().part(id));
    if (r.after().part(id)->name == "STAY") made.push_back(r.after().part(id));
  }
  EXPECT_EQ(plates.size(), stays);
  EXPECT_EQ(made.size(), stays);
}

// testdata/models/rafter_cleat_stay_angles.json: landings that are angles. On the lipped-C rafter QELM-RON-B30025
// (b 88, t 2.5, its web at x -44 to -41.5) detail 1 stands HK3 angles (80 legs) against the web faces on the
// bottom flange (z 2852.5): the inner one's line at x -41.5, the outer one's at -44, on the stays' face 32.5 off
// the purlin's axis (an angle lies with its leg's face on the detail's plane, which no flat plate's half
// thickness lifts: 27.5 off, it stood 5.0 mm off the stay), 80 long (as the PFC's plates; side 1 alone asks the
// flat table with side 2's zeroed thickness and keeps 65).
// B20016 purlins running through, resting on it (axis z 3250): rise 300 + 0 + 70 = 370, run 450, half -/+ (88 -
// 2.5) / 2 = 42.75: max(20 (sin + cos) + 15) = 43.25 -> 45; the stay to the +x end lands at (-41.5 + 45, 2852.5 +
// 45) = (3.5, 2897.5), the one to the -x end at (-44 - 45, 2897.5) = (-89, 2897.5); tops at (+/-450, 3220).
// On IPE300 (tw 7.1, tf 10.7) with stay cleats TRN-STAY-CLT (no back marks in these tables: 500, and half the
// section's 60 for the third): legs 20 and 20, clearance 20, height 20 (sin + cos) + 20 = 48.15 -> 50, so the
// cleats' centre lies 150 - 10.7 - 50 = 89.3 below the axis (z 2910.7), 60 long (2880.7 to 2940.7) against the
// web faces (x 8000 -/+ 3.55); width 30 and height 60 / 2 = 30: the stays land at (8000 -/+ 33.55, 2910.7).
// Before, the landing search took an angle made last for no landing and passed over it: on the lipped C the
// stays were set out from the purlin cleat's plate (their bolts missing it by 35 mm, or the angle by 274 mm on a
// purlin drawn from its far end), on stay cleats the side-1 stay from side 2's cleat, across the web (245 mm).
TEST(RafterCleatStays103, AngleLandingsAreFoundAndEachStayBoltsToItsOwnHoweverThePurlinIsDrawn) {
  CaseRun r;
  r.GoAsIs("rafter_cleat_stay_angles.json");
  EXPECT_EQ(r.Results(), std::vector<int>(5, 1));
  EXPECT_EQ(r.Messages(), (std::vector<int>{500, 500}));
  // The lipped C: usual, far end, side 1 only (the stay to the -x end: its one angle).
  ExpectStayOnLanding(r, {3.5, 2032.5, 2897.5}, {-41.5, 2032.5, 2932.5}, {450, 2032.5, 3220});
  ExpectStayOnLanding(r, {-89, 2032.5, 2897.5}, {-44, 2032.5, 2932.5}, {-450, 2032.5, 3220});
  ExpectStayOnLanding(r, {3.5, 3967.5, 2897.5}, {-41.5, 3967.5, 2932.5}, {450, 3967.5, 3220});
  ExpectStayOnLanding(r, {-89, 3967.5, 2897.5}, {-44, 3967.5, 2932.5}, {-450, 3967.5, 3220});
  ExpectStayOnLanding(r, {-89, 6032.5, 2897.5}, {-44, 6032.5, 2917.5}, {-450, 6032.5, 3220});
  // Stay cleats on IPE300: each cleat's line runs up where the detail's x is negative.
  ExpectStayOnLanding(r, {7966.45, 2032.5, 2910.7}, {7996.45, 2032.5, 2880.7}, {7550, 2032.5, 3220});
  ExpectStayOnLanding(r, {8033.55, 2032.5, 2910.7}, {8003.55, 2032.5, 2940.7}, {8450, 2032.5, 3220});
  ExpectStayOnLanding(r, {8033.55, 3967.5, 2910.7}, {8003.55, 3967.5, 2880.7}, {8450, 3967.5, 3220});
  ExpectStayOnLanding(r, {7966.45, 3967.5, 2910.7}, {7996.45, 3967.5, 2940.7}, {7550, 3967.5, 3220});
}

// testdata/models/rafter_cleat_short.json: single purlins on the IPE300 rafter 1001 (along global y at x = 0, top at
// z 3150) that stop short of its centre, 1 or 500 mm, drawn toward the rafter or from their near end outward, for
// every joint of the family (one body). The joint plane's x runs along the purlin away from the rafter, so each
// purlin lies on the web plane's sign side: global x < 0 here.
// - QELM-RON-B20016 (row code 101: type 1, sub-type 1; no cantilever: class 2, cleat type 0): its bolts through
//   purlin and cleat stand on the rafter's centre (global x 0). Left as drawn they missed it by its shortfall (1.0
//   and 500.0 mm), status done. The only fitting the joint gives a single purlin without a cantilever is a butting
//   pair's first purlin's, 40 (bolt distance 1) short of the centre, which cannot bring it there: refused before
//   anything is made with 25906, result 0, no fitting, part or bolt.
// - QELM-RON-Z20018 (row code 214: type 2, sub-type 14; one purlin: class 12, cleat type 1, the lying L150*90*8,
//   M12 hole 14): its bolts stand 40 + 30 = 70 out on its own side (global x -70), rows 70 and 70 + 60 above its
//   underside (z 3220, 3280), through the purlin (holes, kind 100000) and the cleat (the row's kind 110); the other
//   side's at +70 through the cleat alone (holes, kind 100000), as the purlin does not reach past them. 1 short, it
//   holds its bolts at -70 whole (-76 .. -64): as drawn, no fitting. 500 short they missed it by 430 mm (drawn
//   outward the other side's groups named it too and missed by 570): fitted at -40, as a butting pair's first
//   purlin is, which holds them.
constexpr int kShortB1In = 2001, kShortB1Out = 2002, kShortB500In = 2003, kShortB500Out = 2004;
constexpr int kShortZ1In = 2005, kShortZ1Out = 2006, kShortZ500In = 2007, kShortZ500Out = 2008;
constexpr int kShortZFar = 2009, kShortZUpsideDown = 2010, kOverhangDrawnBack = 2011;

// The purlin bolts (M12) made on the purlin's line (global y), each as "x z kind parts" of its bolt in id order, the
// purlin named P and the cleat C; every shaft passes through every part its group lists.
std::string PurlinGroups(const CaseRun& r, int purlin, double y) {
  const hostsim::Part* cleat = nullptr;
  for (int id : r.MadeParts())
    if (r.after().part(id)->name == "CLEAT" && std::fabs(r.after().part(id)->points[0].y - y) < 100.0)
      cleat = r.after().part(id);
  std::string s;
  char line[64];
  for (const hostsim::BoltGroup* g : r.MadeGroups()) {
    if (g->diameter != 12.0 || std::fabs(g->positions[0].y - y) > 100.0) continue;
    EXPECT_EQ(g->positions.size(), 1u);
    std::snprintf(line, sizeof line, "%.1f %.1f %d", g->positions[0].x, g->positions[0].z, g->kind);
    s += line;
    for (int p : g->parts) {
      s += p == purlin ? " P" : cleat && p == cleat->id ? " C" : " " + std::to_string(p);
      EXPECT_EQ(ShaftHits(r.after(), *g, p), 1) << "group " << g->id << ", part " << p;
    }
    s += "\n";
  }
  return s;
}

// The purlin's end at the rafter after the run: its end nearer the rafter's centre.
double NearEnd(const CaseRun& r, int purlin) {
  hostsim::PartFrame f;
  EXPECT_TRUE(r.after().part_frame(purlin, &f));
  return std::fabs(f.origin.x) < std::fabs(f.x_point.x) ? f.origin.x : f.x_point.x;
}

const char* const kNearThroughPurlinFarThroughCleat =
    "-70.0 3220.0 100000 P\n-70.0 3280.0 100000 P\n-70.0 3220.0 110 C\n-70.0 3280.0 110 C\n"
    "70.0 3220.0 100000 C\n70.0 3280.0 100000 C\n";

TEST(RafterCleatFamily, ASinglePurlinStoppingShortIsFittedAsAButtingPairsPurlinOrRefused) {
  for (int joint : {19, 103, 124, 125, 126}) {
    SCOPED_TRACE("joint " + std::to_string(joint));
    CaseRun r;
    std::vector<Request> requests;
    for (int purlin : {kShortB1In, kShortB1Out, kShortB500In, kShortB500Out, kShortZ1In, kShortZ1Out, kShortZ500In,
                       kShortZ500Out})
      requests.push_back({joint, {purlin}, {}});
    r.Go("rafter_cleat_short.json", requests);
    EXPECT_EQ(r.Results(), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(r.Messages(), (std::vector<int>{25906, 25906, 25906, 25906}));
    for (int purlin : {kShortB1In, kShortB1Out, kShortB500In, kShortB500Out}) {
      EXPECT_TRUE(r.after().part(purlin)->plane_cuts.empty()) << purlin;
      EXPECT_EQ(NearEnd(r, purlin), r.before().part(purlin)->points[purlin == kShortB1In || purlin == kShortB500In].x);
    }
    for (int id : r.MadeParts()) EXPECT_GT(r.after().part(id)->points[0].y, 4500.0) << "made by a refused run: " << id;
    for (const hostsim::BoltGroup* g : r.MadeGroups()) EXPECT_GT(g->positions[0].y, 4500.0) << g->id;
    EXPECT_NE(r.out().find("purlin 2003 ends 500.0 mm short of its bolts on the rafter's centre"), std::string::npos);

    const struct {
      int purlin;
      double y;
      std::vector<double> fits;
      double end;
    } built[] = {{kShortZ1In, 5000, {}, -1.0}, {kShortZ1Out, 6000, {}, -1.0},
                 {kShortZ500In, 7000, {-40.0}, -40.0}, {kShortZ500Out, 8000, {-40.0}, -40.0}};
    for (const auto& c : built) {
      SCOPED_TRACE("purlin " + std::to_string(c.purlin));
      EXPECT_EQ(Fits(r, c.purlin), c.fits);
      EXPECT_NEAR(NearEnd(r, c.purlin), c.end, kTol);
      EXPECT_EQ(PurlinGroups(r, c.purlin, c.y), kNearThroughPurlinFarThroughCleat);
    }
    EXPECT_EQ(r.MadeParts().size(), 4u) << "a cleat for each Z purlin";
  }
}

// Joint 103 on three more single Z20018 purlins of the same sample:
// - 2009, from x -4000 to -1500: both ends lie more than 1000 from the rafter, which the joint's test of a purlin
//   running over it took for one: its far-side groups named it (missing it by 1570 mm) and its near ones by 1430.
//   It stops short on one side: fitted at -40; the far side's holes go into the cleat alone.
// - 2010, drawn "UN" (upside down; the web plane keeps its x along the purlin for class 12), 500 short toward the
//   rafter: its other side's groups named it (570 mm off); fitted at -40 as the others.
// - 2011, overhanging the centre by 500 (x -4000 .. 500), drawn from its overhanging end: the joint took the end's
//   x with the sign of the purlin's drawing and found the rafter under no middle part, so the far side's holes
//   at +70 went into the cleat alone, under the purlin's web, which got none; drawn toward the rafter it is bolted
//   there. It reaches past them whichever way it is drawn: through it and the cleat on both sides, no fitting.
TEST(RafterCleatJoint103, ASinglePurlinsOtherSideBoltsNameItWhereItReachesThemWhicheverWayItIsDrawn) {
  CaseRun r;
  r.Go("rafter_cleat_short.json", {{103, {kShortZFar}, {}}, {103, {kShortZUpsideDown}, {}},
                                   {103, {kOverhangDrawnBack}, {}}});
  EXPECT_EQ(r.Results(), (std::vector<int>{1, 1, 1}));
  EXPECT_TRUE(r.Messages().empty());
  EXPECT_EQ(Fits(r, kShortZFar), std::vector<double>{-40.0});
  EXPECT_EQ(PurlinGroups(r, kShortZFar, 9000), kNearThroughPurlinFarThroughCleat);
  EXPECT_EQ(Fits(r, kShortZUpsideDown), std::vector<double>{-40.0});
  EXPECT_EQ(PurlinGroups(r, kShortZUpsideDown, 10000), kNearThroughPurlinFarThroughCleat);
  EXPECT_TRUE(Fits(r, kOverhangDrawnBack).empty());
  EXPECT_EQ(PurlinGroups(r, kOverhangDrawnBack, 11000),
            "-70.0 3220.0 100000 P\n-70.0 3280.0 100000 P\n-70.0 3220.0 110 C\n-70.0 3280.0 110 C\n"
            "70.0 3220.0 100000 P\n70.0 3280.0 100000 P\n70.0 3220.0 110 C\n70.0 3280.0 110 C\n");
}

// Every request of the sample passes as it stands (the B20016 purlins refused, the Z20018 built).
TEST(RafterCleatSample, TheShortPurlinsSampleBuildsTheZPurlinsAndRefusesTheLippedCs) {
  CaseRun r;
  r.GoAsIs("rafter_cleat_short.json");
  std::vector<int> results;
  for (int joint = 0; joint < 5; ++joint)
    for (int result : {0, 0, 0, 0, 1, 1, 1, 1}) results.push_back(result);
  for (int k = 0; k < 3; ++k) results.push_back(1);
  EXPECT_EQ(r.Results(), results);
  EXPECT_EQ(r.Messages(), std::vector<int>(20, 25906));
}

}  // namespace rafter_cleat_e2e_test
