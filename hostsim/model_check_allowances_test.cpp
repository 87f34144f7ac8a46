// The clash rule's allowances, each on a small model: the contact the rule allows where the connection places the
// part, beside the same parts moved by a plate's or wall's thickness, by 10 mm and to the other side, each a clash.
// The parts run along global x unless said otherwise; a section's y is then up (global z) and its z toward global -y.
#include "hostsim/model_check_allowances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "hostsim/host_conventions.h"
#include "hostsim/model_check_clash.h"
#include "hostsim/test_catalogue.h"

namespace hostsim {
namespace model_check_allowances_test {

// A model to lay one contact out in.
struct Scene {
  Model model{&test_catalogue()};

  // A part of the profile and name on the line from a to b, with its position.
  int part(const std::string& profile, const std::string& name, Vec a, Vec b, Placement pos = {}) {
    Part p;
    p.profile = profile;
    p.name = name;
    p.points = {a, b};
    p.pos = pos;
    std::string err;
    const int id = model.add_part(p, &err);
    EXPECT_GT(id, 0) << err;
    return id;
  }

  // A joint of the number connecting the parts; what `make` makes is the joint's.
  int joint(int number, int primary, const std::vector<int>& secondaries, const std::function<void()>& make,
            Vec up = {0, 0, 1000}) {
    Joint j;
    j.number = number;
    j.primary = primary;
    j.secondaries = secondaries;
    j.up = up;
    const int id = model.add_joint(j);
    model.push_running_joint(id);
    make();
    model.pop_running_joint();
    return id;
  }

  // A group of one bolt through the parts, away from the contacts it is put beside.
  void bolt(const std::vector<int>& parts, Vec at, Vec axis = {0, 1, 0}) {
    BoltGroup g;
    g.diameter = 12;
    g.hole = 14;
    g.length = 40;
    g.positions = {at};
    g.axis = axis;
    g.parts = parts;
    model.add_bolt_group(g);
  }

  void move(int id, Vec by) { ASSERT_TRUE(model.move_object(id, by)); }

  // What the check says of `made`'s contact with `other`: the rule that allows it, "clash", or "" where they share
  // no more than the allowance.
  std::string verdict(int made, int other) {
    RunRecord r;
    r.made = {made};
    r.connects = {other};
    std::string out;
    const std::string with = "part " + std::to_string(other) + " (";
    for (const CheckFinding& f : clash_rule(model, r, 1)) {
      if (f.text.find(with) == std::string::npos) continue;
      if (f.allowed.empty()) return "clash";
      out = f.allowed;
    }
    return out;
  }
};

// The verdict of a contact no rule allows; a case's verdict "rule" stands for the rule its test is about.
const char kClash[] = "clash";

// The verdict a case expects: the rule's text where it says "rule", else its verdict as written.
std::string expected_verdict(const std::string& verdict, const std::string& rule) {
  return verdict == "rule" ? rule : verdict;
}

// ---- Sections lapped on their purlins ----

// Two QELM-RON-Z20018 (200 deep, 1.8 thick) purlins lapped over a rafter, drawn on one line, the second turned over
// ("UN"), both a joint's secondaries: they share the web and flanges, 1.8 deep. Turned over on the line, also a
// Z20016 or a Z20116 (one depth within 1 mm); the same way up, set off the line by 0.5, by the wall (1.8) or 10
// mm, or two purlins no joint laps, are clashes. A Z20520 (205 deep) turned over on the line nests instead.
TEST(ModelCheckAllowances, ZSectionsOfOneDepthLapOnOneLineOneTurnedOverOnTheOther) {
  const std::string rule = "Z sections of one depth lap on one line, one turned over on the other";
  constexpr int kOB = 1, kUN = 3;
  struct Lap {
    const char* what;
    std::string profile;
    int rotation;
    Vec off;
    bool lapped_by_a_joint;
    const char* verdict;
  } cases[] = {{"turned over on the line", "QELM-RON-Z20018", kUN, {0, 0, 0}, true, "rule"},
               {"a thinner one of one depth turned over", "QELM-RON-Z20016", kUN, {0, 0, 0}, true, "rule"},
               {"one a millimetre deeper turned over", "QELM-RON-Z20116", kUN, {0, 0, 0}, true, "rule"},
               {"the other side up: the same way up on the line", "QELM-RON-Z20018", kOB, {0, 0, 0}, true, kClash},
               {"turned over, 0.5 off the line", "QELM-RON-Z20018", kUN, {0, 0.5, 0}, true, kClash},
               {"turned over, its wall above the line", "QELM-RON-Z20018", kUN, {0, 0, 1.8}, true, kClash},
               {"turned over, 10 across the line", "QELM-RON-Z20018", kUN, {0, 10, 0}, true, kClash},
               // A deeper Z turned over on the line nests, as a sleeve does.
               {"a deeper one turned over", "QELM-RON-Z20520", kUN, {0, 0, 0}, true, "Z sections nest web on web"},
               {"lapped by no joint", "QELM-RON-Z20018", kUN, {0, 0, 0}, false, kClash}};
  for (const Lap& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    Placement ob, turned;
    ob.rotation = kOB;
    turned.rotation = c.rotation;
    const int first = s.part("QELM-RON-Z20018", "PURLIN", {-7000, 2000, 3000}, {1000, 2000, 3000}, ob);
    const int second =
        s.part(c.profile, "PURLIN", Vec(-1000, 2000, 3000) + c.off, Vec(7000, 2000, 3000) + c.off, turned);
    if (c.lapped_by_a_joint) s.joint(230000103, 0, {first, second}, [] {});
    EXPECT_EQ(s.verdict(second, first), expected_verdict(c.verdict, rule));
  }
}

// A Z sleeve QELM-RON-Z20520 (205 deep, web 2.0) laid on a QELM-RON-Z20016 purlin (200 deep, web 1.6), both webs
// on one line, the sleeve bolted to the purlin: it shares the purlin's web (1.6 across, its whole depth up the web),
// the two nest. Set across by the purlin's wall either way (webs back to back) the sleeve's web runs through the
// purlin's flange; set up by its own wall or 10 mm its web still lies on the purlin's but the sleeve no longer
// stands on their line; the purlin's own section on its line fills its flanges; a plate is no Z; a sleeve not
// laid with the purlin is none of its: each a clash.
TEST(ModelCheckAllowances, AZSleeveNestsOnItsZPurlinWebOnWebOnItsLine) {
  const std::string rule = "Z sections nest web on web";
  struct Nest {
    const char* what;
    std::string profile;
    Vec off;
    bool bolted;
    const char* verdict;
  } cases[] = {{"webs on one line, bolted", "QELM-RON-Z20520", {0, 0, 0}, true, "rule"},
               {"back to back on the one side", "QELM-RON-Z20520", {0, -1.8, 0}, true, kClash},
               {"back to back on the other side", "QELM-RON-Z20520", {0, 1.8, 0}, true, kClash},
               {"its wall higher than the purlin's line", "QELM-RON-Z20520", {0, 0, 2}, true, kClash},
               {"10 higher", "QELM-RON-Z20520", {0, 0, 10}, true, kClash},
               {"10 lower", "QELM-RON-Z20520", {0, 0, -10}, true, kClash},
               {"not laid with the purlin", "QELM-RON-Z20520", {0, 0, 0}, false, kClash},
               {"the purlin's own section on its line", "QELM-RON-Z20016", {0, 0, 0}, true, kClash},
               {"a plate in the web", "PL200*2", {0, 0, 0}, true, kClash}};
  for (const Nest& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int purlin = s.part("QELM-RON-Z20016", "PURLIN", {0, 1000, 0}, {1000, 1000, 0});
    const int sleeve = s.part(c.profile, "SLEEVE", Vec(200, 1000, 0) + c.off, Vec(800, 1000, 0) + c.off);
    if (c.bolted) s.bolt({purlin, sleeve}, {250, 1000, 0});
    const std::string v = s.verdict(sleeve, purlin);
    EXPECT_EQ(v, expected_verdict(c.verdict, rule));
    if (v == rule) {  // the depth printed is the purlin's web
      RunRecord r;
      r.made = {sleeve};
      EXPECT_NE(clash_rule(s.model, r, 1)[0].text.find("runs 1.6 mm into"), std::string::npos);
    }
  }
}

// The sleeve of the test above, webs on one line and bolted, drawn off the purlin's line by a turn in plan about its
// middle: over the 600 mm they share, a hundredth of a degree parts the axes by 600 x tan 0.01 = 0.10 mm, within the
// 1 mm the slab gives every corner, and the two still nest; a tenth of a degree parts them by 1.05 mm over it.
TEST(ModelCheckAllowances, AZSleeveAHundredthOfADegreeOffItsPurlinsLineStillNests) {
  const struct {
    double degrees;
    bool nests;
  } cases[] = {{0.0, true}, {0.01, true}, {-0.01, true}, {0.1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    Scene s;
    const int purlin = s.part("QELM-RON-Z20016", "PURLIN", {0, 1000, 0}, {1000, 1000, 0});
    const double t = std::tan(c.degrees * kPi / 180);
    const int sleeve = s.part("QELM-RON-Z20520", "SLEEVE", {200, 1000 + 300 * t, 0}, {800, 1000 - 300 * t, 0});
    s.bolt({purlin, sleeve}, {250, 1000, 0});
    EXPECT_EQ(s.verdict(sleeve, purlin), c.nests ? "Z sections nest web on web" : kClash);
  }
}

// A QELM-RON-Z20520 sleeve turned over ("UN") on a QELM-RON-Z20016 purlin, bolted, its axis 0.2 across the
// purlin's so that one face of each web lies on one plane (the sleeve joint's row offset less half the difference
// of the walls): the sleeve's top flange (65 wide, now at the bottom toward +z) ends 62.2..64.2 across the purlin's
// web, where its lip (20 long, 2.0 thick) rises through the purlin's bottom flange (68 wide, 1.6 thick): 1.6 deep,
// in that flange's wall and the lip's. Set across by its wall or 10, or up by its wall, it is a clash (the webs no
// longer nest, or the lip stands elsewhere).
TEST(ModelCheckAllowances, AZSleeveTurnedOverOnItsPurlinsTakesTheirFlangeInItsLip) {
  const std::string rule = "a Z sleeve turned over on its purlins takes their flange in its lip at the toe";
  const struct {
    const char* what;
    Vec off;
    const char* verdict;
  } cases[] = {{"webs on one face, 0.2 across", {0, -0.2, 0}, "rule"},
               {"its wall further across", {0, -2.2, 0}, kClash},
               {"its wall across the other way", {0, 1.8, 0}, kClash},
               {"10 across", {0, -10.2, 0}, kClash},
               {"its wall up", {0, -0.2, 2}, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    Placement un;
    un.rotation = 3;
    const int purlin = s.part("QELM-RON-Z20016", "PURLIN", {0, 1000, 0}, {1000, 1000, 0});
    const int sleeve = s.part("QELM-RON-Z20520", "SLEEVE", Vec(200, 1000, 0) + c.off, Vec(800, 1000, 0) + c.off, un);
    s.bolt({purlin, sleeve}, {250, 1000, 0});
    // The webs nest (the first rule to take the pair's deepest contact); the lip's contact is this rule's.
    RunRecord r;
    r.made = {sleeve};
    bool lip = false, clash = false;
    for (const CheckFinding& f : clash_rule(s.model, r, 1)) {
      clash = clash || f.allowed.empty();
      lip = lip || f.allowed == rule;
    }
    if (std::string(c.verdict) == "rule") {
      EXPECT_FALSE(clash);
      // The pair prints its deepest contact's rule (the webs'); ask the rule of the lip's contact itself: the lip
      // (y 935.8..937.8) through the purlin's bottom flange (z -100..-98.4) along the sleeve.
      std::vector<Vec> corners;
      for (double x : {200.0, 800.0})
        for (double y : {935.8, 937.8})
          for (double z : {-100.0, -98.4}) corners.push_back({x, y, z});
      const ClashAllowance* a = clash_allowance_for(s.model, {sleeve, purlin, corners, 1.6});
      ASSERT_NE(a, nullptr);
      EXPECT_EQ(a->rule, rule);
    } else {
      EXPECT_TRUE(clash) << (lip ? "the lip's rule took it" : "");
    }
  }
}

// A QELM-RON-Z26520 sleeve of its purlin's own section, the same way up, bolted to it, set across by its wall (2.0)
// so that its web lies back to back on the purlin's (the purlin cleat joint's row): flanges lie in flanges and the
// sleeve's web crosses the purlin's flange, 2.0 deep. On the purlin's own line, set across by twice its wall or 10,
// up by its wall, turned over, or not laid with the purlin, it is a clash.
TEST(ModelCheckAllowances, ASleeveOfItsPurlinsDepthLiesWebOnWebBackToBack) {
  const std::string rule = "cold-rolled sections lapped along one line share a wall";
  const struct {
    const char* what;
    Vec off;
    int rotation;
    bool bolted;
    const char* verdict;
  } cases[] = {{"back to back, its wall across", {0, -2, 0}, 1, true, "rule"},
               {"back to back on the other side", {0, 2, 0}, 1, true, "rule"},
               {"on the purlin's own line", {0, 0, 0}, 1, true, kClash},
               {"twice its wall across", {0, -4, 0}, 1, true, kClash},
               {"10 across", {0, -10, 0}, 1, true, kClash},
               {"its wall up", {0, -2, 2}, 1, true, kClash},
               {"turned over, its wall across", {0, -2, 0}, 3, true, kClash},
               {"not laid with the purlin", {0, -2, 0}, 1, false, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    Placement pos;
    pos.rotation = c.rotation;
    const int purlin = s.part("QELM-RON-Z26520", "PURLIN", {0, 1000, 0}, {1000, 1000, 0});
    const int sleeve = s.part("QELM-RON-Z26520", "SLEEVE", Vec(200, 1000, 0) + c.off, Vec(800, 1000, 0) + c.off, pos);
    if (c.bolted) s.bolt({purlin, sleeve}, {250, 1000, 0});
    EXPECT_EQ(s.verdict(sleeve, purlin), expected_verdict(c.verdict, rule));
  }
}

// A QELM-RON-Z20520 sleeve (205 deep) made by the joint of its QELM-RON-Z20016 purlin (200 deep) on the IPE300
// rafter the purlin rests on (its top at the purlin's underside, z -100), on the purlin's axis: it reaches 2.5 below
// the purlin into the rafter's flange, 2.0 deep (the sleeve's wall). Set down by its wall or 10, or laid on a rafter
// 5 higher (the contact reaching up beside the purlin's depth), it is a clash; so is a sleeve reaching into a beam
// above the purlin (not the member it rests on) and one no joint of the purlin made.
TEST(ModelCheckAllowances, ASleeveDeeperThanItsPurlinsReachesIntoWhatTheyRestOn) {
  const std::string rule = "a sleeve deeper than its purlins reaches past their flanges";
  const struct {
    const char* what;
    double sleeve_z, rafter_z;
    bool made_by_the_joint;
    const char* verdict;
  } cases[] = {{"on the purlin's axis", 0, -250, true, "rule"},
               {"its wall lower", -2, -250, true, kClash},
               {"10 lower", -10, -250, true, kClash},
               {"the rafter 5 higher", 0, -245, true, kClash},
               {"into a beam above the purlin", 0, 250, true, kClash},
               {"a sleeve no joint of the purlin made", 0, -250, false, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int purlin = s.part("QELM-RON-Z20016", "PURLIN", {0, 1000, 0}, {1000, 1000, 0});
    const int rafter = s.part("IPE300", "RAFTER", {500, 0, -250}, {500, 2000, -250});
    const int member =
        c.rafter_z == -250 ? rafter : s.part("IPE300", "BEAM", {500, 0, c.rafter_z}, {500, 2000, c.rafter_z});
    int sleeve = 0;
    auto make = [&] { sleeve = s.part("QELM-RON-Z20520", "SLEEVE", {200, 1000, c.sleeve_z}, {800, 1000, c.sleeve_z}); };
    if (c.made_by_the_joint)
      s.joint(230000120, rafter, {purlin}, make);
    else
      make();
    s.bolt({purlin, sleeve}, {300, 1000, c.sleeve_z});
    EXPECT_EQ(s.verdict(sleeve, member), expected_verdict(c.verdict, rule));
  }
}

// A QELM-RON-B20016 purlin at y 966.5 (its web on the +y side, 997.4..999.0), a 2 mm wall named STUB (PL120*2,
// 999..1001) on the web's outer face and a cleat 20 thick (PL100*20, 999..1019) set out from the web alone, the
// three bolted through: the wall lies in the cleat's leg, 2.0 deep. A wall named SLEEVE the same; a plate of
// another name, or none bolted, a clash; so are the wall moved its thickness or 10 into the cleat, and the cleat
// standing its wall off the web with the wall moved with it, or set the web's thickness into the web.
TEST(ModelCheckAllowances, ACleatSetOutFromThePurlinsWebTakesTheStubsWallOnIt) {
  const std::string rule = "a cleat set out from the purlin's web takes the sleeve's or stub's wall on it";
  const struct {
    const char* what;
    const char* wall_name;
    double wall_y, cleat_y;
    bool bolted;
    const char* verdict;
  } cases[] = {{"a stub's wall on the web", "STUB", 1000, 1009, true, "rule"},
               {"a sleeve's wall on the web", "SLEEVE", 1000, 1009, true, "rule"},
               {"a plate of another name", "PLATE", 1000, 1009, true, kClash},
               {"not bolted", "STUB", 1000, 1009, false, kClash},
               {"the wall its thickness into the cleat", "STUB", 1002, 1009, true, kClash},
               {"the wall 10 into the cleat", "STUB", 1010, 1009, true, kClash},
               {"both standing the wall off the web", "STUB", 1002, 1011, true, kClash},
               {"the cleat the web's thickness into the web", "STUB", 1000, 1007.4, true, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int purlin = s.part("QELM-RON-B20016", "PURLIN", {-500, 966.5, 0}, {500, 966.5, 0});
    const int wall = s.part("PL120*2", c.wall_name, {0, c.wall_y, 0}, {200, c.wall_y, 0});
    const int cleat = s.part("PL100*20", "CLEAT", {0, c.cleat_y, 0}, {100, c.cleat_y, 0});
    if (c.bolted) s.bolt({purlin, wall, cleat}, {180, 1000, 0});
    EXPECT_EQ(s.verdict(cleat, wall), expected_verdict(c.verdict, rule));
  }
}

// A QELM-RON-Z20016 purlin at y 3000 drawn upside down ("UN", its y down against its joint's up), and a cleat 10
// thick (PL100*10) of that joint standing up against the web's -y face (2989.2..2999.2), z -150..-50, bolted to the
// purlin: it crosses the lower flange (the Z's own top, z -100..-98.4, pointing to -y), 1.6 deep. The same Z right
// way up, the cleat 10 or its thickness off the web, the web's wall into it, or on the web's other side crossing
// the upper flange, is a clash.
TEST(ModelCheckAllowances, ACleatOnAnUpsideDownZCrossesItsLowerFlange) {
  const std::string rule = "a cleat on an upside-down Z crosses its lower flange";
  const struct {
    const char* what;
    int rotation;
    double cleat_y, cleat_z;
    const char* verdict;
  } cases[] = {{"upside down, against the web", 3, 2994.2, -100, "rule"},
               {"the Z right way up", 1, 2994.2, -100, kClash},
               {"its thickness off the web", 3, 2984.2, -100, kClash},
               {"10 off the web", 3, 2984.2, -100, kClash},
               {"the web's wall into the web", 3, 2995.8, -100, kClash},
               {"on the web's other side, across the upper flange", 3, 3005.8, 100, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    Placement pos;
    pos.rotation = c.rotation;
    const int purlin = s.part("QELM-RON-Z20016", "PURLIN", {0, 3000, 0}, {1000, 3000, 0}, pos);
    int cleat = 0;
    s.joint(230000120, 0, {purlin}, [&] {
      cleat = s.part("PL100*10", "CLEAT", {400, c.cleat_y, c.cleat_z}, {500, c.cleat_y, c.cleat_z});
    });
    s.bolt({purlin, cleat}, {800, 3000, 0});
    EXPECT_EQ(s.verdict(cleat, purlin), expected_verdict(c.verdict, rule));
  }
}

// ---- Ends of struts and cleats ----

// An angle strut (QELM-RON-AL, 80 x 60 x 6) along y at x 500, its line from y 20 to 975 run on 25 at each end (its
// position's offsets -25 and 25), a hole at each end of its line, the one at y 20 listing the fin (y -5..5) too: its
// end, 25 past its end bolt, crosses the fin, 6.0 deep. The strut moved on by its leg's thickness or 10, or back 5
// (its end no longer where its offset puts it from the bolt), its end bolt 10 further in, one not bolted to the fin,
// its middle through the fin, an angle too short to be a strut (a cleat), one with a fitting, or a hole at one end
// only, is a clash.
TEST(ModelCheckAllowances, AStrutsEndRunsPastItsEndBoltByItsOffset) {
  const std::string rule = "a strut's end runs past its end bolt unsnipped";
  const struct {
    const char* what;
    double from, to, bolt, move;  // its line, its end bolt (along y) and how far it is moved along y
    bool fin_in_group, two_holes, fitted;
    const char* verdict;
  } cases[] = {{"its end 25 past its bolt", 20, 975, 20, 0, true, true, false, "rule"},
               {"moved on its leg's thickness", 20, 975, 20, -6, true, true, false, kClash},
               {"moved on 10", 20, 975, 20, -10, true, true, false, kClash},
               {"moved back 5, its end still in the fin", 20, 975, 20, 5, true, true, false, kClash},
               {"its end bolt 10 further in than its offset puts it", 20, 975, 30, 0, true, true, false, kClash},
               {"not bolted to the fin", 20, 975, 20, 0, false, true, false, kClash},
               {"a hole at one end only", 20, 975, 20, 0, true, false, false, kClash},
               {"with a fitting", 20, 975, 20, 0, true, true, true, kClash},
               {"an angle shorter than 10 of its legs (a cleat)", 20, 675, 20, 0, true, true, false, kClash},
               {"its middle through the fin", -475, 475, -475, 0, true, true, false, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int fin = s.part("PL120*10", "FIN", {0, 0, 0}, {1000, 0, 0});
    Placement pos;
    pos.dx1 = -25;
    pos.dx2 = 25;
    // Named as the eaves struts are (a part named STRUT with a fitting is the strut end joint's).
    const int strut = s.part("QELM-RON-AL", "CLEAT", {500, c.from, 0}, {500, c.to, 0}, pos);
    if (c.fitted) {
      const Vec plane[3] = {{0, -4, 0}, {1, -4, 0}, {0, -4, 1}};
      ASSERT_TRUE(s.model.add_fitting(strut, plane, false));
    }
    s.bolt(c.fin_in_group ? std::vector<int>{strut, fin} : std::vector<int>{strut}, {500, c.bolt, 0}, {1, 0, 0});
    if (c.two_holes) s.bolt({strut}, {500, c.to, 0}, {1, 0, 0});
    if (c.move != 0) s.move(strut, {0, c.move, 0});
    EXPECT_EQ(s.verdict(strut, fin), expected_verdict(c.verdict, rule));
  }
}

// The same strut run on past its end bolt by another length, its position's offsets saying so: the eaves strut macro
// runs a QELM-RON-AL strut on 25 and a QELM-RON-HL one 20, so one laid 50 further out (75, its start offset -75), or an
// HL strut run on 25, is a clash however its offset reads; an HL run on 20 is allowed.
TEST(ModelCheckAllowances, AStrutsRunOnIsTheMacrosForItsProfile) {
  const std::string rule = "a strut's end runs past its end bolt unsnipped";
  const struct {
    const char* what;
    const char* profile;
    double run_on;
    const char* verdict;
  } cases[] = {{"an AL run on 25", "QELM-RON-AL", 25, "rule"},
               {"an AL laid 50 further out, run on 75", "QELM-RON-AL", 75, kClash},
               {"an HL run on 20", "QELM-RON-HL", 20, "rule"},
               {"an HL run on 25", "QELM-RON-HL", 25, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int fin = s.part("PL120*10", "FIN", {0, 0, 0}, {1000, 0, 0});
    Placement pos;
    pos.dx1 = -c.run_on;
    pos.dx2 = c.run_on;
    const int strut = s.part(c.profile, "CLEAT", {500, 20, 0}, {500, 1975, 0}, pos);
    s.bolt({strut, fin}, {500, 20, 0}, {1, 0, 0});
    s.bolt({strut}, {500, 1975, 0}, {1, 0, 0});
    EXPECT_EQ(s.verdict(strut, fin), expected_verdict(c.verdict, rule));
  }
}

// A QELM-RON-B17516 purlin along x at y 1000 (its web on the +y side, 1030.9..1032.5) and a QELM-RON-LR strut along
// y at x 500 reaching it from the open side, fitted at y 1032.5, the web's back (where its axis meets the fitting,
// on the purlin's face), as the strut end joint fits a strut starting at the purlin: it runs the web's thickness
// through the web, and so does the 60 x 2 plate a union joins to it. Fitted the backing plate's thickness (6) or 10
// beyond the web's back (off every face), not fitted, or a member of another name, it is a clash.
TEST(ModelCheckAllowances, AStrutEndReachesThroughTheWallsItIsFittedAt) {
  const std::string rule = "strut ends reach through the walls they are fitted at";
  const struct {
    const char* what;
    const char* name;
    double end, fit;  // where the strut is drawn to and fitted (0: not fitted)
    bool piece;       // a plate joined to it by a union lies in the web
    const char* verdict;
  } cases[] = {{"fitted at the web's back from the open side", "STRUT", 1040, 1032.5, false, "rule"},
               {"and its end plate joined to it", "STRUT", 1040, 1032.5, true, "rule"},
               {"fitted the backing plate's thickness beyond the web's back", "STRUT", 1040, 1038.5, false, kClash},
               {"fitted 10 beyond the web's back", "STRUT", 1050, 1042.5, false, kClash},
               {"not fitted: it runs on through the web", "STRUT", 1040, 0, false, kClash},
               {"a member of another name fitted so", "BEAM", 1040, 1032.5, false, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int purlin = s.part("QELM-RON-B17516", "PURLIN", {0, 1000, 0}, {2000, 1000, 0});
    Placement un;
    un.rotation = 3;
    const int strut = s.part("QELM-RON-LR", c.name, {500, 700, 0}, {500, c.end, 0}, un);
    if (c.fit > 0) {
      const Vec plane[3] = {{500, c.fit, 0}, {600, c.fit, 0}, {500, c.fit, 100}};
      ASSERT_TRUE(s.model.add_fitting(strut, plane, false));
    }
    if (c.piece) {
      const int piece = s.part("PL60*2", "PLATE", {500, 1031, -30}, {500, 1031, 30});
      ASSERT_GT(s.model.add_part_cut(piece, strut, kObjUnion), 0);
    }
    EXPECT_EQ(s.verdict(strut, purlin), expected_verdict(c.verdict, rule));
  }
}

// The same strut fitted at the web's back (y 1032.5), its end plate (60 x 4) a union joins to it drawn across its end:
// with its line on the strut's end the plate reaches through the web as the strut does, allowed; its line 1.5 or 2.5
// back from the end (the plate laid off the strut's end, still through the web), a clash.
TEST(ModelCheckAllowances, AStrutsEndPlateReachesThroughTheWallOnlyOnTheStrutsEnd) {
  const std::string rule = "strut ends reach through the walls they are fitted at";
  const struct {
    const char* what;
    double line;
    const char* verdict;
  } cases[] = {{"its line on the strut's end", 1032.5, "rule"},
               {"its line 1.5 back from the end", 1031, kClash},
               {"its line 2.5 back from the end", 1030, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int purlin = s.part("QELM-RON-B17516", "PURLIN", {0, 1000, 0}, {2000, 1000, 0});
    Placement un;
    un.rotation = 3;
    const int strut = s.part("QELM-RON-LR", "STRUT", {500, 700, 0}, {500, 1040, 0}, un);
    const Vec plane[3] = {{500, 1032.5, 0}, {600, 1032.5, 0}, {500, 1032.5, 100}};
    ASSERT_TRUE(s.model.add_fitting(strut, plane, false));
    const int piece = s.part("PL60*4", "PLATE", {500, c.line, -30}, {500, c.line, 30});
    ASSERT_GT(s.model.add_part_cut(piece, strut, kObjUnion), 0);
    EXPECT_EQ(s.verdict(piece, purlin), expected_verdict(c.verdict, rule));
  }
}

// A cleat (PL100*10 named CLEAT) along -y at x 100 whose line the side-rail cladding set back by its edge
// distances (its position's offsets -20 at the start, 25 at the end), across a QELM-RON-B17516 rail along x (its web
// on the +y side, 30.9..32.5): its line ends at y 52.5, so its end reaches 5 past the rail's face, through the web
// (1.6). So does the strut a union joins it to. Moved on by the rail's wall or 10, set back by equal edge distances
// (its end 20 short... drawn to reach as far), another name, or the fin (no cold-rolled rail), it is a clash.
TEST(ModelCheckAllowances, AColumnCleatReachesTheDifferenceOfItsEdgeDistancesPastTheRailFace) {
  const std::string rule = "column cleats reach their edge distance past the rail face";
  const struct {
    const char* what;
    const char* name;
    double dx1, dx2, end, move;
    bool strut, rail;
    const char* verdict;
  } cases[] = {{"its end 5 past the face", "CLEAT", -20, 25, 52.5, 0, false, true, "rule"},
               {"and the strut joined to it", "CLEAT", -20, 25, 52.5, 0, true, true, "rule"},
               {"moved on the rail's wall", "CLEAT", -20, 25, 52.5, -1.6, false, true, kClash},
               {"moved on 10", "CLEAT", -20, 25, 52.5, -10, false, true, kClash},
               {"equal edge distances, reaching as far", "CLEAT", -25, 25, 52.5, 0, false, true, kClash},
               {"a plate of another name", "PLATE", -20, 25, 52.5, 0, false, true, kClash},
               {"at a fin, not a rail", "CLEAT", -20, 25, 52.5, 0, false, false, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int rail = c.rail ? s.part("QELM-RON-B17516", "RAIL", {0, 0, 0}, {1000, 0, 0})
                            : s.part("PL120*10", "FIN", {0, 30, 0}, {1000, 30, 0});
    Placement pos;
    pos.dx1 = c.dx1;
    pos.dx2 = c.dx2;
    const int cleat = s.part("PL100*10", c.name, {100, 250, 0}, {100, c.end, 0}, pos);
    int strut = 0;
    if (c.strut) {
      strut = s.part("PL100*10", "STRUT", {100, 400, 200}, {100, 300, 200});
      ASSERT_GT(s.model.add_part_cut(cleat, strut, kObjUnion), 0);
    }
    if (c.move != 0) s.move(cleat, {0, c.move, 0});
    const std::string expected = expected_verdict(c.verdict, rule);
    EXPECT_EQ(s.verdict(cleat, rail), expected);
    if (strut) {
      EXPECT_EQ(s.verdict(strut, rail), expected);
    }
  }
}

// A clamp plate (QELM-RON-JE, 50 x 5, named CLAMP PLATE) of the tie clamp joint of a lipped C purlin along x at y
// 1000, drawn on the web's inner face (y 1030.9) across x with the depth code its purlin's depth gives (1 on the
// B17516, 175 deep) in a plane whose z is the web's normal: it stands 5 from that face through the web (1.6) and into
// a tie (D12) 2.1 beyond: both allowed. On a B20016 (200 deep: code 2) the same plate drawn with code 1, its line
// moved its thickness or 10 off the web (further into the tie), or a plate of another name, is a clash.
TEST(ModelCheckAllowances, AClampPlateLiesOnTheSideItsPurlinsDepthCodeGives) {
  const std::string rule = "clamp plates lie on the side their depth code gives";
  const struct {
    const char* what;
    const char* purlin;
    const char* name;
    double line_y;
    const char* with_purlin;  // the verdict of its contact with the purlin
    const char* with_tie;     // and with the tie
  } cases[] = {
      {"on the web's face, code 1 on a 175 purlin", "QELM-RON-B17516", "CLAMP PLATE", 1030.9, "rule", "rule"},
      {"code 1 on a 200 purlin, whose depth gives 2", "QELM-RON-B20016", "CLAMP PLATE", 1030.9, kClash, kClash},
      {"its line its thickness off the web, into the tie", "QELM-RON-B17516", "CLAMP PLATE", 1035.9, "", kClash},
      {"its line 10 off the web, into the tie", "QELM-RON-B17516", "CLAMP PLATE", 1040.9, "", kClash},
      {"a plate of another name", "QELM-RON-B17516", "PLATE", 1030.9, kClash, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int purlin = s.part(c.purlin, "PURLIN", {0, 1000, 0}, {2000, 1000, 0});
    const int tie = s.part("D12", "TIE", {300, 1033, 0}, {300, 1600, 0});
    int clamp = 0;
    s.joint(230000063, purlin, {tie}, [&] {
      Part p;
      p.profile = "QELM-RON-JE";
      p.name = c.name;
      p.points = {{325, c.line_y, 0}, {275, c.line_y, 0}};
      p.pos.rotation = 0;
      p.pos.depth = 1;
      p.plane_z = {0, 1, 0};
      p.plane_x = {1, 0, 0};
      clamp = s.model.add_part(p);
    });
    ASSERT_GT(clamp, 0);
    EXPECT_EQ(s.verdict(clamp, purlin), expected_verdict(c.with_purlin, rule));
    EXPECT_EQ(s.verdict(clamp, tie), expected_verdict(c.with_tie, rule));
  }
}

// A 60 x 80 x 2.7 angle joined to a 12 mm bar (a rod's end cleat), drawn up z at y 43.5 so that the end of its 80
// leg lies 1.5 into the fin's +y face, as a rod end cleat laid in its strut's plane dips into the rafter's flange,
// the bar's end bolted to the fin: allowed, for the angle and the bar the union joins it to. Set down into the fin
// by its leg's thickness or 10 (the leg lying in it, its whole thickness), or with no bolt through the bar and the
// fin, it is a clash; so is the bar itself running into the fin.
TEST(ModelCheckAllowances, ARodEndCleatDipsIntoTheRafterInItsStrutsPlane) {
  const std::string rule = "rod end cleats lie in their strut's plane";
  const struct {
    const char* what;
    double y;  // where the angle is drawn along y
    bool bolted;
    double bar_y;         // where the bar starts along y
    const char* verdict;  // of the angle's contact with the fin, and of the bar's
    const char* bar_verdict;
  } cases[] = {{"its leg's edge 1.5 into the fin", 43.5, true, 100, "rule", "rule"},
               {"its leg's thickness further in", 40.8, true, 100, kClash, kClash},
               {"10 further in", 33.5, true, 100, kClash, kClash},
               {"no bolt through the bar and the fin", 43.5, false, 100, kClash, kClash},
               {"the bar itself in the fin", 43.5, true, -20, "rule", kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int fin = s.part("PL120*10", "FIN", {0, 0, 0}, {1000, 0, 0});
    const int angle = s.part("L60*80*2.7", "PLATE", {100, c.y, -30}, {100, c.y, 30});
    const int bar = s.part("D12", "PLATE", {100, c.bar_y, 50}, {100, 300, 50});
    ASSERT_GT(s.model.add_part_cut(angle, bar, kObjUnion), 0);
    if (c.bolted) s.bolt({bar, fin}, {100, 200, 50}, {0, 0, 1});
    EXPECT_EQ(s.verdict(angle, fin), expected_verdict(c.verdict, rule));
    EXPECT_EQ(s.verdict(bar, fin), expected_verdict(c.bar_verdict, rule));
  }
}

// The firm's eaves beam QELM-RON-E23018 along x at y 2000: its web set in by 20 from the box's -z face (global y
// 2028.2..2030), the bottom flange (z -115..-113.2) spanning the box from y 1950 to 2050, so it reaches 20 behind the
// web; the top flange (z 113.2..115) runs from the web toward -y to 1950. A plate 250 wide, 6 thick, laid along the
// beam on the web's outer face (y 2030..2036) and reaching past its depth (z -125..125), crosses the bottom flange's
// reach by 1.8: allowed. Laid on the web's inner face (y 2022.2..2028.2) it crosses the top flange: allowed too.
// Moved its thickness or 10 off the web (still across the bottom flange's reach), in the web, or across the beam, it
// is a clash.
TEST(ModelCheckAllowances, APartAgainstTheEavesBeamsWebCrossesItsFlanges) {
  const std::string rule = "a part along the eaves beam's web, reaching past its depth, crosses its flanges";
  const struct {
    const char* what;
    Vec a, b;
    const char* verdict;
  } cases[] = {{"on the web's outer face", {200, 2033, 0}, {800, 2033, 0}, "rule"},
               {"on the web's inner face", {200, 2025.2, 0}, {800, 2025.2, 0}, "rule"},
               {"its thickness off the web", {200, 2039, 0}, {800, 2039, 0}, kClash},
               {"10 off the web", {200, 2043, 0}, {800, 2043, 0}, kClash},
               {"in the web", {200, 2029.1, 0}, {800, 2029.1, 0}, kClash},
               {"across the beam", {500, 2033, -300}, {500, 2033, 300}, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int beam = s.part("QELM-RON-E23018", "EAVES BEAM", {0, 2000, 0}, {1000, 2000, 0});
    const int plate = s.part("PL250*6", "PLATE", c.a, c.b);
    EXPECT_EQ(s.verdict(plate, beam), expected_verdict(c.verdict, rule));
  }
}

// The same beam with a packer (PL100*6, named PLATE, within the flanges) on the web's outer face (y 2030..2036) and
// the 250-wide plate on the packer (y 2036..2042), one bolt through beam, packer and plate: the plate crosses the
// bottom flange's reach as on the web: allowed (the eaves restraint's web | packer | stiffener order on
// countersunk bolts). On the inner face (packer y 2022.2..2028.2, plate 2016.2..2022.2) it crosses the top flange:
// allowed. The plate a packer's thickness or 10 off the packer, the packer 10 off the web with the plate on it, or
// a packer no bolt lists with the plate, is a clash.
TEST(ModelCheckAllowances, APartOnAPackerAgainstTheEavesBeamsWebCrossesItsFlanges) {
  const std::string rule = "a part along the eaves beam's web, reaching past its depth, crosses its flanges";
  const struct {
    const char* what;
    double packer_y, plate_y;
    bool bolted;
    const char* verdict;
  } cases[] = {{"on the packer on the web's outer face", 2033, 2039, true, "rule"},
               {"on the packer on the web's inner face", 2025.2, 2019.2, true, "rule"},
               {"a packer's thickness off the packer", 2033, 2045, true, kClash},
               {"10 off the packer", 2033, 2049, true, kClash},
               {"on a packer 10 off the web", 2043, 2049, true, kClash},
               {"on a packer no bolt lists with it", 2033, 2039, false, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int beam = s.part("QELM-RON-E23018", "EAVES BEAM", {0, 2000, 0}, {1000, 2000, 0});
    const int packer = s.part("PL100*6", "PLATE", {450, c.packer_y, 0}, {550, c.packer_y, 0});
    const int plate = s.part("PL250*6", "CLEAT", {200, c.plate_y, 0}, {800, c.plate_y, 0});
    if (c.bolted)
      s.bolt({beam, packer, plate}, {500, 2030, 30});
    else
      s.bolt({beam, plate}, {700, 2030, 30});
    EXPECT_EQ(s.verdict(plate, beam), expected_verdict(c.verdict, rule));
  }
}

// A QELM-RON-B30025 (300 deep, lip 24) along x at y 0, upright: its web at y 41.5..44, its top lip's wall at y
// -44..-41.5, z 126..150. A cleat of a joint bolted to it, its line on the web's outer face at 91 up (300 + 24 - 83
// from the underside), and a plate (PL20*5) joined to it running out from the section across that lip, y -20 to
// -100, its top 40 above the cleat's line (z 111..131): it crosses the lip's wall, 2.5 deep. The plate set up its
// thickness or 10, the cleat and plate 10 higher, the plate loose, stopping in the lip, or running out across the
// web instead, is a clash.
TEST(ModelCheckAllowances, TheLevelEavesStrutsPlateRunsOutAcrossTheTopLip) {
  const std::string rule = "a part run out of a lipped C from a cleat on its web crosses its lip";
  const struct {
    const char* what;
    double cleat_z, plate_z, from, to;
    bool joined;
    const char* verdict;
  } cases[] = {{"its top 40 above the cleat's line", 91, 121, -20, -100, true, "rule"},
               {"the plate its thickness higher", 91, 126, -20, -100, true, kClash},
               {"the plate 10 higher", 91, 131, -20, -100, true, kClash},
               {"the cleat and plate 10 higher", 101, 131, -20, -100, true, kClash},
               {"loose", 91, 121, -20, -100, false, kClash},
               {"stopping in the lip", 91, 121, -20, -43, true, kClash},
               {"running out across the web", 91, 121, 20, 100, true, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int member = s.part("QELM-RON-B30025", "EAVES BEAM", {0, 0, 0}, {1000, 0, 0});
    int cleat = 0, plate = 0;
    s.joint(230000016, 0, {}, [&] {
      cleat = s.part("PL100*10", "CLEAT", {400, 44, c.cleat_z}, {600, 44, c.cleat_z});
      plate = s.part("PL20*5", "", {500, c.from, c.plate_z}, {500, c.to, c.plate_z});
    });
    s.bolt({member, cleat}, {450, 44, c.cleat_z});
    if (c.joined) s.model.part(cleat)->unions.push_back({plate, Solid{}});
    EXPECT_EQ(s.verdict(plate, member), expected_verdict(c.verdict, rule));
  }
}

// A QELM-RON-B30025 rafter (300 deep, lip 24, wall 2.5) along x at y 0, upright: its web at y 41.5..44, the lower
// flange at z -150..-147.5 reaching from the web toward -y. The sleeve joint's stay cleat (TRN-STAY-CLT, 60 x 60 x
// 6, named STAY CLEAT) of that rafter's joint, bolted to it, its line on the web's inner face (y 41.5) from z -96
// down to -156: centred 126 below the axis (150 less the lip), its leg on the web and its outstanding leg cross the
// lower flange, 2.5 deep. Moved down or up by its leg's thickness (6) or down 10, off the web by its thickness, at
// the upper flange (its line from 96 to 156), under a joint whose up is the other way, loose, of another name or
// made by a joint of another member, it is a clash.
TEST(ModelCheckAllowances, AStayCleatCentredTheLipUpALippedCsWebHangsPastItsUnderside) {
  const std::string rule = "a stay cleat centred the lip's length up a lipped C's web hangs past its underside";
  const struct {
    const char* what;
    double face, top, bottom;
    const char* name;
    double up;
    bool bolted, of_the_rafter;
    const char* verdict;
  } cases[] = {{"centred the lip up from the underside", 41.5, -96, -156, "STAY CLEAT", 1000, true, true, "rule"},
               {"its leg's thickness lower", 41.5, -102, -162, "STAY CLEAT", 1000, true, true, kClash},
               {"its leg's thickness higher", 41.5, -90, -150, "STAY CLEAT", 1000, true, true, kClash},
               {"10 lower", 41.5, -106, -166, "STAY CLEAT", 1000, true, true, kClash},
               {"its thickness off the web", 35.5, -96, -156, "STAY CLEAT", 1000, true, true, kClash},
               {"at the upper flange", 41.5, 156, 96, "STAY CLEAT", 1000, true, true, kClash},
               {"the joint's up the other way", 41.5, -96, -156, "STAY CLEAT", -1000, true, true, kClash},
               {"loose", 41.5, -96, -156, "STAY CLEAT", 1000, false, true, kClash},
               {"another name", 41.5, -96, -156, "CLEAT", 1000, true, true, kClash},
               {"made by a joint of another member", 41.5, -96, -156, "STAY CLEAT", 1000, true, false, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int rafter = s.part("QELM-RON-B30025", "RAFTER", {0, 0, 0}, {1000, 0, 0});
    const int other = s.part("QELM-RON-Z20016", "PURLIN", {0, 3000, 0}, {1000, 3000, 0});
    int cleat = 0;
    s.joint(230000120, c.of_the_rafter ? rafter : other, {}, [&] {
      Part p;
      p.profile = "TRN-STAY-CLT";
      p.name = c.name;
      p.points = {{500, c.face, c.top}, {500, c.face, c.bottom}};
      p.pos.in_plane = 2;
      p.pos.rotation = 2;
      p.pos.depth = 2;
      // Drawn in the joint's plane: its x along the purlins, across the rafter, its z along the rafter.
      p.plane_x = {0, -1, 0};
      p.plane_z = {1, 0, 0};
      std::string err;
      cleat = s.model.add_part(p, &err);
      ASSERT_GT(cleat, 0) << err;
    }, {0, 0, c.up});
    if (c.bolted) s.bolt({cleat, rafter}, {470, 0, (c.top + c.bottom) / 2});
    EXPECT_EQ(s.verdict(cleat, rafter), expected_verdict(c.verdict, rule));
  }
}

// A TRN-C20016 purlin along x at y 1000 (its bottom flange z -100..-98.4, from the web at y 1032.5 to 967.5) and a
// 40 x 40 x 2 angle of the restraint joint standing up at (500, 1010), drawn from the flange's underside (z -100)
// down to z -300 and run on 50 past its start (its position's offset -50): it crosses the bottom flange, 1.6 deep.
// Drawn its thickness or 10 higher (its line off the flange's face) or made by another joint, it is a clash. The packed
// cleat joint's cleat the same way, standing on the joint's rafter, crosses the flange whose face its line crosses:
// allowed, on whichever side the rafter lies (the cleat is set out along the purlin's depth either way); not standing
// on it, or its line stopping 10 short of that flange (run on past its start across it), a clash.
TEST(ModelCheckAllowances, APartDrawnToAThinWalledMembersFaceCrossesItsWalls) {
  const std::string rule = "a part drawn to a thin-walled member's face crosses its walls there (ends are not snipped)";
  const struct {
    const char* what;
    int joint;
    double face_z, reach;  // where its line starts and how far it runs on past it
    int rafter;            // the packed cleat's rafter: -1 below the purlin, 1 above, 0 none
    bool stands;
    const char* verdict;
  } cases[] = {{"the restraint's, drawn to the flange's face", 230000178, -100, 50, 0, false, "rule"},
               {"drawn its thickness higher", 230000178, -98, 50, 0, false, kClash},
               {"drawn 10 higher", 230000178, -90, 50, 0, false, kClash},
               {"another joint's", 230000120, -100, 50, 0, false, kClash},
               {"the packed cleat's, standing on the rafter below", 230000106, -100, 50, -1, true, "rule"},
               {"the packed cleat's, not standing on it", 230000106, -100, 50, -1, false, kClash},
               {"the packed cleat's, the rafter above", 230000106, -100, 50, 1, true, "rule"},
               {"the packed cleat's, its line stopping 10 short of the flange", 230000106, -110, 60, -1, true, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int purlin = s.part("TRN-C20016", "PURLIN", {0, 1000, 0}, {1000, 1000, 0});
    const int rafter =
        c.rafter == 0 ? 0 : s.part("IPE300", "RAFTER", {500, 0, c.rafter * 400.0}, {500, 2000, c.rafter * 400.0});
    Placement pos;
    pos.dx1 = -c.reach;
    int angle = 0;
    s.joint(c.joint, rafter, {purlin}, [&] {
      angle = s.part("RSA40*40*2", "STRUT", {500, 1010, c.face_z}, {500, 1010, -300}, pos);
    });
    if (c.stands) s.bolt({angle, rafter}, {500, 1010, -290}, {0, 0, 1});
    EXPECT_EQ(s.verdict(angle, purlin), expected_verdict(c.verdict, rule));
  }
}

// The restraint joint's Mordax type 7 on a TRN-C20016 purlin along x at y 1500 (its web at y 1530.9..1532.5, its
// flanges open toward the eaves member at y 0, the top lip at y 1467.5..1469.1 from z 3082 up): the MDX-WS cleat on
// the web's inner face along its gauge lines, and the MDX-XKW strut (100 x 60 x 6) from its line 10 off that face
// (the table's shift at the purlin end), joined to the cleat; its upright leg crosses the top lip, 1.6 deep. With a
// 6 mm packer bolted with the strut to the web, the cleat on the packer and the strut 6 further off: the same. The
// strut a plate's thickness or 10 further off, 10 along the purlin, not joined to its cleat, its cleat on the web's
// outer face, or of another joint, it is a clash.
TEST(ModelCheckAllowances, ARestraintStrutDrawnToItsCleatOffTheFaceCrossesTheLip) {
  const std::string rule = "a restraint strut drawn to its cleat off a thin-walled member's face crosses its walls there";
  const struct {
    const char* what;
    bool packed;
    Vec moved;
    double cleat_face;
    bool joined;
    int joint;
    const char* verdict;
  } cases[] = {{"10 off the face on its cleat's line", false, {0, 0, 0}, 1530.9, true, 230000178, "rule"},
               {"on the packer, 6 and 10 off the face", true, {0, 0, 0}, 1530.9, true, 230000178, "rule"},
               {"a plate's thickness further off", false, {0, -6, 0}, 1530.9, true, 230000178, kClash},
               {"10 further off", false, {0, -10, 0}, 1530.9, true, 230000178, kClash},
               {"on the packer, 10 further off", true, {0, -10, 0}, 1530.9, true, 230000178, kClash},
               {"10 along the purlin", false, {10, 0, 0}, 1530.9, true, 230000178, kClash},
               {"not joined to its cleat", false, {0, 0, 0}, 1530.9, false, 230000178, kClash},
               {"its cleat on the web's outer face", false, {0, 0, 0}, 1532.5, true, 230000178, kClash},
               {"another joint's", false, {0, 0, 0}, 1530.9, true, 230000120, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int eaves = s.part("QELM-RON-E23018", "EAVES", {0, 0, 3000}, {6000, 0, 3000});
    const int purlin = s.part("TRN-C20016", "PURLIN", {0, 1500, 3000}, {6000, 1500, 3000});
    const double pack = c.packed ? 6 : 0;
    int cleat = 0, strut = 0, packer = 0;
    auto add = [&](const char* profile, const char* name, Vec a, Vec b, Placement pos) {
      Part p;
      p.profile = profile;
      p.name = name;
      p.points = {a, b};
      p.pos = pos;
      p.plane_z = {0, -1, 0};
      std::string err;
      const int id = s.model.add_part(p, &err);
      EXPECT_GT(id, 0) << err;
      return id;
    };
    s.joint(c.joint, eaves, {purlin}, [&] {
      Placement on_web;
      on_web.depth = 1;
      on_web.dx1 = -18;
      on_web.dx2 = 18;
      // On the outer face the cleat reaches out of the C the same way round: toward +y.
      if (c.cleat_face > 1531) on_web.depth = 2;
      cleat = add("MDX-WS", "CLEAT", {3000, c.cleat_face - pack, 3045}, {3000, c.cleat_face - pack, 2955}, on_web);
      if (c.packed) {
        Placement plate;
        plate.in_plane = 2;
        plate.rotation = 0;
        plate.depth = 1;
        packer = add("TRN-GG-90", "PLATE", {2965, 1530.9, 3075}, {3035, 1530.9, 3075}, plate);
      }
      Placement along;
      along.in_plane = 1;
      along.rotation = 0;
      along.dlz = 6;
      along.dx1 = 15;
      along.dx2 = -10;
      strut = add("MDX-XKW", "STRUT", {3000, 1520.9 - pack, 2998}, {3000, 32.5, 2998}, along);
    });
    if (c.joined) s.model.part(cleat)->unions.push_back({strut, Solid{}});
    if (c.packed) s.bolt({purlin, strut, packer}, {3000, 1531.7, 2955});
    if (norm(c.moved) > 0) s.move(strut, c.moved);
    EXPECT_EQ(s.verdict(strut, purlin), expected_verdict(c.verdict, rule));
  }
}

// A QELM-RON-LR strut the model holds (no joint made it), fitted by a run near its end at y 1400 and drawn at its
// other end to the axis of a QELM-RON-B17516 purlin at y 1000 (through the web at 1030.9..1032.5 from the web's side,
// its end inside the purlin's outline): allowed, its end as the model drew it. Fitted at that end instead (the
// fitting near the contact, off every face), made by a joint, or a member of another name, it is a clash.
TEST(ModelCheckAllowances, AMembersEndTheRunDidNotFitStaysAsDrawn) {
  const std::string rule = "a member the run fitted at one end runs into the member it was drawn to at the other";
  const struct {
    const char* what;
    const char* name;
    double fit;  // the fitting's y
    bool made;
    const char* verdict;
  } cases[] = {{"fitted at its far end", "STRUT", 1300, false, "rule"},
               {"fitted where it meets the purlin", "STRUT", 1025, false, kClash},
               {"made by a joint", "STRUT", 1300, true, kClash},
               {"a member of another name", "BEAM", 1300, false, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int purlin = s.part("QELM-RON-B17516", "PURLIN", {0, 1000, 0}, {2000, 1000, 0});
    Placement un;
    un.rotation = 3;
    int strut = 0;
    auto make = [&] { strut = s.part("QELM-RON-LR", c.name, {500, 1400, 0}, {500, 1000, 0}, un); };
    if (c.made)
      s.joint(230000024, purlin, {}, make);
    else
      make();
    const Vec plane[3] = {{500, c.fit, 0}, {600, c.fit, 0}, {500, c.fit, 100}};
    ASSERT_TRUE(s.model.add_fitting(strut, plane, false));
    RunRecord r;
    r.changed = {strut};
    std::string verdict;
    for (const CheckFinding& f : clash_rule(s.model, r, 1))
      if (f.text.find("part " + std::to_string(purlin) + " (") != std::string::npos)
        verdict = f.allowed.empty() ? kClash : f.allowed;
    EXPECT_EQ(verdict, expected_verdict(c.verdict, rule));
  }
}

// Plate cleat joint 25's top plate (a QELM-RON-W5828 angle, 120 x 35 x 6) on a UB305*165*40 rising 9 degrees along
// x under a pair of QELM-RON-B20520 members standing plumb at x -35 and 35 (102.5 to their tops), fitted 5 off the
// web's face (y 8), as the joint lays
// it: its line from x -55 to 55 on the web's face (y 3) at the pair's top (z 3102.5), bolted to both members and
// to the primary, its upright leg up the web 35 to 137.5 over the axis: at its low end (x -55) the flange's inner
// face stands 141.5 / cos 9 - 55 tan 9 = 134.55 over the axis there, the leg 2.9 into the flange, within the
// 55 tan 9 = 8.7 the slope puts it. Moved up by its thickness, 10 along the pair (off the web's face), 10 across
// the pair (off its middle), onto the web's other face, or made by another joint, it is a clash.
TEST(ModelCheckAllowances, APlateCleatsUprightLegCrossesTheFlangeOfASlopingPrimaryByTheSlope) {
  const std::string rule = "a plate cleat's upright leg crosses the flange of a rising or falling primary by the slope";
  const struct {
    const char* what;
    int joint;
    Vec by;
    const char* verdict;
  } cases[] = {{"as the joint lays it", 230000025, {0, 0, 0}, "rule"},
               {"the other plate cleat joint's", 230000026, {0, 0, 0}, "rule"},
               {"moved up by its thickness", 230000025, {0, 0, 6}, kClash},
               {"moved 10 along the pair, off the web", 230000025, {0, 10, 0}, kClash},
               {"moved 10 across the pair, off its middle", 230000025, {10, 0, 0}, kClash},
               {"moved onto the web's other face", 230000025, {0, -12, 0}, kClash},
               {"made by another joint", 230000120, {0, 0, 0}, kClash}};
  const double a = 9 * M_PI / 180;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int primary = s.part("UB305*165*40", "PRIMARY", {-1000 * std::cos(a), 0, 3000 - 1000 * std::sin(a)},
                               {1000 * std::cos(a), 0, 3000 + 1000 * std::sin(a)});
    const int member = s.part("QELM-RON-B20520", "MEMBER", {35, 8, 3000}, {35, 2000, 3000});
    const int twin = s.part("QELM-RON-B20520", "MEMBER", {-35, 2000, 3000}, {-35, 8, 3000});
    int plate = 0;
    s.joint(c.joint, primary, {member}, [&] {
      Part p;
      p.profile = "QELM-RON-W5828";
      p.name = "PLATE";
      p.points = {{-55, 3, 3102.5}, {55, 3, 3102.5}};
      p.pos.in_plane = 1;
      p.pos.rotation = 3;
      p.pos.depth = 2;
      p.plane_x = {0, 1, 0};
      p.plane_z = {1, 0, 0};
      std::string err;
      plate = s.model.add_part(p, &err);
      ASSERT_GT(plate, 0) << err;
    });
    s.bolt({plate, twin}, {-30, 53, 3102.5}, {0, 0, -1});
    s.bolt({plate, member}, {30, 53, 3102.5}, {0, 0, -1});
    s.bolt({primary, plate}, {-30, 3, 3127.5}, {0, -1, 0});
    s.move(plate, c.by);
    EXPECT_EQ(s.verdict(plate, primary), expected_verdict(c.verdict, rule));
  }
}

// Packed cleat joint 110's cleat (an RSA150*75*10, 200 long as its parameters say) on a PLY-Z20016 purlin (200 deep,
// 1.6 thick, its web on its axis at y 1500) that ends at the web face (x -3) of a UB305*165*40 rafter along y: its
// line on the web's face (y 1500.8) from z 3100 down to 2900, centred on its two bolts through the purlin (z 2965
// and 3035), its leg on the rafter's web, bolted to it: it crosses the Z's upper flange on its side, 1.6 deep. Set
// the side offset (25) out from the web it is allowed too. Moved by its thickness off the web, 10 up (off its
// bolts' middle), 10 along the purlin (off the rafter), by its thickness into the web, or made by another joint,
// it is a clash.
TEST(ModelCheckAllowances, APackedCleatLongerThanItsPurlinIsDeepCrossesTheFlangeOnItsSide) {
  const std::string rule = "a packed cleat longer than its purlin is deep crosses the flange on its side";
  const struct {
    const char* what;
    int joint;
    Vec by;
    const char* verdict;
  } cases[] = {{"as the joint lays it", 230000110, {0, 0, 0}, "rule"},
               {"set the side offset out from the web", 230000110, {0, 25, 0}, "rule"},
               {"moved by its thickness off the web", 230000110, {0, 10, 0}, kClash},
               {"moved by its thickness into the web", 230000110, {0, -10, 0}, kClash},
               {"moved 10 up", 230000110, {0, 0, 10}, kClash},
               {"moved 10 along the purlin", 230000110, {-10, 0, 0}, kClash},
               {"made by another joint", 230000101, {0, 0, 0}, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int rafter = s.part("UB305*165*40", "RAFTER", {0, 0, 3000}, {0, 8000, 3000});
    const int purlin = s.part("PLY-Z20016", "PURLIN", {-3000, 1500, 3000}, {-3, 1500, 3000});
    int cleat = 0;
    s.joint(c.joint, rafter, {purlin}, [&] {
      Part p;
      p.profile = "RSA150*75*10";
      p.name = "CLEAT";
      p.points = {{-3, 1500.8, 3100}, {-3, 1500.8, 2900}};
      p.pos.in_plane = 2;
      p.pos.rotation = 2;
      p.pos.depth = 2;
      p.plane_z = {0, -1, 0};
      std::string err;
      cleat = s.model.add_part(p, &err);
      ASSERT_GT(cleat, 0) << err;
    });
    s.move(cleat, c.by);
    const Vec at = c.by.y == 25.0 ? c.by : Vec(0, 0, 0);  // the offset cleat's bolts move with it
    s.bolt({cleat, purlin}, Vec(-93, 1500, 2965) + at, {0, -1, 0});
    s.bolt({cleat, purlin}, Vec(-93, 1500, 3035) + at, {0, -1, 0});
    s.bolt({cleat, rafter}, {-6, 1555.8, 3035}, {1, 0, 0});
    EXPECT_EQ(s.verdict(cleat, purlin), expected_verdict(c.verdict, rule));
  }
}

// Web cleat joint 109 on a ZJ300 rail (a Z 300 deep, 2.0 thick) along x at y 4000 against a UB305*165*40 along y
// (303.4 deep, flanges 10.2 thick and 165 wide, 283 apart): the rail fitted at x -63, 60 off the web's face (the
// sleeve row's largest cutback, short of the flange tips at -82.5), fastened to the joint's cleat, which is bolted
// to the beam; the rail's flanges (148 to 150 from its axis) run into the beam's from its end to their tips, 2.0
// deep. Set 10 higher (it then reaches the upper flange only), left unfitted, fitted square at 90 (past the tips:
// no contact, not a case), of another joint, or its cleat not bolted to the beam, it is a clash.
TEST(ModelCheckAllowances, ARailCutBackShortOfTheFlangeTipsRunsIntoThePrimarysFlanges) {
  const std::string rule =
      "a rail the web cleat joint cut back no further than its table allows runs into the primary's flanges";
  const struct {
    const char* what;
    int joint;
    double up;
    bool fitted, cleat_on_the_beam;
    const char* verdict;
  } cases[] = {{"as the joint fits it", 230000109, 0, true, true, "rule"},
               {"set 10 higher", 230000109, 10, true, true, kClash},
               {"left unfitted", 230000109, 0, false, true, kClash},
               {"of another joint", 230000101, 0, true, true, kClash},
               {"its cleat not bolted to the beam", 230000109, 0, true, false, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int beam = s.part("UB305*165*40", "BEAM", {0, 0, 3000}, {0, 8000, 3000});
    const double z = 3000 + c.up;
    const int rail = s.part("ZJ300", "RAIL", {-4000, 4000, z}, {0, 4000, z});
    int cleat = 0;
    s.joint(c.joint, beam, {rail}, [&] {
      cleat = s.part("PLT280*4.0", "CLEAT", {-3, 3999, z}, {-3, 3939, z});
      if (c.fitted) {
        const Vec plane[3] = {{-63, 4150, z}, {-63, 3850, z}, {-63, 4150, z - 1000}};
        ASSERT_TRUE(s.model.add_fitting(rail, plane, false));
      }
    });
    s.bolt({rail, cleat}, {-133, 3999, z + 35}, {0, -1, 0});
    if (c.cleat_on_the_beam) s.bolt({beam, cleat}, {-3, 3969, z + 35}, {-1, 0, 0});
    EXPECT_EQ(s.verdict(rail, beam), expected_verdict(c.verdict, rule));
  }
}

// A QELM-RON-B20016 purlin (65 wide, wall 1.6) at y 966.5, its web on the +y side (997.4..999.0), and the purlin
// cleat joint's QELM-RON-B20520 sleeve (70 wide, wall 2.0) centred on it: its web at 999.5..1001.5, 0.5 off the
// purlin's; a cleat 20 thick (PL100*20, 999..1019) set out from the purlin's web, the three bolted through: the
// sleeve's web lies in the cleat, 2.0 deep. The sleeve 0.2 across (a single purlin's row less half the difference
// of the walls) the same; a part named STAY the same. The sleeve moved its wall's thickness or 10 across, the cleat
// standing off the web with it, a plate of another name, or loose, is a clash.
TEST(ModelCheckAllowances, ACleatSetOutFromThePurlinsWebTakesTheWebOfAWiderSleeveCentredOnIt) {
  const std::string rule =
      "a cleat or stay set out from the purlin's web takes the web of a wider sleeve centred on the purlin";
  const struct {
    const char* what;
    const char* part_name;
    double sleeve_y, part_y;
    bool bolted;
    const char* verdict;
  } cases[] = {{"centred on the purlin", "CLEAT", 966.5, 1009, true, "rule"},
               {"0.2 across", "CLEAT", 966.7, 1009, true, "rule"},
               {"a stay set out from the web", "STAY", 966.5, 1009, true, "rule"},
               {"the sleeve its wall across", "CLEAT", 968.5, 1009, true, kClash},
               {"the sleeve 10 across", "CLEAT", 976.5, 1009, true, kClash},
               {"the cleat standing 1 off the web", "CLEAT", 966.5, 1010, true, kClash},
               {"a plate of another name", "PLATE", 966.5, 1009, true, kClash},
               {"loose", "CLEAT", 966.5, 1009, false, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int purlin = s.part("QELM-RON-B20016", "PURLIN", {-500, 966.5, 0}, {500, 966.5, 0});
    const int sleeve = s.part("QELM-RON-B20520", "SLEEVE", {-300, c.sleeve_y, 0}, {300, c.sleeve_y, 0});
    const int part = s.part("PL100*20", c.part_name, {0, c.part_y, 0}, {100, c.part_y, 0});
    if (c.bolted) s.bolt({purlin, sleeve, part}, {80, 1000, 0});
    EXPECT_EQ(s.verdict(part, sleeve), expected_verdict(c.verdict, rule));
  }
}

// A QELM-RON-B30025 member (88 wide, wall 2.5) along x at y 0, its web on the +y side (41.5..44), and a neighbour
// of the same section facing the same way at y 88 (its web 129.5..132, its flanges' toes on the member's web); the
// stay cleat detail's cleat (a 10 thick plate named STAY CLEAT, y 44..144) against the member's web, bolted to it,
// crosses the neighbour's web, 2.5 deep. The neighbour set its wall's thickness or 10 further off, turned to face
// the member (drawn from its other end), the cleat standing 2 off the web, of another name, or loose, is a clash.
TEST(ModelCheckAllowances, AStayCleatCrossesTheWebOfANeighbourFacingTheSameWay) {
  const std::string rule =
      "a stay cleat on its member's web crosses the web of a neighbour facing the same way on the member's back";
  const struct {
    const char* what;
    double neighbour_y, cleat_from;
    bool turned, bolted;
    const char* name;
    const char* verdict;
  } cases[] = {{"on the member's back", 88, 44, false, true, "STAY CLEAT", "rule"},
               {"its wall further off", 90.5, 44, false, true, "STAY CLEAT", kClash},
               {"10 further off", 98, 44, false, true, "STAY CLEAT", kClash},
               {"turned to face the member", 88, 44, true, true, "STAY CLEAT", kClash},
               {"the cleat 2 off the web", 88, 46, false, true, "STAY CLEAT", kClash},
               {"another name", 88, 44, false, true, "CLEAT", kClash},
               {"loose", 88, 44, false, false, "STAY CLEAT", kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int member = s.part("QELM-RON-B30025", "STAY MEMBER", {-500, 0, 0}, {500, 0, 0});
    const Vec a{-500, c.neighbour_y, 0}, b{500, c.neighbour_y, 0};
    const int neighbour =
        c.turned ? s.part("QELM-RON-B30025", "STAY MEMBER", b, a) : s.part("QELM-RON-B30025", "STAY MEMBER", a, b);
    int cleat = 0;
    s.joint(230001005, member, {}, [&] {
      cleat = s.part("PL100*10", c.name, {0, c.cleat_from, 0}, {0, c.cleat_from + 100, 0});
    });
    if (c.bolted) s.bolt({cleat, member}, {0, 43, 30});
    EXPECT_EQ(s.verdict(cleat, neighbour), expected_verdict(c.verdict, rule));
  }
}

// A QELM-RON-B30025 support (300 deep, lip 24, wall 2.5) along y rising 1 in 10 (its axis from z -100 at y -1000 to
// 100 at 1000) and a QELM-RON-B20520 member (205 deep, 70 wide, wall 2.0) of its notched end joint drawn from
// (3000, 0, 47.5) back to its end at x -31.2, its top (z 150) level with the support's where they meet: its top
// notch cut 25 deep and 123 long at that end (a PL80*26 turned up, over z 125..151) and recorded as its Point1
// notch. Its lip, on the support's low side, meets the support's top lip below the notch, 1.9 deep. The notch cut 20
// deep while its record says 25, the record at the other end, the support level and 4 lower (its lip as far into the
// member), or no joint between them, is a clash.
TEST(ModelCheckAllowances, ANotchedEndOnASlopingSupportMeetsItsLipBelowTheNotch) {
  const std::string rule = "a notched end on a sloping support meets its top lip below the notch on the low side";
  const struct {
    const char* what;
    double rise, lift, cut_depth;
    const char* end;
    bool joined;
    const char* verdict;
  } cases[] = {{"as the joint notches it", 100, 0, 25, "Point1", true, "rule"},
               {"the notch cut 20 deep", 100, 0, 20, "Point1", true, kClash},
               {"the record at the other end", 100, 0, 25, "Point0", true, kClash},
               {"the support level, 4 lower", 0, -4, 25, "Point1", true, kClash},
               {"no joint between them", 100, 0, 25, "Point1", false, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int support = s.part("QELM-RON-B30025", "RAFTER", {0, -1000, -c.rise + c.lift}, {0, 1000, c.rise + c.lift});
    const int member = s.part("QELM-RON-B20520", "PURLIN", {3000, 0, 47.5}, {-31.2, 0, 47.5});
    const double z = 151 - (c.cut_depth + 1) / 2;
    const std::string plate = "PL80*" + std::to_string(static_cast<int>(c.cut_depth + 1));
    Placement turned;  // its 80 across the member, its thickness up
    turned.rotation = 0;
    const int cutter = s.part(plate, "NOTCH", {-32.2, 0, z}, {92.8, 0, z}, turned);
    ASSERT_GT(s.model.add_part_cut(cutter, member, 11), 0);
    s.model.set_attribute(member, std::string(c.end) + "TopNotchDepth", AttrValue::of_double(25));
    s.model.set_attribute(member, std::string(c.end) + "TopNotchLen", AttrValue::of_double(123));
    if (c.joined) s.joint(230000020, support, {member}, [] {});
    EXPECT_EQ(s.verdict(member, support), expected_verdict(c.verdict, rule));
  }
}

// An IPE300 rafter along y at x 0 (its top flange z 139.3..150, x -75..75) and a 40 x 40 x 2 stay (QELM-RON-XHK,
// named STAY) of the rafter's joint leaning from (-60, 20, 100) under the flange up to (-110, 20, 300), bolted at both
// ends on its line: its leg crosses the flange between its bolts, 2 deep. A plate named CLEAT the joint made, crossing
// the stay at z 200, the same. The stay moved its wall's thickness (2) or 10 off its bolts' line, bolted only beyond
// its upper end (the contact outside its bolts), made by a joint of another rafter, or a plate of another name or
// made by another joint, is a clash.
TEST(ModelCheckAllowances, ARafterStayCrossesTheConnectionsCleatOrRafterBetweenItsBolts) {
  const std::string rule =
      "a rafter stay leaning from its landing to the purlin crosses the connection's cleat or rafter between its bolts";
  const struct {
    const char* what;
    const char* against;  // "rafter", or the name of the plate it crosses
    double moved;         // across the stay's plane, off its bolts
    bool bolted_between, of_the_rafter, plate_of_the_joint;
    const char* verdict;
  } cases[] = {{"across the rafter's flange", "rafter", 0, true, true, true, "rule"},
               {"across the joint's cleat", "CLEAT", 0, true, true, true, "rule"},
               {"its wall off its bolts", "rafter", 2, true, true, true, kClash},
               {"10 off its bolts", "rafter", 10, true, true, true, kClash},
               {"bolted beyond its upper end only", "rafter", 0, false, true, true, kClash},
               {"made by a joint of another rafter", "rafter", 0, true, false, true, kClash},
               {"a plate of another name", "PLATE", 0, true, true, true, kClash},
               {"a cleat of another joint", "CLEAT", 0, true, true, false, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int rafter = s.part("IPE300", "RAFTER", {0, -1000, 0}, {0, 1000, 0});
    const int other = s.part("IPE300", "RAFTER", {3000, -1000, 0}, {3000, 1000, 0});
    int stay = 0, plate = 0;
    const bool plate_wanted = std::string(c.against) != "rafter";
    s.joint(230000004, c.of_the_rafter ? rafter : other, {}, [&] {
      stay = s.part("QELM-RON-XHK", "STAY", {-60, 20, 100}, {-110, 20, 300});
      if (plate_wanted && c.plate_of_the_joint) plate = s.part("PL100*20", c.against, {-120, 20, 200}, {-70, 20, 200});
    });
    if (plate_wanted && !c.plate_of_the_joint)
      s.joint(230000004, other, {}, [&] { plate = s.part("PL100*20", c.against, {-120, 20, 200}, {-70, 20, 200}); });
    if (c.bolted_between) {
      s.bolt({stay}, {-60, 20, 100});
      s.bolt({stay}, {-110, 20, 300});
    } else {
      s.bolt({stay}, {-110, 20, 300});
      s.bolt({stay}, {-122.5, 20, 350});
    }
    if (c.moved != 0) s.move(stay, {0, c.moved, 0});
    EXPECT_EQ(s.verdict(stay, plate_wanted ? plate : rafter), expected_verdict(c.verdict, rule));
  }
}

// Joint 106's welded cleats (RSA150*75*10, 300 long) on QELM-RON-B20016 members of an IPE300 rafter along y at z
// 3000, each cleat's line on the member's web and crossing a flange.
struct WeldedCleatScene : Scene {
  int rafter = part("IPE300", "RAFTER", {0, 0, 3000}, {0, 8000, 3000});

  // A cleat drawn on the line from a to b, with its position codes and its z.
  int cleat(Vec a, Vec b, int in_plane, int rotation, int depth, Vec plane_z) {
    Part p;
    p.profile = "RSA150*75*10";
    p.name = "CLEAT";
    p.points = {a, b};
    p.pos.in_plane = in_plane;
    p.pos.rotation = rotation;
    p.pos.depth = depth;
    p.plane_z = plane_z;
    std::string err;
    const int id = model.add_part(p, &err);
    EXPECT_GT(id, 0) << err;
    return id;
  }

  void weld(int to) {
    Weld w;
    w.main_part = rafter;
    w.secondary_part = to;
    w.size = 8;
    w.type = 10;
    w.points = {{0, 0, 4000}};
    model.add_weld(w);
  }
};

// A purlin drawn from the rafter (axis y 3000, its web at y 2967.5..2969.1, flanges toward +y) with cleats on both
// sides, set out on the flange tips (x -75), their lines from z 2757 to 3057: the outer one welded to the rafter, the
// inner one bolted with it through the purlin only, its foot leg (x -85..-75) across the purlin's bottom flange, 1.6
// deep. Allowed beside the welded one; neither welded, the welded one another joint's, the inner one its thickness
// or 10 off the tips, or 10 off the web, it is a clash.
TEST(ModelCheckAllowances, ThePackedCleatBesideTheWeldedOneStandsOnTheRafterToo) {
  const std::string rule = "a part drawn to a thin-walled member's face crosses its walls there (ends are not snipped)";
  const struct {
    const char* what;
    bool welded, same_joint;
    Vec by;
    const char* verdict;
  } cases[] = {{"beside the welded one", true, true, {0, 0, 0}, "rule"},
               {"neither welded", false, true, {0, 0, 0}, kClash},
               {"the welded one another joint's", true, false, {0, 0, 0}, kClash},
               {"10 off the tips", true, true, {-10, 0, 0}, kClash},
               {"a plate's thickness off the tips", true, true, {-6, 0, 0}, kClash},
               {"10 off the web", true, true, {0, 10, 0}, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WeldedCleatScene s;
    const int purlin = s.part("QELM-RON-B20016", "PURLIN", {-3.55, 3000, 3000}, {-3000, 3000, 3000});
    const int other = s.part("QELM-RON-B20016", "PURLIN", {-3.55, 6000, 3000}, {-3000, 6000, 3000});
    int inner = 0, outer = 0;
    s.joint(230000106, s.rafter, {purlin}, [&] {
      inner =
          s.cleat({-75 + c.by.x, 2969.1 + c.by.y, 3057}, {-75 + c.by.x, 2969.1 + c.by.y, 2757}, 2, 2, 2, {0, -1, 0});
      if (c.same_joint) outer = s.cleat({-75, 2967.5, 2757}, {-75, 2967.5, 3057}, 1, 0, 1, {0, -1, 0});
    });
    if (!c.same_joint)
      s.joint(230000106, s.rafter, {other}, [&] {
        outer = s.cleat({-75, 2967.5, 2757}, {-75, 2967.5, 3057}, 1, 0, 1, {0, -1, 0});
      });
    s.bolt({inner, purlin, outer}, {-185 + c.by.x, 2968.3, 3000});
    if (c.welded) s.weld(outer);
    EXPECT_EQ(s.verdict(inner, purlin), expected_verdict(c.verdict, rule));
  }
}

// A post under the rafter's bottom flange (axis y 500, its web at y 467.5..469.1, flanges toward +y, depth along x),
// fitted 5 short of the flange's underside (z 2845). Its cleat, welded to the flange, its line on that underside
// (z 2850) and on the web's inner face from x -243 to 57, runs its leg down the web across the post's flange at x
// -100 (and its foot over the post's end), 1.6 deep: allowed. Its thickness or 10 lower (off the flange), 10 off
// the web, laid through the web from its other face, or not welded, it is a clash.
TEST(ModelCheckAllowances, APackedCleatOnAFlangeCrossesThePostsFlangeUnderIt) {
  const std::string rule = "a part drawn to a thin-walled member's face crosses its walls there (ends are not snipped)";
  const struct {
    const char* what;
    double face, z;  // the line's y and z
    bool welded;
    const char* verdict;
  } cases[] = {{"as the joint lays it", 469.1, 2850, true, "rule"},
               {"a plate's thickness lower", 469.1, 2844, true, kClash},
               {"its thickness lower", 469.1, 2840, true, kClash},
               {"10 off the web", 479.1, 2850, true, kClash},
               {"through the web from its other face", 467.5, 2850, true, kClash},
               {"not welded", 469.1, 2850, false, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WeldedCleatScene s;
    Part p;
    p.profile = "QELM-RON-B20016";
    p.name = "POST";
    p.points = {{0, 500, 0}, {0, 500, 2845}};
    p.plane_x = {-1, 0, 0};
    std::string err;
    const int post = s.model.add_part(p, &err);
    ASSERT_GT(post, 0) << err;
    int cleat = 0;
    s.joint(230000106, s.rafter, {post}, [&] {
      cleat = s.cleat({-243, c.face, c.z}, {57, c.face, c.z}, 1, 0, 1, {0, 1, 0});
    });
    s.bolt({post, cleat}, {35, 468.3, c.z - 110}, {0, -1, 0});
    if (c.welded) s.weld(cleat);
    EXPECT_EQ(s.verdict(cleat, post), expected_verdict(c.verdict, rule));
  }
}

}  // namespace model_check_allowances_test
}  // namespace hostsim
