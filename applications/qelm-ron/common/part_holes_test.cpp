// The holes of purlin A of the sample model purlin_lap_bolts.json, in A's
// system (x = global x + 3000, y = global z - 3250, z = 3000 - global y):
// 2001 web (3150, 30, 0) d 16 kind 110; 2002 web (3350, -40, 0) d 12 kind
// 100000; 2003 bottom flange (2800, -100, 34) d 12 kind 110; 2004 web
// (2000, 30, 0) d 0 kind 100000; 2007 web (3000, 0, 0) d 16 kind 110.
#include "applications/qelm-ron/common/part_holes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/sample_model_for_tests.h"
#include "libJointSub/qz_work_plane.h"

namespace {

using namespace cr_test;
using namespace cr_test::lap;

struct HoleCase {
  const char* label;
  int member;
  double x, tolerance;
  char face;
  int kindFilter;  // -2: the plain form
  char skipZero;
  const char* found;  // "group index diameter x y z" per hole, then the count
};

TEST(PartHoles, FacesTolerancesKindsAndDiameters) {
  const HoleCase cases[] = {
      {"web", kA, 3150, 0.5, 'W', -2, 0, "2001 0 16 3150.0 30.0 0.0;count=1"},
      {"flange", kA, 2800, 0.5, 'F', -2, 0, "2003 0 12 2800.0 -100.0 34.0;count=1"},
      {"a web group searched as a flange", kA, 3150, 0.5, 'F', -2, 0, "0;count=0"},
      {"another letter", kA, 3000, 5000, 'X', -2, 0, "0;count=0"},
      {"at the tolerance exactly", kA, 3150.5, 0.5, 'W', -2, 0, "0;count=0"},
      {"inside it, given negative", kA, 3150.25, -0.5, 'W', -2, 0, "2001 0 16 3150.0 30.0 0.0;count=1"},
      {"every kind", kA, 3000, 400, 'W', -1, 0,
       "2001 0 16 3150.0 30.0 0.0|2002 0 12 3350.0 -40.0 0.0|2007 0 16 3000.0 0.0 0.0;count=3"},
      {"kind 110: all but 100000", kA, 3000, 400, 'W', kOrdinaryBoltKind, 0,
       "2001 0 16 3150.0 30.0 0.0|2007 0 16 3000.0 0.0 0.0;count=2"},
      {"kind 100000 only", kA, 3000, 400, 'W', kMarkedBoltKind, 0, "2002 0 12 3350.0 -40.0 0.0;count=1"},
      {"another kind only", kA, 3000, 400, 'W', 120, 0, "0;count=0"},
      {"a hole without a bolt", kA, 2000, 1, 'W', -1, 0, "2004 0 0 2000.0 30.0 0.0;count=1"},
      {"skipped by its zero diameter", kA, 2000, 1, 'W', -1, 1, "0;count=0"},
      {"a member without bolt groups", kC, 0, 10000, 'W', -2, 0, "0;count=0"},
  };
  SampleHost host("purlin_lap_bolts.json");
  qz_test::LinkRun run = host.run([&cases] {
    qz_set_global_plane();
    for (size_t k = 0; k < std::size(cases); ++k) {
      const HoleCase& c = cases[k];
      HoleRecord holes[kHoleListSize];
      holes[0].group = 99;
      const int n = c.kindFilter == -2
                        ? CollectPartHoles(c.member, c.x, c.tolerance, c.face, holes)
                        : CollectPartHolesCr(c.member, c.x, c.tolerance, c.face, holes, c.kindFilter, c.skipZero);
      std::printf("case%zu=", k);
      if (n == 0) std::printf("%d", holes[0].group);
      for (int i = 0; i < n; ++i)
        std::printf("%s%d %d %g %.1f %.1f %.1f", i ? "|" : "", holes[i].group, holes[i].index, holes[i].diameter,
                    holes[i].x, holes[i].y, holes[i].z);
      std::printf(";count=%d\n", n);
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  for (size_t k = 0; k < std::size(cases); ++k)
    EXPECT_EQ(qz_test::value_of(run.output, "case" + std::to_string(k)), cases[k].found) << cases[k].label;
}

TEST(PartHoles, AListOfMoreThanAHundredHolesStopsAtTheHundredth) {
  SampleHost host("purlin_lap_bolts.json");
  // Two web groups of 60 bolts each at A's x 500, one above the other.
  for (int g = 0; g < 2; ++g) {
    hostsim::BoltGroup group;
    group.standard = "4.6XOX";
    group.diameter = 12;
    group.hole = 14;
    group.kind = 110;
    group.axis = {0, 1, 0};
    group.parts = {kA};
    for (int i = 0; i < 60; ++i) group.positions.push_back({-2500, 3000, 3160.0 + 60 * g + i});
    host.model.add_bolt_group(group);
  }
  qz_test::LinkRun run = host.run([] {
    // Exactly a hundred records: one more would be a write past the list.
    std::vector<HoleRecord> holes(kHoleListSize);
    const int n = CollectPartHoles(kA, 500, 0.5, 'W', holes.data());
    std::printf("count=%d last=%d %d %.1f\n", n, holes[99].group, holes[99].index, holes[99].y);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  // The 100th hole is the second group's 40th bolt (index 39), at y 3160 + 60 + 39 - 3250.
  EXPECT_EQ(qz_test::value_of(run.output, "count"), "100 last=2009 39 9.0");
  EXPECT_NE(run.output.find("CollectPartHoles: member 1011 has more than 100 holes at x = 500; the rest are left out"),
            std::string::npos)
      << run.output;
}

TEST(PartHoles, APointAtTheWebHoleOfTheHeightOrAtTheHeight) {
  SampleHost host("purlin_lap_bolts.json");
  qz_test::LinkRun run = host.run([] {
    qz_set_global_plane();
    const struct {
      const char* label;
      double x, y;
    } asks[] = {{"above", 150, 3260}, {"below", 150, 3240}, {"below_at_hole", 350, 3240}};
    for (const auto& a : asks) {
      geo_point_s *p = nullptr, *at = nullptr;
      qz_point(&p, a.x, 3000, a.y);  // P.y in A's system: above or below its axis
      int group = -1;
      PointAtWebHole(kA, p, 0.5, 30.0, -40.0, &at, &group);
      std::printf("%s=%d ", a.label, group);
      print_point("", at);
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  auto v = [&](const char* k) { return qz_test::value_of(run.output, k); };
  // Points in the caller's (global) plane.
  EXPECT_EQ(v("above"), "2001 =150.000 3000.000 3280.000");
  EXPECT_EQ(v("below"), "0 =150.000 3000.000 3210.000");
  EXPECT_EQ(v("below_at_hole"), "2002 =350.000 3000.000 3210.000");
}

}  // namespace
