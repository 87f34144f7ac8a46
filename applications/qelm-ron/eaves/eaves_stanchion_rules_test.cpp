// The rules of the eaves stanchion joint that need no host: where the eaves
// cleat starts for each kind of beam, the row offsets of its bolt groups and
// the square test of the beams and the side they open toward.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "applications/qelm-ron/eaves/eaves_stanchion_bolts.h"
#include "applications/qelm-ron/eaves/eaves_stanchion_joint.h"

namespace {

qz_profile_data_s Profile(double depth, double t32, double t80) {
  qz_profile_data_s p{};
  p.dims[0] = depth;
  p.dims[2] = t32;
  p.dims[8] = t80;
  return p;
}

TEST(EavesStanchionRules, TheCleatStartsByTheBeamsKindAndDepth) {
  const geo_extrema_s box{0, -110, -40, 3000, 110, 40};  // xmin, ymin, zmin, xmax, ymax, zmax
  const struct {
    const char* what;
    double depth;
    bool type27;
    double temp;
    double y, z;
  } cases[] = {
      {"type 27: on the flange, clear of the web's inset", 230, true, 20, -108, -17},
      {"type 27 whatever its depth", 170, true, 20, -108, -17},
      {"deeper than 220: above the lip", 220.01, false, 0, -110 + 3 + 20, -37},
      {"220 exactly: the wall and the lip", 220, false, 0, -110 + 1.8 + 20, -37},
      {"counter-formed", 205, false, 5, -110 + 1.8 + 20, -32},
  };
  for (const auto& c : cases) {
    const geo_point_s p = EavesCleatStart(3000, box, Profile(c.depth, 1.8, 20), c.type27, c.temp);
    EXPECT_DOUBLE_EQ(p.x, 2925) << c.what;
    EXPECT_NEAR(p.y, c.y, 1e-12) << c.what;
    EXPECT_NEAR(p.z, c.z, 1e-12) << c.what;
  }
}

TEST(EavesStanchionRules, RowOffsetsOfTheCleatBolts) {
  EXPECT_DOUBLE_EQ(EavesVerticalRowOffset(150, true), -82.5);
  EXPECT_DOUBLE_EQ(EavesVerticalRowOffset(120, false), -90);
  const struct {
    const char* vertical;
    bool type27;
    double flange;
  } cases[] = {{"8.8XOX", false, 57}, {"8.8XOX", true, 37}, {"8.8CSK", false, 52},
               {"CSK", true, 32},     {"8.8csk", false, 57}, {"", false, 57},
               {nullptr, true, 37}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(EavesFlangeRowOffset(c.vertical, c.type27), c.flange) << (c.vertical ? c.vertical : "null");
}

TEST(EavesStanchionRules, SquareWithinTheToleranceInDegrees) {
  const geo_point_s o(0, 0, 0), up(0, 0, 1000), x(1000, 0, 0);
  const double pi = 3.141592653589793;
  for (const auto& c : {std::pair<double, bool>{0.0, true}, {0.049, true}, {0.051, false}, {1.0, false}}) {
    const double a = c.first * pi / 180;
    const geo_point_s tilted(1000 * std::cos(a), 0, 1000 * std::sin(a));
    EXPECT_EQ(LinesArePerpendicular(&o, &tilted, &o, &up, 0.05), c.second) << c.first;
  }
  EXPECT_TRUE(LinesArePerpendicular(&o, &x, &o, &up, 0.05));
  EXPECT_FALSE(LinesArePerpendicular(&o, &o, &o, &up, 0.05)) << "a line of no length is square to nothing";
}

// The beam's web lies on its -z side, so the stanchion must stand at +z of the beam's system: a beam along global
// x, y up, has z = -global y when drawn toward +x and +global y when drawn toward -x. Cases in plan (the beam at
// global y 164.6, or at the boundary), each also turned 47.9 degrees about the vertical and moved 40 km: the side
// holds, and a stanchion within rounding of the beam's web plane (z = 0) is never taken as open either way.
TEST(EavesStanchionRules, TheBeamMustOpenTowardTheStanchionWhereverTheBuildingStands) {
  const double pi = 3.141592653589793;
  const struct {
    const char* what;
    double dx;           // the beam's drawing direction along global x: +1 or -1
    double beamY;        // the beam's global y; the stanchion stands at y 0
    bool opens;
  } cases[] = {
      {"drawn toward +x, the stanchion at -y: at its +z", 1, 164.6, true},
      {"drawn toward -x on the same side: its web toward the stanchion", -1, 164.6, false},
      {"drawn toward -x on the opposite side: open toward it again", -1, -164.6, true},
      {"drawn toward +x on the opposite side", 1, -164.6, false},
      {"the stanchion 1e-7 on the open side: on the boundary", 1, 1e-7, false},
      {"the stanchion 1e-7 on the web's side: on the boundary", 1, -1e-7, false},
      {"the stanchion 1e-5 on the open side", 1, 1e-5, true},
  };
  for (const auto& c : cases) {
    for (const double turn : {0.0, 47.9}) {
      SCOPED_TRACE(std::string(c.what) + (turn ? ", turned and moved" : ""));
      const double a = turn * pi / 180, cs = std::cos(a), sn = std::sin(a);
      const double mx = turn ? -24000 : 0, my = turn ? -31000 : 0;
      auto at = [&](double x, double y, double z) {
        return geo_point_s(mx + cs * x - sn * y, my + sn * x + cs * y, z);
      };
      geo_point_s beamOrigin = at(-1000, c.beamY, 5900), beamX = at(-1000 + 1000 * c.dx, c.beamY, 5900),
                  beamY = at(-1000, c.beamY, 6900);
      geo_point_s postOrigin = at(0, 0, 0), postX = at(0, 0, 1000), postY = at(0, -1000, 0);
      const qz_plane_s beam{&beamOrigin, &beamX, &beamY}, post{&postOrigin, &postX, &postY};
      EXPECT_EQ(EavesBeamOpensTowardStanchion(beam, post), c.opens);
    }
  }
}

}  // namespace
