// Special purlin table readers; see special_purlin_table.h.
#include "applications/qelm-ron/common/special_purlin_table.h"

#include "applications/qelm-ron/common/file_tools.h"
#include "applications/qelm-ron/common/open_data_table.h"

namespace {

// The fields bind straight to r->Values, so there is no separate result to copy; what stands there
// counts only when 0 is returned.
int ScanSpecialPurlin(TableFile& table, const char* profile, SpecialPurlin* r) {
  char key[kTableTextSize] = {};
  // Values 2 and 3 are the slot lengths of the rafter bolts (0: no slot);
  // the others are offsets and distances that may lie either way.
  const TableField fields[] = {TextField(key),
                               DoubleField(&r->Values[0]),
                               DoubleField(&r->Values[1]).Count("slot length"),
                               DoubleField(&r->Values[2]).Count("slot length"),
                               DoubleField(&r->Values[3]),
                               DoubleField(&r->Values[4])};
  TableScanner scanner = table.Tokens();
  return FindTokenRecord(&scanner, fields, profile);
}

// Passes result through and, unless it is 0, clears the values, which covers a missing table as
// well as a missing key.
int ZeroUnlessFound(int result, SpecialPurlin* r) {
  if (result != 0)
    for (double& v : r->Values) v = 0.0;
  return result;
}

}  // namespace

int ReadSpecialPurlinData(const char* profile, SpecialPurlin* out) {
  // A null out ends here with 1, the same result as a miss, because both the scan and the zeroing
  // dereference it.
  if (!out) return 1;
  return ZeroUnlessFound(
      ReadDataTable("SpecPurlin.dat", [&](TableFile& table) { return ScanSpecialPurlin(table, profile, out); }), out);
}

int LoadSpecialPurlinData(ManufacturerCode code, const char* profile, SpecialPurlin* out) {
  if (!out) return 1;
  // The table read is an argument, so it has finished before ZeroUnlessFound touches the record.
  return ZeroUnlessFound(ReadManufacturerTable(FileTools().SpecialPurlinFileName(code),
                                               [&](TableFile& table) { return ScanSpecialPurlin(table, profile, out); }),
                         out);
}
