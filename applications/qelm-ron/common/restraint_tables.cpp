// Restraint table readers; see restraint_tables.h.
#include "applications/qelm-ron/common/restraint_tables.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "applications/qelm-ron/common/file_tools.h"
#include "applications/qelm-ron/common/open_data_table.h"
#include "tools/interface/tool_dstring.h"

namespace {

// Finds one restraint row in a manufacturer's table and copies it to the caller. The purlin
// restraint path reads a token stream of groups: FindRestraintRow opens the table, ScanRestraint
// binds the record's fields, and ScanRestraintGroups walks headers and rows. The eaves path goes
// line by line and tests each line's own keys. Both scan into a scratch record, so partly read or
// unmatched rows never reach the caller's data.
constexpr int kEavesLineBuffer = 255;
constexpr int kEavesFields = 16;
constexpr char kInvalid[] = "INVALID";

// Scans the groups into *r; true when row `row` of a group of the depth was
// reached (r then holds it).
bool ScanRestraint(TableFile& table, int fieldCount, double depth, int row, int rowsPerGroup, RestraintRecord* r) {
  // The order here is the column order of the table. Value 11 stands last so that a fieldCount of
  // 10 simply stops before it and leaves it as it was.
  const TableField fields[] = {TextField(r->Text1),
                               TextField(r->Text2),
                               TextField(r->Text3),
                               DecimalField(&r->Int4),
                               DoubleField(&r->Values5To6[0]).Size("end distance"),
                               DoubleField(&r->Values5To6[1]).Size("back mark"),
                               DoubleField(&r->Values7To11[0]),
                               DoubleField(&r->Values7To11[1]),
                               DoubleField(&r->Values7To11[2]),
                               DoubleField(&r->Values7To11[3]),
                               DoubleField(&r->Values7To11[4])};
  return ScanRestraintGroups(table, fields, fieldCount, depth, row, rowsPerGroup);
}

// A '?' anywhere makes the key match any depth, so "2?0" accepts 999. Otherwise the leading number
// must lie strictly within 1: key "200" takes 200.9 but not 201.
bool DepthKeyMatches(const char* key, double depth) {
  if (std::strchr(key, '?')) return true;
  double value = 0.0;
  return std::sscanf(key, "%lf", &value) == 1 && std::fabs(value - depth) < 1.0;
}

// The fields point into locals and the scratch record, which each scanned line overwrites; *out is
// written only after a hit.
int ScanEavesRestraint(TableFile& table, int side, double value, double depth, EavesRestraintRecord* out) {
  auto r = std::make_unique<EavesRestraintRecord>();
  double value1 = 0.0;
  char depthKey[kTableTextSize] = {};
  char sideWord[kTableTextSize] = {};
  TableField fields[kEavesFields] = {DoubleField(&value1), TextField(depthKey), TextField(sideWord)};
  for (int i = 0; i < 4; ++i) fields[3 + i] = TextField(r->Texts4To7[i]);
  fields[7] = DecimalField(&r->Int8);
  for (int i = 0; i < 8; ++i) fields[8 + i] = DoubleField(&r->Values9To16[i]);
  const bool hit = ForEachRemarkedLine(table, kEavesLineBuffer, [&](const TableLine& line) {
    // ScanWholeLine has to come first: it fills the key, side word and value that the later
    // conditions read.
    return ScanWholeLine(table, line, fields) && DepthKeyMatches(depthKey, depth) &&
           (side != 1 || tool_stricmp(sideWord, "Under_Purlin") == 0) && std::fabs(value1 - value) < 1.0;
  });
  if (!hit) return 1;
  *out = *r;
  // The record is already copied at this point, so an "INVALID" row answers 1 with its fields
  // filled.
  return std::strcmp(r->Texts4To7[0], kInvalid) == 0 ? 1 : 0;
}

// The restraint row of the depth over the caller's record (a 10-field row
// leaves its value 11), its result in *result (0, or 1 for an "INVALID" hit);
// null when no row is the hit.
std::unique_ptr<RestraintRecord> FindRestraintRow(ManufacturerCode code, double depth, int row, int rowsPerGroup,
                                                  const RestraintRecord& start, int* result) {
  std::unique_ptr<RestraintRecord> hit;
  int fieldCount = 0;
  // The file name and the field count belong together: the call also sets fieldCount, which the
  // scan needs to keep in step with the rows.
  const tools::DString path = FileTools().RestraintFileName(code, &fieldCount);
  *result = ReadManufacturerTable(path, [&](TableFile& table) {
    // Rows are large (4 KB of text): the record lives on the heap.
    hit = std::make_unique<RestraintRecord>(start);
    if (!ScanRestraint(table, fieldCount, depth, row, rowsPerGroup, hit.get())) {
      // The failed scan has left other rows in the record; dropping it makes null the sign of a
      // miss.
      hit.reset();
      return 1;
    }
    return std::strcmp(hit->Text1, kInvalid) == 0 ? 1 : 0;
  });
  return hit;
}

}  // namespace

bool ScanRestraintGroups(TableFile& table, const TableField* fields, int fieldCount, double depth, int row,
                         int rowsPerGroup) {
  // One scanner serves all groups, so each scan continues where the last one stopped. A wrong
  // rowsPerGroup would make a row be read as a header or a header as a row.
  TableScanner scanner = table.Tokens();
  double header = 0.0;
  const TableField headerField[] = {DoubleField(&header).Size("section depth")};
  for (;;) {
    const int h = scanner.Scan(headerField);
    // A header of a depth that cannot be (reported): its group is read past, none of its rows taken.
    const bool refusedHeader = h == 0 && scanner.Refused() && scanner.Passed() == 1;
    // The end of the table (-1) and a refused header, already reported, end the search without a
    // further message.
    if (h != 1 && !refusedHeader) {
      if (h != -1 && !scanner.Refused())
        ReportBadTable(table.Path(), scanner.RecordLine(), "a group header is not a number; the search stops here");
      return false;
    }
    for (int k = 0; k < rowsPerGroup; ++k) {
      const int n = scanner.Scan(fields, fieldCount);
      if (n == -1) return false;
      // A row holding a value that cannot be (reported) is not taken; read through, the search goes on at the next
      // row, else it ends there.
      if (scanner.Refused()) {
        // The skipped row still advances k, so the rows after it keep their numbers and a refused
        // row 1 is not replaced by row 2.
        if (scanner.Passed() == fieldCount) continue;
        return false;
      }
      // A short row loses the place within the group, so the next token is tried as a header. If
      // it is a word such as "x", the search stops there.
      if (n != fieldCount) {
        ReportBadTable(table.Path(), scanner.RecordLine(), "a row of %d fields, %d expected, ends its group", n,
                       fieldCount);
        break;
      }
      // The limit is strict: header 250 matches depth 250.9 but not 251. A row number of
      // rowsPerGroup or more never matches, and the scan runs on until it ends.
      if (!refusedHeader && k == row && std::fabs(header - depth) < 1.0) {
        scanner.ReportIfShort();
        return true;
      }
    }
  }
}

int LoadRestraintRecord(ManufacturerCode code, double depth, int row, int rowsPerGroup, RestraintRecord* out) {
  if (!out) return 1;
  int result = 1;
  // Starting from the caller's record lets value 11 survive a hit in a 10-field table.
  const std::unique_ptr<RestraintRecord> hit = FindRestraintRow(code, depth, row, rowsPerGroup, *out, &result);
  if (hit) *out = *hit;
  return result;
}

int LoadRestraintData(ManufacturerCode code, double depth, int row, int rowsPerGroup, char (&text1)[kRestraintTextSize],
                      char (&text2)[kRestraintTextSize], char (&text3)[kRestraintLongTextSize], int32_t* int4,
                      double values[7]) {
  auto start = std::make_unique<RestraintRecord>();
  std::memset(start.get(), 0, sizeof *start);
  // Seeds value 11 from the caller, so a 10-field row hands values[6] back unchanged instead of as
  // 0.
  if (values) start->Values7To11[4] = values[6];
  int result = 1;
  const std::unique_ptr<RestraintRecord> hit = FindRestraintRow(code, depth, row, rowsPerGroup, *start, &result);
  if (!hit) return result;
  // The array references keep their full size in sizeof, so whole buffers are copied, not just the
  // text up to its end.
  std::memcpy(text1, hit->Text1, sizeof text1);
  std::memcpy(text2, hit->Text2, sizeof text2);
  std::memcpy(text3, hit->Text3, sizeof text3);
  if (int4) *int4 = hit->Int4;
  if (values) {
    values[0] = hit->Values5To6[0];
    values[1] = hit->Values5To6[1];
    // Values 7 to 11 land in values[2] to values[6], after the end distance and the back mark.
    for (int i = 0; i < 5; ++i) values[2 + i] = hit->Values7To11[i];
  }
  return result;
}

int LoadEavesRestraintData(ManufacturerCode code, int side, double value, double depth, EavesRestraintRecord* out) {
  if (!out) return 1;
  return ReadManufacturerTable(FileTools().EavesRestraintFileName(code),
                               [&](TableFile& table) { return ScanEavesRestraint(table, side, value, depth, out); });
}
