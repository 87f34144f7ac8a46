// Opening a data table in either form of the data-folder rule, with the
// console lines the user sees (standard output, flushed after each line):
//  - the older form (readers named Read...): one fixed name, QZ_PROFDB +
//    "\cr\" + name tried first, QZ_APPLICATIONS + "\cold_rolled\" + name
//    second, "File Name = %s\n" for every path tried and
//    "Can Not find QZ_PROFDB or QZ_APPLICATIONS\n" when none opens;
//  - the newer form (readers named Load...): the path a FileTools name
//    function resolved, "\bFile Name = %s\n" for it alone.
#pragma once

#include "applications/qelm-ron/common/table_file.h"
#include "tools/interface/tool_string.h"

extern const char kCanNotFindLine[];       // "Can Not find QZ_PROFDB or QZ_APPLICATIONS\n"
extern const char kCanNotFindInLine[];     // "Can Not find in QZ_PROFDB or QZ_APPLICATIONS\n" (end-bay readers)

// The older form. An unset folder variable is skipped; a set but empty one
// gives a path that begins with the suffix. True when the table was read;
// otherwise notFoundLine is printed (null: nothing, for the readers that stay
// silent) and the last path tried is reported on standard error.
bool OpenDataTable(const char* name, TableFile* table, const char* notFoundLine = kCanNotFindLine);

// The newer form: an empty path prints notFoundLine and gives false;
// otherwise the path is printed and opened (a path that does not open gives
// false with no further line on standard output, and a report on standard
// error).
bool OpenManufacturerTable(const tools::DString& path, TableFile* table, const char* notFoundLine = kCanNotFindLine);

// The older form without the "File Name = %s\n" lines: only
// "Can Not find QZ_PROFDB or QZ_APPLICATIONS\n" when none opens.
bool OpenDataTableSilently(const char* name, TableFile* table);
// The older form with nothing on standard output, for a reader asked ahead
// of the step that reads the table in the user's sight (what cannot be open
// is still reported on standard error).
bool OpenDataTableUnseen(const char* name, TableFile* table);
// The newer form that prints the path only once it opened: a table that does
// not open prints nothing on standard output (it is reported on standard
// error).
bool OpenManufacturerTableWhenPresent(const tools::DString& path, TableFile* table);

// A reader's whole course in either form: open the table, then scan it
// (scan(TableFile&) gives the reader's result); 1 when it did not open.
template <typename Scan>
int ReadDataTable(const char* name, Scan scan, const char* notFoundLine = kCanNotFindLine) {
  TableFile table;
  return OpenDataTable(name, &table, notFoundLine) ? scan(table) : 1;
}
template <typename Scan>
int ReadManufacturerTable(const tools::DString& path, Scan scan, const char* notFoundLine = kCanNotFindLine) {
  TableFile table;
  return OpenManufacturerTable(path, &table, notFoundLine) ? scan(table) : 1;
}
