// The rafter stays of the purlin cleat joint (joint 4, double 376 above 0) end to end: hostsim runs the shipped
// process on testdata/models/purlin_cleat_z_stays.json (and purlin_cleat_z.json for an I-section rafter) and the
// model after the run is compared with values worked out by hand from the stay rules and the sample tables of
// testdata/purlin_profdb/cr.
//
// The geometry. Rafter 1001 QELM-RON-B30025 (lipped C, type 16: h 300, b 88, t 2.5, lip 24) along global y at
// x = 0, axis at z = 3000; its part system: x global +y, y global +z, z global +x, so its web (on -z) lies at
// x = -44..-41.5 and its flanges reach to x = +44. Its top is at z 3150, its bottom at 2850. Purlins
// QELM-RON-Z20016 (h 200, b1 62, t 1.6) along global x: 1011 (x -4000..0) and 1012 (0..4000) at y 2000 with their
// axes at z 3252.5, 2.5 above the rafter (their Z20520 sleeve, 5 deeper and centred on them, rests on the rafter
// top); resting on the rafter with their axes at z 3250, the through purlin 1013 at y 4000 and copies of the
// Z20016 under names whose sleeve lines carry stay letters B, K, L at y 1000, 3000, 5000. The purlin's plane (the
// joint's, for each purlin): origin on its axis above the rafter centre (0, y, 3252.5 or 3250), x global +x, y
// global +z, z global -y.
//
// The stay data. Sleeve line of the Z20016: column 9 = 40, 12 = 65, 13 = 1200, sub-type 1, stay QELM-RON-XHK
// letter A at 450. Stay.dat QELM-RON-XHK: number 16 (the stay bolts' diameter), tolerance 2, across 0, end
// allowance 10, leg offset 10, kind A, standard DEF (the joint's: 8.8XOX). QELM-RON-XHK is an angle 40 x 40 x 2.
// The rafter's own sleeve line (QELM-RON-B30025, sleeve type 1) is found, so the stays land on "Stay Plate"s.
//
// Worked for purlin 0 (side 1, the purlin lies on -x; purlin 1 gives side 2 the same way):
//   plate thickness t = 10 (392 unset), no stay cleat, but a type-16 rafter takes angle plates laid with a face on
//   their plane, no flat plate centred on it: z = -1.6/2 + 0 - 0 = -0.8 (the sub-joint's plane only);
//   depth = 300 (the vertical line at the rafter centre meets both flanges), seat = 2.5 (the gap below the
//   purlin; 0 for the purlins resting on the rafter);
//   letter A: reach = 450, run = 450 - 2.5/2 = 448.75, rise = 300 + 2.5 + 200/2 = 402.5;
//   leg a = 40 - 10 = 30, leg b = 10; half = -/+ 88/2: theta = atan(402.5/404.75) and atan(402.5/492.75);
//   width = max(10 sin + 10 cos + 5) = 19.14 -> 20; height fixed at 20 on a type-16 rafter.
//   The plate: in the rafter system the saved plane's x point has z 1000 > 0 (s = +1) and its origin y 250 > 0,
//   so W0 = (2000, 0, 0), W1 = W0 + (0, 0, 100), W2 = W0 + (0, 100, 10): a plane at (0, 2000, 3000) with x
//   global +x, y +z, z -y; moved by -(44 - 1.25) along x: origin (-42.75, 2000, 3000). Its line lies on the
//   stay's face, zs = -0.8 in the purlin's plane (global y 2000.8, z -0.8 in the plate's plane), the box on the
//   face's side away from the stay (the stay lies on the purlin plane's -z side, global +y; away is the plate
//   plane's +z: "VO"). Side code 1: line (-1.25, -150 + 60, -0.8) to (-1.25, -150 + 20, -0.8) = global
//   (-44, 2000.8, 2910) to (-44, 2000.8, 2870); side code 2 from (+1.25, ...) = x -41.5, upward. Placed RE, OB,
//   VO, the HK3 angle (150 x 80 x 6) has its 80 leg at y 1994.8..2000.8 standing out from the web face (x
//   -124..-44 for side 1, -41.5..38.5 for side 2), its face on the stay's, and its 150 leg against the web down
//   to y 1850.8. (Laid "HI" on a line at z 50, 50 in from the purlin's box edge, the 80 leg stood at
//   2011.2..2017.2, 8.4 off the stay, and the rafter bolt 22 from it ran through the stay's other leg.)
//   The stay, side 1: x1 = -xmax + 20 = 64 (xmax = -44), y1 = 20 + ymin = 20 - 382.5 = -362.5 (z 2890); zs =
//   -0.8 (y 2000.8); P1 = (-64, 2890), P2 = (-450, 3252.5) (y2 = 0: purlin mid-height); an angle stay with no
//   stay cleat text runs from P2 to P1: dx1 -10, dx2 10 (each end 10 longer), RE with dly -10, HI, HI.
//   "StayLen" = |P1 P2| = sqrt(386^2 + 362.5^2) = 529.530; side 2: P1 = (-21.5, 2890) (xmin -41.5 + 20),
//   sqrt(471.5^2 + 362.5^2) = 594.742. (Resting on the rafter, as the letter purlins do: ymin -380, y1 -360,
//   P2 (-450, 3250), sqrt(386^2 + 360^2) = 527.822.)
//   Bolts: stay to plate at the stay's landing end, d 16, tolerance 2 (hole 18), length 100, across the purlin
//   (global -y); stay to purlin at the purlin end (450 within the 1200 sleeve's half): purlin, stay, sleeve.
//   Rafter bolt: in the plate plane moved by (-42.75, 0, 0), then to (0, ymin -130, zmax 149.2) of plate 1 (zmax:
//   the 150 leg's end, y 1850.8) and turned about y (code 4); the group's x runs along the line (0, 0, 0)-(0, 65,
//   0) (global +z), its bolt direction along global x: the bolt at 20 along the line and 22 in from the leg's
//   end: (-42.75, 1872.8, 2890), "4.6XOX", 16, length 2.5 + 100.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/e2e_connection.h"
#include "tests/purlin_cleat_runs.h"

namespace purlin_stays_e2e_test {
using namespace purlin_test;

constexpr int kRafter = 1001, kPurlin0 = 1011, kPurlin1 = 1012, kThrough = 1013, kPurlinB0 = 1021;
constexpr int kPurlinK0 = 1023, kPurlinL0 = 1025, kOtherRafter = 1002, kOverOtherRafter = 1014;
constexpr double kTol = 1e-3;

void ExpectAt(const hostsim::Vec& v, double x, double y, double z, const std::string& what) {
  EXPECT_NEAR(v.x, x, kTol) << what;
  EXPECT_NEAR(v.y, y, kTol) << what;
  EXPECT_NEAR(v.z, z, kTol) << what;
}

// The single-bolt group made at (x, y, z), null when none.
const hostsim::BoltGroup* BoltAt(const CaseRun& r, double x, double y, double z) {
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    if (g->positions.size() == 1 && std::fabs(g->positions[0].x - x) < kTol &&
        std::fabs(g->positions[0].y - y) < kTol && std::fabs(g->positions[0].z - z) < kTol)
      return g;
  return nullptr;
}

// The bolt at (x, y, z) lists the parts in that order and passes through every one of them.
void ExpectBolt(const CaseRun& r, double x, double y, double z, const std::vector<int>& parts, double diameter,
                double hole, const std::string& standard) {
  SCOPED_TRACE("bolt at " + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z));
  const hostsim::BoltGroup* g = BoltAt(r, x, y, z);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->parts, parts);
  EXPECT_EQ(g->diameter, diameter);
  EXPECT_EQ(g->hole, hole);
  EXPECT_EQ(g->standard, standard);
  for (int part : g->parts) EXPECT_EQ(Hits(r.after(), *g, part), 1) << part;
}

double DoubleAttr(const CaseRun& r, int id, const std::string& name) {
  auto it = r.after().attributes().find(id);
  if (it == r.after().attributes().end() || !it->second.count(name)) return NAN;
  return it->second.at(name).d;
}
std::string TextAttr(const CaseRun& r, int id, const std::string& name) {
  auto it = r.after().attributes().find(id);
  if (it == r.after().attributes().end() || !it->second.count(name)) return "(none)";
  return it->second.at(name).s;
}

// The stay plates of a lipped-C rafter, side 1 then side 2, at y (the plate's 80 leg face, on the stay's).
void ExpectStayPlates(const CaseRun& r, double y) {
  const auto plates = MadeNamed(r, "Stay Plate");
  ASSERT_EQ(plates.size(), 2u);
  for (const hostsim::Part* p : plates) {
    EXPECT_EQ(p->profile, "QELM-RON-HK3");
    EXPECT_EQ(p->part_prefix, "");  // "WK/1" has no numbering separator: no prefix, start 0
    EXPECT_EQ(p->part_start, 0);
    EXPECT_EQ(p->pos.in_plane, 2);
    EXPECT_EQ(p->pos.rotation, 1);
    EXPECT_EQ(p->pos.depth, 1);
    ASSERT_EQ(p->points.size(), 2u);
  }
  ExpectAt(plates[0]->points[0], -44, y, 2910, "plate 1 from");
  ExpectAt(plates[0]->points[1], -44, y, 2870, "plate 1 to");
  ExpectAt(plates[1]->points[0], -41.5, y, 2870, "plate 2 from");
  ExpectAt(plates[1]->points[1], -41.5, y, 2910, "plate 2 to");
}

// Two purlins with a sleeve, stays on both sides (376 = 1.0): purlin 0 gets side 1 only (it lies on -x), purlin 1
// side 2 only; each its own plate, stay and two bolts; one bolt through the rafter and both plates.
TEST(PurlinStays, TwoPurlinsOnALippedCRafterGetPlatesStaysAndBolts) {
  CaseRun r;
  r.Go("purlin_cleat_z_stays.json", {{4, {kPurlin0, kPurlin1}, {}}});
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  const hostsim::Part* sleeve = MadePart(r, "SLEEVE");
  ASSERT_NE(cleat, nullptr);
  ASSERT_NE(sleeve, nullptr);
  EXPECT_EQ(r.Results(), std::vector<int>{cleat->id});
  EXPECT_TRUE(r.Messages().empty());
  ExpectStayPlates(r, 2000.8);
  const auto plates = MadeNamed(r, "Stay Plate");
  const auto stays = MadeNamed(r, "STAY");
  ASSERT_EQ(stays.size(), 2u);
  ASSERT_EQ(plates.size(), 2u);
  const struct {
    hostsim::Vec from, to;
    double length;
  } expected[2] = {{{-450, 2000.8, 3252.5}, {-64, 2000.8, 2890}, std::hypot(386, 362.5)},
                   {{-21.5, 2000.8, 2890}, {450, 2000.8, 3252.5}, std::hypot(471.5, 362.5)}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("stay " + std::to_string(i + 1));
    const hostsim::Part& s = *stays[i];
    EXPECT_EQ(s.profile, "QELM-RON-XHK");
    ExpectAt(s.points[0], expected[i].from.x, expected[i].from.y, expected[i].from.z, "from");
    ExpectAt(s.points[1], expected[i].to.x, expected[i].to.y, expected[i].to.z, "to");
    EXPECT_EQ(s.pos.dx1, -10);
    EXPECT_EQ(s.pos.dx2, 10);
    EXPECT_EQ(s.pos.dly, -10);
    EXPECT_EQ(s.pos.rotation, 2);
    EXPECT_EQ(s.pos.depth, 2);
    EXPECT_NEAR(DoubleAttr(r, s.id, "StayLen"), expected[i].length, kTol);
    EXPECT_EQ(TextAttr(r, s.id, "PurlinProf"), "QELM-RON-Z20016");
  }
  ExpectBolt(r, -64, 2000.8, 2890, {stays[0]->id, plates[0]->id}, 16, 18, "8.8XOX");
  ExpectBolt(r, -450, 2000.8, 3252.5, {kPurlin0, stays[0]->id, sleeve->id}, 16, 18, "8.8XOX");
  ExpectBolt(r, -21.5, 2000.8, 2890, {stays[1]->id, plates[1]->id}, 16, 18, "8.8XOX");
  ExpectBolt(r, 450, 2000.8, 3252.5, {kPurlin1, stays[1]->id, sleeve->id}, 16, 18, "8.8XOX");
  ExpectBolt(r, -42.75, 1872.8, 2890, {kRafter, plates[0]->id, plates[1]->id}, 16, 18, "4.6XOX");
  const hostsim::BoltGroup* rafterBolt = BoltAt(r, -42.75, 1872.8, 2890);
  ASSERT_NE(rafterBolt, nullptr);
  EXPECT_NEAR(rafterBolt->length, 102.5, kTol);
  EXPECT_NEAR(std::fabs(rafterBolt->axis.x), 1.0, kTol);
  // Each stay bears on its plate at the bolt between them, and the rafter's bolt keeps clear of the stays.
  for (int i = 0; i < 2; ++i) {
    const hostsim::BoltGroup* toPlate = BoltAt(r, i == 0 ? -64 : -21.5, 2000.8, 2890);
    ASSERT_NE(toPlate, nullptr);
    const std::vector<double> gaps = e2e::ShaftGaps(r.after(), *toPlate, stays[i]->id, plates[i]->id);
    ASSERT_EQ(gaps.size(), 1u);
    EXPECT_NEAR(gaps[0], 0.0, kTol) << "stay " << i + 1 << " stands off its plate";
    EXPECT_EQ(ShaftHits(r.after(), *rafterBolt, stays[i]->id), 0) << i;
  }
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    if (g->parts.size() > 1 && g->parts[1] == stays[0]->id) {
      EXPECT_NEAR(std::fabs(g->axis.y), 1.0, kTol);
    }
}

// One purlin ending on the rafter (1011, x -4000..0: the sample's second request) with stays asked on both sides
// (the sample's 376 = 1.0): in the stays' plane it reaches side 1 only, so it gets what side 1 alone (376 = 2.0)
// gets, worked as for purlin 0 above without a sleeve (the plate's 80 leg on the stay's face at y 2000.8, as with
// the sleeve, its rafter bolt at 2000.8 - 150 + 22 = 1872.8; the purlin-end bolt through purlin and stay), and
// nothing on side 2, where the stay's purlin end at +450 would find no purlin. Side 2 alone (376 = 3.0) makes no stay and no plate.
TEST(PurlinStays, ASinglePurlinIsStayedOnlyOnTheSideItReaches) {
  const Request both{4, {kPurlin0}, {}}, side1{4, {kPurlin0}, {D(376, 2.0)}}, side2{4, {kPurlin0}, {D(376, 3.0)}};
  for (const Request& q : {both, side1}) {
    CaseRun r;
    r.Go("purlin_cleat_z_stays.json", {q});
    const auto stays = MadeNamed(r, "STAY");
    const auto plates = MadeNamed(r, "Stay Plate");
    ASSERT_EQ(stays.size(), 1u);
    ASSERT_EQ(plates.size(), 1u);
    ExpectAt(plates[0]->points[0], -44, 2000.8, 2910, "plate from");
    ExpectAt(plates[0]->points[1], -44, 2000.8, 2870, "plate to");
    ExpectAt(stays[0]->points[0], -450, 2000.8, 3252.5, "stay purlin end");
    ExpectAt(stays[0]->points[1], -64, 2000.8, 2890, "stay rafter end");
    EXPECT_NEAR(DoubleAttr(r, stays[0]->id, "StayLen"), std::hypot(386, 362.5), kTol);
    ExpectBolt(r, -64, 2000.8, 2890, {stays[0]->id, plates[0]->id}, 16, 18, "8.8XOX");
    ExpectBolt(r, -450, 2000.8, 3252.5, {kPurlin0, stays[0]->id}, 16, 18, "8.8XOX");
    ExpectBolt(r, -42.75, 1872.8, 2890, {kRafter, plates[0]->id}, 16, 18, "4.6XOX");
    EXPECT_EQ(BoltAt(r, 450, 2000.8, 3252.5), nullptr) << "no stay bolt where no purlin is";
  }
  CaseRun r;
  r.Go("purlin_cleat_z_stays.json", {side2});
  ASSERT_NE(MadePart(r, "CLEAT"), nullptr);
  EXPECT_TRUE(MadeNamed(r, "STAY").empty());
  EXPECT_TRUE(MadeNamed(r, "Stay Plate").empty());
}

// One purlin running through (no sleeve: int 0 is 0): both plates on the one purlin (their 80 legs on the stays'
// face, y 4000.8), both stays; the purlin bolts go through purlin and stay only.
TEST(PurlinStays, OnePurlinGetsBothPlatesAndBoltsThroughPurlinAndStayOnly) {
  CaseRun r;
  r.Go("purlin_cleat_z_stays.json", {{4, {kThrough}, {}}});
  ExpectStayPlates(r, 4000.8);
  EXPECT_EQ(MadePart(r, "SLEEVE"), nullptr);
  const auto plates = MadeNamed(r, "Stay Plate");
  const auto stays = MadeNamed(r, "STAY");
  ASSERT_EQ(stays.size(), 2u);
  ASSERT_EQ(plates.size(), 2u);
  ExpectBolt(r, -64, 4000.8, 2890, {stays[0]->id, plates[0]->id}, 16, 18, "8.8XOX");
  ExpectBolt(r, -450, 4000.8, 3250, {kThrough, stays[0]->id}, 16, 18, "8.8XOX");
  ExpectBolt(r, -21.5, 4000.8, 2890, {stays[1]->id, plates[1]->id}, 16, 18, "8.8XOX");
  ExpectBolt(r, 450, 4000.8, 3250, {kThrough, stays[1]->id}, 16, 18, "8.8XOX");
  ExpectBolt(r, -42.75, 3872.8, 2890, {kRafter, plates[0]->id, plates[1]->id}, 16, 18, "4.6XOX");
}

// Letter 'B': the stay reaches the sleeve's bolt (reach 1200/2 - 40 = 560, y2 = -100 + 65: z 3215); rise
// 300 + 0 + 65 - 24 = 341, run 558.75: width 18.9 -> 20 as before. The sleeve group at each end (the first
// row, at z 3215) is replaced by the stay bolt, which takes the sleeve's diameter 12 (hole 14).
TEST(PurlinStays, LetterBReplacesTheSleeveBoltAtEachEnd) {
  CaseRun r;
  r.Go("purlin_cleat_z_stays.json", {{4, {kPurlinB0, kPurlinB0 + 1}, {}}});
  const hostsim::Part* sleeve = MadePart(r, "SLEEVE");
  ASSERT_NE(sleeve, nullptr);
  const auto stays = MadeNamed(r, "STAY");
  ASSERT_EQ(stays.size(), 2u);
  ExpectAt(stays[0]->points[0], -560, 1000.8, 3215, "stay 1 at the sleeve bolt");
  ExpectAt(stays[1]->points[1], 560, 1000.8, 3215, "stay 2 at the sleeve bolt");
  EXPECT_NEAR(DoubleAttr(r, stays[0]->id, "StayLen"), std::hypot(496, 325), kTol);
  ExpectBolt(r, -560, 1000.8, 3215, {kPurlinB0, stays[0]->id, sleeve->id}, 12, 14, "8.8XOX");
  ExpectBolt(r, 560, 1000.8, 3215, {kPurlinB0 + 1, stays[1]->id, sleeve->id}, 12, 14, "8.8XOX");
  // The sleeve's own first-row groups at z 3215 are gone; the second rows (3285) stay.
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    if (g->diameter == 12 && std::fabs(std::fabs(g->positions[0].x) - 560) < kTol) {
      EXPECT_TRUE(g->parts.size() == 3 || std::fabs(g->positions[0].z - 3285) < kTol) << g->id;
    }
  int secondRows = 0;
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    secondRows += std::fabs(std::fabs(g->positions[0].x) - 560) < kTol && std::fabs(g->positions[0].z - 3285) < kTol;
  EXPECT_EQ(secondRows, 2);
}

// Letter 'B' on one through purlin with a sleeve (int 0 = 2) and a stay on side 1 only (376 = 2.0): the
// Z20016B purlin 1015 runs from x -3000 to 3000 at y 5500 (modelled toward +x: s = -1). The sleeve's first-row
// groups (z 3215) stand at -s x 560 = +560 (sleeve bolt-group id 0) and, the purlin running through, at
// s x 560 = -560 (id 1). The side-1 stay reaches -560 and its bolt replaces the sleeve group at that end; the
// group at +560, where no stay lands, stays.
TEST(PurlinStays, LetterBOnAThroughPurlinReplacesTheSleeveBoltAtItsOwnEnd) {
  CaseRun r;
  r.Go("purlin_cleat_z_stays.json", {{4, {1015}, {I(0, 2), D(376, 2.0)}}});
  const hostsim::Part* sleeve = MadePart(r, "SLEEVE");
  ASSERT_NE(sleeve, nullptr);
  const auto stays = MadeNamed(r, "STAY");
  ASSERT_EQ(stays.size(), 1u);
  ExpectAt(stays[0]->points[0], -560, 5500.8, 3215, "stay 1 at the sleeve bolt");
  ExpectBolt(r, -560, 5500.8, 3215, {1015, stays[0]->id, sleeve->id}, 12, 14, "8.8XOX");
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    EXPECT_FALSE(std::fabs(g->positions[0].x + 560) < kTol && std::fabs(g->positions[0].y - 5500) < kTol &&
                 std::fabs(g->positions[0].z - 3215) < kTol)
        << "the sleeve's own group at the stay's end is gone: " << g->id;
  const hostsim::BoltGroup* other = BoltAt(r, 560, 5500, 3215);
  ASSERT_NE(other, nullptr) << "the sleeve group at the other end stays";
  EXPECT_EQ(other->parts, (std::vector<int>{1015, sleeve->id}));
  for (double x : {-560.0, 560.0}) EXPECT_NE(BoltAt(r, x, 5500, 3285), nullptr) << "second row at " << x;
}

// Letters 'K' and 'L': a bent stay of two pieces united. Side 1: the run's purlin end is 10 short (the letter
// negates dx2), its landing end 10 long; the second piece is the 20 long end at the purlin: from P1 (landing) to
// P2 with dx2 = 10 and dx1 = L - 10, 30 across (-leg a). 'K' lands at the sleeve bolt (reach 560, bolt d 12),
// 'L' at 450 (d 16).
TEST(PurlinStays, LettersKAndLMakeABentStayOfTwoUnitedPieces) {
  const struct {
    int purlin;
    double y, reach, z, length, diameter;
  } cases[] = {{kPurlinK0, 3000, 560, 3215, std::hypot(496, 325), 12}, {kPurlinL0, 5000, 450, 3250, 527.822, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE("purlin " + std::to_string(c.purlin));
    CaseRun r;
    r.Go("purlin_cleat_z_stays.json", {{4, {c.purlin, c.purlin + 1}, {}}});
    const auto stays = MadeNamed(r, "STAY");
    ASSERT_EQ(stays.size(), 4u);
    const hostsim::Part& run = *stays[0];
    const hostsim::Part& bend = *stays[1];
    ExpectAt(run.points[0], -c.reach, c.y + 0.8, c.z, "run from the purlin end");
    ExpectAt(run.points[1], -64, c.y + 0.8, 2890, "to the landing");
    EXPECT_EQ(run.pos.dx1, 10);
    EXPECT_EQ(run.pos.dx2, 10);
    ExpectAt(bend.points[0], -64, c.y + 0.8, 2890, "bend from the landing");
    EXPECT_NEAR(bend.pos.dx1, c.length - 10, kTol);
    EXPECT_EQ(bend.pos.dx2, 10);
    EXPECT_EQ(bend.pos.dly, -30);
    bool joined = false;
    for (const auto& u : r.after().part(bend.id)->unions) joined |= u.first == run.id;
    for (const auto& u : r.after().part(run.id)->unions) joined |= u.first == bend.id;
    EXPECT_TRUE(joined);
    EXPECT_NEAR(DoubleAttr(r, run.id, "StayLen"), c.length, kTol);
    const auto plates = MadeNamed(r, "Stay Plate");
    ASSERT_EQ(plates.size(), 2u);
    ExpectBolt(r, -64, c.y + 0.8, 2890, {run.id, plates[0]->id}, 16, 18, "8.8XOX");
    const hostsim::BoltGroup* top = BoltAt(r, -c.reach, c.y + 0.8, c.z);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->diameter, c.diameter);
  }
}

// A stay position of 500 on letter-B purlins (the sleeve's is 560): the stays reach 500 (at the first sleeve
// row's height, z 3215) and both sleeve bolt-group ids are dropped, so no sleeve group is replaced: all four
// sleeve groups at +/-560 stay, the stay bolts keep the sleeve's diameter 12.
TEST(PurlinStays, AGivenStayPositionKeepsEverySleeveBolt) {
  CaseRun r;
  r.Go("purlin_cleat_z_stays.json", {{4, {kPurlinB0, kPurlinB0 + 1}, {D(368, 500.0)}}});
  const hostsim::Part* sleeve = MadePart(r, "SLEEVE");
  ASSERT_NE(sleeve, nullptr);
  const auto stays = MadeNamed(r, "STAY");
  ASSERT_EQ(stays.size(), 2u);
  ExpectAt(stays[0]->points[0], -500, 1000.8, 3215, "stay 1");
  ExpectBolt(r, -500, 1000.8, 3215, {kPurlinB0, stays[0]->id, sleeve->id}, 12, 14, "8.8XOX");
  ExpectBolt(r, 500, 1000.8, 3215, {kPurlinB0 + 1, stays[1]->id, sleeve->id}, 12, 14, "8.8XOX");
  int sleeveGroups = 0;
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    sleeveGroups += std::fabs(std::fabs(g->positions[0].x) - 560) < kTol;
  EXPECT_EQ(sleeveGroups, 4);
}

// The stay bolt diameter 12 asks for "QELM-RON-XHK@12": the second XHK line (number 12, standard 4.6XOX) is
// taken over the first of that name: stay-to-plate bolts d 12 (hole 14) in 4.6XOX, purlin bolts d 12 in the
// joint's standard.
TEST(PurlinStays, TheStayDiameterPicksTheStayLineOfThatNumber) {
  CaseRun r;
  r.Go("purlin_cleat_z_stays.json", {{4, {kPurlin0, kPurlin1}, {D(800, 12.0)}}});
  const hostsim::Part* sleeve = MadePart(r, "SLEEVE");
  ASSERT_NE(sleeve, nullptr);
  const auto stays = MadeNamed(r, "STAY");
  const auto plates = MadeNamed(r, "Stay Plate");
  ASSERT_EQ(stays.size(), 2u);
  ASSERT_EQ(plates.size(), 2u);
  ExpectBolt(r, -64, 2000.8, 2890, {stays[0]->id, plates[0]->id}, 12, 14, "4.6XOX");
  ExpectBolt(r, -450, 2000.8, 3252.5, {kPurlin0, stays[0]->id, sleeve->id}, 12, 14, "8.8XOX");
}

// An unknown stay profile: the run is a flat bar FLT40*6 (not an angle, so it runs from its landing end); the
// host cannot make the named second piece, so the union fails (" Part Union Failed") and no stay bolts follow.
TEST(PurlinStays, AnUnknownStayProfileRunsAFlatBar) {
  CaseRun r;
  r.Go("purlin_cleat_z_stays.json", {{4, {kPurlin0, kPurlin1}, {T(1444, "QELM-RON-XUNKNOWN")}}});
  const auto stays = MadeNamed(r, "STAY");
  ASSERT_EQ(stays.size(), 2u);
  EXPECT_EQ(stays[0]->profile, "FLT40*6");
  ExpectAt(stays[0]->points[0], -64, 2000.8, 2890, "flat bar from the landing");
  ExpectAt(stays[0]->points[1], -450, 2000.8, 3252.5, "to the purlin");
  EXPECT_EQ(stays[0]->pos.dly, -30);  // -(40 - 10)
  EXPECT_NE(r.out().find(" Part Union Failed"), std::string::npos);
  // 8 purlin and sleeve groups, the cleat's rafter bolts and the plates' rafter bolt; no stay bolts (the stay's
  // id is the piece that could not be made).
  EXPECT_EQ(r.MadeGroups().size(), 10u);
}

// The cases that change the stay data or refuse the stays; the joint's result stays the cleat id.
TEST(PurlinStays, StayDataCases) {
  const struct {
    const char* name;
    Request request;
    int stays;
    std::vector<int> messages;  // one a purlin
    const char* profile;
    double firstStayX;  // x of stay 1's first point
  } cases[] = {
      // Stay sides 2.0: side 1 only (purlin 0); 3.0: side 2 only (purlin 1).
      {"side 1 only", {4, {kPurlin0, kPurlin1}, {D(376, 2.0)}}, 1, {}, "QELM-RON-XHK", -450},
      {"side 2 only", {4, {kPurlin0, kPurlin1}, {D(376, 3.0)}}, 1, {}, "QELM-RON-XHK", -21.5},
      // No Stay.dat line for the profile: message 554, no stays.
      {"no stay line", {4, {kPurlin0, kPurlin1}, {T(1444, "QELM-RON-XHKQ")}}, 0, {554, 554}, "", 0},
      // A lipped-C rafter without a sleeve line: message 506, no stays.
      {"no rafter line", {4, {kOverOtherRafter}, {}, kOtherRafter}, 0, {506}, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CaseRun r;
    r.Go("purlin_cleat_z_stays.json", {c.request});
    const hostsim::Part* cleat = MadePart(r, "CLEAT");
    ASSERT_NE(cleat, nullptr);
    EXPECT_EQ(r.Results(), std::vector<int>{cleat->id});
    EXPECT_EQ(r.Messages(), c.messages);
    const auto stays = MadeNamed(r, "STAY");
    ASSERT_EQ(stays.size(), static_cast<size_t>(c.stays));
    if (c.stays == 0) {
      EXPECT_TRUE(MadeNamed(r, "Stay Plate").empty());
      continue;
    }
    EXPECT_EQ(stays[0]->profile, c.profile);
    EXPECT_NEAR(stays[0]->points[0].x, c.firstStayX, kTol);
  }
}

}  // namespace

namespace purlin_stays_e2e_test {

// An I-section rafter (purlin_cleat_z.json: IPE300, h 300, b 150, tw 7.1, tf 10.7, r 15, axis z 3000): the
// landings are welded plates made by the nested welded plate detail, which count among the joint's own objects
// (the stays land on the last part the joint made). Worked for purlin 0 (side 1):
//   the purlins' axis at z 3252.5, 2.5 above the rafter top (seat 2.5) so that their sleeve rests on it;
//   rafter type 1: half = 0, clearance 5; run = 450 - 7.1/2 = 446.45, rise = 300 + 2.5 + 100 = 402.5;
//   width = 10 sin + 10 cos + 5 = 19.12 -> 20, height = 30 cos + 10 sin + 5 = 33.98 -> 35 (theta = 42.04 deg);
//   the detail's record: 392 = 10 -> 400 = 10, then side 1 zeroes 392: only the detail's second side (x < 0,
//   "LI"); 488 = 2 x 20 = 40, 584 = 2 x 35 = 70. The detail's frame: up (0, -1000, 0) of the purlin plane is
//   global -z, so its y runs down and its first flange is the rafter's bottom flange; its origin is the foot of
//   (0, 0, 4.2) (global (0, 1995.8, 3252.5)) on the rafter axis. The plate: x = -(7.1/2) = -3.55, from the top
//   of the bottom flange (z 3000 - 150 + 10.7 = 2860.7) 70 up: a flat bar PLT10*40 from (-3.55, 1995.8,
//   2930.7) to (-3.55, 1995.8, 2860.7), sniped at the flange (c = 15: one cut), welded to web and flange.
//   The stay: x1 = 3.55 + 20 = 23.55, y1 = 35 + (2860.7 - 3252.5) = -356.8 (z 2895.7): from (-450, 2000.8,
//   3252.5) to (-23.55, 2000.8, 2895.7), "StayLen" = hypot(426.45, 356.8) = 556.027. Purlin 1 mirrors it ("RE" at
//   +3.55).
TEST(PurlinStays, AnISectionRafterGetsWeldedPlatesFromTheNestedDetail) {
  CaseRun r;
  r.Go("purlin_cleat_z.json", {{4, {kPurlin0, kPurlin1}, {D(376, 1.0)}}});
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  const hostsim::Part* sleeve = MadePart(r, "SLEEVE");
  ASSERT_NE(cleat, nullptr);
  ASSERT_NE(sleeve, nullptr);
  EXPECT_EQ(r.Results(), std::vector<int>{cleat->id});
  EXPECT_TRUE(r.Messages().empty());
  EXPECT_TRUE(MadeNamed(r, "Stay Plate").empty());
  const auto plates = MadeNamed(r, "PLATE");
  const auto stays = MadeNamed(r, "STAY");
  ASSERT_EQ(plates.size(), 2u);
  ASSERT_EQ(stays.size(), 2u);
  const double xs[2] = {-3.55, 3.55};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("plate " + std::to_string(i + 1));
    EXPECT_EQ(plates[i]->profile, "PLT10*40");
    EXPECT_EQ(plates[i]->pos.in_plane, i == 0 ? 1 : 2);
    ExpectAt(plates[i]->points[0], xs[i], 1995.8, 2930.7, "from");
    ExpectAt(plates[i]->points[1], xs[i], 1995.8, 2860.7, "to");
    EXPECT_EQ(plates[i]->plane_cuts.size(), 1u);
    EXPECT_LT(plates[i]->id, stays[i]->id);
  }
  EXPECT_EQ(r.MadeWelds().size(), 4u);
  for (const hostsim::Weld* w : r.MadeWelds()) EXPECT_EQ(w->main_part, 1001);
  ExpectAt(stays[0]->points[0], -450, 2000.8, 3252.5, "stay 1 from");
  ExpectAt(stays[0]->points[1], -23.55, 2000.8, 2895.7, "stay 1 to");
  ExpectAt(stays[1]->points[0], 23.55, 2000.8, 2895.7, "stay 2 from");
  EXPECT_NEAR(DoubleAttr(r, stays[0]->id, "StayLen"), std::hypot(426.45, 356.8), kTol);
  EXPECT_NEAR(DoubleAttr(r, stays[1]->id, "StayLen"), std::hypot(426.45, 356.8), kTol);
  ExpectBolt(r, -23.55, 2000.8, 2895.7, {stays[0]->id, plates[0]->id}, 16, 18, "8.8XOX");
  ExpectBolt(r, -450, 2000.8, 3252.5, {kPurlin0, stays[0]->id, sleeve->id}, 16, 18, "8.8XOX");
  ExpectBolt(r, 23.55, 2000.8, 2895.7, {stays[1]->id, plates[1]->id}, 16, 18, "8.8XOX");
  ExpectBolt(r, 450, 2000.8, 3252.5, {kPurlin1, stays[1]->id, sleeve->id}, 16, 18, "8.8XOX");
  // No rafter bolt through the plates: that is only for a lipped-C rafter.
  for (const hostsim::BoltGroup* g : r.MadeGroups()) EXPECT_NE(g->standard, "4.6XOX");
}

}  // namespace

namespace purlin_stays_e2e_test {

// A stay cleat text (1524 = QELM-RON-HK1) on the I-section rafter: the landings are stay cleats made by the
// nested stay cleat detail. The back mark table has no QELM-RON-HK1: message 500 with status 1 (once a purlin),
// back mark 3 from the section = max(120, 80) / 2 = 60. The stay cleat takes width = 504 = 60 and height = 584
// / 2 = 592 / 2 = 60 / 2 = 30 (592 unset: 60), so the stay lands 60 out from the cleat's web side and 30 above
// its bottom. The cleat itself (its level and bolt) is the detail's: here 60 long against the web faces
// (x -/+3.55), its bottom at z 2865.7. Side 1 (the purlins' axis at 3252.5, as above): x1 = 3.55 + 60 = 63.55,
// y1 = 30 + (2865.7 - 3252.5) = -356.8 (z 2895.7); "StayLen" = hypot(450 - 63.55, 356.8) = 525.975.
TEST(PurlinStays, AStayCleatTextLandsTheStaysOnStayCleatsFromTheNestedDetail) {
  CaseRun r;
  r.Go("purlin_cleat_z.json", {{4, {kPurlin0, kPurlin1}, {D(376, 1.0), T(1524, "QELM-RON-HK1")}}});
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  const hostsim::Part* sleeve = MadePart(r, "SLEEVE");
  ASSERT_NE(cleat, nullptr);
  ASSERT_NE(sleeve, nullptr);
  EXPECT_EQ(r.Results(), std::vector<int>{cleat->id});
  EXPECT_EQ(r.Messages(), (std::vector<int>{500, 500}));
  EXPECT_EQ(r.Status(), 1);
  const auto landings = MadeNamed(r, "STAY CLEAT");
  const auto stays = MadeNamed(r, "STAY");
  ASSERT_EQ(landings.size(), 2u);
  ASSERT_EQ(stays.size(), 2u);
  const double side[2] = {-1, 1};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("side " + std::to_string(i + 1));
    EXPECT_EQ(landings[i]->profile, "QELM-RON-HK1");
    hostsim::PartFrame f;
    ASSERT_TRUE(r.after().part_frame(landings[i]->id, &f));
    EXPECT_NEAR(f.length, 60, kTol);
    for (const hostsim::Vec& p : landings[i]->points) EXPECT_NEAR(p.x, side[i] * 3.55, kTol);
    EXPECT_NEAR(std::min(landings[i]->points[0].z, landings[i]->points[1].z), 2865.7, kTol);
    EXPECT_NEAR(DoubleAttr(r, stays[i]->id, "StayLen"), std::hypot(386.45, 356.8), kTol);
    ExpectBolt(r, side[i] * 63.55, 2000.8, 2895.7, {stays[i]->id, landings[i]->id}, 16, 18, "8.8XOX");
    ExpectBolt(r, side[i] * 450, 2000.8, 3252.5, {i == 0 ? kPurlin0 : kPurlin1, stays[i]->id, sleeve->id}, 16, 18,
               "8.8XOX");
  }
  // Each purlin's run of the detail bolts its cleat to the rafter's web at one place, the cleats back to back: one
  // bolt through both, side 2's cleat, the web, side 1's cleat (as one run of the detail lists both); no "Stay
  // Plate" rafter bolt.
  std::vector<const hostsim::BoltGroup*> cleatBolts;
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    if (std::count(g->parts.begin(), g->parts.end(), 1001)) cleatBolts.push_back(g);
  ASSERT_EQ(cleatBolts.size(), 2u);  // the purlin cleat's bolts to the rafter, then the stay cleats'
  EXPECT_EQ(cleatBolts[1]->parts, (std::vector<int>{landings[1]->id, 1001, landings[0]->id}));
  for (int part : cleatBolts[1]->parts) EXPECT_EQ(Hits(r.after(), *cleatBolts[1], part), 1) << part;
  for (const hostsim::BoltGroup* g : r.MadeGroups()) EXPECT_NE(g->standard, "4.6XOX");
}

}  // namespace

namespace purlin_stays_e2e_test {

// Haunches under the stays (purlin_cleat_z_haunch.json: the IPE300 rafter with two plates named "HAUNCH" in its
// assembly, under its bottom flange: 1002 PLT20*120 at y 1500..2500 (120 deep), 1003 PLT20*80 at y 3500..4500).
// The vertical line at the stay's plane (x 0, y 1995.8 or 3995.8) meets the haunch's top and bottom: step = its
// depth. A step under 100 is dropped unless the haunch setting (728) is 0; 728 = 1.0 skips the search. A haunch
// that is kept becomes the welded plate detail's member; the detail takes no plate as its member (its message
// 12), so the stay stage shows 25201 and makes no stays; the joint still answers its cleat. Without a haunch the
// stays land on welded plates on the rafter, as on the plain I-section rafter.
TEST(PurlinStays, AHaunchStepIsUsedOrDroppedByTheHaunchSetting) {
  const struct {
    const char* name;
    Request request;
    bool haunchUsed;
  } cases[] = {
      {"120 deep, setting unset", {4, {kPurlin0, kPurlin1}, {}}, true},
      {"120 deep, setting 2", {4, {kPurlin0, kPurlin1}, {D(728, 2.0)}}, true},
      {"120 deep, no search", {4, {kPurlin0, kPurlin1}, {D(728, 1.0)}}, false},
      {"80 deep, setting 2", {4, {kThrough}, {D(728, 2.0)}}, false},
      {"80 deep, setting 0", {4, {kThrough}, {D(728, 0.0)}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CaseRun r;
    r.Go("purlin_cleat_z_haunch.json", {c.request});
    const hostsim::Part* cleat = MadePart(r, "CLEAT");
    ASSERT_NE(cleat, nullptr);
    EXPECT_EQ(r.Results(), std::vector<int>{cleat->id});
    const size_t purlins = c.request.secondaries.size();
    if (c.haunchUsed) {
      std::vector<int> messages;
      for (size_t i = 0; i < purlins; ++i) messages.insert(messages.end(), {12, 25201});
      EXPECT_EQ(r.Messages(), messages);
      EXPECT_TRUE(MadeNamed(r, "STAY").empty());
      EXPECT_TRUE(MadeNamed(r, "PLATE").empty());
    } else {
      EXPECT_TRUE(r.Messages().empty());
      const auto stays = MadeNamed(r, "STAY");
      ASSERT_EQ(stays.size(), 2u);
      EXPECT_EQ(MadeNamed(r, "PLATE").size(), 2u);
      const double y = purlins == 2 ? 2000.8 : 4000.8;
      ExpectAt(stays[0]->points[1], -23.55, y, 2895.7, "stay 1 lands on the rafter's plate");
    }
  }
}

}  // namespace

namespace purlin_stays_e2e_test {

// A fire-rated run with stays (purlin_cleat_z_stays_fire.json: the lipped-C rafter and two purlins of
// QELM-RON-Z20016F, a copy of the Z20016 with a Firewall.dat line: end gap 35, slot 21, slot mode 1, the purlins
// slotted; their axis at z 3252.5, 2.5 above the rafter top, so that their Z20520 sleeve rests on it). Joint 28
// (variant 1) with 344 = 1.0 is fire-rated and reads those settings; its bolts take "4.6FIRE". The stays turn the fire
// mode from 1 to 2 unless 736 is 1.0 or the connection kind (int 0) is 2, which it becomes when a sleeve is chosen.
// Mode 2 leaves the stay-to-purlin bolts without the fire allowance (in mode 1 they carry the purlin bolts' allowance,
// the purlin's w2 = 1.6). Slot mode 1 slots the purlins at the sleeve bolts only: the stay's 'A' row stands at 450,
// clear of them (1200 / 2 - 40 = 560), so its bolt drills the purlin in both modes, as a plain joint's does: purlin and
// stay, or purlin, stay and sleeve (left out, the purlin lay across the bolt undrilled, 1.6 mm of web; 'B' and 'K'
// stays, in a sleeve bolt's place, are in purlin_cleat_z_stays_fire_letters.json, below). Joint 28's stay-position
// bolts follow the stays: in mode 2 they are made (736 = 0, int 0 not 2, no stay position given); with either exception
// they are not.
constexpr int kFirePurlin0 = 1011, kFirePurlin1 = 1012;

const hostsim::Part* LastMade(const CaseRun& r, const std::string& name) {
  const auto parts = MadeNamed(r, name);
  return parts.empty() ? nullptr : parts.back();
}

// The groups made after the last stay through a purlin alone (joint 28's stay-position bolts; the last stay's
// own bolts and the plates' rafter bolt list other parts).
std::vector<const hostsim::BoltGroup*> AfterTheStays(const CaseRun& r) {
  std::vector<const hostsim::BoltGroup*> groups;
  const hostsim::Part* stay = LastMade(r, "STAY");
  if (!stay) return groups;
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    if (g->id > stay->id && g->parts.size() == 1 && (g->parts[0] == kFirePurlin0 || g->parts[0] == kFirePurlin1))
      groups.push_back(g);
  return groups;
}

// Joint 28's four stay-position groups at these x (purlin 0 twice, then purlin 1 twice): each a single hole
// (code 100000) through its purlin alone, carrying the slot length 21.
std::vector<const hostsim::BoltGroup*> ExpectStayPositionBolts(const CaseRun& r, const double (&xs)[4]) {
  const auto atStays = AfterTheStays(r);
  EXPECT_EQ(atStays.size(), 4u);
  if (atStays.size() != 4u) return {};
  const int purlins[4] = {kFirePurlin0, kFirePurlin0, kFirePurlin1, kFirePurlin1};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE("stay-position group " + std::to_string(i + 1));
    const hostsim::BoltGroup& g = *atStays[i];
    EXPECT_EQ(g.positions.size(), 1u);
    if (g.positions.empty()) continue;
    EXPECT_NEAR(g.positions[0].x, xs[i], kTol);
    EXPECT_NEAR(g.positions[0].y, 2000, kTol);
    EXPECT_EQ(g.parts, std::vector<int>{purlins[i]});
    EXPECT_EQ(g.kind, 100000);
    EXPECT_EQ(g.slot2, 21);
  }
  return atStays;
}

TEST(PurlinStaysFire, TheStaysTurnFireModeOneIntoTwoUnlessKeptByTheSettingOrASleeve) {
  const struct {
    const char* name;
    int kind;        // int 0
    double keep;     // 736
    bool modeTwo;    // after the stays
  } cases[] = {
      {"no sleeve (kind 1): mode 2", 1, 0.0, true},
      {"no sleeve, 736 = 1.0: mode 1 kept", 1, 1.0, false},
      {"a sleeve (kind 2): mode 1 kept", 2, 0.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CaseRun r;
    r.Go("purlin_cleat_z_stays_fire.json", {{28, {kFirePurlin0, kFirePurlin1}, {I(0, c.kind), D(736, c.keep)}}});
    const hostsim::Part* cleat = MadePart(r, "CLEAT");
    ASSERT_NE(cleat, nullptr);
    EXPECT_EQ(r.Results(), std::vector<int>{cleat->id});
    EXPECT_TRUE(r.Messages().empty());
    const hostsim::Part* sleeve = MadePart(r, "SLEEVE");
    EXPECT_EQ(sleeve != nullptr, c.kind == 2);
    const auto stays = MadeNamed(r, "STAY");
    ASSERT_EQ(stays.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE("stay " + std::to_string(i + 1));
      const hostsim::BoltGroup* top = BoltAt(r, i == 0 ? -450 : 450, 2000.8, 3252.5);
      ASSERT_NE(top, nullptr);
      EXPECT_EQ(top->standard, "4.6FIRE");
      EXPECT_EQ(top->diameter, 16);
      std::vector<int> parts{i == 0 ? kFirePurlin0 : kFirePurlin1, stays[static_cast<size_t>(i)]->id};
      if (sleeve) parts.push_back(sleeve->id);
      EXPECT_EQ(top->parts, parts);
      EXPECT_NEAR(top->other_length, c.modeTwo ? 0.0 : 1.6, kTol);
    }
    EXPECT_EQ(AfterTheStays(r).size(), c.modeTwo ? 4u : 0u);
  }
}

// Mode 2 in full (kind 1: no sleeve, so no sleeve bolts either). Worked with the joint direction sign s = 1 of
// this model (purlin 0 on the -s side, see purlin_cleat_e2e_test.cpp), xb = 1200/2 - 40 = 560 and
// d = xb - 21/2 = 549.5 (no stay position given); stay sides 1 (SM 1), 752 unset, 344 truncates to 1 (FM 1), so
// each group carries the slot length 21 at double 64 and in "fire sides" every row made is followed by a second
// group at row offset 65. A hole of purlin 0 is made where it lies on the purlin (x -4000..0 in the joint
// plane) clear of its ends by 12 + 3 = 15, or within a cut-back (none here):
//   purlin 0, side A: x = -d - s x 21/2 = -560, on the purlin; only row 1 (65 + 70 = 135, SM is not 0), then
//     the row-65 group;
//   purlin 0, side B: x = d - s x 21/2 = 539 lies on purlin 1's side: nothing;
//   purlin 1: x = s x d = 549.5, moved half a slot away from 0: 560; row 135 (no test), then row 65.
// Each through its purlin alone, code 100000, 12 (hole 14), 2 x 1.6 + 40 = 43.2 long. Mode 2: the purlins are
// not slotted apart (no second group half a slot off) and there is no fire allowance. The rest of the run, fire
// mode 1 until the stays: the cleat bolts E = 10 + 40 = 50 (slot mode 1 keeps the end gap column), through the
// cleat at +/-50 (code 11110, allowance w2 = 1.6, 2 x 1.6 + 8 + 40 = 51.2 long) and through the purlin in a
// slotted group half a slot toward 0 (slot mode 1): purlin 0's at -50 + 10.5 = -39.5, purlin 1's at 39.5 (code
// 100000, slot 21); the stays and plates as on the plain lipped-C rafter, the plates' 80 legs on the stays' face
// at y 2000.8, the stay-to-purlin bolts through purlin and stay, the plates' rafter bolt 4.6XOX at y
// 2000.8 - 150 + 22 = 1872.8.
TEST(PurlinStaysFire, ModeTwoLeavesTheStayPositionBoltsUnslottedAndWithoutAllowance) {
  CaseRun r;
  r.Go("purlin_cleat_z_stays_fire.json", {{28, {kFirePurlin0, kFirePurlin1}, {I(0, 1)}}});
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(r.Results(), std::vector<int>{cleat->id});
  EXPECT_EQ(MadePart(r, "SLEEVE"), nullptr);

  const auto atStays = ExpectStayPositionBolts(r, {-560, -560, 560, 560});
  ASSERT_EQ(atStays.size(), 4u);
  for (const hostsim::BoltGroup* g : atStays) {
    EXPECT_EQ(g->standard, "4.6FIRE");
    EXPECT_EQ(g->diameter, 12);
    EXPECT_EQ(g->hole, 14);
    EXPECT_NEAR(g->length, 43.2, kTol);
    EXPECT_EQ(g->other_length, 0.0);
    EXPECT_EQ(ShaftHits(r.after(), *g, g->parts[0]), 1);
  }
  // Each purlin's first group lies on row 135, its second on row 65, 70 apart; the two purlins alike.
  EXPECT_NEAR(std::fabs(atStays[0]->positions[0].z - atStays[1]->positions[0].z), 70, kTol);
  EXPECT_NEAR(atStays[0]->positions[0].z, atStays[2]->positions[0].z, kTol);
  EXPECT_NEAR(atStays[1]->positions[0].z, atStays[3]->positions[0].z, kTol);

  // The purlin bolts of the cleat, fire mode 1: a plain group through the cleat, the purlin slotted apart; rows 65
  // and 135 above the purlins' underside (3152.5).
  for (double z : {3217.5, 3287.5}) {
    for (double side : {1.0, -1.0}) {
      const hostsim::BoltGroup* plain = BoltAt(r, side * 50, 2000, z);
      const hostsim::BoltGroup* slotted = BoltAt(r, side * 39.5, 2000, z);
      ASSERT_NE(plain, nullptr);
      ASSERT_NE(slotted, nullptr);
      EXPECT_EQ(plain->parts, std::vector<int>{cleat->id});
      EXPECT_EQ(plain->kind, 11110);
      EXPECT_NEAR(plain->other_length, 1.6, kTol);
      EXPECT_NEAR(plain->length, 51.2, kTol);
      EXPECT_EQ(plain->slot2, 0);
      EXPECT_EQ(slotted->parts, std::vector<int>{side < 0 ? kFirePurlin0 : kFirePurlin1});
      EXPECT_EQ(ShaftHits(r.after(), *slotted, slotted->parts[0]), 1);
      EXPECT_EQ(slotted->kind, 100000);
      EXPECT_EQ(slotted->slot2, 21);
    }
  }

  ExpectStayPlates(r, 2000.8);
  const auto plates = MadeNamed(r, "Stay Plate");
  const auto stays = MadeNamed(r, "STAY");
  ASSERT_EQ(stays.size(), 2u);
  ASSERT_EQ(plates.size(), 2u);
  ExpectBolt(r, -64, 2000.8, 2890, {stays[0]->id, plates[0]->id}, 16, 18, "4.6FIRE");
  ExpectBolt(r, -450, 2000.8, 3252.5, {kFirePurlin0, stays[0]->id}, 16, 18, "4.6FIRE");
  ExpectBolt(r, -21.5, 2000.8, 2890, {stays[1]->id, plates[1]->id}, 16, 18, "4.6FIRE");
  ExpectBolt(r, 450, 2000.8, 3252.5, {kFirePurlin1, stays[1]->id}, 16, 18, "4.6FIRE");
  ExpectBolt(r, -42.75, 1872.8, 2890, {kRafter, plates[0]->id, plates[1]->id}, 16, 18, "4.6XOX");
  // 8 cleat groups, the cleat's rafter bolts, 4 stay bolts, 4 at the stay positions, the plates' rafter bolt.
  EXPECT_EQ(r.MadeGroups().size(), 18u);
}

// testdata/models/purlin_cleat_z_stays_fire_letters.json: fire-rated joint 28 (344 = 1.0, stays on both sides) on
// the IPE300 rafter, with three purlin sleeve rows that differ only by their stay letter, each with its Firewall.dat
// line (end gap 35, slot 21): Z20016F 'A' and Z20016B 'B' in slot mode 1 (the purlins slotted), Z20016K 'K' in slot
// mode 3 (cleat and sleeve slotted). The Z20520 sleeve is 1200 long, its end bolts at xb = 600 - 40 = 560 in rows 65
// and 135 above the purlins' underside (3152.5): z 3217.5 and 3287.5, each through the unslotted part with the
// slotted one in a hole group of its own half a slot (10.5) off: slot mode 1 the purlin toward 0 (-/+549.5), slot
// mode 3 the sleeve away from 0 (-/+570.5); the sleeve stands on its row's depth offset, the purlins' webs at their
// y. The stays keep mode 1 (a sleeve: connection kind 2).
//   'A': the stay ends at its row's 450 on the purlin's axis (z 3252.5), clear of every sleeve bolt; its bolt (16,
//   hole 18) drills purlin, stay and sleeve as on a plain joint (before: the purlin left out and crossed
//   undrilled, 1.6 mm of web).
//   'B' and 'K': the stay ends on the first row's end bolt (-/+560, z 3217.5, y2 = -100 + 65) and its bolt (the
//   sleeve's 12, hole 14) takes that group's place (the group is gone); it leaves out the slotted part, whose slot
//   holds it (10.5 off, within 10.5 + 7): 'B' stay and sleeve, 'K' purlin and stay.
TEST(PurlinStaysFire, AStaysPurlinBoltLeavesOutOnlyThePartASleeveBoltsSlotHolds) {
  constexpr int kSleeveEndBolt = 560;
  const struct {
    const char* letter;
    int purlins[2];
    double y;     // the purlins' webs
    double x, z;  // the stay's purlin end (x on side 2)
    double diameter;
    bool purlinListed, sleeveListed;
    double slotX;  // the hole group whose slot holds the bolt (0: none there)
    bool slotInPurlin;
  } cases[] = {
      {"A", {1011, 1012}, 2000, 450, 3252.5, 16, true, true, 0, false},
      {"B", {1021, 1022}, 3000, kSleeveEndBolt, 3217.5, 12, false, true, 549.5, true},
      {"K", {1023, 1024}, 4000, kSleeveEndBolt, 3217.5, 12, true, false, 570.5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letter);
    CaseRun r;
    r.Go("purlin_cleat_z_stays_fire_letters.json", {{28, {c.purlins[0], c.purlins[1]}, {}}});
    const hostsim::Part* cleat = MadePart(r, "CLEAT");
    const hostsim::Part* sleeve = MadePart(r, "SLEEVE");
    ASSERT_NE(cleat, nullptr);
    ASSERT_NE(sleeve, nullptr);
    EXPECT_EQ(r.Results(), std::vector<int>{cleat->id});
    const auto stays = MadeNamed(r, "STAY");
    for (int side = 0; side < 2; ++side) {
      SCOPED_TRACE(side == 0 ? "side 1" : "side 2");
      const double s = side == 0 ? -1.0 : 1.0;
      const int purlin = c.purlins[side];
      // The stay whose purlin end lies on this side (of a bent 'K' stay, its first piece).
      int stay = 0;
      for (const hostsim::Part* p : stays)
        for (const auto& at : p->points)
          if (std::fabs(at.x - s * c.x) < kTol && (stay == 0 || p->id < stay)) stay = p->id;
      ASSERT_NE(stay, 0);
      std::vector<int> parts;
      if (c.purlinListed) parts.push_back(purlin);
      parts.push_back(stay);
      if (c.sleeveListed) parts.push_back(sleeve->id);
      ExpectBolt(r, s * c.x, c.y + 0.8, c.z, parts, c.diameter, c.diameter + 2, "4.6FIRE");
      // In a sleeve bolt's place that group is gone, and the part left out holds the bolt in its slot.
      EXPECT_EQ(BoltAt(r, s * kSleeveEndBolt, c.y, 3217.5) == nullptr, c.slotX != 0);
      if (c.slotX == 0) continue;
      const hostsim::BoltGroup* slot = BoltAt(r, s * c.slotX, c.y, 3217.5);
      ASSERT_NE(slot, nullptr);
      EXPECT_EQ(slot->parts, std::vector<int>{c.slotInPurlin ? purlin : sleeve->id});
      EXPECT_EQ(slot->kind, 100000);
      EXPECT_EQ(slot->slot2, 21);
      EXPECT_LE(std::fabs(c.x - c.slotX), slot->slot2 / 2 + slot->hole / 2);
    }
  }
}

// The contrast: 736 = 1.0 keeps mode 1, and a stay position of 500 (not xb = 560) still asks for the stay-position
// bolts. d = 500; the same rows as in mode 2 (purlin 0: -500 - 10.5 = -510.5, rows 135 and 65, and nothing at
// 500 - 10.5 = 489.5 on purlin 1's side; purlin 1: 500 moved away to 510.5, rows 135 and 65), but in mode 1 the
// purlin is a slotted part, so each bolt goes into a slotted group alone, half a slot toward 0 (slot mode 1:
// a > 0 loses 10.5, a < 0 gains it): -500, -500, 500, 500. The stays reach 500; with the position given the
// purlin is bolted at the stay's top end (purlin, stay: no sleeve), with the allowance 1.6.
TEST(PurlinStaysFire, ModeOneKeptSlotsTheStayPositionBoltsApart) {
  CaseRun r;
  r.Go("purlin_cleat_z_stays_fire.json",
       {{28, {kFirePurlin0, kFirePurlin1}, {I(0, 1), D(736, 1.0), D(368, 500.0)}}});
  for (const hostsim::BoltGroup* g : ExpectStayPositionBolts(r, {-500, -500, 500, 500}))
    EXPECT_EQ(ShaftHits(r.after(), *g, g->parts[0]), 1);
  const auto stays = MadeNamed(r, "STAY");
  ASSERT_EQ(stays.size(), 2u);
  const hostsim::BoltGroup* top0 = BoltAt(r, -500, 2000.8, 3252.5);
  const hostsim::BoltGroup* top1 = BoltAt(r, 500, 2000.8, 3252.5);
  ASSERT_NE(top0, nullptr);
  ASSERT_NE(top1, nullptr);
  EXPECT_EQ(top0->parts, (std::vector<int>{kFirePurlin0, stays[0]->id}));
  EXPECT_EQ(top1->parts, (std::vector<int>{kFirePurlin1, stays[1]->id}));
  EXPECT_NEAR(top0->other_length, 1.6, kTol);
  EXPECT_NEAR(top1->other_length, 1.6, kTol);
}

}  // namespace

namespace purlin_stays_e2e_test {

// testdata/models/purlin_cleat_z_stays_channel.json: joints 4 and 118 on one Z20016 purlin running through a
// channel rafter, PFC200*90 (type 4: h 200, b 90, tw 7, tf 14) along global y at x = 0, axis z 3000, its web at
// x -45 to -38 and its box centred on x = 0; the purlins 2.5 above its top (axis z 3202.5), at y 1000 to 5000.
//   depth 200, seat 2.5, letter A: reach 450, run = 450 - 7 / 2 = 446.5, rise = 200 + 2.5 + 100 = 302.5; half =
//   -/+ 90 / 2: theta = atan(302.5 / 401.5) and atan(302.5 / 491.5); width = max(10 sin + 10 cos + 5) = 19.00 ->
//   20, height = max(30 cos + 10 sin + 5) = 35.79 -> 40; plates PLT10*40 80 deep, 4.2 off the purlin's axis.
//   Detail 1 on the channel (u = the web centre, -41.5 in its plane; +41.5 in the plane of a purlin drawn from
//   its far end, whose x is global -x: the web again) stands its plates against the two web faces on the bottom
//   flange's top (z 2914) up to 2994: the inner plate's line at x -38, the outer one's at -45.
//   Each stay's landing end lies 20 beyond its plate's far face and 40 above its foot: the stay to the +x end of
//   the purlin on the inner plate at (-38 + 20, 2954) = (-18, 2954), the stay to the -x end on the outer plate at
//   (-45 - 20, 2954) = (-65, 2954); purlin ends at (+/-450, 3202.5). The stays lie 0.8 off the purlin's axis, on
//   the web face that the purlin plane's z (global -y, or +y for a purlin drawn from its far end) points from.
// Before, the landing bolt took the plate whose origin lay on the side of the rafter centre where the stay line's
// first point lay: both plates lie at x < 0, so the +x stay's bolt named the outer plate (missing it by 27 mm;
// the -x stay's too, on a purlin drawn from its far end), and a side asked alone named the purlin cleat (146 mm).
TEST(PurlinStays, OnAChannelRafterEachStayBoltsToThePlateItsEndWasSetOutFromHoweverThePurlinIsDrawn) {
  CaseRun r;
  r.GoAsIs("purlin_cleat_z_stays_channel.json");
  ASSERT_EQ(r.Results().size(), 5u);
  for (int result : r.Results()) EXPECT_GT(result, 0);  // the cleat's id
  EXPECT_TRUE(r.Messages().empty());
  const struct {
    double y;
    bool farEnd, plus, minus;
  } cases[] = {{1000, false, true, true},
               {2000, true, true, true},
               {3000, true, true, false},
               {4000, false, true, true},
               {5000, true, true, true}};
  size_t stays = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    const double across = c.farEnd ? -1.0 : 1.0, stayY = c.y + 0.8 * across, plateY = c.y - 4.2 * across;
    if (c.plus) ExpectStayOnLanding(r, {-18, stayY, 2954}, {-38, plateY, 2994}, {450, stayY, 3202.5});
    if (c.minus) ExpectStayOnLanding(r, {-65, stayY, 2954}, {-45, plateY, 2994}, {-450, stayY, 3202.5});
    stays += c.plus + c.minus;
  }
  EXPECT_EQ(MadeNamed(r, "STAY").size(), stays);
  EXPECT_EQ(MadeNamed(r, "PLATE").size(), stays);
}

// testdata/models/purlin_cleat_z_stay_cleats.json: joint 4 on one Z20016 purlin running through IPE300 (tw 7.1,
// tf 10.7), stays on both sides on stay cleats TRN-STAY-CLT (60 x 60 x 6 angles; this folder's back marks 30, 0,
// 45, 0). Stay cleat: legs 10 and 30, clearance 20; run 446.45, rise 402.5: height = 10 cos + 10 sin + 20 = 34.12
// -> 35, so the cleat's centre lies 300 / 2 - 10.7 - 35 = 104.3 below the rafter axis (z 2895.7), 60 long (2865.7
// to 2925.7) against each web face (x -/+3.55); then width = back mark 3 = 45 and height = 60 / 2 = 30. The stay
// to the -x end lands on the -x cleat at (-3.55 - 45, 2865.7 + 30) = (-48.55, 2895.7), the one to the +x end on
// the +x cleat at (48.55, 2895.7). The first cleat the detail makes is side 2's, the last side 1's.
// Before, the landing search passed over the last part the detail made (an angle, not a plate) and took side 2's
// cleat for both: the side-1 stay was set out from it, across the rafter's web, and its bolt missed its cleat by
// 258.9 mm.
TEST(PurlinStays, AOnePurlinRunLandsEachStayOnTheStayCleatOfItsSideHoweverThePurlinIsDrawn) {
  CaseRun r;
  r.GoAsIs("purlin_cleat_z_stay_cleats.json");
  EXPECT_TRUE(r.Messages().empty());
  for (const double y : {2000.0, 4000.0}) {
    SCOPED_TRACE(y);
    const double stayY = y == 2000.0 ? 2000.8 : 3999.2;
    // Each cleat's line runs up on the side where the detail's x is negative, down on the other.
    const bool farEnd = y == 4000.0;
    ExpectStayOnLanding(r, {-48.55, stayY, 2895.7}, {-3.55, stayY, farEnd ? 2925.7 : 2865.7}, {-450, stayY, 3252.5});
    ExpectStayOnLanding(r, {48.55, stayY, 2895.7}, {3.55, stayY, farEnd ? 2865.7 : 2925.7}, {450, stayY, 3252.5});
  }
  EXPECT_EQ(MadeNamed(r, "STAY CLEAT").size(), 4u);
  EXPECT_EQ(MadeNamed(r, "STAY").size(), 4u);
}

// testdata/models/purlin_cleat_z_stay_cleats_pair.json: joints 4 and 118 on purlin pairs, stays on stay cleats
// TRN-STAY-CLT (60 x 60 x 6; back marks 30, 0, 45, 0). With two purlins each purlin's run of the cleat detail makes
// its own side's cleat and bolts it to the member's web; the two stand back to back at one place (the same record,
// the same height: on the IPE300 1001 the cleat's centre 300 / 2 - 10.7 - 35 = 104.3 below the axis, z 2895.7, its
// bolt 30 (back mark 1) from the stay's plane along the rafter). Two bolts there ran each through the other's cleat
// (6.0 mm, its thickness); they are one bolt: the bolt of the cleat whose bolt goes in along the member's own z
// (here side 1's, where its run put it) through side 2's cleat, the member and side 1's cleat, whichever purlin is
// listed first: request 10 lists request 1's pair, 40000 along x and 1000 along y on the rafter 1006, the other way
// round and makes the same cleats, stays and bolts (the kept bolt was the first listed purlin's before: listed the
// other way it went in from the other side, 7.1 further along its shaft). One side alone keeps its cleat's own
// bolt; welded plates have no rafter bolt.
TEST(PurlinStays, APurlinPairsStayCleatsBackToBackTakeOneRafterBolt) {
  CaseRun r;
  r.GoAsIs("purlin_cleat_z_stay_cleats_pair.json");
  EXPECT_TRUE(r.Messages().empty());
  const auto cleats = MadeNamed(r, "STAY CLEAT");
  ASSERT_EQ(cleats.size(), 16u);  // both sides on the seven pairs so stayed, one side on two
  const std::vector<int> members = {1001, 1002, 1003, 1005, 1006};
  auto isCleat = [&](int id) {
    return std::any_of(cleats.begin(), cleats.end(), [id](const hostsim::Part* c) { return c->id == id; });
  };
  int joined = 0, single = 0;
  for (const hostsim::BoltGroup* g : r.MadeGroups()) {
    const int member = static_cast<int>(std::count_if(g->parts.begin(), g->parts.end(), [&](int id) {
      return std::count(members.begin(), members.end(), id) > 0;
    }));
    const int onCleats = static_cast<int>(std::count_if(g->parts.begin(), g->parts.end(), isCleat));
    if (member != 1 || onCleats == 0) continue;
    SCOPED_TRACE("bolt group " + std::to_string(g->id));
    ASSERT_EQ(g->positions.size(), 1u);
    if (onCleats == 2) {
      ++joined;
      ASSERT_EQ(g->parts.size(), 3u);
      EXPECT_TRUE(isCleat(g->parts[0]) && isCleat(g->parts[2]));
    } else {
      ++single;
      EXPECT_EQ(g->parts.size(), 2u);
    }
    for (int part : g->parts) EXPECT_EQ(Hits(r.after(), *g, part), 1) << part;
  }
  EXPECT_EQ(joined, 7);
  EXPECT_EQ(single, 2);
  // The first pair's: side 1's cleat at the web's -x face (tw 7.1), the bolt where its run placed it.
  const hostsim::BoltGroup* first = BoltAt(r, -3.55, 970.8, 2895.7);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->parts.size(), 3u);
  EXPECT_EQ(first->parts[1], 1001);
  for (const hostsim::Vec& p : r.after().part(first->parts[2])->points) EXPECT_NEAR(p.x, -3.55, kTol);
  for (const hostsim::Vec& p : r.after().part(first->parts[0])->points) EXPECT_NEAR(p.x, 3.55, kTol);
  EXPECT_TRUE(MadeNamed(r, "PLATE").size() == 2u);  // the welded plates of the pair 1023 and 1024

  const hostsim::Joint *listed = nullptr, *otherWay = nullptr;
  for (const auto& kv : r.after().joints()) {
    if (kv.second.primary == 1001 && kv.second.secondaries == std::vector<int>{1011, 1012}) listed = &kv.second;
    if (kv.second.primary == 1006) otherWay = &kv.second;
  }
  ASSERT_TRUE(listed && otherWay);
  const auto member = [](int id) { return id == 1006 ? 1001 : id == 1051 ? 1011 : id == 1052 ? 1012 : id; };
  const auto made = e2e::Connection(r.after(), *listed, {0, 0, 0}, member);
  EXPECT_EQ(made, e2e::Connection(r.after(), *otherWay, {-40000, -1000, 0}, member));
  EXPECT_GE(made.size(), 10u);
}

}  // namespace purlin_stays_e2e_test
