// For the fuzz targets of the data readers: a scratch data folder (its path ends in '/', so a name put after
// it lies inside), made once with the sub-folders given, answered to the readers as QZ_PROFDB and removed with
// all it holds when the process ends. Standard output
// (the readers' console lines, not what is fuzzed) goes to the null device.
// FuzzOneReader runs one reader of a table of them on one input.
#pragma once

#include <cstddef>
#include <cstdint>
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

// What the second byte of an input chooses for a reader: the key asked for,
// the manufacturer code, a section depth and a small choice (a row, a side,
// a variant).
struct FuzzReaderAsk {
  const char* key;
  ManufacturerCode code;
  double depth;
  int choice;
};

// One reader (or a few that share their tables) and the tables it opens, as
// paths after the data folder ("cr/Cleat.dat"); at most four.
struct FuzzReader {
  const char* tables[4];
  void (*read)(const FuzzReaderAsk& ask);
};

// The first byte chooses the reader, the second what it is asked; the rest
// is written as each table that reader opens, and only those, removed again
// once it has read them (so no input sees another's tables).
template <std::size_t N>
int FuzzOneReader(const std::string& folder, const std::uint8_t* data, std::size_t size,
                  const FuzzReader (&readers)[N]) {
  static const char* const kKeys[] = {"A", "QELM-RON-Z20016", "A?", "S1@3", "", "S1@0@2", "Z", "x"};
  static const ManufacturerCode kCodes[] = {kQelmronCode, kPelloryCode, kTernikCode, kMordaxCode};
  if (size < 2) return 0;
  const FuzzReader& reader = readers[data[0] % N];
  const std::uint8_t asked = data[1];
  const FuzzReaderAsk ask{kKeys[asked % 8], kCodes[(asked >> 3) % 4], asked & 0x20 ? 200.0 : 235.0, asked >> 6};
  for (const char* name : reader.tables) {
    if (!name) break;
    FILE* f = std::fopen((folder + name).c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(data + 2, 1, size - 2, f);
    std::fclose(f);
  }
  reader.read(ask);
  for (const char* name : reader.tables)
    if (name) std::remove((folder + name).c_str());
  return 0;
}
