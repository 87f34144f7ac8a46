// The record builders' shared checks: edge distances and clear bolts of the
// KanTrel ends, countersunk sides, web hole sizes, bolt pairs, the order of
// holes, square end cuts and failed notched end joints.
#include "applications/qelm-ron/transfer/record_checks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "applications/qelm-ron/transfer/transfer_host_for_tests.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "libJointSub/qz_selection.h"

namespace record_checks_test {

using transfer_test::TransferHost;

// Fields not given here stay zero, among them direction and countersink_part, which a test sets
// itself when it needs them. snprintf cuts an overlong code to the field and still terminates it.
HoleEntry hole(const char* code, const char* plain = "", double x = 0, double y = 0, double z = 0) {
  HoleEntry h{};
  std::snprintf(h.code, sizeof h.code, "%s", code);
  std::snprintf(h.plain_code, sizeof h.plain_code, "%s", plain);
  h.global_centre = geo_point_s(x, y, z);
  return h;
}

TEST(RecordChecks, KantrelEdgeDistanceByCodeAndCountersink) {
  const struct {
    const char* code;
    int countersunk;
    double distance;
  } cases[] = {{"14", 0, 20.0}, {"14", 1, 25.0}, {"CI", 1, 25.0}, {"18", 0, 25.0}, {"14 ", 0, 25.0}, {"", 0, 25.0}};
  // Exact comparison of doubles is sound here, since the function returns one of two literals
  // without arithmetic.
  for (const auto& c : cases) EXPECT_EQ(KantrelEdgeDistance(c.code, c.countersunk), c.distance) << c.code;
  EXPECT_EQ(KantrelEdgeDistance(nullptr, 0), 25.0);
}

// The pairs 18.99/18.9 and 41.01/41.1 straddle the limit at the near and far edge of a 60 return.
// A return of 0.04 counts as absent, or distance 1 would fail. The row with 0 and 30 shows that
// the second end alone can fail a hole: 5 + 1.01 is below 20.
TEST(RecordChecks, KantrelBoltsClearOfTheReturnEdges) {
  const struct {
    double return0, return1, edge, distance;
    bool clear;
  } cases[] = {
      {60, 0, 20, 18.99, true}, {60, 0, 20, 18.9, false}, {60, 0, 20, 41.01, true}, {60, 0, 20, 41.1, false},
      {60, 0, 25, 23.99, true}, {60, 0, 25, 23.9, false}, {0.04, 0, 20, 1, true},   {0, 30, 20, 5, false},
      {60, 60, 20, 30, true},   {0, 0, 100, 0, true},
  };
  for (const auto& c : cases) {
    PlenstripTail tail{};
    tail.end0_return = c.return0;
    tail.end1_return = c.return1;
    EXPECT_EQ(KantrelBoltsClear(tail, c.edge, c.distance), c.clear)
        << c.return0 << " " << c.return1 << " " << c.edge << " " << c.distance;
  }
}

// The part asked about is 7 throughout. Only the last row names another holder, 8, and so falls
// back to the plain code "14".
TEST(RecordChecks, CountersunkSideByRecordDiameterAndDirection) {
  const struct {
    const char* record;
    int diameter, direction, holder;
    const char* code;
  } cases[] = {
      {"WJ", 18, 0, 7, "CZ"},  {"WJ", 18, -1, 7, "CZ"}, {"WJ", 18, 1, 7, "CX"}, {"WJ", 14, 1, 7, "CI"},
      {"WJ", 14, -1, 7, "CO"}, {"JW", 18, 1, 7, "CI"},  {"WK", 18, 0, 7, "CO"}, {"WJ", 18, 1, 8, "14"},
  };
  for (const auto& c : cases) {
    // A fresh hole for each row, because the function rewrites the code in place.
    HoleEntry h = hole("CI", "14");
    h.direction = c.direction;
    h.countersink_part = c.holder;
    SetCountersunkSide(&h, 7, c.record, c.diameter);
    EXPECT_STREQ(h.code, c.code) << c.record << " " << c.diameter << " " << c.direction << " " << c.holder;
  }
}

TEST(RecordChecks, WebHoleSizesAndBoltPairsInTheLog) {
  TransferHost host;
  auto run = host.run_in_folder([] {
    // The fatal count printed further down must start from zero to count this run's messages only.
    ResetTransferCounters();
    const struct {
      const char* code;
      const char* plain;
    } sizes[] = {{"14", ""}, {"18", ""}, {"1A", ""}, {"16", ""}, {"CI", "18"}, {"14", "  "}, {"", ""}};
    TransferHeader head{};
    std::snprintf(head.section, sizeof head.section, "PS240");
    head.status = kStatusTransferred;
    for (const auto& s : sizes) {
      // The odd start value shows that the diameter is written even when the code does not parse:
      // "1A" must give -1, not 99.
      int diameter = 99;
      CheckWebHoleSize(hole(s.code, s.plain), &diameter, "J1", &head);
      std::printf("size %s/%s=%d\n", s.code, s.plain, diameter);
    }
    std::printf("status=%c\n", head.status);
    // Three "S2" holes, two at one place along the part: one message, for the lone one; "SA"
    // paired by x.
    HoleEntry holes[] = {hole("S2", "", 100, 0, 30), hole("S2", "", 100.04, 0, -30), hole("S2", "", 900, 0, 30),
                         hole("SA", "", 500, 0, 30), hole("SA", "", 500, 0, -30),    hole("14", "", 900, 0, -30)};
    // A status of its own, because the head's has already failed on the "16" hole and could not
    // show what the pair check does.
    char status = kStatusTransferred;
    CheckBoltPairs(holes, 6, &status, "A1", "S2");
    CheckBoltPairs(holes, 6, &status, "A1", "SA");
    // Two fatal lines are expected in all: one for size 16 and one for the S2 hole at 900. The
    // holes at 100 and 100.04 pair up, as do the two SA holes at 500.
    std::printf("pairs=%c fatal=%d\n", status, GetTransferFatalCount());
    // 100 against 100.04 lies within the tolerance and gives 0; 100 against 900 gives -1, and the
    // same pair swapped gives 1.
    std::printf("order=%d %d %d\n", CompareHolesAlongPart(holes[0], holes[1]),
                CompareHolesAlongPart(holes[0], holes[2]), CompareHolesAlongPart(holes[2], holes[0]));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  for (const char* line : {"size 14/=14\n", "size 18/=18\n", "size 1A/=-1\n", "size 16/=16\n", "size CI/18=18\n",
                           "size 14/  =-1\n", "size /=0\n"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "status"), "N");
  EXPECT_EQ(qz_test::value_of(run.output, "pairs"), "N fatal=2");
  EXPECT_EQ(qz_test::value_of(run.output, "order"), "0 -1 1");
  // The whole log is compared, so this also proves that the unparsable and empty codes and the SA
  // pair logged nothing.
  EXPECT_EQ(host.file(kTransferErrorLog),
            "FATAL    : Holes not available in section - refer to technical handbook.( J1).(PS240).\r\n"
            "FATAL    : S2 Bolt Must Go in Pairs. ( A1)\r\n");
}

// The member gets three cuts, of types 9, 12 and 11, and several joints. The checks run once while
// the only notched end joint on it has produced a fitting, and again after one that produced
// nothing is added.
TEST(RecordChecks, SquareEndCutsAndFailedNotchedEndJoints) {
  TransferHost host;
  const int member = host.part("QELM-RON-B20016", {0, 0, 0}, {5000, 0, 0});
  const int cutter = host.part("PL200*8", {2000, 0, 80}, {2200, 0, 80});
  // A joint 20 that fitted the member's end, a joint 22 that made nothing on it, a joint of
  // another number.
  hostsim::Joint made;
  made.number = 230000020;
  made.primary = member;
  const int j20 = host.model.add_joint(made);
  // The square fitting is added while this joint is the running one, which ties it to the joint as
  // its father. The pop must come before the other cuts, which belong to no joint.
  host.model.push_running_joint(j20);
  const hostsim::Vec square[3] = {{4900, 0, 0}, {4900, 1000, 0}, {4900, 0, 1000}};
  ASSERT_TRUE(host.model.add_fitting(member, square, false));
  host.model.pop_running_joint();
  // The x point lies 100 further along the member than the origin, far beyond the 0.1 allowed,
  // while the y point is level with it.
  const hostsim::Vec skew[3] = {{100, 0, 0}, {200, 1000, 0}, {100, 0, 1000}};
  ASSERT_TRUE(host.model.add_fitting(member, skew, true));
  ASSERT_TRUE(host.model.add_part_cut(cutter, member, 11));
  std::vector<int> cuts;
  // The order of this list matters: the expected output names the types as 9, 12, 11, and cuts[2]
  // is later taken to be the part cut.
  for (const auto& kv : host.model.subobjects()) cuts.push_back(kv.first);
  ASSERT_EQ(cuts.size(), 3u);
  // This joint makes nothing on the member either, but its number is not a notched end joint's, so
  // the first run must still answer 0.
  hostsim::Joint other;
  other.number = 230000004;
  other.primary = member;
  host.model.add_joint(other);
  auto run_checks = [&] {
    return host.run([&] {
      int type = 0;
      for (int cut : cuts) {
        qz_get_object_type(cut, &type);
        std::printf("square %d=%d\n", type, IsSquareEndCut(member, cut, type));
      }
      // Type 9 is passed for the part cut on purpose: it gets past the type test, so the answer
      // has to come from the steps after it.
      std::printf("square9 of a cut=%d\n", IsSquareEndCut(member, cuts[2], 9));
      std::printf("failed=%d\n", IsFromFailedJoint(member));
      return 1;
    });
  };
  auto run = run_checks();
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_NE(run.output.find("square 9=1\nsquare 12=0\nsquare 11=0\nsquare9 of a cut=0\nfailed=0\n"), std::string::npos)
      << run.output;
  // The member is only a secondary here, and joint 20 still has its fitting, yet this one idle
  // joint must turn the answer to 1.
  hostsim::Joint nothing;
  nothing.number = 230000022;
  nothing.secondaries = {member};
  host.model.add_joint(nothing);
  run = run_checks();
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "failed"), "1");
}

}  // namespace
