// How hostsim's memory is taken and given back: memory it frees is kept at hand for its next use rather than
// handed back to the system, since a page handed back and taken again costs a fault (on a virtual machine about
// 10 us), and hostsim frees and takes again megabytes at a time (a big model's load, then its picture, drawn by
// several threads at once).
#pragma once

namespace hostsim {

// Blocks of up to 32 MB are taken from the heap, where freed memory is taken again, not mapped apart and handed
// back when freed; the heap is not shrunk; every thread takes from the one arena the rest of the memory is in. A
// choice for the whole process, made by its main before the memory it concerns is taken (hostsim, and the
// benchmark of its writes); no effect outside glibc. Calling it again changes nothing.
void keep_freed_memory_at_hand();

}  // namespace hostsim
