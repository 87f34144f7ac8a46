// The stay's rules that need no host: the options a parameter record sets
// against the firm stay's own reading of the sides, the landing sizes rounded
// up to 5 and the Stay.dat row chosen by the bolt diameter.
#include "applications/qelm-ron/purlin/sleeve_stay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "applications/qelm-ron/common/data_folders_for_tests.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/purlin/qelmron_sleeve.h"
#include "applications/qelm-ron/purlin/stay_bolt_record.h"
#include "libJointSub/qz_bolt_record.h"

namespace sleeve_stay_test {

qz_joint_parameters_s UnsetRecord() {
  qz_joint_parameters_s p;
  qz_initialize_joint_parameters(&p);
  return p;
}

// The sides: the options take only 0.0 to 3.0 exactly; the firm stay truncates what lies in [0, 4).
TEST(StayOptions, ReadParametersAgainstTheFirmConstructor) {
  struct Case {
    double value;
    int fromOptions, fromFirmStay;
  } cases[] = {{1.5, 0, 1}, {4.0, 0, 0}, {-1.0, 0, 0}, {2.0, 2, 2}, {3.0, 3, 3}, {QZ_DEFAULT_DOUBLE, 0, 0}};
  const qz_joint_s joint{};
  for (const Case& c : cases) {
    qz_joint_parameters_s p = UnsetRecord();
    ParamDouble<376>(p) = c.value;
    StayOptions options;
    options.ReadParameters(p);
    EXPECT_EQ(options.GetMode(), c.fromOptions) << c.value;
    Qelmron_Stay firm(&joint, qz_weld_parameters_s{}, p);
    EXPECT_EQ(firm.GetOptions()->GetMode(), c.fromFirmStay) << c.value;
  }
}

TEST(StayOptions, HaunchSearchTakesOnlyZeroOrOne) {
  struct Case {
    double value;
    int off;
  } cases[] = {{0.0, 0}, {1.0, 1}, {2.0, 1}, {0.5, 1}, {QZ_DEFAULT_DOUBLE, 1}};
  for (const Case& c : cases) {
    qz_joint_parameters_s p = UnsetRecord();
    ParamDouble<728>(p) = c.value;
    StayOptions options;
    options.ReadParameters(p);
    EXPECT_EQ(options.GetHaunchSearchOff(), c.off) << c.value;
  }
}

TEST(StayLandingSizes, RoundUpToTheNextMultipleOfFive) {
  struct Case {
    double in, out;
  } cases[] = {{37.2, 40.0}, {40.0, 40.0}, {19.12, 20.0}, {34.02, 35.0}, {40.01, 45.0}, {0.0, 0.0}, {5.0, 5.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(RoundUpToFive(c.in), c.out) << c.in;
}

// QELM-RON-XHK has two Stay.dat lines: 16 (first, "DEF") and 12 ("4.6XOX").
TEST(StayRow, TheBoltDiameterSelectsTheNumberedLine) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  struct Case {
    double diameter;
    double rowDiameter;
    const char* boltText;
  } cases[] = {{12.0, 12.0, "4.6XOX"},
               {12.7, 12.0, "4.6XOX"},
               {16.0, 16.0, "DEF"},
               // No line numbered 99: the bare name's first line, with the diameter asked.
               {99.0, 99.0, "DEF"},
               // None asked: the line's own number stays the diameter.
               {QZ_DEFAULT_DOUBLE, 16.0, "DEF"}};
  for (const Case& c : cases) {
    const qz_joint_s joint{};
    qz_joint_parameters_s p = UnsetRecord();
    ParamDouble<800>(p) = c.diameter;
    Qelmron_Stay stay(&joint, qz_weld_parameters_s{}, p);
    static_cast<Qelmron_Data*>(stay.GetData())->SetManufacturerCode(kQelmronCode);
    stay.GetOptions()->ReadParameters(p);
    SleeveTableRow row{};
    std::strcpy(row.StayName, "QELM-RON-XHK");
    // Mode 0 takes the sleeve's inputs and stops: the row can then be loaded alone.
    ASSERT_TRUE(stay.InitialiseStay(&row, nullptr, 0, 0, 0, false));
    ASSERT_TRUE(stay.LoadStayRow()) << c.diameter;
    EXPECT_DOUBLE_EQ(stay.GetOptions()->StayRow()->BoltDiameter, c.rowDiameter) << c.diameter;
    EXPECT_STREQ(stay.GetOptions()->StayRow()->BoltText, c.boltText) << c.diameter;
    EXPECT_DOUBLE_EQ(stay.GetOptions()->StayRow()->EndOffset, 10.0);
  }
}

// The parts of a purlin-end bolt, for the second purlin (no host question asked): the sleeve only where the stay
// lies within it (reach 450 of a 1200 sleeve, not 700). On a firewall joint the bolt leaves out what the kind's
// firewall groups slot (kind 1 the purlin, kinds 2 and 4 the sleeve, kind 3 neither: it slots the cleat), and only
// where it takes the place of a sleeve-end bolt group it replaces: a 'B' or 'K' stay at the sleeve's own stay
// position, with a group recorded there. An 'A' stay, one at a position of its own or one with no recorded group
// lists them all, as on a plain joint.
TEST(StayPurlinBolt, PartsByReachSleeveAndFirewallKind) {
  constexpr int kPurlin = 22, kStay = 30, kSleeve = 40;
  constexpr int kSleeveBolt = 77;
  struct Case {
    char letter;
    bool ownPosition;
    int recorded;  // the sleeve-end group the stay's bolt would replace
    double reach;
    int sleeve;
    bool firewall;
    int kind;
    std::vector<int> parts;
  } cases[] = {
      {'A', false, kSleeveBolt, 450, kSleeve, false, 0, {kPurlin, kStay, kSleeve}},
      {'A', false, kSleeveBolt, 700, kSleeve, false, 0, {kPurlin, kStay}},
      {'A', false, kSleeveBolt, 450, 0, false, 0, {kPurlin, kStay}},
      {'B', false, kSleeveBolt, 560, kSleeve, false, 0, {kPurlin, kStay, kSleeve}},
      // An 'A' stay stands clear of the sleeve bolts: every kind lists purlin and sleeve.
      {'A', false, kSleeveBolt, 450, kSleeve, true, 1, {kPurlin, kStay, kSleeve}},
      {'A', false, kSleeveBolt, 450, kSleeve, true, 2, {kPurlin, kStay, kSleeve}},
      {'A', false, kSleeveBolt, 450, kSleeve, true, 3, {kPurlin, kStay, kSleeve}},
      {'A', false, kSleeveBolt, 450, kSleeve, true, 4, {kPurlin, kStay, kSleeve}},
      {'A', false, kSleeveBolt, 700, kSleeve, true, 1, {kPurlin, kStay}},
      // On a sleeve bolt: what the kind slots stays out.
      {'B', false, kSleeveBolt, 560, kSleeve, true, 1, {kStay, kSleeve}},
      {'K', false, kSleeveBolt, 560, kSleeve, true, 1, {kStay, kSleeve}},
      {'B', false, kSleeveBolt, 560, kSleeve, true, 2, {kPurlin, kStay}},
      {'B', false, kSleeveBolt, 560, kSleeve, true, 3, {kPurlin, kStay, kSleeve}},
      {'K', false, kSleeveBolt, 560, kSleeve, true, 4, {kPurlin, kStay}},
      {'B', false, kSleeveBolt, 700, kSleeve, true, 1, {kStay}},
      // A 'B' stay at a position of its own takes no sleeve bolt's place.
      {'B', true, kSleeveBolt, 500, kSleeve, true, 1, {kPurlin, kStay, kSleeve}},
      {'B', true, kSleeveBolt, 500, kSleeve, true, 4, {kPurlin, kStay, kSleeve}},
      // No sleeve-end group recorded there (a single purlin without a sleeve, or one the host did not make).
      {'B', false, 0, 560, kSleeve, true, 1, {kPurlin, kStay, kSleeve}},
      {'B', false, 0, 560, 0, true, 1, {kPurlin, kStay}},
  };
  for (const Case& c : cases) {
    const qz_joint_s joint{};
    Qelmron_Stay stay(&joint, qz_weld_parameters_s{}, UnsetRecord());
    SleeveTableRow row{};
    row.SleeveLength = 1200;
    ExtendedFirewall firewall{};
    firewall.Kind = c.kind;
    ASSERT_TRUE(stay.InitialiseStay(&row, &firewall, 1, 21, kPurlin, c.firewall));
    stay.SetFirewall(c.firewall);
    stay.SetSleevePartId(c.sleeve);
    stay.SetUseSleeveStayPosition(!c.ownPosition);
    stay.SetSleeveStayBoltId(0, c.recorded);
    stay.SetSleeveStayBoltId(1, c.recorded);
    stay.GetOptions()->StayRow()->PurlinOffset = c.reach;
    stay.GetOptions()->StayRow()->StayType = c.letter;
    int parts[4] = {};
    const geo_point_s point;
    const int n = stay.CollectBoltedParts(parts, kPurlin, kStay, &point, &point);
    EXPECT_EQ(std::vector<int>(parts, parts + n), c.parts)
        << c.letter << " " << c.ownPosition << " " << c.reach << " " << c.sleeve << " " << c.kind;
  }
}

}  // namespace
