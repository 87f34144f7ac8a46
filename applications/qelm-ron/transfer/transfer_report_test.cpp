// The transfer report from a copy file written field by field
// (testdata/transfer/report): groups by the first 10 characters of the
// report text, categories with '_' shown blank, every column kind with its
// width and offset, the default row and its warning, REF + 10 on a cleat
// line, a negative angle, a row that stops at an empty column, words that
// are no keyword; against the report worked by hand (testdata/transfer/
// golden/report). Also a report data table that cannot be read, and the
// order of the lines.
#include "applications/qelm-ron/transfer/transfer_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "applications/qelm-ron/transfer/transfer_clock.h"
#include "applications/qelm-ron/transfer/transfer_clock_for_tests.h"
#include "applications/qelm-ron/transfer/transfer_host_for_tests.h"

namespace {

int report_in(transfer_test::TransferHost* host, const std::string& tables, std::string* output) {
  host->model.set_variable("QZ_PROFDB", hostsim::source_dir() + "\\testdata\\transfer\\" + tables + "\\");
  std::ofstream(host->folder.file("QELM-RONData.tmp"), std::ios::binary)
      << transfer_test::testdata("transfer/report/QELM-RONData.tmp");
  auto run = host->run_in_folder([] {
    SetTransferClock(FixedTransferTime);
    std::printf("report=%d\n", WriteTransferReport(0));
    return 1;
  });
  EXPECT_TRUE(run.replied) << run.output;
  *output = run.output;
  return std::stoi(qz_test::value_of(run.output, "report"));
}

TEST(TransferReport, EqualsTheReportWorkedByHand) {
  transfer_test::TransferHost host;
  std::string output;
  EXPECT_EQ(report_in(&host, "report", &output), 2) << output;
  EXPECT_EQ(host.file("QELM-RONReport.log"), transfer_test::testdata("transfer/golden/report/QELM-RONReport.log"));
  EXPECT_EQ(host.file("QELM-RONError.log"), transfer_test::testdata("transfer/golden/report/QELM-RONError.log"));
  EXPECT_FALSE(host.exists("QELM-RONData.tmp"));
  EXPECT_FALSE(host.exists("QELM-RONReport.log.tmp"));
}

TEST(TransferReport, WithoutReportDataThereIsNoReportAndTheCopyFileStays) {
  transfer_test::TransferHost host;
  std::string output;
  EXPECT_EQ(report_in(&host, "empty", &output), 0) << output;
  EXPECT_FALSE(host.exists("QELM-RONReport.log"));
  EXPECT_TRUE(host.exists("QELM-RONData.tmp"));
  EXPECT_EQ(host.model.messages().back(), "ucmd_display_message_by_text: joint joint_msg_100900 1");
}

TEST(TransferReport, LinesAreOrderedByGroupThenCategoryThenSection) {
  const ReportKey keys[] = {{"Z20016    ", "Cleats", "WL120", 0}, {"Z20016    ", "Cleats", "FN235B", 1},
                            {"Z20016    ", "Bolts", "ZZ", 2},     {"          ", "Z", "Z", 3},
                            {"Z20016    ", "Cleats", "FN235B", 4}};
  EXPECT_LT(CompareReportLines(keys[1], keys[0]), 0);  // section
  EXPECT_LT(CompareReportLines(keys[2], keys[1]), 0);  // category before section
  EXPECT_LT(CompareReportLines(keys[3], keys[2]), 0);  // group before all; blanks first
  EXPECT_EQ(CompareReportLines(keys[1], keys[4]), 0);  // the place in the file is no part of the order
}

}  // namespace
