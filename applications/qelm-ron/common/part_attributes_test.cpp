// "PurlinProf" written and rewritten, the attribute readers with their
// defaults and long texts, the bolt-standard check and the steel grade.
#include "applications/qelm-ron/common/part_attributes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/qz_test_link.h"

namespace {

// Kind and string are set together so that the simulated model holds a text value; every attribute
// these tests put on a part is built here.
hostsim::AttrValue text(const std::string& s) {
  hostsim::AttrValue v;
  v.kind = hostsim::AttrValue::Text;
  v.s = s;
  return v;
}

// The three parts stand for the three states of the attribute before the call: the cleat lacks it,
// the stub holds "OLD" and the sleeve holds only blanks. The stub goes through the Cr form, so
// both forms are run.
TEST(PurlinProf, InsertedWhenAbsentUpdatedWhenItHoldsText) {
  qz_test::ModelHost host;
  const int purlin = host.add_part("QELM-RON-Z20016", {0, 0, 0}, {5000, 0, 0});
  const int cleat = host.add_part("QELM-RON-B20016", {0, 0, 500}, {200, 0, 500});
  const int stub = host.add_part("QELM-RON-B20016", {0, 0, 900}, {200, 0, 900});
  const int sleeve = host.add_part("QELM-RON-B20016", {0, 0, 1300}, {200, 0, 1300});
  host.model.set_attribute(stub, "PurlinProf", text("OLD"));
  host.model.set_attribute(sleeve, "PurlinProf", text("   "));
  // The answers leave the run as printed key=value lines; value_of picks them out of the output
  // afterwards.
  qz_test::LinkRun run = host.run([=] {
    std::printf("absent=%d\n", SetPurlinProfAttribute(cleat, purlin));
    std::printf("holds_text=%d\n", SetPurlinProfAttributeCr(stub, purlin));
    std::printf("blank=%d\n", SetPurlinProfAttribute(sleeve, purlin));
    return 1;
  });
  // Ends the test when the run got no reply, since the checks below would then compare results
  // that were not produced.
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(host.model.attribute(cleat, "PurlinProf")->s, "QELM-RON-Z20016");
  EXPECT_EQ(host.model.attribute(stub, "PurlinProf")->s, "QELM-RON-Z20016");
  // The calls: insert, update, insert.
  std::vector<std::string> writes;
  // Messages coming from the host are passed over. The order of the remaining names shows which
  // way each of the three calls went.
  for (const auto& t : run.transcript)
    if (!t.from_host && (t.name == "ucmd_insert_attribute" || t.name == "ucmd_update_attribute")) writes.push_back(t.name);
  EXPECT_EQ(writes, (std::vector<std::string>{"ucmd_insert_attribute", "ucmd_update_attribute", "ucmd_insert_attribute"}));
  EXPECT_EQ(qz_test::value_of(run.output, "absent"), "1");
  EXPECT_EQ(qz_test::value_of(run.output, "holds_text"), "1");
  // hostsim refuses to insert a name the part has: the blank value stays.
  EXPECT_EQ(qz_test::value_of(run.output, "blank"), "0");
  EXPECT_EQ(host.model.attribute(sleeve, "PurlinProf")->s, "   ");
}

TEST(AttributeReaders, FirstWordsDefaultsAndTextsCutTo79) {
  qz_test::ModelHost host;
  const int part = host.add_part("QELM-RON-Z20016", {0, 0, 0}, {5000, 0, 0});
  // Longer than the 79 characters a field can hold, so the reader has to cut it.
  const std::string long_text(100, 'L');
  host.model.set_attribute(part, "count", text("  42 mm"));
  // The first word carries an exponent: 12.5e1 is 12.5 times 10, so 125.00 is expected and "long"
  // is ignored.
  host.model.set_attribute(part, "length", text("12.5e1 long"));
  host.model.set_attribute(part, "blank", text("    "));
  // There is a word here, so the default 7 must not be used even though the word converts to 0.
  host.model.set_attribute(part, "word", text("abc"));
  host.model.set_attribute(part, "long", text(long_text));
  host.model.set_attribute(part, "label", text("  CLEAT A  "));
  qz_test::LinkRun run = host.run([part] {
    int n = 0;
    double d = 0;
    char field[CR_ATTRIBUTE_TEXT_SIZE];
    // The answer and the value are printed by separate statements. In a single call the arguments
    // have no fixed order of evaluation, so n could be read before the reader has written it.
    std::printf("count=%d ", ReadIntAttribute(part, "count", 7, &n));
    std::printf("%d\n", n);
    std::printf("count_cr=%d ", ReadIntAttributeCr(part, "blank", 7, &n));
    std::printf("%d\n", n);
    std::printf("word=%d ", ReadIntAttribute(part, "word", 7, &n));
    std::printf("%d\n", n);
    std::printf("length=%d ", ReadDoubleAttribute(part, "length", 1.5, &d));
    std::printf("%.2f\n", d);
    std::printf("absent=%d ", ReadDoubleAttribute(part, "nothing", 1.5, &d));
    std::printf("%.2f\n", d);
    std::printf("label=%d ", ReadTextAttribute(part, "label", "DEFAULT", field));
    // The bar marks the end of the text, so blanks left behind "CLEAT A" would show in the
    // comparison.
    std::printf("%s|\n", field);
    std::printf("blank_text=%d ", ReadTextAttribute(part, "blank", "DEFAULT", field));
    std::printf("%s|\n", field);
    std::printf("long=%d ", ReadTextAttribute(part, "long", "DEFAULT", field));
    std::printf("%zu\n", std::strlen(field));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  // One key yields the whole rest of its line, so "0 42" checks the reader's answer and its value
  // together.
  auto v = [&](const std::string& k) { return qz_test::value_of(run.output, k); };
  EXPECT_EQ(v("count"), "0 42");
  EXPECT_EQ(v("count_cr"), "-1 7");
  EXPECT_EQ(v("word"), "0 0");  // the C library's conversion of a word that is no number
  EXPECT_EQ(v("length"), "0 125.00");
  EXPECT_EQ(v("absent"), "-1 1.50");
  EXPECT_EQ(v("label"), "0 CLEAT A|");
  EXPECT_EQ(v("blank_text"), "-1 DEFAULT|");
  EXPECT_EQ(v("long"), "0 79");
}

TEST(BoltStandards, TheStandardIsSentInUpperCase) {
  qz_test::ModelHost host;
  const int part = host.add_part("QELM-RON-Z20016", {0, 0, 0}, {5000, 0, 0});
  host.model.set_attribute(part, "screwdin", text("4.6csk"));
  host.model.set_attribute(part, "other", text("m12-special"));
  qz_test::LinkRun run = host.run([part] {
    char standard[CR_ATTRIBUTE_TEXT_SIZE] = "4.6xox";
    // One statement is enough here: the array is passed as a pointer, and its characters are read
    // only after the check has changed them to upper case.
    std::printf("exists=%d %s\n", BoltStandardExists(standard), standard);
    // The same buffer is reused as the output field, which is why it has the full
    // CR_ATTRIBUTE_TEXT_SIZE and not just room for "4.6xox".
    std::printf("attribute=%d ", ReadBoltStandardAttribute("screwdin", standard, part));
    std::printf("%s\n", standard);
    std::printf("unknown=%d ", ReadBoltStandardAttribute("other", standard, part));
    std::printf("%s\n", standard);
    // An empty text answers 0 without asking the host; the count of sent calls below depends on
    // that.
    std::printf("absent=%d\n", ReadBoltStandardAttribute("nothing", standard, part));
    char material[20] = "";
    DefaultSteelGrade(material);
    std::printf("grade=%s\n", material);
    DefaultSteelGrade(material);
    char s355[20] = "S355";
    DefaultSteelGrade(s355);
    std::printf("kept=%s\n", s355);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  auto v = [&](const std::string& k) { return qz_test::value_of(run.output, k); };
  EXPECT_EQ(v("exists"), "1 4.6XOX");
  EXPECT_EQ(v("attribute"), "1 4.6CSK");
  EXPECT_EQ(v("unknown"), "0 M12-SPECIAL");
  EXPECT_EQ(v("absent"), "0");
  EXPECT_EQ(v("grade"), "43A");
  EXPECT_EQ(v("kept"), "S355");
  // What went to the host: upper case only.
  int sent = 0;
  for (const auto& t : run.transcript)
    if (!t.from_host && t.name == "ucmd_get_screw_ass_by_ass_standard") {
      // Built from the byte range, so a zero byte inside the payload does not end the searched
      // text early.
      const std::string payload(t.payload.begin(), t.payload.end());
      EXPECT_EQ(payload.find("xox"), std::string::npos);
      EXPECT_EQ(payload.find("csk"), std::string::npos);
      ++sent;
    }
  // One call each for "4.6xox", "4.6csk" and "m12-special". Without this count the loop would also
  // pass if nothing had been sent.
  EXPECT_EQ(sent, 3);
}

}  // namespace
