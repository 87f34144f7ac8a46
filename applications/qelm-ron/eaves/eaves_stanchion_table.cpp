// The eaves stanchion table reader; see eaves_stanchion_table.h.
#include "applications/qelm-ron/eaves/eaves_stanchion_table.h"

#include <cmath>
#include <cstring>

#include "applications/qelm-ron/common/open_data_table.h"

namespace {

// Looks up the eaves cleat profile for a beam depth in two data tables. Each public reader passes
// ReadDataTable a lambda that scans the opened table in file order and copies out the first
// matching row's profile. The depth bound is strict, so a row for 230 serves 231.99 but not 232.
constexpr double kDepthTolerance = 2.0;

int ScanEavesStanchion(TableFile& table, double depth, char* profile, int bolted, int counterFormed) {
  EavesStanchionRow row{};
  // The fields point into row, so the match test below sees the record just read; their order must
  // follow the table's columns.
  const TableField fields[] = {DoubleField(&row.Depth).Size("depth"), TextField(row.Profile), CharField(&row.WeldBolt),
                               CharField(&row.CounterForm)};
  TableScanner scanner = table.Tokens();
  if (FindTokenRecordWhere(&scanner, fields, [&] {
        return scanner.TextsCut() == 0 && EavesStanchionRowMatches(row, depth, bolted, counterFormed);
      }) != 0)
    return 1;
  // Copies all 80 bytes whatever the name's length, so a shorter caller's buffer would be overrun.
  std::memcpy(profile, row.Profile, sizeof row.Profile);
  return 0;
}

int ScanEavesStrut(TableFile& table, double depth, char* profile, int counterForm) {
  double rowDepth = 0.0;
  char rowProfile[EAVES_PROFILE_SIZE] = {};
  char letter = 0;
  const TableField fields[] = {DoubleField(&rowDepth).Size("depth"), TextField(rowProfile), CharField(&letter)};
  const char wanted = counterForm == 1 ? 'C' : 'N';
  TableScanner scanner = table.Tokens();
  if (FindTokenRecordWhere(&scanner, fields, [&] {
        // File order decides, not nearness: for 201 with 'C', a 202.5 row listed before a 200 row
        // wins.
        return scanner.TextsCut() == 0 && std::fabs(rowDepth - depth) < kDepthTolerance && letter == wanted;
      }) != 0)
    return 1;
  std::memcpy(profile, rowProfile, sizeof rowProfile);
  return 0;
}

}  // namespace

bool EavesStanchionRowMatches(const EavesStanchionRow& row, double depth, int bolted, int counterFormed) {
  return std::fabs(row.Depth - depth) < kDepthTolerance && row.WeldBolt == (bolted == 1 ? 'B' : 'W') &&
         row.CounterForm == (counterFormed == 1 ? 'C' : 'N');
}

int ReadEavesStanchionData(double depth, char* profile, int bolted, int counterFormed) {
  // Refused before the table is opened, so a null buffer prints no file name.
  if (!profile) return 1;
  return ReadDataTable("EavesStanchion.dat", [&](TableFile& table) {
    return ScanEavesStanchion(table, depth, profile, bolted, counterFormed);
  });
}

int FindEavesStrutCleatProfile(double depth, char* profile, int counterForm) {
  if (!profile) return 1;
  return ReadDataTable("EavesStanchion1.dat",
                       [&](TableFile& table) { return ScanEavesStrut(table, depth, profile, counterForm); });
}
