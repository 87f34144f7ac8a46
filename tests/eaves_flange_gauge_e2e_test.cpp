// The firm's eaves beam (profile type 27) carries its bottom flange holes at the flange gauge, 60 from the bottom
// flange's back edge: the eaves stanchion joint puts them there (its cleat line 23 above the box's -z face, the
// flange row 37 beyond it) and the older transfer pass checks them there (60 - the profile's width / 2 from the
// axis, the width being the bottom flange's, which spans the section). End to end: hostsim runs the joint
// (230000027) on testdata/models/eaves_stanchion_single.json, then the transfer pass (macro 96 of the joints harness)
// on the model the joint left, and the eaves beam's record must take the joint's flange holes as bottom flange holes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e_joint_runs.h"
#include "tests/e2e_programs.h"
#include "tests/harness/joints_harness_path.h"

namespace eaves_flange_gauge_e2e_test {

constexpr int kEavesBeam = 1011;

class EavesFlangeGauge : public e2e::JointRunTest {
 protected:
  EavesFlangeGauge() : JointRunTest(230000027) {}

  // The model after the joint, made a transfer request on the eaves beam alone (its own assembly "G1"), with the
  // transfer's tables; the pass runs in a fresh folder, which then holds the transfer file and the error log.
  int transfer(const std::string& after) {
    nlohmann::json m = nlohmann::json::parse(e2e::slurp(after));
    m["requests"] = nlohmann::json::array({{{"title", "older transfer pass on the joint's eaves beam"},
                                            {"macro", 230000096},
                                            {"attributes",
                                             {{"name", "ACME STEEL LTD"},
                                              {"project", "NORTH SHED"},
                                              {"order", "PO-88123"},
                                              {"contract", "EAVES"}}}}});
    m["variables"] = {{"QZ_PROFDB", e2e::host_source_dir() + "\\testdata\\transfer\\tables\\"}};
    m["database"] = "Shed.db1";
    m["assemblies"] = nlohmann::json::array(
        {{{"id", 3601}, {"prefix", "G"}, {"start", 1}, {"position_number", 1}, {"name", "EAVES"}, {"parts", {kEavesBeam}}}});
    m["selection"] = {kEavesBeam};
    const std::string model = dir + "/transfer.json";
    std::ofstream(model) << m.dump(1);
    folder = dir + "/transfer";
    std::filesystem::create_directories(folder);
    const std::string cmd = "cd '" + src + "' && '" + e2e::hostsim_program() + "' --program '" + harness_program() +
                            "' --model '" + model + "' --request 1 --folder '" + folder + "' --out-model '" + dir +
                            "/transferred.json' >'" + dir + "/transfer.txt' 2>&1";
    return e2e::shell(cmd);
  }
  std::string folder;
};

// The joint bolts the single eaves beam (from x -3000 to 3000, its system's Z = -global y, Z 0 at global y 164.6)
// with a flange group of two bolts at x -50 and 50 (the cleat 150 long centred on the stanchion, start 25, columns
// 100 apart), global y 154.6: Z 10, which is -50 + 60, 60 from the bottom flange's back edge at Z -50. The
// transfer's gauge for E23018: 60 - 100 / 2 = 10, so both are bottom flange holes "FB" at 2950 and 3050 along the
// beam (written in tens: "0295", "0305"), 18 holes, and no flange warning in the log.
TEST_F(EavesFlangeGauge, TheTransferTakesTheJointsFlangeHolesAsBottomFlangeHoles) {
  const e2e::JointRun r = run(sample("eaves_stanchion_single.json"));
  expect_clean(r);
  const hostsim::BoltGroup* flange = nullptr;
  for (const hostsim::BoltGroup* g : r.groups)
    if (g->parts.front() == kEavesBeam && std::abs(g->axis.z) > 0.99) flange = g;
  ASSERT_NE(flange, nullptr);
  ASSERT_EQ(flange->positions.size(), 2u);
  for (const hostsim::Vec& p : flange->positions) EXPECT_NEAR(p.y, 154.6, 1e-6);

  ASSERT_EQ(transfer(dir + "/after.json"), 0) << e2e::slurp(dir + "/transfer.txt");
  const std::string log = e2e::slurp(folder + "/QELM-RONError.log");
  EXPECT_EQ(log.find("Invalid Flange Bolt Position"), std::string::npos) << log;
  const std::string file = e2e::slurp(folder + "/EAVES.wdx");
  EXPECT_NE(file.find("AKE23018"), std::string::npos) << file;
  EXPECT_NE(file.find("FB0295018"), std::string::npos) << file;
  EXPECT_NE(file.find("FB0305018"), std::string::npos) << file;
}

}  // namespace eaves_flange_gauge_e2e_test
