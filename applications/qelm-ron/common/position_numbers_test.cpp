// Mark prefixes over the callers' 20-character fields, and position numbers
// from a joint object's attributes over the 22-character fields.
#include "applications/qelm-ron/common/position_numbers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/qz_test_link.h"

namespace {

// The table runs each text through both forms of the function. The cases after it cover a field
// without a terminator, a null field and the default for a text object.
TEST(MarkPrefix, CompletesTheNumberingTextInPlaceWithinItsField) {
  struct Case {
    const char* text;
    int index;
    const char* expected;
  } cases[] = {
      {"", 0, "M\\1"},         {"", 2, "CR\\1"},        {"3001", 2, "CR\\1"},  {"2001", 1, "F\\1"},
      {"1001", 0, "M\\1"},     {"12", 1, "F\\12"},      {"25", 0, "M\\25"},    {"AB\\", 0, "AB\\1"},
      {"CR\\", 2, "CR\\1"},    {"AB\\7", 0, "AB\\7"},   {"A\\B\\", 1, "A\\B\\"}, {"10011", 0, "M\\10011"},
      {"", 3, ""},             {"7", -1, "7"},
      // A text that fills the field is cut to 19 characters.
      {"1234567890123456789", 2, "CR\\1234567890123456"}, {"ABCDEFGHIJKLMNOPQR\\", 0, "ABCDEFGHIJKLMNOPQR\\"},
  };
  for (const Case& c : cases) {
    char field[CR_NUMBERING_TEXT_SIZE] = {};
    // The field starts zeroed and at most 19 characters are copied, so it stays terminated.
    // strncpy also pads with zeros, which clears the first result before the second form runs.
    std::strncpy(field, c.text, sizeof field - 1);
    AddMarkPrefix(field, c.index);
    EXPECT_STREQ(field, c.expected) << c.text << " " << c.index;
    std::strncpy(field, c.text, sizeof field - 1);
    AddMarkPrefixCr(field, c.index);
    EXPECT_STREQ(field, c.expected) << c.text << " " << c.index;
  }
  // Twenty characters and no terminator: nothing is read or written past the field.
  char full[CR_NUMBERING_TEXT_SIZE];
  // The backslash stands at index 10 of 20 characters, so the text counts as complete and is left
  // alone. The field still has no terminator, hence the comparison by length rather than as a C
  // string.
  std::memcpy(full, "ABCDEFGHIJ\\KLMNOPQRS", sizeof full);
  AddMarkPrefix(full, 0);
  EXPECT_EQ(std::string(full, sizeof full), "ABCDEFGHIJ\\KLMNOPQRS");
  // Without a backslash the prefix goes in front: "F\" and 20 digits make 22 characters, cut to
  // "F\" and 17 digits. The result is terminated, so it can be compared as a C string.
  std::memcpy(full, "12345678901234567890", sizeof full);
  AddMarkPrefix(full, 1);
  EXPECT_STREQ(full, "F\\12345678901234567");
  // Passes by returning without touching the null pointer.
  AddMarkPrefix(nullptr, 0);

  tools::DString text;
  DefaultMarkPrefix(text, 1);
  EXPECT_STREQ(text.c_str(), "F\\1");
  DefaultMarkPrefix(text, 2);  // not empty any more: kept
  EXPECT_STREQ(text.c_str(), "F\\1");
  EXPECT_STREQ(UnsetStartNumberText(), "-2147483647");
}

// The readers need a joint in a running model, so they run inside host.run and print "key=value"
// lines. The expectations then pick the values out of that output by key.
TEST(PositionNumbers, FromTheJointObjectsAttributes) {
  qz_test::ModelHost host;
  hostsim::Joint j;
  j.number = 230000004;
  j.name = "JOINT";
  const int joint = host.model.add_joint(j);
  auto text = [](const std::string& s) {
    hostsim::AttrValue v;
    v.kind = hostsim::AttrValue::Text;
    v.s = s;
    return v;
  };
  // The kind is left at its default, which the int reader accepts; only text attributes set it.
  auto number = [](int n) {
    hostsim::AttrValue v;
    v.i = n;
    return v;
  };
  host.model.set_attribute(joint, "prefix_pos1", text("CL"));
  host.model.set_attribute(joint, "startno_pos1", number(5));
  // There is no "startno_pos2", so both defaults apply and the result is "CR\1".
  host.model.set_attribute(joint, "prefix_pos2", text(""));
  host.model.set_attribute(joint, "prefix_pos3", text("  WK  "));
  // The lowest int is the unset marker and must read as 1, while the plain 0 of pos4 must survive
  // as "CR\0".
  host.model.set_attribute(joint, "startno_pos3", number(static_cast<int>(0x80000000u)));
  host.model.set_attribute(joint, "startno_pos4", number(0));
  // A prefix of 30 characters; with "\37" the whole number is 33 characters, well past the 21 that
  // a field holds.
  host.model.set_attribute(joint, "prefix_pos5", text("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"));
  host.model.set_attribute(joint, "startno_pos5", number(37));
  host.model.set_attribute(joint, "PFX", text("QW"));
  host.model.set_attribute(joint, "NUM", number(12));
  qz_test::LinkRun run = host.run([joint] {
    for (const char* kind : {"pos0", "pos1", "pos2", "pos3", "pos4", "pos5"}) {
      char field[CR_POSITION_TEXT_SIZE];
      // Filled with '#' so that a missing terminator or a field left unwritten would show in the
      // printed text.
      std::memset(field, '#', sizeof field);
      std::printf("r_%s=%d\n", kind, GetPrefixStartNumber(joint, kind, "CR", field));
      std::printf("%s=%s\n", kind, field);
      std::memset(field, '#', sizeof field);
      GetPrefixStartNumberCr(joint, kind, "CR", field);
      std::printf("cr_%s=%s\n", kind, field);
      tools::DString whole;
      GetPrefixStartNumberText(joint, kind, "CR", whole);
      std::printf("text_%s=%s\n", kind, whole.c_str());
    }
    char field[CR_POSITION_TEXT_SIZE];
    std::printf("build=%s\n", BuildPositionNumber(joint, "PFX", "NUM", "CR", field));
    // Neither attribute exists on the joint, so the given default and start number 1 make "XX\1".
    BuildPositionNumberCr(joint, "NOPFX", "NONUM", "XX", field);
    std::printf("build_default=%s\n", field);
    int start = 0;
    GetStartNumberAttributeCr(joint, "NUM", &start);
    std::printf("start=%d\n", start);
    GetPrefixAttributeCr(joint, "PFX", "CR", field);
    std::printf("prefix=%s\n", field);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  auto v = [&](const std::string& k) { return qz_test::value_of(run.output, k); };
  struct Expected {
    const char* kind;
    const char* text;
  } expected[] = {{"pos0", "CR\\1"},  // nothing on the joint: the default prefix, "\1"
                  {"pos1", "CL\\5"},
                  {"pos2", "CR\\1"},  // an empty prefix: the default
                  {"pos3", "WK\\1"},  // blanks removed; an unset start number counts as 1
                  {"pos4", "CR\\0"}};
  // One expected text serves the plain, Cr and text object forms, which must agree whenever
  // nothing is cut.
  for (const Expected& e : expected) {
    EXPECT_EQ(v(e.kind), e.text) << e.kind;
    EXPECT_EQ(v(std::string("cr_") + e.kind), e.text) << e.kind;
    EXPECT_EQ(v(std::string("text_") + e.kind), e.text) << e.kind;
    EXPECT_EQ(v(std::string("r_") + e.kind), "0") << e.kind;
  }
  // Cut to the callers' 21 characters; the text object holds it whole.
  EXPECT_EQ(v("pos5"), "ABCDEFGHIJKLMNOPQRSTU");
  EXPECT_EQ(v("cr_pos5"), "ABCDEFGHIJKLMNOPQRSTU");
  // The prefix fits the reader's 80-byte buffer, so only the fixed fields lose characters.
  EXPECT_EQ(v("text_pos5"), "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234\\37");
  EXPECT_EQ(v("build"), "QW\\12");
  EXPECT_EQ(v("build_default"), "XX\\1");
  EXPECT_EQ(v("start"), "12");
  EXPECT_EQ(v("prefix"), "QW");
}

}  // namespace
