// String lists, keyed lists, their comparators, and the tokenizers.
#include "tools/interface/tool_strlist.h"

#include <cstdlib>
#include <cstring>

#include "tools/interface/tool_dstring.h"
#include "tools/interface/tool_memory.h"
#include "tools/interface/tool_pattern.h"

namespace {

// Implements growable lists of owned strings, lists that pair an integer key with a string, and
// tokenizers that cut text in place. A list is a count plus bare arrays that start out null.
// Capacity is not stored but worked out from the count, so items go in through the add functions.
// Sorting hands the arrays to qsort with the comparators here, and splitting feeds tokens from a
// private copy of the text into the add path. The tokenizers share a caller-held cursor, which
// ends up at a marker address once the text is used up.
const char* const kStrlistFile = "tool_strlist";

// Room needed before an item is added at position count, or 0 when the array
// already has room: 10 at first, count + 11 whenever count + 1 is a multiple of
// 10 or the array is present while the list is empty.
int needed_room(int count, bool present) {
    // A missing array gets 10 slots. The next growth comes at count 9 with room for 20, then at
    // count 19 with room for 30, so one slot is still spare each time.
    if (!present) return 10;
    if ((count + 1) % 10 == 0 || count == 0) return count + 11;
    return 0;
}

// On failure the caller's pointer is left as it was, so the list can still be freed through it.
template <class T>
bool grow(T** array, int room) {
    void* p = tool_realloc(*array, room * static_cast<int>(sizeof(T)), kStrlistFile, __LINE__);
    if (!p) return false;
    *array = static_cast<T*>(p);
    return true;
}

}  // namespace

// --- string lists -------------------------------------------------------------

int tool_strlist_add(tool_strlist* list, const char* text) {
    if (!list || !text) return 0;
    int room = needed_room(list->count, list->items != nullptr);
    if (room && !grow(&list->items, room)) {
        // The list cannot hold the item: it is emptied.
        tool_strlist_free(list);
        return 0;
    }
    // A failed copy leaves the list and its earlier items in place, unlike a failed growth.
    char* copy = tool_strdup(text);
    if (!copy) return 0;
    list->items[list->count++] = copy;
    return 1;
}

// Leaves the list in its starting state, null array and zero count, so it can be filled again.
int tool_strlist_free(tool_strlist* list) {
    if (!list) return 0;
    for (int i = 0; list->items && i < list->count; ++i) tool_strfree(&list->items[i]);
    tool_free(list->items, kStrlistFile, __LINE__);
    list->items = nullptr;
    list->count = 0;
    return 1;
}

int tool_strlist_contains(const tool_strlist* list, const char* text) {
    if (!list || !text || !list->items) return 0;
    for (int i = 0; i < list->count; ++i)
        if (list->items[i] && std::strcmp(list->items[i], text) == 0) return 1;
    return 0;
}

// Returns the lowest matching index, so among duplicates the first wins. Null items are handed to
// tool_strcmp here, whereas tool_strlist_contains skips them.
int tool_strlist_find(const tool_strlist* list, const char* text) {
    if (!list || !text || !list->items) return -1;
    for (int i = 0; i < list->count; ++i)
        if (tool_strcmp(list->items[i], text) == 0) return i;
    return -1;
}

// Stops at the first item that cannot be added, and a null item counts as one. Items copied before
// that stay in the target unless a failed growth emptied it.
int tool_strlist_append(tool_strlist* to, const tool_strlist* from) {
    if (!to || !from) return 0;
    for (int i = 0; from->items && i < from->count; ++i)
        if (!tool_strlist_add(to, from->items[i])) return 0;
    return 1;
}

int tool_strlist_sort(tool_strlist* list) {
    if (!list) return 0;
    // Lists of fewer than two items, or without an array, count as sorted and never reach qsort.
    if (list->count >= 2 && list->items)
        std::qsort(list->items, static_cast<size_t>(list->count), sizeof(char*),
                   tool_qsort_compare_strings);
    return 1;
}

int tool_strlist_sort_natural(tool_strlist* list) {
    if (!list) return 0;
    if (list->count >= 2 && list->items)
        std::qsort(list->items, static_cast<size_t>(list->count), sizeof(char*),
                   tool_qsort_compare_natural);
    return 1;
}

// Removes the items that occur somewhere inside text, not the items that contain text. Survivors
// are copied to a second list that replaces the first only at the end, so a failure leaves the
// caller's list unchanged.
int tool_strlist_drop_contained(tool_strlist* list, const char* text) {
    if (!list) return 0;
    if (!text) return 1;
    tool_strlist kept = {0, nullptr};
    for (int i = 0; list->items && i < list->count; ++i) {
        const char* item = list->items[i];
        // An empty item is found in any text by strstr, so it is dropped too.
        if (item && std::strstr(text, item)) continue;
        if (!tool_strlist_add(&kept, item)) {
            tool_strlist_free(&kept);
            return 0;
        }
    }
    tool_strlist_free(list);
    *list = kept;
    return 1;
}

int tool_strlist_drop_contained_in_list(tool_strlist* dst, const tool_strlist* src) {
    if (!dst) return 0;
    // All removals run on a copy, so dst keeps its old content if one fails. It also lets src and
    // dst be the same list, because dst is freed only after the last read of src.
    tool_strlist copy = {0, nullptr};
    if (!tool_strlist_append(&copy, dst)) {
        tool_strlist_free(&copy);
        return 0;
    }
    for (int i = 0; src && src->items && i < src->count; ++i) {
        if (!tool_strlist_drop_contained(&copy, src->items[i])) {
            tool_strlist_free(&copy);
            return 0;
        }
    }
    tool_strlist_free(dst);
    *dst = copy;
    return 1;
}

// Same as tool_strlist_add with the arguments in the order of a token callback.
int tool_strlist_add_token(const char* token, tool_strlist* list) {
    return tool_strlist_add(list, token);
}

int tool_strlist_split(const char* text, const char* separators, tool_strlist* list) {
    if (!list) return 0;
    // The old content goes first, so a null text returns 0 and leaves the list empty.
    tool_strlist_free(list);
    return tool_foreach_token(
        text, separators,
        [](const char* token, void* user) {
            return tool_strlist_add_token(token, static_cast<tool_strlist*>(user));
        },
        list);
}

// --- keyed lists -------------------------------------------------------------

int tool_keylist_add(tool_keylist* list, int key, const char* text) {
    if (!list || !text) return 0;
    bool present = list->keys != nullptr && list->texts != nullptr;
    int room = needed_room(list->count, present);
    // Each array pointer is updated as soon as its own growth succeeds. If the second one fails,
    // the first already holds its new address and tool_keylist_free can release both.
    if (room && !(grow(&list->keys, room) && grow(&list->texts, room))) {
        tool_keylist_free(list);
        return 0;
    }
    char* copy = tool_strdup(text);
    if (!copy) return 0;
    list->keys[list->count] = key;
    list->texts[list->count] = copy;
    ++list->count;
    return 1;
}

int tool_keylist_contains(const tool_keylist* list, int key, const char* text, int mode) {
    if (!list || !text || !list->keys || !list->texts) return 0;
    for (int i = 0; i < list->count; ++i) {
        bool key_ok = list->keys[i] == key;
        bool text_ok = list->texts[i] && std::strcmp(list->texts[i], text) == 0;
        // Mode 1 compares keys only, mode 2 texts only, and any other mode needs both in the same
        // entry. The text must be non-null even in mode 1.
        if (mode == 1 ? key_ok : mode == 2 ? text_ok : key_ok && text_ok) return 1;
    }
    return 0;
}

int tool_keylist_free(tool_keylist* list) {
    if (!list) return 0;
    for (int i = 0; list->texts && i < list->count; ++i) tool_strfree(&list->texts[i]);
    tool_free(list->keys, kStrlistFile, __LINE__);
    tool_free(list->texts, kStrlistFile, __LINE__);
    list->keys = nullptr;
    list->texts = nullptr;
    list->count = 0;
    return 1;
}

int tool_keylist_append(tool_keylist* to, const tool_keylist* from) {
    if (!to || !from) return 0;
    for (int i = 0; from->keys && from->texts && i < from->count; ++i)
        if (!tool_keylist_add(to, from->keys[i], from->texts[i])) return 0;
    return 1;
}

// --- comparators -------------------------------------------------------------

int tool_qsort_compare_strings(const void* a, const void* b) {
    // qsort passes the addresses of array elements, so each argument is a pointer to a char
    // pointer and needs one dereference.
    return tool_strcmp(*static_cast<char* const*>(a), *static_cast<char* const*>(b));
}

int tool_qsort_compare_natural(const void* a, const void* b) {
    return tool_strcmp_natural(*static_cast<char* const*>(a), *static_cast<char* const*>(b));
}

int tool_qsort_compare_natural_nocase(const void* a, const void* b) {
    return tool_stricmp_natural(*static_cast<char* const*>(a), *static_cast<char* const*>(b));
}

// --- tokens -----------------------------------------------------------------

char* tool_token_end_marker() { return static_cast<char*>(tool_int_to_pointer(0xdeadbeef)); }

// Ends the token by writing a zero over its separator and moves the cursor past it. Adjacent
// separators yield empty tokens: "a,," gives "a", "" and "". The text must be writable, and the
// cursor must be set before the first call because it is read at once.
char* tool_strsep(char* text, const char* separators, char** cursor, char* found) {
    char* end = tool_token_end_marker();
    if (!text || !separators || !cursor || *cursor == end || text == end) return nullptr;
    char* p = text;
    while (*p && !std::strchr(separators, *p)) ++p;
    // Saved before the separator is overwritten; zero means the token ran to the end of the text.
    if (found) *found = *p;
    if (!*p) {
        *cursor = end;
    } else {
        *p = 0;
        *cursor = p + 1;
    }
    return text;
}

// Repeats tool_strsep until a token is not empty. For ",," it passes over three empty tokens, then
// meets the end marker and returns null.
char* tool_strtok(char* text, const char* separators, char** cursor, char* found) {
    if (!text || !separators || !cursor) return nullptr;
    for (char* start = text;; start = *cursor) {
        char* token = tool_strsep(start, separators, cursor, found);
        if (!token || *token) return token;
    }
}

int tool_foreach_token(const char* text, const char* separators, tool_token_fn fn, void* user) {
    if (!text || !fn) return 0;
    char* copy = tool_strdup(text);
    if (!copy) return 0;
    // The cursor needs a valid start value, since tool_strsep compares it with the end marker
    // before writing it.
    char* cursor = copy;
    for (char* t = tool_strtok(copy, separators, &cursor, nullptr); t;
         t = tool_strtok(cursor, separators, &cursor, nullptr))
        fn(t, user);
    tool_strfree(&copy);
    return 1;
}

char* tool_map_tokens(const char* text, const char* separators,
                      char* (*value)(const char* token, int user), void (*release)(char**),
                      int user) {
    if (!text || !value) return nullptr;
    char* copy = tool_strdup(text);
    if (!copy) return nullptr;
    char* out = nullptr;
    char* cursor = copy;
    for (char* t = tool_strtok(copy, separators, &cursor, nullptr); t;
         t = tool_strtok(cursor, separators, &cursor, nullptr)) {
        // A null value adds nothing to the result. When no token gives a value, out is still null
        // and that is what the caller gets.
        char* v = value(t, user);
        if (v) {
            tool_strcat(&out, v);
            // Without a release function the value's string is left alone, which suits values that
            // the callback does not hand over.
            if (release) release(&v);
        }
    }
    tool_strfree(&copy);
    return out;
}
