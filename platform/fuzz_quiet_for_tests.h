// For fuzz targets whose code reports every bad input on standard error:
// called from LLVMFuzzerInitialize, it adds -close_fd_mask=2 to the command
// line libFuzzer parses next, so libFuzzer closes standard error for the
// code under test while its own output and the sanitizers' reports still
// reach the log. Millions of report lines would otherwise fill the log and
// slow every input.
#pragma once

#include <vector>

inline void QuietFuzzerStandardError(int* argc, char*** argv) {
  static std::vector<char*> args;
  static char quiet[] = "-close_fd_mask=2";
  if (!argc || !argv || !*argv || !args.empty()) return;
  args.assign(*argv, *argv + *argc);
  args.push_back(quiet);
  args.push_back(nullptr);
  *argc = static_cast<int>(args.size()) - 1;
  *argv = args.data();
}
