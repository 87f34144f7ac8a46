// Fuzz target: arbitrary text as one of the transfer's data tables (the
// transfer data, report data, size, finished-length, standard data and
// clearance tables, and the newer pass's report columns), read by its reader
// and looked up as the passes do. The
// first byte chooses the table, the second what is asked (FuzzOneReader).
// The size lookup's warnings go to the model folder's error log: with no
// host linked here there is no model folder, and nothing is written.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/fuzz_data_folder_for_tests.h"
#include "applications/qelm-ron/common/table_file.h"
#include "applications/qelm-ron/transfer/file_transfer.h"
#include "applications/qelm-ron/transfer/report_tables.h"
#include "applications/qelm-ron/transfer/standard_data.h"
#include "applications/qelm-ron/transfer/trans_size_table.h"
#include "applications/qelm-ron/transfer/transfer_data.h"
#include "platform/fuzz_quiet_for_tests.h"

namespace {

std::string TablePath(const char* name) {
  return FuzzDataFolderPath() + "cr/" + name;
}

const FuzzReader kReaders[] = {
    {{"cr/QELM-RONTransfer.dat"},
     [](const FuzzReaderAsk&) {
       std::vector<TransferDataRow> rows;
       ReadTransferData(&rows);
       for (const TransferDataRow& row : rows) SplitSignedTerms(row.Word(kTransferFirstWord));
     }},
    {{"cr/QELM-RONReport.dat"},
     [](const FuzzReaderAsk&) {
       std::vector<ReportDataRow> rows;
       ReadReportData(&rows);
     }},
    {{"cr/Sizes.dat"}, [](const FuzzReaderAsk& a) { FindRequiredSize(a.key, a.depth / 10 * a.choice); }},
    {{"cr/QELM-RONTransSize.dat"},
     [](const FuzzReaderAsk& a) {
       char value[30];
       ReadTransSize(a.key, static_cast<int>(a.depth), value, sizeof value);
     }},
    {{"cr/QelmronStandard.dat"},
     [](const FuzzReaderAsk& a) {
       std::vector<StandardDataRow> rows;
       ReadStandardDataTable(TablePath("QelmronStandard.dat").c_str(), &rows);
       if (const StandardDataRow* row = FindStandardRowIn(rows, a.key)) {
         LengthLimitOf(*row, a.depth * 20);
         for (const PjrType& t : row->pjrTypes) CleatPatternMatches(t.startPattern, a.key);
       }
     }},
    {{"cr/QelmronPJRClearances.dat"},
     [](const FuzzReaderAsk& a) {
       TableFile table;
       if (!table.Open(TablePath(kClearanceTable).c_str())) return;
       StandardDataRow row;
       ReadClearances(&table, &row, a.key, a.choice % 2 ? a.key : "A");
     }},
    // The newer pass's report columns, looked up for the part kinds whose category is fixed (a profile's
    // would ask the host for the part). With no host linked the pass's project attributes are not found.
    {{"cr/QelmronReport.dat"},
     [](const FuzzReaderAsk& a) {
       Qelmron_NewFileTransfer pass(nullptr);
       if (!pass.ReadReportDataFile()) return;
       static const int kFixedKinds[] = {'!', '#', '(', ',', '.', '5'};
       pass.FindReportColumns(kFixedKinds[(a.choice + static_cast<int>(a.key[0])) % 6], 0);
     }},
};

}  // namespace

// Each bad record is reported on standard error: closed for the run.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  QuietFuzzerStandardError(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzOneReader(FuzzDataFolder({"cr"}), data, size, kReaders);
}
