// The list of paths removed when the process ends (see the header), on
// Windows. The console's control events arrive on a thread of their own; the
// list is changed and walked only under one lock, which the "blocked" scope
// holds.
#include "platform/exit_cleanup.h"

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/object_security_win32.h"

namespace {

struct Identity {
  DWORD volume = 0, high = 0, low = 0;
};

struct Entry {
  std::string path;
  DWORD pid;
  bool identified;
  Identity id;
};

// Never freed: they must outlive every other static, for the exit handler.
std::vector<Entry>* entries = nullptr;
CRITICAL_SECTION* lock = [] {
  static CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  return &cs;
}();

// The file's identity, without following a link at the path.
bool identify(const std::string& path, Identity* id, bool* folder) {
  HANDLE h = CreateFileW(plat_wide(path.c_str()).c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool ok = GetFileInformationByHandle(h, &info) != 0;
  CloseHandle(h);
  if (!ok) return false;
  *id = Identity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  if (folder) *folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  return true;
}

void remove_entries() {
  if (!entries) return;
  const DWORD self = GetCurrentProcessId();
  for (auto it = entries->rbegin(); it != entries->rend(); ++it) {
    if (it->pid != self) continue;
    Identity now;
    bool folder = false;
    if (!identify(it->path, &now, &folder)) continue;
    if (it->identified &&
        (now.volume != it->id.volume || now.high != it->id.high || now.low != it->id.low))
      continue;
    const std::wstring w = plat_wide(it->path.c_str());
    if (folder)
      RemoveDirectoryW(w.c_str());
    else
      DeleteFileW(w.c_str());
  }
}

void remove_at_exit() {
  PlatCleanupSignalsBlocked blocked;
  remove_entries();
  entries->clear();
}

BOOL WINAPI on_console_event(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
    PlatCleanupSignalsBlocked blocked;
    remove_entries();
    if (entries) entries->clear();
  }
  // The system's own handling goes on and ends the process.
  return FALSE;
}

void forget_locked(const std::string& path) {
  const DWORD self = GetCurrentProcessId();
  for (auto it = entries->begin(); it != entries->end();)
    it = it->path == path && it->pid == self ? entries->erase(it) : it + 1;
}

}  // namespace

PlatCleanupSignalsBlocked::PlatCleanupSignalsBlocked() { EnterCriticalSection(lock); }

PlatCleanupSignalsBlocked::~PlatCleanupSignalsBlocked() { LeaveCriticalSection(lock); }

void plat_cleanup_add(const char* path) {
  if (!path || !*path) return;
  PlatCleanupSignalsBlocked blocked;
  if (!entries) {
    entries = new std::vector<Entry>();
    std::atexit(remove_at_exit);
  }
  forget_locked(path);
  Entry e{path, GetCurrentProcessId(), false, Identity{}};
  e.identified = identify(path, &e.id, nullptr);
  entries->push_back(std::move(e));
}

void plat_cleanup_forget(const char* path) {
  if (!path || !entries) return;
  PlatCleanupSignalsBlocked blocked;
  forget_locked(path);
}

void plat_cleanup_on_termination_signals() { SetConsoleCtrlHandler(on_console_event, TRUE); }
