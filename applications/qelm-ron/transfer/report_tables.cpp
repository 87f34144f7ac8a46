// Reading the report data table and the size table.
#include "applications/qelm-ron/transfer/report_tables.h"

#include <cstring>
#include <new>
#include <string>

#include "applications/qelm-ron/common/open_data_table.h"
#include "applications/qelm-ron/common/table_file.h"
#include "applications/qelm-ron/transfer/transfer_log.h"

namespace {

enum : int {
  kReportLineBuffer = 255,  // 254 characters a line
  kSizeLineBuffer = 1024,
  kItemNameSize = 50,
};

// The line without its comment.
void cut_comment(TableLine* line) {
  const size_t hash = line->text.find('#');
  if (hash != std::string::npos) line->text.resize(hash);
}

}  // namespace

int ReadReportData(std::vector<ReportDataRow>* rows) {
  if (!rows) return 1;
  rows->clear();
  TableFile table;
  if (!OpenDataTable(kReportDataTable, &table)) return 1;
  TableLine line;
  try {
    while (table.NextLine(kReportLineBuffer, &line)) {
      cut_comment(&line);
      ReportDataRow row;
      std::memset(&row, 0, sizeof row);
      const TableField fields[] = {TextField(row.key),        TextField(row.columns[0]), TextField(row.columns[1]),
                                   TextField(row.columns[2]), TextField(row.columns[3]), TextField(row.columns[4]),
                                   TextField(row.columns[5])};
      TableScanner scanner = table.LineScanner(line);
      if (scanner.Scan(fields) >= 1) rows->push_back(row);
    }
  } catch (const std::bad_alloc&) {
    rows->clear();
  }
  return 0;
}

int FindRequiredSize(const char* item, double required) {
  TableFile table;
  if (!OpenDataTable(kSizeTable, &table)) {
    LogTransferFormatted(kTransferWarning, kTransferErrorLog, "Problems reading the %s data file\n", kSizeTable);
    return 0;
  }
  TableLine line;
  while (table.NextLine(kSizeLineBuffer, &line)) {
    cut_comment(&line);
    char name[kItemNameSize] = {};
    TableScanner scanner = table.LineScanner(line);
    const TableField key[] = {TextField(name)};
    if (scanner.Scan(key) != 1 || !item || std::strcmp(name, item) != 0) continue;
    int32_t size = 0;
    const TableField number[] = {IntField(&size).Count("size")};
    while (scanner.Scan(number) == 1)
      if (size >= required) return size;
    LogTransferFormatted(kTransferWarning, kTransferErrorLog, "Required size of %s not available\n", item);
    return 0;
  }
  return 0;
}
