// Number tables and the macro run: ranges, empty entries and exact texts.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "libJointSub/macro_sfun.h"
#include "libJointSub/qz_entry_list.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_number_tables.h"

namespace {

// Each test builds its own zeroed set on the heap, so nothing one call writes into a record
// reaches the next test. The one and two bolt calls take screws[0] and screws[1] by value, while
// the bolt list call takes the array itself as a pointer.
struct Records {
  qz_joint_parameters_s parameters{};
  qz_screw_parameters_s screws[10]{};
  qz_weld_parameters_s weld{};
  qz_joint_s context{};
};

// The joint tables run from 1 to 200 and the detail table from 1 to 60, so 0, 201, -3 and 61 all
// miss. The text shows the bare number without the prefix 23, and details have a wording of their
// own.
TEST(NumberTables, OutOfRangeNumbersAreReportedAndAnswerZero) {
  auto r = std::make_unique<Records>();
  testing::internal::CaptureStdout();
  EXPECT_EQ(qz_user_joints(23, 0, &r->context, r->parameters, r->screws[0], r->weld), 0);
  EXPECT_EQ(qz_user_joints_2(23, 201, &r->context, r->parameters, r->screws[0], r->screws[1], r->weld), 0);
  EXPECT_EQ(qz_user_joints_n_bolts(23, -3, &r->context, r->parameters, r->screws, r->weld), 0);
  EXPECT_EQ(qz_user_details(23, 61, &r->context, r->parameters, r->screws[0], r->weld), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Joint error: Unknown joint type 0\nJoint error: Unknown joint type 201\n"
            "Joint error: Unknown joint type -3\nDetail error: Unknown detail type 61\n");
}

// Both ends of each range are included. Only standard output is checked here, so notes about
// entries that are not installed may still appear on standard error.
TEST(NumberTables, EveryNumberInRangeAnswersZeroSilently) {
  auto r = std::make_unique<Records>();
  testing::internal::CaptureStdout();
  for (int n = 1; n <= 200; ++n) {
    EXPECT_EQ(qz_user_joints(5, n, &r->context, r->parameters, r->screws[0], r->weld), 0);
    EXPECT_EQ(qz_user_joints_2(5, n, &r->context, r->parameters, r->screws[0], r->screws[1], r->weld), 0);
    EXPECT_EQ(qz_user_joints_n_bolts(5, n, &r->context, r->parameters, r->screws, r->weld), 0);
  }
  for (int d = 1; d <= 60; ++d) EXPECT_EQ(qz_user_details(5, d, &r->context, r->parameters, r->screws[0], r->weld), 0);
  // A named entry is called directly here, past the tables, and has to be just as quiet.
  EXPECT_EQ(PurlinCleatJoint128NBolts(&r->context, r->parameters, r->screws, r->weld), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(NumberTables, DetailPlaceholdersAnswerOne) {
  auto r = std::make_unique<Records>();
  testing::internal::CaptureStdout();
  EXPECT_EQ(qz_detail2(&r->context, 1, r->parameters, r->screws[0], r->screws[1], r->weld), 1);
  EXPECT_EQ(qz_user_details2(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "qz_detail2 not done yet !!!!!!!!!!!\nqz_user_details2 not done yet !!!!!!!!!!!\n");
}

// The template argument is the answer, so a result tells which installed function the table really
// called.
template <int R>
int one_bolt(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  return R;
}
template <int R>
int two_bolts(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  return R;
}
template <int R>
int bolt_list(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s*, qz_weld_parameters_s) {
  return R;
}
// Macro entries take only the macro record and ignore it, which is why the test below can pass
// null.
template <int R>
int macro(qz_macro_s*) {
  return R;
}

// Lists fill the tables in order, a later list replacing an earlier entry;
// entries outside a table are reported and left out. The tables are put back
// as they were (empty entries answer 0) at the end.
TEST(EntryLists, FillAndOverrideNumbersAndReportEntriesOutsideTheTables) {
  auto r = std::make_unique<Records>();
  // The empty entry at the end closes the list and is not counted, so five installed entries give
  // the answer 5. Joint 150 goes into two tables with different answers, 7 and 2, to show that the
  // record kind selects the table.
  const qz_table_entry_s first[] = {qz_joint_entry(150, one_bolt<7>),      qz_joint_2_entry(150, two_bolts<2>),
                                    qz_joint_n_entry(200, bolt_list<9>),   qz_detail_entry(1, one_bolt<7>),
                                    qz_macro_entry(90, macro<90>),         qz_table_entry_s{}};
  // Only the first entry can be installed. Numbers 0, 61 and 101 lie outside their tables, and 151
  // is in range but has no function, so the answer is 1 and four lines are reported.
  const qz_table_entry_s second[] = {qz_joint_entry(150, one_bolt<8>), qz_joint_entry(0, one_bolt<8>),
                                     qz_detail_entry(61, one_bolt<8>), qz_macro_entry(101, macro<1>),
                                     qz_joint_entry(151, nullptr),     qz_table_entry_s{}};
  EXPECT_EQ(qz_install_entries(first), 5);
  EXPECT_EQ(qz_user_joints(23, 150, &r->context, r->parameters, r->screws[0], r->weld), 7);
  EXPECT_EQ(qz_user_joints_2(23, 150, &r->context, r->parameters, r->screws[0], r->screws[1], r->weld), 2);
  EXPECT_EQ(qz_user_joints_n_bolts(23, 200, &r->context, r->parameters, r->screws, r->weld), 9);
  EXPECT_EQ(qz_user_details(23, 1, &r->context, r->parameters, r->screws[0], r->weld), 7);
  EXPECT_EQ(qz_macro_table(90)(nullptr), 90);
  // The tables stay apart: joint 1 and the one-bolt joint 200 are untouched.
  EXPECT_EQ(qz_user_joints(23, 1, &r->context, r->parameters, r->screws[0], r->weld), 0);
  EXPECT_EQ(qz_user_joints(23, 200, &r->context, r->parameters, r->screws[0], r->weld), 0);

  // Capture starts only now, so whatever the calls to joints 1 and 200 above write on standard
  // error stays out of the expected text.
  testing::internal::CaptureStderr();
  EXPECT_EQ(qz_install_entries(second), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Error: joint entry 0 left out: no such number or no function\n"
            "Error: detail entry 61 left out: no such number or no function\n"
            "Error: macro entry 101 left out: no such number or no function\n"
            "Error: joint entry 151 left out: no such number or no function\n");
  // The later list won, 8 instead of 7, and the refused entries after it did not undo that.
  EXPECT_EQ(qz_user_joints(23, 150, &r->context, r->parameters, r->screws[0], r->weld), 8);
  EXPECT_EQ(qz_install_entries(nullptr), 0);

  // A null function is refused, so an entry cannot be cleared that way. Functions answering 0 are
  // installed over the old ones instead.
  const qz_table_entry_s back[] = {qz_joint_entry(150, one_bolt<0>), qz_joint_2_entry(150, two_bolts<0>),
                                   qz_joint_n_entry(200, bolt_list<0>), qz_detail_entry(1, one_bolt<0>),
                                   qz_macro_entry(90, macro<0>),        qz_table_entry_s{}};
  EXPECT_EQ(qz_install_entries(back), 5);
  EXPECT_EQ(qz_user_joints(23, 150, &r->context, r->parameters, r->screws[0], r->weld), 0);
}

// A number within range whose entry no program installed says so on standard error, naming the request and, where
// another table has the joint's entry, by which records (modes) it is built; standard output keeps its lines. (A
// macro number says so the same way: see the served-command round of link_e2e_test.cpp.)
TEST(NumberTables, AnEntryNoProgramInstalledSaysSoOnStandardError) {
  // The two-bolt table must have no entry for 150 at this point. EntryLists leaves one there, so
  // within one process this test has to run before it, as it does in GoogleTest's default order.
  auto r = std::make_unique<Records>();
  const qz_table_entry_s list[] = {qz_joint_entry(150, one_bolt<1>), qz_joint_n_entry(150, bolt_list<1>),
                                   qz_table_entry_s{}};
  // An assertion that stops the test, because the texts below depend on both entries being in
  // place.
  ASSERT_EQ(qz_install_entries(list), 2);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // The message carries the full number: 23 * 10000000 + 150 = 230000150.
  EXPECT_EQ(qz_user_joints_2(23, 150, &r->context, r->parameters, r->screws[0], r->screws[1], r->weld), 0);
  EXPECT_EQ(qz_user_joints(23, 151, &r->context, r->parameters, r->screws[0], r->weld), 0);
  // Details are numbered from 1000 upwards within a prefix, so detail 50 is reported as 230000000
  // + 1000 + 50 = 230001050.
  EXPECT_EQ(qz_user_details(23, 50, &r->context, r->parameters, r->screws[0], r->weld), 0);
  // The installed entry answers its own 1 and must add nothing to either stream.
  EXPECT_EQ(qz_user_joints(23, 150, &r->context, r->parameters, r->screws[0], r->weld), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "joint 230000150: this process has no entry for the joint with two bolt records (the modes other than 1 "
            "and 9); it is built with one bolt record (mode 1) or the bolt list (mode 9): nothing is made\n"
            "joint 230000151: this process has no entry for the joint: nothing is made\n"
            "detail 230001050: this process has no entry for the detail: nothing is made\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  const qz_table_entry_s back[] = {qz_joint_entry(150, one_bolt<0>), qz_joint_n_entry(150, bolt_list<0>),
                                   qz_table_entry_s{}};
  EXPECT_EQ(qz_install_entries(back), 2);
}

// 230001001 splits into prefix 23 and the rest 1001, and the detail number is the rest less 1000,
// here 1. The rest 1000 therefore gives 0, which is no valid detail.
TEST(JointNumbers, SplitAndDetailNumbers) {
  int pair[2];
  EXPECT_EQ(qz_split_joint_number(230001001, pair), 1001);
  EXPECT_EQ(pair[0], 23);
  EXPECT_EQ(qz_detail_number(230001001), 1);
  EXPECT_EQ(qz_detail_number(230001000), 0);
  EXPECT_EQ(qz_full_joint_number(23, 5), 230000005);
}

// Any prefix may arrive from the host; the sum wraps like the host's int
// instead of overflowing (the sanitizer build traps an overflow).
TEST(JointNumbers, HugePrefixWrapsInsteadOfOverflowing) {
  // 215 * 10000000 is 2150000000, above the largest int 2147483647, so the expected value is
  // 2150000000 - 4294967296 = -2144967296.
  EXPECT_EQ(qz_full_joint_number(215, 0), static_cast<int>(2150000000u));
  EXPECT_EQ(qz_full_joint_number(-215, -1), static_cast<int>(0u - 2150000001u));
}

// The factors persist between calls. In the second call only the third argument is positive, so
// index 2 changes from 2.0 to 4.0 and the others checked keep their first values.
TEST(JointNumbers, FactorsKeepOldValuesForZeroOrNegative) {
  qz_set_screw_distance_factors(1.5, 1.5, 2.0, 2.0, 3.0, 3.0);
  qz_set_screw_distance_factors(0, -1, 4.0, 0, 0, 0);
  const double* f = qz_screw_distance_factors();
  EXPECT_EQ(f[0], 1.5);
  EXPECT_EQ(f[1], 1.5);
  EXPECT_EQ(f[2], 4.0);
  EXPECT_EQ(f[5], 3.0);
}

struct MacroCase {
  int number;
  const char* printed;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of MacroCase. Without
// it a failing case would be shown as raw bytes.
void PrintTo(const MacroCase& c, std::ostream* os) { *os << c.number; }

class MacroRun : public ::testing::TestWithParam<MacroCase> {};

TEST_P(MacroRun, PrintsExactlyAndAnswersZero) {
  qz_macro_s macro;
  std::memset(&macro, 0, sizeof macro);
  macro.number = GetParam().number;
  testing::internal::CaptureStdout();
  EXPECT_EQ(mcmd_run_macro(&macro), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), GetParam().printed);
}

// The warning names this module's source file and the line of its statement.
std::string warning(int n) {
  // The text stops before the line number, so edits that move the statement in macro_sfun.cpp do
  // not break the test.
  return "\a\aWarning: Illegal system macro number " + std::to_string(n) + " (File: macro_sfun.cpp, line ";
}

// The cases cover an in-range application number, 0 and 101 just outside that range, and a system
// number, 45, that passes without a warning.
INSTANTIATE_TEST_SUITE_P(
    Numbers, MacroRun,
    ::testing::Values(MacroCase{230000018, "mcmd_run_macro 230000018\n"},  // empty application entry
                      MacroCase{10000000, "mcmd_run_macro 10000000\nMacro 10000000 not found\n"},
                      MacroCase{230000101, "mcmd_run_macro 230000101\nMacro 230000101 not found\n"},
                      MacroCase{45, "mcmd_run_macro 45\n"}));

TEST(MacroRun, IllegalSystemNumbersWarn) {
  for (int n : {62, 0, -5, 100}) {
    qz_macro_s macro;
    std::memset(&macro, 0, sizeof macro);
    macro.number = n;
    testing::internal::CaptureStdout();
    EXPECT_EQ(mcmd_run_macro(&macro), 0);
    std::string out = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test that leaves the rest of the line open.
    EXPECT_EQ(out.rfind("mcmd_run_macro " + std::to_string(n) + "\n" + warning(n), 0), 0u) << out;
  }
}

}  // namespace
