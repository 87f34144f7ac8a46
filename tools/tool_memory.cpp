// Heap wrappers of the plain-function code.
#include "tools/interface/tool_memory.h"

#include <cstdlib>

void* tool_calloc(int size, const char* /*file*/, int /*line*/) {
    if (size < 0) return nullptr;
    // calloc(0) may answer null; keep null for failure only.
    return std::calloc(static_cast<size_t>(size > 0 ? size : 1), 1);
}

void* tool_realloc(void* p, int size, const char* /*file*/, int /*line*/) {
    if (size < 0) return nullptr;
    // realloc(p, 0) may free p and answer null, which the caller would take for a
    // failure with p still valid; never ask for 0 bytes.
    return std::realloc(p, static_cast<size_t>(size > 0 ? size : 1));
}

void tool_free(void* p, const char* /*file*/, int /*line*/) { std::free(p); }

void* tool_int_to_pointer(std::intptr_t value) { return reinterpret_cast<void*>(value); }
