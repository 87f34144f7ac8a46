// The transfer's outputs within a run, written by a body in the process against hostsim's model folder: nothing
// reaches an output before the run ends, so a run killed on the way (the process ended at once, nothing more
// written) or left by an exception leaves every output as it was, and a run that ends puts each in place whole:
// an appended file as its earlier bytes followed by the run's lines, a started one as the run's text alone.
#include "applications/qelm-ron/transfer/model_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "applications/qelm-ron/transfer/transfer_host_for_tests.h"
#include "applications/qelm-ron/transfer/transfer_log.h"

namespace model_folder_test {

using transfer_test::TransferHost;

const char kLog[] = "QELM-RONError.log";
const char kList[] = "DrawingsRequired.dat";
const char kReport[] = "QELM-RONReport.log";

struct Earlier {
  const char* name;
  const char* bytes;
};
const Earlier kEarlier[] = {
    {kLog, "earlier log\r\n"},
    {kList, "earlier list\r\nAssembly Drawing 'A0' is required\r\n"},
    {kReport, "earlier report\r\n"},
};

void WriteEarlierOutputs(const TransferHost& host) {
  for (const Earlier& e : kEarlier) std::ofstream(host.folder.file(e.name), std::ios::binary) << e.bytes;
}

// What a transfer run does to its outputs: the log started afresh and written to, a line appended to the list,
// the report removed.
void WriteTheRunsOutputs() {
  ReplaceFile(ModelFolderPath(kLog), "heading\n");
  AppendToFile(ModelFolderPath(kLog), "WARNING  : a line\n");
  AppendToFile(ModelFolderPath(kList), "Assembly Drawing 'A1' is required\n");
  RemoveOutputFile(ModelFolderPath(kReport));
  AppendToFile(ModelFolderPath(kLog), "\nNumber of Fatal Errors         :          0\n");
}

// Whether each output holds its earlier bytes; the first that does not, else "".
std::string NotAsBefore(const TransferHost& host) {
  for (const Earlier& e : kEarlier)
    if (host.file(e.name) != e.bytes) return e.name;
  return "";
}

// Names in the model folder beside the outputs: the safe writer's files of a run that was killed
// (".<name>.new-<process>-<n>", which hostsim removes on its next run into the folder) are named apart.
std::vector<std::string> Others(const TransferHost& host, std::vector<std::string>* killedRunsFiles) {
  std::vector<std::string> others;
  for (const auto& e : std::filesystem::directory_iterator(host.folder.path())) {
    const std::string name = e.path().filename().string();
    if (name == kLog || name == kList || name == kReport) continue;
    if (name[0] == '.' && name.find(".new-") != std::string::npos)
      killedRunsFiles->push_back(name);
    else
      others.push_back(name);
  }
  return others;
}

TEST(TransferRunOutputs, ARunKilledOnTheWayLeavesEveryOutputAsItWas) {
  TransferHost host;
  WriteEarlierOutputs(host);
  auto run = host.run_in_folder([] {
    const ModelFolderForRun folder;
    WriteTheRunsOutputs();
    std::fflush(stdout);
    std::_Exit(9);  // as a kill: no destructor, no exit handler
    return 1;
  });
  EXPECT_FALSE(run.replied);
  EXPECT_EQ(NotAsBefore(host), "");
  std::vector<std::string> killed;
  EXPECT_EQ(Others(host, &killed), std::vector<std::string>{});
  EXPECT_EQ(killed.size(), 2u) << "the log's and the list's files on the way";
}

TEST(TransferRunOutputs, ARunLeftByAnExceptionLeavesEveryOutputAsItWasAndNothingBeside) {
  TransferHost host;
  WriteEarlierOutputs(host);
  auto run = host.run_in_folder([] {
    try {
      const ModelFolderForRun folder;
      WriteTheRunsOutputs();
      throw std::runtime_error("a failure on the way");
    } catch (const std::exception&) {
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(NotAsBefore(host), "");
  std::vector<std::string> killed;
  EXPECT_EQ(Others(host, &killed), std::vector<std::string>{});
  EXPECT_EQ(killed, std::vector<std::string>{});
}

// Until the run ends its outputs stand as before; then the log holds the run's text alone, the list its earlier
// bytes and the run's line, and the report is gone.
TEST(TransferRunOutputs, ARunThatEndsPutsEachOutputInPlaceWhole) {
  TransferHost host;
  WriteEarlierOutputs(host);
  const std::string log = host.folder.file(kLog);
  auto run = host.run_in_folder([log] {
    {
      const ModelFolderForRun folder;
      WriteTheRunsOutputs();
      std::ifstream in(log, std::ios::binary);
      std::ostringstream during;
      during << in.rdbuf();
      std::printf("log during the run=%s\n", during.str() == "earlier log\r\n" ? "earlier" : "changed");
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "log during the run"), "earlier");
  EXPECT_EQ(host.file(kLog), "heading\r\nWARNING  : a line\r\n\r\nNumber of Fatal Errors         :          0\r\n");
  EXPECT_EQ(host.file(kList),
            "earlier list\r\nAssembly Drawing 'A0' is required\r\nAssembly Drawing 'A1' is required\r\n");
  EXPECT_FALSE(host.exists(kReport));
  std::vector<std::string> killed;
  EXPECT_EQ(Others(host, &killed), std::vector<std::string>{});
  EXPECT_EQ(killed, std::vector<std::string>{});
}

// The list cannot be put in place at the end (a folder now stands at its name): the log, put in place after it,
// holds the list's FATAL line, and the run names the list as lost.
TEST(TransferRunOutputs, AnOutputThatCannotBePutInPlaceIsLoggedBeforeTheLogIsPutInPlace) {
  TransferHost host;
  WriteEarlierOutputs(host);
  const std::string list = host.folder.file(kList);
  auto run = host.run_in_folder([list] {
    const ModelFolderForRun folder;
    ResetTransferCounters();
    WriteTheRunsOutputs();
    std::filesystem::remove(list);
    std::filesystem::create_directory(list);
    PutOutputsInPlaceBeforeTheLog(kLog);
    PutLogInPlace(kLog);
    std::printf("fatal=%d lost=%zu\n", GetTransferFatalCount(), FailedRunOutputs().size());
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "fatal"), "1 lost=1");
  const std::string written = "heading\r\nWARNING  : a line\r\n\r\nNumber of Fatal Errors         :          0\r\n"
                              "FATAL    : Unable to write the drawings list DrawingsRequired.dat: ";
  EXPECT_EQ(host.file(kLog).substr(0, written.size()), written);
  EXPECT_TRUE(std::filesystem::is_directory(list));
  EXPECT_FALSE(host.exists(kReport));
}

}  // namespace model_folder_test
