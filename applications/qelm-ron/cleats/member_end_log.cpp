// The run's member-end trace log.
#include "applications/qelm-ron/cleats/member_end_log.h"

#include <cstdarg>
#include <cstdio>

#include "platform/text_mode.h"

namespace {

// The log of the run in progress; null between runs and when it could not
// be opened.
FILE* g_log = nullptr;

}  // namespace

MemberEndLog::MemberEndLog(const char* file_name) : outer_(g_log) {
  if (g_log) std::fflush(g_log);
  g_log = plat_fopen(file_name, "a");
}

MemberEndLog::~MemberEndLog() {
  if (g_log) std::fclose(g_log);
  g_log = outer_;
}

void LogTrace(const char* format, ...) {
  if (!g_log) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(g_log, format, args);
  va_end(args);
}
