// The rafter cleat joint's cleat in the linked test host: its length and
// orientation rules, and the cleat made on a level IPE300 rafter along
// global y under a Z200 purlin along global x.
#include "applications/qelm-ron/purlin/rafter_cleat_part.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/sample_model_for_tests.h"
#include "applications/qelm-ron/purlin/purlin_planes_for_tests.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_work_plane.h"
#include "tests/support/qz_test_link.h"

namespace rafter_cleat_part_test {

constexpr double kNone = QZ_DEFAULT_DOUBLE;
constexpr int kNoInt = QZ_DEFAULT;

Overlap CleatRow(int k) {
  Overlap row{};
  for (int c = 0; c < 2; ++c) {
    std::snprintf(row.CleatNames[c], sizeof row.CleatNames[c], "L150*90*8");
    row.CleatValues[c] = 150.0;
    row.CleatInts[c] = k;
    row.SecondCleatValues[c] = 120.0;
  }
  row.Value25 = 5.0;
  return row;
}

// The cleat (a lying L150*90*8, 160 long) made on a level IPE300 rafter
// along global y under a Z200 purlin along global x, by a row of the given
// type, welded (int at byte 12 = 1) or bolted; the output holds "cleat=ID".
qz_test::LinkRun MakeCleatUnderPurlin(qz_test::ModelHost& host, int welded, int rowType) {
  const int rafter = host.add_part("IPE300", {0, 0, 3000}, {0, 6000, 3000});
  const int purlin = host.add_part("QELM-RON-Z20016", {-4000, 2000, 3250}, {0, 2000, 3250});
  return host.run([&] {
    UprightPlaneAlongX(2000, 3250);
    qz_joint_s joint{};
    joint.primary = rafter;
    joint.secondary[0] = purlin;
    joint.secondary_count = 1;
    std::snprintf(joint.texts20[0], sizeof joint.texts20[0], "S355");
    std::snprintf(joint.texts20[1], sizeof joint.texts20[1], "CR\\1");
    qz_joint_parameters_s P{};
    ParamInt<4>(P) = kNoInt;
    ParamInt<12>(P) = welded;
    ParamInt<40>(P) = kNoInt;
    ParamDouble<968>(P) = kNone;
    qz_plane_s system{};
    qz_part_coord_system(purlin, &system);
    qz_profile_data_s data{}, cleat{};
    qz_profile_data(purlin, &data);
    Overlap row = CleatRow(1);
    row.CleatValues[1] = 160.0;
    row.Type = rowType;
    int directionUp = 0;
    std::printf("cleat=%d\n", CreateRafterCleat(&joint, &P, data, row, system, &cleat, 1, 1, &directionUp));
    return 1;
  });
}

TEST(RafterCleatSize, LengthAndOrientationByRowAndParameters) {
  const struct {
    const char* name;
    const char* given;  // the cleat profile text; "" for the row's
    int code;           // int at byte 4
    double length;      // double at byte 968
    int k;
    const char* expected;  // "ok code length directionUp"
  } cases[] = {
      {"table cleat, upright: A + g - E", "", kNoInt, kNone, 2, "1 2 157.0 0"},
      {"table cleat, lying: A", "", kNoInt, kNone, 1, "1 1 150.0 0"},
      {"table cleat, length given", "", kNoInt, 99.0, 2, "1 2 99.0 0"},
      {"given angle, code unset: lying, k 2 takes B", "QELM-RON-WL200", kNoInt, kNone, 2, "1 1 120.0 0"},
      {"given angle, code unset: lying, k 1 takes A", "QELM-RON-WL200", kNoInt, kNone, 1, "1 1 150.0 0"},
      {"given code 0 becomes upright, k 1: B + g - E", "QELM-RON-WL200", 0, kNone, 1, "1 2 127.0 0"},
      {"given plate lying: direction up", "PL150*10", 1, kNone, 1, "1 1 150.0 1"},
      {"given plate, code unset: the length stays unset", "PL150*10", kNoInt, kNone, 1, "1 -2147483648 unset 0"},
      {"unknown profile", "NO-SUCH-PROFILE", kNoInt, kNone, 1, "0 -2147483648 unset 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qz_test::ModelHost host;
    qz_test::LinkRun run = host.run([&] {
      qz_joint_parameters_s P{};
      SetParamText<1364>(P, c.given);
      ParamInt<4>(P) = c.code;
      ParamInt<12>(P) = 1;
      ParamDouble<968>(P) = c.length;
      qz_profile_data_s cleat{};
      int directionUp = 0;
      const bool ok = SettleRafterCleat(&P, CleatRow(c.k), 0, 12.0, &cleat, &directionUp);
      char length[32] = "unset";
      if (!qz_unset(ParamDouble<968>(P))) std::snprintf(length, sizeof length, "%.1f", ParamDouble<968>(P));
      std::printf("settled=%d %d %s %d\n", ok ? 1 : 0, ParamInt<4>(P), length, directionUp);
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_EQ(qz_test::value_of(run.output, "settled"), c.expected);
  }
}

TEST(RafterCleatPart, LyingCleatOnTheRafterTopUnderThePurlin) {
  for (int welded = 0; welded < 2; ++welded) {
    SCOPED_TRACE(welded ? "welded" : "bolted");
    qz_test::ModelHost host;
    qz_test::LinkRun run = MakeCleatUnderPurlin(host, welded, 0);
    ASSERT_TRUE(run.replied) << run.output;
    const hostsim::Part* cleat = host.model.part(std::stoi(qz_test::value_of(run.output, "cleat")));
    ASSERT_NE(cleat, nullptr);
    EXPECT_EQ(cleat->profile, "L150*90*8");
    EXPECT_EQ(cleat->name, "CLEAT");
    ASSERT_EQ(cleat->points.size(), 2u);
    // 160 long across the rafter top (z 3150), centred on it, 31 (half the
    // purlin's top flange) towards global +y from the purlin's axis.
    char points[128];
    std::snprintf(points, sizeof points, "%.1f %.1f %.1f / %.1f %.1f %.1f", cleat->points[0].x, cleat->points[0].y,
                  cleat->points[0].z, cleat->points[1].x, cleat->points[1].y, cleat->points[1].z);
    EXPECT_STREQ(points, "80.0 2031.0 3150.0 / -80.0 2031.0 3150.0");
    EXPECT_EQ(cleat->pos.in_plane, 2);
    EXPECT_EQ(cleat->pos.depth, 2);
    // Bolted: part "F\1", assembly the joint's text 1; welded: part the
    // joint's text 1, assembly empty (the host then uses the joint's own).
    EXPECT_EQ(cleat->part_prefix, welded ? "CR" : "F");
    if (welded)
      EXPECT_NE(cleat->assembly_prefix, "CR");
    else
      EXPECT_EQ(cleat->assembly_prefix, "CR");
  }
}

// A type-9 row marks the cleat with the purlin's sheet line: the purlin's
// top above the rafter top, gap 0 + depth 200.
TEST(RafterCleatPart, ATypeNineRowWritesTheSheetLine) {
  for (int type : {9, 1}) {
    SCOPED_TRACE(type);
    qz_test::ModelHost host;
    qz_test::LinkRun run = MakeCleatUnderPurlin(host, 0, type);
    ASSERT_TRUE(run.replied) << run.output;
    const int cleat = std::stoi(qz_test::value_of(run.output, "cleat"));
    ASSERT_GT(cleat, 0);
    const auto& attributes = host.model.attributes().at(cleat);
    if (type == 9) {
      ASSERT_TRUE(attributes.count("SheetLine"));
      EXPECT_EQ(attributes.at("SheetLine").s, "Sheet Line 200");
    } else {
      EXPECT_FALSE(attributes.count("SheetLine"));
    }
    EXPECT_EQ(attributes.at("PurlinProf").s, "QELM-RON-Z20016");
  }
}

// The seat gap of the twin_purlins.json sample past the turned pair's end,
// the plane's y 0.5 in 1000 off global y toward z: the line misses, the twin
// (65 above) gives the top, and its y point 0.5 off its origin in y is not
// standing up (1.0 needed): half its byte 32, 300 - 10 / 2 - (65 + 0.8).
TEST(RafterCleatSeatGap, AMissedRafterStandsUpOnlyWhenItsYAxisRisesMoreThanOne) {
  cr_test::SampleHost host;
  qz_test::LinkRun run = host.run([] {
    cr_test::plane_at({7000, 1000, 3300}, {8000, 1000, 3300}, {7000, 2000, 3300.5});
    qz_plane_s purlinSystem{};
    qz_point(&purlinSystem.origin, 0, 300, 0);
    qz_profile_data_s purlin{};
    purlin.dims[0] = 10;
    std::printf("seat=%.3f\n", GetRafterSeatGap(cr_test::kPairTurned, purlinSystem, purlin));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "seat"), "229.200");
}

}  // namespace
