// The hole code table as one table of cases: every row, the record-kind and
// section rules, the 30 mm rule and shapes that have no code.
#include "applications/qelm-ron/transfer/hole_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace hole_codes_test {

// Checks the hole code lookup against a table of sizes, record kinds and sections, comparing the
// code, the found flag and the paired flag of each answer. One loop serves the whole table, so a
// new rule is covered by adding a row. A second test passes null strings, which the table cannot
// hold because the loop builds its failure text from them.
struct Case {
  double d1, d2, diameter;
  const char* record;
  const char* section;
  const char* code;  // "" for an invalid shape
  bool paired;
};

// The diameter matters only for 30 x 30: 30.05 is still within 0.1 of 30 and gives "30", while a
// 22 hole widened by slots to the same size gives "Y1".
const Case kCases[] = {
    {7.9, 7.9, 7.9, "WK", "Z20016", "08", false},
    {9.1, 9.1, 9.1, "WK", "Z20016", "09", false},
    {12, 12, 12, "WK", "Z20016", "12", false},
    {14, 14, 14, "WK", "Z20016", "14", false},
    {14.05, 13.95, 14, "WK", "Z20016", "14", false},  // within 0.1 on both sides
    {14.15, 14, 14, "WK", "Z20016", "", false},       // 0.15 off: no row
    {14, 18, 14, "WJ", "PS240", "OA", false},
    {14, 18, 14, "CR", "VA100", "18", false},
    {14, 18, 14, "WK", "Z20016", "OV", false},
    {14, 18, 14, "AK", "EB275", "OV", false},
    {18, 14, 14, "CR", "VA100", "18", false},
    {18, 14, 14, "WJ", "PS240", "OV", false},
    {18, 14, 14, "WK", "Z20016", "OV", false},
    {14, 28, 14, "WK", "Z20016", "S2", true},
    {14, 54, 14, "WK", "Z20016", "S3", true},
    {18, 54, 18, "WK", "Z20016", "SA", true},
    {28, 14, 14, "WK", "Z20016", "S1", true},
    {18, 18, 18, "WK", "Z20016", "18", false},
    {22, 22, 22, "WK", "Z20016", "22", false},
    {30, 30, 30, "WK", "Z20016", "30", false},
    {30, 30, 30.05, "WK", "Z20016", "30", false},
    {30, 30, 22, "WK", "Z20016", "Y1", false},  // 22 and two 8 slots
    {30, 50, 22, "WK", "Z20016", "Y2", false},
    {30, 66, 22, "WK", "Z20016", "Y3", false},
    {36, 36, 36, "CT", "GG36", "36", false},
    {36, 36, 36, "CT", "XGG36", "", false},  // only packer plates have 36
    {36, 36, 36, "CT", "", "", false},
    {45, 45, 45, "CT", "CL150", "45", false},
    {50, 100, 50, "CT", "CL150", "Y5", false},
    {65, 65, 65, "CT", "CL150", "65", false},
    {75, 75, 75, "CT", "CL150", "75", false},
    {80, 80, 80, "CT", "CL150", "80", false},
    {100, 100, 100, "CT", "CL150", "Z1", false},
    {150, 150, 150, "CT", "CL150", "Z3", false},
    {115, 115, 115, "CT", "CL150", "Z4", false},
    {130, 130, 130, "CT", "CL150", "Z5", false},
    {16, 16, 16, "WK", "Z20016", "", false},
    {28, 28, 14, "WK", "Z20016", "", false},
    {0, 0, 0, "WK", "Z20016", "", false},
};

TEST(HoleCodes, TableOfSizesAndRules) {
  for (const Case& c : kCases) {
    const HoleCodeLookup r = LookUpHoleCode(c.d1, c.d2, c.diameter, c.record, c.section);
    const std::string what = std::to_string(c.d1) + " x " + std::to_string(c.d2) + " " + c.record + " " + c.section;
    EXPECT_EQ(std::string(r.code), c.code) << what;
    // The found flag is derived from the expected code: 16 x 16 expects "" and so not found, 14 x
    // 18 expects a code and so found.
    EXPECT_EQ(r.found, c.code[0] != '\0') << what;
    EXPECT_EQ(r.paired, c.paired) << what;
  }
}

// Without a record kind 14 x 18 falls through to "OV"; without a section the 36 row is skipped and
// no other row fits.
TEST(HoleCodes, NullRecordAndSectionAreNoKindAndNoPacker) {
  EXPECT_STREQ(LookUpHoleCode(14, 18, 14, nullptr, nullptr).code, "OV");
  EXPECT_FALSE(LookUpHoleCode(36, 36, 36, nullptr, nullptr).found);
}

}  // namespace
