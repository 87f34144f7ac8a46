// The eaves stanchion and eaves strut tables: the row rule, and the readers
// on the fixture tables of testdata/ (which folder they read, their console
// lines, their reports of a broken table).
#include "applications/qelm-ron/eaves/eaves_stanchion_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "applications/qelm-ron/common/data_folders_for_tests.h"
#include "libJointSub/qz_joint_records.h"

namespace {

TEST(EavesStanchionTable, ARowServesItsDepthWithinTwoAndItsTwoLetters) {
  EavesStanchionRow row{230.0, "QELM-RON-HK3", 'B', 'N'};
  const struct {
    double depth;
    int bolted, counterFormed;
    bool matches;
  } cases[] = {
      {230, 1, 0, true},       {231.99, 1, 0, true},  {228.01, 1, 0, true},     {232.0, 1, 0, false},
      {228.0, 1, 0, false},    {230, 0, 0, false},    {230, 2, 0, false},       {230, 1, 1, false},
      {230, 1, QZ_DEFAULT, true},  // only 1 counts as set
      {230, QZ_DEFAULT, 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EavesStanchionRowMatches(row, c.depth, c.bolted, c.counterFormed), c.matches)
        << c.depth << " " << c.bolted << " " << c.counterFormed;
  row.WeldBolt = 'W';
  row.CounterForm = 'C';
  EXPECT_TRUE(EavesStanchionRowMatches(row, 230, 0, 1));
  row.WeldBolt = 'w';
  row.CounterForm = 'c';
  EXPECT_FALSE(EavesStanchionRowMatches(row, 230, 0, 1)) << "lower case serves nothing";
}

// F stands for the fixture folders' table path, B for the broken one's.
struct ReaderCase {
  const char* what;
  const char* profdb;  // "fixture", "bad", "missing" or nullptr (unset)
  const char* applications;
  double depth;
  int bolted, counterFormed;
  int result;
  const char* profile;  // afterwards ("unchanged" when not found)
  const char* out;
  const char* err;
};

const char kProfdbLine[] = "File Name = P\\cr\\EavesStanchion.dat\n";
const char kApplicationsLine[] = "File Name = A\\cold_rolled\\EavesStanchion.dat\n";

const ReaderCase kReaderCases[] = {
    {"the profdb copy first", "fixture", "fixture", 230, 1, 0, 0, "QELM-RON-HK4", kProfdbLine, ""},
    {"the first matching row wins", "fixture", "fixture", 230, 1, 1, 0, "QELM-RON-HL", kProfdbLine, ""},
    {"welded", "fixture", "fixture", 205.5, 0, QZ_DEFAULT, 0, "QELM-RON-HK1", kProfdbLine, ""},
    {"no row for the depth", "fixture", "fixture", 200, 1, 0, 1, "unchanged", kProfdbLine, ""},
    {"a row only the applications copy has is not read", "fixture", "fixture", 145, 1, 0, 1, "unchanged",
     kProfdbLine, ""},
    {"the applications copy second", "missing", "fixture", 145, 1, 0, 0, "QELM-RON-HL",
     "File Name = P\\cr\\EavesStanchion.dat\nFile Name = A\\cold_rolled\\EavesStanchion.dat\n", ""},
    {"profdb unset", nullptr, "fixture", 145, 1, 0, 0, "QELM-RON-HL", kApplicationsLine, ""},
    {"neither folder", "missing", "missing", 230, 1, 0, 1, "unchanged",
     "File Name = P\\cr\\EavesStanchion.dat\nFile Name = A\\cold_rolled\\EavesStanchion.dat\n"
     "Can Not find QZ_PROFDB or QZ_APPLICATIONS\n",
     "A\\cold_rolled\\EavesStanchion.dat: the table cannot be opened (No such file or directory)\n"},
    {"neither set", nullptr, nullptr, 230, 1, 0, 1, "unchanged", "Can Not find QZ_PROFDB or QZ_APPLICATIONS\n",
     "EavesStanchion.dat: no data folder is set (QZ_PROFDB, QZ_APPLICATIONS)\n"},
    // The broken copy: a row in lower case, a 100-character profile, a good
    // row, a depth that is no number, a row after it.
    {"an over-long profile never matches and later rows are read", "bad", "bad", 230, 1, 0, 0, "QELM-RON-HK3",
     kProfdbLine, "P\\cr\\EavesStanchion.dat:2: a text of 100 characters is cut to its field of 79\n"},
    {"lower-case letters never match; the scan stops at the bad depth", "bad", "bad", 230, 0, 0, 1, "unchanged",
     kProfdbLine,
     "P\\cr\\EavesStanchion.dat:2: a text of 100 characters is cut to its field of 79\n"
     "P\\cr\\EavesStanchion.dat:4: a record of 0 fields, 4 expected; the search stops here\n"},
    {"no row after the bad depth is read", "bad", "bad", 170, 1, 0, 1, "unchanged", kProfdbLine,
     "P\\cr\\EavesStanchion.dat:2: a text of 100 characters is cut to its field of 79\n"
     "P\\cr\\EavesStanchion.dat:4: a record of 0 fields, 4 expected; the search stops here\n"},
};

std::string Folder(const char* kind, bool profdb) {
  const std::string kindText = kind;
  if (kindText == "fixture")
    return profdb ? DataFoldersForTests::FixtureProfdb() : DataFoldersForTests::FixtureApplications();
  if (kindText == "bad") return DataFoldersForTests::BadTables();
  return DataFoldersForTests::SourceDir() + "\\testdata\\no-such-folder";
}

TEST(EavesStanchionTable, TheReaderTakesTheFirstFolderThatOpensAndItsFirstMatchingRow) {
  for (const ReaderCase& c : kReaderCases) {
    SCOPED_TRACE(c.what);
    DataFoldersForTests folders;
    const std::string p = c.profdb ? Folder(c.profdb, true) : "";
    const std::string a = c.applications ? Folder(c.applications, false) : "";
    if (c.profdb) folders.Set("QZ_PROFDB", p);
    if (c.applications) folders.Set("QZ_APPLICATIONS", a);
    char profile[EAVES_PROFILE_SIZE];
    std::strcpy(profile, "unchanged");
    const ReaderRun run =
        CaptureReader([&] { return ReadEavesStanchionData(c.depth, profile, c.bolted, c.counterFormed); });
    EXPECT_EQ(run.result, c.result);
    EXPECT_STREQ(profile, c.profile);
    // The fixture's profdb value ends in a backslash, so its path doubles it.
    EXPECT_EQ(run.out, WithDataFolders(c.out, p, a));
    EXPECT_EQ(run.err, WithDataFolders(c.err, p, a));
  }
}

// The strut table of testdata: 170 JAL C, 230 HL N, 202.5 HK3 C, 200 HK1 C, 200 AK2 N, 202.5 AK3 N, 205 HK1 C,
// 170 HK1 N. The broken copy: a 99-character profile at 201, 202.5 HK3 C, a depth "2O5", 205 AK5 C.
struct StrutCase {
  const char* what;
  const char* folders;  // "fixture", "bad" or "missing" (both folders)
  double depth;
  int counterForm;
  int result;
  const char* profile;
  const char* err;
};

const char kStrutLine[] = "File Name = P\\cr\\EavesStanchion1.dat\n";
const char kBadCut[] = "P\\cr\\EavesStanchion1.dat:1: a text of 99 characters is cut to its field of 79\n";

const StrutCase kStrutCases[] = {
    {"201 lies within 2 of 202.5 and 200: the first row in the file wins", "fixture", 201.0, 1, 0, "QELM-RON-HK3", ""},
    {"the first 'N' row within 2", "fixture", 201.0, 0, 0, "QELM-RON-AK2", ""},
    {"202 is 2 from 200: not within", "fixture", 202.0, 0, 0, "QELM-RON-AK3", ""},
    {"counter-formed at 205", "fixture", 205.0, 1, 0, "QELM-RON-HK1", ""},
    {"no 'C' row at 230", "fixture", 230.0, 1, 1, "unchanged", ""},
    {"any form but 1 asks for 'N'", "fixture", 230.0, 2, 0, "QELM-RON-HL", ""},
    {"an unset form asks for 'N'", "fixture", 230.0, QZ_DEFAULT, 0, "QELM-RON-HL", ""},
    {"the cut profile never matches", "bad", 201.0, 1, 0, "QELM-RON-HK3", kBadCut},
    {"the scan stops at the depth that is no number", "bad", 205.0, 1, 1, "unchanged",
     "P\\cr\\EavesStanchion1.dat:1: a text of 99 characters is cut to its field of 79\n"
     "P\\cr\\EavesStanchion1.dat:3: a record of 0 fields, 3 expected; the search stops here\n"},
};

TEST(EavesStanchionTable, TheStrutCleatByDepthWithinTwoAndItsLetter) {
  for (const StrutCase& c : kStrutCases) {
    SCOPED_TRACE(c.what);
    DataFoldersForTests folders;
    const std::string p = Folder(c.folders, true), a = Folder(c.folders, false);
    folders.Set("QZ_PROFDB", p);
    folders.Set("QZ_APPLICATIONS", a);
    char profile[EAVES_PROFILE_SIZE];
    std::strcpy(profile, "unchanged");
    const ReaderRun run = CaptureReader([&] { return FindEavesStrutCleatProfile(c.depth, profile, c.counterForm); });
    EXPECT_EQ(run.result, c.result);
    EXPECT_STREQ(profile, c.profile);
    EXPECT_EQ(run.out, WithDataFolders(kStrutLine, p, a));
    EXPECT_EQ(run.err, WithDataFolders(c.err, p, a));
  }
}

TEST(EavesStanchionTable, TheStrutTableMissingTakesNoRow) {
  DataFoldersForTests folders;
  const std::string p = Folder("missing", true), a = Folder("missing", false);
  folders.Set("QZ_PROFDB", p);
  folders.Set("QZ_APPLICATIONS", a);
  char profile[EAVES_PROFILE_SIZE] = "unchanged";
  const ReaderRun run = CaptureReader([&] { return FindEavesStrutCleatProfile(230, profile, 0); });
  EXPECT_EQ(run.result, 1);
  EXPECT_STREQ(profile, "unchanged");
  EXPECT_EQ(run.out, WithDataFolders("File Name = P\\cr\\EavesStanchion1.dat\n"
                                     "File Name = A\\cold_rolled\\EavesStanchion1.dat\n"
                                     "Can Not find QZ_PROFDB or QZ_APPLICATIONS\n",
                                     p, a));
  EXPECT_EQ(run.err, WithDataFolders("A\\cold_rolled\\EavesStanchion1.dat: the table cannot be opened "
                                     "(No such file or directory)\n",
                                     p, a));
  EXPECT_EQ(FindEavesStrutCleatProfile(230, nullptr, 0), 1);
}

TEST(EavesStanchionTable, NoBufferNoRead) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  const ReaderRun run = CaptureReader([] { return ReadEavesStanchionData(230, nullptr, 1, 0); });
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.out, "");
}

// A depth that no stanchion or strut cleat can have is reported with its
// line and the record is not taken; the search goes on, so a later record of
// the depth is found.
TEST(EavesStanchionTable, ADepthThatCannotBeIsReportedAndNotTaken) {
  char profile[EAVES_PROFILE_SIZE];
  const char* const strut = "EavesStanchion1.dat";
  ExpectDamagedTables(
      "EavesStanchion.dat",
      {
          {"undamaged", "230 HK3 B N\n", 0, ""},
          {"no depth", "0 HK0 B N\n230 HK3 B N\n", 0,
           "EavesStanchion.dat:1: the depth 0 cannot be (it must be above 0); the record is not used"},
          {"undamaged strut cleat", "230 HL N\n", 0, "", strut},
          {"a negative strut cleat depth", "-230 HX N\n230 HL N\n", 0,
           "EavesStanchion1.dat:1: the depth -230 cannot be (it must be above 0); the record is not used", strut},
      },
      [&](const DamagedTableCase& c) {
        std::strcpy(profile, "unchanged");
        return c.table ? FindEavesStrutCleatProfile(230, profile, 0) : ReadEavesStanchionData(230, profile, 1, 0);
      },
      [&](const DamagedTableCase& c) {
        EXPECT_STREQ(profile, c.result != 0 ? "unchanged" : c.table ? "HL" : "HK3");
      });
}

// A zero byte after the depth of the row a reader reads: the row is not read, as the line read empty is not.
TEST(EavesStanchionTable, ALineHoldingAZeroByteIsNotRead) {
  const std::string stanchion = TestdataFile("tables/fixture_profdb/cr/EavesStanchion.dat");
  const std::string strut = TestdataFile("tables/fixture_profdb/cr/EavesStanchion1.dat");
  ExpectZeroByteLinesNotRead({
      // "170 QELM-RON-HK5 B N": bolted, not counter-formed.
      {"ReadEavesStanchionData", "cr/EavesStanchion.dat", stanchion, LineOfKey(stanchion, "170"),
       [] {
         char profile[EAVES_PROFILE_SIZE] = {};
         const int read = ReadEavesStanchionData(170.0, profile, 1, 0);
         return std::to_string(read) + " " + profile;
       }},
      {"FindEavesStrutCleatProfile", "cr/EavesStanchion1.dat", strut, LineOfKey(strut, "230"),
       [] {
         char profile[EAVES_PROFILE_SIZE] = {};
         const int read = FindEavesStrutCleatProfile(230.0, profile, 0);
         return std::to_string(read) + " " + profile;
       }},
  });
}

}  // namespace
