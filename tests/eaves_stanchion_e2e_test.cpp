// The eaves stanchion joint (230000027) end to end: hostsim runs the sample models
// testdata/models/eaves_stanchion_*.json, and variants of them written here, in the real process, and the
// model after the run is compared with values worked out by hand.
//
// The geometry every expectation below comes from. Stanchion UC203*203*46 from (0, 0, 0) up to (0, 0, 6000),
// its depth along global y (flange faces at y = +-101.6, flange 11.0 thick). Eaves beams along global x at
// y = 164.6, z = 5900, upright: eaves beam 1's system has its origin at the beam's start, X = global x,
// Y = global z (up), Z = -global y, so a point (X, Y, Z) of it is global (X + x0, 164.6 - Z, 5900 + Y), x0 the
// beam's start. In that system the stanchion's origin, the joint's Fitting, lies at X = Fx = -x0, and the
// stanchion spans Z = 164.6 - 101.6 = 63 (its face toward the beams) to 266.2.
// QELM-RON-E23018 (type 27): box Y -115..115, Z -50..50, flanges open toward the stanchion; its web stands in by
// byte 48 (20) at Z -30..-28.2, the top flange (80) runs from it to Z 50, the bottom one (100) spans the box.
// QELM-RON-B20520 (type 16): box Y -102.5..102.5, Z -35..35, wall 2.0, second lip 20.
// Eaves cleats from testdata's EavesStanchion.dat: QELM-RON-HK4 (203 high, 80 wide) for 230 'B'/'W' 'N' (the
// type-27 beam's depth less 27: its top 25 under the beam's, so that its web row, 67.5 under its top, is the
// transfer's, 92.5 under the beam's top), QELM-RON-HK1 (120 high) for 205 'B' 'C'.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "hostlink/joint_records.h"
#include "hostsim/host_records.h"
#include "tests/e2e_joint_runs.h"
#include "tests/e2e_shafts.h"
#include "tests/support/expect_bolt_group.h"

namespace eaves_stanchion_e2e_test {

constexpr int kJoint = 230000027;
constexpr int kStanchion = 1001, kEaves1 = 1011, kEaves2 = 1012;
constexpr double kTol = 1e-6;

using e2e::expect_at;
using e2e::JointRun;
using e2e::Point;
using e2e::put;
using e2e::put_text;
using e2e::slurp;

// A bolt group as the joint should make it.
struct Group {
  const char* standard;
  double length;
  int kind;
  std::vector<int> parts;  // 0 stands for the eaves cleat
  std::vector<Point> bolts;
};

// The stanchion group below the cleat's top at global z top: start 30, rows -+35 turned "HI" (global x +-35),
// columns 0 and 100 down the plate, at the plate's face toward the cleat (y 111.6); length 2 x (11.0 + 20).
Group StanchionGroup(double top) {
  return {"8.8XOX", 62, 110, {kStanchion, 0},
          {{35, 111.6, top - 30}, {-35, 111.6, top - 30}, {35, 111.6, top - 130}, {-35, 111.6, top - 130}}};
}

class EavesStanchion : public e2e::JointRunTest {
 protected:
  EavesStanchion() : JointRunTest(kJoint) {}

  static void expect_part(const hostsim::Part& p, const char* profile, Point a, Point b, int in_plane, int rotation,
                          int depth) {
    e2e::expect_member(p, profile, "CLEAT", a, b, in_plane, rotation, depth);
  }

  // The groups the run made, in order; 16 mm bolts in 18 mm holes.
  static void expect_groups(const JointRun& r, int cleat, const std::vector<Group>& expected) {
    ASSERT_EQ(r.groups.size(), expected.size());
    for (size_t g = 0; g < expected.size(); ++g) {
      const Group& e = expected[g];
      SCOPED_TRACE("group " + std::to_string(g + 1));
      EXPECT_EQ(r.groups[g]->standard, e.standard);
      std::vector<int> parts = e.parts;
      for (int& id : parts) id = id ? id : cleat;
      std::vector<hostsim::Vec> bolts;
      for (const Point& p : e.bolts) bolts.emplace_back(p.x, p.y, p.z);
      qz_test::expect_bolt_group(*r.groups[g], {e.kind, 16.0, 18.0, e.length, parts, bolts});
    }
  }

  // One fitting on the beam: the vertical plane across it at global x.
  static void expect_fitting(const hostsim::Model& m, int beam, double x) {
    const hostsim::Part* p = m.part(beam);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->plane_cuts.size(), 1u) << beam;
    EXPECT_FALSE(p->plane_cuts[0].line_cut);
    for (const hostsim::Vec& q : p->plane_cuts[0].p) EXPECT_NEAR(q.x, x, kTol) << beam;
  }

  static double dim_e(const JointRun& r, int cleat) {
    const hostsim::AttrValue* v = r.after->attribute(cleat, "Dim_E");
    return v && v->kind == hostsim::AttrValue::Double ? v->d : -1;
  }
  static std::string purlin_prof(const JointRun& r, int cleat) { return r.text_attribute(cleat, "PurlinProf"); }
};

// The pair, bolted. Fx = 3000. Fittings at X = 2995 and 3005: global x -5 and +5. Type 27: the counter-form int is
// cleared, Temp 20, the cleat line from (2925, -115 + 2, -50 + 23) = global (-75, 191.6, 5787) to (75, ...),
// "LI", "VO", "VO": the cleat (203 high) spans Y -113..90, Z -27..53. Split case: column 1 at start offset 25
// (x -50) on beam 1, column 2 at 125 (x +50) on beam 2; vertical row 67.5 - 203 = -135.5 across the line turned
// "HI" (bolt at Y 22.5, 230 / 2 - 92.5, the transfer's web line: z 5922.5), flange row 37 turned "OB" (bolt at
// Z 10: y 154.6). The cut line at Y -113 pierces the stanchion first at its face Z 63; bolted: 53. Angle from
// (3000, 90, -27) to (3000, 90, 53): global (0, 191.6, 5990) to (0, 111.6, 5990). Plate from (3000, 90, 53) to
// (3000, -70, 53): global z 5990 down to 5830 at y 111.6.
// Stanchion group: start 30, rows +-35 turned "HI", columns 0 and 100 down the plate: x -+35 at z 5960 and 5860,
// length 2 x (11.0 + 20) = 62, structure unset (110). Dim_E: the cleat joined with angle and plate spans Z -27..63:
// 90 + 3.
TEST_F(EavesStanchion, PairBolted) {
  const JointRun r = run(sample("eaves_stanchion_pair.json"), "--picture '" + dir + "/pair.svg'");
  expect_clean(r);
  expect_result(r, 1);
  EXPECT_TRUE(r.saw("File Name = " + e2e::host_source_dir() + "\\testdata\\profdb\\\\cr\\EavesStanchion.dat\n"))
      << r.out;
  expect_fitting(*r.after, kEaves1, -5);
  expect_fitting(*r.after, kEaves2, 5);
  ASSERT_EQ(r.parts.size(), 3u);
  ASSERT_EQ(r.welds.size(), 0u);
  const hostsim::Part& cleat = *r.parts[0];
  expect_part(cleat, "QELM-RON-HK4", {-75, 191.6, 5787}, {75, 191.6, 5787}, 1, 0, 1);
  expect_part(*r.parts[1], "L100*75*8", {0, 191.6, 5990}, {0, 111.6, 5990}, 2, 2, 2);
  expect_part(*r.parts[2], "PL150*10", {0, 111.6, 5990}, {0, 111.6, 5830}, 0, 2, 1);
  // The angle's second numbering text is the %d text of 0x80000003, kept as the host reads it.
  EXPECT_EQ(r.parts[1]->part_prefix, "");
  EXPECT_EQ(r.parts[1]->part_start, -2147483645);
  // Angle and plate are joined to the cleat.
  ASSERT_EQ(cleat.unions.size(), 2u);
  EXPECT_EQ(cleat.unions[0].first, r.parts[1]->id);
  EXPECT_EQ(cleat.unions[1].first, r.parts[2]->id);
  expect_groups(r, cleat.id,
                {{"8.8XOX", 100, 110, {kEaves1, 0}, {{-50, 191.6, 5922.5}}},
                 {"8.8XOX", 100, 110, {kEaves1, 0}, {{-50, 154.6, 5787}}},
                 {"8.8XOX", 100, 110, {kEaves2, 0}, {{50, 191.6, 5922.5}}},
                 {"8.8XOX", 100, 110, {kEaves2, 0}, {{50, 154.6, 5787}}},
                 StanchionGroup(5990)});
  EXPECT_NEAR(dim_e(r, cleat.id), 93, kTol);
  EXPECT_EQ(purlin_prof(r, cleat.id), "QELM-RON-E23018");
  EXPECT_TRUE(r.joint_messages().empty());

  // The picture shows what the run made: the cleats and plate, and red bolts.
  const std::string svg = slurp(dir + "/pair.svg");
  for (const char* text : {"QELM-RON-HK4", "L100*75*8", "PL150*10", "stroke=\"#c00\""})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
}

// A counter-formed request on a type-27 beam is searched as not counter-formed: the table's 230 'B' 'C' row
// (QELM-RON-HL) is not taken, and the cleat sits where the type-27 rule puts it.
TEST_F(EavesStanchion, TypeTwentySevenClearsTheCounterForm) {
  auto m = load(sample("eaves_stanchion_pair.json"));
  edit_defaults(m.get(), [](hostsim::JointAttrSet* s) { put<int32_t>(&s->params, 4, 1); });
  const JointRun r = run(write(*m, "counter.json"));
  expect_clean(r);
  ASSERT_EQ(r.parts.size(), 3u);
  expect_part(*r.parts[0], "QELM-RON-HK4", {-75, 191.6, 5787}, {75, 191.6, 5787}, 1, 0, 1);
}

// Welded: no plate and no stanchion bolts. The face is not moved: the angle runs to Z 63 (global y 101.6). One weld
// from the stanchion to the cleat with weld 1's defaults; its direction +y of eaves beam 1's system is the one
// point hostsim keeps of the direction record: beam 1's origin + 1000 up. Dim_E: Z -27..63, 93.
TEST_F(EavesStanchion, PairWelded) {
  auto m = load(sample("eaves_stanchion_pair.json"));
  edit_defaults(m.get(), [](hostsim::JointAttrSet* s) { put<int32_t>(&s->params, 0, 0); });
  const std::string model = write(*m, "welded.json");
  JointRun r = run(model);
  expect_clean(r);
  expect_result(r, 1);
  ASSERT_EQ(r.parts.size(), 2u);
  expect_part(*r.parts[0], "QELM-RON-HK4", {-75, 191.6, 5787}, {75, 191.6, 5787}, 1, 0, 1);
  expect_part(*r.parts[1], "L100*75*8", {0, 191.6, 5990}, {0, 101.6, 5990}, 2, 2, 2);
  const int cleat = r.parts[0]->id;
  EXPECT_EQ(r.groups.size(), 4u);
  for (const hostsim::BoltGroup* g : r.groups) EXPECT_EQ(std::count(g->parts.begin(), g->parts.end(), kStanchion), 0);
  ASSERT_EQ(r.welds.size(), 1u);
  EXPECT_EQ(r.welds[0]->main_part, kStanchion);
  EXPECT_EQ(r.welds[0]->secondary_part, cleat);
  EXPECT_EQ(r.welds[0]->type, 10);
  EXPECT_EQ(r.welds[0]->size, 6.0);
  ASSERT_EQ(r.welds[0]->points.size(), 1u);
  expect_at(r.welds[0]->points[0], {-3000, 164.6, 6900}, "weld direction");
  EXPECT_NEAR(dim_e(r, cleat), 93, kTol);

  // Weld 1 of the joint's weld record replaces the defaults.
  edit_defaults(m.get(), [](hostsim::JointAttrSet* s) {
    put<int32_t>(&s->weld, 8, 4);     // type
    put<double>(&s->weld, 488, 8.0);  // size
  });
  r = run(write(*m, "welded_given.json"));
  expect_clean(r);
  ASSERT_EQ(r.welds.size(), 1u);
  EXPECT_EQ(r.welds[0]->type, 4);
  EXPECT_EQ(r.welds[0]->size, 8.0);
}

// One continuous beam over the stanchion: no fittings; the cleat line lies inside it, so each group has two bolts
// 100 apart (x -50 and +50) through the beam and the cleat.
TEST_F(EavesStanchion, SingleBeamInsideTheBeam) {
  const JointRun r = run(sample("eaves_stanchion_single.json"));
  expect_clean(r);
  expect_result(r, 1);
  EXPECT_TRUE(r.after->part(kEaves1)->plane_cuts.empty());
  ASSERT_EQ(r.parts.size(), 3u);
  const int cleat = r.parts[0]->id;
  expect_part(*r.parts[0], "QELM-RON-HK4", {-75, 191.6, 5787}, {75, 191.6, 5787}, 1, 0, 1);
  expect_groups(r, cleat,
                {{"8.8XOX", 100, 110, {kEaves1, 0}, {{-50, 191.6, 5922.5}, {50, 191.6, 5922.5}}},
                 {"8.8XOX", 100, 110, {kEaves1, 0}, {{-50, 154.6, 5787}, {50, 154.6, 5787}}},
                 StanchionGroup(5990)});
  EXPECT_NEAR(dim_e(r, cleat), 93, kTol);
}

// The type-27 eaves cleat bears on the web its bolts pass through. Its line lies at zmin + 23 of the eaves beam, 3 off
// the web's outer face (the web stands in by byte 48, 20, from the box's face at zmin), and at ymin + 2, 2 above the
// underside; "VO" "VO" stand its upright leg from there toward +Z and its lying leg up. So along each bolt across
// the web ("HI", global y) the air between web and leg is 23 - 20 - t, and along each flange bolt 2 - t: E23018
// (t 1.8) 1.2 and 0.2 (the web drawn at the box's face left 21.2 across); E17016 (t 1.6, box Z -45..45, its row
// 170 'B' 'N' gives QELM-RON-HK5) 1.4 and 0.4.
TEST_F(EavesStanchion, TheTypeTwentySevenCleatBearsOnTheWebItsBoltsPassThrough) {
  const struct {
    const char* profile;
    double across, flange;
  } cases[] = {{"QELM-RON-E23018", 1.2, 0.2}, {"QELM-RON-E17016", 1.4, 0.4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    auto m = load(sample("eaves_stanchion_single.json"));
    m->part(kEaves1)->profile = c.profile;
    const JointRun r = run(write(*m, "bears.json"));
    expect_clean(r);
    ASSERT_FALSE(r.parts.empty());
    const int cleat = r.parts[0]->id;
    int across = 0, flange = 0;
    for (const hostsim::BoltGroup* g : r.groups) {
      if (std::count(g->parts.begin(), g->parts.end(), kEaves1) == 0) continue;
      const bool is_across = std::fabs(g->axis.y) > std::fabs(g->axis.z);
      (is_across ? across : flange) += 1;
      for (double gap : e2e::ShaftGaps(*r.after, *g, kEaves1, cleat))
        EXPECT_NEAR(gap, is_across ? c.across : c.flange, kTol) << "group " << g->id;
    }
    EXPECT_EQ(across, 1);
    EXPECT_EQ(flange, 1);
  }
}

// One beam that starts where the cleat starts (x -75, so its X runs 0..3075 and Fx = 75): p1.x = xmin is not
// inside, so the split case runs. Column 1 goes through the cleat alone, as holes in the flange standard (the
// user's "4.6XOX" here, the vertical standard being the joint's); column 2 bolts beam and cleat.
TEST_F(EavesStanchion, SingleBeamStartingAtTheCleat) {
  auto m = load(sample("eaves_stanchion_single.json"));
  hostsim::Part* beam = m->part(kEaves1);
  beam->points[0].x = -75;
  hostsim::Request& q = m->requests()[0];
  q.records.params = hostsim::unset_joint_parameters();
  put_text(&q.records.params, 1684, "4.6XOX");
  const JointRun r = run(write(*m, "at_cleat.json"));
  expect_clean(r);
  expect_result(r, 1);
  ASSERT_EQ(r.parts.size(), 3u);
  const int cleat = r.parts[0]->id;
  expect_part(*r.parts[0], "QELM-RON-HK4", {-75, 191.6, 5787}, {75, 191.6, 5787}, 1, 0, 1);
  expect_groups(r, cleat,
                {{"4.6XOX", 100, 100000, {0}, {{-50, 191.6, 5922.5}}},
                 {"4.6XOX", 100, 100000, {0}, {{-50, 154.6, 5787}}},
                 {"8.8XOX", 100, 110, {kEaves1, 0}, {{50, 191.6, 5922.5}}},
                 {"4.6XOX", 100, 110, {kEaves1, 0}, {{50, 154.6, 5787}}},
                 StanchionGroup(5990)});
}

// The counter-formed C 205 pair. Not type 27: Temp 5, depth 205 <= 220, so the cleat line starts at
// (2925, -102.5 + 2.0 + 20, -35 + 3 + 5) = global (-75, 191.6, 5819.5); QELM-RON-HK1 (120 high) from the 205 'B' 'C'
// row. Vertical standard the user's "8.8CSK": vertical row 30 - 120 = -90 (bolt at Y 9.5: z 5909.5), flange row
// 57 - 5 = 52 (Z 25: y 139.6), both groups in "8.8CSK"; the stanchion bolts in the joint's. The face is again Z 63
// (53 bolted), the angle at Y -80.5 + 120 = 39.5 (z 5939.5), the plate down to z 5779.5, the stanchion bolts at
// z 5909.5 and 5809.5. Dim_E 93.
TEST_F(EavesStanchion, CounterFormedC205) {
  const JointRun r = run(sample("eaves_stanchion_c205.json"));
  expect_clean(r);
  expect_result(r, 1);
  expect_fitting(*r.after, kEaves1, -5);
  expect_fitting(*r.after, kEaves2, 5);
  ASSERT_EQ(r.parts.size(), 3u);
  const int cleat = r.parts[0]->id;
  expect_part(*r.parts[0], "QELM-RON-HK1", {-75, 191.6, 5819.5}, {75, 191.6, 5819.5}, 1, 0, 1);
  expect_part(*r.parts[1], "L100*75*8", {0, 191.6, 5939.5}, {0, 111.6, 5939.5}, 2, 2, 2);
  expect_part(*r.parts[2], "PL150*10", {0, 111.6, 5939.5}, {0, 111.6, 5779.5}, 0, 2, 1);
  expect_groups(r, cleat,
                {{"8.8CSK", 100, 110, {kEaves1, 0}, {{-50, 191.6, 5909.5}}},
                 {"8.8CSK", 100, 110, {kEaves1, 0}, {{-50, 139.6, 5819.5}}},
                 {"8.8CSK", 100, 110, {kEaves2, 0}, {{50, 191.6, 5909.5}}},
                 {"8.8CSK", 100, 110, {kEaves2, 0}, {{50, 139.6, 5819.5}}},
                 StanchionGroup(5939.5)});
  EXPECT_NEAR(dim_e(r, cleat), 93, kTol);
  EXPECT_EQ(purlin_prof(r, cleat), "QELM-RON-B20520");
}

// The joint run again after the stanchion moved 5 away from the beams (its face at Z 68, the plate to Z 68): the
// cleat keeps its id and its "Dim_E", which is updated to 95 + 3, not inserted again.
TEST_F(EavesStanchion, ASecondRunUpdatesDimE) {
  JointRun first = run(sample("eaves_stanchion_pair.json"));
  expect_clean(first);
  ASSERT_FALSE(first.parts.empty());
  const int cleat = first.parts[0]->id;
  auto m = load(dir + "/after.json");
  ASSERT_TRUE(m->move_object(kStanchion, hostsim::Vec(0, -5, 0)));
  m->requests()[0].rerun = true;
  const JointRun again = run(write(*m, "again.json"), "--transcript");
  expect_clean(again);
  expect_result(again, 1);
  EXPECT_TRUE(again.saw(", run again,")) << again.out;
  EXPECT_TRUE(again.saw("ucmd_update_attribute")) << "Dim_E is updated";
  EXPECT_EQ(again.after->joints().size(), 1u);
  ASSERT_EQ(again.parts.size(), 3u);
  EXPECT_EQ(again.parts[0]->id, cleat);
  EXPECT_EQ(again.after->parts().size(), first.after->parts().size());
  EXPECT_NEAR(dim_e(again, cleat), 98, kTol);
  EXPECT_EQ(purlin_prof(again, cleat), "QELM-RON-E23018");
}

// Which way an eaves beam is drawn does not decide the connection; the side its section opens toward does. The
// eaves cleat lies on the web inside the section and its angle reaches the stanchion through the open side (the
// section's +Z), so the joint asks that each beam open toward its stanchion.
// Request 1: the pair drawn from its other ends (X = -global x, Z = +global y): the webs (Z -30..-28.2, global
// y 134.6..136.4) face the stanchion's flange at y 101.6 and the cleat's angle would run through them to the far
// flange. Refused with 23353, the message of a beam turned about its axis, before anything is made.
// Request 2: the same drawing on the opposite eave: stanchion 1002 at global y 12000, the beams at y 11835.4 drawn
// toward -x, so Z = +global y points at the stanchion. It is the pair of PairBolted turned 180 degrees about the
// stanchion: a point (x, y, z) there lies at (-x, 12000 - y, z) here. Fittings at x +5 (1021) and -5 (1022); cleat
// (75, 11808.4, 5787) to (-75, ...); angle to the face less the plate, y 11888.4, at z 5990; the plate down to
// z 5830; the web bolts at z 5922.5, the flange bolts at y 11845.4; the stanchion bolts at x -+35 as the rows of PairBolted turned; Dim_E 93.
TEST_F(EavesStanchion, TheSideTheBeamOpensTowardDecidesNotTheWayItIsDrawn) {
  const std::string model = "eaves_stanchion_drawn_from_the_other_end.json";
  {
    SCOPED_TRACE("webs toward the stanchion");
    const JointRun r = run_sample_request(model, 1);
    expect_clean(r);
    expect_result(r, 0);
    EXPECT_TRUE(r.joint->created.empty());
    EXPECT_TRUE(r.after->part(kEaves1)->plane_cuts.empty());
    EXPECT_TRUE(r.after->part(kEaves2)->plane_cuts.empty());
    ASSERT_EQ(r.joint_messages().size(), 1u);
    EXPECT_TRUE(r.showed(23353)) << r.joint_messages()[0];
    EXPECT_EQ(r.joint->status, 2);
  }
  SCOPED_TRACE("opening toward the stanchion, on the opposite eave");
  constexpr int kPost = 1002, kBeam1 = 1021, kBeam2 = 1022;
  const JointRun r = run_sample_request(model, 2);
  expect_clean(r);
  expect_result(r, 1);
  expect_fitting(*r.after, kBeam1, 5);
  expect_fitting(*r.after, kBeam2, -5);
  ASSERT_EQ(r.parts.size(), 3u);
  const hostsim::Part& cleat = *r.parts[0];
  expect_part(cleat, "QELM-RON-HK4", {75, 11808.4, 5787}, {-75, 11808.4, 5787}, 1, 0, 1);
  expect_part(*r.parts[1], "L100*75*8", {0, 11808.4, 5990}, {0, 11888.4, 5990}, 2, 2, 2);
  expect_part(*r.parts[2], "PL150*10", {0, 11888.4, 5990}, {0, 11888.4, 5830}, 0, 2, 1);
  expect_groups(r, cleat.id,
                {{"8.8XOX", 100, 110, {kBeam1, 0}, {{50, 11808.4, 5922.5}}},
                 {"8.8XOX", 100, 110, {kBeam1, 0}, {{50, 11845.4, 5787}}},
                 {"8.8XOX", 100, 110, {kBeam2, 0}, {{-50, 11808.4, 5922.5}}},
                 {"8.8XOX", 100, 110, {kBeam2, 0}, {{-50, 11845.4, 5787}}},
                 {"8.8XOX",
                  62,
                  110,
                  {kPost, 0},
                  {{-35, 11888.4, 5960}, {35, 11888.4, 5960}, {-35, 11888.4, 5860}, {35, 11888.4, 5860}}}});
  EXPECT_NEAR(dim_e(r, cleat.id), 93, kTol);
  EXPECT_TRUE(r.joint_messages().empty());
}

// Refusals create nothing and leave their joint message in hostsim's log; modes 2 and 9 answer 0.
TEST_F(EavesStanchion, RefusalsCreateNothing) {
  struct Case {
    const char* what;
    std::function<void(hostsim::Model*)> change;
    const char* message;  // "" for none
  };
  // Without a secondary the joint's x runs up the stanchion: an up across it keeps the joint's system legal.
  auto secondaries = [](std::vector<int> ids) {
    return [ids](hostsim::Model* m) {
      m->requests()[0].secondaries = ids;
      m->requests()[0].up = hostsim::Vec(1000, 0, 0);
    };
  };
  auto profile = [](const char* name) {
    return [name](hostsim::Model* m) { m->part(kEaves2)->profile = name; };
  };
  const Case cases[] = {
      {"no eaves beam", secondaries({}), "joint_msg_23351"},
      {"three eaves beams",
       [](hostsim::Model* m) {
         hostsim::Part third = *m->part(kEaves2);  // a third beam beside the second, 500 higher
         third.id = 0;
         for (hostsim::Vec& point : third.points) point.z += 500;
         m->requests()[0].secondaries = {kEaves1, kEaves2, m->add_part(third)};
       },
       "joint_msg_23351"},
      {"a beam of another maker", profile("IPE200"), "joint_msg_30051"},
      {"a beam turned about its axis", [](hostsim::Model* m) { m->part(kEaves2)->pos.drot = 1.0; },
       "joint_msg_23353"},
      {"beam 2 drawn from its other end: its web toward the stanchion",
       [](hostsim::Model* m) {
         auto& points = m->part(kEaves2)->points;
         std::swap(points[0], points[1]);
       },
       "joint_msg_23353"},
      {"a beam sloping 0.1 degrees", [](hostsim::Model* m) { m->part(kEaves1)->points[0].z -= 5.236; },
       "joint_msg_23353"},
      {"no table row for the depth", [](hostsim::Model* m) {
         m->part(kEaves1)->profile = "QELM-RON-B17516";
         m->part(kEaves2)->profile = "QELM-RON-B17516";
       },
       "joint_msg_23352"},
      {"mode 2", [](hostsim::Model* m) { m->requests()[0].mode = 2; }, ""},
      {"mode 9", [](hostsim::Model* m) { m->requests()[0].mode = 9; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = load(sample("eaves_stanchion_pair.json"));
    c.change(m.get());
    const JointRun r = run(write(*m, "refused.json"));
    expect_clean(r);
    expect_result(r, 0);
    EXPECT_TRUE(r.joint->created.empty());
    EXPECT_TRUE(r.after->part(kEaves1)->plane_cuts.empty());
    const std::vector<std::string> messages = r.joint_messages();
    if (*c.message) {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
      EXPECT_EQ(r.joint->status, 2);
    } else {
      EXPECT_TRUE(messages.empty());
    }
  }
}

// A request naming one eaves beam twice never reaches the process: hostsim refuses it as a host's picking does
// (each part once), naming the part, and nothing is run or made. (The joint run's own refusal of a part given twice,
// which every joint passes through, is shown through the joint API in joint_run_e2e_test.cpp.)
TEST_F(EavesStanchion, ABeamGivenTwiceIsRefusedBeforeTheJoint) {
  auto m = load(sample("eaves_stanchion_pair.json"));
  m->requests()[0].secondaries = {kEaves1, kEaves2, kEaves1};
  const std::string model = write(*m, "twice.json");
  const int status = e2e::shell("cd '" + dir + "' && '" + e2e::hostsim_program() + "' --program '" + program +
                                "' --catalogue '" + src + "/testdata/hostsim/profiles.txt' --model '" + model +
                                "' >'" + dir + "/out.txt' 2>'" + dir + "/err.txt'");
  EXPECT_EQ(status, 2);
  EXPECT_NE(slurp(dir + "/err.txt").find("hostsim: request 1: secondary 1011: part 1011 is already a secondary (each "
                                         "part once)"),
            std::string::npos)
      << slurp(dir + "/err.txt");
  EXPECT_EQ(slurp(dir + "/out.txt").find("jcmd_run_standard_joint"), std::string::npos);
}

}  // namespace
