// The report of the class-based pass: one row per record written, sorted by
// kind and mark and written kind by kind under a heading, with five columns
// per row that the report data table "QelmronReport.dat" chooses by the
// row's category (a fixed category or the part's profile).
//
// Report data: a line holding '#' is skipped, and so is a line with no
// field; every other line is a category and five column keywords. A line of
// one to five words ends the read with failure.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/file_tools.h"
#include "applications/qelm-ron/common/open_data_table.h"
#include "applications/qelm-ron/transfer/file_transfer.h"
#include "applications/qelm-ron/transfer/member_type_names.h"
#include "applications/qelm-ron/transfer/model_folder.h"
#include "applications/qelm-ron/transfer/part_record.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "libJointSub/qz_attribute.h"

namespace {

// Gathers rows during a transfer and turns them into the text report at its end. AddReportRow
// fills and keeps the rows; WriteReport sorts them, loads the column table, builds the whole text
// in memory and hands it over in a single write. Headings and values both take their columns from
// FindReportColumns, which falls back on defaultColumns, so a report can be written without any
// table. The column table is dropped when WriteReport has used it, while the rows stay until
// FreeReportRows.
constexpr int kLineBuffer = 255;

// Ties a word of the table to the column number that column_heading and column_value switch on; a
// new keyword needs a case in both.
struct Keyword {
  const char* word;
  int type;
};
const Keyword kKeywords[] = {{"NONE", 0},   {"REF", 1},        {"QUANTITY", 2}, {"ANGLE", 3},  {"LENGTH", 4},
                             {"FINISH", 5}, {"SYSTEM", 6},     {"EXTRA1", 7},   {"EXTRA2", 8}, {"STIFFENED", 9},
                             {"MARK", 10},  {"SECTION", 11},   {"SPAN", 13},    {"PJR", 14}};
// The number missing from the keywords: a word that matches none of them is taken as the name of a
// part attribute.
constexpr int kAttributeColumn = 12;

// Fills up to n characters and also cuts at n, so a long text cannot push the next column aside; n
// must stay below 64.
std::string padded(const char* text, int n) {
  char out[64];
  std::snprintf(out, sizeof out, "%-*.*s", n, n, text);
  return out;
}

// Pads on the left but does not cut at ten, so a longer attribute name widens its heading.
std::string right10(const char* text) {
  char out[64];
  std::snprintf(out, sizeof out, "%10s", text);
  return out;
}

std::string number(const char* format, int value) {
  char out[32];
  std::snprintf(out, sizeof out, format, value);
  return out;
}

// The fixed category of a kind; null for a kind whose category is the profile.
const char* fixed_category(int kind) {
  // Kinds are plain integers that may be written as characters: '5' is 53 here, not 5.
  switch (kind) {
    case '!': return "NON-STANDARD";
    case '#': return "SPECIAL-SIDE";
    case '(': return "SPECIAL-PJR";
    case ',': return "HCSY";
    case '.': return "HCSB";
    case '5': return "SPECIAL-NELVO-SUPPORT";
    default: return nullptr;
  }
}

std::string kind_heading(int kind) {
  // These kinds are caught before MemberTypeHeading is asked, so their names here take precedence.
  if (kind == 30) return "RAIL END CLEAT";
  if (kind == 16) return "VARDELT CLEAT";
  if (kind == 55 || kind == 47) return "MEZZANINE FLOOR CLEAT";
  return MemberTypeHeading(kind, "");
}

std::string column_heading(const ReportColumn& c, int k) {
  switch (c.columnTypes[k]) {
    case 1: return padded("Profile Name", 22);
    case 2: return right10("Quantity");
    case 3: return right10("Angle");
    case 4: return right10("Length");
    case 6: return right10("System");
    case 7: return right10("Extra 1");
    case 8: return right10("Extra 2");
    case 9: return right10("Stiffened");
    case 5: return padded("Finish", 10);
    case 10: return padded("Mark", 10);
    case 11: return padded("Section", 15);
    case kAttributeColumn: return right10(c.attributeNames[k]);
    // 10 + 5 + 10 gives 25 characters, the width of the span texts in column_value.
    case 13: return std::string(10, ' ') + "Spans" + std::string(10, ' ');
    case 14: return " Type";
    default: return std::string();
  }
}

// Asks for the attribute as a double, then an integer, then a text, and takes the first form the
// host answers. A double is rounded to a whole number, 12.6 to 13. An attribute found in no form
// gives an empty text without padding.
std::string attribute_value(int part, const char* name) {
  double d = 0;
  if (qz_get_attribute_double(name, part, &d)) return number("%10i", static_cast<int>(d + 0.5));
  int i = 0;
  if (qz_get_attribute_int(name, part, &i)) return number("%10i", i);
  char text[QZ_ATTRIBUTE_TEXT_SIZE] = {};
  if (qz_get_attribute_string(name, part, text, sizeof text)) return padded(text, 20);
  return std::string();
}

std::string column_value(const ReportColumn& c, int k, const ReportRow& row, const std::string& profile) {
  switch (c.columnTypes[k]) {
    case 1: return padded(profile.c_str(), 22);
    case 2: return number("%10i", row.quantity);
    // The 0.05 only absorbs small arithmetic errors before the fraction is cut off: 2999.96 prints
    // as 3000, but 2999.9 as 2999. The lengths and extras below work the same way.
    case 3: return number("%10i", static_cast<int>(row.angle + 0.05));
    case 4: return number("%10i", static_cast<int>(row.length + 0.05));
    case 7: return number("%10i", static_cast<int>(row.extra1 + 0.05));
    case 8: return number("%10i", static_cast<int>(row.extra2 + 0.05));
    // Any code other than 'A' prints as galvanised.
    case 5: return padded(row.finishCode == 'A' ? "Black" : "Galvanised", 10);
    case 6: return std::string(1, row.systemCode);
    case 9: return std::string(4, ' ') + row.stiffenedCode + std::string(5, ' ');
    case 10: return padded(row.mark, 10);
    case 11: return padded(row.section, 15);
    case kAttributeColumn: return attribute_value(row.partId, c.attributeNames[k]);
    case 13:
      // The combined case must be tested first, as either single test would also match it.
      if (row.doubleSpan == 1 && row.overlap == 1) return "Double Span AND Overlaped";
      if (row.doubleSpan == 1) return "Double Span              ";
      if (row.overlap == 1) return "Overlap                  ";
      return std::string(25, ' ');
    case 14: return number("%5i", row.pjrType);
    default: return std::string();
  }
}

}  // namespace

void cr_fileTransfer::AddReportRow(int partId, int kind, const char* mark, const TransferGroupRecord* data) {
  ReportRow row;
  FillReportRow(&row, partId, kind, mark, data);
  reportRows.push_back(row);
}

void cr_fileTransfer::FillReportRow(ReportRow* row, int partId, int kind, const char* mark,
                                    const TransferGroupRecord* data) {
  // Clearing the bytes needs ReportRow to stay plain data. Without a record the row keeps quantity
  // 0 and an empty mark, and so sorts ahead of the marked rows of its kind.
  std::memset(row, 0, sizeof *row);
  row->partId = partId;
  row->kind = kind;
  // The mark passed in is kept apart from the record's mark, which is the one sorted and printed.
  std::snprintf(row->givenMark, sizeof row->givenMark, "%s", mark);
  if (data) {
    row->quantity = data->quantity;
    row->pjrType = data->sectionNumber;
    std::snprintf(row->mark, sizeof row->mark, "%s", data->mark);
    std::snprintf(row->section, sizeof row->section, "%s", data->section);
    row->length = data->dimA;
  }
}

// Marks are compared character by character, so "A10" comes before "A2".
int CompareReportRows(const ReportRow* a, const ReportRow* b) {
  if (a->kind != b->kind) return a->kind < b->kind ? -1 : 1;
  return std::strcmp(a->mark, b->mark);
}

// Answers 0 only for a line with too few words. A table that cannot be opened counts as success
// with an empty list, so the defaults then apply without the warning of LoadReportData.
int cr_fileTransfer::ReadReportDataFile() {
  reportData.clear();
  FileTools tools;
  TableFile table;
  if (!OpenManufacturerTable(tools.ReportFileName(GetData()->GetManufacturerCode()), &table)) return 1;
  TableLine line;
  while (table.NextPiece(kLineBuffer, &line)) {
    if (line.text.find('#') != std::string::npos) continue;
    ReportColumn entry;
    std::memset(&entry, 0, sizeof entry);
    char words[5][50] = {};
    TableField f[] = {TextField(entry.category), TextField(words[0]), TextField(words[1]),
                      TextField(words[2]),       TextField(words[3]), TextField(words[4])};
    TableScanner s = table.LineScanner(line);
    const int n = s.Scan(f);
    if (n < 1) continue;
    if (n < 6) {
      ReportBadTable(table.Path(), line.number, "a line of %d words, 6 expected: the table is not read", n);
      // Drops the entries already read too, so that a report is not laid out from half a table.
      reportData.clear();
      return 0;
    }
    for (int k = 0; k < 5; ++k) {
      // Starts as an attribute and is overwritten by a matching keyword: "LENGTH" becomes 4, while
      // "length" stays an attribute because case counts.
      entry.columnTypes[k] = kAttributeColumn;
      for (const Keyword& w : kKeywords)
        if (std::strcmp(words[k], w.word) == 0) entry.columnTypes[k] = w.type;
      if (entry.columnTypes[k] == kAttributeColumn)
        std::snprintf(entry.attributeNames[k], sizeof entry.attributeNames[k], "%.49s", words[k]);
    }
    reportData.push_back(entry);
  }
  return 1;
}

// An exact category wins at once; otherwise the entry with the longest text before its '?' does.
// For profile "Z20016", "Z200?" beats "Z?" whatever their order, and the earlier of two equally
// long entries is kept. The pointer may lead into reportData, so it must not be used after the
// table is reloaded or freed.
const ReportColumn* cr_fileTransfer::FindReportColumns(int kind, int partId) const {
  std::string category;
  if (const char* fixed = fixed_category(kind))
    category = fixed;
  else
    category = ReadPartRecord(partId).profile;
  const ReportColumn* best = nullptr;
  size_t best_length = 0;
  for (const ReportColumn& entry : reportData) {
    if (category == entry.category) return &entry;
    const char* q = std::strchr(entry.category, '?');
    if (!q) continue;
    const size_t length = static_cast<size_t>(q - entry.category);
    // An entry with nothing before its '?' is ignored: the default applies.
    if (length > best_length && category.compare(0, length, entry.category, length) == 0) {
      best = &entry;
      best_length = length;
    }
  }
  return best ? best : &defaultColumns;
}

const std::vector<ReportColumn>& cr_fileTransfer::LoadReportData() {
  if (!ReadReportDataFile()) {
    FreeReportData();
    LogMessage(kTransferWarning, "Failed to read Report Data File all will be defaulted\n");
  }
  return reportData;
}

// Opens no file: it only starts the text and fails when the model path is empty. The heading block
// is left out when appending, so it is not repeated within the file.
bool cr_fileTransfer::OpenReportFile(std::string* text) {
  text->clear();
  if (ModelPath(reportFileName).empty()) return false;
  if (startNewReport) *text = HeadingBlock(false, false);
  return true;
}

void cr_fileTransfer::WriteReportHeadings(std::string* out, const ReportRow& row) {
  const ReportColumn& columns = *FindReportColumns(row.kind, row.partId);
  *out += "\t";
  for (int k = 0; k < 5; ++k) *out += column_heading(columns, k) + "  ";
  *out += "\n";
}

void cr_fileTransfer::WriteReportRow(std::string* out, const ReportRow& row) {
  const ReportColumn& columns = *FindReportColumns(row.kind, row.partId);
  const std::string profile = ReadPartRecord(row.partId).profile;
  *out += "\t";
  for (int k = 0; k < 5; ++k) *out += column_value(columns, k, row, profile) + "  ";
  *out += "\n";
}

void cr_fileTransfer::WriteReport() {
  // Without rows the report file is left untouched.
  if (reportRows.empty()) return;
  // A stable sort keeps rows of the same kind and mark in the order they were added.
  std::stable_sort(reportRows.begin(), reportRows.end(),
                   [](const ReportRow& a, const ReportRow& b) { return CompareReportRows(&a, &b) < 0; });
  LoadReportData();
  std::string text;
  if (OpenReportFile(&text)) {
    for (size_t i = 0; i < reportRows.size(); ++i) {
      const ReportRow& row = reportRows[i];
      // Relies on the sort: a kind's rows stand together, so its heading appears once, with the
      // columns chosen for its first row.
      if (i == 0 || row.kind != reportRows[i - 1].kind) {
        text += "\n" + kind_heading(row.kind) + "\n";
        WriteReportHeadings(&text, row);
      }
      WriteReportRow(&text, row);
    }
    const std::string path = ModelPath(reportFileName);
    std::string why;
    const bool written = startNewReport ? ReplaceFile(path, text, &why) : AppendToFile(path, text, &why);
    // A failed write is only logged; the column table is still freed below.
    if (!written) LogOutputFailure("report", path, why);
  }
  FreeReportData();
}

void cr_fileTransfer::FreeReportData() {
  reportData.clear();
}

void cr_fileTransfer::FreeReportRows() {
  reportRows.clear();
}
