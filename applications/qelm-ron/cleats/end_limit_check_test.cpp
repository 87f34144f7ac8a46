// The limit check of the notched member ends through a host that answers the
// checked member's section: the return width, notch lengths, the bolt line's
// distance from the return's edges by size and head, the notch depths by
// section depth, the spacings, and the block it prints.
#include "applications/qelm-ron/cleats/end_limit_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "applications/qelm-ron/cleats/notched_end_records.h"
#include "tests/support/qz_test_link.h"

namespace {

// Drives the limit check with tables of single values written into otherwise unset records. Each
// value names its record and byte position, so the cases exercise the accessors' record layout as
// well as the limits. A helper builds the records, runs the check through the test host and hands
// back both result and printed output; one test compares results on either side of each limit, the
// other compares the text.
struct Value {
  enum Record { Par, Bolt } record;
  int at;  // byte
  double value;
};
Value P(int at, double v) { return {Value::Par, at, v}; }
Value B(int at, double v) { return {Value::Bolt, at, v}; }

// One row of the table: the label shown on failure, the section to check, the values to set, the
// bolt standard text, from which the check tells a hexagon head, and the expected result.
struct Case {
  const char* what;
  const char* section;  // the first secondary's profile
  std::vector<Value> values;
  const char* standard;
  int ok;
};

// Runs the check in the process on records with every number unset but the values given.
qz_test::LinkRun Check(const Case& c, int member = 1) {
  qz_test::ModelHost host;
  // The same part serves as primary and first secondary, so either choice of member reads the
  // section named in the case.
  const int part = host.add_part(c.section, {0, 0, 0}, {3000, 0, 0});
  return host.run([&c, part, member] {
    qz_joint_s joint{};
    joint.primary = part;
    joint.secondary[0] = part;
    qz_joint_parameters_s par{};
    // Zero would not do as a blank: a return width of 0 is a real value that raises the shortest
    // notch length to 30. Everything is therefore marked unset first, and the case's values are
    // written over that.
    for (int& i : par.ints) i = QZ_DEFAULT;
    for (double& d : par.doubles) d = QZ_DEFAULT_DOUBLE;
    qz_screw_parameters_s bolt{};
    for (double& d : bolt.doubles) d = QZ_DEFAULT_DOUBLE;
    for (double& d : bolt.lb) d = QZ_DEFAULT_DOUBLE;
    std::strcpy(BoltStandardText(&bolt), c.standard);
    for (const Value& v : c.values) {
      // The position is counted in bytes from the start of the record, and the copy writes the
      // eight bytes of the double there.
      char* base = v.record == Value::Par ? reinterpret_cast<char*>(&par) : reinterpret_cast<char*>(&bolt);
      std::memcpy(base + v.at, &v.value, sizeof v.value);
    }
    return CheckEndBoltDistances(&joint, &par, &bolt, member);
  });
}

TEST(EndLimitCheck, WithinAndBeyondEachLimit) {
  const char* b205 = "QELM-RON-B20520";
  // In the parameter record 392 is the return width, 968 to 992 are the notch lengths and 1016 to
  // 1032 notch depths. In the bolt record 48 is the diameter, 88 the edge distance, and 944, 952
  // and 960 the first three spacings. Most limits are tried at the last value that passes and just
  // beyond it, as with 95 and 95.5.
  const Case cases[] = {
      {"all unset", "QELM-RON-B14514", {}, "", 1},
      {"return 95", b205, {P(392, 95)}, "", 1},
      {"return 95.5", b205, {P(392, 95.5)}, "", 0},
      {"return 49", b205, {P(392, 49)}, "", 0},
      {"return 0 asks notch lengths of 30", b205, {P(392, 0), P(968, 29.9)}, "", 0},
      {"return 0, notch 30", b205, {P(392, 0), P(968, 30)}, "", 1},
      {"notch length 250", b205, {P(984, 250)}, "", 1},
      {"notch length 250.1", b205, {P(992, 250.1)}, "", 0},
      {"return 60, notch 11", b205, {P(392, 60), P(976, 11)}, "", 1},
      {"return 60, notch 10.9", b205, {P(392, 60), P(976, 10.9)}, "", 0},
      {"M12 hexagon: 19 from the edge", b205, {P(392, 60), B(48, 12), B(88, 19)}, "4.6XOX", 1},
      {"M12 hexagon: 41 from the edge", b205, {P(392, 60), B(48, 12), B(88, 41)}, "4.6XOX", 1},
      {"M12 hexagon: 18.9", b205, {P(392, 60), B(48, 12), B(88, 18.9)}, "4.6XOX", 0},
      {"M12 countersunk: 24 to 36", b205, {P(392, 60), B(48, 12), B(88, 23.9)}, "4.6CSK", 0},
      {"M12 countersunk: 36", b205, {P(392, 60), B(48, 12), B(88, 36)}, "4.6CSK", 1},
      {"M16: 36.1", b205, {P(392, 60), B(48, 16), B(88, 36.1)}, "8.8XOX", 0},
      {"depth 200 is not a section's", "QELM-RON-B20016", {}, "", 0},
      {"depth 175 notch 61", "QELM-RON-B17516", {P(1016, 61)}, "", 1},
      {"depth 175 notch 61.5", "QELM-RON-B17516", {P(1032, 61.5)}, "", 0},
      {"bottom notch 6.9", b205, {P(1024, 6.9)}, "", 0},
      {"spacing 60, then unset, then 20", b205, {B(944, 60), B(960, 20)}, "", 1},
      {"spacing 60, 49", b205, {B(944, 60), B(952, 49)}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qz_test::LinkRun r = Check(c);
    // Without a reply the result means nothing, so the test stops here; a wrong result only marks
    // its row and lets the others run.
    ASSERT_TRUE(r.replied) << r.output;
    EXPECT_EQ(r.result, c.ok) << r.output;
  }
}

TEST(EndLimitCheck, PrintsTheBlockOfTheValuesAsRead) {
  const qz_test::LinkRun r =
      Check({"M12 hexagon, 18", "QELM-RON-B20520", {P(392, 60), B(48, 12), B(88, 18)}, "8.8XOX", 0});
  // The distance of 18 is below 19, yet the range is still printed, with 60 - 19 = 41 as its upper
  // end. The first two lines end in a space before the break and the range lines do not, so the
  // expected text must keep that.
  EXPECT_NE(r.output.find("Plate Width        60.000000 \nBolt Backmark      18.000000 \n"
                          "Valid Range Min    19.000000\nValid Range Max    41.000000\n"
                          "Joint Failed - Bolt edge distance outside valid range.\n"
                          "___________________________________________________________\n"),
            std::string::npos)
      << r.output;
  // A section fault fails after the block, which says nothing of it.
  const qz_test::LinkRun depth = Check({"depth 200", "QELM-RON-B20016", {}, "", 0});
  EXPECT_EQ(depth.result, 0);
  // An unset width is printed as the raw number that marks it.
  EXPECT_NE(depth.output.find("Plate Width        -2147483648.000000 \n"), std::string::npos) << depth.output;
  EXPECT_EQ(depth.output.find("Joint Failed"), std::string::npos) << depth.output;
}

}  // namespace
