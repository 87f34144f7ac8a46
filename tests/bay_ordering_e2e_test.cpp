// Bay ordering end to end: hostsim runs the harness macro 100 (OrderBayPurlins,
// GetPurlinPairFacing for each neighbouring pair and the bay checks,
// tests/harness/ties_harness_entries.h) on the bay samples, and what it prints
// for each request is compared with values worked out by hand.
//
// bay_purlins_in_pairs.json: rafters from (x, 0, 0) to (x, 4800, 3600) at x 0 and
// 6000 (acos(3600 / 6000) = 53.130102 degrees from the vertical, slope 36.870);
// purlins QELM-RON-B20016 at 800, 2200, 3600 and 5000 up the rafter, the first
// and third along -x (their normal up the rafter: facing +1), the others along
// +x (-1). Facing codes with the rafter's origin P: the +x purlins have P on
// their +z side (s -1), the -x purlins not, so the pairs read 2, 3, 2.
// purlins_facing_*.json: rafters from (0, 0, 3000) to (0, 6000, 4000) and the
// reverse at x 6000 (acos(1000 / 6082.763) = 80.537678 degrees, slope 9.462);
// Z purlins 1011 to 1015 up the rafter, along -x (facing +1) or +x (-1).
// bay_wall_side_rails.json: columns upright (angle 0, slope 90, a wall); rails
// along -y with their z up, P below each: code 4.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/profile_catalogue.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_programs.h"
#include "tests/e2e_sample_run.h"
#include "tests/harness/joints_harness_path.h"

namespace {

struct OrderingCase {
  const char* label;
  const char* angle;  // the printed angle from the vertical
  const char* lines;  // what the harness prints after it
};

// The blocks that macro 100 printed, in request order: from each "Angle from Vertical" line to "eaves_beam=".
std::vector<std::string> Blocks(const std::string& out) {
  std::vector<std::string> blocks;
  const std::string start = "mcmd_run_macro 230000100\n";
  for (size_t at = out.find(start); at != std::string::npos; at = out.find(start, at + 1)) {
    const size_t end = out.find("eaves_beam=", at);
    if (end == std::string::npos) break;
    blocks.push_back(out.substr(at + start.size(), out.find('\n', end) + 1 - at - start.size()));
  }
  return blocks;
}

TEST(BayOrderingOnSamples, KindOrderFacingAndChecksOfEachRequest) {
  const struct {
    const char* model;
    int request;  // 0: every request of the sample
    std::vector<OrderingCase> cases;
  } samples[] = {
      {"bay_purlins_in_pairs.json",
       0,
       {// Facing +1, -1, +1, -1: opposite in pairs, even count, alternating: kind 3; listed out of order.
        {"in pairs", "53.130102",
         "kind=3\nslope=36.870\norder=1011 1012 1013 1014\nfacing=2 3 2\nperpendicular=1\nbay_length=6000.000\n"
         "same_depth=3\neaves_beam=0\n"},
        // "tietype" 3 on a bay that does not face one way.
        {"struts only", "53.130102",
         "kind=-3\nslope=36.870\norder=1011 1012 1013 1014\nfacing=2 3 2\nperpendicular=1\nbay_length=6000.000\n"
         "same_depth=-3\neaves_beam=0\n"},
        // "tietype" 1 on a slope above 18 degrees.
        {"straight ties on a steep roof", "53.130102",
         "kind=-4\nslope=36.870\norder=1011 1012 1013 1014\nfacing=2 3 2\nperpendicular=1\nbay_length=6000.000\n"
         "same_depth=-4\neaves_beam=0\n"}}},
      // Listed 3014, 3012, 3011, 3013, 3012: the repeat dropped, sorted up the column; a wall skips the facing
      // check.
      {"bay_wall_side_rails.json",
       0,
       {{"a wall", "0.000000",
         "kind=1\nslope=90.000\norder=3011 3012 3013 3014\nfacing=4 4 4\nperpendicular=1\nbay_length=6000.000\n"
         "same_depth=1\neaves_beam=0\n"}}},
      // Five Z purlins facing +1, -1, +1, -1, +1 up the rising rafter: opposite with an odd count, kind 0. The
      // +x purlins have P on their +z side: 2 3 2 3.
      {"purlins_facing_alternately.json",
       2,
       {{"alternately, five", "80.537678",
         "kind=0\nslope=9.462\norder=1011 1012 1013 1014 1015\nfacing=2 3 2 3\nperpendicular=1\n"
         "bay_length=6000.000\nsame_depth=0\neaves_beam=0\n"}}},
      {"purlins_facing_one_way.json",
       2,
       {{"one way, listed from the top", "80.537678",
         "kind=2\nslope=9.462\norder=1011 1012 1013 1014 1015\nfacing=4 4 4 4\nperpendicular=1\n"
         "bay_length=6000.000\nsame_depth=2\neaves_beam=0\n"}}},
      // Rafter 1002 falls along its x: sorted by its x the top purlin comes first, written back reversed; the
      // first purlin lies farther along it than the last, so P is its far (low) end: every purlin has P below.
      {"purlins_facing_one_way.json",
       3,
       {{"one way, the falling rafter", "99.462322",
         "kind=2\nslope=9.462\norder=1011 1012 1013 1014 1015\nfacing=4 4 4 4\nperpendicular=1\n"
         "bay_length=6000.000\nsame_depth=2\neaves_beam=0\n"}}},
  };
  hostsim::ProfileCatalogue cat;
  std::string err;
  ASSERT_TRUE(cat.load(e2e::source_dir() + "/testdata/hostsim/profiles.txt", &err)) << err;
  for (const auto& s : samples) {
    SCOPED_TRACE(s.model);
    TempDirForTests tmp;
    const e2e::SampleRun r = e2e::run_sample(cat, tmp.path(), s.model, harness_program(),
                                             s.request ? "--request " + std::to_string(s.request) : "");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("not modelled"), std::string::npos) << r.err;
    const std::vector<std::string> blocks = Blocks(r.out);
    ASSERT_EQ(blocks.size(), s.cases.size()) << r.out;
    for (size_t i = 0; i < blocks.size(); ++i) {
      SCOPED_TRACE(s.cases[i].label);
      EXPECT_EQ(blocks[i], std::string("\nAngle from Vertical = ") + s.cases[i].angle + "\n" + s.cases[i].lines);
    }
  }
}

}  // namespace
