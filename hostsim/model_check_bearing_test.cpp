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
// is a finding. A plate at the end that covers none of the strut's section, or one joined away from its ends, is not
// measured so.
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
      {"beside the strut, clear of its section", {505, 60, 0}, {505, 160, 0}, ""},
      {"joined half way along, apart", {250, 30, 0}, {250, 130, 0}, ""},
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
// walls on purpose).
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
    expect_only_finding(findings(), c.expected);
    model = saved;
  }
}

}  // namespace model_check_bearing_test
}  // namespace hostsim
