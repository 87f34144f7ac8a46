// Ordering the purlins of a bay, its kind and the facing codes of purlin
// pairs, on bays built for each case in the linked test host: rafters that
// rise, fall or lie level along their x, columns near the vertical, purlins
// that face one way, alternately or in a mix, purlins 0.05 mm apart, side
// rails offset across each other, and the bay checks.
//
// A purlin along +x (host default frame: y up, z = x cross y = -y of the
// model) faces -1 on a rafter rising along +y; along -x it faces +1.
#include "applications/qelm-ron/ties/bay_ordering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "applications/qelm-ron/ties/bay_checks.h"
#include "tests/support/qz_test_link.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A purlin at `along` mm up the rafter, laid along +x or -x, of the profile.
struct PurlinAt {
  double along;
  bool alongMinusX;
  const char* profile = "QELM-RON-Z20016";
};

struct OrderCase {
  const char* label;
  double degrees;      // the rafter's slope from the horizontal (90: a column)
  bool falls;          // the rafter drawn from its high end down
  double originAlong;  // where the rafter starts, mm up its line
  std::vector<PurlinAt> purlins;
  std::vector<int> listed;  // indexes into purlins, in the order given (repeats allowed)
  int tieType;
  int orderFlag;
  int kind;
  std::vector<int> order;  // indexes of the ordered list
};

// Builds the bay: the rafter along (0, cos a, sin a) from originAlong for 6000 mm (reversed when it falls), a
// second rafter 6000 along x, and the purlins 120 above the rafter's line, 7000 long.
struct Bay {
  qz_test::ModelHost host;
  int rafters[2] = {0, 0};
  std::vector<int> purlins;

  Bay(double degrees, bool falls, double originAlong, const std::vector<PurlinAt>& at) {
    const double a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
    auto point = [&](double x, double along, double up) {
      return hostsim::Vec(x, along * c - up * s, along * s + up * c);
    };
    for (int k = 0; k < 2; ++k) {
      hostsim::Vec p = point(6000.0 * k, originAlong, 0), q = point(6000.0 * k, originAlong + 6000, 0);
      rafters[k] = host.add_part("IPE300", falls ? q : p, falls ? p : q);
    }
    for (const PurlinAt& p : at) {
      const hostsim::Vec from = point(-500, p.along, 120), to = point(6500, p.along, 120);
      purlins.push_back(host.add_part(p.profile, p.alongMinusX ? to : from, p.alongMinusX ? from : to));
    }
  }
};

// clang-format off
const OrderCase kOrderCases[] = {
    {"repeats removed, the first of each kept", 10, false, 0, {{500, false}, {1500, false}, {2500, false}},
     {2, 0, 2, 1, 0}, 0, 1, kBaySameFacing, {0, 1, 2}},
    {"rising: the lowest purlin first", 10, false, 0, {{500, true}, {1500, true}, {2500, true}, {3500, true}},
     {3, 1, 0, 2}, 0, 1, kBaySameFacing, {0, 1, 2, 3}},
    {"falling along its x: still the lowest first", 10, true, 0, {{500, true}, {1500, true}, {2500, true}},
     {1, 2, 0}, 0, 1, kBaySameFacing, {0, 1, 2}},
    {"level: descending x", 0, false, 0, {{500, false}, {1500, false}, {2500, false}}, {0, 1, 2}, 0, 1,
     kBaySameFacing, {2, 1, 0}},
    {"level within 1.001 mm over 6000", 0.0095, false, 0, {{500, false}, {1500, false}}, {0, 1}, 0, 1,
     kBaySameFacing, {1, 0}},
    {"facing alternately, four purlins", 10, false, 0, {{500, false}, {1500, true}, {2500, false}, {3500, true}},
     {0, 1, 2, 3}, 0, 1, kBayFacingPairs, {0, 1, 2, 3}},
    {"facing alternately, three purlins", 10, false, 0, {{500, false}, {1500, true}, {2500, false}}, {0, 1, 2}, 0,
     1, kBayFacingMixed, {0, 1, 2}},
    {"the first two alike, the third not", 10, false, 0, {{500, false}, {1500, false}, {2500, true}}, {0, 1, 2}, 0,
     1, kBayFacingMixed, {0, 1, 2}},
    {"pairs that break the alternation", 10, false, 0, {{500, false}, {1500, true}, {2500, true}, {3500, false}},
     {0, 1, 2, 3}, 0, 1, kBayFacingMixed, {0, 1, 2, 3}},
    {"two purlins 0.05 mm apart", 10, false, 0, {{500, false}, {1500, false}, {1500.05, false}}, {0, 1, 2}, 0, 1,
     kBayPurlinsTogether, {0, 1, 2}},
    {"a column 4.9 degrees from the vertical: a wall, no facing check", 85.1, false, 0,
     {{500, false}, {1500, true}, {2500, false}}, {2, 1, 0}, 0, 1, kBayWall, {0, 1, 2}},
    {"5.1 degrees from the vertical: the facing check runs", 84.9, false, 0, {{500, false}, {1500, true}}, {0, 1}, 0,
     1, kBayFacingPairs, {0, 1}},
    {"no ordering flag: no facing check", 10, false, 0, {{500, false}, {1500, true}, {2500, false}}, {0, 1, 2}, 0, 0,
     kBayFacingMixed, {0, 1, 2}},
    {"struts asked for on purlins facing alternately", 10, false, 0, {{500, false}, {1500, true}}, {0, 1}, 3, 0,
     kBayNotOneWay, {0, 1}},
    {"struts asked for on a wall whose rails face one way", 90, false, 0, {{500, false}, {1500, false}}, {0, 1}, 3, 1,
     kBayWall, {0, 1}},
    {"straight ties on 30 degrees", 30, false, 0, {{500, false}, {1500, false}}, {0, 1}, 1, 1, kBayTooSteep, {0, 1}},
    {"straight ties on 15 degrees", 15, false, 0, {{500, false}, {1500, false}}, {0, 1}, 1, 1, kBaySameFacing,
     {0, 1}},
    {"side rails offset across each other with the rafter's origin between them", 10, false, 1000,
     {{500, false, "QELM-RON-W20516"}, {1500, false, "QELM-RON-W20516"}}, {0, 1}, 0, 1, kBayRailsCrossed, {0, 1}},
    {"Z purlins in the same place", 10, false, 1000, {{500, false}, {1500, false}}, {0, 1}, 0, 1, kBaySameFacing,
     {0, 1}},
};
// clang-format on

TEST(OrderBayPurlins, EachBayGivesItsKindAndOrder) {
  for (const OrderCase& c : kOrderCases) {
    SCOPED_TRACE(c.label);
    Bay bay(c.degrees, c.falls, c.originAlong, c.purlins);
    std::vector<int> list = {static_cast<int>(c.listed.size())};
    for (int k : c.listed) list.push_back(bay.purlins[k]);
    const int* rafters = bay.rafters;
    qz_test::LinkRun run = bay.host.run([&] {
      std::vector<int> purlins(list);
      double slope = -1;
      const int kind = OrderBayPurlins(rafters, purlins.data(), c.orderFlag, &slope, c.tieType);
      std::printf("kind=%d\nslope=%.3f\norder=", kind, slope);
      for (int i = 1; i <= purlins[0]; ++i) std::printf("%d ", purlins[i]);
      std::printf("\n");
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_EQ(qz_test::value_of(run.output, "kind"), std::to_string(c.kind));
    char slope[32];
    std::snprintf(slope, sizeof slope, "%.3f", c.degrees);
    EXPECT_EQ(qz_test::value_of(run.output, "slope"), slope);
    std::string order;
    for (int k : c.order) order += std::to_string(bay.purlins[k]) + " ";
    EXPECT_EQ(qz_test::value_of(run.output, "order"), order);
    char angle[64];
    std::snprintf(angle, sizeof angle, "\nAngle from Vertical = %lf\n", 90.0 + (c.falls ? c.degrees : -c.degrees));
    EXPECT_NE(run.output.find(angle), std::string::npos) << run.output;
  }
}

TEST(GetPurlinPairFacing, TheCodeSaysOnWhichSideOfEachPurlinTheRaftersEndLies) {
  // Purlins along +x have the rafter's origin (below them) at +z, those along -x at -z; listed from the top
  // (the first farther along the rafter than the last) the rafter's far end takes the origin's place.
  Bay bay(10, false, 0, {{500, false}, {1500, false}, {2500, true}, {3500, true}});
  const std::vector<int> p = bay.purlins;
  const int rafter = bay.rafters[0];
  qz_test::LinkRun run = bay.host.run([&] {
    std::printf("both=%d\n", GetPurlinPairFacing(p[0], p[1], p[0], p[3], rafter));
    std::printf("b_only=%d\n", GetPurlinPairFacing(p[2], p[1], p[0], p[3], rafter));
    std::printf("a_only=%d\n", GetPurlinPairFacing(p[1], p[2], p[0], p[3], rafter));
    std::printf("neither=%d\n", GetPurlinPairFacing(p[2], p[3], p[0], p[3], rafter));
    std::printf("turned=%d\n", GetPurlinPairFacing(p[0], p[1], p[3], p[0], rafter));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "both"), "1");
  EXPECT_EQ(qz_test::value_of(run.output, "b_only"), "2");
  EXPECT_EQ(qz_test::value_of(run.output, "a_only"), "3");
  EXPECT_EQ(qz_test::value_of(run.output, "neither"), "4");
  EXPECT_EQ(qz_test::value_of(run.output, "turned"), "4");
}

TEST(BayChecks, SquarePurlinsWithExtentAndEavesBeams) {
  Bay bay(10, false, 0, {{500, false}, {1500, false}, {2500, false, "QELM-RON-E17016"}});
  const double a = 10 * kPi / 180;
  // A purlin turned 0.2 degrees in plan.
  const int skew =
      bay.host.add_part("QELM-RON-Z20016", {-500, 3500 * std::cos(a), 3500 * std::sin(a) + 120},
                        {6500, 3500 * std::cos(a) + 7000 * std::tan(0.2 * kPi / 180), 3500 * std::sin(a) + 120});
  const std::vector<int> p = bay.purlins;
  const int* rafters = bay.rafters;
  qz_test::LinkRun run = bay.host.run([&] {
    const int square[3] = {2, p[0], p[1]}, skewed[3] = {2, p[0], skew}, unknown[3] = {2, 99999, p[0]};
    const int eaves[4] = {3, p[0], p[1], p[2]};
    std::printf("square=%d\nskewed=%d\n", CheckBayMembersPerpendicular(rafters, square),
                CheckBayMembersPerpendicular(rafters, skewed));
    std::printf("unknown=%d\n", CheckBayMembersPerpendicular(rafters, unknown));
    std::printf("eaves=%d\nnone=%d\n", HasEavesBeam(eaves), HasEavesBeam(square));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "square"), "1");
  EXPECT_EQ(qz_test::value_of(run.output, "skewed"), "0");
  EXPECT_EQ(qz_test::value_of(run.output, "unknown"), "0");
  EXPECT_EQ(qz_test::value_of(run.output, "eaves"), "1");
  EXPECT_EQ(qz_test::value_of(run.output, "none"), "0");
  // The part without extent is reported once, as message 30051, and the checks stop there.
  int shown = 0;
  for (const std::string& m : bay.host.model.messages()) shown += m.find("joint_msg_30051") != std::string::npos;
  EXPECT_EQ(shown, 1);
}

}  // namespace
