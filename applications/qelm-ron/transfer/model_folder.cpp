// Paths in the model folder and appending to the transfer's files.
#include "applications/qelm-ron/transfer/model_folder.h"

#include <cstdio>

#include "libJointSub/qz_search_path.h"
#include "libfilesystem/tool_sys_io.h"
#include "platform/file_status.h"
#include "platform/text_mode.h"

namespace {
const ModelFolder* g_run_folder = nullptr;

ModelFolder AskHost() {
  char folder[QZ_DATABASE_DIRECTORY_SIZE] = {};
  char database[QZ_DATABASE_SECOND_SIZE] = {};
  ModelFolder m;
  if (!qz_get_database_directory(folder, database) || !folder[0]) return m;
  m.folder = folder;
  m.database = database;
  return m;
}
}  // namespace

ModelFolder GetModelFolder() { return g_run_folder ? *g_run_folder : AskHost(); }

ModelFolderForRun::ModelFolderForRun() : held_(GetModelFolder()), outer_(g_run_folder) { g_run_folder = &held_; }

ModelFolderForRun::~ModelFolderForRun() { g_run_folder = outer_; }

std::string ModelFolderPath(const char* name) {
  const ModelFolder m = GetModelFolder();
  if (m.folder.empty()) return std::string();
  return m.folder + "/" + (name ? name : "");
}

bool AppendToFile(const std::string& path, const std::string& text) {
  if (path.empty()) return false;
  FILE* f = plat_fopen(path.c_str(), "a");
  if (!f) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && written;
}

bool ReplaceFile(const std::string& path, const std::string& text) {
  if (path.empty()) return false;
  const std::string working = path + ".tmp";
  FILE* f = plat_fopen(working.c_str(), "w");
  if (!f) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (std::fclose(f) != 0 || !written || !tool_rename_replace(working.c_str(), path.c_str())) {
    plat_remove(working.c_str());
    return false;
  }
  return true;
}
