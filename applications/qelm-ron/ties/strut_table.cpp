// The strut end table reader.
#include "applications/qelm-ron/ties/strut_table.h"

#include <cstring>

#include "applications/qelm-ron/common/open_data_table.h"
#include "applications/qelm-ron/common/table_records.h"

namespace {
// One more than the 254 characters a line may hold, leaving room for the terminating zero.
constexpr int kStrutLineBuffer = 255;
}

int ReadStrutData(const char* purlinProfile, StrutEndRow* row, bool silently, std::string* path) {
  if (!purlinProfile || !row) return 1;
  TableFile table;
  const bool opened = silently ? OpenDataTableSilently("Strut.dat", &table) : OpenDataTable("Strut.dat", &table);
  // Set before the failure return, so a caller learns the path even when nothing opened; the bare
  // name stands in when no path was recorded.
  if (path) *path = table.Path()[0] ? table.Path() : "Strut.dat";
  if (!opened) return 1;
  char key[kTableTextSize] = {};
  StrutEndRow read;
  const TableField fields[] = {TextField(key), DoubleField(&read.DimB).Size("cleat width"),
                               DoubleField(&read.DimC).Size("bolt spacing"), CharField(&read.Hole)};
  // A line is scanned apart from the row, so a miss leaves the caller's values.
  const bool found = ForEachRemarkedLine(table, kStrutLineBuffer, [&](const TableLine& line) {
    // The scan must succeed before the key is compared, since a line that fails may leave key and
    // read half filled.
    return ScanWholeLine(table, line, fields) && std::strcmp(key, purlinProfile) == 0;
  });
  if (found) *row = read;
  return found ? 0 : 1;
}
