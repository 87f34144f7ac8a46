// Test support: the linked test host (libJointSub/qz_test_link.h) with a
// fresh model folder, in which the body runs as its current folder too (the
// copy file goes there), and readers of what the body left in it.
#pragma once

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "libJointSub/qz_test_link.h"
#include "platform/file_status.h"
#include "platform/temp_dir_for_tests.h"

namespace transfer_test {

struct TransferHost : qz_test::ModelHost {
  TempDirForTests folder;

  TransferHost() { model.set_folder(folder.path()); }

  qz_test::LinkRun run_in_folder(std::function<int()> body) {
    const std::string where = folder.path();
    return run([body, where] {
      if (plat_chdir(where.c_str()) != 0) return -1;
      return body();
    });
  }
  // The whole file of the model folder, byte for byte ("" when missing).
  std::string file(const std::string& name) const {
    std::ifstream in(folder.file(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool exists(const std::string& name) const { return std::ifstream(folder.file(name)).good(); }
};

// The file under testdata/, byte for byte.
inline std::string testdata(const std::string& relative) {
  std::ifstream in(hostsim::source_dir() + "/testdata/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace transfer_test
