// Bolt settings, their defaults and the bolt description text. The host is
// not connected here: every host question answers nothing.
#include "libJointSub/qz_bolt_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_record.h"

namespace {

// Exercises the bolt and stud setters by calling them and reading back the process-wide settings,
// then checks the description text and the profile symmetry query. The settings survive from one
// test to the next, so each test sets what it reads. Where a standard, size or length could come
// from the host, the tests pass one, which keeps the results independent of any host answer.
// Several inputs are longer than their field or lack a closing zero, to pin where texts are cut.
TEST(BoltSettings, EveryNumberUnset) {
  qz_screw_attributes("X", QZ_DEFAULT_DOUBLE, QZ_DEFAULT_DOUBLE, "8.8", QZ_DEFAULT_DOUBLE, QZ_DEFAULT,
                      QZ_DEFAULT_DOUBLE, QZ_DEFAULT_DOUBLE, QZ_DEFAULT, QZ_DEFAULT, QZ_DEFAULT_DOUBLE, QZ_DEFAULT);
  const qz_screw_attributes_s& s = qz_current_screw_attributes();
  EXPECT_STREQ(s.size_type, "M");
  EXPECT_STREQ(s.screwdin, "8.8");
  EXPECT_EQ(s.screw_diameter, 20);
  EXPECT_EQ(s.length, 100);
  EXPECT_EQ(s.tolerance, 2);
  EXPECT_EQ(s.assembly_type, 0);
  EXPECT_EQ(s.slot1, 0);
  EXPECT_EQ(s.slot2, 0);
  EXPECT_EQ(s.slotted_parts, 0);
  EXPECT_EQ(s.group, 99);
  EXPECT_EQ(s.structure, 110);
  EXPECT_EQ(s.other_length, 0);
  EXPECT_EQ(s.thread_in, 1);
}

// The two setters mirror each other: a bare letter of the other family is replaced, a longer text
// of either family is kept with its case, and anything else becomes the setter's own letter. That
// is why "d" gives "M" in one and "d" in the other.
TEST(BoltSettings, SizeTypeFamilies) {
  struct Case {
    const char* given;
    const char* bolt;     // qz_screw_attributes
    const char* d_bolt;   // qz_screw_attributes_d
  } cases[] = {
      {"D", "M", "D"},           {"d", "M", "d"},       {"D16", "D16", "D16"}, {"M", "M", "D"},
      {"m24", "m24", "m24"},     {"X", "M", "D"},       {nullptr, "M", "D"},   {"", "M", "D"},
      {"M1234567890123", "M12345678", "M12345678"},  // cut to 9 characters
  };
  for (const Case& c : cases) {
    qz_screw_attributes(c.given, 16, 60, "8.8", 2, 0, 0, 0, 1, 1, 0, 1);
    EXPECT_STREQ(qz_current_screw_attributes().size_type, c.bolt) << (c.given ? c.given : "null");
    qz_screw_attributes_d(c.given, 16, 60, 2, 0, 0, 1);
    EXPECT_STREQ(qz_current_screw_attributes().size_type, c.d_bolt) << (c.given ? c.given : "null");
  }
}

// The first call stores values that the second must replace: a slot of 3 gives mask 31,
// other_length is 9 and thread_in is 0. The assembly type 7 is there to show the opposite, that
// the D setter leaves it alone.
TEST(BoltSettings, DFamilyFixedValuesAndSlots) {
  qz_screw_attributes("M", 16, 60, "8.8", 2, 7, 0, 3, 5, 110, 9, 0);
  EXPECT_EQ(qz_current_screw_attributes().slotted_parts, 31);
  EXPECT_EQ(qz_current_screw_attributes().assembly_type, 7);
  qz_screw_attributes_d("D", QZ_DEFAULT_DOUBLE, QZ_DEFAULT_DOUBLE, 1.5, 0, 0, QZ_DEFAULT);
  const qz_screw_attributes_s& s = qz_current_screw_attributes();
  EXPECT_EQ(s.screw_diameter, 20.0);
  EXPECT_EQ(s.length, 100.0);
  EXPECT_EQ(s.tolerance, 1.5);
  EXPECT_STREQ(s.screwdin, "7990");
  EXPECT_EQ(s.structure, 100000);
  EXPECT_EQ(s.thread_in, 1);
  EXPECT_EQ(s.other_length, 0.0);
  EXPECT_EQ(s.assembly_type, 7);  // left as it was
  EXPECT_EQ(s.group, 99);
  EXPECT_EQ(s.slotted_parts, 0);
}

// The field has 20 characters, so 19 letters, A to S, fit before the zero.
TEST(BoltSettings, LongStandardIsCutToItsField) {
  qz_screw_attributes("M", 16, 60, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 2, 0, 0, 0, 1, 1, 0, 1);
  EXPECT_STREQ(qz_current_screw_attributes().screwdin, "ABCDEFGHIJKLMNOPQRS");
}

TEST(BoltSettings, OptionSetters) {
  // The return value is the second option, here unset and so 0; the first has to be read from the
  // settings.
  EXPECT_EQ(qz_set_bolt_options(3, QZ_DEFAULT), 0);
  EXPECT_EQ(qz_current_screw_attributes().options[0], 3);
  EXPECT_EQ(qz_set_bolt_option(QZ_DEFAULT), 0);
  EXPECT_EQ(qz_set_bolt_option(4), 4);
  // Unlike the option setters, this one keeps the unset value as it is.
  qz_set_slotted_parts(QZ_DEFAULT);
  EXPECT_EQ(qz_current_screw_attributes().slotted_parts, QZ_DEFAULT);
}

TEST(BoltSettings, StudRecordTextsWithoutTheirZero) {
  qz_stud_attributes_s stud;
  // Fills the whole record, so neither text has a zero in its own field and a plain string read
  // would run on into the next members. The numbers that matter are set afterwards.
  std::memset(&stud, 'Z', sizeof stud);
  stud.diameter = 16;
  stud.length = QZ_DEFAULT_DOUBLE;
  stud.group = QZ_DEFAULT;
  stud.assembly_type = 2;
  stud.stud_length = 80;
  EXPECT_EQ(qz_stud_attributes(&stud), 1);
  const qz_stud_settings_s& s = qz_current_stud_attributes();
  // Of the 10 and 20 characters read, 9 and 19 are stored, leaving room for the closing zero.
  EXPECT_EQ(std::string(s.size_type), std::string(9, 'Z'));
  EXPECT_EQ(std::string(s.screwdin), std::string(19, 'Z'));
  EXPECT_EQ(s.requested_length, 100);
  EXPECT_EQ(s.group, 99);
  EXPECT_EQ(s.assembly_type, 2);
  EXPECT_EQ(s.diameter, 16);
  EXPECT_EQ(s.length, 80);
}

// A bare letter takes the diameter, so M and 20 give M20, while M24 ignores the 20. The ending
// follows the family: 110 for M, 100000 for D.
TEST(BoltSettings, DescriptionText) {
  char out[80];
  qz_screw_description_text("M", 20, 60, 2, 1, 0, 0, out, sizeof out);
  EXPECT_STREQ(out, "M20*60/0/0/2/1/60/0/1/110");
  qz_screw_description_text("M24", 20, 60, 2, 1, 0, 0, out, sizeof out);
  EXPECT_STREQ(out, "M24*60/0/0/2/1/60/0/1/110");
  qz_screw_description_text("D", 16, 40, 0, 3, 5, 6, out, sizeof out);
  EXPECT_STREQ(out, "D16*40/5/6/0/3/40/0/1/100000");
}

TEST(BoltSettings, DescriptionTextNeverOverrunsItsDestination) {
  // Guard bytes after a short destination stay untouched.
  char area[40];
  std::memset(area, '#', sizeof area);
  // 1e300 prints as 301 digits, so the text far exceeds the 16 characters offered. 15 remain plus
  // the zero, and everything from index 16 on must still be the guard character.
  qz_screw_description_text("M", 1e300, 1e300, 1e300, 123456789, 1e300, 1e300, area, 16);
  EXPECT_EQ(std::strlen(area), 15u);
  for (size_t i = 16; i < sizeof area; ++i) EXPECT_EQ(area[i], '#') << i;
  EXPECT_EQ(qz_screw_description_text("M", 1, 1, 1, 1, 1, 1, nullptr, 10), 1);
}

// Types 3, 5 and 52 count as symmetric even with 100 against 0. Types 1 and 15 compare dims[0]
// with dims[5], where a difference of 0.0005 passes and 0.002 does not. Type 4 fails even with
// equal values.
TEST(BoltQueries, SymmetricProfiles) {
  qz_profile_data_s p{};
  struct Case {
    int type;
    double second;  // the value at 56 against 100 at 16
    int expected;
  } cases[] = {{3, 0, 1}, {5, 0, 1}, {52, 0, 1}, {1, 100.0005, 1}, {1, 100.002, 0}, {15, 100, 1}, {4, 100, 0}};
  for (const Case& c : cases) {
    // Starts each case from a zeroed record, so nothing carries over from the one before.
    p = qz_profile_data_s{};
    p.type = c.type;
    p.dims[0] = 100;
    p.dims[5] = c.second;
    EXPECT_EQ(qz_profile_is_symmetric(&p), c.expected) << c.type << " " << c.second;
  }
  EXPECT_EQ(qz_profile_is_symmetric(nullptr), 0);
}

}  // namespace
