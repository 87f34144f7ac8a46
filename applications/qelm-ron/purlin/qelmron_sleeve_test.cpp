// The firm sleeve's own rules that need no host: rail-depth snapping, size
// numbers, finish codes, what the parameter record sets and the bolt standard.
#include "applications/qelm-ron/purlin/qelmron_sleeve.h"

#include <gtest/gtest.h>

#include <cstring>

#include "applications/qelm-ron/common/parameter_fields.h"
#include "libJointSub/qz_bolt_record.h"

namespace qelmron_sleeve_test {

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
  using cr_Sleeve::cleatData;
  using cr_Sleeve::cleatBlock;
  using cr_Sleeve::cleatLength;
  using cr_Sleeve::sleeveType;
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

// The cleat's hole offsets, for a 150 x 60 x 10 angle (byte 64: 30) whose system stands at (0, -100, -30.8) with
// its x point 180 up: dy from the origin's y, less half the height without plate corners; dz from the far face
// of the leg, or the origin's z for the TRN-KIJ and TRN-CIJ cleats; FLM-QUAV cleats of sleeve type 3 from the
// top less the cleat length, and a further 30 off dz.
TEST_F(FirmSleeve, CleatHoleOffsetsByNameSleeveTypeAndPlateCorners) {
  struct Case {
    const char* name;
    int sleeveType, corners;
    double dy, dz;
  } cases[] = {
      {"QELM-RON-WL10", 1, 4, -100.0, -10.8}, {"QELM-RON-WL10", 1, 0, -175.0, -10.8},
      {"TRN-CIJ-150", 1, 4, -100.0, -40.8},   {"TRN-KIJ", 1, 0, -175.0, -40.8},
      {"TRN-DJ-150", 1, 4, -100.0, -10.8},    {"FLM-QUAV-CLT", 3, 4, -100.0, -40.8},
      {"FLM-QUAV-CLT", 3, 0, -175.0, -40.8},  {"FLM-QUAV-CLT", 2, 4, -100.0, -10.8},
  };
  geo_point_s origin{0.0, -100.0, -30.8}, xPoint{0.0, 80.0, -30.8}, yPoint{1000.0, -100.0, -30.8};
  qz_plane_s system{&origin, &xPoint, &yPoint};
  for (const Case& c : cases) {
    OpenSleeve sleeve(&joint);
    sleeve.cleatData.dims[0] = 150.0;
    sleeve.cleatData.dims[1] = 60.0;
    sleeve.cleatData.dims[2] = 10.0;
    sleeve.cleatData.dims[6] = 30.0;
    sleeve.cleatLength = 180.0;
    sleeve.sleeveType = c.sleeveType;
    sleeve.cleatBlock.PointCount = c.corners;
    double dy = 0.0, dz = 0.0;
    sleeve.GetCleatHoleOffsets(&dy, system, c.name, &dz);
    EXPECT_NEAR(dy, c.dy, 1e-9) << c.name << " " << c.sleeveType << " " << c.corners;
    EXPECT_NEAR(dz, c.dz, 1e-9) << c.name << " " << c.sleeveType << " " << c.corners;
  }
}

// Which group of a firewall cleat set a joint takes: names and kinds from group 2 (welded) or 4 (bolted) and
// group 4's length when fire-rated; group 2 (welded) or 3 otherwise; group 1 never.
TEST(ChooseFirewallCleat, GroupByFirewallAndCleatConnection) {
  FirewallCleatSet set{};
  std::strcpy(set.CleatName1, "ONE");
  std::strcpy(set.CleatName2, "TWO");
  std::strcpy(set.CleatName3, "THREE");
  std::strcpy(set.CleatName4, "FOUR");
  set.CleatKind1 = 11, set.CleatKind2 = 12, set.CleatKind3 = 13, set.CleatKind4 = 14;
  set.CleatLength1 = 101, set.CleatLength2 = 102, set.CleatLength3 = 103, set.CleatLength4 = 104;
  struct Case {
    bool firewall;
    int connection;
    const char* name;
    int kind;
    double length;
  } cases[] = {{true, 0, "FOUR", 14, 104}, {true, 2, "FOUR", 14, 104},   {true, 1, "TWO", 12, 104},
               {false, 1, "TWO", 12, 102}, {false, 0, "THREE", 13, 103}, {false, 2, "THREE", 13, 103}};
  for (const Case& c : cases) {
    const FirewallCleatChoice got = ChooseFirewallCleat(set, c.firewall, c.connection);
    EXPECT_STREQ(got.name, c.name) << c.firewall << " " << c.connection;
    EXPECT_EQ(got.kind, c.kind) << c.firewall << " " << c.connection;
    EXPECT_DOUBLE_EQ(got.length, c.length) << c.firewall << " " << c.connection;
  }
}

// An upside-down purlin: the row's hole pattern (first bolt 50, pitch 42 on a 145 purlin) misses by 3.0, within
// the firm's 4.01 but not the base class's 1.01; sleeve type 1 refuses whatever the pattern.
TEST(RefusesUpsideDown, ByToleranceAndSleeveType) {
  SleeveTableRow row{};
  row.StayHeight = 50.0;
  row.RowSpacing = 42.0;
  EXPECT_FALSE(RefusesUpsideDown(2, 145.0, row, 4.01));
  EXPECT_TRUE(RefusesUpsideDown(2, 145.0, row, 1.01));
  EXPECT_FALSE(RefusesUpsideDown(2, 142.5, row, 1.01));
  EXPECT_TRUE(RefusesUpsideDown(1, 142.0, row, 4.01));
}

}  // namespace
