// The purlin cleat stage in the linked test host: the plate-cleat depth
// limit, the long-cleat stiffener switch, a "NONE" cleat and a "NONE" second
// piece, on a purlin along global x over a rafter along global y.
#include "applications/qelm-ron/purlin/purlin_cleat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/purlin/purlin_plane_checks.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_work_plane.h"
#include "applications/qelm-ron/purlin/purlin_planes_for_tests.h"
#include "tests/support/qz_test_link.h"

namespace {

struct Stage {
  qz_joint_parameters_s P{};
  Sleeve sleeve{};
  int connectionType = 1;
};

Stage DefaultStage() {
  Stage s;
  qz_initialize_joint_parameters(&s.P);
  std::memset(ParamText<1344>(s.P), 0, parameter_fields::kTextsEnd - parameter_fields::kTextsAt);
  ParamInt<12>(s.P) = 0;
  ParamInt<64>(s.P) = 0;
  ParamDouble<984>(s.P) = 0.0;
  s.sleeve.SleeveType = 1;
  s.sleeve.SubType = 1;
  std::strcpy(s.sleeve.CleatName, "L150*90*8");
  s.sleeve.CleatLength = 180;
  s.sleeve.CleatKind = 2;
  s.sleeve.SecondCleatLength = 150;
  return s;
}

// Runs the stage on the rafter and the purlin in the purlin's plane; prints
// "cleat=<id>", the ints at 4 and 8, the doubles at 968 and 976 and the cleat text.
qz_test::LinkRun RunCleat(qz_test::ModelHost& host, int rafter, int purlin, Stage stage) {
  return host.run([=]() mutable {
    UprightPlaneAlongX(2000, 3000);
    qz_joint_s joint{};
    joint.primary = rafter;
    joint.secondary[0] = purlin;
    joint.secondary_count = 1;
    SetPurlinPlane(&joint, 0);
    qz_plane_s system{};
    qz_part_coord_system(purlin, &system);
    qz_profile_data_s data{}, cleat{};
    qz_profile_data(purlin, &data);
    const int id = CreatePurlinCleat(&joint, stage.P, data, stage.sleeve, system, &cleat, stage.connectionType, -1);
    std::printf("cleat=%d\nkind=%d\nstiffener=%d\nlength=%.2f\ncutback=%.2f\ntext=%s\ncurrent=%s\n", id,
                ParamInt<4>(stage.P), ParamInt<8>(stage.P), ParamDouble<968>(stage.P), ParamDouble<976>(stage.P),
                ParamText<1364>(stage.P), qz_current_part_attributes().name);
    return 1;
  });
}

struct Host {
  qz_test::ModelHost host;
  int rafter, purlin;
  explicit Host(const char* profile = "QELM-RON-Z20016") {
    rafter = host.add_part("IPE300", {0, 0, 3000}, {0, 6000, 3000});
    purlin = host.add_part(profile, {-4000, 2000, 3250}, {0, 2000, 3250});
  }
};

TEST(PurlinCleat, APlateCleatIsSixThickBelowAPurlinDepthOf205AndEightFromIt) {
  const struct {
    const char* purlin;
    double cutback;
    const char* cleat;
    const char* expectedCutback;
    const char* length;  // 180 + the gap below the purlin: its axis at 3250, the rafter top at 3150
  } cases[] = {
      {"ZL204.9", QZ_DEFAULT_DOUBLE, "PL60*6", "30.00", "177.55"},
      {"ZL205", QZ_DEFAULT_DOUBLE, "PL60*8", "30.00", "177.50"},
      {"ZL205", 45.0, "PL60*8", "45.00", "177.50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.purlin);
    Host h(c.purlin);
    Stage s = DefaultStage();
    ParamInt<64>(s.P) = 1;
    ParamDouble<976>(s.P) = c.cutback;
    const qz_test::LinkRun run = RunCleat(h.host, h.rafter, h.purlin, s);
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_EQ(qz_test::value_of(run.output, "text"), c.cleat);
    EXPECT_EQ(qz_test::value_of(run.output, "cutback"), c.expectedCutback);
    // A named plate (type 5) stands upright: kind 2, the sleeve line's length (kind 2 there too) and the gap.
    EXPECT_EQ(qz_test::value_of(run.output, "kind"), "2");
    EXPECT_EQ(qz_test::value_of(run.output, "length"), c.length);
    EXPECT_NE(qz_test::value_of(run.output, "cleat"), "0");
  }
}

TEST(PurlinCleat, ALongWlCleatOverTwoHundredAndSixtyNineAndAHalfIsStiffened) {
  for (double length : {269.5, 269.51}) {
    SCOPED_TRACE(length);
    Host h;
    Stage s = DefaultStage();
    SetParamText<1364>(s.P, "QELM-RON-WL300");
    ParamInt<8>(s.P) = 2;
    ParamDouble<968>(s.P) = length;
    const qz_test::LinkRun run = RunCleat(h.host, h.rafter, h.purlin, s);
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_EQ(qz_test::value_of(run.output, "stiffener"), length > 269.5 ? "1" : "2");
    // A named angle lies along the purlin.
    EXPECT_EQ(qz_test::value_of(run.output, "kind"), "1");
  }
}

TEST(PurlinCleat, ANoneCleatIsNotMadeButItsAttributesStayCurrent) {
  Host h;
  Stage s = DefaultStage();
  std::strcpy(s.sleeve.CleatName, "NONE");
  const qz_test::LinkRun run = RunCleat(h.host, h.rafter, h.purlin, s);
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "cleat"), "0");
  EXPECT_EQ(qz_test::value_of(run.output, "text"), "NONE");
  EXPECT_EQ(qz_test::value_of(run.output, "current"), "CLEAT");
  EXPECT_EQ(h.host.model.parts().size(), 2u);
}

TEST(PurlinCleat, TheSecondPieceOfSleeveTypeTwoIsUnitedEvenWhenItIsNone) {
  Host h;
  Stage s = DefaultStage();
  s.sleeve.SleeveType = 2;
  s.connectionType = 2;
  SetParamText<1844>(s.P, "NONE");
  ParamDouble<448>(s.P) = 90;
  const qz_test::LinkRun run = RunCleat(h.host, h.rafter, h.purlin, s);
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_NE(qz_test::value_of(run.output, "cleat"), "0");
  // The union of no piece with the cleat is asked for, fails, and says so.
  const std::string refused = "  *** error creating part_union between: 0 " + qz_test::value_of(run.output, "cleat");
  EXPECT_NE(run.output.find(refused + "\nUnable to Joint Parts.\n"), std::string::npos) << run.output;
}

}  // namespace
