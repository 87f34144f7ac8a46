// The purlin cleat joint's three readers on the fixture tables of
// testdata/tables/purlin_cleat/cr (testdata/profdb/cr holds other rows under
// the same names) and their malformed copies in testdata/tables/bad/cr,
// and with no table at all; expected values read off the fixture lines.
#include "applications/qelm-ron/purlin/purlin_cleat_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "applications/qelm-ron/common/data_folders_for_tests.h"
#include "platform/temp_dir_for_tests.h"

namespace {

enum Folder { kFixtures, kBad, kEmpty };

// The data folders of a case: the fixtures, the malformed copies, or an empty folder.
class Folders {
 public:
  // QZ_PROFDB alone decides what a case sees. QZ_APPLICATIONS points to an empty folder in each
  // case, so no table can turn up there and hide a miss. Both members are built before this body
  // runs, so empty_.path() can be used here.
  explicit Folders(Folder which) {
    const std::string fixtures = DataFoldersForTests::SourceDir() + "\\testdata\\tables\\purlin_cleat";
    folders_.Set("QZ_PROFDB", which == kFixtures ? fixtures : which == kBad ? DataFoldersForTests::BadTables() : empty_.path());
    folders_.Set("QZ_APPLICATIONS", empty_.path());
  }

 private:
  DataFoldersForTests folders_;
  // Held as a member so that the empty folder lasts as long as the settings that name it.
  TempDirForTests empty_;
};

// The fourth choice is the one checked because it is the last part of a record: its values show
// that the scan got through all 13 fields.
struct ZCleatCase {
  const char* what;
  Folder folder;
  double depth;
  int result;
  const char* fourthName;  // choice 4 after the call
  double fourthLength;
  const char* report;      // on standard error ("" none)
};

TEST(ZCleatTable, DepthsMatchWithinAThousandthAndAShortRecordEndsTheSearch) {
  const ZCleatCase cases[] = {
      {"first record", kFixtures, 145, 0, "QELM-RON-WL160", 175, ""},
      {"a record over two lines", kFixtures, 200, 0, "QELM-RON-WL220", 230,
       ":2: a record of 10 fields, 13 expected, on its line is taken"},
      {"0.0009 off the key", kFixtures, 200.0009, 0, "QELM-RON-WL220", 230,
       ":2: a record of 10 fields, 13 expected, on its line is taken"},
      {"0.001 off: no record, the last one read stays", kFixtures, 200.001, 1, "QELM-RON-WL280", 300, ""},
      {"before the malformed record", kBad, 145, 0, "QELM-RON-WL160", 175, ""},
      {"the malformed record ends the search", kBad, 265, 1, "QELM-RON-WL160", 175,
       ":2: a record of 2 fields, 13 expected; the search stops here"},
      {"no table", kEmpty, 145, 1, "untouched", -1, ""},
  };
  for (const ZCleatCase& c : cases) {
    SCOPED_TRACE(c.what);
    Folders folders(c.folder);
    ZCleatChoices z{};
    // A name and a length that no row holds show whether the reader wrote to the struct at all.
    // With no table, both must still be there afterwards.
    std::strcpy(z.Choices[3].CleatName, "untouched");
    z.Choices[3].CleatLength = -1;
    const ReaderRun run = CaptureReader([&] { return ReadZCleatData(&z, c.depth); });
    EXPECT_EQ(run.result, c.result);
    EXPECT_STREQ(z.Choices[3].CleatName, c.fourthName);
    EXPECT_EQ(z.Choices[3].CleatLength, c.fourthLength);
    // The result is 1 both for a depth without a row and for no table, so the printed text is what
    // tells the two apart.
    if (c.folder == kEmpty) {
      EXPECT_NE(run.out.find("Can Not find QZ_PROFDB or QZ_APPLICATIONS\n"), std::string::npos) << run.out;
    } else {
      // One line means the table was found at the first path tried.
      EXPECT_EQ(LineCount(run.out), 1) << run.out;
      ExpectReport(run, c.report);
    }
  }
  // Every field of a hit, in file order.
  Folders folders(kFixtures);
  ZCleatChoices z{};
  // A failed read ends the test here, as comparing the fields would then say nothing.
  ASSERT_EQ(CaptureReader([&] { return ReadZCleatData(&z, 200); }).result, 0);
  const ZCleatChoice expected[4] = {
      {"QELM-RON-WL200", 2, 200}, {"L150*90*8", 1, 180}, {"QELM-RON-WM200", 2, 210}, {"QELM-RON-WL220", 2, 230}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(z.Choices[i].CleatName, expected[i].CleatName) << i;
    EXPECT_EQ(z.Choices[i].CleatKind, expected[i].CleatKind) << i;
    EXPECT_EQ(z.Choices[i].CleatLength, expected[i].CleatLength) << i;
  }
}

// A row's purlin depth is above 0: a depth that cannot be is reported with its line and field, and the row is not
// taken (the joint takes the sleeve row's cleat). Each choice's position code is read as given, as the joint reads
// the sleeve row's cleat kind: 2 upright, any other along the purlin.
TEST(ZCleatTable, ADepthThatCannotBeIsReportedAndAnyPositionCodeRead) {
  // Choices 3 and 4 are the same in each row. The 220 at the end differs from the other lengths,
  // so finding it in choice 4 shows that the fields before it were not shifted.
  const std::string tail = " L200*90*8 1 200 L200*90*8 1 220\n";
  // Shared by the two functions below: the first reads into it and the second checks what was
  // read.
  ZCleatChoices z{};
  ExpectDamagedTables(
      "ZCleat.dat",
      {
          {"undamaged", "265 L200*90*8 1 200 L200*90*8 2 200" + tail, 0, ""},
          {"a negative depth", "-265 L200*90*8 1 200 L200*90*8 2 200" + tail, 1,
           "ZCleat.dat:1: the purlin depth -265 cannot be (it must be above 0); the record is not used"},
          {"a position code of 0", "265 L200*90*8 1 200 L200*90*8 0 200" + tail, 0, ""},
          {"a position code of 3", "265 L200*90*8 1 200 L200*90*8 3 200" + tail, 0, ""},
      },
      [&](const DamagedTableCase&) { return ReadZCleatData(&z, 265); },
      [&](const DamagedTableCase& c) {
        // Only hits are checked, because z is not cleared between the tables and after a miss
        // could still hold values from an earlier one.
        if (c.result == 0) {
          const std::string what = c.what;
          // The row's description picks the expected kind of choice 2: 0 and 3 for the two altered
          // codes, and 2 for the undamaged row.
          EXPECT_EQ(z.Choices[1].CleatKind, what == "a position code of 0"   ? 0
                                            : what == "a position code of 3" ? 3
                                                                             : 2);
          EXPECT_EQ(z.Choices[3].CleatLength, 220);
        }
      });
}

// The name and the second piece are expected separately because they act differently on a miss:
// the name stays, while the second piece follows the records read.
struct TernikCase {
  const char* what;
  Folder folder;
  double depth;
  int weldedFlag;
  int result;
  const char* name, *second;
  double secondLength;
  const char* report;
};

TEST(TernikCleatTable, TheWeldedOrBoltedNameAndTheSecondPieceOfEveryRecordRead) {
  // The prefix has 9 characters, and 9 + 70 = 79 fill an 80-character field up to its closing
  // zero.
  const std::string cut = "QELM-RON-" + std::string(70, 'X');  // 79 characters of the 100
  // At depth 200 the flag alone changes the name: 0 gives TRN-DJ-120 and 1 gives TRN-DJ-150, with
  // the same second piece. In the short record the text "250" lands in the second name and the
  // length is not reached, so the 120 of the record before remains.
  const TernikCase cases[] = {
      {"welded", kFixtures, 200, 0, 0, "TRN-DJ-120", "TRN-QXJ-120", 120, ""},
      {"bolted", kFixtures, 200, 1, 0, "TRN-DJ-150", "TRN-QXJ-120", 120, ""},
      {"any other flag is bolted", kFixtures, 175, 7, 0, "TRN-DJ-120", "TRN-QXJ-100", 100, ""},
      {"0.0009 below the key", kFixtures, 199.9991, 0, 0, "TRN-DJ-120", "TRN-QXJ-120", 120, ""},
      {"no record: the name stays, the last record's second piece", kFixtures, 300, 0, 1, "untouched",
       "TRN-QXJ-150", 150, ""},
      {"a name longer than its field is cut", kBad, 200, 1, 0, cut.c_str(), "TRN-QXJ-120", 120,
       ":2: a text of 100 characters is cut to its field of 79"},
      {"a short record ends the search", kBad, 250, 1, 1, "untouched", "250", 120,
       ":3: a record of 4 fields, 5 expected; the search stops here"},
      {"no table", kEmpty, 200, 0, 1, "untouched", "untouched", -1, ""},
  };
  for (const TernikCase& c : cases) {
    SCOPED_TRACE(c.what);
    Folders folders(c.folder);
    // The reader is not told the size of these buffers and takes them to be kTableTextSize long,
    // so they must not be made shorter.
    char name[80] = "untouched", second[80] = "untouched";
    double length = -1;
    const ReaderRun run = CaptureReader([&] { return ReadTernikCleatData(c.depth, c.weldedFlag, name, second, &length); });
    EXPECT_EQ(run.result, c.result);
    EXPECT_STREQ(name, c.name);
    EXPECT_STREQ(second, c.second);
    EXPECT_EQ(length, c.secondLength);
    if (c.folder == kEmpty)
      EXPECT_NE(run.out.find("Can Not find QZ_PROFDB or QZ_APPLICATIONS\n"), std::string::npos) << run.out;
    else
      ExpectReport(run, c.report);
  }
}

// Here found is 1 for a hit and 0 for a miss, the opposite of the result in the two tables above.
struct HolesCase {
  const char* what;
  Folder folder;
  const char* profile;
  double selector;
  int found;
  const char* cleat;
  int distances[5];
  const char* report;
};

TEST(CleatHolesTable, TheLetterOfTheSelectorAndTheProfileFindTheLine) {
  // The same profile gives a different cleat for each letter: QELM-RON-Z20016 has QELM-RON-WL200
  // under D and QELM-RON-WM200 under S. In the case with a blank, selector 2.0 asks for S, but the
  // line's letter is the blank itself, so it does not match. The fields of the last line read are
  // then what the case finds.
  const HolesCase cases[] = {
      {"selector 0.0 asks for D", kFixtures, "QELM-RON-Z20016", 0.0, 1, "QELM-RON-WL200", {40, 80, 0, 0, 0}, ""},
      {"any other selector asks for S", kFixtures, "QELM-RON-Z20016", 1.0, 1, "QELM-RON-WM200", {30, 0, 0, 0, 0}, ""},
      {"past a remark that names the profile; a tab between fields", kFixtures, "QELM-RON-Z23518", 0.0, 1,
       "QELM-RON-WL235", {45, 90, 135, 0, 0}, ""},
      {"no S line: the last line read stays", kFixtures, "QELM-RON-Z23518", 0.5, 0, "QELM-RON-WL235",
       {45, 90, 135, 0, 0}, ""},
      {"a short line that matches is taken, with the fields it has", kBad, "QELM-RON-Z17516", 0.0, 1, "L120*80*8",
       {40, 0, 0, 0, 0}, ":3: a record of 4 fields, 8 expected, is taken as found"},
      {"the letter is the first character, a blank too", kBad, "QELM-RON-Z20016", 2.0, 0, "QELM-RON-WL200",
       {40, 0, 0, 0, 0}, ":4: a text of 100 characters is cut to its field of 79"},
      {"a field that does not convert ends the line", kBad, "QELM-RON-Z20016", 0.0, 1, "QELM-RON-WL200",
       {40, 0, 0, 0, 0}, ":5: a record of 4 fields, 8 expected, is taken as found"},
  };
  for (const HolesCase& c : cases) {
    SCOPED_TRACE(c.what);
    Folders folders(c.folder);
    // Starting from zero matters for the short lines: a distance that is not read keeps its
    // earlier value, and the cases expect 0 there.
    CleatHolesPos holes{};
    const ReaderRun run = CaptureReader([&] { return ReadCleatHolesPosData(c.profile, &holes, c.selector); });
    EXPECT_EQ(run.result, c.found);
    EXPECT_STREQ(holes.CleatName, c.cleat);
    // All five distances are compared, so one left over from an earlier line would show.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(holes.HoleDistances[i], c.distances[i]) << i;
    EXPECT_EQ(LineCount(run.out), 1) << run.out;
    ExpectReport(run, c.report);
  }
}

// This reader opens its table by itself and does not go through ReadDataTable, so the closing "Can
// Not find" line that the other two readers print must not appear.
TEST(CleatHolesTable, NoTableIsNoHitAndNoCanNotFindLine) {
  Folders folders(kEmpty);
  CleatHolesPos holes{};
  const ReaderRun run = CaptureReader([&] { return ReadCleatHolesPosData("QELM-RON-Z20016", &holes, 0.0); });
  // 0 means no hit here, where the other two readers return 1.
  EXPECT_EQ(run.result, 0);
  // The two paths tried, nothing more.
  EXPECT_EQ(LineCount(run.out), 2) << run.out;
  EXPECT_EQ(run.out.find("Can Not find"), std::string::npos) << run.out;
}

// A zero byte after the first field of the line of the row a reader reads: the row is not read, as the line read
// empty is not.
TEST(PurlinCleatTables, ALineHoldingAZeroByteIsNotRead) {
  const std::string zCleats = TestdataFile("tables/fixture_profdb/cr/ZCleat.dat");
  const std::string ternik = TestdataFile("purlin_profdb/cr/TernikCleat.dat");
  const std::string holes = TestdataFile("tables/fixture_profdb/cr/zZcleatHolesPos.dat");
  // Each entry names the reader, its table, the table's text, the line to damage and a call that
  // turns the outcome into text. The key given to LineOfKey must belong to the row the call asks
  // for, or the damage would fall on a line that does not matter to it.
  ExpectZeroByteLinesNotRead({
      {"ReadZCleatData", "cr/ZCleat.dat", zCleats, LineOfKey(zCleats, "200"),
       [] {
         // Built anew on each call, so nothing from an earlier read can enter the text returned.
         ZCleatChoices choices{};
         const int read = ReadZCleatData(&choices, 200.0);
         return std::to_string(read);
       }},
      {"ReadTernikCleatData", "cr/TernikCleat.dat", ternik, LineOfKey(ternik, "200"),
       [] {
         char name[kTableTextSize] = {}, second[kTableTextSize] = {};
         double length = 0;
         const int read = ReadTernikCleatData(200.0, 0, name, second, &length);
         // The name is written only on a hit and starts empty, so a miss gives "1 " with nothing
         // after it.
         return std::to_string(read) + " " + name;
       }},
      // Selector 0.0 asks for the "D" line of the profile.
      {"ReadCleatHolesPosData", "cr/zZcleatHolesPos.dat", holes, LineOfKey(holes, "D"),
       [] {
         CleatHolesPos out{};
         const int read = ReadCleatHolesPosData("QELM-RON-WL170", &out, 0.0);
         // On a miss the name is that of the last line parsed, so this text shows both the result
         // and how far the reading left its mark.
         return std::to_string(read) + " " + out.CleatName;
       }},
  });
}

}  // namespace
