// Text comparisons of beginnings; see text_comparison.h.
#include "applications/qelm-ron/common/text_comparison.h"

#include <cctype>
#include <cstring>
#include <string>

int CompareTextsNoCaseN(const char* a, const char* b, int n) {
  if (n <= 0) return 0;
  // Upper case, not lower: '_' and the other signs between 'Z' and 'a' sort
  // after the letters.
  const auto upper = [n](const char* text) {
    std::string copy(static_cast<std::size_t>(n), '\0');
    if (text) std::strncpy(&copy[0], text, static_cast<std::size_t>(n));
    for (char& c : copy) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return copy;
  };
  return std::strncmp(upper(a).c_str(), upper(b).c_str(), static_cast<std::size_t>(n));
}

bool BeginsWith(const char* text, const char* prefix) {
  if (!prefix || !*prefix) return true;
  return text && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}
