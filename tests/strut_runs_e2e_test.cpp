// The strut runs of a tiled roof end to end: hostsim runs the harness macro 98
// (CreateStrutRuns over its three inputs, tests/harness/ties_harness_entries.h)
// on testdata/models/tiled_roof.json, tiled_roof_drawn_either_way.json (the
// purlins drawn from either end) and tiled_roof_faulty_table.json, with the
// fixture TiledRoof.dat and Strut.dat, and the model after the run is compared
// with values worked out by hand.
//
// The roof: rafters IPE300 rising along (0, 0.8, 0.6) from x 0, 3000 and 8000;
// purlins along -x 1000 apart up the rafters, their y the roof's normal
// n = (0, -0.6, 0.8), their z u = (0, 0.8, 0.6) (web on the downslope side).
// Axes (global y, z): 1011 B14514 (266.5, 478), 1012 B17516 (1057.5, 1090), 1013
// B17516 (1857.5, 1690), 1014 B20520 (2648.5, 2302), 1015 B20520 (3448.5, 2902).
//
// Request 1, rafters 1001 and 1002 (3000 apart: n = 2), purlins from the eaves:
// one run at x 1500; strut i from purlin i + 1's axis to purlin i's. Codes with
// rod diagonals every 3500 from row 1 of the QELM-RON block: bay 1 first (V),
// bay 2 second (blank: other, R), bay 3 top (R), bay 4 a new group's first (V).
// Plates: 1011 (145) always, "LV" ending there alone: c = 0; 1012 (175) with
// "LV" starting and "LR" ending: c = 1; 1013 "LR" only, 1014 and 1015 (205)
// without a lone ending "LV": none.
// Request 2, rafters 1002 and 1003 (5000 apart: n = 3), purlins from the ridge,
// "boltgrade" 10.9:
// runs at x 3000 + 5000/3 and + 10000/3; row 2 gives run 0 V R R V and run 1
// R X R R. At 1015 (205) run 0's "LV" ends alone: "QELM-RON-XQKG1", 60 long, no
// holes. At 1011 the last bay's strut starts alone (c = 2): "LV" in run 0 and
// "LR" in run 1.
// A plate lies at the purlin's smallest z (centre C = axis - b/2 u, b the flange
// width), along n, from C + L/2 n to C - L/2 n (the rafters' origins lie below
// the purlins' axes); its holes at (along, across) lie at C + (along - L/2) n and
// global x = strut x + 100 - across.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "hostsim/profile_catalogue.h"
#include "hostsim/solid.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_programs.h"
#include "tests/e2e_sample_run.h"
#include "tests/harness/joints_harness_path.h"
#include "tests/support/expect_bolt_group.h"

namespace strut_runs_e2e_test {

constexpr int kMacro = 230000098;
constexpr double kTol = 1e-6;
const hostsim::Vec kN{0, -0.6, 0.8}, kU{0, 0.8, 0.6};

struct Axis {
  int id;
  double y, z, width;  // global y and z of the axis; flange width
};
const Axis kPurlins[] = {{1011, 266.5, 478, 62},
                         {1012, 1057.5, 1090, 65},
                         {1013, 1857.5, 1690, 65},
                         {1014, 2648.5, 2302, 70},
                         {1015, 3448.5, 2902, 70}};

hostsim::Vec AxisAt(const Axis& p, double x) {
  return {x, p.y, p.z};
}
hostsim::Vec PlateCentre(const Axis& p, double x) {
  return AxisAt(p, x) - kU * (p.width / 2);
}

struct Hole {
  double along, across;
  bool through;  // plate and purlin (110), else the plate alone (100000)
};

// What one macro request made, by kind.
struct Made {
  std::vector<const hostsim::Part*> struts, plates, rods, cleats;
  std::vector<const hostsim::BoltGroup*> groups;
};
Made MadeBy(const hostsim::Model& m, const hostsim::Joint& macro) {
  Made out;
  for (int id : macro.created) {
    if (const hostsim::Part* p = m.part(id)) {
      if (p->name == "STRUT") out.struts.push_back(p);
      if (p->name == "BACKING PLATE") out.plates.push_back(p);
      if (p->profile == "QELM-RON-DXLG") out.rods.push_back(p);
    }
    if (m.bolt_groups().count(id)) out.groups.push_back(&m.bolt_groups().at(id));
  }
  return out;
}
std::vector<const hostsim::BoltGroup*> GroupsOf(const Made& made, int firstPart) {
  std::vector<const hostsim::BoltGroup*> out;
  for (const hostsim::BoltGroup* g : made.groups)
    if (!g->parts.empty() && g->parts[0] == firstPart) out.push_back(g);
  return out;
}

void ExpectPlate(const Made& made, const hostsim::Part& plate, const char* profile, const Axis& purlin, double x,
                 double length, const std::vector<Hole>& holes) {
  SCOPED_TRACE(std::string(profile) + " on " + std::to_string(purlin.id));
  EXPECT_EQ(plate.profile, profile);
  EXPECT_EQ(plate.material, "S350");
  EXPECT_EQ(plate.assembly_prefix, "ST");
  EXPECT_EQ(plate.assembly_start, 5);
  EXPECT_EQ(plate.part_prefix, "WK");
  EXPECT_EQ(plate.pos.rotation, 2);  // "HI"
  EXPECT_EQ(plate.pos.depth, 2);     // "HI"
  const hostsim::Vec c = PlateCentre(purlin, x);
  ASSERT_EQ(plate.points.size(), 2u);
  EXPECT_LT(hostsim::norm(plate.points[0] - (c + kN * (length / 2))), kTol);
  EXPECT_LT(hostsim::norm(plate.points[1] - (c - kN * (length / 2))), kTol);
  const std::vector<const hostsim::BoltGroup*> groups = GroupsOf(made, plate.id);
  ASSERT_EQ(groups.size(), holes.size());
  for (size_t h = 0; h < holes.size(); ++h) {
    SCOPED_TRACE("hole " + std::to_string(h + 1));
    const Hole& e = holes[h];
    hostsim::Vec at = c + kN * (e.along - length / 2);
    at.x = x + 100 - e.across;
    const std::vector<int> parts = e.through ? std::vector<int>{plate.id, purlin.id} : std::vector<int>{plate.id};
    EXPECT_EQ(groups[h]->standard, "8.8XOX");
    qz_test::expect_bolt_group(*groups[h], {e.through ? 110 : 100000, 12.0, 14.0, 26.0, parts, {at}});
  }
}

// The strut_runs= values the harness printed, in order (its lines, not hostsim's quotes of them).
std::vector<std::string> Results(const std::string& out) {
  std::vector<std::string> found;
  const std::string key = "\nstrut_runs=";
  for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + 1))
    found.push_back(out.substr(at + key.size(), out.find('\n', at + 1) - at - key.size()));
  return found;
}

// The status hostsim showed for each request of the macro, in order ("done (0)", "failed (2)").
std::vector<std::string> Statuses(const std::string& out) {
  std::vector<std::string> found;
  const std::string answer = "\nmacro 230000098 (object ", key = "\n  status: ";
  for (size_t at = out.find(answer); at != std::string::npos; at = out.find(answer, at + 1)) {
    const size_t status = out.find(key, at) + key.size();
    found.push_back(out.substr(status, out.find('\n', status) - status));
  }
  return found;
}

// A sample run once for the whole suite, with its macro runs in the order they ran.
template <const char* kSample>
class KeptMacroSample : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sample_ = e2e::run_and_keep_sample(kSample, harness_program());
    for (const auto& kv : sample_->run.after->joints())
      if (kv.second.number == kMacro) macros_.push_back(&kv.second);
  }
  static void TearDownTestSuite() {
    macros_.clear();
    sample_.reset();
  }
  static inline std::unique_ptr<e2e::KeptSample> sample_;
  static inline std::vector<const hostsim::Joint*> macros_;
  const e2e::SampleRun* run_ = &sample_->run;
  const hostsim::Model& M() const { return *sample_->run.after; }
};

inline constexpr char kTiledRoof[] = "tiled_roof.json";
class StrutRuns : public KeptMacroSample<kTiledRoof> {};

TEST_F(StrutRuns, TheSampleRunsCleanAndTheSteepRunsMakeNothing) {
  EXPECT_EQ(run_->status, 0) << run_->out << run_->err;
  EXPECT_EQ(run_->err.find("not modelled"), std::string::npos) << run_->err;
  EXPECT_EQ(run_->out.find("not modelled"), std::string::npos);
  EXPECT_EQ(Results(run_->out), (std::vector<std::string>{"0", "0", "101805"})) << run_->out;
  ASSERT_EQ(macros_.size(), 4u);
  // 20 runs in 3000: XDiff 3000 / 21 - 120 = 22.86, YDiff 790: 88.3 degrees, above 75; nothing made.
  EXPECT_NE(run_->out.find("ERROR: Invalid Tie Angle\n"), std::string::npos);
  EXPECT_TRUE(macros_[2]->created.empty());
  // A refusal shows its message and fails, as the strut rows of the shipped macro do; a purlin listed twice is
  // refused before anything is made, its cause on standard error, as the shipped bay macros refuse it.
  EXPECT_EQ(Statuses(run_->out), (std::vector<std::string>{"done (0)", "done (0)", "failed (2)", "failed (2)"}))
      << run_->out;
  EXPECT_NE(run_->out.find("message 101805:"), std::string::npos) << run_->out;
  EXPECT_TRUE(macros_[3]->created.empty());
  EXPECT_NE(run_->out.find("macro 230000098: 1013 is picked twice, as purlin 3 and as purlin 4: nothing is made\n"),
            std::string::npos)
      << run_->out;
  EXPECT_NE(run_->out.find("message 101153:"), std::string::npos) << run_->out;
  // The picture holds the runs' parts.
  const std::string svg = sample_->pictures();
  EXPECT_NE(svg.find("QELM-RON-DXLG"), std::string::npos);
}

TEST_F(StrutRuns, OneRunAcrossTheNarrowBay) {
  ASSERT_EQ(macros_.size(), 4u);
  const hostsim::Model& m = *run_->after;
  const Made made = MadeBy(m, *macros_[0]);

  // The struts: from purlin i + 1's axis to purlin i's at x 1500, "UN", the tie attributes and numbering.
  const char* const profiles[] = {"QELM-RON-LV", "QELM-RON-LR", "QELM-RON-LR", "QELM-RON-LV"};
  ASSERT_EQ(made.struts.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE("strut " + std::to_string(i + 1));
    const hostsim::Part& s = *made.struts[i];
    EXPECT_EQ(s.profile, profiles[i]);
    EXPECT_EQ(s.material, "S350");
    EXPECT_EQ(s.pos.rotation, 3);
    EXPECT_EQ(s.assembly_prefix, "ST");
    EXPECT_EQ(s.assembly_start, 5);
    EXPECT_EQ(s.part_prefix, "S");
    EXPECT_EQ(s.part_start, 10);
    EXPECT_LT(hostsim::norm(s.points[0] - AxisAt(kPurlins[i + 1], 1500)), kTol);
    EXPECT_LT(hostsim::norm(s.points[1] - AxisAt(kPurlins[i], 1500)), kTol);
    const hostsim::AttrValue* prof = m.attribute(s.id, "PurlinProf");
    ASSERT_NE(prof, nullptr);
    EXPECT_EQ(prof->s, "QELM-RON-B14514");
    const hostsim::AttrValue* centre = m.attribute(s.id, "PurlinCentre");
    ASSERT_NE(centre, nullptr);
    EXPECT_NEAR(centre->d, 1000, 1e-9);
    // Both ends fitted by the sub-joints at their purlins.
    EXPECT_EQ(s.plane_cuts.size(), 2u);
  }
  const int s1 = made.struts[0]->id, s2 = made.struts[1]->id, s3 = made.struts[2]->id, s4 = made.struts[3]->id;

  // One sub-joint per purlin, created with two strut places and exploded at once: none stays in the model.
  std::vector<std::string> created;
  size_t exploded = 0;
  for (const std::string& line : m.messages()) {
    if (line.find("number 230000024") != std::string::npos) created.push_back(line.substr(line.find(" primary ")));
    exploded += line.rfind("explode joint ", 0) == 0;
  }
  const std::vector<std::string> sub = {" primary 1011 count 2", " primary 1012 count 2", " primary 1013 count 2",
                                        " primary 1014 count 2", " primary 1015 count 2"};
  ASSERT_GE(created.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(created.begin(), created.begin() + 5), sub);
  EXPECT_GE(exploded, 5u);
  for (const auto& kv : m.joints()) EXPECT_NE(kv.second.number, 230000024) << kv.first;

  // The backing plates: on 1011 "LV" c = 0, on 1012 "LV" c = 1 (L 173: L - 19 = 154).
  ASSERT_EQ(made.plates.size(), 2u);
  ExpectPlate(made, *made.plates[0], "QELM-RON-XQKG145", kPurlins[0], 1500, 143,
              {{19, 20, true},
               {19, 100, false},
               {19, 180, true},
               {71.5, 20, false},
               {71.5, 180, false},
               {124, 20, true},
               {124, 100, false},
               {124, 180, true}});
  ExpectPlate(
      made, *made.plates[1], "QELM-RON-XQKG175", kPurlins[1], 1500, 173,
      {{19, 20, true}, {19, 100, false}, {19, 180, true}, {154, 20, true}, {154, 100, false}, {154, 180, true}});
  const int plate1 = made.plates[0]->id, plate2 = made.plates[1]->id;

  // The sub-joints bolt through the plates: the lone "LV" ending at 1011 with the plate third; at 1012 the
  // ending "LR" with its "LV" partner and the plate, on the spots of the starting "LV"'s own three bolts, which it
  // does not make (its strut leans 0.9 degrees from the "LR"'s); at 1013 the starting "LR"'s two across it, the
  // ending "LR"'s two outer ones and its middle one through the partner's angle too; at 1014 (Hole "Y") the extra
  // bolt of the ending "LV". No "boltgrade": the sub-joints' standard is 8.8XOX.
  std::map<std::vector<int>, size_t> boltsByParts;
  for (const hostsim::BoltGroup* g : made.groups)
    if (g->diameter == 12 && g->length == 100) {
      EXPECT_EQ(g->standard, "8.8XOX");
      boltsByParts[g->parts] = g->positions.size();
    }
  const std::map<std::vector<int>, size_t> expected = {
      {{1011, s1, plate1}, 1}, {{1012, s2, s1, plate2}, 3}, {{1013, s2}, 2},     {{1013, s3}, 2},
      {{1013, s3, s2}, 1},     {{1014, s3}, 2},             {{1014, s4, s3}, 1},
  };
  EXPECT_EQ(boltsByParts, expected);

  // Rods where an "LR" strut meets a rafter (bays 2 and 3, toward each rafter); single M16 holes in the "LV"
  // struts, 80 toward each rafter from the run (global x 1420 and 1580).
  ASSERT_EQ(made.rods.size(), 4u);
  const int rodStrut[] = {s2, s2, s3, s3}, rodRafter[] = {1001, 1002, 1001, 1002};
  for (size_t r = 0; r < 4; ++r) {
    SCOPED_TRACE("rod " + std::to_string(r + 1));
    const hostsim::Part& rod = *made.rods[r];
    EXPECT_EQ(rod.pos.dx1, 25);
    EXPECT_EQ(rod.pos.dx2, -25);
    // Two 40 mm angle cleats joined to it.
    ASSERT_EQ(rod.unions.size(), 2u);
    for (const auto& u : rod.unions) {
      const hostsim::Part* cleat = m.part(u.first);
      ASSERT_NE(cleat, nullptr);
      EXPECT_EQ(cleat->profile, "L60*80*2.7");
      EXPECT_NEAR(hostsim::norm(cleat->points[1] - cleat->points[0]), 40, kTol);
    }
    const hostsim::AttrValue* prof = m.attribute(rod.id, "PurlinProf");
    ASSERT_NE(prof, nullptr);
    EXPECT_EQ(prof->s, "QELM-RON-B14514");
    // In the strut's system (x along it, y global +x, z = x cross y; t -1 toward rafter 1): the rod runs from
    // (xmax - 55, 80 t) to the rafter at (x, R.y - 40 t), R.y = -+1500: global x 1500 + 80 t and 1500 + 1460 t.
    // Its rafter end lies 30 along the strut's z above the rafter's top face under it (150 along n from the
    // rafter's axis); strut 3 leans 15 in 1000 (from the 205 purlin's axis to the 175's), so its z leans from n.
    const hostsim::Part& strut = *m.part(rodStrut[r]);
    const hostsim::Vec along =
        (strut.points[1] - strut.points[0]) * (1 / hostsim::norm(strut.points[1] - strut.points[0]));
    const hostsim::Vec strutZ = hostsim::cross(along, hostsim::Vec(1, 0, 0));
    const double t = rodRafter[r] == 1001 ? -1 : 1;
    ASSERT_EQ(rod.points.size(), 2u);
    EXPECT_NEAR(rod.points[0].x, 1500 + 80 * t, kTol);
    EXPECT_NEAR(rod.points[1].x, 1500 + 1460 * t, kTol);
    EXPECT_NEAR(hostsim::dot(rod.points[1], kN), 150 + 30 * hostsim::dot(strutZ, kN), kTol);
    if (rodStrut[r] == s2) {
      // Strut 2 lies square to its purlins, its z along n, its axis at n 237.5: the strut end 0.3 below it
      // (h + 30, h = -(60 / 2) - 0.3, the "LR" 60 wide); the rafter end 130 + 32.5 below purlin 1013's axis
      // (u 2500).
      EXPECT_NEAR(hostsim::dot(rod.points[0], kN), 237.2, kTol);
      EXPECT_NEAR(hostsim::dot(rod.points[1], kU), 2500 - 162.5, kTol);
      // The cleats' middles: at the strut 30.3 below its axis, on the 80 leg of the strut's end angle (laid 3
      // below the axis, its 60 leg centred: that leg's face 30.3 below), at the rafter on its top.
      const hostsim::Part &c1 = *m.part(rod.unions[0].first), &c2 = *m.part(rod.unions[1].first);
      EXPECT_NEAR(hostsim::dot((c1.points[0] + c1.points[1]) * 0.5, kN), 207.2, kTol);
      EXPECT_NEAR(hostsim::dot((c2.points[0] + c2.points[1]) * 0.5, kN), 150, kTol);
      EXPECT_NEAR((c2.points[0].x + c2.points[1].x) / 2, 1500 + 1460 * t, kTol);
    }
    // "Dim_L": the line's length with both ends moved to the rafter's top in the strut's system: across 1380,
    // along the strut the rod's own run.
    const hostsim::AttrValue* dimL = m.attribute(rod.id, "Dim_L");
    ASSERT_NE(dimL, nullptr);
    EXPECT_NEAR(dimL->d, std::hypot(1380.0, hostsim::dot(rod.points[1] - rod.points[0], along)), 1e-6);
    // One M16 bolt through rod and strut, one through rod and rafter.
    const std::vector<const hostsim::BoltGroup*> ends = GroupsOf(made, rod.id);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0]->parts, (std::vector<int>{rod.id, rodStrut[r]}));
    EXPECT_EQ(ends[1]->parts, (std::vector<int>{rod.id, rodRafter[r]}));
    for (const hostsim::BoltGroup* g : ends) {
      EXPECT_EQ(g->standard, "4.6XOX");
      EXPECT_EQ(g->diameter, 16);
      EXPECT_EQ(g->hole, 18);
      EXPECT_EQ(g->kind, 110);
      EXPECT_EQ(g->positions.size(), 1u);
    }
  }
  std::vector<std::pair<int, double>> holes;
  for (const hostsim::BoltGroup* g : made.groups)
    if (g->kind == 100000 && g->diameter == 16) {
      ASSERT_EQ(g->parts.size(), 1u);
      EXPECT_EQ(g->standard, "4.6XOX");
      holes.emplace_back(g->parts[0], g->positions.at(0).x);
    }
  const std::vector<std::pair<int, double>> expectedHoles = {{s1, 1420}, {s1, 1580}, {s4, 1420}, {s4, 1580}};
  ASSERT_EQ(holes.size(), expectedHoles.size());
  for (size_t h = 0; h < holes.size(); ++h) {
    EXPECT_EQ(holes[h].first, expectedHoles[h].first) << h;
    EXPECT_NEAR(holes[h].second, expectedHoles[h].second, kTol) << h;
  }
}

TEST_F(StrutRuns, TwoRunsAcrossTheWideBayFromTheRidgeDown) {
  ASSERT_EQ(macros_.size(), 4u);
  const hostsim::Model& m = *run_->after;
  const Made made = MadeBy(m, *macros_[1]);
  const double x0 = 3000 + 5000.0 / 3, x1 = 3000 + 10000.0 / 3;
  // Run 0 then run 1, each from the ridge: bay i from purlin i + 1 (down the list) to purlin i.
  const char* const profiles[] = {"QELM-RON-LV", "QELM-RON-LR", "QELM-RON-LR", "QELM-RON-LV",
                                  "QELM-RON-LR", "QELM-RON-XQ", "QELM-RON-LR", "QELM-RON-LR"};
  ASSERT_EQ(made.struts.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE("strut " + std::to_string(i + 1));
    const double x = i < 4 ? x0 : x1;
    const size_t bay = i % 4;  // purlins 1015 .. 1011 are kPurlins[4] .. [0]
    EXPECT_EQ(made.struts[i]->profile, profiles[i]);
    EXPECT_LT(hostsim::norm(made.struts[i]->points[0] - AxisAt(kPurlins[3 - bay], x)), 1e-6);
    EXPECT_LT(hostsim::norm(made.struts[i]->points[1] - AxisAt(kPurlins[4 - bay], x)), 1e-6);
    EXPECT_EQ(m.attribute(made.struts[i]->id, "PurlinProf")->s, "QELM-RON-B20520");
  }
  // Plates: 1015 run 0 (XQKG1, 60, no holes); 1011 run 0 "LV" c = 2 (without (71.5, 20)); 1011 run 1 "LR" c = 2.
  ASSERT_EQ(made.plates.size(), 3u);
  ExpectPlate(made, *made.plates[0], "QELM-RON-XQKG1", kPurlins[4], x0, 60, {});
  ExpectPlate(made, *made.plates[1], "QELM-RON-XQKG145", kPurlins[0], x0, 143,
              {{19, 20, true},
               {19, 100, false},
               {19, 180, true},
               {71.5, 180, false},
               {124, 20, true},
               {124, 100, false},
               {124, 180, true}});
  ExpectPlate(
      made, *made.plates[2], "QELM-RON-XQKG145", kPurlins[0], x1, 143,
      {{19, 20, true}, {19, 180, true}, {71.5, 20, false}, {71.5, 180, false}, {124, 20, true}, {124, 180, true}});

  // The sub-joints take "boltgrade" as their bolt standard. At 1015 (Hole "Y") run 0's lone ending "LV" has its
  // plate and only the extra bolt, through purlin, strut and the backing plate; at 1011 run 0's lone starting
  // "LV" gets no bolts, run 1's "LR" its two, through the backing plate it is fitted on too (they ran through it
  // undrilled).
  std::map<std::vector<int>, size_t> boltsByParts;
  for (const hostsim::BoltGroup* g : made.groups)
    if (g->diameter == 12 && g->length == 100) {
      EXPECT_EQ(g->standard, "10.9");
      boltsByParts[g->parts] = g->positions.size();
    }
  const int run0first = made.struts[0]->id, run0last = made.struts[3]->id, run1last = made.struts[7]->id;
  EXPECT_EQ(boltsByParts[(std::vector<int>{1015, run0first, made.plates[0]->id})], 1u);
  EXPECT_EQ(boltsByParts.count({1011, run0last}), 0u);
  EXPECT_EQ(boltsByParts[(std::vector<int>{1011, run1last, made.plates[2]->id})], 2u);
}

// The fitting of every strut at its lower purlin (each purlin's web on its downslope side, so a strut reaches its
// lower purlin from the open side, between the flanges), square to the strut itself, whichever strut the joint there
// lists first:
// - request 1, purlins from the eaves: the strut ends at its lower purlin and is pierced where its axis first meets
//   it, at the web's inner face: u = the axis's u (1011 500, 1012 1500, 1013 2500, 1014 3500) - b/2 + t = 470.4,
//   1469.1, 2469.1, 3467.
// - request 2, purlins from the ridge: the strut starts at its lower purlin. An "LR" or "XQ" is fitted at the
//   purlin's face on the web's back, its smallest z (u = axis - b/2), or at 1011 the backing plate's (6 further:
//   463), moved by the web's thickness t along the strut where a strut ends there from below (its partner: about
//   the web's inner face, 1469.1, 2469.1, 3467), at the joint's origin (where the strut's axis, from its far end,
//   meets the web's inner face) moved there along the purlin's z; an "LV" is pierced from its far end, through the
//   purlin where its axis meets the web's inner face, or at 1011 through the backing plate, whose face on the web's
//   back it meets at 469. At 1011 it runs through the web (and the "LR" through the plate), as the check allows by
//   rule.
TEST_F(StrutRuns, EachStrutIsFittedAtItsLowerPurlinWhereTheJointPutsIt) {
  ASSERT_EQ(macros_.size(), 4u);
  const hostsim::Model& m = *run_->after;
  const double wall[] = {1.4, 1.6, 1.6, 2.0};
  auto along = [](const hostsim::Part& strut, double u) {  // the strut's axis where it crosses u
    const hostsim::Vec a = strut.points[0], b = strut.points[1];
    return a + (b - a) * ((u - hostsim::dot(a, kU)) / hostsim::dot(b - a, kU));
  };
  auto away = [](const hostsim::Part& strut) {  // along the strut, up the slope
    const hostsim::Vec d = hostsim::unit(strut.points[1] - strut.points[0]);
    return hostsim::dot(d, kU) > 0 ? d : d * -1.0;
  };
  for (size_t r = 0; r < 2; ++r) {
    const Made made = MadeBy(m, *macros_[r]);
    ASSERT_EQ(made.struts.size(), r == 0 ? 4u : 8u);
    for (const hostsim::Part* strut : made.struts) {
      SCOPED_TRACE("request " + std::to_string(r + 1) + ", strut " + std::to_string(strut->id));
      ASSERT_EQ(strut->points.size(), 2u);
      const double u = std::min(hostsim::dot(strut->points[0], kU), hostsim::dot(strut->points[1], kU));
      const size_t lower = static_cast<size_t>(std::lround((u - 500) / 1000));
      ASSERT_LT(lower, std::size(wall));
      const double axisU = 500 + 1000.0 * lower, inner = axisU - kPurlins[lower].width / 2 + wall[lower];
      const hostsim::Vec x = away(*strut);
      hostsim::Vec through;
      if (r == 0) {
        through = along(*strut, inner);
      } else if (strut->profile == "QELM-RON-LV") {
        through = along(*strut, lower == 0 ? axisU - kPurlins[lower].width / 2 : inner);
      } else {
        const double back = axisU - kPurlins[lower].width / 2;
        through = lower == 0 ? along(*strut, inner) + kU * (back - 6.0 - inner)
                             : along(*strut, inner) + kU * (back - inner) + x * wall[lower];
      }
      const hostsim::PlaneCut* fit = nullptr;
      for (const hostsim::PlaneCut& c : strut->plane_cuts)
        if (std::fabs(hostsim::dot(c.p[0], kU) - axisU) < 100) fit = &c;
      ASSERT_NE(fit, nullptr);
      const hostsim::Vec normal = hostsim::unit(hostsim::cross(fit->p[1] - fit->p[0], fit->p[2] - fit->p[0]));
      EXPECT_NEAR(std::fabs(hostsim::dot(normal, x)), 1.0, 1e-9);
      EXPECT_NEAR(hostsim::dot(fit->p[0] - through, x), 0.0, 1e-6);
    }
  }
}

// testdata/models/tiled_roof_drawn_either_way.json: three 12 degree roofs of the purlins of tiled_roof.json (their
// axes 500 to 4500 along the slope u, n = 150 + d / 2 off the rafters' axes), each between rafters 3000 apart, run
// from the eaves up and then from the ridge down (requests 1-2, 3-4, 5-6): at x 0 the purlins drawn toward -x,
// their webs down the slope; at x 10000 the same purlins drawn from their other end and turned over ("UN"), the
// same sections; at x 20000 drawn from their other end with the same codes, so their webs face up the slope.
// Request 7: four runs on the first roof ("number" 3).
inline constexpr char kTiledRoofDrawnEitherWay[] = "tiled_roof_drawn_either_way.json";
class StrutRunsDrawnEitherWay : public KeptMacroSample<kTiledRoofDrawnEitherWay> {};

std::vector<hostsim::Vec> SortedCorners(const hostsim::Model& m, int id, hostsim::Vec shift) {
  std::vector<hostsim::Vec> out;
  for (const auto& piece : m.part_solid(id).pieces)
    for (const hostsim::Vec& v : hostsim::piece_vertices(piece)) out.push_back(v + shift);
  std::sort(out.begin(), out.end(), [](const hostsim::Vec& a, const hostsim::Vec& b) {
    const double r[2][3] = {{std::round(a.x * 1e4), std::round(a.y * 1e4), std::round(a.z * 1e4)},
                            {std::round(b.x * 1e4), std::round(b.y * 1e4), std::round(b.z * 1e4)}};
    return std::lexicographical_compare(r[0], r[0] + 3, r[1], r[1] + 3);
  });
  return out;
}

// Drawn from their other end and turned over, the purlins are the same sections, and the runs make the same
// connection 10000 along x: every part, in the order made, of the same profile and name with the same solid, and
// the bolt groups through the same parts (ids 100 on) with the same bolts, but for one hole of a backing plate.
TEST_F(StrutRunsDrawnEitherWay, PurlinsTurnedOverFromTheOtherEndGiveTheSameConnection) {
  EXPECT_EQ(sample_->run.status, 0) << sample_->run.out << sample_->run.err;
  ASSERT_EQ(macros_.size(), 7u);
  const hostsim::Vec shift{10000, 0, 0};
  for (size_t r = 0; r < 2; ++r) {
    SCOPED_TRACE("requests " + std::to_string(r + 1) + " and " + std::to_string(r + 3));
    std::vector<const hostsim::Part*> near, far;
    std::vector<const hostsim::BoltGroup*> nearBolts, farBolts;
    for (int id : macros_[r]->created) {
      if (const hostsim::Part* p = M().part(id)) near.push_back(p);
      if (M().bolt_groups().count(id)) nearBolts.push_back(&M().bolt_groups().at(id));
    }
    for (int id : macros_[r + 2]->created) {
      if (const hostsim::Part* p = M().part(id)) far.push_back(p);
      if (M().bolt_groups().count(id)) farBolts.push_back(&M().bolt_groups().at(id));
    }
    ASSERT_GT(near.size(), 20u);
    ASSERT_EQ(near.size(), far.size());
    for (size_t i = 0; i < near.size(); ++i) {
      SCOPED_TRACE(std::to_string(near[i]->id) + " and " + std::to_string(far[i]->id));
      EXPECT_EQ(near[i]->profile, far[i]->profile);
      EXPECT_EQ(near[i]->name, far[i]->name);
      const std::vector<hostsim::Vec> a = SortedCorners(M(), near[i]->id, shift),
                                      b = SortedCorners(M(), far[i]->id, {});
      ASSERT_EQ(a.size(), b.size());
      for (size_t k = 0; k < a.size(); ++k) EXPECT_LT(hostsim::norm(a[k] - b[k]), 1e-6);
    }
    // The backing plates' holes come in the other order (their pattern is the same turned half round), so the
    // groups are compared as one set: their parts and their bolts, rounded to 0.001.
    std::map<int, int> farOf;  // the far roof's part made in the same place
    for (size_t i = 0; i < near.size(); ++i) farOf[near[i]->id] = far[i]->id;
    auto key = [](std::vector<int> parts, std::vector<hostsim::Vec> at) {
      std::vector<std::tuple<long, long, long>> bolts;
      for (const hostsim::Vec& v : at)
        bolts.emplace_back(std::lround(v.x * 1e3), std::lround(v.y * 1e3), std::lround(v.z * 1e3));
      std::sort(bolts.begin(), bolts.end());
      return std::make_pair(parts, bolts);
    };
    std::multiset<decltype(key({}, {}))> a, b;
    for (const hostsim::BoltGroup* g : nearBolts) {
      std::vector<int> parts;
      for (int id : g->parts) parts.push_back(farOf.count(id) ? farOf[id] : id + 100);
      std::vector<hostsim::Vec> at = g->positions;
      for (hostsim::Vec& v : at) v = v + shift;
      a.insert(key(parts, at));
    }
    for (const hostsim::BoltGroup* g : farBolts) b.insert(key(g->parts, g->positions));
    EXPECT_EQ(nearBolts.size(), farBolts.size());
    std::vector<decltype(key({}, {}))> onlyNear, onlyFar;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyNear));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyFar));
    if (r == 0) {
      EXPECT_TRUE(onlyNear.empty() && onlyFar.empty());
      continue;
    }
    // Save one: the plate on 1011 of the "LV" starting there alone (side code 2) has one hole in the plate alone at
    // (L / 2, 180) of the purlin's own system, which runs the other way along the purlin when it is drawn from its
    // other end: 180 - 100 = 80 from the strut (x 1500) toward the purlin's x, so at x 1420 on the first roof and
    // 11580 on the second. The strut's own bolts are all the same.
    ASSERT_EQ(onlyNear.size(), 1u);
    ASSERT_EQ(onlyFar.size(), 1u);
    EXPECT_EQ(onlyNear[0].first, onlyFar[0].first);
    EXPECT_EQ(onlyNear[0].first.size(), 1u);
    ASSERT_EQ(onlyNear[0].second.size(), 1u);
    ASSERT_EQ(onlyFar[0].second.size(), 1u);
    EXPECT_EQ(std::get<0>(onlyNear[0].second[0]), 11420000);
    EXPECT_EQ(std::get<0>(onlyFar[0].second[0]), 11580000);
    EXPECT_EQ(std::get<1>(onlyNear[0].second[0]), std::get<1>(onlyFar[0].second[0]));
    EXPECT_EQ(std::get<2>(onlyNear[0].second[0]), std::get<2>(onlyFar[0].second[0]));
  }
}

// Drawn from their other end with the same codes, the purlins' webs face up the slope, on their +u side: the web's
// back at u = axis + b/2 (b 62, 65, 65, 70), the 145's backing plate (6 thick) on it. The fitting of every strut at
// its lower purlin, square to the strut itself, whichever strut the joint there lists first:
// - request 5, from the eaves up: the strut ends at its lower purlin, pierced where its axis first meets the
//   purlin, the web's back (the plate on 1211 is not pierced): the strut stands in that plate, as the check allows;
// - request 6, from the ridge down: the strut starts there, from the web's side: an "LR" or "XQ" fitted at the
//   purlin's face on the web's back (the plate's, 6 further, at 1211) at the joint's origin, where the strut's axis
//   from its far end meets the purlin, moved there along the purlin's z; an "LV" pierced from its far end where its
//   axis meets the purlin, or at 1211 the plate.
TEST_F(StrutRunsDrawnEitherWay, PurlinsFacingUpTheSlopeGetTheirStrutEndsOnTheWebsBack) {
  ASSERT_EQ(macros_.size(), 7u);
  const hostsim::Part& rafter = *M().part(1201);
  const hostsim::Vec u = hostsim::unit(rafter.points[1] - rafter.points[0]);
  const double width[] = {62, 65, 65, 70, 70};
  auto axisU = [&](size_t k) { return hostsim::dot(M().part(1211 + static_cast<int>(k))->points[0], u); };
  auto along = [&](const hostsim::Part& strut, double at) {
    const hostsim::Vec a = strut.points[0], b = strut.points[1];
    return a + (b - a) * ((at - hostsim::dot(a, u)) / hostsim::dot(b - a, u));
  };
  auto up = [&](const hostsim::Part& strut) {
    const hostsim::Vec d = hostsim::unit(strut.points[1] - strut.points[0]);
    return hostsim::dot(d, u) > 0 ? d : d * -1.0;
  };
  for (size_t r = 4; r < 6; ++r) {
    const Made made = MadeBy(M(), *macros_[r]);
    ASSERT_EQ(made.struts.size(), 4u);
    for (const hostsim::Part* strut : made.struts) {
      SCOPED_TRACE("request " + std::to_string(r + 1) + ", strut " + std::to_string(strut->id));
      const double low = std::min(hostsim::dot(strut->points[0], u), hostsim::dot(strut->points[1], u));
      size_t k = 0;
      while (k < 5 && std::fabs(axisU(k) - low) > 1) ++k;
      ASSERT_LT(k, 5u);
      const double back = axisU(k) + width[k] / 2, plate = k == 0 ? 6.0 : 0.0;
      const hostsim::Vec x = up(*strut);
      hostsim::Vec through;
      if (r == 4)
        through = along(*strut, back);
      else if (strut->profile == "QELM-RON-LV")
        through = along(*strut, back + plate);
      else
        through = along(*strut, back) + u * plate;
      const hostsim::PlaneCut* fit = nullptr;
      for (const hostsim::PlaneCut& c : strut->plane_cuts)
        if (std::fabs(hostsim::dot(c.p[0], u) - axisU(k)) < 100) fit = &c;
      ASSERT_NE(fit, nullptr);
      const hostsim::Vec normal = hostsim::unit(hostsim::cross(fit->p[1] - fit->p[0], fit->p[2] - fit->p[0]));
      EXPECT_NEAR(std::fabs(hostsim::dot(normal, x)), 1.0, 1e-9);
      EXPECT_NEAR(hostsim::dot(fit->p[0] - through, x), 0.0, 1e-6);
    }
  }
}

TEST(StrutRunsFaultyTable, AShortRunLineRefusesTheRunsAndMakesNothing) {
  TempDirForTests tmp;
  hostsim::ProfileCatalogue cat;
  std::string err;
  ASSERT_TRUE(cat.load(e2e::source_dir() + "/testdata/hostsim/profiles.txt", &err)) << err;
  const e2e::SampleRun r = e2e::run_sample(cat, tmp.path(), "tiled_roof_faulty_table.json", harness_program());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Results(r.out), (std::vector<std::string>{"100701"}));
  EXPECT_EQ(Statuses(r.out), std::vector<std::string>{"failed (2)"}) << r.out;
  EXPECT_NE(r.out.find("fewer run codes than bay number 3 asks for"), std::string::npos) << r.out;
  EXPECT_EQ(r.after->parts().size(), 4u);
  EXPECT_TRUE(r.after->bolt_groups().empty());
}

}  // namespace
