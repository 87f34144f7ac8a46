// The about texts as the application gives them: null buffers and sizes of 0
// are left alone, and the version texts of the data provider agree with them.
#include "applications/qelm-ron/common/about_texts.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/qz_test_link.h"

namespace {

TEST(AboutTexts, NullBuffersAndSizesOfZeroAreLeftAloneWhileTheOthersFill) {
  qz_test::ModelHost host;
  host.attributes.set_translation("j_d", "j_Build", "Build");
  qz_test::LinkRun run = host.run([] {
    char version[64], date[32];
    std::memset(date, '#', sizeof date);
    const int r = GetDeveloperAboutInfo(nullptr, 128, version, sizeof version, date, 0, nullptr, 0);
    std::printf("result=%d\nversion=%s\ndate_untouched=%d\n", r, version, date[0] == '#' && date[31] == '#');
    char one[1] = {'x'};
    GetDeveloperAboutInfo(one, 1, nullptr, 0, nullptr, 0, nullptr, 0);
    std::printf("one=%d\n", one[0]);
    std::printf("readonly=%s\n", GetAccessModeText());
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "result"), "1");
  EXPECT_EQ(qz_test::value_of(run.output, "version"), "Cold-Rolled Connections 1.0 (Build 1111)");
  EXPECT_EQ(qz_test::value_of(run.output, "date_untouched"), "1");
  EXPECT_EQ(qz_test::value_of(run.output, "one"), "0");
  EXPECT_EQ(qz_test::value_of(run.output, "readonly"), "readonly");
}

}  // namespace
