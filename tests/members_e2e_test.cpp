// The shared bolt groups, the bolts at existing holes, the tie fit and the
// haunch list end to end: hostsim runs each request of the sample models
// purlin_lap_bolts.json and haunched_rafter.json in the joints harness and
// writes the model after the run and its picture; the bolt groups and parts
// it holds are compared with values worked out by hand from the sample's
// geometry (noted beside each).
//
// purlin_lap_bolts: purlins A (1011, axis (-3000..500, 3000, 3250)) and B
// (1012, axis (-500..3000, 2998.4, 3251.6)) lap over the rafter 1001; both are
// Z20016 (h 200, top flange 62 toward +y, bottom flange 68 toward -y,
// t 1.6). A's system: x global x, y global z, z global -y.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/model_json.h"
#include "hostsim/profile_catalogue.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_programs.h"
#include "tests/support/expect_bolt_group.h"

namespace members_e2e_test {

using hostsim::norm;
using hostsim::Vec;

std::string Slurp(const std::string& path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::string BinDir() {
  if (const char* v = std::getenv("QZ_BINARY_DIR")) return v;
  return std::filesystem::path(plat_program_folder()).parent_path().string();
}

using Group = qz_test::ExpectedBoltGroup;

class MembersOnSamples : public ::testing::Test {
 protected:
  TempDirForTests folder;
  std::string src = std::getenv("QZ_SOURCE_DIR") ? std::getenv("QZ_SOURCE_DIR") : ".";
  hostsim::ProfileCatalogue catalogue;
  std::unique_ptr<hostsim::Model> before, after;
  std::string out;

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(catalogue.load(src + "/testdata/hostsim/profiles.txt", &error)) << error;
  }

  // Runs request k of the model; the model before and after it, and what hostsim printed.
  void Run(const std::string& model, int k) {
    const std::string path = src + "/testdata/models/" + model;
    before = std::make_unique<hostsim::Model>(&catalogue);
    std::string error;
    ASSERT_TRUE(hostsim::load_model_file(path, before.get(), &error)) << error;
    const std::string bin = BinDir();
    const std::string command = "'" + e2e::hostsim_program() + "' --program '" + bin + "/tests/joints_harness' --catalogue '" +
                                src + "/testdata/hostsim/profiles.txt' --model '" + path + "' --request " +
                                std::to_string(k) + " --out-model '" + folder.file("after.json") + "' --picture '" +
                                folder.file("after.svg") + "' --folder '" + folder.file("run") + "' >'" +
                                folder.file("out.txt") + "' 2>&1";
    const int rc = e2e::shell(command);
    out = Slurp(folder.file("out.txt"));
    ASSERT_EQ(rc, 0) << out;
    EXPECT_EQ(out.find("not modelled"), std::string::npos) << out;
    EXPECT_NE(Slurp(folder.file("after.svg")).find("<svg"), std::string::npos);
    after = std::make_unique<hostsim::Model>(&catalogue);
    ASSERT_TRUE(hostsim::load_model_file(folder.file("after.json"), after.get(), &error)) << error;
  }

  // The groups the run made, in the order made.
  std::vector<const hostsim::BoltGroup*> Made() const {
    std::vector<const hostsim::BoltGroup*> made;
    for (const auto& kv : after->bolt_groups())
      if (!before->bolt_groups().count(kv.first)) made.push_back(&kv.second);
    return made;
  }
  const hostsim::BoltGroup& Kept(int id) const { return after->bolt_groups().at(id); }

  static void Expect(const hostsim::BoltGroup& g, const Group& e) {
    EXPECT_EQ(g.standard, "4.6XOX") << g.id;
    qz_test::expect_bolt_group(g, e);
  }
};

TEST_F(MembersOnSamples, CleatBoltsOnBothFlangesOfTheLapAndPackerBolts) {
  Run("purlin_lap_bolts.json", 1);
  // The caller's plane (A's system moved to x = 300, clear of the rafter's flange, where A and B lap) comes back.
  EXPECT_NE(out.find("plane_before=300.000 3000.000 3250.000 / 1300.000 3000.000 3250.000\n"
                     "plane_after=300.000 3000.000 3250.000 / 1300.000 3000.000 3250.000\n"),
            std::string::npos)
      << out;
  // Inside the cleat bolts the plane is a translation of global to (300, 3000, 3250). Upper rows run from
  // (0, -0.8, 100) (c = t = 1.6 for type codes from 11) along +y across the top flange, bolts at end distance
  // Ov and Ov + 25, the record's byte 88 w across: y of the bolt = 300 - x global, so w = -60 puts them at
  // x = 360, w = +50 at x = 250. Lower rows from (0, 0.8, -100) along -y: y of the bolt = x global - 300.
  // Length 2c + 40.
  // Overlap values 15 (Ov[0]) and 20 (Ov[1]); side 1: sel 0.
  const double L = 43.2;
  const Group expected[] = {
      // Upper: part 0 Ov[0], part 1 Ov[1] at w = -60; then both at w = +50. Kind 100000.
      {100000, 12, 14, L, {1011}, {{360, 3014.2, 3350}, {360, 3039.2, 3350}}},
      {100000, 12, 14, L, {1012}, {{360, 3019.2, 3350}, {360, 3044.2, 3350}}},
      {100000, 12, 14, L, {1011}, {{250, 3014.2, 3350}, {250, 3039.2, 3350}}},
      {100000, 12, 14, L, {1012}, {{250, 3019.2, 3350}, {250, 3044.2, 3350}}},
      // Lower: part 0 with the record's own kind 110 at w = +50 and -60 (Ov[1]); part 1 with 100000 again
      // (Ov[0]) at w = -60 and +50.
      {110, 12, 14, L, {1011}, {{350, 2980.8, 3150}, {350, 2955.8, 3150}}},
      {110, 12, 14, L, {1011}, {{240, 2980.8, 3150}, {240, 2955.8, 3150}}},
      {100000, 12, 14, L, {1012}, {{240, 2985.8, 3150}, {240, 2960.8, 3150}}},
      {100000, 12, 14, L, {1012}, {{350, 2985.8, 3150}, {350, 2960.8, 3150}}},
      // B's member group at x 1250 of B (global 750, past A's end at 500) on gauge 30 (z 3251.6 + 30), bolt axis along +y: through B
      // and both packers, hole 16 + 2; each packer then its own bolt of kind 100000, hole 16 + 20, length 50.
      {110, 16, 18, 120, {1012, 1022, 1023}, {{750, 2998.4, 3281.6}}},
      {100000, 16, 36, 50, {1022}, {{750, 2998.4, 3281.6}}},
      {100000, 16, 36, 50, {1023}, {{750, 2998.4, 3281.6}}},
  };
  const std::vector<const hostsim::BoltGroup*> made = Made();
  ASSERT_EQ(made.size(), std::size(expected)) << out;
  for (size_t i = 0; i < made.size(); ++i) Expect(*made[i], expected[i]);
  EXPECT_EQ(after->parts().size(), before->parts().size());
}

TEST_F(MembersOnSamples, BoltsAtTheHolesTheLapAlreadyHas) {
  Run("purlin_lap_bolts.json", 2);
  // A's web at x 3350 (global 350): the marked hole of 2002 (d 12, gauge -40) leaves only gauge 30 a new
  // marked bolt, from (3350, 30, 0) toward y = -20 with the bolt axis along +y global.
  // x 3150: gauge 30 joins 2001 (d 16, kind 110) and adds B; gauge -40 has no hole: a member group of kind
  // 100000 through A alone, from (3150, -40, 0) up to the axis.
  // x 3350 again with kind 100000 and d 16: both marked groups there are enlarged (2002 keeps its tolerance 2).
  // Flanges: x 2800 joins 2003 (y -100, z 34 = 0 + 34) and adds B; x 2600 has no hole: a group from
  // (2600, -100, 0) along x, turned upright (OB), 34 across toward -y global.
  const std::vector<const hostsim::BoltGroup*> made = Made();
  ASSERT_EQ(made.size(), 3u) << out;
  Expect(*made[0], {100000, 16, 16, 50, {1011}, {{350, 3000, 3280}}});
  Expect(*made[1], {100000, 16, 18, 120, {1011}, {{150, 3000, 3210}}});
  Expect(*made[2], {110, 12, 14, 120, {1011, 1012}, {{-400, 2966, 3150}}});
  Expect(Kept(2001), {110, 16, 18, 50, {1011, 1012}, {{150, 3000, 3280}}});
  Expect(Kept(2002), {100000, 16, 18, 50, {1011}, {{350, 3000, 3210}}});
  Expect(Kept(2003), {110, 12, 14, 40, {1011, 1012}, {{-200, 2966, 3150}}});
  Expect(Kept(2004), {100000, 0, 14, 0, {1011}, {{-1000, 3000, 3280}}});
}

TEST_F(MembersOnSamples, TheTiesEndIsFittedAtThePurlinsBoltHole) {
  Run("purlin_lap_bolts.json", 3);
  // The tie (1031) starts at (1000, 3020, 3250); B's web hole of 2005 at (1000, 2998.4, 3250) lies nearer its
  // start, which is lengthened by 12; its web bolt 17 from that end (2006) moves 5 along the tie; the clamp
  // 1032 (origin nearer the hole than 1033's) moves 5 along its y (global x). The clamps lie on their purlins'
  // web faces (Z20016 webs 1.6 thick on the axes: 1032 at y 2999.2 + 3, 1033 at 4499.2 - 3), clear of the tie's
  // fitted end at y 3008.
  EXPECT_NE(out.find("holes=1 first=2005 0\n"), std::string::npos) << out;
  EXPECT_TRUE(Made().empty());
  Expect(Kept(2006), {110, 12, 14, 100, {1031}, {{1000, 3042, 3250}}});
  hostsim::PartFrame tie, clamp, other;
  ASSERT_TRUE(after->part_frame(1031, &tie));
  EXPECT_LT(norm(tie.origin - Vec(1000, 3008, 3250)), 1e-6);
  EXPECT_NEAR(tie.length, 1472, 1e-6);
  ASSERT_TRUE(after->part_frame(1032, &clamp));
  EXPECT_LT(norm(clamp.origin - Vec(1005, 3002.2, 3230)), 1e-6);
  ASSERT_TRUE(after->part_frame(1033, &other));
  EXPECT_LT(norm(other.origin - Vec(1000, 4496.2, 3230)), 1e-6);
  Expect(Kept(2005), {110, 12, 14, 40, {1012, 1032}, {{1000, 2998.4, 3250}}});
}

TEST_F(MembersOnSamples, TheHaunchesOfTheRaftersAssemblyInAssemblyOrder) {
  Run("haunched_rafter.json", 1);
  // Across the rafter: 1002 is named "HAUNCH"; the tapered plate 1003 is 496.8 deep 10 from its deep end and
  // 23.2 deep 10 from its shallow end; the stiffener 1004 is 373 deep at both (one cut line).
  const std::string list =
      "\nTest qz_get_assembly_list \n\n\nHaunch Ids,\n  Haunch Id = 1002\n  Haunch Id = 1003\n\n";
  const size_t first = out.find(list);
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_NE(out.find(list, first + 1), std::string::npos) << out;
  const std::string table = "table=1002 1003 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
  EXPECT_NE(out.find(table + table), std::string::npos) << out;
  EXPECT_TRUE(Made().empty());
}

}  // namespace
