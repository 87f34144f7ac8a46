// The notch length a notched member end takes by default, in the linked test
// host: the supported member's top against the supporting member's top where
// the two meet, level or sloped, however far the support runs on.
#include "applications/qelm-ron/cleats/member_end_setting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "libJointSub/qz_user_points.h"
#include "libJointSub/qz_work_plane.h"
#include "tests/support/qz_test_link.h"

namespace {

// A QELM-RON-B30025 support (300 deep, lip 24) along global y through the
// origin and a QELM-RON-B20520 member (205 deep) running from it along +x, its
// top level with the support's top at the joint (axis z 47.5; 150 with the
// support level) or 40 lower; the joint's plane x along the member, y up.
TEST(MemberEndSetting, TheTopNotchFollowsTheSupportsTopWhereTheMemberMeetsIt) {
  const struct {
    const char* what;
    double reach, rise;  // the support runs from y -reach to +reach, its axis from z -rise to +rise
    double top;          // the member's axis z
    const char* expected;
  } cases[] = {
      {"level support, member level with its top: notched", 3000, 0, 47.5, "123.0"},
      {"support rising 1 in 10 over 6 m, member level with its top at the joint: notched", 3000, 300, 47.5, "123.0"},
      {"the same slope over 600 mm", 300, 30, 47.5, "123.0"},
      {"support falling 1 in 10 over 6 m", 3000, -300, 47.5, "123.0"},
      {"support rising over 6 m, member 40 below its top: trimmed", 3000, 300, 7.5, "11.0"},
      {"level support, member 40 below its top: trimmed", 3000, 0, 7.5, "11.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qz_test::ModelHost host;
    const int support = host.add_part("QELM-RON-B30025", {0, -c.reach, -c.rise}, {0, c.reach, c.rise});
    const int member = host.add_part("QELM-RON-B20520", {-31.2, 0, c.top}, {3000, 0, c.top});
    qz_test::LinkRun run = host.run([&] {
      qz_set_global_plane();
      geo_point_s *o = nullptr, *x = nullptr, *up = nullptr;
      qz_point(&o, 0, 0, 0);
      qz_point(&x, 1000, 0, 0);
      qz_point(&up, 0, 0, 1000);
      qz_set_plane(o, x, up);
      std::printf("top=%.1f\n", DefaultNotchLength(support, member, kTopNotch));
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_EQ(qz_test::value_of(run.output, "top"), c.expected) << run.output;
  }
}

}  // namespace
