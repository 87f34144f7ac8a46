// The rail cleat joint (230000021) end to end: hostsim runs the requests of
// testdata/models/rail_cleat.json, one at a time, and variants of them written here, in the real
// process; the model after the run is compared with values worked out by hand.
//
// The geometry every expectation below comes from. Rails run along global x at z 3000 (their axis),
// from x -1500 to 1500. A rail placed "OB" has its depth up (part y = z, part z = -y: web at y
// +32.5); one placed "VO" lies flat (part y = y, part z = z: web at the bottom, z 2967.5..2969.1
// for 1.6 thick, its middle quarter set in by the sigma inset to z 2979.9..2981.5 for a W20516).
// The vertical sections QELM-RON-B20520 stand at x 0, their depth along y (part x = z, y = y, z =
// -x: web at x 33..35, lips toward -x), from z 0 up to the rail's axis or from it up to z 6000;
// "UN" turns one round (web at x -35..-33). The joint's origin is where the section's axis, walked
// from its far end, enters the rail; the joint's x runs along the section away from the rail, its y
// across the rail (+y for a section below, -y for one above), its z along the rail (+x). Profile
// values read: W20516 h 205, b 65, t 1.6, byte 40 20, byte 48 14; W23518 h 235, t 1.8; B20520 h
// 205, b 70, byte 40 20; AKJ1 150 x 90 x 6 (its holes 125 apart across need the 150 leg); WDJ<h> h x 60 x 6;
// WK1E and WK1K 110 x 46 x 6 (the upright leg's middle 20 from the axis, on the notch).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "hostsim/host_records.h"
#include "hostsim/solid.h"
#include "tests/e2e_joint_runs.h"
#include "tests/support/expect_bolt_group.h"

namespace rail_cleat_e2e_test {

constexpr int kJoint = 230000021;
constexpr double kTol = 1e-6;
// Rails and sections of the sample model.
constexpr int kUprightRail = 2001, kRail235 = 2002, kFlatRail = 2003, kRail300 = 2004, kPairRail = 2005,
              kSplitRail = 2006, kShortRail = 2007, kRail299 = 2008;
constexpr int kBelow1 = 2101, kBelow2 = 2102, kAbove3 = 2103, kAbove4 = 2104, kPairBelow = 2105, kPairAbove = 2106,
              kSplitBelow = 2107, kSplitAboveTurned = 2108, kBeyondEnd = 2109, kBelow299 = 2110, kAbove299 = 2111;

using e2e::expect_at;
using e2e::JointRun;
using e2e::Point;
using e2e::put;

// A bolt group as the joint should make it. Parts: ids of the model, or -1, -2, ... for the run's
// first, second, ... made part.
struct Group {
  int kind;
  double diameter, length;
  std::vector<int> parts;
  std::vector<Point> bolts;
};

class RailCleat : public e2e::JointRunTest {
 protected:
  RailCleat() : JointRunTest(kJoint) {}

  // Request k of the sample alone, changed by edit, written as a variant and run.
  JointRun run_request(size_t k, const std::function<void(hostsim::Model*)>& edit = nullptr,
                       const std::string& extra = "") {
    auto m = load(sample("rail_cleat.json"));
    const hostsim::Request q = m->requests().at(k - 1);
    m->requests() = {q};
    if (edit) edit(m.get());
    return run(write(*m, "request.json"), extra);
  }
  static hostsim::Request& request(hostsim::Model* m) { return m->requests()[0]; }
  // The request's parameter record with one value set (the others unset).
  template <typename T>
  static void set_param(hostsim::Model* m, size_t at, T value) {
    std::vector<uint8_t>& params = request(m).records.params;
    if (params.empty()) params = hostsim::unset_joint_parameters();
    put<T>(&params, at, value);
  }

  static void expect_cleat(const hostsim::Part& p, const char* profile, Point a, Point b, int in_plane, int rotation,
                           int depth, const char* prefix) {
    e2e::expect_member(p, profile, "Cleat", a, b, in_plane, rotation, depth);
    EXPECT_EQ(p.material, "S450") << profile;
    EXPECT_EQ(p.part_prefix, prefix) << profile;
    EXPECT_EQ(p.assembly_prefix, "CL") << profile;
    EXPECT_EQ(p.klass, "99") << profile;
  }

  // The groups the run made, in order; holes 2 over the bolt.
  static void expect_groups(const JointRun& r, const std::vector<Group>& expected) {
    ASSERT_EQ(r.groups.size(), expected.size());
    for (size_t g = 0; g < expected.size(); ++g) {
      const Group& e = expected[g];
      SCOPED_TRACE("group " + std::to_string(g + 1));
      EXPECT_EQ(r.groups[g]->standard, "8.8XOX");
      std::vector<int> parts = e.parts;
      for (int& id : parts)
        if (id < 0) id = static_cast<size_t>(-id) <= r.parts.size() ? r.parts[static_cast<size_t>(-id - 1)]->id : 0;
      std::vector<hostsim::Vec> bolts;
      for (const Point& p : e.bolts) bolts.emplace_back(p.x, p.y, p.z);
      qz_test::expect_bolt_group(*r.groups[g], {e.kind, e.diameter, e.diameter + 2.0, e.length, parts, bolts});
    }
  }

  // The one fitting of the section: a level plane at z.
  static void expect_fitting(const hostsim::Model& m, int section, double z) {
    const hostsim::Part* p = m.part(section);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->plane_cuts.size(), 1u) << section;
    EXPECT_FALSE(p->plane_cuts[0].line_cut);
    for (const hostsim::Vec& q : p->plane_cuts[0].p) EXPECT_NEAR(q.z, z, kTol) << section;
  }

  static void expect_messages(const JointRun& r, const std::vector<std::string>& numbers) {
    const std::vector<std::string> messages = r.joint_messages();
    ASSERT_EQ(messages.size(), numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i)
      EXPECT_NE(messages[i].find("joint_msg_" + numbers[i]), std::string::npos) << messages[i];
  }
};

// How the rail lies where the section meets it picks the cleat; the fitting step prints it first,
// the entry then again for a single section. The line across the rail through its axis (global y)
// meets the upright rail's web only: 2 points, type 1. It meets a flat rail's two flanges: 4
// points; then the line from the rail's axis along the joint's x, toward the section, meets the web
// below (section below: type 2) or leaves through the open side (section above: type 3). Beyond the
// rail's end the line meets nothing: type 0, nothing printed, nothing made.
TEST_F(RailCleat, ClassifiesEachSampleRail) {
  const struct {
    size_t request;
    int type;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {6, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("request " + std::to_string(c.request));
    const JointRun r = run_request(c.request);
    expect_clean(r);
    expect_result(r, 1);
    const bool akj1 = c.type == 1, wk1OrWdj = c.type == 2 || c.type == 3;
    EXPECT_EQ(r.saw("\nAKJ1 cleat connection\n\nAKJ1 cleat connection\n"), akj1) << r.out;
    EXPECT_EQ(r.saw("\nWK1 or WDJ cleat connection\n"), wk1OrWdj) << r.out;
    EXPECT_EQ(r.saw("\nWDJ cleat connection\n"), c.type == 2) << r.out;
    EXPECT_EQ(r.saw("\nWK1 cleat connection\n"), c.type == 3) << r.out;
    EXPECT_EQ(r.parts.empty(), c.type == 0);
  }
}

// Type 1. The fitting: the rail's depth 205 stands across the section, so the section stops 102.5 +
// 5 below the axis, z 2892.5. The joint's origin is the rail's underside (0, 0, 2897.5). 100 into
// the section (z 2792.5) the line along the rail meets the section's web at x 35 and 33: z0 = 35, s
// = +1; the plane on the web's face has x down (-z), y toward +x. Moved to the rail's axis and
// turned about x (y = -y): the line from there toward -y leaves through the rail's open side, d =
// +1. Moved by (102.5, -32.5): the rail's underside at its web, (35, 32.5, 2897.5). The cleat runs
// from y 88 to 2 of that plane: (35, -55.5, 2897.5) to (35, 30.5, 2897.5), "LI", "UN", "HI". Turned
// about y (x = +x global, y = -y): the bolt line from (35, 30.5, 2897.5) toward -y, the group's
// across direction -x: bolts (28, -25) at (60, 2.5), (28, -125) at (160, 2.5), (58, ...) at y
// -27.5; length 6 + 20
// + 20. The section group: in the cleat's system (its box centre (110, -55.5, 2852.5), x along +y, y
// +x) moved to (43, -75, -45), the cleat's web face corner (35, -12.5, 2897.5), turned about x; the
// bolt line runs down 90, turned "HI": bolts (60, +-25) at z 2837.5, y 12.5 and -37.5, through the
// section first; length 6 + 20 + 100.
TEST_F(RailCleat, TypeOneAkj1Cleat) {
  const JointRun r = run_request(1);
  expect_clean(r);
  expect_fitting(*r.after, kBelow1, 2892.5);
  ASSERT_EQ(r.parts.size(), 1u);
  expect_cleat(*r.parts[0], "QELM-RON-AKJ1", {35, -55.5, 2897.5}, {35, 30.5, 2897.5}, 1, 3, 2, "AKJ");
  expect_groups(r, {{100000, 16, 46, {-1}, {{60, 2.5, 2897.5}, {160, 2.5, 2897.5}}},
                    {110, 16, 46, {-1, kUprightRail}, {{60, -27.5, 2897.5}, {160, -27.5, 2897.5}}},
                    {110, 12, 126, {kBelow1, -1}, {{35, 12.5, 2837.5}, {35, -37.5, 2837.5}}}});
  EXPECT_TRUE(r.joint_messages().empty());
  // The cleat's legs: 150 flat under the rail (z 2891.5..2897.5, x 35..185), both hole rows (x 60, 160) in it;
  // 90 down the section's web face (x 35..41, z 2807.5..2897.5), its bolts (z 2837.5) through it.
  const int cleat = r.parts[0]->id;
  for (double x : {60.0, 160.0})
    e2e::expect_pierced(*r.after, cleat, {x, 2.5, 3000}, {x, 2.5, 2700}, {{x, 2.5, 2897.5}, {x, 2.5, 2891.5}});
  e2e::expect_pierced(*r.after, cleat, {0, 2.5, 2894}, {300, 2.5, 2894}, {{35, 2.5, 2894}, {185, 2.5, 2894}});
  e2e::expect_pierced(*r.after, cleat, {38, 12.5, 3000}, {38, 12.5, 2700}, {{38, 12.5, 2897.5}, {38, 12.5, 2807.5}});
  e2e::expect_pierced(*r.after, cleat, {0, 12.5, 2837.5}, {300, 12.5, 2837.5}, {{35, 12.5, 2837.5}, {41, 12.5, 2837.5}});
}

// Type 1 on the rail turned round ("UN": web at y -32.5). The section's face and its plane as above; the line from
// the rail's axis toward -y now meets the web: the plane turns back (y = +y, z = +x), d = -1. Moved by (102.5,
// -32.5): (35, -32.5, 2897.5); the cleat from y 2 to 88: (35, -30.5, 2897.5) to (35, 55.5, 2897.5), "RE", "OB",
// "VO". Turned about y (x = +x, z = +z), the bolt line along +y turned "HI" (across +x, bolt down): (28, 25) at
// (60, -2.5), (28, 125) at (160, -2.5), (58, ...) at y 27.5. The cleat's box centre (110, -30.5, 2852.5), moved
// to (35, 12.5, 2897.5): the section bolts at z 2837.5, y 37.5 and -12.5.
TEST_F(RailCleat, TypeOneOnARailTurnedRound) {
  const JointRun r = run_request(1, [](hostsim::Model* m) { m->part(kUprightRail)->pos.rotation = 3; });
  expect_clean(r);
  ASSERT_EQ(r.parts.size(), 1u);
  expect_cleat(*r.parts[0], "QELM-RON-AKJ1", {35, -30.5, 2897.5}, {35, 55.5, 2897.5}, 2, 1, 1, "AKJ");
  expect_groups(r, {{100000, 16, 46, {-1}, {{60, -2.5, 2897.5}, {160, -2.5, 2897.5}}},
                    {110, 16, 46, {-1, kUprightRail}, {{60, 27.5, 2897.5}, {160, 27.5, 2897.5}}},
                    {110, 12, 126, {kBelow1, -1}, {{35, 37.5, 2837.5}, {35, -12.5, 2837.5}}}});
}

// Type 2 on the 235 rail, the section flush with its +y flange (section axis at y 1515).
// Fitting: 32.5 + 5 below the axis, z 2962.5. In the rail's system moved over the section: the rail
// reaches y 102.5 = 205 / 2 from the section's axis, flush. At the section's top the line along +x
// meets its web: no turn. At the rail's axis the line up meets the web's set-in middle first (z
// 2979.7): the plane's y runs down, turned about x it is the rail's own system at x 0. The cleat
// "QELM-RON-WDJ235" (235 whole), 231 long: (35, 1615.5, 2967.5) to (35, 1384.5, 2967.5), "LI",
// "UN", "HI"; it spans x 35..95, z 2732.5..2967.5. Heights differ: the section's top flange (y
// 117.5) is flush, so the plane moves to (35, 1617.5, 2967.5); the cleat lies at y below 0 there:
// turned about x and y, d = -1 (x = -x, y = -y). Rail bolts along -y, turned "HI" (across +x, bolt
// down): (20, -20) at (55, 1597.5), (215, -20) at (55, 1402.5); length 6 + 20 + 100. Turned about y
// (x = +z): the section bolts along -y, across -z: (20, 40) at (35, 1597.5, 2927.5) and, the
// heights differing, (100, 40) at y 1517.5.
TEST_F(RailCleat, TypeTwoWdjCleat) {
  const JointRun r = run_request(2);
  expect_clean(r);
  expect_fitting(*r.after, kBelow2, 2962.5);
  ASSERT_EQ(r.parts.size(), 1u);
  expect_cleat(*r.parts[0], "QELM-RON-WDJ235", {35, 1615.5, 2967.5}, {35, 1384.5, 2967.5}, 1, 3, 2, "WDJ");
  expect_groups(r, {{110, 12, 126, {kRail235, -1}, {{55, 1597.5, 2967.5}}},
                    {110, 12, 126, {kRail235, -1}, {{55, 1402.5, 2967.5}}},
                    {110, 12, 126, {-1, kBelow2}, {{35, 1597.5, 2927.5}}},
                    {110, 12, 126, {-1, kBelow2}, {{35, 1517.5, 2927.5}}}});
  EXPECT_EQ(r.text_attribute(r.parts[0]->id, "PurlinProf"), "QELM-RON-W23518");
}

// Type 3 on the flat W20516, the section of the rail's height from above: two cleats. The joint's x
// is up, y -y. At the rail's axis under the section both of the section's flanges are flush; the
// top one (y 102.5) turns the plane about x (y = +y, z = -x). At the section's foot (z 3037.5) the
// line toward -x finds no wall: s = 0, the first cleat WK1E at the rail's -y flange: x0 = -32.5
// + 1.6 + 0.01, the line (35, 2899.5, 2969.11) to (35, 2964.5, 2969.11), "RE", "HI", "HI". The
// second, mirrored at the +y flange: WK1K from (35, 3035.5, 2969.11) to (35, 3100.5, 2969.11),
// "LI", "VO", "VO". Each gets its 30-degree strip, joined, in the cleat's system at its base: a
// = 30.359, P0 at a - 6 / sin 30, P2 at (65, (65 - a) tan 30, just short of 20), P3 6 / cos 30
// higher, 46 thick (plate "PL46"), centred on x 58; and the notch cut by a plate that is deleted
// again. WK1E (d = -1; its box centre (58, 2899.5, 3024.11)): section bolts on the line 33 along
// it (y 2932.5) up its 110, at (92, -+15): (38, 2947.5 and 2917.5, 3061.11), 23.61 above the
// section's fitted foot, length 6 + 1.6 + 100; the rail bolt turned about x, on the line along +y:
// (18, 20) at (58, 2917.5, 2969.11), length 6 + 20 + 100. WK1K (d = +1, 110 high; the plane
// turned at its far end): section bolts (92, +-15) at (38, 3052.5 and 3082.5, 3061.11), turned
// "HI"; the rail bolt (18, -20) at (58, 3082.5, 2969.11). Equal heights: no second rail bolt.
TEST_F(RailCleat, TypeThreeTwoMirroredWk1Cleats) {
  const JointRun r = run_request(3);
  expect_clean(r);
  expect_fitting(*r.after, kAbove3, 3037.5);
  ASSERT_EQ(r.parts.size(), 4u);
  const double base = 2969.11;
  expect_cleat(*r.parts[0], "QELM-RON-WK1E", {35, 2899.5, base}, {35, 2964.5, base}, 2, 2, 2, "WK1E");
  expect_cleat(*r.parts[2], "QELM-RON-WK1K", {35, 3035.5, base}, {35, 3100.5, base}, 1, 0, 1, "WK1K");
  const double deg30 = 30.0 * 3.141592653589793 / 180.0;
  const double p0 = 30.359 - 12.0, low = (65.0 - 30.359) * std::tan(deg30), rise = low + 6.0 / std::cos(deg30);
  const hostsim::Part* strips[2] = {r.parts[1], r.parts[3]};
  const std::vector<Point> outlines[2] = {
      {{58, 2899.5 + p0, base}, {58, 2929.859, base}, {58, 2964.5, base + low}, {58, 2964.5, base + rise}},
      {{58, 3100.5 - p0, base}, {58, 3070.141, base}, {58, 3035.5, base + low}, {58, 3035.5, base + rise}}};
  for (int k = 0; k < 2; ++k) {
    const hostsim::Part& strip = *strips[k];
    const hostsim::Part& cleat = *r.parts[static_cast<size_t>(2 * k)];
    EXPECT_EQ(strip.profile, "PL46");
    EXPECT_EQ(strip.name, "Cleat");
    ASSERT_EQ(strip.points.size(), 4u);
    for (size_t i = 0; i < 4; ++i) expect_at(strip.points[i], outlines[k][i], "strip point " + std::to_string(i));
    ASSERT_EQ(cleat.unions.size(), 1u);
    EXPECT_EQ(cleat.unions[0].first, strip.id);
    ASSERT_EQ(cleat.plane_cuts.size(), 1u);
    EXPECT_TRUE(cleat.plane_cuts[0].line_cut);
    ASSERT_EQ(cleat.cuts.size(), 1u);
    EXPECT_EQ(r.after->part(cleat.cuts[0].first), nullptr) << "the notch's cutter is gone";
    // The notch, 6 + 5 thick and centred 20 from the cleat's axis (x 58), takes the whole upright leg
    // (x 35..41, on the section's face) where the rail's lip passes: x 32.5..43.5, 43..81 up the leg
    // from the foot (z 3012.11..3050.11).
    double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {-1e9, -1e9, -1e9};
    for (const hostsim::ConvexPiece& piece : cleat.cuts[0].second.pieces)
      for (const hostsim::Vec& v : hostsim::piece_vertices(piece)) {
        const double c[3] = {v.x, v.y, v.z};
        for (int i = 0; i < 3; ++i) lo[i] = std::min(lo[i], c[i]), hi[i] = std::max(hi[i], c[i]);
      }
    EXPECT_NEAR(lo[0], 32.5, 1e-6);
    EXPECT_NEAR(hi[0], 43.5, 1e-6);
    EXPECT_NEAR(lo[2], base + 43.0, 1e-6);
    EXPECT_NEAR(hi[2], base + 81.0, 1e-6);
    EXPECT_EQ(r.text_attribute(cleat.id, "PurlinProf"), "QELM-RON-W20516");
  }
  expect_groups(r, {{110, 12, 107.6, {-1, kAbove3}, {{38, 2947.5, 3061.11}}},
                    {110, 12, 107.6, {-1, kAbove3}, {{38, 2917.5, 3061.11}}},
                    {110, 12, 126, {-1, kFlatRail}, {{58, 2917.5, base}}},
                    {110, 12, 107.6, {-3, kAbove3}, {{38, 3052.5, 3061.11}}},
                    {110, 12, 107.6, {-3, kAbove3}, {{38, 3082.5, 3061.11}}},
                    {110, 12, 126, {-3, kFlatRail}, {{58, 3082.5, base}}}});
}

// Two sections on one side: both webs at x 33..35, so the line across each, 10 past its end nearest
// the joint, meets its web first at z -33 of the first section's system: same side, bolt flag 0.
// The first section lies below the rail: the WDJ goes on it, the WK1 cleats on the second, with the
// joint's plane turned half round about y. Fittings: z 2962.5 below (the whole rail width 65 is
// passed), 3037.5 above (half the width). WDJ205 on the 205 rail, equal heights: (35, 6100.5,
// 2967.5) to (35, 5899.5, 2967.5); the plane moves to the section's -y flange (35, 5897.5, 2967.5),
// where the cleat lies at y above 0: d = +1; no rail bolts; section bolts (20, -40) and (185, -40)
// along +y: (35, 5917.5, 2927.5) and (35, 6082.5, 2927.5). WK1 cleats: at the second section's foot
// the line along +x meets its web: s = 1, WK1K first at the +y flange, then the mirrored WK1E at
// -y; no rail bolts. Paired bolts: in the WDJ's system (201 long) moved to its middle and underside
// (65, 6000, 2967.5), the line along -y, turned "HI": at 82.5 either way; the WK1K lies at -x of
// that plane (y above 6000), so the first end (y 5917.5) takes the WK1E, the second (y 6082.5) the
// WK1K; length 1.6 + 6 + 10 + 6 + 100.
TEST_F(RailCleat, TwoSectionsOnOneSideArePairBolted) {
  const JointRun r = run_request(4);
  expect_clean(r);
  expect_result(r, 1);
  EXPECT_TRUE(r.saw("\nWK1 or WDJ cleat connection\n")) << r.out;
  expect_fitting(*r.after, kPairBelow, 2962.5);
  expect_fitting(*r.after, kPairAbove, 3037.5);
  ASSERT_EQ(r.parts.size(), 5u);
  expect_cleat(*r.parts[0], "QELM-RON-WDJ205", {35, 6100.5, 2967.5}, {35, 5899.5, 2967.5}, 1, 3, 2, "WDJ");
  expect_cleat(*r.parts[1], "QELM-RON-WK1K", {35, 6035.5, 2969.11}, {35, 6100.5, 2969.11}, 1, 0, 1, "WK1K");
  expect_cleat(*r.parts[3], "QELM-RON-WK1E", {35, 5899.5, 2969.11}, {35, 5964.5, 2969.11}, 2, 2, 2, "WK1E");
  expect_groups(r, {{110, 12, 126, {-1, kPairBelow}, {{35, 5917.5, 2927.5}}},
                    {110, 12, 126, {-1, kPairBelow}, {{35, 6082.5, 2927.5}}},
                    {110, 12, 107.6, {-2, kPairAbove}, {{38, 6052.5, 3061.11}}},
                    {110, 12, 107.6, {-2, kPairAbove}, {{38, 6082.5, 3061.11}}},
                    {110, 12, 107.6, {-4, kPairAbove}, {{38, 5947.5, 3061.11}}},
                    {110, 12, 107.6, {-4, kPairAbove}, {{38, 5917.5, 3061.11}}},
                    {110, 12, 123.6, {kPairRail, -1, -4}, {{65, 5917.5, 2967.5}}},
                    {110, 12, 123.6, {kPairRail, -1, -2}, {{65, 6082.5, 2967.5}}}});
}

// Different sides: the upper section is turned round (web at x -35..-33), its first wall along the
// test line lies at z +33: bolt flag 1. The WDJ bolts to the rail too: (20, 20) and (185, 20) along
// +y turned "HI": (55, 7417.5, 2967.5) and (55, 7582.5, 2967.5). At the turned section's foot the
// line along +x finds no wall: s = 0, WK1E first, at the +y flange on the web's side x -35, then
// WK1K at -y; each with its one rail bolt. No paired bolts.
TEST_F(RailCleat, TwoSectionsOnDifferentSidesBoltEachCleatToTheRail) {
  const JointRun r = run_request(5);
  expect_clean(r);
  expect_result(r, 1);
  ASSERT_EQ(r.parts.size(), 5u);
  expect_cleat(*r.parts[0], "QELM-RON-WDJ205", {35, 7600.5, 2967.5}, {35, 7399.5, 2967.5}, 1, 3, 2, "WDJ");
  expect_cleat(*r.parts[1], "QELM-RON-WK1E", {-35, 7600.5, 2969.11}, {-35, 7535.5, 2969.11}, 2, 2, 2, "WK1E");
  expect_cleat(*r.parts[3], "QELM-RON-WK1K", {-35, 7464.5, 2969.11}, {-35, 7399.5, 2969.11}, 1, 0, 1, "WK1K");
  ASSERT_EQ(r.groups.size(), 10u);
  expect_groups(r, {{110, 12, 126, {kSplitRail, -1}, {{55, 7417.5, 2967.5}}},
                    {110, 12, 126, {kSplitRail, -1}, {{55, 7582.5, 2967.5}}},
                    {110, 12, 126, {-1, kSplitBelow}, {{35, 7417.5, 2927.5}}},
                    {110, 12, 126, {-1, kSplitBelow}, {{35, 7582.5, 2927.5}}},
                    {110, 12, 107.6, {-2, kSplitAboveTurned}, {{-38, 7552.5, 3061.11}}},
                    {110, 12, 107.6, {-2, kSplitAboveTurned}, {{-38, 7582.5, 3061.11}}},
                    {110, 12, 126, {-2, kSplitRail}, {{-58, 7582.5, 2969.11}}},
                    {110, 12, 107.6, {-4, kSplitAboveTurned}, {{-38, 7447.5, 3061.11}}},
                    {110, 12, 107.6, {-4, kSplitAboveTurned}, {{-38, 7417.5, 3061.11}}},
                    {110, 12, 126, {-4, kSplitRail}, {{-58, 7417.5, 2969.11}}}});
}

// Rail holes beside the type-2 joint of request 2. The holes' plane: the rail's system moved to the
// joint's origin (0, 1515, 2979.7, where the section's axis enters the sigma's set-in web); the
// section lies below, the line across it 10 below its top meets its web first at +x: no turn; back
// at the joint's origin, moved to the rail's mid-height (y -15) and, the rail being of type 23, in
// by (32.5 - 14) + 1.8 = 20.3: (0, 1500, 2959.4), axes the rail's. Mode 1: a hole line up y at x
// -+distance, its hole at the start. Another mode: the line from y +30 down to -30, holes at 60 (y
// 1470) and then 0 (y 1530). Sides 0 take -distance first; 1 +distance; 2 -distance. Each hole
// group: 12 mm, rail only, hole structure, length 1.8 + 100. Pinned as the joint's arithmetic gives it
// under this host: the move in by 20.3 lands on the set-in web's outer face only from an origin on the
// rail's axis (3000 - 20.3 = 2979.7); this host's origin, where the section's axis enters the rail, puts
// the holes' plane 8.1 below the web's outer face (2967.5), the 101.8 hole shafts still through the web.
TEST_F(RailCleat, RailHolesByModeAndSides) {
  const double z = 2959.4;
  const struct {
    int mode, sides;
    double distance;  // 0: unset
    std::vector<Point> holes;
  } cases[] = {
      {1, 0, 0, {{-50, 1500, z}, {50, 1500, z}}},
      {1, 1, 0, {{50, 1500, z}}},
      {1, 2, 120, {{-120, 1500, z}}},
      {2, 0, 0, {{-50, 1470, z}, {-50, 1530, z}, {50, 1470, z}, {50, 1530, z}}},
      {2, 1, 80, {{80, 1470, z}, {80, 1530, z}}},
      {2, 2, 0, {{-50, 1470, z}, {-50, 1530, z}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " sides " + std::to_string(c.sides));
    const JointRun r = run_request(2, [&](hostsim::Model* m) {
      set_param<int32_t>(m, 36, c.mode);
      set_param<int32_t>(m, 40, c.sides);
      if (c.distance > 0) set_param<double>(m, 248, c.distance);
    });
    expect_clean(r);
    ASSERT_EQ(r.groups.size(), 4 + c.holes.size());
    for (size_t i = 0; i < c.holes.size(); ++i) {
      const hostsim::Vec h(c.holes[i].x, c.holes[i].y, c.holes[i].z);
      qz_test::expect_bolt_group(*r.groups[4 + i], {100000, 12, 14, 101.8, {kRail235}, {h}});
    }
  }
}

// A rail of another type takes the face at -wR / 2 from the joint's origin: the lipped C
// QELM-RON-B23518 (70 wide) in place of the 235 side rail: its flat web is entered at z 2965, the
// holes' plane 35 lower (z 2930), pinned likewise (from the rail's axis it would be the web's face). An AKJ1 joint makes no rail holes whatever the mode.
TEST_F(RailCleat, RailHolesOfAnotherRailTypeAndNoneForType1) {
  JointRun r = run_request(2, [&](hostsim::Model* m) {
    m->part(kRail235)->profile = "QELM-RON-B23518";
    set_param<int32_t>(m, 36, 1);
    set_param<int32_t>(m, 40, 1);
  });
  expect_clean(r);
  ASSERT_EQ(r.groups.size(), 5u);
  qz_test::expect_bolt_group(*r.groups[4], {100000, 12, 14, 101.8, {kRail235}, {hostsim::Vec(50, 1500, 2930)}});

  r = run_request(1, [&](hostsim::Model* m) { set_param<int32_t>(m, 36, 2); });
  expect_clean(r);
  EXPECT_EQ(r.groups.size(), 3u);
}

// The cleat's first attribute integer (its class) from the double at parameter byte 168; a value beyond an int's
// range counts as unset.
TEST_F(RailCleat, CleatIntegerFromTheParameters) {
  const struct {
    double value;  // NAN: unset
    const char* klass;
  } cases[] = {{NAN, "99"}, {0.0, "99"}, {12.9, "12"}, {-3.7, "-3"}, {1e12, "99"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const JointRun r = run_request(2, [&](hostsim::Model* m) {
      if (!std::isnan(c.value)) set_param<double>(m, 168, c.value);
    });
    expect_clean(r);
    ASSERT_EQ(r.parts.size(), 1u);
    EXPECT_EQ(r.parts[0]->klass, c.klass);
  }
}

// Refusals: their printed line and joint message, no joint status, and nothing made but the
// fittings that came before them. The 300 rail with one section above: type 3 refused (its fitting
// 44 + 5 above the axis stays); the 299.5 rail: two sections refused (299.5 > 299; fittings at 3000
// -+ 49), one section above accepted (299.5 < 300) with one cleat at the flange the section is
// flush with (y 10649.75); no turn there, so the line at the section's foot along the joint's z
// (+x) meets its web: WK1K; the heights differing, a second rail bolt. Modes 2 and 9 reach the
// empty entries.
TEST_F(RailCleat, RefusalsKeepOnlyTheFittings) {
  const char* tooHigh = "ERROR: 300 and 350 ranges do not work with WK1E and WK1K cleats\n";
  auto on = [](int rail, std::vector<int> sections) {
    return [rail, sections](hostsim::Model* m) {
      request(m).primary = rail;
      request(m).secondaries = sections;
    };
  };
  const struct {
    const char* what;
    std::function<void(hostsim::Model*)> change;
    const char* printed;
    const char* message;                           // "" for none
    std::vector<std::pair<int, double>> fittings;  // section and the fitting's z
  } cases[] = {
      {"a rail of another maker",
       [](hostsim::Model* m) { m->part(kRail235)->profile = "UB254*146*31"; },
       "",
       "30051",
       {}},
      {"no section", on(kRail235, {}), "", "30051", {}},
      {"a rail of another family",
       [](hostsim::Model* m) { m->part(kRail235)->profile = "QELM-RON-Z23518"; },
       "No valid members selected\n",
       "25312",
       {}},
      {"type 3 on a 300 rail", on(kRail300, {kAbove4}), tooHigh, "25312", {{kAbove4, 3049}}},
      {"two sections on a 299.5 rail",
       on(kRail299, {kBelow299, kAbove299}),
       tooHigh,
       "25312",
       {{kBelow299, 2951}, {kAbove299, 3049}}},
      {"a section not flush",
       [](hostsim::Model* m) { m->move_object(kBelow2, hostsim::Vec(0, 5, 0)); },
       "ERROR: Invalid members Position\n",
       "25311",
       {{kBelow2, 2962.5}}},
      {"mode 2", [](hostsim::Model* m) { request(m).mode = 2; }, "", "", {}},
      {"mode 9", [](hostsim::Model* m) { request(m).mode = 9; }, "", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const JointRun r = run_request(2, c.change);
    expect_clean(r);
    expect_result(r, 0);
    EXPECT_TRUE(r.saw(c.printed)) << r.out;
    EXPECT_TRUE(r.parts.empty());
    EXPECT_TRUE(r.groups.empty());
    if (*c.message)
      expect_messages(r, {c.message});
    else
      expect_messages(r, {});
    EXPECT_EQ(r.joint->status, 0);
    for (const auto& f : c.fittings) expect_fitting(*r.after, f.first, f.second);
    if (c.fittings.empty()) {
      EXPECT_TRUE(r.after->part(kBelow2)->plane_cuts.empty());
    }
  }

  // Two sections out of line: the line across the first one's middle, beside the second's end,
  // meets no wall of the second, which is moved 150 along y. Taken as an invalid position, after
  // both fittings.
  const JointRun apart = run_request(4, [](hostsim::Model* m) { m->move_object(kPairAbove, hostsim::Vec(0, 150, 0)); });
  expect_clean(apart);
  expect_result(apart, 0);
  EXPECT_TRUE(apart.saw("ERROR: Invalid members Position\n")) << apart.out;
  expect_messages(apart, {"25311"});
  EXPECT_TRUE(apart.parts.empty());
  expect_fitting(*apart.after, kPairBelow, 2962.5);
  expect_fitting(*apart.after, kPairAbove, 3037.5);

  const JointRun r = run_request(2, on(kRail299, {kAbove299}));
  expect_clean(r);
  expect_result(r, 1);
  ASSERT_EQ(r.parts.size(), 2u);
  EXPECT_EQ(r.parts[0]->profile, "QELM-RON-WK1K");
  ASSERT_EQ(r.groups.size(), 4u);
  EXPECT_EQ(r.groups[3]->parts, std::vector<int>{kRail299});
}

// A joint run records its object: number, primary, secondaries and what it made; the model written
// after the run keeps it, so a second rail cleat joint at the same rail and section, run on that
// model, finds the first one's WDJ (the line 20 beside the section's flange at x 55, y 1597.5 meets
// it) and is refused with 25313 after its fitting, before any cleat. The first joint and its cleat
// stay.
TEST_F(RailCleat, ASecondJointFindsTheFirstOnesCleat) {
  const JointRun first = run_request(2);
  expect_clean(first);
  ASSERT_EQ(first.parts.size(), 1u);
  EXPECT_EQ(first.joint->primary, kRail235);
  EXPECT_EQ(first.joint->secondaries, std::vector<int>{kBelow2});
  const int firstJoint = first.joint->id, cleat = first.parts[0]->id;

  auto m = load(dir + "/after.json");
  ASSERT_NE(m->joint(firstJoint), nullptr);
  EXPECT_EQ(m->joint(firstJoint)->number, kJoint);
  EXPECT_EQ(m->joint(firstJoint)->created, first.joint->created);
  const JointRun second = run(write(*m, "second.json"));
  expect_clean(second);
  expect_result(second, 0);
  EXPECT_NE(second.joint->id, firstJoint);
  expect_messages(second, {"25313"});
  EXPECT_TRUE(second.parts.empty());
  EXPECT_TRUE(second.groups.empty());
  ASSERT_NE(second.after->joint(firstJoint), nullptr);
  EXPECT_NE(second.after->part(cleat), nullptr);
  EXPECT_EQ(second.after->part(kBelow2)->plane_cuts.size(), 2u);
}

// The whole sample runs clean, and its picture shows each cleat.
TEST_F(RailCleat, TheSampleRunsAndItsPictureShowsEachCleat) {
  const JointRun r = run(sample("rail_cleat.json"), "--picture '" + dir + "/rail_cleat.svg'");
  expect_clean(r);
  EXPECT_EQ(r.after->joints().size(), 6u);
  std::string svg;  // the picture of each request
  for (size_t k = 1; k <= 6; ++k) svg += e2e::slurp(e2e::picture_of(dir + "/rail_cleat.svg", k, 6));
  for (const char* text : {"QELM-RON-AKJ1", "QELM-RON-WDJ235", "QELM-RON-WDJ205", "QELM-RON-WK1E", "QELM-RON-WK1K"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
}


// The sample drawn as a user may draw it: every rail from its other end, every section down from its top, the
// whole turned 111 degrees in plan and moved 25000, 14000 (rail_cleat_drawn_either_way.json). A rail drawn the
// other way stands its section mirrored, and so do the sections, so each joint finds the same cleat type and
// builds the same cleats and bolts, but the first WK1 cleat lies at the other flange and takes the other variant:
// WK1K before WK1E where the sample makes WK1E first. The sample sweep checks every bolt and contact of it.
TEST_F(RailCleat, TheSampleDrawnFromTheOtherEndsAndTurnedBuildsTheSameCleats) {
  const struct {
    std::vector<std::string> parts;
    size_t groups;
  } cases[] = {
      {{"QELM-RON-AKJ1"}, 3},
      {{"QELM-RON-WDJ235"}, 4},
      {{"QELM-RON-WK1K", "PL46", "QELM-RON-WK1E", "PL46"}, 6},
      {{"QELM-RON-WDJ205", "QELM-RON-WK1E", "PL46", "QELM-RON-WK1K", "PL46"}, 8},
      {{"QELM-RON-WDJ205", "QELM-RON-WK1K", "PL46", "QELM-RON-WK1E", "PL46"}, 10},
  };
  const auto drawn = load(sample("rail_cleat_drawn_either_way.json"));
  ASSERT_EQ(drawn->requests().size(), std::size(cases));
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE("request " + std::to_string(k + 1));
    auto m = load(sample("rail_cleat_drawn_either_way.json"));
    m->requests() = {m->requests().at(k)};
    const JointRun r = run(write(*m, "drawn.json"));
    expect_built(r);
    std::vector<std::string> profiles;
    for (const hostsim::Part* p : r.parts) profiles.push_back(p->profile);
    EXPECT_EQ(profiles, cases[k].parts);
    EXPECT_EQ(r.groups.size(), cases[k].groups);
  }
}
}  // namespace
