// The side-rail division table.
#include "applications/qelm-ron/common/side_rail_divisions.h"

#include <cstdio>

#include "applications/qelm-ron/common/file_tools.h"
#include "applications/qelm-ron/common/open_data_table.h"

namespace {

constexpr int kLineBuffer = 256;  // lines of at most 255 characters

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
  while (table.NextLine(kLineBuffer, &line)) {
    const std::string text = line.text.substr(0, line.text.find('#'));
    char letter = 0;
    int unused = 0, divisions[4] = {};
    double limits[4] = {};
    const int fields = std::sscanf(text.c_str(), "%c %i %lf %i %lf %i %lf %i %lf %i", &letter, &unused, &limits[0],
                                   &divisions[0], &limits[1], &divisions[1], &limits[2], &divisions[2], &limits[3],
                                   &divisions[3]);
    if (fields != 10 || letter != type) continue;
    int pair = 0;
    while (pair < 3 && limits[pair] < length) ++pair;
    *count = divisions[pair];
    return 1;
  }
  return 0;
}
