// The folder's lock on Windows: a hidden file in the folder, opened with no sharing and deleted on close; see
// folder_lock.h.
#include "platform/folder_lock.h"

#include <windows.h>

#include "platform/object_security_win32.h"

PlatFolderLock::~PlatFolderLock() { release(); }

void PlatFolderLock::release() {
  if (handle_) CloseHandle(static_cast<HANDLE>(handle_));  // the last handle: the file goes
  handle_ = nullptr;
}

PlatFolderLock::Result PlatFolderLock::take(const std::string& folder, bool wait) {
  release();
  error_.clear();
  std::string path = folder;
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  path += kPlatFolderLockFile;
  const std::wstring wide = plat_wide(path.c_str());
  for (;;) {
    // Not inheritable (no security attributes), so a child process never holds it.
    HANDLE h = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      handle_ = h;
      return Result::kTaken;
    }
    const DWORD error = GetLastError();
    // Held by another run, or its file about to go with that run's last handle (refused access while it exists; a
    // folder that takes no new file is refused access with no file there).
    const bool busy = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                      (error == ERROR_ACCESS_DENIED && GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES);
    if (!busy) {
      error_ = plat_error_text(error);
      return Result::kFailed;
    }
    if (!wait) return Result::kBusy;
    Sleep(100);
  }
}
