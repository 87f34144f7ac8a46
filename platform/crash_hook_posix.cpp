// Signal handlers that hand fatal signals to the unhandled-exception filter.
#include "platform/crash_hook.h"

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

static plat_exception_filter g_filter = nullptr;
static const int k_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

static volatile sig_atomic_t g_in_filter = 0;

static void on_fatal_signal(int sig) {
  int saved = errno;
  // A fault inside the filter itself goes straight to the default action.
  if (!g_in_filter && g_filter) {
    g_in_filter = 1;
    plat_exception_record_s record{plat_exception_code_for_signal(sig)};
    plat_exception_pointers_s pointers{&record};
    g_filter(&pointers);
  }
  // The filter always ends the process: let the default action do it.
  signal(sig, SIG_DFL);
  errno = saved;
  raise(sig);
}

int plat_set_unhandled_exception_filter(plat_exception_filter filter) {
  g_filter = filter;
  struct sigaction sa {};
  sa.sa_handler = on_fatal_signal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_NODEFER;
  for (int sig : k_signals)
    if (sigaction(sig, &sa, nullptr) != 0) return -1;
  return 0;
}

unsigned long plat_current_process_id() { return static_cast<unsigned long>(getpid()); }

unsigned long plat_current_thread_id() { return static_cast<unsigned long>(syscall(SYS_gettid)); }

bool plat_run_in_helper_thread(int (*fn)(void*), void* arg) {
  if (!fn) return false;
  fn(arg);
  return true;
}
