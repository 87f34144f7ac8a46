// POSIX shared-memory objects behind the file-mapping calls.
#include "platform/shared_memory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>

#include "platform/exit_cleanup.h"
#include "platform/link_object_files.h"
#include "platform/link_object_name.h"

struct plat_mapping_s {
  int fd;
  std::size_t size;
  void* view;
};

// Takes over fd and closes it on failure; on success plat_close_file_mapping closes it.
static plat_mapping_s* make_mapping(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || st.st_size <= 0) {
    close(fd);
    return nullptr;
  }
  plat_mapping_s* m = new (std::nothrow) plat_mapping_s{fd, static_cast<std::size_t>(st.st_size), nullptr};
  if (!m) close(fd);
  return m;
}

plat_mapping_s* plat_create_file_mapping(const char* name, std::size_t size) {
  char sys_name[PLAT_MAX_OBJECT_NAME + 1];
  plat_link_object_name(name, sys_name);
  // Stands from before shm_open until the return, so making the object and registering its file
  // for cleanup both fall within its scope.
  PlatCleanupSignalsBlocked blocked;
  // O_EXCL fails on a name already taken, so the ftruncate and shm_unlink below only ever touch an
  // object made by this call.
  int fd = shm_open(sys_name, O_RDWR | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return nullptr;
  std::string file = plat_link_object_file(sys_name, PLAT_LINK_BLOCK);
  plat_cleanup_add(file.c_str());
  if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
    close(fd);
    shm_unlink(sys_name);
    plat_cleanup_forget(file.c_str());
    return nullptr;
  }
  return make_mapping(fd);
}

plat_mapping_s* plat_open_file_mapping(const char* name) {
  char sys_name[PLAT_MAX_OBJECT_NAME + 1];
  plat_link_object_name(name, sys_name);
  int fd = shm_open(sys_name, O_RDWR, 0);
  if (fd < 0) return nullptr;
  struct stat st;
  // Judged on the open descriptor rather than the name, so the object checked is the one mapped.
  // The owner test matters because a process with enough rights, such as root, can open another
  // user's object despite mode 0600.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
    close(fd);
    errno = EPERM;
    return nullptr;
  }
  return make_mapping(fd);
}

void* plat_map_view_of_file(plat_mapping_s* m) {
  if (!m) return nullptr;
  if (m->view) return m->view;
  // MAP_SHARED makes writes visible to the other side; a private mapping would keep them here.
  void* p = mmap(nullptr, m->size, PROT_READ | PROT_WRITE, MAP_SHARED, m->fd, 0);
  if (p == MAP_FAILED) return nullptr;
  m->view = p;
  return p;
}

std::size_t plat_file_mapping_size(const plat_mapping_s* m) { return m ? m->size : 0; }

void plat_close_file_mapping(plat_mapping_s* m) {
  if (!m) return;
  if (m->view) munmap(m->view, m->size);
  close(m->fd);
  delete m;
}

int plat_remove_file_mapping(const char* name) {
  char sys_name[PLAT_MAX_OBJECT_NAME + 1];
  plat_link_object_name(name, sys_name);
  std::string file;
  if (!plat_link_object_is_own(sys_name, PLAT_LINK_BLOCK, &file)) return -1;
  // Dropped before the name is freed, so no cleanup entry is left for a name another process may
  // then reuse.
  plat_cleanup_forget(file.c_str());
  return shm_unlink(sys_name) == 0 ? 0 : -1;
}
