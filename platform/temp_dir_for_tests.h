// A unique, empty folder for one test, removed with everything in it when the
// test ends. Header only, for the unit tests of every folder.
//
// In a child of a test (see test_child_for_tests.h) the folders that the test
// makes before the child's point are the parent's own: the k-th folder made in
// the test is the parent's k-th, handed over in QZ_TEST_CHILD_DIRS, and the
// child never removes it.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/child_process.h"
#include "platform/environment.h"

namespace temp_dir_detail {

// The running test, when the program has tests that start children (test_child_for_tests.h sets it).
inline const void* (*g_test_key)() = nullptr;

struct Registry {
  bool read = false;
  std::vector<std::string> given;  // in a child: the parent's folders, in the order it made them
  const void* test = nullptr;
  std::vector<std::string> made;   // the folders made in the running test so far
  size_t next = 0;
};

inline Registry& registry() {
  static Registry r;
  if (!r.read) {
    r.read = true;
    if (const char* v = std::getenv("QZ_TEST_CHILD_DIRS")) {
      std::string all = v;
      for (size_t at = 0; at < all.size();) {
        size_t end = all.find('\n', at);
        if (end == std::string::npos) end = all.size();
        r.given.push_back(all.substr(at, end - at));
        at = end + 1;
      }
      plat_unset_env("QZ_TEST_CHILD_DIRS");
    }
  }
  const void* test = g_test_key ? g_test_key() : nullptr;
  if (test != r.test) {
    r.test = test;
    r.made.clear();
  }
  return r;
}

// The folders made in the running test so far, one a line (for QZ_TEST_CHILD_DIRS).
inline std::string made_in_test() {
  std::string all;
  for (const std::string& m : registry().made) all += (all.empty() ? "" : "\n") + m;
  return all;
}

}  // namespace temp_dir_detail

class TempDirForTests {
 public:
  TempDirForTests() {
    temp_dir_detail::Registry& r = temp_dir_detail::registry();
    if (r.next < r.given.size()) {
      path_ = r.given[r.next++];
      borrowed_ = true;
    } else {
      path_ = plat_make_temp_folder("qz_test");
    }
    r.made.push_back(path_);
  }
  ~TempDirForTests() {
    std::error_code ignored;
    // Links inside are removed, never followed.
    if (!path_.empty() && !borrowed_) std::filesystem::remove_all(path_, ignored);
  }
  TempDirForTests(const TempDirForTests&) = delete;
  TempDirForTests& operator=(const TempDirForTests&) = delete;

  // OS form, without trailing separator.
  const std::string& path() const { return path_; }
  // OS form of a name inside the folder.
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Windows form (backslashes) of a name inside the folder.
  std::string win(const std::string& name = std::string()) const {
    std::string w = name.empty() ? path_ : path_ + "/" + name;
    for (char& c : w) if (c == '/') c = '\\';
    return w;
  }

 private:
  std::string path_;
  bool borrowed_ = false;
};

// The bytes of a file as they are ("" when it cannot be read).
inline std::string read_file_for_tests(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The names in a folder, sorted (none when it cannot be read).
inline std::vector<std::string> names_in_folder_for_tests(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& e : std::filesystem::directory_iterator(folder, ignored))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
