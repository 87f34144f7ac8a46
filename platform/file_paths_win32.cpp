// Path texts at the Windows boundary; see file_paths.h. The file system finds
// names regardless of case itself, so a path needs only its separators made
// one kind.
#include "platform/file_paths.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/object_security_win32.h"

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

namespace {

// The final path of an existing file or folder, every reparse point followed; empty when it cannot be had.
std::wstring final_path_of(const std::string& path) {
  HANDLE h = CreateFileW(plat_wide(plat_system_path(path.c_str()).c_str()).c_str(), 0,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::wstring();
  wchar_t buf[32768];
  const DWORD n = GetFinalPathNameByHandleW(h, buf, sizeof buf / sizeof buf[0], FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  CloseHandle(h);
  if (n == 0 || n >= sizeof buf / sizeof buf[0]) return std::wstring();
  std::wstring out(buf, n);
  while (out.size() > 1 && out.back() == L'\\') out.pop_back();
  return out;
}

}  // namespace

bool plat_path_within(const char* path, const char* folder) {
  if (!path || !folder) return false;
  const std::wstring p = final_path_of(path), f = final_path_of(folder);
  if (p.empty() || f.empty() || p.size() < f.size()) return false;
  if (CompareStringOrdinal(p.c_str(), static_cast<int>(f.size()), f.c_str(), static_cast<int>(f.size()), TRUE) !=
      CSTR_EQUAL)
    return false;
  return p.size() == f.size() || p[f.size()] == L'\\';
}
