// Everyday work with Windows paths over the standard string class and
// tools::DString: tests and simple file operations, path texts, ';'-separated
// search paths, folder listings by wildcard or regular expression, and text
// files read line by line without comments. Paths are built with '\' ('/' is
// accepted).
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "tools/interface/tool_array_template.h"
#include "tools/interface/tool_string.h"

struct tool_strlist;

// --- tests and simple file operations ---------------------------------------------
bool tool_is_directory(const std::string& path);
bool tool_path_exists(const std::string& path);
bool tool_path_exists(const std::u16string& path);
// False when the path exists; else creates one folder level.
bool tool_create_directory(const std::string& path);
// False when the path doesn't exist; else removes it.
bool tool_remove_directory(const std::string& path);
// False when the path exists; else creates it empty (or holding text).
bool tool_create_empty_file(const std::string& path);
bool tool_create_empty_file(const std::u16string& path);
bool tool_create_text_file(const std::string& path, const std::string& text);
bool tool_delete_file(const std::string& path);
// Throws std::runtime_error("File deletion failed: " + path) when it fails.
void tool_delete_file_or_throw(const std::string& path);
// The system temporary folder, ending in a backslash.
std::string tool_temp_path();
// A new, empty folder in the temporary folder; empty when none could be made.
std::string tool_create_temp_directory();
// The most attempts tool_create_temp_directory makes before it gives up.
constexpr int kTempDirectoryAttempts = 100;
// Last-write time in local time: the locale's short date, a blank, the time.
tools::DString tool_file_time_text(const tools::DString& path);

// --- path texts ----------------------------------------------------------------------
std::string tool_combine_path(const std::string& folder, const std::string& name);
// '/' to '\', runs of '\' to one; a leading "\\" stays.
std::string tool_normalize_path(const std::string& path);
// Replaces every occurrence of what by by; true when anything was replaced.
bool tool_replace_all(std::string& text, const std::string& what, const std::string& by);
tools::DString tool_parent_folder(const tools::DString& path);
std::string tool_folder_of(const std::string& path);
std::string tool_file_name(const std::string& path);
std::string tool_file_extension(const std::string& path);
std::string tool_remove_extension(const std::string& path);
std::string tool_to_lower(const std::string& text);
std::u16string tool_to_lower(const std::u16string& text);
std::string tool_regex_escape(const std::string& text);
std::string tool_trim(const std::string& text, const std::function<bool(char)>& drop);
std::string tool_trim_left(const std::string& text, const std::function<bool(char)>& drop);
std::string tool_trim_right(const std::string& text, const std::function<bool(char)>& drop);
std::string tool_trim(const std::string& text);  // white space

// --- lists and search paths ------------------------------------------------------------
bool tool_append_to_list(tools::DString& list, const char* item, char separator);
bool tool_split_list(const std::string& text, std::vector<std::string>& list, char separator);
std::vector<std::string> tool_split(const std::string& text, char separator);
int tool_split_to_array(const std::string& text, tools::Array<tools::DString>& array, char separator);
bool tool_split_to_strlist(const char* text, tool_strlist* list);
std::vector<std::string> tool_list_difference(const std::vector<std::string>& list,
                                              const std::vector<std::string>& other);
std::string tool_find_in_folders(const std::vector<std::string>& folders, const std::string& name);
// The first folder of the search path holding name, joined with it, goes to
// *result (the bare name when none does). False for a null name or result.
bool tool_find_file_in_search_path(const char* search_path, const char* name, tools::DString* result);
std::string tool_find_folder_in_search_path(const std::string& search_path, const std::string& name);
bool tool_find_folder_in_search_path(const char* search_path, const char* name, tools::DString* folder);

// --- folder listings ------------------------------------------------------------------------
std::vector<std::string> tool_list_folder(const std::string& folder, const std::string& wildcard);
std::vector<std::string> tool_list_subfolders(const std::string& folder);
std::vector<std::string> tool_list_folder_regex(const std::string& folder, const std::string& regex);
std::vector<std::string> tool_list_files_regex(const std::string& folders, const std::string& regex);
bool tool_collect_files(const std::string& folders, const std::string& wildcard,
                        tools::Array<tools::DString>& names);
int tool_collect_files_with_times(const std::string& folder, const std::string& wildcard,
                                  tools::Array<tools::DString>& names, tools::Array<int64_t>& times);

// --- text files ------------------------------------------------------------------------------
// The next line that is not empty after removing comments (flags 1 "/* */" on
// the line, 2 "//", 4 "#") and white space at both ends; empty at the end.
std::string tool_read_line(std::istream& in, int flags);
// Every non-empty line of the file, trimmed; empty when it can't be opened.
std::vector<std::string> tool_read_lines(const std::string& path);
