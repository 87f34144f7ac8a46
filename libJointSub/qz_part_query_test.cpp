// Part queries that answer without asking the host: the texts of a bad part
// id and of missing cutting-line points. The host's answers run end to end.
#include "libJointSub/qz_part_query.h"

#include <gtest/gtest.h>

#include <string>

#include "libJointSub/qz_joint_run.h"

namespace {

TEST(PartQueries, BothExtremaCallsTraceABadIdWithTheExtremaTexts) {
  qz_set_trace(1);
  for (auto call : {qz_part_extrema, qz_part_approx_extrema}) {
    geo_extrema_s box;
    box.xmin = box.zmax = 5;
    testing::internal::CaptureStdout();
    EXPECT_EQ(call(-1, &box), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "qz_part_extrema: -1\n  *** qz_part_extrema: illegal part id\n");
    EXPECT_EQ(box.xmin, 0.0);
    EXPECT_EQ(box.zmax, 0.0);
  }
  qz_set_trace(0);
  geo_extrema_s box;
  testing::internal::CaptureStdout();
  EXPECT_EQ(qz_part_approx_extrema(0, &box), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // trace lines only
}

TEST(PartQueries, BoxPlaneNamesEveryMissingLinePoint) {
  qz_begin_user_points();
  geo_point_s* user = nullptr;
  qz_point(&user, 0, 0, 0);
  geo_point_s stray(1, 2, 3);  // not a user point
  geo_point_s* points[5] = {};
  const std::string p1 = "  *** qz_partbox_plane_intersection: point line.p1 does not exist\n";
  const std::string p2 = "  *** qz_partbox_plane_intersection: point line.p2 does not exist\n";
  struct Case {
    geo_point_s *a, *b;
    std::string printed;
  } cases[] = {
      {nullptr, &stray, p1 + p2},
      {&stray, nullptr, p1 + p2},
      {user, &stray, p2},
      {&stray, user, p1},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(qz_part_box_plane_intersection(1001, c.a, c.b, points), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
    EXPECT_EQ(points[0], nullptr);  // nothing handed out
  }
  qz_end_user_points();
}

}  // namespace
