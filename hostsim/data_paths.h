// Where hostsim finds what it comes with (the profile catalogue, the sample models and their data folders): from
// where the program itself lies, installed or built, never from the current folder.
#pragma once

#include <string>

namespace hostsim {

// The place of the data hostsim comes with, or where it was looked for.
struct DataPath {
  std::string path;   // the first place that exists; else the first place looked in
  bool found = false;
  std::string tried;  // every place looked in, joined with ", "
};

// A file or folder of the data, named as in the source tree ("testdata/hostsim/profiles.txt"), looked for in turn
// under: the folder QZ_SOURCE_DIR names; <program folder>/../share/qelm-ron (an installed hostsim); two folders
// above the program folder (a build folder inside the tree: build/bin); the source tree the program was built
// from.
DataPath find_data(const std::string& relative);

// The data path, or "" with the error naming what was not found, where it was looked for, and the option or
// variable that gives it: "cannot find <what> (<relative>) beside this hostsim: looked in ...; give <option>, or
// set QZ_SOURCE_DIR to the source tree".
std::string data_path_or_error(const std::string& relative, const std::string& what, const std::string& option,
                               std::string* error);

}  // namespace hostsim
