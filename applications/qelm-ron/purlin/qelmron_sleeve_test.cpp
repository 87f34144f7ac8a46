// The firm sleeve's own rules that need no host: rail-depth snapping, size
// numbers, finish codes, what the parameter record sets and the bolt standard.
#include "applications/qelm-ron/purlin/qelmron_sleeve.h"

#include <gtest/gtest.h>

#include <cstring>

#include "applications/qelm-ron/common/parameter_fields.h"
#include "libJointSub/qz_bolt_record.h"

namespace {

// An unset parameter record: every int and double holds the unset marker, every text is empty.
qz_joint_parameters_s UnsetRecord() {
  qz_joint_parameters_s p;
  std::memset(&p, 0, sizeof p);
  for (int& i : p.ints) i = QZ_DEFAULT;
  for (double& d : p.doubles) d = QZ_DEFAULT_DOUBLE;
  return p;
}

// The firm sleeve with its protected members open to the test.
class OpenSleeve : public Qelmron_Sleeve {
 public:
  explicit OpenSleeve(qz_joint_s* joint, qz_joint_parameters_s p = UnsetRecord())
      : Qelmron_Sleeve(joint, qz_weld_parameters_s{}, p) {}
  using cr_Sleeve::sleevePrefix;
  using cr_Sleeve::cleatMaterial;
  using cr_Sleeve::stiffeningOption;
  using cr_Sleeve::cleatDirection;
  using cr_Sleeve::firewall;
  using cr_Sleeve::givenBoltStandard;
};

class FirmSleeve : public ::testing::Test {
 protected:
  qz_joint_s joint{};
};

TEST(SnapRailDepth, SnapsWithinOneMillimetreOfARailDepth) {
  struct Case {
    double in;
    bool snapped;
    double out;
  } cases[] = {{234.0, true, 235.0}, {233.9, false, 233.9}, {205.0, true, 205.0}, {235.99, true, 235.0},
               {264.0, true, 265.0}, {350.5, true, 350.0}, {300.0, false, 300.0}, {0.0, false, 0.0}};
  for (const Case& c : cases) {
    double d = c.in;
    EXPECT_EQ(Qelmron_Sleeve::SnapRailDepth(&d), c.snapped) << c.in;
    EXPECT_DOUBLE_EQ(d, c.out) << c.in;
  }
}

TEST_F(FirmSleeve, SizeNumberFollowsTheCleatSizeOption) {
  struct Case {
    int option;
    int size;
  } cases[] = {{0, 8}, {1, 10}, {2, 12}, {-1, 12}, {QZ_DEFAULT, 12}};
  for (const Case& c : cases) {
    qz_joint_parameters_s p = UnsetRecord();
    ParamInt<120>(p) = c.option;
    OpenSleeve s(&joint, p);
    s.InitialiseFromRecord(p);
    EXPECT_EQ(s.GetSleeveSizeNumber(), c.size) << c.option;
  }
}

TEST_F(FirmSleeve, FinishCodeFromTheRecord) {
  struct Case {
    int value;
    int code;
  } cases[] = {{2, 2}, {3, 4}, {1, 3}, {0, 3}, {QZ_DEFAULT, 3}};
  for (const Case& c : cases) {
    qz_joint_parameters_s p = UnsetRecord();
    ParamInt<40>(p) = c.value;
    OpenSleeve s(&joint, p);
    s.InitialiseFromRecord(p);
    EXPECT_EQ(s.GetFinishCode(), c.code) << c.value;
  }
}

TEST_F(FirmSleeve, EmptyTextsNeverClearAMemberAndUnsetStiffeningIsOptionTwo) {
  qz_joint_parameters_s p = UnsetRecord();
  ParamInt<4>(p) = 2;
  OpenSleeve s(&joint, p);
  s.InitialiseFromRecord(p);
  EXPECT_STREQ(s.sleevePrefix.c_str(), "SA");
  EXPECT_STREQ(s.cleatMaterial.c_str(), "Steel_Undefined");
  EXPECT_EQ(s.stiffeningOption, 2);
  EXPECT_FALSE(s.IsCleatStiffened());
  EXPECT_EQ(s.cleatDirection, 0);
  EXPECT_EQ(s.GetStayKind(), 1);

  std::strcpy(ParamText<1344>(p), "XS");
  ParamInt<8>(p) = 1;
  ParamDouble<296>(p) = 2.0;
  OpenSleeve t(&joint, p);
  t.InitialiseFromRecord(p);
  EXPECT_STREQ(t.sleevePrefix.c_str(), "XS");
  EXPECT_TRUE(t.IsCleatStiffened());
  EXPECT_EQ(t.GetStayKind(), 2);
}

TEST_F(FirmSleeve, StayModeFromTheRecordAndTheFirmTruncation) {
  struct Case {
    double value;
    int mode;
  } cases[] = {{1.0, 1}, {1.5, 1}, {3.0, 3}, {4.0, 0}, {-1.0, 0}, {QZ_DEFAULT_DOUBLE, 0}};
  for (const Case& c : cases) {
    qz_joint_parameters_s p = UnsetRecord();
    ParamDouble<376>(p) = c.value;
    OpenSleeve s(&joint, p);
    s.InitialiseFromRecord(p);
    ASSERT_NE(s.GetStay(), nullptr);
    EXPECT_EQ(s.GetStay()->GetOptions()->GetMode(), c.mode) << c.value;
  }
}

TEST_F(FirmSleeve, BoltStandardByTheFirstRuleThatApplies) {
  struct Case {
    const char* given;
    bool firewall;
    const char* own;
    const char* standard;
  } cases[] = {{"", false, "", "8.8XOX"},          {"", false, "7990", "8.8XOX"},
               {"", false, "10.9XOX", "8.8XOX"},   {"", true, "", "4.6FIRE"},
               {"4.6XOX", true, "", "4.6XOX"},     {"10.9HV", false, "7990", "10.9HV"}};
  for (const Case& c : cases) {
    std::strcpy(joint.text80, c.own);
    OpenSleeve s(&joint);
    s.givenBoltStandard = c.given;
    s.firewall = c.firewall;
    s.SelectBoltStandard();
    EXPECT_STREQ(s.GetBoltStandard().c_str(), c.standard) << c.given << "/" << c.firewall << "/" << c.own;
  }
}

TEST_F(FirmSleeve, StayOptionsTakeTheContextsNumberingTextsWhenGiven) {
  std::strcpy(joint.texts20[2], "D\\4");
  std::strcpy(joint.texts20[4], "ST\\2");
  OpenSleeve s(&joint);
  s.CopyStayOptions(&joint);
  const StayOptions* o = s.GetStay()->GetOptions();
  EXPECT_STREQ(o->GetDetailNumbering().c_str(), "D\\4");
  EXPECT_STREQ(o->GetStaySecondNumbering().c_str(), "");
  EXPECT_STREQ(o->GetStayFirstNumbering().c_str(), "ST\\2");
  EXPECT_EQ(s.GetStay()->GetSleeveStayBoltId(2), QZ_DEFAULT);
}

}  // namespace
