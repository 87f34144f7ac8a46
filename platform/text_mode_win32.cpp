// The Windows C runtime's own text mode behind plat_fopen; see text_mode.h.
#include "platform/text_mode.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/file_paths.h"
#include "platform/object_security_win32.h"

namespace {

// A mode of fopen's (the runtime would end the process on another): the mode for the runtime without 'x', with
// 't' added unless binary, and whether it asked for exclusive creation; false, with errno EINVAL, otherwise.
bool parse_mode(const char* mode, std::string* runtime_mode, bool* exclusive) {
  *exclusive = false;
  bool known = mode && mode[0] && std::strchr("rwa", mode[0]) != nullptr;
  bool binary = false;
  runtime_mode->assign(known ? 1 : 0, known ? mode[0] : 0);
  for (const char* p = known ? mode + 1 : ""; known && *p; ++p) {
    known = std::strchr("+bt", *p) != nullptr || (*p == 'x' && mode[0] == 'w');
    binary = binary || *p == 'b';
    if (*p == 'x')
      *exclusive = true;
    else
      *runtime_mode += *p;
  }
  if (!known) {
    errno = EINVAL;
    return false;
  }
  if (!binary && runtime_mode->find('t') == std::string::npos) *runtime_mode += 't';
  return true;
}

// A path and mode to open: the system's form of the path and the parsed mode; false, with errno EINVAL, for
// no path or a mode the runtime does not know.
bool parse_open(const char* path, const char* mode, std::string* sys, std::string* runtime_mode, bool* exclusive) {
  if (!path) {
    errno = EINVAL;
    return false;
  }
  if (!parse_mode(mode, runtime_mode, exclusive)) return false;
  *sys = plat_system_path(path);
  return true;
}

// A stream over the handle (taken over: closed with the stream, or here when no stream comes of it).
FILE* stream_over(HANDLE h, const std::string& runtime_mode) {
  int flags = runtime_mode.find('b') != std::string::npos ? _O_BINARY : _O_TEXT;
  if (runtime_mode[0] == 'a') flags |= _O_APPEND;
  if (runtime_mode[0] == 'r' && runtime_mode.find('+') == std::string::npos) flags |= _O_RDONLY;
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), flags);
  if (fd < 0) {
    CloseHandle(h);
    return nullptr;
  }
  return plat_fdopen(fd, runtime_mode.c_str());
}

// The handle of the path opened as the mode asks; no_link opens a reparse point itself (to refuse it).
HANDLE open_handle(const std::string& path, char kind, bool plus, bool exclusive, bool no_link) {
  DWORD access = kind == 'r' ? GENERIC_READ : GENERIC_WRITE;
  if (plus) access = GENERIC_READ | GENERIC_WRITE;
  const DWORD disposition = exclusive ? CREATE_NEW : kind == 'r' ? OPEN_EXISTING : OPEN_ALWAYS;
  HANDLE h = CreateFileW(plat_wide(path.c_str()).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL | (no_link ? FILE_FLAG_OPEN_REPARSE_POINT : 0), nullptr);
  if (h == INVALID_HANDLE_VALUE) errno = plat_errno_of(GetLastError());
  return h;
}

}  // namespace

FILE* plat_fopen(const char* path, const char* mode) {
  std::string sys, m;
  bool exclusive;
  if (!parse_open(path, mode, &sys, &m, &exclusive)) return nullptr;
  if (!exclusive) return std::fopen(sys.c_str(), m.c_str());
  // The old runtime knows no 'x': a new file made here, or nothing.
  HANDLE h = open_handle(sys, 'w', m.find('+') != std::string::npos, true, true);
  return h == INVALID_HANDLE_VALUE ? nullptr : stream_over(h, m);
}

FILE* plat_fopen_no_link(const char* path, const char* mode) {
  std::string sys, m;
  bool exclusive;
  if (!parse_open(path, mode, &sys, &m, &exclusive)) return nullptr;
  const DWORD attributes = GetFileAttributesW(plat_wide(sys.c_str()).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    errno = ELOOP;
    return nullptr;
  }
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    errno = EISDIR;
    return nullptr;
  }
  HANDLE h = open_handle(sys, m[0], m.find('+') != std::string::npos, exclusive, true);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  BY_HANDLE_FILE_INFORMATION info;
  const bool disk = GetFileType(h) == FILE_TYPE_DISK;
  if (!disk || !GetFileInformationByHandle(h, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    CloseHandle(h);
    errno = disk ? ELOOP : EINVAL;
    return nullptr;
  }
  // A file of several names (a hard link planted at this one) would be written through to the other.
  if (info.nNumberOfLinks > 1) {
    CloseHandle(h);
    errno = EMLINK;
    return nullptr;
  }
  // "w" truncates what opened (OPEN_ALWAYS keeps it, so a link is never replaced by the opening).
  if (m[0] == 'w' && !SetEndOfFile(h)) {
    errno = plat_errno_of(GetLastError());
    CloseHandle(h);
    return nullptr;
  }
  return stream_over(h, m);
}

FILE* plat_fopen_regular(const char* path, const char* mode) {
  std::string sys, m;
  bool exclusive;
  if (!parse_open(path, mode, &sys, &m, &exclusive)) return nullptr;
  const DWORD attributes = GetFileAttributesW(plat_wide(sys.c_str()).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    errno = EISDIR;
    return nullptr;
  }
  HANDLE h = open_handle(sys, m[0], m.find('+') != std::string::npos, exclusive, false);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    errno = EINVAL;
    return nullptr;
  }
  return stream_over(h, m);
}

FILE* plat_fdopen(int fd, const char* mode) {
  std::string m;
  bool exclusive;
  if (fd >= 0 && parse_mode(mode, &m, &exclusive)) {
    _setmode(fd, m.find('b') != std::string::npos ? _O_BINARY : _O_TEXT);
    FILE* f = _fdopen(fd, m.c_str());
    if (!f) _close(fd);
    return f;
  }
  if (fd >= 0) _close(fd);
  errno = EINVAL;
  return nullptr;
}
