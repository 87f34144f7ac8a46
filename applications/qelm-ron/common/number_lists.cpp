// Number lists and digit texts; see number_lists.h.
#include "applications/qelm-ron/common/number_lists.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

#include "libJointSub/qz_hostvar.h"

namespace {

// Turns typed text into whole numbers and tidies integer arrays and texts in place. Both list
// parsers copy the text into a fixed local buffer, which bounds its length and lets a null text
// read as empty, then go word by word and skip what they can't use instead of stopping. The index
// list is rebuilt from scratch on each call, while the number list adds to what the caller's list
// already holds.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The next blank-separated word of *rest: its start and length; false at the end.
bool NextWord(const char** rest, const char** word, std::size_t* length) {
  const char* p = *rest;
  while (*p && IsSpace(*p)) ++p;
  if (!*p) return false;
  const char* end = p;
  while (*end && !IsSpace(*end)) ++end;
  *word = p;
  *length = static_cast<std::size_t>(end - p);
  *rest = end;
  return true;
}

// "%d" of a word of at most 9 characters (copied into its slot).
bool WordValue(const char* word, std::size_t length, int* value) {
  char slot[kIndexWordSize];
  // At most nine characters pass, so the largest value is 999999999 and the conversion can't
  // overflow an int.
  if (length >= sizeof slot) return false;
  std::memcpy(slot, word, length);
  slot[length] = '\0';
  // A leading number is enough: "3b" gives 3, while "a" converts nothing and is refused.
  return std::sscanf(slot, "%d", value) == 1;
}

}  // namespace

int ParseIndexList(const char* text, int n, int* list) {
  if (!list) return 1;
  char buffer[kIndexListTextSize] = {};
  qz_copy_text(buffer, text ? text : "", sizeof buffer);
  int count = 0;
  const char* rest = buffer;
  const char* word = nullptr;
  std::size_t length = 0;
  while (count < kIndexListSize && NextWord(&rest, &word, &length)) {
    int value = 0;
    if (!WordValue(word, length, &value) || value >= n || value < 0) continue;
    bool repeated = false;
    // Numbers start at list[1], so the search covers 1 to count. "3 1 3 7" with n = 5 ends as {2,
    // 3, 1}: the second 3 is a repeat and 7 is out of range.
    for (int i = 1; i <= count && !repeated; ++i) repeated = list[i] == value;
    if (!repeated) list[++count] = value;
  }
  list[0] = count;
  return 1;
}

int ParseIndexListCr(const char* text, int n, int* list) { return ParseIndexList(text, n, list); }

bool ParseNumberList(const char* text, qz_dynamic_list_s* list) {
  char buffer[kNumberListTextSize] = {};
  qz_copy_text(buffer, text ? text : "", sizeof buffer);
  bool answer = true;
  char* rest = buffer;
  while (*rest) {
    while (*rest && IsSpace(*rest)) ++rest;
    if (!*rest) break;
    char* word = rest;
    while (*rest && !IsSpace(*rest)) ++rest;
    if (*rest) *rest++ = '\0';
    int value = 0;
    if (std::sscanf(word, "%d", &value) == 1 && value >= 0 && !qz_dynamic_list_contains(value, list))
      answer = qz_dynamic_list_add(value, list) != 0;
  }
  return answer;
}

int RemoveZeroEntries(int* array, int count) {
  if (!array) return 0;
  int i = 0;
  while (i < count) {
    if (array[i] != 0) {
      ++i;
      continue;
    }
    // The tail slides down onto the zero, so i stays put to test the entry that has just arrived
    // there; otherwise one of two adjacent zeros would survive.
    std::memmove(array + i, array + i + 1, static_cast<std::size_t>(count - i - 1) * sizeof *array);
    --count;
  }
  return count;
}

int RemoveZeroEntriesCr(int* array, int count) { return RemoveZeroEntries(array, count); }

int ParseDigits(const char* text) {
  long long value = 0;
  for (const char* p = text ? text : ""; *p; ++p) {
    if (!std::isdigit(static_cast<unsigned char>(*p))) return -1;
    value = value * 10 + (*p - '0');
    // Checked after every digit, so value is at most INT_MAX before the next multiplication and
    // the long long can't overflow, however long the text.
    if (value > INT_MAX) return -1;
  }
  return static_cast<int>(value);
}

const char* SkipSpaces(const char* text) {
  while (text && *text == ' ') ++text;
  return text;
}

char* SkipSpaces(char* text) {
  while (text && *text == ' ') ++text;
  return text;
}

int UppercaseText(char* text) {
  if (!text) return 0;
  int length = 0;
  for (; text[length]; ++length) text[length] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[length])));
  return length;
}
