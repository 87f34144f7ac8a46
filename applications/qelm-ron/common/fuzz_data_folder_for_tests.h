// For the fuzz targets of the data readers: a scratch data folder (its path ends in '/', so a name put after
// it lies inside), made once with the sub-folders given, answered to the readers as QZ_PROFDB and removed with
// all it holds when the process ends. Standard output
// (the readers' console lines, not what is fuzzed) goes to the null device.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "applications/qelm-ron/common/file_tools.h"
#include "platform/child_process.h"

inline std::string& FuzzDataFolderPath() {
  static std::string folder;
  return folder;
}

inline const std::string& FuzzDataFolder(std::initializer_list<const char*> subfolders) {
  std::string& folder = FuzzDataFolderPath();
  if (!folder.empty()) return folder;
  folder = plat_make_temp_folder("qz_fuzz");
  if (folder.empty()) std::abort();
  folder += "/";
  std::error_code error;
  for (const char* sub : subfolders)
    if (std::filesystem::create_directories(folder + sub, error), error) std::abort();
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(FuzzDataFolderPath(), ignored);
  });
  SetHostVariableSourceForTests([](const char* name) {
    return std::strcmp(name, "QZ_PROFDB") == 0 ? FuzzDataFolderPath().c_str() : nullptr;
  });
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  return folder;
}
