// POSIX named semaphores behind the auto-reset event calls.
#include "platform/named_event.h"

#include <fcntl.h>
#include <semaphore.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <new>
#include <string>

#include "platform/exit_cleanup.h"
#include "platform/link_object_files.h"
#include "platform/link_object_name.h"

struct plat_event_s {
  sem_t* sem;
};

namespace {

plat_event_s* make_event(sem_t* s) {
  if (s == SEM_FAILED) return nullptr;
  plat_event_s* e = new (std::nothrow) plat_event_s{s};
  if (!e) sem_close(s);
  return e;
}

// Creates the semaphore only when the name is free, and lists it for removal
// at the end of the process.
sem_t* create_new(const char* sys_name) {
  PlatCleanupSignalsBlocked blocked;
  sem_t* s = sem_open(sys_name, O_CREAT | O_EXCL, 0600, 0);
  if (s != SEM_FAILED) plat_cleanup_add(plat_link_object_file(sys_name, PLAT_LINK_EVENT).c_str());
  return s;
}

}  // namespace

plat_event_s* plat_create_event(const char* name) {
  char sys_name[PLAT_MAX_OBJECT_NAME + 1];
  plat_link_object_name(name, sys_name);
  // A name removed between the tries is tried again, a few times.
  for (int attempt = 0; attempt < 3; ++attempt) {
    sem_t* s = create_new(sys_name);
    if (s != SEM_FAILED) return make_event(s);
    if (errno != EEXIST) return nullptr;
    // The file is this user's, and only this user can replace it until it is opened.
    std::string file;
    if (!plat_link_object_is_own(sys_name, PLAT_LINK_EVENT, &file)) {
      if (errno == ENOENT) continue;
      return nullptr;
    }
    s = sem_open(sys_name, 0);
    if (s != SEM_FAILED || errno != ENOENT) return make_event(s);
  }
  return nullptr;
}

plat_event_s* plat_create_new_event(const char* name) {
  char sys_name[PLAT_MAX_OBJECT_NAME + 1];
  plat_link_object_name(name, sys_name);
  return make_event(create_new(sys_name));
}

int plat_set_event(plat_event_s* e) {
  if (!e) return -1;
  int value = 0;
  if (sem_getvalue(e->sem, &value) != 0) return -1;
  if (value > 0) return 0;
  return sem_post(e->sem) == 0 ? 0 : -1;
}

int plat_reset_event(plat_event_s* e) {
  if (!e) return -1;
  while (sem_trywait(e->sem) == 0) {
  }
  return errno == EAGAIN ? 0 : -1;
}

plat_wait_result plat_wait_event(plat_event_s* e, long timeout_ms) {
  if (!e) return PLAT_WAIT_FAILED;
  if (timeout_ms < 0) {
    while (sem_wait(e->sem) != 0) {
      if (errno != EINTR) return PLAT_WAIT_FAILED;
    }
    return PLAT_WAIT_SIGNALLED;
  }
  struct timespec deadline;
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += timeout_ms / 1000;
  deadline.tv_nsec += (timeout_ms % 1000) * 1000000L;
  if (deadline.tv_nsec >= 1000000000L) {
    deadline.tv_sec += 1;
    deadline.tv_nsec -= 1000000000L;
  }
  // A monotonic deadline: a change of the wall clock does not stretch a wait.
  while (sem_clockwait(e->sem, CLOCK_MONOTONIC, &deadline) != 0) {
    if (errno == ETIMEDOUT) return PLAT_WAIT_TIMEOUT;
    if (errno != EINTR) return PLAT_WAIT_FAILED;
  }
  return PLAT_WAIT_SIGNALLED;
}

void plat_close_event(plat_event_s* e) {
  if (!e) return;
  sem_close(e->sem);
  delete e;
}

int plat_remove_event(const char* name) {
  char sys_name[PLAT_MAX_OBJECT_NAME + 1];
  plat_link_object_name(name, sys_name);
  std::string file;
  if (!plat_link_object_is_own(sys_name, PLAT_LINK_EVENT, &file)) return -1;
  plat_cleanup_forget(file.c_str());
  return sem_unlink(sys_name) == 0 ? 0 : -1;
}
