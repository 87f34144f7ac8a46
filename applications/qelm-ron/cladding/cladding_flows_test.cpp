// How long the flows keep the cladding settings: a column run that stops
// early leaves them loaded, so the next run reads them as they were even
// after the file changed; once released, the next lookup reads the file
// again. On a linked test host with a copy of the settings file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "applications/qelm-ron/cladding/cladding_settings.h"
#include "applications/qelm-ron/cladding/qelmron_horizontal_cladding.h"
#include "libJointSub/qz_work_plane.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/support/qz_test_link.h"

namespace cladding_flows_test {

constexpr int kMacro = 5301;

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Column 1001 with a rail at 1500 and one at 3000 and no sleeve joint: the levels' cleats are not found (125051),
// the lower level is reported (125052) after the wire attributes, which read the tie-wire bolt offsets from the
// settings, and the cleat plane cannot be set (125051): the flow answers 0 without releasing the settings. With
// the file's offset of type 0 changed from 45 to 99, the next run still reads 45; after a release, 99.
TEST(CladdingSettingsLifetime, AColumnRunStoppedEarlyLeavesTheSettingsLoaded) {
  TempDirForTests tmp;
  const std::string folder = tmp.path() + "/cr";
  std::filesystem::create_directories(folder);
  const std::string file = folder + "/HorizontalCladding.xml";
  const std::string original = Read(hostsim::source_dir() + "/testdata/profdb/cr/HorizontalCladding.xml");
  const std::string from = "<TieWireBoltOffset>45</TieWireBoltOffset>";
  ASSERT_NE(original.find(from), std::string::npos);
  std::ofstream(file) << original;

  qz_test::ModelHost host;
  host.model.set_variable("QZ_PROFDB", tmp.path() + "\\");
  auto add = [&](const std::string& profile, hostsim::Vec a, hostsim::Vec b) {
    hostsim::Part p;
    p.profile = profile;
    p.points = {a, b};
    p.pos.rotation = 2;
    return host.model.add_part(p);
  };
  const int column = add("UC203*203*46", {0, 0, 0}, {0, 0, 6000});
  const int lower = add("QELM-RON-W20516", {0, 204.1, 1500}, {3000, 204.1, 1500});
  const int upper = add("QELM-RON-W20516", {0, 204.1, 3000}, {3000, 204.1, 3000});
  host.model.macro_inputs() = {{4, {column}, {}}, {4, {lower, upper}, {}}};

  std::string changed = original;
  changed.replace(changed.find(from), from.size(), "<TieWireBoltOffset>99</TieWireBoltOffset>");
  // One process, as the host's: the run, the file changed, the next run.
  qz_test::LinkRun run = host.run([&] {
    {
      Qelmron_HorizontalCladding c(kMacro);
      qz_set_global_plane();
      std::printf("result=%d\n", c.RunColumnRails());
    }
    std::ofstream(file) << changed;
    Qelmron_HorizontalCladding next(kMacro);
    next.ReadWireAttributes(3);
    std::printf("kept=%g\n", next.GetTieWireBoltOffset(0));
    ReleaseHorizontalCladdingSettings();
    next.ReadWireAttributes(3);
    std::printf("reread=%g\n", next.GetTieWireBoltOffset(0));
    std::fflush(stdout);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "result"), "0");
  std::vector<std::string> shown;
  for (const std::string& m : host.model.messages())
    if (m.find("joint_msg_") != std::string::npos) shown.push_back(m.substr(m.find("joint_msg_") + 10, 6));
  EXPECT_EQ(shown, (std::vector<std::string>{"125051", "125052", "125051"}));
  EXPECT_EQ(qz_test::value_of(run.output, "kept"), "45");
  EXPECT_EQ(qz_test::value_of(run.output, "reread"), "99");
}

}  // namespace
