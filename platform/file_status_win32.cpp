// File status and simple changes through the Windows C runtime and the file
// calls; see file_status.h.
#include "platform/file_status.h"

#include <direct.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/file_paths.h"
#include "platform/object_security_win32.h"

// Serves status queries and file changes partly through the C runtime, which sets errno itself,
// and partly through Win32 calls, whose last error the helper result turns into errno. Given paths
// pass through plat_system_path first.
int plat_stat(const char* path, plat_stat_s* st) {
  if (!path || !st) {
    errno = EINVAL;
    return -1;
  }
  std::string sys = plat_system_path(path);
  // The runtime refuses a folder named with a trailing separator, except a drive's root.
  const bool trailing = sys.size() > 1 && sys.back() == '\\';
  if (trailing && !(sys.size() == 3 && sys[1] == ':')) sys.pop_back();
  struct _stat64 s;
  if (sys.empty() || _stat64(sys.c_str(), &s) != 0) return -1;
  if (trailing && !(s.st_mode & _S_IFDIR)) {
    errno = ENOENT;
    return -1;
  }
  unsigned mode = 0;
  if (s.st_mode & _S_IFDIR) mode |= PLAT_S_IFDIR;
  else if (s.st_mode & _S_IFREG) mode |= PLAT_S_IFREG;
  if (s.st_mode & _S_IREAD) mode |= PLAT_S_IREAD;
  if (s.st_mode & _S_IWRITE) mode |= PLAT_S_IWRITE;
  st->mode = mode;
  st->size = static_cast<int64_t>(s.st_size);
  st->mtime = static_cast<int64_t>(s.st_mtime);
  return 0;
}

namespace {

// The C runtime's answer for a file call: 0, or -1 with errno from the system's error.
int result(BOOL ok) {
  if (ok) return 0;
  // The path strings built at the call sites live until this function returns, so freeing them
  // cannot disturb the last error before it is read.
  errno = plat_errno_of(GetLastError());
  return -1;
}

}  // namespace

int plat_mkdir(const char* path) {
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  return _mkdir(plat_system_path(path).c_str());
}

int plat_rmdir(const char* path) {
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  return _rmdir(plat_system_path(path).c_str());
}

int plat_remove(const char* path) {
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  return result(DeleteFileA(plat_system_path(path).c_str()));
}

int plat_rename(const char* from, const char* to) {
  if (!from || !to) {
    errno = EINVAL;
    return -1;
  }
  // Without flags MoveFileExA refuses an existing target, and also a file's move to another
  // volume.
  return result(MoveFileExA(plat_system_path(from).c_str(), plat_system_path(to).c_str(), 0));
}

int plat_rename_replace(const char* from, const char* to) {
  if (!from || !to) {
    errno = EINVAL;
    return -1;
  }
  // Write-through holds the return back until the move is on disk. The flag that allows copying is
  // absent, so a move to another volume fails.
  return result(MoveFileExA(plat_system_path(from).c_str(), plat_system_path(to).c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
}

char* plat_getcwd(char* buf, int size) {
  if (!buf || size <= 0) return nullptr;
  return _getcwd(buf, size);
}

int plat_chdir(const char* path) {
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  return _chdir(plat_system_path(path).c_str());
}

bool plat_is_link(const char* path) {
  if (!path) return false;
  std::string sys = plat_system_path(path);
  while (sys.size() > 1 && sys.back() == '\\') sys.pop_back();
  const DWORD attributes = GetFileAttributesA(sys.c_str());
  // The failure value has all its bits set, so without the first test a missing path would pass as
  // a link.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}
