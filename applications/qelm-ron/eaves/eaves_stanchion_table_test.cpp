// The eaves stanchion table: the row rule, and the reader on the fixture
// tables of testdata/ (which folder it reads, its console lines, its reports
// of a broken table).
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
    {"the profdb copy first", "fixture", "fixture", 230, 1, 0, 0, "QELM-RON-HK3", kProfdbLine, ""},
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

TEST(EavesStanchionTable, NoBufferNoRead) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  const ReaderRun run = CaptureReader([] { return ReadEavesStanchionData(230, nullptr, 1, 0); });
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.out, "");
}

}  // namespace
