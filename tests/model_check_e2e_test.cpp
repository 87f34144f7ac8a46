// hostsim --check end to end, on a fin plate and the harness's test cleats: built in the joint's frame it
// passes; built along the global x, the turned copy finds it; lifted 10 mm clear with its bolts, the near and
// bolt rules find it. Each exits with the check's own status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_programs.h"
#include "tests/harness/joints_harness_path.h"

namespace model_check_e2e_test {

using e2e::slurp;

// A fin plate 120 deep and 10 thick along the global x at (1000, 500, 3000); the cleat joints take it as their
// primary.
const char kModel[] = R"({
  "program": "joints_harness",
  "parts": [{"id": 1001, "profile": "PL120*10", "name": "FIN", "points": [[1000, 500, 3000], [3000, 500, 3000]]}],
  "requests": [{"title": "a cleat on the fin", "joint": 230000159, "primary": 1001, "up": [0, 0, 1000]}]
})";

struct Ran {
  int status = -1;
  std::string out, err;
};

class ModelCheckE2E : public ::testing::Test {
 protected:
  TempDirForTests dir;
  std::string model;

  void SetUp() override {
    model = dir.file("fin.json");
    std::ofstream(model) << kModel;
  }

  Ran hostsim(const std::string& args) {
    const std::string cmd = "cd '" + dir.path() + "' && '" + e2e::hostsim_program() + "' --program '" +
                            harness_program() + "' --catalogue '" + e2e::source_dir() +
                            "/testdata/hostsim/profiles.txt' --model '" + model + "' --check " + args + " >'" +
                            dir.file("out.txt") + "' 2>'" + dir.file("err.txt") + "'";
    Ran r;
    r.status = e2e::shell(cmd);
    r.out = slurp(dir.file("out.txt"));
    r.err = slurp(dir.file("err.txt"));
    return r;
  }

  // The lines under "--- check ---".
  static std::string check_section(const std::string& out) {
    const size_t at = out.find("--- check ---\n");
    return at == std::string::npos ? "(none)" : out.substr(at + 14);
  }
};

TEST_F(ModelCheckE2E, ACleatBuiltInItsJointsFramePasses) {
  const Ran r = hostsim("");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(check_section(r.out),
            "check: every rule passed for 1 request (turned copy: 37 degrees, moved 12000, -7000, 0)\n");
  // The turned copy ran in a folder of its own: nothing of it is left here.
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"err.txt", "fin.json", "out.txt"}));
}

// Lifted: the cleat's underside 10 above the fin's top (60 + 10), its bolts 15 above it (60 + 10 + 5).
const char kLiftedCleatFindings[] =
    "check: request 1: bolt: bolt group 1004 (M12 L40, 2 bolts): the shafts of bolts 1, 2 (the first at "
    "(1040.0, 500.0, 3075.0)) miss part 1001 (PL120*10 FIN) by 15.0 mm\n"
    "check: request 1: apart: part 1003 (PL100*10 CLEAT) lies 10.0 mm from the nearest part it connects, part "
    "1001 (PL120*10 FIN)\n"
    "check: 2 findings\n";

// Each made-up fault, its findings, and the check's exit status 4; --check-rules, without the turned copy, keeps
// the rule findings of both cleats and drops the turned copy's.
TEST_F(ModelCheckE2E, EachRuleFindsItsMadeUpFault) {
  const struct {
    const char* option;
    const char* joint;
    int status;
    const char* findings;
  } cases[] = {
      // Along the global x, in a plane whose y is the global z: the cleat 100 deep up the fin's depth and 10 thick
      // across it, so it lies wholly in the fin's material (from x 1000 to 1150, its middle at 1075): a clash the
      // whole thickness deep, which its two bolts do not allow (they bear only around their shafts). In the turned
      // copy, turned back, it lies 37 degrees off the fin about the fin's origin: its far corner
      // 150 sin 37 + 50 cos 37 = 130.2 across the fin, 80.2 beyond the original cleat's edge; its bolts are
      // turned with it.
      {"", "230000167", 4,
       "check: request 1: clash: part 1003 (PL100*10 CLEAT) runs 10.0 mm into part 1001 (PL120*10 FIN) at "
       "(1075.0, 500.0, 3000.0)\n"
       "check: request 1: turned: part 1003 (PL100*10 CLEAT): a corner of its solid in the original lies 80.2 mm "
       "from the turned copy's\n"
       "check: request 1: turned: bolt group 1004 (M12 L40, 2 bolts): its bolt axis is turned by 37.0 degrees in "
       "the turned copy\n"
       "check: 3 findings\n"},
      {"", "230000168", 4, kLiftedCleatFindings},
      {"--check-rules ", "230000167", 4,
       "check: request 1: clash: part 1003 (PL100*10 CLEAT) runs 10.0 mm into part 1001 (PL120*10 FIN) at "
       "(1075.0, 500.0, 3000.0)\n"
       "check: 1 finding\n"},
      {"--check-rules ", "230000168", 4, kLiftedCleatFindings},
  };
  for (const auto& c : cases) {
    const Ran r = hostsim(std::string(c.option) + "--joint " + c.joint + " --primary 1001");
    EXPECT_EQ(r.status, c.status) << c.option << c.joint << "\n" << r.out << r.err;
    EXPECT_EQ(check_section(r.out), c.findings) << c.option << c.joint;
  }
}

TEST_F(ModelCheckE2E, TheHelpNamesTheCheckAndItsExitStatus) {
  const std::string cmd = "'" + e2e::hostsim_program() + "' --help >'" + dir.file("help.txt") + "'";
  ASSERT_EQ(e2e::shell(cmd), 0);
  const std::string help = slurp(dir.file("help.txt"));
  EXPECT_NE(help.find("  --check "), std::string::npos) << help;
  EXPECT_NE(help.find("  --check-rules "), std::string::npos) << help;
  EXPECT_NE(help.find("4 when --check found a fault"), std::string::npos) << help;
}

}  // namespace
