// The eaves and restraint joints' clash allowances, each on a small model: the contact the rule allows where the
// connection places the part, beside the same parts moved by a plate's or wall's thickness, by 10 mm and to the other
// side, each a clash.
// The parts run along global x unless said otherwise; a section's y is then up (global z) and its z toward global -y.
#include "hostsim/model_check_allowances_eaves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hostsim/allowance_scene_for_tests.h"
#include "hostsim/host_conventions.h"

namespace hostsim {
namespace model_check_allowances_eaves_test {

using allowance_scene::expected_verdict;
using allowance_scene::kClash;
using allowance_scene::Scene;
using allowance_scene::WeldedCleatScene;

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

// A purlin drawn from the rafter (axis y 3000, its web at y 2967.5..2969.1, flanges toward +y) with cleats on both
// sides, set out on the flange tips (x -75), their lines from z 2757 to 3057: the outer one welded to the rafter, the
// inner one bolted with it through the purlin only, its foot leg (x -85..-75) across the purlin's bottom flange, 1.6
// deep. Allowed beside the welded one; neither welded, the welded one another joint's, the inner one its thickness
// or 10 off the tips, 10 off the web, or set up or down the purlin off the welded one (by 10, by a packer's 6), it is
// a clash.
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
               {"10 off the web", true, true, {0, 10, 0}, kClash},
               {"10 up the purlin", true, true, {0, 0, 10}, kClash},
               {"a packer's thickness down the purlin", true, true, {0, 0, -6}, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WeldedCleatScene s;
    const int purlin = s.part("QELM-RON-B20016", "PURLIN", {-3.55, 3000, 3000}, {-3000, 3000, 3000});
    const int other = s.part("QELM-RON-B20016", "PURLIN", {-3.55, 6000, 3000}, {-3000, 6000, 3000});
    int inner = 0, outer = 0;
    s.joint(230000106, s.rafter, {purlin}, [&] {
      inner = s.cleat({-75 + c.by.x, 2969.1 + c.by.y, 3057 + c.by.z}, {-75 + c.by.x, 2969.1 + c.by.y, 2757 + c.by.z}, 2,
                      2, 2, {0, -1, 0});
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

}  // namespace model_check_allowances_eaves_test
}  // namespace hostsim
