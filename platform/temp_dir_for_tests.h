// A unique, empty folder for one test, removed with everything in it when the
// test ends. Header only, for the unit tests of every folder.
#pragma once

#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

class TempDirForTests {
 public:
  TempDirForTests() {
    const char* base = getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/qz_test_XXXXXX";
    char* made = mkdtemp(&tmpl[0]);
    if (made) path_ = made;
  }
  ~TempDirForTests() {
    if (!path_.empty())
      nftw(path_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); },
           16, FTW_DEPTH | FTW_PHYS);
  }
  TempDirForTests(const TempDirForTests&) = delete;
  TempDirForTests& operator=(const TempDirForTests&) = delete;

  // OS form, without trailing '/'.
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
};
