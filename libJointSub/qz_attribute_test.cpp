// Attributes and translated messages through the real link against hostsim's
// attribute store: every value type read, the typed writers, 19-character
// names, bounded texts and the position-number text.
#include "libJointSub/qz_attribute.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "libJointSub/qz_joint_records.h"
#include "tests/support/qz_test_link.h"

namespace qz_attribute_test {

using hostsim::AttrValue;
using qz_test::value_of;

AttrValue int_attr(int v) {
  AttrValue a;
  a.kind = AttrValue::Int;
  a.i = v;
  return a;
}
// host_type lets a test give the stored value a type that the typed writers don't send, such as 3,
// 7 or the unreadable 4; plain doubles keep the default of -1.
AttrValue double_attr(double v, int host_type = -1) {
  AttrValue a;
  a.kind = AttrValue::Double;
  a.d = v;
  a.host_type = host_type;
  return a;
}
AttrValue text_attr(const std::string& s) {
  AttrValue a;
  a.kind = AttrValue::Text;
  a.s = s;
  return a;
}

// Each test gets its own host with one part, because attributes belong to an object id. If the
// part can't be made, the fatal assertion in SetUp keeps the test body from running.
class Attributes : public ::testing::Test {
 protected:
  void SetUp() override {
    part = host.add_part("IPE400", {0, 0, 0}, {0, 6000, 0});
    ASSERT_GT(part, 0);
  }
  qz_test::ModelHost host;
  int part = 0;
};

// Prints the result and all three forms as one line under a key, which the test later looks up
// with value_of. The 17 digits show a double without loss.
void print_value(const char* key, const char* name, int id) {
  qz_attribute_value_s v;
  // Filling the struct with 'x' first shows that get_attribute_value sets every form itself, even
  // when it fails; leftover bytes would appear in the printed line.
  std::memset(&v, 'x', sizeof v);
  int r = get_attribute_value(name, id, &v);
  std::printf("%s=%d|%d|%.17g|%s\n", key, r, v.int_value, v.double_value, v.text_value);
}

// The stored values cover each case of the switch in get_attribute_value, the refused type and the
// missing attribute, and then the typed readers are asked for forms that differ from the stored
// type.
TEST_F(Attributes, EveryReadableTypeArrivesInEveryForm) {
  auto& m = host.model;
  m.set_attribute(part, "i", int_attr(7));
  m.set_attribute(part, "d", double_attr(2.75));
  m.set_attribute(part, "neg", double_attr(-2.75));
  // Far outside the int range, so the double must arrive whole while the int form becomes unset.
  m.set_attribute(part, "big", double_attr(1e12));
  m.set_attribute(part, "t", text_attr("  12abc "));
  // Type 3 carries a number and a text at once, so both sides of the record must be read.
  m.set_attribute(part, "n3", [] {
    AttrValue a = double_attr(4.5, 3);
    a.s = "four";
    return a;
  }());
  m.set_attribute(part, "f7", double_attr(-1.25, 7));
  // Type 4 exists in the store but has no case in the reader, so it must look like the missing
  // attribute.
  m.set_attribute(part, "odd", double_attr(5, 4));
  const int id = part;
  qz_test::LinkRun run = host.run([id] {
    print_value("int", "i", id);
    print_value("double", "d", id);
    print_value("negative", "neg", id);
    print_value("big", "big", id);
    print_value("text", "t", id);
    print_value("type3", "n3", id);
    print_value("type7", "f7", id);
    print_value("type4", "odd", id);
    print_value("missing", "none", id);
    int i = 0;
    double d = 0;
    char s[256];
    int r = qz_get_attribute_int("d", id, &i);
    std::printf("as_int=%d|%d\n", r, i);
    // A null destination isn't an error for the int reader; the result still tells that the
    // attribute exists.
    std::printf("as_int_null=%d\n", qz_get_attribute_int("i", id, nullptr));
    r = qz_get_attribute_double("t", id, &d);
    std::printf("as_double=%d|%g\n", r, d);
    r = qz_get_attribute_string("t", id, s, sizeof s);
    std::printf("as_string=%d|[%s]\n", r, s);
    r = qz_get_attribute_string("i", id, s, sizeof s);
    std::printf("int_as_string=%d|[%s]\n", r, s);
    r = qz_get_attribute_string("n3", id, s, sizeof s);
    std::printf("type3_as_string=%d|[%s]\n", r, s);
    r = qz_get_attribute_double("none", id, &d);
    std::printf("missing_double=%d|%.1f\n", r, d);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(value_of(run.output, "int"), "1|7|7|");
  EXPECT_EQ(value_of(run.output, "double"), "1|2|2.75|");
  // Truncation goes toward zero: -2.75 gives -2, not -3.
  EXPECT_EQ(value_of(run.output, "negative"), "1|-2|-2.75|");
  EXPECT_EQ(value_of(run.output, "big"), "1|-2147483648|1000000000000|");
  // The numbers are parsed from the text while the text form keeps its outer blanks; only the
  // string reader trims them, as as_string shows below.
  EXPECT_EQ(value_of(run.output, "text"), "1|12|12|  12abc ");
  EXPECT_EQ(value_of(run.output, "type3"), "1|4|4.5|four");
  EXPECT_EQ(value_of(run.output, "type7"), "1|-1|-1.25|");
  EXPECT_EQ(value_of(run.output, "type4"), "0|-2147483648|-2147483648|");
  EXPECT_EQ(value_of(run.output, "missing"), "0|-2147483648|-2147483648|");
  EXPECT_EQ(value_of(run.output, "as_int"), "1|2");
  EXPECT_EQ(value_of(run.output, "as_int_null"), "1");
  EXPECT_EQ(value_of(run.output, "as_double"), "1|12");
  EXPECT_EQ(value_of(run.output, "as_string"), "1|[12abc]");
  // A numeric attribute has no text form, so the string reader answers 0 and clears the
  // destination although the attribute exists.
  EXPECT_EQ(value_of(run.output, "int_as_string"), "0|[]");
  EXPECT_EQ(value_of(run.output, "type3_as_string"), "1|[four]");
  EXPECT_EQ(value_of(run.output, "missing_double"), "0|-2147483648.0");
}

// The order of the calls matters, since each result depends on what the earlier ones left in the
// store: insert refuses a name that exists, while update and delete refuse one that doesn't.
TEST_F(Attributes, WritersInsertUpdateAndDeleteByTheHostsRules) {
  const int id = part;
  qz_test::LinkRun run = host.run([id] {
    int seven = 7, eight = 8;
    double half = 0.5;
    std::printf("insert_int=%d\n", qz_insert_attribute_int("count", id, &seven));
    // The second insert must fail and leave 7 in place; the update after it then changes the value
    // to 8.
    std::printf("insert_again=%d\n", qz_insert_attribute_int("count", id, &eight));
    std::printf("update=%d\n", qz_update_attribute_int("count", id, &eight));
    // "ratio" isn't there yet, so this must fail; the insert on the next line creates it.
    std::printf("update_absent=%d\n", qz_update_attribute_double("ratio", id, &half));
    std::printf("insert_double=%d\n", qz_insert_attribute_double("ratio", id, &half));
    std::printf("insert_string=%d\n", qz_insert_attribute_string("code", id, "Z200"));
    std::printf("insert_null_text=%d\n", qz_insert_attribute_string("empty", id, nullptr));
    std::printf("update_string=%d\n", qz_update_attribute_string("code", id, "Z250"));
    std::printf("insert_null_pointer=%d\n", qz_insert_attribute_int("bad", id, nullptr));
    std::printf("insert_no_object=%d\n", qz_insert_attribute_int("count", 999999, &seven));
    std::printf("delete=%d\n", qz_delete_attribute_double("ratio", id));
    std::printf("delete_absent=%d\n", qz_delete_attribute_double("ratio", id));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  for (const char* key : {"insert_int", "update", "insert_double", "insert_string", "insert_null_text",
                          "update_string", "delete"})
    EXPECT_EQ(value_of(run.output, key), "1") << key;
  for (const char* key : {"insert_again", "update_absent", "insert_null_pointer", "insert_no_object",
                          "delete_absent"})
    EXPECT_EQ(value_of(run.output, key), "0") << key;
  // The null pointer is reported under the name of the typed writer that was called, not of the
  // shared function below it.
  EXPECT_NE(run.output.find("Error: Illegal pointer passed to function 'qz_insert_attribute_int'"),
            std::string::npos);
  // The store is now read directly, so the writers are checked without relying on the readers.
  const AttrValue* count = host.model.attribute(id, "count");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->kind, AttrValue::Int);
  EXPECT_EQ(count->i, 8);
  // Gone because of the first delete; the second delete had nothing left to remove.
  EXPECT_EQ(host.model.attribute(id, "ratio"), nullptr);
  ASSERT_NE(host.model.attribute(id, "code"), nullptr);
  EXPECT_EQ(host.model.attribute(id, "code")->s, "Z250");
  ASSERT_NE(host.model.attribute(id, "empty"), nullptr);
  EXPECT_EQ(host.model.attribute(id, "empty")->s, "");
}

TEST_F(Attributes, TheRecordOnTheLink) {
  const int id = part;
  // An int of 7 travels as the double 7.0 with type 0; a 25-character name
  // as its first 19 characters; a 100-character text as its first 79.
  qz_test::LinkRun run = host.run([id] {
    int seven = 7;
    qz_insert_attribute_int("abcdefghijklmnopqrstuvwxy", id, &seven);
    qz_insert_attribute_string("long", id, std::string(100, 'L').c_str());
    int read = 0;
    // This name differs from the inserted one only after the 19th character, so both are cut to
    // "abcdefghijklmnopqrs" and the read finds the 7.
    int r = qz_get_attribute_int("abcdefghijklmnopqrsXXXXX", id, &read);
    std::printf("read_other_name=%d|%d\n", r, read);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(value_of(run.output, "read_other_name"), "1|7");
  ASSERT_NE(host.model.attribute(id, "abcdefghijklmnopqrs"), nullptr);
  ASSERT_NE(host.model.attribute(id, "long"), nullptr);
  EXPECT_EQ(host.model.attribute(id, "long")->s, std::string(79, 'L'));
  bool seen = false;
  for (const hostsim::TranscriptEntry& e : run.transcript) {
    // Looks at the first insert sent to the host and no other; the second one carries the long
    // text and would fail the checks for an int record.
    if (e.from_host || e.name != "ucmd_insert_attribute" || seen) continue;
    seen = true;
    ASSERT_EQ(e.payload.size(), 4u + 128u);  // one element word, then the record
    const unsigned char* r = e.payload.data() + 4;
    // Copied out rather than cast, because the record starts 4 bytes into the payload and might
    // not be aligned for its double.
    qz_attribute_s sent;
    std::memcpy(&sent, r, sizeof sent);
    EXPECT_EQ(sent.zero, 0);
    EXPECT_EQ(std::string(sent.name), "abcdefghijklmnopqrs");
    EXPECT_EQ(sent.object_id, id);
    EXPECT_EQ(sent.value_type, 0);
    EXPECT_EQ(sent.value, 7.0);
    // An int has no text, so any byte other than zero here or in the tail would be stack content
    // that leaked onto the link.
    for (int i = 0; i < 80; ++i) EXPECT_EQ(sent.text[i], 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(sent.tail[i], 0);
  }
  // Without this the loop could find no insert at all and the test would pass with nothing
  // checked.
  EXPECT_TRUE(seen);
}

TEST_F(Attributes, StringReaderStaysInTheCallersField) {
  host.model.set_attribute(part, "long", text_attr(std::string(79, 'A')));
  host.model.set_attribute(part, "blank", text_attr("    "));
  const int id = part;
  qz_test::LinkRun run = host.run([id] {
    // Eight guard bytes follow the 21 that the reader is told about; they must still be '#'
    // afterwards.
    char field[21 + 8];
    std::memset(field, '#', sizeof field);
    int r = qz_get_attribute_string("long", id, field, 21);
    bool guard = true;
    for (int i = 21; i < 29; ++i) guard = guard && field[i] == '#';
    std::printf("short_field=%d|%zu|%d\n", r, std::strlen(field), guard ? 1 : 0);
    char text[80];
    // The old content shows that a blank attribute clears the destination instead of leaving it
    // untouched.
    std::strcpy(text, "old");
    r = qz_get_attribute_string("blank", id, text, sizeof text);
    std::printf("blank=%d|[%s]\n", r, text);
    std::printf("null_field=%d\n", qz_get_attribute_string("long", id, nullptr, 10));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  // Of the 79 characters 20 fit in front of the zero. Cutting isn't a failure, so the result stays
  // 1.
  EXPECT_EQ(value_of(run.output, "short_field"), "1|20|1");
  EXPECT_EQ(value_of(run.output, "blank"), "0|[]");
  EXPECT_EQ(value_of(run.output, "null_field"), "0");
}

TEST_F(Attributes, PositionNumberText) {
  auto& m = host.model;
  const int a = part;
  const int b = host.add_part("IPE400", {1000, 0, 0}, {1000, 6000, 0});
  const int c = host.add_part("IPE400", {2000, 0, 0}, {2000, 6000, 0});
  m.set_attribute(a, "PREFIX", text_attr("CR"));
  m.set_attribute(b, "PREFIX", text_attr(std::string(79, 'P')));
  m.set_attribute(b, "START", int_attr(123));
  m.set_attribute(c, "START", int_attr(5));
  qz_test::LinkRun run = host.run([a, b, c] {
    char text[80 + 8];
    // The three parts cover a prefix without a start number, a prefix that fills the field
    // together with a start number, and a start number without a prefix.
    for (int id : {a, b, c}) {
      std::memset(text, '#', sizeof text);
      int r = qz_get_position_number_text("PREFIX", "START", id, text);
      // Byte 80 is the first one behind the field, so a '#' there shows that the joined text
      // stayed within its 80 bytes.
      std::printf("pos%d=%d|%s|%d\n", id, r, text, text[80] == '#' ? 1 : 0);
    }
    int r = qz_get_position_number_text("X", "Y", 999999, text);
    std::printf("none=%d|%s\n", r, text);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(value_of(run.output, "pos" + std::to_string(a)), "1|CR\\1|1");
  // The 79 characters of the prefix leave no room, so the "\123" is dropped completely.
  EXPECT_EQ(value_of(run.output, "pos" + std::to_string(b)), "1|" + std::string(79, 'P') + "|1");
  EXPECT_EQ(value_of(run.output, "pos" + std::to_string(c)), "1|\\5|1");
  // Even an object that doesn't exist gives 1 and the default number.
  EXPECT_EQ(value_of(run.output, "none"), "1|\\1");
}

TEST_F(Attributes, TranslatedMessages) {
  host.attributes.set_translation("j_d", "j_Build", "Build 42");
  host.attributes.set_translation("joint", 7, "Seven");
  qz_test::LinkRun run = host.run([] {
    char text[64];
    int r = qz_get_translated_message("j_d", "j_Build", text, sizeof text);
    std::printf("by_name=%d|%s\n", r, text);
    r = qz_get_translated_message("j_d", "j_Unknown", text, sizeof text);
    std::printf("by_name_missing=%d|%s\n", r, text);
    // Four bytes hold three characters and the zero, hence "Bui" with a result of 1.
    r = qz_get_translated_message("j_d", "j_Build", text, 4);
    std::printf("by_name_short=%d|%s\n", r, text);
    r = qz_get_translated_message_by_number("joint", 7, text, sizeof text);
    std::printf("by_number=%d|%s\n", r, text);
    r = qz_get_translated_message_by_number("joint", 12, text, sizeof text);
    std::printf("by_number_missing=%d|%s\n", r, text);
    // With size 0 nothing may be written, not even a terminator, so this text must survive while
    // the result still reports the translation.
    std::strcpy(text, "kept");
    r = qz_get_translated_message_by_number("joint", 7, text, 0);
    std::printf("size_zero=%d|%s\n", r, text);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(value_of(run.output, "by_name"), "1|Build 42");
  EXPECT_EQ(value_of(run.output, "by_name_missing"), "0|j_Unknown");
  EXPECT_EQ(value_of(run.output, "by_name_short"), "1|Bui");
  EXPECT_EQ(value_of(run.output, "by_number"), "1|Seven");
  EXPECT_EQ(value_of(run.output, "by_number_missing"), "0|joint:12");
  EXPECT_EQ(value_of(run.output, "size_zero"), "1|kept");
}

}  // namespace
