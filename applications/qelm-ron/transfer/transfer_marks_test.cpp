// Marks, their order and the project texts, read by a body in the process
// from hostsim's part and assembly records.
#include "applications/qelm-ron/transfer/transfer_marks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "applications/qelm-ron/transfer/transfer_host_for_tests.h"

namespace transfer_marks_test {

using transfer_test::TransferHost;

TEST(TransferMarks, BytewiseOrderThenAssemblyMarksAndTiesKeepTheirOrder) {
  TransferHost host;
  // The numbers 9 and 10 separate byte order from number order: '1' is below '9', so "P10" must
  // come first.
  const int p9 = host.part("QELM-RON-Z20016", {0, 0, 0}, {6000, 0, 0}, "P", 9);
  const int p10 = host.part("QELM-RON-Z20016", {0, 500, 0}, {6000, 500, 0}, "P", 10);
  const int p10_b2 = host.part("QELM-RON-Z20016", {0, 1000, 0}, {6000, 1000, 0}, "P", 10);
  const int p10_b1 = host.part("QELM-RON-Z20016", {0, 1500, 0}, {6000, 1500, 0}, "P", 10);
  const int same_a = host.part("QELM-RON-Z20016", {0, 2000, 0}, {6000, 2000, 0}, "Q", 1);
  const int same_b = host.part("QELM-RON-Z20016", {0, 2500, 0}, {6000, 2500, 0}, "Q", 1);
  host.assembly("A", 1, {p9, p10});
  host.assembly("B", 2, {p10_b2});
  host.assembly("B", 1, {p10_b1});
  host.assembly("A", 7, {same_a, same_b});
  // B2 stands before B1 here, so the assembly marks must swap them, while same_b stands before
  // same_a and must stay there, which an unstable sort need not do. No part is created with id
  // 999999.
  const int ids[] = {same_b, p9, p10_b2, 999999, p10, same_a, p10_b1};
  auto run = host.run([&] {
    qz_dynamic_list_s list{};
    for (int id : ids) qz_dynamic_list_add(id, &list);
    SortPartsByMark(&list);
    std::printf("order=");
    for (int i = 0; i < list.count; ++i) std::printf("%d ", list.items[i]);
    std::printf("\n");
    char part[kTransferMarkSize], assembly[kTransferMarkSize];
    const bool read = PartMark(p10_b2, part) && AssemblyMark(p10_b2, assembly);
    std::printf("marks=%d %s %s\n", read, part, assembly);
    // printf reads the text after its arguments have been evaluated, so it shows what this call to
    // PartMark left, not the "P10" from before.
    std::printf("unread=%d [%s]\n", PartMark(999999, part), part);
    // The comparison fixes only the sign of an unequal result, so the first two are printed as
    // truth values; equality must be exactly 0.
    std::printf("compare=%d %d %d\n", ComparePartMarks(&p10, &p9) < 0, ComparePartMarks(&p10_b2, &p10_b1) > 0,
                ComparePartMarks(&same_a, &same_b));
    // The leading 3 is the count. It is no id and must not take part in the sort.
    int counted[] = {3, p9, p10_b1, p10};
    SortIdListByMark(counted);
    std::printf("counted=%d %d %d\n", counted[1], counted[2], counted[3]);
    qz_dynamic_list_destroy(&list);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  // The unreadable id sorts first (its mark is empty); "P10" before "P9"; equal part marks by
  // assembly mark; equal part and assembly marks keep their order.
  const std::string order = std::to_string(999999) + " " + std::to_string(p10) + " " + std::to_string(p10_b1) + " " +
                            std::to_string(p10_b2) + " " + std::to_string(p9) + " " + std::to_string(same_b) + " " +
                            std::to_string(same_a) + " ";
  EXPECT_EQ(qz_test::value_of(run.output, "order"), order);
  // "B2" joins the assembly prefix and its number in the same way as "P10" does for the part.
  EXPECT_EQ(qz_test::value_of(run.output, "marks"), "1 P10 B2");
  EXPECT_EQ(qz_test::value_of(run.output, "unread"), "0 []");
  EXPECT_EQ(qz_test::value_of(run.output, "compare"), "1 1 0");
  EXPECT_EQ(qz_test::value_of(run.output, "counted"),
            std::to_string(p10) + " " + std::to_string(p10_b1) + " " + std::to_string(p9));
}

TEST(TransferMarks, ProjectTextsAreCutOrBlank) {
  TransferHost host;
  const int macro = host.model.add_point({0, 0, 0});
  // The outer blanks must go before the cut: otherwise the two leading ones would use up two of
  // the 20 places and the text would end in "LO" instead of "LONG".
  host.text(macro, "name", "  A CUSTOMER NAME LONGER THAN TWENTY  ");
  host.text(macro, "project", "SHED");
  // Nine digits for a field of eight characters, so the last is cut. "order" is left unset on
  // purpose of the check for blanks: its field must show ten of them.
  host.text(macro, "contract", "123456789");
  auto run = host.run([macro] {
    TransferHeader head{};
    ReadProjectTexts(&head, macro);
    std::printf("texts=[%s][%s][%s][%s]\n", head.customer, head.project, head.order, head.contract);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "texts"), "[A CUSTOMER NAME LONG][SHED][          ][12345678]");
}

}  // namespace
