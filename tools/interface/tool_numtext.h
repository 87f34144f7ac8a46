// Numbers to text and back, named characters, bit arrays, and the text checks
// behind the string class's is_integer / is_real. The text results live in
// static buffers that the next call of the same function overwrites.
#pragma once

// 0 for null, empty or unreadable text; "0x.." hexadecimal, "o.." octal, else
// decimal with leading white space and a sign (out-of-range values saturate).
int tool_atoi(const char* s);
// 0.0 for null, empty or unreadable text.
double tool_atof(const char* s);

const char* tool_itoa(int v);                              // 20-byte buffer
const char* tool_itoa_format(const char* format, int v);   // 200-byte buffer, "%d" for null
// "%.*f" with decimals, then trailing zeros removed down to min_decimals and a
// trailing point removed (200-byte buffer).
const char* tool_ftoa(int min_decimals, int decimals, double x);
// "%.3f" when format is null or holds no 'f' (200-byte buffer).
const char* tool_ftoa_format(const char* format, double x);

// Stores up to max numbers written with the characters of set; returns how many
// numbers the text holds.
int tool_parse_ints(const char* text, const char* set, int max, int* out);
// A character named by text: "phi", "PHI", "unicode:<n>", "\<n>", "none", or the
// first character of the name.
char tool_char_from_name(const char* name, char default_char);

// Bit i lives in byte i / 8, bit i % 8 (least significant first).
void tool_print_bits(const char* label, int count, const unsigned char* bits);
unsigned char* tool_reverse_bits(int count, unsigned char* bits);

// 1 for an optional sign followed by at least one digit and nothing else.
int tool_is_integer_text(const char* s);
// 1 for a decimal number with exactly one '.', an optional sign and an optional
// exponent after the mantissa.
int tool_is_real_text(const char* s);
