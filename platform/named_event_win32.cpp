// Windows auto-reset events behind the event calls. An event lives while a handle
// to it is open, so there is no name to remove: plat_remove_event only tells
// whether this user's event of that name exists.
#include "platform/named_event.h"

#include <cerrno>
#include <new>

#include "platform/link_object_name.h"
#include "platform/object_security_win32.h"

struct plat_event_s {
  HANDLE handle;
};

namespace {

std::wstring system_name(const char* name) {
  char sys_name[PLAT_MAX_OBJECT_NAME + 1];
  return plat_wide(plat_link_object_name(name, sys_name));
}

plat_event_s* make_event(HANDLE h) {
  plat_event_s* e = new (std::nothrow) plat_event_s{h};
  if (!e) CloseHandle(h);
  return e;
}

// Creates or opens the event; *existed tells which. Null with errno set on failure.
HANDLE create(const char* name, bool* existed) {
  PlatOwnerOnlySecurity security;
  if (!security.attributes()) {
    errno = EACCES;
    return nullptr;
  }
  HANDLE h = CreateEventW(security.attributes(), FALSE, FALSE, system_name(name).c_str());
  if (!h) {
    errno = plat_errno_of(GetLastError());
    return nullptr;
  }
  *existed = GetLastError() == ERROR_ALREADY_EXISTS;
  return h;
}

}  // namespace

plat_event_s* plat_create_event(const char* name) {
  bool existed = false;
  HANDLE h = create(name, &existed);
  if (!h) return nullptr;
  // Another user's event of this name is never used.
  if (existed && !plat_handle_is_own(h)) {
    CloseHandle(h);
    errno = EPERM;
    return nullptr;
  }
  return make_event(h);
}

plat_event_s* plat_create_new_event(const char* name) {
  bool existed = false;
  HANDLE h = create(name, &existed);
  if (!h) return nullptr;
  if (existed) {
    CloseHandle(h);
    errno = EEXIST;
    return nullptr;
  }
  return make_event(h);
}

int plat_set_event(plat_event_s* e) { return e && SetEvent(e->handle) ? 0 : -1; }

int plat_reset_event(plat_event_s* e) { return e && ResetEvent(e->handle) ? 0 : -1; }

plat_wait_result plat_wait_event(plat_event_s* e, long timeout_ms) {
  if (!e) return PLAT_WAIT_FAILED;
  switch (WaitForSingleObject(e->handle, timeout_ms < 0 ? INFINITE : static_cast<DWORD>(timeout_ms))) {
    case WAIT_OBJECT_0:
      return PLAT_WAIT_SIGNALLED;
    case WAIT_TIMEOUT:
      return PLAT_WAIT_TIMEOUT;
    default:
      return PLAT_WAIT_FAILED;
  }
}

void plat_close_event(plat_event_s* e) {
  if (!e) return;
  CloseHandle(e->handle);
  delete e;
}

int plat_remove_event(const char* name) {
  return plat_own_object_found(OpenEventW(SYNCHRONIZE | READ_CONTROL, FALSE, system_name(name).c_str()));
}
