// Reading the finished-length table.
#include "applications/qelm-ron/transfer/trans_size_table.h"

#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/open_data_table.h"
#include "applications/qelm-ron/common/table_file.h"

namespace {

// Scans the table from the top on every call and keeps nothing between calls. The scan stops at
// the first row that fits, so the rows of one name must stand in rising size order for the nearest
// size to win.
enum : int {
  kTableLineBuffer = 255,
  kSizeWordSize = 255,
};

}  // namespace

int ReadTransSize(const char* check_name, int purlin_size, char* text, int size) {
  TableFile table;
  if (!OpenDataTable(kTransSizeTable, &table)) return 0;
  TableLine line;
  while (table.NextLine(kTableLineBuffer, &line)) {
    // The comment is cut before the scan so that its words do not count as fields. A line left
    // empty is passed over without a report.
    const size_t hash = line.text.find('#');
    if (hash != std::string::npos) line.text.resize(hash);
    char name[kSizeWordSize] = {}, value[kSizeWordSize] = {};
    int32_t row_size = 0;
    const TableField fields[] = {TextField(name), IntField(&row_size).Size("purlin size"), TextField(value)};
    TableScanner scanner = table.LineScanner(line);
    const int n = scanner.Scan(fields);
    if (n > 0 && n < 3) ReportBadTable(table.Path(), line.number, "a row of %d fields, 3 expected, is no row", n);
    // Asked for 176, rows of 175, 256 and 350 give the one of 256.
    if (n < 3 || !check_name || std::strcmp(name, check_name) != 0 || row_size < purlin_size) continue;
    if (text && size > 0) std::snprintf(text, static_cast<size_t>(size), "%s", value);
    return 0;
  }
  return 1;
}
