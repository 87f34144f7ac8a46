// Paths in the model folder and appending to the transfer's files.
#include "applications/qelm-ron/transfer/model_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "libJointSub/qz_search_path.h"
#include "platform/file_error_text.h"
#include "platform/file_replacement.h"
#include "platform/text_mode.h"

struct ModelFolderForRun::Held {
  ModelFolder folder;
  std::set<std::string> not_started;  // outputs the run could not start
  std::set<std::string> reported;     // outputs whose failure was reported
};

namespace {
ModelFolderForRun::Held* g_run = nullptr;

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

ModelFolder GetModelFolder() {
  return g_run ? g_run->folder : AskHost();
}

ModelFolderForRun::ModelFolderForRun() : held_(new Held{GetModelFolder(), {}, {}}), outer_(g_run) {
  g_run = held_;
}

ModelFolderForRun::~ModelFolderForRun() {
  g_run = outer_;
  delete held_;
}

std::string ModelFolderPath(const char* name) {
  const ModelFolder m = GetModelFolder();
  if (m.folder.empty()) return std::string();
  return m.folder + "/" + (name ? name : "");
}

std::string FileErrorText(int error) { return plat_file_error_text(error); }

void SetOutputNotStarted(const std::string& path) {
  if (g_run) g_run->not_started.insert(path);
}

bool FirstFailureOf(const std::string& path) {
  return !g_run || g_run->reported.insert(path).second;
}

bool AnyOutputFailed() {
  return g_run && !g_run->reported.empty();
}

bool InTransferRun() {
  return g_run != nullptr;
}

bool AppendToFile(const std::string& path, const std::string& text, std::string* why) {
  std::string reason;
  if (path.empty()) {
    reason = "the host names no model folder";
  } else if (g_run && g_run->not_started.count(path)) {
    reason = "the run could not start it";
  } else if (FILE* f = plat_fopen_no_link(path.c_str(), "a")) {
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const int error = errno;
    if (std::fclose(f) == 0 && written) return true;
    reason = FileErrorText(error ? error : errno);
  } else {
    reason = FileErrorText(errno);
  }
  if (why) *why = reason;
  return false;
}

bool ReplaceFile(const std::string& path, const std::string& text, std::string* why) {
  std::string reason = "the host names no model folder";
  if (!path.empty()) {
    PlatFileReplacement file(path, PlatFileReplacement::Named::kByProcess);
    FILE* f = file.stream();
    if (f && std::fwrite(text.data(), 1, text.size(), f) == text.size() && file.commit()) {
      if (g_run) g_run->not_started.erase(path);
      return true;
    }
    reason = file.error().empty() ? FileErrorText(errno) : file.error();
    SetOutputNotStarted(path);
  }
  if (why) *why = reason;
  return false;
}
