// The process's unhandled-exception filter, and abort() handed to it as well.
#include "platform/crash_hook.h"

#include <windows.h>

#include <csignal>
#include <cstdlib>

namespace {

plat_exception_filter g_filter = nullptr;
volatile LONG g_in_filter = 0;

// Hands the exception to the filter once; a fault inside the filter goes on to the system.
LONG call_filter(unsigned code) {
  if (!g_filter || InterlockedExchange(&g_in_filter, 1) != 0) return EXCEPTION_CONTINUE_SEARCH;
  plat_exception_record_s record{code};
  plat_exception_pointers_s pointers{&record};
  return g_filter(&pointers) ? EXCEPTION_EXECUTE_HANDLER : EXCEPTION_CONTINUE_SEARCH;
}

LONG WINAPI on_unhandled_exception(EXCEPTION_POINTERS* info) {
  const unsigned code = info && info->ExceptionRecord ? info->ExceptionRecord->ExceptionCode : 0;
  return call_filter(code);
}

void on_abort(int) {
  call_filter(PLAT_EXCEPTION_ABORT);
  // The runtime's own end of an abort, without its message box.
  TerminateProcess(GetCurrentProcess(), 3);
}

struct ThreadCall {
  int (*fn)(void*);
  void* arg;
};

DWORD WINAPI thread_main(void* p) {
  ThreadCall* call = static_cast<ThreadCall*>(p);
  return static_cast<DWORD>(call->fn(call->arg));
}

}  // namespace

int plat_set_unhandled_exception_filter(plat_exception_filter filter) {
  g_filter = filter;
  SetUnhandledExceptionFilter(on_unhandled_exception);
  // No error dialog stops an unattended process: the filter has said what happens.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  return std::signal(SIGABRT, on_abort) == SIG_ERR ? -1 : 0;
}

bool plat_run_in_helper_thread(int (*fn)(void*), void* arg) {
  if (!fn) return false;
  ThreadCall call{fn, arg};
  HANDLE thread = CreateThread(nullptr, 0, thread_main, &call, 0, nullptr);
  if (!thread) return false;
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  return true;
}

unsigned long plat_current_process_id() { return GetCurrentProcessId(); }

unsigned long plat_current_thread_id() { return GetCurrentThreadId(); }
