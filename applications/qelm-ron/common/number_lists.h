// Whole numbers typed by the user into joint and macro attributes (purlin
// positions, bay numbers): index and number lists, compacting, digit strings.
#pragma once

#include "libJointSub/qz_dynamic_list.h"

enum : int {
  kIndexListSize = 100,      // numbers of a counted index list
  kIndexListTextSize = 100,  // the text is read up to 99 characters
  kIndexWordSize = 10,       // a number has at most 9 characters
  kNumberListTextSize = 1000,
};

// The blank-separated numbers of text (read up to 99 characters) that lie in
// 0 .. n - 1, each once, in their order: list[0] the count, list[1..] the
// numbers (list holds 101 ints). A word that is not a number or is longer
// than 9 characters counts as out of range. Answers 1.
int ParseIndexList(const char* text, int n, int* list);
int ParseIndexListCr(const char* text, int n, int* list);

// Appends the numbers of text (its first 999 characters) that are not
// negative and not yet in the list. True unless the last append failed.
bool ParseNumberList(const char* text, qz_dynamic_list_s* list);

// Removes the zero entries of array[0 .. count - 1] in place, keeping the
// order of the others; the new count.
int RemoveZeroEntries(int* array, int count);
int RemoveZeroEntriesCr(int* array, int count);

// The decimal value of a text of digits only (empty: 0); -1 when a
// character is not a digit or the value does not fit an int.
int ParseDigits(const char* text);

// The first character that is not a blank (only the character 32 counts).
const char* SkipSpaces(const char* text);
char* SkipSpaces(char* text);

// Upper-cases the text in place (the C library's toupper); its length.
int UppercaseText(char* text);
