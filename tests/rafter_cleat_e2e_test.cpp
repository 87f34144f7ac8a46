// The rafter cleat joints (prefix 23: 19, 103, 124 to 126) end to end: hostsim runs them on the sample model
// testdata/models/rafter_cleat.json with the shipped process, and the model after the run is compared with
// values worked out by hand from the joint's rules and the sample tables of testdata/rafter_cleat_profdb/cr.
//
// The geometry the expectations come from. Rafter 1001, an IPE300 along global y at x = 0, axis at z = 3000:
// its top is at z = 3150, its flange 150 wide (x -75..75). QELM-RON-Z20016 purlins (h 200, byte 24 = 62,
// byte 32 = 1.6) along global x with their axis at z = 3250 rest on it (gap 0). Their "overlap.dat" row: type
// 1, sub-type 1; bolts 8.8XOX 12 (hole tolerance 2), no slots, kind 110; bolt distances 40 and 30; second row
// 60 above the first at 50; cleat type 0 "L150*90*8" 150 of kind 2 (upright), cleat type 1 "L150*90*8" 160 of
// kind 1 (lying); E = 5. "Cleat.dat": L150*90*8, two bolts 60 across, 35 along, 16 (tolerance 2), no outline.
//
// The joint's web plane: origin above the rafter's middle on the purlin axis, x along the first purlin, y up
// through its depth; a first purlin modelled from x = -4000 to 0 gives sign = -1 (the joint's x runs away from
// the rafter), the web plane's x is global x, its y global z and its z global -y. The bolt groups across the
// purlin web put their offset across toward the group's y (the web plane's z turned about the bolt line, the
// global up): an offset of +70 lands at global x = -70.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tests/purlin_cleat_runs.h"

namespace {
using namespace purlin_test;

constexpr int kRafter = 1001, kButt0 = 1011, kButt1 = 1012, kThrough = 1013, kCantilever = 1014;
constexpr int kLap0 = 1015, kLap1 = 1016;
constexpr double kTol = 1e-6;

// How many of the group's bolts reach the part with their shaft (the group's length, centred on the bolt).
int ShaftHits(const hostsim::Model& m, const hostsim::BoltGroup& g, int part) {
  int hits = 0;
  for (const hostsim::Vec& p : g.positions)
    hits += !m.pierce_global(part, p - g.axis * (g.length / 2.0), p + g.axis * (g.length / 2.0)).empty();
  return hits;
}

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

const hostsim::Part* MadePart(const CaseRun& r, const std::string& name) {
  for (int id : r.MadeParts())
    if (r.after().part(id)->name == name) return r.after().part(id);
  return nullptr;
}

const hostsim::BoltGroup* RafterGroup(const CaseRun& r) {
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    if (g->diameter == 16.0) return g;
  return nullptr;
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
// back by byte 24 / 2 = 31 across (web z -31, global y 2031); part numbering "F\1" (a bolted cleat).
// Purlin bolts: one group per part on a line across the purlin at web x 0, 31 behind the web (global y 2031),
// rows at 50 and 50 + 60 = 110 above the underside (z 3200, 3260), length 2 x 8 + 40 = 56; first side offset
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
    EXPECT_NEAR(p.y, 2031, kTol);
    EXPECT_NEAR(p.z, 3150, kTol);
  }
  EXPECT_EQ(r.after().attributes().at(cleat->id).at("PurlinProf").s, "QELM-RON-Z20016");
  // The cleat sits on the rafter: a line down through its middle meets the cleat and, right below, the rafter.
  EXPECT_FALSE(r.after().pierce_global(cleat->id, {0, 2050, 3400}, {0, 2050, 3100}).empty());

  const std::string c = std::to_string(cleat->id);
  EXPECT_EQ(Groups(r, 2031),
            "-70.0 3200.0 100000 1011\n-70.0 3260.0 100000 1011\n-70.0 3200.0 110 " + c + "\n-70.0 3260.0 110 " + c +
                "\n70.0 3200.0 100000 1012\n70.0 3260.0 100000 1012\n70.0 3200.0 110 " + c + "\n70.0 3260.0 110 " +
                c + "\n");
  for (const hostsim::BoltGroup* g : r.MadeGroups()) {
    if (g->diameter != 12.0) continue;
    EXPECT_EQ(g->standard, "8.8XOX");
    EXPECT_EQ(g->hole, 14.0);
    EXPECT_NEAR(g->length, 56.0, kTol);
    EXPECT_EQ(ShaftHits(r.after(), *g, g->parts[0]), 1) << "group " << g->id << " reaches its part";
  }

  const hostsim::BoltGroup* down = RafterGroup(r);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->standard, "8.8XOX");
  EXPECT_EQ(down->hole, 18.0);
  EXPECT_NEAR(down->length, 100.0, kTol);
  EXPECT_EQ(down->parts, (std::vector<int>{kRafter, cleat->id}));
  ASSERT_EQ(down->positions.size(), 2u);
  EXPECT_NEAR(down->positions[0].x, -30, kTol);
  EXPECT_NEAR(down->positions[1].x, 30, kTol);
  for (const hostsim::Vec& p : down->positions) EXPECT_NEAR(p.z, 3150, kTol);
  EXPECT_EQ(ShaftHits(r.after(), *down, kRafter), 2) << "through the rafter flange";
  EXPECT_EQ(ShaftHits(r.after(), *down, cleat->id), 2) << "through the cleat's foot";
  EXPECT_EQ(r.MadeGroups().size(), 9u);
  EXPECT_TRUE(r.MadeWelds().empty());
}

}  // namespace
