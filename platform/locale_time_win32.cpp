// Local date and time texts by GetDateFormatEx and GetTimeFormatEx for the
// user's locale; see locale_time.h.
#include "platform/locale_time.h"

#include <windows.h>

namespace {

// The local time of a time in seconds since 1970-01-01 UTC.
bool local_time(int64_t time, SYSTEMTIME* local) {
  // 100-ns units between 1601-01-01 and 1970-01-01.
  const int64_t ticks = time * 10000000LL + 116444736000000000LL;
  if (ticks < 0) return false;
  FILETIME utc{static_cast<DWORD>(ticks), static_cast<DWORD>(static_cast<uint64_t>(ticks) >> 32)};
  SYSTEMTIME st;
  return FileTimeToSystemTime(&utc, &st) && SystemTimeToTzSpecificLocalTime(nullptr, &st, local);
}

// The wide text in the ANSI code page, within size; the length, 0 when it does not fit.
int narrow(const wchar_t* text, char* buf, int size) {
  const int n = WideCharToMultiByte(CP_ACP, 0, text, -1, buf, size, nullptr, nullptr);
  if (n <= 0) {
    buf[0] = 0;
    return 0;
  }
  return n - 1;
}

int format(int64_t time, bool date, char* buf, int size) {
  if (!buf || size <= 0) return 0;
  buf[0] = 0;
  SYSTEMTIME st;
  if (!local_time(time, &st)) return 0;
  wchar_t text[128];
  const int n = date ? GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, text, 128, nullptr)
                     : GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &st, nullptr, text, 128);
  if (n <= 0) return 0;
  return narrow(text, buf, size);
}

}  // namespace

int plat_format_short_date(int64_t time, char* buf, int size) { return format(time, true, buf, size); }

int plat_format_time(int64_t time, char* buf, int size) { return format(time, false, buf, size); }
