// The rules along each bolt's shaft on a small model: a fin plate (the part the run connects), a 2 mm sleeve plate
// and a 10 mm cleat stacked on it, one bolt through the three; each slip beside the same bolt without it.
#include "hostsim/model_check_plies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "hostsim/check_model_for_tests.h"
#include "hostsim/host_conventions.h"
#include "hostsim/request_report.h"

namespace hostsim {
namespace model_check_plies_test {

class ModelCheckPlies : public CheckModelTest {
 protected:
  int fin = 0, sleeve = 0, cleat = 0, bolts = 0;

  // Along x: the fin 120 deep in z, y -5 to 5; the sleeve y 5 to 7 and the cleat y 7 to 17, both x 0 to 200. One
  // bolt at x 100 along y, 40 long, centred on the sleeve's face (y -13 to 27): through the three.
  void SetUp() override {
    fin = plate("PL120*10", {0, 0, 0}, {1000, 0, 0});
    sleeve = plate("PL100*2", {0, 6, 0}, {200, 6, 0});
    cleat = plate("PL100*10", {0, 12, 0}, {200, 12, 0});
    BoltGroup g;
    g.diameter = 12;
    g.length = 40;
    g.positions = {{100, 7, 0}};
    g.axis = {0, 1, 0};
    g.parts = {fin, sleeve, cleat};
    bolts = model.add_bolt_group(g);
  }

  int holes_through(int part, Vec at, double slot = 0) {
    BoltGroup h;
    h.kind = kHolesOnlyKind;
    h.diameter = 12;
    h.hole = 14;
    h.length = 40;
    h.slot2 = slot;
    h.positions = {at};
    h.axis = {0, 1, 0};
    h.parts = {part};
    return model.add_bolt_group(h);
  }

  // The findings of the shaft rules ("rule: text"), the allowed ones marked "allowed".
  std::vector<std::string> findings() {
    RunRecord r;
    r.made = {sleeve, cleat, bolts};
    r.connects = {fin};
    std::vector<std::string> out;
    for (const CheckFinding& f : shaft_rules(model, r, 5)) {
      EXPECT_EQ(f.request, 5);
      out.push_back((f.allowed.empty() ? f.rule : "allowed") + ": " + f.text);
    }
    return out;
  }

  std::string name(int id) { return object_name(model, id); }
};

TEST_F(ModelCheckPlies, ThreePliesBoltedThroughEachOtherPass) {
  EXPECT_TRUE(findings().empty());
}

// A part the group leaves out, where the bolt runs through it: the sleeve between the fin and the cleat, or the
// cleat outside the stack bearing on the sleeve. Beside each, the same part with a hole drilled for it on the shaft
// (a group of holes only, one through a strut a union joins the sleeve to, or one of the sleeve's slots along the
// fin holding the bolt at its end) is a ply.
TEST_F(ModelCheckPlies, ABoltThroughAPartItsGroupLeavesOutIsFoundUnlessAHoleIsDrilledThere) {
  struct Case {
    const char* what;
    std::vector<int> listed;
    std::function<void()> drill;
    std::string expected;
  } cases[] = {
      {"the sleeve left out",
       {fin, cleat},
       [] {},
       "unlisted: " + name(bolts) + ": the shaft of bolt 1 (at (100.0, 7.0, 0.0)) runs 2.0 mm through " + name(sleeve) +
           ", which the group does not list and no hole is drilled in"},
      {"the cleat left out",
       {fin, sleeve},
       [] {},
       "unlisted: " + name(bolts) + ": the shaft of bolt 1 (at (100.0, 7.0, 0.0)) runs 10.0 mm through " + name(cleat) +
           ", which the group does not list and no hole is drilled in"},
      {"the sleeve left out, a hole drilled in it",
       {fin, cleat},
       [&] {
         holes_through(sleeve, {100, 6, 0});
       },
       ""},
      {"the sleeve left out, a hole drilled in a strut the sleeve is joined to",
       {fin, cleat},
       [&] {
         const int strut = plate("PL100*2", {200, 6, 0}, {900, 6, 0});
         EXPECT_GT(model.add_part_cut(sleeve, strut, kObjUnion), 0);
         holes_through(strut, {100, 6, 0});
       },
       ""},
      {"the sleeve left out, its slot 30 long ending at the bolt",
       {fin, cleat},
       [&] {
         holes_through(sleeve, {85, 6, 0}, 30);
       },
       ""},
      {"the sleeve left out, its hole 10 along",
       {fin, cleat},
       [&] {
         holes_through(sleeve, {110, 6, 0});
       },
       "unlisted: " + name(bolts) + ": the shaft of bolt 1 (at (100.0, 7.0, 0.0)) runs 2.0 mm through " + name(sleeve) +
           ", which the group does not list and no hole is drilled in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Model saved = model;
    model.set_bolt_parts(bolts, c.listed);
    c.drill();
    expect_only_finding(findings(), c.expected);
    model = saved;
  }
}

// What the shaft reaches that is no ply of the bolt: a part of the connection past a 3 mm gap (where the bolt's
// nut and thread end), a part the request neither made nor connects, a plate that a union joins to a listed part
// (one part with it), and a tie rod on the shaft's line (the rod whose threaded end the group stands for).
TEST_F(ModelCheckPlies, WhatTheShaftReachesThatIsNoPlyOfItIsNotMeasured) {
  model.set_bolt_parts(bolts, {fin, sleeve});
  model.part(cleat)->points = {{0, 15, 0}, {200, 15, 0}};  // y 10 to 20: 3 mm off the sleeve
  EXPECT_TRUE(findings().empty());
  model.part(cleat)->points = {{0, 12, 0}, {200, 12, 0}};
  model.set_bolt_parts(bolts, {fin, cleat});
  ASSERT_EQ(findings().size(), 1u);
  const int joined = model.add_part_cut(sleeve, cleat, kObjUnion);
  ASSERT_GT(joined, 0);
  EXPECT_TRUE(findings().empty());
  model.remove_object(joined);

  Part rod;
  rod.profile = "D12";
  rod.points = {{100, 17, 0}, {100, 1017, 0}};  // on the shaft's line, from the cleat's face outward
  const int tie = model.add_part(rod);
  model.set_bolt_parts(bolts, {fin, sleeve, cleat});
  RunRecord r;
  r.made = {bolts, tie};
  r.connects = {fin, sleeve, cleat};
  EXPECT_TRUE(shaft_rules(model, r, 1).empty());
  // The same rod 3 mm off the line is a part the bolt runs through.
  model.part(tie)->points = {{100, 17, 3}, {100, 1017, 3}};
  ASSERT_EQ(shaft_rules(model, r, 1).size(), 1u);

  RunRecord not_ours;
  not_ours.made = {sleeve, bolts};
  not_ours.connects = {fin};
  model.set_bolt_parts(bolts, {fin, sleeve});
  EXPECT_TRUE(shaft_rules(model, not_ours, 1).empty());  // the cleat is no part of this run
}

// A ply that bears on no other along the shaft: the cleat lifted 10 mm off the sleeve, its bolt still through all
// three; lifted 0.9 mm (within kCheckNear) it bears. A ply drilled for the bolt (a group of holes through the cleat)
// is measured as one the group lists. The two walls of one part (a C's flanges either side of the stack) do not
// bear on each other, and the C bears on what lies between them.
TEST_F(ModelCheckPlies, APlyThatBearsOnNoOtherAlongTheShaftIsFound) {
  struct Case {
    const char* what;
    double cleat_y;
    bool holed;
    std::string expected;
  } cases[] = {
      {"lifted 10 mm", 22, false,
       "plies: " + name(bolts) + ": along the shaft of bolt 1 (at (100.0, 7.0, 0.0)), " + name(cleat) +
           " bears on no other ply: it stands 10.0 mm from " + name(sleeve)},
      {"lifted 0.9 mm", 12.9, false, ""},
      {"drilled, not listed, lifted 10 mm", 22, true,
       "plies: " + name(bolts) + ": along the shaft of bolt 1 (at (100.0, 7.0, 0.0)), " + name(cleat) +
           " bears on no other ply: it stands 10.0 mm from " + name(sleeve)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Model saved = model;
    model.part(cleat)->points = {{0, c.cleat_y, 0}, {200, c.cleat_y, 0}};
    if (c.holed) {
      model.set_bolt_parts(bolts, {fin, sleeve});
      holes_through(cleat, {100, c.cleat_y, 0});
    }
    expect_only_finding(findings(), c.expected);
    model = saved;
  }

  // A channel around the stack, its web along the fin: the bolt along y through both of its flanges (y -13 to -11
  // and 25 to 27 apart from the plies) bears on nothing but its own walls; with its flanges against the fin and
  // the cleat it bears.
  for (const double flange_gap : {6.0, 0.0}) {
    SCOPED_TRACE(flange_gap);
    const Model saved = model;
    BoltGroup* g = model.bolt_group(bolts);
    g->length = 80;
    Part c;
    c.profile = "PL100*2";
    c.points = {{0, -6 - flange_gap, 0}, {200, -6 - flange_gap, 0}};
    const int low = model.add_part(c);
    c.points = {{0, 18 + flange_gap, 0}, {200, 18 + flange_gap, 0}};
    const int high = model.add_part(c);
    ASSERT_GT(model.add_part_cut(high, low, kObjUnion), 0);  // one part: the channel's two flanges
    model.set_bolt_parts(bolts, {low, fin, sleeve, cleat});
    RunRecord r;
    r.made = {low, high, bolts};
    r.connects = {fin, sleeve, cleat};
    const std::vector<CheckFinding> found = shaft_rules(model, r, 1);
    if (flange_gap > 0) {
      ASSERT_EQ(found.size(), 1u);
      EXPECT_NE(found[0].text.find(name(low) + " bears on no other ply: it stands 6.0 mm from"), std::string::npos)
          << found[0].text;
    } else {
      EXPECT_TRUE(found.empty()) << found[0].text;
    }
    model = saved;
  }
}

// The gaps the connections leave on purpose between plies, each at its set-out beside the same ply moved by a
// plate's thickness and by 10 mm (findings). A member along x (its web's normal along global y for the sections
// here) and a 6 mm plate named CLEAT along x, bolted to it along y; the gap is measured from the member's wall that
// the bolt crosses.
class PlyGapRules : public ModelCheckPlies {
 protected:
  // One M12 bolt of `length` at `at` along `axis` through `parts`: its group's id.
  int one_bolt(double length, Vec at, Vec axis, std::vector<int> parts) {
    BoltGroup g;
    g.diameter = 12;
    g.length = length;
    g.positions = {at};
    g.axis = axis;
    g.parts = std::move(parts);
    return model.add_bolt_group(g);
  }
  // The shaft rules' findings of the run, each by its rule, or by the rule that allows it.
  std::vector<std::string> found(const RunRecord& r) {
    std::vector<std::string> out;
    for (const CheckFinding& f : shaft_rules(model, r, 1)) out.push_back(f.allowed.empty() ? f.rule : f.allowed);
    return out;
  }
  // A QELM-RON-B20520 purlin along x; the y at which its web's back face stands (found along a line at x 500).
  int purlin_along_x(double* face) {
    Part p;
    p.profile = "QELM-RON-B20520";
    p.name = "PURLIN";
    p.points = {{0, 0, 0}, {1000, 0, 0}};
    const int purlin = model.add_part(p);
    const auto walls = line_intervals(model.part_solid(purlin), {500, 1000, 0}, {0, -1, 0});
    EXPECT_FALSE(walls.empty());
    *face = walls.empty() ? 0 : 1000 - walls.front().first;
    return purlin;
  }
  // An "LR" strut from `at` leaning `lean` along x over 1000 away from the purlin (along +y), fitted square to
  // itself at `at`, with a 3 mm plate (its angle) joined over its end `plate_moved` along it; strut and angle then
  // moved `strut_moved` along the strut. `d` its axis, `e` across it in the plane.
  struct LeaningStrut {
    int strut = 0, angle = 0;
    Vec d, e;
  };
  LeaningStrut leaning_strut(const Vec& at, double lean, double strut_moved, double plate_moved = 0) {
    LeaningStrut s;
    s.d = unit(Vec{lean, 1000, 0});
    s.e = unit(Vec{1000, -lean, 0});
    Part st;
    st.profile = "QELM-RON-LR";
    st.name = "STRUT";
    st.points = {at, at + s.d * 1000};
    s.strut = model.add_part(st);
    const Vec plane[3] = {at, at + Vec{0, 0, 100}, at + s.e * 100};
    EXPECT_TRUE(model.add_fitting(s.strut, plane, false));
    const Vec mid = at + s.d * (1.5 + plate_moved);
    s.angle = plate("PL60*3", mid + s.e * 60, mid - s.e * 60);
    EXPECT_GT(model.add_part_cut(s.angle, s.strut, kObjUnion), 0);
    if (strut_moved != 0) {
      EXPECT_TRUE(model.move_object(s.strut, s.d * strut_moved));
      EXPECT_TRUE(model.move_object(s.angle, s.d * strut_moved));
    }
    return s;
  }
  // The shaft rules' findings of a run that made the angle of a leaning strut (above) standing at x 500, `off` off a
  // purlin_along_x's web's back face, and a bolt along the strut through purlin and strut, `across` along `e` from
  // the strut's foot: the strut changed, the purlin connected. The model is left as it was.
  std::vector<std::string> leaning_strut_run(double off, double lean, double strut_moved, double plate_moved,
                                             double across, bool purlin_listed = true) {
    const Model saved = model;
    double face = 0;
    const int purlin = purlin_along_x(&face);
    const Vec at{500, face + off, 0};
    const LeaningStrut s = leaning_strut(at, lean, strut_moved, plate_moved);
    std::vector<int> listed = {s.strut};
    if (purlin_listed) listed.insert(listed.begin(), purlin);
    const int bolt = one_bolt(100, at + s.e * across, s.d, listed);
    RunRecord r;
    r.made = {s.angle, bolt};
    r.changed = {s.strut};
    r.connects = {purlin};
    const std::vector<std::string> out = found(r);
    model = saved;
    return out;
  }
  // The findings and allowed gaps of one bolt along y at (500, ., z) through `member` and `cleat`, the cleat's
  // nearest face `gap` off the member's wall on the +y side (the wall found along the bolt's line).
  std::vector<std::string> bolted(const std::string& profile, const std::string& cleat_name, double z, double gap,
                                  const char* cleat_profile = "PL100*6") {
    Part m;
    m.profile = profile;
    m.name = "MEMBER";
    m.points = {{0, 0, 0}, {1000, 0, 0}};
    const int member = model.add_part(m);
    const auto walls = line_intervals(model.part_solid(member), {500, -1000, z}, {0, 1, 0});
    EXPECT_FALSE(walls.empty());
    const double face = walls.empty() ? 0 : walls.back().second - 1000;
    Part c;
    c.profile = cleat_profile;
    c.name = cleat_name;
    c.points = {{400, face + gap + 3, z}, {600, face + gap + 3, z}};
    const int cleat = model.add_part(c);
    const int bolt = one_bolt(100, {500, face, z}, {0, 1, 0}, {member, cleat});
    RunRecord r;
    r.made = {cleat, bolt};
    r.connects = {member};
    return found(r);
  }
};

TEST_F(PlyGapRules, AnEavesCleatMayStandOffTheEavesBeamWhereTheEavesJointsSetItOut) {
  // The eaves beam QELM-RON-E23018: the web 1.8 thick, set in 20 from the box's face: a cleat 23 from the face
  // stands 23 - 20 - 1.8 = 1.2 off the web.
  const std::string rule = "an eaves cleat stands off its eaves member where the eaves joints set it out";
  const struct {
    double gap;
    std::vector<std::string> expected;
  } cases[] = {{1.2, {rule}}, {1.2 + 6, {"plies"}}, {11.2, {"plies"}}, {0.5, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gap);
    const Model saved = model;
    EXPECT_EQ(bolted("QELM-RON-E23018", "CLEAT", 0, c.gap), c.expected);
    // The same gap to a part of another name is a finding.
    if (c.expected == std::vector<std::string>{rule}) {
      model = saved;
      EXPECT_EQ(bolted("QELM-RON-E23018", "PLATE", 0, c.gap), std::vector<std::string>{"plies"});
    }
    model = saved;
  }
}

TEST_F(PlyGapRules, APackedCleatMayStand25OutFromAZWeb) {
  const std::string rule = "a packed cleat is set 25 out from a Z purlin's web";
  const struct {
    double gap;
    std::vector<std::string> expected;
  } cases[] = {{25, {rule}}, {25 + 6, {"plies"}}, {35, {"plies"}}, {15, {"plies"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gap);
    const Model saved = model;
    EXPECT_EQ(bolted("QELM-RON-Z20016", "CLEAT", 0, c.gap), c.expected);
    model = saved;
  }
}

// The eaves strut: a 100 x 80 x 6 angle named CLEAT, 1500 long, and the cleat at its end 5 off it (the level strut's
// end plate thickness): allowed where the bolt stands at the strut's end; moved 10, or bolted at its middle, not.
TEST_F(PlyGapRules, AnEavesStrutMayStandOffTheCleatsAtItsEndsWhereTheMacroSetsItOut) {
  const std::string rule = "an eaves strut stands off the cleats at its ends where the eaves strut macro sets it out";
  const struct {
    double gap, bolt_x;
    std::vector<std::string> expected;
  } cases[] = {{5, 40, {rule}}, {15, 40, {"plies"}}, {5 + 6, 40, {"plies"}}, {5, 750, {"plies"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gap);
    const Model saved = model;
    Part strut;
    strut.profile = "QELM-RON-HL";
    strut.name = "CLEAT";
    strut.points = {{0, 0, 0}, {1500, 0, 0}};
    const int s = model.add_part(strut);
    const auto legs = line_intervals(model.part_solid(s), {c.bolt_x, -1000, 5}, {0, 1, 0});
    ASSERT_FALSE(legs.empty());
    const double face = legs.back().second - 1000;
    const int cleat = plate("PL100*6", {c.bolt_x - 50, face + c.gap + 3, 5}, {c.bolt_x + 50, face + c.gap + 3, 5});
    model.part(cleat)->name = "CLEAT";
    const int bolt = one_bolt(60, {c.bolt_x, face, 5}, {0, 1, 0}, {s, cleat});
    RunRecord r;
    r.made = {s, cleat, bolt};
    EXPECT_EQ(found(r), c.expected);
    model = saved;
  }
}

// The counter-formed eaves strut's cleat on a QELM-RON-B20016 eaves beam along x at z 5000 (200 deep, flanges 65,
// lip 18, wall 1.6; its web at y 30.9..32.5, the lips at its toe at y -32.5..-30.9, the bottom one from z 4900 up to
// 4918), as the macro lays it: the HK1 angle on the lips' ends and the wall (its line at z 4919.6, 5 off the web's
// inner face at y 25.9) and its first flange bolt 58 across that line, down through the bottom flange at y -32.1, in
// the lip's wall: the lip's end stands 1.6 below the cleat. The cleat a plate's thickness (6) or 10 higher is a
// finding; so is a cleat at the top lip, its bolt up through the top flange in that lip's wall, 1.6 above its end;
// so is the same cleat made by the eaves stanchion joint, or set a plate's thickness or 10 further off the web or 10
// nearer it (the bolt where it was). The bolt 2 further in, over the flange beside the lip, meets the flange 18 below
// the cleat: the macro's set-out on the lips' ends, which the eaves cleat's rule allows.
TEST_F(PlyGapRules, TheCounterFormedCleatMayLieOverTheLipAtItsFlangeBolt) {
  const std::string rule = "the counter-formed eaves strut's cleat lies over a lipped C's lip at its flange bolt";
  const std::string on_the_lips = "an eaves cleat stands off its eaves member where the eaves joints set it out";
  constexpr int kMacro = 230000016, kStanchion = 230000027;
  const struct {
    const char* what;
    double raise, bolt_y;
    bool top;
    int maker;
    double off_the_web;
    std::vector<std::string> expected;
  } cases[] = {{"as the macro lays it", 0, -32.1, false, kMacro, 0, {rule}},
               {"the cleat a plate's thickness higher", 6, -32.1, false, kMacro, 0, {"plies"}},
               {"the cleat 10 higher", 10, -32.1, false, kMacro, 0, {"plies"}},
               {"at the top lip", 0, -32.1, true, kMacro, 0, {"plies"}},
               {"the bolt 2 further in", 0, -30.1, false, kMacro, 0, {on_the_lips}},
               {"made by the eaves stanchion joint", 0, -32.1, false, kStanchion, 0, {"plies"}},
               {"the cleat a plate's thickness further off the web", 0, -32.1, false, kMacro, 6, {"plies"}},
               {"the cleat 10 further off the web", 0, -32.1, false, kMacro, 10, {"plies"}},
               {"the cleat 10 nearer the web", 0, -32.1, false, kMacro, -10, {"plies"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Model saved = model;
    Part beam;
    beam.profile = "QELM-RON-B20016";
    beam.name = "EAVES BEAM";
    beam.points = {{0, 0, 5000}, {6000, 0, 5000}};
    const int b = model.add_part(beam);
    // Under the top lip's end (z 5082) the same angle mirrored, its leg below its line 1.6 lower.
    const double at = c.top ? 5082 - 1.6 : 4919.6 + c.raise;
    const double y = 25.9 - c.off_the_web;
    Part cleat;
    cleat.profile = "QELM-RON-HK1";
    cleat.name = "CLEAT";
    cleat.points = {{2992, y, at}, {3142, y, at}};
    cleat.plane_x = {1, 0, 0};
    cleat.plane_z = {0, c.top ? 1.0 : -1.0, 0};
    cleat.pos.in_plane = 1;
    cleat.pos.depth = c.top ? 2 : 1;
    const int k = model.add_part(cleat);
    const int bolt = one_bolt(50, {3017, c.bolt_y, at}, {0, 0, c.top ? 1.0 : -1.0}, {b, k});
    Joint j;
    j.number = c.maker;
    j.primary = b;
    model.add_created(model.add_joint(j), {k, bolt});
    RunRecord r;
    r.made = {k, bolt};
    r.connects = {b};
    EXPECT_EQ(found(r), c.expected);
    model = saved;
  }
}

// The tie clamp joint's plate, across the tie's hit point on the purlin's web, which the tie end's bolt through the
// purlin alone runs through: allowed; the plate moved 10 along the web from the hit point, it is not.
TEST_F(PlyGapRules, TheTieClampsPlateHoldsItsOwnHoleForTheTiesEnd) {
  const std::string rule = "the tie clamp's plate holds its own hole for the tie's end";
  for (const double off : {0.0, 10.0}) {
    SCOPED_TRACE(off);
    const Model saved = model;
    const int clamp = plate("QELM-RON-JE", {75 + off, 7.5, 0}, {125 + off, 7.5, 0});  // y 5 to 10, on the fin
    model.part(clamp)->name = "CLAMP PLATE";
    const int bolt = one_bolt(100, {100, 0, 0}, {0, 1, 0}, {fin});
    RunRecord r;
    r.made = {clamp, bolt};
    r.connects = {fin};
    EXPECT_EQ(found(r), std::vector<std::string>{off == 0 ? rule : "unlisted"});
    model = saved;
  }
}

// A strut end set square to a strut that leans against the purlin's web: a QELM-RON-B20520 along x (its web's back
// face at global y = face), an "LR" strut from that face leaning 30 along x over 1000 away from it, fitted square to
// itself where its axis meets the face, a 3 mm plate joined over its end on the fitting plane (its angle), and a
// bolt through purlin and strut along the strut, 45 across its axis on the side the plate stands off the face:
// 45 x 30 / 1000 = 1.35 off, allowed, and so is a lean of 158 over 1000 (a 9 degree roof's: 7.1 off). The strut end
// moved along the strut by an angle's thickness (2.7) or by 10, the plate alone 2.7 off the strut's end, a strut
// square to the web standing the same 1.35 off it, or a lean of 180 over 1000 (10.2 degrees): findings.
TEST_F(PlyGapRules, AStrutEndSquareToALeaningStrutMayStandOffTheFaceByTheLean) {
  const std::string rule = "a strut end fitted square to its strut stands off the purlin's face by the strut's lean";
  const struct {
    const char* what;
    double lean, off, strut_moved, plate_moved;
    std::vector<std::string> expected;
  } cases[] = {
      {"as the joint sets it", 30, 0, 0, 0, {rule}},
      {"the strut end 2.7 along the strut", 30, 0, 2.7, 0, {"plies"}},
      {"the strut end 10 along the strut", 30, 0, 10, 0, {"plies"}},
      {"the plate 2.7 off the strut's end", 30, 0, 0, 2.7, {"plies"}},
      {"a strut square to the web 1.35 off it", 0, 1.35, 0, 0, {"plies"}},
      {"a 9 degree roof's lean, 7.1 off at the bolt", 158, 0, 0, 0, {rule}},
      {"a lean past 10 degrees", 180, 0, 0, 0, {"plies"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(leaning_strut_run(c.off, c.lean, c.strut_moved, c.plate_moved, -45), c.expected);
  }
}

// The leaning strut above with its bolt listing the strut alone (not the purlin): the shaft runs through the web
// past the gap the lean leaves between the angle and the web's face (1.35 at 30 over 1000, 7.1 on a 9 degree roof),
// a gap the joint places between plies on purpose, so the bolt clamps across it and the web is undrilled: a finding.
// Listing the purlin, the gap is allowed; a strut square to the web 10 off it leaves a gap no rule places, past
// which the shaft's end lies where the nut would be: not measured.
TEST_F(PlyGapRules, AStrutEndsBoltListingTheStrutAloneRunsThroughTheWebPastTheLeanUnlisted) {
  const std::string rule = "a strut end fitted square to its strut stands off the purlin's face by the strut's lean";
  const struct {
    const char* what;
    double lean, off;
    bool purlin_listed;
    std::vector<std::string> expected;
  } cases[] = {
      {"listing purlin and strut", 30, 0, true, {rule}},
      {"listing the strut alone", 30, 0, false, {"unlisted"}},
      {"listing the strut alone, a 9 degree roof's lean", 158, 0, false, {"unlisted"}},
      {"listing the strut alone, square to the web 10 off it", 0, 10, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(leaning_strut_run(c.off, c.lean, 0, 0, -45, c.purlin_listed), c.expected);
  }
}

// The leaning strut above on the other side of its axis, where its end reaches into the web: leaning 158 along x
// over 1000 (a 9 degree roof's, on purlins drawn with their webs upright), the bolt 45 across the axis finds the
// fitting plane 7.1 past the web's back face, right through the 2 mm web, the 3 mm plate over the end (on the
// strut's side of the plane) 2.1 beyond the web's inner face: allowed. The strut end moved along the strut by the
// plate's thickness or by 10, or a lean of 180 over 1000 (10.2 degrees): findings.
TEST_F(PlyGapRules, ALeaningStrutEndReachingThroughTheWebMayStandBeyondIt) {
  const std::string rule = "a strut end fitted square to its strut stands off the purlin's face by the strut's lean";
  const struct {
    const char* what;
    double lean, strut_moved;
    std::vector<std::string> expected;
  } cases[] = {
      {"as the joint sets it", 158, 0, {rule}},
      {"the strut end 3 along the strut", 158, 3, {"plies"}},
      {"the strut end 10 along the strut", 158, 10, {"plies"}},
      {"a lean past 10 degrees", 180, 0, {"plies"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(leaning_strut_run(0, c.lean, c.strut_moved, 0, 45), c.expected);
  }
}

// The leaning strut above (30 along x over 1000: its angle 45 x 30 / 1000 = 1.35 off the web's back face at the bolt)
// and a partner strut ending at the purlin from the web's other side, leaning 40 the other way, fitted square to
// itself where its axis meets the web's inner face (a 120 mm square bar named STRUT); the bolt along the first strut
// through purlin and both struts: the partner's end stands 45 x 40 / 1000 = 1.8 off the inner face, allowed. The
// partner's end moved along it by the web's thickness (2) or by 10, set square to the web 1.8 off it, or the bolt
// along a strut the group does not list (the first one named PLATE): findings.
TEST_F(PlyGapRules, APartnerStrutEndSquareToItselfMayStandOffTheWebsOtherFaceAlongTheOthersBolt) {
  const std::string rule = "a strut end fitted square to its strut stands off the purlin's face by the strut's lean";
  const struct {
    const char* what;
    double moved;
    bool square_to_web;
    const char* first_name;
    std::vector<std::string> expected;
  } cases[] = {
      {"as the joint sets it", 0, false, "STRUT", {rule, rule}},
      {"the partner's end 2 along it", 2, false, "STRUT", {rule, "plies"}},
      {"the partner's end 10 along it", 10, false, "STRUT", {rule, "plies"}},
      {"the partner's end square to the web", 0, true, "STRUT", {rule, "plies"}},
      {"the bolt along a part named PLATE", 0, false, "PLATE", {"plies", "plies"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Model saved = model;
    double face = 0;
    const int purlin = purlin_along_x(&face);
    const Vec at{500, face, 0};
    const LeaningStrut s = leaning_strut(at, 30, 0);
    model.part(s.strut)->name = c.first_name;
    const double inner = face - 2.0;  // the B20520's web, 2 thick
    const Vec at2{500, inner, 0}, d2 = unit(Vec{40, -1000, 0}), e2 = unit(Vec{1000, 40, 0});
    Part p;
    p.profile = "PL120*120";
    p.name = "STRUT";
    p.points = {at2 + d2 * 1000, at2};
    const int partner = model.add_part(p);
    const Vec fit = at2 + d2 * (c.square_to_web ? 1.8 : c.moved);
    const Vec across = c.square_to_web ? Vec{1, 0, 0} : e2;
    const Vec plane[3] = {fit, fit + Vec{0, 0, 100}, fit + across * 100};
    ASSERT_TRUE(model.add_fitting(partner, plane, false));
    const int bolt = one_bolt(100, at - s.e * 45, s.d, {purlin, s.strut, partner});
    RunRecord r;
    r.made = {s.angle, bolt};
    r.changed = {s.strut, partner};
    r.connects = {purlin};
    EXPECT_EQ(found(r), c.expected);
    model = saved;
  }
}

// The leaning strut above (50 along x over 1000) fitted at the face of a 6 mm backing plate the run was given, drawn
// on the purlin's web, the bolt through purlin, plate and strut, made by a strut end joint on the purlin (the plate
// its extra part): the angle stands 2.25 off the plate at the bolt, allowed. The plate made by the run, the strut's
// end moved 10 along it, the plate moved off the face the strut was fitted to by its thickness or by 10 (into the
// web; toward the strut it runs into the strut's end, which the clash rule finds), the bolt made by another joint,
// the plate a secondary of the joint, or a given part of another kind (a channel whose web lies where the plate's
// lay): findings.
TEST_F(PlyGapRules, AStrutEndSquareToALeaningStrutMayStandOffTheBackingPlateItIsFittedTo) {
  const std::string rule = "a strut end fitted square to its strut stands off the purlin's face by the strut's lean";
  const std::string rule_as_drawn = "the strut end joint's extra part stands off its purlin as the model draws it";
  enum Slip { kNone, kPlateMade, kOtherJoint, kPlateASecondary, kChannel };
  const struct {
    const char* what;
    Slip slip;
    double strut_moved, plate_moved;
    std::vector<std::string> expected;
  } cases[] = {
      {"as the joint sets it", kNone, 0, 0, {rule}},
      {"the plate made by the run", kPlateMade, 0, 0, {"plies"}},
      {"the strut end 10 along the strut", kNone, 10, 0, {"plies"}},
      {"the plate its thickness into the web", kNone, 0, -6, {"plies"}},
      // Through the web and out of its far face: standing off the purlin as drawn, the strut 10 off its face.
      {"the plate 10 into the web", kNone, 0, -10, {rule_as_drawn, "plies"}},
      {"the bolt made by a sleeve joint", kOtherJoint, 0, 0, {"plies"}},
      {"the plate a secondary of the joint", kPlateASecondary, 0, 0, {"plies"}},
      {"a channel's web where the plate lay", kChannel, 0, 0, {"plies", "plies"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Model saved = model;
    double face = 0;
    const int purlin = purlin_along_x(&face);
    int backing = 0;
    if (c.slip == kChannel) {
      // Web (6) on the channel's -z face, 60 wide: its centre 30 out puts the web from the face to 6 past it.
      Part ch;
      ch.profile = "TRN-AKL-200";
      ch.name = "BACKING PLATE";
      ch.points = {{400, face + 30, 0}, {600, face + 30, 0}};
      backing = model.add_part(ch);
      ASSERT_GT(backing, 0);
    } else {
      backing = plate("PL200*6", {400, face + 3 + c.plate_moved, 0}, {600, face + 3 + c.plate_moved, 0});
    }
    const Vec at{500, face + 6, 0};
    const LeaningStrut s = leaning_strut(at, 50, c.strut_moved);
    const int bolt = one_bolt(100, at - s.e * 45, s.d, {purlin, s.strut, backing});
    Joint j;
    j.number = c.slip == kOtherJoint ? 230000120 : 230000024;
    j.primary = purlin;
    j.secondaries = {s.strut};
    if (c.slip == kPlateASecondary) j.secondaries.push_back(backing);
    model.add_created(model.add_joint(j), {bolt});
    RunRecord r;
    r.made = {s.angle, bolt};
    if (c.slip == kPlateMade) r.made.push_back(backing);
    r.changed = {s.strut};
    r.connects = {purlin, s.strut};
    EXPECT_EQ(found(r), c.expected);
    model = saved;
  }
}

// The strut end joint's extra part drawn standing off the purlin: the fin (y -5 to 5) the joint's primary, a 6 mm
// backing plate (the extra part, given) drawn `gap` off its face, a 2 mm angle the run made on the plate's far face,
// one 100 long bolt along y through the three, made by the joint. As drawn, 2 or 40 off, allowed; 60 off (past half
// the bolt), the plate made or moved by the run, the bolt made by another joint (a sleeve joint's flat rafter twin, a
// lap's packer), or the backing plate among the joint's secondaries, a finding.
TEST_F(PlyGapRules, TheStrutEndJointsExtraPartMayStandOffItsPurlinAsDrawn) {
  const std::string rule = "the strut end joint's extra part stands off its purlin as the model draws it";
  enum Slip { kNone, kPlateMade, kPlateChanged, kOtherJoint, kPlateASecondary };
  const struct {
    const char* what;
    double gap;
    Slip slip;
    std::vector<std::string> expected;
  } cases[] = {
      {"2 off, as drawn", 2, kNone, {rule}},
      {"40 off, as drawn", 40, kNone, {rule}},
      {"60 off, past half the bolt", 60, kNone, {"plies"}},
      {"2 off, the plate made by the run", 2, kPlateMade, {"plies"}},
      {"10 off, the plate moved by the run", 10, kPlateChanged, {"plies"}},
      {"3 off, the bolt made by a sleeve joint", 3, kOtherJoint, {"plies"}},
      {"2 off, the plate a secondary of the joint", 2, kPlateASecondary, {"plies"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Model saved = model;
    const int member = plate("PL120*10", {0, 0, 0}, {1000, 0, 0});
    const int backing = plate("PL100*6", {0, 8 + c.gap, 0}, {200, 8 + c.gap, 0});
    const int angle = plate("PL100*2", {0, 12 + c.gap, 0}, {200, 12 + c.gap, 0});
    const int bolt = one_bolt(100, {100, 5 + c.gap / 2, 0}, {0, 1, 0}, {member, backing, angle});
    Joint j;
    j.number = c.slip == kOtherJoint ? 230000120 : 230000024;
    j.primary = member;
    j.secondaries = {angle};
    if (c.slip == kPlateASecondary) j.secondaries.push_back(backing);
    model.add_created(model.add_joint(j), {bolt});
    RunRecord r;
    r.made = {angle, bolt};
    if (c.slip == kPlateMade) r.made.push_back(backing);
    if (c.slip == kPlateChanged) r.changed = {backing};
    r.connects = {member};
    EXPECT_EQ(found(r), c.expected);
    model = saved;
  }
}

}  // namespace model_check_plies_test
}  // namespace hostsim
