// The firm's eaves beam (profile type 27) carries its bottom flange holes at the flange gauge, 60 from the bottom
// flange's back edge: the eaves stanchion joint puts them there (its cleat line 23 above the box's -z face, the
// flange row 37 beyond it) and the older transfer pass checks them there (60 - the profile's width / 2 from the
// axis, the width being the bottom flange's, which spans the section). Its web holes lie 92.5 under the beam's top:
// the joint's eaves cleat stands 2 above the underside and is the beam's depth less 27 deep (the table's row for
// the depth), so its web row, 67.5 under the cleat's top, is the line the transfer reads (height / 2 - 92.5).
// End to end: hostsim runs the joint (230000027) on testdata/models/eaves_stanchion_single.json, then the transfer
// pass (macro 96 of the joints harness) on the model the joint left, and the eaves beam's record must take the
// joint's flange holes as bottom flange holes and its web holes as eaves web holes.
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
  // transfer's tables; the pass runs in a fresh folder named for the case, which then holds the transfer file and
  // the error log.
  int transfer(const std::string& after, const std::string& name) {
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
    const std::string model = dir + "/" + name + ".json";
    std::ofstream(model) << m.dump(1);
    folder = dir + "/" + name;
    std::filesystem::create_directories(folder);
    const std::string cmd = "cd '" + src + "' && '" + e2e::hostsim_program() + "' --program '" + harness_program() +
                            "' --model '" + model + "' --request 1 --folder '" + folder + "' --out-model '" + dir +
                            "/" + name + "_after.json' >'" + dir + "/" + name + ".txt' 2>&1";
    return e2e::shell(cmd);
  }
  std::string folder;
};

// The joint bolts the single eaves beam (from x -3000 to 3000, its system's Y = global z, Y 0 at global z 5900,
// Z = -global y, Z 0 at global y 164.6) with two groups of two bolts at x -50 and 50 (the cleat 150 long centred on
// the stanchion, start 25, columns 100 apart), each beam of type 27 with its box Y -h/2..h/2, Z -b/2..b/2 (b the
// bottom flange's width) and the cleat line at Y -h/2 + 2, Z -b/2 + 23:
// - the flange group, row 37 turned "OB": Z -b/2 + 60, 60 from the bottom flange's back edge; the transfer's gauge
//   60 - b/2 is the same, so both bolts are bottom flange holes "FB";
// - the web group, row 67.5 - d turned "HI" (d the cleat's depth, h - 27 from the table's row for the depth):
//   Y -h/2 + 2 + d - 67.5 = h/2 - 92.5, the transfer's web line, so both bolts are eaves web holes "WE".
// E23018 (h 230, b 100, cleat QELM-RON-HK4, 203): flange Z 10 (global y 154.6), web Y 22.5 (global z 5922.5).
// E17016 (h 170, b 90, cleat QELM-RON-HK5, 143): flange Z 15 (global y 149.6), web Y -7.5 (global z 5892.5).
// Both at 2950 and 3050 along the beam (written in tens: "0295", "0305"), 18 holes, and no flange or web warning.
TEST_F(EavesFlangeGauge, TheTransferTakesTheJointsFlangeAndWebHolesAsItsOwn) {
  const struct {
    const char* profile;
    const char* cleat;
    double flange_y, web_z;
    const char* record;
  } cases[] = {{"QELM-RON-E23018", "QELM-RON-HK4", 154.6, 5922.5, "AKE23018"},
               {"QELM-RON-E17016", "QELM-RON-HK5", 149.6, 5892.5, "AKE17016"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    auto m = load(sample("eaves_stanchion_single.json"));
    m->part(kEavesBeam)->profile = c.profile;
    const e2e::JointRun r = run(write(*m, std::string(c.record) + ".json"));
    expect_clean(r);
    ASSERT_FALSE(r.parts.empty());
    EXPECT_EQ(r.parts[0]->profile, c.cleat);
    const hostsim::BoltGroup *flange = nullptr, *web = nullptr;
    for (const hostsim::BoltGroup* g : r.groups) {
      if (g->parts.front() != kEavesBeam) continue;
      if (std::abs(g->axis.z) > 0.99) flange = g;
      if (std::abs(g->axis.y) > 0.99) web = g;
    }
    ASSERT_NE(flange, nullptr);
    ASSERT_NE(web, nullptr);
    ASSERT_EQ(flange->positions.size(), 2u);
    for (const hostsim::Vec& p : flange->positions) EXPECT_NEAR(p.y, c.flange_y, 1e-6);
    ASSERT_EQ(web->positions.size(), 2u);
    for (const hostsim::Vec& p : web->positions) EXPECT_NEAR(p.z, c.web_z, 1e-6);

    const std::string name = std::string("transfer_") + c.record;
    ASSERT_EQ(transfer(dir + "/after.json", name), 0) << e2e::slurp(dir + "/" + name + ".txt");
    const std::string log = e2e::slurp(folder + "/QELM-RONError.log");
    EXPECT_EQ(log.find("Invalid Flange Bolt Position"), std::string::npos) << log;
    EXPECT_EQ(log.find("Invalid Web Bolt Position"), std::string::npos) << log;
    const std::string file = e2e::slurp(folder + "/EAVES.wdx");
    EXPECT_NE(file.find(c.record), std::string::npos) << file;
    for (const char* entry : {"FB0295018", "FB0305018", "WE0295018", "WE0305018"})
      EXPECT_NE(file.find(entry), std::string::npos) << entry << "\n" << file;
  }
}

}  // namespace eaves_flange_gauge_e2e_test
