// Unhandled-exception filter in the shape of Windows structured exceptions.
// The filter is installed for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT and
// receives a Windows-style exception code; after it returns the default
// action is restored and the signal raised again, so the process still ends.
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

unsigned long plat_current_process_id();
unsigned long plat_current_thread_id();
