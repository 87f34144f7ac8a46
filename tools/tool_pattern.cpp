// Wildcards, braces, character sets, template expansion and natural comparison.
#include "tools/interface/tool_pattern.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tools/interface/tool_dstring.h"

namespace {

bool is_special(char c) { return c && std::strchr("*%$?[", c) != nullptr; }

// Backtracking matcher. Results of a star tried at a text position are
// remembered, so patterns with many stars cannot take exponential time.
class Matcher {
public:
    Matcher(const char* pattern, const char* text, bool ignore_case)
        : pattern_(pattern), text_(text), nocase_(ignore_case) {
        plen_ = std::strlen(pattern);
        tlen_ = std::strlen(text);
        last_special_ = -1;
        star_of_.assign(plen_, -1);
        int stars = 0;
        for (size_t i = 0; i < plen_; ++i) {
            if (is_special(pattern[i])) last_special_ = static_cast<long>(i);
            if (pattern[i] == '*' || pattern[i] == '%') star_of_[i] = stars++;
        }
        stars_ = static_cast<size_t>(stars);
    }

    bool match(size_t p, size_t t) {
        for (;;) {
            const char* rest = pattern_ + p;
            if ((rest[0] == '*' || rest[0] == '%') && rest[1] == 0) return true;
            if (static_cast<long>(p) > last_special_) {
                return nocase_ ? tool_stricmp(text_ + t, rest) == 0
                               : tool_strcmp(text_ + t, rest) == 0;
            }
            char pc = rest[0];
            char tc = text_[t];
            if (pc == 0) return tc == 0;
            if (pc == '$' || pc == '?') {
                if (!tc) return false;
                ++p, ++t;
                continue;
            }
            if (pc == '*' || pc == '%') return star(p, t);
            if (pc == '[') {
                const char* close = std::strchr(rest + 1, ']');
                if (close) {
                    if (!tc || !std::memchr(rest + 1, tc, static_cast<size_t>(close - rest - 1)))
                        return false;
                    p = static_cast<size_t>(close - pattern_) + 1;
                    ++t;
                    continue;
                }
            }
            if (!tc) return false;
            bool same = nocase_ ? std::toupper(static_cast<unsigned char>(pc)) ==
                                      std::toupper(static_cast<unsigned char>(tc))
                                : pc == tc;
            if (!same) return false;
            ++p, ++t;
        }
    }

private:
    static constexpr signed char kUnknown = -1;
    static constexpr size_t kMaxCells = size_t{1} << 22;

    // The rest after a star is tried at every position that still has a character.
    // star(p, t) is true when the rest matches at some k >= t, so one scan also
    // settles every position it passes.
    bool star(size_t p, size_t t) {
        // The table is made at the first star reached, and only while it stays small.
        size_t size = stars_ * (tlen_ + 1);
        if (memo_.empty() && size <= kMaxCells) memo_.assign(size, kUnknown);
        signed char* cells = nullptr;
        if (!memo_.empty()) {
            cells = &memo_[static_cast<size_t>(star_of_[p]) * (tlen_ + 1)];
            if (cells[t] != kUnknown) return cells[t] != 0;
        }
        bool result = false;
        size_t k = t;
        for (; k < tlen_; ++k) {
            if (cells && k > t && cells[k] != kUnknown) {
                result = cells[k] != 0;
                break;
            }
            if (match(p + 1, k)) {
                result = true;
                break;
            }
        }
        if (cells)
            for (size_t j = t; j <= k && j <= tlen_; ++j) cells[j] = result ? 1 : 0;
        return result;
    }

    const char* pattern_;
    const char* text_;
    bool nocase_;
    size_t plen_ = 0;
    size_t tlen_ = 0;
    size_t stars_ = 0;
    long last_special_;
    std::vector<int> star_of_;
    std::vector<signed char> memo_;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int compare_unsigned(char a, char b) {
    unsigned char ua = static_cast<unsigned char>(a);
    unsigned char ub = static_cast<unsigned char>(b);
    return ua < ub ? -1 : (ua > ub ? 1 : 0);
}

}  // namespace

int tool_strmatch(const char* pattern, const char* text, int ignore_case) {
    if (!text) return 0;
    if (!pattern) return 1;
    Matcher m(pattern, text, ignore_case != 0);
    return m.match(0, 0) ? 1 : 0;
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
            prev = c;
            ++p;
            while (*p && !(*p == '"' && prev != '\\')) prev = *p++;
            if (!*p) return nullptr;  // quoted part still open at the end
            prev = *p++;
            continue;
        }
        if (std::strchr(set, c)) return const_cast<char*>(p);
        prev = c;
        ++p;
    }
    return nullptr;
}

int tool_strcount_char(char c, const char* s) {
    if (!s) return 0;
    if (!c) return 1;
    int n = 0;
    for (; *s; ++s)
        if (*s == c) ++n;
    return n;
}

int tool_char_in_set(char c, const char* set) {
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

char* tool_expand_delimited(const char* text, const char* open, const char* close,
                            tool_name_value_fn value, tool_release_fn release, int user) {
    if (!text || !value) return nullptr;
    char* out = nullptr;
    // Empty delimiters would never advance: the text is taken as it is.
    if (!open || !*open || !close || !*close) return tool_strcat(&out, text);
    char* copy = tool_strdup(text);
    if (!copy) return nullptr;
    size_t olen = std::strlen(open);
    size_t clen = std::strlen(close);
    char* rest = copy;
    for (;;) {
        char* o = std::strstr(rest, open);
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
            if (release) release(&v);
        } else {
            tool_strcat(&out, open);
            tool_strcat(&out, name);
            tool_strcat(&out, close);
        }
        *c = saved;
        rest = c + clen;
    }
    tool_strfree(&copy);
    return out;
}

char* tool_expand_percent(const char* text, tool_name_value_fn value, tool_release_fn release) {
    return tool_expand_delimited(text, "%", "%", value, release, 0);
}

int tool_compare_digit_runs(const char* a, const char* b) {
    if (!a) return b ? -1 : 0;
    if (!b) return 1;
    auto read = [](const char* s, long long* value, int* digits) {
        bool negative = *s == '-';
        if (negative) ++s;
        *value = 0;
        *digits = 0;
        while (*digits < 10 && is_digit(*s)) {
            *value = *value * 10 + (*s++ - '0');
            ++*digits;
        }
        if (negative) *value = -*value;
    };
    long long va, vb;
    int da, db;
    read(a, &va, &da);
    read(b, &vb, &db);
    if (da < 10 && db < 10) return va < vb ? -1 : (va > vb ? 1 : 0);
    if (da < 10) return -1;
    if (db < 10) return 1;
    return tool_strcmp(a, b);
}

int tool_strcmp_natural(const char* a, const char* b) {
    if (!a) return b ? -1 : 0;
    if (!b) return 1;
    if (std::strcmp(a, b) == 0) return 0;
    for (; *a && *b; ++a, ++b) {
        int r = is_digit(*a) && is_digit(*b) ? tool_compare_digit_runs(a, b)
                                             : compare_unsigned(*a, *b);
        if (r) return r;
    }
    return *a ? 1 : (*b ? -1 : 0);
}

int tool_stricmp_natural(const char* a, const char* b) {
    char* la = tool_strlwr(tool_strdup(a));
    char* lb = tool_strlwr(tool_strdup(b));
    int r = tool_strcmp_natural(la, lb);
    tool_strfree(&la);
    tool_strfree(&lb);
    return r;
}
