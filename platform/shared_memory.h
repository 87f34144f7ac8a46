// Named shared memory in the shape of Windows file mappings: the master
// creates a named block, the other side opens the existing one read-write and
// never creates it. Names go through plat_link_object_name; objects are this
// user's alone (on Windows a DACL of this user, elsewhere mode 0600), and
// another user's object is never used: a squatter who made the name first gets
// nothing of the link. On Windows a block ends with its last handle; elsewhere
// a block this process created is removed when the process ends
// (plat_cleanup_add).
#pragma once

#include <cstddef>

struct plat_mapping_s;

// Creates a new block of `size` bytes; an existing object of that name is
// never opened. Null on failure, with errno EEXIST when the name is taken.
plat_mapping_s* plat_create_file_mapping(const char* name, std::size_t size);
// Opens an existing block of this user for reading and writing; null when
// there is none (errno ENOENT) or it belongs to another user (EPERM).
plat_mapping_s* plat_open_file_mapping(const char* name);
// Maps the whole block read-write; null on failure. One view per mapping.
void* plat_map_view_of_file(plat_mapping_s* mapping);
// Size of the block in bytes (0 for null); a block opened on Windows answers
// its view's size, in whole pages.
std::size_t plat_file_mapping_size(const plat_mapping_s* mapping);
// Unmaps the view (if any) and releases the handle.
void plat_close_file_mapping(plat_mapping_s* mapping);
// Removes the name from the system when the block is this user's (on Windows
// the name goes with the last handle: nothing to do); 0, or -1
// with errno ENOENT when there is none and EPERM when it is another user's.
int plat_remove_file_mapping(const char* name);
