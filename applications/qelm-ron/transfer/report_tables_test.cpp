// The report data table and the size table on good, missing and malformed
// fixtures (testdata/profdb/cr, testdata/transfer/bad/cr), read by a body in
// the process with the data folders hostsim's model names.
#include "applications/qelm-ron/transfer/report_tables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/data_folders_for_tests.h"
#include "applications/qelm-ron/transfer/transfer_host_for_tests.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "platform/file_status.h"

namespace report_tables_test {

using transfer_test::TransferHost;

std::string fixture(const std::string& folder) { return hostsim::source_dir() + "\\testdata\\" + folder + "\\"; }

void print_rows() {
  std::vector<ReportDataRow> rows;
  const int r = ReadReportData(&rows);
  std::printf("read=%d rows=%zu\n", r, rows.size());
  for (const ReportDataRow& row : rows) {
    std::printf("row %s", row.key);
    for (const auto& column : row.columns) std::printf("|%s", column);
    std::printf("\n");
  }
}

struct SizeCase {
  const char* item;
  double required;
  int size;
};

std::string sizes(const SizeCase* cases, size_t n) {
  std::string text;
  for (size_t i = 0; i < n; ++i) {
    char line[128];
    std::snprintf(line, sizeof line, "size %s %g=%d\n", cases[i].item, cases[i].required,
                  FindRequiredSize(cases[i].item, cases[i].required));
    text += line;
  }
  return text;
}

// The output holds each case's line as sizes() prints it.
void expect_sizes(const std::string& output, const SizeCase* cases, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    char line[128];
    std::snprintf(line, sizeof line, "size %s %g=%d\n", cases[i].item, cases[i].required, cases[i].size);
    EXPECT_NE(output.find(line), std::string::npos) << line << output;
  }
}

TEST(ReportTables, ReportRowsKeepTheirColumnsAndSkipComments) {
  TransferHost host;
  host.model.set_variable("QZ_PROFDB", fixture("profdb"));
  auto run = host.run_in_folder([] {
    print_rows();
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  const std::string path = fixture("profdb") + "\\cr\\QELM-RONReport.dat";
  EXPECT_NE(run.output.find("File Name = " + path +
                            "\nread=0 rows=4\n"
                            "row PURLIN|QUANTITY|MARK|REF|STATUS|FINISHED|NONE\n"
                            "row CLEAT|QUANTITY|MARK|CLEAT_BOLTED|SPECIAL+2|ANGLE-1|NONE\n"
                            "row SHORT|QUANTITY|MARK||||\n"
                            "row ANCILLARY|QUANTITY|MARK|REF|STATUS|FINISHED|12\n"),
            std::string::npos)
      << run.output;
}

const SizeCase kGoodSizes[] = {
    {"TIEROD", 20, 20}, {"TIEROD", 20.5, 30}, {"TIEROD", 31, 0},   {"TIEROD", 0, 10}, {"WIRE", 15, 16},
    {"WIRE", 17, 24},   {"EMPTY", 1, 0},      {"PLATE", 175, 200}, {"NOITEM", 1, 0},  {"tierod", 20, 0},
};

TEST(ReportTables, TheFirstSizeThatIsLargeEnough) {
  TransferHost host;
  host.model.set_variable("QZ_PROFDB", fixture("profdb"));
  auto run = host.run_in_folder([] {
    ResetTransferCounters();
    std::printf("%s", sizes(kGoodSizes, sizeof kGoodSizes / sizeof kGoodSizes[0]).c_str());
    std::printf("warnings=%d\n", GetTransferWarningCount());
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  expect_sizes(run.output, kGoodSizes, sizeof kGoodSizes / sizeof kGoodSizes[0]);
  EXPECT_EQ(qz_test::value_of(run.output, "warnings"), "2");
  EXPECT_EQ(host.file(kTransferErrorLog),
            "WARNING  : Required size of TIEROD not available\r\n"
            "WARNING  : Required size of EMPTY not available\r\n");
}

TEST(ReportTables, MissingTablesAreReportedNotRead) {
  TransferHost host;
  host.model.set_variable("QZ_PROFDB", fixture("transfer\\empty"));
  auto run = host.run_in_folder([] {
    print_rows();
    std::printf("size=%d\n", FindRequiredSize("TIEROD", 10));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_NE(run.output.find("Can Not find QZ_PROFDB or QZ_APPLICATIONS\nread=1 rows=0\n"), std::string::npos)
      << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "size"), "0");
  EXPECT_EQ(host.file(kTransferErrorLog), "WARNING  : Problems reading the Sizes.dat data file\r\n");
}

TEST(ReportTables, MalformedReportRowsAreCutToTheirFields) {
  TransferHost host;
  host.model.set_variable("QZ_PROFDB", fixture("transfer\\bad"));
  auto run = host.run_in_folder([] {
    print_rows();
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_NE(run.output.find("read=0 rows=4\nrow " + std::string(79, 'K') +
                            "|QUANTITY|MARK||||\n"
                            "row LONGCOL|" +
                            std::string(29, 'C') +
                            "|MARK||||\n"
                            "row LONGLINE|QUANTITY|MARK|REF|STATUS|FINISHED|" +
                            std::string(29, 'X') +
                            "\n"
                            "row AFTER|QUANTITY|||||\n"),
            std::string::npos)
      << run.output;
  // What was cut is reported with the file and line on standard error.
  EXPECT_NE(run.output.find("QELM-RONReport.dat:2:"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("QELM-RONReport.dat:4:"), std::string::npos) << run.output;
}

const SizeCase kBadSizes[] = {
    {"IIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIII", 7, 10},  // the 60-character name cut to 49
    {"LONGROW", 281, 281},
    {"LONGROW", 282, 0},  // the line is cut after 281
    {"OCTAL", 5, 0},       // "08" is no number as "%i" reads it (a leading 0 is octal): reported, the row
    {"OCTAL", 9, 0},       // ends there, as at a word (octal and hexadecimal sizes: WIRE above)
    {"NOTNUMBERS", 6, 0},  // a word ends the sizes
};

TEST(ReportTables, MalformedSizeRowsNeverReadPastTheirLine) {
  TransferHost host;
  host.model.set_variable("QZ_PROFDB", fixture("transfer\\bad"));
  auto run = host.run_in_folder([] {
    std::printf("%s", sizes(kBadSizes, sizeof kBadSizes / sizeof kBadSizes[0]).c_str());
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  expect_sizes(run.output, kBadSizes, sizeof kBadSizes / sizeof kBadSizes[0]);
  EXPECT_EQ(host.file(kTransferErrorLog),
            "WARNING  : Required size of LONGROW not available\r\n"
            "WARNING  : Required size of OCTAL not available\r\n"
            "WARNING  : Required size of OCTAL not available\r\n"
            "WARNING  : Required size of NOTNUMBERS not available\r\n");
  EXPECT_NE(run.output.find("Sizes.dat:4: the whole number \"08\" is not one (only \"0\" of it reads); the record is "
                            "not used"),
            std::string::npos)
      << run.output;
}

// A size below 0 is reported with its line and ends the sizes of its row, as
// a word does: a size after it is not reached. 0 is still a size.
const SizeCase kImpossibleSizes[] = {
    {"NEGATIVE", 5, 5},  // before the damage
    {"NEGATIVE", 6, 0},  // 20 lies after -10
    {"ZERO", 0, 0},
    {"ZERO", 1, 8},
};

TEST(ReportTables, ASizeThatCannotBeIsReportedAndEndsItsRow) {
  TransferHost host;
  TempDirForTests tables;
  plat_mkdir(tables.file("cr").c_str());
  std::ofstream(tables.file("cr/Sizes.dat"), std::ios::binary) << "NEGATIVE 5 -10 20\nZERO 0 8\n";
  host.model.set_variable("QZ_PROFDB", tables.path() + "/");
  auto run = host.run_in_folder([] {
    std::printf("%s", sizes(kImpossibleSizes, sizeof kImpossibleSizes / sizeof kImpossibleSizes[0]).c_str());
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  expect_sizes(run.output, kImpossibleSizes, sizeof kImpossibleSizes / sizeof kImpossibleSizes[0]);
  EXPECT_NE(run.output.find("Sizes.dat:1: the size -10 cannot be (it must be at least 0); the record is not used"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(host.file(kTransferErrorLog), "WARNING  : Required size of NEGATIVE not available\r\n");
}

// A column word the report writer cannot show (a keyword cut short, a second term that is no number, a number
// with junk after it) and a row of a key alone (junk text in the table) are reported with the file, line and
// column; the row is kept, so the writer follows its own rule (the word logged as not valid, the report failed; a
// row of no column shows nothing). Words the writer reads are not reported: a second term it does not read
// ("MARK+abc"), "FINISHED+QUANTITY", a number alone.
TEST(ReportTables, AColumnTheReportCannotShowIsReportedWithItsLine) {
  std::vector<ReportDataRow> rows;
  ExpectDamagedTables(
      "QELM-RONReport.dat",
      {
          {"undamaged", "# head\nZ20016 QUANTITY REF+10 MARK FINISHED-6 FINISHED+QUANTITY 12\n", 0, ""},
          {"a second term the writer does not read", "Z20016 QUANTITY MARK+abc\n", 0, ""},
          {"a keyword cut short", "Z20016 QUANTITY REF MARK STA\n", 0,
           "QELM-RONReport.dat:1: column 4 \"STA\" is none the report can show (a keyword and an optional number, a "
           "number or NONE); the report logs it as not valid"},
          {"a second term that is no number", "# head\nZ20016 FINISHED+abc\n", 0,
           "QELM-RONReport.dat:2: column 1 \"FINISHED+abc\" is none"},
          {"a number with junk after it", "Z20016 QUANTITY 12x\n", 0, "QELM-RONReport.dat:1: column 2 \"12x\" is none"},
          {"a key alone", "\x01\x02 ### %%%% junk\n", 0,
           "QELM-RONReport.dat:1: the row names no column; its report lines show nothing"},
      },
      [&](const DamagedTableCase&) { return ReadReportData(&rows); },
      [&](const DamagedTableCase&) { EXPECT_EQ(rows.size(), 1u); });
}

// A size that is no whole number ("nan", a word) or lies below the size before it (a number cut short) ends its
// row, reported with the file and line; the sizes before it still serve, and a row without a large enough one
// gives the warning and 0. A row passed over that lists no size (junk) is reported too, and the search goes on.
TEST(ReportTables, ASizeRowThatCannotServeIsReportedWithItsLine) {
  const struct {
    const char* what;
    const char* table;
    double required;
    int size;
    const char* err;
  } cases[] = {
      {"undamaged", "DXFM 600 900 1200\n", 1000, 1200, ""},
      {"a size cut short", "DXFM 600 900 12 1500\n", 1000, 0,
       "Sizes.dat:1: the size 12 of DXFM is below the size 900 before it (sizes ascend); the sizes from it on are "
       "not read"},
      {"before the cut", "DXFM 600 900 12 1500\n", 700, 900, ""},
      {"nan", "DXFM 600 nan 1200\n", 1000, 0,
       "Sizes.dat:1: a size of DXFM is no whole number; the sizes from it on are not read"},
      {"junk before the row", "\x01\x02 ### junk\nDXFM 600 1200\n", 1000, 1200,
       "Sizes.dat:1: a row lists no size; it serves no item"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TransferHost host;
    TempDirForTests tables;
    plat_mkdir(tables.file("cr").c_str());
    std::ofstream(tables.file("cr/Sizes.dat"), std::ios::binary) << c.table;
    host.model.set_variable("QZ_PROFDB", tables.path() + "/");
    const double required = c.required;
    auto run = host.run_in_folder([required] {
      std::printf("size=%d\n", FindRequiredSize("DXFM", required));
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_EQ(qz_test::value_of(run.output, "size"), std::to_string(c.size));
    if (*c.err) {
      EXPECT_NE(run.output.find(c.err), std::string::npos) << run.output;
    } else {
      EXPECT_EQ(run.output.find("Sizes.dat:"), std::string::npos) << run.output;
    }
    EXPECT_EQ(host.file(kTransferErrorLog), c.size ? "" : "WARNING  : Required size of DXFM not available\r\n");
  }
}

}  // namespace
