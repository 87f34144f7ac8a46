// End-bay table readers; see end_bay_tables.h.
#include "applications/qelm-ron/common/end_bay_tables.h"

#include "applications/qelm-ron/common/file_tools.h"
#include "applications/qelm-ron/common/open_data_table.h"

namespace {

// The fields point straight into *r, so rows passed over on the way may leave their values there:
// the record counts only when the result is 0. The key goes to a local buffer, as callers already
// hold the profile.
int ScanEndBay(TableFile& table, const char* profile, EndBay* r) {
  char key[kTableTextSize] = {};
  const TableField fields[] = {TextField(key), TextField(r->SleeveProfile), DoubleField(&r->SleeveLength).Count("sleeve length"),
                               DoubleField(&r->Value2)};
  TableScanner scanner = table.Tokens();
  return FindTokenRecord(&scanner, fields, profile);
}

int ReadEndBay(const char* name, const char* profile, EndBay* out) {
  if (!out) return 1;
  return ReadDataTable(name, [&](TableFile& table) { return ScanEndBay(table, profile, out); });
}

// The end-bay readers print their own line for an empty path.
int LoadEndBay(tools::DString (FileTools::*name)(ManufacturerCode) const, ManufacturerCode code,
               const char* profile, EndBay* out) {
  // ScanEndBay takes addresses inside the record, so a null one gives 1 here, before any folder is
  // asked for or any line printed.
  if (!out) return 1;
  return ReadManufacturerTable((FileTools().*name)(code),
                               [&](TableFile& table) { return ScanEndBay(table, profile, out); }, kCanNotFindInLine);
}

}  // namespace

int ReadHeavyEndBayData(const char* profile, EndBay* out) { return ReadEndBay("HEndBay.dat", profile, out); }

int ReadInnerEndBayData(const char* profile, EndBay* out) { return ReadEndBay("IEndBay.dat", profile, out); }

// The code does not change the table: file_tools.h gives the end-bay names no Halvane copy, so
// code 8 reads the same file.
int LoadHeavyEndBayData(ManufacturerCode code, const char* profile, EndBay* out) {
  return LoadEndBay(&FileTools::HeavyEndBayFileName, code, profile, out);
}

int LoadInnerEndBayData(ManufacturerCode code, const char* profile, EndBay* out) {
  return LoadEndBay(&FileTools::InnerEndBayFileName, code, profile, out);
}
