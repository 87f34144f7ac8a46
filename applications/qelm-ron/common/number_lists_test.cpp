// Index and number lists from typed texts, compacting, digits, blanks, case.
#include "applications/qelm-ron/common/number_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the number helpers on short typed texts and on texts that just pass the length limits.
// IndexList runs both index parsers on the same text and compares their results, so each table
// case covers the two. The number-list tests work on a real dynamic list, and one of them swaps
// the list's resize function to make an append fail.
std::vector<int> IndexList(const char* text, int n) {
  int list[kIndexListSize + 1];
  for (int& v : list) v = -99;
  EXPECT_EQ(ParseIndexList(text, n, list), 1);
  std::vector<int> got(list + 1, list + 1 + list[0]);
  int crList[kIndexListSize + 1];
  ParseIndexListCr(text, n, crList);
  EXPECT_EQ(std::vector<int>(crList + 1, crList + 1 + crList[0]), got) << "the Cr copy";
  return got;
}

TEST(NumberLists, ParseIndexList) {
  // 97 blanks, "4" and one more blank fill the 99 characters that are read, so the 4 is kept and
  // the 5 is cut off.
  const std::string longText = std::string(97, ' ') + "4 5";  // "5" is the 100th character
  const struct {
    const char* what;
    std::string text;
    int n;
    std::vector<int> list;
  } cases[] = {
      {"out of range and repeated", "3 1 3 7", 5, {3, 1}},
      {"empty", "", 10, {}},
      {"both ends of the range", "0 9 10", 10, {0, 9}},
      {"negative", "-1 2", 10, {2}},
      {"repeats", "2 2 2", 10, {2}},
      {"tabs and line ends separate", "1\t2\n3", 10, {1, 2, 3}},
      {"a word longer than 9 characters is out of range", "1234567890 5 0000000001", 10, {5}},
      {"nine characters are a number", "000000007", 10, {7}},
      {"the text is read up to 99 characters", longText, 10, {4}},
      {"a word that is not a number", "a 2 3b", 10, {2, 3}},
      {"limit 0", "0 1", 0, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(IndexList(c.text.c_str(), c.n), c.list) << c.what;
  // A null text must behave like an empty one.
  EXPECT_EQ(IndexList(nullptr, 5), std::vector<int>{});
}

TEST(NumberLists, ParseIndexListCutsTheTextAtNinetyNineCharacters) {
  std::string text;
  // The numbers 0 to 9 take two characters each and 10 to 35 take three, which gives 20 + 78 = 98.
  for (int i = 0; i < 40; ++i) text += std::to_string(i) + " ";
  // "0 1 ... 35 " fills 98 characters; the 99th is the "3" of 36, a repeat.
  const std::vector<int> list = IndexList(text.c_str(), 100);
  ASSERT_EQ(list.size(), 36u);
  EXPECT_EQ(list.back(), 35);
}

TEST(NumberLists, ParseNumberList) {
  qz_dynamic_list_s list{};
  // The second 5 is a repeat and -3 is negative, so only 5 and 8 are appended.
  EXPECT_TRUE(ParseNumberList("5 5 -3 8", &list));
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.items[0], 5);
  EXPECT_EQ(list.items[1], 8);
  // Appends to what the list holds, skipping what is already there.
  EXPECT_TRUE(ParseNumberList("8 x 13", &list));
  ASSERT_EQ(list.count, 3);
  EXPECT_EQ(list.items[2], 13);
  // Only the first 999 characters are read.
  std::string text(996, ' ');
  // 996 blanks and "21 " make exactly 999 characters, which leaves 22 outside the part that is
  // read.
  text += "21 22";
  EXPECT_TRUE(ParseNumberList(text.c_str(), &list));
  EXPECT_EQ(list.count, 4);
  EXPECT_EQ(list.items[3], 21);
  qz_dynamic_list_destroy(&list);
}

TEST(NumberLists, ParseNumberListAnswersTheLastAppend) {
  // The resize function is set for the library and not for one list, so it has to be reset below
  // before other tests append. Returning null makes the first append fail.
  qz_dynamic_list_set_resize([](void*, int, const char*, int) -> void* { return nullptr; });
  qz_dynamic_list_s list{};
  EXPECT_FALSE(ParseNumberList("1", &list));
  // -1 is refused before any append is tried, so the answer keeps its initial true although
  // resizing would still fail.
  EXPECT_TRUE(ParseNumberList("-1", &list)) << "nothing appended";
  qz_dynamic_list_set_resize(nullptr);
  EXPECT_EQ(list.count, 0);
}

TEST(NumberLists, RemoveZeroEntries) {
  // The two leading zeros check that a position is tested again after a removal.
  int a[] = {0, 0, 4, 0, 5};
  EXPECT_EQ(RemoveZeroEntries(a, 5), 2);
  EXPECT_EQ(a[0], 4);
  EXPECT_EQ(a[1], 5);
  int b[] = {0, 0};
  EXPECT_EQ(RemoveZeroEntriesCr(b, 2), 0);
  int c[] = {1, 2};
  EXPECT_EQ(RemoveZeroEntries(c, 2), 2);
}

TEST(NumberLists, DigitsBlanksAndCase) {
  EXPECT_EQ(ParseDigits("0042"), 42);
  EXPECT_EQ(ParseDigits("4a"), -1);
  EXPECT_EQ(ParseDigits(""), 0);
  EXPECT_EQ(ParseDigits("-4"), -1);
  EXPECT_EQ(ParseDigits("2147483647"), 2147483647);
  EXPECT_EQ(ParseDigits("2147483648"), -1) << "too large for an int";
  // Only the blank is skipped; the tab stops the scan, unlike in the list parsers.
  EXPECT_STREQ(SkipSpaces("  \tx"), "\tx");
  char text[] = "qelm-ron z20016";
  EXPECT_EQ(UppercaseText(text), 15);
  EXPECT_STREQ(text, "QELM-RON Z20016");
}

}  // namespace
