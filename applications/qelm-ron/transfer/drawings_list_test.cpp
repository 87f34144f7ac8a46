// Lines of the drawings-required list: part and assembly drawings, repeats
// kept, and a list that cannot be opened.
#include "applications/qelm-ron/transfer/drawings_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "applications/qelm-ron/transfer/transfer_host_for_tests.h"
#include "applications/qelm-ron/transfer/transfer_marks.h"

namespace drawings_list_test {

using transfer_test::TransferHost;

// Covers both branches: the cleat is a secondary part of A3 and is asked for by its part mark, the
// main part by the assembly's mark, and a part in no assembly by its own.
TEST(DrawingsList, OneLinePerRequestWithThePartOrAssemblyMark) {
  TransferHost host;
  const int main_part = host.part("QELM-RON-Z20016", {0, 0, 0}, {6000, 0, 0}, "P", 4);
  const int cleat = host.part("PL200*8", {0, 500, 0}, {200, 500, 0}, "CL", 7);
  const int alone = host.part("QELM-RON-Z20016", {0, 1000, 0}, {6000, 1000, 0}, "P", 5);
  host.assembly("A", 3, {main_part, cleat});
  auto run = host.run_in_folder([=] {
    char mark[kTransferMarkSize] = "before";
    // One buffer serves all the calls, so each printed mark also shows that the previous one was
    // overwritten.
    AddRequiredDrawing(cleat, mark);
    std::printf("mark1=%s\n", mark);
    AddRequiredDrawing(main_part, mark);
    std::printf("mark2=%s\n", mark);
    // The repeated request prints nothing; it is proved by the third line of the file.
    AddRequiredDrawing(cleat, mark);
    AddRequiredDrawing(alone, mark);
    std::printf("mark3=%s\n", mark);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "mark1"), "CL7");
  EXPECT_EQ(qz_test::value_of(run.output, "mark2"), "A3");
  EXPECT_EQ(qz_test::value_of(run.output, "mark3"), "P5");
  // Lines end in CR LF here although AddRequiredDrawing formats a bare newline, so the change
  // happens where the line is appended.
  EXPECT_EQ(host.file(kDrawingsList),
            "Single Part Drawing 'CL7' is required\r\n"
            "Assembly Drawing 'A3' is required\r\n"
            "Single Part Drawing 'CL7' is required\r\n"
            "Single Part Drawing 'P5' is required\r\n");
}

// The mark is copied only after a successful append, so a model folder that is not there must
// leave "before" in the buffer.
TEST(DrawingsList, AListThatCannotBeOpenedLeavesTheMark) {
  TransferHost host;
  const int part = host.part("QELM-RON-Z20016", {0, 0, 0}, {6000, 0, 0}, "P", 4);
  host.model.set_folder(host.folder.file("missing"));
  auto run = host.run_in_folder([part] {
    char mark[kTransferMarkSize] = "before";
    AddRequiredDrawing(part, mark);
    std::printf("mark=%s\n", mark);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "mark"), "before");
}

}  // namespace
