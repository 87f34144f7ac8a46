// Comparisons of the beginnings of texts: one that ignores letter case, and
// the exact prefix test the profile-name rules use.
#pragma once

// The first n characters of both texts, turned into upper case, compared as
// strncmp compares them: negative, 0 or positive. 0 when n is 0 or less; a
// null text compares as empty.
int CompareTextsNoCaseN(const char* a, const char* b, int n);

// True when text begins with prefix exactly (letter case counts); a null text
// begins with nothing but the empty prefix.
bool BeginsWith(const char* text, const char* prefix);
