// Table keys against profile names: the '?' ending and letter case.
#include "applications/qelm-ron/common/profile_keys.h"

#include <gtest/gtest.h>

namespace {

// The cases fix the edges of the ending: "Z20?" also takes "Z20" itself, a lone "?" takes even an
// empty text, and an empty key takes only an empty text. In "Z?0?" the inner '?' must appear
// literally in the text.
TEST(ProfileKeys, MatchProfileKey) {
  const struct {
    const char* key;
    const char* text;
    bool match;
  } cases[] = {
      {"Z20?", "Z200", true},   {"Z20?", "z205", true},  {"Z20?", "Z20", true},     {"Z20?", "Z2", false},
      {"Z20?", "Z21", false},   {"z20?", "Z20016", true}, {"Z200", "z200", true},   {"Z200", "Z2000", false},
      {"Z200", "Z20", false},   {"?", "anything", true},  {"?", "", true},          {"", "", true},
      {"", "Z", false},         {"Z?0?", "Z?0X", true},   {"Z?0?", "ZX0X", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchProfileKey(c.key, c.text), c.match) << c.key << " / " << c.text;
}

// Here an inner '?' is a wildcard as well, so "Z?0?" takes "Z20016". Case counts only on the '!'
// path: "z20016" passes "Z2?" but fails "Z!16".
TEST(ProfileKeys, MatchesWildcardText) {
  const struct {
    const char* text;
    const char* pattern;
    bool match;
  } cases[] = {
      {"Z20016", "Z2?", true},      {"z20016", "Z2?", true},     {"Z20016", "Z?0?", true},
      {"Z20016", "z20016", true},   {"Z20016", "Z2001", false},  {"Z20016", "Z!16", true},
      {"Z20016", "Z!17", false},    {"z20016", "Z!16", false},   {"Z20016", "!", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesWildcardText(c.text, c.pattern), c.match) << c.text << " / " << c.pattern;
}

}  // namespace
