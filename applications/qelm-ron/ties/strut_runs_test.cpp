// The strut runs of a tiled roof in the linked test host, on level bays built
// for each case: the number of spaces from the rafter spacing or "number",
// the runs at equal steps from rafter 1, the strut profiles by their place in
// the group of bays (testdata/tables/tiled_roof/every3500, every2500,
// unknown_code), the angle check and its DEBUG block, and the refusals that
// make nothing. The host here answers no sub-joint ("Joint FAILED.\n"); the
// sub-joints, plates and rods are shown end to end (tests/ties_e2e_test.cpp).
//
// Bays: rafters IPE300 along +y at x = 0 and x = w; purlins QELM-RON-B17516
// along -x, 1000 apart up the rafters from y = 500, their axes 237.5 above
// the rafters' (on the rafters' tops). Strut k of a run lies at x = k w / n.
#include "applications/qelm-ron/ties/strut_runs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "libJointSub/qz_joint_records.h"
#include "tests/support/qz_test_link.h"

namespace {

constexpr int kSource = 9000;  // the object whose attributes the runs read

struct RunsBay {
  qz_test::ModelHost host;
  int rafters[2] = {0, 0};
  std::vector<int> purlins;
  double w;

  RunsBay(double spacing, int purlinCount, double purlinPitch = 1000, const char* purlin = "QELM-RON-B17516")
      : w(spacing) {
    rafters[0] = host.add_part("IPE300", {0, 0, 0}, {0, 6000, 0});
    rafters[1] = host.add_part("IPE300", {spacing, 0, 0}, {spacing, 6000, 0});
    for (int i = 0; i < purlinCount; ++i) {
      const double y = 500 + purlinPitch * i;
      purlins.push_back(host.add_part(purlin, {spacing + 300, y, 237.5}, {-300, y, 237.5}));
    }
    const std::string src = hostsim::source_dir();
    host.model.set_variable("QZ_PROFDB", src + "\\testdata\\profdb\\");
    host.model.set_variable("QZ_APPLICATIONS", src + "\\testdata\\applications");
  }
  void Attribute(const std::string& name, int value) {
    hostsim::AttrValue v;
    v.i = value;
    host.model.set_attribute(kSource, name, v);
  }
  void Variant(const std::string& name) {
    host.model.set_variable("QZ_PROFDB", hostsim::source_dir() + "\\testdata\\tables\\tiled_roof\\" + name + "\\");
  }
  // The runs over the purlins in the given order; the result printed as "runs=".
  qz_test::LinkRun Run(std::vector<int> order = {}) {
    if (order.empty()) order = purlins;
    std::vector<int> list = {static_cast<int>(order.size())};
    list.insert(list.end(), order.begin(), order.end());
    const int* r = rafters;
    const double length = w;
    return host.run([=] {
      std::printf("runs=%d\n", CreateStrutRuns(r, list.data(), length, nullptr, kSource));
      return 1;
    });
  }
  std::vector<const hostsim::Part*> Struts() const {
    std::vector<const hostsim::Part*> out;
    for (const auto& kv : host.model.parts())
      if (kv.second.name == "STRUT") out.push_back(&kv.second);
    return out;
  }
};

struct SpacingCase {
  double w;
  int number;  // the attribute, or unset
  int spaces;
};

TEST(CreateStrutRuns, SpacesByTheRafterSpacingOrByNumber) {
  const SpacingCase cases[] = {
      {3000, QZ_DEFAULT, 2},
      {4000.004, QZ_DEFAULT, 2},
      {4000.01, QZ_DEFAULT, 3},
      {6000.004, QZ_DEFAULT, 3},
      {6000.01, QZ_DEFAULT, 4},
      {10000, QZ_DEFAULT, 4},
      {10000.01, QZ_DEFAULT, 5},
      {3000, 0, 2},
      {6000, 3, 4},
      {3000, 1, 2},
  };
  for (const SpacingCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " number " + std::to_string(c.number));
    RunsBay bay(c.w, 3);
    if (c.number != QZ_DEFAULT) bay.Attribute("number", c.number);
    const qz_test::LinkRun run = bay.Run();
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_EQ(qz_test::value_of(run.output, "runs"), "0");
    // n - 1 runs of two struts each, run k at x = k w / n, each from the upper purlin of its bay to the lower.
    const std::vector<const hostsim::Part*> struts = bay.Struts();
    ASSERT_EQ(struts.size(), static_cast<size_t>(2 * (c.spaces - 1)));
    for (size_t s = 0; s < struts.size(); ++s) {
      const int run = static_cast<int>(s) / 2, bayIndex = static_cast<int>(s) % 2;
      const double x = c.w * (run + 1) / c.spaces, y = 500 + 1000 * bayIndex;
      EXPECT_LT(hostsim::norm(struts[s]->points[0] - hostsim::Vec(x, y + 1000, 237.5)), 1e-6) << s;
      EXPECT_LT(hostsim::norm(struts[s]->points[1] - hostsim::Vec(x, y, 237.5)), 1e-6) << s;
      EXPECT_EQ(struts[s]->pos.rotation, 3);  // "UN"
    }
  }
}

TEST(CreateStrutRuns, ProfilesByPlaceInTheGroupOfBays) {
  // Five purlins 1000 apart: with rod diagonals every 3500 bays 1 to 4 take the first, second and top codes,
  // then bay 4 starts a group; every 2500 they take first, top, first, second. The fixtures' codes: first V
  // (QELM-RON-LV), second X (QELM-RON-XQ), top R (QELM-RON-LR).
  const struct {
    const char* variant;
    std::vector<std::string> profiles;
  } cases[] = {
      {"every3500", {"QELM-RON-LV", "QELM-RON-XQ", "QELM-RON-LR", "QELM-RON-LV"}},
      {"every2500", {"QELM-RON-LV", "QELM-RON-LR", "QELM-RON-LV", "QELM-RON-XQ"}},
      // The second bay's code names no section: it keeps the first bay's profile.
      {"unknown_code", {"QELM-RON-LV", "QELM-RON-LV", "QELM-RON-LR", "QELM-RON-LV"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    RunsBay bay(3000, 5);
    bay.Variant(c.variant);
    bay.host.model.set_attribute(kSource, "tiegrade", hostsim::AttrValue{hostsim::AttrValue::Text, 0, 0, "S350"});
    const qz_test::LinkRun run = bay.Run();
    ASSERT_TRUE(run.replied) << run.output;
    const std::vector<const hostsim::Part*> struts = bay.Struts();
    ASSERT_EQ(struts.size(), c.profiles.size());
    for (size_t i = 0; i < struts.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(struts[i]->profile, c.profiles[i]);
      EXPECT_EQ(struts[i]->material, "S350");
      const hostsim::AttrValue* prof = bay.host.model.attribute(struts[i]->id, "PurlinProf");
      ASSERT_NE(prof, nullptr);
      EXPECT_EQ(prof->s, "QELM-RON-B17516");
      const hostsim::AttrValue* centre = bay.host.model.attribute(struts[i]->id, "PurlinCentre");
      ASSERT_NE(centre, nullptr);
      EXPECT_NEAR(centre->d, 1000, 1e-9);
    }
    const bool unknown = std::string(c.variant) == "unknown_code";
    EXPECT_EQ(run.output.find("no section for the run code 'Q'") != std::string::npos, unknown) << run.output;
  }
}

TEST(CreateStrutRuns, AListInTheOtherOrderLaysTheSameRuns) {
  RunsBay bay(3000, 3);
  const qz_test::LinkRun run = bay.Run({bay.purlins[2], bay.purlins[1], bay.purlins[0]});
  ASSERT_TRUE(run.replied) << run.output;
  // The run plane's x grows from the first purlin listed: struts from the lower purlin of each bay to the upper.
  const std::vector<const hostsim::Part*> struts = bay.Struts();
  ASSERT_EQ(struts.size(), 2u);
  EXPECT_LT(hostsim::norm(struts[0]->points[0] - hostsim::Vec(1500, 1500, 237.5)), 1e-6);
  EXPECT_LT(hostsim::norm(struts[0]->points[1] - hostsim::Vec(1500, 2500, 237.5)), 1e-6);
  EXPECT_LT(hostsim::norm(struts[1]->points[0] - hostsim::Vec(1500, 500, 237.5)), 1e-6);
}

TEST(CreateStrutRuns, TheAngleCheckPrintsItsDebugBlock) {
  RunsBay bay(3000, 2);
  const qz_test::LinkRun run = bay.Run();
  ASSERT_TRUE(run.replied) << run.output;
  // XDiff = 3000 / 2 - 120, YDiff = 1000 - 210: atan(790 / 1380).
  const char block[] =
      "DEBUG----------------------------------\n"
      "Actual Angle     = 29.789574\n"
      "YDiff         = 790.000000\n"
      "XDiff         = 1380.000000\n"
      "Minimum_Angle = 10.000000\n"
      "Maximum_Angle = 75.000000\n"
      "DEBUG----------------------------------\n";
  EXPECT_NE(run.output.find(block), std::string::npos) << run.output;
}

struct RefusalCase {
  const char* label;
  const char* variant;  // empty: the fixture table
  int number;
  double pitch;
  int result;
  const char* printed;
};

TEST(CreateStrutRuns, RefusalsMakeNothing) {
  const RefusalCase cases[] = {
      {"no table", "missing", QZ_DEFAULT, 1000, kMsgTiledRoofTable, "Can Not find QZ_PROFDB or QZ_APPLICATIONS\n"},
      {"a short run line", "short_run", QZ_DEFAULT, 1000, kMsgTiledRoofTable, ""},
      {"purlins 210 apart: angle 90", "", QZ_DEFAULT, 210, kMsgStrutAngle, "Actual Angle     = 90.000000\n"},
      {"20 runs in 3000", "", 20, 1000, kMsgStrutAngle, "ERROR: Invalid Tie Angle\nDEBUG"},
      {"a negative number", "", -1, 1000, kMsgStrutRowCount, ""},
      {"more runs than a bay holds", "", 100, 1000, kMsgStrutRowCount, ""},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.label);
    RunsBay bay(3000, 3, c.pitch);
    if (*c.variant) bay.Variant(c.variant);
    if (c.number != QZ_DEFAULT) bay.Attribute("number", c.number);
    const size_t parts = bay.host.model.parts().size();
    const qz_test::LinkRun run = bay.Run();
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_EQ(qz_test::value_of(run.output, "runs"), std::to_string(c.result));
    EXPECT_NE(run.output.find(c.printed), std::string::npos) << run.output;
    EXPECT_EQ(bay.host.model.parts().size(), parts);
    EXPECT_TRUE(bay.host.model.bolt_groups().empty());
  }
}

// The strut end joint refuses an "LR" or "XQ" strut where it starts at a purlin that "Strut.dat" has no row for.
// The runs choose every strut's profile first and refuse before the first strut is made: nothing is made, the run
// is failed (2) and no numbered message is shown. Three QELM-RON-B20016 purlins (no row in the fixture table), one
// run: bay 1 takes the first code (V, "LV": no row needed where it starts, at purlin 2), bay 2 the other code (R,
// "LR", starting at purlin 3). With a table that has the row the same bay is laid.
TEST(CreateStrutRuns, AStrutEndTheJointWouldRefuseRefusesTheRunsBeforeAnythingIsMade) {
  RunsBay bay(3000, 3, 1000, "QELM-RON-B20016");
  const size_t parts = bay.host.model.parts().size();
  const qz_test::LinkRun run = bay.Run();
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "runs"), std::to_string(kMsgStrutEndRefused));
  EXPECT_EQ(bay.host.model.parts().size(), parts);
  EXPECT_TRUE(bay.host.model.bolt_groups().empty());
  EXPECT_EQ(bay.host.model.last_status(), 2);
  for (const std::string& line : bay.host.model.messages()) EXPECT_EQ(line.find("joint_msg_"), std::string::npos);

  RunsBay listed(3000, 3);
  const qz_test::LinkRun laid = listed.Run();
  ASSERT_TRUE(laid.replied) << laid.output;
  EXPECT_EQ(qz_test::value_of(laid.output, "runs"), "0");
  const std::vector<const hostsim::Part*> struts = listed.Struts();
  ASSERT_EQ(struts.size(), 2u);
  EXPECT_EQ(struts[0]->profile, "QELM-RON-LV");
  EXPECT_EQ(struts[1]->profile, "QELM-RON-LR");
  EXPECT_EQ(listed.host.model.last_status(), 0);
}

}  // namespace
