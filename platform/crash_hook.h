// Unhandled-exception filter in the shape of Windows structured exceptions.
// On Windows it is the process's unhandled-exception filter; abort() reaches it
// too, with the code 0x40000015 that the C runtime's abort ends a process with.
// Elsewhere the filter is installed for SIGSEGV, SIGBUS, SIGFPE, SIGILL and
// SIGABRT and receives a Windows-style exception code; after it returns the
// default action is restored and the signal raised again, so the process
// still ends.
#pragma once

constexpr unsigned PLAT_EXCEPTION_ACCESS_VIOLATION = 0xC0000005u;
constexpr unsigned PLAT_EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094u;
constexpr unsigned PLAT_EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001Du;
constexpr unsigned PLAT_EXCEPTION_ABORT = 0x40000015u;

struct plat_exception_record_s {
  unsigned ExceptionCode;
};
struct plat_exception_pointers_s {
  plat_exception_record_s* ExceptionRecord;
};

typedef int (*plat_exception_filter)(plat_exception_pointers_s* pointers);

// Installs the filter (replacing an earlier one). 0 or -1.
int plat_set_unhandled_exception_filter(plat_exception_filter filter);
// The Windows-style code for a signal (0 for a signal without one).
unsigned plat_exception_code_for_signal(int signal);

// Runs fn(arg) on a helper thread and waits for it to end; false when no
// thread could be started. Where a crash is a signal, no thread may be started
// inside its handler: fn runs on the calling thread, as a waited-for thread would.
bool plat_run_in_helper_thread(int (*fn)(void*), void* arg);

unsigned long plat_current_process_id();
unsigned long plat_current_thread_id();
