// The older pass's own rules: valid transfer file names, the outputs it
// starts (one ".wdx" ending, a contract of 8 characters, an absent order in
// the heading, the earlier report removed), and the transfer file that it
// leaves in the working file for the macro to commit.
#include "applications/qelm-ron/transfer/older_transfer_pass.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "applications/qelm-ron/transfer/transfer_clock.h"
#include "applications/qelm-ron/transfer/transfer_clock_for_tests.h"
#include "applications/qelm-ron/transfer/transfer_file.h"
#include "applications/qelm-ron/transfer/transfer_host_for_tests.h"

namespace {

// Checks the file name rule directly, then the started outputs, then a whole pass over one part.
// The bodies that touch outputs run through the host's run_in_folder, and their findings come back
// as printed text and a returned number, which the tests compare along with the files left in the
// folder. The commit is made by the test body itself, in the place of the macro, because the pass
// leaves its records in the working file.
TEST(OlderTransferPass, ValidTransferFileNames) {
  // The first two names stand on either side of the limit: "ABCDEFGH.wdx" has 12 characters,
  // "ABCDEFGHI.wdx" 13. "AB.CD.wdx" and ".." fail by their second dot, the others by a character
  // outside the set or by being empty or null.
  const std::pair<const char*, int> names[] = {
      {"ABCDEFGH.wdx", 1}, {"ABCDEFGHI.wdx", 0}, {"a_b-9.wdx", 1},  {"AB.CD.wdx", 0}, {"AB/CD.wdx", 0},
      {"AB\\CD.wdx", 0},   {"AB CD.wdx", 0},     {"AB\xC4.wdx", 0}, {"..", 0},        {"", 0},
      {nullptr, 0}};
  for (const auto& n : names) EXPECT_EQ(IsValidTransferFileName(n.first), n.second) << (n.first ? n.first : "null");
}

class StartedFiles : public ::testing::Test {
 protected:
  transfer_test::TransferHost host;
  int macro = 0;
  // The macro gets a customer name but no order, which is what the blank order line in the heading
  // test rests on. Each test adds its own contract.
  StartedFiles() {
    hostsim::Joint holder;
    holder.name = "MACRO";
    macro = host.model.add_joint(holder);
    host.text(macro, "name", "ACME STEEL LTD");
  }
  // Starts the files, then commits the transfer file as it was started.
  int start(int* result) {
    // The member is copied to a local so that the lambda can capture its value.
    const int object = macro;
    auto run = host.run_in_folder([object, result] {
      SetTransferClock(FixedTransferTime);
      const int r = StartTransferFiles(object, result);
      std::printf("start=%d result=%d committed=%d\n", r, *result, CommitTransferFile() ? 1 : 0);
      return r;
    });
    EXPECT_TRUE(run.replied) << run.output;
    *result = std::stoi(run.output.substr(run.output.find("result=") + 7));
    return run.result;
  }
};

TEST_F(StartedFiles, AContractEndingInWdxGivesOneEnding) {
  host.text(macro, "contract", "ABC.wdx");
  std::ofstream(host.folder.file("QELM-RONReport.log")) << "earlier\n";
  int result = -1;
  EXPECT_EQ(start(&result), 0);
  EXPECT_TRUE(host.exists("ABC.wdx"));
  EXPECT_EQ(host.file("ABC.wdx"), "");
  EXPECT_TRUE(host.exists("QELM-RONData.tmp"));
  EXPECT_EQ(host.file("QELM-RONData.tmp"), "");
  EXPECT_FALSE(host.exists("QELM-RONReport.log"));
  const std::string heading = host.file("QELM-RONError.log");
  EXPECT_NE(heading.find("Customer Name         : ACME STEEL LTD\r\n"), std::string::npos) << heading;
  EXPECT_NE(heading.find("Customer Order Number :           \r\n"), std::string::npos) << heading;
  // The heading shows the attribute as the user wrote it, while the file name is built from the
  // cut text.
  EXPECT_NE(heading.find("Contract Number       : ABC.wdx\r\n"), std::string::npos) << heading;
  // The length is measured after the cut, 3 characters here, so no message about a long contract
  // appears.
  EXPECT_TRUE(host.model.messages().empty());
}

// The longest contract that fits: 8 characters and ".wdx" make 12, and the limits are inclusive.
TEST_F(StartedFiles, AContractOfEightCharactersIsAccepted) {
  host.text(macro, "contract", "ABCDEFGH");
  int result = -1;
  EXPECT_EQ(start(&result), 0);
  EXPECT_TRUE(host.exists("ABCDEFGH.wdx"));
  EXPECT_TRUE(host.model.messages().empty());
}

// The pass writes into the run's file; the transfer file of an earlier run stays until the macro commits.
TEST(OlderTransferPassRun, TheTransferFileWaitsForTheMacroToCommit) {
  transfer_test::TransferHost host;
  host.model.set_variable("QZ_PROFDB", hostsim::source_dir() + "\\testdata\\transfer\\tables\\");
  hostsim::Joint holder;
  holder.name = "MACRO";
  const int macro = host.model.add_joint(holder);
  host.text(macro, "contract", "RUN");
  const int part = host.part("QELM-RON-Z20016", {0, 0, 0}, {6000, 0, 0});
  host.model.selection() = {part};
  std::ofstream(host.folder.file("RUN.wdx"), std::ios::binary) << "earlier\n";
  auto run = host.run_in_folder([macro] {
    SetTransferClock(FixedTransferTime);
    qz_macro_s request{};
    request.id = macro;
    int level = -1;
    const int result = RunFileTransfer(&request, &level);
    std::printf("pass result=%d level=%d\n", result, level);
    // Reads the file between the pass and the commit. At most 15 bytes go into a zeroed buffer of
    // 16, so the text stays terminated; a file that cannot be opened leaves it empty and fails the
    // comparison below.
    std::FILE* f = std::fopen("RUN.wdx", "rb");
    char before[16] = {};
    if (f) std::fclose((std::fread(before, 1, sizeof before - 1, f), f));
    std::printf("before commit=%s|\n", before);
    return CommitTransferFile() ? 1 : 0;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(run.result, 1) << run.output;
  // Level 0 is kept just when no message was counted and at least one record was written, so this
  // also shows that the part was transferred.
  EXPECT_NE(run.output.find("pass result=101302 level=0\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("before commit=earlier\n|\n"), std::string::npos) << run.output;
  const std::vector<std::string> lines = transfer_test::lines_of(host.file("RUN.wdx"));
  // An assertion rather than an expectation, since the next line reads the second element.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].substr(0, 12), "WKZ20016    ");
}

}  // namespace
