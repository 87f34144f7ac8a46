// Hole lists of small members: slots and countersinks that belong to another
// part, slot pairs, the "WK" web pairs, the "WJ" edge and spacing rules, the
// Y-section exception, invalid shapes, groups along the part, and the order
// of the parts on a bolt.
#include "applications/qelm-ron/transfer/hole_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "applications/qelm-ron/transfer/transfer_host_for_tests.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "hostsim/host_conventions.h"

namespace hole_list_test {

using hostsim::Vec;
using transfer_test::kAlong;
using transfer_test::kUp;
using transfer_test::TransferHost;

// One member's hole list: the record code, section and mark it is built with.
struct ListCase {
  std::string name;
  int member;
  const char* record;
  const char* section;
  const char* mark;
  std::string expected;  // "status count: code/plain/countersink@x/y ..." (countersink: 'M' the
                         // member, '-' none)
};

std::string list_text(int member, const std::vector<HoleEntry>& holes, char status) {
  std::string text = std::string(1, status) + " " + std::to_string(holes.size()) + ":";
  char entry[96];
  for (const HoleEntry& h : holes) {
    std::snprintf(entry, sizeof entry, " %s/%s/%c@%.1f/%.1f", h.code, h.plain_code,
                  h.countersink_part == member ? 'M'
                  : h.countersink_part == 0    ? '-'
                                               : '?',
                  h.centre.x, h.centre.y);
    text += entry;
  }
  return text;
}

class HoleLists : public ::testing::Test {
 protected:
  TransferHost host;
  std::vector<ListCase> cases;

  // A Z member along x at global y (web at that y), or a lipped C (web at y + 31.7).
  int z_member(double y) { return host.part("QELM-RON-Z20016", {0, y, 0}, {6000, y, 0}); }
  int c_member(double y) { return host.part("QELM-RON-B20016", {0, y, 0}, {6000, y, 0}); }
  // Web bolts at (x, height) of a member whose web lies at global y.
  int web(std::vector<int> parts, double hole, double y, std::vector<std::pair<double, double>> at,
          const char* standard = "4.6XOX", double slot1 = 0, double slot2 = 0, int slotted = 0) {
    std::vector<Vec> positions;
    for (const auto& p : at) positions.push_back({p.first, y, p.second});
    return host.bolts(parts, hole, positions, kUp, kAlong, standard, slot1, slot2, slotted);
  }
  void run_cases() {
    auto run = host.run_in_folder([this] {
      for (const ListCase& c : cases) {
        auto groups = std::make_unique<qz_id_list_s>();
        groups->count = 0;
        for (int id : host.model.part_subobjects(c.member))
          if (host.model.object_type(id) == hostsim::kObjBoltGroup) groups->ids[groups->count++] = id;
        TransferHeader head{};
        std::snprintf(head.type, sizeof head.type, "%s", c.record);
        char status = kStatusTransferred;
        std::vector<HoleEntry> holes;
        BuildHoleList(*groups, &holes, c.mark, c.member, head, &status, c.section);
        std::printf("list %s=%s\n", c.name.c_str(), list_text(c.member, holes, status).c_str());
      }
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    for (const ListCase& c : cases) EXPECT_EQ(qz_test::value_of(run.output, "list " + c.name), c.expected) << c.name;
  }
};

TEST_F(HoleLists, SlotsAndCountersinksBelongToTheFirstPartOnTheBolt) {
  const int a = z_member(0);
  const int plate_a = host.part("PL200*8", {1000, 4.8, 0}, {1200, 4.8, 0});  // on the bolts' +z side: first
  web({a, plate_a}, 14, 0, {{1100, 0}}, "4.6XOX", 0, 4, 1);                  // slots in the plate: round here
  web({a, plate_a}, 14, 0, {{1150, 0}}, "4.6XOX", 0, 4, 2);                  // slots in the member
  const int b = z_member(1000);
  const int plate_b = host.part("PL200*8", {1000, 1004.8, 0}, {1200, 1004.8, 0});
  const int plate_c = host.part("PL200*8", {3000, 995.2, 0}, {3200, 995.2, 0});  // on the -z side: the member first
  web({b, plate_b}, 14, 1000, {{1100, 0}}, "4.6CSK");
  web({plate_c, b}, 14, 1000, {{3100, 0}}, "4.6CSK");
  web({b}, 18, 1000, {{4000, 0}}, "4.6CSK");
  cases = {{"slots", a, "WK", "Z20016", "A1", "T 2: 14//-@1100.0/0.0 OV//-@1150.0/0.0"},
           {"countersinks", b, "WK", "Z20016", "A2", "T 3: 14/  /-@1100.0/0.0 CI/14/M@3100.0/0.0 CI/18/M@4000.0/0.0"}};
  run_cases();
  EXPECT_EQ(host.file(kTransferErrorLog), "");
}

// The order along the bolt is asked for each countersunk bolt: a group of
// two whose second part its bolt line misses logs the warning twice, and
// both holes keep their code with the plain code "  " (not countersunk here).
TEST_F(HoleLists, EachCountersunkBoltWithoutAnOrderLogsItsWarning) {
  const int m = z_member(0);
  const int far = host.part("PL200*8", {4000, 500, 0}, {4200, 500, 0});
  web({m, far}, 14, 0, {{500, 40}, {500, -40}}, "4.6CSK");
  cases = {{"unordered", m, "VB", "Z20016", "A14", "T 2: 14/  /-@500.0/40.0 14/  /-@500.0/-40.0"}};
  run_cases();
  EXPECT_EQ(host.file(kTransferErrorLog),
            "WARNING  : Unable to Determine Order of Parts.\r\n"
            "WARNING  : Unable to Determine Order of Parts.\r\n");
}

TEST_F(HoleLists, SlotPairs) {
  const int s1 = z_member(0);
  web({s1}, 14, 0, {{500, 0}, {600, 0}, {700, 0}}, "4.6XOX", 14, 0);
  const int pairs = z_member(1000);
  web({pairs}, 14, 1000, {{1000, 30}, {1000, -30}}, "4.6XOX", 0, 14);  // S2 pair
  web({pairs}, 14, 1000, {{2000, 0}}, "4.6XOX", 0, 40);                // a lone S3
  web({pairs}, 18, 1000, {{3000, 30}, {3000, -30}}, "4.6XOX", 0, 36);  // SA pair
  cases = {{"s1", s1, "WK", "Z20016", "A3", "N 2: S1//-@550.0/0.0 S1//-@700.0/0.0"},
           {"pairs", pairs, "WK", "Z20016", "A4",
            "N 5: S2//-@1000.0/30.0 S2//-@1000.0/-30.0 S3//-@2000.0/0.0 SA//-@3000.0/30.0 "
            "SA//-@3000.0/-30.0"}};
  run_cases();
  EXPECT_EQ(host.file(kTransferErrorLog),
            "FATAL    : S1 Bolt Must Go in Pairs. ( A3)\r\n"
            "FATAL    : S3 Bolt Must Go in Pairs. ( A4)\r\n");
}

TEST_F(HoleLists, PurlinWebHolesComeInPairs) {
  const int m = z_member(0);
  web({m}, 14, 0, {{500, 30}, {500.5, -30}});    // 30 off the centre: the partner is dropped
  web({m}, 14, 0, {{1000, 80}, {1000.9, -80}});  // on the standard lines
  web({m}, 14, 0, {{2000, 80}});                 // alone on a standard line: the checks stop here
  web({m}, 14, 0, {{3000, 30}});                 // alone 30 off, never checked
  const int lone = z_member(1000);
  web({lone}, 14, 1000, {{500, -30}}, "4.6XOX");
  cases = {{"pairs", m, "WK", "Z20016", "A5",
            "N 5: 14//-@500.0/30.0 14//-@1000.0/80.0 14//-@1000.9/-80.0 "
            "14//-@2000.0/80.0 14//-@3000.0/30.0"},
           {"lone", lone, "WK", "Z20016", "A6", "N 1: 14//-@500.0/-30.0"},
           {"not WK", lone, "VB", "Z20016", "A6", "T 1: 14//-@500.0/-30.0"}};
  run_cases();
  EXPECT_EQ(host.file(kTransferErrorLog),
            "FATAL    : 14 diam Bolt Must Go in Pairs. ( A5). (Z20016).\r\n"
            "FATAL    : G17 Bolt Must Go in Pairs. ( A6). (Z20016).\r\n");
}

TEST_F(HoleLists, CompoundSectionEdgesAndSpacings) {
  const int m = c_member(0);
  const double w = 31.7;
  web({m}, 14, w, {{500, 80}, {500, -80}}, "4.6XOX", 0, 14);        // S2: 20 from the edge
  web({m}, 18, w, {{1000, 57.5}, {1000, -57.5}}, "4.6XOX", 0, 36);  // SA: 42.5 from the edge
  web({m}, 14, w, {{1500, 81}});                                    // 19 from the edge
  web({m}, 14, w, {{2000, 40}, {2000, 70}});                        // 30 apart
  web({m}, 14, w, {{2500, 40}, {2500, 65}});                        // 25 apart: the checks stop here
  web({m}, 14, w, {{3000, 95}});                                    // never checked
  const int near_edge = c_member(1000);
  web({near_edge}, 14, 1000 + w, {{500, 81.5}});
  const int slot_edge = c_member(2000);
  web({slot_edge}, 14, 2000 + w, {{500, 75}, {500, -75}}, "4.6XOX", 0, 14);
  const int countersunk = c_member(3000);
  web({countersunk}, 14, 3000 + w, {{500, 40}, {500, 75}}, "4.6CSK");
  const int y_section = host.part("QELM-RON-Y140/150", {0, 4000, 0}, {6000, 4000, 0});
  web({y_section}, 14, 4073.5, {{500, 65}});
  cases = {{"edges", m, "WJ", "B20016", "A7",
            "N 10: S2//-@500.0/80.0 S2//-@500.0/-80.0 SA//-@1000.0/57.5 SA//-@1000.0/-57.5 "
            "14//-@1500.0/81.0 "
            "14//-@2000.0/40.0 14//-@2000.0/70.0 14//-@2500.0/40.0 14//-@2500.0/65.0 "
            "14//-@3000.0/95.0"},
           {"near edge", near_edge, "WJ", "B20016", "A8", "N 1: 14//-@500.0/81.5"},
           {"slot edge", slot_edge, "WJ", "B20016", "A9", "N 2: S2//-@500.0/75.0 S2//-@500.0/-75.0"},
           {"countersunk", countersunk, "WJ", "B20016", "A10", "N 2: CI/14/M@500.0/40.0 CI/14/M@500.0/75.0"},
           {"y section", y_section, "WJ", "Y140/150", "A11", "T 1: 14//-@500.0/65.0"}};
  run_cases();
  EXPECT_EQ(host.file(kTransferErrorLog),
            "FATAL    : Holes not available in section - refer to technical handbook.( "
            "A7).(B20016).\r\n"
            "FATAL    : Holes not available in section - refer to technical handbook.( A8). "
            "(B20016).\r\n"
            "FATAL    : Holes not available in section - refer to technical handbook.( "
            "A9).(B20016).\r\n"
            "FATAL    : Holes not available in section - refer to technical handbook.( "
            "A10).(B20016).\r\n");
}

TEST_F(HoleLists, ShapesWithoutCodeAndGroupsAlongThePart) {
  const int m = z_member(0);
  web({m}, 16, 0, {{500, 0}});
  const int c = c_member(1000);
  // x along the member: its slots are exchanged, so 4 along x becomes the size along the part.
  host.bolts({c}, 14, {{500, 1031.7, 0}}, kAlong, kUp, "4.6XOX", 4, 0);
  host.bolts({c}, 14, {{700, 1031.7, 0}}, kUp, kAlong, "4.6XOX", 4, 0);
  cases = {{"invalid", m, "WK", "Z20016", "A12", "N 1: //-@500.0/0.0"},
           {"along", c, "WJ", "B20016", "A13", "T 2: OA//-@500.0/0.0 OV//-@700.0/0.0"}};
  run_cases();
  EXPECT_EQ(host.file(kTransferErrorLog), "FATAL    : Invalid Bolt Shape: 16 x 16 (16). (A12). (Z20016).\r\n");
}

TEST(OrderOfPartsOnABolt, TheFirstTwentyDeepestFirst) {
  TransferHost host;
  std::vector<int> plates;
  // Thin plates close together: the whole stack lies within the 50 either side of the bolt that the line reaches.
  for (int k = 0; k < 21; ++k) plates.push_back(host.part("PL200*3", {0, 4.5 * k - 45, 0}, {200, 4.5 * k - 45, 0}));
  const int stack = host.bolts(plates, 14, {{100, 0, 0}}, kUp, kAlong);
  const int none = host.bolts({}, 14, {{100, 0, 0}}, kUp, kAlong);
  const int far = host.part("PL200*8", {5000, 0, 0}, {5200, 0, 0});
  const int missed = host.bolts({plates[0], far}, 14, {{100, 0, 0}}, kUp, kAlong);
  auto run = host.run_in_folder([=] {
    int order[kBoltOrderParts] = {};
    std::printf("stack=%d:", OrderPartsOnBolt(stack, order, kTransferErrorLog));
    for (int id : order) std::printf(" %d", id);
    std::printf("\nnone=%d\n", OrderPartsOnBolt(none, order, kTransferErrorLog));
    std::printf("missed=%d\n", OrderPartsOnBolt(missed, order, kTransferErrorLog));
    PartDepth a{1, 10.0}, b{2, 10.04}, c{3, 11.0};
    std::printf("depths=%d %d %d\n", CompareCutDepth(a, b), CompareCutDepth(c, a), CompareCutDepth(a, c));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  std::string stack_order = "0:";
  for (int k = 19; k >= 0; --k) stack_order += " " + std::to_string(plates[static_cast<size_t>(k)]);
  EXPECT_EQ(qz_test::value_of(run.output, "stack"), stack_order);
  EXPECT_EQ(qz_test::value_of(run.output, "none"), "1");
  EXPECT_EQ(qz_test::value_of(run.output, "missed"), "1");
  EXPECT_EQ(qz_test::value_of(run.output, "depths"), "0 -1 1");
  EXPECT_EQ(host.file(kTransferErrorLog),
            "WARNING  : No Parts Detected.\r\n"
            "WARNING  : Unable to Determine Order of Parts.\r\n");
}

}  // namespace
