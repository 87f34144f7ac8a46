// Tests of wildcards, brace scanning, character sets, template expansion and the
// natural comparison.
#include "tools/interface/tool_pattern.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tools/interface/tool_dstring.h"

// Checks wildcard matching with a hand-written table, with a second matcher that follows the rules
// literally, and with time limits; brace scanning, character sets, template expansion and natural
// comparison follow. ReferenceMatcher recurses forward from the start, while the matcher under
// test fills rows from the end, so agreement between them is a real cross-check. The small lookup
// and release functions serve as callbacks for the expansion tests, and a shared counter records
// the releases.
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
    // Even a lone star does not match null text, while a null pattern accepts any text.
    EXPECT_EQ(tool_strmatch("*", nullptr, 0), 0);
    EXPECT_EQ(tool_strmatch(nullptr, "x", 0), 1);
}

TEST(ToolPattern, ManyStarsFinishQuickly) {
    std::string text(2000, 'a');
    std::string pattern;
    for (int i = 0; i < 40; ++i) pattern += "*a";
    pattern += "*b";
    // The text has no 'b', so the literal tail matches nowhere and the very first row ends the
    // search.
    EXPECT_EQ(tool_strmatch(pattern.c_str(), text.c_str(), 0), 0);
    // Now the last star can span the 'c' and the tail meets the 'b'. A match needs all the rows:
    // 81 elements, each over 2002 characters.
    text += "cb";
    EXPECT_EQ(tool_strmatch(pattern.c_str(), text.c_str(), 0), 1);
}

namespace {

// The wildcard rules read literally, tried in their order at each pattern and
// text position, with each answer kept so that star-heavy cases stay cheap.
class ReferenceMatcher {
public:
    // The memo has a cell for each pair of positions, including both ends, and -1 means not
    // decided yet. Its size is taken from the members because the parameters have already been
    // moved from.
    ReferenceMatcher(std::string pattern, std::string text, bool nocase)
        : p_(std::move(pattern)), t_(std::move(text)), nocase_(nocase),
          memo_((p_.size() + 1) * (t_.size() + 1), -1) {}

    bool matches() { return at(0, 0); }

private:
    bool same(char a, char b) const {
        return nocase_ ? std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b))
                       : a == b;
    }
    // Answers from the memo and calls decide only for a new pair. decide asks only about later
    // pattern positions, so no cell waits on itself. The reference m stays valid through the
    // recursion because memo_ is not resized.
    bool at(size_t p, size_t t) {
        signed char& m = memo_[p * (t_.size() + 1) + t];
        if (m < 0) m = decide(p, t) ? 1 : 0;
        return m == 1;
    }
    bool decide(size_t p, size_t t) {
        const std::string rest = p_.substr(p);
        // Must come before the general star rule below, which needs a remaining text character and
        // would refuse an empty rest.
        if (rest == "*" || rest == "%") return true;
        // A rest without specials must equal the whole remaining text. This also settles the end
        // of the pattern, where rest is empty, so p_[p] below is always a real character.
        if (rest.find_first_of("*%$?[") == std::string::npos) {
            std::string left = t_.substr(t);
            if (left.size() != rest.size()) return false;
            for (size_t i = 0; i < rest.size(); ++i)
                if (!same(left[i], rest[i])) return false;
            return true;
        }
        const char c = p_[p];
        const bool more_text = t < t_.size();
        if (c == '$' || c == '?') return more_text && at(p + 1, t + 1);
        if (c == '*' || c == '%') {
            // k stops before the end of the text, the same limit that the tested matcher keeps for
            // a run with more pattern behind it.
            for (size_t k = t; k < t_.size(); ++k)
                if (at(p + 1, k)) return true;
            return false;
        }
        // The set is searched with find and not with same, so case counts even when nocase_ is
        // set. Without a later ']' control falls through to the plain character comparison.
        if (c == '[') {
            size_t close = p_.find(']', p + 1);
            if (close != std::string::npos)
                return more_text && p_.substr(p + 1, close - p - 1).find(t_[t]) != std::string::npos &&
                       at(close + 1, t + 1);
        }
        return more_text && same(c, t_[t]) && at(p + 1, t + 1);
    }

    // Members are initialised in the order declared here, and memo_ takes its size from the two
    // strings, so it must stay behind them.
    std::string p_, t_;
    bool nocase_;
    std::vector<signed char> memo_;
};

bool reference_match(const std::string& pattern, const std::string& text, bool nocase) {
    return ReferenceMatcher(pattern, text, nocase).matches();
}

std::string repeat(const std::string& piece, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += piece;
    return s;
}

// Uses the steady clock, so an adjustment of the system time during the call cannot distort the
// result.
double milliseconds_of(const std::function<void()>& f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TEST(ToolPattern, StarHeavyPatternsAgreeWithTheRulesAndFinishInMilliseconds) {
    // Both texts are 300 characters long, which the repeat counts in the table are chosen around:
    // 300 times "*?" just fits, 301 times cannot.
    const std::string as = repeat("a", 300), abs = repeat("ab", 150);
    // There is no expected column; the reference matcher supplies the answer. The rows ending in
    // "*B" tell the two modes apart: against plain "ab" pairs they match only when case is
    // ignored, and with a 'B' appended they match in both.
    struct Case {
        std::string pattern, text;
    } cases[] = {
        {repeat("*", 60) + "b", as},
        {repeat("*", 60) + "b", as + "b"},
        {repeat("*a", 60) + "*b", as},
        {repeat("*a", 60) + "*", as},
        {repeat("*a", 301), as},  // one 'a' more than the text holds
        {repeat("%?", 100), as},
        {repeat("*?", 300), as},
        {repeat("*?", 301), as},
        {repeat("*", 50), ""},
        {repeat("*", 50), "a"},
        {"a" + repeat("*", 40), "a"},  // stars before more pattern never meet the empty end
        {"a" + repeat("*", 40), "ab"},
        {repeat("*[ab]", 80) + "*B", abs},
        {repeat("*[ab]", 80) + "*B", abs + "B"},
        {repeat("*ab", 100) + "*", abs},
        {repeat("*ab", 151), abs},
        {repeat("*$", 10) + "[*]*" + "AB", abs + "*xab"},
        {"*[*]" + repeat("*", 30) + "a[bc", "x*ya[bc"},
        {repeat("**a", 50) + "a[b", as + "[b"},
        {repeat("*%", 40) + "AB", abs},
    };
    for (const auto& c : cases) {
        for (int nocase : {0, 1}) {
            int got = -1;
            // Only the matcher under test runs inside the timer; the reference is called
            // afterwards. Starting got at -1 makes a call that never stored a result differ from
            // both valid answers.
            double ms = milliseconds_of([&] { got = tool_strmatch(c.pattern.c_str(), c.text.c_str(), nocase); });
            EXPECT_EQ(got, reference_match(c.pattern, c.text, nocase) ? 1 : 0)
                << c.pattern << " ~ " << c.text << " nocase " << nocase;
            EXPECT_LT(ms, 100.0) << c.pattern;
        }
    }
}

TEST(ToolPattern, RandomPatternsAgreeWithTheRules) {
    // The fixed seed gives the same patterns and texts on each run, so a failure can be repeated.
    std::mt19937 random(19);
    // Loose brackets are included so that sets also arise from joined pieces: "[b", "*" and "]" in
    // a row make a set holding 'b' and the star.
    const std::vector<std::string> pieces = {"*", "%", "?", "$", "a", "b", "A", "[ab]", "[b", "]", "[]", "**"};
    for (int n = 0; n < 20000; ++n) {
        std::string pattern, text;
        // Gives 0 to 6 pieces, so empty patterns occur too, and likewise empty texts below.
        int pattern_pieces = static_cast<int>(random() % 7);
        for (int i = 0; i < pattern_pieces; ++i) pattern += pieces[random() % pieces.size()];
        int text_length = static_cast<int>(random() % 7);
        // The literal has seven characters, so the remainder never picks its terminator.
        for (int i = 0; i < text_length; ++i) text += "abAB[]*"[random() % 7];
        for (int nocase : {0, 1})
            ASSERT_EQ(tool_strmatch(pattern.c_str(), text.c_str(), nocase),
                      reference_match(pattern, text, nocase) ? 1 : 0)
                << pattern << " ~ " << text << " nocase " << nocase;
    }
}

// The fuzz target's timeout: 2,100 stars and a 'b' against 2,100 characters
// took more than 20 s with a backtracking matcher.
TEST(ToolPattern, TheFuzzTimeoutInputFinishesInMilliseconds) {
    const std::string input = repeat("*", 2100) + "b\x01" + repeat("a", 2100);
    // The byte 1 separates pattern from text: 2100 stars and the 'b' come before it, 2100 times
    // 'a' after it.
    const size_t cut = input.find('\x01');
    const std::string pattern = input.substr(0, cut), text = input.substr(cut + 1);
    double ms = milliseconds_of([&] {
        EXPECT_EQ(tool_strmatch(pattern.c_str(), text.c_str(), 0), 0);
        EXPECT_EQ(tool_strmatch(pattern.c_str(), text.c_str(), 1), 0);
        // The two calls above fail at the first row, since no 'b' ends the text. This call and the
        // next one match, so they go through all the rows; the last takes 2000 elements over 5000
        // characters, ten million cells.
        EXPECT_EQ(tool_strmatch(pattern.c_str(), (text + "b").c_str(), 1), 1);
        EXPECT_EQ(tool_strmatch(repeat("*?", 1000).c_str(), repeat("a", 5000).c_str(), 0), 1);
    });
    EXPECT_LT(ms, 5000.0);  // the backtracking matcher took over 20 s; loaded sanitizer builds need room
}

TEST(ToolPattern, Braces) {
    EXPECT_EQ(tool_brace_direction('['), 1);
    EXPECT_EQ(tool_brace_direction('}'), -1);
    EXPECT_EQ(tool_brace_direction('x'), 0);
    EXPECT_EQ(tool_matching_brace('('), ')');
    EXPECT_EQ(tool_matching_brace('}'), '{');
    EXPECT_EQ(tool_matching_brace('x'), 0);
    const char* s = "(a(b)c)d";
    // The inner pair at 2 and 4 is passed over, because the depth only returns to 0 at 6.
    EXPECT_EQ(tool_find_closing_brace('(', ')', s), s + 6);
    EXPECT_EQ(tool_find_closing_brace('(', ')', "((a)"), nullptr);
    EXPECT_EQ(tool_find_closing_brace('(', ')', nullptr), nullptr);

    char *open = nullptr, *close = nullptr;
    const char* t = "f[x{y}]z";
    // The '[' at 1 comes first and decides the pair, so the braces inside it play no part.
    EXPECT_EQ(tool_find_brace_pair(t, &open, &close), 1);
    EXPECT_EQ(open, t + 1);
    EXPECT_EQ(close, t + 6);
    EXPECT_EQ(tool_find_brace_pair("none", &open, &close), 0);
    EXPECT_EQ(open, nullptr);
    EXPECT_EQ(close, nullptr);
    // A missing partner is reported on stdout, so the output is captured and compared. The "none"
    // case above has no brace at all and returns before the message.
    testing::internal::CaptureStdout();
    EXPECT_EQ(tool_find_brace_pair("a(b", &open, &close), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Syntax error (can not find matching brace): \n  'a(b'\n");
    EXPECT_EQ(tool_find_brace_pair("a(b)", nullptr, &close), 0);
}

// Positions are offsets into text. In "f(a,b),c" the comma at 3 lies inside the group and is
// skipped, and the one at 6 is the answer.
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
    // The zero character counts once however long the string is.
    EXPECT_EQ(tool_strcount_char(0, "banana"), 1);
    EXPECT_EQ(tool_strcount_char('a', nullptr), 0);
    EXPECT_EQ(tool_char_in_set('b', "abc"), 1);
    EXPECT_EQ(tool_char_in_set('x', "abc"), 0);
    // Zero belongs to a filled set, as its terminator. An empty set contains nothing, not even
    // zero.
    EXPECT_EQ(tool_char_in_set(0, "abc"), 1);
    EXPECT_EQ(tool_char_in_set('a', ""), 0);
    EXPECT_EQ(tool_char_in_set('a', nullptr), 0);
    // A writable array is needed because the search functions take a char pointer. The hits are at
    // 1, 3 and 5, so the first and the last search must differ.
    char s[] = "a/b\\c/d";
    EXPECT_EQ(tool_strpbrk(s, "/\\"), s + 1);
    EXPECT_EQ(tool_strrpbrk(s, "/\\"), s + 5);
    EXPECT_EQ(tool_strrpbrk(s, "xyz"), nullptr);
    EXPECT_EQ(tool_strpbrk(nullptr, "/"), nullptr);
}

namespace {
// Returns heap strings, which the release callback frees. The empty value for "E" expands to
// nothing, while null for an unknown name leaves the template text standing. A nonzero user
// selects the other path, which shows that the argument is passed through.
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
    // The table loop above has already raised the counter through its own expansions, so it must
    // start again from zero here.
    released = 0;
    // Each of the two names produces its own heap string, so exactly two releases are expected.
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
    // Runs of ten digits or more are compared as text, which is why "9999999999" is expected to
    // rank above "10000000000".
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
    // Null arguments are replaced by a word before printing, since streaming a null character
    // pointer is undefined.
    for (const auto& c : cases)
        EXPECT_EQ(tool_strcmp_natural(c.a, c.b), c.expected)
            << (c.a ? c.a : "null") << " vs " << (c.b ? c.b : "null");
    // Called directly, the run comparison reads a leading minus as a sign.
    EXPECT_EQ(tool_compare_digit_runs("-5", "3"), -1);
    // For short runs only the numbers count; the letters behind them are not looked at.
    EXPECT_EQ(tool_compare_digit_runs("42x", "42y"), 0);
    EXPECT_EQ(tool_stricmp_natural("File9", "file10"), -1);
    EXPECT_EQ(tool_stricmp_natural("ABC", "abc"), 0);
    // Null survives the lower-casing as null and so ranks below any text.
    EXPECT_EQ(tool_stricmp_natural(nullptr, "a"), -1);
}
