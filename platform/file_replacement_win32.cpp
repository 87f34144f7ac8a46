// Replacing a file through a temporary file beside it, on Windows; see
// file_replacement.h. The temporary file is made with CREATE_NEW, flushed with
// FlushFileBuffers and moved over the target with MoveFileEx
// (MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH). A read-only target is
// refused; a link's final target is the file replaced.
#include "platform/file_replacement.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>

#include "platform/exit_cleanup.h"
#include "platform/object_security_win32.h"

namespace {

std::string reason_of(DWORD error) {
  char text[256] = {};
  const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                 sizeof text, nullptr);
  std::string s(text, n);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == '.' || s.back() == ' ')) s.pop_back();
  return s.empty() ? "error " + std::to_string(error) : s;
}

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

}  // namespace

PlatFileReplacement::PlatFileReplacement(const std::string& path) : target_(path) {
  if (path.empty()) {
    error_ = "no file named";
    return;
  }
  const DWORD attributes = GetFileAttributesA(path.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (!exists) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
      error_ = reason_of(error);
      return;
    }
  }
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    error_ = "it is a folder";
    return;
  }
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) {
    error_ = reason_of(ERROR_ACCESS_DENIED);
    return;
  }
  if (exists && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) target_ = final_path(path);
  if (exists) {
    // A device (NUL, CON) is no file to replace: written directly.
    HANDLE h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      const bool device = GetFileType(h) != FILE_TYPE_DISK;
      CloseHandle(h);
      if (device) return;
    }
  }
  const size_t slash = target_.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? "." : target_.substr(0, slash == 0 ? 1 : slash);
  const std::string name = target_.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, 200);
  static unsigned counter = 0;
  PlatCleanupSignalsBlocked blocked;
  while (fd_ < 0) {
    temp_ = folder + "\\." + name + ".new-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
    HANDLE h = CreateFileW(plat_wide(temp_.c_str()).c_str(), GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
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

PlatFileReplacement::~PlatFileReplacement() { discard(); }

void PlatFileReplacement::discard() {
  if (fd_ >= 0) _close(fd_);
  fd_ = -1;
  if (temp_.empty()) return;
  DeleteFileW(plat_wide(temp_.c_str()).c_str());
  plat_cleanup_forget(temp_.c_str());
  temp_.clear();
}

bool PlatFileReplacement::write(const std::function<void(std::ostream&)>& write) {
  if (!ready()) return false;
  if (used_) {
    error_ = "written once already";
    return false;
  }
  used_ = true;
  error_ = write_file(temp_.empty() ? target_ : temp_, write);
  if (error_.empty() && !temp_.empty()) {
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd_));
    if (!FlushFileBuffers(h)) error_ = reason_of(GetLastError());
    _close(fd_);
    fd_ = -1;
    if (error_.empty() && !MoveFileExW(plat_wide(temp_.c_str()).c_str(), plat_wide(target_.c_str()).c_str(),
                                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      error_ = reason_of(GetLastError());
  }
  if (!error_.empty()) {
    discard();
    return false;
  }
  if (fd_ >= 0) _close(fd_);
  fd_ = -1;
  plat_cleanup_forget(temp_.c_str());
  temp_.clear();
  return true;
}
