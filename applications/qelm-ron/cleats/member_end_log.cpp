// The run's member-end trace log.
#include "applications/qelm-ron/cleats/member_end_log.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "libJointSub/qz_run_outcome.h"
#include "platform/file_error_text.h"
#include "platform/text_mode.h"

namespace {

// The log of the run in progress; null between runs and when it could not
// be opened.
FILE* g_log = nullptr;
// Why the first write to it failed (a full disk: ENOSPC), kept for the
// closing report: the close itself no longer knows.
int g_write_error = 0;

// A log the run could not write fails the run: a file the joint writes that
// cannot be written is no success. The line names the file and the cause.
void report_lost(const char* file_name, int error) {
  qz_run_output_lost(file_name, plat_file_error_text(error).c_str());
}

}  // namespace

MemberEndLog::MemberEndLog(const char* file_name)
    : outer_(g_log), outer_error_(g_write_error), name_(file_name ? file_name : "") {
  if (g_log) std::fflush(g_log);
  g_log = plat_fopen_no_link(file_name, "a");
  g_write_error = 0;
  if (!g_log) report_lost(file_name, errno);
}

MemberEndLog::~MemberEndLog() {
  if (g_log) {
    errno = 0;
    const bool flushed = std::fflush(g_log) == 0 && !std::ferror(g_log);
    if (!flushed && !g_write_error) g_write_error = errno;
    errno = 0;
    const bool closed = std::fclose(g_log) == 0;
    if (!closed && !g_write_error) g_write_error = errno;
    if (!flushed || !closed) report_lost(name_.c_str(), g_write_error);
  }
  g_log = outer_;
  g_write_error = outer_error_;
}

void LogTrace(const char* format, ...) {
  if (!g_log) return;
  va_list args;
  va_start(args, format);
  errno = 0;
  const int written = std::vfprintf(g_log, format, args);
  va_end(args);
  if ((written < 0 || std::ferror(g_log)) && !g_write_error) g_write_error = errno ? errno : EIO;
}
