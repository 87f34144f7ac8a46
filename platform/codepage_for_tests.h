// Whole-text conversions over the code-page calls, for the code-page tests of every system. Header only.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"

namespace codepage_for_tests {

// Converts whole strings by asking the code-page call for the length, then filling a string of
// exactly that size and expecting the same count back. A length of 0, from empty text or a refused
// conversion, gives an empty string without failing the test.
inline std::u16string to_wide(unsigned cp, const std::string& s) {
  int n = plat_multibyte_to_wide(cp, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::u16string w(static_cast<size_t>(n), u'\0');
  if (n) {
    EXPECT_EQ(plat_multibyte_to_wide(cp, 0, s.data(), static_cast<int>(s.size()), &w[0], n), n);
  }
  return w;
}

inline std::string to_narrow(unsigned cp, const std::u16string& w, bool* used_default = nullptr) {
  int n = plat_wide_to_multibyte(cp, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  // With a length of 0, *used_default keeps the caller's value.
  if (n) {
    EXPECT_EQ(plat_wide_to_multibyte(cp, 0, w.data(), static_cast<int>(w.size()), &s[0], n, nullptr,
                                     used_default),
              n);
  }
  return s;
}

}  // namespace codepage_for_tests
