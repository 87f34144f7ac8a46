// Purlin design value readers; see purlin_design_tables.h.
#include "applications/qelm-ron/common/purlin_design_tables.h"

#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/open_data_table.h"

namespace {

constexpr int kDesignLineBuffer = 256;
constexpr int kPypbsFields = 8;
constexpr int kPypbsFewestFields = 5;

// The key may be shorter than the text but not longer. A null text matches no key.
bool KeyBegins(const char* text, const char* key) { return text && std::strncmp(text, key, std::strlen(key)) == 0; }

// The first line of at least `needed` fields whose key begins the text and
// for which match(values) holds; values[k] is field k + 2. 0 found, else 1.
template <typename Match>
int FindPypbsLine(const char* text, int needed, Match match) {
  TableFile table;
  if (!OpenDataTableSilently("pypbs.dat", &table)) return 1;
  char key[kTableTextSize] = {};
  double values[kPypbsFields - 1] = {};
  TableField fields[kPypbsFields] = {TextField(key)};
  // The key is field 1, so values[0] receives field 2 and values[6] field 8.
  for (int i = 1; i < kPypbsFields; ++i) fields[i] = DoubleField(&values[i - 1]);
  TableLine line;
  while (table.NextLine(kDesignLineBuffer, &line)) {
    TableScanner scanner = table.LineScanner(line);
    const int n = scanner.Scan(fields);
    // A short line is reported and the search goes on; a result of -1 is passed over without a
    // report.
    if (n != -1 && n < kPypbsFewestFields) ReportSkippedLine(table, line, n, kPypbsFewestFields);
    // The values array is shared by all lines, so a shorter line can leave older numbers in it.
    // The field count is therefore tested before match reads them.
    if (n >= needed && KeyBegins(text, key) && match(values)) return 0;
  }
  return 1;
}

// Asking for at least `field` fields ensures that values[field - 2] comes from this line. For
// "Z20016" field 8, the seven-field Z20 line is passed over and the later key Z2 answers.
int ReadPypbsValue(const char* text, int field, double* out) {
  return FindPypbsLine(text, field, [&](const double* values) {
    if (out) *out = values[field - 2];
    return true;
  });
}

}  // namespace

int ReadPypbsValues(const char* text, double x, double* a, double* b, double* c) {
  return FindPypbsLine(text, kPypbsFewestFields, [&](const double* values) {
    // Refusing moves the search to the next line: with x = 3000 the Z17 line with 2000 is passed
    // over and the one with 4000 answers.
    if (values[0] < x) return false;
    if (a) *a = values[1];
    if (b) *b = values[2];
    if (c) *c = values[3];
    return true;
  });
}

int ReadPypbsValue6(const char* text, double* out) { return ReadPypbsValue(text, 6, out); }
int ReadPypbsValue7(const char* text, double* out) { return ReadPypbsValue(text, 7, out); }
int ReadPypbsValue8(const char* text, double* out) { return ReadPypbsValue(text, 8, out); }

int ReadBeamData(const char* text, BeamData* out) {
  TableFile table;
  if (!OpenDataTableSilently("beam.dat", &table)) return 1;
  char key[kTableTextSize] = {};
  double value2 = 0.0, value3 = 0.0;
  const TableField fields[] = {TextField(key), DoubleField(&value2), DoubleField(&value3)};
  TableLine line;
  while (table.NextLine(kDesignLineBuffer, &line)) {
    TableScanner scanner = table.LineScanner(line);
    const int n = scanner.Scan(fields);
    // Printed before the count is checked, so short lines appear too, with values kept from
    // earlier lines where the scan filled nothing.
    std::printf("%s %lf %lf\n", key, value2, value3);
    std::fflush(stdout);
    if (n != 3) {
      if (n != -1) ReportSkippedLine(table, line, n, 3);
      continue;
    }
    if (!KeyBegins(text, key)) continue;
    // With a null out the call still tells whether the key exists.
    if (out) {
      out->Value2 = value2;
      out->Value3 = value3;
    }
    return 0;
  }
  return 1;
}
