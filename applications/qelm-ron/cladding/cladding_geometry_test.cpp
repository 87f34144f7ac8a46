// The geometry of a strut position (work plane between columns, face levels)
// on a linked test host, and the hole points and assembly codes of the
// connection holes.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>

#include "applications/qelm-ron/cladding/qelmron_horizontal_cladding.h"
#include "libJointSub/qz_work_plane.h"
#include "tests/support/qz_test_link.h"

namespace cladding_geometry_test {

constexpr int kMacro = 5101;

struct Host : qz_test::ModelHost {
  Host() {
    model.set_variable("QZ_PROFDB", hostsim::source_dir() + "\\testdata\\profdb\\");
    model.set_variable("QZ_APPLICATIONS", hostsim::source_dir() + "\\testdata\\applications");
  }
  // A member turned as the bay model's (depth along global y).
  int add_turned(const std::string& profile, hostsim::Vec a, hostsim::Vec b) {
    hostsim::Part p;
    p.profile = profile;
    p.points = {a, b};
    p.pos.rotation = 2;
    return model.add_part(p);
  }
};

// Kind 0: the standard side (flag 1 with the standard pair, or flag 0 without) keeps the first rail's places shop
// and makes the second's site; the other side the reverse. Kinds 1 and 3: site at 0 and 2. Others: all shop.
TEST(CladdingConnectionHoles, AssemblyCodesByKindSideAndStandardPair) {
  struct Case {
    int kind, leftRight, stdPair;
    int codes[4];
  } cases[] = {
      {0, 1, 1, {100000, 100000, 110, 110}},       {0, 0, 0, {100000, 100000, 110, 110}},
      {0, 1, 0, {110, 110, 100000, 100000}},       {0, 0, 1, {110, 110, 100000, 100000}},
      {1, 0, 1, {110, 100000, 110, 100000}},       {3, 1, 0, {110, 100000, 110, 100000}},
      {2, 1, 1, {100000, 100000, 100000, 100000}},
  };
  for (const Case& c : cases) {
    int codes[4] = {0, 0, 0, 0};
    cr_HorizontalCladding::SetHoleAssemblyCodes(c.kind, c.leftRight, c.stdPair, codes);
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(codes[k], c.codes[k]) << "kind " << c.kind << " flag " << c.leftRight << " pair " << c.stdPair;
  }
}

// Cleat hole points from the end's points (x -+10, y 10 and 20, z 5): kind 0 with centres 70 takes y 15 -+ 35
// (about the middle of the two gauge lines, not the plane's origin) and keeps x; on one gauge line (every point at
// y 52.5) kind 0 keeps the points, its cleat being only its edge distances long about the line; kinds 1 and 3 take
// x -+35 and keep y; the default centres (-1) and kind 2 copy the points.
TEST(CladdingConnectionHoles, CleatHolePointsByKindAndCentres) {
  Host host;
  qz_test::LinkRun run = host.run([] {
    Qelmron_HorizontalCladding c(kMacro);
    qz_set_global_plane();
    geo_point_s* points[4] = {nullptr, nullptr, nullptr, nullptr};
    for (int k = 0; k < 4; ++k) qz_point(&points[k], k < 2 ? -10.0 : 10.0, k % 2 == 0 ? 10.0 : 20.0, 5.0);
    CladdingCleatData data;
    InitCleatData(&data);
    data.CleatBoltCentres[1] = 70.0;
    const struct {
      const char* key;
      int kind, end;
    } cases[] = {{"kind0", 0, 1}, {"kind1", 1, 1}, {"kind3", 3, 1}, {"kind2", 2, 1}, {"unset", 0, 0}};
    for (const auto& k : cases) {
      geo_point_s* out[4] = {nullptr, nullptr, nullptr, nullptr};
      c.ComputeCleatHolePoints(k.kind, out, points, &data, k.end);
      std::printf("%s=", k.key);
      for (int n = 0; n < 4; ++n) std::printf("(%g %g %g)", out[n]->x, out[n]->y, out[n]->z);
      std::printf("\n");
    }
    geo_point_s* line[4] = {nullptr, nullptr, nullptr, nullptr};
    for (int k = 0; k < 4; ++k) qz_point(&line[k], k < 2 ? -10.0 : 10.0, 52.5, 5.0);
    geo_point_s* out[4] = {nullptr, nullptr, nullptr, nullptr};
    c.ComputeCleatHolePoints(0, out, line, &data, 1);
    std::printf("oneline=");
    for (int n = 0; n < 4; ++n) std::printf("(%g %g %g)", out[n]->x, out[n]->y, out[n]->z);
    std::printf("\n");
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "kind0"), "(-10 -20 5)(-10 50 5)(10 -20 5)(10 50 5)");
  EXPECT_EQ(qz_test::value_of(run.output, "oneline"), "(-10 52.5 5)(-10 52.5 5)(10 52.5 5)(10 52.5 5)");
  EXPECT_EQ(qz_test::value_of(run.output, "kind1"), "(-35 10 5)(-35 20 5)(35 10 5)(35 20 5)");
  EXPECT_EQ(qz_test::value_of(run.output, "kind3"), "(-35 10 5)(-35 20 5)(35 10 5)(35 20 5)");
  EXPECT_EQ(qz_test::value_of(run.output, "kind2"), "(-10 10 5)(-10 20 5)(10 10 5)(10 20 5)");
  EXPECT_EQ(qz_test::value_of(run.output, "unset"), "(-10 10 5)(-10 20 5)(10 10 5)(10 20 5)");
}

// The bay model's members: columns at x 0 and 6000, rails at z 1500 and 3000 with their depth along y. Strut q
// of n lies at x = q x 6000 / (n + 1): strut 2 of 3 at 3000. The plane's origin is on rail 1's axis, its axes the
// global ones (y toward the flange farther from column 1, z toward rail 2). A vertical line through a rail gives
// 2 cut points; through the eaves beam near its edge 4, accepted at the upper end only.
TEST(CladdingStrutPlane, StrutsEquallySpacedBetweenTheColumnsAndFaceLevelCuts) {
  Host host;
  const int column1 = host.add_turned("UC203*203*46", {0, 0, 0}, {0, 0, 6000});
  const int column2 = host.add_turned("UC203*203*46", {6000, 0, 0}, {6000, 0, 6000});
  const int rail1 = host.add_turned("QELM-RON-W20516", {0, 204.1, 1500}, {6000, 204.1, 1500});
  const int rail2 = host.add_turned("QELM-RON-W20516", {0, 204.1, 3000}, {6000, 204.1, 3000});
  const int eaves = host.add_turned("QELM-RON-E23018", {0, 360.6, 6000}, {6000, 360.6, 6000});
  qz_test::LinkRun run = host.run([=] {
    Qelmron_HorizontalCladding c(kMacro);
    qz_set_global_plane();
    for (const int q : {1, 2, 3}) {
      double bay = 0.0;
      const int made = c.SetStrutPlane(column1, column2, rail1, rail2, 3, q, &bay);
      qz_plane_s plane{};
      qz_get_current_plane_points(&plane);
      geo_point_s* probe = nullptr;
      qz_point(&probe, 100.0, 10.0, 1.0);
      qz_set_global_plane();
      std::printf("strut%d=%d %g (%g %g %g) (%g %g %g)\n", q, made, bay, plane.origin->x, plane.origin->y,
                  plane.origin->z, probe->x, probe->y, probe->z);
    }
    // Levels between two rails, and with the eaves beam above or below.
    geo_point_s* points[2][4] = {};
    for (int k = 0; k < 4; ++k) {
      qz_point(&points[0][k], 3000.0, 256.6, 1500.0);
      qz_point(&points[1][k], 3000.0, 256.6, 3000.0);
    }
    double levels[2] = {0.0, 0.0};
    int flags[2] = {-1, -1};
    const int rails = c.FindRailFaceLevels(rail1, rail2, points, levels, flags);
    std::printf("rails=%d %g %g %d %d\n", rails, levels[0], levels[1], flags[0], flags[1]);
    // At the gauge (y 256.6, 104 in from the side of the eaves beam) a vertical line meets two of its walls.
    for (int k = 0; k < 4; ++k) {
      points[0][k]->y = points[1][k]->y = 256.6;
      points[0][k]->z = 3000.0;
      points[1][k]->z = 6000.0;
    }
    const int above = c.FindRailFaceLevels(rail2, eaves, points, levels, flags);
    std::printf("eavesabove=%d %g %g\n", above, levels[0], levels[1]);
    for (int k = 0; k < 4; ++k) {
      points[0][k]->z = 6000.0;
      points[1][k]->z = 7000.0;
    }
    std::printf("eavesbelow=%d\n", c.FindRailFaceLevels(eaves, rail2, points, levels, flags));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "strut1"), "1 6000 (1500 204.1 1500) (1600 214.1 1501)");
  EXPECT_EQ(qz_test::value_of(run.output, "strut2"), "1 6000 (3000 204.1 1500) (3100 214.1 1501)");
  EXPECT_EQ(qz_test::value_of(run.output, "strut3"), "1 6000 (4500 204.1 1500) (4600 214.1 1501)");
  // The rails' webs lie at their upper faces (1.6 thick): the lower rail is left at 1532.5, the upper one, met
  // from above, at its web's under side 3030.9.
  EXPECT_EQ(qz_test::value_of(run.output, "rails"), "1 1532.5 3030.9 0 0");
  // There the eaves beam's top wall (its web, set in by 20 from the box's face at 6050) spans 6028.2 to 6030 and its
  // lower lip (at the top flange's tip, 80 from the web's outer face) 5950 to 5951.8: met from above, the second cut
  // point (6028.2) is lowered to the fourth (5950).
  EXPECT_EQ(qz_test::value_of(run.output, "eavesabove"), "1 3032.5 5950");
  EXPECT_EQ(qz_test::value_of(run.output, "eavesbelow"), "0");
}

// Facing and face levels by the members' lists (A eaves beams 27, B 16, C 15), for members drawn as the bay's
// (along +x, their y toward global -y): each frame's Z = (X - O) x (Y - O) is a vector whose z (-6e6) lies far
// below every origin's z, so a lower member of list B faces 1 (its face kept) and an upper one 0 (its face raised by
// the byte-24 value); list C takes 0 at both ends, the lower face lowered by byte 24 (62) and the upper one raised
// by byte 64 (68); a member of no list keeps the caller's -1 and its raw face; an eaves beam above sets the eaves
// flag and facing 1; an eaves beam below makes the step false.
TEST(CladdingStrutPlane, RailFacingAndFaceLevelsByTheMembersLists) {
  Host host;
  const struct {
    const char *lower, *upper;
    const char* expected;  // result facing0 facing1 (face0 - zmax0) (face1 - zmin1) eaves
  } cases[] = {
      {"QELM-RON-W20516", "QELM-RON-W20516", "1 -1 -1 0 0 0"},
      {"QELM-RON-B20016", "QELM-RON-B20016", "1 1 0 0 65 0"},
      {"QELM-RON-Z20016", "QELM-RON-Z20016", "1 0 0 -62 68 0"},
      {"QELM-RON-W20516", "QELM-RON-E23018", "1 -1 1 0 0 1"},
      {"QELM-RON-E23018", "QELM-RON-W20516", "0"},
  };
  int ids[std::size(cases)][2];
  for (size_t k = 0; k < std::size(cases); ++k) {
    ids[k][0] = host.add_turned(cases[k].lower, {0, 204.1, 1500}, {6000, 204.1, 1500});
    ids[k][1] = host.add_turned(cases[k].upper, {0, 204.1, 3000}, {6000, 204.1, 3000});
  }
  qz_test::LinkRun run = host.run([&] {
    Qelmron_HorizontalCladding c(kMacro);
    qz_set_global_plane();
    for (size_t k = 0; k < std::size(cases); ++k) {
      const int members[4] = {ids[k][0], ids[k][0], ids[k][1], ids[k][1]};
      int facing[2] = {-1, -1}, types[2] = {0, 0};
      const bool made = c.DetermineRailFacing(members, facing, types);
      geo_extrema_s lower{}, upper{};
      qz_part_extrema(ids[k][0], &lower);
      qz_part_extrema(ids[k][1], &upper);
      if (made)
        std::printf("case%zu=1 %d %d %g %g %d\n", k, facing[0], facing[1], c.GetRailBottomZ(0) - lower.zmax,
                    c.GetRailBottomZ(1) - upper.zmin, c.IsEavesBeamAtTop() ? 1 : 0);
      else
        std::printf("case%zu=0\n", k);
    }
    std::fflush(stdout);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  for (size_t k = 0; k < std::size(cases); ++k)
    EXPECT_EQ(qz_test::value_of(run.output, "case" + std::to_string(k)), cases[k].expected)
        << cases[k].lower << " under " << cases[k].upper;
}

}  // namespace cladding_geometry_test
