// The purlin and sleeve joints' clash allowances, each on a small model: the contact the rule allows where the
// connection places the part, beside the same parts moved by a plate's or wall's thickness, by 10 mm and to the other
// side, each a clash.
// The parts run along global x unless said otherwise; a section's y is then up (global z) and its z toward global -y.
#include "hostsim/model_check_allowances_purlin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "hostsim/allowance_scene_for_tests.h"
#include "hostsim/host_conventions.h"
#include "hostsim/host_records.h"
#include "hostsim/model_check_clash.h"

namespace hostsim {
namespace model_check_allowances_purlin_test {

using allowance_scene::expected_verdict;
using allowance_scene::kClash;
using allowance_scene::Scene;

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
// stay cleat detail's two cleats (BLL100*50*10 named STAY CLEAT) on the web's faces, their lines up the web from z
// -30 to 30 and their legs standing out square to it, bolted through the member at the lines' middle (z 0): the back
// cleat (y 44..144) crosses the neighbour's web, 2.5 deep. The neighbour set its wall's thickness or 10 further off,
// turned to face the member (drawn from its other end), the back cleat standing 2 off the web, moved along its line
// by a plate's thickness or 10 either way (alone, or with its bolt, the front cleat then off it), of another name,
// or loose, is a clash.
TEST(ModelCheckAllowances, AStayCleatCrossesTheWebOfANeighbourFacingTheSameWay) {
  const std::string rule =
      "a stay cleat on its member's web crosses the web of a neighbour facing the same way on the member's back";
  const struct {
    const char* what;
    double neighbour_y;
    Vec moved;  // the back cleat
    bool turned, bolted, bolt_moved;
    const char* name;
    const char* verdict;
  } cases[] = {{"on the member's back", 88, {0, 0, 0}, false, true, false, "STAY CLEAT", "rule"},
               {"its wall further off", 90.5, {0, 0, 0}, false, true, false, "STAY CLEAT", kClash},
               {"10 further off", 98, {0, 0, 0}, false, true, false, "STAY CLEAT", kClash},
               {"turned to face the member", 88, {0, 0, 0}, true, true, false, "STAY CLEAT", kClash},
               {"the cleat 2 off the web", 88, {0, 2, 0}, false, true, false, "STAY CLEAT", kClash},
               {"a plate's thickness along its line", 88, {0, 0, 6}, false, true, false, "STAY CLEAT", kClash},
               {"10 along its line", 88, {0, 0, 10}, false, true, false, "STAY CLEAT", kClash},
               {"10 the other way along its line", 88, {0, 0, -10}, false, true, false, "STAY CLEAT", kClash},
               {"10 along its line with its bolt", 88, {0, 0, 10}, false, true, true, "STAY CLEAT", kClash},
               {"another name", 88, {0, 0, 0}, false, true, false, "CLEAT", kClash},
               {"loose", 88, {0, 0, 0}, false, false, false, "STAY CLEAT", kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int member = s.part("QELM-RON-B30025", "STAY MEMBER", {-500, 0, 0}, {500, 0, 0});
    const Vec a{-500, c.neighbour_y, 0}, b{500, c.neighbour_y, 0};
    const int neighbour =
        c.turned ? s.part("QELM-RON-B30025", "STAY MEMBER", b, a) : s.part("QELM-RON-B30025", "STAY MEMBER", a, b);
    // A cleat on the web's face at y, its line up the web from `from` z to the other, its leg standing out (+y).
    auto cleat_at = [&](const char* name, double y, double from) {
      Part p;
      p.profile = "BLL100*50*10";
      p.name = name;
      p.points = {{0, y, from}, {0, y, -from}};
      p.plane_x = {0, -1, 0};
      p.plane_z = {-1, 0, 0};
      p.pos.in_plane = 2;
      p.pos.rotation = 2;
      p.pos.depth = 2;
      std::string err;
      const int id = s.model.add_part(p, &err);
      EXPECT_GT(id, 0) << err;
      return id;
    };
    int front = 0, back = 0;
    s.joint(230001005, member, {}, [&] {
      front = cleat_at(c.name, 41.5, -30);
      back = cleat_at(c.name, 44, 30);
    });
    s.move(back, c.moved);
    const Vec bolt{28, 44, c.bolt_moved ? c.moved.z : 0};
    if (c.bolted) s.bolt({front, member, back}, bolt, {0, -1, 0});
    EXPECT_EQ(s.verdict(back, neighbour), expected_verdict(c.verdict, rule));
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

// An IPE300 rafter along y at x 0 (its axis at z 0, its top flange z 139.3..150, x -75..75), a purlin along x on it
// (its axis at z 300) and a 40 x 40 x 2 stay (QELM-RON-XHK, named STAY) of the rafter's joint on that purlin, given
// the reach 100 (byte 368): the stay leans from its landing below the rafter's axis, (-50, 20, -100), up to the
// purlin at 100 from the rafter's centre, (-100, 20, 300), bolted at both ends on its line (the upper bolt through
// the purlin): its leg crosses the flange between its bolts, 2 deep. A plate named CLEAT the joint made, crossing the
// stay at z 200, the same. The stay moved its wall's thickness (2) or 10 off its bolts' line; its purlin end a
// plate's thickness or 10 nearer the centre than the reach given, or 10 farther out (the reach given as 106, 110 or
// 90); no reach given (the stay row's); landed above the rafter's axis, under its upper flange, or below the rafter;
// bolted only beyond its upper end (the contact outside its bolts); made by a joint of another rafter; or a plate of
// another name or made by another joint: a clash.
TEST(ModelCheckAllowances, ARafterStayCrossesTheConnectionsCleatOrRafterBetweenItsBolts) {
  const std::string rule =
      "a rafter stay leaning from its landing low on the rafter to the purlin at its given reach crosses the "
      "connection's cleat or rafter between its bolts";
  const struct {
    const char* what;
    const char* against;  // "rafter", or the name of the plate it crosses
    double moved;         // across the stay's plane, off its bolts
    double reach;         // given at byte 368; 0: none
    Vec landing;
    bool bolted_between, of_the_rafter, plate_of_the_joint;
    const char* verdict;
  } cases[] = {
      {"across the rafter's flange", "rafter", 0, 100, {-50, 20, -100}, true, true, true, "rule"},
      {"across the joint's cleat", "CLEAT", 0, 100, {-50, 20, -100}, true, true, true, "rule"},
      {"its wall off its bolts", "rafter", 2, 100, {-50, 20, -100}, true, true, true, kClash},
      {"10 off its bolts", "rafter", 10, 100, {-50, 20, -100}, true, true, true, kClash},
      {"a plate's thickness nearer the centre than its reach", "rafter", 0, 106, {-50, 20, -100}, true, true, true,
       kClash},
      {"10 nearer the centre than its reach", "rafter", 0, 110, {-50, 20, -100}, true, true, true, kClash},
      {"10 farther out than its reach", "rafter", 0, 90, {-50, 20, -100}, true, true, true, kClash},
      {"10 nearer the centre than its reach, across the cleat", "CLEAT", 0, 110, {-50, 20, -100}, true, true, true,
       kClash},
      {"no reach given", "rafter", 0, 0, {-50, 20, -100}, true, true, true, kClash},
      {"landed above the rafter's axis, under its upper flange", "rafter", 0, 100, {-60, 20, 100}, true, true, true,
       kClash},
      {"landed below the rafter", "rafter", 0, 100, {-40, 20, -200}, true, true, true, kClash},
      {"bolted beyond its upper end only", "rafter", 0, 100, {-50, 20, -100}, false, true, true, kClash},
      {"made by a joint of another rafter", "rafter", 0, 100, {-50, 20, -100}, true, false, true, kClash},
      {"a plate of another name", "PLATE", 0, 100, {-50, 20, -100}, true, true, true, kClash},
      {"a cleat of another joint", "CLEAT", 0, 100, {-50, 20, -100}, true, true, false, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const int rafter = s.part("IPE300", "RAFTER", {0, -1000, 0}, {0, 1000, 0});
    const int other = s.part("IPE300", "RAFTER", {3000, -1000, 0}, {3000, 1000, 0});
    const int purlin = s.part("QELM-RON-Z20016", "PURLIN", {-1000, 0, 300}, {1000, 0, 300});
    const Vec end{-100, 20, 300};
    int stay = 0, plate = 0;
    const bool plate_wanted = std::string(c.against) != "rafter";
    const int joint = s.joint(230000004, c.of_the_rafter ? rafter : other, {purlin}, [&] {
      stay = s.part("QELM-RON-XHK", "STAY", c.landing, end);
      if (plate_wanted && c.plate_of_the_joint) plate = s.part("PL100*20", c.against, {-120, 20, 200}, {-70, 20, 200});
    });
    s.model.joint(joint)->params = unset_joint_parameters();
    if (c.reach > 0) std::memcpy(&s.model.joint(joint)->params[368], &c.reach, sizeof c.reach);
    if (plate_wanted && !c.plate_of_the_joint)
      s.joint(230000004, other, {}, [&] { plate = s.part("PL100*20", c.against, {-120, 20, 200}, {-70, 20, 200}); });
    if (c.bolted_between) {
      s.bolt({stay}, c.landing);
      s.bolt({purlin, stay}, end);
    } else {
      s.bolt({purlin, stay}, end);
      s.bolt({stay}, end + (end - c.landing) * 0.125);
    }
    if (c.moved != 0) s.move(stay, {0, c.moved, 0});
    EXPECT_EQ(s.verdict(stay, plate_wanted ? plate : rafter), expected_verdict(c.verdict, rule));
  }
}

}  // namespace model_check_allowances_purlin_test
}  // namespace hostsim
