// Wildcard matching, brace and quote scanning, character sets, the expansion of
// delimited names in a template, and the natural comparison that orders runs of
// digits by value.
#pragma once

// 1 when text matches pattern: '*' or '%' any run, '$' or '?' one character,
// "[abc]" one of the listed characters. A null text gives 0, a null pattern 1.
int tool_strmatch(const char* pattern, const char* text, int ignore_case);

int tool_brace_direction(char c);  // 1 opening, -1 closing, 0 other
char tool_matching_brace(char c);  // partner brace, 0 for others
char* tool_find_closing_brace(char open, char close, const char* s);
int tool_find_brace_pair(const char* text, char** open_pos, char** close_pos);
// First character of set outside every brace group and double-quoted part.
char* tool_find_unenclosed_char(const char* text, const char* set);
int tool_strcount_char(char c, const char* s);
int tool_char_in_set(char c, const char* set);
char* tool_strpbrk(char* s, const char* set);
char* tool_strrpbrk(char* s, const char* set);

// Value of a name (a new dynamic C string, or null to keep the name as written)
// and its release function.
typedef char* (*tool_name_value_fn)(const char* name, int user);
typedef void (*tool_release_fn)(char** value);

// New dynamic C string with every name enclosed in open and close replaced by its
// value; null for a null text or value function.
char* tool_expand_delimited(const char* text, const char* open, const char* close,
                            tool_name_value_fn value, tool_release_fn release, int user);
char* tool_expand_percent(const char* text, tool_name_value_fn value, tool_release_fn release);

int tool_strcmp_natural(const char* a, const char* b);
int tool_compare_digit_runs(const char* a, const char* b);
int tool_stricmp_natural(const char* a, const char* b);
