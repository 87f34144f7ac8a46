// Reading a table file whole and scanning it field by field; see table_file.h.
#include "applications/qelm-ron/common/table_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/text_mode.h"

namespace {

// A zero byte counts as white space, so it can neither end a text early nor
// hide the fields after it (a table's own lines hold none: see
// EmptyLinesHoldingZeroBytes).
bool IsBlank(char c) { return c == '\0' || std::isspace(static_cast<unsigned char>(c)); }

const char* NumberFormat(TableField::Kind kind) {
  switch (kind) {
    case TableField::kInt:
      return "%i%n";
    case TableField::kDecimal:
      return "%d%n";
    default:
      return "%lf%n";
  }
}

// "<path>:<line>: the <name> <number> cannot be (it must be ...); the record is not used".
void ReportImpossible(const char* path, int line, const TableField& field, const char* number) {
  char bound[96];
  if (field.most >= kLargestTableNumber)
    std::snprintf(bound, sizeof bound, "%s %g", field.leastExcluded ? "above" : "at least", field.least);
  else
    std::snprintf(bound, sizeof bound, "from %g to %g", field.least, field.most);
  ReportBadTable(path, line, "the %s %s cannot be (it must be %s); the record is not used",
                 field.name ? field.name : "number", number, bound);
}

// A line holding a zero byte is a bad line: the C library's line readers would end it there and read its first
// fields as the whole line. Each such line is reported with its number and emptied (its line end kept), so that no
// reader, line by line or by tokens, reads any field of it and the lines after it keep their numbers.
void EmptyLinesHoldingZeroBytes(const std::string& path, std::string* text) {
  std::size_t zero = text->find('\0');
  if (zero == std::string::npos) return;
  std::string kept;
  kept.reserve(text->size());
  std::size_t start = 0;
  int number = 1;
  while (start < text->size()) {
    const std::size_t newline = text->find('\n', start);
    const std::size_t end = newline == std::string::npos ? text->size() : newline;
    if (zero != std::string::npos && zero < start) zero = text->find('\0', start);
    if (zero != std::string::npos && zero < end)
      ReportBadTable(path.c_str(), number, "a zero byte at character %zu of the line: the line is not read",
                     zero - start + 1);
    else
      kept.append(*text, start, end - start);
    if (newline == std::string::npos) break;
    kept += '\n';
    start = newline + 1;
    ++number;
  }
  text->swap(kept);
}

// A line longer than kLongestTableRow is no row: each is reported once with its number and emptied (its line end
// kept, so the lines after it keep their numbers); *refused gets the numbers, ascending.
void EmptyLinesTooLongForARow(const std::string& path, std::string* text, std::vector<int>* refused) {
  refused->clear();
  std::string kept;
  std::size_t start = 0;
  int number = 1;
  bool any = false;
  while (start < text->size()) {
    const std::size_t newline = text->find('\n', start);
    const std::size_t end = newline == std::string::npos ? text->size() : newline;
    if (end - start > kLongestTableRow) {
      if (!any) kept.assign(*text, 0, start);
      any = true;
      refused->push_back(number);
      ReportBadTable(path.c_str(), number,
                     "a line of %zu characters is too long to be a row (a row holds at most %zu): it is not read",
                     end - start, kLongestTableRow);
    } else if (any) {
      kept.append(*text, start, end - start);
    }
    if (newline == std::string::npos) break;
    if (any) kept += '\n';
    start = newline + 1;
    ++number;
  }
  if (any) text->swap(kept);
}

}  // namespace

bool ReadWholeTable(const char* path, const char* mode, std::string* text) {
  text->clear();
  FILE* f = plat_fopen_regular(path, mode);
  if (!f) return false;
  char block[8192];
  std::size_t n;
  bool tooLarge = false;
  while (!tooLarge && (n = std::fread(block, 1, sizeof block, f)) > 0) {
    tooLarge = text->size() + n > kLargestTableBytes;
    if (!tooLarge) text->append(block, n);
  }
  const bool readError = std::ferror(f) != 0;
  std::fclose(f);
  if (tooLarge || readError) {
    text->clear();
    errno = tooLarge ? EFBIG : EIO;
    return false;
  }
  return true;
}

bool TableFieldHoldsPossible(const TableField& field) {
  if (!field.name || !field.target) return true;
  switch (field.kind) {
    case TableField::kDouble:
      return field.Admits(*static_cast<const double*>(field.target));
    case TableField::kInt:
    case TableField::kDecimal:
      return field.Admits(*static_cast<const int32_t*>(field.target));
    default:
      return true;
  }
}

bool TableNumberUsable(double value) {
  return std::isfinite(value) && std::fabs(value) <= kLargestTableNumber;
}

bool TableIntUsable(const std::string& digits, int base) {
  errno = 0;
  const long long value = std::strtoll(digits.c_str(), nullptr, base);
  return errno != ERANGE && value >= INT32_MIN && value <= INT32_MAX;
}

void ReportBadTable(const char* path, int line, const char* format, ...) {
  if (line > 0)
    std::fprintf(stderr, "%s:%d: ", path, line);
  else
    std::fprintf(stderr, "%s: ", path);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

TableScanner::TableScanner(const char* path, const char* begin, const char* end, int firstLine,
                           const std::vector<int>* refusedLines)
    : path_(path), pos_(begin), end_(end), refusedLines_(refusedLines), line_(firstLine), recordLine_(firstLine) {
  if (LineRefused(firstLine)) {
    passedRefusedLine_ = true;
    refusedLine_ = firstLine;
  }
}

bool TableScanner::LineRefused(int line) const {
  return refusedLines_ && std::binary_search(refusedLines_->begin(), refusedLines_->end(), line);
}

void TableScanner::SkipWhiteSpace() {
  while (pos_ < end_ && IsBlank(*pos_)) {
    if (*pos_ == '\n' && LineRefused(++line_)) {
      passedRefusedLine_ = true;
      refusedLine_ = line_;
    }
    ++pos_;
  }
}

bool TableScanner::SkipToken() {
  SkipWhiteSpace();
  if (pos_ == end_) return false;
  while (pos_ < end_ && !IsBlank(*pos_)) ++pos_;
  return true;
}

int TableScanner::Scan(const TableField* fields, int count) {
  int converted = 0;
  onFirstLine_ = converted_ = 0;
  textsCut_ = 0;
  refused_ = false;
  outOfRange_ = false;
  refusedField_ = -1;
  passed_ = 0;
  // A record a bound refused converts nothing; its fields after the refused one are still read, so that the scan
  // stands after the record and its reader may go on to the next.
  auto stop = [&](int i) {
    if (!refused_) return converted;
    passed_ = i;
    return 0;
  };
  for (int i = 0; i < count; ++i) {
    SkipWhiteSpace();
    if (i == 0) recordLine_ = line_;
    // A line that is no row (reported when the table was read) is a record of its own that converts nothing: met
    // before the first field it is this record, read through whole; met within a record, it cuts that record short.
    if (passedRefusedLine_) {
      passedRefusedLine_ = false;
      refused_ = true;
      if (i == 0) recordLine_ = refusedLine_;
      return stop(i == 0 ? count : i);
    }
    if (pos_ == end_) return converted || refused_ ? stop(i) : -1;
    const char* tokenEnd = pos_;
    while (tokenEnd < end_ && !IsBlank(*tokenEnd)) ++tokenEnd;
    const TableField& field = fields[i];
    if (field.kind == TableField::kChar) {
      *static_cast<char*>(field.target) = *pos_++;
    } else if (field.kind == TableField::kText) {
      const std::string token(pos_, tokenEnd);
      const int width = field.size - 1;
      if (width < 1) return stop(i);
      char format[16];
      std::snprintf(format, sizeof format, "%%%ds", width);
      if (std::sscanf(token.c_str(), format, static_cast<char*>(field.target)) != 1) return stop(i);
      if (token.size() > static_cast<std::size_t>(width)) {
        ReportBadTable(path_, line_, "a text of %zu characters is cut to its field of %d", token.size(), width);
        ++textsCut_;
      }
      pos_ = tokenEnd;
    } else {
      const std::string token(pos_, tokenEnd);
      int used = 0;
      double value = 0.0;
      int32_t whole = 0;
      void* into = field.kind == TableField::kDouble ? static_cast<void*>(&value) : static_cast<void*>(&whole);
      if (std::sscanf(token.c_str(), NumberFormat(field.kind), into, &used) != 1) return stop(i);
      const std::string number = token.substr(0, static_cast<size_t>(used));
      // A whole number is its whole token: "1e300" or "2.5" in a count would
      // otherwise read as 1 or 2 and hand the rest to the next field.
      if (field.kind != TableField::kDouble && number.size() != token.size()) {
        ReportBadTable(path_, line_, "the whole number \"%s\" is not one (only \"%s\" of it reads); the record is not used",
                       token.c_str(), number.c_str());
        const bool before = refused_;
        refused_ = true;
        return before ? stop(i) : 0;
      }
      if (field.kind == TableField::kDouble ? !TableNumberUsable(value)
                                            : !TableIntUsable(number, field.kind == TableField::kInt ? 0 : 10)) {
        ReportBadTable(path_, line_, "the number %s is out of range and is not read", number.c_str());
        outOfRange_ = true;
        return stop(i);
      }
      const double read = field.kind == TableField::kDouble ? value : static_cast<double>(whole);
      pos_ += used;
      if (field.name && !field.Admits(read)) {
        // The first refusal names the record; its field keeps what it held.
        if (!refused_) ReportImpossible(path_, line_, field, number.c_str());
        if (!refused_) refusedField_ = i;
        refused_ = true;
        continue;
      }
      if (field.kind == TableField::kDouble)
        *static_cast<double*>(field.target) = value;
      else
        *static_cast<int32_t*>(field.target) = whole;
    }
    ++converted;
    if (line_ == recordLine_) onFirstLine_ = converted;
    converted_ = converted;
  }
  return stop(count);
}

void TableScanner::ReportIfShort() const {
  if (onFirstLine_ < converted_)
    ReportBadTable(path_, recordLine_,
                   "a record of %d fields, %d expected, on its line is taken: the rest is read "
                   "from the lines after it",
                   onFirstLine_, converted_);
}

bool TableFile::Open(const char* path) {
  path_ = path ? path : "";
  openError_ = 0;
  text_.clear();
  refusedLines_.clear();
  next_ = 0;
  lineNumber_ = 0;
  if (!path || !ReadWholeTable(path, "r", &text_)) {
    openError_ = path ? errno : ENOENT;
    text_.clear();
    return false;
  }
  EmptyLinesHoldingZeroBytes(path_, &text_);
  EmptyLinesTooLongForARow(path_, &text_, &refusedLines_);
  bool empty = true;
  for (char c : text_) empty = empty && IsBlank(c);
  if (empty && refusedLines_.empty()) ReportBadTable(path_.c_str(), 1, "the table is empty");
  return true;
}

void TableFile::SetText(const char* path, const std::string& text) {
  path_ = path;
  text_ = text;
  EmptyLinesHoldingZeroBytes(path_, &text_);
  EmptyLinesTooLongForARow(path_, &text_, &refusedLines_);
  next_ = 0;
  lineNumber_ = 0;
}

TableScanner TableFile::Tokens() const {
  return TableScanner(path_.c_str(), text_.data(), text_.data() + text_.size(), 1, &refusedLines_);
}

bool TableFile::NextLine(int bufferSize, TableLine* line) {
  if (next_ >= text_.size() || bufferSize < 2) return false;
  const std::size_t newline = text_.find('\n', next_);
  const std::size_t contentEnd = newline == std::string::npos ? text_.size() : newline;
  const std::size_t length = contentEnd - next_;
  const std::size_t capacity = static_cast<std::size_t>(bufferSize - 1);
  line->number = ++lineNumber_;
  if (length <= capacity) {
    line->text.assign(text_, next_, length);
    if (newline != std::string::npos && length < capacity) line->text += '\n';
  } else {
    line->text.assign(text_, next_, capacity);
    ReportBadTable(path_.c_str(), line->number, "a line of %zu characters is cut to the %zu the reader holds", length,
                   capacity);
  }
  next_ = newline == std::string::npos ? text_.size() : newline + 1;
  return true;
}

bool TableFile::NextPiece(int bufferSize, TableLine* line) {
  if (next_ >= text_.size() || bufferSize < 2) return false;
  const std::size_t newline = text_.find('\n', next_);
  const std::size_t lineEnd = newline == std::string::npos ? text_.size() : newline + 1;
  const std::size_t capacity = static_cast<std::size_t>(bufferSize - 1);
  const bool lineStart = next_ == 0 || text_[next_ - 1] == '\n';
  if (lineStart) ++lineNumber_;
  line->number = lineNumber_;
  // Only its line end left over is no piece worth a report: it reads as an empty line.
  const std::size_t content = (newline == std::string::npos ? text_.size() : newline) - next_;
  if (lineStart && content > capacity)
    ReportBadTable(path_.c_str(), line->number, "a line of %zu characters is read in pieces of %zu", content,
                   capacity);
  const std::size_t length = std::min(lineEnd - next_, capacity);
  line->text.assign(text_, next_, length);
  next_ += length;
  return true;
}

TableScanner TableFile::LineScanner(const TableLine& line) const {
  return TableScanner(path_.c_str(), line.text.data(), line.text.data() + line.text.size(), line.number);
}

int FindTokenRecord(TableScanner* scanner, const TableField* fields, int count, const char* key) {
  const char* recordKey = static_cast<const char*>(fields[0].target);
  return FindTokenRecordWhere(scanner, fields, count, count, [&] { return key && std::strcmp(recordKey, key) == 0; });
}

bool ScanWholeLine(const TableFile& table, const TableLine& line, const TableField* fields, int count) {
  TableScanner scanner = table.LineScanner(line);
  const int n = scanner.Scan(fields, count);
  if (n == count) return true;
  if (n != -1 && !scanner.Refused()) ReportSkippedLine(table, line, n, count);
  return false;
}

void ReportSkippedLine(const TableFile& table, const TableLine& line, int converted, int expected) {
  ReportBadTable(table.Path(), line.number, "a line of %d fields, %d expected, is skipped", converted, expected);
}

void TableFile::ReportNotOpened() const {
  ReportBadTable(path_.c_str(), 0, "the table cannot be opened (%s)", std::strerror(openError_ ? openError_ : ENOENT));
}

bool ReadTableNumber(const char* path, int line, const char* text, const TableField& field, double* value) {
  const char* end = text ? text + std::strlen(text) : text;
  // A whole-number field keeps its conversion ("%i" or "%d"); any other reads as "%lf".
  const bool whole = field.kind == TableField::kInt || field.kind == TableField::kDecimal;
  double read = 0.0;
  int32_t readWhole = 0;
  TableField into = field;
  if (!whole) into.kind = TableField::kDouble;
  into.target = whole ? static_cast<void*>(&readWhole) : static_cast<void*>(&read);
  TableScanner scanner(path, text, end, line);
  if (scanner.Scan(&into, 1) == 1 && !scanner.SkipToken()) {
    *value = whole ? readWhole : read;
    return true;
  }
  if (!scanner.Refused())
    ReportBadTable(path, line, "the %s \"%s\" is not a number; the record is not used", field.name ? field.name : "field",
                   text ? text : "");
  return false;
}
