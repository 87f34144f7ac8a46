// The support library's file layer: one handle type that is a plain stream or
// a gzip stream (chosen at open: gzip magic bytes when reading, a 'z' in the
// mode when writing), character reading with one character of read-ahead,
// stream comparison, size by reading and a comment-skipping logical-line
// reader; directory handles, listings, path tests and file-system changes.
// Paths use '\' as separator ('/' accepted).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A handle of the file layer: a C stream or a zlib gzip stream.
struct tool_file_s;
typedef tool_file_s TOOL_FILE;

// --- gzip-transparent operations (a null handle gives the stated value) ------

// Opens a file. With 'r' or 'a' in the mode a file that starts with the gzip
// magic bytes (or, missing or empty, when the mode holds 'z') is a gzip file;
// when writing, a 'z' in the mode asks for one (level 1 unless a digit gives
// it). Null for a null path or mode or when the open fails.
TOOL_FILE* tool_fopen(const char* path, const char* mode);
int tool_fclose(TOOL_FILE* f);                          // 0 for null
int tool_ferror(TOOL_FILE* f);                          // -1 for null
int tool_feof(TOOL_FILE* f);                            // -1 for null
int tool_fflush(TOOL_FILE* f);                          // 0 for null
// Gzip: bytes read / written; plain: whole items. 0 for null or on error.
size_t tool_fread(void* buffer, size_t size, size_t count, TOOL_FILE* f);
size_t tool_fwrite(const void* data, size_t size, size_t count, TOOL_FILE* f);
// Gzip: the new offset or -1; plain: 0 or -1.
long tool_fseek(TOOL_FILE* f, long offset, int origin);
long tool_ftell(TOOL_FILE* f);                          // -1 for null
char* tool_fgets(char* buffer, int size, TOOL_FILE* f); // null for null
int tool_fgetc(TOOL_FILE* f);                           // byte 0..255, or -1
int tool_fputc(int c, TOOL_FILE* f);                    // -1 for null
// Formats into a 32768-character buffer (longer output is cut there) and
// writes it when not empty; always 0.
int tool_fprintf(TOOL_FILE* f, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// True when the file starts with the bytes 31 139; a file that can't be opened
// or is empty counts as gzip when the mode holds 'z'. False for null arguments.
bool tool_is_gzip_file(const char* path, const char* mode);
bool tool_is_gzip_file(const char* path);  // mode "r"

// The list of gzip handles (newest first, plus the last one looked up).
bool tool_gz_is_registered(const TOOL_FILE* f);
bool tool_gz_register(TOOL_FILE* f);
void tool_gz_unregister(const TOOL_FILE* f);

// --- tool_sys_io forms: null checks, then the operation above ----------------
TOOL_FILE* tool_sys_io_open(const char* path, const char* mode);  // mode "r" when null
// Forgets the read-ahead of the handle, closes it and clears *f; true on success.
bool tool_sys_io_close(TOOL_FILE** f);
int tool_sys_io_feof(TOOL_FILE* f);
int tool_sys_io_ferror(TOOL_FILE* f);
int tool_sys_io_fflush(TOOL_FILE* f);
char* tool_sys_io_fgets(char* buffer, int size, TOOL_FILE* f);
int tool_sys_io_fputc(int c, TOOL_FILE* f);
size_t tool_sys_io_fread(void* buffer, size_t size, size_t count, TOOL_FILE* f);
size_t tool_sys_io_fwrite(const void* data, size_t size, size_t count, TOOL_FILE* f);
long tool_sys_io_fseek(TOOL_FILE* f, long offset, int origin);
long tool_sys_io_ftell(TOOL_FILE* f);
int tool_sys_io_fprintf(TOOL_FILE* f, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// --- character reading with one character of read-ahead ----------------------
// The read-ahead slot holds one character for one handle at a time.
int tool_sys_io_getc(TOOL_FILE* f);
int tool_sys_io_ungetc(int c, TOOL_FILE* f);  // -1 empties the slot; gives c
bool tool_is_line_end(int c, TOOL_FILE* f);   // '\n', or '\r' followed by '\n' (consumed)
bool tool_is_block_comment_end(int c, TOOL_FILE* f);  // '*' followed by '/' (consumed)
// Comment starts allowed by flags (1 "/*", 2 "//", 4 "#"); *kind gets 1, 2 or 4.
bool tool_is_comment_start(int c, TOOL_FILE* f, int flags, int* kind);
// Reads on to the end of the line; false at the end of the file (then *at_end
// is set) when at_end is given.
bool tool_skip_to_line_end(int c, TOOL_FILE* f, int* at_end);

// --- comparison and size -------------------------------------------------------
// Byte-wise comparison of up to count bytes (-1: all): a minus b of the last
// pair read, the end counting as -1. Both null 0, a null -1, b null 1. Equal
// contents with a read error on a side count as different (-1 for a, 1 for b).
int tool_compare_streams(TOOL_FILE* a, TOOL_FILE* b, long count);
int tool_compare_files(const char* path_a, const char* path_b);
// Bytes read to the end (a gzip file's uncompressed size); 0 for a null path or
// a failed open; -1 when the file can't be read to its end.
long tool_file_size_by_reading(const char* path);

// The next logical line without comments (flags 1 "/* */" nested, 2 "//",
// 4 "#"), trimmed of nothing but line ends; empty lines are skipped unless
// keep_empty and no comment began on them. line is a dynamic C string of the
// caller's (or null) that is emptied, reused and grown; the result is that
// string, or null at the end (line then released).
char* tool_read_logical_line(TOOL_FILE* f, char* line, int flags, int keep_empty);

// --- directory handles ----------------------------------------------------------
struct plat_find_s;
struct plat_find_data_s;
struct tool_strlist;

// The entry that tool_readdir gives; valid until the next read on the handle.
struct tool_dirent_s {
  int ino;
  int namlen;
  char name[276];
};

struct tool_dir_s {
  plat_find_s* find;           // the system's file search
  plat_find_data_s* records;   // find records, one more per entry read
  int filled;                  // bytes of records in use
  int allocated;               // bytes of records allocated
  int offset;                  // read offset in bytes
  tool_dirent_s entry;         // the current entry
  int lower;                   // 1: names lower-cased (volume ignores case)
};

// Null when the path is not an existing directory (or longer than 259 characters).
tool_dir_s* tool_opendir(const char* path);
// The next entry ("." and ".." included), null at the end or for null.
tool_dirent_s* tool_readdir(tool_dir_s* dir);
// 0, or -1 for null or when ending the search fails.
int tool_closedir(tool_dir_s* dir);
// Whether an entry's name is "." or "..", the folder itself or its parent.
bool tool_is_dot_entry(const char* name);

// --- listings (wildcards of tool_strmatch without regard to case; null matches all)
// Fills the (emptied) list with matching names, "." and ".." included when they
// match; nothing for a folder whose path holds "rpc_socket". Gives the count.
int tool_list_files(tool_strlist* list, const char* wildcard, const char* folder);
// Matching entries other than "." and "..", regular files only when asked.
int tool_count_files(const char* wildcard, const char* folder, int regular_only);
int tool_count_files(const char* wildcard, const char* folder);
// Appends the subfolder names ("." and ".." only with with_dots); gives the
// number of all entries of the folder.
int tool_list_directories(tool_strlist* list, const char* folder, int with_dots);
// Lists folder\name when that is a readable directory, else folder; appends
// matching names not yet in the list. True when the listing gave any name.
bool tool_collect_unique_files(tool_strlist* list, const char* wildcard, const char* name,
                               const char* folder);

// --- path tests and parts (false, 0 or null for null arguments) -----------------
bool tool_file_exists(const char* path);
bool tool_file_exists_in(const char* folder, const char* name);
bool tool_file_exists_in_sub(const char* folder, const char* sub, const char* name);
bool tool_is_directory_status(const char* path);
bool tool_is_directory_path(const char* path);
bool tool_is_directory_in(const char* folder, const char* name);
bool tool_is_regular_file_in(const char* folder, const char* name);
bool tool_is_writable_directory(const char* path);
// Whether the path can be opened in the mode (null counts as "a"); a missing
// path is tried, and a file so created with a "w" mode removed again.
bool tool_can_open(const char* path, const char* mode);
bool tool_is_valid_path(const char* path);
bool tool_is_valid_relative_path(const char* path);
// Heap copy of the folder part; null when the path has no separator.
char* tool_folder_part(const char* path);
// Cuts the text at its last '.'; 1 when there was one.
int tool_strip_extension(char* text);
// New dynamic C string: folder, '\' unless the folder ends in one, name.
char* tool_join_path(const char* folder, const char* name);
// Writes folder, '\' (when the folder is not empty and doesn't end in one) and
// name into buffer, cut to size - 1 characters; gives the folder's length.
int tool_join_path_into(char* buffer, int size, const char* folder, const char* name);
std::string tool_make_string(const char* text);
unsigned tool_file_mode(const char* path);
int tool_file_size(const char* path);
int64_t tool_file_mtime(const char* path);

// --- changes ----------------------------------------------------------------------
// With parents, every folder on the way is created; the result is that of the
// last creation (so an existing path gives false).
bool tool_mkdir(const char* path, int with_parents);
// False when from doesn't exist; an existing file named to is removed first.
bool tool_rename_replace(const char* from, const char* to);
// Removes a file (0 on success, -1 on failure) or a folder (1 on success, 0 on
// failure), with recursive set the folder's contents first.
int tool_remove_path(int recursive, const char* path);
// A name that doesn't exist and can be opened in the mode: base + suffix (flags
// 0), or with flag 4 base + n + suffix for n from 1 to 9999 (flag 8: three
// digits). A heap text (the full path with full_path set) or null.
char* tool_unique_file_name(const char* base, const char* suffix, const char* mode, int flags,
                            int full_path);
