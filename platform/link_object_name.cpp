// Builds the system names of the link's named objects (see the header).
#include "platform/link_object_name.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
#ifdef _WIN32
// The session's own namespace; a backslash would name another one.
const char kRoot[] = "Local\\";
const char kSeparator = '\\';
#else
// Only the leading "/" may be a slash in a POSIX object name.
const char kRoot[] = "/";
const char kSeparator = '/';
#endif
}  // namespace

char* plat_link_object_name(const char* name, char* out) {
  const char* prefix = std::getenv("QZ_LINK_PREFIX");
  std::string full = kRoot;
  if (prefix) full += prefix;
  if (name) full += name;
  for (std::size_t i = sizeof kRoot - 1; i < full.size(); ++i)
    if (full[i] == kSeparator) full[i] = '_';
  if (full.size() > PLAT_MAX_OBJECT_NAME) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : full) {
      h ^= c;
      h *= 1099511628211ull;
    }
    char tail[18];
    std::snprintf(tail, sizeof tail, "~%016llx", static_cast<unsigned long long>(h));
    full.resize(PLAT_MAX_OBJECT_NAME - 17);
    full += tail;
  }
  std::memcpy(out, full.c_str(), full.size() + 1);
  return out;
}
