// Test support: the fixed clock of the transfer's tests and of the joints
// harness, Mon Dec 14 10:22:05 2026 ("14/12/26 10:22:05" in the records).
#pragma once

#include <ctime>

inline std::tm FixedTransferTime() {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 11;
  t.tm_mday = 14;
  t.tm_hour = 10;
  t.tm_min = 22;
  t.tm_sec = 5;
  t.tm_wday = 1;
  return t;
}
