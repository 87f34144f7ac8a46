// Local date and time texts: the fields of a fixed time, local time applied,
// and bounded by the buffer.
#include "platform/locale_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace locale_time_posix_test {

// The C locale and a fixed zone, set before the first text makes the locale.
class LocaleTime : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("LC_ALL", "C", 1);
    zone("UTC");
  }
  static void TearDownTestSuite() { zone("UTC"); }
  static void zone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
};

TEST_F(LocaleTime, ShortDateAndTimeAreWrittenWithinTheBuffer) {
  char buf[64];
  int n = plat_format_short_date(86400 * 365, buf, sizeof buf);
  EXPECT_GT(n, 0);
  EXPECT_EQ(static_cast<size_t>(n), strlen(buf));
  n = plat_format_time(86400 * 365 + 3661, buf, sizeof buf);
  EXPECT_GT(n, 0);
  EXPECT_NE(strchr(buf, ':'), nullptr);
  EXPECT_EQ(plat_format_time(0, buf, 2), 0);
  EXPECT_EQ(buf[0], 0);
}

TEST_F(LocaleTime, EveryFieldOfAFixedTimeInLocalTime) {
  const int64_t t = 1615698367;  // 2021-03-14 05:06:07 UTC
  char buf[64];
  EXPECT_EQ(plat_format_short_date(t, buf, sizeof buf), 8);
  EXPECT_STREQ(buf, "03/14/21");
  EXPECT_EQ(plat_format_time(t, buf, sizeof buf), 8);
  EXPECT_STREQ(buf, "05:06:07");
  // Ten hours east of UTC, 20:06:07 is the next day's morning.
  zone("UTC-10");
  const int64_t evening = t + 15 * 3600;
  EXPECT_EQ(plat_format_short_date(evening, buf, sizeof buf), 8);
  EXPECT_STREQ(buf, "03/15/21");
  EXPECT_EQ(plat_format_time(evening, buf, sizeof buf), 8);
  EXPECT_STREQ(buf, "06:06:07");
  zone("UTC");
}

}  // namespace
