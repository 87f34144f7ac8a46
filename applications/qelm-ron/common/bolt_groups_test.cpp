// The shared bolt groups on the sample model purlin_lap_bolts.json: the cleat
// rows by type code, rows left out, the row creator's end distance, member
// bolt groups and their parts, packer bolts in both forms and the sleeve
// group. Positions are worked out by hand from the sample's geometry (see
// tests/members_e2e_test.cpp for the purlins' frames).
#include "applications/qelm-ron/common/bolt_groups.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/sample_model_for_tests.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_work_plane.h"

namespace bolt_groups_test {

using namespace cr_test;
using namespace cr_test::lap;
using hostsim::Vec;

// A's system moved to global x = 0 (a translation of global to (0, 3000, 3250)).
void SetPlaneAtLap() {
  SetPlaneToPart(kA);
  geo_point_s *o = nullptr, *x = nullptr, *y = nullptr;
  qz_point(&o, 3000, 0, 0);
  qz_point(&x, 4000, 0, 0);
  qz_point(&y, 3000, 1000, 0);
  qz_set_plane(o, x, y);
}

struct CleatCase {
  const char* label;
  int code, side;
  double ov15, ov16;
  std::vector<Group> rows;
};

TEST(CleatBoltGroup, RowsPartsAndKindsByTypeCode) {
  // Two bolts a row 25 apart, d 12 (hole 14), L = 2 x 1.6 + 40; upper rows from (0, 2999.2, 3350) toward +y,
  // w -60 at x +60 and w +50 at x -50; lower rows from (0, 3000.8, 3150) toward -y, w +50 at x +50, w -60 at
  // x -60. Below code 11 the rows start at -b/2 = -31 and +b/2 = +31 instead.
  const double L = 43.2;
  const int M = kMarkedBoltKind;
  const CleatCase cases[] = {
      {"13: one row a flange through part 0", 13, 1, 15, 20,
       {{M, 12, 14, L, {kA}, {{60, 3014.2, 3350}, {60, 3039.2, 3350}}},
        {M, 12, 14, L, {kA}, {{50, 2980.8, 3150}, {50, 2955.8, 3150}}}}},
      {"11: part 1 on both flanges, sel swapped below", 11, 1, 15, 20,
       {{M, 12, 14, L, {kA}, {{60, 3014.2, 3350}, {60, 3039.2, 3350}}},
        {M, 12, 14, L, {kB}, {{-50, 3014.2, 3350}, {-50, 3039.2, 3350}}},
        {M, 12, 14, L, {kA}, {{50, 2980.8, 3150}, {50, 2955.8, 3150}}},
        {M, 12, 14, L, {kB}, {{-60, 2980.8, 3150}, {-60, 2955.8, 3150}}}}},
      {"13, side -1: the end distances the other way round", 13, -1, 15, 20,
       {{M, 12, 14, L, {kA}, {{60, 3019.2, 3350}, {60, 3044.2, 3350}}},
        {M, 12, 14, L, {kA}, {{50, 2985.8, 3150}, {50, 2960.8, 3150}}}}},
      {"13, an overlap value of 0.05 leaves the upper row out", 13, 1, 0.05, 20,
       {{M, 12, 14, L, {kA}, {{50, 2980.8, 3150}, {50, 2955.8, 3150}}}}},
      {"3: rows from the flange width", 3, 1, 15, 20,
       {{M, 12, 14, L, {kA}, {{60, 2984, 3350}, {60, 3009, 3350}}},
        {M, 12, 14, L, {kA}, {{50, 3011, 3150}, {50, 2986, 3150}}}}},
  };
  for (const CleatCase& c : cases) {
    SCOPED_TRACE(c.label);
    SampleHost host("purlin_lap_bolts.json");
    qz_test::LinkRun run = host.run([&c] {
      qz_joint_s joint{};
      std::snprintf(joint.text80, sizeof joint.text80, "4.6XOX");
      SetPlaneAtLap();
      print_plane("before");
      qz_screw_parameters_s bolt{};
      InitBoltRecord(&bolt, 12.0);
      qz_screw_nb(&bolt) = 2;
      bolt.lb[1] = 25.0;
      qz_profile_data_s purlin{};
      qz_profile_data(kA, &purlin);
      Overlap overlap{};
      overlap.Value15 = c.ov15;
      overlap.Value16 = c.ov16;
      const double offsets[2] = {50.0, 60.0};
      CreateCleatBoltGroup(c.code, &joint, kA, kB, bolt, purlin, overlap, offsets, 1, c.side);
      print_plane("after");
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_EQ(qz_test::value_of(run.output, "after"), "0.000 3000.000 3250.000 / 1000.000 3000.000 3250.000");
    const auto made = made_groups(host.model);
    ASSERT_EQ(made.size(), c.rows.size()) << run.output;
    for (size_t i = 0; i < made.size(); ++i) expect_bolt_group(*made[i], c.rows[i]);
  }
}

TEST(CleatBoltGroup, ARowNeedsAnEndDistanceAbovePointOne) {
  SampleHost host("purlin_lap_bolts.json");
  qz_test::LinkRun run = host.run([] {
    qz_set_global_plane();
    qz_screw_parameters_s bolt{};
    InitBoltRecord(&bolt, 12.0);
    qz_screw_attributes("M", 12, 40, "4.6XOX", 2, 0, 0, 0, 99, 110, 0, 1);
    geo_point_s *a = nullptr, *b = nullptr;
    qz_point(&a, -1000, 2999.2, 3350);
    qz_point(&b, -1000, 3061.2, 3350);
    CreateBoltsAlongLine(kA, 0.1, bolt, 40, a, b);
    CreateBoltsAlongLine(kA, 0.11, bolt, 40, a, b);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  const auto made = made_groups(host.model);
  ASSERT_EQ(made.size(), 1u);
  expect_bolt_group(*made[0], {kOrdinaryBoltKind, 12, 14, 40, {kA}, {{-1000, 2999.31, 3350}}});
}

// The bolt lines sent to the host, in the current plane when sent.
struct LineWatch {
  std::vector<std::pair<Vec, Vec>> lines;
  hostsim::Responder watching(hostsim::Responder inner) {
    return [this, inner](hostsim::HostCall& call, hostsim::HostReply& reply) {
      if (call.name == "ucmd_create_screw")
        lines.push_back({Vec(call.elements[2].get<double>(0), call.elements[2].get<double>(8),
                             call.elements[2].get<double>(16)),
                         Vec(call.elements[3].get<double>(0), call.elements[3].get<double>(8),
                             call.elements[3].get<double>(16))});
      return inner(call, reply);
    };
  }
};

TEST(MemberBoltGroup, LinesPartsAndPackersByKindAndFlag) {
  SampleHost host("purlin_lap_bolts.json");
  LineWatch watch;
  qz_test::LinkRun run = qz_test::run_linked(
      [] {
        qz_set_global_plane();
        SetPlaneToPart(kA);
        geo_point_s *lap = nullptr, *packed = nullptr;
        qz_point(&lap, 3250, 0, 0);
        qz_point(&packed, 2750, 0, 0);
        const int b[1] = {kB};
        const int packers[3] = {kB, kPack1, kPack2};
        qz_set_global_plane();  // the helper reads the point in A's system
        AddMemberBoltGroup(kA, lap, 0.0, kOrdinaryBoltKind, 1, b, "4.6XOX", 16, 20, "QELM-RON-GG");
        AddMemberBoltGroup(kA, packed, 75.0, kOrdinaryBoltKind, 3, packers, "4.6XOX", 16, 20, "QELM-RON-GG");
        AddMemberBoltGroup(kA, lap, -40.0, kMarkedBoltKind, 1, b, "4.6XOX", 12, 20, "QELM-RON-GG");
        CreateMemberBoltGroup(kA, packed, 30.0, kMarkedBoltKind, 3, packers, "4.6XOX", 12, 20, "QELM-RON-GG", 1, 1);
        CreateMemberBoltGroup(kA, packed, 30.0, kOrdinaryBoltKind, 3, packers, "4.6XOX", 12, 20, "QELM-RON-GG", 0, 1);
        return 1;
      },
      watch.watching(host.responder()));
  ASSERT_TRUE(run.replied) << run.output;
  // Bolt lines in A's system: 40 long for offset 0, from y = 75 to y = 0 for offset 75, the bolt at its start,
  // its axis along +y global (through the web).
  ASSERT_GE(watch.lines.size(), 2u);
  EXPECT_LT(hostsim::norm(watch.lines[0].first - Vec(3250, 0, 0)), 1e-9);
  EXPECT_LT(hostsim::norm(watch.lines[0].second - Vec(3250, -40, 0)), 1e-9);
  EXPECT_LT(hostsim::norm(watch.lines[1].first - Vec(2750, 75, 0)), 1e-9);
  EXPECT_LT(hostsim::norm(watch.lines[1].second - Vec(2750, 0, 0)), 1e-9);
  const auto made = made_groups(host.model);
  const int M = kMarkedBoltKind;
  const Group expected[] = {
      {kOrdinaryBoltKind, 16, 18, 120, {kA, kB}, {{250, 3000, 3250}}},
      {kOrdinaryBoltKind, 16, 18, 120, {kA, kB, kPack1, kPack2}, {{-250, 3000, 3325}}},
      // Each packer its own bolts: kind 100000, the packer tolerance, length 50.
      {M, 16, 36, 50, {kPack1}, {{-250, 3000, 3325}}},
      {M, 16, 36, 50, {kPack2}, {{-250, 3000, 3325}}},
      // Kind 100000 goes through the member alone...
      {M, 12, 14, 120, {kA}, {{250, 3000, 3210}}},
      // ... unless the flag is set with value 1: the parts, and the packers their own bolts.
      {M, 12, 14, 120, {kA, kB, kPack1, kPack2}, {{-250, 3000, 3280}}},
      {M, 12, 32, 50, {kPack1}, {{-250, 3000, 3280}}},
      {M, 12, 32, 50, {kPack2}, {{-250, 3000, 3280}}},
      // Flag with value 0: the parts, no packer bolts.
      {kOrdinaryBoltKind, 12, 14, 120, {kA, kB, kPack1, kPack2}, {{-250, 3000, 3280}}},
  };
  ASSERT_EQ(made.size(), std::size(expected)) << run.output;
  for (size_t i = 0; i < made.size(); ++i) expect_bolt_group(*made[i], expected[i]);
}

TEST(PackerPlates, NeighbouringPackersAreBoltedInBothFormsAndTheNewerDropsThem) {
  SampleHost host("purlin_lap_bolts.json");
  qz_test::LinkRun run = host.run([] {
    SetPlaneToPart(kA);
    geo_point_s *p0 = nullptr, *p1 = nullptr;
    qz_point(&p0, 2750, 30, 0);
    qz_point(&p1, 2750, 0, 0);
    qz_position(0, 0, 0, 0, 2, 0, 0, 0);  // MI, HI, MI
    qz_screw_parameters_s bolt{};
    InitBoltRecord(&bolt, 12.0);
    qz_screw_positions_s grid = LayoutGridPositions(kA, &bolt);
    int list[5] = {kB, kPack1, kPack2, kCleat, 0};
    BoltPackerPlates(4, list, &bolt, p0, p1, grid, "8.8XOX", 7, 120, 60.0);
    std::printf("older=%d %d %d %d\n", list[0], list[1], list[2], list[3]);
    const qz_screw_attributes_s& a = qz_current_screw_attributes();
    std::printf("restored=%s %d %d %g\n", a.screwdin, a.group, a.structure, a.tolerance);
    int count = 4;
    BoltPackerPlatesCr(&count, list, &bolt, p0, p1, grid, "8.8XOX", 7, 120, 60.0, 6.0, "QELM-RON-GG");
    std::printf("newer=%d %d %d\n", count, list[0], list[1]);
    // An empty packer code names no profile: only the names count.
    int again[3] = {kCleat, kPack1, kB};
    int n = 3;
    BoltPackerPlatesCr(&n, again, &bolt, p0, p1, grid, "8.8XOX", 7, 120, 60.0, 6.0, "");
    std::printf("empty_code=%d %d %d\n", n, again[0], again[1]);
    // A code the cleat's profile holds bolts the cleat too.
    int cleat[2] = {kCleat, kB};
    n = 2;
    BoltPackerPlatesCr(&n, cleat, &bolt, p0, p1, grid, "8.8XOX", 7, 120, 60.0, 6.0, "PLT10");
    std::printf("plate_code=%d %d\n", n, cleat[0]);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  auto v = [&](const char* k) { return qz_test::value_of(run.output, k); };
  EXPECT_EQ(v("older"), "1012 1022 1023 1021");
  EXPECT_EQ(v("restored"), "8.8XOX 7 120 2");
  EXPECT_EQ(v("newer"), "2 1012 1021");
  EXPECT_EQ(v("empty_code"), "2 1021 1012");
  EXPECT_EQ(v("plate_code"), "1 1012");
  const auto made = made_groups(host.model);
  const int M = kMarkedBoltKind;
  const Vec at(-250, 3000, 3280);
  const Group expected[] = {
      {M, 12, 36, 60, {kPack1}, {at}}, {M, 12, 36, 60, {kPack2}, {at}},  // the older form: a 36 mm hole
      {M, 12, 18, 60, {kPack1}, {at}}, {M, 12, 18, 60, {kPack2}, {at}},  // the newer: the given tolerance
      {M, 12, 18, 60, {kPack1}, {at}},                                   // by its name
      {M, 12, 18, 60, {kCleat}, {at}},                                   // by the code in its profile
  };
  ASSERT_EQ(made.size(), std::size(expected)) << run.output;
  for (size_t i = 0; i < made.size(); ++i) expect_bolt_group(*made[i], expected[i]);
}

TEST(SleeveBoltGroup, TrueWhenTheHostMadeTheGroup) {
  SampleHost host("purlin_lap_bolts.json");
  qz_test::LinkRun run = host.run([] {
    SetPlaneToPart(kA);
    qz_joint_s joint{};
    joint.primary = kRafter;
    std::snprintf(joint.text80, sizeof joint.text80, "4.6XOX");
    SleeveBoltGroupSpec spec{};
    qz_point(&spec.box.ref, 3000, -110, 0);
    qz_point(&spec.box.p1, 3000, -110, 0);
    qz_point(&spec.box.p2, 3000, 110, 0);
    qz_point(&spec.box.p3, 3000, -110, -30);
    qz_point(&spec.box.p4, 3000, -110, 30);
    spec.dz = 0;
    spec.joint = &joint;
    InitBoltRecord(&spec.bolt, 12.0);
    const int parts[2] = {kA, kB};
    spec.parts = parts;
    spec.partCount = 2;
    spec.member = kA;
    spec.length = 55;
    spec.slot2 = 4;
    std::printf("made=%d\n", CreateSleeveBoltGroup(spec) ? 1 : 0);
    spec.partCount = 0;  // the host makes no group without parts
    std::printf("refused=%d\n", CreateSleeveBoltGroup(spec) ? 1 : 0);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "made"), "1");
  EXPECT_EQ(qz_test::value_of(run.output, "refused"), "0");
  const auto made = made_groups(host.model);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->kind, kMarkedBoltKind);
  EXPECT_EQ(made[0]->parts, (std::vector<int>{kA, kB}));
  EXPECT_EQ(made[0]->length, 55.0);
  EXPECT_EQ(made[0]->slot2, 4.0);
}

}  // namespace
