// Number tables and the macro run: ranges, empty entries and exact texts.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "libJointSub/macro_sfun.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_number_tables.h"

namespace {

struct Records {
  qz_joint_parameters_s parameters{};
  qz_screw_parameters_s screws[10]{};
  qz_weld_parameters_s weld{};
  qz_joint_s context{};
};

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

TEST(NumberTables, EveryNumberInRangeAnswersZeroSilently) {
  auto r = std::make_unique<Records>();
  testing::internal::CaptureStdout();
  for (int n = 1; n <= 200; ++n) {
    EXPECT_EQ(qz_user_joints(5, n, &r->context, r->parameters, r->screws[0], r->weld), 0);
    EXPECT_EQ(qz_user_joints_2(5, n, &r->context, r->parameters, r->screws[0], r->screws[1], r->weld), 0);
    EXPECT_EQ(qz_user_joints_n_bolts(5, n, &r->context, r->parameters, r->screws, r->weld), 0);
  }
  for (int d = 1; d <= 60; ++d) EXPECT_EQ(qz_user_details(5, d, &r->context, r->parameters, r->screws[0], r->weld), 0);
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
  EXPECT_EQ(qz_full_joint_number(215, 0), static_cast<int>(2150000000u));
  EXPECT_EQ(qz_full_joint_number(-215, -1), static_cast<int>(0u - 2150000001u));
}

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
  return "\a\aWarning: Illegal system macro number " + std::to_string(n) + " (File: macro_sfun.cpp, line ";
}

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
    EXPECT_EQ(out.rfind("mcmd_run_macro " + std::to_string(n) + "\n" + warning(n), 0), 0u) << out;
  }
}

}  // namespace
