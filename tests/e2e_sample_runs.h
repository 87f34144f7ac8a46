// The sample-model runs of the connection end-to-end tests: a fixture that
// loads a sample model of testdata/models, writes variants of it into its own
// temporary folder, and runs hostsim with the real process on a model,
// keeping hostsim's exit status, its output and the model it wrote after the
// run, with the created objects of the joint or macro object of a number.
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

struct SampleRun {
  int status = -1;
  std::string out, err;
  std::unique_ptr<hostsim::Model> after;
  const hostsim::Joint* joint = nullptr;    // the last joint or macro object of the run's number
  std::vector<const hostsim::Part*> parts;  // what it made, in order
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
};

class SampleModelTest : public ::testing::Test {
 protected:
  std::string src = source_dir();
  std::string bin = bin_dir();
  TempDirForTests tmp;
  std::string dir = tmp.path();
  hostsim::ProfileCatalogue cat;

  void SetUp() override {
    ASSERT_FALSE(dir.empty());
    std::string err;
    ASSERT_TRUE(cat.load(src + "/testdata/hostsim/profiles.txt", &err)) << err;
  }

  std::string sample(const std::string& name) const { return src + "/testdata/models/" + name; }
  // A sample model to change before it is written as a variant.
  std::unique_ptr<hostsim::Model> load(const std::string& path) {
    auto m = std::make_unique<hostsim::Model>(&cat);
    std::string err;
    EXPECT_TRUE(hostsim::load_model_file(path, m.get(), &err)) << err;
    return m;
  }
  std::string write(const hostsim::Model& m, const std::string& name) {
    std::string err;
    EXPECT_TRUE(hostsim::write_model_file(m, dir + "/" + name, &err)) << err;
    return dir + "/" + name;
  }

  // Runs hostsim on the model from the top of the tree (the models' data folders are relative to
  // it); the objects made are those of the last joint or macro object of the number.
  SampleRun run_sample(const std::string& model, int number, const std::string& extra = "") {
    const std::string after = dir + "/after.json";
    std::filesystem::remove(after);
    const std::string cmd = "cd '" + src + "' && '" + bin + "/hostsim' --program '" + bin + "/joints' --catalogue '" +
                            src + "/testdata/hostsim/profiles.txt' --model '" + model + "' --out-model '" + after +
                            "' " + extra + " >'" + dir + "/out.txt' 2>'" + dir + "/err.txt'";
    const int rc = std::system(cmd.c_str());
    SampleRun r;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.out = slurp(dir + "/out.txt");
    r.err = slurp(dir + "/err.txt");
    r.after = load(after);
    for (const auto& kv : r.after->joints())
      if (kv.second.number == number) r.joint = &kv.second;
    if (!r.joint) return r;
    for (int id : r.joint->created) {
      if (const hostsim::Part* p = r.after->part(id)) r.parts.push_back(p);
      if (r.after->bolt_groups().count(id)) r.groups.push_back(&r.after->bolt_groups().at(id));
      if (r.after->welds().count(id)) r.welds.push_back(&r.after->welds().at(id));
    }
    return r;
  }

  // A clean run: hostsim ended well and nothing was "not modelled".
  static void expect_clean(const SampleRun& r) {
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("not modelled"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("not modelled"), std::string::npos) << r.out;
    ASSERT_NE(r.joint, nullptr);
  }
};

}  // namespace e2e
