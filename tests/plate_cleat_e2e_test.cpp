// The plate cleat joints (230000025, 230000026) end to end: hostsim runs the requests of
// testdata/models/plate_cleat.json, and variants of them written here, in the real process; the model after the
// run is compared with values worked out by hand.
//
// The geometry every expectation below comes from. The primary IPE300 5001 runs along global x at z 3000,
// upright (web 7.1 thick on y -3.55..3.55, flanges 150 wide). The pair 5011/5012 (QELM-RON-B20520, h 205, b 70,
// t 2) runs from y 0 to 2000: 5011 along +y on x 35 (part x = +y, y = +z, z = +x, web on its -z face: x 0..2),
// its twin 5012 along -y on x -35 (web on x -2..0), back to back. The pair 5021/5022 mirrors it on the -y side
// (5021 along -y on x -35, web x -2..0; 5022 along +y on x 35, web x 0..2). The joint's origin is where 5011's
// axis, walked from its far end, enters the primary: (35, 3.55, 3000); its x runs along +y, y up, z along +x.
//
// Gap plane: 5 from the origin along the primary's z toward the pair (unset gap 5; a set gap 10 gives 15): joint
// x 5, global y 8.55. The second pair of joint 26 at the web thickness + 5 = 12.1 the other way: y -8.55.
// In 5011's system the fitted pair's near end is x 8.55, so the plates stand at x 3.55 (global y 3.55, on the
// primary's web face); zm = (35 + -105) / 2 = -35 (the webs' contact, x 0). A line 1 mm inside the end meets
// 5011's web first at z -33 and 5012's web second at z -37: the side plates (angles, their 150 leg on the web
// face, their 75 leg on the primary) stand at global x 2 and -2. Plate 1 runs from (3.55, 30, -33) to
// (3.55, -30, -33) ("LI", "VO", "VO"), plate 2 from (3.55, -30, -37) to (3.55, 30, -37) ("RE", "HI", "HI").
// Bolts through the pair: along plate 2's line reversed (down), 30 along it, 50 and 100 across toward +x of
// 5011 (global y 53.55, 103.55), at plate 2's level; length (|-33 - -37| + 5) x 4 = 36. Bolts to the primary:
// one per plate, 30 along its line, 48 from it away from the webs (global x -50 for plate 2, 50 for plate 1),
// along the member into the web.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "hostsim/host_records.h"
#include "tests/e2e_connection.h"
#include "tests/e2e_joint_runs.h"
#include "tests/support/expect_bolt_group.h"

namespace plate_cleat_e2e_test {

constexpr int kJoint25 = 230000025, kJoint26 = 230000026;
constexpr int kPrimary = 5001, kS1 = 5011, kT1 = 5012, kS2 = 5021, kT2 = 5022;
constexpr int kLI = 1, kRE = 2, kVO = 0, kOB = 1, kHI = 2, kUN = 3;
constexpr double kTol = 1e-6;

using e2e::JointRun;
using e2e::Point;
using hostsim::Vec;
using qz_test::expect_bolt_group;

class PlateCleat : public e2e::JointRunTest {
 protected:
  explicit PlateCleat(int number = kJoint25) : JointRunTest(number) {}

  JointRun run_request(size_t k, const std::function<void(hostsim::Model*)>& edit = nullptr) {
    return run_sample_request("plate_cleat.json", k, edit);
  }
  static void expect_plate(const hostsim::Part& p, const char* profile, Point a, Point b, int in_plane, int rotation,
                           int depth) {
    e2e::expect_member(p, profile, "PLATE", a, b, in_plane, rotation, depth);
  }
  // The part's one fitting: its plane through the two points at the gap.
  static void expect_fitting(const hostsim::Part* p, Point a, Point b) {
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->plane_cuts.size(), 1u) << p->id;
    EXPECT_FALSE(p->plane_cuts[0].line_cut);
    e2e::expect_at(p->plane_cuts[0].p[0], a, "fitting " + std::to_string(p->id));
    e2e::expect_at(p->plane_cuts[0].p[1], b, "fitting " + std::to_string(p->id));
  }
  static void expect_nothing_made(const JointRun& r) {
    EXPECT_TRUE(r.parts.empty());
    EXPECT_TRUE(r.groups.empty());
    for (int id : {kS1, kT1, kS2, kT2}) EXPECT_TRUE(r.after->part(id)->plane_cuts.empty()) << id;
  }
  // The first pair's fittings at global y.
  static void expect_first_pair_fitted(const JointRun& r, double y) {
    expect_fitting(r.after->part(kS1), {35, y, 3202.5}, {35, y, 2797.5});
    expect_fitting(r.after->part(kT1), {-35, y, 3202.5}, {-35, y, 2797.5});
  }
  // The side plates of the first pair with their plane at global y, and the group through the pair.
  static void expect_first_pair_side_plates(const JointRun& r, double y, size_t first) {
    ASSERT_GE(r.parts.size(), first + 2);
    expect_plate(*r.parts[first], "QELM-RON-W5827", {2, y, 3030}, {2, y, 2970}, kLI, kVO, 1);
    expect_plate(*r.parts[first + 1], "QELM-RON-W5827", {-2, y, 2970}, {-2, y, 3030}, kRE, kHI, kHI);
  }
};

// Gap unset: the pair fitted 5 from the primary's web, two side angles on the webs' faces, two bolts through
// plate, member, twin, plate, and one bolt from each plate into the primary's web.
TEST_F(PlateCleat, SidePlatesOnOnePair) {
  const JointRun r = run_request(1);
  expect_clean(r);
  expect_result(r, 1);
  expect_first_pair_fitted(r, 8.55);
  ASSERT_EQ(r.parts.size(), 2u);
  expect_first_pair_side_plates(r, 3.55, 0);
  const int p1 = r.parts[0]->id, p2 = r.parts[1]->id;
  ASSERT_EQ(r.groups.size(), 3u);
  expect_bolt_group(*r.groups[0], {110, 16, 18, 36, {p1, kS1, kT1, p2}, {{-2, 53.55, 3000}, {-2, 103.55, 3000}}});
  EXPECT_EQ(r.groups[0]->standard, "4.6XOX");
  EXPECT_LT(hostsim::norm(r.groups[0]->axis - Vec(1, 0, 0)), kTol);
  // Newest plate first: plate 2 then plate 1, each with the primary.
  expect_bolt_group(*r.groups[1], {110, 16, 18, 100, {kPrimary, p2}, {{-50, 3.55, 3000}}});
  expect_bolt_group(*r.groups[2], {110, 16, 18, 100, {kPrimary, p1}, {{50, 3.55, 3000}}});
  for (const hostsim::BoltGroup* g : {r.groups[1], r.groups[2]}) {
    EXPECT_EQ(g->standard, "4.6XOX");
    EXPECT_NEAR(std::fabs(g->axis.y), 1.0, kTol);  // along the pair, into the primary's web
  }
  EXPECT_EQ(r.joint_messages().size(), 0u);
}

// A set gap of 10 counts 15: the gap plane at y 18.55 and the plates at 13.55, 10 further off the web.
TEST_F(PlateCleat, SetGapIsIncreasedByFive) {
  const JointRun r = run_request(1, [](hostsim::Model* m) { set_request_param(m, 216, 10.0); });
  expect_clean(r);
  expect_first_pair_fitted(r, 18.55);
  expect_first_pair_side_plates(r, 13.55, 0);
  ASSERT_EQ(r.groups.size(), 3u);
  expect_bolt_group(*r.groups[1], {110, 16, 18, 100, {kPrimary, r.parts[1]->id}, {{-50, 13.55, 3000}}});
}

// Plate kind 1 (and -3 alike): "QELM-RON-W5828" across the top (y 102.5 of 5011: z 3102.5) and the bottom
// (z 2897.5), from zm - 55 to zm + 55 (global x -55..55). Top: "LI", "UN", "HI", its first bolt 25 along from
// x -55 lies in the twin (x -30), the second at 85 in the member (x 30); bottom: "RE", "OB", "VO", from x 55, first
// bolt in the member (x 30), then the twin. A bolt line along the plane's z takes the plane's y as its group's y;
// "OB" turns that along 5011's x, and -50 (top, layout 3) or +50 (bottom, layout 1) across it both come to 50
// into the pair (global y 53.55), the bolts upright through plate and flange; the plate slotted 4 along the line
// (top), the member (bottom). To the primary ("VO": the group's y up, the bolts along the pair into the web): two
// bolts 60 apart from 25 along the line, 25 across it: below the bottom plate (z 2872.5) and above the top one
// (z 3127.5), newest plate (the bottom) first. "QELM-RON-W5828" is an angle 120 x 35 x 6: its heel on the line,
// the 120 leg flat along the pair, the 35 leg upright on the primary's web, short enough to stand under the
// flange (the pair's top at 3102.5, the IPE300's flange underside at 3139.3).
TEST_F(PlateCleat, TopAndBottomPlates) {
  for (int kind : {1, -3}) {
    SCOPED_TRACE(kind);
    const JointRun r = run_request(2, [kind](hostsim::Model* m) { set_request_param(m, 0, kind); });
    expect_clean(r);
    expect_result(r, 1);
    expect_first_pair_fitted(r, 8.55);
    ASSERT_EQ(r.parts.size(), 2u);
    expect_plate(*r.parts[0], "QELM-RON-W5828", {-55, 3.55, 3102.5}, {55, 3.55, 3102.5}, kLI, kUN, kHI);
    expect_plate(*r.parts[1], "QELM-RON-W5828", {55, 3.55, 2897.5}, {-55, 3.55, 2897.5}, kRE, kOB, 1);
    const int top = r.parts[0]->id, bottom = r.parts[1]->id;
    ASSERT_EQ(r.groups.size(), 6u);
    expect_bolt_group(*r.groups[0], {110, 12, 14, 100, {top, kT1}, {{-30, 53.55, 3102.5}}});
    expect_bolt_group(*r.groups[1], {110, 12, 14, 100, {top, kS1}, {{30, 53.55, 3102.5}}});
    expect_bolt_group(*r.groups[2], {110, 12, 14, 100, {bottom, kS1}, {{30, 53.55, 2897.5}}});
    expect_bolt_group(*r.groups[3], {110, 12, 14, 100, {bottom, kT1}, {{-30, 53.55, 2897.5}}});
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(r.groups[i]->slotted_parts, i < 2 ? 1 : 2) << i;
      EXPECT_NEAR(r.groups[i]->slot1, 4.0, kTol) << i;
      EXPECT_NEAR(std::fabs(r.groups[i]->axis.z), 1.0, kTol) << i;
    }
    expect_bolt_group(*r.groups[4], {110, 16, 18, 100, {kPrimary, bottom}, {{30, 3.55, 2872.5}, {-30, 3.55, 2872.5}}});
    expect_bolt_group(*r.groups[5], {110, 16, 18, 100, {kPrimary, top}, {{-30, 3.55, 3127.5}, {30, 3.55, 3127.5}}});
    EXPECT_NEAR(std::fabs(r.groups[4]->axis.y), 1.0, kTol);
    // The bottom angle: its flat leg under the pair (z 2891.5..2897.5, y 3.55..123.55), its upright leg down the
    // web (y 3.55..9.55, z 2862.5..2897.5, clear of the flange at 2860.7), the bolts to the primary through it.
    e2e::expect_pierced(*r.after, bottom, {0, 53.55, 2800}, {0, 53.55, 2950}, {{0, 53.55, 2891.5}, {0, 53.55, 2897.5}});
    e2e::expect_pierced(*r.after, bottom, {0, 140, 2894}, {0, -50, 2894}, {{0, 123.55, 2894}, {0, 3.55, 2894}});
    e2e::expect_pierced(*r.after, bottom, {0, 50, 2872.5}, {0, -50, 2872.5}, {{0, 9.55, 2872.5}, {0, 3.55, 2872.5}});
    e2e::expect_pierced(*r.after, bottom, {0, 6, 2800}, {0, 6, 2950}, {{0, 6, 2862.5}, {0, 6, 2897.5}});
    // The top angle, the bottom one mirrored: its line runs up the joint plane's z (global +x), so the upright
    // frame's y is x × the plane's y (global z) = -y and its z is -z; "UN" turns them onto +y and +z, "LI" sets
    // the box 17.5 up and "HI" 60 toward +y: the flat leg on the pair (z 3102.5..3108.5, y 3.55..123.55), the
    // upright leg up the web (y 3.55..9.55, z 3102.5..3137.5, clear of the flange at 3139.3), its own bolts and
    // the primary's through it.
    e2e::expect_pierced(*r.after, top, {0, 53.55, 3050}, {0, 53.55, 3200}, {{0, 53.55, 3102.5}, {0, 53.55, 3108.5}});
    e2e::expect_pierced(*r.after, top, {0, 140, 3105}, {0, -50, 3105}, {{0, 123.55, 3105}, {0, 3.55, 3105}});
    e2e::expect_pierced(*r.after, top, {0, 50, 3127.5}, {0, -50, 3127.5}, {{0, 9.55, 3127.5}, {0, 3.55, 3127.5}});
    e2e::expect_pierced(*r.after, top, {0, 6, 3050}, {0, 6, 3200}, {{0, 6, 3102.5}, {0, 6, 3137.5}});
  }
}

// The primary turned about the global y axis through (0, 0, 3000) by degrees: it rises along +x under the level
// pairs, its web still in the plane y 0.
std::function<void(hostsim::Model*)> PrimaryRising(double degrees, const char* profile = nullptr) {
  return [degrees, profile](hostsim::Model* m) {
    const double a = degrees * M_PI / 180.0;
    hostsim::Part* p = m->part(kPrimary);
    p->points = {Vec(-1000 * std::cos(a), 0, 3000 - 1000 * std::sin(a)),
                 Vec(1000 * std::cos(a), 0, 3000 + 1000 * std::sin(a))};
    if (profile) p->profile = profile;
  };
}

// Top and bottom plates whose upright legs would run into the primary's flange at the middle of their length (a
// pair too deep for the primary): the joint is refused before anything is made, as where its basic requirements
// fail (the text, 26251, result 0), the pair and the depth named on standard error. Each leg stands 35 (the W5828's
// width) over the pair's top, 102.5 above its axis (137.5), and under its bottom, across the pair from global x -55
// to 55. Level, the pairs of QELM-RON-B23518 (235 deep): the leg's top at 117.5 + 35 = 152.5, 13.2 into the flange
// (139.3). The side plates of the same pairs are built.
// On a primary rising under the pairs the plates are built as on a level one, and the check allows their legs'
// ends in the flange by the slope: the IPE300 rising 9 degrees, its flange's inner face, 139.3 from its axis
// across it, stands 139.3 / cos 9 = 141.036 above the axis measured upright at the legs' middle, clear of 137.5,
// and the axis falls 55 tan 9 = 8.711 toward the leg's low end: 132.325 there, the leg's end 5.2 into the flange
// (the bottom leg at the other end alike), within 8.7. At 1 degree the face stands 138.361 over the axis there,
// clear of 137.5.
TEST_F(PlateCleat, TopAndBottomPlatesThatWouldRunIntoTheFlangeAreRefused) {
  const auto deep = [](hostsim::Model* m) {
    for (int id : {kS1, kT1, kS2, kT2}) m->part(id)->profile = "QELM-RON-B23518";
  };
  {
    const JointRun r = run_request(2, deep);
    expect_clean(r);
    expect_result(r, 0);
    EXPECT_TRUE(r.saw("the top and bottom plates of secondary 5011's pair would run 13.2 mm into primary 5001 past its "
                      "flange's face: nothing made\n"))
        << r.out;
    EXPECT_TRUE(r.saw("Joint Fails Basic Requirments.\n")) << r.out;
    EXPECT_TRUE(r.showed(26251));
    expect_nothing_made(r);
  }
  const struct {
    const char* what;
    size_t request;
    std::function<void(hostsim::Model*)> edit;
    size_t plates;
  } built[] = {{"top and bottom plates, the IPE300 rising 1 degree", 2, PrimaryRising(1), 2},
               {"top and bottom plates, the IPE300 rising 9 degrees", 2, PrimaryRising(9), 2},
               {"side plates, the IPE300 rising 9 degrees", 1, PrimaryRising(9), 2},
               {"side plates, the pairs 235 deep", 1, deep, 2}};
  for (const auto& c : built) {
    SCOPED_TRACE(c.what);
    const JointRun r = run_sample_request("plate_cleat.json", c.request, c.edit, "--check");
    expect_clean(r);
    expect_result(r, 1);
    EXPECT_EQ(r.parts.size(), c.plates);
    EXPECT_FALSE(r.showed(26251));
  }
}

// The twin lookup off (the host variable not "FALSE", as in plate_cleat_no_twins.json): no twin, result 1,
// nothing made, one line on the process's standard error.
TEST_F(PlateCleat, NoTwinMakesNothing) {
  const JointRun r = run(sample("plate_cleat_no_twins.json"));
  expect_clean(r);
  expect_result(r, 1);
  expect_nothing_made(r);
  EXPECT_TRUE(r.saw("secondary 5011 has no twin")) << r.out;
}

// The primary turned 0.6 degrees in plan: the pair stands at 89.4 degrees to it, beyond the 0.5 allowed, and
// the joint fails before anything is made; at 89.6 degrees (0.4) it passes and makes its two plates.
TEST_F(PlateCleat, SecondaryOutOfSquareFailsBasicRequirements) {
  for (double turn : {0.6, 0.4}) {
    SCOPED_TRACE(turn);
    const JointRun r = run_request(1, [turn](hostsim::Model* m) {
      const double a = turn * M_PI / 180.0;
      hostsim::Part* p = m->part(kPrimary);
      p->points = {Vec(-1000 * std::cos(a), -1000 * std::sin(a), 3000),
                   Vec(1000 * std::cos(a), 1000 * std::sin(a), 3000)};
    });
    expect_clean(r);
    if (turn > 0.5) {
      expect_result(r, 0);
      EXPECT_TRUE(r.saw("Joint Fails Basic Requirments.\n")) << r.out;
      EXPECT_TRUE(r.showed(26251));
      expect_nothing_made(r);
    } else {
      expect_result(r, 1);
      EXPECT_EQ(r.parts.size(), 2u);
      EXPECT_FALSE(r.showed(26251));
    }
  }
}

// The host names a twin that stands 500 off the pair (x -535): the line 1 mm inside the end meets it nowhere, so
// the side plates have no level. The joint fails its basic requirements after fitting the pair, which stays.
TEST_F(PlateCleat, TwinTheLineMissesFailsAfterTheFittings) {
  const JointRun r = run_request(1, [](hostsim::Model* m) {
    for (Vec& p : m->part(kT1)->points) p.x -= 500;
    m->twin_pairs().push_back(hostsim::TwinPair{kS1, kT1, false});
  });
  expect_clean(r);
  expect_result(r, 0);
  EXPECT_TRUE(r.saw("Joint Fails Basic Requirments.\n")) << r.out;
  EXPECT_TRUE(r.showed(26251));
  EXPECT_TRUE(r.parts.empty());
  EXPECT_TRUE(r.groups.empty());
  expect_fitting(r.after->part(kS1), {35, 8.55, 3202.5}, {35, 8.55, 2797.5});
  expect_fitting(r.after->part(kT1), {-535, 8.55, 3202.5}, {-535, 8.55, 2797.5});
}

// Requests of the two-bolt-record and bolt-list tables answer 0 and make nothing.
TEST_F(PlateCleat, OtherModesMakeNothing) {
  for (int mode : {2, 9}) {
    SCOPED_TRACE(mode);
    const JointRun r = run_request(1, [mode](hostsim::Model* m) { m->requests()[0].mode = mode; });
    expect_clean(r);
    expect_result(r, 0);
    expect_nothing_made(r);
  }
}

class PlateCleat26 : public PlateCleat {
 protected:
  PlateCleat26() : PlateCleat(kJoint26) {}
};

// Two pairs listed either way, side plates (request 3, and request 4: its pairs 10000 along y listed the other way
// round) and top and bottom plates (requests 5 and 6 likewise): the same plates, and the rafter bolts set out from
// the pair whose plates stand on the primary's +z face of the web, whichever was listed first. They were set out
// from the pair listed last: listed the other way the top and bottom plates' bolts went in from the other side and
// every rafter bolt stood 7.1 (the web) further along its shaft.
TEST_F(PlateCleat26, BothPairsMakeTheSameJointListedEitherWay) {
  // Requests 3 to 6 alone: requests 1 and 2 fit 5011 as well.
  auto m = load(sample("plate_cleat.json"));
  m->requests().erase(m->requests().begin(), m->requests().begin() + 2);
  const JointRun r = run(write(*m, "listed_either_way.json"));
  expect_clean(r);
  std::map<std::vector<int>, const hostsim::Joint*> joints;
  for (const auto& kv : r.after->joints()) joints[kv.second.secondaries] = &kv.second;
  const auto member = [](int id) { return id / 100 == 51 || id / 100 == 53 ? id - 100 : id; };
  const struct {
    std::vector<int> listed, other_way;
  } pairs[] = {{{5011, 5021}, {5121, 5111}}, {{5211, 5221}, {5321, 5311}}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.listed[0]);
    ASSERT_EQ(joints.count(pair.listed), 1u);
    ASSERT_EQ(joints.count(pair.other_way), 1u);
    const auto made = e2e::Connection(*r.after, *joints.at(pair.listed), {0, 0, 0}, member);
    EXPECT_EQ(made, e2e::Connection(*r.after, *joints.at(pair.other_way), {0, -10000, 0}, member));
    EXPECT_GE(made.size(), 9u);  // 4 plates, 4 fittings, the groups, the status
  }
}

// Both pairs: the second fitted at the web thickness + 5 = 12.1 from the origin (y -8.55), its plates on the
// web's other face (y -3.55) at the same two levels (x 2 and -2). Each pair's group as for joint 25 (the second
// toward -y). To the primary: one bolt through the primary and the two plates of one level, 48 from them away
// from the webs (x 50 for the level x 2, -50 for x -2).
TEST_F(PlateCleat26, SidePlatesOnBothSides) {
  const JointRun r = run_request(3);
  expect_clean(r);
  expect_result(r, 1);
  expect_first_pair_fitted(r, 8.55);
  expect_fitting(r.after->part(kS2), {35, -8.55, 3202.5}, {35, -8.55, 2797.5});
  expect_fitting(r.after->part(kT2), {35, -8.55, 3202.5}, {35, -8.55, 2797.5});
  ASSERT_EQ(r.parts.size(), 4u);
  expect_first_pair_side_plates(r, 3.55, 0);
  expect_plate(*r.parts[2], "QELM-RON-W5827", {-2, -3.55, 3030}, {-2, -3.55, 2970}, kLI, kVO, 1);
  expect_plate(*r.parts[3], "QELM-RON-W5827", {2, -3.55, 2970}, {2, -3.55, 3030}, kRE, kHI, kHI);
  const int a1 = r.parts[0]->id, a2 = r.parts[1]->id, b1 = r.parts[2]->id, b2 = r.parts[3]->id;
  ASSERT_EQ(r.groups.size(), 4u);
  expect_bolt_group(*r.groups[0], {110, 16, 18, 36, {a1, kS1, kT1, a2}, {{-2, 53.55, 3000}, {-2, 103.55, 3000}}});
  expect_bolt_group(*r.groups[1], {110, 16, 18, 36, {b1, kS2, kT2, b2}, {{2, -53.55, 3000}, {2, -103.55, 3000}}});
  expect_bolt_group(*r.groups[2], {110, 16, 18, 100, {kPrimary, b2, a1}, {{50, -3.55, 3000}}});
  expect_bolt_group(*r.groups[3], {110, 16, 18, 100, {kPrimary, b1, a2}, {{-50, -3.55, 3000}}});
}

// The second pair's member rising 5 over its length (more than the 1 allowed) fails the basic requirements: the
// first side's fittings, plates and bolts through its pair stay; nothing is bolted to the primary and the second
// pair is not fitted.
TEST_F(PlateCleat26, SecondSideFailingKeepsTheFirst) {
  const JointRun r = run_request(3, [](hostsim::Model* m) {
    m->part(kS2)->points[1].z += 5;
    m->twin_pairs().push_back(hostsim::TwinPair{kS2, kT2, false});
  });
  expect_clean(r);
  expect_result(r, 0);
  EXPECT_TRUE(r.showed(26251));
  expect_first_pair_fitted(r, 8.55);
  expect_first_pair_side_plates(r, 3.55, 0);
  EXPECT_EQ(r.parts.size(), 2u);
  ASSERT_EQ(r.groups.size(), 1u);
  EXPECT_EQ(r.groups[0]->parts, (std::vector<int>{r.parts[0]->id, kS1, kT1, r.parts[1]->id}));
  EXPECT_TRUE(r.after->part(kS2)->plane_cuts.empty());
  EXPECT_TRUE(r.after->part(kT2)->plane_cuts.empty());
}

// Joint 26 with top and bottom plates on a UB305*165*40 (its flanges' inner faces 303.4 / 2 - 10.2 = 141.5 from its
// axis) rising under the level pairs. At 9 degrees the legs' ends reach 137.5 - (141.5 / cos 9 - 55 tan 9) =
// 137.5 - (143.263 - 8.711) = 2.948 past the flange, their middles clear of it: the four plates are built as on a
// level primary and the check allows the legs' ends in the flanges by the slope. At 3 degrees the face stands
// 141.694 - 2.882 = 138.812 over the axis at the legs' low end, clear of 137.5: nothing of them in the flanges.
TEST_F(PlateCleat26, TopAndBottomPlatesOnARisingPrimary) {
  const auto top_and_bottom = [](double degrees) {
    return [degrees](hostsim::Model* m) {
      PrimaryRising(degrees, "UB305*165*40")(m);
      set_request_param(m, 0, 1);
    };
  };
  for (double degrees : {9.0, 3.0}) {
    SCOPED_TRACE(degrees);
    const JointRun built = run_sample_request("plate_cleat.json", 3, top_and_bottom(degrees), "--check");
    expect_clean(built);
    expect_result(built, 1);
    EXPECT_EQ(built.parts.size(), 4u);
    EXPECT_EQ(built.groups.size(), 10u);
    EXPECT_FALSE(built.showed(26251));
    EXPECT_EQ(built.out.find("allowed: a plate cleat's upright leg") != std::string::npos, degrees > 5) << built.out;
  }
}

// The second pair without a twin (5022 gone): nothing made at all, result 1.
TEST_F(PlateCleat26, SecondTwinMissingMakesNothing) {
  const JointRun r = run_request(3, [](hostsim::Model* m) { m->remove_object(kT2); });
  expect_clean(r);
  expect_result(r, 1);
  EXPECT_TRUE(r.parts.empty());
  EXPECT_TRUE(r.groups.empty());
  EXPECT_TRUE(r.after->part(kS1)->plane_cuts.empty());
  EXPECT_TRUE(r.saw("secondary 5021 has no twin")) << r.out;
}

}  // namespace
