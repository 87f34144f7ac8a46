// Stand-ins until the about and inquiry services are built: each answers the
// result its callers rely on and makes nothing.
#include "libJointSub/jointsub_pending.h"

#include <cstdio>

namespace {
void bounded_copy(char* dst, int size, const char* text) {
  if (dst && size > 0) std::snprintf(dst, static_cast<std::size_t>(size), "%s", text);
}
}  // namespace

int GetDeveloperAboutInfo(char* title, int title_size, char* version, int version_size, char* date, int date_size,
                          char* rights, int rights_size) {
  bounded_copy(title, title_size, "QELM-RON Cold-Rolled Connections");
  bounded_copy(version, version_size, "Version 1.0");
  bounded_copy(date, date_size, "14 December 2026");
  bounded_copy(rights, rights_size, "Copyright QELM-RON");
  return 1;
}

int InquireJointDesignInfo(int, int) { return 1; }
