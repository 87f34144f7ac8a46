// The rules on how what a request made holds together, on a small model of plates: a part a union joins at a
// strut's end meets it, a part a union alone holds bears on what the request bolts its partner to, and no two bolts
// stand on one spot or drill overlapping holes; each slip beside the joint as it should be.
#include "hostsim/model_check_bearing.h"

#include <gtest/gtest.h>

#include "hostsim/check_model_for_tests.h"
#include "hostsim/host_conventions.h"
#include "hostsim/request_report.h"

namespace hostsim {
namespace model_check_bearing_test {

class ModelCheckBearing : public CheckModelTest {
 protected:
  RunRecord run;

  // The findings of the rules for the run, as "rule: text" (the allowed ones marked "allowed").
  std::vector<std::string> findings() {
    std::vector<std::string> out;
    for (const CheckFinding& f : bearing_rules(model, run, 3)) {
      EXPECT_EQ(f.request, 3);
      out.push_back((f.allowed.empty() ? f.rule : "allowed: " + f.allowed) + ": " + f.text);
    }
    return out;
  }

  int join(int joined, int part) {
    const int u = model.add_part_cut(joined, part, kObjUnion);
    EXPECT_GT(u, 0);
    run.made.push_back(u);
    return u;
  }

  struct BackedStrut {
    int member, strut, backing;
  };
  // A fresh run that connects a PL200*10 member along x (0 to 1000) and makes a PL40*10 strut standing on its face
  // at x 500 (y 5 to 505) with a PL100*10 backing plate from a to b that a union joins to the strut.
  BackedStrut backed_strut(Vec a, Vec b) {
    run = RunRecord();
    const int member = plate("PL200*10", {0, 0, 0}, {1000, 0, 0});
    const int strut = plate("PL40*10", {500, 5, 0}, {500, 505, 0});
    const int backing = plate("PL100*10", a, b);
    run.connects = {member};
    run.made = {strut, backing};
    join(backing, strut);
    return {member, strut, backing};
  }

  int bolts(std::vector<Vec> at, Vec axis, std::vector<int> parts, int kind = 0) {
    BoltGroup g;
    g.diameter = 12;
    g.hole = 14;
    g.length = 60;
    g.kind = kind;
    g.positions = std::move(at);
    g.axis = axis;
    g.parts = std::move(parts);
    const int id = model.add_bolt_group(g);
    run.made.push_back(id);
    return id;
  }
};

// The strut: a 40 x 10 plate along x from 0 to 500 (y -5 to 5, z -20 to 20). Its end plate, 100 x 100 x 10 across
// x, joined to it by a union: laid flush over its last 10, or against its end, it meets it; set 3 or 5 off the end it
// is a finding. Two parts a union joins touch wherever it joins them: a plate beside the strut's end clear of its
// section, or joined half way along, touching it passes, and apart is a finding too.
TEST_F(ModelCheckBearing, APartJoinedAtAStrutsEndMeetsIt) {
  struct Case {
    const char* what;
    Vec from, to;
    std::string expected;
  } cases[] = {
      {"flush over its last 10", {495, -50, 0}, {495, 50, 0}, ""},
      {"against its end", {505, -50, 0}, {505, 50, 0}, ""},
      {"3 off its end", {508, -50, 0}, {508, 50, 0},
       "union: part 1001 (PL40*10 PLATE) and part 1002 (PL100*10 PLATE), which a union joins at an end, lie 3.0 mm "
       "apart"},
      {"5 off its end", {510, -50, 0}, {510, 50, 0},
       "union: part 1001 (PL40*10 PLATE) and part 1002 (PL100*10 PLATE), which a union joins at an end, lie 5.0 mm "
       "apart"},
      {"beside the strut, clear of its section", {505, 60, 0}, {505, 160, 0},
       "union: part 1001 (PL40*10 PLATE) and part 1002 (PL100*10 PLATE), which a union joins, lie 55.0 mm apart"},
      {"beside the strut's end, touching it", {505, 5, 0}, {505, 105, 0}, ""},
      {"joined half way along, touching it", {250, 5, 0}, {250, 105, 0}, ""},
      {"joined half way along, apart", {250, 30, 0}, {250, 130, 0},
       "union: part 1001 (PL40*10 PLATE) and part 1002 (PL100*10 PLATE), which a union joins, lie 25.0 mm apart"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Model saved = model;
    run = RunRecord();
    const int strut = plate("PL40*10", {0, 0, 0}, {500, 0, 0});
    const int end = plate("PL100*10", c.from, c.to);
    run.made = {strut, end};
    join(end, strut);
    expect_only_finding(findings(), c.expected);
    model = saved;
  }
}

// The cladding strut macro's cleat against a lipped C strut's open side: the strut a QELM-RON-FN205XP6 (100 deep, 50
// wide, 15 lips) along x from 0 to 1000, its web at y 23.4 to 25, its lips' toes on the plane y -25 (lips at z 35 to
// 48.4 either side); a PL20*2 CLEAT along x from 990 to 1010, z -10 to 10, joined to it by a union. On the lips'
// plane (y -27 to -25) in the opening it lies 25 from the nearer lip: allowed. Its thickness or 10 off the plane, 10
// into the opening, past the strut's outline across it, or named PLATE: a finding.
TEST_F(ModelCheckBearing, ACleatAcrossALippedCStrutsOpenSideLiesOnItsLipsPlane) {
  const std::string allowed = "allowed: a cleat joined across a lipped C strut's open side lies on its lips' plane: ";
  const std::string apart = "part 1001 (QELM-RON-FN205XP6 STRUT) and part 1002 (PL20*2 ";
  struct Case {
    const char* what;
    double y, z;  // the cleat's line
    const char* name;
    std::string expected;
  } cases[] = {
      {"on the lips' plane, in the opening", -26, 0, "CLEAT",
       allowed + apart + "CLEAT), which a union joins, lie 25.0 mm apart"},
      {"its thickness off the plane", -28, 0, "CLEAT",
       "union: " + apart + "CLEAT), which a union joins, lie 25.1 mm apart"},
      {"10 off the plane", -36, 0, "CLEAT", "union: " + apart + "CLEAT), which a union joins, lie 26.9 mm apart"},
      {"10 into the opening", -16, 0, "CLEAT",
       "union: " + apart + "CLEAT), which a union joins at an end, lie 25.8 mm apart"},
      {"on the plane past the strut's outline", -26, 80, "CLEAT",
       "union: " + apart + "CLEAT), which a union joins, lie 20.0 mm apart"},
      {"on the plane, named PLATE", -26, 0, "PLATE",
       "union: " + apart + "PLATE), which a union joins, lie 25.0 mm apart"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Model saved = model;
    run = RunRecord();
    const int strut = plate("QELM-RON-FN205XP6", {0, 0, 0}, {1000, 0, 0});
    const int cleat = plate("PL20*2", {990, c.y, c.z}, {1010, c.y, c.z});
    model.part(strut)->name = "STRUT";
    model.part(cleat)->name = c.name;
    run.made = {strut, cleat};
    join(cleat, strut);
    expect_only_finding(findings(), c.expected);
    model = saved;
  }
}

// The eaves stanchion joint's bolted plate, joined to its cleat, lies on the angle between them: the cleat a PL100*10
// along x (0 to 200; y -5 to 5), the angle a PL40*10 along y from (100, 5, 0) to (100, 105, 0) on it, and the plate a
// PL100*10 drawn along x from the angle's end (y 100 to 110), 95 off the cleat; the joint made all three and joined
// the angle and the plate to the cleat. Allowed; the plate moved its thickness or 10 along the angle, 10 along its own
// line, or the other way, off the angle's end, or the three made by no joint: a finding.
TEST_F(ModelCheckBearing, APartJoinedThroughThePartBetweenIsDrawnFromItsEnd) {
  const std::string joined = "part 1002 (PL100*10 PLATE) and part 1004 (PL100*10 PLATE), which a union joins, lie ";
  struct Case {
    const char* what;
    Vec by;  // the plate moved
    bool by_a_joint;
    std::string expected;
  } cases[] = {
      {"from the angle's end", {0, 0, 0}, true,
       "allowed: a part joined to its partner through the part between them: " + joined + "95.0 mm apart"},
      {"its thickness along the angle", {0, -10, 0}, true, "union: " + joined + "85.0 mm apart"},
      {"10 along the angle, past its end", {0, 10, 0}, true, "union: " + joined + "105.0 mm apart"},
      {"10 along its own line", {10, 0, 0}, true, "union: " + joined + "95.0 mm apart"},
      {"10 the other way along its line", {-10, 0, 0}, true, "union: " + joined + "95.0 mm apart"},
      {"made by no joint", {0, 0, 0}, false, "union: " + joined + "95.0 mm apart"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Model saved = model;
    run = RunRecord();
    Joint j;
    j.number = 230000150;
    const int joint = model.add_joint(j);  // 1001
    if (c.by_a_joint) model.push_running_joint(joint);
    const int cleat = plate("PL100*10", {0, 0, 0}, {200, 0, 0});
    const int angle = plate("PL40*10", {100, 5, 0}, {100, 105, 0});
    const int drawn = plate("PL100*10", Vec(100, 105, 0) + c.by, Vec(300, 105, 0) + c.by);
    run.made = {cleat, angle, drawn};
    join(angle, cleat);
    join(drawn, cleat);
    if (c.by_a_joint) model.pop_running_joint();
    expect_only_finding(findings(), c.expected);
    model = saved;
  }
}

// The member: a 200 x 10 plate along x (y -5 to 5, z -100 to 100). The strut, 40 x 10, runs along y from the
// member's face (x 495 to 505). The backing plate, 100 x 10 along y beside it (x 505 to 515), lies on the member's
// face and is joined to the strut by a union; a bolt through it lists the strut and the member. On the face, or 0.5
// off it, it bears; 10 off it bears on nothing but the strut. Listed by a bolt, or beside a strut bolted to no member,
// it is measured by the other rules, not this one.
TEST_F(ModelCheckBearing, APartAUnionAloneHoldsBearsOnWhatItsPartnerIsBoltedTo) {
  struct Case {
    const char* what;
    double off;                // the backing plate's start off the member's face
    bool listed, member_bolted;
    std::string expected;
  } cases[] = {
      {"on the face", 0, false, true, ""},
      {"0.5 off the face", 0.5, false, true, ""},
      {"10 off the face", 10, false, true,
       "apart: part 1003 (PL100*10 PLATE), which a union alone holds to part 1002 (PL40*10 PLATE), lies 10.0 mm "
       "from the nearest part the request bolts that to, part 1001 (PL200*10 PLATE)"},
      {"10 off, listed by the bolt", 10, true, true, ""},
      {"10 off, the strut bolted to no member", 10, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Model saved = model;
    const auto [member, strut, backing] = backed_strut({510, 5 + c.off, 0}, {510, 105 + c.off, 0});
    std::vector<int> listed = {strut};
    if (c.member_bolted) listed.push_back(member);
    if (c.listed) listed.push_back(backing);
    bolts({{500, 50, 0}}, {1, 0, 0}, listed);
    expect_only_finding(findings(), c.expected);
    model = saved;
  }
}

// The purlin strut's backing angle as plates: the member and strut above, the strut named STRUT, and a 100 x 10 plate
// named BACKING PLATE joined to it by a union, no bolt listing it, its start on the member's face. Beside the strut
// (x 505 to 515) it shares no material with it; laid over the strut (x 495 to 505, set out without its thickness)
// for its 100 along the strut, a finding; over only the strut's first 6 from its end (a leg across the end), not.
// Named PLATE, laid over the strut, it is not measured so (end angles joined over other struts' ends cross their
// walls on purpose). Set its thickness off the strut's side it touches nothing the union joins it to.
TEST_F(ModelCheckBearing, ABackingPlateLaidIntoItsStrutsWallsIsFound) {
  struct Case {
    const char* what;
    double x, length;
    const char* name;
    std::string expected;
  } cases[] = {
      {"beside the strut", 510, 100, "BACKING PLATE", ""},
      {"over the strut, without its thickness", 500, 100, "BACKING PLATE",
       "into: part 1003 (PL100*10 BACKING PLATE), which a union alone holds to part 1002 (PL40*10 STRUT), runs 10.0 "
       "mm into its walls at (500.0, 55.0, 0.0), 100.0 mm along it, away from its ends"},
      {"over the strut's first 6", 500, 6, "BACKING PLATE", ""},
      {"over the strut, named PLATE", 500, 100, "PLATE", ""},
      {"its thickness off the strut's side", 520, 100, "BACKING PLATE",
       "union: part 1002 (PL40*10 STRUT) and part 1003 (PL100*10 BACKING PLATE), which a union joins, lie 10.0 mm "
       "apart"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Model saved = model;
    const auto [member, strut, backing] = backed_strut({c.x, 5, 0}, {c.x, 5 + c.length, 0});
    model.part(strut)->name = "STRUT";
    model.part(backing)->name = c.name;
    bolts({{500, 50, 0}}, {1, 0, 0}, {strut, member});
    expect_only_finding(findings(), c.expected);
    model = saved;
  }
}

// The purlin strut's backing angle: the member and strut above (the strut named STRUT), and an L100*75*8 named
// BACKING PLATE, upright along z, joined to the strut, no bolt listing it: its heel at x 505 to 513, y 5 to 13 on the
// member's face, its 100 leg across the strut's end (x 413 to 513, y 5 to 13) and its 75 leg along the strut's side
// (x 505 to 513, y 5 to 80). On the side both legs touch the strut. Set out further from the side by its thickness
// (8) or by 10, its leg across the end still under the strut's end: a finding.
TEST_F(ModelCheckBearing, ABackingAnglesLongLegOffItsStrutsSideIsFound) {
  struct Case {
    const char* what;
    double off;
    std::string expected;
  } cases[] = {
      {"on the strut's side", 0, ""},
      {"its thickness further from the side", 8,
       "union: part 1003 (L100*75*8 BACKING PLATE), which a union joins to part 1002 (PL40*10 STRUT), stands 8.0 mm "
       "off its side with the leg along it"},
      {"10 further from the side", 10,
       "union: part 1003 (L100*75*8 BACKING PLATE), which a union joins to part 1002 (PL40*10 STRUT), stands 10.0 mm "
       "off its side with the leg along it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Model saved = model;
    const auto [member, strut, backing] = backed_strut({463 + c.off, 42.5, 50}, {463 + c.off, 42.5, -50});
    model.part(strut)->name = "STRUT";
    Part* angle = model.part(backing);
    angle->name = "BACKING PLATE";
    angle->profile = "L100*75*8";
    angle->pos.rotation = 3;  // turned half round: the heel at the strut's side, the short leg toward -x
    model.part_changed(backing);
    bolts({{500, 50, 0}}, {1, 0, 0}, {strut, member});
    expect_only_finding(findings(), c.expected);
    model = saved;
  }
}

// M12 bolts along z through a plate: a second bolt on the first, or 5 across from it (its axis in the first's
// shaft), stands on one spot with it, in one group or two; 6 across (half the diameter) it does not, though their
// holes overlap; along another axis, past the first's shaft along it, or a group of holes there (drilled for the
// bolt), it does not.
TEST_F(ModelCheckBearing, TwoBoltsOnOneSpotAreFound) {
  struct Case {
    const char* what;
    Vec second, axis;
    bool own_group, holes;
    std::string expected;
  } cases[] = {
      {"on the first, in its group", {0, 0, 0}, {0, 0, 1}, false, false,
       "bolt: bolt 1 of bolt group 1002 (M12 L60, 2 bolts) and bolt 2 of bolt group 1002 (M12 L60, 2 bolts) stand on "
       "one spot at (100.0, 0.0, 0.0), 0.0 mm apart across their shafts: the host would drill one hole twice"},
      {"5 across, in a group of its own", {5, 0, 0}, {0, 0, 1}, true, false,
       "bolt: bolt 1 of bolt group 1002 (M12 L60, 1 bolt) and bolt 1 of bolt group 1003 (M12 L60, 1 bolt) stand on "
       "one spot at (100.0, 0.0, 0.0), 5.0 mm apart across their shafts: the host would drill one hole twice"},
      {"6 across: not one spot, but their holes overlap", {6, 0, 0}, {0, 0, 1}, false, false,
       "bolt: bolt 1 of bolt group 1002 (M12 L60, 2 bolts) and bolt 2 of bolt group 1002 (M12 L60, 2 bolts): their "
       "holes (14.0 and 14.0) overlap in part 1001 (PL100*10 PLATE) at (100.0, 0.0, 0.0), 6.0 mm apart across "
       "their shafts: the host would drill one ragged hole"},
      {"along another axis", {0, 0, 0}, {1, 0, 0}, true, false, ""},
      {"past the first's shaft", {0, 0, 61}, {0, 0, 1}, true, false, ""},
      {"a group of holes on it", {0, 0, 0}, {0, 0, 1}, true, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Model saved = model;
    run = RunRecord();
    const int fin = plate("PL100*10", {0, 0, 0}, {200, 0, 0});
    const Vec first(100, 0, 0);
    if (c.own_group) {
      bolts({first}, {0, 0, 1}, {fin});
      bolts({first + c.second}, c.axis, {fin}, c.holes ? kHolesOnlyKind : 0);
    } else {
      bolts({first, first + c.second}, c.axis, {fin});
    }
    expect_only_finding(findings(), c.expected);
    model = saved;
  }
}

// M12 bolts (holes 14) along y through a plate 10 thick (y -5 to 5): a second bolt 10 or 13.9 across from the first
// drills a hole that overlaps the first's, in one group or two; 14 across (the sum of the holes' radii) it does
// not, nor where the two groups list no part in common. A second plate joined to the first by a union and drilled by
// the second bolt, centred 55 off it: at y 50 to 60 the two shafts overlap only in the air between the plies (the
// eaves stanchion's plate and cleat leg), so the holes share no material; drawn at y 23 to 33 both shafts run
// through it: a finding.
TEST_F(ModelCheckBearing, OverlappingHolesAreFound) {
  struct Case {
    const char* what;
    double across;
    double ply;  // the y of the joined plate drilled by the second bolt, 0 for none
    bool common, own_group;
    std::string expected;
  } cases[] = {
      {"10 across, in its group", 10, 0, true, false,
       "bolt: bolt 1 of bolt group 1002 (M12 L60, 2 bolts) and bolt 2 of bolt group 1002 (M12 L60, 2 bolts): their "
       "holes (14.0 and 14.0) overlap in part 1001 (PL100*10 PLATE) at (100.0, 0.0, 0.0), 10.0 mm apart across "
       "their shafts: the host would drill one ragged hole"},
      {"13.9 across, in a group of its own", 13.9, 0, true, true,
       "bolt: bolt 1 of bolt group 1002 (M12 L60, 1 bolt) and bolt 1 of bolt group 1003 (M12 L60, 1 bolt): their "
       "holes (14.0 and 14.0) overlap in part 1001 (PL100*10 PLATE) at (100.0, 0.0, 0.0), 13.9 mm apart across "
       "their shafts: the host would drill one ragged hole"},
      {"14 across", 14, 0, true, true, ""},
      {"10 across, no part in common", 10, 0, false, true, ""},
      {"10 across, in a joined ply 55 off", 10, 55, true, true, ""},
      {"10 across, in a joined ply drawn 28 off", 10, 28, true, true,
       "bolt: bolt 1 of bolt group 1004 (M12 L60, 1 bolt) and bolt 1 of bolt group 1005 (M12 L60, 1 bolt): their "
       "holes (14.0 and 14.0) overlap in part 1001 (PL100*10 PLATE) at (100.0, 0.0, 0.0), 10.0 mm apart across "
       "their shafts: the host would drill one ragged hole"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Model saved = model;
    run = RunRecord();
    const int fin = plate("PL100*10", {0, 0, 0}, {200, 0, 0});
    int other = fin;
    if (c.ply != 0) join(plate("PL100*10", {0, c.ply, 0}, {200, c.ply, 0}), fin);
    if (!c.common) other = plate("PL100*10", {0, 0, 500}, {200, 0, 500});
    const Vec first(100, 0, 0), second(100 + c.across, c.ply == 0 ? 0 : 55, 0);
    if (c.own_group) {
      bolts({first}, {0, 1, 0}, {fin});
      bolts({second}, {0, 1, 0}, {other});
    } else {
      bolts({first, second}, {0, 1, 0}, {fin});
    }
    // The joined ply stands apart from the plate on purpose here (the union rule measures that): the bolts alone.
    std::vector<std::string> found;
    for (const std::string& f : findings())
      if (f.rfind("bolt: ", 0) == 0) found.push_back(f);
    expect_only_finding(found, c.expected);
    model = saved;
  }
}

}  // namespace model_check_bearing_test
}  // namespace hostsim
