// The side-rail division table.
#include "applications/qelm-ron/common/side_rail_divisions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/file_tools.h"
#include "applications/qelm-ron/common/open_data_table.h"

namespace {

constexpr int kDivisionLineBuffer = 256;  // lines of at most 255 characters

}  // namespace

int GetSideRailDivisions(char type, ManufacturerCode code, double length, int* count) {
  if (!count) return 0;
  const FileTools tools;
  const tools::DString path = tools.SideRailFileName(code);
  TableFile table;
  if (!OpenManufacturerTable(path, &table)) {
    if (path.length() > 0) {
      std::fputs(kCanNotFindLine, stdout);
      std::fflush(stdout);
    }
    return 0;
  }
  TableLine line;
  while (table.NextLine(kDivisionLineBuffer, &line))
    if (SideRailLineDivisions(table, line, type, nullptr, length, count)) return 1;
  return 0;
}

bool SideRailLineDivisions(const TableFile& table, const TableLine& line, char type, const int* code, double length,
                           int* count) {
  TableLine kept = line;
  kept.text.erase(std::min(kept.text.size(), std::strcspn(kept.text.c_str(), "#")));
  char letter = 0;
  int32_t lineCode = 0, divisions[4] = {};
  double limits[4] = {};
  // A length limit is a rail length and a count of divisions cannot be below 0: a line holding one that cannot be
  // is reported with its line and field and gives nothing; so is a line short of its ten fields (reported as
  // skipped, since a table of such lines otherwise ends in "no row" naming none of them).
  TableField fields[10] = {CharField(&letter), IntField(&lineCode)};
  for (int pair = 0; pair < 4; ++pair) {
    fields[2 + 2 * pair] = DoubleField(&limits[pair]).Size("length limit");
    fields[3 + 2 * pair] = IntField(&divisions[pair]).Count("divisions");
  }
  if (!ScanWholeLine(table, kept, fields, 10) || letter != type || (code && lineCode != *code)) return false;
  int pair = 0;
  // The length is measured in the model: one that reaches a limit but for rounding stays in its pair.
  while (pair < 3 && BeyondRounding(length, limits[pair])) ++pair;
  *count = divisions[pair];
  return true;
}
