// Tests of wildcards, brace scanning, character sets, template expansion and the
// natural comparison.
#include "tools/interface/tool_pattern.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/interface/tool_dstring.h"

TEST(ToolPattern, WildcardTable) {
    struct Case {
        const char* pattern;
        const char* text;
        int exact, nocase;
    } cases[] = {
        {"A?C", "abc", 0, 1},
        {"x[abc]y", "xby", 1, 1},
        {"x[abc]y", "xdy", 0, 0},
        {"*", "", 1, 1},
        {"%", "", 1, 1},
        {"a*", "a", 1, 1},
        {"a**", "a", 0, 0},  // the rest after a star never meets the empty end
        {"a**", "ab", 1, 1},
        {"a*c", "abbbc", 1, 1},
        {"a*c", "ac", 1, 1},
        {"a*", "", 0, 0},
        {"a%c", "abc", 1, 1},
        {"a$c", "abc", 1, 1},
        {"a?", "a", 0, 0},
        {"", "", 1, 1},
        {"", "a", 0, 0},
        {"abc", "ABC", 0, 1},
        {"a[bc", "a[bc", 1, 1},  // '[' without ']' is an ordinary character
        {"a[]b", "a]b", 0, 0},
        {"*.dat", "Zsleeve.DAT", 0, 1},
        {"*.dat", ".dat", 1, 1},
        {"*?", "a", 1, 1},
        {"**", "", 0, 0},
        {"*.dat", "x.dat", 1, 1},
        {"x*", "x", 1, 1},
        {"*a*", "bab", 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tool_strmatch(c.pattern, c.text, 0), c.exact) << c.pattern << " ~ " << c.text;
        EXPECT_EQ(tool_strmatch(c.pattern, c.text, 1), c.nocase) << c.pattern << " ~ " << c.text;
    }
    EXPECT_EQ(tool_strmatch("*", nullptr, 0), 0);
    EXPECT_EQ(tool_strmatch(nullptr, "x", 0), 1);
}

TEST(ToolPattern, ManyStarsFinishQuickly) {
    std::string text(2000, 'a');
    std::string pattern;
    for (int i = 0; i < 40; ++i) pattern += "*a";
    pattern += "*b";
    EXPECT_EQ(tool_strmatch(pattern.c_str(), text.c_str(), 0), 0);
    text += "cb";
    EXPECT_EQ(tool_strmatch(pattern.c_str(), text.c_str(), 0), 1);
}

TEST(ToolPattern, Braces) {
    EXPECT_EQ(tool_brace_direction('['), 1);
    EXPECT_EQ(tool_brace_direction('}'), -1);
    EXPECT_EQ(tool_brace_direction('x'), 0);
    EXPECT_EQ(tool_matching_brace('('), ')');
    EXPECT_EQ(tool_matching_brace('}'), '{');
    EXPECT_EQ(tool_matching_brace('x'), 0);
    const char* s = "(a(b)c)d";
    EXPECT_EQ(tool_find_closing_brace('(', ')', s), s + 6);
    EXPECT_EQ(tool_find_closing_brace('(', ')', "((a)"), nullptr);
    EXPECT_EQ(tool_find_closing_brace('(', ')', nullptr), nullptr);

    char *open = nullptr, *close = nullptr;
    const char* t = "f[x{y}]z";
    EXPECT_EQ(tool_find_brace_pair(t, &open, &close), 1);
    EXPECT_EQ(open, t + 1);
    EXPECT_EQ(close, t + 6);
    EXPECT_EQ(tool_find_brace_pair("none", &open, &close), 0);
    EXPECT_EQ(open, nullptr);
    EXPECT_EQ(close, nullptr);
    testing::internal::CaptureStdout();
    EXPECT_EQ(tool_find_brace_pair("a(b", &open, &close), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Syntax error (can not find matching brace): \n  'a(b'\n");
    EXPECT_EQ(tool_find_brace_pair("a(b)", nullptr, &close), 0);
}

TEST(ToolPattern, UnenclosedChar) {
    struct Case {
        const char* text;
        const char* set;
        int pos;  // -1: none
    } cases[] = {
        {"f(a,b),c", ",", 6},
        {"a\"b,c\"", ",", -1},
        {"a\"b\\\",c\",d", ",", 8},  // an escaped quote does not end the quoted part
        {"[a,(b],c", ",", 6},        // only braces of the group's own kind count
        {"(a,b", ",", -1},           // group still open at the end
        {"\"a,b", ",", -1},
        {"a;b,c", ",;", 1},
        {"abc", "", -1},
        {"", ",", -1},
    };
    for (const auto& c : cases) {
        const char* r = tool_find_unenclosed_char(c.text, c.set);
        EXPECT_EQ(r ? static_cast<int>(r - c.text) : -1, c.pos) << c.text;
    }
    EXPECT_EQ(tool_find_unenclosed_char(nullptr, ","), nullptr);
    EXPECT_EQ(tool_find_unenclosed_char("a,b", nullptr), nullptr);
}

TEST(ToolPattern, CharacterSets) {
    EXPECT_EQ(tool_strcount_char('a', "banana"), 3);
    EXPECT_EQ(tool_strcount_char(0, "banana"), 1);
    EXPECT_EQ(tool_strcount_char('a', nullptr), 0);
    EXPECT_EQ(tool_char_in_set('b', "abc"), 1);
    EXPECT_EQ(tool_char_in_set('x', "abc"), 0);
    EXPECT_EQ(tool_char_in_set(0, "abc"), 1);
    EXPECT_EQ(tool_char_in_set('a', ""), 0);
    EXPECT_EQ(tool_char_in_set('a', nullptr), 0);
    char s[] = "a/b\\c/d";
    EXPECT_EQ(tool_strpbrk(s, "/\\"), s + 1);
    EXPECT_EQ(tool_strrpbrk(s, "/\\"), s + 5);
    EXPECT_EQ(tool_strrpbrk(s, "xyz"), nullptr);
    EXPECT_EQ(tool_strpbrk(nullptr, "/"), nullptr);
}

namespace {
char* lookup(const char* name, int user) {
    if (std::string(name) == "HOME") return tool_strdup(user ? "/u" : "/home");
    if (std::string(name) == "E") return tool_strdup("");
    return nullptr;
}
int released = 0;
void release(char** v) {
    ++released;
    tool_strfree(v);
}
}  // namespace

TEST(ToolPattern, TemplateExpansion) {
    struct Case {
        const char* text;
        const char* open;
        const char* close;
        const char* expected;
    } cases[] = {
        {"%HOME%/x", "%", "%", "/home/x"},
        {"a%NOPE%b", "%", "%", "a%NOPE%b"},
        {"a%HOME", "%", "%", "a%HOME"},
        {"${HOME}${E}!", "${", "}", "/home!"},
        {"", "%", "%", ""},
        {"%HOME%", "", "%", "%HOME%"},  // empty delimiters: nothing to expand
    };
    for (const auto& c : cases) {
        char* out = tool_expand_delimited(c.text, c.open, c.close, lookup, release, 0);
        EXPECT_STREQ(out, c.expected) << c.text;
        tool_strfree(&out);
    }
    released = 0;
    char* out = tool_expand_delimited("<HOME><HOME>", "<", ">", lookup, release, 1);
    EXPECT_STREQ(out, "/u/u");
    EXPECT_EQ(released, 2);
    tool_strfree(&out);
    out = tool_expand_percent("%HOME%", lookup, release);
    EXPECT_STREQ(out, "/home");
    tool_strfree(&out);
    EXPECT_EQ(tool_expand_percent(nullptr, lookup, release), nullptr);
    EXPECT_EQ(tool_expand_percent("x", nullptr, release), nullptr);
}

TEST(ToolPattern, NaturalComparison) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"file9", "file10", -1},
        {"file10", "file9", 1},
        {"abc", "abc", 0},
        {nullptr, "", -1},
        {nullptr, nullptr, 0},
        {"", nullptr, 1},
        {"a01", "a1", 1},  // equal values: the following digits decide
        {"x2y", "x2z", -1},
        {"ab", "abc", -1},
        {"12345678901", "9", 1},  // a run of 10 digits beats any shorter run
        {"9999999999", "10000000000", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tool_strcmp_natural(c.a, c.b), c.expected)
            << (c.a ? c.a : "null") << " vs " << (c.b ? c.b : "null");
    EXPECT_EQ(tool_compare_digit_runs("-5", "3"), -1);
    EXPECT_EQ(tool_compare_digit_runs("42x", "42y"), 0);
    EXPECT_EQ(tool_stricmp_natural("File9", "file10"), -1);
    EXPECT_EQ(tool_stricmp_natural("ABC", "abc"), 0);
    EXPECT_EQ(tool_stricmp_natural(nullptr, "a"), -1);
}
