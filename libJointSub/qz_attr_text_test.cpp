// Text services without a host: bounded copies, rounding, thickness texts,
// word and number readers and the NAME=value readers.
#include "libJointSub/qz_attr_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "libJointSub/qz_hostvar.h"
#include "libJointSub/qz_imperial.h"
#include "libJointSub/qz_joint_records.h"

namespace {

TEST(BoundedText, CopyAndAppendKeepTheField) {
  char field[20];
  std::memset(field, 'x', sizeof field);
  EXPECT_EQ(qz_copy_text(field, "abcdefghijklmnopqrstuvwxyz1234", 20), 1);
  EXPECT_EQ(std::string(field), "abcdefghijklmnopqrs");
  EXPECT_EQ(qz_copy_text(field, "short", 20), 1);
  EXPECT_EQ(std::string(field), "short");
  EXPECT_EQ(qz_copy_text(nullptr, "a", 20), 0);
  EXPECT_EQ(qz_copy_text(field, nullptr, 20), 0);
  EXPECT_EQ(qz_copy_text(field, "zz", 0), 1);
  EXPECT_EQ(std::string(field), "short");

  EXPECT_EQ(qz_append_text(field, "-1234567890123456", 20), 1);
  EXPECT_EQ(std::string(field), "short-1234567890123");
  EXPECT_EQ(qz_append_text(field, "more", 20), 1);
  EXPECT_EQ(std::strlen(field), 19u);
  EXPECT_EQ(qz_append_text(field, nullptr, 20), 0);

  char small[4];
  qz_copy_text_truncated(small, 4, nullptr);
  EXPECT_EQ(std::string(small), "");
  qz_copy_text_truncated(small, 4, "abcdef");
  EXPECT_EQ(std::string(small), "abc");
  qz_copy_text_truncated(nullptr, 4, "abc");  // nothing to write into
}

TEST(HostVariables, NullNameAndClosedLinkGiveNull) {
  EXPECT_EQ(qz_getenv(nullptr), nullptr);
  EXPECT_EQ(qz_getenv_copy(nullptr), nullptr);
  // Without a link the host answers nothing: the variable counts as unset.
  EXPECT_EQ(qz_getenv("QZ_FLAT_PREFIX"), nullptr);
  EXPECT_EQ(qz_getenv_copy("QZ_FLAT_PREFIX"), nullptr);
}

TEST(Rounding, InchStepsAndMetricSteps) {
  EXPECT_DOUBLE_EQ(qz_inch_step(5), 6.35);
  EXPECT_DOUBLE_EQ(qz_inch_step(-30), -25.4);
  EXPECT_DOUBLE_EQ(qz_inch_step(0), 0.79375);
  EXPECT_DOUBLE_EQ(qz_inch_step(0.5), 0.79375);
  EXPECT_DOUBLE_EQ(qz_inch_step(60), 50.8);
  EXPECT_DOUBLE_EQ(qz_inch_step(70), 76.2);

  struct Case {
    double value, step, expected;
  } cases[] = {{20, -5, 20}, {21, 5, 25}, {20, 5, 20}, {20.0005, 5, 20}, {0, 5, 0}, {7, 0, 0}, {23, -5, 20},
               {48, 5, 50}, {50, 5, 50},
               // A negative step rounds toward zero, the sign kept.
               {47, -10, 40}, {-47, -10, -40}, {40, -10, 40}, {9.5, -10, 0}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(qz_round_to_step(c.value, c.step), c.expected) << c.value << " by " << c.step;
}

TEST(Rounding, PlateThicknessesAndTheirText) {
  EXPECT_DOUBLE_EQ(qz_plate_thickness(9, QZ_DEFAULT_DOUBLE), 10);
  EXPECT_DOUBLE_EQ(qz_plate_thickness(8.005, QZ_DEFAULT_DOUBLE), 8);
  EXPECT_DOUBLE_EQ(qz_plate_thickness(52, QZ_DEFAULT_DOUBLE), 55);
  EXPECT_DOUBLE_EQ(qz_plate_thickness(9, 12), 12);
  EXPECT_DOUBLE_EQ(qz_plate_thickness(9, -3), 0);
  EXPECT_STREQ(qz_plate_thickness_text(12.5), "12.5");
  EXPECT_STREQ(qz_plate_thickness_text(12.0), "12");
  EXPECT_STREQ(qz_plate_thickness_text(12.46), "12.5");
}

TEST(ListsAndTexts, SpacingJoinAndNumbers) {
  const double values[] = {999, 50, 60, 70};
  EXPECT_DOUBLE_EQ(qz_spacing_total(3, values), 110);
  EXPECT_DOUBLE_EQ(qz_spacing_total(1, values), 0);

  char dest[80];
  std::string long_text(70, 'a');
  qz_join_profile_text(dest, long_text.c_str(), "bbbbbbbbbbbbbbbbbbbb");
  EXPECT_EQ(std::strlen(dest), 79u);
  qz_join_profile_text(dest, "PL", nullptr);
  EXPECT_STREQ(dest, "PL");

  char buffer[12];
  EXPECT_STREQ(qz_int_text(-2147483647 - 1, 0, buffer), "-2147483648");
  EXPECT_STREQ(qz_int_static_text(42), "42");
}

TEST(Words, SplitSqueezeAndSpacingLists) {
  double v[10] = {};
  ASSERT_EQ(qz_parse_spacing_list("3*50 0 75", v, 10), 4);
  EXPECT_DOUBLE_EQ(v[0], 50);
  EXPECT_DOUBLE_EQ(v[2], 50);
  EXPECT_DOUBLE_EQ(v[3], 75);
  EXPECT_EQ(qz_parse_spacing_list("10*5 7", v, 4), 4);  // stops at the capacity

  int count = 0;
  char items[QZ_SPLIT_MAX_ITEMS][QZ_TEXT_FIELD];
  ASSERT_EQ(qz_split_text("A=1, B=2, C=xyz", ", ", &count, items), 1);
  ASSERT_EQ(count, 3);
  EXPECT_STREQ(items[2], "C=xyz");
  std::string many;
  for (int i = 0; i < 30; ++i) many += "a,";
  qz_split_text(many.c_str(), ",", &count, items);
  EXPECT_EQ(count, 20);

  char field[QZ_TEXT_FIELD];
  std::memset(field, 0, sizeof field);
  std::strcpy(field, " a b  c ");
  qz_squeeze_blanks(field);
  EXPECT_EQ(std::string(field, 3), "abc");
  EXPECT_EQ(field[3], ' ');
  EXPECT_EQ(field[78], ' ');
  EXPECT_EQ(field[79], '\0');

  const char* cursor = "  one two\n";
  char word[QZ_TEXT_FIELD];
  int more = 1;
  EXPECT_EQ(qz_next_word(&cursor, word, &more), 1);
  EXPECT_STREQ(word, "one");
  EXPECT_EQ(qz_next_word(&cursor, word, &more), 0);
  EXPECT_STREQ(word, "two");
}

// A word ends at the next blank only; more ends with the character that ended
// the word, never by looking past trailing blanks.
TEST(Words, NextWordEndsAtABlankAndMoreAtTheLineEnd) {
  struct Step {
    const char* word;
    int more;
  };
  struct Case {
    const char* text;
    std::vector<Step> steps;
  } cases[] = {
      {"a b ", {{"a", 1}, {"b", 1}, {"", 0}}},
      {"a\tb c", {{"a\tb", 1}, {"c", 0}}},
      {"x\r\ny", {{"x\r", 0}}},
      {"  \nz", {{"", 0}}},
      {"", {{"", 0}}},
  };
  for (const Case& c : cases) {
    const char* cursor = c.text;
    int more = 1;
    char word[QZ_TEXT_FIELD];
    for (const Step& step : c.steps) {
      EXPECT_EQ(qz_next_word(&cursor, word, &more), step.more) << c.text;
      EXPECT_STREQ(word, step.word) << c.text;
    }
    // Once more is 0 nothing further is read.
    std::strcpy(word, "kept");
    EXPECT_EQ(qz_next_word(&cursor, word, &more), 0);
    EXPECT_STREQ(word, "kept");
  }
  // The spacing list reads its words the same way: trailing blanks add
  // nothing, a tab does not split a word (50 is read, the rest of it is not).
  double v[10] = {};
  EXPECT_EQ(qz_parse_spacing_list("3*50 0 75 ", v, 10), 4);
  EXPECT_DOUBLE_EQ(v[3], 75);
  EXPECT_EQ(qz_parse_spacing_list("50\t60 70", v, 10), 2);
  EXPECT_DOUBLE_EQ(v[0], 50);
  EXPECT_DOUBLE_EQ(v[1], 70);
  EXPECT_EQ(qz_parse_spacing_list("2*40\n9", v, 10), 2);  // the line end ends the list
}

TEST(NumbersInText, FilterKeepsNumbersOnly) {
  EXPECT_DOUBLE_EQ(qz_number_in_text(2, "M20x60 -5"), 60);
  EXPECT_DOUBLE_EQ(qz_number_in_text(3, "M20x60 -5"), -5);
  EXPECT_DOUBLE_EQ(qz_number_in_text(4, "M20x60 -5"), 0);
  EXPECT_DOUBLE_EQ(qz_number_in_text(0, "M20x60 -5"), 0);
  EXPECT_DOUBLE_EQ(qz_number_in_text(2, "12-5"), 5);
  EXPECT_DOUBLE_EQ(qz_number_in_text(1, "x.5"), 5);  // a point after a letter is a blank
  EXPECT_EQ(qz_integer_in_text(2, "PL 12.5 8"), 0);  // %d stops at the decimal part
  EXPECT_EQ(qz_integer_in_text(1, "M16"), 16);
  double values[9];
  EXPECT_EQ(qz_numbers_in_text("a1 b2.5 c-3", values), 1);
  EXPECT_DOUBLE_EQ(values[0], 3);
  EXPECT_DOUBLE_EQ(values[2], 2.5);
  EXPECT_DOUBLE_EQ(values[4], 0);
  EXPECT_EQ(qz_numbers_in_text(nullptr, values), 0);
}

// Four lines of 80 characters, as the joint records hold them.
struct Lines {
  char text[5][QZ_TEXT_FIELD] = {};
  explicit Lines(std::initializer_list<const char*> lines) {
    int i = 0;
    for (const char* l : lines) qz_copy_text(text[i++], l, QZ_TEXT_FIELD);
  }
  const char* c_str() const { return text[0]; }
};

TEST(AttributeReaders, NamesValuesAndOverrides) {
  Lines t({"NW=4, M=M20, LW=50", "nw=9, RWF=DEF", "LW2=75, NW=6", "", "X=5"});
  int nw = 0;
  EXPECT_EQ(qz_read_int_value(&nw, "nw", t.c_str()), 1);
  EXPECT_EQ(nw, 6);  // the later item wins; lower-case nw=9 is not the name NW
  char m[QZ_TEXT_FIELD] = {};
  EXPECT_EQ(qz_read_text_value(m, "m", t.c_str()), 1);
  EXPECT_STREQ(m, "M20");
  double rwf = 0;
  EXPECT_EQ(qz_read_double_value(&rwf, "rwf", t.c_str()), 1);
  EXPECT_EQ(rwf, QZ_DEFAULT_DOUBLE);
  int x = 0;
  EXPECT_EQ(qz_read_int_value(&x, "x", t.c_str()), 1);  // the int reader looks at a fifth line
  double dx = 0;
  EXPECT_EQ(qz_read_double_value(&dx, "x", t.c_str()), 0);

  double lw[4] = {0, QZ_DEFAULT_DOUBLE, QZ_DEFAULT_DOUBLE, 10};
  qz_read_double_list(3, t.c_str(), "lw", 1.0, lw);
  EXPECT_DOUBLE_EQ(lw[1], 50);
  EXPECT_DOUBLE_EQ(lw[2], 75);
  EXPECT_DOUBLE_EQ(lw[3], 50);
  double lb[4] = {0, QZ_DEFAULT_DOUBLE, 7, QZ_DEFAULT_DOUBLE};
  qz_read_double_list(3, t.c_str(), "lb", 1.0, lb);
  EXPECT_DOUBLE_EQ(lb[1], 1.0);
  EXPECT_DOUBLE_EQ(lb[2], 7);

  // An over-long value is cut to the word field.
  std::string long_item = "N=" + std::string(100, 'q');
  Lines l2({long_item.c_str()});
  char word[QZ_TEXT_FIELD];
  EXPECT_EQ(qz_read_text_value(word, "n", l2.c_str()), 1);
  EXPECT_EQ(std::strlen(word), 77u);  // the line keeps 79 characters, the name takes two
  // Null arguments are refused.
  EXPECT_EQ(qz_read_text_value(word, nullptr, l2.c_str()), 0);
  EXPECT_EQ(qz_read_int_value(nullptr, "n", l2.c_str()), 0);
  // A name longer than 18 characters is cut.
  EXPECT_EQ(qz_read_int_value(&nw, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", t.c_str()), 0);
}

TEST(AttributeReaders, TextListAndBoltGroupText) {
  Lines t({"P=xx, P2=CL", "Q=AB"});
  char list[4][QZ_TEXT_FIELD] = {"", "one", "two", "three"};
  qz_read_text_list(3, t.c_str(), "p", list);
  EXPECT_STREQ(list[1], "one");
  EXPECT_STREQ(list[2], "CL");
  qz_read_text_list(3, t.c_str(), "q", list);
  EXPECT_STREQ(list[1], "AB");
  EXPECT_STREQ(list[3], "AB");

  Lines g({"NW=11, NB1=10, M1=M16, LW=60, RW1=40", "LWTYP=2, LBA=5.5"});
  char m[QZ_TEXT_FIELD] = "M20";
  int nw = 0, nb = 0, lwtyp = 0, lbtyp = 0, too_many = 0;
  double lw[101], lb[101], rw[3], rb[3], lwa = 0, lba = 0, rwf = 0, rbf = 0;
  for (double& d : lw) d = QZ_DEFAULT_DOUBLE;
  for (double& d : lb) d = QZ_DEFAULT_DOUBLE;
  for (double& d : rw) d = QZ_DEFAULT_DOUBLE;
  for (double& d : rb) d = QZ_DEFAULT_DOUBLE;
  ASSERT_EQ(qz_read_screw_group_text(g.c_str(), m, &nw, lw, &lwa, rw, &rwf, &lwtyp, &nb, lb, &lba, rb, &rbf, &lbtyp,
                                     &too_many),
            1);
  EXPECT_EQ(nw, 11);
  EXPECT_EQ(nb, 10);
  EXPECT_STREQ(m, "M16");
  EXPECT_EQ(too_many, 1);
  EXPECT_DOUBLE_EQ(lw[100], 60);
  EXPECT_DOUBLE_EQ(rw[1], 40);
  EXPECT_EQ(rw[2], QZ_DEFAULT_DOUBLE);
  EXPECT_EQ(lwtyp, 2);
  EXPECT_DOUBLE_EQ(lba, 5.5);
}

}  // namespace
