// Local date and time texts: written, and bounded by the buffer.
#include "platform/locale_time.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(LocaleTime, ShortDateAndTimeAreWrittenWithinTheBuffer) {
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

}  // namespace
