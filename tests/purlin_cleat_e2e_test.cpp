// The purlin cleat joints (prefix 23: 4, 28, 118 and the refusals of all of them) end to end: hostsim runs them
// on the sample models testdata/models/purlin_cleat_z*.json (and purlin_cleat_c_stub.json: joint 28's stub over
// a lipped C) with the shipped process, and the model after the run is compared with values worked out by hand
// from the joint's rules and the sample tables of testdata/purlin_profdb/cr.
//
// The geometry the expectations come from. Rafter IPE300 along global y at x = 0, axis at z = 3000, so its top
// is at z = 3150. QELM-RON-Z20016 purlins (h 200, byte 24 = 62, byte 32 = 1.6) along global x. The pair 1011 and
// 1012 has its axis at z = 3252.5, 2.5 above the rafter (gap below the purlin R = 2.5): their sleeve, 5 deeper and
// centred on their axis, reaches (205 - 200) / 2 = 2.5 below them and so rests on the rafter top. The through
// purlin 1013 takes no sleeve and rests on the rafter (axis z = 3250, R = 0). The Zsleeve.dat line of the Z20016:
// end gap 10, bolts 12 (hole tolerance 2), 2 rows x 1 column, cleat bolt end distance 40, sleeve bolt end
// distance 40, row spacing 70, first row 65 above the purlin's underside, sleeve QELM-RON-Z20520 (byte 32 = 2.0)
// 1200 long, depth offset 71 (column 15: it sets the sleeve's web on the purlin web's line), cleat L150*90*8 (byte
// 32 = 8) 180 long of kind 1 (an angle lying along the purlin on the rafter top, its upright leg against the
// purlin web, its foot taking the rafter bolts). So E = 10 + 40 = 50 and the sleeve bolts lie at L/2 - 40 = 560
// from the rafter centre.
// Sign: the joint turns its plane to run along purlin 0 from its origin to its x point, and the joint direction
// sign s is 1 when purlin 0's origin lies beyond its x point in the joint's own system (x away from the rafter),
// so that purlin 0 lies on the -s side of the rafter centre: the stages put purlin 0's bolts at -s and purlin 1's
// at +s, and the end fittings, which read the sign the other way round, are handed -s. A purlin 0 modelled from
// x = -4000 to 0 gives s = 1; the joint plane's x is global x, its y global z and its z global -y. The purlin
// crosses over the rafter, so the joint's origin lies on the purlin's axis above the rafter's centre line (x 0,
// z 3252.5 for the pair).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "tests/purlin_cleat_runs.h"

namespace purlin_cleat_e2e_test {
using namespace purlin_test;

constexpr int kRafter = 1001, kPurlin0 = 1011, kPurlin1 = 1012, kThrough = 1013, kEndBay = 1014;
constexpr double kTol = 1e-6;

// The rafter bolts of a cleat lying on the rafter top (global z 3150): centred on the rafter's top face, their
// shafts pass through both the rafter flange and the cleat's foot.
void ExpectRafterBoltsThroughFlangeAndFoot(const CaseRun& r, const hostsim::BoltGroup& g, int cleat) {
  for (const hostsim::Vec& p : g.positions) EXPECT_NEAR(p.z, 3150, kTol);
  EXPECT_EQ(ShaftHits(r.after(), g, kRafter), static_cast<int>(g.positions.size())) << "through the rafter flange";
  EXPECT_EQ(ShaftHits(r.after(), g, cleat), static_cast<int>(g.positions.size())) << "through the cleat's foot";
}

// The run's rafter bolt group (the only group of 16 bolts), or null.
const hostsim::BoltGroup* RafterBolts(const CaseRun& r) {
  const hostsim::BoltGroup* rafter = nullptr;
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    if (g->diameter == 16.0) rafter = g;
  return rafter;
}

// Every bolt of every group the run made passes through every part its group lists.
void ExpectEveryBoltThroughItsParts(const CaseRun& r) {
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    for (int part : g->parts)
      EXPECT_EQ(ShaftHits(r.after(), *g, part), static_cast<int>(g->positions.size())) << g->id << " part " << part;
}

// A bolt group made by the run, found by its first bolt's global x and z (and y when given).
const hostsim::BoltGroup* GroupAt(const CaseRun& r, double x, double z, double y = NAN) {
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    if (!g->positions.empty() && std::fabs(g->positions[0].x - x) < kTol && std::fabs(g->positions[0].z - z) < kTol &&
        (std::isnan(y) || std::fabs(g->positions[0].y - y) < kTol))
      return g;
  return nullptr;
}

// The part is still in the model after the run and carries no fitting (a missing part fails, it is not read).
::testing::AssertionResult NotFitted(const CaseRun& r, int id) {
  const hostsim::Part* p = r.after().part(id);
  if (!p) return ::testing::AssertionFailure() << "part " << id << " is not in the model after the run";
  if (!p->plane_cuts.empty()) return ::testing::AssertionFailure() << "part " << id << " is fitted";
  return ::testing::AssertionSuccess();
}

void ExpectPoint(const hostsim::Vec& v, double x, double y, double z, const std::string& what) {
  EXPECT_NEAR(v.x, x, kTol) << what;
  EXPECT_NEAR(v.y, y, kTol) << what;
  EXPECT_NEAR(v.z, z, kTol) << what;
}

// A single-bolt group through the parts at global (x, y, z), bolts across the purlin web (global -y; +y where
// the purlins are drawn the other way).
void ExpectSingleBolt(const CaseRun& r, double x, double z, const char* standard, double length, int code,
                      const std::vector<int>& parts, double y = 2000, double diameter = 12.0, double axisY = -1) {
  SCOPED_TRACE("bolt at x " + std::to_string(x) + ", z " + std::to_string(z));
  const hostsim::BoltGroup* g = GroupAt(r, x, z, y);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->standard, standard);
  EXPECT_EQ(g->diameter, diameter);
  EXPECT_EQ(g->hole, diameter + 2.0);
  EXPECT_NEAR(g->length, length, kTol);
  EXPECT_EQ(g->kind, code);
  EXPECT_EQ(g->parts, parts);
  ASSERT_EQ(g->positions.size(), 1u);
  ExpectPoint(g->axis, 0, axisY, 0, "axis");
}

std::string Attr(const CaseRun& r, int id, const std::string& name) {
  auto it = r.after().attributes().find(id);
  if (it == r.after().attributes().end()) return "(none)";
  auto a = it->second.find(name);
  return a == it->second.end() ? "(none)" : a->second.s;
}

void Dump(const CaseRun& r) {
  std::printf("results:");
  for (int x : r.Results()) std::printf(" %d", x);
  std::printf("\nmessages:");
  for (int x : r.Messages()) std::printf(" %d", x);
  std::printf("\nstatus %d\n", r.Status());
  for (const auto& kv : r.after().parts()) {
    const hostsim::Part& p = kv.second;
    hostsim::PartFrame f;
    r.after().part_frame(p.id, &f);
    std::printf("part %d %s %s %s\\%d %s\\%d pts", p.id, p.name.c_str(), p.profile.c_str(), p.part_prefix.c_str(),
                p.part_start, p.assembly_prefix.c_str(), p.assembly_start);
    for (auto& q : p.points) std::printf(" (%.3f %.3f %.3f)", q.x, q.y, q.z);
    std::printf(" pos ip%d dly%.2f rot%d depth%d dlz%.3f dx1 %.2f dx2 %.2f o(%.2f %.2f %.2f) x(%.2f %.2f %.2f) L%.2f cuts %zu\n",
                p.pos.in_plane, p.pos.dly, p.pos.rotation, p.pos.depth, p.pos.dlz, p.pos.dx1, p.pos.dx2, f.origin.x,
                f.origin.y, f.origin.z, f.x_point.x, f.x_point.y, f.x_point.z, f.length, p.plane_cuts.size());
  }
  for (const auto* g : r.MadeGroups()) {
    std::printf("group %d %s d%.1f h%.1f L%.2f k%d slot %.1f/%.1f axis(%.2f %.2f %.2f)", g->id, g->standard.c_str(),
                g->diameter, g->hole, g->length, g->kind, g->slot1, g->slot2, g->axis.x, g->axis.y, g->axis.z);
    for (auto& q : g->positions) std::printf(" (%.3f %.3f %.3f)", q.x, q.y, q.z);
    std::printf(" |%s\n", Pierce(r.after(), *g).c_str());
  }
  for (const auto* w : r.MadeWelds()) {
    std::printf("weld %d %d->%d t%d s%.1f", w->id, w->main_part, w->secondary_part, w->type, w->size);
    for (auto& q : w->points) std::printf(" (%.2f %.2f %.2f)", q.x, q.y, q.z);
    std::printf("\n");
  }
  for (const auto& kv : r.after().attributes())
    if (kv.first > 1018)
      for (const auto& a : kv.second)
        std::printf("attr %d %s = %s %d %.3f\n", kv.first, a.first.c_str(), a.second.s.c_str(), a.second.i, a.second.d);
}

// Not a check: prints the model after the run of the case that QZ_CASE gives (JSON: "model", "requests" of
// {"joint", "secs", "primary", "fields": [[at, "i"|"d"|"t", value]]}), for working out a new case by hand.
TEST(PurlinCleatDump, CaseFromTheEnvironment) {
  const char* which = std::getenv("QZ_CASE");
  if (!which) GTEST_SKIP();
  CaseRun r;
  const nlohmann::json spec = nlohmann::json::parse(which);
  std::vector<Request> requests;
  for (const auto& q : spec["requests"]) {
    Request r{q["joint"].get<int>(), q["secs"].get<std::vector<int>>(), {}};
    if (q.contains("primary")) r.primary = q["primary"];
    for (const auto& f : q.value("fields", nlohmann::json::array())) {
      const std::string k = f[1];
      r.fields.push_back(k == "i" ? I(f[0], f[2].get<int>()) : k == "d" ? D(f[0], f[2].get<double>()) : T(f[0], f[2].get<std::string>()));
    }
    requests.push_back(r);
  }
  r.Go(spec.value("model", std::string("purlin_cleat_z.json")), requests);
  Dump(r);
  std::printf("%s\n", r.out().c_str());
}

// Joint 4 on two purlins, bolted. With s = 1 the fittings (handed -s) put purlin 0's end at -10, purlin 1's start
// at +10; purlin 0's cleat bolts come at -s x E = -50 and its sleeve bolts at -s x 560 = -560, purlin 1's at +50
// and +560: every bolt passes through the purlin it lists.
TEST(PurlinCleatJoint4, TwoPurlinsGetSleeveAngleCleatFittingsAndBolts) {
  CaseRun r;
  r.Go("purlin_cleat_z.json", {{4, {kPurlin0, kPurlin1}, {}}});
  const auto [sleeve, cleat] = SleeveAndCleatAlone(r);
  ASSERT_TRUE(sleeve && cleat);
  EXPECT_EQ(r.MadeParts().size(), 2u);

  // The sleeve: 1200 long, centred on the rafter line at the purlins' axis; depth code HI with dlz 71.0 (column
  // 15 of purlin 1's record, which step 16 leaves as it is). Its box (about its web, half width 72 - 2 / 2 = 71)
  // lies behind the line, toward global +y, and dlz takes it 71 back toward -y: its web 1999..2001 has its middle
  // on the purlin web's middle (1999.2..2000.8, middle 2000), the deeper Z nested web in web; the cleat's upright
  // leg stands against the purlin web's near face (2000.8).
  EXPECT_EQ(sleeve->profile, "QELM-RON-Z20520");
  EXPECT_EQ(sleeve->part_prefix + "\\" + std::to_string(sleeve->part_start), "P\\1");
  EXPECT_EQ(sleeve->assembly_prefix + "\\" + std::to_string(sleeve->assembly_start), "SA\\1");
  ASSERT_EQ(sleeve->points.size(), 2u);
  ExpectPoint(sleeve->points[0], -600, 2000, 3252.5, "sleeve start");
  ExpectPoint(sleeve->points[1], 600, 2000, 3252.5, "sleeve end");
  EXPECT_EQ(sleeve->pos.depth, 2);
  EXPECT_EQ(sleeve->pos.dlz, 71.0);
  const std::vector<hostsim::Vec> web = r.after().pierce_global(sleeve->id, {-50, 1800, 3252.5}, {-50, 2300, 3252.5});
  ASSERT_EQ(web.size(), 2u);
  EXPECT_NEAR(web[0].y, 1999, kTol);
  EXPECT_NEAR(web[1].y, 2001, kTol);
  EXPECT_EQ(Attr(r, sleeve->id, "PurlinProf"), "QELM-RON-Z20016");

  // The cleat: kind 1 (sleeve type 1) lies on the rafter top (z 3150) along the purlin, from +180 / 2 to -180 / 2
  // in the purlin's plane (x along global x), set back by w2 / 2 = 0.8 across.
  EXPECT_EQ(cleat->profile, "L150*90*8");
  ASSERT_EQ(cleat->points.size(), 2u);
  ExpectPoint(cleat->points[0], 90, 2000.8, 3150, "cleat start");
  ExpectPoint(cleat->points[1], -90, 2000.8, 3150, "cleat end");
  EXPECT_EQ(cleat->assembly_prefix + "\\" + std::to_string(cleat->assembly_start), "CR\\1");
  EXPECT_EQ(Attr(r, cleat->id, "CleatStiffened"), "0");
  EXPECT_EQ(Attr(r, cleat->id, "PurlinProf"), "QELM-RON-Z20016");

  // The fittings (handed -s): purlin 0 ends at -s x 10 = -10, purlin 1 begins at s x 10 = +10.
  hostsim::PartFrame f0, f1;
  ASSERT_TRUE(r.after().part_frame(kPurlin0, &f0));
  ASSERT_TRUE(r.after().part_frame(kPurlin1, &f1));
  EXPECT_NEAR(f0.x_point.x, -10, kTol);
  EXPECT_NEAR(f1.origin.x, 10, kTol);

  // Purlin bolts: rows 65 and 65 + 70 above the purlin's underside (z 3152.5); length 2 x 1.6 + 8 + 40.
  for (double z : {3217.5, 3287.5}) {
    ExpectSingleBolt(r, -50, z, "8.8XOX", 51.2, 110, {kPurlin0, sleeve->id, cleat->id});
    ExpectSingleBolt(r, 50, z, "8.8XOX", 51.2, 110, {kPurlin1, sleeve->id, cleat->id});
    // Sleeve ends: length 2 x 1.6 + 40.
    ExpectSingleBolt(r, -560, z, "8.8XOX", 43.2, 110, {kPurlin0, sleeve->id});
    ExpectSingleBolt(r, 560, z, "8.8XOX", 43.2, 110, {kPurlin1, sleeve->id});
    // Each shaft passes through every part its group lists: the purlin on its own side, the sleeve, the cleat.
    for (double x : {50.0, -50.0, 560.0, -560.0}) {
      const hostsim::BoltGroup* g = GroupAt(r, x, z);
      ASSERT_NE(g, nullptr);
      for (int part : g->parts) EXPECT_EQ(ShaftHits(r.after(), *g, part), 1) << x << " part " << part;
    }
  }

  // Rafter bolts: 16 (hole 18), 100 long, two columns 60 apart along the purlin, vertical, 35 along the rafter
  // from the cleat's y-leg face (global y 2000.8 - 35 back from the leg: 2035.8).
  const hostsim::BoltGroup* rafter = RafterBolts(r);
  ASSERT_NE(rafter, nullptr);
  EXPECT_EQ(rafter->standard, "8.8XOX");
  EXPECT_EQ(rafter->hole, 18.0);
  EXPECT_EQ(rafter->length, 100.0);
  EXPECT_EQ(rafter->parts, (std::vector<int>{kRafter, cleat->id}));
  ExpectPoint(rafter->axis, 0, 0, -1, "rafter bolt axis");
  ASSERT_EQ(rafter->positions.size(), 2u);
  EXPECT_NEAR(rafter->positions[0].x, -30, kTol);
  EXPECT_NEAR(rafter->positions[1].x, 30, kTol);
  for (const hostsim::Vec& p : rafter->positions) EXPECT_NEAR(p.y, 2035.8, kTol);
  EXPECT_EQ(Hits(r.after(), *rafter, kRafter), 2);
  EXPECT_EQ(Hits(r.after(), *rafter, cleat->id), 2) << "through the cleat's foot";
  ExpectRafterBoltsThroughFlangeAndFoot(r, *rafter, cleat->id);
  EXPECT_EQ(r.MadeGroups().size(), 9u);
  EXPECT_TRUE(r.MadeWelds().empty());
}

TEST(PurlinCleatJoint4, AWeldedCleatIsWeldedToTheRafterAndGetsNoRafterBolts) {
  CaseRun r;
  r.Go("purlin_cleat_z.json", {{4, {kPurlin0, kPurlin1}, {I(12, 1)}}});
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(r.Results(), std::vector<int>{cleat->id});
  ASSERT_EQ(r.MadeWelds().size(), 1u);
  const hostsim::Weld& w = *r.MadeWelds()[0];
  EXPECT_EQ(w.main_part, kRafter);
  EXPECT_EQ(w.secondary_part, cleat->id);
  EXPECT_EQ(w.type, 10);
  EXPECT_EQ(w.size, 6.0);
  // The weld's direction point: -z of the purlin's plane (origin on the purlin axis over the rafter centre),
  // 1000 along global +y.
  ASSERT_EQ(w.points.size(), 1u);
  ExpectPoint(w.points[0], 0, 3000, 3252.5, "weld direction");
  for (const hostsim::BoltGroup* g : r.MadeGroups()) EXPECT_NE(g->diameter, 16.0) << "a rafter bolt group";
  EXPECT_EQ(r.MadeGroups().size(), 8u);
}

// testdata/models/purlin_cleat_z_short.json: single QELM-RON-Z20016 purlins (no sleeve: connection kind 1) on the
// IPE300 rafter that stop short of its centre: 150 or 1000 short, drawn toward the rafter or away from it, on
// either side, and one whose ends both lie 1500 and more from the rafter on one side, which the 1000 mm test of a
// purlin running through would take for one. Left as drawn, their cleat bolts at E = 10 + 40 = 50 from the
// centre stood in the air (by 100, 950 and 1450 mm; joint 118, E = 35 + 40 = 75: by 75 and 925), status done.
// Each is fitted where purlin 0 of a pair is, at the end gap on its own side (10; the fire end gap 35 for joint
// 118), so that its near bolts, rows 65 and 135 above its underside (z 3215, 3285), pass through purlin and cleat.
TEST(PurlinCleatJoint4, APurlinStoppingShortOfTheRafterIsFittedAsAPairsPurlinIs) {
  const struct {
    int joint, purlin;
    double end, y;  // the purlin's end at the rafter after the run, and its line
  } cases[] = {{4, 2001, -10, 1000}, {4, 2002, -10, 2000}, {4, 2003, -10, 3000},   {4, 2004, -10, 4000},
               {4, 2005, 10, 5000},  {4, 2006, -10, 6000}, {118, 2001, -35, 1000}, {118, 2004, -35, 4000}};
  for (const auto& c : cases) {
    SCOPED_TRACE("joint " + std::to_string(c.joint) + ", purlin " + std::to_string(c.purlin));
    CaseRun r;
    r.Go("purlin_cleat_z_short.json", {{c.joint, {c.purlin}, {}}});
    const hostsim::Part* cleat = MadePart(r, "CLEAT");
    ASSERT_NE(cleat, nullptr);
    EXPECT_EQ(r.Results(), std::vector<int>{cleat->id});
    EXPECT_EQ(MadePart(r, "SLEEVE"), nullptr);
    hostsim::PartFrame f;
    ASSERT_TRUE(r.after().part_frame(c.purlin, &f));
    const double nearEnd = std::fabs(f.origin.x) < std::fabs(f.x_point.x) ? f.origin.x : f.x_point.x;
    EXPECT_NEAR(nearEnd, c.end, kTol);
    // Joint 118 splits each near bolt into a slotted group and its holes; every shaft is measured below.
    const double bolt = c.end < 0 ? c.end - 40 : c.end + 40;
    for (double z : {3215.0, 3285.0}) {
      if (c.joint != 4) break;
      const hostsim::BoltGroup* g = GroupAt(r, bolt, z, c.y);
      ASSERT_NE(g, nullptr) << bolt << " " << z;
      EXPECT_EQ(g->parts, (std::vector<int>{c.purlin, cleat->id}));
    }
    ExpectEveryBoltThroughItsParts(r);
  }
}

// One purlin running through (x -3000 to 3000, modelled toward +x: its origin lies before its x point, s = -1):
// connection kind 1, so no sleeve, and no fitting. Near side at -s x E = +50; far side, through purlin, at
// a = 0 outside fire slot mode 3: on the rafter centre, through the purlin and the cleat's upright leg (the cleat
// runs from -90 to +90).
TEST(PurlinCleatJoint4, AThroughPurlinIsNotFittedAndItsFarSideBoltsPassThroughIt) {
  CaseRun r;
  r.Go("purlin_cleat_z.json", {{4, {kThrough}, {}}});
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(r.MadeParts().size(), 1u) << "no sleeve";
  EXPECT_EQ(r.Results(), std::vector<int>{cleat->id});
  ExpectPoint(cleat->points[0], 90, 4000.8, 3150, "cleat start");
  EXPECT_TRUE(NotFitted(r, kThrough));
  for (double z : {3215.0, 3285.0}) {
    for (double x : {50.0, 0.0}) {
      ExpectSingleBolt(r, x, z, "8.8XOX", 51.2, 110, {kThrough, cleat->id}, 4000);
      const hostsim::BoltGroup* g = GroupAt(r, x, z, 4000);
      ASSERT_NE(g, nullptr);
      EXPECT_EQ(ShaftHits(r.after(), *g, kThrough), 1) << x;
      EXPECT_EQ(ShaftHits(r.after(), *g, cleat->id), 1) << x;
    }
  }
}

// Joint 28 on one purlin with a heavy end bay (int 0 = 3) and 976 = 300: the stub record's length is 300. The
// stub is a cap laid over the purlin's top from the outer face of its web (see the next test), which is where a
// box-centred lipped C has its web: purlin_cleat_c_stub.json, the QELM-RON-B20016 purlin 1011 (h 200, b 65, t 1.6;
// sleeve code 111: connection type 11) from x -4000 to 0 at y 2000, axis z 3250, on the IPE300 rafter (top 3150);
// s = 1. Its Stub.dat line gives the channel QELM-RON-U6920 (t 2) with first value sp 40 and second value sq 20;
// sg is the sleeve line's column spacing 60. Stub: X = 60 / 2 + 40 = 70, from (-70, 100 + 2, -(65 / 2 + 2)) to
// (300, ...) in the joint plane: global z 3352, y 2034.5; "StubLen" 300. Its bolts (code 100000, through the stub
// alone, along its line moved sq across: y 2014.5): m = 60 / 2 + 300 + 40 = 370, spacings 60, m - 2 x (60 + 40) =
// 170 and 60 from the first at -70 + 40 = -30. E = 10 + 40 = 50; the purlin bolts cross the web's middle
// (y 2000 + 65 / 2 - 0.8 = 2031.7), rows 65 and 135 above the purlin's underside (z 3215 and 3285).
TEST(PurlinCleatJoint28, AHeavyEndBayGetsAStubWithItsFourBolts) {
  CaseRun r;
  r.Go("purlin_cleat_c_stub.json", {{28, {1011}, {}}});
  const hostsim::Part* stub = MadePart(r, "STUB");
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(stub, nullptr);
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(r.Results(), std::vector<int>{cleat->id});
  EXPECT_EQ(MadePart(r, "SLEEVE"), nullptr);
  EXPECT_EQ(stub->profile, "QELM-RON-U6920");
  ASSERT_EQ(stub->points.size(), 2u);
  ExpectPoint(stub->points[0], -70, 2034.5, 3352, "stub start");
  ExpectPoint(stub->points[1], 300, 2034.5, 3352, "stub end");
  auto attrs = r.after().attributes().find(stub->id);
  ASSERT_NE(attrs, r.after().attributes().end());
  ASSERT_TRUE(attrs->second.count("StubLen"));
  EXPECT_EQ(attrs->second.at("StubLen").d, 300.0);

  const hostsim::BoltGroup* bolts = nullptr;
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    if (g->positions.size() == 4) bolts = g;
  ASSERT_NE(bolts, nullptr);
  EXPECT_EQ(bolts->kind, 100000);
  EXPECT_EQ(bolts->parts, std::vector<int>{stub->id});
  const double xs[] = {-30, 30, 200, 260};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(bolts->positions[i].x, xs[i], kTol) << i;
  EXPECT_EQ(ShaftHits(r.after(), *bolts, stub->id), 4);
  // Near side (-s x E = -50, purlin 0's side, 20 inside the stub's end): the first row through purlin and cleat,
  // the next with the stub too. Far side (+50): the first row through the cleat alone with the purlin as section
  // part (code 100000); the next through stub and cleat, and through the stub at s x (E + o) = 50 + 170 = 220 and
  // s x (E + o + sg) = 280, 20 inside its far end.
  const double web = 2031.7;
  ExpectSingleBolt(r, -50, 3215, "8.8XOX", 51.2, 110, {1011, cleat->id}, web);
  ExpectSingleBolt(r, -50, 3285, "8.8XOX", 51.2, 110, {1011, stub->id, cleat->id}, web);
  ExpectSingleBolt(r, 50, 3215, "8.8XOX", 51.2, 100000, {cleat->id}, web);
  ExpectSingleBolt(r, 50, 3285, "8.8XOX", 51.2, 110, {stub->id, cleat->id}, web);
  ExpectSingleBolt(r, 220, 3285, "8.8XOX", 51.2, 100000, {stub->id}, web);
  ExpectSingleBolt(r, 280, 3285, "8.8XOX", 51.2, 100000, {stub->id}, web);
  ExpectEveryBoltThroughItsParts(r);
  // The cleat stands where it stands without a stub: its upright leg on the web's outer face (2000 + 65 / 2 =
  // 2032.5), the stub's near wall (2032.5..2034.5 from z 3282 up) lying in it. Its line on the rafter top (z 3150)
  // from x 90 to -90.
  ASSERT_EQ(cleat->points.size(), 2u);
  ExpectPoint(cleat->points[0], 90, 2032.5, 3150, "cleat start");
  ExpectPoint(cleat->points[1], -90, 2032.5, 3150, "cleat end");
  // The rafter bolts: 35 from the cleat's leg face (2032.5), on the rafter top.
  const hostsim::BoltGroup* rafter = RafterBolts(r);
  ASSERT_NE(rafter, nullptr);
  for (const hostsim::Vec& p : rafter->positions) EXPECT_NEAR(p.y, 2067.5, kTol);
  ExpectRafterBoltsThroughFlangeAndFoot(r, *rafter, cleat->id);
}

// The stub lies on its side. The joint builds it in a plane turned like the sleeve's (x along the purlin, y up),
// a quarter turn from the sleeve ("UN" below connection type 11, "OB" from 11 on, where the sleeve and the cleat
// stand "VO" and "HI"): its depth runs across the purlin (global y) and its own holes stand vertical. Its line
// lies t above the purlin's top and b/2 + t out from the purlin's centre (t the stub's wall, b the purlin's byte
// 24), placed right of the line ("RE": below it) and in front ("VO": toward global -y). That corner is the outline
// of a box-centred C purlin grown by the stub's wall, so over the lipped C QELM-RON-B20016 (sleeve code 111,
// connection type 11: h 200, b 65, web on the +y face; purlin_cleat_c_stub.json at y 2000) the 69-deep channel
// QELM-RON-U6920 (flanges 70, walls 2) lies as a cap: web on the purlin's top (z 3350 to 3352), near flange
// against the purlin web's face (y 2032.5), far flange against its flange tips (y 1967.5), down to z 3282; its
// holes (sq 20 across the line: y 2014.5) pass through its web, the second bolt row (z 3285; its shaft y 2006.1
// to 2057.3 about the web's middle 2031.7) through its near flange, and the first row (z 3215) passes below it.
// On a Z purlin the same corner would lie over the middle of its top flange, where no stub can sit: the stub
// table lists stubs for the lipped C only, and joint 28 asks in vain on the Z sample (549, see the refusals).
TEST(PurlinCleatJoint28, TheStubLiesOnItsSideAsACapOverACPurlin) {
  CaseRun r;
  r.Go("purlin_cleat_c_stub.json", {{28, {1011}, {}}});
  const hostsim::Part* stub = MadePart(r, "STUB");
  ASSERT_NE(stub, nullptr);
  EXPECT_EQ(stub->pos.rotation, 1);
  // Its depth (its own y) across the purlin.
  hostsim::Vec system[3];
  ASSERT_TRUE(r.after().coord_system(stub->id, system));
  EXPECT_NEAR(std::fabs(system[2].y - system[0].y), 1000, kTol);
  geo_extrema_s box{};
  ASSERT_TRUE(r.after().extrema(stub->id, &box));
  EXPECT_NEAR(box.xmin, -70, kTol);
  EXPECT_NEAR(box.xmax, 300, kTol);
  EXPECT_NEAR(box.ymin, 2034.5 - 69, kTol);
  EXPECT_NEAR(box.ymax, 2034.5, kTol);
  EXPECT_NEAR(box.zmin, 3352 - 70, kTol);
  EXPECT_NEAR(box.zmax, 3352, kTol);

  const hostsim::BoltGroup* holes = nullptr;
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    if (g->positions.size() == 4) holes = g;
  ASSERT_NE(holes, nullptr);
  ExpectPoint(holes->axis, 0, 0, -1, "stub hole axis");
  EXPECT_EQ(ShaftHits(r.after(), *holes, stub->id), 4);
  const hostsim::BoltGroup* second = GroupAt(r, -50, 3285);
  const hostsim::BoltGroup* first = GroupAt(r, -50, 3215);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first, nullptr);
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(second->parts, (std::vector<int>{1011, stub->id, cleat->id}));
  EXPECT_EQ(ShaftHits(r.after(), *second, stub->id), 1);
  EXPECT_EQ(ShaftHits(r.after(), *first, stub->id), 0);
}

TEST(PurlinCleatJoint28, TwoPurlinsWithAHeavyEndBayWarnAndChooseTheKindAgain) {
  CaseRun r;
  r.Go("purlin_cleat_z.json", {{28, {kPurlin0, kPurlin1}, {}}});
  EXPECT_EQ(r.Messages(), std::vector<int>{26401});
  EXPECT_EQ(r.Status(), 1);
  EXPECT_EQ(MadePart(r, "STUB"), nullptr);
  // Kind 0 chosen again with two purlins: a sleeve.
  ASSERT_NE(MadePart(r, "SLEEVE"), nullptr);
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(r.Results(), std::vector<int>{cleat->id});
}

// Joint 118 with 320 = 35 and 344 = 2.0: fire-rated with computed settings: slot length 35 - (12 + 2) = 21,
// end gap 35, slot mode 3 (cleat and sleeve slotted). E = 35 + 40 = 75; each purlin bolt gives a plain group
// (11110) through the purlin and a slotted group (slot 21, 100000) through sleeve and cleat 10.5 further out:
// purlin 0's at -s x 75 = -75 and -85.5, purlin 1's at +75 and +85.5 (s = 1); rows 65 and 135 above the
// purlins' underside (3152.5).
TEST(PurlinCleatJoint118, FireRatedBoltsAreSlottedThroughSleeveAndCleat) {
  CaseRun r;
  r.Go("purlin_cleat_z.json", {{118, {kPurlin0, kPurlin1}, {}}});
  const hostsim::Part* sleeve = MadePart(r, "SLEEVE");
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(sleeve, nullptr);
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(r.Results(), std::vector<int>{cleat->id});
  hostsim::PartFrame f0, f1;
  ASSERT_TRUE(r.after().part_frame(kPurlin0, &f0));
  ASSERT_TRUE(r.after().part_frame(kPurlin1, &f1));
  EXPECT_NEAR(f0.x_point.x, -35, kTol);
  EXPECT_NEAR(f1.origin.x, 35, kTol);
  for (double z : {3217.5, 3287.5}) {
    ExpectSingleBolt(r, -75, z, "4.6FIRE", 51.2, 11110, {kPurlin0});
    ExpectSingleBolt(r, -85.5, z, "4.6FIRE", 51.2, 100000, {sleeve->id, cleat->id});
    ExpectSingleBolt(r, 75, z, "4.6FIRE", 51.2, 11110, {kPurlin1});
    ExpectSingleBolt(r, 85.5, z, "4.6FIRE", 51.2, 100000, {sleeve->id, cleat->id});
    const hostsim::BoltGroup* slotted = GroupAt(r, -85.5, z);
    ASSERT_NE(slotted, nullptr);
    EXPECT_EQ(slotted->slot2, 21.0);
    // Sleeve ends: plain at -560 through purlin 0, slotted through the sleeve at -570.5; purlin 1's mirrored.
    ExpectSingleBolt(r, -560, z, "4.6FIRE", 43.2, 11110, {kPurlin0});
    ExpectSingleBolt(r, -570.5, z, "4.6FIRE", 43.2, 100000, {sleeve->id});
    ExpectSingleBolt(r, 560, z, "4.6FIRE", 43.2, 11110, {kPurlin1});
    ExpectSingleBolt(r, 570.5, z, "4.6FIRE", 43.2, 100000, {sleeve->id});
    for (double x : {-85.5, -75.0, 75.0, 85.5, -570.5, -560.0, 560.0, 570.5}) {
      const hostsim::BoltGroup* g = GroupAt(r, x, z);
      ASSERT_NE(g, nullptr);
      for (int part : g->parts) EXPECT_EQ(ShaftHits(r.after(), *g, part), 1) << x << " part " << part;
    }
  }
}

// Joint 118 (fire-rated, slot mode 3: cleat and sleeve slotted) on the through purlin 1013 (s = -1, kind 1: no
// sleeve, no fitting). E = 35 + 40 = 75. Near side at -s x E = +75: the plain group through the purlin (11110)
// and the cleat's slotted group half a slot further out, 85.5. The far side mirrors it (a := x in slot mode 3):
// -75 and -85.5. Each slot stays beside its plain bolt, on the cleat (-90..90).
TEST(PurlinCleatJoint118, AThroughPurlinKeepsEachSlotBesideItsBolt) {
  CaseRun r;
  r.Go("purlin_cleat_z.json", {{118, {kThrough}, {}}});
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(r.Results(), std::vector<int>{cleat->id});
  EXPECT_TRUE(NotFitted(r, kThrough));
  for (double z : {3215.0, 3285.0}) {
    for (double side : {1.0, -1.0}) {
      ExpectSingleBolt(r, side * 75, z, "4.6FIRE", 51.2, 11110, {kThrough}, 4000);
      ExpectSingleBolt(r, side * 85.5, z, "4.6FIRE", 51.2, 100000, {cleat->id}, 4000);
      const hostsim::BoltGroup* plain = GroupAt(r, side * 75, z, 4000);
      const hostsim::BoltGroup* slotted = GroupAt(r, side * 85.5, z, 4000);
      ASSERT_NE(plain, nullptr);
      ASSERT_NE(slotted, nullptr);
      EXPECT_EQ(slotted->slot2, 21.0);
      EXPECT_EQ(ShaftHits(r.after(), *plain, kThrough), 1);
      EXPECT_EQ(ShaftHits(r.after(), *slotted, cleat->id), 1);
    }
  }
}

// Joint 118 on the single QELM-RON-Z26520 purlin 1018 (h 265, w2 2; axis z 3282.5, resting on the rafter: R 0;
// x -4000..0 at y 5000: s = 1). Its sleeve line: code 301 (sleeve type 3, connection type 1), end gap 10, bolts
// 14 (hole 16), cleat bolt distance 40, rows 100 apart from 80 above the underside (z 3230 and 3330). Fire-rated
// (variant 6, 344 = 2.0) with computed settings: slot 35 - 16 = 19, end gap 35, slot mode 3, "4.6FIRE". Sleeve
// type 3 reads ZCleat.dat for the depth 265; a level rafter counts as inclined (its axis lies more than 5
// degrees off the vertical), so the first choice: L200*90*8 of kind 1, 200 long (fire-rated: column 19 is not
// taken). The cleat lies along the purlin on the rafter top from +100 to -100, its upright leg against the web
// (Z := w2 / 2 = 1: global y 5001). The bolt line of sleeve type 3 runs up the cleat's face from its middle,
// moved to the bolt's x: E = 35 + 40 = 75; purlin 0's plain group at -s x E = -75 through the purlin (11110, its
// allowance the cleat's 8: 2 x 2 + 8 + 40 = 52 long) and the cleat's slotted group half a slot toward 0, at
// -65.5; the far side (one purlin, no sleeve: the cleat alone, purlin 0 as section part) slotted at 65.5. The
// rafter bolts from the Cleat.dat line of L200*90*8: 16, two 60 apart, 35 from the leg face (y 5036).
TEST(PurlinCleatJoint118, ASleeveTypeThreeCleatLiesAlongThePurlinWithItsBoltsUpItsFace) {
  CaseRun r;
  r.Go("purlin_cleat_z.json", {{118, {1018}, {}}});
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(r.Results(), std::vector<int>{cleat->id});
  EXPECT_TRUE(r.Messages().empty());
  EXPECT_EQ(cleat->profile, "L200*90*8");
  ASSERT_EQ(cleat->points.size(), 2u);
  ExpectPoint(cleat->points[0], 100, 5001, 3150, "cleat start");
  ExpectPoint(cleat->points[1], -100, 5001, 3150, "cleat end");
  for (double z : {3230.0, 3330.0}) {
    ExpectSingleBolt(r, -75, z, "4.6FIRE", 52, 11110, {1018}, 5001, 14.0);
    ExpectSingleBolt(r, -65.5, z, "4.6FIRE", 52, 100000, {cleat->id}, 5001, 14.0);
    ExpectSingleBolt(r, 65.5, z, "4.6FIRE", 52, 100000, {cleat->id}, 5001, 14.0);
    const hostsim::BoltGroup* slotted = GroupAt(r, 65.5, z);
    ASSERT_NE(slotted, nullptr);
    EXPECT_EQ(slotted->slot2, 19.0);
  }
  const hostsim::BoltGroup* rafter = RafterBolts(r);
  ASSERT_NE(rafter, nullptr);
  ASSERT_EQ(rafter->positions.size(), 2u);
  EXPECT_NEAR(rafter->positions[0].x, -30, kTol);
  EXPECT_NEAR(rafter->positions[1].x, 30, kTol);
  for (const hostsim::Vec& p : rafter->positions) EXPECT_NEAR(p.y, 5036, kTol);
  ExpectRafterBoltsThroughFlangeAndFoot(r, *rafter, cleat->id);
  EXPECT_EQ(r.MadeGroups().size(), 7u);
  ExpectEveryBoltThroughItsParts(r);
}

// Whatever the cleat's kind, the joint puts the purlin bolts at E = end gap + cleat bolt distance either side of the
// rafter centre and, fire-rated with cleat and sleeve slotted (joint 118: fire end gap 35, slot 35 - (12 + 2) = 21),
// the slotted holes through sleeve and cleat half a slot further out: E = 35 + 40 = 75, holes at 85.5; joint 4: E =
// 10 + 40 = 50. A cleat whose reach along the purlins does not hold them is refused before anything is made, with
// the message of a cleat the joint cannot make (25315), the hole and the miss on standard error. On the sample
// purlin_cleat_z_cleat_reach.json (rafter IPE300, Z20016 pairs 2.5 above it: 1011 and 1012 drawn toward the
// rafter at y 1000, 1021 and 1022 drawn from it at y 2500; the through purlin 1013 at y 4000; 1031 and 1032 at y
// 5500): an upright angle's 150 leg runs along the purlins, 75 either side, so the holes at 85.5 miss it by 10.5,
// with or without a foot plate in its Cleat.dat row (L150*110*8, L150*90*8); the L150*110*8 lying 160 long (80
// either side) by 5.5, as the Z17516's own sleeve line lays its L150*90*8 (pairs at y 7000 and, drawn outward,
// 7500); on the B30025 pair (bolts 16: slot 35 - 18 = 17) the holes at 75 + 8.5 miss the upright L150*90*8 by 8.5;
// joint 4's upright PL60*6 (30 either side) misses the bolts at 50 by 20.0. Sleeve type 3 (the Z26520 pair, y 9500)
// runs its bolt line from the cleat's origin less half the cleat's length, which on the upright L200*90*8 (202.5
// high: 200 + R 2.5) puts purlin 0's bolts at -(50 + 101.25), 51.2 (printed to a tenth) past its leg's 100. Joint
// 28's end-bay stub on the lipped C 1071 is made before the cleat: the refusal takes it back with its bolts, as
// does the refusal of a cleat stopping below the purlin's bolt rows (L120*80*8 lying: 120 high, the upper row 65 +
// 70 = 135 up; no line on standard error).
TEST(PurlinCleatJoint118, ACleatShortOfItsPurlinBoltsIsRefusedBeforeAnythingIsMade) {
  const struct {
    const char* name;
    Request request;
    const char* miss;
  } cases[] = {
      {"upright L150*110*8 with its foot plate", {118, {1011, 1012}, {T(1364, "L150*110*8"), I(4, 2)}}, "10.5"},
      {"the same, purlins drawn from the rafter", {118, {1021, 1022}, {T(1364, "L150*110*8"), I(4, 2)}}, "10.5"},
      {"the sleeve line's L150*90*8 upright, no foot plate", {118, {1011, 1012}, {I(4, 2)}}, "10.5"},
      {"L150*110*8 lying, 160 long", {118, {1011, 1012}, {T(1364, "L150*110*8"), I(4, 1), D(968, 160.0)}}, "5.5"},
      {"upright on a through purlin", {118, {1013}, {T(1364, "L150*110*8"), I(4, 2)}}, "10.5"},
      {"joint 4, an upright PL60*6", {4, {1031, 1032}, {T(1364, "PL60*6"), I(4, 2)}}, "20.0"},
      {"the Z17516's own lying cleat", {118, {1041, 1042}, {}}, "5.5"},
      {"the same, purlins drawn from the rafter", {118, {1043, 1044}, {}}, "5.5"},
      {"B30025, upright", {118, {1051, 1052}, {I(4, 2)}}, "8.5"},
      {"joint 4, sleeve type 3, upright", {4, {1061, 1062}, {I(4, 2)}}, "51.2"},
      {"joint 28, a stub and an upright PL60*6", {28, {1071}, {T(1364, "PL60*6"), I(4, 2)}}, "20.0"},
      {"joint 28, a stub and a cleat below the bolt rows", {28, {1071}, {T(1364, "L120*80*8"), I(4, 1)}}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CaseRun r;
    r.Go("purlin_cleat_z_cleat_reach.json", {c.request});
    EXPECT_EQ(r.Results(), std::vector<int>{0});
    EXPECT_EQ(r.Messages(), std::vector<int>{25315});
    EXPECT_TRUE(r.MadeParts().empty());
    EXPECT_TRUE(r.MadeGroups().empty());
    for (int purlin : c.request.secondaries) EXPECT_TRUE(NotFitted(r, purlin));
    if (c.miss) {
      EXPECT_NE(r.out().find(std::string("would miss it by ") + c.miss + " mm"), std::string::npos) << r.out();
    }
  }
}

// An upright cleat whose leg holds them takes the holes where the joint puts them: joint 118 with an upright
// L200*90*8 (kind 2, 150 + R = 152.5 high from the rafter top 3150) welded to the rafter (no rafter bolts, so no
// foot plate), its 200 leg 100 either side. Sleeve QELM-RON-Z20520; the purlins fitted at the fire end gap, 35
// either side. Rows 65 and 135 above the purlins' underside (3152.5): z 3217.5, 3287.5. Each side: the purlin
// alone at 75 (4.6FIRE, code 11110, 2 x 1.6 + 8 + 40 = 51.2 long), sleeve and cleat slotted (code 100000, slot 21)
// at 85.5; every shaft through what it lists. Both drawing directions.
TEST(PurlinCleatJoint118, AnUprightCleatThatHoldsThemTakesTheSlottedHolesWhereTheJointPutsThem) {
  // The purlins on the -x and the +x side of the rafter (purlin 0 first), on the line at y; the bolts run along
  // the joint plane's -z: global -y for purlin 0 drawn along +x, +y drawn along -x.
  const struct {
    int minus, plus;
    double y, axis;
  } pairs[] = {{1011, 1012, 1000, -1}, {1021, 1022, 2500, 1}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.minus);
    CaseRun r;
    r.Go("purlin_cleat_z_cleat_reach.json",
         {{118, {pair.minus, pair.plus}, {T(1364, "L200*90*8"), I(4, 2), I(12, 1)}}});
    const auto [sleeve, cleat] = SleeveAndCleatAlone(r);
    ASSERT_TRUE(sleeve && cleat);
    EXPECT_EQ(cleat->profile, "L200*90*8");
    ASSERT_EQ(cleat->points.size(), 2u);
    EXPECT_NEAR(cleat->points[0].z, 3150, kTol);
    EXPECT_NEAR(cleat->points[1].z, 3150 + 152.5, kTol);
    for (int purlin : {pair.minus, pair.plus}) {
      hostsim::PartFrame f;
      ASSERT_TRUE(r.after().part_frame(purlin, &f));
      const double nearer = std::fabs(f.origin.x) < std::fabs(f.x_point.x) ? f.origin.x : f.x_point.x;
      EXPECT_NEAR(nearer, purlin == pair.minus ? -35 : 35, kTol) << purlin;
    }
    for (double z : {3217.5, 3287.5}) {
      ExpectSingleBolt(r, -75, z, "4.6FIRE", 51.2, 11110, {pair.minus}, pair.y, 12.0, pair.axis);
      ExpectSingleBolt(r, -85.5, z, "4.6FIRE", 51.2, 100000, {sleeve->id, cleat->id}, pair.y, 12.0, pair.axis);
      ExpectSingleBolt(r, 75, z, "4.6FIRE", 51.2, 11110, {pair.plus}, pair.y, 12.0, pair.axis);
      ExpectSingleBolt(r, 85.5, z, "4.6FIRE", 51.2, 100000, {sleeve->id, cleat->id}, pair.y, 12.0, pair.axis);
      const hostsim::BoltGroup* slotted = GroupAt(r, 85.5, z, pair.y);
      ASSERT_NE(slotted, nullptr);
      EXPECT_EQ(slotted->slot2, 21.0);
    }
    ExpectEveryBoltThroughItsParts(r);
    ASSERT_EQ(r.MadeWelds().size(), 1u);
    EXPECT_EQ(r.MadeWelds()[0]->main_part, kRafter);
    EXPECT_EQ(r.MadeWelds()[0]->secondary_part, cleat->id);
  }
}

// Joint 4 on the same drawing keeps its bolts at 50 either side, through purlin, sleeve and the upright
// L150*110*8's leg (75 either side), and bolts the cleat's foot plate to the rafter.
TEST(PurlinCleatJoint4, AnUprightCleatTakesThePurlinBoltsAtTheEndGapAndCleatBoltDistance) {
  CaseRun r;
  r.Go("purlin_cleat_z_cleat_reach.json", {{4, {1031, 1032}, {T(1364, "L150*110*8"), I(4, 2)}}});
  const auto [sleeve, cleat] = SleeveAndCleatAlone(r);
  ASSERT_TRUE(sleeve && cleat);
  for (double z : {3217.5, 3287.5}) {
    ExpectSingleBolt(r, -50, z, "8.8XOX", 51.2, 110, {1031, sleeve->id, cleat->id}, 5500);
    ExpectSingleBolt(r, 50, z, "8.8XOX", 51.2, 110, {1032, sleeve->id, cleat->id}, 5500);
  }
  ASSERT_NE(RafterBolts(r), nullptr);
  ExpectEveryBoltThroughItsParts(r);
}

// The data folder testdata/profdb: the Z20016 sleeve line (code 305, sleeve type 3, end gap 8, cleat bolt distance
// 40, bolts 14) takes from ZCleat.dat (a level rafter counts as inclined: the first choice) the long cleat
// QELM-RON-WL170 (kind 1, 85 long), whose purlin bolts stand on the rafter centre, x 0, and which takes no far-side
// bolts. Joint 4 with no sleeve (kind 1) on a pair fits each purlin 8 from the centre, so those bolts would miss
// purlin 0 by 8.0: refused before anything is made (25315). Extra cleat holes asked (760 = 1.0) or not, the same:
// the cleat hole table's missing row plays no part (the refusal comes before its step, so no 524).
TEST(PurlinCleatJoint4, TheLongCleatsBoltsOnTheRafterCentreWouldMissAPairsPurlinAndAreRefused) {
  CaseRun r;
  r.GoAsIs("purlin_cleat_z_long_cleat.json");
  EXPECT_EQ(r.Results(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(r.Messages(), (std::vector<int>{25315, 25315, 25315}));
  EXPECT_TRUE(r.MadeParts().empty());
  EXPECT_TRUE(r.MadeGroups().empty());
  for (int purlin : {1011, 1012, 1021, 1022}) EXPECT_TRUE(NotFitted(r, purlin));
  // Each request's cause once from the process, as the cause of its message 25315, and once in hostsim's report
  // as that message's text.
  const std::string cause =
      ", short of the QELM-RON-WL170 cleat's bolt: the bolt at x 0.0 would miss it by 8.0 mm: no cleat\n";
  size_t reported = 0, shown = 0;
  std::istringstream lines(r.out());
  for (std::string line; std::getline(lines, line);) {
    if (line.find(cause.substr(0, cause.size() - 1)) == std::string::npos) continue;
    reported += line.rfind("joint 230000004: message 25315: purlin 10", 0) == 0;
    shown += line.rfind("  made nothing: message 25315: purlin 10", 0) == 0;
  }
  EXPECT_EQ(reported, 3u) << r.out();
  EXPECT_EQ(shown, 3u) << r.out();
}

// Cut purlins (744 = 1.0) take the cleat of the cleat hole table's 'S' row for the purlin. The table of
// testdata/purlin_profdb has none for the Z17516 (only the 'D' row of uncut purlins, L120*80*8): the cleat is the
// sleeve line's, L150*90*8 (kind 1, column 17: 160 long), lying along the purlin on the rafter top and welded to it
// (int 12 = 1), whichever way the purlin is drawn; the missing row is named on standard error.
TEST(PurlinCleatJoint4, ACutPurlinWithoutItsCleatHoleRowTakesTheSleeveLinesCleat) {
  CaseRun r;
  r.GoAsIs("purlin_cleat_z_cut_no_row.json");
  ASSERT_EQ(r.Results().size(), 2u);
  EXPECT_TRUE(r.Messages().empty());
  int cleats = 0;
  for (int id : r.MadeParts()) {
    const hostsim::Part* p = r.after().part(id);
    if (p->name != "CLEAT") continue;
    ++cleats;
    EXPECT_EQ(p->profile, "L150*90*8");
    ASSERT_EQ(p->points.size(), 2u);
    EXPECT_NEAR(std::fabs(p->points[0].x - p->points[1].x), 160, kTol);
    EXPECT_NEAR(p->points[0].z, 3150, kTol);
  }
  EXPECT_EQ(cleats, 2);
  EXPECT_EQ(r.MadeWelds().size(), 2u);
  ExpectEveryBoltThroughItsParts(r);
  EXPECT_NE(r.out().find("no 'S' row for QELM-RON-Z17516"), std::string::npos);
}

// Joint 4 on the pair 1018 (x -4000..0) and 1019 (0..4000) of QELM-RON-Z26520 purlins (h 265, t 2; the top flange
// 72 toward global +y, the bottom 80 toward -y; web y 4999..5001, axis z 3282.5, on the rafter top: s = 1). The
// sleeve line: code 301, end gap 10, bolts 14, cleat bolt distance 40, sleeve-end distance 40, rows 100 apart from
// 80 above the underside (z 3230, 3330), L 1400, in-plane offset 0, depth offset 81. In the
// purlin's plane (x global +x, y up, z global -y) the sleeve stands "VO" as the purlins stand, in plane "MI" on
// their axis, in depth "HI": its box (2 x (80 - 1) = 158 wide) behind the line, moved 81 along the plane's z, from
// -77 to 81 about its web's middle at 2: its axis at y 5000 - 2 = 4998, z 3282.5 from x -700 to 700, its y up, its
// web y 4997..4999 against the purlins' (its flanges on theirs: the walls the rule of lapped sections allows).
// Bolts: purlin, sleeve and cleat at -/+ (10 + 40) = -/+50, y 5001 (the cleat's face), 2 x 2 + 8 + 40 = 52 long;
// the sleeve ends at -/+ (700 - 40) = -/+660, y 5000, 2 x 2 + 40 = 44 long through purlin and sleeve: every shaft
// through both webs. Joint 118 (fire-rated) places the same sleeve.
TEST(PurlinCleatJoint4, ASameDepthZSleeveLapsItsPurlinsAsItsRowSetsIt) {
  for (const int joint : {4, 118}) {
    SCOPED_TRACE("joint " + std::to_string(joint));
    CaseRun r;
    r.Go("purlin_cleat_z26520.json", {{joint, {1018, 1019}, {}}});
    const hostsim::Part* sleeve = MadePart(r, "SLEEVE");
    ASSERT_NE(sleeve, nullptr);
    EXPECT_EQ(sleeve->profile, "QELM-RON-Z26520");
    hostsim::Vec system[3];
    ASSERT_TRUE(r.after().coord_system(sleeve->id, system));
    ExpectPoint(system[0], -700, 4998, 3282.5, "sleeve origin");
    ExpectPoint(system[1], 700, 4998, 3282.5, "sleeve x point");
    ExpectPoint(system[2], -700, 4998, 4282.5, "sleeve y point: standing as the purlins stand");
    ExpectEveryBoltThroughItsParts(r);
    if (joint != 4) continue;
    const hostsim::Part* cleat = MadePart(r, "CLEAT");
    ASSERT_NE(cleat, nullptr);
    for (double z : {3230.0, 3330.0}) {
      ExpectSingleBolt(r, -50, z, "8.8XOX", 52, 110, {1018, sleeve->id, cleat->id}, 5001, 14.0);
      ExpectSingleBolt(r, 50, z, "8.8XOX", 52, 110, {1019, sleeve->id, cleat->id}, 5001, 14.0);
      ExpectSingleBolt(r, -660, z, "8.8XOX", 44, 110, {1018, sleeve->id}, 5000, 14.0);
      ExpectSingleBolt(r, 660, z, "8.8XOX", 44, 110, {1019, sleeve->id}, 5000, 14.0);
    }
  }
}

// The same purlin under joint 4 (not fire-rated): the cleat takes column 19 of the line, 180 (+90 to -90);
// E = 10 + 40 = 50: purlin 0's bolts at -50 through purlin and cleat, the far side's holes at +50 through the
// cleat alone (code 100000), both up the cleat's face; and the cleat's own hole row of sleeve type 3 at its
// middle (x 0), rows 80 and 180 up, holes of 14 and 100 long across the purlin through the upright leg.
TEST(PurlinCleatJoint4, ASleeveTypeThreeCleatTakesItsOwnHoleRowAtItsMiddle) {
  CaseRun r;
  r.Go("purlin_cleat_z.json", {{4, {1018}, {}}});
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(r.Results(), std::vector<int>{cleat->id});
  ExpectPoint(cleat->points[0], 90, 5001, 3150, "cleat start");
  ExpectPoint(cleat->points[1], -90, 5001, 3150, "cleat end");
  for (double z : {3230.0, 3330.0}) {
    ExpectSingleBolt(r, -50, z, "8.8XOX", 52, 110, {1018, cleat->id}, 5001, 14.0);
    ExpectSingleBolt(r, 50, z, "8.8XOX", 52, 100000, {cleat->id}, 5001, 14.0);
  }
  const hostsim::BoltGroup* own = GroupAt(r, 0, 3230);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->parts, std::vector<int>{cleat->id});
  ASSERT_EQ(own->positions.size(), 2u);
  EXPECT_NEAR(own->positions[1].z, 3330, kTol);
  EXPECT_EQ(own->length, 100.0);
  ExpectEveryBoltThroughItsParts(r);
}

// Refusals before anything is made: the message and no part, bolt group or weld.
TEST(PurlinCleatRefusals, CreateNothing) {
  const struct {
    const char* what;
    const char* model;
    Request request;
    int message;
  } cases[] = {
      {"three purlins", "purlin_cleat_z.json", {4, {kPurlin0, kPurlin1, kThrough}, {}}, 509},
      {"two purlins cut at the rafter", "purlin_cleat_z.json", {4, {kPurlin0, kPurlin1}, {D(744, 1.0)}}, 25310},
      {"a purlin profile missing from Zsleeve.dat", "purlin_cleat_z.json", {4, {1016}, {}}, 506},
      {"a negative stub offset", "purlin_cleat_z.json", {28, {kEndBay}, {D(976, -1.0)}}, 548},
      {"a stub the stub table lacks (the Z purlin)", "purlin_cleat_z.json", {28, {kEndBay}, {}}, 549},
      {"purlins 0.15 apart in height", "purlin_cleat_z_higher.json", {4, {kPurlin0, kPurlin1}, {}}, 504},
      {"purlin 1 upside down", "purlin_cleat_z_upside_down.json", {4, {kPurlin0, kPurlin1}, {}}, 505},
      {"a single purlin upside down", "purlin_cleat_z_upside_down.json", {4, {kEndBay}, {}}, 502},
      {"a purlin 5 degrees skew", "purlin_cleat_z_skew.json", {4, {kPurlin0}, {}}, 501},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CaseRun r;
    r.Go(c.model, {c.request});
    EXPECT_EQ(r.Results(), std::vector<int>{0});
    EXPECT_EQ(r.Messages(), std::vector<int>{c.message});
    EXPECT_TRUE(r.MadeParts().empty());
    EXPECT_TRUE(r.MadeGroups().empty());
    EXPECT_TRUE(r.MadeWelds().empty());
  }
}

// A type-16 rafter named "QELM-RON-B" with no twin: rafter bolts 50 apart, the first 55 along the rafter where
// the cleat table gives 35 (the first joint-4 case has it at 2035.8, so 2055.8 here).
// The Z20520 sleeve (205 deep) is centred on the Z20016 purlins' axis, so it reaches (205 - 200) / 2 = 2.5 below
// their underside: the purlins stand that much above the rafter top (3150), their axis at 3150 + 100 + 2.5 =
// 3252.5, and the sleeve's underside rests on the rafter top (3252.5 - 102.5 = 3150), its top at 3355.
TEST(PurlinCleatRafters, ALippedCRafterTakesTheDefaultRafterBoltSpacingAndOffset) {
  CaseRun r;
  r.Go("purlin_cleat_z_type16.json", {{4, {kPurlin0, kPurlin1}, {}}});
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(r.Results(), std::vector<int>{cleat->id});
  const hostsim::Part* sleeve = MadePart(r, "SLEEVE");
  ASSERT_NE(sleeve, nullptr);
  geo_extrema_s box{};
  ASSERT_TRUE(r.after().extrema(sleeve->id, &box));
  EXPECT_NEAR(box.zmin, 3150, kTol);
  EXPECT_NEAR(box.zmax, 3355, kTol);
  const hostsim::BoltGroup* rafter = RafterBolts(r);
  ASSERT_NE(rafter, nullptr);
  ASSERT_EQ(rafter->positions.size(), 2u);
  EXPECT_NEAR(rafter->positions[0].x, -25, kTol);
  EXPECT_NEAR(rafter->positions[1].x, 25, kTol);
  EXPECT_NEAR(rafter->positions[0].y, 2055.8, kTol);
  ExpectRafterBoltsThroughFlangeAndFoot(r, *rafter, cleat->id);
}

// Back-to-back rafters (twins looked for): one purlin, cut at the rafter (744 = 1.0), bolted: joint status 2
// without a message, and the result is still the cleat id; each rafter bolt column goes through the rafter on
// its side.
TEST(PurlinCleatRafters, ATwinRafterWithACutPurlinSetsStatusTwoAndStillAnswersTheCleat) {
  CaseRun r;
  r.Go("purlin_cleat_z_twin.json", {{4, {kPurlin0}, {D(744, 1.0)}}});
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(r.Results(), std::vector<int>{cleat->id});
  EXPECT_EQ(r.Status(), 2);
  EXPECT_TRUE(r.Messages().empty());
  int columns = 0;
  for (const hostsim::BoltGroup* g : r.MadeGroups()) {
    if (g->diameter != 16.0) continue;
    ++columns;
    ASSERT_EQ(g->parts.size(), 2u);
    EXPECT_EQ(g->parts[1], cleat->id);
    EXPECT_EQ(Hits(r.after(), *g, g->parts[0]), 1);
  }
  EXPECT_EQ(columns, 2);
}

// purlin_cleat_z_sloped.json: UB406*178*54 rafters (h 402.6), 1001 rising 10 degrees toward global +y, 1002 level
// at x 8000; on each a pair of QELM-RON-Z17516 purlins (h 175, w2 1.6) square to the roof at the rafter's
// station y 3000, standing (205 - 175) / 2 = 15 clear of the rafter top so that their sleeve, 205 deep and
// centred on them, rests on it: axis at the rafter axis + (402.6 + 175) / 2 + 15 = 303.8 along the roof normal
// n = (0, -sin 10, cos 10) (level: (0, 0, 1)), purlin 0 toward the rafter (s = 1). The Z17516 line: end gap 10, bolts 12, rows 60
// apart from 55 above the underside, cleat bolt distance 40, sleeve QELM-RON-Z20520 1000 long with depth offset
// 71 (the sleeve's half box 72 - 2.0 / 2, as the Z20016 line's; the joint takes (2.0 - 1.6) / 2 off it), its
// flanges 65 and 72 wide reaching past the purlins' 62 and 68, so its lips stand clear of the purlins' flanges,
// cleat L150*90*8 of kind 1, 160 long. E = 50; the sleeve ends
// at L / 2 - 40 = 460. On the slope everything turns with the roof: the rows lie 87.5 - 55 = 32.5 below and
// 27.5 above the purlin axis along n, the bolts run across the web (the joint plane's z: (0, -cos 10, -sin 10)),
// and every bolt passes through every part it lists, as on the level rafter.
TEST(PurlinCleatRafters, ASleeveLapsThePurlinsOnASlopingRafterAsOnALevelOne) {
  const double t = 10.0 * M_PI / 180.0;
  const struct {
    const char* what;
    int rafter, purlin0, purlin1;
    double x0;                 // the rafter's centre line
    hostsim::Vec axis, n, across;  // a purlin axis point over the rafter, the roof normal, the bolt direction
  } cases[] = {
      // The axis point (3000 - 303.8 sin 10, 3000 + 3000 tan 10 + 303.8 cos 10), as the sample gives it to 0.001.
      {"sloping 10 degrees", 1001, 1011, 1012, 0, {0, 2947.246, 3828.166},
       {0, -std::sin(t), std::cos(t)},
       {0, -std::cos(t), -std::sin(t)}},
      {"level", 1002, 1021, 1022, 8000, {8000, 3000, 3303.8}, {0, 0, 1}, {0, -1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CaseRun r;
    r.Go("purlin_cleat_z_sloped.json", {{4, {c.purlin0, c.purlin1}, {}, c.rafter}});
    const auto [sleeve, cleat] = SleeveAndCleatAlone(r);
    ASSERT_TRUE(sleeve && cleat);
    EXPECT_EQ(sleeve->profile, "QELM-RON-Z20520");
    EXPECT_EQ(cleat->profile, "L150*90*8");
    if (c.n.z == 1) {
      // On the level rafter the sleeve's underside rests on the rafter top: 3000 + 402.6 / 2 = 3303.8 - 102.5.
      geo_extrema_s box{};
      ASSERT_TRUE(r.after().extrema(sleeve->id, &box));
      EXPECT_NEAR(box.zmin, 3201.3, 1e-6);
    }
    // Rows along n from the purlin axis; purlin 0's bolts at -50 (cleat) and -460 (sleeve end), purlin 1's at +.
    for (double along : {-32.5, 27.5}) {
      const hostsim::Vec row = c.axis + c.n * along;
      for (const auto& [x, parts] :
           {std::pair<double, std::vector<int>>{-50, {c.purlin0, sleeve->id, cleat->id}},
            {50, {c.purlin1, sleeve->id, cleat->id}},
            {-460, {c.purlin0, sleeve->id}},
            {460, {c.purlin1, sleeve->id}}}) {
        SCOPED_TRACE("x " + std::to_string(x) + ", row " + std::to_string(along));
        const hostsim::BoltGroup* g = GroupAt(r, c.x0 + x, row.z, row.y);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->parts, parts);
        EXPECT_NEAR(g->length, parts.size() == 3 ? 51.2 : 43.2, kTol);
        ExpectPoint(g->axis, c.across.x, c.across.y, c.across.z, "across the web");
      }
    }
    EXPECT_EQ(r.MadeGroups().size(), 9u);
    ExpectEveryBoltThroughItsParts(r);
  }
}

// A plate the run made under the name "CLEAT" beside the cleat itself (its stiffener or extra plate), or null.
const hostsim::Part* OtherCleatPart(const CaseRun& r, int cleat) {
  const hostsim::Part* plate = nullptr;
  for (int id : r.MadeParts())
    if (const hostsim::Part* p = r.after().part(id); id != cleat && p && p->name == "CLEAT") plate = p;
  return plate;
}

// True when one of the two parts is joined to the other (a part union).
bool Joined(const CaseRun& r, int a, int b) {
  const hostsim::Part* pa = r.after().part(a);
  const hostsim::Part* pb = r.after().part(b);
  if (!pa || !pb) return false;
  for (const auto& u : pa->unions)
    if (u.first == b) return true;
  for (const auto& u : pb->unions)
    if (u.first == a) return true;
  return false;
}

// Joint 127 with the stiffener asked (int 8 = 1): the Stiffener.dat line of L150*90*8 (thickness 6, four 'B'
// points (0, 0), (-60, 0), (-60, 40), (0, 100)) is made as a plate and united to the cleat.
TEST(PurlinCleatStiffener, ATableStiffenerIsAPlateUnitedToTheCleat) {
  CaseRun r;
  r.Go("purlin_cleat_z.json", {{127, {kPurlin0, kPurlin1}, {I(8, 1)}}});
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(r.Results(), std::vector<int>{cleat->id});
  EXPECT_EQ(Attr(r, cleat->id, "CleatStiffened"), "1");
  const hostsim::Part* plate = OtherCleatPart(r, cleat->id);
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->profile, "PL6");
  ASSERT_EQ(plate->points.size(), 4u);
  // Its outline: 60 across the purlin and 100 up, the last point above the first.
  EXPECT_NEAR(plate->points[1].y - plate->points[0].y, 60, kTol);
  EXPECT_NEAR(plate->points[2].z - plate->points[1].z, 40, kTol);
  EXPECT_NEAR(plate->points[3].z - plate->points[0].z, 100, kTol);
  EXPECT_NEAR(plate->points[3].y, plate->points[0].y, kTol);
  EXPECT_TRUE(Joined(r, plate->id, cleat->id));
  EXPECT_TRUE(r.MadeWelds().empty());
}

// A plate cleat (int 64 = 1) on one purlin: "PL60*6" below a purlin depth of 205, the cut-back 976 := 30, and
// with the stiffener asked the built-in plate of a type-5 cleat: 5 thick, 60 wide, as high as the cleat (a plate
// is kind 2 and the sleeve line's kind is 1: column 19 + R - column 20 = 150),
// a 15 x 15 chamfer, welded to the cleat with weld 3 (type 10, 8). The purlin bolts of a plate cleat lie at
// x = 0. The cut-back fitting at -s x 30 = +30 takes the purlin 30 past the rafter centre under s = -1.
// The plate stands upright and its Cleat.dat row outlines no foot plate: a rafter bolt would stand half the
// plate's width (30) below its foot and 24 clear of it, so none is made: 551, the joint's result 0, the rest kept.
TEST(PurlinCleatStiffener, APlateCleatGetsTheBuiltInChamferedStiffenerWelded) {
  CaseRun r;
  r.Go("purlin_cleat_z.json", {{127, {kEndBay}, {I(8, 1), I(64, 1)}}});
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(r.Results(), std::vector<int>{0});
  EXPECT_EQ(r.Messages(), std::vector<int>{551});
  EXPECT_EQ(RafterBolts(r), nullptr);
  EXPECT_EQ(cleat->profile, "PL60*6");
  ExpectPoint(cleat->points[0], 0, 5500.8, 3150, "cleat foot");
  ExpectPoint(cleat->points[1], 0, 5500.8, 3300, "cleat top");
  const hostsim::Part* plate = nullptr;
  for (int id : r.MadeParts())
    if (id != cleat->id) plate = r.after().part(id);
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->profile, "PL5");
  ASSERT_EQ(plate->points.size(), 5u);
  // (0, H), (-W + C1, H), (-W, H - C2), (-W, 0), (0, 0): W 60 across, H 150 up from the rafter top.
  const double across[] = {0, 45, 60, 60, 0}, up[] = {150, 150, 135, 0, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(plate->points[i].y - plate->points[0].y, across[i], kTol) << i;
    EXPECT_NEAR(plate->points[i].z, 3150 + up[i], kTol) << i;
  }
  ASSERT_EQ(r.MadeWelds().size(), 1u);
  EXPECT_EQ(r.MadeWelds()[0]->main_part, cleat->id);
  EXPECT_EQ(r.MadeWelds()[0]->secondary_part, plate->id);
  EXPECT_EQ(r.MadeWelds()[0]->type, 10);
  EXPECT_EQ(r.MadeWelds()[0]->size, 8.0);
  // Along -x of the stiffener's plane (x across the purlin toward global -y, from the plate's face at the
  // rafter top): 1000 along global +y.
  ASSERT_EQ(r.MadeWelds()[0]->points.size(), 1u);
  ExpectPoint(r.MadeWelds()[0]->points[0], 0, plate->points[0].y + 1000, 3150, "weld direction");
  hostsim::PartFrame f;
  ASSERT_TRUE(r.after().part_frame(kEndBay, &f));
  EXPECT_NEAR(f.x_point.x, 30, kTol);
  for (double z : {3215.0, 3285.0}) {
    const hostsim::BoltGroup* g = GroupAt(r, 0, z, 5500);
    ASSERT_NE(g, nullptr) << z;
    EXPECT_EQ(g->parts, (std::vector<int>{kEndBay, cleat->id}));
    EXPECT_EQ(Hits(r.after(), *g, kEndBay), 1);
    EXPECT_EQ(Hits(r.after(), *g, cleat->id), 1);
  }
}

// Joint 102 presets the stiffener (no cleat text) and looks the purlin depth 200 up in TernikCleat.dat: the
// bolted name TRN-DJ-150, 150 long (the sleeve line's second cleat length), of the sleeve line's kind 1: it lies
// along the purlin on the rafter top from +75 to -75, stiffened by its Stiffener.dat line.
TEST(PurlinCleatPresets, Joint102TakesTheTernikCleatWithItsStiffener) {
  CaseRun r;
  r.Go("purlin_cleat_z.json", {{102, {kPurlin0, kPurlin1}, {}}});
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(r.Results(), std::vector<int>{cleat->id});
  EXPECT_EQ(cleat->profile, "TRN-DJ-150");
  ExpectPoint(cleat->points[0], 75, 2000.8, 3150, "cleat start");
  ExpectPoint(cleat->points[1], -75, 2000.8, 3150, "cleat end");
  EXPECT_EQ(Attr(r, cleat->id, "CleatStiffened"), "1");
}

// The other numbers run the same body on the same model: the same sleeve and cleat and the cleat id.
TEST(PurlinCleatPresets, Joints107And119And128BuildTheEverydayConnection) {
  for (int joint : {107, 119, 128}) {
    SCOPED_TRACE(joint);
    CaseRun r;
    r.Go("purlin_cleat_z.json", {{joint, {kPurlin0, kPurlin1}, {}}});
    const hostsim::Part* cleat = MadePart(r, "CLEAT");
    ASSERT_NE(cleat, nullptr);
    EXPECT_EQ(r.Results(), std::vector<int>{cleat->id});
    EXPECT_EQ(cleat->profile, "L150*90*8");
    ASSERT_NE(MadePart(r, "SLEEVE"), nullptr);
    EXPECT_EQ(r.MadeGroups().size(), 9u);
  }
}

// A purlin that lies well clear of the rafter: purlin 1009 (Z20016, axis z 3650, underside 3550) is 400 above
// the rafter's top (3150). The sleeve line's cleat L150*90*8 lies along the purlin on the rafter (kind 1), its
// upright leg 150 high, while the purlin's bolt rows stand 400 + 65 and 400 + 135 above the rafter: the cleat
// would connect nothing. The joint shows the message of a cleat it cannot make (25315) and makes nothing (one
// purlin: no sleeve). Resting on the rafter (the first joint-4 case) the rows at 65 and 135 lie on the leg;
// L160*80*8 (160) reaches a second row at 135, L120*80*8 (120) would not.
TEST(PurlinCleatWarnings, APurlinFarAboveTheRafterGetsNoCleatItsBoltsCouldNotReach) {
  CaseRun r;
  r.Go("purlin_cleat_z.json", {{4, {1009}, {}}});
  EXPECT_EQ(r.Results(), std::vector<int>{0});
  EXPECT_EQ(r.Messages(), std::vector<int>{25315});
  EXPECT_TRUE(r.MadeParts().empty());
  EXPECT_TRUE(r.MadeGroups().empty());
  EXPECT_TRUE(r.MadeWelds().empty());
  EXPECT_TRUE(NotFitted(r, 1009));
  CaseRun shortLeg;
  shortLeg.Go("purlin_cleat_z.json", {{4, {kPurlin0, kPurlin1}, {T(1364, "L120*80*8")}}});
  EXPECT_EQ(shortLeg.Messages(), std::vector<int>{25315});
  EXPECT_EQ(MadePart(shortLeg, "CLEAT"), nullptr);
}

// Late outcomes: a warning that answers 0 and keeps everything, and the stops after the sleeve.
TEST(PurlinCleatWarnings, TheyAnswerZeroAndKeepWhatWasMade) {
  {
    SCOPED_TRACE("524: extra cleat holes asked, no 'D' line for the purlin");
    CaseRun r;
    r.Go("purlin_cleat_z.json", {{4, {kPurlin0, kPurlin1}, {D(760, 1.0)}}});
    EXPECT_EQ(r.Results(), std::vector<int>{0});
    EXPECT_EQ(r.Messages(), std::vector<int>{524});
    ASSERT_NE(MadePart(r, "SLEEVE"), nullptr);
    ASSERT_NE(MadePart(r, "CLEAT"), nullptr);
    EXPECT_EQ(r.MadeGroups().size(), 9u);
  }
  {
    SCOPED_TRACE("25315: an upright cleat (kind 2) 451 high stops, keeping sleeve and cleat");
    CaseRun r;
    r.Go("purlin_cleat_z.json", {{4, {kPurlin0, kPurlin1}, {I(4, 2), D(968, 451.0)}}});
    EXPECT_EQ(r.Results(), std::vector<int>{0});
    EXPECT_EQ(r.Messages(), std::vector<int>{25315});
    EXPECT_EQ(r.MadeParts().size(), 2u);
    const hostsim::Part* cleat = MadePart(r, "CLEAT");
    ASSERT_NE(cleat, nullptr);
    EXPECT_NEAR(cleat->points[1].z, 3150 + 451, kTol);
    EXPECT_TRUE(r.MadeGroups().empty());
    EXPECT_TRUE(NotFitted(r, kPurlin0)) << "no fitting after the stop";
  }
  {
    SCOPED_TRACE("450 exactly passes; its rafter bolts are refused: the upright L150*90*8's row outlines no plate");
    CaseRun r;
    r.Go("purlin_cleat_z.json", {{4, {kPurlin0, kPurlin1}, {I(4, 2), D(968, 450.0)}}});
    const hostsim::Part* cleat = MadePart(r, "CLEAT");
    ASSERT_NE(cleat, nullptr);
    EXPECT_NEAR(cleat->points[1].z, 3150 + 450, kTol);
    EXPECT_EQ(r.Results(), std::vector<int>{0});
    EXPECT_EQ(r.Messages(), std::vector<int>{551});
    EXPECT_FALSE(r.MadeGroups().empty()) << "the purlin bolts after the height check";
    EXPECT_EQ(RafterBolts(r), nullptr);
  }
  {
    SCOPED_TRACE("10: a cleat name the catalogue does not know makes no cleat; the sleeve stays");
    CaseRun r;
    r.Go("purlin_cleat_z.json", {{4, {kPurlin0, kPurlin1}, {T(1364, "NOSUCH")}}});
    EXPECT_EQ(r.Results(), std::vector<int>{0});
    EXPECT_EQ(r.Messages(), std::vector<int>{10});
    EXPECT_EQ(r.MadeParts().size(), 1u);
    EXPECT_NE(MadePart(r, "SLEEVE"), nullptr);
    EXPECT_TRUE(r.MadeGroups().empty());
  }
  {
    SCOPED_TRACE("104611: fire-rated welded cleat of sleeve type 3 without a name");
    CaseRun r;
    r.Go("purlin_cleat_z.json", {{127, {1018}, {D(344, 1.0), I(12, 1)}}});
    EXPECT_EQ(r.Results(), std::vector<int>{0});
    EXPECT_EQ(r.Messages(), std::vector<int>{104611});
    EXPECT_TRUE(r.MadeParts().empty());
    EXPECT_TRUE(r.MadeGroups().empty());
  }
}

// A named angle cleat (text 1364, L160*80*8: its 160 leg stands up past the purlin's second bolt row, 135 above
// the rafter) of no Cleat.dat line: its kind is 1 (an angle), so with column 18 = 1 it is column 17 = 180 long
// and lies along the purlin from +90 to -90 on the rafter top. The rafter bolts are built from the sleeve line:
// spacing 2 x (10 + 40) = 100, first bolt 35, diameter 12 (hole 14); message 550 and result 0, everything kept.
// Lying on the rafter, the cleat's horizontal leg takes both rafter bolts.
TEST(PurlinCleatWarnings, WithoutACleatLineTheRafterBoltsComeFromTheSleeveLine) {
  CaseRun r;
  r.Go("purlin_cleat_z.json", {{4, {kPurlin0, kPurlin1}, {T(1364, "L160*80*8")}}});
  EXPECT_EQ(r.Results(), std::vector<int>{0});
  EXPECT_EQ(r.Messages(), std::vector<int>{550});
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(cleat->profile, "L160*80*8");
  ExpectPoint(cleat->points[0], 90, 2000.8, 3150, "cleat start");
  ExpectPoint(cleat->points[1], -90, 2000.8, 3150, "cleat end");
  const hostsim::BoltGroup* rafter = nullptr;
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    if (g->axis.z < -0.5) rafter = g;
  ASSERT_NE(rafter, nullptr);
  EXPECT_EQ(rafter->diameter, 12.0);
  EXPECT_EQ(rafter->hole, 14.0);
  EXPECT_EQ(rafter->parts, (std::vector<int>{kRafter, cleat->id}));
  ASSERT_EQ(rafter->positions.size(), 2u);
  EXPECT_NEAR(rafter->positions[0].x, -50, kTol);
  EXPECT_NEAR(rafter->positions[1].x, 50, kTol);
  EXPECT_NEAR(rafter->positions[0].y, 2035.8, kTol);
  EXPECT_EQ(Hits(r.after(), *rafter, kRafter), 2);
  EXPECT_EQ(Hits(r.after(), *rafter, cleat->id), 2);
  ExpectRafterBoltsThroughFlangeAndFoot(r, *rafter, cleat->id);
  EXPECT_EQ(r.MadeGroups().size(), 9u);
}

// L140*90*8's Cleat.dat line gives an extra plate of two points, which the host refuses: the union fails
// (551), the rafter bolts are still made; no Stiffener.dat line for it and sleeve type 1 (552). Result 0.
TEST(PurlinCleatWarnings, AFailedExtraPlateAndAMissingStiffenerLineAnswerZero) {
  CaseRun r;
  r.Go("purlin_cleat_z.json", {{127, {kPurlin0, kPurlin1}, {I(8, 1), T(1364, "L140*90*8")}}});
  EXPECT_EQ(r.Results(), std::vector<int>{0});
  EXPECT_EQ(r.Messages(), (std::vector<int>{551, 552}));
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(Attr(r, cleat->id, "CleatStiffened"), "0");
  int rafterGroups = 0;
  for (const hostsim::BoltGroup* g : r.MadeGroups()) rafterGroups += g->diameter == 16.0;
  EXPECT_EQ(rafterGroups, 1);
  EXPECT_EQ(r.MadeParts().size(), 2u) << "sleeve and cleat";
}

// A stiffener line of two points (L150*100*8 in Stiffener.dat): the host refuses the plate, so the union with the
// cleat fails ("qz_part_union FAILED"), the stiffener stage answers 0 and the run stops with 553, result 0,
// keeping what it made: sleeve, cleat (marked "CleatStiffened" "1" before the stage answered) and the rafter bolts,
// here from the sleeve line (no Cleat.dat line; 1016 and 1024 given, so no 550).
TEST(PurlinCleatWarnings, AStiffenerThatCannotBeMadeStopsWith553KeepingTheParts) {
  CaseRun r;
  r.Go("purlin_cleat_z.json",
       {{127, {kPurlin0, kPurlin1}, {I(8, 1), T(1364, "L150*100*8"), D(1016, 60.0), D(1024, 35.0)}}});
  EXPECT_EQ(r.Results(), std::vector<int>{0});
  EXPECT_EQ(r.Messages(), std::vector<int>{553});
  EXPECT_NE(r.out().find("qz_part_union FAILED\n"), std::string::npos);
  ASSERT_NE(MadePart(r, "SLEEVE"), nullptr);
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(cleat->profile, "L150*100*8");
  EXPECT_EQ(r.MadeParts().size(), 2u) << "no stiffener plate";
  EXPECT_EQ(Attr(r, cleat->id, "CleatStiffened"), "1");
  const hostsim::BoltGroup* rafter = nullptr;
  for (const hostsim::BoltGroup* g : r.MadeGroups())
    if (g->axis.z < -0.5) rafter = g;
  ASSERT_NE(rafter, nullptr);
  EXPECT_EQ(rafter->parts, (std::vector<int>{kRafter, cleat->id}));
  EXPECT_EQ(Hits(r.after(), *rafter, cleat->id), 2);
  ExpectRafterBoltsThroughFlangeAndFoot(r, *rafter, cleat->id);
}

// The cleat's extra plate from its Cleat.dat line (L150*110*8: thickness 6, three points) is made with the
// process-wide unset numbering text "-2147483647" as its part position and united to the cleat; the host reads
// a text without a backslash as no prefix and that number. Its rafter bolts keep the line's spacing 60.
TEST(PurlinCleatHistory, TheUnsetNumberTextNumbersTheCleatsExtraPlate) {
  CaseRun r;
  r.Go("purlin_cleat_z.json", {{4, {kPurlin0, kPurlin1}, {T(1364, "L150*110*8")}}});
  const hostsim::Part* cleat = MadePart(r, "CLEAT");
  ASSERT_NE(cleat, nullptr);
  EXPECT_EQ(r.Results(), std::vector<int>{cleat->id});
  EXPECT_TRUE(r.Messages().empty());
  const hostsim::Part* plate = OtherCleatPart(r, cleat->id);
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->profile, "PL6");
  EXPECT_EQ(plate->points.size(), 3u);
  EXPECT_EQ(plate->part_prefix, "");
  EXPECT_EQ(plate->part_start, -2147483647);
  EXPECT_TRUE(Joined(r, plate->id, cleat->id));
  const hostsim::BoltGroup* rafter = RafterBolts(r);
  ASSERT_NE(rafter, nullptr);
  ASSERT_EQ(rafter->positions.size(), 2u);
  EXPECT_NEAR(rafter->positions[1].x - rafter->positions[0].x, 60, kTol);
  // The plate (6 thick) lies level on the lying cleat's foot, the rafter top 3150 (its box centre 3225 less half
  // its 150 height), up to 3156: its offset, the foot's height -102.5 in the joint plane, is taken along that
  // plane's y (global z) from the purlin axis (3252.5 - 102.5), not mirrored above it. The rafter bolts go
  // through plate, foot and flange. The outline, (-60, 0), (60, 0), (0, -60), lies on the cleat's side away from
  // the purlins' bottom flanges (global y 2008.8 to 2068.8).
  const std::vector<hostsim::Vec> across = r.after().pierce_global(plate->id, {10, 2030, 3100}, {10, 2030, 3400});
  ASSERT_EQ(across.size(), 2u);
  EXPECT_NEAR(std::fmin(across[0].z, across[1].z), 3150, kTol);
  EXPECT_NEAR(std::fmax(across[0].z, across[1].z), 3156, kTol);
  EXPECT_EQ(Hits(r.after(), *rafter, kRafter), 2);
  EXPECT_EQ(Hits(r.after(), *rafter, cleat->id), 2);
}

// The fire settings live for the process: joint 127 in fire mode 1 reads Firewall.dat, which the sample data
// lacks, so it works with what the joint-118 run before it computed (end gap 35, slot 21, cleat and sleeve
// slotted: purlin 0's slotted groups at -s x 75 - 10.5 = -85.5). Alone in a process it works with zero settings:
// end gap 0, no slot, the sleeve the slotted part; purlin 0's first row at -s x E = -50, plain and slotted, 65
// above the purlin's underside (3152.5): z 3217.5.
TEST(PurlinCleatHistory, AFireRunWithoutAFirewallLineReusesTheLastSettings) {
  CaseRun after118;
  after118.Go("purlin_cleat_z.json", {{118, {kPurlin0, kPurlin1}, {}}, {127, {kPurlin0, kPurlin1}, {D(344, 1.0)}}});
  ASSERT_EQ(after118.Results().size(), 2u);
  EXPECT_NE(after118.Results()[1], 0);
  int slotted = 0;
  for (const hostsim::BoltGroup* g : after118.MadeGroups())
    if (!g->positions.empty() && std::fabs(g->positions[0].x + 85.5) < kTol && g->slot2 == 21.0) ++slotted;
  EXPECT_EQ(slotted, 4) << "purlin 0's two rows in each of the two runs";

  CaseRun alone;
  alone.Go("purlin_cleat_z.json", {{127, {kPurlin0, kPurlin1}, {D(344, 1.0)}}});
  const hostsim::Part* sleeve = MadePart(alone, "SLEEVE");
  const hostsim::Part* cleat = MadePart(alone, "CLEAT");
  ASSERT_NE(sleeve, nullptr);
  ASSERT_NE(cleat, nullptr);
  hostsim::PartFrame f0;
  ASSERT_TRUE(alone.after().part_frame(kPurlin0, &f0));
  EXPECT_NEAR(f0.x_point.x, 0, kTol);
  for (const hostsim::BoltGroup* g : alone.MadeGroups()) EXPECT_EQ(g->slot2, 0.0);
  const hostsim::BoltGroup* plain = nullptr;
  const hostsim::BoltGroup* slottedPart = nullptr;
  for (const hostsim::BoltGroup* g : alone.MadeGroups()) {
    if (g->positions.empty() || std::fabs(g->positions[0].x + 50) > kTol || std::fabs(g->positions[0].z - 3217.5) > kTol)
      continue;
    (g->kind == 11110 ? plain : slottedPart) = g;
  }
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(slottedPart, nullptr);
  EXPECT_EQ(plain->parts, (std::vector<int>{kPurlin0, cleat->id}));
  EXPECT_EQ(slottedPart->parts, std::vector<int>{sleeve->id});
  EXPECT_EQ(slottedPart->kind, 100000);
}

// Joint 28's purlin bolts at the stay positions (752 = 1.0; kind 1, so no sleeve, and no stays): the position
// d = xb - slot length / 2 takes the slot length the process holds. With two purlins (s = 1) purlin 0 gets its two
// rows at -d, where it lies clear of its end (x -4000..0 in the joint plane; clearance 12 + 3), and nothing at
// +d on purlin 1's side; purlin 1 gets its two rows at s x d. Holes of 12 (code 100000, 2 x 1.6 + 40 long), at
// 560 in a fresh process and at 560 - 21 / 2 = 549.5 after the joint-118 run; rows 65 and 135 above the purlins'
// underside (3152.5): z 3217.5 and 3287.5.
TEST(PurlinCleatHistory, StayPositionBoltsOfJoint28TakeTheSlotOfAnEarlierFireRun) {
  const Request stays{28, {kPurlin0, kPurlin1}, {I(0, 1), D(752, 1.0)}};
  for (const bool afterFire : {false, true}) {
    SCOPED_TRACE(afterFire ? "after a fire run" : "fresh");
    CaseRun r;
    if (afterFire)
      r.Go("purlin_cleat_z.json", {{118, {kPurlin0, kPurlin1}, {}}, stays});
    else
      r.Go("purlin_cleat_z.json", {stays});
    const double d = afterFire ? 549.5 : 560;
    for (double z : {3217.5, 3287.5}) {
      for (const auto& [x, purlin] : {std::pair<double, int>{-d, kPurlin0}, {d, kPurlin1}}) {
        ExpectSingleBolt(r, x, z, "8.8XOX", 43.2, 100000, {purlin});
        const hostsim::BoltGroup* g = GroupAt(r, x, z);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(ShaftHits(r.after(), *g, purlin), 1);
      }
    }
    int atStays = 0;
    for (const hostsim::BoltGroup* g : r.MadeGroups()) atStays += g->standard == "8.8XOX" && g->length == 43.2;
    EXPECT_EQ(atStays, 4);
  }
}

// Every sample model names its requests, and hostsim runs them as they stand.
TEST(PurlinCleatSamples, EverySampleRunsTheRequestsItNames) {
  for (const char* sample : {"purlin_cleat_z.json", "purlin_cleat_z_higher.json", "purlin_cleat_z_skew.json",
                             "purlin_cleat_z_twin.json", "purlin_cleat_z_type16.json",
                             "purlin_cleat_z_upside_down.json", "purlin_cleat_z_stays.json",
                             "purlin_cleat_z_haunch.json", "purlin_cleat_z_stays_fire.json",
                             "purlin_cleat_c_stub.json", "purlin_cleat_z_sloped.json"}) {
    SCOPED_TRACE(sample);
    CaseRun r;
    r.GoAsIs(sample);
    EXPECT_FALSE(r.before().requests().empty());
    EXPECT_EQ(r.Results().size(), r.before().requests().size());
  }
}

}  // namespace
