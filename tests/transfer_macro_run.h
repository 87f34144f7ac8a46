// Macro 18 end to end: hostsim runs the requests of a transfer sample model
// (testdata/models/transfer_macro*.json) by number, with the joints harness as
// the process (the shipped entries, with the transfer dated by the tests'
// fixed clock) and the model's data folder given as an absolute path. By
// default each run works in a fresh model folder that is also the process's
// current folder (the copy file lies there).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_programs.h"
#include "tests/harness/joints_harness_path.h"

namespace e2e {

// The summary of a run that logged nothing.
const std::string kSummaryNothing =
    "\r\nNumber of Fatal Errors         :          0\r\nNumber of Warning              :          0\r\n\r\n";

inline std::string absolute_source() {
  return std::filesystem::absolute(source_dir()).string();
}

// The sample written as model_file with its data folder made absolute.
inline void write_transfer_model(const std::string& model, const std::string& model_file) {
  nlohmann::json m = nlohmann::json::parse(slurp(absolute_source() + "/testdata/models/" + model + ".json"));
  anchor_sample_folders(&m);
  m["variables"]["QZ_PROFDB"] = absolute_source() + "/testdata/transfer/macro/";
  std::ofstream(model_file) << m.dump();
}

// The shell command that runs the model file's requests (all of them when request is 0) from the current folder
// with the model folder, writing <tag>.json (the model after the run) and <tag>.txt (hostsim's output) into the
// current folder.
inline std::string transfer_command(const std::string& model_file, int request, const std::string& current,
                                    const std::string& model_folder, const std::string& tag) {
  return "cd '" + current + "' && '" + e2e::hostsim_program() + "' --program '" + harness_program() + "' --model '" +
         model_file + "'" + (request > 0 ? " --request " + std::to_string(request) : std::string()) + " --folder '" +
         model_folder + "' --out-model " + tag + ".json >" + tag + ".txt 2>&1";
}

class TransferMacroTest : public ::testing::Test {
 protected:
  TempDirForTests folder;
  std::string out;

  // Runs the model's requests (all of them when request is 0) in the folder.
  void run(const std::string& model, int request) {
    write_transfer_model(model, folder.file("model.json"));
    const int rc = shell(transfer_command("model.json", request, folder.path(), folder.path(), "after"));
    out = slurp(folder.file("after.txt"));
    ASSERT_EQ(rc, 0) << out;
    EXPECT_EQ(out.find("not modelled"), std::string::npos) << out;
  }
  // Every joint message shown, in order.
  std::string messages() const { return messages_shown(slurp(folder.file("after.json"))); }
  // The macro's answers, in order.
  std::string results() const {
    std::string answers;
    const std::string key = "answered, result ";
    for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + 1))
      answers += out.substr(at + key.size(), out.find(',', at + key.size()) - at - key.size()) + " ";
    return answers;
  }
  std::string file(const char* name) const { return slurp(folder.file(name)); }
  bool exists(const char* name) const { return std::ifstream(folder.file(name)).good(); }
};

// A golden output of the main model's first request (testdata/transfer/golden/macro/main/).
inline std::string transfer_golden(const std::string& name) {
  return slurp(source_dir() + "/testdata/transfer/golden/macro/main/" + name);
}

// The transfer's outputs.
inline const char* const kTransferOutputs[] = {"PURL1.wdx", "QELM-RONReport.log", "QELM-RONError.log", "DrawingsRequired.dat"};

// Runs whose outputs meet a hostile model folder: what the folder holds beside the outputs, and the goldens.
class TransferOutputsTest : public TransferMacroTest {
 protected:
  bool is_link(const char* name) const { return std::filesystem::is_symlink(folder.file(name)); }
  bool is_folder(const char* name) const {
    return std::filesystem::is_directory(std::filesystem::symlink_status(folder.file(name)));
  }
  // Names in the folder beside the given ones and the run's own model and output files.
  std::vector<std::string> others(std::vector<std::string> known) const {
    for (const char* own : {"model.json", "after.json", "after.txt"}) known.push_back(own);
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(folder.path())) {
      const std::string name = e.path().filename().string();
      bool listed = false;
      for (const std::string& k : known) listed = listed || k == name;
      if (!listed) found.push_back(name);
    }
    return found;
  }
  void expect_goldens() const {
    EXPECT_EQ(messages(), "100902 ") << out;
    for (const char* name : {"PURL1.wdx", "DrawingsRequired.dat", "QELM-RONReport.log"})
      EXPECT_EQ(file(name), transfer_golden(name)) << name;
    EXPECT_EQ(file("QELM-RONError.log"), transfer_golden("QELM-RONError.log"));
  }
};

}  // namespace e2e
