// The cleat and stiffener readers against testdata/tables/fixture_profdb/cr/Cleat.dat and
// Stiffener.dat: names, pair counts, spreads and rows read off the fixture.
#include "applications/qelm-ron/common/cleat_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "applications/qelm-ron/common/data_folders_for_tests.h"

namespace cleat_tables_test {

struct CleatCase {
  const char* what;
  const char* asked;
  int result;
  const char* name;  // the caller's name afterwards
  int pointCount;
  double spread;
  const char* errLine;
};

const CleatCase kCleatCases[] = {
    {"first name", "QELM-RON-WL120", 0, "QELM-RON-WL120K", 3, 30, ""},
    {"second name", "QELM-RON-WL120K", 0, "QELM-RON-WL120K", 3, 30, ""},
    {"negative second value widens the spread", "CLT150", 0, "QELM-RON-WL150", 2, 20, ""},
    {"60 pairs declared", "CLT-LONG", 0, "QELM-RON-WL300", 60, 98, ""},
    {"entry after 60 pairs", "CLT170", 0, "QELM-RON-WL170", 1, 25, ""},
    {"second entry on one line", "QELM-RON-WL200", 0, "QELM-RON-WL200", 2, 45, ""},
    {"case differs", "clt150", 1, "clt150", 0, 0, ":70: a record of 5 fields, 8 expected"},
    {"the malformed head", "CLT230", 1, "CLT230", 0, 0, ":70: a record of 5 fields, 8 expected"},
    {"after a malformed head", "CLT260", 1, "CLT260", 0, 0, ":70: a record of 5 fields, 8 expected"},
};

TEST(CleatTables, EachCaseReadsTheFixtureEntryItNames) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  const std::string path = DataFoldersForTests::FixtureProfdb() + "\\cr\\Cleat.dat";
  for (const CleatCase& c : kCleatCases) {
    for (const bool newer : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (newer ? " (newer)" : " (older)"));
      char name[80];
      std::strcpy(name, c.asked);
      Cleat r{};
      const ReaderRun run =
          CaptureReader([&] { return newer ? LoadCleatData(kQelmronCode, name, &r) : ReadCleatData(name, &r); });
      EXPECT_EQ(run.out, std::string(newer ? "\bFile Name = " : "File Name = ") + path + "\n");
      EXPECT_EQ(run.result, c.result);
      EXPECT_STREQ(name, c.name);
      if (c.result == 0) {
        EXPECT_EQ(r.PointCount, c.pointCount);
        EXPECT_EQ(r.OutlineSpread, c.spread);
      }
      ExpectReport(run, c.errLine);
    }
  }
}

TEST(CleatTables, TheEntryFillsItsHeadAndAtMostFiftyPairs) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  char name[80] = "QELM-RON-WL120";
  Cleat r{};
  ASSERT_EQ(CaptureReader([&] { return ReadCleatData(name, &r); }).result, 0);
  // "QELM-RON-WL120 QELM-RON-WL120K 70 35 12 2 6 3" then 0 10, 20 30, 40 20.
  EXPECT_EQ(r.FirstValue, 70);
  EXPECT_EQ(r.ColumnBoltPosition, 35);
  EXPECT_EQ(r.ColumnBoltDiameter, 12);
  EXPECT_EQ(r.ColumnBoltTolerance, 2);
  EXPECT_EQ(r.TabThickness, 6);
  const double a[] = {0, 20, 40}, b[] = {10, 30, 20};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r.OutlineA[i], a[i]);
    EXPECT_EQ(r.OutlineB[i], b[i]);
  }

  // Pair i of the long entry is (10 i, 2 (i % 50)); only the first 50 land.
  Cleat longEntry{};
  longEntry.OutlineA[0] = -1;
  std::strcpy(name, "QELM-RON-WL300");
  ASSERT_EQ(CaptureReader([&] { return LoadCleatData(kTernikCode, name, &longEntry); }).result, 0);
  EXPECT_EQ(longEntry.OutlineA[0], 0);
  EXPECT_EQ(longEntry.OutlineA[49], 490);
  EXPECT_EQ(longEntry.OutlineB[49], 98);

  // Code 8 reads the Halvane copy in the profdb folder, not the one beside it.
  Cleat halvane{};
  std::strcpy(name, "HALVANE-WL150");
  ASSERT_EQ(CaptureReader([&] { return LoadCleatData(kHalvaneCode, name, &halvane); }).result, 0);
  EXPECT_EQ(halvane.FirstValue, 75);
  EXPECT_EQ(halvane.OutlineSpread, 36);
}

struct StiffenerCase {
  const char* what;
  const char* profile;
  int result;
  int pointCount;
  double thickness;
  const char* letters;  // of the rows; '?' a slot left as it was (the records start all '?')
  const char* errLine;
};

const StiffenerCase kStiffenerCases[] = {
    {"four rows on lines of their own", "QELM-RON-WL120K", 0, 4, 6, "ABCD", ""},
    {"a row that does not convert is skipped", "QELM-RON-WL150", 0, 3, 8, "AB?",
     ":7: a row that does not convert is skipped"},
    {"the entry after a skipped row", "QELM-RON-WL170", 0, 2, 8, "AB", ":7: a row that does not convert is skipped"},
    {"case differs", "qelm-ron-wl120k", 1, 0, 0, "", ":7: a row that does not convert is skipped"},
};

template <typename Record>
void CheckStiffener(const StiffenerCase& c, const Record& r) {
  EXPECT_EQ(r.PointCount, c.pointCount);
  EXPECT_EQ(r.Thickness, c.thickness);
  for (int i = 0; c.letters[i]; ++i) EXPECT_EQ(r.PointLetters[i], c.letters[i]) << i;
}

// The column bolts' position along the cleat is a distance from its end: one below 0 would put the bolts off the
// cleat. It is reported with its line and the entry is not taken; the search goes on past the entry and the rows it
// declares (none when its count of rows is what cannot be), so a later entry of the name is found.
TEST(CleatTables, AColumnBoltPositionThatCannotBeIsReportedAndNotTaken) {
  char name[80] = {};
  Cleat r{};
  ExpectDamagedTables(
      "Cleat.dat",
      {
          {"undamaged", "L150*90*8 L150*90*8 60 35 16 2 0 0\n", 0, ""},
          {"at the cleat's end", "L150*90*8 L150*90*8 60 0 16 2 0 0\n", 0, ""},
          {"a negative position", "L150*90*8 L150*90*8 60 -35 16 2 0 0\nL150*90*8 L150*90*8 60 35 16 2 0 0\n", 0,
           "Cleat.dat:1: the column bolt position -35 cannot be (it must be at least 0); the record is not used"},
          {"a negative position on an entry of two rows",
           "L150*90*8 L150*90*8 60 -35 16 2 10 2\n-80 10\n80 10\nL150*90*8 L150*90*8 60 35 16 2 0 0\n", 0,
           "Cleat.dat:1: the column bolt position -35 cannot be (it must be at least 0); the record is not used"},
          {"a negative count of rows", "L150*90*8 L150*90*8 60 35 16 2 0 -2\nL150*90*8 L150*90*8 60 35 16 2 0 0\n", 0,
           "Cleat.dat:1: the point count -2 cannot be (it must be at least 0); the record is not used"},
      },
      [&](const DamagedTableCase&) {
        std::strcpy(name, "L150*90*8");
        return LoadCleatData(kQelmronCode, name, &r);
      },
      [&](const DamagedTableCase& c) {
        if (c.result == 0) {
          EXPECT_EQ(r.ColumnBoltDiameter, 16);
          EXPECT_EQ(r.PointCount, 0);
        }
      });
}

// A tab is a plate when it has three corners or more that enclose an area, and a thickness: corners all on one line
// (a column of the table damaged to 0s) outline none, so no bolt is set through it (before: the rafter bolts of an
// upright cleat stood 25 mm beside the cleat, status done).
TEST(CleatTables, AnOutlineOfNoAreaIsNoPlate) {
  const struct {
    const char* what;
    std::vector<std::pair<double, double>> corners;
    double thickness;
    bool plate;
  } cases[] = {
      {"the sample's rectangle", {{-80, 10}, {80, 10}, {80, -90}, {-80, -90}}, 10, true},
      {"a triangle", {{0, 0}, {60, 0}, {0, 60}}, 10, true},
      {"no thickness", {{-80, 10}, {80, 10}, {80, -90}, {-80, -90}}, 0, false},
      {"two corners", {{-80, 10}, {80, 10}}, 10, false},
      {"every x 0", {{0, 10}, {0, 10}, {0, -90}, {0, -90}}, 10, false},
      {"every y 0", {{-80, 0}, {80, 0}, {80, 0}, {-80, 0}}, 10, false},
      {"corners on a slope", {{0, 0}, {10, 10}, {20, 20}}, 10, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Cleat record{};
    record.TabThickness = c.thickness;
    record.PointCount = static_cast<int32_t>(c.corners.size());
    for (size_t i = 0; i < c.corners.size(); ++i) {
      record.OutlineA[i] = c.corners[i].first;
      record.OutlineB[i] = c.corners[i].second;
    }
    EXPECT_EQ(OutlinesAPlate(record), c.plate);
  }
}

// A one-entry table for QELM-RON-WL10 (its head on line 1), whether the joint may use its row, and the report (""
// none).
struct RowCase {
  const char* what;
  std::string text;
  bool used;
  const char* report;
};

// For each case: the text written as the table in a data folder of its own, then read and checked by
// read(source) (0 used, 1 not to be used, 2 not found), the source giving the table and the head's line.
template <typename Read>
void ExpectRowsUsedOrReported(const char* table, const std::vector<RowCase>& cases, Read read) {
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchTablesForTests tables;
    tables.Put(table, c.text);
    TableSource source;
    const ReaderRun run = CaptureReader([&] { return read(&source); });
    EXPECT_EQ(run.result, c.used ? 0 : 1) << run.err;
    EXPECT_EQ(source.line, 1);
    EXPECT_NE(source.path.find(table), std::string::npos) << source.path;
    ExpectReport(run, c.report);
  }
}

// The sleeve samples' upright cleat row, damaged as a user's copy may be, read with its source and checked against
// where the joint sets its rafter bolts: QELM-RON-WL10 is 10 thick and the row gives spacing 100, position 35 and
// M12 with 2 tolerance, so two holes 14 across at x -50 and 50 on y 10 - 35 = -25. A tab that does not hold them
// with a hole's diameter of plate round each is reported with the file, the line of its head and the outline, and
// the record is not used (before: the mirrored tab was made and the bolts missed it by 15 mm, status done).
TEST(CleatTables, ATabThatDoesNotHoldTheBoltsIsReportedWithItsLineAndNotUsed) {
  const std::string head = "QELM-RON-WL10 QELM-RON-WL10 100 35 12 2 8 4\n";
  ExpectRowsUsedOrReported(
      "Cleat.dat",
      {
          {"the sample's row", head + "  -80 10\n  80 10\n  80 -50\n  -80 -50\n", true, ""},
          {"its corners the other way round", head + "  -80 -50\n  80 -50\n  80 10\n  -80 10\n", true, ""},
          {"the bottom edge a hole's diameter below the holes", head + "  -80 10\n  80 10\n  80 -39\n  -80 -39\n", true,
           ""},
          {"the y values negated", head + "  -80 -10\n  80 -10\n  80 50\n  -80 50\n", false,
           "Cleat.dat:1: the outline of QELM-RON-WL10, (-80, -10) (80, -10) (80, 50) (-80, 50), leaves out the bolt "
           "hole 14 across at (-50, -25); the record is not used\n"},
          // The head takes its eight fields and the stray 7 starts the pairs: (7, -80) (10, 7) (80, 10) (7, 80).
          {"a stray field at the end of every line",
           "QELM-RON-WL10 QELM-RON-WL10 100 35 12 2 8 4 7\n  -80 10 7\n  80 10 7\n  80 -50 7\n  -80 -50 7\n", false,
           "Cleat.dat:1: the outline of QELM-RON-WL10, (7, -80) (10, 7) (80, 10) (7, 80), leaves out the bolt hole 14 "
           "across at (-50, -25); the record is not used\n"},
          {"the bottom edge 11 below the holes", head + "  -80 10\n  80 10\n  80 -36\n  -80 -36\n", false,
           "Cleat.dat:1: the outline of QELM-RON-WL10, (-80, 10) (80, 10) (80, -36) (-80, -36), holds the bolt hole "
           "14 across at (-50, -25) nearer its edge than the hole's diameter; the record is not used\n"},
      },
      [](TableSource* source) {
        char name[80] = "QELM-RON-WL10";
        Cleat r{};
        if (LoadCleatData(kQelmronCode, name, &r, source) != 0) return 2;
        return TabHoldsHoles(r, *source, name, {{-50, -25, 14}, {50, -25, 14}}) ? 0 : 1;
      });
}

// The sleeve samples' stiffener row for the WL10 angle (10 thick) and damaged copies: its plate must stand against
// the upright leg from inside the angle, its largest x from 0 (the leg's inner face) to 10 (its outer face), and be
// 1 mm across or more. Otherwise the row is reported with its line and not used (before: the x values negated stood
// the stiffener outside the angle, 2 mm into the sleeve, status done). Two points are no plate: left to the host.
TEST(StiffenerTables, AStiffenerBesideItsAngleIsReportedWithItsLineAndNotUsed) {
  ExpectRowsUsedOrReported(
      "Stiffener.dat",
      {
          {"the sample's row", "QELM-RON-WL10 6 4\n  0 0 B\n  -50 0 B\n  -50 10 B\n  0 150 B\n", true, ""},
          {"up to the leg's outer face", "QELM-RON-WL10 6 4\n  10 0 B\n  -50 0 B\n  -50 10 B\n  10 150 B\n", true, ""},
          {"two points", "QELM-RON-WL10 6 2 0 0 B 50 0 B\n", true, ""},
          {"the x values negated", "QELM-RON-WL10 6 4\n  -0 0 B\n  50 0 B\n  50 10 B\n  -0 150 B\n", false,
           "Stiffener.dat:1: the stiffener of QELM-RON-WL10 reaches x 50 at most: it passes the outer face of the "
           "cleat's upright leg into the member beside it (10 thick); the row is not used\n"},
          {"5 off the leg", "QELM-RON-WL10 6 4\n  -5 0 B\n  -55 0 B\n  -55 10 B\n  -5 150 B\n", false,
           "Stiffener.dat:1: the stiffener of QELM-RON-WL10 reaches x -5 at most: it stands off the inner face of the "
           "cleat's upright leg (10 thick); the row is not used\n"},
          {"every x 0", "QELM-RON-WL10 6 4\n  0 0 B\n  0 0 B\n  0 10 B\n  0 150 B\n", false,
           "Stiffener.dat:1: the stiffener of QELM-RON-WL10 runs from x 0 to x 0: it has no width across the angle; "
           "the row is not used\n"},
      },
      [](TableSource* source) {
        StiffenerTableRow row{};
        if (LoadStiffenerData(kQelmronCode, "QELM-RON-WL10", &row, source) != 0) return 2;
        return StiffenerStandsOnItsLeg(row.PointX, row.PointCount, 10, *source, "QELM-RON-WL10") ? 0 : 1;
      });
}

TEST(StiffenerTables, EachCaseReadsTheFixtureEntryItNames) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  for (const StiffenerCase& c : kStiffenerCases) {
    SCOPED_TRACE(c.what);
    Stiffener older{};
    std::memset(older.PointLetters, '?', sizeof older.PointLetters);
    const ReaderRun olderRun = CaptureReader([&] { return ReadStiffenerData(c.profile, &older); });
    StiffenerTableRow newer{};
    std::memset(newer.PointLetters, '?', sizeof newer.PointLetters);
    const ReaderRun newerRun = CaptureReader([&] { return LoadStiffenerData(kQelmronCode, c.profile, &newer); });
    for (const ReaderRun* run : {&olderRun, &newerRun}) {
      EXPECT_EQ(run->result, c.result);
      ExpectReport(*run, c.errLine);
    }
    if (c.result == 0) {
      CheckStiffener(c, older);
      CheckStiffener(c, newer);
    }
  }
}

TEST(StiffenerTables, RowsLandInBothLayouts) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  Stiffener older{};
  ASSERT_EQ(CaptureReader([&] { return ReadStiffenerData("QELM-RON-WL120K", &older); }).result, 0);
  StiffenerTableRow newer{};
  ASSERT_EQ(CaptureReader([&] { return LoadStiffenerData(kQelmronCode, "QELM-RON-WL120K", &newer); }).result, 0);
  const double x[] = {0, 60, 60, 0}, y[] = {0, 0, 100, 100};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(older.PointX[i], x[i]);
    EXPECT_EQ(older.PointY[i], y[i]);
    EXPECT_EQ(newer.PointX[i], x[i]);
    EXPECT_EQ(newer.PointY[i], y[i]);
  }
  StiffenerTableRow halvane{};
  ASSERT_EQ(CaptureReader([&] { return LoadStiffenerData(kHalvaneCode, "HALVANE-WL150", &halvane); }).result, 0);
  EXPECT_EQ(std::string(halvane.PointLetters, 3), "PQR");
  EXPECT_EQ(halvane.PointY[2], 110);
}

}  // namespace
