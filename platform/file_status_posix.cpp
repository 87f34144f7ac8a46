// File status and simple changes with the C runtime's Windows meanings; see file_status.h.
#include "platform/file_status.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/file_paths.h"

// Answers status queries and makes file and folder changes by turning each given path into a
// system path and calling the matching POSIX function. A null path is refused with EINVAL before
// any system call, except that plat_getcwd and plat_is_link answer bad arguments with null and
// false and leave errno alone.
int plat_stat(const char* path, plat_stat_s* st) {
  if (!path || !st) {
    errno = EINVAL;
    return -1;
  }
  std::string sys = plat_system_path(path);
  // A trailing separator names a folder only (as on Windows, "file\" has no status).
  struct stat s;
  if (sys.empty() || stat(sys.c_str(), &s) != 0) return -1;
  // Starts from zero, so a device or socket ends up with neither type bit.
  unsigned mode = 0;
  if (S_ISDIR(s.st_mode)) mode |= PLAT_S_IFDIR;
  else if (S_ISREG(s.st_mode)) mode |= PLAT_S_IFREG;
  // Only the owner's bits count: a regular file of mode 0444 gives 0x8000 + 0x100 = 0x8100,
  // readable but not writable.
  if (s.st_mode & S_IRUSR) mode |= PLAT_S_IREAD;
  if (s.st_mode & S_IWUSR) mode |= PLAT_S_IWRITE;
  st->mode = mode;
  st->size = static_cast<int64_t>(s.st_size);
  st->mtime = static_cast<int64_t>(s.st_mtime);
  return 0;
}

int plat_mkdir(const char* path) {
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  return mkdir(plat_system_path(path).c_str(), 0777) == 0 ? 0 : -1;
}

int plat_rmdir(const char* path) {
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  return rmdir(plat_system_path(path).c_str()) == 0 ? 0 : -1;
}

int plat_remove(const char* path) {
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  // The C runtime's remove deletes files only.
  std::string sys = plat_system_path(path);
  return unlink(sys.c_str()) == 0 ? 0 : -1;
}

int plat_rename(const char* from, const char* to) {
  if (!from || !to) {
    errno = EINVAL;
    return -1;
  }
  std::string f = plat_system_path(from);
  std::string t = plat_system_path(to);
  struct stat s;
  // POSIX rename would replace the target, so an existing one is refused first. lstat counts a
  // dangling link as existing too. Equal paths pass, since renaming a file to itself changes
  // nothing.
  if (lstat(t.c_str(), &s) == 0 && f != t) {
    errno = EEXIST;
    return -1;
  }
  return rename(f.c_str(), t.c_str()) == 0 ? 0 : -1;
}

int plat_rename_replace(const char* from, const char* to) {
  if (!from || !to) {
    errno = EINVAL;
    return -1;
  }
  // POSIX rename replaces an existing file atomically.
  return rename(plat_system_path(from).c_str(), plat_system_path(to).c_str()) == 0 ? 0 : -1;
}

char* plat_getcwd(char* buf, int size) {
  if (!buf || size <= 0) return nullptr;
  if (!getcwd(buf, static_cast<size_t>(size))) return nullptr;
  for (char* p = buf; *p; ++p) if (*p == '/') *p = '\\';
  return buf;
}

int plat_chdir(const char* path) {
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  return chdir(plat_system_path(path).c_str()) == 0 ? 0 : -1;
}

bool plat_is_link(const char* path) {
  if (!path) return false;
  // With a trailing slash lstat would follow the link and describe its target, so slashes are cut
  // first; a lone / stays.
  std::string sys = plat_system_path(path);
  while (sys.size() > 1 && sys.back() == '/') sys.pop_back();
  struct stat s;
  return lstat(sys.c_str(), &s) == 0 && S_ISLNK(s.st_mode);
}
