// Where the end-to-end tests find the source tree and the built programs,
// running one of them, and reading a file that a run wrote.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/child_process.h"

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
  return std::filesystem::path(plat_program_folder()).parent_path().string() + "/bin";
}

// hostsim, the test host the tests start: the one the build names (QZ_TEST_HOSTSIM, see tests/CMakeLists.txt), else
// the build's own.
inline std::string hostsim_program() {
#ifdef QZ_TEST_HOSTSIM
  return QZ_TEST_HOSTSIM;
#else
  return bin_dir() + "/hostsim";
#endif
}

// The words of a command line written as for the shell: blanks part them, '...' quotes (a word may join quoted
// and plain parts).
inline std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::string word;
  bool in_word = false, quoted = false;
  for (char c : line) {
    if (quoted) {
      if (c == '\'') quoted = false;
      else word += c;
    } else if (c == '\'') {
      quoted = in_word = true;
    } else if (c == ' ' || c == '\t' || c == '\n') {
      if (in_word) out.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) out.push_back(word);
  return out;
}

// Runs the command line (see words; its first word is the program) in folder (empty: the current one), standard
// output to out and standard error to err (the same file when they are equal; empty: this process's own). The
// exit status, 128 + the signal that ended it, or -1 when it did not start.
inline int run_args(const std::vector<std::string>& args, const std::string& out, const std::string& err,
                    const std::string& folder = "") {
  if (args.empty()) return -1;
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  plat_process_s* p = plat_start_process(args[0].c_str(), argv.data(), nullptr, out.empty() ? nullptr : out.c_str(),
                                         err.empty() ? nullptr : err.c_str(), folder.empty() ? nullptr : folder.c_str());
  if (!p) return -1;
  int status = -1;
  while (plat_process_running(p, &status)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  plat_close_process(p);
  return status;
}
inline int run_command(const std::string& line, const std::string& out, const std::string& err,
                       const std::string& folder = "") {
  return run_args(words(line), out, err, folder);
}

// Runs a command written as for the shell, in the few forms the tests write: an optional "cd DIR && " first,
// then the program and its words, then the redirections ">FILE", "2>FILE" and "2>&1". Its exit status as
// run_command gives it. A relative output file is taken from the folder the command runs in.
inline int shell(const std::string& command) {
  std::vector<std::string> w = words(command);
  std::string folder, out, err;
  std::vector<std::string> args;
  bool err_to_out = false;
  size_t i = 0;
  if (w.size() >= 3 && w[0] == "cd" && w[2] == "&&") {
    folder = w[1];
    i = 3;
  }
  auto in_folder = [&](const std::string& f) {
    return folder.empty() || f.empty() || f[0] == '/' || f[0] == '\\' || (f.size() > 1 && f[1] == ':')
               ? f : folder + "/" + f;
  };
  for (; i < w.size(); ++i) {
    if (w[i] == "2>&1") err_to_out = true;
    else if (w[i].rfind("2>", 0) == 0) err = in_folder(w[i].substr(2));
    else if (w[i].rfind(">", 0) == 0) out = in_folder(w[i].substr(1));
    else args.push_back(w[i]);
  }
  return run_args(args, out, err_to_out ? out : err, folder);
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

// A file's bytes as written: the C runtime's text mode folds CR LF into LF on Windows.
inline std::string slurp_bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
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
