// The run marker on Windows: the marker file opened with no sharing; see run_marker.h.
#include "platform/run_marker.h"

#include <windows.h>

#include <cerrno>

#include "platform/object_security_win32.h"

PlatRunMarker::~PlatRunMarker() {
  remove();
}

bool PlatRunMarker::make(const std::string& path) {
  remove();
  // Made and held in one call (no sharing); not inheritable, so a child process never holds it.
  HANDLE h = CreateFileW(plat_wide(path.c_str()).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    errno = GetLastError() == ERROR_FILE_EXISTS ? EEXIST : EACCES;
    return false;
  }
  handle_ = h;
  path_ = path;
  return true;
}

void PlatRunMarker::remove() {
  if (!handle_) return;
  // Marked for deletion through the held handle: it goes when the handle closes, and no one can open it before.
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  SetFileInformationByHandle(static_cast<HANDLE>(handle_), FileDispositionInfo, &disposition, sizeof disposition);
  CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
  path_.clear();
}

PlatRunMarker::State PlatRunMarker::take_abandoned(const std::string& path, void** held) {
  // Deleted on close: the one process that opens it goes on to remove what it marks, and the marker with it.
  HANDLE h = CreateFileW(plat_wide(path.c_str()).c_str(), GENERIC_READ | DELETE, 0, nullptr, OPEN_EXISTING,
                         FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    const bool held_elsewhere =
        error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
    return held_elsewhere ? State::kHeld : State::kNone;
  }
  *held = h;
  return State::kAbandoned;
}

void PlatRunMarker::remove_taken(const std::string&, void* held) {
  CloseHandle(static_cast<HANDLE>(held));
}
