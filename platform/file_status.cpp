// What the file-status calls share on every system; see file_status.h.
#include "platform/file_status.h"

#include <cerrno>

int plat_access(const char* path, int mode) {
  plat_stat_s st;
  if (plat_stat(path, &st) != 0) return -1;
  if ((mode & 2) && !(st.mode & PLAT_S_IWRITE)) {
    errno = EACCES;
    return -1;
  }
  if ((mode & 4) && !(st.mode & PLAT_S_IREAD)) {
    errno = EACCES;
    return -1;
  }
  return 0;
}
