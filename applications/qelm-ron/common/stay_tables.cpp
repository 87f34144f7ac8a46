// Stay table readers; see stay_tables.h.
#include "applications/qelm-ron/common/stay_tables.h"

#include <climits>
#include <cstring>

#include "applications/qelm-ron/common/file_tools.h"
#include "applications/qelm-ron/common/open_data_table.h"

namespace {

// Leading decimal digits; a number too large for an int stops growing.
int LeadingNumber(const char* text) {
  int value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    const int digit = *text - '0';
    if (value > (INT_MAX - digit) / 10) break;
    value = value * 10 + digit;
  }
  return value;
}

int ScanStay(TableFile& table, const char* key, int number, Stay* r) {
  r->StayInt = 0;
  char name[kTableTextSize] = {};
  const TableField fields[] = {TextField(name), DoubleField(&r->BoltDiameter).Size("bolt diameter"),
                               DoubleField(&r->BoltTolerance).Count("bolt tolerance"),
                               // The stay's offset across the purlin moves it either way: any number. Its end
                               // allowance (how far it runs past its end bolts) and leg offset (its bolt line in
                               // from the leg's edge) below 0 leave every stay bolt that far off the stay.
                               DoubleField(&r->DepthOffset), DoubleField(&r->EndOffset).Count("stay end allowance"),
                               DoubleField(&r->EdgeDistance).Count("stay leg offset"), CharField(&r->StayKind),
                               TextField(r->BoltText), DecimalField(&r->StayInt)};
  TableScanner scanner = table.Tokens();
  // The ninth field is optional.
  return FindTokenRecordWhere(&scanner, fields, 9, 8, [&] {
    return key && std::strcmp(name, key) == 0 && (number == 0 || r->BoltDiameter == number);
  });
}

}  // namespace

int CutStayKey(char* key) {
  int number = 0;
  for (int i = static_cast<int>(std::strlen(key)) - 1; i >= 1 && number == 0; --i) {
    if (key[i] != '@') continue;
    number = LeadingNumber(key + i + 1);
    key[i] = '\0';
  }
  return number;
}

int ReadStayData(char* key, Stay* out) {
  const int number = key ? CutStayKey(key) : 0;
  if (!out) return 1;
  return ReadDataTable("Stay.dat", [&](TableFile& table) { return ScanStay(table, key, number, out); });
}

int LoadStayData(ManufacturerCode code, char* key, Stay* out) {
  const int number = key ? CutStayKey(key) : 0;
  if (!out) return 1;
  return ReadManufacturerTable(FileTools().StayFileName(code),
                               [&](TableFile& table) { return ScanStay(table, key, number, out); });
}
