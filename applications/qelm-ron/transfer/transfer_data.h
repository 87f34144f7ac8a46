// The firm's transfer data table "QELM-RONTransfer.dat": per profile, the
// transfer method that decides which production record a part gets, and the
// extra words that its record builder reads.
//
// One row a line, found by the data-folder rule; "#" starts a comment and
// fields are separated by white space: profile, method (a C integer: "0x"
// hexadecimal, a leading "0" octal), then words 3 to 14. Lines are read in
// pieces of at most 254 characters, each piece parsed as a line of its own.
// A piece with no field is skipped; one of 1 to 3 fields makes the whole
// table invalid; from 4 fields on it is a row, the words it lacks empty.
#pragma once

#include <string>
#include <vector>

constexpr const char* kTransferDataTable = "QELM-RONTransfer.dat";

enum : int {
  kTransferFirstWord = 3,
  kTransferLastWord = 14,
};

struct TransferDataRow {
  char profile[80];
  char word3[80];
  char words[kTransferLastWord - kTransferFirstWord][30];  // words 4 to 14
  int method;
  int line;  // the row's line in the table, for our reports on standard error

  // Word n (3 to 14) of the row; "" for any other n.
  const char* Word(int n) const;
};

// A word of two terms, as the firm's tables write sums: "A+B", "A-B", or "A B"
// (the '+' looked for first). The sign that the second term takes (+1, -1, or
// 0 without either) and the two terms, each cut to 29 characters.
struct SignedTerms {
  int sign = 0;
  char first[30] = {};
  char second[30] = {};
};
SignedTerms SplitSignedTerms(const char* word);

// 1 and the rows when the table was read whole and valid; 0 and no rows when
// no data folder yields it or a line makes it invalid. The table's path goes
// to *path when one is given (for reports that name a row's file and line).
int ReadTransferData(std::vector<TransferDataRow>* rows, std::string* path = nullptr);
// The rows of a table that is open: 1 valid, 0 invalid (no rows then).
class TableFile;
int ScanTransferData(TableFile* table, std::vector<TransferDataRow>* rows);
