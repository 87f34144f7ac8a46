// File search in the shape of FindFirstFile / FindNextFile / FindClose (on
// Windows those calls). The pattern is a folder followed by a wildcard of '*'
// and '?' for the last element, matched without regard to case. Entries come
// in the directory's own order, "." and ".." included.
#pragma once

#include <cstdint>

enum : uint32_t {
  PLAT_FILE_ATTRIBUTE_READONLY = 0x1,
  PLAT_FILE_ATTRIBUTE_DIRECTORY = 0x10,
  PLAT_FILE_ATTRIBUTE_NORMAL = 0x80,
};

struct plat_filetime_s {
  uint32_t low;   // 100-ns units since 1601-01-01 UTC
  uint32_t high;
};

// One search record (WIN32_FIND_DATAA layout, 320 bytes).
struct plat_find_data_s {
  uint32_t attributes;
  plat_filetime_s creation_time;
  plat_filetime_s access_time;
  plat_filetime_s write_time;
  uint32_t size_high;
  uint32_t size_low;
  uint32_t reserved0;
  uint32_t reserved1;
  char name[260];
  char alternate_name[14];
};
static_assert(sizeof(plat_find_data_s) == 320, "find record keeps its Windows size");

struct plat_find_s;

// Starts the search and fills the first record; null when the folder can't be
// read or nothing matches.
plat_find_s* plat_find_first(const char* pattern, plat_find_data_s* data);
// Fills the next record; false at the end of the listing.
bool plat_find_next(plat_find_s* find, plat_find_data_s* data);
// Ends the search; false for a null handle.
bool plat_find_close(plat_find_s* find);
