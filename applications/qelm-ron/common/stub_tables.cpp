// Stub table readers; see stub_tables.h.
#include "applications/qelm-ron/common/stub_tables.h"

#include "applications/qelm-ron/common/file_tools.h"
#include "applications/qelm-ron/common/open_data_table.h"

namespace {

template <typename Record>
int ScanStub(TableFile& table, const char* profile, Record* r) {
  char key[kTableTextSize] = {};
  // How far the stub reaches past the purlin ends (at 0 its end bolts stand off it, by 20 mm on the sample's
  // stub), and how far its bolt line stands off the stub's edge (0 is on it; below 0 the stub's bolts miss it by
  // as much).
  const TableField fields[] = {TextField(key), TextField(r->StubProfile), DoubleField(&r->FirstValue).Size("stub reach"),
                               DoubleField(&r->SecondValue).Count("stub bolt offset")};
  TableScanner scanner = table.Tokens();
  return FindTokenRecord(&scanner, fields, profile);
}

}  // namespace

int ReadStubData(const char* profile, Stub* out) {
  if (!out) return 1;
  return ReadDataTable("Stub.dat", [&](TableFile& table) { return ScanStub(table, profile, out); });
}

int LoadStubData(ManufacturerCode code, const char* profile, StubTableRow* out) {
  if (!out) return 1;
  return ReadManufacturerTable(FileTools().StubFileName(code),
                               [&](TableFile& table) { return ScanStub(table, profile, out); });
}
