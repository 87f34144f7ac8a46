// Table key comparison; see profile_keys.h.
#include "applications/qelm-ron/common/profile_keys.h"

bool MatchProfileKey(const tools::DString& key, const tools::DString& text) {
  if (key.ends_with("?")) {
    // Only the last '?' is dropped: "Z20?" compares three characters, so "Z20016" matches and "Z2"
    // does not. An earlier '?' is an ordinary character.
    const int n = key.length() - 1;
    return text.left(n).compare_nocase(key.left(n).c_str()) == 0;
  }
  return text.compare_nocase(key.c_str()) == 0;
}

bool MatchesWildcardText(tools::DString text, tools::DString pattern) {
  if (pattern.ends_with("?")) {
    // Inner marks change too: "Z?0?" becomes "Z*0*".
    pattern.replace('?', '*');
    return text.matches(pattern.c_str(), 1);
  }
  if (pattern.find('!') < 0) return text.compare_nocase(pattern.c_str()) == 0;
  pattern.replace('!', '*');
  return text.matches(pattern.c_str(), 0);
}
