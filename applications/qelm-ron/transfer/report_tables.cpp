// Reading the report data table and the size table.
#include "applications/qelm-ron/transfer/report_tables.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "applications/qelm-ron/common/open_data_table.h"
#include "applications/qelm-ron/common/table_file.h"
#include "applications/qelm-ron/transfer/transfer_data.h"
#include "applications/qelm-ron/transfer/transfer_log.h"

namespace {

enum : int {
  kReportLineBuffer = 255,  // 254 characters a line
  kSizeLineBuffer = 1024,
  kItemNameSize = 50,
};

// The line without its comment.
void cut_comment(TableLine* line) {
  const size_t hash = line->text.find('#');
  if (hash != std::string::npos) line->text.resize(hash);
}

// The words the report writer knows a column by; the first three also give a number that a second term may add.
const char* const kColumnKeywords[] = {"QUANTITY", "FINISHED", "ANGLE",        "REF",          "MARK",
                                       "STATUS",   "SPECIAL",  "CLEAT_WELDED", "CLEAT_BOLTED", "CLADDING_CLEAT_BOLTED"};
constexpr int kNumberKeywords = 3;

// The keyword's place in kColumnKeywords, or -1.
int column_keyword(const char* word) {
  for (int k = 0; k < static_cast<int>(sizeof kColumnKeywords / sizeof kColumnKeywords[0]); ++k)
    if (std::strcmp(word, kColumnKeywords[k]) == 0) return k;
  return -1;
}

// Whether the whole word is a number a table can mean.
bool number_word(const char* word) {
  char* end = nullptr;
  const double value = std::strtod(word, &end);
  return end != word && *end == '\0' && TableNumberUsable(value);
}

// Whether a column word is one the report writer can show: empty, "NONE", a number (which shows nothing), or a
// keyword with an optional '+' or '-' and a second term: a number, or after a keyword of a number "QUANTITY" or
// "FINISHED" (the writer reads no other word there). The writer splits the word as SplitSignedTerms does.
bool column_word_possible(const char* word) {
  if (!word[0] || std::strcmp(word, "NONE") == 0) return true;
  const SignedTerms terms = SplitSignedTerms(word);
  if (!std::isalpha(static_cast<unsigned char>(terms.first[0]))) return number_word(terms.first);
  const int keyword = column_keyword(terms.first);
  if (keyword < 0) return false;
  if (!terms.second[0]) return true;
  if (!std::isalpha(static_cast<unsigned char>(terms.second[0]))) return number_word(terms.second);
  if (keyword >= kNumberKeywords) return true;
  const int added = column_keyword(terms.second);
  return added == 0 || added == 1;
}

// Reports on standard error, with the file and line, each column word of the row that the writer cannot show (the
// row is kept: the writer logs such a word as not valid, which fails the report), and a row that names no column
// at all (kept too: its report lines show nothing).
void report_impossible_columns(const TableFile& table, int line, const ReportDataRow& row) {
  bool any = false;
  for (int c = 0; c < kReportColumns; ++c) {
    any = any || row.columns[c][0];
    if (!column_word_possible(row.columns[c]))
      ReportBadTable(table.Path(), line, "column %d \"%s\" is none the report can show (a keyword and an optional "
                     "number, a number or NONE); the report logs it as not valid", c + 1, row.columns[c]);
  }
  if (!any) ReportBadTable(table.Path(), line, "the row names no column; its report lines show nothing");
}

}  // namespace

int ReadReportData(std::vector<ReportDataRow>* rows) {
  if (!rows) return 1;
  rows->clear();
  TableFile table;
  if (!OpenDataTable(kReportDataTable, &table)) return 1;
  TableLine line;
  try {
    while (table.NextLine(kReportLineBuffer, &line)) {
      cut_comment(&line);
      ReportDataRow row;
      std::memset(&row, 0, sizeof row);
      const TableField fields[] = {TextField(row.key),        TextField(row.columns[0]), TextField(row.columns[1]),
                                   TextField(row.columns[2]), TextField(row.columns[3]), TextField(row.columns[4]),
                                   TextField(row.columns[5])};
      TableScanner scanner = table.LineScanner(line);
      if (scanner.Scan(fields) < 1) continue;
      report_impossible_columns(table, line.number, row);
      rows->push_back(row);
    }
  } catch (const std::bad_alloc&) {
    rows->clear();
  }
  return 0;
}

int FindRequiredSize(const char* item, double required) {
  TableFile table;
  if (!OpenDataTable(kSizeTable, &table)) {
    LogTransferFormatted(kTransferWarning, kTransferErrorLog, "Problems reading the %s data file\n", kSizeTable);
    return 0;
  }
  TableLine line;
  while (table.NextLine(kSizeLineBuffer, &line)) {
    cut_comment(&line);
    char name[kItemNameSize] = {};
    TableScanner scanner = table.LineScanner(line);
    const TableField key[] = {TextField(name)};
    if (scanner.Scan(key) != 1) continue;
    int32_t size = 0;
    const TableField number[] = {IntField(&size).Count("size")};
    if (!item || std::strcmp(name, item) != 0) {
      // A row passed over that gives no size serves no item (junk in the table): reported, as its own item's is.
      if (scanner.Scan(number) != 1 && !scanner.Refused() && !scanner.OutOfRange())
        ReportBadTable(table.Path(), line.number, "a row lists no size; it serves no item");
      continue;
    }
    int got = 0;
    int32_t before = 0;
    while ((got = scanner.Scan(number)) == 1) {
      // Sizes are listed ascending: one below the size before it ends the row, as a size that cannot be does.
      if (size < before) {
        ReportBadTable(table.Path(), line.number, "the size %d of %s is below the size %d before it (sizes ascend); "
                       "the sizes from it on are not read", static_cast<int>(size), item, static_cast<int>(before));
        got = -1;
        break;
      }
      if (size >= required) return size;
      before = size;
    }
    // A word where a size belongs ends the row, as it ends "%i"; a number that cannot be was reported by the scan.
    if (got == 0 && !scanner.Refused() && !scanner.OutOfRange())
      ReportBadTable(table.Path(), line.number, "a size of %s is no whole number; the sizes from it on are not read",
                     item);
    LogTransferFormatted(kTransferWarning, kTransferErrorLog, "Required size of %s not available\n", item);
    return 0;
  }
  return 0;
}
