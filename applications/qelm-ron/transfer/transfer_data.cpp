// Reading the transfer data table.
#include "applications/qelm-ron/transfer/transfer_data.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "applications/qelm-ron/common/open_data_table.h"
#include "applications/qelm-ron/common/table_file.h"

namespace {

// Parses the table piece by piece into fixed-size rows and hands them over all or none.
// ReadTransferData finds and opens the table, and ScanTransferData does the parsing on any open
// one.
enum : int { kDataLineBuffer = 255 };  // pieces of 254 characters

}  // namespace

// Word 3 has a wider field of its own, so words[0] is word 4 and word 14 is words[10].
const char* TransferDataRow::Word(int n) const {
  if (n == kTransferFirstWord) return word3;
  if (n > kTransferFirstWord && n <= kTransferLastWord) return words[n - kTransferFirstWord - 1];
  return "";
}

// Just one sign is replaced by a space, so "LENGTH+25" gives "LENGTH", "25" and +1, while "A-B+C"
// gives "A-B", "C" and +1. A null word gives two empty terms.
SignedTerms SplitSignedTerms(const char* word) {
  SignedTerms t;
  std::string text = word ? word : "";
  size_t at = text.find('+');
  if (at != std::string::npos) {
    t.sign = 1;
  } else if ((at = text.find('-')) != std::string::npos) {
    t.sign = -1;
  }
  if (at != std::string::npos) text[at] = ' ';
  std::sscanf(text.c_str(), "%29s %29s", t.first, t.second);
  return t;
}

int ReadTransferData(std::vector<TransferDataRow>* rows, std::string* path) {
  if (!rows) return 0;
  rows->clear();
  TableFile table;
  if (!OpenDataTable(kTransferDataTable, &table)) return 0;
  if (path) *path = table.Path();
  return ScanTransferData(&table, rows);
}

int ScanTransferData(TableFile* opened, std::vector<TransferDataRow>* rows) {
  TableFile& table = *opened;
  rows->clear();
  // A bad row does not stop the scan, so one run reports every such row.
  bool valid = true;
  TableLine line;
  while (table.NextPiece(kDataLineBuffer, &line)) {
    const size_t hash = line.text.find('#');
    if (hash != std::string::npos) line.text.resize(hash);
    TransferDataRow row;
    // Zeroing leaves the words that a short row lacks as empty strings.
    std::memset(&row, 0, sizeof row);
    int32_t method = 0;
    TableField fields[2 + kTransferLastWord - kTransferFirstWord + 1] = {TextField(row.profile), IntField(&method),
                                                                          TextField(row.word3)};
    for (int w = 0; w < kTransferLastWord - kTransferFirstWord; ++w) fields[3 + w] = TextField(row.words[w]);
    TableScanner scanner = table.LineScanner(line);
    const int n = scanner.Scan(fields);
    if (n >= 1 && n <= 3) {
      valid = false;
      ReportBadTable(table.Path(), line.number, "a row of %d fields, at least 4 expected: the table is invalid", n);
    }
    row.method = method;
    row.line = line.number;
    if (n >= 1) rows->push_back(row);
  }
  // Short rows were added too; this drops them together with the good ones.
  if (!valid) rows->clear();
  return valid ? 1 : 0;
}
