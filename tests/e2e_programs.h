// Where the end-to-end tests find the source tree and the built programs, and
// reading a file that a run wrote.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace e2e {

// The source tree: QZ_SOURCE_DIR, else the current folder.
inline std::string source_dir() {
  const char* v = std::getenv("QZ_SOURCE_DIR");
  return v ? v : ".";
}

// The build's bin folder: QZ_BINARY_DIR, else beside this test program's folder (build/tests -> build/bin).
inline std::string bin_dir() {
  if (const char* v = std::getenv("QZ_BINARY_DIR")) return std::string(v) + "/bin";
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string() + "/bin";
}

// The whole file; empty when it does not open.
inline std::string slurp(const std::string& path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The numbers of the joint messages shown in a model written after a run,
// in order, each followed by a blank.
inline std::string messages_shown(const std::string& after_model) {
  std::string shown;
  const std::string key = "\"message joint joint_msg_";
  for (size_t at = after_model.find(key); at != std::string::npos; at = after_model.find(key, at + 1))
    shown += after_model.substr(at + key.size(), after_model.find(' ', at + key.size()) - at - key.size()) + " ";
  return shown;
}

}  // namespace e2e
