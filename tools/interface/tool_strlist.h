// Growable lists of heap texts (and of texts with an int key), their qsort
// comparators, and the tokenizers that cut a text in place.
#pragma once

// count first, then the items; an empty list is {0, nullptr}. Items are heap
// copies owned by the list.
struct tool_strlist {
    int count;
    char** items;
};

// keys and texts always hold count entries; texts are heap copies owned by the list.
struct tool_keylist {
    int count;
    int* keys;
    char** texts;
};

int tool_strlist_add(tool_strlist* list, const char* text);
int tool_strlist_free(tool_strlist* list);
int tool_strlist_contains(const tool_strlist* list, const char* text);
int tool_strlist_find(const tool_strlist* list, const char* text);
int tool_strlist_append(tool_strlist* to, const tool_strlist* from);
int tool_strlist_sort(tool_strlist* list);
int tool_strlist_sort_natural(tool_strlist* list);
int tool_strlist_drop_contained(tool_strlist* list, const char* text);
int tool_strlist_drop_contained_in_list(tool_strlist* dst, const tool_strlist* src);
int tool_strlist_split(const char* text, const char* separators, tool_strlist* list);
int tool_strlist_add_token(const char* token, tool_strlist* list);

int tool_keylist_add(tool_keylist* list, int key, const char* text);
// mode 1: key only, mode 2: text only, any other mode: both.
int tool_keylist_contains(const tool_keylist* list, int key, const char* text, int mode);
int tool_keylist_free(tool_keylist* list);
int tool_keylist_append(tool_keylist* to, const tool_keylist* from);

// qsort comparators; each receives pointers to two char* items.
int tool_qsort_compare_strings(const void* a, const void* b);
int tool_qsort_compare_natural(const void* a, const void* b);
int tool_qsort_compare_natural_nocase(const void* a, const void* b);

// The cursor holds this marker once the text is used up; it is never dereferenced.
char* tool_token_end_marker();

// One step that also yields empty tokens; null when the text is used up.
char* tool_strsep(char* text, const char* separators, char** cursor, char* found);
// The next non-empty token. Pass the text at the first call (with *cursor set to
// it) and the cursor value at later calls.
char* tool_strtok(char* text, const char* separators, char** cursor, char* found);

typedef int (*tool_token_fn)(const char* token, void* user);
// Calls fn for every non-empty token of a copy of text; 1 when done.
int tool_foreach_token(const char* text, const char* separators, tool_token_fn fn, void* user);
// Concatenation of the value of every non-empty token (a new dynamic C string);
// release, when given, is called with the address of each non-null value.
char* tool_map_tokens(const char* text, const char* separators,
                      char* (*value)(const char* token, int user), void (*release)(char**),
                      int user);
