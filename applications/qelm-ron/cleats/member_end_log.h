// The member-end trace log: the notched end joints append a plain-text trace
// of their decisions (the member case, the parts behind the end, which parts
// each bolt passes through) to a file in the process's working folder, so
// that successive runs accumulate in one file. Joint 20 names it
// "Kantrel.log", joint 22 and detail 3 "KanTrel.log"; the file layer finds an
// existing file whatever the case of its letters, so once either exists the
// two names share it.
//
// One log is open for the length of one run: the entry opens it with a
// MemberEndLog and its steps write through LogTrace, which writes nothing
// while no log is open. The log is written in place, never through a
// symbolic link planted at its name (plat_fopen_no_link); a log that cannot
// be opened or written fails the run (qz_run_output_lost), with the cause of
// the first failed write (a full disk said as such; file_error_text.h).
#pragma once

#include <cstdio>
#include <string>

class MemberEndLog {
 public:
  // Opens the file for appending in text mode.
  explicit MemberEndLog(const char* file_name);
  // Closes it; the log of a run that this one runs inside is the open one
  // again.
  ~MemberEndLog();
  MemberEndLog(const MemberEndLog&) = delete;
  MemberEndLog& operator=(const MemberEndLog&) = delete;

 private:
  FILE* outer_;
  int outer_error_;
  std::string name_;
};

// printf to the open log; nothing when none is open.
void LogTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
