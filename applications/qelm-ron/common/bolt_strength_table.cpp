// Bolt strength readers; see bolt_strength_table.h.
#include "applications/qelm-ron/common/bolt_strength_table.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "applications/qelm-ron/common/open_data_table.h"

namespace {

constexpr int kOlderLineBuffer = 256;
constexpr char kStrbolt[] = "strbolt.dat";
constexpr char kBoltdiam[] = "boltdiam.dat";

// The first whole line (as the fields convert) for which match() holds.
template <std::size_t N, typename Match>
bool FindLine(TableFile& table, const TableField (&fields)[N], Match match) {
  TableLine line;
  // The fields point at the caller's variables, so match() takes no argument and tests what the
  // scan has just stored. After a true result those variables still hold the matching line.
  while (table.NextLine(kOlderLineBuffer, &line))
    if (ScanWholeLine(table, line, fields) && match()) return true;
  return false;
}

}  // namespace

int ReadBoltStrengthData(const char* boltName, double diameter, BoltStrength* out) {
  if (!out) return 3;
  int result = 3;
  std::string folder;
  TableFile strbolt;
  if (OpenDataTableSilently(kStrbolt, &strbolt)) {
    const std::string path = strbolt.Path();
    // sizeof counts the terminating null, hence the - 1; cutting only the file name keeps the
    // separator, so kBoltdiam can be appended directly.
    folder = path.substr(0, path.size() - (sizeof kStrbolt - 1));
    char name[kTableTextSize] = {};
    double smallest = 0.0, values[5] = {};
    const TableField fields[] = {TextField(name),         DoubleField(&smallest),  DoubleField(&values[0]),
                                 DoubleField(&values[1]), DoubleField(&values[2]), DoubleField(&values[3]),
                                 DoubleField(&values[4])};
    if (FindLine(strbolt, fields,
                 [&] { return boltName && std::strcmp(name, boltName) == 0 && smallest <= diameter; })) {
      // Keeps the caller's pointer, not the local name buffer, so the caller's string must outlive
      // the use of out->Name.
      out->Name = boltName;
      for (int i = 0; i < 4; ++i) out->StrboltValues[i] = values[i];
      out->StrboltValue7 = values[4];
      result -= 1;
    }
  }
  // Printed before boltdiam.dat is tried, so it shows 3 or 2 even when the function goes on to
  // return 1 or 0.
  std::printf("result = %i\n", result);
  std::fflush(stdout);
  TableFile boltdiam;
  // An empty folder means strbolt.dat was not opened, so no boltdiam.dat is looked for anywhere
  // else.
  if (folder.empty() || !boltdiam.Open((folder + kBoltdiam).c_str())) {
    if (!folder.empty()) boltdiam.ReportNotOpened();
    std::fputs("Unable to open bolt diameter file.\n", stdout);
    std::fflush(stdout);
    return result;
  }
  double value = 0.0, second = 0.0, third = 0.0;
  const TableField fields[] = {DoubleField(&value), DoubleField(&second), DoubleField(&third)};
  // This search runs even when the bolt name was not found. Asking for 16 accepts a line of 16.04,
  // and out->Diameter then becomes 16.04.
  if (FindLine(boltdiam, fields, [&] { return std::fabs(value - diameter) < 0.05; })) {
    out->Diameter = value;
    out->BoltdiamValues[0] = second;
    out->BoltdiamValues[1] = third;
    result -= 2;
  }
  return result;
}
