// Text utilities of the tools namespace: locale-independent number text, a
// plain and a quote-aware splitter, key = value extraction, a compact text of a
// list of numbers, pattern lists, natural comparison and character trimming.
#pragma once

#include <cstdint>
#include <locale>
#include <string>
#include <vector>

#include "tools/interface/tool_string.h"

namespace tools {

// Number punctuation with '.' as decimal point and no thousands grouping.
class NumberToStringBehavior : public std::numpunct<char> {
 public:
  explicit NumberToStringBehavior(size_t refs = 0) : std::numpunct<char>(refs) {}

 protected:
  char do_decimal_point() const override { return '.'; }
  std::string do_grouping() const override { return std::string(); }
};

// Decimal text without grouping, whatever the global locale.
std::string NumberToString(int value);
std::string NumberToString(int64_t value);

// Pieces between separators; empty pieces only with keep_empty.
std::vector<std::string> Split(const std::string& text, char separator, bool keep_empty);
// Pieces split at separator, double quotes protecting separators; appended to
// list. Gives the number appended.
int SplitQuoted(const std::string& text, std::vector<std::string>& list, char separator);
// The text with every run of c reduced to one c; empty for null.
std::string CollapseRepeats(const char* text, char c);
// The value after key, '=' and blanks: quoted, or up to a character of
// end_chars. True when a non-empty value was found.
bool ExtractValue(const DString& text, const char* key, DString& value, const char* end_chars);
// Runs of values within tolerance of the run's first as "n*v", others as "v",
// separated by blanks, trailing zeros removed. Gives the out text's length.
int FormatValueList(int count, const double* values, DString& out, double tolerance);
int AppendValueRun(DString& out, int run_length, double value);
// 1 when a blank-separated (quote-aware) pattern of the list matches the text.
int MatchesAnyPattern(const char* text, const DString& patterns, const int* ignore_case);
int CompareNatural(const DString& a, const DString& b);
int SwapStrings(DString* a, DString* b);
// result = source without leading / trailing / both ch (through wide text).
DString& TrimLeft(DString& result, const DString& source, int ch);
DString& TrimRight(DString& result, const DString& source, int ch);
DString& Trim(DString& result, const DString& source, int ch);

}  // namespace tools
