// The purlin bracket joint (230000008) end to end: hostsim runs the requests of
// testdata/models/bracket_joint_8.json, and variants of them written here, in the real process; the model after
// the run is compared with values worked out by hand.
//
// The geometry every expectation below comes from. Rafter 1001 IPE300 (h 300) runs along global y with its axis at
// z 3000, web vertical: its top face is z 3150, its plane x = +y, y = +z, z = +x. The Z purlins (Z20016: h 200,
// t 1.6; Z23518: h 235, t 1.8; Z17516: h 175, t 1.6) rest on it, axes at z 3150 + h/2, drawn along +x, the first
// of each pair ending at x 0 from -x and the second starting at x 0 (so the purlin end plane of either has x = +x,
// y = up its web, z = -y, origin on the purlin axis at x 0). Upright purlins have their web at y = -0.8..0.8
// (Z20016) about their axis line.
//
// Sleeve row of Z20016 (testdata/bracket_profdb/cr/ZSleeve.dat): code 101 (section code 1), diameter 12, field 8
// 40, field 10 70, field 12 65, web offset 0. Everything unset gives: tolerance 2.0; two bolts 70 apart (second
// count 2) at second offset 65; e1 = 1.4 (12 + 2) = 19.6, W = 39.2 + 70 = 109.2 raised to 110, e1 = e2 = 20;
// first count 1, first start 30, first offset 40, first spacing 3.5 x 12 = 42 raised to 50 (a count of 1 uses
// none). Bracket thickness and wing plate thickness 10, gap 20.
//  - Purlin fit: the plane 10/2 + 20 = 25 from the web plane on the purlin's side: x = -25 (+25 for the second).
//  - Wing plate: bracket face x = -5; bottom edge y0 = -100 + 65 - 20 = -55, top y1 = 55, web face z = -0.8
//    (global y 2000.8); all four pierce points share x, so the bottom inner point (flag 2, depth "HI") is the
//    plate's face end: length 20 + 30 + 40 + 0 = 90, line (-95, -55, -0.8) to (-5, -55, -0.8), i.e. global
//    (-95, 2000.8, 3195) to (-5, 2000.8, 3195), "LI" (the side s is -1); fitted on the line x = -5. The second
//    purlin mirrors it ("RE").
//  - Purlin end e = -95 + 30 + 0 + 40 = -25: fitted there. Bolt line x = e, z = 0 from the top down; first offset
//    -40 (s = -1, one bolt across): the bolts lie at x -65, 65 from the bottom: z 3215 and 3285. Bolt length
//    1.6 + 10 + 25 = 36.6, hole 12 + 2.
//  - Bracket: the wing plates' fitting lines lie at rafter x 2000.8, their tops 305 above the rafter axis: H = 305 -
//    150 = 155; x extent 2000.8 -+ 10: B = 20 raised to 20, then max(20, 155) = 155; plate "PLT10*155" (155 is not
//    stocked) from (0, 2000.8 - 77.5, 3150) to (0, 2000.8 + 77.5, 3150), "LI", "VO", "MI".
// Flat bars of thickness 10 are stocked in 50, 60, 80, 100, 120, 150; of 12 in 60, 80, 100, 150, 200.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "hostsim/host_records.h"
#include "tests/e2e_joint_runs.h"
#include "tests/e2e_shafts.h"

namespace purlin_bracket_e2e_test {

constexpr int kJoint = 230000008;
constexpr int kRafter = 1001;
constexpr int kLI = 1, kRE = 2, kMI = 0, kVO = 0, kOB = 1, kHI = 2;
constexpr int kDepthVO = 1;
constexpr double kTol = 1e-6;

using e2e::JointRun;
using e2e::Point;

class PurlinBracket : public e2e::JointRunTest {
 protected:
  PurlinBracket() : JointRunTest(kJoint) {}

  JointRun run_request(size_t k, const std::function<void(hostsim::Model*)>& edit = nullptr) {
    return run_sample_request("bracket_joint_8.json", k, edit);
  }
  template <typename T>
  static void set_param(hostsim::Model* m, size_t at, T value) {
    set_request_param(m, at, value);
  }
  static void set_text(hostsim::Model* m, size_t at, const char* text) {
    std::vector<uint8_t>& params = m->requests()[0].records.params;
    if (params.empty()) params = hostsim::unset_joint_parameters();
    e2e::put_text(&params, at, text);
  }
  static void set_secondaries(hostsim::Model* m, std::vector<int> ids) { m->requests()[0].secondaries = ids; }
  static void set_profile(hostsim::Model* m, int part, const char* profile) { m->part(part)->profile = profile; }

  static void expect_group(const hostsim::BoltGroup& g, double diameter, double length, int kind,
                           std::vector<int> parts, std::vector<Point> at) {
    EXPECT_NEAR(g.diameter, diameter, kTol);
    EXPECT_NEAR(g.hole, diameter + 2.0, kTol);
    EXPECT_NEAR(g.length, length, kTol);
    EXPECT_EQ(g.kind, kind);
    EXPECT_EQ(g.parts, parts);
    ASSERT_EQ(g.positions.size(), at.size());
    for (size_t i = 0; i < at.size(); ++i) e2e::expect_at(g.positions[i], at[i], "bolt " + std::to_string(i));
  }
  // The part's fittings, by the x of their plane (all square to global x here).
  static void expect_fitted_at(const hostsim::Part& p, double x) {
    ASSERT_EQ(p.plane_cuts.size(), 1u) << p.id;
    EXPECT_FALSE(p.plane_cuts[0].line_cut);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p.plane_cuts[0].p[k].x, x, kTol) << p.id;
  }
  // The welds of the run in order: main and secondary part, type 10, size 6, and the direction point of the weld
  // (global: the rafter's origin (0, y, 3000) + 1000 along the direction in the rafter's plane).
  static void expect_welds(const JointRun& r, const std::vector<std::pair<int, int>>& welds,
                           const std::vector<Point>& directions) {
    ASSERT_EQ(r.welds.size(), welds.size());
    for (size_t i = 0; i < welds.size(); ++i) {
      EXPECT_EQ(r.welds[i]->main_part, welds[i].first) << i;
      EXPECT_EQ(r.welds[i]->secondary_part, welds[i].second) << i;
      EXPECT_EQ(r.welds[i]->type, 10) << i;
      EXPECT_NEAR(r.welds[i]->size, 6.0, kTol) << i;
      ASSERT_FALSE(r.welds[i]->points.empty());
      e2e::expect_at(r.welds[i]->points[0], directions.at(i), "weld " + std::to_string(i));
    }
  }
  static void expect_refused(const JointRun& r, int message) {
    expect_clean(r);
    expect_result(r, 0);
    EXPECT_TRUE(r.showed(message)) << r.out;
    EXPECT_EQ(r.joint_messages().size(), 1u);
    EXPECT_TRUE(r.parts.empty());
    EXPECT_TRUE(r.groups.empty());
    EXPECT_TRUE(r.welds.empty());
    for (int purlin : {1011, 1012, 1013, 1014, 1015, 1016, 1017})
      EXPECT_TRUE(r.after->part(purlin)->plane_cuts.empty()) << purlin;
  }

  // The sleeve-case pair 1011 and 1012 as every variant of request 1 builds its wing plates, fittings and bolts
  // (wing plates of the given width, bolts of the given diameter at z 3215 and 3285).
  static void expect_sleeve_pair(const JointRun& r, const char* wingProfile, double width, double diameter) {
    ASSERT_GE(r.parts.size(), 2u);
    const double bottom = 3250 - width / 2;
    e2e::expect_member(*r.parts[0], wingProfile, "PLATE", {-95, 2000.8, bottom}, {-5, 2000.8, bottom}, kLI, kVO, kHI);
    e2e::expect_member(*r.parts[1], wingProfile, "PLATE", {95, 2000.8, bottom}, {5, 2000.8, bottom}, kRE, kVO, kHI);
    expect_fitted_at(*r.parts[0], -5);
    expect_fitted_at(*r.parts[1], 5);
    expect_fitted_at(*r.after->part(1011), -25);
    expect_fitted_at(*r.after->part(1012), 25);
    ASSERT_GE(r.groups.size(), 2u);
    expect_group(*r.groups[0], diameter, 36.6, 110, {1011, r.parts[0]->id}, {{-65, 2000, 3215}, {-65, 2000, 3285}});
    expect_group(*r.groups[1], diameter, 36.6, 110, {1012, r.parts[1]->id}, {{65, 2000, 3215}, {65, 2000, 3285}});
  }
};

// Sleeve case, class 5, everything unset, one-bolt mode: see the head of the file. Weld 1 joins each wing plate to
// the bracket (+y: up), weld 2 the bracket to the rafter (-y: down).
TEST_F(PurlinBracket, SleeveCasePlateBracketAllUnset) {
  const JointRun r = run_request(1);
  expect_built(r);
  expect_sleeve_pair(r, "PLT10*110", 110, 12);
  ASSERT_EQ(r.parts.size(), 3u);
  e2e::expect_member(*r.parts[2], "PLT10*155", "PLATE", {0, 1923.3, 3150}, {0, 2078.3, 3150}, kLI, kVO, kMI);
  EXPECT_EQ(r.parts[0]->part_prefix, "F");
  EXPECT_EQ(r.groups[0]->standard, "8.8XOX");  // the host's joint bolt standard: the attribute is empty
  expect_welds(r, {{r.parts[2]->id, r.parts[0]->id}, {r.parts[2]->id, r.parts[1]->id}, {kRafter, r.parts[2]->id}},
               {{0, 0, 4000}, {0, 0, 4000}, {0, 0, 2000}});
}

// One bolt record: its bolt fields never reach the joint; the joint's attributes fill them. Diameter 16 from the
// attribute: e1 = 1.4 x 18 = 25.2, W = 50.4 + 70 = 120.4 raised to 130, e1 = 30: the plate reaches y 65 (H 165).
TEST_F(PurlinBracket, OneBoltRecordTakesTheBoltFieldsFromTheJointAttributes) {
  for (bool attribute : {false, true}) {
    SCOPED_TRACE(attribute ? "attribute diameter 16" : "record diameter 16");
    const JointRun r = run_request(1, [&](hostsim::Model* m) {
      std::vector<uint8_t>& bolts = m->requests()[0].records.bolts;
      bolts.clear();
      for (int i = 0; i < 10; ++i) {
        const std::vector<uint8_t> one = hostsim::unset_screw_parameters();
        bolts.insert(bolts.end(), one.begin(), one.end());
      }
      e2e::put(&bolts, 48, 16.0);
      if (attribute) m->requests()[0].attributes["diameter"] = hostsim::AttrValue::of_double(16.0);
    });
    expect_clean(r);
    expect_result(r, 1);
    expect_sleeve_pair(r, attribute ? "PLT10*130" : "PLT10*110", attribute ? 130 : 110, attribute ? 16 : 12);
    e2e::expect_member(*r.parts[2], attribute ? "PLT10*165" : "PLT10*155", "PLATE",
                       {0, 2000.8 - (attribute ? 82.5 : 77.5), 3150}, {0, 2000.8 + (attribute ? 82.5 : 77.5), 3150},
                       kLI, kVO, kMI);
  }
}

// Two bolt records: used as received (request 4: diameter 16, tolerance 2 in the first), on purlins 1016 and 1017
// at y 800 (the same layout as the diameter-16 case above).
TEST_F(PurlinBracket, TwoBoltRecordsAreUsedAsReceived) {
  const JointRun r = run_request(4);
  expect_clean(r);
  expect_result(r, 1);
  ASSERT_EQ(r.parts.size(), 3u);
  e2e::expect_member(*r.parts[0], "PLT10*130", "PLATE", {-95, 800.8, 3185}, {-5, 800.8, 3185}, kLI, kVO, kHI);
  e2e::expect_member(*r.parts[1], "PLT10*130", "PLATE", {95, 800.8, 3185}, {5, 800.8, 3185}, kRE, kVO, kHI);
  e2e::expect_member(*r.parts[2], "PLT10*165", "PLATE", {0, 718.3, 3150}, {0, 883.3, 3150}, kLI, kVO, kMI);
  ASSERT_EQ(r.groups.size(), 2u);
  expect_group(*r.groups[0], 16, 36.6, 110, {1016, r.parts[0]->id}, {{-65, 800, 3215}, {-65, 800, 3285}});
  expect_group(*r.groups[1], 16, 36.6, 110, {1017, r.parts[1]->id}, {{65, 800, 3215}, {65, 800, 3285}});
}

// Overlap case (Z23518 only in overlap.dat: code 211, diameter 12, tolerance 2, slots 0, fields 11 30, 12 60,
// 13 50, 15 30, 16 35): overlap code 11 gives section code 1 and form 13. Second offset 50, spacing 60: e1 = 19.6,
// W = 99.2 raised to 100 ("FLT10*100" is stocked), e1 = e2 = 20; first start 30, offset 30 (field 11), spacing
// 2.5 x 12 (unused). Wing plate: y0 = -117.5 + 50 - 20 = -87.5 (z 3180), web face z -0.9 (y 3500.9), length 20 +
// 30 + 30 = 80 from x -5. Purlin end -25; bolts at x -55, z 3267.5 - 117.5 + 50 = 3200 and 3260; length 1.8 + 35.
// First a group through the purlin alone, then one through the wing plate alone (kind 100000, no slots), on the
// same positions; then the flange bolts (one bolt each, kind 100000, length 2 x 1.8 + 40) at x s e + 30 = 55 from
// the rafter: the upper flange's 30 along it from -t/2 (y 3500 - 0.9 + 30), the lower's 35 (y 3500 + 0.9 - 35).
// Bracket: tops at z 3280: H = 130, B = 130.
TEST_F(PurlinBracket, OverlapCaseBoltsPurlinAndWingPlateApartThenTheFlanges) {
  const JointRun r = run_request(2);
  expect_clean(r);
  expect_result(r, 1);
  ASSERT_EQ(r.parts.size(), 3u);
  e2e::expect_member(*r.parts[0], "FLT10*100", "PLATE", {-85, 3500.9, 3180}, {-5, 3500.9, 3180}, kLI, kVO, kHI);
  e2e::expect_member(*r.parts[1], "FLT10*100", "PLATE", {85, 3500.9, 3180}, {5, 3500.9, 3180}, kRE, kVO, kHI);
  e2e::expect_member(*r.parts[2], "PLT10*130", "PLATE", {0, 3435.9, 3150}, {0, 3565.9, 3150}, kLI, kVO, kMI);
  expect_fitted_at(*r.after->part(1013), -25);
  expect_fitted_at(*r.after->part(1014), 25);
  ASSERT_EQ(r.groups.size(), 8u);
  for (int side : {0, 1}) {
    SCOPED_TRACE(side);
    const double x = side ? 55 : -55;
    const int purlin = side ? 1014 : 1013, wing = r.parts[side]->id;
    const std::vector<Point> web = {{x, 3500, 3200}, {x, 3500, 3260}};
    expect_group(*r.groups[4 * side], 12, 36.8, 110, {purlin}, web);
    expect_group(*r.groups[4 * side + 1], 12, 36.8, 100000, {wing}, web);
    expect_group(*r.groups[4 * side + 2], 12, 43.6, 100000, {purlin}, {{x, 3529.1, 3385}});
    expect_group(*r.groups[4 * side + 3], 12, 43.6, 100000, {purlin}, {{x, 3465.9, 3150}});
  }
}

// Upside-down Z17516 (sleeve row: field 10 60, field 12 55; h 175): second offset 175 - 55 - 60 = 60, measured from
// the flange that is now at the bottom. Its end plane's x runs along -x and y up (from the part's reversed axes),
// so the side s is +1: "RE", and the web face z -0.8 lies at y 4999.2. Width 100 (99.2 raised): y0 = -87.5 + 60 -
// 20 = -47.5 (z 3190); bolts at z 3210 and 3270, x -65. Bracket: tops at z 3290, H = 140 = B.
TEST_F(PurlinBracket, UpsideDownPurlinMeasuresItsBoltsFromTheOtherFlange) {
  const JointRun r = run_request(3);
  expect_clean(r);
  expect_result(r, 1);
  ASSERT_EQ(r.parts.size(), 2u);
  e2e::expect_member(*r.parts[0], "FLT10*100", "PLATE", {-95, 4999.2, 3190}, {-5, 4999.2, 3190}, kRE, kVO, kHI);
  e2e::expect_member(*r.parts[1], "PLT10*140", "PLATE", {0, 4929.2, 3150}, {0, 5069.2, 3150}, kLI, kVO, kMI);
  expect_fitted_at(*r.after->part(1015), -25);
  ASSERT_EQ(r.groups.size(), 1u);
  expect_group(*r.groups[0], 12, 36.6, 110, {1015, r.parts[0]->id}, {{-65, 5000, 3210}, {-65, 5000, 3270}});
  expect_welds(r, {{r.parts[1]->id, r.parts[0]->id}, {kRafter, r.parts[1]->id}}, {{0, 0, 4000}, {0, 0, 2000}});
}

// Class 10 (int 40 = 2) with base plate thickness 12: the upstand is 155 - 12 = 143 high from 12 above the rafter
// top, the base plate "FLT12*100" (100 wide, stocked) as long as the upstand; weld 3 joins them (+z); bolted by
// default (int 12 unset): two rows 70 apart (x -+35) along the 155 base, diameter 16, e1 = e2 = 1.5 x 16 = 24 from
// each end (y 1923.3 + 24 = 1947.3 and 2078.3 - 24 = 2054.3), through the rafter and the base plate, length 100.
TEST_F(PurlinBracket, TeeClassUpstandOnBasePlateBoltedToTheRafter) {
  const JointRun r = run_request(1, [](hostsim::Model* m) {
    set_param<int>(m, 40, 2);
    set_param<double>(m, 416, 12.0);
  });
  expect_clean(r);
  expect_result(r, 1);
  expect_sleeve_pair(r, "PLT10*110", 110, 12);
  ASSERT_EQ(r.parts.size(), 4u);
  e2e::expect_member(*r.parts[2], "PLT10*143", "PLATE", {0, 1923.3, 3162}, {0, 2078.3, 3162}, kLI, kVO, kMI);
  e2e::expect_member(*r.parts[3], "FLT12*100", "PLATE", {0, 1923.3, 3150}, {0, 2078.3, 3150}, kLI, kOB, kMI);
  ASSERT_EQ(r.groups.size(), 3u);
  const hostsim::BoltGroup& base = *r.groups[2];
  EXPECT_NEAR(base.diameter, 16, kTol);
  EXPECT_NEAR(base.hole, 18, kTol);
  EXPECT_NEAR(base.length, 100, kTol);
  EXPECT_EQ(base.parts, (std::vector<int>{kRafter, r.parts[3]->id}));
  ASSERT_EQ(base.positions.size(), 4u);
  std::vector<std::pair<double, double>> at;
  for (const hostsim::Vec& p : base.positions) at.push_back({p.x, p.y});
  std::sort(at.begin(), at.end());
  const std::vector<std::pair<double, double>> expected = {{-35, 1947.3}, {-35, 2054.3}, {35, 1947.3}, {35, 2054.3}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(at[i].first, expected[i].first, kTol) << i;
    EXPECT_NEAR(at[i].second, expected[i].second, kTol) << i;
  }
  const int upstand = r.parts[2]->id, basePlate = r.parts[3]->id;
  expect_welds(r, {{upstand, basePlate}, {upstand, r.parts[0]->id}, {upstand, r.parts[1]->id}},
               {{1000, 0, 3000}, {0, 0, 4000}, {0, 0, 4000}});
}

// Class 10 by a named tee section (int 40 = 1, "T100*100*10": type 10, thickness 10, height 100 = B): the section is
// laid along the rafter as the second part, with no upstand and so no wing plate welds; bolted by default: L = 100,
// e1 = e2 = 24. Class 2 by a named angle ("L100*100*10"): a post "BEAM" from 155 above the rafter top down to it at
// the wing plates' middle, welded (int 12 unset gives 1) along +y, or left unconnected when bolted (int 12 = 2).
TEST_F(PurlinBracket, NamedSectionsLaidAlongTheRafterOrStandingAsAPost) {
  {
    SCOPED_TRACE("tee");
    const JointRun r = run_request(1, [](hostsim::Model* m) {
      set_param<int>(m, 40, 1);
      set_text(m, 1444, "T100*100*10");
    });
    expect_clean(r);
    expect_result(r, 1);
    expect_sleeve_pair(r, "PLT10*110", 110, 12);
    ASSERT_EQ(r.parts.size(), 3u);
    e2e::expect_member(*r.parts[2], "T100*100*10", "PLATE", {0, 1950.8, 3150}, {0, 2050.8, 3150}, kLI, kHI, kMI);
    EXPECT_TRUE(r.welds.empty());
    ASSERT_EQ(r.groups.size(), 3u);
    EXPECT_EQ(r.groups[2]->parts, (std::vector<int>{kRafter, r.parts[2]->id}));
    EXPECT_EQ(r.groups[2]->positions.size(), 4u);
    for (const hostsim::Vec& p : r.groups[2]->positions)
      EXPECT_TRUE(std::fabs(p.y - 1974.8) < kTol || std::fabs(p.y - 2026.8) < kTol) << p.y;
  }
  for (int connection : {0, 2}) {
    SCOPED_TRACE(connection ? "post bolted" : "post welded");
    const JointRun r = run_request(1, [&](hostsim::Model* m) {
      set_param<int>(m, 40, 1);
      set_param<int>(m, 12, connection);
      set_text(m, 1444, "L100*100*10");
    });
    expect_clean(r);
    expect_result(r, 1);
    expect_sleeve_pair(r, "PLT10*110", 110, 12);
    ASSERT_EQ(r.parts.size(), 3u);
    const hostsim::Part& post = *r.parts[2];
    e2e::expect_member(post, "L100*100*10", "BEAM", {0, 2000.8, 3305}, {0, 2000.8, 3150}, kMI, kVO, kDepthVO);
    EXPECT_NEAR(post.pos.dlz, -5, kTol);
    EXPECT_EQ(r.groups.size(), 2u);
    std::vector<std::pair<int, int>> welds = {{post.id, r.parts[0]->id}, {post.id, r.parts[1]->id}};
    std::vector<Point> directions = {{0, 0, 4000}, {0, 0, 4000}};
    if (connection == 0) welds.push_back({kRafter, post.id}), directions.push_back({0, 0, 4000});
    expect_welds(r, welds, directions);
  }
}

// Refusals: each shows its message, answers 0 and creates nothing.
TEST_F(PurlinBracket, RefusalsCreateNothing) {
  struct Case {
    const char* what;
    int message;
    std::function<void(hostsim::Model*)> edit;
  };
  const std::vector<Case> cases = {
      {"three purlins", 509,
       [](hostsim::Model* m) {
         set_secondaries(m, {1011, 1012, 1016});
       }},
      {"a purlin of another maker", 30051, [](hostsim::Model* m) { set_profile(m, 1012, "TRN-Z20016"); }},
      {"a named section of type 1", 101172,
       [](hostsim::Model* m) {
         set_param<int>(m, 40, 1);
         set_text(m, 1444, "IPE300");
       }},
      {"a named section the host does not know", 101172,
       [](hostsim::Model* m) {
         set_param<int>(m, 40, 1);
         set_text(m, 1444, "NO-SUCH-SECTION");
       }},
      {"a purlin in neither table", 506, [](hostsim::Model* m) { set_profile(m, 1012, "QELM-RON-Z14514"); }},
      {"overlap heights 1.01 apart", 25901,
       [](hostsim::Model* m) {
         set_profile(m, 1011, "QELM-RON-Z23518");
         set_profile(m, 1012, "QELM-RON-Z23619");
       }},
      {"overlap codes differ", 25902,
       [](hostsim::Model* m) {
         set_profile(m, 1011, "QELM-RON-Z23518");
         set_profile(m, 1012, "QELM-RON-Z23520");
       }},
      {"a sleeve purlin then an overlap purlin", 25902,
       [](hostsim::Model* m) { set_profile(m, 1012, "QELM-RON-Z20018"); }},
      {"sleeve profiles of different types", 510, [](hostsim::Model* m) { set_profile(m, 1012, "QELM-RON-B20016"); }},
      {"sleeve heights 1.01 apart", 511,
       [](hostsim::Model* m) {
         set_profile(m, 1011, "QELM-RON-Z20016");
         set_profile(m, 1012, "QELM-RON-Z20117");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const JointRun r = run_request(1, c.edit);
    expect_refused(r, c.message);
    if (c.message == 30051) {
      EXPECT_FALSE(r.saw("File Name")) << r.out;
    }
  }
}

// A wing plate the host does not make (the first purlin's given length 0: both ends on the bracket face) leaves
// the joint unbuilt: it answers 0, although the rest is made. A bracket thickness of 0 makes no plate and is no
// failure: the joint answers 1.
TEST_F(PurlinBracket, APartTheClassNeedsThatIsNotMadeFailsTheJoint) {
  const JointRun r = run_request(1, [](hostsim::Model* m) { set_param<double>(m, 592, 0.0); });
  expect_clean(r);
  expect_result(r, 0);
  ASSERT_EQ(r.parts.size(), 2u);
  EXPECT_EQ(r.parts[0]->profile, "PLT10*110");  // the second purlin's
  EXPECT_EQ(r.parts[1]->profile, "PLT10*155");

  const JointRun thin = run_request(1, [](hostsim::Model* m) { set_param<double>(m, 392, 0.0); });
  expect_result(thin, 1);
  EXPECT_EQ(thin.parts.size(), 2u);  // the wing plates only
}

// Heights 1.0 apart pass both pair checks: the joint builds.
TEST_F(PurlinBracket, HeightsOneApartPass) {
  const std::pair<const char*, const char*> pairs[] = {{"QELM-RON-Z20016", "QELM-RON-Z20116"},
                                                       {"QELM-RON-Z23518", "QELM-RON-Z23618"}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.second);
    const JointRun r = run_request(1, [&](hostsim::Model* m) {
      set_profile(m, 1011, pair.first);
      set_profile(m, 1012, pair.second);
    });
    expect_built(r);
    EXPECT_EQ(r.parts.size(), 3u);
  }
}

// An overlap purlin first and a sleeve purlin second runs as the sleeve case with the second purlin's row.
TEST_F(PurlinBracket, TheLastPurlinDecidesTheCase) {
  const JointRun r = run_request(1, [](hostsim::Model* m) { set_profile(m, 1011, "QELM-RON-Z20018"); });
  expect_clean(r);
  expect_result(r, 1);
  ASSERT_EQ(r.groups.size(), 2u);
  EXPECT_EQ(r.groups[0]->kind, 110);
  EXPECT_EQ(r.groups[0]->parts.size(), 2u);
}

}  // namespace

namespace purlin_bracket_e2e_test {

// The hip rafter bracket, which no number table offers, run as joint 157 of the joints harness on
// testdata/models/hip_bracket.json. Request 1: rafter 1001 IPE300 along (1, 1, 0) at z 3000, web vertical (top face
// z 3150); Z20016 purlin 1011 from x -4000 to 0 along y 0, axis z 3250 (web y -0.8..0.8). Request 2: rafter 1002
// along y at x 0, purlin 1012 along y 6000, square to it. Both with int 36 = 0 (a stiffener wanted).
//
// Hand-worked for request 1. The joint system: x -x, y +z, z +y, origin on the purlin axis above the rafter axis
// (0, 0, 3250), so the joint origin lies above the rafter's axis: the flange centre line is the top flange's,
// (t, t, 3150). It pierces the purlin web plane (y 0) at (0, 0, 3150), below the purlin axis: UpRight 1. The hip
// plane: the purlin's x (+x) and y (+z) through the joint origin; the purlin's far end lies at -x: XDirect -1.
// Sleeve row of Z20016: section code 1, diameter 12, tolerance 2.0, first end distance 40 (field 8), second offset
// 65, spacing 70 (two bolts), second start 180 (field 17, field 18 is 2) - 0 - 65 - 70 = 45; web face t/2 = 0.8.
// Set-out points: the flange line at y 0.8 and 6.8 (T = 6): x 0.8 and 6.8, the smaller 0.8; the rafter's top
// under them, z 3150: FrontSOP (0.8, 0.8, 3150), BackSOP (0.8, 6.8, 3150). The line 1000 above the flange line lies
// in the same vertical web plane, so it meets those faces at the set-out x: no crossing, width 200 ("PLT6*200").
// Bolt line x = -(200 - 55) + 0.8 = -144.2, from z 3250 - 100 + 65 = 3215 up 70 to 3285, at y 0.8; start offset
// 3150 - 3215 = -65 (down to the rafter top), end offset 45; "RE" (XDirect -1) with in-plane offset -55, "VO",
// "HI". The plate is fitted on the horizontal line through the set-out point (z 3150). The purlin is fitted at
// -144.2 + 40 = -104.2; bolts through purlin and plate at the bolt line's ends, length 1.6 + 6 + 40. Weld 1 joins
// the plate to the rafter along the hip plane's +y (direction point (0, 0, 4250)). The stiffener's pierce line,
// 10 along the rafter's z from the set-out point, leaves the 6 mm plate at 45 degrees: no stiffener.
// Request 2, square: set-out x 0, bolt line x -145, purlin fitted at -105; the stiffener's pierce line meets the
// plate but its height, 20 x (the plate's foot on the rafter top - the rafter's half height), is 0: none.
// The same purlin drawn the other way (from x 0 to -4000): its Z section turns over, its web face toward the
// purlin's z lies at y 5999.2, and the hip plane's x runs with the purlin: XDirect +1. The plate then lies "LI"
// of its line, and the offset that brings its far edge 55 past the bolt line is +55: the same plate on the other
// face of the web, the same bolt line x -145 and fitting at -105, the bolts through purlin and plate.
class HipRafterBracket : public e2e::JointRunTest {
 protected:
  HipRafterBracket() : JointRunTest(230000157) {}
  JointRun run_hip(size_t k, const std::function<void(hostsim::Model*)>& edit = nullptr) {
    auto m = load(sample("hip_bracket.json"));
    const hostsim::Request q = m->requests().at(k - 1);
    m->requests() = {q};
    if (edit) edit(m.get());
    return run(write(*m, "request.json"), "--program '" + bin + "/../tests/joints_harness'");
  }
};

TEST_F(HipRafterBracket, WingPlateOnTheRafterTopBoltedToThePurlin) {
  struct Case {
    const char* what;
    size_t request;
    int purlin, rafter;
    double x, y;  // the bolt line's x and the plate's y (web face)
    int inPlane;
    double dly, weldY;
    bool reversed;  // the purlin drawn from its rafter end outward
  };
  for (const Case& c : {Case{"hip", 1, 1011, 1001, -144.2, 0.8, kRE, -55, 0, false},
                        Case{"square", 2, 1012, 1002, -145.0, 6000.8, kRE, -55, 6000, false},
                        Case{"square, drawn the other way", 2, 1012, 1002, -145.0, 5999.2, kLI, 55, 6000, true}}) {
    SCOPED_TRACE(c.what);
    const JointRun r = run_hip(c.request, [&](hostsim::Model* m) {
      if (c.reversed) std::swap(m->part(c.purlin)->points[0], m->part(c.purlin)->points[1]);
    });
    expect_clean(r);
    expect_result(r, 1);
    ASSERT_EQ(r.parts.size(), 1u);
    const hostsim::Part& wing = *r.parts[0];
    e2e::expect_member(wing, "PLT6*200", "PLATE", {c.x, c.y, 3215}, {c.x, c.y, 3285}, c.inPlane, kVO, kHI);
    EXPECT_NEAR(wing.pos.dx1, -65, kTol);
    EXPECT_NEAR(wing.pos.dx2, 45, kTol);
    EXPECT_NEAR(wing.pos.dly, c.dly, kTol);
    ASSERT_EQ(wing.plane_cuts.size(), 1u);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(wing.plane_cuts[0].p[k].z, 3150, kTol);
    const hostsim::Part& purlin = *r.after->part(c.purlin);
    ASSERT_EQ(purlin.plane_cuts.size(), 1u);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(purlin.plane_cuts[0].p[k].x, c.x + 40, kTol);
    ASSERT_EQ(r.groups.size(), 1u);
    EXPECT_NEAR(r.groups[0]->diameter, 12, kTol);
    EXPECT_NEAR(r.groups[0]->length, 47.6, kTol);
    EXPECT_EQ(r.groups[0]->parts, (std::vector<int>{c.purlin, wing.id}));
    ASSERT_EQ(r.groups[0]->positions.size(), 2u);
    e2e::expect_at(r.groups[0]->positions[0], {c.x, c.y, 3215}, "bolt 0");
    e2e::expect_at(r.groups[0]->positions[1], {c.x, c.y, 3285}, "bolt 1");
    for (int part : r.groups[0]->parts) EXPECT_EQ(e2e::ShaftHits(*r.after, *r.groups[0], part), 2) << part;
    ASSERT_EQ(r.welds.size(), 1u);
    EXPECT_EQ(r.welds[0]->main_part, c.rafter);
    EXPECT_EQ(r.welds[0]->secondary_part, wing.id);
    e2e::expect_at(r.welds[0]->points.at(0), {0, c.weldY, 4250}, "weld direction");
  }
}

// Refusals, each before anything is made: a purlin of another maker (30051); a purlin whose sleeve code is 3, one
// in neither table, and one whose web plane meets the flange line beyond the rafter's end (no set-out point): 506.
TEST_F(HipRafterBracket, RefusalsCreateNothing) {
  struct Case {
    const char* what;
    int message;
    std::function<void(hostsim::Model*)> edit;
  };
  const std::vector<Case> cases = {
      {"another maker", 30051, [](hostsim::Model* m) { m->part(1011)->profile = "TRN-Z20016"; }},
      {"sleeve code 3", 506, [](hostsim::Model* m) { m->part(1011)->profile = "QELM-RON-Z30025"; }},
      {"no table row", 506, [](hostsim::Model* m) { m->part(1011)->profile = "QELM-RON-Z14514"; }},
      {"beyond the rafter", 506,
       [](hostsim::Model* m) {
         for (hostsim::Vec& p : m->part(1011)->points) p.y = 2500;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const JointRun r = run_hip(1, c.edit);
    expect_clean(r);
    expect_result(r, 0);
    EXPECT_TRUE(r.showed(c.message)) << r.out;
    EXPECT_TRUE(r.parts.empty());
    EXPECT_TRUE(r.groups.empty());
    EXPECT_TRUE(r.welds.empty());
    EXPECT_TRUE(r.after->part(1011)->plane_cuts.empty());
  }
}

}  // namespace
