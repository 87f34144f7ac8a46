// Readers that take values out of texts: words and spacing lists, numbers in
// free text, and attribute texts of up to four 80-character lines holding
// items NAME=value separated by ", " (names in capitals; a later matching
// item overrides an earlier one).
#pragma once

enum : int {
  QZ_TEXT_FIELD = 80,       // one line or item: 79 characters and a zero
  QZ_SPLIT_MAX_ITEMS = 20,  // items kept by qz_split_text
  QZ_ATTR_TEXT_LINES = 4,   // lines read by the text and double readers
  QZ_ATTR_INT_LINES = 5,    // lines read by the int reader
  QZ_ATTR_NAME_MAX = 18,    // characters of a name given to the readers
};

// Lower-case letters become capitals, in place.
void qz_upper_case(char* text);
// The non-blank characters of an 80-character field move to the front in
// their order; the rest of the field becomes blanks (the last byte stays the
// field's terminating zero).
void qz_squeeze_blanks(char* field);
// Splits text (at most 79 characters) at each occurrence of separator into
// items of at most 79 characters; *count = number of items (at most 20). 1,
// 0 for a null text, separator, count or items.
int qz_split_text(const char* text, const char* separator, int* count, char items[][QZ_TEXT_FIELD]);
// When *more is set: skips blanks and copies the next word (the characters
// up to the next blank, a tab included; at most 79) into word (80 bytes);
// *more becomes 0 when the word ends at a line end or the end of the text;
// *cursor moves past the word. Returns *more.
int qz_next_word(const char** cursor, char* word, int* more);
// Words n*v add n copies of v (n above 0); any other word adds its value
// unless it is 0. Stores from index 0, at most capacity; returns how many.
int qz_parse_spacing_list(const char* text, double* values, int capacity);

// Numbers in free text (at most 79 characters): digits stay, "." only right
// after a digit, "-" only where it does not follow a digit; the rest are
// blanks. The index-th (1 to 8) number, 0 when there is none.
double qz_number_in_text(int index, const char* text);
double qz_number_in_text_2(int index, const char* text);
int qz_integer_in_text(int index, const char* text);
// values[0] = how many numbers (as a double), values[1..8] the numbers
// (0 where none was read); 1 (0 for null arguments).
int qz_numbers_in_text(const char* text, double* values);
int qz_numbers_in_text_2(const char* text, double* values);

// Attribute-text readers over lines of 80 characters. Each answers 1 when
// the name gave a value; a value that does not read rings the host's bell.
int qz_read_text_value(char* destination, const char* name, const char* text);  // destination 80 bytes
int qz_read_double_value(double* destination, const char* name, const char* text);
int qz_read_int_value(int* destination, const char* name, const char* text);
// list[1..count]: NAME sets all, else unset ones take the default; then
// NAME1 .. NAMEcount set single elements.
int qz_read_double_list(int count, const char* text, const char* name, double default_value, double* list);
// list[1..count] of 80-character texts; NAME (unless "xx") sets all, then
// NAME1 .. NAMEcount.
int qz_read_text_list(int count, const char* text, const char* name, char list[][QZ_TEXT_FIELD]);
// A bolt group's settings: lw and lb hold 101 elements (1 to 100), rw and rb
// 3 (1 to 2), m 80 characters.
int qz_read_screw_group_text(const char* text, char* m, int* nw, double* lw, double* lwa, double* rw, double* rwf,
                             int* lwtyp, int* nb, double* lb, double* lba, double* rb, double* rbf, int* lbtyp,
                             int* too_many);
