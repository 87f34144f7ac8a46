// The standard data and clearance tables: the fixture's blocks (exact and
// wildcard rows, side letters, type lines, short lines), the row lookup, the
// length limits, the cleat patterns, and the clearance table good, with a
// blank line, and missing names; broken tables give a clear failure.
#include "applications/qelm-ron/transfer/standard_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "applications/qelm-ron/common/table_file.h"
#include "hostsim/test_catalogue.h"
#include "platform/temp_dir_for_tests.h"

namespace standard_data_test {

std::string fixture(const char* name) { return hostsim::source_dir() + "/testdata/transfer/standard/" + name; }

std::vector<StandardDataRow> read_fixture(int* result) {
  std::vector<StandardDataRow> rows;
  *result = ReadStandardDataTable(fixture("QelmronStandard.dat").c_str(), &rows);
  return rows;
}

TEST(StandardData, TheFixtureReadsBlockByBlock) {
  int result = 0;
  const std::vector<StandardDataRow> rows = read_fixture(&result);
  ASSERT_EQ(result, 1);
  ASSERT_EQ(rows.size(), 6u);
  const StandardDataRow& je1 = rows[1];
  EXPECT_STREQ(je1.profile, "QELM-RON-JE1?");
  EXPECT_EQ(je1.holeCount, 2);  // a comment and a blank line inside the block are not its lines
  EXPECT_EQ(je1.pjrTypeCount, 2);
  EXPECT_EQ(je1.requiredHoles, 2);
  EXPECT_STREQ(je1.startCleat, "TRN-DJX-100");
  EXPECT_DOUBLE_EQ(je1.startClearance1, 40);
  EXPECT_DOUBLE_EQ(je1.startFromBack1, 12);
  EXPECT_EQ(je1.flag, 'N');
  EXPECT_EQ(je1.holes[1].side, 'B');
  EXPECT_STREQ(je1.pjrTypes[0].endPattern, "trn-kij!");
  // The values are held as fields 7, 8, 5 and 6.
  EXPECT_DOUBLE_EQ(je1.pjrTypes[0].values[0], 3);
  EXPECT_DOUBLE_EQ(je1.pjrTypes[0].values[2], 1);
  // A profile line of four fields: no required holes, no cleats, no clearances, flag Y.
  const StandardDataRow& je145 = rows[3];
  EXPECT_EQ(je145.requiredHoles, -1);
  EXPECT_STREQ(je145.startCleat, "");
  EXPECT_DOUBLE_EQ(je145.startClearance1, -1);
  EXPECT_EQ(je145.flag, 'Y');
  ASSERT_EQ(je145.holeCount, 1);
  EXPECT_EQ(je145.holes[0].side, 'X');  // a hole line of four fields
}

TEST(StandardData, BrokenTablesFailTheRead) {
  std::vector<StandardDataRow> rows;
  for (const char* name : {"sides_disagree.dat", "ends_in_block.dat", "missing.dat"}) {
    EXPECT_EQ(ReadStandardDataTable(fixture(name).c_str(), &rows), 0) << name;
    EXPECT_TRUE(rows.empty() || std::string(name) == "ends_in_block.dat") << name;
  }
}

TEST(StandardData, FindRowExactFirstThenLongestWildcard) {
  int result = 0;
  const std::vector<StandardDataRow> rows = read_fixture(&result);
  const struct {
    const char* profile;
    const char* row;  // null: no row
  } cases[] = {
      {"QELM-RON-JE130", "QELM-RON-JE130"},  // exact, though two wildcards come first
      {"QELM-RON-JE150", "QELM-RON-JE1?"},   // the longer of two wildcard prefixes
      {"QELM-RON-JEX", "QELM-RON-JE?"},
      {"QELM-RON-JE", "QELM-RON-JE?"},       // the text before the '?' alone
      {"NOTHING", nullptr},                  // a row that begins with '?' is never chosen
      {"QELM-RON-W4", "QELM-RON-W4"},
  };
  for (const auto& c : cases) {
    const StandardDataRow* row = FindStandardRowIn(rows, c.profile);
    if (!c.row)
      EXPECT_EQ(row, nullptr) << c.profile;
    else
      EXPECT_STREQ(row ? row->profile : "(none)", c.row) << c.profile;
  }
}

TEST(StandardData, LengthLimits) {
  StandardDataRow row;
  row.minLength = 1000;
  row.maxLength = 6000;
  EXPECT_EQ(LengthLimitOf(row, 3000), 0);
  EXPECT_EQ(LengthLimitOf(row, 1000 - 0.005), 0);
  EXPECT_EQ(LengthLimitOf(row, 1000 - 0.02), -1);
  EXPECT_EQ(LengthLimitOf(row, 6000 + 0.005), 0);
  EXPECT_EQ(LengthLimitOf(row, 6000 + 0.02), 1);
  for (double none : {0.0, 0.1}) {
    row.minLength = row.maxLength = none;
    EXPECT_EQ(LengthLimitOf(row, 1), 0);
    EXPECT_EQ(LengthLimitOf(row, 99999), 0);
  }
}

TEST(StandardData, CleatPatterns) {
  const struct {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"TRN-DJX-?", "TRN-DJX-100", true},  {"TRN-DJX-?", "trn-djx-100", false},  // '?' keeps letter case
      {"trn-kij!", "TRN-KIJ-2", true},     {"trn-kij!", "TRN-KI", false},        // '!' ignores it
      {"TRN-KIJ", "TRN-KIJ", true},        {"TRN-KIJ", "TRN-KIJ2", false},
  };
  for (const auto& c : cases) EXPECT_EQ(CleatPatternMatches(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

int clearances(const char* file, StandardDataRow* row, const char* start, const char* end) {
  TableFile table;
  if (!table.Open(fixture(file).c_str())) return -1;
  return ReadClearances(&table, row, start, end);
}

TEST(StandardData, ClearancesOfBothCleats) {
  StandardDataRow row;
  EXPECT_EQ(clearances("QelmronPJRClearances.dat", &row, "TRN-DJX-100", "TRN-KIJ"), 1);  // names ignore case
  EXPECT_DOUBLE_EQ(row.startClearance1, 40);
  EXPECT_DOUBLE_EQ(row.startClearance2, 50);
  EXPECT_DOUBLE_EQ(row.startFromBack2, 20);
  EXPECT_DOUBLE_EQ(row.endClearance1, 18);
  EXPECT_DOUBLE_EQ(row.endFromBack1, -1);
  StandardDataRow missing;
  EXPECT_EQ(clearances("QelmronPJRClearances.dat", &missing, "TRN-DJX-100", "TRN-OTHER"), 0);
  EXPECT_DOUBLE_EQ(missing.startClearance1, 40);  // what was found stays
}

TEST(StandardData, ABlankClearanceLineEndsTheRead) {
  StandardDataRow row;
  EXPECT_EQ(clearances("clearances_blank_line.dat", &row, "TRN-DJX-100", "TRN-KIJ"), 0);
  EXPECT_DOUBLE_EQ(row.startClearance1, 40);
  EXPECT_DOUBLE_EQ(row.endClearance1, -1);
}

// A length, line count or hole requirement that cannot be fails the read
// (the lines of its block cannot be told from the next profile line), and is
// reported with its line. A hole line's face is a code read as given: one
// other than the web (1) or a flange (2, 3) is a standard hole that no hole
// of a part matches.
TEST(StandardData, AValueThatCannotBeIsReportedWithItsLine) {
  const struct {
    const char* what;
    const char* text;
    int result;
    size_t rows, holes;  // rows read; holes of the first row
    const char* err;
  } cases[] = {
      {"undamaged", "P 500 7000 2 1\n18 1 20 45 X\n18 2 20 60 X\n", 1, 1, 2, ""},
      {"no requirement of holes", "P 0 0 1 -1\n18 3 20 45 X\n", 1, 1, 1, ""},
      {"a negative minimum length", "P -500 7000 1 1\n18 1 20 45 X\n", 0, 0, 0,
       "t.dat:1: the minimum length -500 cannot be (it must be at least 0); the record is not used\n"},
      {"a negative line count", "Q 0 0 0\nP 500 7000 -1 1\n18 1 20 45 X\n", 0, 0, 0,
       "t.dat:2: the number of lines -1 cannot be (it must be at least 0); the record is not used\n"},
      {"a hole requirement below -1", "P 500 7000 1 -2\n18 1 20 45 X\n", 0, 0, 0,
       "t.dat:1: the required holes -2 cannot be (it must be at least -1); the record is not used\n"},
      {"a face of no part", "P 500 7000 2 1\n18 4 20 45 X\n18 1 20 60 X\n", 1, 1, 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDirForTests folder;
    std::ofstream(folder.file("t.dat"), std::ios::binary) << c.text;
    std::vector<StandardDataRow> rows;
    testing::internal::CaptureStderr();
    const int result = ReadStandardDataTable(folder.file("t.dat").c_str(), &rows);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, c.result);
    ASSERT_EQ(rows.size(), c.rows);
    if (!rows.empty()) {
      ASSERT_EQ(rows[0].holes.size(), c.holes);
      if (std::string(c.what) == "a face of no part") {
        EXPECT_EQ(rows[0].holes[0].face, 4);
        EXPECT_EQ(rows[0].holes[1].face, 1);
      }
    }
    EXPECT_EQ(err, *c.err ? folder.file("") + c.err : "");
  }
}

}  // namespace
