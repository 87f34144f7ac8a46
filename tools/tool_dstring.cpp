// Dynamic C strings, null-safe comparisons, character edits, bounded copies and
// escaping.
#include "tools/interface/tool_dstring.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/interface/tool_memory.h"

namespace {

const char* const kFile = "tool_dstring";

// True when p points into the text [block, block + len] (terminator included).
bool points_into(const char* p, const char* block, size_t len) {
    // Addresses are compared as integers because ordering pointers into different blocks is
    // unspecified in C++. The upper bound includes the terminator, so a pointer to a holder's
    // empty tail also counts as inside.
    auto pv = reinterpret_cast<std::uintptr_t>(p);
    auto bv = reinterpret_cast<std::uintptr_t>(block);
    return block && pv >= bv && pv <= bv + len;
}

int sign_of(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Length of from limited to n characters (n < 0: no limit); never reads past n.
size_t bounded_length(const char* from, int n) {
    // strnlen stops at n even when no terminator was seen, so a caller may pass an unterminated
    // array together with its size.
    return n < 0 ? std::strlen(from) : strnlen(from, static_cast<size_t>(n));
}

// Makes the holder hold exactly the len characters at from (which may lie inside
// the holder's block). Returns false when no block could be had; the holder is
// then null.
bool assign_chars(char** to, const char* from, size_t len) {
    char* old = *to;
    // This test must run before any resize: tool_realloc may move or shrink the block and leave
    // from pointing at freed memory.
    if (old && points_into(from, old, std::strlen(old))) {
        // Source inside the block: move it to the front before resizing.
        std::memmove(old, from, len);
        // With "longer text" in the holder and from at offset 7, len is 4: "text" moves to the
        // front, the terminator goes to index 4 and the block is cut to 5 bytes.
        old[len] = 0;
        void* p = tool_realloc(old, static_cast<int>(len + 1), kFile, __LINE__);
        // A failed realloc leaves the old block allocated, so it has to be freed before the holder
        // is cleared, or it would leak.
        if (!p) {
            tool_free(old, kFile, __LINE__);
            *to = nullptr;
            return false;
        }
        *to = static_cast<char*>(p);
        return true;
    }
    void* p = tool_realloc(old, static_cast<int>(len + 1), kFile, __LINE__);
    if (!p) {
        tool_free(old, kFile, __LINE__);
        *to = nullptr;
        return false;
    }
    *to = static_cast<char*>(p);
    std::memcpy(*to, from, len);
    (*to)[len] = 0;
    return true;
}

// Appends len characters at from (which may lie inside the holder's block).
bool append_chars(char** to, const char* from, size_t len) {
    char* old = *to;
    size_t have = old ? std::strlen(old) : 0;
    bool inside = old && points_into(from, old, have);
    // The offset is kept because the realloc below can move the block and make from stale.
    // Appending the tail "b" of "ab" to itself gives offset 1 and len 1; the block grows to 4
    // bytes, 'b' is read again from block + 1 and the result is "abb".
    size_t offset = inside ? static_cast<size_t>(from - old) : 0;
    // The wrappers take an int size, so the sum including the terminator must fit one. A failed
    // append also gives up the old text: the holder ends null, not unchanged.
    if (have + len + 1 > static_cast<size_t>(INT_MAX)) {
        tool_free(old, kFile, __LINE__);
        *to = nullptr;
        return false;
    }
    void* p = tool_realloc(old, static_cast<int>(have + len + 1), kFile, __LINE__);
    if (!p) {
        tool_free(old, kFile, __LINE__);
        *to = nullptr;
        return false;
    }
    char* block = static_cast<char*>(p);
    if (!old) block[0] = 0;
    const char* src = inside ? block + offset : from;
    // The first appended character overwrites the old terminator at index have, so the new one is
    // written after the copy.
    std::memmove(block + have, src, len);
    block[have + len] = 0;
    *to = block;
    return true;
}

}  // namespace

// --- holder functions -------------------------------------------------------

char* tool_strdup(const char* s) {
    if (!s) return nullptr;
    size_t len = std::strlen(s);
    // The length is checked before the cast so that len + 1 fits an int; an overlong text takes
    // the same path as a failed allocation. The caller owns the new block.
    char* p = len < static_cast<size_t>(INT_MAX)
                  ? static_cast<char*>(tool_calloc(static_cast<int>(len + 1), kFile, __LINE__))
                  : nullptr;
    if (!p) {
        std::fprintf(stderr, "Error: tool_strdup: Memory allocation failed!\n");
        return nullptr;
    }
    std::memcpy(p, s, len + 1);
    return p;
}

// A null from frees the holder's text, and a from equal to *to changes nothing. Otherwise the
// block may move, so callers must go on with the returned pointer or *to and drop older pointers
// into the text.
char* tool_strcpy(char** to, const char* from) {
    if (!to) return nullptr;
    if (!from) {
        tool_strfree(to);
        return nullptr;
    }
    if (from == *to) return *to;
    assign_chars(to, from, std::strlen(from));
    return *to;
}

// An empty from still reaches append_chars, so a null holder ends up with an allocated "", while a
// null from leaves it null.
char* tool_strcat(char** to, const char* from) {
    if (!to) return nullptr;
    if (!from) return *to;
    // Only the exact start of the block is refused; a pointer further into the holder's own text
    // is accepted and handled by append_chars.
    if (from == *to) {
        std::fprintf(stderr, "Error: tool_strcat: *to == from!\n");
        return *to;
    }
    if (!append_chars(to, from, std::strlen(from)))
        std::fprintf(stderr, "Error: tool_strcat: Memory allocation failed!\n");
    return *to;
}

// A negative n copies the whole text, and an n beyond its end stops at the terminator: "abc" with
// 10 gives "abc". Unlike std::strncpy, a successful copy is terminated and not padded.
char* tool_strncpy(char** to, const char* from, int n) {
    if (!to) return nullptr;
    if (!from) {
        tool_strfree(to);
        return nullptr;
    }
    if (from == *to) {
        std::fprintf(stderr, "Error: tool_strncpy: *to == from!\n");
        return *to;
    }
    if (!assign_chars(to, from, bounded_length(from, n)))
        std::fprintf(stderr, "Error: tool_strncpy: Memory allocation failed!\n");
    return *to;
}

// n limits the characters taken from the source, not the final length: "abc" plus "defg" with n =
// 2 gives "abcde".
char* tool_strncat(char** to, const char* from, int n) {
    if (!to) return nullptr;
    if (!from) return *to;
    if (from == *to) {
        std::fprintf(stderr, "Error: tool_strncat: *to == from!\n");
        return *to;
    }
    if (!append_chars(to, from, bounded_length(from, n)))
        std::fprintf(stderr, "Error: tool_strncat: Memory allocation failed!\n");
    return *to;
}

// Returns 0 only for a null holder address. Freeing clears the holder, so a second call finds
// null, frees nothing and still returns 1.
int tool_strfree(char** s) {
    if (!s) return 0;
    if (*s) {
        (*s)[0] = 0;
        tool_free(*s, kFile, __LINE__);
        *s = nullptr;
    }
    return 1;
}

char* tool_sprintf(char** to, const char* format, ...) {
    va_list args;
    va_start(args, format);
    char* result = tool_vsprintf(to, format, args);
    va_end(args);
    return result;
}

char* tool_vsprintf(char** to, const char* format, va_list args) {
    // One work buffer for the process; it only grows.
    static char* buffer = nullptr;
    // Records the real capacity of buffer, so it may change only after a resize has succeeded.
    static int size = 100000;
    if (!to) return nullptr;
    if (!format) return tool_strcpy(to, nullptr);
    if (!buffer) buffer = static_cast<char*>(tool_calloc(size, kFile, __LINE__));
    if (!buffer) {
        std::fprintf(stderr, "Error: tool_sprintf() - Memory allocation failed\n");
        return tool_strcpy(to, nullptr);
    }
    for (;;) {
        buffer[0] = 0;
        // vsnprintf consumes the list it is given, and a buffer that is too small means another
        // pass, so each pass works on a fresh copy of args.
        va_list copy;
        va_copy(copy, args);
        int needed = std::vsnprintf(buffer, static_cast<size_t>(size), format, copy);
        va_end(copy);
        if (needed < 0) {
            // An encoding error never fits however large the buffer grows.
            buffer[0] = 0;
            break;
        }
        // needed leaves out the terminator, hence the strict comparison. A result of 250002
        // characters fails at 100000 and at 200000 and fits at 400000.
        if (needed < size) break;
        if (size > INT_MAX / 2) {
            std::fprintf(stderr, "Error: tool_sprintf() - Memory allocation failed\n");
            return tool_strcpy(to, nullptr);
        }
        // If this fails, the old buffer and its size stay valid for the next call; only the
        // caller's holder is cleared.
        void* bigger = tool_realloc(buffer, size * 2, kFile, __LINE__);
        if (!bigger) {
            std::fprintf(stderr, "Error: tool_sprintf() - Memory allocation failed\n");
            return tool_strcpy(to, nullptr);
        }
        buffer = static_cast<char*>(bigger);
        size *= 2;
    }
    buffer[size - 1] = 0;
    // The holder is first touched here, after formatting is complete, so an argument may point at
    // the holder's own text.
    return tool_strcpy(to, buffer);
}

char* tool_strreplace(char** s, const char* pattern, const char* replacement) {
    if (!s || !*s) return s ? *s : nullptr;
    // An empty pattern would match without moving rest forward and loop forever. A null
    // replacement compares as different, so it passes on and the matches are deleted.
    if (!pattern || !*pattern || tool_strcmp(pattern, replacement) == 0) return *s;
    // Build the result apart from the holder: pattern or replacement may lie in it.
    char* out = nullptr;
    size_t plen = std::strlen(pattern);
    const char* rest = *s;
    // The search continues behind each match in the old text, so matches do not overlap and
    // inserted text is not searched again: "aaaa" with "aa" replaced by "a" gives "aa".
    for (const char* hit; (hit = std::strstr(rest, pattern)) != nullptr; rest = hit + plen) {
        // The count is 0 when a match starts right at rest, but the call still creates a block for
        // out, so deleting everything leaves "" rather than null.
        tool_strncat(&out, rest, static_cast<int>(hit - rest));
        if (replacement) tool_strcat(&out, replacement);
    }
    tool_strcat(&out, rest);
    tool_strfree(s);
    *s = out;
    return *s;
}

char* tool_collapse_double_backslashes(char** holder) {
    if (!holder || !*holder) return nullptr;
    char* s = *holder;
    if (!s[0]) return s;
    // The first character is kept, so a leading pair (a network path) survives.
    char* w = s + 1;
    for (const char* r = s + 1; *r; ++r) {
        *w++ = *r;
        // One backslash of the pair has been written, and this skips the other; a run of four
        // behind the first character therefore becomes two.
        if (r[0] == '\\' && r[1] == '\\') ++r;
    }
    *w = 0;
    return s;
}

int tool_change_tabulators_to_spaces(const char* string, char** tabbed_string) {
    if (!string || !tabbed_string) return 0;
    if (string == *tabbed_string) {
        std::fprintf(stderr,
                     "Error: tool_change_tabulators_to_spaces: string == *tabbed_string!\n");
        return 0;
    }
    size_t len = std::strlen(string);
    // Each character can grow to 8 columns at most, so this bound keeps 8 * len + 8 within an int.
    if (len > (static_cast<size_t>(INT_MAX) - 8) / 8) return 0;
    char* out = static_cast<char*>(tool_calloc(static_cast<int>(8 * len + 8), kFile, __LINE__));
    if (!out) return 0;
    size_t col = 0;
    for (const char* r = string; *r; ++r) {
        if (*r == '\t') {
            // The loop body runs at least once, so a tab already on a tab stop still yields 8
            // spaces. In "abc\tx" col goes from 3 to 8 and x lands at index 8.
            do out[col++] = ' ';
            while (col % 8 != 0);
        } else {
            out[col++] = *r;
        }
    }
    out[col] = 0;
    void* shrunk = tool_realloc(out, static_cast<int>(col + 1), kFile, __LINE__);
    if (shrunk) out = static_cast<char*>(shrunk);
    // The old text is released only after the result is complete, so the earlier failure returns
    // leave the holder as it was.
    tool_strfree(tabbed_string);
    *tabbed_string = out;
    return 1;
}

// --- new blocks -------------------------------------------------------------

void* tool_memdup(const void* p, int n) {
    if (!p || n <= 0) return nullptr;
    void* q = tool_calloc(n, kFile, __LINE__);
    if (!q) {
        std::fprintf(stderr, "Error: tool_memdup: Memory allocation failed!\n");
        return nullptr;
    }
    std::memcpy(q, p, static_cast<size_t>(n));
    return q;
}

char* tool_escape(const char* text) {
    if (!text || !*text) return nullptr;
    size_t len = std::strlen(text);
    // The longest escape is a backslash plus three digits, so four bytes per character is the
    // worst case.
    if (len > (static_cast<size_t>(INT_MAX) - 1) / 4) return nullptr;
    char* out = static_cast<char*>(tool_calloc(static_cast<int>(4 * len + 1), kFile, __LINE__));
    if (!out) return nullptr;
    char* w = out;
    for (const unsigned char* r = reinterpret_cast<const unsigned char*>(text); *r; ++r) {
        unsigned char c = *r;
        // Digits are escaped like punctuation, which keeps decoding unambiguous: a space followed
        // by "1" becomes \032\049, so tool_unescape cannot take the 1 as a further digit of the
        // first code.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            *w++ = static_cast<char>(c);
        } else if (c == '\\') {
            *w++ = '\\';
            *w++ = '\\';
        } else if (c == '\n') {
            *w++ = '\\';
            *w++ = 'n';
        } else if (c == '\r') {
            *w++ = '\\';
            *w++ = 'r';
        } else {
            *w++ = '\\';
            *w++ = static_cast<char>('0' + c / 100);
            *w++ = static_cast<char>('0' + c / 10 % 10);
            *w++ = static_cast<char>('0' + c % 10);
        }
    }
    *w = 0;
    return out;
}

char* tool_unescape(const char* text) {
    if (!text) return nullptr;
    if (!std::strchr(text, '\\')) return tool_strdup(text);
    char* out = static_cast<char*>(
        tool_calloc(static_cast<int>(std::strlen(text) + 1), kFile, __LINE__));
    if (!out) return nullptr;
    char* w = out;
    const char* r = text;
    while (*r) {
        if (*r != '\\') {
            *w++ = *r++;
            continue;
        }
        if (r[1] == '\\') {
            *w++ = '\\';
            r += 2;
        } else if (r[1] == 'n') {
            *w++ = '\n';
            r += 2;
        } else if (r[1] == 'r') {
            *w++ = '\r';
            r += 2;
        } else {
            // Read as atoi reads it (saturating instead of overflowing).
            long v = r[1] ? std::strtol(r + 1, nullptr, 10) : 0;
            // "\065BC" gives 65, which is 'A', and the digits are skipped. A value of 0 means no
            // usable code: for "\q", "\0" or a trailing backslash the backslash is copied as it
            // stands, and later passes copy what follows.
            if (v != 0) {
                *w++ = static_cast<char>(static_cast<unsigned long>(v) & 0xFFu);
                ++r;
                while (*r >= '0' && *r <= '9') ++r;
            } else {
                *w++ = *r++;
            }
        }
    }
    *w = 0;
    return out;
}

char* tool_double_backslashes(const char* text) {
    if (!text) return nullptr;
    size_t len = std::strlen(text);
    size_t count = 0;
    for (const char* r = text; *r; ++r)
        if (*r == '\\') ++count;
    if (len + count + 1 > static_cast<size_t>(INT_MAX)) return nullptr;
    char* out = static_cast<char*>(tool_calloc(static_cast<int>(len + count + 1), kFile, __LINE__));
    if (!out) return nullptr;
    char* w = out;
    for (const char* r = text; *r; ++r) {
        *w++ = *r;
        if (*r == '\\') *w++ = '\\';
    }
    // No terminator is written in the loop; tool_calloc zeroed the block and the last byte was
    // left untouched.
    return out;
}

// --- comparisons and searches ---------------------------------------------

int tool_strcmp(const char* a, const char* b) {
    // Null sorts before any text, even "", and equals only null. The other comparisons below rank
    // nulls the same way before looking at a length.
    if (!a) return b ? -1 : 0;
    if (!b) return 1;
    return sign_of(std::strcmp(a, b));  // strcmp compares as unsigned char
}

namespace {
// std::tolower is defined only for EOF and unsigned char values, so a negative char has to be cast
// first.
int fold(char c) { return std::tolower(static_cast<unsigned char>(c)); }

int nocase_compare(const char* a, const char* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        int ca = fold(a[i]);
        int cb = fold(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
        // Both strings end here. If only one had ended, its 0 would already have differed above,
        // so the loop does not run past the shorter string.
        if (!ca) return 0;
    }
    return 0;
}
}  // namespace

int tool_stricmp(const char* a, const char* b) {
    if (!a) return b ? -1 : 0;
    if (!b) return 1;
    return nocase_compare(a, b, static_cast<size_t>(-1));
}

int tool_strncmp(const char* a, const char* b, int n) {
    if (!a) return b ? -1 : 0;
    if (!b) return 1;
    // A negative n compares only as many characters as a has, so it tests whether b starts with a:
    // "ab" against "abY" gives 0.
    size_t len = n < 0 ? std::strlen(a) : static_cast<size_t>(n);
    return sign_of(std::strncmp(a, b, len));
}

int tool_strnicmp(const char* a, const char* b, int n) {
    if (!a) return b ? -1 : 0;
    if (!b) return 1;
    size_t len = n < 0 ? std::strlen(a) : static_cast<size_t>(n);
    return nocase_compare(a, b, len);
}

int tool_memcmp(const void* a, const void* b, int n) {
    if (!a) return b ? -1 : 0;
    if (!b) return 1;
    if (n <= 0) return 0;
    return sign_of(std::memcmp(a, b, static_cast<size_t>(n)));
}

int tool_strlen(const char* s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

char* tool_strchr(const char* s, int c) { return s ? const_cast<char*>(std::strchr(s, c)) : nullptr; }

char* tool_strrchr(const char* s, int c) {
    return s ? const_cast<char*>(std::strrchr(s, c)) : nullptr;
}

char* tool_strstr(const char* s, const char* pattern) {
    return s && pattern ? const_cast<char*>(std::strstr(s, pattern)) : nullptr;
}

void* tool_memmove(void* dst, const void* src, int n) {
    if (!dst || !src) return nullptr;
    if (n > 0) std::memmove(dst, src, static_cast<size_t>(n));
    return dst;
}

void* tool_memcpy(void* dst, const void* src, int n) {
    if (!dst || !src) return nullptr;
    if (n > 0) std::memmove(dst, src, static_cast<size_t>(n));  // overlap-safe
    return dst;
}

void tool_memswap(void* a, void* b, int n) {
    // One work block serves all calls; only small blocks are kept between calls.
    static void* block = nullptr;
    static int block_size = 0;
    if (n <= 0) return;
    if (!block) {
        block = tool_calloc(n, kFile, __LINE__);
        block_size = block ? n : 0;
    } else if (block_size != n) {
        void* p = tool_realloc(block, n, kFile, __LINE__);
        // The old block and block_size still belong together after a failed resize; the call
        // returns without swapping anything.
        if (!p) return;
        block = p;
        block_size = n;
    }
    if (block && a && b) {
        std::memcpy(block, a, static_cast<size_t>(n));
        std::memmove(a, b, static_cast<size_t>(n));
        std::memcpy(b, block, static_cast<size_t>(n));
    }
    if (block && block_size > 1024) {
        tool_free(block, kFile, __LINE__);
        block = nullptr;
        block_size = 0;
    }
}

// --- in-place edits -------------------------------------------------------

char* tool_strrev(char* s) {
    if (!s) return nullptr;
    size_t len = std::strlen(s);
    // j stands one past the character to swap, so an empty string needs no len - 1, which would
    // wrap around in size_t.
    for (size_t i = 0, j = len; i + 1 < j; ++i, --j) {
        char t = s[i];
        s[i] = s[j - 1];
        s[j - 1] = t;
    }
    return s;
}

char* tool_strupr(char* s) {
    if (!s) return nullptr;
    for (char* p = s; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    return s;
}

char* tool_strlwr(char* s) {
    if (!s) return nullptr;
    for (char* p = s; *p; ++p) *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    return s;
}

char* tool_strrot13(char* s) {
    if (!s) return nullptr;
    for (char* p = s; *p; ++p) {
        // 'z' is 25 steps from 'a'; 25 + 13 = 38, and 38 % 26 = 12 gives 'm'. Applying the shift
        // twice restores the text.
        if (*p >= 'a' && *p <= 'z')
            *p = static_cast<char>('a' + (*p - 'a' + 13) % 26);
        else if (*p >= 'A' && *p <= 'Z')
            *p = static_cast<char>('A' + (*p - 'A' + 13) % 26);
    }
    return s;
}

char* tool_strreplace_char(char* s, char from, char to) {
    if (!s) return nullptr;
    if (from == to) return s;
    for (char* p = s; *p; ++p)
        if (*p == from) *p = to;
    return s;
}

char* tool_slash_to_backslash(char* s) { return tool_strreplace_char(s, '/', '\\'); }

char* tool_backslash_to_slash(char* s) { return tool_strreplace_char(s, '\\', '/'); }

char* tool_strremove_char(char* s, char c) {
    if (!s) return nullptr;
    char* w = s;
    for (const char* r = s; *r; ++r)
        if (*r != c) *w++ = *r;
    *w = 0;
    return s;
}

char* tool_strcut_left(char* s, int n) {
    if (!s) return nullptr;
    size_t len = std::strlen(s);
    // Cutting more than the length leaves the text unchanged, whereas tool_strcut_right empties
    // it. With n equal to the length only the terminator moves, giving "".
    if (n <= 0 || static_cast<size_t>(n) > len) return s;
    std::memmove(s, s + n, len - static_cast<size_t>(n) + 1);
    return s;
}

char* tool_strcut_right(char* s, int n) {
    if (!s) return nullptr;
    if (n <= 0) return s;
    size_t len = std::strlen(s);
    s[static_cast<size_t>(n) >= len ? 0 : len - static_cast<size_t>(n)] = 0;
    return s;
}

char* tool_strip_leading(char* s, char c) {
    if (!s) return nullptr;
    // Without this return a c of 0 would match the terminator, and the loop below would run past
    // the end of the text.
    if (!c) return s;
    size_t k = 0;
    while (s[k] == c) ++k;
    if (k) std::memmove(s, s + k, std::strlen(s + k) + 1);
    return s;
}

char* tool_strip_trailing(char* s, char c) {
    if (!s) return nullptr;
    if (!c) return s;
    size_t len = std::strlen(s);
    while (len > 0 && s[len - 1] == c) s[--len] = 0;
    return s;
}

char* tool_squeeze_char(char* s, char c) {
    if (!s) return nullptr;
    if (!s[0] || !s[1]) return s;
    char prev = s[0];
    char* w = s + 1;
    for (const char* r = s + 1; *r; ++r) {
        char cur = *r;
        // For "aabbaa", c = 'a' drops the second character of each "aa" but keeps "bb", giving
        // "abba"; c = 0 squeezes every run, giving "aba".
        bool drop = cur == prev && (c == 0 || cur == c);
        prev = cur;
        if (!drop) *w++ = cur;
    }
    *w = 0;
    return s;
}

char tool_char_at(const char* s, int pos) {
    if (!s) return 0;
    int len = static_cast<int>(std::strlen(s));
    // Negative positions count from the end: for "abc", -1 becomes 2, while -4 becomes -1 and is
    // answered with 0.
    if (pos < 0) pos += len;
    return pos >= 0 && pos < len ? s[pos] : 0;
}

int tool_set_char_at(char* s, int pos, char c) {
    if (!s) return 0;
    int len = static_cast<int>(std::strlen(s));
    if (pos < 0) pos += len;
    if (pos < 0 || pos >= len) return 0;
    s[pos] = c;
    return 1;
}

// --- bounded copies -----------------------------------------------------------

int tool_strlcpy(char* dst, const char* src, int size) {
    if (!dst || size <= 0) return 0;
    // strncpy fills the unused rest of the field with zeros, so size must not exceed the real size
    // of dst. It writes no terminator when src fills the field, hence the next line.
    std::strncpy(dst, src ? src : "", static_cast<size_t>(size));
    dst[size - 1] = 0;
    return 1;
}

int tool_strlcat(char* dst, const char* src, int size) {
    if (!dst || size <= 0) return 0;
    size_t cap = static_cast<size_t>(size);
    size_t have = strnlen(dst, cap);
    // No terminator was found inside the field, so the last character is given up for one and
    // nothing is appended.
    if (have >= cap) {
        dst[cap - 1] = 0;
        return 1;
    }
    if (src) {
        // One byte stays reserved for the terminator: "ab" in a field of 6 leaves room for 3, so
        // adding "cdefgh" gives "abcde".
        size_t add = strnlen(src, cap - 1 - have);
        std::memcpy(dst + have, src, add);
        have += add;
    }
    dst[have] = 0;
    return 1;
}

// A plain range test accepts any int, while std::isdigit requires EOF or an unsigned char value.
int tool_is_digit(int c) { return c >= '0' && c <= '9' ? 1 : 0; }
