// Files of the model folder and of the host's folders (QZ_SYSTEM, QZ_FIRM,
// QZ_PROJECT, QZ_PROFDB): the folder values, ';'-separated search paths built
// from them, and the openers that use them. Nothing here prints but the report of a
// text that does not fit its field (qz_report_text_not_fitting).
#pragma once

#include <cstdio>

#include "tools/interface/tool_string.h"

enum : int {
  QZ_DATABASE_DIRECTORY_SIZE = 1024,
  QZ_DATABASE_SECOND_SIZE = 255,
  QZ_MODEL_FILE_PATH_SIZE = 1279,
};

// Heap copies (free with free()), null where the host has no value.
struct qz_environment_folders_s {
  char* system;
  char* firm;
  char* project;
  char* profdb;
};

qz_environment_folders_s* qz_get_environment_folders(qz_environment_folders_s* folders);
// QZ_SYSTEM, asked until the host has a value, then kept for the process.
const char* qz_get_system_folder();
// The model folder (1024) and the host's second text (255); the host's result.
// When either text fills its field (qz_text_fits_field: it may be the host's
// cut of a longer one, which names another folder) it is reported, both texts
// are empty and the result is 0, as for a host that names no model folder.
int qz_get_database_directory(char* folder, char* second);
// Model folder; QZ_PROJECT; QZ_FIRM; QZ_PROFDB (or QZ_SYSTEM): the first
// folder holding the file wins and *result gets the folder joined with the
// name; otherwise the bare name and false.
bool qz_find_file_in_profdb_path(const char* name, tools::DString* result);
bool qz_find_file_in_system_path(const char* name, tools::DString* result);
FILE* qz_open_file_in_system_path(const char* name, const char* mode);
FILE* qz_open_file_in_profdb_path(const char* name, const char* mode);
// A bare name is tried in the model folder first, then as given; a name with
// a folder (backslash, slash or colon) only as given. path (1279) receives
// the last path tried. A path that does not fit path whole is reported and
// not opened (null, path empty when nothing was tried).
FILE* qz_open_model_file(const char* name, char* path);
