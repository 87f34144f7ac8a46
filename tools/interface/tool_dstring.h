// Dynamic C strings (a heap char* "holder", null meaning the empty text), null-safe
// comparisons, in-place character edits, bounded copies into fixed fields, and
// escaping. Holder functions take the holder's address, store the new pointer in
// it and return it. Misuse is reported on standard error.
#pragma once

#include <cstdarg>

// --- holder functions -------------------------------------------------------
char* tool_strdup(const char* s);
char* tool_strcpy(char** to, const char* from);
char* tool_strcat(char** to, const char* from);
char* tool_strncpy(char** to, const char* from, int n);
char* tool_strncat(char** to, const char* from, int n);
int tool_strfree(char** s);
char* tool_sprintf(char** to, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
char* tool_vsprintf(char** to, const char* format, va_list args);
char* tool_strreplace(char** s, const char* pattern, const char* replacement);
char* tool_collapse_double_backslashes(char** holder);
int tool_change_tabulators_to_spaces(const char* string, char** tabbed_string);

// --- functions returning a new block (the caller frees it with tool_strfree) --
void* tool_memdup(const void* p, int n);
char* tool_escape(const char* text);
char* tool_unescape(const char* text);
char* tool_double_backslashes(const char* text);

// --- null-safe comparisons and searches (null before every text) --------------
int tool_strcmp(const char* a, const char* b);
int tool_stricmp(const char* a, const char* b);
int tool_strncmp(const char* a, const char* b, int n);
int tool_strnicmp(const char* a, const char* b, int n);
int tool_memcmp(const void* a, const void* b, int n);
int tool_strlen(const char* s);
char* tool_strchr(const char* s, int c);
char* tool_strrchr(const char* s, int c);
char* tool_strstr(const char* s, const char* pattern);
void* tool_memmove(void* dst, const void* src, int n);
void* tool_memcpy(void* dst, const void* src, int n);
void tool_memswap(void* a, void* b, int n);

// --- in-place edits (each returns its text argument, null for null) -----------
char* tool_strrev(char* s);
char* tool_strupr(char* s);
char* tool_strlwr(char* s);
char* tool_strrot13(char* s);
char* tool_strreplace_char(char* s, char from, char to);
char* tool_slash_to_backslash(char* s);
char* tool_backslash_to_slash(char* s);
char* tool_strremove_char(char* s, char c);
char* tool_strcut_left(char* s, int n);
char* tool_strcut_right(char* s, int n);
char* tool_strip_leading(char* s, char c);
char* tool_strip_trailing(char* s, char c);
char* tool_squeeze_char(char* s, char c);
char tool_char_at(const char* s, int pos);
int tool_set_char_at(char* s, int pos, char c);

// --- bounded copies into fixed-size fields ------------------------------------
// Both always leave dst terminated within size bytes; 0 for a null dst or size <= 0.
int tool_strlcpy(char* dst, const char* src, int size);
int tool_strlcat(char* dst, const char* src, int size);
int tool_is_digit(int c);
