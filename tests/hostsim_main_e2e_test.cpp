// The main command end to end: hostsim loads a sample model, runs a joint or a macro in the real process and
// writes the resulting model and its picture.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "hostsim/model_json.h"
#include "hostsim/profile_catalogue.h"

namespace {

std::string env_or(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v ? v : fallback;
}

// The build's bin folder: QZ_BINARY_DIR, else beside this test program's folder (build/tests -> build/bin).
std::string bin_dir() {
  if (const char* v = std::getenv("QZ_BINARY_DIR")) return std::string(v) + "/bin";
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string() + "/bin";
}

class HostsimMain : public ::testing::Test {
 protected:
  std::string src = env_or("QZ_SOURCE_DIR", ".");
  std::string bin = bin_dir();
  std::string dir;

  void SetUp() override {
    std::string t = (std::filesystem::temp_directory_path() / "hostsim_main_XXXXXX").string();
    ASSERT_NE(mkdtemp(t.data()), nullptr);
    dir = t;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Runs hostsim with the arguments; its exit status, standard output and error in out.
  int run(const std::string& args, std::string* out) {
    std::string cmd = "'" + bin + "/hostsim' --program '" + bin + "/joints' --catalogue '" + src +
                      "/testdata/hostsim/profiles.txt' " + args + " >'" + dir + "/out.txt' 2>&1";
    int rc = std::system(cmd.c_str());
    std::ifstream f(dir + "/out.txt");
    std::stringstream ss;
    ss << f.rdbuf();
    *out = ss.str();
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }

  std::string slurp(const std::string& path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
};

TEST_F(HostsimMain, RunsAJointOnTheSampleModelAndWritesModelAndPicture) {
  std::string out;
  int rc = run("--transcript --model '" + src + "/testdata/models/two_rafters_purlins.json' --joint 230000004 "
               "--primary 1001 --secondary 1011 --out-model '" + dir + "/after.json' --picture '" + dir + "/after.svg'",
               &out);
  ASSERT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("User process started"), std::string::npos) << out;
  EXPECT_NE(out.find("jcmd_run_standard_joint started"), std::string::npos) << out;
  EXPECT_NE(out.find("User process stopped"), std::string::npos) << out;
  // Every host command on the joint's road is answered by the model.
  EXPECT_EQ(out.find("not modelled"), std::string::npos) << out;
  EXPECT_NE(out.find("ucmd_get_joint_coord_system"), std::string::npos) << out;

  hostsim::ProfileCatalogue cat;
  std::string err;
  ASSERT_TRUE(cat.load(src + "/testdata/hostsim/profiles.txt", &err)) << err;
  hostsim::Model after(&cat);
  ASSERT_TRUE(hostsim::load_model_file(dir + "/after.json", &after, &err)) << err;
  EXPECT_EQ(after.parts().size(), 7u);
  ASSERT_EQ(after.joints().size(), 1u);
  const hostsim::Joint& j = after.joints().begin()->second;
  EXPECT_EQ(j.number, 230000004);
  EXPECT_EQ(j.primary, 1001);
  ASSERT_EQ(j.secondaries.size(), 1u);
  EXPECT_EQ(j.secondaries[0], 1011);
  ASSERT_FALSE(after.messages().empty());
  EXPECT_NE(after.messages().back().find("jcmd_run_standard_joint 230000004"), std::string::npos);
  std::string svg = slurp(dir + "/after.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("QELM-RON-Z20016"), std::string::npos);
}

TEST_F(HostsimMain, RunsAMacroWithInputs) {
  std::string out;
  int rc = run("--model '" + src + "/testdata/models/level_rafters_c_purlins.json' --macro 230000010 "
               "--input 4:1001 --input 4:1002 --input 4:1011,1012 --out-model '" + dir + "/after.json'",
               &out);
  ASSERT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("mcmd_run_macro 230000010"), std::string::npos) << out;
  std::string json = slurp(dir + "/after.json");
  EXPECT_NE(json.find("\"MACRO\""), std::string::npos);
}

TEST_F(HostsimMain, RefusesBadModelsAndBadUsage) {
  std::ofstream(dir + "/bad.json") << R"({"parts":[{"profile":"NOT-IN-CATALOGUE","points":[[0,0,0],[1,0,0]]}]})";
  std::string out;
  EXPECT_EQ(run("--model '" + dir + "/bad.json' --joint 4 --primary 1", &out), 1);
  EXPECT_NE(out.find("NOT-IN-CATALOGUE"), std::string::npos) << out;
  EXPECT_EQ(run("--joint 4", &out), 2);  // a joint needs its primary part
  EXPECT_NE(out.find("usage"), std::string::npos);
  EXPECT_EQ(run("--joint 4 --primary 1 --macro 10", &out), 2);
  EXPECT_EQ(run("--input 4:x", &out), 2);
}

}  // namespace
