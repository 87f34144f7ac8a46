// Part queries that answer without asking the host: the texts of a bad part
// id and of missing cutting-line points. The host's answers run end to end.
#include "libJointSub/qz_part_query.h"

#include <gtest/gtest.h>

#include <string>

#include "libJointSub/qz_joint_run.h"
#include "tests/support/qz_test_link.h"

namespace {

// The box starts with 5 in two fields, so the zeros checked later show that a refused id clears
// the box. Both calls are expected to name qz_part_extrema in their texts, which is why one
// expected string serves the pair.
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
  // The trace switch is process-wide, so it goes back to 0 here. The last call then shows that id
  // 0 is refused silently.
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
  // It has coordinates, but qz_point did not make it, so the query must report it just like a null
  // pointer.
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

// The host's pierce answer holds at most 32 points: a larger count takes the 32, a negative one none.
TEST(PartQueries, APierceTakesAtMostTheThirtyTwoPointsOfTheReply) {
  // The counts lie above, at and below the limit, plus one negative.
  for (const int count : {40, 32, 3, -3}) {
    SCOPED_TRACE(count);
    hostsim::Responder host = [count](hostsim::HostCall& call, hostsim::HostReply& reply) {
      if (call.name != "ucmd_durchstosz") return false;
      call.elements[3].set<int32_t>(count);
      // Each point takes 24 bytes, three doubles, and x of point i is i + 1. The x of the last
      // point taken therefore equals the number taken: 3 gives 3, and 40 gives 32.
      for (int i = 0; i < 32; ++i) call.elements[5].set<double>(i + 1.0, 24 * i);
      // The host reports success for every count, so found=0 for -3 must come from the count
      // itself.
      reply.result = 1;
      return true;
    };
    const qz_test::LinkRun run = qz_test::run_linked(
        [] {
          geo_point_s *a = nullptr, *b = nullptr;
          qz_point(&a, 0, 0, 0);
          qz_point(&b, 1000, 0, 0);
          qz_polygon_s pierced{};
          double value = 0;
          const int found = qz_part_with_line_cut(1001, a, b, &pierced, &value);
          // The inner test on the count avoids reading points[-1] when nothing was pierced.
          std::printf("found=%d %d %g\n", found, pierced.count, pierced.count ? pierced.points[pierced.count - 1]->x : 0);
          return 1;
        },
        host);
    ASSERT_TRUE(run.replied) << run.output;
    const std::string expected = count >= 32 ? "1 32 32" : count > 0 ? "1 3 3" : "0 0 0";
    EXPECT_EQ(qz_test::value_of(run.output, "found"), expected);
  }
}

}  // namespace
