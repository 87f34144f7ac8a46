// Z cleat table readers; see z_cleat_tables.h.
#include "applications/qelm-ron/common/z_cleat_tables.h"

#include <cmath>
#include <cstring>

#include "applications/qelm-ron/common/file_tools.h"
#include "applications/qelm-ron/common/firewall_tables.h"
#include "applications/qelm-ron/common/open_data_table.h"

namespace {

constexpr int kHolesLineBuffer = 255;
// The difference must be strictly below this: a row of 235.0005 matches 235 (off by 0.0005) but
// not 235.002 (off by 0.0015).
constexpr double kZCleatDepthTolerance = 0.001;

}  // namespace

int LoadCleatHolePositions(ManufacturerCode code, const char* cleatName, CleatHolePositions* out, int letterChoice) {
  if (!out) return 1;
  const char wanted = letterChoice == 1 ? 'D' : 'S';
  return ReadManufacturerTable(FileTools().CleatHolesPosFileName(code), [&](TableFile& table) {
    CleatHolePositions r{};
    // The fields point into the local record, which every scanned line may overwrite; the caller's
    // record is assigned only after a hit, so a miss leaves it untouched.
    const TableField fields[] = {CharField(&r.Letter),         TextField(r.CleatName),
                                 TextField(r.Text3),           DecimalField(&r.Ints4To8[0]),
                                 DecimalField(&r.Ints4To8[1]), DecimalField(&r.Ints4To8[2]),
                                 DecimalField(&r.Ints4To8[3]), DecimalField(&r.Ints4To8[4])};
    // The scan has to come first, since letter and name are only meaningful once the whole line
    // has converted. A null cleatName matches no line and ends as not found.
    const bool hit = ForEachRemarkedLine(table, kHolesLineBuffer, [&](const TableLine& line) {
      return ScanWholeLine(table, line, fields) && r.Letter == wanted && cleatName &&
             std::strcmp(r.CleatName, cleatName) == 0;
    });
    if (!hit) return 1;
    *out = r;
    return 0;
  });
}

int LoadZCleatData(ManufacturerCode code, FirewallCleatSet* out, double depth) {
  if (!out) return 1;
  return ReadManufacturerTable(FileTools().ZCleatFileName(code), [&](TableFile& table) {
    FirewallCleatSet r{};
    double rowDepth = 0.0;
    // Depth comes first, then the four groups of three, 13 fields in all; the predicate below
    // reads rowDepth as filled from the current record.
    TableField fields[1 + kCleatSetFields] = {DoubleField(&rowDepth)};
    CleatSetFields(&r, fields + 1);
    TableScanner scanner = table.Tokens();
    // Nonzero here means no record matched, the reverse of the line search above.
    if (FindTokenRecordWhere(&scanner, fields, [&] { return std::fabs(rowDepth - depth) < kZCleatDepthTolerance; }))
      return 1;
    *out = r;
    return 0;
  });
}
