// The order of hole points and the hand-over of hole ids between strut
// positions, and on a linked test host the strut's factory fit with the
// strut-to-cleat bolts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "applications/qelm-ron/cladding/qelmron_horizontal_cladding.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_work_plane.h"
#include "tests/support/qz_test_link.h"

namespace cladding_holes_test {

constexpr int kMacro = 5201;

// a against b: the x values within 0.1 decide by y, and both within 0.1 are equal.
TEST(CladdingHoleOrder, CompareByXThenYWithinATenth) {
  const struct {
    geo_point_s a, b;
    int order;
  } cases[] = {
      {{0, 0, 0}, {0.05, 0.05, 9}, 0},  {{0, 0, 0}, {0.05, 3, 0}, -1}, {{0.05, 3, 0}, {0, 0, 0}, 1},
      {{0, 50, 0}, {0.2, 0, 0}, -1},    {{10, -5, 0}, {-10, 5, 0}, 1}, {{0, 0.099, 0}, {0.099, 0, 0}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CompareHolePoints(&c.a, &c.b), c.order) << c.a.x << "," << c.a.y << " vs " << c.b.x << "," << c.b.y;
}

// The points are sorted in place by value; the ids move with their points: each end's previous point that agrees
// with a sorted point within 0.1 hands it its id. A position whose two ends disagree by more than 1.01 in x or y
// stops the hand-over there, so later positions keep their ids.
TEST(CladdingHoleOrder, SortedPointsTakeTheIdsOfTheirPreviousPlaces) {
  geo_point_s low[4] = {{40, 20, 0}, {-40, 20, 0}, {40, -20, 0}, {-40, -20, 0}};
  geo_point_s high[4] = {{40, 20, 9}, {-40, 20, 9}, {40, -20, 9}, {-40, -20, 9}};
  geo_point_s wasLow[4], wasHigh[4];
  for (int k = 0; k < 4; ++k) {
    wasLow[k] = low[k];
    wasHigh[k] = high[k];
  }
  geo_point_s* points[2][4] = {{&low[0], &low[1], &low[2], &low[3]}, {&high[0], &high[1], &high[2], &high[3]}};
  geo_point_s* previous[2][4] = {{&wasLow[0], &wasLow[1], &wasLow[2], &wasLow[3]},
                                 {&wasHigh[0], &wasHigh[1], &wasHigh[2], &wasHigh[3]}};
  const int previousIds[8] = {11, 12, 13, 14, 21, 22, 23, 24};
  int ids[8] = {11, 12, 13, 14, 21, 22, 23, 24};
  cr_HorizontalCladding::MatchPreviousHoleIds(points, previous, ids, previousIds);
  const double sortedX[4] = {-40, -40, 40, 40}, sortedY[4] = {-20, 20, -20, 20};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(low[k].x, sortedX[k]) << k;
    EXPECT_EQ(low[k].y, sortedY[k]) << k;
    EXPECT_EQ(high[k].z, 9.0) << k;
  }
  const int expected[8] = {14, 12, 13, 11, 24, 22, 23, 21};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(ids[k], expected[k]) << k;

  // The upper end's last place lies 2 off in y: the hand-over stops there and that position keeps its ids.
  for (int k = 0; k < 4; ++k) {
    low[k] = wasLow[k];
    high[k] = wasHigh[k];
  }
  high[0].y = 22;  // still sorts last
  int kept[8] = {11, 12, 13, 14, 21, 22, 23, 24};
  cr_HorizontalCladding::MatchPreviousHoleIds(points, previous, kept, previousIds);
  const int stopped[8] = {14, 12, 13, 14, 24, 22, 23, 24};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(kept[k], stopped[k]) << k;
}

struct Host : qz_test::ModelHost {
  Host() {
    model.set_variable("QZ_PROFDB", hostsim::source_dir() + "\\testdata\\profdb\\");
    model.set_variable("QZ_APPLICATIONS", hostsim::source_dir() + "\\testdata\\applications");
  }
  int add(const std::string& profile, hostsim::Vec a, hostsim::Vec b) {
    hostsim::Part p;
    p.profile = profile;
    p.points = {a, b};
    return model.add_part(p);
  }
};

// "Factory" 1 marks the strut "Factory Assembled" and makes the two strut-to-cleat groups shop bolts (100000);
// rerun on the same strut with "Factory" 0, the mark goes and the groups are site bolts (110). The bolt option
// that each site group takes is unset again afterwards (the joint API keeps unset as 0), so no later bolt keeps
// it.
TEST(CladdingFactoryFit, TheStrutsMarkAndItsBoltsFollowTheFactoryAttribute) {
  Host host;
  const int strut = host.add("QELM-RON-FN205XP6", {0, 0, 0}, {0, 0, 1000});
  const int cleat = host.add("L60*60*6", {-30, 0, 0}, {30, 0, 0});
  // The strut bolted to the cleat with "Factory" at the value; the bolt option left after it.
  auto bolt = [&](int factory) {
    host.model.set_attribute(kMacro, "Factory", hostsim::AttrValue::of_int(factory));
    qz_test::LinkRun run = host.run([&] {
      Qelmron_HorizontalCladding c(kMacro);
      qz_set_global_plane();
      CladdingCleatData* data = nullptr;
      AllocCleatData(&data);
      c.BoltStrutToCleat(strut, cleat, "8.8XOX", data, 0);
      std::printf("option=%d\n", qz_current_screw_attributes().option);
      std::fflush(stdout);
      std::free(data);
      return 1;
    });
    EXPECT_TRUE(run.replied) << run.output;
    return qz_test::value_of(run.output, "option");
  };
  EXPECT_EQ(bolt(1), "0");
  const hostsim::AttrValue* mark = host.model.attribute(strut, "FACTORY_FIT");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->s, "Factory Assembled");
  ASSERT_EQ(host.model.bolt_groups().size(), 2u);
  for (const auto& kv : host.model.bolt_groups()) {
    EXPECT_EQ(kv.second.kind, 100000);
    EXPECT_EQ(kv.second.diameter, 12.0);
    EXPECT_EQ(kv.second.length, 50.0);
    EXPECT_EQ(kv.second.parts, std::vector<int>{strut});
  }

  EXPECT_EQ(bolt(0), "0");
  EXPECT_EQ(host.model.attribute(strut, "FACTORY_FIT"), nullptr);
  ASSERT_EQ(host.model.bolt_groups().size(), 4u);
  int site = 0;
  for (const auto& kv : host.model.bolt_groups()) site += kv.second.kind == 110 ? 1 : 0;
  EXPECT_EQ(site, 2);
}

}  // namespace
