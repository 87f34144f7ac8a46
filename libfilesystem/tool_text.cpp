// Text utilities of the tools namespace; see tool_text.h.
#include "libfilesystem/tool_text.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "libfilesystem/tool_codepage.h"
#include "libfilesystem/tool_filesystem.h"
#include "tools/interface/tool_array_template.h"
#include "tools/interface/tool_pattern.h"

namespace tools {

namespace {

// Turns numbers into text, splits text into pieces, picks values out of it, and compares or trims
// it. The functions keep no state between calls and hand results back by return value or out
// parameter. Splitting and value extraction scan the characters here, while pattern matching,
// natural comparison and wide-text conversion are left to library helpers. Value lists are built
// run by run through one appending function, and the trims share one worker.
template <class T>
std::string number_text(T value) {
  std::ostringstream out;
  // The stream starts from the global locale, which may group digits, so its number punctuation is
  // replaced before the value is written. The locale owns the new facet, made with a reference
  // count of 0, and deletes it.
  out.imbue(std::locale(std::locale(), new NumberToStringBehavior()));
  out.unsetf(std::ios_base::floatfield);
  out.precision(6);
  out << value;
  return out.str();
}

}  // namespace

std::string NumberToString(int value) { return number_text(value); }
std::string NumberToString(int64_t value) { return number_text(value); }

std::vector<std::string> Split(const std::string& text, char separator, bool keep_empty) {
  std::vector<std::string> pieces;
  size_t start = 0;
  // The condition stands at the bottom so that empty text still gets one pass, which yields one
  // empty piece with keep_empty.
  do {
    size_t pos = text.find(separator, start);
    std::string piece = text.substr(start, pos == std::string::npos ? std::string::npos : pos - start);
    if (!piece.empty() || keep_empty) pieces.push_back(piece);
    if (pos == std::string::npos) break;
    start = pos + 1;
  } while (start < text.size());
  return pieces;
}

// Walks the text once with three states. A closing quote ends its piece at once, so a separator
// right after it ends a further, empty piece: a,"b,c",d gives a / b,c / an empty piece / d. A
// quote opens a quoted piece only at the start of a piece; later it is ordinary text.
int SplitQuoted(const std::string& text, std::vector<std::string>& list, char separator) {
  enum { kBetween, kUnquoted, kQuoted } state = kBetween;
  std::string piece;
  int count = 0;
  auto end_piece = [&] {
    // With a blank as separator empty pieces are dropped, so a run of blanks acts as one
    // separator.
    if (!(separator == ' ' && piece.empty())) {
      list.push_back(piece);
      ++count;
    }
    piece.clear();
    state = kBetween;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool last = i + 1 == text.size();
    switch (state) {
      case kBetween:
        if (c == '"') {
          state = kQuoted;
        } else if (c == separator) {
          end_piece();
        } else {
          piece += c;
          state = kUnquoted;
          if (last) end_piece();
        }
        break;
      case kUnquoted:
        if (c == separator) {
          end_piece();
        } else {
          piece += c;
          if (last) end_piece();
        }
        break;
      case kQuoted:
        if (c == '"') end_piece();
        else piece += c;
        break;
    }
  }
  // A quoted piece whose closing quote is missing is not added.
  return count;
}

std::string CollapseRepeats(const char* text, char c) {
  std::string out;
  if (!text) return out;
  // The check p > text comes before p[-1], which would otherwise read in front of the first
  // character.
  for (const char* p = text; *p; ++p)
    if (!(*p == c && p > text && p[-1] == c)) out += *p;
  return out;
}

// Uses the first place where key occurs, even inside a longer word. A key that is absent leaves
// value untouched; once it is found, value is overwritten even when the result is false.
bool ExtractValue(const DString& text, const char* key, DString& value, const char* end_chars) {
  if (!key) return false;
  int pos = text.find(key);
  if (pos < 0) return false;
  value.clear();
  const char* s = text.c_str();
  size_t len = strlen(s);
  size_t i = static_cast<size_t>(pos) + strlen(key);
  if (i >= len) return false;
  bool equals = false, quoted = false, in_value = false, ended = false;
  std::string v;
  for (; i < len && !ended; ++i) {
    char c = s[i];
    bool last = i + 1 == len;
    if (!in_value) {
      if (c == ' ') continue;
      if (c == '=') {
        equals = true;
        continue;
      }
      if (!equals) break;  // a quote or another character before '=' stops
      in_value = true;
      if (c == '"') {
        quoted = true;
        continue;
      }
    }
    if (quoted) {
      if (c == '"') ended = true;
      else v += c;
    } else if (end_chars && *end_chars && strchr(end_chars, c)) {
      ended = true;
    } else {
      v += c;
      // The end of the text also completes an unquoted value, whereas a quoted one needs its
      // closing quote.
      if (last) ended = true;
    }
  }
  value = v;
  return equals && ended && !v.empty();
}

int AppendValueRun(DString& out, int run_length, double value) {
  // The largest double takes 309 digits before the point with %f, so sign, decimals and run length
  // still fit.
  char text[400];
  if (run_length == 1) snprintf(text, sizeof text, "%f", value);
  else snprintf(text, sizeof text, "%d*%f", run_length, value);
  // %f writes six decimals, so for finite values the stripping stops at the point at the latest:
  // 12 becomes "12." and 100 keeps its own zeros as "100."
  size_t n = strlen(text);
  while (n > 0 && text[n - 1] == '0') --n;
  text[n] = 0;
  if (!out.is_empty()) out += DString(" ");
  out += DString(text);
  return 1;
}

int FormatValueList(int count, const double* values, DString& out, double tolerance) {
  out = "";
  if (!values) return 0;
  int i = 0;
  while (i < count) {
    // Each value is compared with the first of its run, not with its neighbour, so slow drift
    // cannot stretch a run: with tolerance 0.1 the values 1, 1.08, 1.16 give a run of two, then a
    // new one.
    double first = values[i];
    int run = 1;
    while (i + run < count && std::fabs(values[i + run] - first) <= tolerance) ++run;
    AppendValueRun(out, run, first);
    i += run;
  }
  return out.length();
}

int MatchesAnyPattern(const char* text, const DString& patterns, const int* ignore_case) {
  Array<DString> pieces;
  tool_split_to_array(patterns.c_str(), pieces, ' ');
  // A null ignore_case means case counts.
  int nocase = ignore_case ? *ignore_case : 0;
  for (int i = 0; i < pieces.GetSize(); ++i)
    if (tool_strmatch(pieces[i].c_str(), text, nocase)) return 1;
  return 0;
}

int CompareNatural(const DString& a, const DString& b) { return tool_strcmp_natural(a.ptr(), b.ptr()); }

int SwapStrings(DString* a, DString* b) {
  if (!a || !b) return 0;
  DString temp(*a);
  *a = *b;
  *b = temp;
  return 1;
}

namespace {

enum TrimSide { kLeft, kRight, kBoth };

// The source is copied and converted before result is written, so both may be the same object.
DString& trim(DString& result, const DString& source, int ch, TrimSide side) {
  DString copy(source);
  WideString wide;
  ToWide(copy, wide);
  char16_t c = static_cast<char16_t>(ch);
  if (side == kLeft) wide.TrimLeft(c);
  else if (side == kRight) wide.TrimRight(c);
  else wide.Trim(c);
  FromWide(wide, result);
  return result;
}

}  // namespace

DString& TrimLeft(DString& result, const DString& source, int ch) { return trim(result, source, ch, kLeft); }
DString& TrimRight(DString& result, const DString& source, int ch) { return trim(result, source, ch, kRight); }
DString& Trim(DString& result, const DString& source, int ch) { return trim(result, source, ch, kBoth); }

}  // namespace tools
