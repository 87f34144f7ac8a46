// Tests of tools::DString.
#include "tools/interface/tool_string.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using tools::DString;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

TEST(ToolString, OnePointerNullAndEmpty) {
    static_assert(sizeof(DString) == sizeof(char*), "one pointer");
    DString null_text;
    DString empty_block("");
    DString from_null(static_cast<const char*>(nullptr));
    EXPECT_EQ(null_text.ptr(), nullptr);
    ASSERT_NE(empty_block.ptr(), nullptr);
    EXPECT_EQ(from_null.ptr(), nullptr);
    EXPECT_TRUE(null_text == empty_block);
    EXPECT_TRUE(empty_block == from_null);
    EXPECT_TRUE(null_text == static_cast<const char*>(nullptr));
    EXPECT_STREQ(null_text.c_str(), "");
    EXPECT_STREQ(empty_block.c_str(), "");
    EXPECT_TRUE(null_text.is_empty());
    EXPECT_FALSE(empty_block.has_text());
    EXPECT_EQ(null_text.length(), 0);
}

TEST(ToolString, CopyMoveAndAssign) {
    DString a("abc");
    DString b(a);
    EXPECT_NE(a.ptr(), b.ptr());
    EXPECT_EQ(b, "abc");
    char* held = a.ptr();
    DString c(std::move(a));
    EXPECT_EQ(c.ptr(), held);
    EXPECT_EQ(a.ptr(), nullptr);
    const auto& self = c;  // self-assignment through a reference the compiler cannot flag
    c = self;
    EXPECT_EQ(c, "abc");
    c = c.ptr();  // its own pointer
    EXPECT_EQ(c, "abc");
    c = static_cast<const char*>(nullptr);
    EXPECT_EQ(c.ptr(), nullptr);
    b = DString();
    EXPECT_EQ(b.ptr(), nullptr);
    DString d;
    d = std::move(b);
    d = std::string("std");
    EXPECT_EQ(d, "std");
    d.copy_to(b);
    EXPECT_EQ(b, "std");
    d.clear();
    EXPECT_EQ(d.ptr(), nullptr);
}

TEST(ToolString, NumbersAndCharacters) {
    struct Case {
        double x;
        const char* text;
    } cases[] = {{2.5, "2.5"}, {3.0, "3"}, {0.1, "0.1"}, {-1.25, "-1.25"}, {100.0, "100"}};
    for (const auto& c : cases) {
        DString s;
        s = c.x;
        EXPECT_EQ(s, c.text);
    }
    DString s;
    s = 42;
    EXPECT_EQ(s, "42");
    s = 'x';
    EXPECT_EQ(s, "x");
    EXPECT_EQ(DString('y'), "y");
    EXPECT_EQ(DString(7, "%03d"), "007");
    EXPECT_EQ(DString(7), "7");
    EXPECT_EQ(DString(1.5), "1.500");
    EXPECT_EQ(DString(1.5, "%.1f"), "1.5");
    EXPECT_TRUE(s.set_double(1.0, 1, 3));
    EXPECT_EQ(s, "1.0");
    EXPECT_TRUE(s.set_double(2.0, -5, 0));  // negative minimum becomes 1, decimals 12
    EXPECT_EQ(s, "2.0");
    EXPECT_TRUE(s.set_double(2.25, nullptr));
    EXPECT_EQ(s, "2.250");
    s.format("%s-%d", "a", 5);
    EXPECT_EQ(s, "a-5");
    EXPECT_EQ(DString("0x10").to_int(), 16);
    EXPECT_DOUBLE_EQ(DString("2.5").to_double(), 2.5);
    EXPECT_EQ(DString().to_int(), 0);
}

TEST(ToolString, ChecksAndAccess) {
    for (const char* t : {"1.5", "-.5", "5.", "1.5e-3"}) EXPECT_TRUE(DString(t).is_real()) << t;
    for (const char* t : {"1e5", ".", "1.5e", "1.2.3", ""}) EXPECT_FALSE(DString(t).is_real()) << t;
    EXPECT_TRUE(DString("-12").is_integer());
    for (const char* t : {"+", "1-2", " 1", ""}) EXPECT_FALSE(DString(t).is_integer()) << t;
    DString s("abc");
    EXPECT_EQ(s.at(-1), 'c');
    EXPECT_EQ(s.at(3), 0);
    const DString& cs = s;
    EXPECT_EQ(cs.at(0), 'a');
    EXPECT_EQ(s.set_at(1, 'B'), 1);
    EXPECT_EQ(s.set_at(5, 'x'), 0);
    EXPECT_EQ(s, "aBc");
    EXPECT_TRUE(s.starts_with("aB"));
    EXPECT_TRUE(s.starts_with(DString()));
    EXPECT_TRUE(s.ends_with("Bc"));
    EXPECT_FALSE(s.ends_with("xaBc"));
    EXPECT_TRUE(DString().ends_with(DString("")));
}

TEST(ToolString, Searching) {
    DString s("abcb");
    EXPECT_EQ(s.find('b'), 1);
    EXPECT_EQ(s.find("x"), -1);
    EXPECT_EQ(s.find("cb"), 2);
    EXPECT_EQ(s.find('c', 3), -1);
    EXPECT_EQ(s.find('b', 2), 3);
    EXPECT_EQ(s.find("b", 4), -1);
    EXPECT_EQ(s.find("b", -1), -1);
    EXPECT_EQ(s.rfind('b'), 3);
    EXPECT_EQ(s.find_first_of("xc"), 2);
    EXPECT_EQ(s.find(static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(DString().find('a'), -1);
    EXPECT_EQ(DString("abc").find('c', 3), -1);
}

TEST(ToolString, Comparisons) {
    DString empty, a("a"), b("b");
    EXPECT_TRUE(empty < a);
    EXPECT_FALSE(a < empty);
    EXPECT_FALSE(empty < DString(""));
    EXPECT_TRUE(a < "b");
    EXPECT_TRUE("a" < b);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(a <= "a");
    EXPECT_TRUE("b" >= a);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(DString("\xe9") > "z");  // unsigned bytes
    EXPECT_EQ(empty.compare("x"), -1);
    EXPECT_EQ(empty.compare(nullptr), 0);
    EXPECT_EQ(a.compare(nullptr), 1);
    EXPECT_EQ(a.compare("b"), -1);
    EXPECT_EQ(DString("ABC").compare_nocase("abc"), 0);
    EXPECT_EQ(DString("file9").compare_natural("file10"), -1);
    EXPECT_TRUE(DString("Part.DAT").matches("*.dat", 1));
    EXPECT_FALSE(DString("Part.DAT").matches("*.dat", 0));
    EXPECT_TRUE(DString().matches("*", 0));
}

TEST(ToolString, Copies) {
    DString s("abc");
    EXPECT_EQ(s.left(2), "ab");
    EXPECT_EQ(s.left(-1), "abc");
    EXPECT_EQ(s.right(5), "abc");
    EXPECT_EQ(s.right(1), "c");
    EXPECT_EQ(s.right(-1), "");
    EXPECT_EQ(s.substr(1, -1), "bc");
    EXPECT_EQ(s.substr(1, 1), "b");
    EXPECT_EQ(s.substr(-1, 2), "");
    EXPECT_EQ(s.mid(3), "");
    EXPECT_EQ(s.mid(1), "bc");
    EXPECT_EQ(DString().left(2), "");
    EXPECT_EQ(s.upper(), "ABC");
    EXPECT_EQ(DString("AbC").lower(), "abc");
    EXPECT_EQ(s.reversed(), "cba");
    EXPECT_EQ(s.quoted(), "\"abc\"");
    EXPECT_EQ(DString().quoted(), "\"\"");
    EXPECT_EQ(s, "abc");
}

TEST(ToolString, InPlaceChanges) {
    DString s("ab");
    CaptureStderr();
    s += s;
    EXPECT_EQ(GetCapturedStderr(), "Error: tool_strcat: *to == from!\n");
    EXPECT_EQ(s, "ab");
    s += DString("cd");
    s += 'e';
    EXPECT_EQ(s, "abcde");
    DString n;
    n += 'x';
    EXPECT_EQ(n, "x");

    struct Case {
        const char* text;
        int pos, n;
        const char* expected;
    } erases[] = {{"abcd", 1, 1, "acd"}, {"abcd", 1, 10, "a"}, {"abcd", 1, -1, "a"},
                  {"abcd", 4, 1, "abcd"}, {"abcd", -1, 1, "abcd"}, {"abcd", 0, 3, "d"}};
    for (const auto& c : erases) {
        DString e(c.text);
        e.erase(c.pos, c.n);
        EXPECT_EQ(e, c.expected) << c.pos << "," << c.n;
    }
    DString t("--a-b--");
    EXPECT_EQ(DString(t).strip_leading('-'), "a-b--");
    EXPECT_EQ(DString(t).strip_trailing('-'), "--a-b");
    EXPECT_EQ(t.strip('-'), "a-b");
    EXPECT_EQ(t.replace('-', '+'), "a+b");
    EXPECT_EQ(t.replace(DString("+"), DString("::")), "a::b");
    EXPECT_EQ(t.replace(DString(), DString("x")), "a::b");
    EXPECT_EQ(t.to_upper(), "A::B");
    EXPECT_EQ(t.to_lower(), "a::b");
    EXPECT_EQ(t.reverse(), "b::a");
    EXPECT_EQ(t.cut_left(1), "::a");
    EXPECT_EQ(t.cut_right(1), "::");
    DString none;
    none.erase(0, 1).to_upper().cut_left(1);
    EXPECT_EQ(none.ptr(), nullptr);
}

TEST(ToolString, SuffixRepeatDivide) {
    EXPECT_EQ(DString("abcab") - DString("ab"), "abc");
    EXPECT_EQ(DString("abcabx") - DString("ab"), "abcabx");
    EXPECT_EQ(DString("ab") - DString(), "ab");
    EXPECT_EQ(DString("ab") * DString("3"), "ababab");
    EXPECT_EQ(DString("ab") * DString("-2"), "abab");
    EXPECT_EQ(DString("ab") * DString("1"), "ab");
    EXPECT_TRUE((DString("ab") * DString("0")).is_empty());
    EXPECT_EQ(DString("abcdef") / DString("2"), "abc");
    EXPECT_EQ(DString("abcdef") / DString("-3"), "ab");
    EXPECT_EQ(DString("abcdef") / DString("0"), "abcdef");
    EXPECT_EQ(DString("abcdef") / DString("1"), "abcdef");
    DString big("abcd");
    CaptureStderr();
    big.repeat(1 << 30);  // more than an int can count: reported, left empty
    EXPECT_EQ(GetCapturedStderr(), "Error: tool_strcat: Memory allocation failed!\n");
    EXPECT_TRUE(big.is_empty());
}

TEST(ToolString, Concatenation) {
    DString a("ab");
    EXPECT_EQ(a + a, "abab");
    EXPECT_EQ(a + "c", "abc");
    EXPECT_EQ("c" + a, "cab");
    EXPECT_EQ(a + 12, "ab12");
    EXPECT_EQ(a + 'z', "abz");
    EXPECT_EQ(DString() + DString(), "");
    EXPECT_EQ(a + static_cast<const char*>(nullptr), "ab");
}
