// The project's profile catalogue for hostsim's unit tests (testdata/hostsim/profiles.txt).
#pragma once

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "hostsim/profile_catalogue.h"

namespace hostsim {

// Tests share one const catalogue, loaded on first use from under QZ_SOURCE_DIR or, without it,
// the directory above hostsim in __FILE__.
inline std::string source_dir() {
  if (const char* d = std::getenv("QZ_SOURCE_DIR")) return d;
  std::string f = __FILE__;
  return f.substr(0, f.rfind("/hostsim/"));
}

inline const ProfileCatalogue& test_catalogue() {
  // A failed load throws before the static is initialised, so the next call tries again.
  static ProfileCatalogue cat = [] {
    ProfileCatalogue c;
    std::string err;
    if (!c.load(source_dir() + "/testdata/hostsim/profiles.txt", &err)) throw std::runtime_error(err);
    return c;
  }();
  return cat;
}

}  // namespace hostsim
