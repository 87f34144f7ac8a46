// The finished-length table: the first row of the section whose size is at
// least the purlin's, no such row, a short row, and a missing table.
#include "applications/qelm-ron/transfer/trans_size_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "applications/qelm-ron/transfer/transfer_host_for_tests.h"
#include "platform/file_status.h"

namespace {

// Runs the lookup inside a test host against tables written to a temporary folder that QZ_PROFDB
// names. The callbacks capture nothing, so each prints its results and the test then searches the
// run's output for the expected lines. Reports about bad rows are looked for in that same output.
TEST(TransSizeTable, TheFirstRowOfTheSectionLargeEnough) {
  transfer_test::TransferHost host;
  TempDirForTests tables;
  // The folder has to exist first, since an ofstream creates the file but no folder.
  plat_mkdir(tables.file("cr").c_str());
  std::ofstream(tables.file("cr/QELM-RONTransSize.dat"), std::ios::binary)
      << "# section size value\nXQS -175 LENGTH-0\nXQS 175 LENGTH-10\nXQS 0x100 LENGTH-15   # 256\nLR 300\nXQS 350 "
         "LENGTH-25\n";
  host.model.set_variable("QZ_PROFDB", tables.path() + "/");
  auto run = host.run_in_folder([] {
    // 176 passes the row of 175 and takes 0x100, which is 256; 300 takes 350; 351 is above every
    // row. LR has just a short row, and xqs differs in letter case.
    const std::pair<const char*, int> asked[] = {{"XQS", 100}, {"XQS", 175}, {"XQS", 176}, {"XQS", 300},
                                                 {"XQS", 351}, {"LR", 300},  {"xqs", 100}};
    for (const auto& a : asked) {
      // The preset text shows whether a lookup wrote to the buffer.
      char value[30] = "unchanged";
      const int r = ReadTransSize(a.first, a.second, value, sizeof value);
      std::printf("size %s %d=%d %s\n", a.first, a.second, r, value);
    }
    return 1;
  });
  for (const char* line : {"size XQS 100=0 LENGTH-10\n", "size XQS 175=0 LENGTH-10\n", "size XQS 176=0 LENGTH-15\n",
                           "size XQS 300=0 LENGTH-25\n", "size XQS 351=1 unchanged\n", "size LR 300=1 unchanged\n",
                           "size xqs 100=1 unchanged\n"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << run.output;
  EXPECT_NE(run.output.find("QELM-RONTransSize.dat:5: a row of 2 fields, 3 expected, is no row"), std::string::npos)
      << run.output;
  // A size no purlin has is reported, its row not used.
  EXPECT_NE(run.output.find("QELM-RONTransSize.dat:2: the purlin size -175 cannot be (it must be above 0); the record "
                            "is not used"),
            std::string::npos)
      << run.output;
}

TEST(TransSizeTable, AMissingTableLeavesTheValue) {
  transfer_test::TransferHost host;
  TempDirForTests empty;
  host.model.set_variable("QZ_PROFDB", empty.path() + "/");
  auto run = host.run_in_folder([] {
    // A missing table returns 0, as a match does, so the untouched word is what tells the two
    // apart.
    char value[30] = "ONSECTIONDATA";
    std::printf("size=%d %s\n", ReadTransSize("XQS", 300, value, sizeof value), value);
    return 1;
  });
  EXPECT_NE(run.output.find("Can Not find QZ_PROFDB or QZ_APPLICATIONS\nsize=0 ONSECTIONDATA\n"), std::string::npos)
      << run.output;
}

}  // namespace
