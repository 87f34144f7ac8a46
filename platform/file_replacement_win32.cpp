// Replacing a file through a temporary file beside it, on Windows; see file_replacement.h. The temporary file is
// made with CREATE_NEW (a name taken by anything, a reparse point included, is passed over), flushed with
// FlushFileBuffers and moved over the target with MoveFileExW (MOVEFILE_REPLACE_EXISTING |
// MOVEFILE_WRITE_THROUGH), which replaces a reparse point itself. A read-only target is refused; for a target named
// by the user a link's final path is the file replaced.
#include "platform/file_replacement.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <climits>

#include "platform/exit_cleanup.h"
#include "platform/file_paths.h"
#include "platform/object_security_win32.h"

namespace {

std::string reason_of(DWORD error) { return plat_error_text(error); }

// The path a link at path leads to; path itself when it is no link or cannot be followed.
std::string final_path(const std::string& path) {
  HANDLE h = CreateFileW(plat_wide(path.c_str()).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return path;
  char buf[MAX_PATH * 4];
  const DWORD n = GetFinalPathNameByHandleA(h, buf, sizeof buf, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  CloseHandle(h);
  if (n == 0 || n >= sizeof buf) return path;
  std::string out(buf, n);
  if (out.compare(0, 8, "\\\\?\\UNC\\") == 0) return "\\\\" + out.substr(8);
  if (out.compare(0, 4, "\\\\?\\") == 0) return out.substr(4);
  return out;
}

// Whether the existing path is a device or a pipe (NUL, CON, \\.\pipe\...) rather than a file on a disk.
bool is_device(const std::string& path) {
  HANDLE h = CreateFileW(plat_wide(path.c_str()).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool device = GetFileType(h) != FILE_TYPE_DISK;
  CloseHandle(h);
  return device;
}

}  // namespace

PlatFileReplacement::PlatFileReplacement(const std::string& path, Named named)
    : target_(named == Named::kByProcess ? plat_system_path(path.c_str()) : path) {
  if (path.empty()) {
    error_ = "no file named";
    return;
  }
  const bool by_user = named == Named::kByUser;
  DWORD attributes = GetFileAttributesW(plat_wide(target_.c_str()).c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (!exists) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
      error_ = reason_of(error);
      return;
    }
  }
  // The process looks at the name itself: a reparse point there is what gets replaced. The user's link is followed.
  const bool link = exists && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
  if (by_user && link) {
    target_ = final_path(target_);
    const DWORD followed = GetFileAttributesW(plat_wide(target_.c_str()).c_str());
    if (followed != INVALID_FILE_ATTRIBUTES) attributes = followed;
  }
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) && (by_user || !link)) {
    error_ = "it is a folder";
    return;
  }
  if (exists && (by_user || !link) && (attributes & FILE_ATTRIBUTE_READONLY)) {
    error_ = reason_of(ERROR_ACCESS_DENIED);
    return;
  }
  if (by_user && exists && is_device(target_)) {
    error_ = kNotAPlainFile;  // a pipe or a device (NUL, CON): never written
    return;
  }
  const size_t slash = target_.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? "." : target_.substr(0, slash == 0 ? 1 : slash);
  const std::string name = target_.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, 200);
  static unsigned counter = 0;
  // Made and put on the cleanup list as one step.
  PlatCleanupSignalsBlocked blocked;
  while (fd_ < 0) {
    temp_ = folder + "\\." + name + ".new-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
    HANDLE h = CreateFileW(plat_wide(temp_.c_str()).c_str(), GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      error_ = "cannot make a file in " + folder + ": " + reason_of(error);
      temp_.clear();
      return;
    }
    fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
    if (fd_ < 0) {
      CloseHandle(h);
      DeleteFileW(plat_wide(temp_.c_str()).c_str());
      error_ = "cannot make a file in " + folder;
      temp_.clear();
      return;
    }
  }
  plat_cleanup_add(temp_.c_str());
}

int PlatFileReplacement::duplicate(int fd) { return _dup(fd); }

bool PlatFileReplacement::write_all(int fd, const char* p, size_t n) {
  while (n > 0) {
    const unsigned piece = n > INT_MAX ? static_cast<unsigned>(INT_MAX) : static_cast<unsigned>(n);
    const int w = _write(fd, p, piece);
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

void PlatFileReplacement::close_file(int fd) { _close(fd); }

void PlatFileReplacement::remove_file(const std::string& path) { DeleteFileW(plat_wide(path.c_str()).c_str()); }

// The file is closed before the move: Windows renames no file that is open without delete sharing elsewhere.
std::string PlatFileReplacement::put_in_place() {
  const bool flushed = FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(fd_)));
  const DWORD flush_error = GetLastError();
  _close(fd_);
  fd_ = -1;
  if (!flushed) return reason_of(flush_error);
  if (!MoveFileExW(plat_wide(temp_.c_str()).c_str(), plat_wide(target_.c_str()).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return reason_of(GetLastError());
  return std::string();
}
