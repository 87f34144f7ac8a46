// The transfer's clock.
#include "applications/qelm-ron/transfer/transfer_clock.h"

#include <cstdio>

namespace {

// Gives the transfer one replaceable source of local time. The pointer is consulted on each call,
// and the date text is built from the same source, so a clock once set governs both.
TransferClock g_clock = nullptr;

// The result is copied because localtime hands out a shared buffer. If it fails, the zeroed time
// prints as "Sun Jan  0 00:00:00 1900".
std::tm system_local_time() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  return local ? *local : std::tm{};
}

}  // namespace

std::tm TransferLocalTime() { return g_clock ? g_clock() : system_local_time(); }

void SetTransferClock(TransferClock clock) { g_clock = clock; }

std::string TransferDateText() {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // A set clock may return any numbers, so weekday and month are folded into the name tables:
  // weekday -1 becomes 6, "Sat".
  const std::tm t = TransferLocalTime();
  char text[64];
  // The C library's own form, in English whatever the locale.
  std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", kDays[(t.tm_wday % 7 + 7) % 7],
                kMonths[(t.tm_mon % 12 + 12) % 12], t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, 1900 + t.tm_year);
  return text;
}
