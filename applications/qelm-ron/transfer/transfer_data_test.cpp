// The transfer data table: the fixture's rows (a method written 010 is octal,
// a negative one kept, a profile listed twice), a table of comments only, a
// row of three fields, a line longer than 254 characters whose tail piece is
// or is not a row, over-long words, and a table that is missing.
#include "applications/qelm-ron/transfer/transfer_data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "applications/qelm-ron/transfer/transfer_host_for_tests.h"
#include "platform/file_status.h"

namespace {

std::string read_rows() {
  std::vector<TransferDataRow> rows;
  const int read = ReadTransferData(&rows);
  std::string text = "read=" + std::to_string(read) + " rows=" + std::to_string(rows.size()) + "\n";
  for (const TransferDataRow& row : rows) {
    text += std::string(row.profile) + "|" + std::to_string(row.method);
    for (int n = kTransferFirstWord; n <= kTransferLastWord; ++n) text += std::string("|") + row.Word(n);
    text += "\n";
  }
  return text + "end\n";
}

// The rows read from a table of the given text (QZ_PROFDB names a folder of its own).
std::string rows_of(const std::string& table, std::string* output = nullptr) {
  transfer_test::TransferHost host;
  TempDirForTests tables;
  plat_mkdir(tables.file("cr").c_str());
  std::ofstream(tables.file("cr/QELM-RONTransfer.dat"), std::ios::binary) << table;
  host.model.set_variable("QZ_PROFDB", tables.path() + "/");
  auto run = host.run_in_folder([] {
    std::printf("%s", read_rows().c_str());
    return 1;
  });
  EXPECT_TRUE(run.replied) << run.output;
  if (output) *output = run.output;
  const size_t at = run.output.find("read="), end = run.output.find("end\n", at);
  return at == std::string::npos || end == std::string::npos ? run.output : run.output.substr(at, end - at);
}

TEST(TransferData, TheFixtureTable) {
  const std::string rows = rows_of(transfer_test::testdata("transfer/tables/cr/QELM-RONTransfer.dat"));
  EXPECT_EQ(rows.substr(0, rows.find('\n')), "read=1 rows=30");
  const char* expected[] = {
      "QELM-RON-Z20016|1|Z20016|Purlins|VZ20016|||||||||\n",
      "QELM-RON-B20016|1|B20016|Purlins|VB20016|FIRST|ROW|||||||\n",
      "QELM-RON-B20016|1|C20016|Purlins|VC20016|SECOND|ROW|||||||\n",
      "QELM-RON-DXFM|14|DXFM|Ties|Size|LENGTH|>500|Dim_A|Dim_B|||||\n",
      "QELM-RON-DXLG|8|DXLG|Rods|NONE|LENGTH+25|!3025|||||||\n",  // 010 is octal
      "QELM-RON-Z14514|-1|Z14514|Purlins|NONE|||||||||\n",
      "QELM-RON-Z17516|5|Z17516|Purlins|NONE|||||||||\n",
  };
  for (const char* row : expected) EXPECT_NE(rows.find(row), std::string::npos) << row << rows;
}

TEST(TransferData, CommentsOnlyIsAnEmptyTable) {
  EXPECT_EQ(rows_of("# nothing but comments\n\n   # and blanks\n"), "read=1 rows=0\n");
}

TEST(TransferData, ARowOfThreeFieldsMakesTheTableInvalid) {
  std::string output;
  EXPECT_EQ(rows_of("P1 1 W3 W4\nP2 1 W3 # a comment does not count\nP3 1 W3 W4 W5\n", &output), "read=0 rows=0\n");
  EXPECT_NE(output.find("QELM-RONTransfer.dat:2: a row of 3 fields, at least 4 expected: the table is invalid"),
            std::string::npos)
      << output;
}

TEST(TransferData, ALongLineIsReadInPiecesOfTwoHundredFiftyFour) {
  const std::string head = "P1 1 W3 W4 ";
  const std::string filler = std::string(254 - head.size(), 'X');
  // The piece after the 254th character is a line of its own: of two words it makes the table invalid.
  EXPECT_EQ(rows_of(head + filler + "TAIL ONLY\n"), "read=0 rows=0\n");
  // Of four words it is a row of its own.
  EXPECT_EQ(rows_of(head + filler + "TP 2 T3 T4\n"),
            "read=1 rows=2\nP1|1|W3|W4|" + filler.substr(0, 29) + "|||||||||\nTP|2|T3|T4||||||||||\n");
}

TEST(TransferData, LongWordsAreCutToTheirFields) {
  const std::string word79 = std::string(79, 'P'), word29 = std::string(29, 'W');
  EXPECT_EQ(rows_of(word79 + "Q 0x1A " + word79 + "R " + word29 + "S\n"),
            "read=1 rows=1\n" + word79 + "|26|" + word79 + "|" + word29 + "||||||||||\n");
}

TEST(TransferData, AMissingTable) {
  transfer_test::TransferHost host;
  TempDirForTests empty;
  host.model.set_variable("QZ_PROFDB", empty.path() + "/");
  auto run = host.run_in_folder([] {
    std::printf("%s", read_rows().c_str());
    return 1;
  });
  EXPECT_NE(run.output.find("Can Not find QZ_PROFDB or QZ_APPLICATIONS\nread=0 rows=0\nend\n"), std::string::npos)
      << run.output;
}

}  // namespace
