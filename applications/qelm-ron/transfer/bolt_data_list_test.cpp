// The earlier hole list on one member: sizes with slots and countersinks,
// faces, places along the part from either end, edge distances, an end-face
// hole listed against the cleat that holds it, the cleat's own record, and
// the lone-assembly check.
#include "applications/qelm-ron/transfer/bolt_data_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "applications/qelm-ron/transfer/transfer_host_for_tests.h"
#include "hostsim/host_conventions.h"

namespace bolt_data_list_test {

using hostsim::Vec;
using transfer_test::kAcross;
using transfer_test::kAlong;
using transfer_test::kUp;

std::string listed(const std::vector<BoltDataEntry>& entries) {
  std::string text;
  char one[96];
  for (const BoltDataEntry& e : entries) {
    std::snprintf(one, sizeof one, " %s/%c%c%+d@%.1f/%.1f", e.size, e.face, e.position, e.direction, e.along, e.edge);
    text += one;
  }
  return text;
}

class BoltDataLists : public ::testing::Test {
 protected:
  transfer_test::TransferHost host;
  int member = 0;

  // A Z member along x (its y is global z, its z global -y) with web, flange,
  // slotted, countersunk and end-face holes, and a cleat joined at its end.
  void SetUp() override {
    member = host.part("QELM-RON-Z20016", {0, 0, 0}, {6000, 0, 0}, "P", 1);
    auto web = [&](double hole, double x, double up, const char* standard = "4.6XOX", double s1 = 0, double s2 = 0) {
      host.bolts({member}, hole, {Vec{x, 0, up}}, kUp, kAlong, standard, s1, s2);
    };
    web(18, 1500, -60);
    web(18, 500, 60);
    web(14, 3000, 0, "4.6XOX", 22, 60);
    web(18, 5000, 0, "4.6CSK");
    host.bolts({member}, 18, {Vec{2000, -10, 100}}, kAlong, kAcross);  // top flange
    host.bolts({member}, 18, {Vec{6000, 0, 20}}, kUp, kAcross);        // end face
    hostsim::Part cleat;
    cleat.profile = "PL60*1.6";
    cleat.name = "CLEAT";
    cleat.points = {{6000, 0, -55}, {6000, 0, 55}};
    const int id = host.model.add_part(cleat);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(host.model.add_part_cut(id, member, hostsim::kObjUnion));
  }
};

TEST_F(BoltDataLists, HolesBySizeFaceAndPlaceAndEndFaceHolesByFitting) {
  const int id = member;
  auto run = host.run_in_folder([id] {
    std::vector<BoltDataEntry> entries, fittings[kMaxEndFittings];
    int counts[kMaxEndFittings] = {};
    const int n = BuildBoltDataList(&entries, id, fittings, counts, 25, 'E');
    std::printf("start=%d%s\n", n, listed(entries).c_str());
    std::printf("fittings=%d %d %d %d", counts[0], counts[1], counts[2], counts[3]);
    for (const BoltDataEntry& e : fittings[0]) std::printf(" %s/%c@%.3f/%.1f", e.size, e.position, e.along, e.edge);
    std::printf("\n");
    BuildBoltDataList(&entries, id, fittings, counts, 25, 'X');
    std::printf("end=%s\n", listed(entries).c_str());
    std::vector<EndFitting> ends;
    const int found = CollectEndFittings(id, &ends);
    std::printf("ends=%d %zu %s %.1f %.1f %d\n", found, ends.size(), ends.empty() ? "" : ends[0].profile.c_str(),
                ends.empty() ? 0 : ends[0].length, ends.empty() ? 0 : ends[0].angle,
                ends.empty() ? 0 : ends[0].inPlane);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  // Web holes 60 above and below the axis lie 40 from the 200 deep section's
  // edges; the flange hole at z 10 is 41 from the -z edge of the 62 flange;
  // the countersunk bolt points to the part's -z: "O".
  EXPECT_EQ(qz_test::value_of(run.output, "start"),
            "5 18/WT+1@500.0/40.0 18/WB+1@1500.0/40.0 18/FT-1@2000.0/41.0 14D(22*60)/WM+1@3000.0/100.0 "
            "18CO/WM+1@5000.0/100.0");
  // The end-face hole, 75 along the 110 cleat, above the member's axis.
  EXPECT_EQ(qz_test::value_of(run.output, "fittings"), "1 0 0 0 18/T@9999.999/35.0");
  // From the end: the host's extent of the member holds its joined cleat,
  // 60 wide across x = 6000, so the far end lies at 6030.
  EXPECT_EQ(qz_test::value_of(run.output, "end"),
            " 18CO/WM+1@1030.0/100.0 14D(22*60)/WM+1@3030.0/100.0 18/FT-1@4030.0/41.0 18/WB+1@4530.0/40.0 "
            "18/WT+1@5530.0/40.0");
  EXPECT_EQ(qz_test::value_of(run.output, "ends"), "1 1 PL60*1.6 110.0 0.0 1");
  EXPECT_EQ(host.file(kBoltDataLog), "");
}

// Countersunk bolts in a member of type 1: the letter after "C" is the bolt
// axis's sense across the face, none for a bolt of no face.
TEST_F(BoltDataLists, CountersinkLettersFollowTheBoltAxis) {
  const int id = host.part("QELM-RON-Z20016", {0, 3000, 0}, {6000, 3000, 0}, "P", 2);
  const double r = std::sqrt(0.5);
  host.bolts({id}, 18, {Vec{1000, 3000, 0}}, kUp, kAlong, "4.6CSK");        // axis the member's -z: "O"
  host.bolts({id}, 18, {Vec{2000, 3000, 0}}, kAlong, kUp, "4.6CSK");        // its +z: "I"
  host.bolts({id}, 18, {Vec{3000, 3000, 0}}, kUp, Vec{r, r, 0}, "4.6CSK");  // across x and z: no face
  auto run = host.run_in_folder([id] {
    std::vector<BoltDataEntry> entries, fittings[kMaxEndFittings];
    int counts[kMaxEndFittings] = {};
    BuildBoltDataList(&entries, id, fittings, counts, 1, 'M');
    std::printf("sizes=");
    for (const BoltDataEntry& e : entries) std::printf("%s ", e.size);
    std::printf("\n");
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "sizes"), "18CO 18CI 18C ");
  EXPECT_EQ(host.file(kBoltDataLog), "FATAL    : Invalid Bolt Position. ( P2 )\r\n");
}

TEST_F(BoltDataLists, AnAssemblyWithOtherPartsIsWarned) {
  const int other = host.part("QELM-RON-Z20016", {0, 2000, 0}, {6000, 2000, 0}, "P", 2);
  const int alone = host.part("QELM-RON-Z20016", {0, 4000, 0}, {6000, 4000, 0}, "P", 3);
  host.assembly("A", 1, {member, other});
  host.assembly("A", 3, {alone});
  const int a = member, b = alone;
  auto run = host.run_in_folder([a, b] {
    std::printf("alone=%d %d\n", CheckAssemblyAlone(a, "A1"), CheckAssemblyAlone(b, "A3"));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "alone"), "1 0");
  EXPECT_EQ(host.file(kBoltDataLog), "WARNING  : Assembly A1 has other parts. \r\n");
}

TEST(BoltData, OrderAlongThePartThenByX) {
  auto entry = [](double along, double x) {
    BoltDataEntry e{};
    e.along = along;
    e.centre = geo_point_s(x, 0, 0);
    return e;
  };
  EXPECT_LT(CompareBoltData(entry(10, 900), entry(20, 0)), 0);
  EXPECT_GT(CompareBoltData(entry(10.04, 50), entry(10, 40)), 0);  // same place: by x
  EXPECT_EQ(CompareBoltData(entry(10.04, 40.03), entry(10, 40)), 0);
}

}  // namespace
