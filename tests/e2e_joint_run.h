// One hostsim run of a joint sample model in the real process, for the joints' end-to-end tests: hostsim's
// exit status and output, the model it wrote after the run, and the joint object of the run with what it made.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/model_json.h"
#include "hostsim/profile_catalogue.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_programs.h"

namespace e2e {

struct JointRun {
  int status = -1;
  std::string out, err;
  std::unique_ptr<hostsim::Model> after;
  const hostsim::Joint* joint = nullptr;  // the last joint object of the run's number
  std::vector<const hostsim::Part*> parts;
  std::vector<const hostsim::BoltGroup*> groups;
  std::vector<const hostsim::Weld*> welds;

  bool saw(const std::string& text) const { return out.find(text) != std::string::npos; }
  // The messages hostsim's log holds about joint messages ("joint_msg_N").
  std::vector<std::string> joint_messages() const {
    std::vector<std::string> found;
    for (const std::string& line : after->messages())
      if (line.find("joint_msg_") != std::string::npos) found.push_back(line);
    return found;
  }
  bool showed(int message) const {
    for (const std::string& line : joint_messages())
      if (line.find("joint_msg_" + std::to_string(message)) != std::string::npos) return true;
    return false;
  }
};

// Runs hostsim on the model from the top of the tree (the sample models' data folders are relative to it),
// output and the model after the run in dir. number: the joint whose last object counts (0: the last of any).
inline JointRun run_joint_model(const std::string& model, const std::string& extra, const std::string& dir,
                                const hostsim::ProfileCatalogue& cat, int number) {
  const std::string src = source_dir(), bin = bin_dir(), after = dir + "/after.json";
  std::filesystem::remove(after);
  const std::string cmd = "cd '" + src + "' && '" + bin + "/hostsim' --program '" + bin + "/joints' --catalogue '" +
                          src + "/testdata/hostsim/profiles.txt' --model '" + model + "' --out-model '" + after +
                          "' " + extra + " >'" + dir + "/out.txt' 2>'" + dir + "/err.txt'";
  const int rc = std::system(cmd.c_str());
  JointRun r;
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.out = slurp(dir + "/out.txt");
  r.err = slurp(dir + "/err.txt");
  r.after = std::make_unique<hostsim::Model>(&cat);
  std::string error;
  if (!hostsim::load_model_file(after, r.after.get(), &error)) {
    ADD_FAILURE() << error;
    return r;
  }
  for (const auto& kv : r.after->joints())
    if (number == 0 || kv.second.number == number) r.joint = &kv.second;
  if (!r.joint) return r;
  for (int id : r.joint->created) {
    if (const hostsim::Part* p = r.after->part(id)) r.parts.push_back(p);
    if (r.after->bolt_groups().count(id)) r.groups.push_back(&r.after->bolt_groups().at(id));
    if (r.after->welds().count(id)) r.welds.push_back(&r.after->welds().at(id));
  }
  return r;
}

// A fixture for them: the source tree, a temporary folder for each test and hostsim's catalogue.
class JointModelTest : public ::testing::Test {
 protected:
  std::string src = source_dir();
  TempDirForTests tmp;
  std::string dir = tmp.path();
  hostsim::ProfileCatalogue cat;

  void SetUp() override {
    ASSERT_FALSE(dir.empty());
    std::string err;
    ASSERT_TRUE(cat.load(src + "/testdata/hostsim/profiles.txt", &err)) << err;
  }
};

}  // namespace e2e
