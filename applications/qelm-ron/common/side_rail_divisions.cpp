// The side-rail division table.
#include "applications/qelm-ron/common/side_rail_divisions.h"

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
    if (SideRailLineDivisions(line.text.c_str(), type, nullptr, length, count)) return 1;
  return 0;
}

bool SideRailLineDivisions(const char* line, char type, const int* code, double length, int* count) {
  const std::string text(line, std::strcspn(line, "#"));
  char letter = 0;
  int lineCode = 0, divisions[4] = {};
  double limits[4] = {};
  const int fields = std::sscanf(text.c_str(), "%c %i %lf %i %lf %i %lf %i %lf %i", &letter, &lineCode, &limits[0],
                                 &divisions[0], &limits[1], &divisions[1], &limits[2], &divisions[2], &limits[3],
                                 &divisions[3]);
  if (fields != 10 || letter != type || (code && lineCode != *code)) return false;
  int pair = 0;
  // The length is measured in the model: one that reaches a limit but for rounding stays in its pair.
  while (pair < 3 && BeyondRounding(length, limits[pair])) ++pair;
  *count = divisions[pair];
  return true;
}
