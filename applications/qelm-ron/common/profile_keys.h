// Keys of the data tables compared with profile names: a key that ends in
// '?' stands for any ending, and letter case is ignored.
#pragma once

#include "tools/interface/tool_string.h"

// A key ending in '?' matches a text whose first (key length - 1) characters
// equal the key's, ignoring case (a shorter text is compared whole); any
// other key matches the same text ignoring case.
bool MatchProfileKey(const tools::DString& key, const tools::DString& text);

// A pattern ending in '?' has every '?' made '*' and is matched as a
// wildcard pattern ignoring case; a pattern without '!' must equal the text
// ignoring case; otherwise every '!' becomes '*' and the pattern is matched
// as a wildcard pattern, minding case.
bool MatchesWildcardText(tools::DString text, tools::DString pattern);
