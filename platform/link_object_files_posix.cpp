// Files behind the link objects and their owners (see the header).
#include "platform/link_object_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

// Turns a link object's system name into the path of its file and judges by that file's owner
// whether this user may use the object. plat_link_object_is_own joins the two steps and reports a
// refusal through errno.
std::string plat_link_object_file(const char* system_name, plat_link_object_kind kind) {
  std::string name = system_name ? system_name : "";
  if (!name.empty() && name[0] == '/') name.erase(0, 1);
  return std::string("/dev/shm/") + (kind == PLAT_LINK_EVENT ? "sem." : "") + name;
}

plat_owner plat_file_owner(const std::string& file) {
  struct stat st;
  // Failures other than a missing file count as another owner, so an unreadable path never passes
  // for a free name.
  if (lstat(file.c_str(), &st) != 0) return errno == ENOENT ? PLAT_OWNER_NONE : PLAT_OWNER_OTHER;
  return S_ISREG(st.st_mode) && st.st_uid == geteuid() ? PLAT_OWNER_THIS_USER : PLAT_OWNER_OTHER;
}

// The path is written to *file even when the result is false.
bool plat_link_object_is_own(const char* system_name, plat_link_object_kind kind, std::string* file) {
  *file = plat_link_object_file(system_name, kind);
  switch (plat_file_owner(*file)) {
    case PLAT_OWNER_THIS_USER:
      return true;
    case PLAT_OWNER_NONE:
      errno = ENOENT;
      return false;
    default:
      errno = EPERM;
      return false;
  }
}
