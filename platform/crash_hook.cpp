// The Windows-style exception codes of the fatal signals, on every system; see crash_hook.h.
#include "platform/crash_hook.h"

#include <csignal>

unsigned plat_exception_code_for_signal(int sig) {
  switch (sig) {
    case SIGSEGV:
#ifdef SIGBUS
    case SIGBUS:
#endif
      return PLAT_EXCEPTION_ACCESS_VIOLATION;
    case SIGFPE:
      return PLAT_EXCEPTION_INT_DIVIDE_BY_ZERO;
    case SIGILL:
      return PLAT_EXCEPTION_ILLEGAL_INSTRUCTION;
    case SIGABRT:
      return PLAT_EXCEPTION_ABORT;
    default:
      return 0;
  }
}
