// Locale date and time texts; see locale_time.h.
#include "platform/locale_time.h"

#include <locale.h>
#include <time.h>

#include <cstring>

namespace {

// The user's LC_TIME from the environment, made once; the C locale when the
// environment names none that is installed.
locale_t user_time_locale() {
  static locale_t loc = [] {
    locale_t l = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (!l) l = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    return l;
  }();
  return loc;
}

int format(int64_t time, const char* fmt, char* buf, int size) {
  if (!buf || size <= 0) return 0;
  time_t t = static_cast<time_t>(time);
  struct tm tm;
  if (!localtime_r(&t, &tm)) {
    buf[0] = 0;
    return 0;
  }
  size_t n = strftime_l(buf, static_cast<size_t>(size), fmt, &tm, user_time_locale());
  if (n == 0) buf[0] = 0;
  return static_cast<int>(n);
}

}  // namespace

int plat_format_short_date(int64_t time, char* buf, int size) { return format(time, "%x", buf, size); }

int plat_format_time(int64_t time, char* buf, int size) { return format(time, "%X", buf, size); }
