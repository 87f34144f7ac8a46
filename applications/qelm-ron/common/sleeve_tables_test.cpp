// The sleeve and overlap readers against the fixture tables of
// testdata/tables/fixture_profdb/cr (and the firm cladding table's broken lines in testdata/tables/bad/cr), every expected
// value read off the fixture lines.
#include "applications/qelm-ron/common/sleeve_tables.h"

#include <gtest/gtest.h>


#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/data_folders_for_tests.h"
#include "platform/temp_dir_for_tests.h"
#include "platform/file_status.h"

namespace sleeve_tables_test {

std::string Profdb(const char* name) { return DataFoldersForTests::FixtureProfdb() + "\\cr\\" + name; }

// Every field of the fixture line of QELM-RON-Z20016 ("305 ... 2.5 -1.5 ..."),
// columns 14 and 15 landing in their own fields.
template <typename Record>
void ExpectZ20016(const Record& r) {
  EXPECT_EQ(r.SleeveType, 3);
  EXPECT_EQ(r.SubType, 5);
  EXPECT_EQ(r.PurlinEndGap, 8);
  EXPECT_EQ(r.StayBoltDiameter, 14);
  EXPECT_EQ(r.BoltRows, 2);
  EXPECT_EQ(r.BoltColumns, 3);
  EXPECT_EQ(r.CleatBoltDistance, 40);
  EXPECT_EQ(r.EndDistance, 45);
  EXPECT_EQ(r.RowSpacing, 70);
  EXPECT_EQ(r.ColumnSpacing, 65);
  EXPECT_EQ(r.StayHeight, 60);
  EXPECT_EQ(r.SleeveLength, 1200);
  EXPECT_EQ(r.InPlaneOffset, 2.5);
  EXPECT_EQ(r.DepthOffset, -1.5);
  EXPECT_STREQ(r.CleatName, "CLT170");
  EXPECT_EQ(r.CleatLength, 170);
  EXPECT_EQ(r.CleatKind, 2);
  EXPECT_EQ(r.SecondCleatLength, 85);
  EXPECT_EQ(r.CleatLengthDeduction, 12);
  EXPECT_EQ(r.SleeveEdge, 30);
  EXPECT_STREQ(r.StayName, "QELM-RON-LV");
  EXPECT_EQ(r.StayTypeLetter, 'K');
  EXPECT_EQ(r.StayPositionValue, 600);
}

struct SleeveCase {
  const char* what;
  ManufacturerCode code;  // 0: the older reader
  const char* profile;
  int result;
  int type, subType;            // checked on a hit
  const char* sleeveProfile;    // checked on a hit
  double sleeveLength;          // column 13, checked on a hit unless negative
  const char* errLine;          // the standard-error report expected ("" none)
  bool broken = false;          // read from testdata/tables/bad, whose firm cladding table holds the broken lines
};

const SleeveCase kSleeveCases[] = {
    {"older: hit", 0, "QELM-RON-Z20016", 0, 3, 5, "QELM-RON-Z20016", 1200, ""},
    {"older: code 1200, no sleeve part", 0, "QELM-RON-Z20520", 0, 12, 0, "NONE", 0, ""},
    {"older: leading zero makes the code octal", 0, "QELM-RON-Z23518", 0, 1, 97, "QELM-RON-Z23518", 1400, ""},
    {"older: a record split over two lines", 0, "QELM-RON-Z26520", 0, 4, 2, "QELM-RON-Z26520", 1600,
     ":6: a record of 11 fields, 24 expected, on its line is taken"},
    {"older: first of two records on one line", 0, "QELM-RON-Z30025", 0, 4, 3, "QELM-RON-Z30025", 1800, ""},
    {"older: second of two records on one line", 0, "QELM-RON-Z35030", 0, 4, 4, "QELM-RON-Z35030", 2000, ""},
    {"older: key differing in case", 0, "qelm-ron-z20016", 1, 0, 0, "", 0, ":9: a record of 5 fields, 24 expected"},
    {"older: the malformed record", 0, "QELM-RON-B14514", 1, 0, 0, "", 0, ":9: a record of 5 fields, 24 expected"},
    {"older: key after a malformed record", 0, "QELM-RON-B20016", 1, 0, 0, "", 0, ":9: a record of 5 fields"},
    {"newer: hit", 2, "QELM-RON-Z20016", 0, 3, 5, "QELM-RON-Z20016", 1200, ""},
    {"newer: leading zero", 2, "QELM-RON-Z23518", 0, 1, 97, "QELM-RON-Z23518", 1400, ""},
    {"newer: key on a short line is a hit", 2, "QELM-RON-Z26520", 0, 4, 2, "QELM-RON-Z26520", -1,
     ":6: a record of 11 fields, 24 expected, is taken as found"},
    {"newer: a short line ends the search", 2, "QELM-RON-Z30025", 1, 0, 0, "", 0,
     ":6: a line of 11 fields, 24 expected; the search stops here"},
    {"newer: firm cladding, first line after a remark", 111, "QELM-RON-W14514", 0, 1, 1, "QELM-RON-W14514", 800, "",
     true},
    {"newer: key differing in case", 111, "qelm-ron-w14514", 1, 0, 0, "", 0, ":7: a line of 23 fields", true},
    {"newer: a line with a trailing remark is dropped whole", 111, "QELM-RON-W17516", 1, 0, 0, "", 0,
     ":7: a line of 23 fields", true},
    {"newer: after a remark line and an empty line", 111, "QELM-RON-W20516", 0, 1, 3, "QELM-RON-W20516", 900, "",
     true},
    {"newer: the 23-field line is still a hit", 111, "QELM-RON-W23518", 0, 1, 4, "QELM-RON-W23518", 950,
     ":7: a record of 23 fields, 24 expected, is taken as found", true},
    {"newer: a 23-field line ends the search", 111, "QELM-RON-A14514", 1, 0, 0, "", 0,
     ":7: a line of 23 fields, 24 expected; the search stops here", true},
    // The sample table itself: every line whole, so the rows after the former broken lines are found.
    {"newer: sample cladding row", 111, "QELM-RON-W17516", 0, 1, 2, "QELM-RON-W17516", 850, ""},
    {"newer: sample cladding row, 24 fields", 111, "QELM-RON-W23518", 0, 1, 4, "QELM-RON-W23518", 950, ""},
    {"newer: sample cladding row after it", 111, "QELM-RON-A14514", 0, 1, 5, "QELM-RON-A14514", 800, ""},
    {"newer: Pellory layout", 6, "ZL23520", 0, 3, 2, "ZL23520", 1450, ""},
    {"newer: Halvane settings", 8, "HALV-X", 0, 2, 6, "HALV-X", 1100, ""},
    {"newer: Halvane cladding", 112, "HALV-G", 0, 1, 7, "HALV-G", 820, ""},
};

TEST(SleeveTables, EachCaseReadsTheFixtureLineItNames) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  for (const SleeveCase& c : kSleeveCases) {
    SCOPED_TRACE(c.what);
    folders.Set("QZ_PROFDB", c.broken ? DataFoldersForTests::BadTables() + "\\" : DataFoldersForTests::FixtureProfdb());
    char sleeveProfile[80] = "untouched";
    int type = -1, subType = -1;
    double length = -1;
    ReaderRun run;
    if (c.code == 0) {
      Sleeve r{};
      run = CaptureReader([&] { return ReadSleeveData(c.profile, &r, sleeveProfile); });
      type = r.SleeveType, subType = r.SubType, length = r.SleeveLength;
      // The printed path keeps the name as asked; the file layer finds "ZSleeve.dat".
      EXPECT_EQ(run.out, "File Name = " + Profdb("Zsleeve.dat") + "\n");
    } else {
      SleeveTableRow r{};
      run = CaptureReader([&] { return LoadSleeveData(c.code, c.profile, &r, sleeveProfile); });
      type = r.SleeveType, subType = r.SubType, length = r.SleeveLength;
      EXPECT_EQ(run.out.compare(0, 13, "\bFile Name = "), 0) << run.out;
      EXPECT_EQ(LineCount(run.out), 1);
    }
    EXPECT_EQ(run.result, c.result);
    if (c.result == 0) {
      EXPECT_EQ(type, c.type);
      EXPECT_EQ(subType, c.subType);
      EXPECT_STREQ(sleeveProfile, c.sleeveProfile);
      if (c.sleeveLength >= 0) {
        EXPECT_EQ(length, c.sleeveLength);
      }
    }
    ExpectReport(run, c.errLine);
    EXPECT_LE(LineCount(run.err), 1) << run.err;
  }
}

TEST(SleeveTables, BothRecordsTakeEveryColumnOfTheLine) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  char profile[80];
  Sleeve older{};
  ASSERT_EQ(CaptureReader([&] { return ReadSleeveData("QELM-RON-Z20016", &older, profile); }).result, 0);
  ExpectZ20016(older);
  SleeveTableRow newer{};
  ASSERT_EQ(CaptureReader([&] { return LoadSleeveData(kTernikCode, "QELM-RON-Z20016", &newer, profile); }).result, 0);
  ExpectZ20016(newer);
  EXPECT_EQ(newer.ExtraValueA, 0);
  EXPECT_EQ(newer.ExtraValueB, 0);
  // The short line that is a hit: its eleven fields; the fields after them
  // hold what the line before it gave (each scanned line lands in the record).
  SleeveTableRow shortRow{};
  ASSERT_EQ(CaptureReader([&] { return LoadSleeveData(kTernikCode, "QELM-RON-Z26520", &shortRow, profile); }).result,
            0);
  EXPECT_EQ(shortRow.RowSpacing, 100);
  EXPECT_EQ(shortRow.ColumnSpacing, 70);
  EXPECT_EQ(shortRow.StayHeight, 70);
  EXPECT_EQ(shortRow.SleeveLength, 1400);
}

TEST(SleeveTables, ThePelloryLayoutPlacesItsTwoExtraColumns) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  char profile[80];
  SleeveTableRow r{};
  const ReaderRun run = CaptureReader([&] { return LoadSleeveData(kPelloryCode, "ZL20020", &r, profile); });
  ASSERT_EQ(run.result, 0);
  EXPECT_EQ(run.out, "\bFile Name = " + Profdb("PelloryZSleeve.dat") + "\n");
  EXPECT_EQ(r.RowSpacing, 70);
  EXPECT_EQ(r.ExtraValueA, 11.5);
  EXPECT_EQ(r.ColumnSpacing, 65);
  EXPECT_EQ(r.StayHeight, 60);
  EXPECT_EQ(r.ExtraValueB, 22.5);
  EXPECT_EQ(r.SleeveLength, 1250);
  EXPECT_EQ(r.InPlaneOffset, 1);
  EXPECT_EQ(r.DepthOffset, 2);
  EXPECT_EQ(r.StayTypeLetter, 'S');
  EXPECT_EQ(r.StayPositionValue, 575);

  // The same lines as the standard table: the first one stops the search.
  TempDirForTests dir;
  ASSERT_EQ(plat_mkdir(dir.file("cr").c_str()), 0);
  std::ifstream pellory(DataFoldersForTests::SourceDir() + "/testdata/tables/fixture_profdb/cr/PelloryZSleeve.dat");
  std::ofstream(dir.file("cr/ZSleeve.dat")) << pellory.rdbuf();
  folders.Set("QZ_PROFDB", dir.win());
  SleeveTableRow standard{};
  const ReaderRun asStandard =
      CaptureReader([&] { return LoadSleeveData(kTernikCode, "ZL23520", &standard, profile); });
  EXPECT_EQ(asStandard.result, 1);
  EXPECT_NE(asStandard.err.find(":1: a line of 17 fields, 24 expected"), std::string::npos) << asStandard.err;
}

struct OverlapCase {
  const char* what;
  bool newer;
  const char* profile;
  int result;
  int type, subType;
  double stayReach;
  const char* errLine;
};

const OverlapCase kOverlapCases[] = {
    {"older: column 2 with %i, leading zero octal", false, "QELM-RON-Z20016", 0, 0, 72, 450, ""},
    {"newer: column 2 with %d, decimal", true, "QELM-RON-Z20016", 0, 1, 10, 450, ""},
    {"older: split over two lines", false, "QELM-RON-Z23518", 0, 14, 2, 520,
     ":2: a record of 10 fields, 38 expected, on its line is taken"},
    {"newer: split over two lines", true, "QELM-RON-Z23518", 0, 14, 2, 520,
     ":2: a record of 10 fields, 38 expected, on its line is taken"},
    {"older: first of two on one line", false, "QELM-RON-Z26520", 0, 14, 3, 560, ""},
    {"newer: second of two on one line", true, "QELM-RON-Z30025", 0, 14, 4, 600, ""},
    {"older: case differs", false, "qelm-ron-z20016", 1, 0, 0, 0, ":5: a record of 34 fields, 38 expected"},
    {"newer: key after a malformed record", true, "QELM-RON-B23518", 1, 0, 0, 0,
     ":5: a record of 34 fields, 38 expected"},
};

// The stay height (the first bolt row's height above the section's lower edge) is 0 or more: 0 sets the row on the
// edge, and below it the row lies off the section (at -10 every bolt of joint 4's first row missed the purlin by 10
// mm and the sleeve and cleat by 7.5 mm). The sleeve's in-plane offset (column 14) moves the sleeve either way: -1
// is read. The cleat kind (column 18) is a code the joints read as 2 upright and any other lying: 0 and 3 are read
// as given, and so is a web offset of the bolt line (column 21) below 0, a shift the other way across the web. A
// line whose number no table can mean ("nan", "inf" where a number is read) ends at that field; short as it is,
// its matching key no longer makes it a hit (before: taken as found with the fields after it left as they were, so
// the joint built with a stay height of 0). The stay position (column 24) is read as given, 0 and below too: only
// the stays read it, and their stage refuses a position where a stay cannot stand.
// The code (column 2) is the sleeve type x 100 + the sub-type: 99 is sleeve type 0, sub-type 99; a code of 0 or
// below (which once put joint 28's sleeve of a type no course is written for into the rafter) is refused.
// Each reported with its line, the line not taken.
TEST(SleeveTables, AStayHeightOrCodeThatCannotBeIsReportedAndNotTakenTheCleatKindAndStayPositionAreRead) {
  const std::string head = "QELM-RON-B20016 301 QELM-RON-B20016 10 12 2 1 40 40 60 60 ";
  const std::string tail = " 1400 0 0 RSA150*75*10 220 1 180 0 0 QELM-RON-XHK A 500\n";
  const std::string kindHead = head + "65 1400 0 0 RSA150*75*10 220 ";
  const std::string kindTail = " 180 0 0 QELM-RON-XHK A 500\n";
  SleeveTableRow r{};
  ExpectDamagedTables(
      "ZSleeve.dat",
      {
          {"undamaged", head + "65" + tail, 0, ""},
          {"a stay height of 0", head + "0" + tail, 0, ""},
          {"a stay height below 0", head + "-10" + tail, 1,
           "ZSleeve.dat:1: the stay height -10 cannot be (it must be at least 0); the record is not used"},
          {"a raised sleeve", head + "65 1400 2.5 -1.5 RSA150*75*10 220 1 180 0 0 QELM-RON-XHK A 500\n", 0, ""},
          {"a lowered sleeve", head + "65 1400 -1 0 RSA150*75*10 220 1 180 0 0 QELM-RON-XHK A 500\n", 0, ""},
          {"an upright cleat", kindHead + "2" + kindTail, 0, ""},
          {"a cleat kind of 0", kindHead + "0" + kindTail, 0, ""},
          {"a cleat kind of 3", kindHead + "3" + kindTail, 0, ""},
          {"a bolt line shifted back across the web",
           head + "65 1400 0 0 RSA150*75*10 220 1 180 0 -20 QELM-RON-XHK A 500\n", 0, ""},
          {"a connection code of 0", "QELM-RON-B20016 0" + head.substr(19) + "65" + tail, 1,
           "ZSleeve.dat:1: the connection code 0 cannot be (it must be at least 1); the record is not used"},
          {"a negative connection code", "QELM-RON-B20016 -301" + head.substr(19) + "65" + tail, 1,
           "ZSleeve.dat:1: the connection code -301 cannot be (it must be at least 1); the record is not used"},
          {"a code of sleeve type 0", "QELM-RON-B20016 99" + head.substr(19) + "65" + tail, 0, ""},
          {"nan for the stay height", head + "nan" + tail, 1,
           "ZSleeve.dat:1: the number nan is out of range and is not read"},
          {"inf for the stay position", head + "65 1400 0 0 RSA150*75*10 220 1 180 0 0 QELM-RON-XHK A inf\n", 1,
           "ZSleeve.dat:1: the number inf is out of range and is not read"},
          // A sleeve is bolted to its purlins, its bolts out from the purlin's end.
          {"no bolt rows", "QELM-RON-B20016 301 QELM-RON-B20016 10 12 0 1 40 40 60 60 65" + tail, 1,
           "ZSleeve.dat:1: the bolt rows 0 cannot be (it must be at least 1); the record is not used"},
          {"no bolt columns", "QELM-RON-B20016 301 QELM-RON-B20016 10 12 2 0 40 40 60 60 65" + tail, 1,
           "ZSleeve.dat:1: the bolt columns 0 cannot be (it must be at least 1); the record is not used"},
          {"bolts on the purlin's end", "QELM-RON-B20016 301 QELM-RON-B20016 10 12 2 1 0 40 60 60 65" + tail, 1,
           "ZSleeve.dat:1: the cleat bolt distance 0 cannot be (it must be above 0); the record is not used"},
          // Two rows of bolts stand apart by the row spacing; one row needs none.
          {"two rows into one another", "QELM-RON-B20016 301 QELM-RON-B20016 10 12 2 1 40 40 0 60 65" + tail, 1,
           "ZSleeve.dat:1: the row spacing 0 cannot be for 2 bolt rows (it must be above 0); the record is not used"},
          {"one row, no spacing", "QELM-RON-B20016 301 QELM-RON-B20016 10 12 1 1 40 40 0 0 65" + tail, 0, ""},
          // The stay position is read as given, whatever it is: only the stays read it, and their stage refuses
          // a position where a stay cannot stand.
          {"a stay position of 0", head + "65 1400 0 0 RSA150*75*10 220 1 180 0 0 QELM-RON-XHK A 0\n", 0, ""},
          {"a negative stay position", head + "65 1400 0 0 RSA150*75*10 220 1 180 0 0 QELM-RON-XHK A -450\n", 0, ""},
          // A short record is a hit, its missing fields keeping what the record held: here a stay position of 0.
          {"a record cut before its stay position", head + "65 1400 0 0 RSA150*75*10 220 1 180 0 0 QELM-RON-XHK A\n", 0,
           "ZSleeve.dat:1: a record of 23 fields, 24 expected, is taken as found"},
      },
      [&](const DamagedTableCase&) {
        r = SleeveTableRow{};
        return LoadSleeveData(kQelmronCode, "QELM-RON-B20016", &r, nullptr);
      },
      [&](const DamagedTableCase& c) {
        if (c.result != 0) return;
        const std::string what = c.what;
        EXPECT_EQ(r.StayHeight, what == "a stay height of 0" ? 0 : 65);
        EXPECT_EQ(r.CleatKind, what == "a cleat kind of 0"   ? 0
                               : what == "a cleat kind of 3" ? 3
                               : what == "an upright cleat"  ? 2
                                                             : 1);
        EXPECT_EQ(r.SleeveEdge, what == "a bolt line shifted back across the web" ? -20 : 0);
        EXPECT_EQ(r.StayPositionValue, what == "a stay position of 0" || what == "a record cut before its stay position"
                                           ? 0
                                       : what == "a negative stay position" ? -450
                                                                            : 500);
      });
}

// The row's depth offset (column 15) moves the sleeve on from where its course sets it, either way: the firm's
// sleeve table "QelmronHCSleeve.dat" reads it as given, as every sleeve table does (the sample ZSleeve.dat rows
// -1.5, 68.8 and 73).
TEST(SleeveTables, EverySleeveTableReadsTheDepthOffsetAsGiven) {
  const std::string head = "QELM-RON-Z20016 101 QELM-RON-Z20520 10 12 2 1 40 40 70 60 65 1200 0 ";
  const std::string tail = " QELM-RON-WL 180 2 150 0 0 QELM-RON-XHK A 450\n";
  const char* kFirm = "QelmronHCSleeve.dat";
  SleeveTableRow r{};
  ExpectDamagedTables(
      kFirm,
      {
          {"the sample's 0", head + "0" + tail, 0, ""},
          {"a sleeve moved toward its purlin", head + "2" + tail, 0, ""},
          {"a sleeve moved out from its purlin", head + "-1" + tail, 0, ""},
          {"a sleeve moved half a millimetre out", head + "-0.5" + tail, 0, ""},
          {"another table's depth offset below 0", head + "-1.5" + tail, 0, "", "ZSleeve.dat"},
      },
      [&](const DamagedTableCase& c) {
        return LoadSleeveData(c.table ? kQelmronCode : kQelmronCladdingCode, "QELM-RON-Z20016", &r, nullptr);
      },
      [&](const DamagedTableCase& c) {
        if (c.result == 0) {
          EXPECT_EQ(r.DepthOffset, std::stod(c.text.substr(head.size())));
        }
      });
}

TEST(OverlapTables, EachCaseReadsTheFixtureLineItNames) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  for (const OverlapCase& c : kOverlapCases) {
    SCOPED_TRACE(c.what);
    Overlap r{};
    const ReaderRun run = CaptureReader(
        [&] { return c.newer ? LoadOverlapData(kQelmronCode, c.profile, &r) : ReadOverlapData(c.profile, &r); });
    EXPECT_EQ(run.out, std::string(c.newer ? "\bFile Name = " : "File Name = ") + Profdb("overlap.dat") + "\n");
    EXPECT_EQ(run.result, c.result);
    if (c.result == 0) {
      EXPECT_EQ(r.Type, c.type);
      EXPECT_EQ(r.SubType, c.subType);
      EXPECT_EQ(r.StayReach, c.stayReach);
    }
    ExpectReport(run, c.errLine);
  }
}

// The overlap record's bolt distances must be above 0, the first row's offset at least 0 (below it the row stands
// off the section: at -10 joint 103's first row missed purlin and cleat by 10 mm): a value that cannot be is
// reported with its line and field, and the record is not taken. The second row's distance from the first is any
// number, 0 being no second row.
TEST(OverlapTables, ABoltDistanceThatCannotBeIsReportedAndNotTaken) {
  const std::string head = "P 211 8.8XOX 12 2 0 0 110 0 ";
  const std::string tail = " 0 30 35 L150*90*8 150 2 120 L150*90*8 150 2 120 0 0.1 4000 0.1 6000 0.1 8000 0.1 10000 0.1 "
                           "12000 QELM-RON-XHK A 450\n";
  Overlap r{};
  ExpectDamagedTables(
      "overlap.dat",
      {
          {"undamaged, a first row offset of 0", head + "40 30 60 0" + tail, 0, ""},
          {"a first bolt distance of 0", head + "0 30 60 50" + tail, 1,
           "overlap.dat:1: the bolt distance 0 cannot be (it must be above 0); the record is not used"},
          {"a negative second bolt distance", head + "40 -30 60 50" + tail, 1,
           "overlap.dat:1: the bolt distance -30 cannot be (it must be above 0); the record is not used"},
          {"no second row", head + "40 30 0 50" + tail, 0, ""},
          {"a second row below the first", head + "40 30 -20 50" + tail, 0, ""},
          {"a negative first row offset", head + "40 30 60 -50" + tail, 1,
           "overlap.dat:1: the first row offset -50 cannot be (it must be at least 0); the record is not used"},
          {"a first row offset just below 0", head + "40 30 60 -0.5" + tail, 1,
           "overlap.dat:1: the first row offset -0.5 cannot be (it must be at least 0); the record is not used"},
      },
      [&](const DamagedTableCase&) { return LoadOverlapData(kQelmronCode, "P", &r); },
      [&](const DamagedTableCase& c) {
        if (c.result == 0) {
          EXPECT_EQ(r.StayReach, 450);
        }
      });
}

// The connection code names a kind of connection (none below 1); each cleat's length is above 0: a value that
// cannot be is reported with its line and field, the record not taken. Each cleat's position code is read as given:
// the joint stands the cleat upright for 2 and lays it along the purlin for any other. The stay reach (column 38,
// where the stay meets its purlin, out from the rafter's centre) is read as given, 0 and below too: only the stays
// read it, and their stage refuses a reach where a stay cannot stand.
TEST(OverlapTables, ACodeOrCleatValueThatCannotBeIsReportedAndNotTakenTheStayReachIsRead) {
  auto row = [](const char* code, const char* firstCleat, const char* secondCleat) {
    return std::string("P ") + code + " 8.8XOX 12 2 0 0 110 0 40 30 60 50 0 0 0 L150*90*8 " + firstCleat +
           " 120 L150*90*8 " + secondCleat + " 120 0 0.1 4000 0.1 6000 0.1 8000 0.1 10000 0.1 12000 QELM-RON-XHK A 450\n";
  };
  auto reach = [&](const char* value) {
    const std::string undamaged = row("211", "150 2", "160 1");
    return undamaged.substr(0, undamaged.size() - 4) + value + "\n";
  };
  Overlap r{};
  ExpectDamagedTables(
      "overlap.dat",
      {
          {"undamaged", row("211", "150 2", "160 1"), 0, ""},
          {"a stay reach of 0", reach("0"), 0, ""},
          {"a negative stay reach", reach("-450"), 0, ""},
          {"a code of 0", row("0", "150 2", "160 1"), 1,
           "overlap.dat:1: the connection code 0 cannot be (it must be at least 1); the record is not used"},
          {"a negative code", row("-211", "150 2", "160 1"), 1,
           "overlap.dat:1: the connection code -211 cannot be (it must be at least 1); the record is not used"},
          {"a first cleat of no length", row("211", "0 2", "160 1"), 1,
           "overlap.dat:1: the cleat length 0 cannot be (it must be above 0); the record is not used"},
          {"a negative second cleat length", row("211", "150 2", "-160 1"), 1,
           "overlap.dat:1: the cleat length -160 cannot be (it must be above 0); the record is not used"},
          {"a position code of 0", row("211", "150 0", "160 1"), 0, ""},
          {"a position code of 3", row("211", "150 2", "160 3"), 0, ""},
      },
      [&](const DamagedTableCase&) { return LoadOverlapData(kQelmronCode, "P", &r); },
      [&](const DamagedTableCase& c) {
        if (c.result == 0) {
          const std::string what = c.what;
          EXPECT_EQ(r.Type, 2);
          EXPECT_EQ(r.SubType, 11);
          EXPECT_EQ(r.CleatValues[1], 160);
          EXPECT_EQ(r.CleatInts[0], what == "a position code of 0" ? 0 : 2);
          EXPECT_EQ(r.CleatInts[1], what == "a position code of 3" ? 3 : 1);
          EXPECT_EQ(r.StayReach, what == "a stay reach of 0" ? 0 : what == "a negative stay reach" ? -450 : 450);
        }
      });
}

TEST(OverlapTables, TheRecordTakesEveryColumnInItsPlace) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  Overlap r{};
  ASSERT_EQ(CaptureReader([&] { return ReadOverlapData("QELM-RON-Z20016", &r); }).result, 0);
  EXPECT_STREQ(r.BoltStandard, "8.8XOX");
  EXPECT_EQ(r.BoltDiameter, 14);
  EXPECT_EQ(r.BoltTolerance, 2);
  EXPECT_EQ(r.SlotLength6, 0);
  EXPECT_EQ(r.SlotLength7, 18);
  EXPECT_EQ(r.BoltKind, 110);
  EXPECT_EQ(r.SecondBoltInt, 0);
  EXPECT_EQ(r.BoltDistance1, 60);
  EXPECT_EQ(r.BoltDistance2, 120);
  EXPECT_EQ(r.SecondRowDistance, 70);
  EXPECT_EQ(r.FirstRowOffset, 35);
  EXPECT_EQ(r.ExtraOffset, 2);
  EXPECT_STREQ(r.CleatNames[0], "CLT170");
  EXPECT_EQ(r.CleatValues[0], 170);
  EXPECT_EQ(r.CleatInts[0], 1);
  EXPECT_EQ(r.SecondCleatValues[0], 0);
  EXPECT_STREQ(r.CleatNames[1], "CLT200");
  EXPECT_EQ(r.CleatValues[1], 200);
  EXPECT_EQ(r.CleatInts[1], 2);
  EXPECT_EQ(r.SecondCleatValues[1], 100);
  EXPECT_EQ(r.Value25, 0);
  const double laps[] = {600, 750, 900, 1050, 1200};
  const double spans[] = {4500, 6000, 7500, 9000, 10500};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(r.LapValues[i], laps[i]) << i;
    EXPECT_EQ(r.SpanLimits[i], spans[i]) << i;
  }
  EXPECT_STREQ(r.StayName, "QELM-RON-LR");
  EXPECT_EQ(r.Flag37, 'Y');
}

// One table read by every reader of its kind: a code of 13 (type 0, sub-type 13) and offsets below 0 are read as
// given; a record a bound refuses is reported with its line and skipped, and the records after it are still found,
// the refused record's own key included.
struct SkippedRecordCase {
  const char* key;
  int type, subType;
  double value;          // the sleeve's depth offset, the overlap's second row distance
  double otherValue;     // the sleeve's in-plane offset, the overlap's stay reach
  int reports;           // refused records reported before the hit
};

// The reports a search past the refused records gives, in order, the first `count` of them.
void ExpectReports(const std::string& err, const std::vector<std::string>& reports, int count) {
  EXPECT_EQ(LineCount(err), count) << err;
  size_t at = 0;
  for (int i = 0; i < count; ++i) {
    at = err.find(reports[i], at);
    EXPECT_NE(at, std::string::npos) << reports[i] << "\n" << err;
    if (at == std::string::npos) return;
  }
}

TEST(SleeveTables, EveryReaderReadsEveryGoodRecordPastARefusedOne) {
  auto line = [](const char* key, const char* code, const char* diameter, const char* spacing, const char* offsets) {
    return std::string(key) + " " + code + " " + key + " 10 " + diameter + " 2 1 40 40 " + spacing + " 60 65 1400 " +
           offsets + " RSA150*75*10 220 1 180 0 0 QELM-RON-XHK A 500\n";
  };
  const std::string text = line("Z1", "13", "12", "60", "-2.5 -1.5") + line("Z2", "0", "12", "60", "0 0") +
                           line("Z2", "305", "0", "60", "0 0") + line("Z2", "305", "12", "0", "0 0") +
                           line("Z2", "305", "12", "60", "4 -3") + line("Z3", "1200", "12", "60", "0 68.8");
  const std::vector<std::string> reports = {
      ":2: the connection code 0 cannot be (it must be at least 1); the record is not used",
      ":3: the bolt diameter 0 cannot be (it must be above 0); the record is not used",
      ":4: the row spacing 0 cannot be for 2 bolt rows (it must be above 0); the record is not used"};
  const SkippedRecordCase cases[] = {
      {"Z1", 0, 13, -1.5, -2.5, 0},
      {"Z2", 3, 5, -3, 4, 3},  // the spacing is tested on the key's own records only
      {"Z3", 12, 0, 68.8, 0, 2},
  };
  const struct {
    const char* what;
    ManufacturerCode code;  // 0: the older reader
    const char* table;
  } readers[] = {{"older", 0, "ZSleeve.dat"},
                 {"newer", kQelmronCode, "ZSleeve.dat"},
                 {"the firm's sleeve table", kQelmronCladdingCode, "QelmronHCSleeve.dat"}};
  for (const auto& reader : readers) {
    ScratchTablesForTests tables;
    tables.Put(reader.table, text);
    for (const SkippedRecordCase& c : cases) {
      SCOPED_TRACE(std::string(reader.what) + " " + c.key);
      char sleeveProfile[80] = "";
      int type = -1, subType = -1;
      double depth = 0, inPlane = 0;
      ReaderRun run;
      if (reader.code == 0) {
        Sleeve r{};
        run = CaptureReader([&] { return ReadSleeveData(c.key, &r, sleeveProfile); });
        type = r.SleeveType, subType = r.SubType, depth = r.DepthOffset, inPlane = r.InPlaneOffset;
      } else {
        SleeveTableRow r{};
        run = CaptureReader([&] { return LoadSleeveData(reader.code, c.key, &r, sleeveProfile); });
        type = r.SleeveType, subType = r.SubType, depth = r.DepthOffset, inPlane = r.InPlaneOffset;
      }
      EXPECT_EQ(run.result, 0);
      EXPECT_EQ(type, c.type);
      EXPECT_EQ(subType, c.subType);
      EXPECT_EQ(depth, c.value);
      EXPECT_EQ(inPlane, c.otherValue);
      EXPECT_STREQ(sleeveProfile, c.key);
      ExpectReports(run.err, reports, c.reports);
    }
  }
}

TEST(OverlapTables, EveryReaderReadsEveryGoodRecordPastARefusedOne) {
  auto line = [](const char* key, const char* code, const char* diameter, const char* rows, const char* reach) {
    return std::string(key) + " " + code + " 8.8XOX " + diameter + " 2 0 0 110 0 40 30 " + rows +
           " -5 0 0 L150*90*8 150 2 120 L150*90*8 160 1 120 0 0.1 4000 0.1 6000 0.1 8000 0.1 10000 0.1 12000 "
           "QELM-RON-XHK A " + reach + "\n";
  };
  const std::string text = line("O1", "13", "12", "-20 0", "450") + line("O2", "0", "12", "60 50", "450") +
                           line("O2", "211", "0", "60 50", "450") + line("O2", "211", "12", "0 50", "480") +
                           line("O3", "1410", "12", "60 50", "520");
  const std::vector<std::string> reports = {
      ":2: the connection code 0 cannot be (it must be at least 1); the record is not used",
      ":3: the bolt diameter 0 cannot be (it must be above 0); the record is not used"};
  const SkippedRecordCase cases[] = {
      {"O1", 0, 13, -20, 450, 0},
      {"O2", 2, 11, 0, 480, 2},
      {"O3", 14, 10, 60, 520, 2},
  };
  for (bool newer : {false, true}) {
    ScratchTablesForTests tables;
    tables.Put("overlap.dat", text);
    for (const SkippedRecordCase& c : cases) {
      SCOPED_TRACE(std::string(newer ? "newer " : "older ") + c.key);
      Overlap r{};
      const ReaderRun run = CaptureReader(
          [&] { return newer ? LoadOverlapData(kQelmronCode, c.key, &r) : ReadOverlapData(c.key, &r); });
      EXPECT_EQ(run.result, 0);
      EXPECT_EQ(r.Type, c.type);
      EXPECT_EQ(r.SubType, c.subType);
      EXPECT_EQ(r.SecondRowDistance, c.value);
      EXPECT_EQ(r.StayReach, c.otherValue);
      EXPECT_EQ(r.ExtraOffset, -5);
      ExpectReports(run.err, reports, c.reports);
    }
  }
}

}  // namespace
