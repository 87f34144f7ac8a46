// Heap wrappers of the plain-function code. Every caller names its source file
// and line; the names take no part in the allocation.
#pragma once

#include <cstdint>

// A new zero-filled block of size bytes; null when memory is exhausted or size < 0.
void* tool_calloc(int size, const char* file, int line);

// Standard resize: a null p allocates; null when memory is exhausted (or size < 0),
// the old block then staying valid and owned by the caller. A size of 0 keeps a
// minimal block, so a null result always means failure.
void* tool_realloc(void* p, int size, const char* file, int line);

// Releases p; a null p is ignored.
void tool_free(void* p, const char* file, int line);

// Turns a pointer-sized integer into a pointer, unchanged (used for marker values).
void* tool_int_to_pointer(std::intptr_t value);
