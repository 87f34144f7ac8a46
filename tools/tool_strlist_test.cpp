// Tests of string lists, keyed lists and the tokenizers.
#include "tools/interface/tool_strlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/interface/tool_dstring.h"

namespace {
// Checks the lists and tokenizers against small inputs with known results, turning a list into a
// vector so that content and order are compared in one step. Later checks in a test often build on
// the state left by earlier ones: a list already sorted or filtered, or a cursor already at its
// end. Changing an early step can therefore change what the following lines expect.
std::vector<std::string> items(const tool_strlist& l) {
    std::vector<std::string> v;
    for (int i = 0; i < l.count; ++i) v.push_back(l.items[i]);
    return v;
}
using V = std::vector<std::string>;
}  // namespace

TEST(ToolStrlist, AddGrowsAndFrees) {
    tool_strlist l = {0, nullptr};
    // Twenty-five items take the array through its first allocation and the growths at counts 9
    // and 19.
    for (int i = 0; i < 25; ++i) ASSERT_EQ(tool_strlist_add(&l, std::to_string(i).c_str()), 1);
    ASSERT_EQ(l.count, 25);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(std::string(l.items[i]), std::to_string(i));
    EXPECT_EQ(tool_strlist_add(&l, nullptr), 0);
    // Each text is its own index in decimal, so "7" must be found at 7.
    EXPECT_EQ(tool_strlist_find(&l, "7"), 7);
    EXPECT_EQ(tool_strlist_find(&l, "x"), -1);
    EXPECT_EQ(tool_strlist_contains(&l, "24"), 1);
    EXPECT_EQ(tool_strlist_contains(&l, nullptr), 0);
    EXPECT_EQ(tool_strlist_free(&l), 1);
    EXPECT_EQ(l.count, 0);
    EXPECT_EQ(l.items, nullptr);
    EXPECT_EQ(tool_strlist_add(nullptr, "x"), 0);
    EXPECT_EQ(tool_strlist_free(nullptr), 0);
}

TEST(ToolStrlist, AppendSortAndDrop) {
    tool_strlist a = {0, nullptr}, b = {0, nullptr};
    tool_strlist_split("file10 file9 File1 b", " ", &a);
    EXPECT_EQ(items(a), (V{"file10", "file9", "File1", "b"}));
    // b receives its copies before a is sorted, so both sorts start from the same order.
    tool_strlist_append(&b, &a);
    tool_strlist_sort(&a);
    // Plain order compares characters: 'F' is below 'b', 'b' below 'f', and "file10" precedes
    // "file9" because '1' is below '9'.
    EXPECT_EQ(items(a), (V{"File1", "b", "file10", "file9"}));
    tool_strlist_sort_natural(&b);
    // Digit runs compare as numbers here, so 9 comes before 10, while upper case still sorts ahead
    // of lower case.
    EXPECT_EQ(items(b), (V{"File1", "b", "file9", "file10"}));

    // These pointers are borrowed from the sorted b, giving "file9", "File1" and null, so b must
    // stay unchanged until the comparisons are done.
    std::vector<char*> raw = {b.items[2], b.items[0], nullptr};
    EXPECT_EQ(tool_qsort_compare_natural_nocase(&raw[0], &raw[1]), 1);  // "file9" > "File1"
    EXPECT_EQ(tool_qsort_compare_strings(&raw[2], &raw[1]), -1);       // null first
    EXPECT_EQ(tool_qsort_compare_natural(&raw[1], &raw[1]), 0);

    // The text contains "file10" and "b". "File1" survives because the search is case-sensitive.
    tool_strlist_drop_contained(&a, "my file10 b");
    EXPECT_EQ(items(a), (V{"File1", "file9"}));
    tool_strlist_drop_contained(&a, nullptr);
    EXPECT_EQ(a.count, 2);

    tool_strlist src = {0, nullptr};
    tool_strlist_add(&src, "xxfile9");
    tool_strlist_add(&src, "b!");
    // Items are looked up inside the source texts: "file9" lies within "xxfile9" and "b" within
    // "b!", so both go although neither equals a source entry.
    tool_strlist_drop_contained_in_list(&b, &src);
    EXPECT_EQ(items(b), (V{"File1", "file10"}));
    tool_strlist_free(&a);
    tool_strlist_free(&b);
    tool_strlist_free(&src);
}

TEST(ToolStrlist, KeyedList) {
    tool_keylist k = {0, nullptr, nullptr};
    // Entry i has key 10 * i and text i, and twelve entries force one growth of both arrays.
    for (int i = 0; i < 12; ++i) tool_keylist_add(&k, i * 10, std::to_string(i).c_str());
    EXPECT_EQ(k.count, 12);
    EXPECT_EQ(tool_keylist_add(&k, 1, nullptr), 0);
    // Key 30 belongs to text "3". Each row mixes right and wrong halves to show which half a mode
    // ignores; the last row shows that a null text fails even when only the key counts.
    struct Case {
        int key;
        const char* text;
        int mode, expected;
    } cases[] = {
        {30, "x", 1, 1}, {31, "3", 1, 0}, {31, "3", 2, 1}, {31, "x", 2, 0},
        {30, "3", 0, 1}, {30, "4", 0, 0}, {30, nullptr, 1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(tool_keylist_contains(&k, c.key, c.text, c.mode), c.expected);
    tool_keylist copy = {0, nullptr, nullptr};
    EXPECT_EQ(tool_keylist_append(&copy, &k), 1);
    EXPECT_EQ(copy.count, 12);
    EXPECT_EQ(copy.keys[11], 110);
    EXPECT_STREQ(copy.texts[11], "11");
    tool_keylist_free(&k);
    tool_keylist_free(&copy);
    EXPECT_EQ(k.count, 0);
    // Freeing nulls the arrays, so a lookup on the freed list reports no match.
    EXPECT_EQ(tool_keylist_contains(&k, 0, "x", 1), 0);
}

TEST(ToolStrlist, TokenizersOverEmptyTokens) {
    char text1[] = "a,,b";
    char* cursor = text1;
    char found = 'x';
    V got;
    for (char* t = tool_strtok(text1, ",", &cursor, &found); t;
         t = tool_strtok(cursor, ",", &cursor, &found))
        got.push_back(t);
    EXPECT_EQ(got, (V{"a", "b"}));
    // The last token ran to the end of the text, which parks the cursor on the marker.
    EXPECT_EQ(cursor, tool_token_end_marker());

    char text2[] = "a,,b";
    cursor = text2;
    got.clear();
    std::string seps_found;
    for (char* t = tool_strsep(text2, ",", &cursor, &found); t;
         t = tool_strsep(cursor, ",", &cursor, &found)) {
        got.push_back(t);
        // The zero reported for the last token is recorded as the character '0', because a real
        // zero would be hard to see in the expected string.
        seps_found += found ? found : '0';
    }
    EXPECT_EQ(got, (V{"a", "", "b"}));
    EXPECT_EQ(seps_found, ",,0");

    char text3[] = "x;y";
    cursor = text3;
    EXPECT_STREQ(tool_strsep(text3, "", &cursor, nullptr), "x;y");  // empty set: one token
    // The previous call consumed the whole text and left the cursor at the marker, so there is
    // nothing more to return.
    EXPECT_EQ(tool_strsep(cursor, "", &cursor, nullptr), nullptr);
    EXPECT_EQ(tool_strtok(nullptr, ",", &cursor, nullptr), nullptr);

    char text4[] = ",,";
    // The cursor still holds the marker from text3. Without this reset the call would return null
    // at once and never scan the separators.
    cursor = text4;
    EXPECT_EQ(tool_strtok(text4, ",", &cursor, nullptr), nullptr);
}

namespace {
// Returns an owned string that the release callback must free, with user giving the number of
// exclamation marks. The null for "skip" exercises the path where a token adds nothing.
char* upper_value(const char* token, int user) {
    if (std::string(token) == "skip") return nullptr;
    char* v = tool_strdup(token);
    tool_strupr(v);
    for (int i = 0; i < user; ++i) tool_strcat(&v, "!");
    return v;
}
}  // namespace

TEST(ToolStrlist, ForeachAndMapTokens) {
    V seen;
    // The leading, doubled and trailing blanks all produce empty tokens, which must not reach the
    // callback.
    EXPECT_EQ(tool_foreach_token(
                  " a  b c ", " ",
                  [](const char* t, void* u) {
                      static_cast<V*>(u)->push_back(t);
                      return 1;
                  },
                  &seen),
              1);
    EXPECT_EQ(seen, (V{"a", "b", "c"}));
    EXPECT_EQ(tool_foreach_token(nullptr, " ", [](const char*, void*) { return 1; }, nullptr), 0);
    EXPECT_EQ(tool_foreach_token("a", " ", nullptr, nullptr), 0);

    char* m = tool_map_tokens("ab;skip;cd", ";", upper_value, [](char** v) { tool_strfree(v); }, 1);
    EXPECT_STREQ(m, "AB!CD!");
    tool_strfree(&m);
    // Only empty tokens here, so the value function is not called and the result stays null.
    EXPECT_EQ(tool_map_tokens(";;", ";", upper_value, nullptr, 0), nullptr);
    EXPECT_EQ(tool_map_tokens("a", ";", nullptr, nullptr, 0), nullptr);
}
