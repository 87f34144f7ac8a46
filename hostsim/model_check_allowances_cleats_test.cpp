// The cleat and cladding joints' clash allowances, each on a small model: the contact the rule allows where the
// connection places the part, beside the same parts moved by a plate's or wall's thickness, by 10 mm and to the other
// side, each a clash.
// The parts run along global x unless said otherwise; a section's y is then up (global z) and its z toward global -y.
#include "hostsim/model_check_allowances_cleats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "hostsim/allowance_scene_for_tests.h"
#include "hostsim/host_conventions.h"
#include "hostsim/host_records.h"

namespace hostsim {
namespace model_check_allowances_cleats_test {

using allowance_scene::expected_verdict;
using allowance_scene::kClash;
using allowance_scene::Scene;
using allowance_scene::WeldedCleatScene;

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
// it is a clash; so is the cleat moved with its bolts up or down the purlin (by 10, by a packer's 6), off the
// purlin's axis where the sleeve row centres them (35 + 65 up from its underside).
TEST(ModelCheckAllowances, APackedCleatLongerThanItsPurlinIsDeepCrossesTheFlangeOnItsSide) {
  const std::string rule = "a packed cleat longer than its purlin is deep crosses the flange on its side";
  const struct {
    const char* what;
    int joint;
    Vec by;
    bool bolts_too;  // its bolts to the purlin move with it
    const char* verdict;
  } cases[] = {{"as the joint lays it", 230000110, {0, 0, 0}, false, "rule"},
               {"set the side offset out from the web", 230000110, {0, 25, 0}, true, "rule"},
               {"moved by its thickness off the web", 230000110, {0, 10, 0}, false, kClash},
               {"moved by its thickness into the web", 230000110, {0, -10, 0}, false, kClash},
               {"moved 10 up", 230000110, {0, 0, 10}, false, kClash},
               {"moved 10 up with its bolts", 230000110, {0, 0, 10}, true, kClash},
               {"moved 10 down with its bolts", 230000110, {0, 0, -10}, true, kClash},
               {"moved a packer's thickness up with its bolts", 230000110, {0, 0, 6}, true, kClash},
               {"moved 10 along the purlin", 230000110, {-10, 0, 0}, false, kClash},
               {"made by another joint", 230000101, {0, 0, 0}, false, kClash}};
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
    const Vec at = c.bolts_too ? c.by : Vec(0, 0, 0);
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
// deep. Set 10 higher (it then reaches the upper flange only), fitted nearer the web or further from it than the
// row's cutback (by the cleat's thickness 4, by 10), left unfitted, fitted square at 90 (past the tips: no contact,
// not a case), of another joint, or its cleat not bolted to the beam, it is a clash.
TEST(ModelCheckAllowances, ARailCutBackShortOfTheFlangeTipsRunsIntoThePrimarysFlanges) {
  const std::string rule =
      "a rail the web cleat joint cut back no further than its table allows runs into the primary's flanges";
  const struct {
    const char* what;
    int joint;
    double up, cutback;
    bool fitted, cleat_on_the_beam;
    const char* verdict;
  } cases[] = {{"as the joint fits it", 230000109, 0, 60, true, true, "rule"},
               {"set 10 higher", 230000109, 10, 60, true, true, kClash},
               {"fitted 10 nearer the web", 230000109, 0, 50, true, true, kClash},
               {"fitted 10 further from the web", 230000109, 0, 70, true, true, kClash},
               {"fitted the cleat's thickness nearer the web", 230000109, 0, 56, true, true, kClash},
               {"fitted the cleat's thickness further from the web", 230000109, 0, 64, true, true, kClash},
               {"left unfitted", 230000109, 0, 60, false, true, kClash},
               {"of another joint", 230000101, 0, 60, true, true, kClash},
               {"its cleat not bolted to the beam", 230000109, 0, 60, true, false, kClash}};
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
        const double x = -3 - c.cutback;
        const Vec plane[3] = {{x, 4150, z}, {x, 3850, z}, {x, 4150, z - 1000}};
        ASSERT_TRUE(s.model.add_fitting(rail, plane, false));
      }
    });
    s.bolt({rail, cleat}, {-133, 3999, z + 35}, {0, -1, 0});
    if (c.cleat_on_the_beam) s.bolt({beam, cleat}, {-3, 3969, z + 35}, {-1, 0, 0});
    EXPECT_EQ(s.verdict(rail, beam), expected_verdict(c.verdict, rule));
  }
}

// A post (QELM-RON-B20016, its depth along y, its web on its +x side at 30.9..32.5) under the bottom flange of an
// IPE300 rafter along y (its face at z 2850), leaning 0.45 degree along the rafter: its axis meets the face at
// (0, 7000, 2850). Packed cleat joint 106 (its record giving a cleat length of 300) sets its welded cleat
// (RSA150*75*10) out there, square to the post, its line on the web's outer face (x 32.5) from 57 up the post's depth
// (the bolts' reference height on the post's axis, 70 / 2 + 22 above it) to 243 down: that end leans 243 sin 0.45 =
// 1.9 into the flange, allowed; so is the cleat its record reverses, 57 down and 243 up, on a post leaning the other
// way. Moved up into the flange by a packer's thickness (6) or 10, slid along its line by its leg's thickness (10)
// either way or by 1, 10 off the web or into it, laid through the web from its other face, drawn as reversed where
// the record does not reverse it, shorter than the record's length, the same cleat on a post square to the flange
// (no lean puts it there), not welded, or another joint's, it is a clash.
TEST(ModelCheckAllowances, AWeldedPackedCleatOnAFlangeFaceLeansIntoItByItsSecondarysLean) {
  const std::string rule = "a welded packed cleat on a flange face leans into it by its secondary's lean";
  const double lean = 0.45 * M_PI / 180;
  const struct {
    const char* what;
    Vec by;
    double slid;  // along its line, up the post's depth
    int leaning;  // the post's lean: 1 one way, -1 the other, 0 square
    bool reversed, drawn_reversed, welded;
    double length;  // the record's cleat length
    int joint;
    const char* verdict;
  } cases[] = {
      {"as the joint sets it out", {0, 0, 0}, 0, 1, false, false, true, 300, 230000106, "rule"},
      {"reversed, on a post leaning the other way", {0, 0, 0}, 0, -1, true, true, true, 300, 230000106, "rule"},
      {"a packer's thickness up into the flange", {0, 0, 6}, 0, 1, false, false, true, 300, 230000106, kClash},
      {"10 up into the flange", {0, 0, 10}, 0, 1, false, false, true, 300, 230000106, kClash},
      {"slid its leg's thickness up its line", {0, 0, 0}, 10, 1, false, false, true, 300, 230000106, kClash},
      {"slid its leg's thickness down its line", {0, 0, 0}, -10, 1, false, false, true, 300, 230000106, kClash},
      {"slid 1 down its line", {0, 0, 0}, -1, 1, false, false, true, 300, 230000106, kClash},
      {"reversed, slid 10 down its line", {0, 0, 0}, -10, -1, true, true, true, 300, 230000106, kClash},
      {"drawn reversed where the record does not reverse it", {0, 0, 0}, 0, -1, false, true, true, 300, 230000106,
       kClash},
      {"10 shorter than the record's length", {0, 0, 0}, 0, 1, false, false, true, 310, 230000106, kClash},
      {"10 off the web", {10, 0, 0}, 0, 1, false, false, true, 300, 230000106, kClash},
      {"10 into the web", {-10, 0, 0}, 0, 1, false, false, true, 300, 230000106, kClash},
      {"laid through the web from its other face", {-1.6, 0, 0}, 0, 1, false, false, true, 300, 230000106, kClash},
      {"on a post square to the flange", {0, 0, 0}, 0, 0, false, false, true, 300, 230000106, kClash},
      {"not welded", {0, 0, 0}, 0, 1, false, false, false, 300, 230000106, kClash},
      {"made by another joint", {0, 0, 0}, 0, 1, false, false, true, 300, 230000101, kClash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WeldedCleatScene s;
    Part p;
    p.profile = "QELM-RON-B20016";
    p.name = "POST";
    const double tilt = c.leaning * lean;
    p.points = {{0, 7000 - 2850 * std::tan(tilt), 0}, {0, 7000, 2850}};
    p.plane_x = {-1, 0, 0};
    std::string err;
    const int post = s.model.add_part(p, &err);
    ASSERT_GT(post, 0) << err;
    // The cleat's line square to the post through where its axis meets the face, from its upper end to its lower (on
    // the square post, as on the post leaning one way).
    const double square_to = c.leaning == 0 ? lean : tilt;
    const Vec up(0, std::cos(square_to), -std::sin(square_to));
    const Vec at(32.5, 7000, 2850);
    const double upper = c.drawn_reversed ? 243 : 57, lower = c.drawn_reversed ? -57 : -243;
    int cleat = 0;
    const int joint = s.joint(c.joint, s.rafter, {post}, [&] {
      cleat = s.cleat(at + up * (upper + c.slid) + c.by, at + up * (lower + c.slid) + c.by, 2, 2, 2, {-1, 0, 0});
    });
    std::vector<uint8_t> record = unset_joint_parameters();
    const int32_t reversed = c.reversed ? 1 : 0;
    std::memcpy(&record[40], &reversed, sizeof reversed);
    std::memcpy(&record[584], &c.length, sizeof c.length);
    s.model.joint(joint)->params = record;
    s.bolt({post, cleat}, {0, 7000, 2740}, {1, 0, 0});
    if (c.welded) s.weld(cleat);
    EXPECT_EQ(s.verdict(cleat, s.rafter), expected_verdict(c.verdict, rule));
  }
}

}  // namespace model_check_allowances_cleats_test
}  // namespace hostsim
