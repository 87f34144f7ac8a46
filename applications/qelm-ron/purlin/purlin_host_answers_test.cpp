// What the purlin cleat joint relies on the host for, asked of hostsim in the
// linked test host: the order of a part's box-plane points, the profile type
// and thickness in a part's record, and the joint's "cut" written by an int
// update although the joint does not carry it yet.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_work_plane.h"
#include "applications/qelm-ron/purlin/purlin_planes_for_tests.h"
#include "tests/support/qz_test_link.h"

namespace {

// x global x, y global z: the plane of a purlin at y 2000, axis z 3250.
void PurlinPlane() {
  UprightPlaneAlongX(2000, 3250);
}

TEST(PurlinHostAnswers, BoxPlanePointsRunFromTheLinesFirstPointWhicheverWayThePartIsDrawn) {
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "drawn toward -x" : "drawn toward +x");
    qz_test::ModelHost host;
    const hostsim::Vec a{-4000, 2000, 3250}, b{0, 2000, 3250};
    const int purlin = reversed ? host.add_part("QELM-RON-Z20016", b, a) : host.add_part("QELM-RON-Z20016", a, b);
    qz_test::LinkRun run = host.run([=] {
      PurlinPlane();
      geo_point_s *low = nullptr, *high = nullptr;
      qz_point(&low, -1000, -110, 0);
      qz_point(&high, -1000, 110, 0);
      geo_point_s* points[5] = {};
      qz_part_box_plane_intersection(purlin, low, high, points);
      for (int i = 0; i < 3; ++i) std::printf("p%d=%.3f %.3f %.3f\n", i, points[i]->x, points[i]->y, points[i]->z);
      // Asked from the top down, the first point is the top one.
      qz_part_box_plane_intersection(purlin, high, low, points);
      std::printf("down=%.3f %.3f\n", points[1]->y, points[2]->y);
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    // The section of the purlin's axis at x = -1000; its height 200 about it.
    EXPECT_EQ(qz_test::value_of(run.output, "p0"), "-1000.000 0.000 0.000");
    EXPECT_EQ(qz_test::value_of(run.output, "p1"), "-1000.000 -100.000 0.000");
    EXPECT_EQ(qz_test::value_of(run.output, "p2"), "-1000.000 100.000 0.000");
    EXPECT_EQ(qz_test::value_of(run.output, "down"), "100.000 -100.000");
  }
}

TEST(PurlinHostAnswers, APartsRecordHoldsItsProfileTypeAtByte344AndItsThicknessAt368) {
  qz_test::ModelHost host;
  const int angle = host.add_part("L150*90*8", {0, 0, 0}, {0, 0, 180});
  const int purlin = host.add_part("QELM-RON-Z20016", {0, 0, 500}, {4000, 0, 500});
  qz_test::LinkRun run = host.run([=] {
    for (int id : {angle, purlin}) {
      qz_part_info_s record{};
      qz_select_part(id, &record);
      std::printf("part%d=%d %.1f\n", id, qz_part_info_int(&record, 344), qz_part_info_double(&record, 368));
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "part" + std::to_string(angle)), "2 8.0");
  EXPECT_EQ(qz_test::value_of(run.output, "part" + std::to_string(purlin)), "15 1.6");
}

TEST(PurlinHostAnswers, AnIntUpdateInsertsTheJointsCutButNotAPartsMissingAttribute) {
  qz_test::ModelHost host;
  const int part = host.add_part("QELM-RON-Z20016", {0, 0, 500}, {4000, 0, 500});
  hostsim::Joint j;
  j.number = 230000004;
  const int joint = host.model.add_joint(j);
  qz_test::LinkRun run = host.run([=] {
    const int one = 1;
    std::printf("joint=%d\npart=%d\n", qz_update_attribute_int("cut", joint, &one) != 0,
                qz_update_attribute_int("cut", part, &one) != 0);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "joint"), "1");
  EXPECT_EQ(qz_test::value_of(run.output, "part"), "0");
  const hostsim::AttrValue* cut = host.model.attribute(joint, "cut");
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->kind, hostsim::AttrValue::Int);
  EXPECT_EQ(cut->i, 1);
  EXPECT_EQ(host.model.attribute(part, "cut"), nullptr);
}

}  // namespace
