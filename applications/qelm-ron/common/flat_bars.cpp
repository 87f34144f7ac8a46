// Reading the flat-bar table and naming flat bars and plates.
#include "applications/qelm-ron/common/flat_bars.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/file_tools.h"
#include "applications/qelm-ron/common/open_data_table.h"
#include "libJointSub/qz_hostvar.h"
#include "libJointSub/qz_sub_joints.h"
#include "tools/interface/tool_numtext.h"

namespace {

constexpr int kLineBuffer = 256;  // lines of at most 255 characters
constexpr double kMatch = 0.05;
constexpr double kAbove = 0.005;

enum class Path { kOlder, kNewer };

// The older path: QZ_PROFDB + "FLTPROPS.inp".
bool OpenOlder(TableFile* table) {
  const char* profdb = DataFolderVariable("QZ_PROFDB");
  if (profdb) {
    const tools::DString path = tools::DString(profdb) + "FLTPROPS.inp";
    std::printf("File Name = %s\n", path.c_str());
    std::fflush(stdout);
    if (table->Open(path.c_str())) return true;
    table->ReportNotOpened();
  } else {
    ReportBadTable("FLTPROPS.inp", 0, "QZ_PROFDB is not set");
  }
  std::fputs(kCanNotFindLine, stdout);
  std::fflush(stdout);
  return false;
}

bool Open(Path path, TableFile* table) {
  if (path == Path::kOlder) return OpenOlder(table);
  const FileTools tools;
  return OpenManufacturerTable(tools.FltpropsFileName(), table);
}

// The values of one line (thicknesses on line 1, widths after it: sizes,
// above 0); false at the end of the table or when a value cannot be one
// (reported): the line is not used.
bool NextValues(TableFile* table, std::vector<double>* values) {
  TableLine line;
  if (!table->NextLine(kLineBuffer, &line)) return false;
  values->clear();
  const TableField size = DoubleField(nullptr).Size(line.number == 1 ? "flat-bar thickness" : "flat-bar width");
  std::string text = line.text;
  for (char* token = std::strtok(&text[0], " \t,\r\n"); token; token = std::strtok(nullptr, " \t,\r\n")) {
    double value = 0.0;
    if (!ReadTableNumber(table->Path(), line.number, token, size, &value)) return false;
    values->push_back(value);
  }
  return true;
}

// The standard widths of the thickness; false when the table is missing,
// the thickness is not in line 1 or the table ends before its line.
bool WidthsOf(Path path, double thickness, std::vector<double>* widths) {
  TableFile table;
  std::vector<double> thicknesses;
  if (!Open(path, &table) || !NextValues(&table, &thicknesses)) return false;
  size_t column = 0;
  while (column < thicknesses.size() && !(std::fabs(thicknesses[column] - thickness) < kMatch)) ++column;
  if (column == thicknesses.size()) return false;
  for (size_t k = 0; k <= column; ++k)
    if (!NextValues(&table, widths)) return false;
  return true;
}

double RoundUpToFlatStep(double width) {
  const double step = width < 80 ? 5.0 : 10.0;
  return std::ceil(width / step) * step;
}

void NameFlatBar(Path path, double thickness, double* width, int roundWidth, char* name) {
  if (!width || !name) return;
  if (roundWidth && !qz_is_imperial()) *width = RoundUpToFlatStep(*width);
  std::vector<double> widths;
  bool standard = false;
  // A thickness missing from line 1 has no row of widths: the name is a
  // plate's, even when the width happens to be one of line 1's thicknesses.
  if (WidthsOf(path, thickness, &widths))
    for (double w : widths) standard = standard || std::fabs(w - *width) < kMatch;
  // tool_ftoa's text is overwritten by its next call.
  const std::string t = tool_ftoa(0, 3, thickness);
  const std::string w = tool_ftoa(0, 3, *width);
  std::snprintf(name, kFlatBarNameSize, "%s%s*%s", standard ? "FLT" : "PLT", t.c_str(), w.c_str());
}

double StandardWidth(Path path, double thickness, double width) {
  std::vector<double> widths;
  if (WidthsOf(path, thickness, &widths))
    for (double w : widths)
      if (w > width - kAbove) return w;
  return RoundUpToFlatStep(width);
}

// Line 1's values; false (after the warning and message 531) when the
// table cannot be read or the line holds no value.
bool Thicknesses(std::vector<double>* values) {
  TableFile table;
  if (Open(Path::kOlder, &table) && NextValues(&table, values) && !values->empty()) return true;
  qz_set_joint_status(1);
  qz_joint_message(kMessageFlatBarTable, 1);
  return false;
}

}  // namespace

void MakeFlatBarProfileName(double thickness, double* width, int roundWidth, char* name) {
  NameFlatBar(Path::kOlder, thickness, width, roundWidth, name);
}

void LoadFlatBarProfileName(double thickness, double* width, int roundWidth, char* name) {
  NameFlatBar(Path::kNewer, thickness, width, roundWidth, name);
}

double GetStandardFlatWidth(double thickness, double width) { return StandardWidth(Path::kOlder, thickness, width); }

double LoadStandardFlatWidth(double thickness, double width) { return StandardWidth(Path::kNewer, thickness, width); }

double GetStandardFlatSizeBelow(double x) {
  TableFile table;
  std::vector<double> values;
  if (Open(Path::kOlder, &table) && NextValues(&table, &values)) {
    bool first = true;
    double below = 0;
    while (NextValues(&table, &values)) {
      for (double v : values) {
        if (v > x + kAbove) return first ? std::floor(x / 5) * 5 : below;
        below = v;
        first = false;
      }
    }
  }
  return std::floor(x / 5) * 5;
}

double GetStandardThicknessBelow(double x) {
  std::vector<double> values;
  if (!Thicknesses(&values)) return std::floor(x);
  double below = 0.0;
  for (double v : values) {
    if (v > x + kAbove) break;
    below = v;
  }
  return below;
}

double GetStandardThicknessAbove(double x) {
  std::vector<double> values;
  if (!Thicknesses(&values)) return std::ceil(x);
  for (double v : values)
    if (v > x - kAbove) return v;
  return values.back();
}
