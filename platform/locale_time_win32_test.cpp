// Local date and time texts on Windows: the user's locale writes them
// (GetDateFormatEx, GetTimeFormatEx), so a fixed time is checked by its fields
// in local time, in whatever order and with whatever separators the locale
// takes; and bounded by the buffer.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/locale_time.h"

namespace locale_time_win32_test {

TEST(LocaleTime, AFixedTimeShowsItsLocalFieldsWithinTheBuffer) {
  const int64_t t = 1615698367;  // 2021-03-14 05:06:07 UTC
  // The same instant in local time, from the system's own conversion.
  FILETIME utc;
  const unsigned long long ticks = t * 10000000ULL + 116444736000000000ULL;
  utc.dwLowDateTime = static_cast<DWORD>(ticks);
  utc.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  SYSTEMTIME u, local;
  ASSERT_TRUE(FileTimeToSystemTime(&utc, &u));
  ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &u, &local));
  char buf[64];
  const int n = plat_format_short_date(t, buf, sizeof buf);
  ASSERT_GT(n, 0);
  EXPECT_EQ(static_cast<size_t>(n), std::strlen(buf));
  const std::string date = buf;
  EXPECT_NE(date.find(std::to_string(local.wDay)), std::string::npos) << date;
  EXPECT_NE(date.find(std::to_string(local.wYear % 100)), std::string::npos) << date;
  ASSERT_GT(plat_format_time(t, buf, sizeof buf), 0);
  const std::string time = buf;
  char minutes[8];
  std::snprintf(minutes, sizeof minutes, "%02u", local.wMinute);
  EXPECT_NE(time.find(minutes), std::string::npos) << time;
  EXPECT_EQ(plat_format_time(t, buf, 2), 0);
  EXPECT_EQ(buf[0], 0);
}

}  // namespace
