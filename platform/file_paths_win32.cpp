// Path texts at the Windows boundary; see file_paths.h. The file system finds
// names regardless of case itself, so a path needs only its separators made
// one kind.
#include "platform/file_paths.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

std::string plat_system_path(const char* path) {
  if (!path) return std::string();
  std::string out;
  out.reserve(std::strlen(path));
  for (const char* p = path; *p; ++p) {
    const bool sep = *p == '\\' || *p == '/';
    // A network path keeps its two leading separators.
    if (sep && !out.empty() && out.back() == '\\' && !(out.size() == 1 && p == path + 1)) continue;
    out += sep ? '\\' : *p;
  }
  return out;
}

char* plat_fullpath(char* buf, const char* path, size_t size) {
  if (!buf || !path || size == 0) return nullptr;
  return _fullpath(buf, path, size);
}

unsigned plat_get_temp_path(unsigned size, char* buf) {
  if (!buf) return 0;
  const DWORD n = GetTempPathA(size, buf);
  return n < size ? static_cast<unsigned>(n) : 0;
}

bool plat_volume_case_sensitive(const char* root, bool* case_sensitive) {
  if (!root || !case_sensitive) return false;
  DWORD flags = 0;
  if (!GetVolumeInformationA(root, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0)) return false;
  *case_sensitive = (flags & FILE_CASE_SENSITIVE_SEARCH) != 0;
  return true;
}
