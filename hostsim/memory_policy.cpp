// The allocator's settings that keep freed memory at hand (glibc's mallopt).
#include "hostsim/memory_policy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace hostsim {

void keep_freed_memory_at_hand() {
#if defined(__GLIBC__)
  // The largest threshold glibc takes; above it a block is still mapped apart.
  constexpr int kMappedApartAbove = 32 << 20;
  mallopt(M_MMAP_THRESHOLD, kMappedApartAbove);
  // Nor is the heap's free top handed back (setting the threshold above stops glibc raising this one as it goes).
  mallopt(M_TRIM_THRESHOLD, -1);
  // A thread's own arena starts with no pages: each page a piece of a picture touches first would fault.
  mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace hostsim
