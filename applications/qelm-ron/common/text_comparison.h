// A comparison of the beginnings of two texts that ignores letter case.
#pragma once

// The first n characters of both texts, turned into upper case, compared as
// strncmp compares them: negative, 0 or positive. 0 when n is 0 or less; a
// null text compares as empty.
int CompareTextsNoCaseN(const char* a, const char* b, int n);
