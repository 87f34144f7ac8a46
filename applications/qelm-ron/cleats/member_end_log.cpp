// The run's member-end trace log.
#include "applications/qelm-ron/cleats/member_end_log.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "libJointSub/qz_run_outcome.h"
#include "platform/text_mode.h"

namespace {

// The log of the run in progress; null between runs and when it could not
// be opened.
FILE* g_log = nullptr;

// A log the run could not write fails the run: a file the joint writes that
// cannot be written is no success.
void report_lost(const char* file_name, int error) {
  qz_run_output_lost(file_name, error == ELOOP ? "a symbolic link stands at its name and is not followed"
                                               : std::strerror(error ? error : EIO));
}

}  // namespace

MemberEndLog::MemberEndLog(const char* file_name) : outer_(g_log), name_(file_name ? file_name : "") {
  if (g_log) std::fflush(g_log);
  g_log = plat_fopen_no_link(file_name, "a");
  if (!g_log) report_lost(file_name, errno);
}

MemberEndLog::~MemberEndLog() {
  if (g_log) {
    errno = 0;
    const bool written = !std::ferror(g_log);
    const int error = errno;
    if (std::fclose(g_log) != 0 || !written) report_lost(name_.c_str(), error ? error : errno);
  }
  g_log = outer_;
}

void LogTrace(const char* format, ...) {
  if (!g_log) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(g_log, format, args);
  va_end(args);
}
