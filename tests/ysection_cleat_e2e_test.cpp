// The Y-section cleat macro (230000011) end to end: hostsim runs the requests of testdata/models/ysection.json,
// and variants of them written here, in the real process; the model after the run is compared with values worked
// out by hand.
//
// The geometry every expectation below comes from. The Y-section QELM-RON-Y140/150 7001 (d 140, b 150, t 3)
// stands on x 0, y 0 from z 0 to 3000 (a vertical member: part x = +z, y = +x, z = +y; its web on part -z: global
// y -75..-72). The macro's plane P is its system moved to (xp, -d / 2, -b / 2): origin (-70, -75, xp), P x = +z,
// P y = +x, P z = +y; xp the picked point's height (500, 1500, 2500 for the three points). Beside it stand three
// UC203*203*46 column pieces (depth 203.2 along x, flanges 203.6 wide along y, tf 11), each over one third of the
// height, their flange face toward the Y-section at x = -70 + y1 for y1 = 129, 300 and 460, their flanges over y
// -277.8..-74.2. The line along P y meets the face at y1, so Lc = y1 - 3 and the cleat runs along the web's outer
// face from P (0, y1, 0) to (0, 3, 0): global x from -70 + y1 to -67, y -75. Cleats QELM-RON-WL120 (K, R, KR):
// angles 120 x 60 (byte 24), 6 thick; the user cleat L100*75*8: 8 thick. The tab (testdata/ysection_profdb/cr/
// Cleat.dat, both bolted cleats): outline (-60, 0), (60, 0), (60, -54), (-60, -54) in P moved to (0, y1, -6) and
// turned (x along P x, y along P z), 6 thick toward the Y-section: the angle's end between its legs; column bolt 30 along -P z from there (P z -36: global y -111),
// diameter 12, tolerance 2. Bolts into the Y-section: at P z -tc, 20 and 100 along P y (global x -50 and 30),
// length 3 + tc + 100.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/host_records.h"
#include "tests/e2e_joint_runs.h"
#include "tests/support/expect_bolt_group.h"

namespace ysection_cleat_e2e_test {

constexpr int kMacro = 230000011;
constexpr int kYSection = 7001, kColumn129 = 7011, kColumn300 = 7012, kColumn460 = 7013;
constexpr int kYSection2 = 7002, kColumn107 = 7014;
constexpr int kMI = 0, kHI = 2, kVO = 1;
constexpr double kTol = 1e-6;

using e2e::JointRun;
using e2e::Point;
using hostsim::AttrValue;
using hostsim::Vec;
using qz_test::expect_bolt_group;

class YSectionCleat : public e2e::JointRunTest {
 protected:
  YSectionCleat() : JointRunTest(kMacro) {}

  JointRun run_request(size_t k, const std::function<void(hostsim::Model*)>& edit = nullptr) {
    return run_sample_request("ysection.json", k, edit);
  }
  static void set_attribute(hostsim::Model* m, const char* name, AttrValue v) { m->requests()[0].attributes[name] = v; }
  static void expect_refused(const JointRun& r, const char* printed, int message) {
    expect_clean(r);
    expect_result(r, 0);
    if (printed) {
      EXPECT_TRUE(r.saw(printed)) << r.out;
    }
    EXPECT_TRUE(r.showed(message)) << message;
    EXPECT_TRUE(r.parts.empty());
    EXPECT_TRUE(r.groups.empty());
    EXPECT_TRUE(r.welds.empty());
  }
  // The cleat's part attributes and "PurlinProf".
  static void expect_cleat(const JointRun& r, const hostsim::Part& p, const char* profile, const char* second) {
    EXPECT_EQ(p.profile, profile);
    EXPECT_EQ(p.name, "Cleat");
    EXPECT_EQ(p.material, "S450");
    EXPECT_EQ(p.assembly_prefix, "Cleat");
    EXPECT_EQ(p.part_prefix, second);
    EXPECT_EQ(r.text_attribute(p.id, "PurlinProf"), "QELM-RON-Y140/150");
  }
  // A standard cleat along the web face from x -70 + y1 to -67 at height z, its end cut at the -67 end from
  // the web face to 20 along P y at its outer edge (P z -60); y the Y-section's global y.
  static void expect_standard_cleat(const JointRun& r, const hostsim::Part& p, const char* profile, const char* second,
                                    double y1, double z, double y = 0) {
    expect_cleat(r, p, profile, second);
    e2e::expect_member(p, profile, "Cleat", {-70 + y1, y - 75, z}, {-67, y - 75, z}, kMI, kHI, kHI);
    ASSERT_EQ(p.plane_cuts.size(), 1u);
    EXPECT_TRUE(p.plane_cuts[0].line_cut);
    e2e::expect_at(p.plane_cuts[0].p[0], {-67, y - 75, z}, "end cut A");
    e2e::expect_at(p.plane_cuts[0].p[1], {-47, y - 135, z}, "end cut B");
  }
  // The tab on the column face at x = -70 + y1, joined to the cleat.
  static void expect_tab(const hostsim::Part& tab, const hostsim::Part& cleat, double y1, double z) {
    EXPECT_EQ(tab.form, hostsim::PartForm::ContourPlate);
    EXPECT_EQ(tab.profile, "PL6");
    EXPECT_EQ(tab.pos.depth, kVO);
    const double x = -70 + y1;
    const std::vector<Point> outline = {{x, -81, z - 60}, {x, -81, z + 60}, {x, -135, z + 60}, {x, -135, z - 60}};
    ASSERT_EQ(tab.points.size(), outline.size());
    for (size_t i = 0; i < outline.size(); ++i) e2e::expect_at(tab.points[i], outline[i], "tab");
    ASSERT_EQ(cleat.unions.size(), 1u);
    EXPECT_EQ(cleat.unions[0].first, tab.id);
  }
  // The bolted cleat's solid, the tab joined: the angle's 120 leg flat on the web (y -75..-81, z - 60..z + 60),
  // its 60 leg out from the web at the top (the heel on the centred line's -y side, which "HI" turns up: z + 54..
  // z + 60); the tab 6 thick at the column face closing the angle's end between the legs, the column bolt (y -111)
  // through it.
  static void expect_bolted_cleat_solid(const JointRun& r, int cleat, double y1, double z) {
    const double x = (-70 + y1 - 67) / 2, tab = -70 + y1 - 3;
    e2e::expect_pierced(*r.after, cleat, {x, 0, z}, {x, -300, z}, {{x, -75, z}, {x, -81, z}});
    e2e::expect_pierced(*r.after, cleat, {x, -78, z - 100}, {x, -78, z + 100}, {{x, -78, z - 60}, {x, -78, z + 60}});
    e2e::expect_pierced(*r.after, cleat, {x, -100, z - 100}, {x, -100, z + 100},
                        {{x, -100, z + 54}, {x, -100, z + 60}});
    e2e::expect_pierced(*r.after, cleat, {tab, 0, z}, {tab, -300, z}, {{tab, -75, z}, {tab, -135, z}});
    e2e::expect_pierced(*r.after, cleat, {tab, -111, z - 100}, {tab, -111, z + 100},
                        {{tab, -111, z - 60}, {tab, -111, z + 60}});
  }
};

// y1 = 129, bolted: Lc = 126, "QELM-RON-WL120K" ("WL120K\1") with its tab, the column bolt through the tab 6
// short of the face (x 53), and the two bolts into the Y-section (diameter 12 for "BoltSize" 0).
TEST_F(YSectionCleat, BoltedShortCleatWithItsTab) {
  const JointRun r = run_request(1);
  expect_clean(r);
  expect_result(r, 1);
  ASSERT_EQ(r.parts.size(), 2u);
  expect_standard_cleat(r, *r.parts[0], "QELM-RON-WL120K", "WL120K", 129, 500);
  expect_tab(*r.parts[1], *r.parts[0], 129, 500);
  const int cleat = r.parts[0]->id;
  expect_bolted_cleat_solid(r, cleat, 129, 500);
  ASSERT_EQ(r.groups.size(), 2u);
  expect_bolt_group(*r.groups[0], {110, 12, 14, 109, {cleat, kYSection}, {{-50, -81, 500}, {30, -81, 500}}});
  expect_bolt_group(*r.groups[1], {110, 12, 14, 109, {kColumn129, cleat}, {{53, -111, 500}}});
  EXPECT_NEAR(std::fabs(r.groups[0]->axis.y), 1.0, kTol);  // through the web
  EXPECT_NEAR(std::fabs(r.groups[1]->axis.x), 1.0, kTol);  // into the column face
  EXPECT_TRUE(r.welds.empty());
  EXPECT_TRUE(r.joint_messages().empty());
}

// y1 = 129, welded ("BoltedWelded" 1): "QELM-RON-WL120" ("WL120\1"), welded to the column (type 10, 6); no tab
// and no column bolt; the Y-section bolts stay.
TEST_F(YSectionCleat, WeldedShortCleat) {
  const JointRun r = run_request(2);
  expect_clean(r);
  expect_result(r, 1);
  ASSERT_EQ(r.parts.size(), 1u);
  expect_standard_cleat(r, *r.parts[0], "QELM-RON-WL120", "WL120", 129, 500);
  ASSERT_EQ(r.welds.size(), 1u);
  EXPECT_EQ(r.welds[0]->main_part, kColumn129);
  EXPECT_EQ(r.welds[0]->secondary_part, r.parts[0]->id);
  EXPECT_EQ(r.welds[0]->type, 10);
  EXPECT_NEAR(r.welds[0]->size, 6.0, kTol);
  ASSERT_EQ(r.groups.size(), 1u);
  expect_bolt_group(*r.groups[0], {110, 12, 14, 109, {r.parts[0]->id, kYSection}, {{-50, -81, 500}, {30, -81, 500}}});
}

// y1 = 300: Lc = 297, "QELM-RON-WL120KR"; "BoltedWelded" 2 asks the same bolted cleat.
TEST_F(YSectionCleat, BoltedLongCleat) {
  for (int bw : {0, 2}) {
    SCOPED_TRACE(bw);
    const JointRun r =
        run_request(3, [bw](hostsim::Model* m) { set_attribute(m, "BoltedWelded", AttrValue::of_int(bw)); });
    expect_clean(r);
    expect_result(r, 1);
    ASSERT_EQ(r.parts.size(), 2u);
    expect_standard_cleat(r, *r.parts[0], "QELM-RON-WL120KR", "WL120KR", 300, 1500);
    expect_tab(*r.parts[1], *r.parts[0], 300, 1500);
    expect_bolted_cleat_solid(r, r.parts[0]->id, 300, 1500);
    ASSERT_EQ(r.groups.size(), 2u);
    expect_bolt_group(*r.groups[0],
                      {110, 12, 14, 109, {r.parts[0]->id, kYSection}, {{-50, -81, 1500}, {30, -81, 1500}}});
    expect_bolt_group(*r.groups[1], {110, 12, 14, 109, {kColumn300, r.parts[0]->id}, {{224, -111, 1500}}});
  }
}

// y1 = 460: Lc = 457 is beyond 450; and a set "CleatLength" beyond it likewise.
TEST_F(YSectionCleat, CleatLongerThan450IsRefused) {
  expect_refused(run_request(4), "ERROR: Maximum cleat length is 450 mm\n", 25315);
  expect_refused(
      run_request(1, [](hostsim::Model* m) { set_attribute(m, "CleatLength", AttrValue::of_double(451.0)); }),
      "ERROR: Maximum cleat length is 450 mm\n", 25315);
}

// The face at exactly 126 with "CleatLength" unset: no length to make the cleat of; refused with 25315.
TEST_F(YSectionCleat, FaceAt126WithoutLengthIsRefused) {
  const JointRun r = run_request(1, [](hostsim::Model* m) {
    for (Vec& p : m->part(kColumn129)->points) p.x -= 3.0;
  });
  expect_refused(r, "ERROR: Maximum cleat length is 450 mm\n", 25315);
}

// A user cleat "L100*75*8" ("BoltSize" unset: diameter 16), bolted: a polybeam from P (0, 3, 0) to the face and
// down the face to the column's far flange edge (y -277.8: the line down the face finds no end of it); the column
// bolt 50 ("BoltBackmark" unset) along -P z from P z -8 (y -133), tolerance 0. With "BendLength" 100 the bend
// ends 100 down the face (y -175); with "BoltBackmark" 70 the bolt stands at y -153.
TEST_F(YSectionCleat, UserCleatBentIntoTheColumn) {
  struct Case {
    double bend, backmark;
    double bendY, boltY;
  };
  for (const Case& c : {Case{-2147483648.0, -2147483648.0, -277.8, -133}, Case{100, 70, -175, -153}}) {
    SCOPED_TRACE(c.bend);
    const JointRun r = run_request(5, [&c](hostsim::Model* m) {
      if (c.bend > 0) set_attribute(m, "BendLength", AttrValue::of_double(c.bend));
      if (c.backmark > 0) set_attribute(m, "BoltBackmark", AttrValue::of_double(c.backmark));
    });
    expect_clean(r);
    expect_result(r, 1);
    ASSERT_EQ(r.parts.size(), 1u);
    const hostsim::Part& p = *r.parts[0];
    expect_cleat(r, p, "L100*75*8", "L100*75*8");
    EXPECT_EQ(p.form, hostsim::PartForm::Polybeam);
    ASSERT_EQ(p.points.size(), 3u);
    e2e::expect_at(p.points[0], {-67, -75, 1500}, "start");
    e2e::expect_at(p.points[1], {230, -75, 1500}, "face");
    e2e::expect_at(p.points[2], {230, c.bendY, 1500}, "bend");
    ASSERT_EQ(r.groups.size(), 2u);
    expect_bolt_group(*r.groups[0], {110, 16, 18, 111, {p.id, kYSection}, {{-50, -83, 1500}, {30, -83, 1500}}});
    expect_bolt_group(*r.groups[1], {110, 16, 16, 111, {kColumn300, p.id}, {{230, c.boltY, 1500}}});
  }
}

// A user cleat welded: two points, no column bolt, a weld.
TEST_F(YSectionCleat, UserCleatWelded) {
  const JointRun r = run_request(5, [](hostsim::Model* m) { set_attribute(m, "BoltedWelded", AttrValue::of_int(1)); });
  expect_clean(r);
  expect_result(r, 1);
  ASSERT_EQ(r.parts.size(), 1u);
  ASSERT_EQ(r.parts[0]->points.size(), 2u);
  e2e::expect_at(r.parts[0]->points[1], {230, -75, 1500}, "face");
  EXPECT_EQ(r.groups.size(), 1u);
  EXPECT_EQ(r.welds.size(), 1u);
}

// The cleat table not found (the model's data folders hold none): the cleat and its Y-section bolts are made,
// the tab and the column bolt (whose size the table gives) are not.
TEST_F(YSectionCleat, WithoutItsCleatTableNoTabAndNoColumnBolt) {
  const JointRun r = run_request(1, [](hostsim::Model* m) {
    m->set_variable("QZ_PROFDB", "..\\nowhere\\");
    m->set_variable("QZ_APPLICATIONS", "..\\nowhere");
  });
  expect_clean(r);
  expect_result(r, 1);
  EXPECT_TRUE(r.saw("Can Not find QZ_PROFDB or QZ_APPLICATIONS\n")) << r.out;
  EXPECT_TRUE(r.saw("no \"Cleat.dat\" record for QELM-RON-WL120K")) << r.out;
  ASSERT_EQ(r.parts.size(), 1u);
  expect_standard_cleat(r, *r.parts[0], "QELM-RON-WL120K", "WL120K", 129, 500);
  EXPECT_TRUE(r.parts[0]->unions.empty());
  ASSERT_EQ(r.groups.size(), 1u);
  EXPECT_EQ(r.groups[0]->parts, (std::vector<int>{r.parts[0]->id, kYSection}));
}

// Refusals before anything is made: a Y-section not of the firm (30051); a firm profile other than
// "QELM-RON-Y140/150" or an input that is no part (101005); a column not parallel (70); a column the line along P y
// misses (25311); a bend reaching beyond the column face's end (the column turned 5 degrees about its axis, so the
// line down the face runs into the flange and out of its back within a few millimetres: 25314).
TEST_F(YSectionCleat, Refusals) {
  expect_refused(run_request(1, [](hostsim::Model* m) { m->part(kYSection)->profile = "PFC200*90"; }), nullptr, 30051);
  expect_refused(run_request(1, [](hostsim::Model* m) { m->part(kYSection)->profile = "QELM-RON-XQ"; }),
                 "No valid members selected\n", 101005);
  expect_refused(run_request(1, [](hostsim::Model* m) { m->requests()[0].inputs[1].items = {7101}; }),
                 "No valid members selected\n", 101005);
  expect_refused(run_request(1, [](hostsim::Model* m) { m->part(kColumn129)->points[1].y += 100; }),
                 "Secondary not parallel to primary\n", 70);
  expect_refused(run_request(1,
                             [](hostsim::Model* m) {
                               for (Vec& p : m->part(kColumn129)->points) p.y -= 500;
                             }),
                 "ERROR: Invalid members Position\n", 25311);
  expect_refused(run_request(5,
                             [](hostsim::Model* m) {
                               m->part(kColumn300)->pos.drot = 5.0;
                               set_attribute(m, "BendLength", AttrValue::of_double(100.0));
                             }),
                 "ERROR: Bend Length illegal\n", 25314);
}

// The sample drawn top-down: the Y-section (alone, or with its columns) drawn from z 3000 down to 0. Its section
// turns with the line (part x = -z, y = -x), so P stands at (70, -75, xp) with P y = -x, pointing away from the
// columns. The line along P y then starts 0.8 mm inside the flange tip of column 7011 (flange x 59..70, y down to
// -74.2) and would find its back face at P y 11 (a cleat 8 long, its bolts at 20 and 100 off it), and misses the
// other columns. Every column stands behind P y 0, so every request is refused before anything is made.
TEST_F(YSectionCleat, AYSectionDrawnTopDownIsRefused) {
  const struct {
    size_t request;
    bool columnsTooDrawnDown;
  } cases[] = {{1, false}, {1, true}, {2, true}, {3, false}, {5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "request " << c.request
                                    << (c.columnsTooDrawnDown ? ", columns drawn down" : ""));
    expect_refused(run_request(c.request,
                               [&c](hostsim::Model* m) {
                                 for (int id : {kYSection, kColumn129, kColumn300, kColumn460}) {
                                   if (id != kYSection && !c.columnsTooDrawnDown) continue;
                                   std::vector<Vec>& points = m->part(id)->points;
                                   std::swap(points[0], points[1]);
                                 }
                               }),
                   "ERROR: Invalid members Position\n", 25311);
  }
}

// The bolts into the Y-section stand at 20 and 100 along P y from its edge wherever the cleat lies, in holes 2
// wider than the bolt (M12: 14, reaching 13..107; M16: 18, 11..109). A cleat that does not hold both holes whole
// is refused before anything is made: its leg on the web starts at y1 - Lc, a standard cleat's end cut running 20
// along P y over its 60 width, so 2 more across the 6 mm leg; it ends at the column face y1, where a bolted
// standard cleat's tab (6 thick) closes the angle's end across the bolts' line from y1 - 6. A start after the near
// hole's edge shows the cleat length's message 25315, a face too near for the far hole the members' position
// message 25311 with its line. Samples: request 6 (y1 129, "CleatLength" 118: start 11 + 2 = 13), 7 ("CleatLength"
// 105: 26), 8 and 9 (Y-section 7002, 1000 along global y, its column face at y1 107, M12; 8 welded: the far hole
// ends at the face; 9 bolted: the tab from 101).
TEST_F(YSectionCleat, ACleatThatDoesNotHoldBothBoltHolesIsRefused) {
  const auto length = [](double Lc) {
    return [Lc](hostsim::Model* m) { set_attribute(m, "CleatLength", AttrValue::of_double(Lc)); };
  };
  const auto columnAlong = [](double dx) {
    return [dx](hostsim::Model* m) {
      for (Vec& p : m->part(kColumn107)->points) p.x += dx;
    };
  };
  const struct {
    const char* label;
    size_t request;
    std::function<void(hostsim::Model*)> edit;
    int message;
    const char* printed;
  } refusals[] = {
      {"standard, 117.9 long: starts at 13.1", 1, length(117.9), 25315, "\"CleatLength\" of at least 118.0"},
      {"standard, 105 long: starts at 26", 7, nullptr, 25315, "\"CleatLength\" of at least 118.0"},
      {"user L100*75*8, M16, 288 long at y1 300: starts at 12", 5, length(288), 25315,
       "\"CleatLength\" of at least 289.0"},
      {"user cleat -100 long: it would start at 400, in the column", 5, length(-100), 25315, "starts at 400.0"},
      {"welded, face at 106.9", 8, columnAlong(-0.1), 25311, "ERROR: Invalid members Position\n"},
      {"welded, face at 107, M16", 8, [](hostsim::Model* m) { set_attribute(m, "BoltSize", AttrValue::of_int(1)); },
       25311, "ERROR: Invalid members Position\n"},
      {"bolted, face at 107: the tab from 101", 9, nullptr, 25311, "ERROR: Invalid members Position\n"},
      {"bolted, face at 112.9: the tab from 106.9", 9, columnAlong(5.9), 25311, "ERROR: Invalid members Position\n"},
  };
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.label);
    const JointRun r = run_request(c.request, c.edit);
    expect_refused(r, nullptr, c.message);
    EXPECT_TRUE(r.saw(c.printed) || r.err.find(c.printed) != std::string::npos) << r.out << r.err;
    EXPECT_TRUE(r.saw("Y-section cleat: ") || r.err.find("Y-section cleat: ") != std::string::npos) << r.out;
  }

  // On the bounds: the bolts as ever at P y 20 and 100 (global x -50 and 30), the cleat from the face back Lc.
  {
    SCOPED_TRACE("standard, 118 long at y1 129");
    const JointRun r = run_request(6);
    expect_clean(r);
    expect_result(r, 1);
    ASSERT_EQ(r.parts.size(), 2u);
    expect_cleat(r, *r.parts[0], "QELM-RON-WL120KR", "WL120KR");
    e2e::expect_member(*r.parts[0], "QELM-RON-WL120KR", "Cleat", {59, -75, 500}, {-59, -75, 500}, kMI, kHI, kHI);
    ASSERT_EQ(r.groups.size(), 2u);
    expect_bolt_group(*r.groups[0],
                      {110, 12, 14, 109, {r.parts[0]->id, kYSection}, {{-50, -81, 500}, {30, -81, 500}}});
  }
  {
    SCOPED_TRACE("user L100*75*8, M16, 289 long at y1 300");
    const JointRun r = run_request(5, length(289));
    expect_clean(r);
    expect_result(r, 1);
    ASSERT_EQ(r.parts.size(), 1u);
    e2e::expect_at(r.parts[0]->points[0], {-59, -75, 1500}, "start");
    ASSERT_EQ(r.groups.size(), 2u);
    expect_bolt_group(*r.groups[0],
                      {110, 16, 18, 111, {r.parts[0]->id, kYSection}, {{-50, -83, 1500}, {30, -83, 1500}}});
  }
  const struct {
    const char* label;
    size_t request;
    double y1, dx;
    const char *profile, *second;
    size_t parts;
  } made[] = {{"welded, face at 107: Lc 104", 8, 107, 0, "QELM-RON-WL120R", "WL120R", 1},
              {"bolted, face at 113: Lc 110, the tab from 107", 9, 113, 6, "QELM-RON-WL120KR", "WL120KR", 2}};
  for (const auto& c : made) {
    SCOPED_TRACE(c.label);
    const JointRun r = run_request(c.request, columnAlong(c.dx));
    expect_clean(r);
    expect_result(r, 1);
    ASSERT_EQ(r.parts.size(), c.parts);
    expect_standard_cleat(r, *r.parts[0], c.profile, c.second, c.y1, 500, 1000);
    ASSERT_FALSE(r.groups.empty());
    expect_bolt_group(*r.groups[0],
                      {110, 12, 14, 109, {r.parts[0]->id, kYSection2}, {{-50, 919, 500}, {30, 919, 500}}});
  }
}

// The Y-section picked as the column too: no column face stands before it, so it shows what a column the line along
// P y misses shows (25311 with its line), before anything is made, and the process names the cause on standard
// error, which hostsim shows before the message (before, the same refusal named no cause). Requests 1 (a bolted
// standard cleat) and 5 (a bolted user cleat).
TEST_F(YSectionCleat, TheYSectionPickedAsTheColumnIsRefusedWithItsCause) {
  for (const size_t request : {1, 5}) {
    SCOPED_TRACE(request);
    const JointRun r = run_request(request, [](hostsim::Model* m) { m->requests()[0].inputs[1].items = {kYSection}; });
    expect_refused(r, "ERROR: Invalid members Position\n", 25311);
    EXPECT_EQ(r.joint_messages(), std::vector<std::string>{"message joint joint_msg_25311 1"});
    const size_t cause = r.out.find(
        "--- process errors ---\nmacro 230000011: 7001 is picked twice, as the Y-section and as the column: nothing "
        "is made\n");
    EXPECT_NE(cause, std::string::npos) << r.out;
    EXPECT_LT(cause, r.out.find("answered, result 0")) << r.out;
  }
}

}  // namespace ysection_cleat_e2e_test
