// Search paths over the model folder and the host's folder variables.
#include "libJointSub/qz_search_path.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "hostlink/host_commands.h"
#include "libfilesystem/tool_filesystem.h"
#include "libJointSub/qz_hostvar.h"
#include "platform/text_mode.h"
#include "tools/interface/tool_dstring.h"
#include "tools/interface/tool_string.h"

namespace {

// Copied at once: the next ask overwrites the shared buffer.
char* folder_copy(const char* name) {
  const char* value = qz_getenv(name);
  return value ? strdup(value) : nullptr;
}

void free_folders(qz_environment_folders_s* f) {
  // free() does nothing on null, so a variable the host does not have needs no test here.
  std::free(f->system);
  std::free(f->firm);
  std::free(f->project);
  std::free(f->profdb);
}

bool find_in_path(const char* name, tools::DString* result, bool profdb) {
  char folder[QZ_DATABASE_DIRECTORY_SIZE] = {};
  char second[QZ_DATABASE_SECOND_SIZE] = {};
  qz_get_database_directory(folder, second);
  qz_environment_folders_s env;
  qz_get_environment_folders(&env);
  tools::DString path;
  tool_append_to_list(path, folder, ';');
  tool_append_to_list(path, env.project, ';');
  tool_append_to_list(path, env.firm, ';');
  tool_append_to_list(path, profdb ? env.profdb : env.system, ';');
  const bool found = tool_find_file_in_search_path(path.c_str(), name, result);
  // The folder copies belong to this call, so a new early return above this line would leak them.
  free_folders(&env);
  return found;
}

FILE* open_found(const char* name, const char* mode, bool profdb) {
  tools::DString path;
  // The search runs first, and a null mode is caught here before it can reach plat_fopen.
  if (!find_in_path(name, &path, profdb) || !mode) return nullptr;
  return plat_fopen(path.c_str(), mode);
}

char* g_system_folder = nullptr;

}  // namespace

qz_environment_folders_s* qz_get_environment_folders(qz_environment_folders_s* folders) {
  if (!folders) return nullptr;
  // The four pointers are overwritten without being freed, so a struct that is filled already must
  // be released before it is passed in again.
  folders->system = folder_copy("QZ_SYSTEM");
  folders->firm = folder_copy("QZ_FIRM");
  folders->project = folder_copy("QZ_PROJECT");
  folders->profdb = folder_copy("QZ_PROFDB");
  return folders;
}

const char* qz_get_system_folder() {
  if (!g_system_folder) {
    const char* value = qz_getenv("QZ_SYSTEM");
    if (value) g_system_folder = tool_strcpy(&g_system_folder, value);
  }
  // The pointer is the process's own copy: callers share it and must not free it. It is null while
  // the host has no value.
  return g_system_folder;
}

int qz_get_database_directory(char* folder, char* second) {
  // The host writes into local fields, so the caller's buffers change only after both texts are
  // checked. Those buffers must have room for the full 1024 and 255 characters.
  char f[QZ_DATABASE_DIRECTORY_SIZE] = {};
  char s[QZ_DATABASE_SECOND_SIZE] = {};
  int result = ucmd_get_database_directory(f, s);
  // A text that fills its field may be the host's cut of a longer one: a folder cut short names another folder,
  // so neither text is taken and the host counts as naming no model folder.
  const bool folder_fits = qz_text_fits_field(f, QZ_DATABASE_DIRECTORY_SIZE);
  const bool second_fits = qz_text_fits_field(s, QZ_DATABASE_SECOND_SIZE);
  if (!folder_fits || !second_fits) {
    // One report is made for each call: when both texts fill their fields, only the folder is
    // named.
    qz_report_text_not_fitting(folder_fits ? "the model's database name" : "the model folder",
                               folder_fits ? s : f, folder_fits ? QZ_DATABASE_SECOND_SIZE : QZ_DATABASE_DIRECTORY_SIZE);
    f[0] = s[0] = '\0';
    result = 0;
  }
  f[QZ_DATABASE_DIRECTORY_SIZE - 1] = '\0';
  s[QZ_DATABASE_SECOND_SIZE - 1] = '\0';
  qz_copy_text(folder, f, QZ_DATABASE_DIRECTORY_SIZE);
  qz_copy_text(second, s, QZ_DATABASE_SECOND_SIZE);
  return result;
}

bool qz_find_file_in_profdb_path(const char* name, tools::DString* result) { return find_in_path(name, result, true); }
bool qz_find_file_in_system_path(const char* name, tools::DString* result) {
  return find_in_path(name, result, false);
}

FILE* qz_open_file_in_system_path(const char* name, const char* mode) { return open_found(name, mode, false); }
FILE* qz_open_file_in_profdb_path(const char* name, const char* mode) { return open_found(name, mode, true); }

FILE* qz_open_model_file(const char* name, char* path) {
  // An empty name or a null argument returns before path is written, so path then keeps what it
  // held.
  if (!name || !*name || !path) return nullptr;
  // A path that does not fit the caller's field whole is not opened cut short: it would name another file.
  if (!std::strpbrk(name, "\\/:")) {
    char folder[QZ_DATABASE_DIRECTORY_SIZE] = {};
    char second[QZ_DATABASE_SECOND_SIZE] = {};
    qz_get_database_directory(folder, second);
    const std::string joined = std::string(folder) + "/" + name;
    if (!qz_text_fits_field(joined.c_str(), QZ_MODEL_FILE_PATH_SIZE)) {
      qz_report_text_not_fitting("the model file's path", joined.c_str(), QZ_MODEL_FILE_PATH_SIZE);
    } else {
      qz_copy_text(path, joined.c_str(), QZ_MODEL_FILE_PATH_SIZE);
      // When this open fails, control goes on to the name alone, and path is overwritten with it.
      // For a folder of 1000 characters and a name of 200, path holds 1201 characters here and 200
      // at the end.
      if (FILE* f = plat_fopen(path, "r")) return f;
    }
  }
  if (!qz_text_fits_field(name, QZ_MODEL_FILE_PATH_SIZE)) {
    qz_report_text_not_fitting("the model file's path", name, QZ_MODEL_FILE_PATH_SIZE);
    // A name too long alone is also too long beside the folder, so nothing was tried by now and
    // the empty path says so.
    path[0] = '\0';
    return nullptr;
  }
  qz_copy_text(path, name, QZ_MODEL_FILE_PATH_SIZE);
  return plat_fopen(path, "r");
}
