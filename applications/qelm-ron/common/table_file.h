// A data table as its readers see it: the file read whole, in text mode,
// through the platform file layer (backslash paths, doubled separators and
// a case-insensitive fallback work as on Windows), then scanned the way the C
// library's scanf family reads it, as one token stream or line by line.
//
// Fields are converted one at a time with sscanf ("%<width>s" from the
// destination's size, "%i", "%d", "%lf", "%c"), each into its destination as
// soon as it converts, white space skipped before each; a field that does
// not convert ends the scan. Three things the plain C library would get wrong
// are mended and reported on standard error with the file and line: a text
// longer than its field is cut to the field and the rest of the token is
// dropped (it would otherwise become the next field); a line longer than the
// reader's buffer is cut there (its rest would otherwise be read as a line of
// its own); and a number that no table can mean (not finite, as "nan" and
// "inf" read, beyond +-kLargestTableNumber, or an int beyond 32 bits) does
// not convert: its field is left as it was and the scan ends there, as for
// a word where a number belongs, so no reader hands it on as a value. A
// whole-number field whose token is not wholly one ("1e300", "2.5", "08"
// read as "%i") is reported and, like a bound, ends the scan having
// converted nothing, so the record is not used rather than read as its
// leading digits with the rest handed to the next field. A
// record whose fields run over more lines than its first (a token-stream
// record whose line holds too few of them) is reported as short, and still
// read on from the lines after it, as the connections' readers take a stream
// of words. A line holding a zero byte, where the C library's line
// readers would end the line and read its first fields as the whole of it,
// is reported with its number and read as an empty line by every reader,
// line by line or as a token stream. A line longer than any row can be
// (kLongestTableRow) is reported once with its number when the table is
// read and is no row: a line reader meets it as an empty line, and in a
// token stream it stands for one record that converts nothing and is refused
// as a record a bound refuses is, so the records after it keep their places.
// Standard output is never written here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The most a table or settings file may hold: ours are a few kilobytes, so
// a larger one (a link to an endless device, a runaway file) is refused
// unread beyond this, and reported.
constexpr std::size_t kLargestTableBytes = 16u << 20;

// Reads a whole table or settings file that is a plain file (links
// followed; a folder, pipe or device refused without being read) of at most
// kLargestTableBytes: true with its bytes in *text; false with errno set
// otherwise (EFBIG for a larger one, EIO for a read error).
bool ReadWholeTable(const char* path, const char* mode, std::string* text);

// The longest line a table row may be: no row of any table comes near it
// (the widest, a restraint row of its three texts at their full widths and
// its numbers, holds some 4,200 characters), so a longer line (a runaway
// number or text, a file that is no table) is no row.
constexpr std::size_t kLongestTableRow = 16384;

// The largest magnitude a table number may have: nothing a table gives (a
// size, a position or a count in a model) comes near it, and the host's
// records hold such values in 32-bit ints.
constexpr double kLargestTableNumber = 2147483647.0;
// Whether a number read from a table (or a settings file) is one.
bool TableNumberUsable(double value);
// Whether the digits of an int field ("%i" base 0, "%d" base 10) fit 32 bits.
bool TableIntUsable(const std::string& digits, int base);

// One destination of a scan, with what a number in it can physically be.
// A number outside its field's bounds (a size of 0 or less, a count below 0,
// a value beyond the table's stated range) cannot be: the scan reports it on
// standard error with the file, line and the field's name, leaves its field
// as it was and converts nothing, so no reader takes the record, however few
// fields it accepts. It still reads the record's other fields, so that it
// stands after the record: the token-stream search skips the record and goes
// on to the next one.
struct TableField {
  enum Kind : char { kText, kInt, kDecimal, kDouble, kChar };
  Kind kind;
  void* target;
  int size;  // bytes of a text field, the terminating zero included
  const char* name = nullptr;  // set with a bound; names the field in the report
  double least = -kLargestTableNumber;
  bool leastExcluded = false;
  double most = kLargestTableNumber;

  // A size (a length, thickness, diameter, distance that cannot be 0): above 0.
  TableField Size(const char* what) const { return Bounded(what, 0.0, true, kLargestTableNumber); }
  // A count or a distance that may be 0: 0 or more.
  TableField Count(const char* what) const { return Bounded(what, 0.0, false, kLargestTableNumber); }
  // A value within a stated range, both ends included.
  TableField Within(const char* what, double low, double high) const { return Bounded(what, low, false, high); }
  // Whether the value is one the field can hold.
  bool Admits(double value) const {
    return (leastExcluded ? value > least : value >= least) && value <= most;
  }

 private:
  TableField Bounded(const char* what, double low, bool excluded, double high) const {
    TableField f = *this;
    f.name = what;
    f.least = low;
    f.leastExcluded = excluded;
    f.most = high;
    return f;
  }
};

// Whether a number field with a bound holds, as it stands, a value it admits: a field that a short record did not
// give keeps what the record held, which a reader must not take when it cannot be. True for text and character
// fields and for fields without a bound.
bool TableFieldHoldsPossible(const TableField& field);

// A text field of N bytes: at most N - 1 characters are stored.
template <std::size_t N>
TableField TextField(char (&field)[N]) {
  static_assert(N > 1, "a text field holds at least one character");
  return {TableField::kText, field, static_cast<int>(N)};
}
// A caller's text buffer of the given size.
inline TableField TextField(char* field, int size) { return {TableField::kText, field, size}; }
// "%i": a leading 0 makes the number octal, 0x hexadecimal.
inline TableField IntField(int32_t* value) { return {TableField::kInt, value, 0}; }
// "%d": always decimal.
inline TableField DecimalField(int32_t* value) { return {TableField::kDecimal, value, 0}; }
inline TableField DoubleField(double* value) { return {TableField::kDouble, value, 0}; }
// " %c": the next character that is not white space.
inline TableField CharField(char* value) { return {TableField::kChar, value, 0}; }

// Scans a stretch of table text. The path and line numbers only serve the
// reports on standard error.
class TableScanner {
 public:
  // refusedLines (may be null): the numbers, ascending, of the lines that are no row (TableFile::Open), each of
  // which stands for one refused record where the scan meets it.
  TableScanner(const char* path, const char* begin, const char* end, int firstLine,
               const std::vector<int>* refusedLines = nullptr);

  // Converts the fields in order, as fscanf or sscanf would with the fields'
  // conversions separated by blanks: the number of fields converted, or -1
  // when only white space was left before the first one.
  int Scan(const TableField* fields, int count);
  template <std::size_t N>
  int Scan(const TableField (&fields)[N]) {
    return Scan(fields, static_cast<int>(N));
  }
  // Drops the next token (the characters up to white space); false at the end.
  bool SkipToken();

  // Line of the first field of the last scan.
  int RecordLine() const { return recordLine_; }
  // Reports the record of the last scan, which the reader takes, when fewer
  // of its fields than converted stand on its first line (the rest came from
  // the lines after it, as the connections' readers take a stream of words).
  void ReportIfShort() const;
  // Whether the last scan met a number its field cannot hold, or a line too long to be a row (reported).
  bool Refused() const { return refused_; }
  // For a scan that a bound refused, how many fields it read through, the
  // refused ones included, before the record ended or a field did not
  // convert; 0 for any other scan.
  int Passed() const { return passed_; }
  // The first field a bound refused in the last scan; -1 when none.
  int RefusedField() const { return refusedField_; }
  // Whether the last scan ended at a number no table can mean (reported): a
  // reader that takes a short record can refuse one cut short there.
  bool OutOfRange() const { return outOfRange_; }
  // Texts of the last scan that were cut to their field (reported): a reader
  // whose key or value must be whole can refuse such a record.
  int TextsCut() const { return textsCut_; }
  const char* Path() const { return path_; }

 private:
  void SkipWhiteSpace();
  bool LineRefused(int line) const;

  const char* path_;
  const char* pos_;
  const char* end_;
  const std::vector<int>* refusedLines_;
  bool passedRefusedLine_ = false;  // the scan has come past a line that is no row since it last looked
  int refusedLine_ = 0;             // that line
  int line_;
  int recordLine_;
  int onFirstLine_ = 0;
  int converted_ = 0;
  int textsCut_ = 0;
  int passed_ = 0;
  int refusedField_ = -1;
  bool refused_ = false;
  bool outOfRange_ = false;
};

// One line as a reader's fgets buffer holds it.
struct TableLine {
  std::string text;  // at most bufferSize - 1 characters, the line end kept when it fits
  int number = 0;    // 1 for the first line of the file
};

class TableFile {
 public:
  // Opens the path for reading (mode "r") and reads it whole (ReadWholeTable);
  // false, with nothing read, when it does not open (a missing file, a
  // folder, a pipe or device, a file beyond kLargestTableBytes). A table
  // holding nothing but white space is reported. Each line holding a zero
  // byte is reported and emptied, its line end and the lines' numbers kept;
  // so is each line longer than kLongestTableRow, which is no row (see
  // Tokens).
  bool Open(const char* path);
  // Reports on standard error that the last path given to Open did not open,
  // and why.
  void ReportNotOpened() const;
  // Why the last Open failed (errno), 0 after one that succeeded.
  int OpenError() const { return openError_; }
  const char* Path() const { return path_.c_str(); }
  // Makes a table of a text in place of a file (for the scanners' own tests),
  // its lines holding a zero byte emptied as Open empties them.
  void SetText(const char* path, const std::string& text);

  // The whole text as one token stream: a line longer than kLongestTableRow
  // stands in it for one record that converts nothing, refused (its report
  // made when the table was read).
  TableScanner Tokens() const;
  // The next line as fgets would give it in a buffer of bufferSize
  // characters; false at the end of the file. A longer line is cut to the
  // buffer and its rest dropped (reported).
  bool NextLine(int bufferSize, TableLine* line);
  // The next piece of a line as successive fgets calls give it: a longer
  // line comes in several pieces, the rest of it in the next calls (each
  // piece reported). Every piece of a line has the line's number.
  bool NextPiece(int bufferSize, TableLine* line);
  // A scanner over one line.
  TableScanner LineScanner(const TableLine& line) const;

 private:
  std::string path_;
  std::string text_;
  std::vector<int> refusedLines_;  // the lines longer than kLongestTableRow, emptied
  std::size_t next_ = 0;
  int lineNumber_ = 0;
  int openError_ = 0;
};

// "<path>:<line>: <message>\n" on standard error (line 0: "<path>: <message>\n"):
// our own report of a table that is missing or not as its format says.
void ReportBadTable(const char* path, int line, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

// Reads one number as a table field does (the same conversion, range and
// bound; an int field's whole number, a double field's "%lf"): true with
// *value set when the whole text is such a number; else
// reported with the path, line and the field's name (a text that is no
// number at all included), *value left as it was.
bool ReadTableNumber(const char* path, int line, const char* text, const TableField& field, double* value);

// Scans the next record of a token stream: true when at least `needed` of
// its fields converted. A record that a bound refused (reported, with its
// line) is skipped when at least `needed` of its fields were there to read:
// skipRest() then reads past whatever the record carries after its fields
// (false when the table ends there), and the next record is scanned. Any other
// record that stops short is reported and ends the search of its reader; the
// clean end of the text (-1) is not reported.
template <typename SkipRest>
bool NextRecordSkipping(TableScanner* scanner, const TableField* fields, int count, int needed, SkipRest skipRest) {
  for (;;) {
    const int n = scanner->Scan(fields, count);
    if (n >= needed) return true;
    if (scanner->Refused() && scanner->Passed() > 0 && scanner->Passed() >= needed) {
      if (!skipRest()) return false;
      continue;
    }
    if (n != -1 && !scanner->Refused())
      ReportBadTable(scanner->Path(), scanner->RecordLine(),
                     "a record of %d fields, %d expected; the search stops here", n, needed);
    return false;
  }
}
inline bool NextRecord(TableScanner* scanner, const TableField* fields, int count, int needed) {
  return NextRecordSkipping(scanner, fields, count, needed, [] { return true; });
}
template <std::size_t N>
bool NextRecord(TableScanner* scanner, const TableField (&fields)[N]) {
  return NextRecord(scanner, fields, static_cast<int>(N), static_cast<int>(N));
}
// The token-stream search of a table: scans records of the given fields
// (NextRecord with needed of count) until hit() says the converted record is
// the one; 0 then, the record short reported (ReportIfShort), else 1.
template <typename Hit>
int FindTokenRecordWhere(TableScanner* scanner, const TableField* fields, int count, int needed, Hit hit) {
  while (NextRecord(scanner, fields, count, needed))
    if (hit()) {
      scanner->ReportIfShort();
      return 0;
    }
  return 1;
}
template <std::size_t N, typename Hit>
int FindTokenRecordWhere(TableScanner* scanner, const TableField (&fields)[N], Hit hit) {
  return FindTokenRecordWhere(scanner, fields, static_cast<int>(N), static_cast<int>(N), hit);
}

// The token-stream lookup of most tables: scans records of the given fields
// until one converts whole and its key (the text that fields[0] fills)
// equals key exactly; 0 then (a short record reported), else 1. A record a
// bound refused is skipped (reported); any other record that does not convert
// whole ends the search and is reported (the clean end of the text is not).
int FindTokenRecord(TableScanner* scanner, const TableField* fields, int count, const char* key);
template <std::size_t N>
int FindTokenRecord(TableScanner* scanner, const TableField (&fields)[N], const char* key) {
  return FindTokenRecord(scanner, fields, static_cast<int>(N), key);
}

// The line-by-line course of the newer readers: each line as a buffer of
// bufferSize characters holds it, cut at its first '#', is handed to
// take(const TableLine&), which answers true to end the reading. True when
// take ended it.
template <typename Take>
bool ForEachRemarkedLine(TableFile& table, int bufferSize, Take take) {
  TableLine line;
  while (table.NextLine(bufferSize, &line)) {
    const std::size_t remark = line.text.find('#');
    if (remark != std::string::npos) line.text.erase(remark);
    if (take(static_cast<const TableLine&>(line))) return true;
  }
  return false;
}

// Reports on standard error that a line converting `converted` of `expected`
// fields is skipped.
void ReportSkippedLine(const TableFile& table, const TableLine& line, int converted, int expected);
// Scans one line with the fields: true when every field converted. A line
// that holds more than white space and converts fewer is reported as skipped.
bool ScanWholeLine(const TableFile& table, const TableLine& line, const TableField* fields, int count);
template <std::size_t N>
bool ScanWholeLine(const TableFile& table, const TableLine& line, const TableField (&fields)[N]) {
  return ScanWholeLine(table, line, fields, static_cast<int>(N));
}
