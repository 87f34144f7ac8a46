// Directory handles over the system's file search, and the listings built on them.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "libfilesystem/tool_sys_io.h"
#include "platform/file_paths.h"
#include "platform/file_search.h"
#include "platform/file_status.h"
#include "tools/interface/tool_memory.h"
#include "tools/interface/tool_pattern.h"
#include "tools/interface/tool_strlist.h"

namespace {

// Size of one find record in bytes, as an int, because the handle keeps its offsets in int bytes;
// dividing an offset by it gives the record index.
const int kRecord = static_cast<int>(sizeof(plat_find_data_s));

// Matches anywhere in the path and with regard to case, so "my_rpc_socket\sub" counts as well.
// strstr needs a real string, so callers test for null first.
bool names_rpc_socket(const char* folder) { return strstr(folder, "rpc_socket") != nullptr; }

}  // namespace

// Reads the first entry already here, so that tool_readdir always finds its current record filled.
// The handle's offset and lower are not set on the way and rely on the zeroed allocation.
tool_dir_s* tool_opendir(const char* path) {
  if (!path) return nullptr;
  char field[260];
  if (strlen(path) >= sizeof field) return nullptr;
  strcpy(field, path);
  for (char* p = field; *p; ++p)
    if (*p == '/') *p = '\\';
  char full[260];
  if (!plat_fullpath(full, field, sizeof full)) return nullptr;
  if (!tool_is_directory_status(field)) return nullptr;

  tool_dir_s* dir = static_cast<tool_dir_s*>(tool_calloc(sizeof(tool_dir_s), "tool_sys_io", __LINE__));
  if (!dir) return nullptr;
  dir->records = static_cast<plat_find_data_s*>(tool_calloc(kRecord, "tool_sys_io", __LINE__));
  if (!dir->records) {
    tool_free(dir, "tool_sys_io", __LINE__);
    return nullptr;
  }
  dir->filled = kRecord;
  dir->allocated = kRecord;

  char pattern[264];
  size_t len = strlen(full);
  // "C:\tmp" becomes "C:\tmp\*", while "C:\" becomes "C:\*" without a doubled separator. 264 bytes
  // hold the longest full path, 259 characters, plus two characters and the terminator.
  snprintf(pattern, sizeof pattern, "%s%s*", full, len && full[len - 1] == '\\' ? "" : "\\");
  // A failed search leaves the first record empty: the first read gives null.
  dir->find = plat_find_first(pattern, dir->records);

  // Cuts the full path down to its volume for the case query: "C:\tmp" gives "C:", and a path
  // without a colon is cut after its first '\'.
  char root[260];
  strcpy(root, full);
  char* cut = strchr(root, ':');
  if (!cut) cut = strchr(root, '\\');
  if (cut) cut[1] = 0;
  bool case_sensitive = true;
  // When the query fails lower stays 0 and names keep their case.
  if (plat_volume_case_sensitive(root, &case_sensitive) && !case_sensitive) dir->lower = 1;
  return dir;
}

// Hands out the current record and fetches the one after it. The first call copies record 0, moves
// the offset to kRecord, grows the array to two records and searches into record 1. An empty name
// marks the end; the offset doesn't move there, so further calls give null again.
tool_dirent_s* tool_readdir(tool_dir_s* dir) {
  if (!dir || !dir->records) return nullptr;
  plat_find_data_s* rec = dir->records + dir->offset / kRecord;
  if (rec->name[0] == 0) return nullptr;
  size_t n = strnlen(rec->name, sizeof rec->name);
  if (n > sizeof dir->entry.name - 1) n = sizeof dir->entry.name - 1;
  // The name is copied into the handle because the realloc below may move the records and leave
  // rec dangling.
  memcpy(dir->entry.name, rec->name, n);
  dir->entry.name[n] = 0;
  if (dir->lower)
    for (size_t i = 0; i < n; ++i)
      dir->entry.name[i] = static_cast<char>(tolower(static_cast<unsigned char>(dir->entry.name[i])));
  dir->entry.namlen = static_cast<int>(n);
  dir->offset += kRecord;
  if (dir->offset >= dir->allocated) {
    void* grown = tool_realloc(dir->records, dir->allocated + kRecord, "tool_sys_io", __LINE__);
    if (!grown) {
      // No room for the next record: the listing ends after this entry.
      dir->offset -= kRecord;
      dir->records[dir->offset / kRecord].name[0] = 0;
      return &dir->entry;
    }
    dir->records = static_cast<plat_find_data_s*>(grown);
    // Indexed with the old allocated size, so this is the record just added; allocated may only be
    // raised afterwards.
    plat_find_data_s* next = dir->records + dir->allocated / kRecord;
    memset(next, 0, kRecord);
    dir->allocated += kRecord;
    if (dir->find && plat_find_next(dir->find, next)) dir->filled += kRecord;
    else memset(next, 0, kRecord);
  }
  return &dir->entry;
}

// The memory is released even when ending the search fails, so the handle is gone after either
// result.
int tool_closedir(tool_dir_s* dir) {
  if (!dir) return -1;
  int r = 0;
  if (dir->find && !plat_find_close(dir->find)) r = -1;
  tool_free(dir->records, "tool_sys_io", __LINE__);
  tool_free(dir, "tool_sys_io", __LINE__);
  return r;
}

// A null folder leaves the list as it is and gives its present count. Otherwise the list is
// emptied before the folder is tried, so a folder that can't be opened leaves no old names behind.
int tool_list_files(tool_strlist* list, const char* wildcard, const char* folder) {
  if (!list) return 0;
  if (!folder) return list->count;
  tool_strlist_free(list);
  if (names_rpc_socket(folder)) return 0;
  tool_dir_s* dir = tool_opendir(folder);
  if (!dir) return 0;
  while (tool_dirent_s* e = tool_readdir(dir))
    if (tool_strmatch(wildcard, e->name, 1)) tool_strlist_add(list, e->name);
  tool_closedir(dir);
  return list->count;
}

int tool_count_files(const char* wildcard, const char* folder, int regular_only) {
  if (!folder || names_rpc_socket(folder)) return 0;
  tool_dir_s* dir = tool_opendir(folder);
  if (!dir) return 0;
  int count = 0;
  while (tool_dirent_s* e = tool_readdir(dir)) {
    if (tool_is_dot_entry(e->name) || !tool_strmatch(wildcard, e->name, 1)) continue;
    if (regular_only && !tool_is_regular_file_in(folder, e->name)) continue;
    ++count;
  }
  tool_closedir(dir);
  return count;
}

int tool_count_files(const char* wildcard, const char* folder) { return tool_count_files(wildcard, folder, 0); }

int tool_list_directories(tool_strlist* list, const char* folder, int with_dots) {
  if (!list || !folder) return 0;
  tool_dir_s* dir = tool_opendir(folder);
  if (!dir) return 0;
  int all = 0;
  while (tool_dirent_s* e = tool_readdir(dir)) {
    ++all;
    // The dots are decided by with_dots alone; other entries need a directory test on folder plus
    // name.
    if (tool_is_dot_entry(e->name) ? with_dots != 0 : tool_is_directory_in(folder, e->name))
      tool_strlist_add(list, e->name);
  }
  tool_closedir(dir);
  return all;
}

bool tool_collect_unique_files(tool_strlist* list, const char* wildcard, const char* name,
                               const char* folder) {
  if (!list || !folder) return false;
  tool_dir_s* dir = nullptr;
  if (name && tool_is_directory_in(folder, name)) {
    char* sub = tool_join_path(folder, name);
    dir = tool_opendir(sub);
    tool_free(sub, "tool_sys_io", __LINE__);
  }
  // Reached when name is null, is no directory, or its folder could not be opened.
  if (!dir) dir = tool_opendir(folder);
  if (!dir) return false;
  bool any = false;
  while (tool_dirent_s* e = tool_readdir(dir)) {
    // Set before the wildcard test, so the result tells whether the folder gave an entry, not
    // whether a name was added.
    any = true;
    if (tool_strmatch(wildcard, e->name, 1) && !tool_strlist_contains(list, e->name))
      tool_strlist_add(list, e->name);
  }
  tool_closedir(dir);
  return any;
}

// name must not be null, since strcmp reads it at once.
bool tool_is_dot_entry(const char* name) { return strcmp(name, ".") == 0 || strcmp(name, "..") == 0; }
