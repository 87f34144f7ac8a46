// The packed cleat joints' rules as tables of cases: the variant-2 side offset, the "on toe" test, the
// connection data and cleat choice, the bolt defaults, the trim cleats of joint 108 and the member checks.
// The host-backed cases run in the process against hostsim's model, with the fixture folders of
// testdata/packed_cleat.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "applications/qelm-ron/purlin/packed_cleat_checks.h"
#include "applications/qelm-ron/purlin/packed_cleat_data.h"
#include "applications/qelm-ron/purlin/packed_cleat_fit.h"
#include "applications/qelm-ron/purlin/packed_cleat_records.h"
#include "applications/qelm-ron/purlin/packed_cleat_state.h"
#include "applications/qelm-ron/purlin/packed_cleat_trim.h"
#include "hostsim/test_catalogue.h"
#include "tests/support/qz_test_link.h"

namespace packed_cleat_rules_test {

using qz_test::value_of;

// The model host with the packed cleat fixtures: sleeve table of testdata/packed_cleat/<sleeve>, back marks of
// testdata/packed_cleat/cold_rolled.
struct PackedHost : qz_test::ModelHost {
  explicit PackedHost(const std::string& sleeve = "sleeve301") {
    model.set_variable("QZ_PROFDB", hostsim::source_dir() + "\\testdata\\packed_cleat\\" + sleeve + "\\");
    model.set_variable("QZ_APPLICATIONS", hostsim::source_dir() + "\\testdata\\packed_cleat");
  }
};

qz_joint_parameters_s UnsetParameters() {
  qz_joint_parameters_s p;
  qz_initialize_joint_parameters(&p);
  return p;
}
qz_screw_parameters_s UnsetBolts() {
  qz_screw_parameters_s r;
  qz_initialize_screw_parameters(&r);
  return r;
}

TEST(PackedCleatRules, SideOffsetForVariant) {
  struct Case {
    int variant, dir0, dir1, index, side;
    double want;
  } cases[] = {
      {0, 1, 1, 0, 0, 10.0},  {1, 1, 1, 0, 0, 10.0},  {2, 1, 0, 0, 0, 35.0}, {2, 1, 0, 0, 1, 10.0},
      {2, 0, 1, 1, 1, 35.0},  {2, 0, 1, 1, 0, 10.0},  {2, 0, 0, 0, 1, 35.0}, {2, 1, 1, 2, 0, 10.0},
      {2, 1, 1, 0, -1, 10.0}, {2, 1, 1, 1, 2, 10.0},
  };
  PackedCleatState saved = PackedCleat();
  for (const Case& c : cases) {
    PackedCleat().Variant = c.variant;
    PackedCleat().VariantTwoDirection[0] = c.dir0;
    PackedCleat().VariantTwoDirection[1] = c.dir1;
    EXPECT_EQ(SideOffsetForVariant(c.index, c.side, 10.0), c.want)
        << "variant " << c.variant << " index " << c.index << " side " << c.side;
  }
  PackedCleat() = saved;
}

TEST(PackedCleatRules, OnToe) {
  // An I-section 300 deep with 10.7 flanges: c1 = 150, c2 = 139.3.
  struct Case {
    double ymin, ymax;
    bool want;
  } cases[] = {
      {-100, 100, false},      // within the web
      {-100, 139.3, true},     // top on the flange's inner face
      {-100, 150.0, true},     // top at the outer face
      {-139.8, 60.2, true},    // bottom 0.5 into the flange zone
      {-100, 139.29, false},   // just below the inner face
      {-100, 150.2, false},    // above the outer face
      {-150.004, 0, true},     // nearly equal counts
  };
  for (const Case& c : cases) EXPECT_EQ(IsOnToe(c.ymin, c.ymax, 150.0, 139.3), c.want) << c.ymin << " " << c.ymax;
}

// The connection data of one secondary, as the process's lines "key=value".
struct DataCase {
  const char* sleeve;
  const char* profile;  // the secondary's
  int variant;
  int int24;
  const char* primaryStandard;    // byte 1604
  const char* secondaryStandard;  // byte 1364
  double given208, given232;      // unset: the marker
  const char* packer;             // byte 1444 given
  int result;
  const char* cleat;
  const char* packerOut;
  double gauge, p208, p232;
};

TEST(PackedCleatRules, ReadPackedCleatData) {
  const double U = QZ_DEFAULT_DOUBLE;
  const DataCase cases[] = {
      {"sleeve301", "QELM-RON-B20016", 0, 0, "8.8CSK", "8.8CSK", U, 4.0, "", 1, "RSA150*75*10", "PLT126*6", -1, 5, 5},
      {"sleeve301", "QELM-RON-B20016", 0, 0, "8.8XOX", "", 4.0, U, "", 1, "RSA150*75*10", "PLT126*6", -1, 4, 0},
      {"sleeve201", "QELM-RON-B20016", 0, 0, "8.8CSK", "", U, U, "", 1, "TRN-DJ-200", "TRN-GG-70", -1, 6, 0},
      {"sleeve201", "QELM-RON-B20016", 0, 1, "", "", U, U, "", 1, "TRN-QXJ-200", "TRN-GG-70", -1, 0, 0},
      {"sleeve201", "QELM-RON-B20016", 0, 2, "", "", U, U, "", 0, "", "TRN-GG-70", -1, 0, 0},
      {"sleeve701", "QELM-RON-B20016", 0, 0, "", "", U, U, "", 1, "WEP-WSK2", "PLT126*6", 20, 0, 0},
      {"sleeve901", "QELM-RON-B20016", 0, 0, "", "", U, U, "", 1, "FLM-Q9", "PLT126*6", 25, 0, 0},
      {"sleeve301", "FLM-Z14016", 4, 0, "", "", U, U, "", 1, "FLM-Q1", "PLT126*6", 24, 0, 0},
      {"sleeve301", "FLM-Z15016", 4, 0, "", "", U, U, "", 1, "FLM-Q8", "PLT126*6", 24.5, 0, 0},
      {"sleeve301", "FLM-Z17016", 4, 0, "", "", U, U, "", 1, "FLM-Q9", "PLT126*6", 25, 0, 0},
      {"sleeve301", "QELM-RON-B20016", 5, 0, "", "", U, U, "", 1, "RSA150*75*10", "", -1, 0, 0},
      {"sleeve301", "QELM-RON-B20016", 3, 0, "4.6CSK", "4.6CSK", U, U, "PLT100*4", 1, "RSA150*75*10", "PLT100*4",
       -1, 4, 4},
      {"sleeve301", "QELM-RON-B20016", 3, 0, "4.6CSK", "", U, U, "NO-SUCH-PLATE", 0, "RSA150*75*10",
       "NO-SUCH-PLATE", -1, 5, 0},
      // No line for the profile: the record keeps the last line the reader went through (the fixture's Z, row
      // spacing 70); the steps go on and the joint refuses.
      {"nosleeve", "QELM-RON-B20016", 0, 0, "", "", U, U, "", 0, "RSA150*75*10", "PLT126*6", -1, 0, 0},
  };
  for (const DataCase& c : cases) {
    SCOPED_TRACE(std::string(c.sleeve) + " " + c.profile + " variant " + std::to_string(c.variant));
    PackedHost host(c.sleeve);
    const int secondary = host.add_part(c.profile, {-3000, 2000, 3000}, {-10, 2000, 3000});
    qz_test::LinkRun run = host.run([&] {
      PackedCleat().Variant = c.variant;
      PackedCleat().CleatGauge = -1;
      qz_joint_parameters_s p = UnsetParameters();
      ParamInt<24>(p) = c.int24;
      SetParamText<1604>(p, c.primaryStandard);
      SetParamText<1364>(p, c.secondaryStandard);
      SetParamText<1444>(p, c.packer);
      ParamDouble<208>(p) = c.given208;
      ParamDouble<232>(p) = c.given232;
      Sleeve sleeve{};
      const int ok = ReadPackedCleatData(secondary, &sleeve, &p, 1);
      std::printf("result=%d\ncleat=%s\npacker=%s\ngauge=%g\np208=%g\np232=%g\n", ok, ParamText<1524>(p),
                  ParamText<1444>(p), PackedCleat().CleatGauge, ParamDouble<208>(p), ParamDouble<232>(p));
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    auto v = [&](const char* k) { return value_of(run.output, k); };
    EXPECT_EQ(v("result"), std::to_string(c.result));
    EXPECT_EQ(v("cleat"), c.cleat);
    EXPECT_EQ(v("packer"), c.packerOut);
    EXPECT_DOUBLE_EQ(std::stod(v("gauge")), c.gauge);
    EXPECT_DOUBLE_EQ(std::stod(v("p208")), c.p208);
    EXPECT_DOUBLE_EQ(std::stod(v("p232")), c.p232);
  }
}

// The bolt defaults of both records, for a sleeve line of diameter 12 and row spacing 70.
TEST(PackedCleatRules, PreparePackedCleatBolts) {
  struct Case {
    int variant;
    int sizeCode;
    const char* cleat;
    double d1, t1, d2, t2;
    int answer;
  } cases[] = {
      {5, 0, "RSA150*75*10", 10, 2, 10, 2, 0},   {5, 1, "RSA150*75*10", 12, 2, 12, 2, 0},
      {5, 2, "RSA150*75*10", 16, 2, 16, 2, 0},   {5, 3, "RSA150*75*10", 20, 2, 20, 2, 0},
      {5, 4, "RSA150*75*10", 24, 2, 24, 2, 0},   {5, 5, "RSA150*75*10", 30, 3, 30, 3, 0},
      {5, QZ_DEFAULT, "RSA150*75*10", 12, 2, 12, 2, 0}, {5, 7, "RSA150*75*10", 12, 2, 12, 2, 0},
      {0, 3, "RSA150*75*10", 12, 2, 12, 2, 0},  // the size code counts in joint 106 only
      {4, 0, "flm-q1", 12, 1, 12, 2, 500},      // lower case: no back-mark line, still the FLM-Q1 bolts
      {0, 0, "WEP-WSK2", 12, 2, 12, 2, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cleat) + " variant " + std::to_string(c.variant) + " code " +
                 std::to_string(c.sizeCode));
    PackedHost host;
    qz_test::LinkRun run = host.run([&] {
      PackedCleat().Variant = c.variant;
      PackedCleat().BoltSizeCode = c.sizeCode;
      Sleeve sleeve{};
      sleeve.StayBoltDiameter = 12.0;
      sleeve.RowSpacing = 70.0;
      qz_screw_parameters_s r1 = UnsetBolts(), r2 = UnsetBolts();
      const int answer = PreparePackedCleatBolts(sleeve, &r1, &r2, c.cleat);
      std::printf("answer=%d\nd1=%g\nt1=%g\nd2=%g\nt2=%g\n", answer, BoltDiameter(r1), BoltHoleTolerance(r1),
                  BoltDiameter(r2), BoltHoleTolerance(r2));
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    auto v = [&](const char* k) { return std::stod(value_of(run.output, k)); };
    EXPECT_EQ(v("answer"), c.answer);
    EXPECT_EQ(v("d1"), c.d1);
    EXPECT_EQ(v("t1"), c.t1);
    EXPECT_EQ(v("d2"), c.d2);
    EXPECT_EQ(v("t2"), c.t2);
  }
}

// Joint 106's secondary side: four rows with the first spacing given repeat it; other variants take the
// primary side's rows (at most 2).
TEST(PackedCleatRules, SecondarySideRows) {
  PackedHost host;
  qz_test::LinkRun run = host.run([] {
    Sleeve sleeve{};
    sleeve.StayBoltDiameter = 12.0;
    sleeve.RowSpacing = 70.0;
    for (int variant : {5, 0}) {
      PackedCleat().Variant = variant;
      qz_screw_parameters_s r1 = UnsetBolts(), r2 = UnsetBolts();
      BoltUp(r2) = 4;
      BoltSpacingUp(r2, 1) = 60.0;
      PreparePackedCleatBolts(sleeve, &r1, &r2, "RSA150*75*10");
      std::printf("rows%d=%d %g %g %g\n", variant, BoltUp(r2), BoltSpacingUp(r2, 1), BoltSpacingUp(r2, 2),
                  BoltSpacingUp(r2, 3));
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(value_of(run.output, "rows5"), "4 60 60 60");
  EXPECT_EQ(value_of(run.output, "rows0").substr(0, 5), "2 60 ");
}

// Joint 108's trim cleats: name, offset and packers by kind, depth, flange outstand and countersunk flags.
TEST(PackedCleatRules, SelectTrimCleat) {
  struct Case {
    const char* primary;    // RSA100*B*6: outstand B - 6 (not halved for a single flange)
    const char* secondary;  // ZL<depth>
    int kind, single, toWeb, side, secCsk, primCsk, mordaxPrimary;
    const char* given;
    int answer;
    const char* cleat;
    double offset;
  } cases[] = {
      {"RSA100*86*6", "ZL200", 1, 1, 1, 0, 1, 0, 0, "", 1, "MDX-TRIML200CSK", 39},
      {"RSA100*86*6", "ZL200", 1, 1, 1, 1, 0, 0, 0, "", 1, "MDX-TRIMS200", 18},
      {"RSA100*96*6", "ZL200", 1, 1, 1, 1, 0, 0, 0, "", 1, "MDX-TRIML200", 18},
      {"RSA100*96*6", "ZL170", 2, 1, 1, 1, 1, 1, 1, "", 1, "MDX-WSS170", 19},
      {"RSA100*96*6", "ZL171", 2, 1, 1, 1, 1, 0, 0, "", 1, "MDX-WSL171", 25},
      {"RSA100*96*6", "ZL200", 0, 1, 1, 0, 0, 0, 0, "", 0, "", -1},
      {"RSA100*96*6", "ZL200", 1, 1, 1, 0, 0, 0, 0, "MY-CLEAT", 0, "MY-CLEAT", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.primary) + " " + c.secondary + " kind " + std::to_string(c.kind));
    PackedHost host;
    const int primary = host.add_part(c.primary, {0, 0, 3000}, {0, 6000, 3000});
    const int secondary = host.add_part(c.secondary, {-3000, 2000, 3000}, {-10, 2000, 3000});
    qz_test::LinkRun run = host.run([&] {
      PackedCleatState& s = PackedCleat();
      s.Variant = kPackedMordax;
      ClearMordaxFields();
      s.MordaxSecondaryKind[0] = c.kind;
      s.SingleFlangePrimary = c.single;
      s.SecondaryToWeb[0] = c.toWeb;
      s.SecondarySide[0] = c.side;
      s.SecondaryCsk = c.secCsk;
      s.PrimaryCsk = c.primCsk;
      s.MordaxPrimary = c.mordaxPrimary;
      qz_joint_parameters_s p = UnsetParameters();
      SetParamText<1524>(p, c.given);
      ParamDouble<208>(p) = 0.0;
      qz_screw_parameters_s r2 = UnsetBolts();
      BoltOffset96(r2) = -1;
      const int answer = SelectTrimCleat(&p, primary, secondary, 0, &r2);
      std::printf("answer=%d\ncleat=%s\noffset=%g\n", answer, ParamText<1524>(p), BoltOffset96(r2));
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_EQ(value_of(run.output, "answer"), std::to_string(c.answer));
    EXPECT_EQ(value_of(run.output, "cleat"), c.cleat);
    EXPECT_EQ(std::stod(value_of(run.output, "offset")), c.offset);
  }
}

// Packers of the trim cleats: the primary side grows by 5 for every countersunk secondary on side 0 of a Mordax
// primary; the secondary side is 5 only when the sides int matches the secondary's direction.
TEST(PackedCleatRules, TrimPackers) {
  PackedHost host;
  qz_test::LinkRun run = host.run([] {
    PackedCleatState& s = PackedCleat();
    s.Variant = kPackedMordax;
    ClearMordaxFields();
    s.MordaxPrimary = s.PrimaryCsk = s.SecondaryCsk = 1;
    s.MordaxSecondaryKind[0] = s.MordaxSecondaryKind[1] = 1;
    s.SecondaryDirection[1] = 1;
    qz_joint_parameters_s p = UnsetParameters();
    ParamDouble<208>(p) = 0.0;
    ParamInt<36>(p) = 0;
    SetTrimPackerThickness(&p, 0);
    std::printf("first=%g %g\n", ParamDouble<208>(p), ParamDouble<232>(p));
    SetTrimPackerThickness(&p, 1);
    std::printf("second=%g %g\n", ParamDouble<208>(p), ParamDouble<232>(p));
    s.Variant = kPackedDefault;
    std::printf("other=%d\n", SetTrimPackerThickness(&p, 0));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(value_of(run.output, "first"), "5 5");
  EXPECT_EQ(value_of(run.output, "second"), "10 0");
  EXPECT_EQ(value_of(run.output, "other"), "0");
}

// The position check: the angle to the primary, two secondaries on one line, the flange face.
TEST(PackedCleatRules, PositionCheck) {
  struct Case {
    const char* what;
    double angle;      // of secondary 0 to the primary, degrees
    double offsetY1;   // of secondary 1's line from secondary 0's (0: none)
    bool second;
    bool flange;       // secondary 0 vertical, under the primary
    int ok, toWeb;
  } cases[] = {
      {"89.6 degrees", 89.6, 0, false, false, 1, 1},
      {"89.4 degrees", 89.4, 0, false, false, 0, 1},
      {"on one line", 90, 0, true, false, 1, 1},
      {"0.6 apart", 90, 0.6, true, false, 0, 1},
      {"a flange alone", 90, 0, false, true, 1, 0},
      {"two on a flange", 90, 0, true, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PackedHost host;
    const int primary = host.add_part("IPE300", {0, 0, 3000}, {0, 6000, 3000});
    int ids[2];
    if (c.flange) {
      ids[0] = host.add_part("QELM-RON-B20016", {0, 2000, 0}, {0, 2000, 2850});
      ids[1] = host.add_part("QELM-RON-B20016", {0, 2000, 3150}, {0, 2000, 6000});
    } else {
      const double dy = 2990.0 / std::tan(c.angle * M_PI / 180.0);
      ids[0] = host.add_part("QELM-RON-B20016", {-3000, 2000 - dy, 3000}, {-10, 2000, 3000});
      ids[1] = host.add_part("QELM-RON-B20016", {10, 2000 + c.offsetY1, 3000}, {3000, 2000 + c.offsetY1, 3000});
    }
    qz_test::LinkRun run = host.run([&] {
      int toWeb = -1;
      const int ok = CheckSecondaryPositions(primary, ids, c.second ? 2 : 1, 0.5, &toWeb);
      std::printf("ok=%d\ntoWeb=%d\n", ok, toWeb);
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_EQ(value_of(run.output, "ok"), std::to_string(c.ok));
    EXPECT_EQ(value_of(run.output, "toWeb"), std::to_string(c.toWeb));
  }
}

// The section check: matching depths within 0.5, the thicker web first, twins on one side only.
TEST(PackedCleatRules, SectionCheck) {
  struct Case {
    const char* first;
    const char* second;
    int ok;
    bool swapped;
  } cases[] = {
      {"ZL200", "ZL200.4", 1, false},
      {"ZL200", "ZL200.6", 0, false},
      {"PL200*1.5", "PL200*1.8", 0, true},  // plates are no secondaries, but the thicker web still comes first
      {"PL200*1.8", "PL200*1.5", 0, false},
      {"ZL200", "QELM-RON-B20016", 0, false},  // another type
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.second);
    PackedHost host;
    const int primary = host.add_part("IPE300", {0, 0, 3000}, {0, 6000, 3000});
    int ids[2] = {host.add_part(c.first, {-3000, 2000, 3000}, {-10, 2000, 3000}),
                  host.add_part(c.second, {10, 2000, 3000}, {3000, 2000, 3000})};
    const int first = ids[0];
    qz_test::LinkRun run = host.run([&] {
      PackedCleat().Variant = kPackedDefault;
      int twin = -1;
      const int ok = CheckPackedCleatSections(primary, ids, 2, &twin);
      std::printf("ok=%d\nswapped=%d\ntwin=%d\n", ok, ids[0] != first, twin);
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_EQ(value_of(run.output, "ok"), std::to_string(c.ok));
    EXPECT_EQ(value_of(run.output, "swapped"), c.swapped ? "1" : "0");
    EXPECT_EQ(value_of(run.output, "twin"), "0");
  }
}

// Sides and directions: nothing is written for a primary id of 0.
TEST(PackedCleatRules, ClassifySecondarySides) {
  PackedHost host;
  const int primary = host.add_part("IPE300", {0, 0, 3000}, {0, 6000, 3000});
  const int a = host.add_part("QELM-RON-B20016", {-3000, 2000, 3000}, {-10, 2000, 3000});
  const int b = host.add_part("QELM-RON-B20016", {3000, 2000, 3000}, {10, 2000, 3000});
  qz_test::LinkRun run = host.run([&] {
    const int ids[2] = {a, b};
    int sides[2] = {7, 7}, dirs[2] = {7, 7};
    const int none = ClassifySecondarySides(0, ids, sides, dirs, 2);
    std::printf("none=%d %d %d %d %d\n", none, sides[0], sides[1], dirs[0], dirs[1]);
    const int done = ClassifySecondarySides(primary, ids, sides, dirs, 2);
    std::printf("done=%d %d %d %d %d\n", done, sides[0], sides[1], dirs[0], dirs[1]);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(value_of(run.output, "none"), "0 7 7 7 7");
  // In global coordinates (the plane of the test): the primary runs +y, level, its y up, so t = +1 for
  // P1.z = P0.z, P1.y > P0.y, P2 above. a runs +x on the -x side (s = -1: side 1, direction 0); b runs -x on the
  // +x side (s = +1: side 0, direction 1).
  EXPECT_EQ(value_of(run.output, "done"), "1 1 0 0 1");
}

}  // namespace
