// Number text without grouping, the two splitters, key = value extraction,
// value lists, pattern lists, natural comparison and trimming.
#include "libfilesystem/tool_text.h"

#include <gtest/gtest.h>

#include <locale>
#include <sstream>

namespace {

using Pieces = std::vector<std::string>;

// A locale that groups thousands with ','.
class Grouping : public std::numpunct<char> {
 protected:
  char do_thousands_sep() const override { return ','; }
  // The string holds the byte value 3, not the digit '3': groups of three, and the last size given
  // repeats for the remaining digits.
  std::string do_grouping() const override { return "\3"; }
};

// Streams take the global locale when they are constructed, so it is replaced before either stream
// exists. The last number is one above the smallest int64_t and covers the full width of 19
// digits.
TEST(NumberToString, NoGroupingUnderALocaleThatGroups) {
  std::locale saved = std::locale::global(std::locale(std::locale(), new Grouping));
  std::ostringstream plain;
  plain << 1234567;
  EXPECT_EQ(plain.str(), "1,234,567");  // the locale does group
  EXPECT_EQ(tools::NumberToString(1234567), "1234567");
  EXPECT_EQ(tools::NumberToString(-42), "-42");
  EXPECT_EQ(tools::NumberToString(int64_t{-9223372036854775807LL}), "-9223372036854775807");
  // Puts the old locale back for the tests that follow; the EXPECT checks do not leave the
  // function on failure, so this line is still reached.
  std::locale::global(saved);
}

// Covers both settings of keep_empty on the same text, and empty text, which gives one empty piece
// or none depending on that setting.
TEST(Split, PlainSplitter) {
  struct Case {
    const char* text;
    bool keep;
    Pieces expect;
  };
  const Case cases[] = {
      {"a,,b", false, {"a", "b"}}, {"a,,b", true, {"a", "", "b"}}, {"", true, {""}},
      {"", false, {}},             {",a", true, {"", "a"}},        {"abc", false, {"abc"}},
  };
  for (const Case& c : cases) EXPECT_EQ(tools::Split(c.text, ',', c.keep), c.expect) << c.text;
}

// The empty pieces expected after a closing quote come from the separator that follows it. In the
// blank-separated row the same empties are dropped, so two blanks leave no trace.
TEST(Split, QuoteAwareSplitter) {
  struct Case {
    const char* text;
    char sep;
    Pieces expect;
  };
  const Case cases[] = {
      {"a,\"b,c\",d", ',', {"a", "b,c", "", "d"}},
      {"\"a\",\"b\"", ',', {"a", "", "b"}},
      {"a,", ',', {"a"}},
      {"a,\"b", ',', {"a"}},  // a quote never closed
      {",a", ',', {"", "a"}},
      {"\"x y\"  z", ' ', {"x y", "z"}},
      {"a\"b,c", ',', {"a\"b", "c"}},  // a quote inside a piece is text
      {"", ',', {}},
  };
  for (const Case& c : cases) {
    // The entry already present shows that the splitter appends instead of clearing, and that its
    // count covers just the new pieces. It is removed before the comparison.
    Pieces got{"kept"};
    int n = tools::SplitQuoted(c.text, got, c.sep);
    EXPECT_EQ(n, static_cast<int>(c.expect.size())) << c.text;
    got.erase(got.begin());
    EXPECT_EQ(got, c.expect) << c.text;
  }
}

// Runs at the start, middle and end shrink to one character but do not vanish: "//x///" keeps a
// slash on each side.
TEST(CollapseRepeats, RunsBecomeOne) {
  EXPECT_EQ(tools::CollapseRepeats("a//b//c", '/'), "a/b/c");
  EXPECT_EQ(tools::CollapseRepeats("//x///", '/'), "/x/");
  EXPECT_EQ(tools::CollapseRepeats(nullptr, '/'), "");
}

TEST(ExtractValue, QuotedUnquotedAndMissing) {
  struct Case {
    const char* text;
    const char* ends;
    bool found;
    const char* value;
  };
  const Case cases[] = {
      {"name = \"a b\"", " ", true, "a b"},
      {"name=abc def", " ", true, "abc"},
      {"x name=abc", nullptr, true, "abc"},
      {"namex=1", " ", false, ""},
      {"name=\"abc", " ", false, "abc"},  // unterminated quote
      {"name", " ", false, ""},
      {"name=", " ", false, ""},
      {"name = ;", ";", false, ""},
  };
  for (const Case& c : cases) {
    tools::DString value("old");
    EXPECT_EQ(tools::ExtractValue(tools::DString(c.text), "name", value, c.ends), c.found) << c.text;
    // The value is compared for successful rows alone; for the others the result false is what
    // counts.
    if (c.found) {
      EXPECT_STREQ(value.c_str(), c.value) << c.text;
    }
  }
  tools::DString value("old");
  EXPECT_FALSE(tools::ExtractValue(tools::DString("other"), "name", value, " "));
  EXPECT_STREQ(value.c_str(), "old");  // cleared only once the key was found
  // An empty quoted value is complete but still reported as not found, and the old content is gone
  // because the key was there.
  EXPECT_FALSE(tools::ExtractValue(tools::DString("name=\"\""), "name", value, " "));
  EXPECT_STREQ(value.c_str(), "");
}

TEST(FormatValueList, RunsAndTrailingZeros) {
  tools::DString out("x");
  const double values[] = {1, 1, 1, 2.5};
  // The 8 is the length of "3*1. 2.5", and the earlier "x" is gone because the list starts from
  // empty text.
  EXPECT_EQ(tools::FormatValueList(4, values, out, 0.001), 8);
  EXPECT_STREQ(out.c_str(), "3*1. 2.5");
  const double single[] = {12.5, 12, 4.25, 4.25, 4.25};
  // A tolerance of 0 still joins equal values, as the three 4.25 show, while 12.5 and 12 stay
  // apart.
  tools::FormatValueList(5, single, out, 0.0);
  EXPECT_STREQ(out.c_str(), "12.5 12. 3*4.25");
  EXPECT_EQ(tools::FormatValueList(0, values, out, 0.1), 0);
  EXPECT_STREQ(out.c_str(), "");
}

TEST(MatchesAnyPattern, BlankSeparatedPatterns) {
  tools::DString patterns("*.dat \"Z sleeve*\" c??");
  int nocase = 1;
  int exact = 0;
  EXPECT_EQ(tools::MatchesAnyPattern("table.dat", patterns, &exact), 1);
  EXPECT_EQ(tools::MatchesAnyPattern("Z sleeve 2", patterns, &exact), 1);
  EXPECT_EQ(tools::MatchesAnyPattern("C12", patterns, &exact), 0);
  EXPECT_EQ(tools::MatchesAnyPattern("C12", patterns, &nocase), 1);
  EXPECT_EQ(tools::MatchesAnyPattern("other", patterns, &nocase), 0);
  EXPECT_EQ(tools::MatchesAnyPattern("x", tools::DString(""), &nocase), 0);
}

TEST(CompareAndSwap, NaturalOrderAndSwap) {
  // Digits are compared as numbers, 9 before 10; a plain character comparison would put file10
  // first, since '1' sorts before '9'.
  EXPECT_LT(tools::CompareNatural(tools::DString("file9"), tools::DString("file10")), 0);
  EXPECT_EQ(tools::CompareNatural(tools::DString("abc"), tools::DString("abc")), 0);
  tools::DString a("one"), b("two");
  EXPECT_EQ(tools::SwapStrings(&a, &b), 1);
  EXPECT_STREQ(a.c_str(), "two");
  EXPECT_STREQ(b.c_str(), "one");
  // A null on either side is refused with 0.
  EXPECT_EQ(tools::SwapStrings(&a, nullptr), 0);
}

// The trims return result itself, so the text can be checked in the same expression. The literal
// with \xDF is split in two because a hex escape would otherwise take the following e as another
// digit.
TEST(Trim, CharacterCodeAtEitherEnd) {
  tools::DString result;
  EXPECT_STREQ(tools::Trim(result, tools::DString("xxabcxx"), 'x').c_str(), "abc");
  EXPECT_STREQ(tools::TrimLeft(result, tools::DString("xxabcxx"), 'x').c_str(), "abcxx");
  EXPECT_STREQ(tools::TrimRight(result, tools::DString("xxabcxx"), 'x').c_str(), "xxabc");
  // Text above 127 survives the trip through wide text.
  EXPECT_STREQ(tools::Trim(result, tools::DString("  Stra\xDF" "e  "), ' ').c_str(), "Stra\xDF" "e");
  // Text made up of nothing but the trimmed character ends up empty.
  EXPECT_STREQ(tools::Trim(result, tools::DString("xxxx"), 'x').c_str(), "");
}

}  // namespace
