// Groups of like parts by mark, with assembly marks and twin marks, and the
// bolt groups of a part.
#include "applications/qelm-ron/transfer/part_groups.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "applications/qelm-ron/transfer/transfer_host_for_tests.h"
#include "applications/qelm-ron/transfer/transfer_marks.h"

namespace part_groups_test {

using transfer_test::TransferHost;

// The tests build a small model in a simulated host, run the functions inside host.run, and print
// their results as text lines. After the run, each line is looked up by its label in the captured
// output and compared with the expected text. One table drives the grouping test, so a new case
// needs only a new row with a distinct label, since that label is also the key for the lookup.
struct GroupCase {
  const char* what;
  int first;  // index in the list
  int mode;
  const char* code;
  int quantity;
  int last;  // the index left on the group's last part
  const char* mark;
};

// The list: P1 in assemblies A1, A2, A3; P2 in A1; then C1, C1, C1, C1 in B1 with twin marks T1,
// T1, none, T2.
const GroupCase kGroups[] = {
    {"part marks", 0, 0, "WK", 3, 2, "P1"},
    {"assembly marks", 0, 1, "WK", 1, 0, "A1"},
    {"assembly mark shown, not compared", 0, 2, "WK", 3, 2, "A1"},
    {"the middle of a group", 1, 1, "WK", 1, 1, "A2"},
    {"a group of one at the end of the marks", 3, 0, "WK", 1, 3, "P2"},
    {"twins ignored", 4, 1, "WK", 4, 7, "B1"},
    {"twin marks: a part without a twin stays, another twin mark ends", 4, 1, "VB", 3, 6, "B1"},
    {"the same in mode 0", 4, 0, "JW", 3, 6, "C1"},
    {"a group starting without a twin", 6, 1, "VB", 1, 6, "B1"},
    {"outside the list", 9, 0, "WK", 0, 9, ""},
    {"before the list", -1, 0, "WK", 0, -1, ""},
};

TEST(PartGroups, ModesAssemblyMarksAndTwinMarks) {
  TransferHost host;
  host.model.set_variable("QZ_IGNORE_TWIN_PROFILES_FOR_COLDROLLED", "FALSE");
  std::vector<int> ids;
  for (int i = 0; i < 3; ++i)
    ids.push_back(host.part("QELM-RON-Z20016", {0, 500.0 * i, 0}, {6000, 500.0 * i, 0}, "P", 1));
  ids.push_back(host.part("QELM-RON-Z20016", {0, 1500, 0}, {6000, 1500, 0}, "P", 2));
  // These four parts share part mark C1 and assembly B1, so only the twin marks can split them.
  // Twin codes from index 4 take T1, T1 and the part without a twin, then stop at T2: quantity 3,
  // last index 6.
  for (int i = 0; i < 4; ++i)
    ids.push_back(host.part("QELM-RON-B20016", {0, 3000.0 + 500 * i, 0}, {6000, 3000.0 + 500 * i, 0}, "C", 1));
  // Two separate twins carry the same mark T1, so the grouping has to compare twin marks and not
  // twin ids.
  const int t1 = host.part("QELM-RON-B20016", {0, 6000, 0}, {6000, 6000, 0}, "T", 1);
  const int t1b = host.part("QELM-RON-B20016", {0, 6500, 0}, {6000, 6500, 0}, "T", 1);
  const int t2 = host.part("QELM-RON-B20016", {0, 7000, 0}, {6000, 7000, 0}, "T", 2);
  host.model.twin_pairs().push_back({ids[4], t1, false});
  host.model.twin_pairs().push_back({ids[5], t1b, false});
  host.model.twin_pairs().push_back({ids[7], t2, false});
  host.assembly("A", 1, {ids[0], ids[3]});
  host.assembly("A", 2, {ids[1]});
  host.assembly("A", 3, {ids[2]});
  host.assembly("B", 1, {ids[4], ids[5], ids[6], ids[7]});
  auto run = host.run([ids] {
    qz_dynamic_list_s list{};
    for (int id : ids) qz_dynamic_list_add(id, &list);
    for (const GroupCase& c : kGroups) {
      // Each case starts from its own index and an empty mark. The rows outside the list can
      // therefore show that the index stays as given and the mark is not written.
      int index = c.first;
      char mark[kTransferMarkSize] = "";
      const int quantity = CountPartsWithMark(&list, &index, c.mode, mark, c.code);
      std::printf("group %s=%d %d %s\n", c.what, quantity, index, mark);
    }
    qz_dynamic_list_destroy(&list);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  for (const GroupCase& c : kGroups)
    EXPECT_EQ(qz_test::value_of(run.output, std::string("group ") + c.what),
              std::to_string(c.quantity) + " " + std::to_string(c.last) + " " + c.mark)
        << run.output;
}

TEST(PartGroups, BoltGroupsAmongThePartsSubObjects) {
  TransferHost host;
  const int member = host.part("QELM-RON-Z20016", {0, 0, 0}, {6000, 0, 0});
  const int other = host.part("QELM-RON-Z20016", {0, 500, 0}, {6000, 500, 0});
  const int a = host.bolts({member}, 14, {{100, 0, 0}}, transfer_test::kUp, transfer_test::kAlong);
  // This group joins only the other part, so it must not appear in the result.
  host.bolts({other}, 14, {{100, 500, 0}}, transfer_test::kUp, transfer_test::kAlong);
  // Here the member comes second in the list of bolted parts, and the group is still expected
  // among its sub-objects.
  const int b = host.bolts({other, member}, 14, {{200, 0, 0}}, transfer_test::kUp, transfer_test::kAlong);
  const hostsim::Vec fit[3] = {{5000, 0, 0}, {5000, 1000, 0}, {5000, 0, 1000}};
  // The fitting gives the member something besides bolt groups, which the type test has to leave
  // out.
  ASSERT_TRUE(host.model.add_fitting(member, fit, false));
  auto run = host.run([member] {
    auto groups = std::make_unique<qz_id_list_s>();
    // A wrong starting count shows that CollectBoltGroups resets the list itself.
    groups->count = 99;
    CollectBoltGroups(member, groups.get());
    std::printf("groups=");
    for (int i = 0; i < groups->count; ++i) std::printf("%d ", groups->ids[i]);
    std::printf("\n");
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  // The trailing space belongs to the expected text, because each id is printed with a space after
  // it.
  EXPECT_EQ(qz_test::value_of(run.output, "groups"), std::to_string(a) + " " + std::to_string(b) + " ");
}

}  // namespace
