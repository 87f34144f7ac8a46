// The restraint module's tables; see restraint_data.h.
#include "applications/qelm-ron/eaves/restraint_data.h"

#include <cstring>

#include "applications/qelm-ron/common/open_data_table.h"
#include "applications/qelm-ron/common/restraint_tables.h"
#include "applications/qelm-ron/common/side_rail_divisions.h"
#include "applications/qelm-ron/common/tie_tables.h"

namespace {

constexpr char kInvalid[] = "INVALID";
constexpr int kLineBuffer = 255;  // lines of at most 254 characters
constexpr int kRowFields = 10;

}  // namespace

int ReadRestraintData(const char* file, double depth, int type, int rowsPerBlock, char* StrutProfile,
                      char CleatProfile[2][kRestraintFieldSize], int* Double, double* EndDist, double* BackMark,
                      double* StrutOffset, double DeltaX[3]) {
  if (!file || !StrutProfile || !CleatProfile || !Double || !EndDist || !BackMark || !StrutOffset || !DeltaX) return 1;
  return ReadDataTable(file, [&](TableFile& table) {
    // The order here is the column order of a row. The fields are bound to the caller's own
    // buffers, so a row read during the search lands there before it is known to be the one asked
    // for.
    const TableField fields[kRowFields] = {TextField(StrutProfile, kRestraintFieldSize),
                                           TextField(CleatProfile[0]),
                                           TextField(CleatProfile[1]),
                                           IntField(Double),
                                           DoubleField(EndDist).Size("end distance"),
                                           DoubleField(BackMark).Size("back mark"),
                                           // The strut offset and the end offsets are signed: read as they are.
                                           DoubleField(StrutOffset),
                                           DoubleField(&DeltaX[0]),
                                           DoubleField(&DeltaX[1]),
                                           DoubleField(&DeltaX[2])};
    if (!ScanRestraintGroups(table, fields, kRowFields, depth, type, rowsPerBlock)) return 1;
    // This test runs after the scan has stored the row, so an "INVALID" row answers 1 with its
    // other values already filled in.
    return std::strcmp(StrutProfile, kInvalid) == 0 ? 1 : 0;
  });
}

int ReadPurlinTiesData(int, int part_id, Tie* tie) {
  if (!tie) return 1;
  char profile[kTableTextSize] = {};
  PartProfileName(part_id, profile);
  const int found =
      ReadDataTable("purlin_ties.dat", [&](TableFile& table) { return FindPurlinTiesLine(table, profile, tie); });
  // 0 means that a line was found. The function answers 1 either way, so an empty section2 is what
  // tells the caller there is no tie; the other fields are not cleared here.
  if (found != 0) tie->section2[0] = '\0';
  return 1;
}

int ReadSideRailDivisions(char type, int code, double length, int* divisions) {
  if (!divisions) return 0;
  TableFile table;
  if (!OpenDataTable("TERNIK_SideRail.dat", &table)) return 0;
  TableLine line;
  // The first accepted line ends the loop, so line order decides between two lines of the same
  // type and code. With "S 2 4000 1 6000 2 8000 3 10000 4" a length of 4000.5 passes the first
  // limit and gives 2.
  while (table.NextLine(kLineBuffer, &line))
    if (SideRailLineDivisions(table, line, type, &code, length, divisions)) return 1;
  return 0;
}
