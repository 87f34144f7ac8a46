// The strut end table: testdata/tables/fixture_profdb/cr/Strut.dat (rows for the 145, 175
// and 205 purlins, the last with the hole flag, a row of another profile, a
// remark line and a remark after a row) and a table with a short line.
#include "applications/qelm-ron/ties/strut_table.h"

#include <gtest/gtest.h>

#include <string>

#include "applications/qelm-ron/common/data_folders_for_tests.h"

namespace {

struct StrutRowCase {
  const char* profile;
  int result;
  double dimB, dimC;
  char hole;
};

TEST(StrutTable, EachProfileReadsItsRow) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  const StrutRowCase cases[] = {
      {"QELM-RON-B14514", 0, 100, 50, 'N'},
      {"QELM-RON-B17516", 0, 120, 70, 'N'},
      {"QELM-RON-B20520", 0, 140, 90, 'Y'},
      {"QELM-RON-Z20016", 0, 110, 80, 'Y'},
      // No row: the caller's values stay (not the last line's).
      {"QELM-RON-B23518", 1, 7, 8, 'Q'},
      {"qelm-ron-b14514", 1, 7, 8, 'Q'},
      {"#", 1, 7, 8, 'Q'},
  };
  for (const StrutRowCase& c : cases) {
    SCOPED_TRACE(c.profile);
    StrutEndRow row{7, 8, 'Q'};
    const ReaderRun run = CaptureReader([&] { return ReadStrutData(c.profile, &row); });
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.out, "File Name = " + DataFoldersForTests::FixtureProfdb() + "\\cr\\Strut.dat\n");
    EXPECT_EQ(row.DimB, c.dimB);
    EXPECT_EQ(row.DimC, c.dimC);
    EXPECT_EQ(row.Hole, c.hole);
  }
}

TEST(StrutTable, AShortLineIsSkippedAndAMissingTableFindsNothing) {
  DataFoldersForTests folders;
  folders.Set("QZ_PROFDB", DataFoldersForTests::BadTables() + "\\");
  StrutEndRow row;
  ReaderRun run = CaptureReader([&] { return ReadStrutData("QELM-RON-B17516", &row); });
  EXPECT_EQ(run.result, 1);
  ExpectReport(run, "Strut.dat:2:");
  EXPECT_EQ(row.DimB, 0);
  EXPECT_EQ(row.Hole, 'N');
  run = CaptureReader([&] { return ReadStrutData("QELM-RON-B14514", &row); });
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(row.DimC, 50);

  folders.Unset("QZ_PROFDB");
  run = CaptureReader([&] { return ReadStrutData("QELM-RON-B14514", &row); });
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.out, "Can Not find QZ_PROFDB or QZ_APPLICATIONS\n");
}

// A cleat width or bolt spacing that cannot be is reported with its line and
// the line is skipped, as a short one is: a later line of the profile serves.
TEST(StrutTable, ASizeThatCannotBeSkipsItsLine) {
  StrutEndRow row;
  struct Width {
    const char* what;
    double dimB;
  };
  const Width widths[] = {
      {"undamaged", 100}, {"no cleat width", 120}, {"a negative bolt spacing", 130}, {"the profile's only line", 7}};
  ExpectDamagedTables(
      "Strut.dat",
      {
          {"undamaged", "P 100 50 Y\n", 0, ""},
          {"no cleat width", "P 0 50 Y\nP 120 50 N\n", 0,
           "Strut.dat:1: the cleat width 0 cannot be (it must be above 0); the record is not used"},
          {"a negative bolt spacing", "P 100 -50 Y\nP 130 50 N\n", 0,
           "Strut.dat:1: the bolt spacing -50 cannot be (it must be above 0); the record is not used"},
          {"the profile's only line", "P 100 -50 Y\n", 1,
           "Strut.dat:1: the bolt spacing -50 cannot be (it must be above 0); the record is not used"},
      },
      [&](const DamagedTableCase&) {
        row = StrutEndRow{7, 8, 'Q'};
        return ReadStrutData("P", &row);
      },
      [&](const DamagedTableCase& c) {
        for (const Width& w : widths) {
          if (std::string(w.what) == c.what) {
            EXPECT_EQ(row.DimB, w.dimB);
          }
        }
      });
}

// A zero byte after the row's profile: the row is not read, as the line read empty is not.
TEST(StrutTable, ALineHoldingAZeroByteIsNotRead) {
  const std::string table = TestdataFile("tables/fixture_profdb/cr/Strut.dat");
  ExpectZeroByteLinesNotRead({{"ReadStrutData", "cr/Strut.dat", table, LineOfKey(table, "QELM-RON-B20520"), [] {
                                 StrutEndRow row{7, 8, 'Q'};
                                 const int read = ReadStrutData("QELM-RON-B20520", &row);
                                 return std::to_string(read) + " " + std::to_string(row.DimB);
                               }}});
}

}  // namespace
