// The optional crash handler: when QZ_EXTERNAL_EXCEPTION_HANDLER is set at
// start-up, an unhandled exception (fatal signal) runs its value once as a
// command, after expanding its integer conversions with the process id, the
// main thread id and the exception code, in that order.
#pragma once

#include <cstddef>

#include "platform/crash_hook.h"

// Records the main thread and installs the filter when the variable is set.
void qz_install_crash_handler();

int external_exception_filter(plat_exception_pointers_s* pointers);
int external_exception_handler_thread(void* parameter);

// Expands the template into out (size bytes, zero-filled, at most size - 1
// characters). 1 on success; 0 when the template holds anything but integer
// conversions (d, i, u, o, x, X with flags, width, precision and h, hh, l,
// ll) and "%%", or more than three of them.
int qz_expand_crash_template(const char* templ, char* out, std::size_t size, unsigned long process_id,
                             unsigned long thread_id, unsigned code);
