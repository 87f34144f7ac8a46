// Windows file mappings backed by the paging file behind the shared-block calls.
// A block lives while a handle or a view of it is open, so there is no name to
// remove: plat_remove_file_mapping only tells whether this user's block exists.
#include "platform/shared_memory.h"

#include <cerrno>
#include <cstdint>
#include <new>

#include "platform/link_object_name.h"
#include "platform/object_security_win32.h"

struct plat_mapping_s {
  HANDLE handle;
  std::size_t size;
  void* view;
};

namespace {

std::wstring system_name(const char* name) {
  char sys_name[PLAT_MAX_OBJECT_NAME + 1];
  return plat_wide(plat_link_object_name(name, sys_name));
}

}  // namespace

plat_mapping_s* plat_create_file_mapping(const char* name, std::size_t size) {
  PlatOwnerOnlySecurity security;
  if (!security.attributes() || size == 0) {
    errno = size == 0 ? EINVAL : EACCES;
    return nullptr;
  }
  const std::uint64_t bytes = size;
  HANDLE h = CreateFileMappingW(INVALID_HANDLE_VALUE, security.attributes(), PAGE_READWRITE,
                                static_cast<DWORD>(bytes >> 32), static_cast<DWORD>(bytes), system_name(name).c_str());
  if (!h) {
    errno = plat_errno_of(GetLastError());
    return nullptr;
  }
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(h);
    errno = EEXIST;
    return nullptr;
  }
  plat_mapping_s* m = new (std::nothrow) plat_mapping_s{h, size, nullptr};
  if (!m) CloseHandle(h);
  return m;
}

plat_mapping_s* plat_open_file_mapping(const char* name) {
  HANDLE h = OpenFileMappingW(FILE_MAP_ALL_ACCESS | READ_CONTROL, FALSE, system_name(name).c_str());
  if (!h) {
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EPERM : ENOENT;
    return nullptr;
  }
  if (!plat_handle_is_own(h)) {
    CloseHandle(h);
    errno = EPERM;
    return nullptr;
  }
  // The size of a block made elsewhere is that of its view, in whole pages.
  void* view = MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  MEMORY_BASIC_INFORMATION info{};
  if (!view || VirtualQuery(view, &info, sizeof info) == 0) {
    if (view) UnmapViewOfFile(view);
    CloseHandle(h);
    errno = EIO;
    return nullptr;
  }
  plat_mapping_s* m = new (std::nothrow) plat_mapping_s{h, info.RegionSize, view};
  if (!m) {
    UnmapViewOfFile(view);
    CloseHandle(h);
  }
  return m;
}

void* plat_map_view_of_file(plat_mapping_s* m) {
  if (!m) return nullptr;
  if (!m->view) m->view = MapViewOfFile(m->handle, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  return m->view;
}

std::size_t plat_file_mapping_size(const plat_mapping_s* m) { return m ? m->size : 0; }

void plat_close_file_mapping(plat_mapping_s* m) {
  if (!m) return;
  if (m->view) UnmapViewOfFile(m->view);
  CloseHandle(m->handle);
  delete m;
}

int plat_remove_file_mapping(const char* name) {
  return plat_own_object_found(OpenFileMappingW(FILE_MAP_READ | READ_CONTROL, FALSE, system_name(name).c_str()));
}
