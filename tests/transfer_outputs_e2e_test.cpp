// The transfer's outputs on a hostile model folder, end to end (macro 18 on the main transfer sample, whose
// outputs have hand-written goldens): a folder in place of an output fails the run (100905, a FATAL line naming the
// output) and leaves the earlier outputs as the older pass's rules leave them after a fatal run; another run's copy
// file is left alone. Links and runs started together: transfer_outputs_e2e_posix_test.cpp.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "tests/transfer_macro_run.h"

namespace {

using e2e::slurp;
using e2e::transfer_golden;
using e2e::kTransferOutputs;
using TransferOutputs = e2e::TransferOutputsTest;

// A folder at a name the transfer once used for its files on the way is no longer in its way.
TEST_F(TransferOutputs, AFolderAtAnOldTemporaryNameChangesNothing) {
  for (const char* name : {"PURL1.wdx.tmp", "QELM-RONReport.log.tmp", "DrawingsRequired.dat.tmp"})
    ASSERT_TRUE(std::filesystem::create_directory(folder.file(name)));
  run("transfer_macro", 1);
  expect_goldens();
}

// Each output with a folder in its place: the run fails (100905, status failed, result 1: the older pass logged a
// fatal error, so the newer pass does not run), the FATAL line names the output and why, in the error log or (when
// the log is the folder) on standard error, a line on standard error names the output that was not written, and
// the folder stays. The older pass deletes the earlier transfer file after a fatal
// error; the earlier report went at the start, and the report, the error log and the list are the run's.
struct FolderCase {
  const char* label;
  const char* folder;
  const char* fatal;  // the output's FATAL line
};

void PrintTo(const FolderCase& c, std::ostream* os) {
  *os << c.folder;
}

class FolderInPlaceOfAnOutput : public TransferOutputs, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(FolderInPlaceOfAnOutput, FailsTheRun) {
  const FolderCase& c = GetParam();
  for (const char* name : kTransferOutputs)
    if (std::string(name) != c.folder) std::ofstream(folder.file(name)) << "earlier " << name << "\n";
  ASSERT_TRUE(std::filesystem::create_directory(folder.file(c.folder)));
  run("transfer_macro", 1);
  EXPECT_EQ(messages(), "100905 ") << out;
  EXPECT_EQ(results(), "1 ") << out;
  EXPECT_NE(out.find("  status: failed (2)\n"), std::string::npos) << out;
  EXPECT_NE(out.find(std::string("/") + c.folder + " cannot be written (it is a folder); the run fails\n"),
            std::string::npos)
      << out;
  EXPECT_TRUE(is_folder(c.folder));
  const std::string fatal = std::string("FATAL    : ") + c.fatal + "\n";
  const bool log_is_folder = std::string(c.folder) == "QELM-RONError.log";
  if (log_is_folder) {
    EXPECT_NE(out.find(fatal), std::string::npos) << out;
  } else {
    const std::string log = file("QELM-RONError.log");
    EXPECT_NE(log.find(std::string("FATAL    : ") + c.fatal + "\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("earlier"), std::string::npos) << log;
    EXPECT_NE(log.find("Number of Fatal Errors         :          1\r\n"), std::string::npos) << log;
  }
  if (std::string(c.folder) != "PURL1.wdx") {
    EXPECT_FALSE(exists("PURL1.wdx"));
  }
  for (const char* own : {"QELM-RONReport.log", "DrawingsRequired.dat"}) {
    if (std::string(c.folder) == own) continue;
    EXPECT_EQ(file(own).rfind("--------", 0), 0u) << own << ": " << file(own);
    EXPECT_EQ(file(own).find("earlier"), std::string::npos) << own;
  }
  std::vector<std::string> known(std::begin(kTransferOutputs), std::end(kTransferOutputs));
  EXPECT_EQ(others(known), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    EachOutput, FolderInPlaceOfAnOutput,
    ::testing::Values(
        FolderCase{"TransferFile", "PURL1.wdx", "Unable to write the transfer file PURL1.wdx: it is a folder."},
        FolderCase{"Report", "QELM-RONReport.log", "Unable to write the report QELM-RONReport.log: it is a folder."},
        FolderCase{"ErrorLog", "QELM-RONError.log", "Unable to write the error log QELM-RONError.log: it is a folder."},
        FolderCase{"DrawingsList", "DrawingsRequired.dat",
                   "Unable to write the drawings list DrawingsRequired.dat: it is a folder."}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.label); });

// The copy file of another run in the same current folder: the run takes a name of its own and leaves that file
// byte for byte.
TEST_F(TransferOutputs, ACopyFileOfAnotherRunIsLeftAlone) {
  std::ofstream(folder.file("QELM-RONData.tmp"), std::ios::binary) << "another run's line\r\n";
  run("transfer_macro", 1);
  expect_goldens();
  EXPECT_EQ(file("QELM-RONData.tmp"), "another run's line\r\n");
  EXPECT_FALSE(exists("QELM-RONData-1.tmp"));
}

// The copy file of a run that was killed while it wrote it: its marker stands beside it, held by nobody. The next
// run removes both and takes the name; a copy file without a marker (above) or with one a running process holds
// stays.
TEST_F(TransferOutputs, ACopyFileOfAKilledRunIsRemovedByTheNextRun) {
  std::ofstream(folder.file("QELM-RONData.tmp"), std::ios::binary) << "a killed run's line\r\n";
  std::ofstream(folder.file(".QELM-RONData.tmp.writing"), std::ios::binary) << "";
  run("transfer_macro", 1);
  expect_goldens();
  EXPECT_FALSE(exists("QELM-RONData.tmp"));
  EXPECT_FALSE(exists(".QELM-RONData.tmp.writing"));
  EXPECT_FALSE(exists("QELM-RONData-1.tmp"));
}

}  // namespace
