// The list of paths removed when the process ends (see the header). The
// signal handler only reads the list and calls async-signal-safe functions;
// the list is changed only while those signals are blocked.
#include "platform/exit_cleanup.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Entry {
  std::string path;
  pid_t pid;  // the process that added it
  bool identified;
  dev_t device;
  ino_t inode;
};

const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Never freed: it must outlive every other static, for the exit handler.
std::vector<Entry>* entries = nullptr;

void remove_entries() {
  if (!entries) return;
  pid_t self = getpid();
  for (auto it = entries->rbegin(); it != entries->rend(); ++it) {
    if (it->pid != self) continue;
    struct stat st;
    if (lstat(it->path.c_str(), &st) != 0) continue;
    if (it->identified && (st.st_dev != it->device || st.st_ino != it->inode)) continue;
    if (S_ISDIR(st.st_mode))
      rmdir(it->path.c_str());
    else
      unlink(it->path.c_str());
  }
}

void remove_at_exit() {
  PlatCleanupSignalsBlocked blocked;
  remove_entries();
  entries->clear();
}

void on_termination_signal(int signal) {
  int saved_errno = errno;
  remove_entries();
  errno = saved_errno;
  // The handler was reset to the default on entry: the signal, pending until
  // this returns, ends the process as it would have.
  raise(signal);
}

void forget_locked(const std::string& path) {
  for (auto it = entries->begin(); it != entries->end();)
    it = it->path == path && it->pid == getpid() ? entries->erase(it) : it + 1;
}

}  // namespace

static_assert(sizeof(sigset_t) <= sizeof(PlatCleanupSignalsBlocked) && alignof(sigset_t) <= 8,
              "the saved mask fits its room");

PlatCleanupSignalsBlocked::PlatCleanupSignalsBlocked() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kSignals) sigaddset(&set, s);
  pthread_sigmask(SIG_BLOCK, &set, reinterpret_cast<sigset_t*>(saved_));
}

PlatCleanupSignalsBlocked::~PlatCleanupSignalsBlocked() {
  pthread_sigmask(SIG_SETMASK, reinterpret_cast<sigset_t*>(saved_), nullptr);
}

void plat_cleanup_add(const char* path) {
  if (!path || !*path) return;
  PlatCleanupSignalsBlocked blocked;
  if (!entries) {
    entries = new std::vector<Entry>();
    std::atexit(remove_at_exit);
  }
  forget_locked(path);
  Entry e{path, getpid(), false, 0, 0};
  struct stat st;
  if (lstat(path, &st) == 0) {
    e.identified = true;
    e.device = st.st_dev;
    e.inode = st.st_ino;
  }
  entries->push_back(std::move(e));
}

void plat_cleanup_forget(const char* path) {
  if (!path || !entries) return;
  PlatCleanupSignalsBlocked blocked;
  forget_locked(path);
}

void plat_cleanup_on_termination_signals() {
  for (int s : kSignals) {
    struct sigaction old;
    if (sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    struct sigaction sa {};
    sa.sa_handler = on_termination_signal;
    sigemptyset(&sa.sa_mask);
    for (int other : kSignals) sigaddset(&sa.sa_mask, other);
    sa.sa_flags = SA_RESETHAND;
    sigaction(s, &sa, nullptr);
  }
}
