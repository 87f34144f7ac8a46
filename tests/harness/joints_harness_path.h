// Where the joints harness program lies in the build tree.
#pragma once

#include <cstdlib>
#include <string>

inline std::string harness_program() {
  const char* dir = std::getenv("QZ_BINARY_DIR");
  return std::string(dir ? dir : ".") + "/tests/joints_harness";
}
