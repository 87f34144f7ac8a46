// Named shared memory in the shape of Windows file mappings: the master
// creates a named block, the other side opens the existing one read-write and
// never creates it. Names go through plat_link_object_name; objects are owner
// only (mode 0600).
#pragma once

#include <cstddef>

struct plat_mapping_s;

// Creates (or opens, when it exists) the block and gives it `size` bytes.
// Null on failure.
plat_mapping_s* plat_create_file_mapping(const char* name, std::size_t size);
// Opens an existing block for reading and writing; null when there is none.
plat_mapping_s* plat_open_file_mapping(const char* name);
// Maps the whole block read-write; null on failure. One view per mapping.
void* plat_map_view_of_file(plat_mapping_s* mapping);
// Size of the block in bytes (0 for null).
std::size_t plat_file_mapping_size(const plat_mapping_s* mapping);
// Unmaps the view (if any) and releases the handle.
void plat_close_file_mapping(plat_mapping_s* mapping);
// Removes the name from the system; 0, or -1 when it did not exist.
int plat_remove_file_mapping(const char* name);
