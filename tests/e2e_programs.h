// Where the end-to-end tests find the source tree and the built programs, and
// reading a file that a run wrote.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace e2e {

// The source tree: QZ_SOURCE_DIR, else the current folder.
inline std::string source_dir() {
  const char* v = std::getenv("QZ_SOURCE_DIR");
  return v ? v : ".";
}

// The tree as hostsim names it to the process: absolute, with '\' separators, as the sample models' data
// folders are answered ("<tree>\testdata\profdb\").
inline std::string host_source_dir() {
  std::string s = std::filesystem::absolute(source_dir()).lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

// The build's bin folder: QZ_BINARY_DIR, else beside this test program's folder (build/tests -> build/bin).
inline std::string bin_dir() {
  if (const char* v = std::getenv("QZ_BINARY_DIR")) return std::string(v) + "/bin";
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string() + "/bin";
}

// The --folder option of a run whose files go to <dir>/run, unless the extra options name a folder themselves:
// what a run writes (the transfer, design files, logs) stays in the test's own folder.
inline std::string run_folder_option(const std::string& dir, const std::string& extra) {
  return extra.find("--folder") != std::string::npos ? std::string() : " --folder '" + dir + "/run' ";
}

// The picture of request k of n that --picture FILE writes: FILE itself for one request, else its name with ".k"
// before the extension.
inline std::string picture_of(const std::string& file, size_t k, size_t n) {
  if (n <= 1) return file;
  const size_t dot = file.rfind('.');
  return file.substr(0, dot) + "." + std::to_string(k) + file.substr(dot);
}

// A sample model's JSON to be written elsewhere: its relative data folders and model folder (taken from
// testdata/models/, where the sample lies) made absolute, so that the copy names the same folders.
inline void anchor_sample_folders(nlohmann::json* model) {
  const std::string base = source_dir() + "/testdata/models/";
  auto anchor = [&](nlohmann::json& value) {
    if (!value.is_string()) return;
    const std::string v = value.get<std::string>();
    const bool absolute = !v.empty() && (v[0] == '\\' || v[0] == '/' || (v.size() > 1 && v[1] == ':'));
    if (!v.empty() && !absolute) value = base + v;
  };
  if (model->contains("variables"))
    for (const char* name : {"QZ_PROFDB", "QZ_APPLICATIONS", "QZ_SYSTEM", "QZ_FIRM", "QZ_PROJECT"})
      if ((*model)["variables"].contains(name)) anchor((*model)["variables"][name]);
  if (model->contains("folder")) anchor((*model)["folder"]);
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
