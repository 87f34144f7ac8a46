// The purlin cleat joint's entry presets (one table of every number) and its
// upside-down check in the linked test host.
#include "applications/qelm-ron/purlin/purlin_cleat_joint.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_work_plane.h"
#include "tests/support/qz_test_link.h"

namespace {

// 77 differs from the stiffener presets 0 and 1, and 1.0 below from the fire presets 0.0 and 2.0,
// so a field left alone can be told from one that was set.
constexpr int kKept = 77;           // an int the request gave
constexpr double kKeptFire = 1.0;   // a fire mode the request gave

struct PresetCase {
  int number;
  const char* cleatText;  // the text at 1364
  int stiffener;          // the int at 8 after the presets
  double fire;            // the double at 344
  bool finishUnset;       // the int at 40
};

TEST(PurlinCleatPresets, EachNumberSetsItsOwnFields) {
  // Number 102 needs two rows because its stiffener depends on the cleat text: 1 when the text is
  // empty, 0 when a cleat is named.
  const PresetCase cases[] = {
      {4, "", 0, 0.0, true},
      {28, "", kKept, kKeptFire, true},
      {102, "", 1, 2.0, false},
      {102, "L150*90*8", 0, 2.0, false},
      {107, "", QZ_DEFAULT, kKeptFire, true},
      {118, "", QZ_DEFAULT, kKeptFire, true},
      {119, "", QZ_DEFAULT, kKeptFire, true},
      {127, "", kKept, kKeptFire, true},
      {128, "", QZ_DEFAULT, kKeptFire, true},
  };
  for (const PresetCase& c : cases) {
    SCOPED_TRACE(c.number);
    qz_joint_parameters_s P{};
    // Each preset field starts with a given value, so the test also catches an entry that
    // overwrites a field it has to keep.
    ParamInt<8>(P) = kKept;
    ParamInt<40>(P) = kKept;
    ParamDouble<344>(P) = kKeptFire;
    SetParamText<1364>(P, c.cleatText);
    qz_joint_s joint{};
    joint.secondary_count = 1;
    ASSERT_TRUE(ApplyPurlinCleatPresets(c.number, &joint, P));
    EXPECT_EQ(ParamInt<8>(P), c.stiffener);
    EXPECT_EQ(ParamDouble<344>(P), c.fire);
    EXPECT_EQ(ParamInt<40>(P), c.finishUnset ? QZ_DEFAULT : kKept);
  }
  qz_joint_parameters_s P{};
  qz_joint_s joint{};
  EXPECT_FALSE(ApplyPurlinCleatPresets(5, &joint, P));
}

TEST(PurlinCleatPresets, Joint119TurnsTwoIntoNoSleeveBoltsOrSleeveBoltsAndNamesItsNumbering) {
  // The rows bracket "near 2.0": 2.05 and 1.95 are replaced, by 0.0 for one purlin and 1.0 for
  // two, while 2.1 and 1.9 come back unchanged. The building sequence bolts the sleeve even
  // without a cleat when this double truncates to 1.
  const struct {
    double given;
    int purlins;
    double after;
  } cases[] = {{2.05, 1, 0.0}, {2.05, 2, 1.0}, {1.95, 1, 0.0}, {2.1, 1, 2.1}, {1.9, 2, 1.9}, {0.0, 2, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.given) + " with " + std::to_string(c.purlins));
    qz_joint_parameters_s P{};
    ParamDouble<736>(P) = c.given;
    // The zeroed joint has empty numbering texts, which is the condition for the presets to fill
    // them in.
    qz_joint_s joint{};
    joint.secondary_count = c.purlins;
    ApplyPurlinCleatPresets(119, &joint, P);
    EXPECT_EQ(ParamDouble<736>(P), c.after);
    EXPECT_STREQ(joint.texts20[6], "ST\\1");
    EXPECT_STREQ(joint.texts20[7], "ZK\\1");
  }
  // Numbering texts that are given stay.
  qz_joint_parameters_s P{};
  qz_joint_s joint{};
  std::strcpy(joint.texts20[6], "A\\3");
  std::strcpy(joint.texts20[7], "B\\4");
  ApplyPurlinCleatPresets(119, &joint, P);
  EXPECT_STREQ(joint.texts20[6], "A\\3");
  EXPECT_STREQ(joint.texts20[7], "B\\4");
}

// Purlin 0 upright and purlin 1 upright or upside down ("UN"), both along
// global x at y 2000 over a rafter along global y; purlin heights 200.
TEST(PurlinsUpright, UpsideDownIsRefusedForTypesOneToFourElseByTheSleeveLineDepth) {
  // The purlin height 200 equals 2 x 65 + 70. A spacing of 70.5 gives 200.5, exactly at the 0.5
  // limit and still accepted; 70.51 gives 200.51 and is refused. Types 1 and 4 are refused
  // although their depth fits.
  const struct {
    const char* what;
    int subType;
    double firstRow, rowSpacing;  // columns 12 and 10 of purlin 1's line
    int result;
    const char* message;          // joint message shown ("" none)
  } cases[] = {
      {"type 1", 1, 65, 70, 0, "joint_msg_505"},
      {"type 4", 4, 65, 70, 0, "joint_msg_505"},
      {"type 5, depth 2 x 65 + 70", 5, 65, 70, 1, ""},
      {"type 5, 0.5 off", 5, 65, 70.5, 1, ""},
      {"type 5, 0.51 off", 5, 65, 70.51, 0, "joint_msg_505"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new host for each case keeps one case's messages out of the next one's comparison.
    qz_test::ModelHost host;
    const int rafter = host.add_part("IPE300", {0, 0, 3000}, {0, 6000, 3000});
    // The 250 between z 3000 and 3250 is half the rafter's height of 300 plus half the purlin's
    // 200. The two purlins meet at x 0, over the rafter.
    const int p0 = host.add_part("QELM-RON-Z20016", {-4000, 2000, 3250}, {0, 2000, 3250});
    hostsim::Part turned;
    turned.profile = "QELM-RON-Z20016";
    turned.points = {{0, 2000, 3250}, {4000, 2000, 3250}};
    turned.pos.rotation = 3;
    const int p1 = host.model.add_part(turned);
    qz_test::LinkRun run = host.run([=] {
      qz_joint_s joint{};
      joint.primary = rafter;
      joint.secondary[0] = p0;
      joint.secondary[1] = p1;
      joint.secondary_count = 2;
      qz_plane_s systems[2]{}, rafterSystem{};
      qz_profile_data_s data[2]{};
      for (int i = 0; i < 2; ++i) {
        qz_part_coord_system(joint.secondary[i], &systems[i]);
        qz_profile_data(joint.secondary[i], &data[i]);
      }
      qz_part_coord_system(rafter, &rafterSystem);
      Sleeve sleeves[2]{};
      // Both sleeves get the same sub-type, since differing ones return 0 without a message before
      // any purlin is checked for being upside down.
      for (Sleeve& s : sleeves) {
        s.SubType = c.subType;
        s.StayHeight = c.firstRow;
        s.RowSpacing = c.rowSpacing;
      }
      // Neither 0 is a value the cases expect back, so a matching output must have been written by
      // the check.
      int upside = 0, connectionType = 0;
      const int result = CheckPurlinsUpright(&joint, systems, rafterSystem, data, sleeves, &upside, &connectionType);
      std::printf("result=%d\nupside=%d\ntype=%d\n", result, upside, connectionType);
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_EQ(qz_test::value_of(run.output, "result"), std::to_string(c.result));
    // The type is expected on refusal too, whereas upside is compared only for accepted pairs.
    EXPECT_EQ(qz_test::value_of(run.output, "type"), std::to_string(c.subType));
    if (c.result) {
      EXPECT_EQ(qz_test::value_of(run.output, "upside"), "1");
    }
    // All joint messages are strung together, so an extra or repeated one also fails the
    // comparison.
    std::string shown;
    for (const std::string& line : host.model.messages())
      if (line.find("joint_msg_") != std::string::npos) shown += line.substr(line.find("joint_msg_"));
    EXPECT_EQ(shown, *c.message ? std::string(c.message) + " 1" : "");
  }
}

}  // namespace
