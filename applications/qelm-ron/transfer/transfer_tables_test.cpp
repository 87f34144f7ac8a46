// Every reader of the transfer's tables with a zero byte in the line of a row it reads (the tables of
// testdata/transfer): the reader reads the table as it reads it with that line empty, and names the table and the
// line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/data_folders_for_tests.h"
#include "applications/qelm-ron/common/table_file.h"
#include "applications/qelm-ron/transfer/file_transfer.h"
#include "applications/qelm-ron/transfer/report_tables.h"
#include "applications/qelm-ron/transfer/standard_data.h"
#include "applications/qelm-ron/transfer/trans_size_table.h"
#include "applications/qelm-ron/transfer/transfer_data.h"

namespace transfer_tables_test {

// Gives the table's text, in which a case finds the row to spoil; the readers get the table by
// name, not from this string.
std::string Tables(const std::string& name) {
  return TestdataFile("transfer/tables/cr/" + name);
}
std::string Standard(const std::string& name) {
  return TestdataFile("transfer/standard/" + name);
}
// Called inside the readers, so the table is looked up when a reader runs and not when the case
// list is built.
std::string Path(const char* name) {
  return FileTools().FindDataFile(name).c_str();
}

// Joins the return value and what was read, so a reader that returns the same number but takes
// other rows gives a different answer: Said(2, "A B ") is "2 A B ".
std::string Said(int result, const std::string& what = "") {
  return std::to_string(result) + " " + what;
}

TEST(TransferTables, NoneReadsALineHoldingAZeroByte) {
  // The line to spoil is found by its key, so rows can be added to these tables without moving a
  // case onto another row. The key itself has to stay in the table.
  const std::string transfer = Tables("QELM-RONTransfer.dat"), report = Tables("QELM-RONReport.dat");
  const std::string sizes = Tables("Sizes.dat"), transSizes = Tables("QELM-RONTransSize.dat");
  const std::string standard = Standard("QelmronStandard.dat"), clearances = Standard("QelmronPJRClearances.dat");
  // The functions capture nothing and start from fresh rows, so one reading cannot colour the
  // next.
  const std::vector<ZeroByteLineCase> cases = {
      {"ReadTransferData", "cr/QELM-RONTransfer.dat", transfer, LineOfKey(transfer, "QELM-RON-Z23518"),
       [] {
         std::vector<TransferDataRow> rows;
         const int read = ReadTransferData(&rows);
         std::string profiles;
         // Joined in reading order: a dropped, repeated or moved row changes the answer.
         for (const TransferDataRow& row : rows) profiles += std::string(row.profile) + " ";
         return Said(read, profiles);
       }},
      {"ReadReportData", "cr/QELM-RONReport.dat", report, LineOfKey(report, "W17516"),
       [] {
         std::vector<ReportDataRow> rows;
         const int read = ReadReportData(&rows);
         std::string keys;
         for (const ReportDataRow& row : rows) keys += std::string(row.key) + " ";
         return Said(read, keys);
       }},
      // "DXFM1550  1400 1550 1700": 1500 is supplied as 1550.
      {"FindRequiredSize", "cr/Sizes.dat", sizes, LineOfKey(sizes, "DXFM1550"),
       [] { return Said(FindRequiredSize("DXFM1550", 1500.0)); }},
      {"ReadTransSize", "cr/QELM-RONTransSize.dat", transSizes, LineOfKey(transSizes, "XQS"),
       [] {
         // Zeroed first, so a lookup that writes nothing leaves an empty string to report.
         char value[30] = {};
         const int read = ReadTransSize("XQS", 175, value, sizeof value);
         return Said(read, value);
       }},
      {"ReadStandardDataTable", "cr/QelmronStandard.dat", standard, LineOfKey(standard, "QELM-RON-JE1?"),
       [] {
         std::vector<StandardDataRow> rows;
         const int read = ReadStandardDataTable(Path("QelmronStandard.dat").c_str(), &rows);
         std::string profiles;
         for (const StandardDataRow& row : rows) profiles += std::string(row.profile) + " ";
         return Said(read, profiles);
       }},
      {"ReadClearances", "cr/QelmronPJRClearances.dat", clearances, LineOfKey(clearances, "TRN-DJX-100"),
       [] {
         TableFile table;
         // These words cannot be taken for an answer from Said, which begins with a number.
         if (!table.Open(Path(kClearanceTable).c_str())) return std::string("not opened");
         StandardDataRow row;
         const int read = ReadClearances(&table, &row, "TRN-DJX-100", "trn-kij");
         return Said(read, std::to_string(row.startClearance1));
       }},
      // The columns of the non-standard parts' category (kind '!').
      {"ReadReportDataFile", "cr/QelmronReport.dat",
       "# non-standard parts\nNON-STANDARD MARK QUANTITY NONE NONE NONE\n", 2,
       [] {
         Qelmron_NewFileTransfer pass(nullptr);
         const int read = pass.ReadReportDataFile();
         const ReportColumn* columns = pass.FindReportColumns('!', 0);
         return Said(read, columns ? columns->category : "none");
       }},
  };
  ExpectZeroByteLinesNotRead(cases);
}

}  // namespace transfer_tables_test
