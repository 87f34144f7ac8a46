// The purlin bracket joint's layouts and geometry asked of hostsim in the
// linked test host: the wing bolt defaults from an overlap or a sleeve row,
// the base bolt spacing along a length, the bracket class and sizes, the lip
// angle below which a lip counts as square, the point pools, and the bracket
// sized from wing plate lines made to order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "applications/qelm-ron/purlin/bracket_bolts.h"
#include "applications/qelm-ron/purlin/bracket_geometry.h"
#include "applications/qelm-ron/purlin/bracket_parts.h"
#include "applications/qelm-ron/purlin/purlin_bracket_joint.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_work_plane.h"
#include "tests/support/qz_test_link.h"

namespace purlin_bracket_test {

qz_screw_parameters_s UnsetBolt() {
  qz_screw_parameters_s b{};
  qz_initialize_screw_parameters(&b);
  return b;
}
qz_joint_parameters_s UnsetParameters() {
  qz_joint_parameters_s p{};
  qz_initialize_joint_parameters(&p);
  return p;
}
std::string SourceDir() {
  const char* dir = std::getenv("QZ_SOURCE_DIR");
  return dir ? dir : ".";
}

// A Z purlin (h 200, t 1.6) along x ending at x 0 from -x, upright, and a
// rafter web plane through the origin along the given direction in xz.
BracketPurlin PurlinAtWeb(double webX, double webZ) {
  BracketPurlin purlin{};
  purlin.sectionCode = 1;
  purlin.side = -1;
  purlin.upside = 1;
  qz_point(&purlin.P.origin, -1000, 0, 0);
  qz_point(&purlin.P.x_point, 0, 0, 0);
  qz_point(&purlin.P.y_point, -1000, 1000, 0);
  qz_point(&purlin.R.origin, 0, 0, 0);
  qz_point(&purlin.R.x_point, webX, 0, webZ);
  qz_point(&purlin.R.y_point, 0, 1000, 0);
  purlin.data.dims[0] = 200;
  purlin.data.dims[2] = 1.6;
  purlin.bracketThickness = 10;
  return purlin;
}

// The second direction of a bolt set and the width: "nb e1 e2 spacing W".
void PrintSecond(const char* key, qz_screw_parameters_s& b, double width) {
  std::printf("%s=%d %.1f %.1f %.1f %.1f\n", key, qz_screw_nb(&b), b.rb[1], b.rb[2], b.lb[1], width);
}

// Overlap case with diameter 12, tolerance 2, two bolts 60 apart and no width: e1 = 1.4 x 14 = 19.6, W = 99.2
// raised to 100, e1 = e2 = 20. Sleeve case, section code 3, the same numbers: W lowered to 90, e1 = e2 = 15.
// A sleeve spacing of 0.5 with the count unset: one bolt, spacing 0, and two bolts in the first direction. The
// overlap row's slot lengths replace the set's below 0.1, a 0.0 from the user included.
TEST(PurlinBracketBolts, WingBoltDefaultsFromTheRows) {
  qz_test::ModelHost host;
  qz_test::LinkRun run = host.run([] {
    Overlap row{};
    row.BoltDiameter = 12;
    row.BoltTolerance = 2;
    row.SlotLength6 = 4;
    row.SlotLength7 = 6;
    row.BoltDistance2 = 30;
    row.SecondRowDistance = 60;
    row.FirstRowOffset = 50;
    std::snprintf(row.BoltStandard, sizeof row.BoltStandard, "8.8XOX");
    qz_joint_s joint{};
    qz_screw_parameters_s b = UnsetBolt();
    b.doubles[1] = 0.0;  // slot along x given as 0
    double width = QZ_DEFAULT_DOUBLE;
    DefaultWingBoltsFromOverlap(&joint, row, &b, 10.0, &width);
    PrintSecond("overlap", b, width);
    std::printf("overlap-first=%d %.1f %.1f %.1f\n", qz_screw_nw(&b), b.rw[1], qz_screw_w_offset(&b), b.lw[1]);
    std::printf("overlap-slots=%.1f %.1f other=%.1f standard=%s\n", b.doubles[1], b.doubles[2], b.doubles[4],
                joint.text80);

    Sleeve sleeve{};
    sleeve.StayBoltDiameter = 12;
    sleeve.RowSpacing = 60;
    sleeve.StayHeight = 50;
    sleeve.CleatBoltDistance = 40;
    b = UnsetBolt();
    width = QZ_DEFAULT_DOUBLE;
    DefaultWingBoltsFromSleeve(3, sleeve, &b, &width);
    PrintSecond("sleeve3", b, width);

    sleeve.RowSpacing = 0.5;
    b = UnsetBolt();
    width = QZ_DEFAULT_DOUBLE;
    DefaultWingBoltsFromSleeve(1, sleeve, &b, &width);
    PrintSecond("single", b, width);
    std::printf("single-first=%d %.1f\n", qz_screw_nw(&b), b.lw[1]);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "overlap"), "2 20.0 20.0 60.0 100.0");
  EXPECT_EQ(qz_test::value_of(run.output, "overlap-first"), "1 30.0 30.0 30.0");
  EXPECT_EQ(qz_test::value_of(run.output, "overlap-slots"), "4.0 6.0 other=10.0 standard=8.8XOX");
  EXPECT_EQ(qz_test::value_of(run.output, "sleeve3"), "2 15.0 15.0 60.0 90.0");
  // e1 = 19.6, W = 39.2 raised to 40, e1 = e2 = 20; the first spacing 42 raised to 50.
  EXPECT_EQ(qz_test::value_of(run.output, "single"), "1 20.0 20.0 0.0 40.0");
  EXPECT_EQ(qz_test::value_of(run.output, "single-first"), "2 50.0");
}

// A base 300 long with two bolts and nothing else given, diameter 16: e1 = e2 = 24, spacing 252; with offset 20 and
// spacing 100: e1 = 120, e2 = 80.
TEST(PurlinBracketBolts, BaseBoltSpacingAlongTheLength) {
  qz_test::ModelHost host;
  qz_test::LinkRun run = host.run([] {
    geo_point_s *p1 = nullptr, *p2 = nullptr;
    qz_point(&p1, 100, 0, 0);
    qz_point(&p2, 400, 50, 0);
    qz_screw_parameters_s b = UnsetBolt();
    qz_screw_diameter(&b) = 16;
    FitBoltSpacingToLength(&b, p1, p2);
    std::printf("plain=%d %.1f %.1f %.1f %.1f\n", qz_screw_nb(&b), b.rb[1], b.rb[2], b.lb[1], qz_screw_b_offset(&b));
    b = UnsetBolt();
    qz_screw_diameter(&b) = 16;
    qz_screw_b_offset(&b) = 20;
    b.lb[1] = 100;
    FitBoltSpacingToLength(&b, p2, p1);
    std::printf("offset=%.1f %.1f\n", b.rb[1], b.rb[2]);
    DefaultBaseBoltRows(&b);
    std::printf("rows=%d %d %.1f %.1f\n", qz_screw_lwtyp(&b), qz_screw_nw(&b), qz_screw_w_offset(&b), b.lw[1]);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "plain"), "2 24.0 24.0 252.0 0.0");
  EXPECT_EQ(qz_test::value_of(run.output, "offset"), "120.0 80.0");
  EXPECT_EQ(qz_test::value_of(run.output, "rows"), "2 2 0.0 70.0");
}

// The class from the record: "class thickness length height connection".
TEST(PurlinBracketType, ClassAndSizesFromTheRecord) {
  qz_test::ModelHost host;
  qz_test::LinkRun run = host.run([] {
    struct Case {
      const char* key;
      int source;
      const char* section;
      double plateHeight, base;
    } cases[] = {
        {"plate", 0, "", 120, QZ_DEFAULT_DOUBLE},
        {"tee", 2, "", 120, 12},
        {"tee-unset", 2, "", QZ_DEFAULT_DOUBLE, QZ_DEFAULT_DOUBLE},
        {"tee-section", 1, "T100*100*10", 0, 0},
        {"post", 1, "L100*100*10", 0, 0},
        {"i-section", 1, "IPE300", 0, 0},
        {"unknown", 1, "NO-SUCH-SECTION", 0, 0},
        {"no-name", 1, "", 0, 0},
    };
    for (const Case& c : cases) {
      qz_joint_parameters_s p = UnsetParameters();
      p.ints[10] = c.source;  // byte 40
      std::snprintf(reinterpret_cast<char*>(&p) + 1444, 80, "%s", c.section);
      if (c.source != 1) {
        p.doubles[(488 - 168) / 8] = c.plateHeight;
        p.doubles[(584 - 168) / 8] = 150;
        p.doubles[(416 - 168) / 8] = c.base;
      }
      const int k = GetBracketType(&p);
      const double height = p.doubles[(920 - 168) / 8];
      std::printf("%s=%d %.1f %.1f %s %d\n", c.key, k, p.doubles[(392 - 168) / 8], p.doubles[(872 - 168) / 8],
                  height == QZ_DEFAULT_DOUBLE ? "unset" : std::to_string(height).c_str(), p.ints[3]);
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "plate"), "5 10.0 150.0 120.000000 1");
  EXPECT_EQ(qz_test::value_of(run.output, "tee"), "10 10.0 150.0 132.000000 2");
  EXPECT_EQ(qz_test::value_of(run.output, "tee-unset"), "10 10.0 150.0 unset 2");
  EXPECT_EQ(qz_test::value_of(run.output, "tee-section"), "10 10.0 100.0 unset 2");
  EXPECT_EQ(qz_test::value_of(run.output, "post"), "2 10.0 100.0 unset 1");
  EXPECT_EQ(qz_test::value_of(run.output, "i-section").substr(0, 2), "1 ");
  EXPECT_EQ(qz_test::value_of(run.output, "unknown").substr(0, 2), "0 ");
  EXPECT_EQ(qz_test::value_of(run.output, "no-name").substr(0, 2), "0 ");
}

// A purlin along x meeting a web plane turned 45 degrees in plan (normal (-cos, 0, sin)): the fit plane lies 10/2 +
// 20 = 25 from it, x = z - 25 / cos 45 = z - 35.355339. The outline's smallest z is the top flange's tip, -(62 -
// 0.8) = -61.2, or with an inclined lip its lip end, 18 sin 5 = 1.568803 further: a lip angle of 4.9 counts as
// square, 5.0 does not.
TEST(PurlinBracketGeometry, ALipBelowFiveDegreesCountsAsSquare) {
  qz_test::ModelHost host;
  qz_test::LinkRun run = host.run([] {
    for (double angle : {4.9, 5.0}) {
      BracketPools() = BracketPointPools{};
      BracketPurlin purlin = PurlinAtWeb(1000 * std::sqrt(0.5), 1000 * std::sqrt(0.5));
      purlin.data.dims[1] = 62;
      purlin.data.dims[3] = 18;
      purlin.data.dims[6] = 68;
      purlin.data.dims[7] = angle;
      purlin.data.dims[8] = 18;
      double gap = QZ_DEFAULT_DOUBLE;
      const double fit = CalcPurlinFit(purlin, &gap);
      std::printf("fit%.1f=%.6f %.1f\n", angle, fit, gap);
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "fit4.9"), "-96.555339 20.0");
  EXPECT_EQ(qz_test::value_of(run.output, "fit5.0"), "-98.124142 20.0");
}

// Two purlins use exactly the pools (two wing positions, two fits, four planes, twenty pierced lines); a third
// wing position in the run prints its pool message and places nothing.
TEST(PurlinBracketGeometry, ThePoolsHoldTwoPurlins) {
  qz_test::ModelHost host;
  qz_test::LinkRun run = host.run([] {
    BracketPools() = BracketPointPools{};
    const BracketPurlin purlin = PurlinAtWeb(0, 1000);
    qz_screw_parameters_s b = UnsetBolt();
    b.doubles[6] = 65;
    b.rb[1] = 20;
    b.rw[1] = 30;
    b.doubles[5] = 40;
    qz_screw_nw(&b) = 1;
    for (int k = 1; k <= 3; ++k) {
      double gap = QZ_DEFAULT_DOUBLE, length = QZ_DEFAULT_DOUBLE;
      WingPosition wing;
      const bool placed = FindWingPosition(purlin, &gap, b, 10, 110, &length, &wing);
      const BracketPointPools& pools = BracketPools();
      std::printf("\ncall%d=%d %s %d %d %d %d\n", k, placed ? 1 : 0,
                  length == QZ_DEFAULT_DOUBLE ? "unset" : std::to_string(length).c_str(), pools.wingPositions,
                  pools.purlinFits, pools.planes, pools.crossings);
      if (placed) std::printf("line%d=%.1f %.1f\n", k, wing.defLine[0]->x, wing.defLine[1]->x);
      if (!placed) std::printf("nothing%d=%d\n", k, wing.defLine[0] == nullptr && wing.cutLine[0] == nullptr);
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  // The web plane x = 0: fit -25, plate from the face -5 for 20 + 30 + 40.
  EXPECT_EQ(qz_test::value_of(run.output, "call1"), "1 90.000000 1 1 2 10");
  EXPECT_EQ(qz_test::value_of(run.output, "line1"), "-95.0 -5.0");
  EXPECT_EQ(qz_test::value_of(run.output, "call2"), "1 90.000000 2 2 4 20");
  EXPECT_NE(run.output.find(" Need more points in FindWingPosition\ncall3=0 unset 2 2 4 20"), std::string::npos)
      << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "nothing3"), "1");
}

// Class 5 with every size unset and two wing plates 10 thick whose fitting lines lie at rafter x -60 and 60 and
// reach 157 above the rafter top: H = 160, B = max(120 + 20 raised to 140, 160) = 160; a plate "PLT10*160" 160 long
// centred between them stands on the rafter top, welded to it (weld 2, -y).
TEST(PurlinBracketParts, ThePlateIsSizedFromTheWingPlateLines) {
  qz_test::ModelHost host;
  host.model.set_variable("QZ_PROFDB", SourceDir() + "\\testdata\\bracket_profdb\\");
  const int rafter = host.add_part("IPE300", {0, 0, 3000}, {0, 6000, 3000});
  qz_test::LinkRun run = host.run([=] {
    qz_joint_s joint{};
    joint.primary = rafter;
    qz_profile_data_s data{};
    data.dims[0] = 300;
    geo_point_s* lines[2][2] = {};
    qz_point(&lines[0][0], -5, 2940, 3307);
    qz_point(&lines[0][1], -5, 2940, 3200);
    qz_point(&lines[1][0], 5, 3060, 3307);
    qz_point(&lines[1][1], 5, 3060, 3200);
    qz_joint_parameters_s p = UnsetParameters();
    p.doubles[(392 - 168) / 8] = 10;
    p.doubles[(400 - 168) / 8] = 10;
    p.doubles[(408 - 168) / 8] = 10;
    p.ints[3] = 1;
    qz_weld_parameters_s w{};
    qz_initialize_weld_parameters(&w);
    const int wings[2] = {0, 0};
    const BracketParts made = CreateBracketParts(data, p, &joint, lines, wings, kBracketPlate, w, UnsetBolt());
    std::printf("made=%d %d\n", made.first != 0, made.second);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "made"), "1 0");
  const hostsim::Part* plate = nullptr;
  for (const auto& kv : host.model.parts())
    if (kv.first != rafter) plate = &kv.second;
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->profile, "PLT10*160");
  ASSERT_EQ(plate->points.size(), 2u);
  EXPECT_NEAR(plate->points[0].y, 2920, 1e-6);
  EXPECT_NEAR(plate->points[1].y, 3080, 1e-6);
  EXPECT_NEAR(plate->points[0].z, 3150, 1e-6);
  ASSERT_EQ(host.model.welds().size(), 1u);
  EXPECT_EQ(host.model.welds().begin()->second.main_part, rafter);
}

}  // namespace
