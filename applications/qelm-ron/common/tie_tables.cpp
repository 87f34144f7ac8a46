// Tie and roof table readers; see tie_tables.h.
#include "applications/qelm-ron/common/tie_tables.h"

#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/file_tools.h"
#include "applications/qelm-ron/common/open_data_table.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_selection.h"

namespace {

// Fills a Tie from the table line that suits a member. Roof, wall and purlin ties lines are found
// by profile name; anti-sag rows are chosen by size, in one of the two tables by roof slope as
// well, and the bay width then picks the column. The loaders get the path from FileTools,
// ReadTieMember supplies profile and size, and ReadTieTable opens the table and runs the scan. The
// keyed scans answer 0 for a found line, but the anti-sag scans answer 1, so their results must
// not be tested alike.
constexpr int kTieLineBuffer = 255;
constexpr int kAntiSagWidths = 6;
constexpr int kFlatAntiSagWidths = 4;
constexpr int kFlatAntiSagCounts = 3;
constexpr int kPartProfileWidth = 62;
constexpr int kPartSizeOffset = 352;

// What the tables key on: the member's profile name and its size.
struct TieMember {
  char profile[kPartProfileWidth] = {};
  double size = 0.0;
};

TieMember ReadTieMember(int part_id) {
  TieMember m;
  qz_part_info_s info;
  // Cleared before the select, so that nothing below reads uninitialised bytes.
  std::memset(&info, 0, sizeof info);
  qz_select_part(part_id, &info);
  qz_part_info_text(&info, QZ_PART_INFO_PROFILE, kPartProfileWidth, m.profile, sizeof m.profile);
  m.size = qz_part_info_double(&info, kPartSizeOffset);
  return m;
}

// The course of a reader: the table (its path printed once it opened), then
// the scan; `missing` when the table does not open.
template <typename Scan>
int ReadTieTable(const tools::DString& path, int missing, Scan scan) {
  TableFile table;
  // The caller supplies the answer for a table that does not open, because "not found" is 1 for
  // the keyed tables and 0 for the anti-sag tables.
  if (!OpenManufacturerTableWhenPresent(path, &table)) return missing;
  return scan(table);
}

// The first whole line whose key is the profile: 0, else 1.
template <std::size_t N>
int FindKeyedLine(TableFile& table, const char* key, const TableField (&fields)[N], const char* profile) {
  return ForEachRemarkedLine(table, kTieLineBuffer,
                             [&](const TableLine& line) {
                               // The scan writes straight into the caller's key and Tie fields, so
                               // the key may be compared only once the whole line has converted.
                               // After a search without a match the Tie can hold values of some
                               // other line; callers must go by the result.
                               return ScanWholeLine(table, line, fields) && std::strcmp(key, profile) == 0;
                             })
             ? 0
             : 1;
}

int ReadRoofTable(const tools::DString& path, int part_id, Tie* tie) {
  const TieMember member = ReadTieMember(part_id);
  return ReadTieTable(path, 1, [&](TableFile& table) {
    char key[kTableTextSize] = {};
    const TableField fields[] = {TextField(key),           CharField(&tie->tableCode), TextField(tie->section),
                                 TextField(tie->section2), DoubleField(&tie->inset),   DoubleField(&tie->spacing)};
    return FindKeyedLine(table, key, fields, member.profile);
  });
}

// Reads the bay widths from the first line that converts as `count` numbers;
// true for that line. A width that cannot be (0 or less, or beyond any size)
// is reported with its line and sets *refused: the table then has no widths,
// and no later line may be taken for them.
bool TakeWidthLine(const TableFile& table, const TableLine& line, double* widths, int count, bool* haveWidths,
                   bool* refused) {
  // The widths are taken once; after that, a line of numbers can only be a row.
  if (*haveWidths) return false;
  // Read into a local array first, so that a line that converts only in part leaves the caller's
  // widths untouched.
  double read[kAntiSagWidths] = {};
  TableField fields[kAntiSagWidths];
  for (int i = 0; i < count; ++i) fields[i] = DoubleField(&read[i]).Size("bay width");
  TableScanner scanner = table.LineScanner(line);
  const int n = scanner.Scan(fields, count);
  if (scanner.Refused()) {
    *refused = true;
    return true;
  }
  if (n != count) return false;
  for (int i = 0; i < count; ++i) widths[i] = read[i];
  *haveWidths = true;
  return true;
}

// The index of the first width not below the bay, or -1. The bay is a
// measured length: one that reaches a width but for rounding takes it.
int WidthIndex(const double* widths, int count, double bayWidth) {
  // The widths have to ascend, since the first that suffices wins. With 4000, 5000 and 6000, a bay
  // of 5000 gives index 1, one of 5500 gives 2, and one of 6500 gives -1.
  for (int i = 0; i < count; ++i)
    if (!BeyondRounding(bayWidth, widths[i])) return i;
  return -1;
}

// Reports a count of 0 that the row gives the bay: the tie run then places no tie (message 101408) unless the
// macro gives a number of its own, and the line says which row of which table chose none.
void ReportNoTies(const TableFile& table, const TableLine& line, int count, double bayWidth, double width) {
  if (count == 0)
    ReportBadTable(table.Path(), line.number, "tie count 0 for a bay of %.0f (up to width %.0f): no tie is placed "
                   "unless the macro gives a number", bayWidth, width);
}

// The first row whose slope limit lies above the tie's slope and whose size is not below the
// member's decides, so narrower rows have to stand before wider ones. The caller must have set
// tie->slope. Count and letter are written only when a width suits the bay; otherwise both stay as
// they were and the result is 0.
int ScanAntiSag(TableFile& table, const TieMember& member, Tie* tie, double bayWidth) {
  double widths[kAntiSagWidths] = {};
  bool haveWidths = false;
  int result = 0;
  bool refused = false;
  ForEachRemarkedLine(table, kTieLineBuffer, [&](const TableLine& line) {
    // A width line is not left here but goes on to the row scan, where its six numbers cannot fill
    // 14 fields; widthLine then keeps it from being reported as skipped. A row cannot pass for
    // widths, because its fourth field is a letter.
    const bool widthLine = TakeWidthLine(table, line, widths, kAntiSagWidths, &haveWidths, &refused);
    if (refused) return true;
    double slopeLimit = 0.0;
    int32_t size = 0;
    int32_t counts[kAntiSagWidths] = {};
    char letters[kAntiSagWidths] = {};
    TableField fields[2 + 2 * kAntiSagWidths] = {DoubleField(&slopeLimit), IntField(&size)};
    for (int i = 0; i < kAntiSagWidths; ++i) {
      // Counts and letters alternate after the two leading fields: the pair for width index 2 is
      // fields 6 and 7.
      fields[2 + 2 * i] = IntField(&counts[i]).Count("tie count");
      fields[3 + 2 * i] = CharField(&letters[i]);
    }
    TableScanner scanner = table.LineScanner(line);
    const int n = scanner.Scan(fields);
    if (n != 2 + 2 * kAntiSagWidths) {
      if (n != -1 && !widthLine && !scanner.Refused()) ReportSkippedLine(table, line, n, 2 + 2 * kAntiSagWidths);
      return false;
    }
    // The slope limit is exclusive and the size inclusive. For a slope of 10 and a size of 200, a
    // row with limit 10 is passed over, so is one with limit 15 and size 150, and one with limit
    // 15 and size 200 is taken.
    if (!(slopeLimit > tie->slope) || size < member.size) return false;
    if (!haveWidths) {
      ReportBadTable(table.Path(), line.number, "a row before the bay widths chooses nothing");
      return true;
    }
    const int k = WidthIndex(widths, kAntiSagWidths, bayWidth);
    if (k >= 0) {
      tie->count = counts[k];
      tie->tieKind = letters[k];
      ReportNoTies(table, line, counts[k], bayWidth, widths[k]);
      result = 1;
    }
    // Ends the search even when no width sufficed: all rows share the same widths, so a later row
    // could not take the bay either.
    return true;
  });
  return result;
}

// Chooses by size and bay width alone: the slope is not compared and tieKind is not set.
int ScanFlatAntiSag(TableFile& table, const TieMember& member, Tie* tie, double bayWidth) {
  double widths[kFlatAntiSagWidths] = {};
  bool haveWidths = false;
  bool refused = false;
  int result = 0;
  ForEachRemarkedLine(table, kTieLineBuffer, [&](const TableLine& line) {
    // A width line of whole numbers would also convert as a row.
    if (TakeWidthLine(table, line, widths, kFlatAntiSagWidths, &haveWidths, &refused)) return refused;
    // Rows have to stand below the width line, because the first line that converts as four usable
    // numbers is taken as the widths, whatever it was meant to be.
    int32_t size = 0;
    int32_t counts[kFlatAntiSagCounts] = {};
    const TableField fields[] = {IntField(&size), IntField(&counts[0]).Count("tie count"),
                                 IntField(&counts[1]).Count("tie count"), IntField(&counts[2]).Count("tie count")};
    TableScanner scanner = table.LineScanner(line);
    const int n = scanner.Scan(fields);
    if (n != 4) {
      if (n != -1 && !scanner.Refused()) ReportSkippedLine(table, line, n, 4);
      return false;
    }
    if (size < member.size) return false;
    if (!haveWidths) {
      ReportBadTable(table.Path(), line.number, "a row before the bay widths chooses nothing");
      return true;
    }
    // Width 1 bounds nothing of its own: a bay up to width 2 takes the first count.
    const int k = WidthIndex(widths + 1, kFlatAntiSagCounts, bayWidth);
    // The index counts from the second width. With widths 3000, 5000, 6000 and 7000, a bay of 5500
    // gives k = 1, so counts[1] is taken and the width reported is widths[2], 6000.
    if (k >= 0) {
      tie->count = counts[k];
      ReportNoTies(table, line, counts[k], bayWidth, widths[k + 1]);
      result = 1;
    }
    return true;
  });
  return result;
}

int ReadWallTable(const tools::DString& path, int part_id, Tie* tie) {
  const TieMember member = ReadTieMember(part_id);
  return ReadTieTable(path, 1, [&](TableFile& table) {
    char key[kTableTextSize] = {};
    // The order is that of the line's columns. It parts from the roof tables at the fourth, where
    // inset stands in place of section2; section2 is not written here.
    const TableField fields[] = {TextField(key),
                                 CharField(&tie->tableCode),
                                 TextField(tie->section),
                                 DoubleField(&tie->inset),
                                 DoubleField(&tie->spacing),
                                 TextField(tie->wallSection),
                                 TextField(tie->wallSection2)};
    return FindKeyedLine(table, key, fields, member.profile);
  });
}

int ReadAntiSagTable(const tools::DString& path, int part_id, Tie* tie, double bayWidth) {
  const TieMember member = ReadTieMember(part_id);
  return ReadTieTable(path, 0, [&](TableFile& table) { return ScanAntiSag(table, member, tie, bayWidth); });
}

int ReadFlatAntiSagTable(const tools::DString& path, int part_id, Tie* tie, double bayWidth) {
  const TieMember member = ReadTieMember(part_id);
  return ReadTieTable(path, 0, [&](TableFile& table) { return ScanFlatAntiSag(table, member, tie, bayWidth); });
}

// Called before the table is opened, so the caller learns the path even when the table is missing
// or has no suitable line.
void HandOut(const tools::DString& path, std::string* out) {
  if (out) *out = path.c_str();
}

}  // namespace

int LoadNormalRoofData(ManufacturerCode code, int part_id, Tie* tie) {
  return tie ? ReadRoofTable(FileTools().NormalRoofFileName(code), part_id, tie) : 1;
}

int LoadFlatRoofData(ManufacturerCode code, int part_id, Tie* tie) {
  return tie ? ReadRoofTable(FileTools().FlatRoofFileName(code), part_id, tie) : 1;
}

int LoadWallData(ManufacturerCode code, int part_id, Tie* tie) {
  return tie ? ReadWallTable(FileTools().WallFileName(code), part_id, tie) : 1;
}

// 1 when a row gave a count, the reverse of the roof and wall loaders; a null tie answers 0, as
// when nothing is found.
int LoadAntiSagData(ManufacturerCode code, Tie* tie, int part_id, double bayWidth) {
  return tie ? ReadAntiSagTable(FileTools().AntiSagFileName(code), part_id, tie, bayWidth) : 0;
}

int LoadFlatAntiSagData(ManufacturerCode code, Tie* tie, int part_id, double bayWidth) {
  return tie ? ReadFlatAntiSagTable(FileTools().FlatAntiSagFileName(code), part_id, tie, bayWidth) : 0;
}

// The result is 1 in every case, so a caller tells a missing line by the empty section2. The other
// purlin ties fields are not cleared and mean something only when section2 is filled.
int LoadPurlinTiesData(ManufacturerCode code, int, int part_id, Tie* tie) {
  if (!tie) return 1;
  const TieMember member = ReadTieMember(part_id);
  const int found = ReadTieTable(FileTools().PurlinTiesFileName(code), 1,
                                 [&](TableFile& table) { return FindPurlinTiesLine(table, member.profile, tie); });
  if (found != 0) tie->section2[0] = '\0';
  return 1;
}

int FindPurlinTiesLine(TableFile& table, const char* profile, Tie* tie) {
  char key[kTableTextSize] = {};
  const TableField fields[] = {TextField(key), TextField(tie->section2), DoubleField(&tie->purlinTiesValue),
                               TextField(tie->purlinTiesText)};
  return FindKeyedLine(table, key, fields, profile);
}

void PartProfileName(int part_id, char (&profile)[kTableTextSize]) {
  const TieMember member = ReadTieMember(part_id);
  std::snprintf(profile, sizeof profile, "%s", member.profile);
}

// Kinds 1 and 4 share the wall table, 2 reads the normal roof table and 3 the flat one. The result
// is 1 when the table or the line is missing, and also for a null tie, in which case the path is
// not written.
int LoadTieSectionData(int kind, int part_id, Tie* tie, std::string* path) {
  if (!tie) return 1;
  int result = 0;
  const FileTools files;
  switch (kind) {
    case 2: {
      const tools::DString table = files.NormalRoofFileName(kQelmronCode);
      HandOut(table, path);
      result = ReadRoofTable(table, part_id, tie);
      break;
    }
    case 3: {
      const tools::DString table = files.FlatRoofFileName(kQelmronCode);
      HandOut(table, path);
      result = ReadRoofTable(table, part_id, tie);
      break;
    }
    case 1:
    case 4: {
      const tools::DString table = files.WallFileName(kQelmronCode);
      HandOut(table, path);
      result = ReadWallTable(table, part_id, tie);
      break;
    }
    default:
      // Any other kind reads no table: the result stays 0, the tie is left as it was, and the
      // empty path is what tells this from a found line.
      if (path) path->clear();
      break;
  }
  // The scan may have left values of a line that did not match, so the fields shared by the roof
  // and wall tables are reset; the two wall texts are not among them.
  if (result != 0) {
    tie->tableCode = ' ';
    tie->section[0] = '\0';
    tie->section2[0] = '\0';
    tie->inset = 0.0;
    tie->spacing = 0.0;
  }
  return result;
}

// Kind 3 reads the flat table, and any other kind reads the one that also compares tie->slope,
// which must be set beforehand. The path is handed out even for a null tie, and 1 means a count
// was found.
int LoadTieSpacingData(Tie* tie, int part_id, double bayLength, int kind, std::string* path) {
  const FileTools files;
  const tools::DString table =
      kind == 3 ? files.FlatAntiSagFileName(kQelmronCode) : files.AntiSagFileName(kQelmronCode);
  HandOut(table, path);
  if (!tie) return 0;
  return kind == 3 ? ReadFlatAntiSagTable(table, part_id, tie, bayLength)
                   : ReadAntiSagTable(table, part_id, tie, bayLength);
}
