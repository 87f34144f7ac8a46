// FindFirstFileEx behind the folder search; see file_search.h. The record is the
// system's own WIN32_FIND_DATAA.
#include "platform/file_search.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "platform/file_paths.h"

// Keeps a system search handle in a heap object that plat_find_first creates and plat_find_close
// must end and free. Each match is copied byte for byte from the system's record into the
// caller's, so the two sizes must agree or the build stops here.
static_assert(sizeof(plat_find_data_s) == sizeof(WIN32_FIND_DATAA), "the search record is the system's");

struct plat_find_s {
  HANDLE handle;
};

plat_find_s* plat_find_first(const char* pattern, plat_find_data_s* data) {
  if (!pattern || !data) return nullptr;
  const std::string sys = plat_system_path(pattern);
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileExA(sys.c_str(), FindExInfoStandard, &found, FindExSearchNameMatch, nullptr, 0);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  // Copied only after success: a failed search leaves the caller's record as it was.
  std::memcpy(data, &found, sizeof found);
  plat_find_s* f = new plat_find_s{h};
  return f;
}

bool plat_find_next(plat_find_s* find, plat_find_data_s* data) {
  if (!find || !data) return false;
  WIN32_FIND_DATAA found;
  if (!FindNextFileA(find->handle, &found)) return false;
  std::memcpy(data, &found, sizeof found);
  return true;
}

bool plat_find_close(plat_find_s* find) {
  if (!find) return false;
  FindClose(find->handle);
  delete find;
  return true;
}
