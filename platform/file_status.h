// File status, access tests and the small file-system changes, with the C
// runtime's Windows meanings: mode bits 0x4000 directory, 0x8000 regular file,
// 0x100 readable, 0x80 writable (the owner's write permission stands for the
// read-only attribute); rename does not replace an existing target.
#pragma once

#include <cstdint>

enum : unsigned {
  PLAT_S_IFDIR = 0x4000,
  PLAT_S_IFREG = 0x8000,
  PLAT_S_IREAD = 0x100,
  PLAT_S_IWRITE = 0x80,
};

struct plat_stat_s {
  unsigned mode;   // PLAT_S_* bits
  int64_t size;    // bytes
  int64_t mtime;   // last write, seconds since 1970-01-01 UTC
};

// 0 and *st filled, or -1 (errno set) when the path has no status.
int plat_stat(const char* path, plat_stat_s* st);

// _access: mode 0 existence, 2 write, 4 read, 6 both. 0 when granted, else -1.
int plat_access(const char* path, int mode);

// _mkdir, _rmdir, remove, rename: 0 on success, -1 with errno set.
int plat_mkdir(const char* path);
int plat_rmdir(const char* path);
int plat_remove(const char* path);
int plat_rename(const char* from, const char* to);
// Renames a file over another in one step (MoveFileEx with
// MOVEFILE_REPLACE_EXISTING): the target holds its old content or the new,
// never neither. 0 on success, -1 with errno set (both files then stay).
int plat_rename_replace(const char* from, const char* to);

// Current folder (_getcwd) in Windows form; null when it does not fit.
char* plat_getcwd(char* buf, int size);
// Makes the path the current folder (_chdir): 0 on success, -1 with errno set.
int plat_chdir(const char* path);

// True when the path itself is a symbolic link (a reparse point on Windows);
// removing such a path must not reach what it points to.
bool plat_is_link(const char* path);
