// Geometry of hostsim's model on its own: piercing thin-walled sections, extents in turned planes, part
// coordinate systems, fittings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hostsim/host_conventions.h"
#include "hostsim/model.h"
#include "hostsim/model_motion.h"
#include "hostsim/test_catalogue.h"
#include "hostsim/vec_for_tests.h"

namespace hostsim {
namespace model_geometry_test {

class ModelGeometry : public ::testing::Test {
 protected:
  Model model{&test_catalogue()};

  int beam(const std::string& profile, Vec a, Vec b, int rotation = 1) {
    Part p;
    p.profile = profile;
    p.points = {a, b};
    p.pos.rotation = rotation;
    std::string err;
    int id = model.add_part(p, &err);
    EXPECT_GT(id, 0) << err;
    return id;
  }
};

// An angle along global x, upright: part y = global z, part z = global -y. L150*90*8: the 150 leg up on the
// part's -z face (global y 37 to 45), the 90 leg along the bottom (global z -75 to -67).
TEST_F(ModelGeometry, AnglesYLegLiesOnItsMinusZFace) {
  int id = beam("L150*90*8", {0, 0, 0}, {1000, 0, 0});
  std::vector<Vec> leg = model.pierce(id, {500, 41, -500}, {500, 41, 500}, kMaxPiercePoints);
  ASSERT_EQ(leg.size(), 2u);
  expect_near(leg[0], {500, 41, -75});
  expect_near(leg[1], {500, 41, 75});
  std::vector<Vec> foot = model.pierce(id, {500, -41, -500}, {500, -41, 500}, kMaxPiercePoints);
  ASSERT_EQ(foot.size(), 2u);
  expect_near(foot[0], {500, -41, -75});
  expect_near(foot[1], {500, -41, -67});
}

// A bolt group's box: its shafts, as long as the group, centred on the bolts, as wide as the diameter.
TEST_F(ModelGeometry, ABoltGroupsExtremaAreItsShafts) {
  BoltGroup g;
  g.diameter = 12;
  g.length = 40;
  g.positions = {{0, 0, 0}, {100, 0, 0}};
  g.axis = {0, 0, 1};
  const int id = model.add_bolt_group(g);
  geo_extrema_s box{};
  ASSERT_TRUE(model.extrema(id, &box));
  expect_near({box.xmin, box.ymin, box.zmin}, {-6, -6, -20});
  expect_near({box.xmax, box.ymax, box.zmax}, {106, 6, 20});
}

struct PierceCase {
  const char* what;
  Vec p1, p2;
  std::vector<Vec> expected;
};

// A member along global x drawn upright in the global plane: part y = global z, part z = global -y.
TEST_F(ModelGeometry, PiercesLippedZAtKnownPoints) {
  // Z200: t 1.6, top flange 62 toward part -z (global +y), bottom flange 68 toward part +z, lips 18.
  int id = beam("QELM-RON-Z20016", {0, 0, 0}, {6000, 0, 0});
  const PierceCase cases[] = {
      {"vertical through the web", {1000, 0, -500}, {1000, 0, 500}, {{1000, 0, -100}, {1000, 0, 100}}},
      {"vertical through the top flange only", {1000, 30, -500}, {1000, 30, 500}, {{1000, 30, 98.4}, {1000, 30, 100}}},
      {"vertical through top lip and flange", {1000, 60.5, -500}, {1000, 60.5, 500}, {{1000, 60.5, 82}, {1000, 60.5, 100}}},
      {"vertical through bottom flange and lip", {1000, -66.5, 500}, {1000, -66.5, -500},
       {{1000, -66.5, -82}, {1000, -66.5, -100}}},
      {"across at lip height", {1000, 500, 90}, {1000, -500, 90},
       {{1000, 61.2, 90}, {1000, 59.6, 90}, {1000, 0.8, 90}, {1000, -0.8, 90}}},
      {"beside the section", {1000, 100, -500}, {1000, 100, 500}, {}},
      {"beyond the end", {6001, 0, -500}, {6001, 0, 500}, {}},
  };
  for (const PierceCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Vec> got = model.pierce(id, c.p1, c.p2, kMaxPiercePoints);
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) expect_near(got[i], c.expected[i]);
  }
}

TEST_F(ModelGeometry, PiercesLippedCAtKnownPoints) {
  // C200x65: web on part -z (global +y 30.9..32.5), lips 18 at part +z (global -y).
  int id = beam("QELM-RON-B20016", {0, 0, 0}, {6000, 0, 0});
  const PierceCase cases[] = {
      {"vertical through both flanges", {2000, 0, -500}, {2000, 0, 500},
       {{2000, 0, -100}, {2000, 0, -98.4}, {2000, 0, 98.4}, {2000, 0, 100}}},
      {"vertical through the web", {2000, 31.7, -500}, {2000, 31.7, 500}, {{2000, 31.7, -100}, {2000, 31.7, 100}}},
      {"vertical through both lips", {2000, -31.7, -500}, {2000, -31.7, 500},
       {{2000, -31.7, -100}, {2000, -31.7, -82}, {2000, -31.7, 82}, {2000, -31.7, 100}}},
      {"across at lip height", {2000, -500, 90}, {2000, 500, 90},
       {{2000, -32.5, 90}, {2000, -30.9, 90}, {2000, 30.9, 90}, {2000, 32.5, 90}}},
      {"along the axis misses", {-100, 0, 0}, {7000, 0, 0}, {}},
      // Only the crossings between the two points count.
      {"from the middle out through the web", {2000, 0, 0}, {2000, 500, 0}, {{2000, 30.9, 0}, {2000, 32.5, 0}}},
      {"from the middle out of the open side", {2000, 0, 0}, {2000, -500, 0}, {}},
      {"stopping inside the web", {2000, -500, 0}, {2000, 31.7, 0}, {{2000, 30.9, 0}}},
  };
  for (const PierceCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Vec> got = model.pierce(id, c.p1, c.p2, kMaxPiercePoints);
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) expect_near(got[i], c.expected[i]);
  }
}

// An angle's corner lies at its bottom on the part's -z side: the upright leg stands on the -z face.
TEST_F(ModelGeometry, PiercesAnAngleThroughItsUprightLegOnTheMinusZFace) {
  // Part y = global z, part z = global -y: the upright leg (8 thick) at global y 29.5..37.5, the foot at z -50..-42.
  int id = beam("L100*75*8", {0, 0, 0}, {1000, 0, 0});
  std::vector<Vec> across = model.pierce(id, {500, 500, 0}, {500, -500, 0}, kMaxPiercePoints);
  ASSERT_EQ(across.size(), 2u);
  expect_near(across[0], {500, 37.5, 0});
  expect_near(across[1], {500, 29.5, 0});
  std::vector<Vec> down = model.pierce(id, {500, -30, 500}, {500, -30, -500}, kMaxPiercePoints);
  ASSERT_EQ(down.size(), 2u);
  expect_near(down[0], {500, -30, -42});
  expect_near(down[1], {500, -30, -50});
}

// An angle placed with its line on a face of its box has its heel (where the legs meet) on that face, at the line
// when the line lies on a corner of the box; its offsets move it without mirroring it. L100*75*8 along global x from the origin; "OB": section y = global z,
// section z = global -y.
// The heel follows the position codes: the offsets dly and dlz move the box, not the face the line was drawn on.
TEST_F(ModelGeometry, AnAnglesHeelLiesOnTheSideOfItsLine) {
  struct Pierce {
    Vec p1, p2;
    std::vector<Vec> expected;
  };
  const struct {
    const char* what;
    int in_plane, rotation, depth;
    std::vector<Pierce> pierces;
    double dly = 0, dlz = 0;
  } cases[] = {
      // Box at global y 0..75: the heel at the line's side y 0, low: the upright leg at y 0..8, the foot z -50..-42.
      {"left of the line",
       1,
       1,
       0,
       {{{500, 500, 0}, {500, -500, 0}, {{500, 8, 0}, {500, 0, 0}}},
        {{500, 30, 500}, {500, 30, -500}, {{500, 30, -42}, {500, 30, -50}}}}},
      // Box behind the line, at global z -100..0: the heel at the top (z 0) and at y +37.5: the foot z -8..0,
      // the upright leg at y 29.5..37.5.
      {"behind the line",
       0,
       1,
       2,
       {{{500, 500, -50}, {500, -500, -50}, {{500, 37.5, -50}, {500, 29.5, -50}}},
        {{500, 0, 500}, {500, 0, -500}, {{500, 0, 0}, {500, 0, -8}}}}},
      // Turned "HI" (section y = global -y, z = global -z), left of and in front of the line: the box's corner on the
      // line, the heel there; one leg along +z (y 0..8), the other along +y (z 0..8).
      {"turned, left and in front",
       1,
       2,
       1,
       {{{500, 4, 500}, {500, 4, -500}, {{500, 4, 75}, {500, 4, 0}}},
        {{500, 500, 4}, {500, -500, 4}, {{500, 100, 4}, {500, 0, 4}}}}},
      // Centred ("MI" both ways), then moved by the offsets: dlz -3 lowers the box to global z -53..47 and dly -5
      // moves it to global y -32.5..42.5. The offsets move the part and never mirror it, so the heel stays where
      // the centred box has it, low and at section -z (global +y): the foot z -53..-45, the upright leg at y
      // 34.5..42.5, although the line now lies above the box's middle and toward its -y side.
      {"centred and moved by its offsets",
       0,
       1,
       0,
       {{{500, 0, 500}, {500, 0, -500}, {{500, 0, -45}, {500, 0, -53}}},
        {{500, 500, 0}, {500, -500, 0}, {{500, 42.5, 0}, {500, 34.5, 0}}}},
       -5,
       -3},
      // Centred in depth and moved 3 down (dlz -3): box z -53..47; the offset does not make the line's side the
      // top, so the heel stays low: the foot z -53..-45, the upright leg still at y 0..8.
      {"centred, moved down by dlz",
       1,
       1,
       0,
       {{{500, 500, 0}, {500, -500, 0}, {{500, 8, 0}, {500, 0, 0}}},
        {{500, 30, 500}, {500, 30, -500}, {{500, 30, -45}, {500, 30, -53}}}},
       0.0,
       -3.0},
      // Left of the line and moved by dly 100 along the upright z (global -y), past the line: box y -100..-25. The
      // heel stays on the section's face that the codes put on the line (its +z face, global -y), which the offset
      // carried to y -100: the upright leg at y -100..-92, not at the face that now happens to lie nearer the line.
      {"left, moved past the line by dly",
       1,
       1,
       0,
       {{{500, 500, 0}, {500, -500, 0}, {{500, -92, 0}, {500, -100, 0}}},
        {{500, -60, 500}, {500, -60, -500}, {{500, -60, -42}, {500, -60, -50}}}},
       100.0,
       0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Part p;
    p.profile = "L100*75*8";
    p.points = {{0, 0, 0}, {1000, 0, 0}};
    p.pos.in_plane = c.in_plane;
    p.pos.rotation = c.rotation;
    p.pos.depth = c.depth;
    p.pos.dly = c.dly;
    p.pos.dlz = c.dlz;
    std::string err;
    const int id = model.add_part(p, &err);
    ASSERT_GT(id, 0) << err;
    for (const Pierce& q : c.pierces) {
      const std::vector<Vec> got = model.pierce(id, q.p1, q.p2, kMaxPiercePoints);
      ASSERT_EQ(got.size(), q.expected.size());
      for (size_t i = 0; i < got.size(); ++i) expect_near(got[i], q.expected[i]);
    }
  }
}

// The eaves stanchion joint's counts: an eaves beam (type 27: box Z -50..50; its web stands in by byte 48, 20, at Z
// -30..-28.2, global y 30..28.2; the top flange 80 from the web's outer face to Z 50 with its 20 lip, the bottom
// flange 100 across the box, plain, reaching 20 behind the web) crossed through both flanges, through the web alone
// at mid-height, low down and where the eaves cleat's leg lies (2 to 8 above the underside, reaching past the bottom
// flange's edge: no lip there), and up behind the web through the bottom flange alone; an I-section stanchion
// crossed in its web's plane through flange and web: one body, one entry and one exit.
TEST_F(ModelGeometry, PiercesAnEavesBeamAndAStanchionInTheCountsTheEavesJointTakes) {
  int eaves = beam("QELM-RON-E23018", {0, 0, 0}, {6000, 0, 0});
  Part post;
  post.profile = "UC203*203*46";
  post.points = {{3000, 500, -3000}, {3000, 500, 3000}};
  post.plane_x = {0, 1, 0};  // its depth along global y: flange faces at y 500 -+ 101.6
  const int stanchion = model.add_part(post);
  ASSERT_GT(stanchion, 0);
  const struct {
    const char* what;
    int part;
    Vec p1, p2;
    std::vector<Vec> expected;
  } cases[] = {
      {"vertical through both flanges", eaves, {2000, 0, -500}, {2000, 0, 500},
       {{2000, 0, -115}, {2000, 0, -113.2}, {2000, 0, 113.2}, {2000, 0, 115}}},
      {"across at mid-height: the web", eaves, {2000, 500, 0}, {2000, -500, 0}, {{2000, 30, 0}, {2000, 28.2, 0}}},
      {"across low: the web alone", eaves, {2000, 500, -100}, {2000, -500, -100},
       {{2000, 30, -100}, {2000, 28.2, -100}}},
      {"across at the eaves cleat's leg: the web alone", eaves, {2000, 500, -110}, {2000, -500, -110},
       {{2000, 30, -110}, {2000, 28.2, -110}}},
      {"up through the bottom flange's edge: the flange alone", eaves, {2000, -49, -500}, {2000, -49, -100},
       {{2000, -49, -115}, {2000, -49, -113.2}}},
      {"up behind the web: the bottom flange alone", eaves, {2000, 40, -500}, {2000, 40, 500},
       {{2000, 40, -115}, {2000, 40, -113.2}}},
      {"across the top flange's lip", eaves, {2000, 500, 100}, {2000, -500, 100},
       {{2000, 30, 100}, {2000, 28.2, 100}, {2000, -48.2, 100}, {2000, -50, 100}}},
      {"the stanchion in its web's plane", stanchion, {3000, 800, 0}, {3000, 0, 0}, {{3000, 601.6, 0}, {3000, 398.4, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Vec> got = model.pierce(c.part, c.p1, c.p2, kMaxPiercePoints);
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) expect_near(got[i], c.expected[i]);
  }
}

TEST_F(ModelGeometry, PiercingAnswersInTheCurrentPlaneAndStopsAtTheLimit) {
  int id = beam("QELM-RON-B20016", {0, 0, 0}, {6000, 0, 0});
  // Plane with origin (2000, 0, 0), x along global z, y along global y.
  ASSERT_TRUE(model.plane().set_from_global({2000, 0, 0}, {2000, 0, 1000}, {2000, 1000, 0}));
  // Local line along local x = global z at global y 0.
  std::vector<Vec> got = model.pierce(id, {-500, 0, 0}, {500, 0, 0}, kMaxPiercePoints);
  ASSERT_EQ(got.size(), 4u);
  expect_near(got[0], {-100, 0, 0});
  expect_near(got[3], {100, 0, 0});
  EXPECT_EQ(model.pierce(id, {-500, 0, 0}, {500, 0, 0}, 3).size(), 3u);
  EXPECT_TRUE(model.pierce(id, {0, 0, 0}, {0, 0, 0}, kMaxPiercePoints).empty());  // no direction
}

TEST_F(ModelGeometry, ExtentsOfRotatedAndSlopingPartsInATurnedPlane) {
  int rotated = beam("IPE200", {0, 0, 0}, {3000, 0, 0}, /*HI*/ 2);
  int sloping = beam("IPE400", {0, 0, 0}, {0, 6000, 1000});
  // Turned plane: origin (1000, 0, 0), local x along global y, local y along global -x.
  ASSERT_TRUE(model.plane().set_from_global({1000, 0, 0}, {1000, 1000, 0}, {0, 0, 0}));
  geo_extrema_s b;
  ASSERT_TRUE(model.extrema(rotated, &b));
  // Rotated a quarter turn: the 200 depth lies along global -y, the 100 flanges along global z.
  EXPECT_NEAR(b.xmin, -100, 1e-6);
  EXPECT_NEAR(b.xmax, 100, 1e-6);
  EXPECT_NEAR(b.ymin, -2000, 1e-6);
  EXPECT_NEAR(b.ymax, 1000, 1e-6);
  EXPECT_NEAR(b.zmin, -50, 1e-6);
  EXPECT_NEAR(b.zmax, 50, 1e-6);
  ASSERT_TRUE(model.extrema(sloping, &b));
  // Slope 1:6; the section's corners (±200 through the depth, ±90 across) stand out by 200·sin and 200·cos.
  double s = 1000 / std::sqrt(6000.0 * 6000 + 1000 * 1000), c = 6000 / std::sqrt(6000.0 * 6000 + 1000 * 1000);
  EXPECT_NEAR(b.xmin, -200 * s, 1e-6);
  EXPECT_NEAR(b.xmax, 6000 + 200 * s, 1e-6);
  EXPECT_NEAR(b.ymin, 1000 - 90, 1e-6);
  EXPECT_NEAR(b.ymax, 1000 + 90, 1e-6);
  EXPECT_NEAR(b.zmin, -200 * c, 1e-6);
  EXPECT_NEAR(b.zmax, 1000 + 200 * c, 1e-6);
  EXPECT_FALSE(model.extrema(999999, &b));
}

TEST_F(ModelGeometry, PartCoordinateSystem) {
  Part p;
  p.profile = "IPE300";
  p.points = {{0, 0, 0}, {0, 6000, 0}};
  p.pos.dx1 = 100;   // start moves 100 along the member
  p.pos.dx2 = -200;  // end moves back 200
  p.pos.depth = 1;   // in front: the box sits above the line by half its depth
  int id = model.add_part(p);
  ASSERT_GT(id, 0);
  Vec cs[3];
  ASSERT_TRUE(model.coord_system(id, cs));
  expect_near(cs[0], {0, 100, 150});
  expect_near(cs[1], {0, 5800, 150});  // distance origin to x point = the member's length
  expect_near(cs[2], {0, 100, 1150});  // y through the depth
  // In a turned plane the same system is answered in plane coordinates.
  ASSERT_TRUE(model.plane().set_from_global({0, 0, 0}, {0, 1000, 0}, {-1000, 0, 0}));
  ASSERT_TRUE(model.coord_system(id, cs));
  expect_near(cs[0], {100, 0, 150});
  expect_near(cs[1], {5800, 0, 150});
  Vec none[3];
  EXPECT_FALSE(model.coord_system(424242, none));
}

// A member along the work plane's z takes as its y what the ordinary rule gives a direction turned a little
// toward the plane's +x: drawn up the z, y = the plane's -x; drawn down, +x; z = the plane's -y either way (as for
// a member along the plane's x). So the same codes on a line drawn the other way stand the section mirrored.
TEST_F(ModelGeometry, AMemberAlongThePlanesZTakesItsYFromTheWayItIsDrawn) {
  const struct {
    const char* what;
    Vec a, b, plane_x, y;
    double tol;
  } cases[] = {
      {"drawn up", {0, 0, 0}, {0, 0, 1000}, {1, 0, 0}, {-1, 0, 0}, 1e-9},
      {"drawn down", {0, 0, 1000}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, 1e-9},
      {"up, leaning 1 in 1000 toward +x", {0, 0, 0}, {1, 0, 1000}, {1, 0, 0}, {-1, 0, 0}, 2e-3},
      {"down, leaning 1 in 1000 toward +x", {0, 0, 1000}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, 2e-3},
      {"up in a plane whose x is global y", {0, 0, 0}, {0, 0, 1000}, {0, 1, 0}, {0, -1, 0}, 1e-9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Part p;
    p.profile = "IPE300";
    p.points = {c.a, c.b};
    p.plane_x = c.plane_x;
    const int id = model.add_part(p);
    ASSERT_GT(id, 0);
    Vec cs[3];
    ASSERT_TRUE(model.coord_system(id, cs));
    expect_near((cs[2] - cs[0]) * 0.001, c.y, c.tol);
  }
  // An angle placed "LI" (box toward the frame's -z before the turn: the plane's +y), depth "VO" (toward the
  // frame's y: -x drawn up, +x drawn down) and turned "VO": its 150 leg stands along +y from the line, the 90 leg
  // lies toward -x drawn up and toward +x drawn down.
  for (const bool up : {true, false}) {
    SCOPED_TRACE(up ? "up" : "down");
    Part p;
    p.profile = "L150*90*8";
    p.points = up ? std::vector<Vec>{{0, 0, 0}, {0, 0, 1000}} : std::vector<Vec>{{0, 0, 1000}, {0, 0, 0}};
    p.pos.in_plane = 1;
    p.pos.rotation = 0;
    p.pos.depth = 1;
    const int id = model.add_part(p);
    ASSERT_GT(id, 0);
    const double s = up ? -1 : 1;  // the side of the line the 90 leg takes, along x
    std::vector<Vec> leg = model.pierce(id, {4 * s, 500, 500}, {4 * s, -500, 500}, kMaxPiercePoints);
    ASSERT_EQ(leg.size(), 2u);
    expect_near(leg[0], {4 * s, 150, 500});
    expect_near(leg[1], {4 * s, 0, 500});
    std::vector<Vec> foot = model.pierce(id, {500 * s, 4, 500}, {-500 * s, 4, 500}, kMaxPiercePoints);
    ASSERT_EQ(foot.size(), 2u);
    expect_near(foot[0], {90 * s, 4, 500});
    expect_near(foot[1], {0, 4, 500});
  }
}

// Near the plane's z (within 20 degrees) the plane's z made square to x points against the lean; where that
// upright points mainly toward the plane's +y it is turned over, so a lean toward either side of the plane's xz
// plane stands the section alike. Leaning 87.5 in 1000 (5 degrees): drawn up toward +y the upright is (0, -1000,
// 87.5) made unit; toward -y the plain rule gives (0, 1000, 87.5), turned over to (0, -1000, -87.5). Drawn down
// toward +y the plain rule gives (0, 1000, 87.5) (turned over), toward -y (0, -1000, 87.5) (kept). A lean mainly
// toward x keeps the plain rule: up toward (87.5, -20) it is (-87.5, 20, 8.05625), from z - x (x . z) with |x|^2 =
// 1008056.25 and 1 - 1000^2 / |x|^2 = 8056.25 / |x|^2. Beyond 20 degrees (466.3 in 1000: 25) the plain rule holds.
TEST_F(ModelGeometry, NearThePlanesZALeanTowardEitherSideOfItsXzPlaneStandsTheSectionAlike) {
  const struct {
    const char* what;
    Vec a, b, y;
  } cases[] = {
      {"up, toward +y", {0, 0, 0}, {0, 87.5, 1000}, {0, -1000, 87.5}},
      {"up, toward -y", {0, 0, 0}, {0, -87.5, 1000}, {0, -1000, -87.5}},
      {"down, toward +y", {0, 0, 1000}, {0, 87.5, 0}, {0, -1000, -87.5}},
      {"down, toward -y", {0, 0, 1000}, {0, -87.5, 0}, {0, -1000, 87.5}},
      {"up, toward +x and a little -y", {0, 0, 0}, {87.5, -20, 1000}, {-87.5, 20, 8.05625}},
      {"up, 25 degrees toward -y", {0, 0, 0}, {0, -466.3, 1000}, {0, 1000, 466.3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Part p;
    p.profile = "IPE300";
    p.points = {c.a, c.b};
    const int id = model.add_part(p);
    ASSERT_GT(id, 0);
    Vec cs[3];
    ASSERT_TRUE(model.coord_system(id, cs));
    expect_near((cs[2] - cs[0]) * 0.001, unit(c.y), 1e-9);
  }
  // An angle L80*60*6 drawn up the z leaning 5 degrees toward +y or -y, "LI" "UN" "MI" (a strut set out on a
  // plate's face): its frame's z is +x either way, so "LI" boxes it toward -x and the standing leg lies at x -6..0
  // on the line; the plain rule stood the one leaning toward -y at x 0..6, through what the line lies against.
  for (const double lean : {87.5, -87.5}) {
    SCOPED_TRACE(lean);
    Part p;
    p.profile = "L80*60*6";
    p.points = {{0, 0, 0}, {0, lean, 1000}};
    p.pos.in_plane = 1;
    p.pos.rotation = 3;
    p.pos.depth = 0;
    const int id = model.add_part(p);
    ASSERT_GT(id, 0);
    std::vector<Vec> leg = model.pierce(id, {-100, lean / 2, 500}, {100, lean / 2, 500}, kMaxPiercePoints);
    ASSERT_EQ(leg.size(), 2u);
    expect_near(leg[0], {-6, lean / 2, 500});
    expect_near(leg[1], {0, lean / 2, 500});
  }
}

// drot turns a section, placed by its codes, about the member's line. A PL60*40 drawn up the global z: the upright
// frame's y is global -x, its z global -y. Rotation "VO" turns the 60 width along +y and the 40 thickness along
// -x; "RE" puts the width at y -60..0, depth "VO" the thickness at x -40..0 and "HI" at x 0..40. drot 45 then turns
// that about the line (the frame's y toward its z: counter-clockwise seen from above): the face that lay on x 0
// turns onto the plane x + y = 0, the width running 0..60 from the line along (1, -1); "VO" lies 40 deep on the
// side of -(1, 1), "HI" on the side of (1, 1): the two mirror each other about that plane (a mitre's two cutting
// plates). drot 90 turns "VO" to x 0..60, y -40..0.
TEST_F(ModelGeometry, ATurnBeyondTheRotationCodeTurnsThePlacedSectionAboutItsLine) {
  const double r = 1 / std::sqrt(2.0);
  const struct {
    const char* what;
    int depth;
    double drot;
    Vec x_axis, y_axis;  // the plane the extents are read in: origin on the line
    double xmin, xmax, ymin, ymax;
  } cases[] = {
      {"VO, 45: along the mitre from the line, behind it", 1, 45, {r, -r, 0}, {r, r, 0}, 0, 60, -40, 0},
      {"HI, 45: along the mitre from the line, in front of it", 2, 45, {r, -r, 0}, {r, r, 0}, 0, 60, 0, 40},
      {"VO, 0: as the codes place it", 1, 0, {1, 0, 0}, {0, 1, 0}, -40, 0, -60, 0},
      {"VO, 90: a quarter turn about the line", 1, 90, {1, 0, 0}, {0, 1, 0}, 0, 60, -40, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Part p;
    p.profile = "PL60*40";
    p.points = {{0, 0, 0}, {0, 0, 1000}};
    p.pos.in_plane = 2;
    p.pos.rotation = 0;
    p.pos.drot = c.drot;
    p.pos.depth = c.depth;
    const int id = model.add_part(p);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(model.plane().set_from_global({0, 0, 0}, c.x_axis * 1000, c.y_axis * 1000));
    geo_extrema_s b;
    ASSERT_TRUE(model.extrema(id, &b));
    EXPECT_NEAR(b.xmin, c.xmin, 1e-6);
    EXPECT_NEAR(b.xmax, c.xmax, 1e-6);
    EXPECT_NEAR(b.ymin, c.ymin, 1e-6);
    EXPECT_NEAR(b.ymax, c.ymax, 1e-6);
    EXPECT_NEAR(b.zmin, 0, 1e-6);
    EXPECT_NEAR(b.zmax, 1000, 1e-6);
  }
}

TEST_F(ModelGeometry, FittingChangesExtentLengthAndPiercing) {
  int id = beam("IPE200", {0, 0, 0}, {6000, 0, 0});
  const Vec shorten[3] = {{5000, 0, 0}, {5000, 1000, 0}, {5000, 0, 1000}};
  ASSERT_TRUE(model.add_fitting(id, shorten, false));
  geo_extrema_s b;
  ASSERT_TRUE(model.extrema(id, &b));
  EXPECT_NEAR(b.xmin, 0, 1e-6);
  EXPECT_NEAR(b.xmax, 5000, 1e-6);
  Vec cs[3];
  ASSERT_TRUE(model.coord_system(id, cs));
  expect_near(cs[1], {5000, 0, 0});
  std::vector<Vec> hit = model.pierce(id, {-100, 0, 0}, {7000, 0, 0}, kMaxPiercePoints);
  ASSERT_EQ(hit.size(), 2u);
  expect_near(hit[0], {0, 0, 0});
  expect_near(hit[1], {5000, 0, 0});
  // A sloped fitting at the start: the web is cut on the slant, and the start moves to where the axis meets it.
  const Vec slant[3] = {{100, 0, 0}, {100, 1000, 0}, {200, 0, 100}};
  ASSERT_TRUE(model.add_fitting(id, slant, false));
  ASSERT_TRUE(model.coord_system(id, cs));
  expect_near(cs[0], {100, 0, 0});
  hit = model.pierce(id, {-100, 0, 50}, {7000, 0, 50}, kMaxPiercePoints);
  ASSERT_EQ(hit.size(), 2u);
  expect_near(hit[0], {150, 0, 50});
  // A fitting beyond the end lengthens the member.
  const Vec longer[3] = {{6500, 0, 0}, {6500, 0, 1000}, {6500, 1000, 0}};
  ASSERT_TRUE(model.add_fitting(id, longer, false));
  ASSERT_TRUE(model.extrema(id, &b));
  EXPECT_NEAR(b.xmax, 6500, 1e-6);
  // A line cut across the member keeps the side away from its normal (here -x) without moving the member's end.
  const Vec cut[3] = {{6000, 0, 0}, {6000, 1000, 0}, {6000, 0, 1000}};
  ASSERT_TRUE(model.add_fitting(id, cut, true));
  ASSERT_TRUE(model.extrema(id, &b));
  EXPECT_NEAR(b.xmax, 6000, 1e-6);
  ASSERT_TRUE(model.coord_system(id, cs));
  expect_near(cs[1], {6500, 0, 0});
}

// A line cut keeps the side its points' order says, even when both ends of the member lie on its plane, and the
// same member turned and moved anywhere keeps the same side. IPE200 along x, flanges 100 wide across y; the cut
// plane holds the axis and stands up the work plane's z.
TEST_F(ModelGeometry, ALineCutKeepsTheSideAwayFromItsNormalWhereverThePartLies) {
  // Turned about the axis (1, 2, 3) by 37 degrees and moved 12 km and -35 km in plan: a rigid motion.
  const Vec k = unit(Vec(1, 2, 3));
  const double a = 37 * 3.14159265358979323846 / 180, c = std::cos(a), s = std::sin(a);
  auto turn = [&](const Vec& v) { return v * c + cross(k, v) * s + k * (dot(k, v) * (1 - c)); };
  const Vec shift(12000, -35000, 800);
  struct Case {
    const char* what;
    bool along_x;  // the cut's first point at the start (its line runs along +x) or at the end
    double ymin, ymax;
  } cases[] = {
      {"line along +x: the normal is -y, the +y half stays", true, 0, 50},
      {"line along -x: the normal is +y, the -y half stays", false, -50, 0},
  };
  for (const Case& tc : cases) {
    for (bool moved : {false, true}) {
      SCOPED_TRACE(std::string(tc.what) + (moved ? ", turned and moved" : ""));
      auto place = [&](const Vec& v) { return moved ? turn(v) + shift : v; };
      auto along = [&](const Vec& v) { return moved ? turn(v) : v; };
      Model m{&test_catalogue()};
      Part p;
      p.profile = "IPE200";
      p.points = {place({0, 0, 0}), place({1000, 0, 0})};
      p.plane_x = along({1, 0, 0});
      p.plane_z = along({0, 0, 1});
      std::string err;
      const int id = m.add_part(p, &err);
      ASSERT_GT(id, 0) << err;
      const Vec first = tc.along_x ? Vec(0, 0, 0) : Vec(1000, 0, 0), second = tc.along_x ? Vec(1000, 0, 0) : Vec(0, 0, 0);
      const Vec cut[3] = {place(first), place(second), place(first + Vec(0, 0, 1000))};
      ASSERT_TRUE(m.add_fitting(id, cut, true));
      ASSERT_TRUE(m.plane().set_from_global(place({0, 0, 0}), place({1000, 0, 0}), place({0, 1000, 0})));
      geo_extrema_s b;
      ASSERT_TRUE(m.extrema(id, &b));
      EXPECT_NEAR(b.xmin, 0, 1e-6);
      EXPECT_NEAR(b.xmax, 1000, 1e-6);
      EXPECT_NEAR(b.ymin, tc.ymin, 1e-6);
      EXPECT_NEAR(b.ymax, tc.ymax, 1e-6);
      EXPECT_NEAR(b.zmin, -100, 1e-6);
      EXPECT_NEAR(b.zmax, 100, 1e-6);
    }
  }
}

TEST_F(ModelGeometry, PartCutRemovesTheCuttersSolid) {
  int id = beam("IPE200", {0, 0, 0}, {6000, 0, 0});
  // A plate standing across the web at x 3000, 20 thick, 400 wide.
  Part plate;
  plate.profile = "PL400*20";
  plate.points = {{3000, 0, -300}, {3000, 0, 300}};
  plate.pos.rotation = 2;  // a standing member's width runs along the plane's x; turned, it runs along y
  int cutter = model.add_part(plate);
  ASSERT_GT(cutter, 0);
  ASSERT_TRUE(model.add_part_cut(cutter, id, 11));
  model.remove_object(cutter);
  std::vector<Vec> hit = model.pierce(id, {-100, 0, 0}, {7000, 0, 0}, kMaxPiercePoints);
  ASSERT_EQ(hit.size(), 4u);
  expect_near(hit[1], {2990, 0, 0});
  expect_near(hit[2], {3010, 0, 0});
  EXPECT_FALSE(model.add_part_cut(id, id, 11));
  EXPECT_FALSE(model.add_part_cut(cutter, id, 11));  // the cutter is gone
}

// Every shape answer about a part (frame, solid, box, piercing) follows each change of the part, however often it
// was asked before: the model asked before and after a change answers as one that is asked only after it.
struct ShapeChange {
  const char* what;
  bool reshapes;  // whether the beam's shape after the change differs from its shape before
  void (*change)(Model& m, int beam, int plate);
};

const ShapeChange kShapeChanges[] = {
    {"moved", true, [](Model& m, int beam, int) { m.move_object(beam, {0, 0, 100}); }},
    {"its points changed and told", true,
     [](Model& m, int beam, int) {
       m.part(beam)->points[1] = {4000, 500, 0};
       m.part_changed(beam);
     }},
    {"turned with a profile that the pointer changed", true,
     [](Model& m, int beam, int) {
       Part* p = m.part(beam);
       p->pos.rotation = 2;
       p->profile = "IPE300";
     }},
    {"fitted", true,
     [](Model& m, int beam, int) {
       const Vec plane[3] = {{5000, 0, 0}, {5000, 1000, 0}, {5000, 0, 1000}};
       m.add_fitting(beam, plane, false);
     }},
    {"line cut", true,
     [](Model& m, int beam, int) {
       const Vec plane[3] = {{2000, 0, 0}, {2000, 1000, 0}, {2000, 0, 1000}};
       m.add_fitting(beam, plane, true);
     }},
    {"given a line cut that would leave nothing, refused", false,
     [](Model& m, int beam, int) {
       const Vec plane[3] = {{7000, 0, 0}, {7000, 0, 1000}, {7000, 1000, 0}};
       m.add_fitting(beam, plane, true);
     }},
    {"cut by the plate", true, [](Model& m, int beam, int plate) { m.add_part_cut(plate, beam, 11); }},
    {"joined with the plate", true, [](Model& m, int beam, int plate) { m.add_part_cut(plate, beam, 38); }},
    {"cut by the plate, the cut then taken away", false,
     [](Model& m, int beam, int plate) {
       m.add_part_cut(plate, beam, 11);
       m.remove_object(m.part_subobjects(beam).back());
     }},
    {"turned and moved with the whole model", true,
     [](Model& m, int, int) {
       Motion turn;
       turn.degrees = 30;
       turn.shift = {100, 200, 300};
       m.apply_motion(turn);
     }},
    {"removed and made again elsewhere under its id", true,
     [](Model& m, int beam, int) {
       m.remove_object(beam);
       Part again;
       again.id = beam;
       again.profile = "IPE200";
       again.points = {{0, 1000, 0}, {3000, 1000, 0}};
       m.add_part(again);
     }},
};

struct ShapeAnswers {
  bool framed = false, boxed = false;
  PartFrame frame;
  geo_extrema_s box{};
  size_t pieces = 0;
  std::vector<Vec> hits;
};

ShapeAnswers shape_answers(const Model& m, int id) {
  ShapeAnswers a;
  a.framed = m.part_frame(id, &a.frame);
  a.boxed = m.extrema(id, &a.box);
  a.pieces = m.part_solid(id).pieces.size();
  a.hits = m.pierce(id, {-100, 0, 50}, {9000, 0, 50}, kMaxPiercePoints);
  return a;
}

// A model of one beam and a plate standing across its web, the beam's id in *beam and the plate's in *plate.
void beam_and_plate(Model* m, int* beam, int* plate) {
  Part b;
  b.profile = "IPE200";
  b.points = {{0, 0, 0}, {6000, 0, 0}};
  *beam = m->add_part(b);
  Part p;
  p.profile = "PL400*20";
  p.points = {{3000, 0, -300}, {3000, 0, 300}};
  p.pos.rotation = 2;
  *plate = m->add_part(p);
}

TEST(ModelShapes, EveryAnswerFollowsAChangeOfThePartHoweverOftenItWasAskedBefore) {
  for (const ShapeChange& c : kShapeChanges) {
    SCOPED_TRACE(c.what);
    Model asked(&test_catalogue()), fresh(&test_catalogue());
    int beam = 0, plate = 0;
    beam_and_plate(&asked, &beam, &plate);
    beam_and_plate(&fresh, &beam, &plate);
    ASSERT_GT(beam, 0);
    ASSERT_GT(plate, 0);
    for (int k = 0; k < 3; ++k) {
      shape_answers(asked, beam);
      shape_answers(asked, plate);
    }
    const ShapeAnswers before = shape_answers(asked, beam);
    c.change(asked, beam, plate);
    c.change(fresh, beam, plate);
    const ShapeAnswers after = shape_answers(asked, beam), expected = shape_answers(fresh, beam);
    EXPECT_EQ(after.framed, expected.framed);
    EXPECT_EQ(after.boxed, expected.boxed);
    expect_near(after.frame.origin, expected.frame.origin);
    expect_near(after.frame.x_point, expected.frame.x_point);
    expect_near(after.frame.y_point, expected.frame.y_point);
    expect_near({after.box.xmin, after.box.ymin, after.box.zmin}, {expected.box.xmin, expected.box.ymin, expected.box.zmin});
    expect_near({after.box.xmax, after.box.ymax, after.box.zmax}, {expected.box.xmax, expected.box.ymax, expected.box.zmax});
    EXPECT_EQ(after.pieces, expected.pieces);
    ASSERT_EQ(after.hits.size(), expected.hits.size());
    for (size_t i = 0; i < after.hits.size(); ++i) expect_near(after.hits[i], expected.hits[i]);
    // A change that reshapes the beam leaves none of the answers before it standing.
    const bool same = before.hits.size() == after.hits.size() && before.pieces == after.pieces &&
                      std::fabs(before.box.xmax - after.box.xmax) < 1e-6 &&
                      std::fabs(before.box.zmax - after.box.zmax) < 1e-6 &&
                      std::fabs(before.box.ymax - after.box.ymax) < 1e-6 &&
                      std::fabs(before.frame.origin.x - after.frame.origin.x) < 1e-6 &&
                      std::fabs(before.frame.origin.y - after.frame.origin.y) < 1e-6;
    EXPECT_EQ(same, !c.reshapes);
  }
}

TEST_F(ModelGeometry, ContourPlateAndPolybeam) {
  Part plate;
  plate.form = PartForm::ContourPlate;
  plate.profile = "PL10";
  plate.points = {{0, 0, 0}, {400, 0, 0}, {400, 300, 0}, {200, 100, 0}, {0, 300, 0}};  // not convex
  int id = model.add_part(plate);
  ASSERT_GT(id, 0);
  geo_extrema_s b;
  ASSERT_TRUE(model.extrema(id, &b));
  EXPECT_NEAR(b.zmin, -5, 1e-9);
  EXPECT_NEAR(b.zmax, 5, 1e-9);
  EXPECT_NEAR(b.ymax, 300, 1e-9);
  // The notch is empty: a vertical line at (200, 200) misses, one at (50, 200) hits.
  EXPECT_TRUE(model.pierce(id, {200, 200, -50}, {200, 200, 50}, kMaxPiercePoints).empty());
  EXPECT_EQ(model.pierce(id, {50, 200, -50}, {50, 200, 50}, kMaxPiercePoints).size(), 2u);

  Part poly;
  poly.form = PartForm::Polybeam;
  poly.profile = "PL100*10";
  poly.points = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}};
  int pid = model.add_part(poly);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(model.extrema(pid, &b));
  EXPECT_NEAR(b.xmax, 1005, 1e-6);  // mitred corner: the outer face reaches 1000 + t/2
  EXPECT_NEAR(b.ymax, 1000, 1e-6);
  // Along the first run, one body from start to the mitre.
  EXPECT_EQ(model.pierce(pid, {-10, 0, 0}, {2000, 0, 0}, kMaxPiercePoints).size(), 2u);
}

// A bent polybeam carries its section round the bend, as a bar is bent: an angle drawn in a plane whose z is the
// global y (x the global z), "HI" "HI", from (0, 0, 0) along x to (300, 0, 0) and then down to (300, -200, 0). First
// run: its box behind the line, y -75..0, z -50..50; the 100 leg at y -8..0, the 75 leg at z -50..-42. Round the
// bend (about the global z) the box stays behind the line: x 225..300, the 100 leg flat on the plane x 300 at x
// 292..300. The runs meet on the bisector plane x - y = 300 through the crossing of their lines (y -37.5 and x
// 262.5), so the corner is whole and nothing reaches past x 300. (Each run framed on its own turned the second one
// about its line, 50 of its 100 leg past x 300.)
TEST_F(ModelGeometry, ABentPolybeamCarriesItsSectionRoundTheBend) {
  Part poly;
  poly.form = PartForm::Polybeam;
  poly.profile = "L100*75*8";
  poly.points = {{0, 0, 0}, {300, 0, 0}, {300, -200, 0}};
  poly.plane_x = {0, 0, 1};
  poly.plane_z = {0, 1, 0};
  poly.pos.rotation = 2;
  poly.pos.depth = 2;
  const int id = model.add_part(poly);
  ASSERT_GT(id, 0);
  geo_extrema_s b{};
  ASSERT_TRUE(model.extrema(id, &b));
  expect_near({b.xmin, b.ymin, b.zmin}, {0, -200, -50});
  expect_near({b.xmax, b.ymax, b.zmax}, {300, 0, 50});
  const struct {
    const char* what;
    Vec p1, p2;
    std::vector<Vec> expected;
  } cases[] = {
      {"across the second run's 100 leg", {0, -100, 0}, {400, -100, 0}, {{292, -100, 0}, {300, -100, 0}}},
      {"down the 100 legs round the corner", {296, 100, 0}, {296, -300, 0}, {{296, 0, 0}, {296, -200, 0}}},
      {"up through the second run's 75 leg", {260, -100, -100}, {260, -100, 100}, {{260, -100, -50}, {260, -100, -42}}},
      {"up through the first run's 75 leg", {100, -40, -100}, {100, -40, 100}, {{100, -40, -50}, {100, -40, -42}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Vec> got = model.pierce(id, c.p1, c.p2, kMaxPiercePoints);
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t k = 0; k < got.size(); ++k) expect_near(got[k], c.expected[k]);
  }
}

TEST_F(ModelGeometry, RefusesWhatCannotBeMade) {
  Part p;
  p.profile = "NO-SUCH";
  p.points = {{0, 0, 0}, {1000, 0, 0}};
  std::string err;
  EXPECT_EQ(model.add_part(p, &err), 0);
  EXPECT_NE(err.find("NO-SUCH"), std::string::npos);
  p.profile = "IPE200";
  p.points = {{0, 0, 0}, {0, 0, 0}};
  EXPECT_EQ(model.add_part(p, &err), 0);
  p.points = {{0, 0, 0}};
  EXPECT_EQ(model.add_part(p, &err), 0);
  int id = beam("IPE200", {0, 0, 0}, {1000, 0, 0});
  const Vec longer[3] = {{-10, 0, 0}, {-10, 0, 1000}, {-10, 1000, 0}};
  EXPECT_TRUE(model.add_fitting(id, longer, false));  // lengthens the start to -10
  // A fitting plane along the member acts as a cut: it trims the flange tips beyond y = 20.
  const Vec along[3] = {{0, 20, 0}, {1000, 20, 0}, {0, 20, 1000}};
  EXPECT_TRUE(model.add_fitting(id, along, false));
  geo_extrema_s b;
  ASSERT_TRUE(model.extrema(id, &b));
  EXPECT_NEAR(b.xmin, -10, 1e-6);
  EXPECT_NEAR(b.ymax, 20, 1e-6);
  EXPECT_NEAR(b.ymin, -50, 1e-6);
  const Vec degenerate[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  EXPECT_FALSE(model.add_fitting(id, degenerate, false));
}

}  // namespace
}  // namespace hostsim
