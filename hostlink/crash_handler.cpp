// Crash handler: runs the outside command named by the environment, once.
#include "hostlink/crash_handler.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/shell_command.h"

namespace {

// Written only when the handler is installed; it stays 0 if the filter is called without that.
unsigned long g_main_thread_id = 0;
// Cleared after the first run, so later exceptions start no second command.
volatile int g_armed = 1;
// Carries the code from the filter to the helper thread, so it must be stored before that thread
// starts.
unsigned g_exception_code = 0;

const char* k_variable = "QZ_EXTERNAL_EXCEPTION_HANDLER";

}  // namespace

int qz_expand_crash_template(const char* templ, char* out, std::size_t size, unsigned long process_id,
                             unsigned long thread_id, unsigned code) {
  if (!templ || !out || size == 0) return 0;
  // Nothing below writes a terminator; the zero fill and the byte kept back in append provide it.
  std::memset(out, 0, size);
  const unsigned long long values[3] = {process_id, thread_id, code};
  int used = 0;
  std::size_t len = 0;
  auto append = [&](const char* s, std::size_t n) {
    // Once the buffer is full the room is 0 and further pieces vanish without an error, though the
    // rest of the template is still checked.
    std::size_t room = size - 1 - len;
    if (n > room) n = room;
    std::memcpy(out + len, s, n);
    len += n;
  };
  for (const char* p = templ; *p;) {
    if (*p != '%') {
      const char* q = std::strchr(p, '%');
      std::size_t n = q ? static_cast<std::size_t>(q - p) : std::strlen(p);
      append(p, n);
      p += n;
      continue;
    }
    if (p[1] == '%') {
      append("%", 1);
      p += 2;
      continue;
    }
    // One conversion: %[flags][width][.precision][length]conversion.
    const char* start = p++;
    while (*p && std::strchr("-+ #0", *p)) ++p;
    while (*p >= '0' && *p <= '9') ++p;
    if (*p == '.') {
      ++p;
      while (*p >= '0' && *p <= '9') ++p;
    }
    // h and hh leave this at 0, since such arguments are passed as a plain int or unsigned anyway.
    int longs = 0;
    if (*p == 'h') {
      ++p;
      if (*p == 'h') ++p;
    } else if (*p == 'l') {
      ++p;
      longs = 1;
      if (*p == 'l') {
        ++p;
        longs = 2;
      }
    }
    // The end of the string needs its own test because strchr also finds the terminating zero.
    // Strings, %n and a "*" width stop here, so the specification handed to snprintf never asks
    // for an argument other than the one integer supplied.
    if (!*p || !std::strchr("diouxX", *p) || used == 3) return 0;
    char spec[64];
    std::size_t spec_len = static_cast<std::size_t>(p - start + 1);
    // Width and precision may have any number of digits; at most 63 characters fit beside the
    // terminator.
    if (spec_len >= sizeof spec) return 0;
    std::memcpy(spec, start, spec_len);
    spec[spec_len] = 0;
    ++p;
    // Take the value with the width its length modifier names.
    char piece[128];
    unsigned long long v = values[used++];
    int n;
    // The argument's type must match the length modifier, or snprintf would read it wrongly.
    if (longs == 2)
      n = std::snprintf(piece, sizeof piece, spec, v);
    else if (longs == 1)
      n = std::snprintf(piece, sizeof piece, spec, static_cast<unsigned long>(v));
    else
      n = std::snprintf(piece, sizeof piece, spec, static_cast<unsigned>(v));
    if (n < 0) return 0;
    // The length is measured rather than taken from n, which counts what would have been written:
    // %200d gives 200, but piece holds 127.
    append(piece, std::strlen(piece));
  }
  return 1;
}

// Reads the variable afresh and expands it with the values the globals hold now. A refused
// template runs nothing and only leaves a message on stderr.
int external_exception_handler_thread(void* parameter) {
  if (!parameter) return 0;
  const char* templ = std::getenv(k_variable);
  if (!templ) return 0;
  char command[512];
  if (!qz_expand_crash_template(templ, command, sizeof command, plat_current_process_id(), g_main_thread_id,
                                g_exception_code)) {
    static const char refused[] = "Error: QZ_EXTERNAL_EXCEPTION_HANDLER may hold only integer conversions\n";
    std::fwrite(refused, 1, sizeof refused - 1, stderr);
    return 0;
  }
  plat_run_shell_command(command);
  return 0;
}

int external_exception_filter(plat_exception_pointers_s* pointers) {
  // A call without a record returns before disarming, so a later complete one can still run the
  // command.
  if (!g_armed || !pointers || !pointers->ExceptionRecord) return 1;
  g_exception_code = pointers->ExceptionRecord->ExceptionCode;
  // The handler runs to its end on its helper thread before the filter returns; a thread that cannot be
  // started runs nothing.
  static int token = 1;
  // The token only has to be non-null, because the thread function returns at once for a null
  // parameter.
  plat_run_in_helper_thread(external_exception_handler_thread, &token);
  g_armed = 0;
  return 1;
}

// Must be called on the main thread, since the calling thread's id is what gets recorded. The
// variable has to be set by then; otherwise no filter is installed.
void qz_install_crash_handler() {
  if (!std::getenv(k_variable)) return;
  g_main_thread_id = plat_current_thread_id();
  plat_set_unhandled_exception_filter(external_exception_filter);
}
