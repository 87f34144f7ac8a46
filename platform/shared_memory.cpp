// POSIX shared-memory objects behind the file-mapping calls.
#include "platform/shared_memory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>

#include "platform/link_object_name.h"

struct plat_mapping_s {
  int fd;
  std::size_t size;
  void* view;
};

// Owns fd from here on: each failure closes it, so callers must not. The size is read back with
// fstat, which gives creator and opener the object's real length, and an empty object is refused
// because mmap cannot map zero bytes.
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
  int fd = shm_open(sys_name, O_RDWR | O_CREAT, 0600);
  if (fd < 0) return nullptr;
  // A newly made object has length 0, which make_mapping would refuse, so it gets its size first.
  if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
    close(fd);
    return nullptr;
  }
  return make_mapping(fd);
}

plat_mapping_s* plat_open_file_mapping(const char* name) {
  char sys_name[PLAT_MAX_OBJECT_NAME + 1];
  plat_link_object_name(name, sys_name);
  int fd = shm_open(sys_name, O_RDWR, 0);
  if (fd < 0) return nullptr;
  return make_mapping(fd);
}

void* plat_map_view_of_file(plat_mapping_s* m) {
  if (!m) return nullptr;
  // A repeated call returns the same view, so the single munmap in plat_close_file_mapping is
  // enough.
  if (m->view) return m->view;
  void* p = mmap(nullptr, m->size, PROT_READ | PROT_WRITE, MAP_SHARED, m->fd, 0);
  if (p == MAP_FAILED) return nullptr;
  m->view = p;
  return p;
}

std::size_t plat_file_mapping_size(const plat_mapping_s* m) { return m ? m->size : 0; }

// Ends only this process's use of the block; its name stays until plat_remove_file_mapping unlinks
// it.
void plat_close_file_mapping(plat_mapping_s* m) {
  if (!m) return;
  if (m->view) munmap(m->view, m->size);
  close(m->fd);
  delete m;
}

int plat_remove_file_mapping(const char* name) {
  char sys_name[PLAT_MAX_OBJECT_NAME + 1];
  plat_link_object_name(name, sys_name);
  return shm_unlink(sys_name) == 0 ? 0 : -1;
}
