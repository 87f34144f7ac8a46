// Comparing the beginnings of two texts in upper case.
#include "applications/qelm-ron/common/text_comparison.h"

#include <gtest/gtest.h>

namespace {

// Checks the sign of the upper-cased comparison against a table of cases, and the exact prefix
// test with single calls. Sign reduces each result to -1, 0 or 1, because strncmp promises only a
// sign and not a particular value.
int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

TEST(TextComparison, BeginningsInUpperCase) {
  const struct {
    const char* a;
    const char* b;
    int n;
    int sign;
  } cases[] = {
      {"abc", "ABD", 2, 0},
      {"abc", "ABD", 3, -1},
      {"ABD", "abc", 3, 1},
      {"abc", "ABD", 0, 0},
      {"abc", "ABD", -4, 0},
      {"ab", "AB", 5, 0},
      {"ab", "AB_", 3, -1},
      // '_' lies after the upper-case letters (and before the lower-case ones).
      {"a_", "AB", 2, 1},
      {nullptr, "", 4, 0},
      {"x", nullptr, 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sign(CompareTextsNoCaseN(c.a, c.b, c.n)), c.sign)
        << (c.a ? c.a : "null") << " " << (c.b ? c.b : "null") << " " << c.n;
  }
}

TEST(BeginsWith, LetterCaseCountsAndANullTextBeginsWithNothing) {
  EXPECT_TRUE(BeginsWith("QELM-RON-WL10", "QELM-RON-WL"));
  EXPECT_FALSE(BeginsWith("qelm-ron-wl10", "QELM-RON-WL"));
  // The text is shorter than the prefix, so its terminating zero is compared with the 'E' and the
  // two differ.
  EXPECT_FALSE(BeginsWith("NON", "NONE"));
  EXPECT_TRUE(BeginsWith("NONE-X", "NONE"));
  EXPECT_TRUE(BeginsWith("", ""));
  EXPECT_FALSE(BeginsWith(nullptr, "N"));
}

}  // namespace
