// Wildcards, braces, character sets, template expansion and natural comparison.
#include "tools/interface/tool_pattern.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tools/interface/tool_dstring.h"

namespace {

// The test for zero is needed because strchr also finds the terminator of its set. A ']' is not
// special by itself; it only ends a set that a '[' has opened.
bool is_special(char c) { return c && std::strchr("*%$?[", c) != nullptr; }

// The pattern as a row of elements, each matching one text character or a
// run, followed by the literal tail after its last special character.
struct Element {
    // kRun is a star or percent with more pattern behind it. kFinalRun ends the pattern and is the
    // only kind that accepts an empty rest, so it can only be the last element.
    enum Kind { kRun, kFinalRun, kOne, kSet, kChar } kind;
    char c;           // kChar
    // Points into the caller's pattern and is not zero-terminated, so it is valid only while the
    // pattern lives and must be used with set_len.
    const char* set;  // kSet: the characters between the brackets
    size_t set_len;
};

// Elements cover the pattern up to its last special character, and the rest is handed back through
// tail. "a*b.dat" becomes the character 'a', a run and the tail "b.dat".
std::vector<Element> split_pattern(const char* pattern, const char** tail) {
    long last_special = -1;
    for (long i = 0; pattern[i]; ++i)
        if (is_special(pattern[i])) last_special = i;
    std::vector<Element> elements;
    long p = 0;
    while (p <= last_special) {
        char c = pattern[p];
        if (c == '*' || c == '%') {
            // A star that ends the pattern matches any rest, even an empty one.
            elements.push_back({pattern[p + 1] ? Element::kRun : Element::kFinalRun, 0, nullptr, 0});
        } else if (c == '$' || c == '?') {
            elements.push_back({Element::kOne, 0, nullptr, 0});
        } else if (const char* close = c == '[' ? std::strchr(pattern + p + 1, ']') : nullptr) {
            // For "x[abc]y" the length is 5 - 1 - 1 = 3. "[]" gives length 0, a set that matches
            // no character.
            elements.push_back({Element::kSet, 0, pattern + p + 1, static_cast<size_t>(close - pattern - p - 1)});
            // Specials inside the brackets are plain set members. In "[*]b" the last special is
            // the star at 1, but p moves on to 3, which is why the tail starts at p and not right
            // after last_special.
            p = close - pattern;
        } else {
            elements.push_back({Element::kChar, c, nullptr, 0});  // also a '[' without a later ']'
        }
        ++p;
    }
    *tail = pattern + p;
    return elements;
}

// Matches by rows from the end of the pattern: row i tells for every text
// position t whether the elements from i on, and the tail, match the text
// from t. A run before more pattern is tried only where a text character
// remains, so it matches at t when the next row does at some k >= t with
// k < the text length. Time is elements x text length, memory two rows.
bool match_rows(const char* pattern, const char* text, bool nocase) {
    const char* tail = nullptr;
    std::vector<Element> elements = split_pattern(pattern, &tail);
    const size_t tlen = std::strlen(text);
    const size_t tail_len = std::strlen(tail);
    // next is the row of the element behind the current one, and row is filled from it. Both have
    // an extra cell at tlen for the empty rest of the text.
    std::vector<char> next(tlen + 1, 0), row(tlen + 1, 0);
    // The tail is compared with the whole rest of the text, so it can only match where the lengths agree.
    if (tail_len <= tlen) {
        const char* rest = text + (tlen - tail_len);
        // Text "x.dat" with tail ".dat" can only match from position 5 - 4 = 1.
        next[tlen - tail_len] = (nocase ? tool_stricmp(rest, tail) : tool_strcmp(rest, tail)) == 0;
    }
    // For "a*c" on "abbbc" the tail sets cell 4, the run spreads that to cells 0 to 4, and 'a' at
    // 0 finds cell 1 set, so cell 0 ends up true.
    for (size_t i = elements.size(); i-- > 0;) {
        const Element& e = elements[i];
        bool any = false;
        // This cell must be written for each element, because the swap leaves an older row's value
        // in it.
        row[tlen] = e.kind == Element::kFinalRun;
        if (e.kind == Element::kRun || e.kind == Element::kFinalRun) {
            bool found = e.kind == Element::kFinalRun;
            // Going from right to left, found gathers each next[k] with k >= t, so a run costs one
            // pass and not a search from each position.
            for (size_t t = tlen; t-- > 0;) {
                found = found || next[t];
                row[t] = found;
            }
            any = found || row[tlen];
        } else {
            // These kinds consume one character, so the empty rest is left out and t + 1 stays
            // inside the row. Sets compare exact case even with nocase. The casts are there
            // because toupper is undefined for negative char values.
            for (size_t t = 0; t < tlen; ++t) {
                char tc = text[t];
                bool here;
                if (e.kind == Element::kOne)
                    here = true;
                else if (e.kind == Element::kSet)
                    here = std::memchr(e.set, tc, e.set_len) != nullptr;
                else
                    here = nocase ? std::toupper(static_cast<unsigned char>(e.c)) ==
                                        std::toupper(static_cast<unsigned char>(tc))
                                  : e.c == tc;
                row[t] = here && next[t + 1];
                any = any || row[t];
            }
        }
        // The rows still to come draw only on this one, so once it is empty nothing can match. A
        // final run, which needs no support, was handled first.
        if (!any) return false;
        row.swap(next);
    }
    // Cell 0 stands for the whole pattern against the whole text. Without special characters it is
    // simply the tail comparison.
    return next[0] != 0;
}

// Comparing as unsigned puts bytes above 127 after ASCII whether or not char is signed.
int compare_unsigned(char a, char b) {
    unsigned char ua = static_cast<unsigned char>(a);
    unsigned char ub = static_cast<unsigned char>(b);
    return ua < ub ? -1 : (ua > ub ? 1 : 0);
}

}  // namespace

int tool_strmatch(const char* pattern, const char* text, int ignore_case) {
    // Tested before the pattern, so null text fails even with a null pattern, which otherwise
    // matches any text.
    if (!text) return 0;
    if (!pattern) return 1;
    return match_rows(pattern, text, ignore_case != 0) ? 1 : 0;
}

int tool_brace_direction(char c) {
    if (c == '(' || c == '[' || c == '{') return 1;
    if (c == ')' || c == ']' || c == '}') return -1;
    return 0;
}

char tool_matching_brace(char c) {
    switch (c) {
        case '(': return ')';
        case ')': return '(';
        case '[': return ']';
        case ']': return '[';
        case '{': return '}';
        case '}': return '{';
        default: return 0;
    }
}

// s must point at the opening brace, because depth is tested after each character and any other
// first character would leave it at 0 and be returned. In "(a(b)c)d" the depth goes 1, 2, 1, 0 and
// the result is index 6.
char* tool_find_closing_brace(char open, char close, const char* s) {
    if (!s) return nullptr;
    int depth = 0;
    for (const char* p = s; *p; ++p) {
        if (*p == open)
            ++depth;
        else if (*p == close)
            --depth;
        if (depth == 0) return const_cast<char*>(p);
    }
    return nullptr;
}

// The first opening brace decides which kind is paired. When its partner is missing, open_pos
// still points at it while close_pos is null.
int tool_find_brace_pair(const char* text, char** open_pos, char** close_pos) {
    if (!open_pos || !close_pos) return 0;
    *open_pos = text ? tool_strpbrk(const_cast<char*>(text), "([{") : nullptr;
    if (!*open_pos) {
        *close_pos = nullptr;
        return 0;
    }
    char open = **open_pos;
    *close_pos = tool_find_closing_brace(open, tool_matching_brace(open), *open_pos);
    if (!*close_pos) {
        std::printf("Syntax error (can not find matching brace): \n  '%s'\n", text);
        return 0;
    }
    return 1;
}

char* tool_find_unenclosed_char(const char* text, const char* set) {
    if (!text || !*text || !set || !*set) return nullptr;
    char prev = 0;
    const char* p = text;
    while (*p) {
        char c = *p;
        if (tool_brace_direction(c) == 1) {
            // Only this kind of brace is counted, and quotes inside the group have no meaning.
            char close = tool_matching_brace(c);
            int depth = 0;
            for (; *p; ++p) {
                if (*p == c)
                    ++depth;
                else if (*p == close)
                    --depth;
                if (depth == 0) break;
            }
            if (!*p) return nullptr;  // group still open at the end
            prev = *p++;
            continue;
        }
        if (c == '"' && prev != '\\') {
            // Starting prev as the opening quote lets a quote right behind it close an empty
            // quoted part.
            prev = c;
            ++p;
            while (*p && !(*p == '"' && prev != '\\')) prev = *p++;
            if (!*p) return nullptr;  // quoted part still open at the end
            prev = *p++;
            continue;
        }
        // Opening braces and unescaped quotes were consumed above, so listing them in set has no
        // effect, whereas a stray closing brace can be found.
        if (std::strchr(set, c)) return const_cast<char*>(p);
        prev = c;
        ++p;
    }
    return nullptr;
}

int tool_strcount_char(char c, const char* s) {
    if (!s) return 0;
    // The terminator counts as the one zero character.
    if (!c) return 1;
    int n = 0;
    for (; *s; ++s)
        if (*s == c) ++n;
    return n;
}

int tool_char_in_set(char c, const char* set) {
    // Tested before the zero character, so zero belongs to a filled set but not to an empty one.
    if (!set || !*set) return 0;
    if (!c) return 1;
    return std::strchr(set, c) ? 1 : 0;
}

char* tool_strpbrk(char* s, const char* set) {
    if (!s || !set) return nullptr;
    return std::strpbrk(s, set);
}

char* tool_strrpbrk(char* s, const char* set) {
    if (!s || !set) return nullptr;
    char* found = nullptr;
    for (char* p = s; *p; ++p)
        if (std::strchr(set, *p)) found = p;
    return found;
}

// Inserted values are not scanned again, so a value may contain the delimiters. A name for which
// value returns null is put back with its delimiters. The caller frees the result with
// tool_strfree.
char* tool_expand_delimited(const char* text, const char* open, const char* close,
                            tool_name_value_fn value, tool_release_fn release, int user) {
    if (!text || !value) return nullptr;
    char* out = nullptr;
    // Empty delimiters would never advance: the text is taken as it is.
    if (!open || !*open || !close || !*close) return tool_strcat(&out, text);
    // Each name is ended in place by a zero written over the closing delimiter, which must not
    // touch the caller's text.
    char* copy = tool_strdup(text);
    if (!copy) return nullptr;
    size_t olen = std::strlen(open);
    size_t clen = std::strlen(close);
    char* rest = copy;
    for (;;) {
        char* o = std::strstr(rest, open);
        // The search starts behind the opening delimiter; otherwise "%" used for both would find
        // itself.
        char* c = o ? std::strstr(o + olen, close) : nullptr;
        if (!c) {
            tool_strcat(&out, rest);
            break;
        }
        tool_strncat(&out, rest, static_cast<int>(o - rest));
        char* name = o + olen;
        char saved = *c;
        *c = 0;
        char* v = value(name, user);
        if (v) {
            tool_strcat(&out, v);
            // The value has been appended by now, so it can be released at once. Without a release
            // function it is left alone.
            if (release) release(&v);
        } else {
            tool_strcat(&out, open);
            tool_strcat(&out, name);
            tool_strcat(&out, close);
        }
        *c = saved;
        // The closing delimiter is used up even for an unknown name, so it cannot open the next
        // one: if A is unknown, "%A%HOME%" comes back unchanged.
        rest = c + clen;
    }
    tool_strfree(&copy);
    return out;
}

char* tool_expand_percent(const char* text, tool_name_value_fn value, tool_release_fn release) {
    return tool_expand_delimited(text, "%", "%", value, release, 0);
}

// The minus sign matters only for direct callers, since tool_strcmp_natural calls this at digits.
int tool_compare_digit_runs(const char* a, const char* b) {
    if (!a) return b ? -1 : 0;
    if (!b) return 1;
    auto read = [](const char* s, long long* value, int* digits) {
        bool negative = *s == '-';
        if (negative) ++s;
        *value = 0;
        *digits = 0;
        // Ten digits at most keep the value well within long long; reaching ten also marks the run
        // as long.
        while (*digits < 10 && tool_is_digit(*s)) {
            *value = *value * 10 + (*s++ - '0');
            ++*digits;
        }
        if (negative) *value = -*value;
    };
    long long va, vb;
    int da, db;
    read(a, &va, &da);
    read(b, &vb, &db);
    // Values decide between short runs, so "007" equals "7". A long run beats a short one, and two
    // long ones are compared as text to the end of both strings.
    if (da < 10 && db < 10) return va < vb ? -1 : (va > vb ? 1 : 0);
    if (da < 10) return -1;
    if (db < 10) return 1;
    return tool_strcmp(a, b);
}

int tool_strcmp_natural(const char* a, const char* b) {
    if (!a) return b ? -1 : 0;
    if (!b) return 1;
    if (std::strcmp(a, b) == 0) return 0;
    // After equal runs the pointers move by one character, not past the run, so the remaining
    // digits are compared again. "01" and "1" are equal at first, then "1" is left against nothing
    // and the first string is greater.
    for (; *a && *b; ++a, ++b) {
        int r = tool_is_digit(*a) && tool_is_digit(*b) ? tool_compare_digit_runs(a, b)
                                             : compare_unsigned(*a, *b);
        if (r) return r;
    }
    return *a ? 1 : (*b ? -1 : 0);
}

// Compares lower-case copies, which are freed here, so the arguments stay unchanged.
int tool_stricmp_natural(const char* a, const char* b) {
    char* la = tool_strlwr(tool_strdup(a));
    char* lb = tool_strlwr(tool_strdup(b));
    int r = tool_strcmp_natural(la, lb);
    tool_strfree(&la);
    tool_strfree(&lb);
    return r;
}
