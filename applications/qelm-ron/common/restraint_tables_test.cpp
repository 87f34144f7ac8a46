// The restraint tables of testdata/tables/fixture_profdb/cr: groups of a header and rows in
// the 10-field table (codes other than 3, 10, 12) and the 11-field table of
// code 3; the eaves restraint tables of codes 2 and 3 and code 5's lack of one.
#include "applications/qelm-ron/common/restraint_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "applications/qelm-ron/common/data_folders_for_tests.h"

namespace restraint_tables_test {

struct RestraintCase {
  const char* what;
  ManufacturerCode code;
  double depth;
  int row, rowsPerGroup;
  int result;
  const char* text3;  // "" when the record is left as it was
  int int4;
  double value5, value10, value11;
  const char* err;
};

// TERNIK_Restraint.dat: 200 (HOLE-A, HOLE-B), 250 (INVALID HOLE-C, HOLE-D), 300 (HOLE-E with "x" for its int,
// HOLE-F), 350 (HOLE-G, HOLE-H). mordax_restraint2.dat (11 fields): 200 (SLOT-A..C), 265 (SLOT-D..F).
const RestraintCase kCases[] = {
    {"second row of the first group", kTernikCode, 200, 1, 2, 0, "HOLE-B", 2, 11, 61, -1, ""},
    {"first row, the firm's code reads the same table", kQelmronCode, 200, 0, 2, 0, "HOLE-A", 1, 10, 60, -1, ""},
    {"a header within 1", kTernikCode, 250.9, 1, 2, 0, "HOLE-D", 4, 13, 63, -1, ""},
    {"INVALID: not found, fields filled", kTernikCode, 249.5, 0, 2, 1, "HOLE-C", 3, 12, 62, -1, ""},
    {"a header 1 away", kTernikCode, 251, 0, 2, 1, "", 0, 0, 0, 0, "ends its group"},
    {"a row past the group", kTernikCode, 200, 2, 2, 1, "", 0, 0, 0, 0, "ends its group"},
    // The wrong-count row ends its group, and its int is no header: the search stops there.
    {"the wrong-count row's group", kTernikCode, 300, 1, 2, 1, "", 0, 0, 0, 0,
     "TERNIK_Restraint.dat:8: a row of 3 fields, 10 expected, ends its group"},
    {"after the wrong-count row", kTernikCode, 350, 0, 2, 1, "", 0, 0, 0, 0, "a group header is not a number"},
    {"11 fields", kMordaxCode, 265, 2, 3, 0, "SLOT-F", 6, 15, 65, 75, ""},
    {"11 fields, first group", kMordaxCode, 200.4, 1, 3, 0, "SLOT-B", 2, 11, 61, 71, ""},
};

TEST(RestraintTables, RowsOfAGroupOfTheDepth) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  for (const RestraintCase& c : kCases) {
    SCOPED_TRACE(c.what);
    auto r = std::make_unique<RestraintRecord>();
    std::memset(r.get(), 0, sizeof *r);
    r->Values7To11[4] = -1;
    const ReaderRun run =
        CaptureReader([&] { return LoadRestraintRecord(c.code, c.depth, c.row, c.rowsPerGroup, r.get()); });
    EXPECT_EQ(run.result, c.result);
    EXPECT_STREQ(r->Text3, c.text3);
    EXPECT_EQ(r->Int4, c.int4);
    EXPECT_EQ(r->Values5To6[0], c.value5);
    EXPECT_EQ(r->Values7To11[3], c.value10);
    if (*c.text3) {
      EXPECT_EQ(r->Values7To11[4], c.value11);
    }
    ExpectReport(run, c.err);
  }
}

TEST(RestraintTables, TheFieldFormFillsWhatTheRecordFormFills) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  struct Texts {
    char t1[kRestraintTextSize], t2[kRestraintTextSize], t3[kRestraintLongTextSize];
  };
  auto texts = std::make_unique<Texts>();
  auto& t1 = texts->t1;
  auto& t2 = texts->t2;
  auto& t3 = texts->t3;
  std::strcpy(t1, "kept");
  int32_t int4 = -7;
  double values[7] = {-1, -1, -1, -1, -1, -1, -1};
  EXPECT_EQ(CaptureReader([&] { return LoadRestraintData(kMordaxCode, 999, 0, 3, t1, t2, t3, &int4, values); }).result,
            1);
  EXPECT_STREQ(t1, "kept");
  EXPECT_EQ(int4, -7);
  EXPECT_EQ(CaptureReader([&] { return LoadRestraintData(kMordaxCode, 265, 1, 3, t1, t2, t3, &int4, values); }).result,
            0);
  EXPECT_STREQ(t1, "MDX-XKW");
  EXPECT_STREQ(t2, "MDX-WS");
  EXPECT_STREQ(t3, "SLOT-E");
  EXPECT_EQ(int4, 5);
  const double expected[7] = {14, 24, 34, 44, 54, 64, 74};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(values[i], expected[i]) << i;
}

struct EavesCase {
  const char* what;
  ManufacturerCode code;
  int side;
  double value, depth;
  int result;
  const char* text6;  // "" when the record is left as it was
  double value16;
  const char* out;  // after the path line
};

// Ternik_EavesRestraint.dat: 1500 200 Over_Purlin (A1), 1500 200 under_PURLIN (A2), 2000 2?0 (15 fields),
// 2000 2?0 Under_Purlin (A4), 2500 235 Under_Purlin INVALID (A5). mordax_EavesRestraint.dat: 1500 ? (C1).
const EavesCase kEavesCases[] = {
    {"any side word when side is not 1", kTernikCode, 0, 1500, 200, 0, "A1", 8, ""},
    {"the side word in any case", kTernikCode, 1, 1500, 200, 0, "A2", 18, ""},
    {"value within 1", kTernikCode, 1, 1500.9, 200.9, 0, "A2", 18, ""},
    {"value 1 away", kTernikCode, 1, 1501, 200, 1, "", 0, ""},
    {"a '?' depth matches any depth", kTernikCode, 1, 2000, 999, 0, "A4", 28, ""},
    {"INVALID: not found, fields filled", kTernikCode, 1, 2500, 235, 1, "A5", 38, ""},
    {"code 3", kMordaxCode, 1, 1500, 350, 0, "C1", 48, ""},
    {"code 5 has no table", 5, 1, 1500, 200, 1, "", 0, nullptr},
};

TEST(RestraintTables, EavesRestraintByValueDepthKeyAndSideWord) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  for (const EavesCase& c : kEavesCases) {
    SCOPED_TRACE(c.what);
    auto r = std::make_unique<EavesRestraintRecord>();
    std::memset(r.get(), 0, sizeof *r);
    const ReaderRun run =
        CaptureReader([&] { return LoadEavesRestraintData(c.code, c.side, c.value, c.depth, r.get()); });
    EXPECT_EQ(run.result, c.result);
    EXPECT_STREQ(r->Texts4To7[2], c.text6);
    EXPECT_EQ(r->Values9To16[7], c.value16);
    if (c.out) {
      EXPECT_EQ(run.out.rfind("\bFile Name = ", 0), 0u) << run.out;
    } else {
      EXPECT_EQ(run.out, "Can Not find QZ_PROFDB or QZ_APPLICATIONS\n");
    }
  }
  EavesRestraintRecord r{};
  ExpectReport(CaptureReader([&] { return LoadEavesRestraintData(kTernikCode, 1, 2000, 200, &r); }),
               "Ternik_EavesRestraint.dat:4: a line of 15 fields, 16 expected, is skipped");
}

// A header or a row value that no restraint can have (a hole on the strut's
// end or edge among them) is reported with its line and field, and its group (for a header) or its row is not
// taken; the search goes on, so a later group of the depth is found.
TEST(RestraintTables, AValueThatCannotBeIsReportedAndItsRowSkipped) {
  const std::string good = "200\nA B C 1 10 20 30 40 50 60\nD E F 2 11 21 31 41 51 61\n";
  auto r = std::make_unique<RestraintRecord>();
  ExpectDamagedTables(
      "TERNIK_Restraint.dat",
      {
          {"undamaged", good, 0, ""},
          {"a header of no depth", "-200\nA B C 1 10 20 30 40 50 60\nX Y Z 2 11 21 31 41 51 61\n" + good, 0,
           "TERNIK_Restraint.dat:1: the section depth -200 cannot be (it must be above 0); the record is not used"},
          {"a negative end distance in the row asked for",
           "200\nA B C 1 10 20 30 40 50 60\nD E F 2 -11 21 31 41 51 61\n", 1,
           "TERNIK_Restraint.dat:3: the end distance -11 cannot be (it must be above 0); the record is not used"},
          {"a hole on the strut's edge", "200\nA B C 1 10 20 30 40 50 60\nD E F 2 11 0 31 41 51 61\n", 1,
           "TERNIK_Restraint.dat:3: the back mark 0 cannot be (it must be above 0); the record is not used"},
          {"a hole on the strut's edge, the depth given again after",
           "200\nA B C 1 10 20 30 40 50 60\nD E F 2 11 0 31 41 51 61\n" + good, 0,
           "TERNIK_Restraint.dat:3: the back mark 0 cannot be (it must be above 0); the record is not used"},
          {"a negative back mark in an earlier group",
           "150\nA B C 1 10 -20 30 40 50 60\nD E F 2 11 21 31 41 51 61\n" + good, 0,
           "TERNIK_Restraint.dat:2: the back mark -20 cannot be (it must be above 0); the record is not used"},
      },
      [&](const DamagedTableCase&) {
        std::memset(r.get(), 0, sizeof *r);
        return LoadRestraintRecord(kTernikCode, 200, 1, 2, r.get());
      },
      [&](const DamagedTableCase& c) {
        if (c.result != 0) return;
        EXPECT_STREQ(r->Text1, "D");
        EXPECT_EQ(r->Values5To6[0], 11);
      });
}

}  // namespace
