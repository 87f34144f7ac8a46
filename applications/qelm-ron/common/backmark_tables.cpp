// Back-mark table readers; see backmark_tables.h.
#include "applications/qelm-ron/common/backmark_tables.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "applications/qelm-ron/common/file_tools.h"
#include "applications/qelm-ron/common/open_data_table.h"
#include "applications/qelm-ron/common/profile_keys.h"
#include "libJointSub/qz_part_query.h"

namespace {

constexpr int kBackmarkLineBuffer = 256;
constexpr int kBackmarkFields = 10;
constexpr int kBackmarkFieldSize = 25;

struct BackmarkLine {
  char fields[kBackmarkFields][kBackmarkFieldSize] = {};
  int count = 0;
};

// Cuts a line at its commas; the text after the last comma, line end
// included, is the last field.
BackmarkLine SplitLine(const TableFile& table, const TableLine& line) {
  BackmarkLine out;
  std::size_t start = 0;
  while (out.count < kBackmarkFields) {
    std::size_t comma = line.text.find(',', start);
    const std::size_t end = comma == std::string::npos ? line.text.size() : comma;
    const std::size_t length = end - start;
    if (length >= kBackmarkFieldSize)
      ReportBadTable(table.Path(), line.number, "field %d of %zu characters is cut to %d", out.count + 1, length,
                     kBackmarkFieldSize - 1);
    const std::size_t kept = std::min<std::size_t>(length, kBackmarkFieldSize - 1);
    std::memcpy(out.fields[out.count], line.text.data() + start, kept);
    out.fields[out.count][kept] = '\0';
    ++out.count;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

constexpr int kPlateSectionType = 5;

// Whether the section has no flange for a flange bolt line to run in (a flat packer or plate).
bool FlatSection(const char* profile) {
  qz_profile_data_s data{};
  return profile && qz_section_data(profile, &data) && data.type == kPlateSectionType;
}

template <typename Matches>
int ScanBackmarks(TableFile& table, const char* profile, MemberBackMark* r, Matches matches) {
  TableLine line;
  while (table.NextLine(kBackmarkLineBuffer, &line)) {
    const BackmarkLine fields = SplitLine(table, line);
    if (!matches(fields.fields[0])) {
      // A line with no comma holds no back mark: not a row of this table (junk in its place), said once per line.
      if (fields.count < 2 && line.text.find_first_not_of(" \t\r\n") != std::string::npos)
        ReportBadTable(table.Path(), line.number, "a line without back marks is skipped");
      continue;
    }
    // Marks 1 and 3 place a bolt line (in the flange from the heel, in the web from the bottom of the section);
    // marks 2 and 4 are the spacing to a second line, 0 for none. A line on the section's edge cannot be, so 0 is
    // refused in mark 3, and in mark 1 unless the section is flat (a packer has no flange line: the firm's table
    // gives its mark 1 as 0). A number that cannot be any distance (negative, nan, inf, beyond any size) leaves the
    // row unused as well. A field that holds no number gives nothing, as sscanf gives.
    double ignored = 0.0;  // the field's value as sscanf reads it
    double marks[4];
    std::copy(r->BackMarks, r->BackMarks + 4, marks);
    static const TableField kSpacing = DoubleField(nullptr).Count("back mark");
    static const TableField kLine = DoubleField(nullptr).Size("back mark");
    bool usable = true;
    bool given[4] = {false, false, false, false};
    for (int i = 1; usable && i < fields.count && i <= 4; ++i)
      if (std::sscanf(fields.fields[i], "%lf", &ignored) == 1) {
        const bool line_mark = i == 3 || (i == 1 && !(ignored == 0.0 && FlatSection(profile)));
        usable = ReadTableNumber(table.Path(), line.number, fields.fields[i], line_mark ? kLine : kSpacing,
                                 &marks[i - 1]);
        given[i - 1] = true;
      }
    // A line mark the row does not give (its field missing, cut off or no number) keeps what the record held; when
    // that cannot place a line either (a record that starts at 0), the row is not used, as a 0 in it is not.
    for (int i : {1, 3})
      if (usable && !given[i - 1] && !(marks[i - 1] > 0.0) && !(i == 1 && FlatSection(profile))) {
        ReportBadTable(table.Path(), line.number, "back mark %d is not given (the field holds '%s'); the record is not used",
                       i, i < fields.count ? fields.fields[i] : "");
        usable = false;
      }
    if (!usable) continue;
    std::copy(marks, marks + 4, r->BackMarks);
    r->table = table.Path();
    r->line = line.number;
    return 0;
  }
  return 1;
}

int FromSection(const char* profile, MemberBackMark* r) {
  qz_profile_data_s data{};
  qz_section_data(profile, &data);
  const double a = data.dims[0];
  const double b = data.dims[1];
  r->BackMarks[0] = std::min(a, b) / 2.0;
  r->BackMarks[1] = 0.0;
  r->BackMarks[2] = std::max(a, b) / 2.0;
  r->BackMarks[3] = 0.0;
  r->table.clear();
  r->line = 0;
  return kBackmarksFromSection;
}

}  // namespace

int ReadBackmarks(const char* profile, MemberBackMark* out) {
  if (!out) return 1;
  const auto exact = [profile](const char* key) { return profile && std::strcmp(key, profile) == 0; };
  if (ReadDataTable("Backmarks", [&](TableFile& table) { return ScanBackmarks(table, profile, out, exact); }) == 0) return 0;
  return FromSection(profile, out);
}

int LoadBackmarks(ManufacturerCode code, const char* profile, MemberBackMark* out) {
  if (!out) return 1;
  const tools::DString asked(profile);
  const auto wildcard = [&asked](const char* key) { return MatchProfileKey(tools::DString(key), asked); };
  if (ReadManufacturerTable(FileTools().BackmarksFileName(code),
                            [&](TableFile& table) { return ScanBackmarks(table, profile, out, wildcard); }) == 0)
    return 0;
  return FromSection(profile, out);
}
