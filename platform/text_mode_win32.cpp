// The Windows C runtime's own text mode behind plat_fopen; see text_mode.h.
#include "platform/text_mode.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/file_paths.h"

FILE* plat_fopen(const char* path, const char* mode) {
  if (!path || !mode) {
    errno = EINVAL;
    return nullptr;
  }
  // Only the modes of fopen: the runtime would end the process on another.
  bool known = std::strchr("rwa", mode[0]) != nullptr && mode[0] != 0;
  bool binary = false;
  for (const char* p = mode + 1; known && *p; ++p) {
    known = std::strchr("+bt", *p) != nullptr;
    binary = binary || *p == 'b';
  }
  if (!known) {
    errno = EINVAL;
    return nullptr;
  }
  std::string m = mode;
  if (!binary && m.find('t') == std::string::npos) m += 't';
  return std::fopen(plat_system_path(path).c_str(), m.c_str());
}
