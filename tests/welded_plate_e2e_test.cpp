// The welded plate detail (230001001) end to end: hostsim runs the requests of testdata/models/welded_plate.json,
// and variants of them written here, in the real process; the model after the run is compared with values worked
// out by hand.
//
// The geometry every expectation below comes from. The members run along global x at z 3000 (their axis), upright
// ("OB": part y = global z, part z = -global y). The request's up is global z and the host's reference point the
// origin: the detail's origin is the foot of (0, 0, 0) on the member's axis, its x +x, its y +z, its z -y. The
// plate plane has x = the detail's z (-y), y = +z, z = -x, at the detail's origin (or the middle of a twin pair).
// A plate stands against the web at plate-plane x = +-h (h = tw / 2 + s), from under the first (upper) flange yA
// down by L (both unset: the width); widths from the web outward, thickness along x. Profiles: IPE300 h 300,
// b 150, tw 7.1, tf 10.7, r 15; PFC200*90 h 200, b 90, tw 7, tf 14, r 12 (web on part -z: global y 1038..1045);
// QELM-RON-B20520 h 205, b 70, t 2, byte 48 0 (web at global y 2033..2035, the twin's at 2035..2037);
// QELM-RON-B30025 h 300, b 88, t 2.5, byte 48 0 (web at global y 5041.5..5044, the twin's at 5044..5046.5). Flat bars of
// thickness 10 stocked in 50, 60, 80, 100, 120, 150 (testdata/profdb/FLTPROPS.inp).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hostsim/host_records.h"
#include "tests/e2e_joint_runs.h"

namespace welded_plate_e2e_test {

constexpr int kDetail = 230001001;
constexpr int kIpe = 4001, kChannel = 4002, kTwin = 4004, kWidePairMember = 4005, kWideTwin = 4006;
constexpr int kTopFlange = 4011, kWeb = 4012, kBottomFlange = 4013;
constexpr int kLI = 1, kRE = 2, kVO = 0, kUN = 3, kMI = 0, kHI = 2;
constexpr double kTol = 1e-6;

using e2e::JointRun;
using e2e::Point;
using e2e::put;

class WeldedPlate : public e2e::JointRunTest {
 protected:
  WeldedPlate() : JointRunTest(kDetail) {}

  JointRun run_request(size_t k, const std::function<void(hostsim::Model*)>& edit = nullptr) {
    return run_sample_request("welded_plate.json", k, edit);
  }
  template <typename T>
  static void set_param(hostsim::Model* m, size_t at, T value) {
    set_request_param(m, at, value);
  }

  static void expect_plate(const hostsim::Part& p, const char* profile, Point a, Point b, int in_plane, int rotation,
                           int depth) {
    e2e::expect_member(p, profile, "PLATE", a, b, in_plane, rotation, depth);
    EXPECT_EQ(p.material, "S235JR");  // the context's material is empty: the host's
    EXPECT_EQ(p.part_prefix, "F");    // "F\1" completed from an empty numbering text
  }
  // The plate's line cuts, each by its first two points.
  static void expect_cuts(const hostsim::Part& p, const std::vector<std::pair<Point, Point>>& cuts) {
    ASSERT_EQ(p.plane_cuts.size(), cuts.size()) << p.id;
    for (size_t i = 0; i < cuts.size(); ++i) {
      EXPECT_TRUE(p.plane_cuts[i].line_cut);
      e2e::expect_at(p.plane_cuts[i].p[0], cuts[i].first, "cut start");
      e2e::expect_at(p.plane_cuts[i].p[1], cuts[i].second, "cut end");
    }
  }
  // The welds of the run in order: main part and plate (by the run's part index).
  static void expect_welds(const JointRun& r, const std::vector<std::pair<int, size_t>>& welds) {
    ASSERT_EQ(r.welds.size(), welds.size());
    for (size_t i = 0; i < welds.size(); ++i) {
      EXPECT_EQ(r.welds[i]->main_part, welds[i].first) << i;
      EXPECT_EQ(r.welds[i]->secondary_part, r.parts.at(welds[i].second)->id) << i;
      EXPECT_EQ(r.welds[i]->type, 10) << i;
      EXPECT_NEAR(r.welds[i]->size, 6.0, kTol) << i;
    }
  }
};

// All unset on IPE300: 10 thick, (150 - 7.1) / 2 = 71.45 down to 70 wide ("PLT10*70": 70 is not stocked), 70
// long from under the top flange (z 3150 - 10.7 = 3139.3); snipe 15 / cos 0 = 15. Side 0 at plate-plane x 3.55
// (global y -3.55) "RE", side 1 at y 3.55 "LI". The snipe of side 0: A = (3.55 - 50, 3139.3 - 65) = (-46.45,
// 3074.3), B = A + (115, 115), cut from B to A: global (0, -68.55, 3189.3) to (0, 46.45, 3074.3); side 1 mirrored,
// cut from A to B. Each side: the web weld and the first flange's weld, to the member.
TEST_F(WeldedPlate, IpeAllUnset) {
  const JointRun r = run_request(1);
  expect_clean(r);
  expect_result(r, 1);
  ASSERT_EQ(r.parts.size(), 2u);
  expect_plate(*r.parts[0], "PLT10*70", {0, -3.55, 3069.3}, {0, -3.55, 3139.3}, kRE, kVO, kMI);
  expect_plate(*r.parts[1], "PLT10*70", {0, 3.55, 3069.3}, {0, 3.55, 3139.3}, kLI, kVO, kMI);
  expect_cuts(*r.parts[0], {{{0, -68.55, 3189.3}, {0, 46.45, 3074.3}}});
  expect_cuts(*r.parts[1], {{{0, -46.45, 3074.3}, {0, 68.55, 3189.3}}});
  expect_welds(r, {{kIpe, 0}, {kIpe, 0}, {kIpe, 1}, {kIpe, 1}});
  EXPECT_TRUE(r.joint_messages().empty());
}

// Shape 0 cuts each plate along its diagonal, after the snipe: side 0 T0 = P1 + (-35, -35) = (-31.45, 3034.3), T1 = P2
// + (105, 35) = (108.55, 3174.3) in the plate plane, cut from T0 to T1: the line through the web-side corner at the
// open end (3.55, 3069.3) and the outer corner at the flange (73.55, 3139.3). The first flange's weld stays (L > 0).
TEST_F(WeldedPlate, TriangularPlates) {
  const JointRun r = run_request(1, [](hostsim::Model* m) { set_param<int>(m, 0, 0); });
  expect_clean(r);
  ASSERT_EQ(r.parts.size(), 2u);
  expect_cuts(*r.parts[0], {{{0, -68.55, 3189.3}, {0, 46.45, 3074.3}}, {{0, 31.45, 3034.3}, {0, -108.55, 3174.3}}});
  expect_cuts(*r.parts[1], {{{0, -46.45, 3074.3}, {0, 68.55, 3189.3}}, {{0, 108.55, 3174.3}, {0, -31.45, 3034.3}}});
  expect_welds(r, {{kIpe, 0}, {kIpe, 0}, {kIpe, 1}, {kIpe, 1}});
}

// A triangular plate keeps the corner at the web and the flange it stands on, and loses the outer corner at its
// open end, whichever flange it stands on. Both sides, 70 wide and 70 long, so the diagonal runs 45 degrees: the
// plate's material is probed across its thickness (global x -5..5) 20 from the web and 20 from the flange (inside
// the snipe's 15, inside the triangle) and 60 from each (beyond the diagonal). Hanging from the first flange (L
// unset, 70): under 3139.3, the cut as in TriangularPlates. Standing on the second flange (L -70, over 2860.7 up
// to 2930.7): side 0 T1 = P1 + (105, -35) = (108.55, 2825.7), T0 = P2 + (-35, 35) = (-31.45, 2965.7) in the
// plate plane; its corner lies on the other side of that line than the first flange's, so side 0 cuts from T1 to
// T0 and side 1 from T0 to T1 (from T0 to T1 for side 0 would keep the outer triangle).
TEST_F(WeldedPlate, TriangularPlatesKeepTheCornerAtTheWebAndTheFlange) {
  const struct {
    const char* what;
    double L;       // 0: unset
    double flange;  // the z of the flange face the plates stand against
    double toward;  // +1 from that face up into the plate, -1 down
    std::pair<Point, Point> diagonal[2];
  } cases[] = {
      {"from the first flange", 0, 3139.3, -1,
       {{{0, 31.45, 3034.3}, {0, -108.55, 3174.3}}, {{0, 108.55, 3174.3}, {0, -31.45, 3034.3}}}},
      {"on the second flange", -70, 2860.7, 1,
       {{{0, -108.55, 2825.7}, {0, 31.45, 2965.7}}, {{0, -31.45, 2965.7}, {0, 108.55, 2825.7}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const JointRun r = run_request(1, [&](hostsim::Model* m) {
      set_param<int>(m, 0, 0);
      if (c.L != 0) set_param<double>(m, 584, c.L);
    });
    expect_clean(r);
    ASSERT_EQ(r.parts.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
      SCOPED_TRACE(k);
      const hostsim::Part& plate = *r.parts[k];
      ASSERT_EQ(plate.plane_cuts.size(), 2u);  // the snipe, then the diagonal
      e2e::expect_at(plate.plane_cuts[1].p[0], c.diagonal[k].first, "diagonal start");
      e2e::expect_at(plate.plane_cuts[1].p[1], c.diagonal[k].second, "diagonal end");
      const double y = k == 0 ? -1 : 1;  // global y runs outward from the web on side 1, inward on side 0
      const double near_z = c.flange + c.toward * 20, far_z = c.flange + c.toward * 60;
      e2e::expect_pierced(*r.after, plate.id, {-50, 23.55 * y, near_z}, {50, 23.55 * y, near_z},
                          {{-5, 23.55 * y, near_z}, {5, 23.55 * y, near_z}});
      e2e::expect_pierced(*r.after, plate.id, {-50, 63.55 * y, far_z}, {50, 63.55 * y, far_z}, {});
    }
  }
}

// The channel rule: one width 90 - 7 = 83, down to 80 ("FLT10*80", stocked). u = -(90 - 7) / 2 = -41.5 (the web's
// middle, plate-plane x = -(1041.5 - 1000)); the line there runs inside the web: 2 points, u stays. Side 0 at
// 3.5 - 41.5 = -38 (y 1038, inside the channel), under the flange 3100 - 14 = 3086, snipe 12 up to 15. Side 1's
// search line at -8.5 - 41.5 = -50 (y 1050) misses the channel; the second attempt at -33 finds the flanges: its
// plate stands at -45 (y 1045, the back of the web), with no snipe and only the web weld.
TEST_F(WeldedPlate, ChannelWidthRule) {
  const JointRun r = run_request(2);
  expect_clean(r);
  ASSERT_EQ(r.parts.size(), 2u);
  expect_plate(*r.parts[0], "FLT10*80", {0, 1038, 3006}, {0, 1038, 3086}, kRE, kVO, kMI);
  expect_plate(*r.parts[1], "FLT10*80", {0, 1045, 3006}, {0, 1045, 3086}, kLI, kVO, kMI);
  EXPECT_EQ(r.parts[0]->plane_cuts.size(), 1u);
  EXPECT_TRUE(r.parts[1]->plane_cuts.empty());
  expect_welds(r, {{kChannel, 0}, {kChannel, 0}, {kChannel, 1}});
}

// The twin pair of QELM-RON-B30025 (h 300, b 88, t 2.5), 88 - 2 x 2.5 = 83 wide inside, so the 80 leg fits. The
// member's web at global y 5041.5..5044, the twin's (drawn from +x, at y 5088) at 5044..5046.5: the plate plane
// at their middle (global y 5044, plate-plane x = 5044 - y); the webs measured about it give 5, h = 2.5; width 88
// - 2.5 = 85.5 down to 80, so the angles 80 long under the flanges (3150 - 2.5 = 3147.5): side 0 at y 5041.5 ("RE")
// against the member's web, side 1 at 5046.5 ("LI") against the twin's. Snipe 0 / cos 0 up to 15: side 0's A =
// (2.5 - 50, 3147.5 - 65) = (-47.5, 3082.5), B = A + (115, 115) = (67.5, 3197.5), cut from B to A: global (0,
// 4976.5, 3197.5) to (0, 5091.5, 3082.5); side 1's A = (47.5, 3082.5), B = (-67.5, 3197.5), cut from A to B:
// (0, 4996.5, 3082.5) to (0, 5111.5, 3197.5). Each welded to the member it stands in (web and first flange).
TEST_F(WeldedPlate, TwinPairWideEnoughForTheAngle) {
  const JointRun r = run_request(7);
  expect_clean(r);
  expect_result(r, 1);
  ASSERT_EQ(r.parts.size(), 2u);
  e2e::expect_member(*r.parts[0], "QELM-RON-HK3", "PLATE", {0, 5041.5, 3067.5}, {0, 5041.5, 3147.5}, kRE, kUN, kHI);
  e2e::expect_member(*r.parts[1], "QELM-RON-HK3", "PLATE", {0, 5046.5, 3067.5}, {0, 5046.5, 3147.5}, kLI, kUN, kHI);
  expect_cuts(*r.parts[0], {{{0, 4976.5, 3197.5}, {0, 5091.5, 3082.5}}});
  expect_cuts(*r.parts[1], {{{0, 4996.5, 3082.5}, {0, 5111.5, 3197.5}}});
  expect_welds(r, {{kWidePairMember, 0}, {kWidePairMember, 0}, {kWideTwin, 1}, {kWideTwin, 1}});
  EXPECT_TRUE(r.joint_messages().empty());
}

// t1 = 0.2 with t0 = 12: only side 0, "FLT12*..." is not stocked for 12 at 70: "PLT12*70".
TEST_F(WeldedPlate, ThinSideGetsNoPlate) {
  const JointRun r = run_request(1, [](hostsim::Model* m) {
    set_param<double>(m, 392, 12.0);
    set_param<double>(m, 400, 0.2);
  });
  expect_clean(r);
  ASSERT_EQ(r.parts.size(), 1u);
  expect_plate(*r.parts[0], "PLT12*70", {0, -3.55, 3069.3}, {0, -3.55, 3139.3}, kRE, kVO, kMI);
  expect_welds(r, {{kIpe, 0}, {kIpe, 0}});
}

// Negative L (-50, side 1 takes it): the plates stand on the bottom flange (over it at 2850 + 10.7 = 2860.7), up to
// 2910.7; only the second flange's weld joins a flange. Rectangular with L = -290 (more than H = 278.6): both
// flange welds; both flanges sniped (|L| > H - c).
TEST_F(WeldedPlate, NegativeLength) {
  {
    const JointRun r = run_request(1, [](hostsim::Model* m) { set_param<double>(m, 584, -50.0); });
    expect_clean(r);
    ASSERT_EQ(r.parts.size(), 2u);
    expect_plate(*r.parts[0], "PLT10*70", {0, -3.55, 2860.7}, {0, -3.55, 2910.7}, kRE, kVO, kMI);
    expect_welds(r, {{kIpe, 0}, {kIpe, 0}, {kIpe, 1}, {kIpe, 1}});
    EXPECT_EQ(r.parts[0]->plane_cuts.size(), 1u);
  }
  {
    const JointRun r = run_request(1, [](hostsim::Model* m) {
      set_param<double>(m, 584, -290.0);
      set_param<int>(m, 0, 1);
    });
    expect_clean(r);
    ASSERT_EQ(r.parts.size(), 2u);
    expect_welds(r, {{kIpe, 0}, {kIpe, 0}, {kIpe, 0}, {kIpe, 1}, {kIpe, 1}, {kIpe, 1}});
    EXPECT_EQ(r.parts[0]->plane_cuts.size(), 2u);
  }
}

// The girder of three plates in one assembly (PL200*15 flanges at z 3135..3150 and 2850..2865, the web PL270*10
// between them on y 3995..4005, its y toward the bottom flange), the detail on the bottom flange 4013 at y 4000:
// the girder reads as an I-section 15 + 270 + 15 = 300 deep, b 200, tw 10, snipe basis 0 (15). Its origin on the
// bottom flange's axis (z 2857.5); width (200 - 10) / 2 = 95 down to 90 ("PLT10*90": not stocked), 90 long from
// under the top flange (z 3135) down to 3045, at the web's faces (y 3995 "RE", 4005 "LI"). The search line meets the
// top flange, then the bottom one (in the web's system it starts below, so the other flange comes first). Snipe of
// side 0: A = (5 - 50, 277.5 - 65) in the plate plane = (y 4045, z 3070), B = A + (115, 115) = (y 3930, z 3185),
// cut from B to A; side 1 mirrored, from A to B. Welds: the web plate and the first flange's plate, the top one.
TEST_F(WeldedPlate, GirderOfThreePlates) {
  const JointRun r = run_request(4);
  expect_clean(r);
  expect_result(r, 1);
  ASSERT_EQ(r.parts.size(), 2u);
  expect_plate(*r.parts[0], "PLT10*90", {0, 3995, 3045}, {0, 3995, 3135}, kRE, kVO, kMI);
  expect_plate(*r.parts[1], "PLT10*90", {0, 4005, 3045}, {0, 4005, 3135}, kLI, kVO, kMI);
  expect_cuts(*r.parts[0], {{{0, 3930, 3185}, {0, 4045, 3070}}});
  expect_cuts(*r.parts[1], {{{0, 3955, 3070}, {0, 4070, 3185}}});
  expect_welds(r, {{kWeb, 0}, {kTopFlange, 0}, {kWeb, 1}, {kTopFlange, 1}});
  EXPECT_TRUE(r.joint_messages().empty());
}

// A detail request in mode 0 goes to the second detail run, which only says so: nothing made.
TEST_F(WeldedPlate, ModeZeroOnlyPrints) {
  const JointRun r = run_request(1, [](hostsim::Model* m) { m->requests()[0].mode = 0; });
  expect_clean(r);
  EXPECT_TRUE(r.saw("qz_detail2 not done yet !!!!!!!!!!!")) << r.out;
  EXPECT_TRUE(r.parts.empty());
  EXPECT_TRUE(r.welds.empty());
}

// Refusals create nothing: a member the detail does not take (an angle), one rolled about its axis (its y across
// the detail's z), one that runs nearly along the detail's y. And a lipped C too narrow for the fixed angle: the
// twin pair of QELM-RON-B20520 (b 70, t 2.0), request 3: a lipped C takes "QELM-RON-HK3" (150 x 80), its 80 leg
// square to the web between the flanges, but each C is only 70 - 2 x 2.0 - 0 = 66 wide inside from its web to its
// lip, so the leg would stand 14 past the lip's inner face, through both lips: the unsupported-member message
// (12), before anything is made. A single C of the same section likewise (its side 0 angle would stand inside it).
// Message 12 names a type the detail does not take: for the narrow C the process names the cause on standard error
// first.
TEST_F(WeldedPlate, Refusals) {
  const char* const kNarrow = "detail 230001001: the lipped C 4003 (QELM-RON-B20520) is 66 mm wide inside its lips, "
                              "too narrow for the 80 mm leg of the angle QELM-RON-HK3: nothing is made\n";
  const struct {
    const char* what;
    size_t request;
    std::function<void(hostsim::Model*)> edit;
    const char* message;
    const char* cause = nullptr;  // on standard error
  } cases[] = {
      {"angle", 1, [](hostsim::Model* m) { m->part(kIpe)->profile = "BLL100*50*10"; }, "joint_msg_12"},
      {"rolled", 1, [](hostsim::Model* m) { m->part(kIpe)->pos.rotation = 2; }, "joint_msg_14"},
      {"narrow C pair", 3, nullptr, "joint_msg_12", kNarrow},
      // The twin moved 2000 up, out of the pair.
      {"narrow single C", 3,
       [](hostsim::Model* m) {
         m->part(kTwin)->points = {hostsim::Vec(1000, 2070, 5000), hostsim::Vec(-1000, 2070, 5000)};
         m->part_changed(kTwin);
       },
       "joint_msg_12", kNarrow},
      // A plate named "FLANGE" with no girder's web and other flange in its assembly.
      {"lone plate", 1,
       [](hostsim::Model* m) {
         m->part(kIpe)->profile = "PL200*15";
         m->part(kIpe)->name = "FLANGE";
       },
       "joint_msg_12"},
      // The girder's other flange named a web: two webs in the assembly and no other flange, no girder.
      {"two webs", 1,
       [](hostsim::Model* m) {
         m->part(kTopFlange)->name = "WEB";
         m->requests()[0].primary = kBottomFlange;
       },
       "joint_msg_12"},
      // Rising 6000 over 10 in x: the detail's x is the axis made square to up, so the member spans 10 along it.
      {"steep", 1,
       [](hostsim::Model* m) {
         m->part(kIpe)->points = {hostsim::Vec(0, 0, 0), hostsim::Vec(10, 0, 6000)};
       },
       "joint_msg_13"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const JointRun r = run_request(c.request, c.edit);
    EXPECT_EQ(r.status, 0) << r.err;
    expect_result(r, 0);
    EXPECT_TRUE(r.parts.empty());
    EXPECT_TRUE(r.welds.empty());
    ASSERT_EQ(r.joint_messages().size(), 1u);
    EXPECT_NE(r.joint_messages()[0].find(c.message), std::string::npos) << r.joint_messages()[0];
    if (c.cause)
      EXPECT_NE(r.out.find(std::string("--- process errors ---\n") + c.cause), std::string::npos) << r.out;
    else
      EXPECT_EQ(r.out.find("--- process errors ---"), std::string::npos) << r.out;
  }
}

}  // namespace
