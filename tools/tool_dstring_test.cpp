// Tests of the dynamic C strings, comparisons, character edits, bounded copies
// and escaping.
#include "tools/interface/tool_dstring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {
// Owns a holder for the length of a test.
struct Holder {
    char* p = nullptr;
    // A null s gives a null holder, because tool_strdup answers null with null; several tests
    // start from that state.
    explicit Holder(const char* s = nullptr) : p(tool_strdup(s)) {}
    ~Holder() { tool_strfree(&p); }
    // Null gets a text of its own, so a comparison can tell a null holder from one holding "".
    std::string str() const { return p ? p : "<null>"; }
};
}  // namespace

TEST(ToolDstring, StrdupAndStrcpy) {
    EXPECT_EQ(tool_strdup(nullptr), nullptr);
    Holder h("abc");
    EXPECT_EQ(h.str(), "abc");
    EXPECT_EQ(tool_strcpy(&h.p, "longer text"), h.p);
    EXPECT_EQ(h.str(), "longer text");
    char* same = h.p;
    EXPECT_EQ(tool_strcpy(&h.p, h.p), same);  // own pointer: left as it is
    EXPECT_EQ(h.str(), "longer text");
    // Copying the tail of the same block checks that the source is moved to the front before the
    // block shrinks.
    tool_strcpy(&h.p, h.p + 7);  // tail of its own block
    EXPECT_EQ(h.str(), "text");
    EXPECT_EQ(tool_strcpy(&h.p, nullptr), nullptr);
    EXPECT_EQ(h.p, nullptr);
    EXPECT_EQ(tool_strcpy(nullptr, "x"), nullptr);
}

TEST(ToolDstring, StrcatCases) {
    Holder h;
    EXPECT_STREQ(tool_strcat(&h.p, "ab"), "ab");
    EXPECT_STREQ(tool_strcat(&h.p, nullptr), "ab");
    // The capture must start before the refused call, both to check the exact message and to keep
    // it out of the test output.
    CaptureStderr();
    EXPECT_STREQ(tool_strcat(&h.p, h.p), "ab");
    EXPECT_EQ(GetCapturedStderr(), "Error: tool_strcat: *to == from!\n");
    tool_strcat(&h.p, h.p + 1);  // part of its own block survives the resize
    EXPECT_EQ(h.str(), "abb");
    Holder e;
    tool_strcat(&e.p, "");
    ASSERT_NE(e.p, nullptr);  // a null holder gets a block holding the empty text
    EXPECT_STREQ(e.p, "");
    EXPECT_EQ(tool_strcat(nullptr, "x"), nullptr);
}

TEST(ToolDstring, StrncpyAndStrncat) {
    Holder h("zz");
    EXPECT_STREQ(tool_strncpy(&h.p, "abcdef", 2), "ab");
    EXPECT_STREQ(tool_strncpy(&h.p, "abcdef", -1), "abcdef");
    EXPECT_STREQ(tool_strncpy(&h.p, "abc", 10), "abc");
    CaptureStderr();
    tool_strncpy(&h.p, h.p, 1);
    // The holder still has its text here because the refused copy before it changed nothing; both
    // messages land in one capture, in call order.
    tool_strncat(&h.p, h.p, 1);
    EXPECT_EQ(GetCapturedStderr(),
              "Error: tool_strncpy: *to == from!\nError: tool_strncat: *to == from!\n");
    EXPECT_STREQ(h.p, "abc");
    EXPECT_STREQ(tool_strncat(&h.p, "defg", 2), "abcde");
    EXPECT_STREQ(tool_strncat(&h.p, nullptr, 2), "abcde");
    // The length limit bounds the read: no terminator needed within n.
    const char unterminated[3] = {'x', 'y', 'z'};
    // The array has no terminator, so the limit of 3 must stop the length scan as well as the
    // copy.
    EXPECT_STREQ(tool_strncat(&h.p, unterminated, 3), "abcdexyz");
    EXPECT_EQ(tool_strncpy(&h.p, nullptr, 3), nullptr);
    EXPECT_EQ(h.p, nullptr);
}

TEST(ToolDstring, StrfreeClearsHolder) {
    Holder h("x");
    EXPECT_EQ(tool_strfree(&h.p), 1);
    EXPECT_EQ(h.p, nullptr);
    // The second call finds the holder already null and still reports 1.
    EXPECT_EQ(tool_strfree(&h.p), 1);
    EXPECT_EQ(tool_strfree(nullptr), 0);
}

TEST(ToolDstring, SprintfGrowsWorkBuffer) {
    Holder h;
    tool_sprintf(&h.p, "%d-%s", 42, "x");
    EXPECT_EQ(h.str(), "42-x");
    // With the two brackets the result has 250002 characters, more than double the initial work
    // buffer of 100000, so growth has to repeat within a single call.
    std::string big(250000, 'q');
    tool_sprintf(&h.p, "<%s>", big.c_str());
    EXPECT_EQ(h.str(), "<" + big + ">");
    // The argument is the block that the call replaces; this works only because formatting
    // finishes in the work buffer before the holder changes.
    tool_sprintf(&h.p, "%s!", h.p);  // own text as an argument
    EXPECT_EQ(h.str(), "<" + big + ">!");
    // Checks that a short result is not mixed with the long text the work buffer held before.
    tool_sprintf(&h.p, "%s", "short");
    EXPECT_EQ(h.str(), "short");
}

TEST(ToolDstring, Strreplace) {
    struct Case {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"aaaa", "aa", "a", "aa"},
        {"a.b.c", ".", "::", "a::b::c"},
        {"abcabc", "b", nullptr, "acac"},
        {"abc", "", "x", "abc"},
        {"abc", nullptr, "x", "abc"},
        {"abc", "b", "b", "abc"},
        {"abc", "x", "y", "abc"},
        {"abab", "ab", "", ""},
    };
    // The table covers overlapping candidates, deletion through a null or empty replacement, and
    // patterns that leave the text alone. The last row must give "" and not null.
    for (const auto& c : cases) {
        Holder h(c.text);
        tool_strreplace(&h.p, c.pattern, c.replacement);
        EXPECT_EQ(h.str(), c.expected) << c.text << " / " << (c.pattern ? c.pattern : "null");
    }
    Holder n;
    EXPECT_EQ(tool_strreplace(&n.p, "a", "b"), nullptr);
    Holder self("xyx");
    // The replacement must stay readable until the last match is done, so the old block may be
    // freed only after the result is built.
    tool_strreplace(&self.p, "y", self.p);  // replacement is the holder's own text
    EXPECT_EQ(self.str(), "xxyxx");
}

TEST(ToolDstring, BackslashesAndTabs) {
    // In memory each separator is two backslashes. The leading pair stays, while the later ones
    // shrink to one each.
    Holder h("\\\\server\\\\share\\\\x");
    tool_collapse_double_backslashes(&h.p);
    EXPECT_EQ(h.str(), "\\\\server\\share\\x");
    char* d = tool_double_backslashes("a\\b\\");
    EXPECT_STREQ(d, "a\\\\b\\\\");
    tool_strfree(&d);
    EXPECT_EQ(tool_double_backslashes(nullptr), nullptr);

    struct Case {
        const char* in;
        const char* out;
    } tabs[] = {{"a\tb", "a       b"}, {"\t", "        "}, {"abc\tx", "abc     x"},
                {"abcdefgh\tx", "abcdefgh        x"}, {"", ""}};
    // The rows place the tab at columns 1, 0, 3 and 8. At column 8 it must still add a full 8
    // spaces; the empty text must succeed with an allocated "".
    for (const auto& c : tabs) {
        Holder t;
        EXPECT_EQ(tool_change_tabulators_to_spaces(c.in, &t.p), 1);
        EXPECT_EQ(t.str(), c.out);
    }
    Holder t("x\ty");
    CaptureStderr();
    EXPECT_EQ(tool_change_tabulators_to_spaces(t.p, &t.p), 0);
    EXPECT_EQ(GetCapturedStderr(),
              "Error: tool_change_tabulators_to_spaces: string == *tabbed_string!\n");
    EXPECT_EQ(tool_change_tabulators_to_spaces(nullptr, &t.p), 0);
}

TEST(ToolDstring, EscapeAndUnescape) {
    char* e = tool_escape("a b\\");
    // The space has code 32 and is written with three digits as \032, while the backslash is
    // simply doubled.
    EXPECT_STREQ(e, "a\\032b\\\\");
    char* u = tool_unescape(e);
    EXPECT_STREQ(u, "a b\\");
    tool_strfree(&e);
    tool_strfree(&u);
    EXPECT_EQ(tool_escape(""), nullptr);
    EXPECT_EQ(tool_escape(nullptr), nullptr);
    EXPECT_EQ(tool_unescape(nullptr), nullptr);

    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"plain", "plain"},     {"\\0", "\\0"},       {"x\\", "x\\"},
        {"\\n\\r", "\n\r"},     {"\\065BC", "ABC"},   {"\\65", "A"},
        {"\\q", "\\q"},         {"\\\\065", "\\065"}, {"\\321x", "\x41x"},
        {"\\99999999999", "\xFF"},
    };
    // "\321" wraps to 321 - 256 = 65, which is 'A'. The long number ends in byte 0xFF whether long
    // holds it exactly or strtol saturates it at a 32-bit maximum. In "\\065" the doubled
    // backslash is consumed first, so the digits stay plain text.
    for (const auto& c : cases) {
        char* out = tool_unescape(c.in);
        EXPECT_STREQ(out, c.out) << c.in;
        tool_strfree(&out);
    }
    // Every byte survives a round trip.
    std::string all;
    // The loop starts at 1 because a 0 byte would end the C string passed to tool_escape.
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    e = tool_escape(all.c_str());
    u = tool_unescape(e);
    EXPECT_EQ(std::string(u), all);
    tool_strfree(&e);
    tool_strfree(&u);
}

TEST(ToolDstring, NullSafeComparisons) {
    struct Case {
        const char* a;
        const char* b;
        int cmp, icmp;
    } cases[] = {
        {nullptr, nullptr, 0, 0}, {nullptr, "", -1, -1}, {"", nullptr, 1, 1},
        {"abc", "abd", -1, -1},   {"b", "a", 1, 1},      {"ABC", "abc", -1, 0},
        {"\xe9", "a", 1, 1},      {"ab", "abc", -1, -1},
    };
    // The "\xe9" row needs unsigned comparison: 233 is above 'a' at 97, but as a signed char it
    // would be negative and sort first.
    for (const auto& c : cases) {
        EXPECT_EQ(tool_strcmp(c.a, c.b), c.cmp);
        EXPECT_EQ(tool_stricmp(c.a, c.b), c.icmp);
    }
    EXPECT_EQ(tool_strncmp("abX", "abY", 2), 0);
    EXPECT_EQ(tool_strncmp("ab", "abY", -1), 0);  // n < 0: length of a
    EXPECT_EQ(tool_strnicmp("AbX", "aBY", 2), 0);
    EXPECT_EQ(tool_strnicmp(nullptr, "a", 2), -1);
    // The first bytes are equal, so the second decides; 0xff has to count as 255, not -1.
    EXPECT_EQ(tool_memcmp("\x01\xff", "\x01\x01", 2), 1);
    EXPECT_EQ(tool_memcmp(nullptr, nullptr, 2), 0);
    EXPECT_EQ(tool_strlen(nullptr), 0);
    EXPECT_EQ(tool_strchr(nullptr, 'a'), nullptr);
    EXPECT_EQ(tool_strstr("abc", nullptr), nullptr);
    const char* s = "abcabc";
    EXPECT_EQ(tool_strrchr(s, 'b'), s + 4);
    EXPECT_EQ(tool_memcpy(nullptr, s, 3), nullptr);
}

TEST(ToolDstring, Memswap) {
    std::vector<char> a(3000, 'a'), b(3000, 'b');
    // The sizes drive the shared work block through its states: 4 is kept, 3000 resizes it and is
    // released after each swap, the next 4 allocates anew, and 1024 is just small enough to be
    // kept.
    for (int n : {4, 3000, 4, 1024}) {
        tool_memswap(a.data(), b.data(), n);
        EXPECT_EQ(a[n - 1], 'b');
        EXPECT_EQ(b[n - 1], 'a');
        // Swapping back restores both buffers, so the next size starts from the same contents.
        tool_memswap(a.data(), b.data(), n);
        EXPECT_EQ(a[n - 1], 'a');
    }
    // With one side null nothing may be swapped, so b keeps its contents.
    tool_memswap(nullptr, b.data(), 8);
    EXPECT_EQ(b[0], 'b');
}

TEST(ToolDstring, InPlaceEdits) {
    using Edit = char* (*)(char*);
    struct Case {
        Edit f;
        const char* in;
        const char* out;
    } cases[] = {
        {tool_strrev, "abc", "cba"},
        {tool_strrev, "", ""},
        {tool_strupr, "aBc1", "ABC1"},
        {tool_strlwr, "aBc1", "abc1"},
        {tool_strrot13, "Hello, World z", "Uryyb, Jbeyq m"},
        {tool_slash_to_backslash, "a/b/c", "a\\b\\c"},
        {tool_backslash_to_slash, "a\\b", "a/b"},
    };
    for (const auto& c : cases) {
        std::string buf = c.in;
        // The edits work in place, so they must return the very pointer they were given.
        EXPECT_EQ(c.f(&buf[0]), &buf[0]);
        EXPECT_STREQ(buf.c_str(), c.out);
        EXPECT_EQ(c.f(nullptr), nullptr);
    }
    struct CharCase {
        char* (*f)(char*, char);
        const char* in;
        char c;
        const char* out;
    } char_cases[] = {
        {tool_strremove_char, "a-b-c", '-', "abc"},
        {tool_strip_leading, "xxaxx", 'x', "axx"},
        {tool_strip_trailing, "xxaxx", 'x', "xxa"},
        {tool_strip_leading, "xx", 0, "xx"},
        {tool_strip_trailing, "xxx", 'x', ""},
        {tool_squeeze_char, "aabbaa", 'a', "abba"},
        {tool_squeeze_char, "aabbaa", 0, "aba"},
        {tool_squeeze_char, "a", 'a', "a"},
    };
    for (const auto& c : char_cases) {
        std::string buf = c.in;
        c.f(&buf[0], c.c);
        // The comparison goes through c_str() because an edit that shortens the text does not
        // change the size of the std::string.
        EXPECT_STREQ(buf.c_str(), c.out) << c.in;
    }
    struct CutCase {
        char* (*f)(char*, int);
        const char* in;
        int n;
        const char* out;
    } cuts[] = {
        {tool_strcut_left, "abcd", 1, "bcd"},  {tool_strcut_left, "abcd", 4, ""},
        {tool_strcut_left, "abcd", 5, "abcd"}, {tool_strcut_left, "abcd", -1, "abcd"},
        {tool_strcut_right, "abcd", 1, "abc"}, {tool_strcut_right, "abcd", 9, ""},
        {tool_strcut_right, "abcd", 0, "abcd"},
    };
    // The rows with n above the length show the difference between the two: the left cut refuses
    // and keeps "abcd", the right cut empties the text.
    for (const auto& c : cuts) {
        std::string buf = c.in;
        c.f(&buf[0], c.n);
        EXPECT_STREQ(buf.c_str(), c.out) << c.in << " " << c.n;
    }
    std::string r = "a.b";
    tool_strreplace_char(&r[0], '.', '_');
    EXPECT_STREQ(r.c_str(), "a_b");
}

TEST(ToolDstring, CharAt) {
    EXPECT_EQ(tool_char_at("abc", -1), 'c');
    EXPECT_EQ(tool_char_at("abc", 0), 'a');
    EXPECT_EQ(tool_char_at("abc", 3), 0);
    EXPECT_EQ(tool_char_at("abc", -4), 0);
    EXPECT_EQ(tool_char_at("", 0), 0);
    EXPECT_EQ(tool_char_at(nullptr, 0), 0);
    char buf[] = "abc";
    // -3 is the lowest valid position for three characters and reaches index 0; position 3 is the
    // terminator and must be refused.
    EXPECT_EQ(tool_set_char_at(buf, -3, 'x'), 1);
    EXPECT_EQ(tool_set_char_at(buf, 3, 'y'), 0);
    EXPECT_STREQ(buf, "xbc");
}

TEST(ToolDstring, BoundedCopiesStayInTheField) {
    char field[8];
    // Filling with '#' leaves no terminator in the field, so each byte the copy writes, and the
    // first one it must not write, can be told apart.
    std::memset(field, '#', sizeof field);
    EXPECT_EQ(tool_strlcpy(field, "abcdef", 4), 1);
    EXPECT_STREQ(field, "abc");
    EXPECT_EQ(field[4], '#');  // nothing beyond the given size
    EXPECT_EQ(tool_strlcpy(field, nullptr, 8), 1);
    EXPECT_STREQ(field, "");
    EXPECT_EQ(tool_strlcpy(nullptr, "x", 4), 0);
    EXPECT_EQ(tool_strlcpy(field, "x", 0), 0);

    char cat[6] = "ab";
    // Two of six bytes are used and one is kept for the terminator, so only "cde" fits. The next
    // call finds the field full and must leave it unchanged.
    EXPECT_EQ(tool_strlcat(cat, "cdefgh", 6), 1);
    EXPECT_STREQ(cat, "abcde");
    EXPECT_EQ(tool_strlcat(cat, "z", 6), 1);
    EXPECT_STREQ(cat, "abcde");
    EXPECT_EQ(tool_strlcat(cat, nullptr, 6), 1);
    char full[4] = {'a', 'b', 'c', 'd'};  // no terminator inside the field
    EXPECT_EQ(tool_strlcat(full, "x", 4), 1);
    // The fourth character is given up for the terminator, and "x" is not added.
    EXPECT_STREQ(full, "abc");
    EXPECT_EQ(tool_is_digit('7'), 1);
    EXPECT_EQ(tool_is_digit('a'), 0);
}

TEST(ToolDstring, Memdup) {
    // The 0 byte in the middle shows that the copy goes by the count and does not stop at a
    // terminator.
    const char data[4] = {1, 0, 2, 3};
    char* p = static_cast<char*>(tool_memdup(data, 4));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::memcmp(p, data, 4), 0);
    tool_strfree(&p);
    EXPECT_EQ(tool_memdup(data, 0), nullptr);
    EXPECT_EQ(tool_memdup(nullptr, 4), nullptr);
}
