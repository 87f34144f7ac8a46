// The sweep's list of known failures: reading it, picking findings out of hostsim's output, and the verdict
// that lets the list only shrink.
#include "tests/sample_check/sample_check_list.h"

#include <gtest/gtest.h>

namespace sample_check {
namespace {

const char kList[] =
    "# purlin family\n"
    "purlin_cleat_z.json 1 bolt   purlin bolts miss the purlins they list\n"
    "\n"
    "purlin_cleat_z.json 3 apart  the stub floats\r\n"
    "web_cleat.json 1 bolt web bolts outside the cleat\n";

const char kOutput[] =
    "joint 230000004 (id 1015, mode 1, primary 1001, 2 secondaries): answered, result 1021\n"
    "--- check ---\n"
    "check: request 1: bolt: bolt group 1024 (M12 L51.2, 1 bolt): the shaft of bolt 1 misses part 1011 by 60.0 mm\n"
    "check: request 1: bolt: bolt group 1025 (M12 L51.2, 1 bolt): the shaft of bolt 1 misses part 1011 by 60.0 mm\n"
    "check: request 2: turned: message 1 of the request is \"a: b\" in the turned copy, \"c\" in the original\n"
    "check: 3 findings\n";

TEST(SampleCheckList, EntriesAreReadWithTheirLines) {
  std::vector<KnownFailure> known;
  std::string error;
  ASSERT_TRUE(read_known_failures(kList, "list", &known, &error)) << error;
  ASSERT_EQ(known.size(), 3u);
  EXPECT_EQ(known[0].model, "purlin_cleat_z.json");
  EXPECT_EQ(known[0].request, 1);
  EXPECT_EQ(known[0].rule, "bolt");
  EXPECT_EQ(known[0].reason, "purlin bolts miss the purlins they list");
  EXPECT_EQ(known[0].line, 2);
  EXPECT_EQ(known[1].reason, "the stub floats");
  EXPECT_EQ(known[1].line, 4);
}

TEST(SampleCheckList, ALineThatIsNoEntryIsReportedWithItsLine) {
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"purlin_cleat_z 1 bolt reason\n", "not a model file name"},
      {"a.json one bolt reason\n", "not a number from 1"},
      {"a.json 0 bolt reason\n", "not a number from 1"},
      {"a.json 1 bolts reason\n", "none of bolt, apart, weld, turned"},
      {"a.json 1 bolt\n", "the reason is missing"},
      {"a.json 1 bolt r\n# c\na.json 1 bolt again\n", "list:3: the same as line 1"},
  };
  for (const auto& c : cases) {
    std::vector<KnownFailure> known;
    std::string error;
    EXPECT_FALSE(read_known_failures(c.text, "list", &known, &error)) << c.text;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

TEST(SampleCheckList, FindingsAreTheCheckLinesOfTheOutput) {
  const std::vector<Finding> found = findings_of(kOutput);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].request, 1);
  EXPECT_EQ(found[0].rule, "bolt");
  EXPECT_EQ(found[0].text.rfind("bolt group 1024", 0), 0u);
  EXPECT_EQ(found[2].request, 2);
  EXPECT_EQ(found[2].rule, "turned");
  EXPECT_EQ(found[2].text.rfind("message 1 of the request is \"a: b\"", 0), 0u);
}

// An entry covers every finding of its rule on its request; a finding nobody lists and an entry with nothing
// left to cover both fail.
TEST(SampleCheckList, TheListCanOnlyShrink) {
  std::vector<KnownFailure> known;
  std::string error;
  ASSERT_TRUE(read_known_failures(kList, "list", &known, &error)) << error;
  const std::vector<Finding> found = findings_of(kOutput);

  const Verdict v = compare("purlin_cleat_z.json", found, known);
  ASSERT_EQ(v.unlisted.size(), 1u);  // request 2's turned copy
  EXPECT_EQ(v.unlisted[0].request, 2);
  EXPECT_EQ(v.unlisted[0].rule, "turned");
  ASSERT_EQ(v.passed.size(), 1u);  // request 3 no longer floats
  EXPECT_EQ(v.passed[0].line, 4);
  EXPECT_FALSE(v.ok());

  const Verdict clean = compare("purlin_cleat_z.json", {found[0], found[1]}, {known[0]});
  EXPECT_TRUE(clean.ok());
  // Entries of other models neither cover nor fail this one.
  EXPECT_TRUE(compare("two_rafters_purlins.json", {}, known).ok());
  EXPECT_EQ(compare("web_cleat.json", {}, known).passed.size(), 1u);
}

}  // namespace
}  // namespace sample_check
