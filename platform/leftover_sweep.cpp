// Reading the process id in a leftover's name, on every system; see leftover_sweep.h.
#include "platform/leftover_sweep.h"

#include <cstring>

// Reads process ids out of file names and gives 0 for a name that does not fit. For a replacement
// file the name is cut at its last .new-, the tail goes through the general parser, and only
// digits may follow the next dash.
unsigned long plat_tagged_process_id(const std::string& name, const char* stem) {
  std::size_t n = std::strlen(stem);
  if (n == 0 || name.compare(0, n, stem) != 0) return 0;
  std::size_t i = n;
  unsigned long pid = 0;
  while (i < name.size() && name[i] >= '0' && name[i] <= '9' && i - n < 9) pid = pid * 10 + (name[i++] - '0');
  // The loop stops after nine digits, which keeps pid within 32 bits; a tenth digit is still there
  // at i, so the name is refused.
  if (i == n || i >= name.size() || (name[i] >= '0' && name[i] <= '9')) return 0;
  return pid;
}

unsigned long plat_replacement_process_id(const std::string& name) {
  static const char kMark[] = ".new-";
  const std::size_t at = name.rfind(kMark);
  if (name.empty() || name[0] != '.' || at == std::string::npos || at < 1) return 0;
  const std::string tail = name.substr(at);
  const unsigned long pid = plat_tagged_process_id(tail, kMark);
  const std::size_t dash = tail.find('-', std::strlen(kMark));
  if (!pid || dash == std::string::npos || tail[dash] != '-' || dash + 1 >= tail.size()) return 0;
  for (std::size_t i = dash + 1; i < tail.size(); ++i)
    if (tail[i] < '0' || tail[i] > '9') return 0;
  return pid;
}
