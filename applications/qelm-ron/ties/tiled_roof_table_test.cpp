// The tiled roof table reader against testdata/tables/fixture_profdb/cr/TiledRoof.dat (two
// system blocks, bay numbers 1 to 4, run codes with and without blanks, a
// sections block of 27 lines with a '#' and a blank line in it) and the
// variants of testdata/tables/tiled_roof/: a short run line, a sections block
// that runs to the end, statements the reader skips, a missing file.
#include "applications/qelm-ron/ties/tiled_roof_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "applications/qelm-ron/common/data_folders_for_tests.h"

namespace {

// A row of a code table as text, blanks kept.
std::string Row(const char (&table)[kRunCodeRows][kRunCodeColumns], int row) {
  return std::string(table[row], kRunCodeColumns);
}
std::string Codes(const char* codes) {
  std::string row(codes);
  row.resize(kRunCodeColumns, ' ');
  return row;
}

ReaderRun Read(const char* system, Runs* runs) {
  std::memset(runs, 0, sizeof *runs);
  return CaptureReader([&] { return ReadTiledRoofData(system, runs); });
}

// The folder of one variant, as QZ_PROFDB names it.
std::string Variant(const char* name) {
  return DataFoldersForTests::SourceDir() + "\\testdata\\tables\\tiled_roof\\" + name + "\\";
}

TEST(TiledRoofTable, TheFirmsBlockFillsTheRecord) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  Runs runs;
  const ReaderRun run = Read("QELM-RON", &runs);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.out, "File Name = " + DataFoldersForTests::FixtureProfdb() + "\\cr\\TiledRoof.dat\n");
  EXPECT_EQ(runs.Minimum_Angle, 10);
  EXPECT_EQ(runs.Maximum_Angle, 75);
  EXPECT_EQ(runs.RodDiagonalsEvery, 3500);
  // Bay numbers 1 to 4: row k - 1; codes written "V R", "RX" and "R X R" alike.
  const char* first[] = {"V", "VR", "VRV", "VRRV"};
  const char* second[] = {"", "RX", "RXR", ""};
  const char* other[] = {"R", "XX", "XXX", "XXXX"};
  const char* top[] = {"R", "RR", "RRR", "RRRR"};
  for (int k = 0; k < kRunCodeRows; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Row(runs.FirstRun, k), Codes(k < 4 ? first[k] : ""));
    EXPECT_EQ(Row(runs.SecondRun, k), Codes(k < 4 ? second[k] : ""));
    EXPECT_EQ(Row(runs.OtherRun, k), Codes(k < 4 ? other[k] : ""));
    EXPECT_EQ(Row(runs.TopRun, k), Codes(k < 4 ? top[k] : ""));
  }
  // 27 section lines: the first 25 kept, the '#' a code of its line, the blank line an empty entry.
  ASSERT_EQ(runs.SectionCount, 25);
  const struct {
    int entry;
    char code;
    const char* profile;
  } sections[] = {{0, 'R', "QELM-RON-LR"},   {1, 'V', "QELM-RON-LV"},   {2, 'X', "QELM-RON-XQ"},
                  {3, '#', "QELM-RON-XQS"},  {4, 'S', "QELM-RON-XQS"},  {5, '\0', ""},
                  {6, 'A', "QELM-RON-LDA2"}, {24, 'W', "QELM-RON-DXFM"}};
  for (const auto& s : sections) {
    SCOPED_TRACE(s.entry);
    EXPECT_EQ(runs.Sections[s.entry].Code, s.code);
    EXPECT_STREQ(runs.Sections[s.entry].Profile, s.profile);
  }
}

TEST(TiledRoofTable, OnlyTheAskedBlockCounts) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  Runs runs;
  EXPECT_EQ(Read("HALVANE", &runs).result, 0);
  EXPECT_EQ(runs.Minimum_Angle, 1);
  EXPECT_EQ(runs.Maximum_Angle, 89);
  EXPECT_EQ(runs.RodDiagonalsEvery, 9000);
  EXPECT_EQ(Row(runs.FirstRun, 0), Codes("H"));
  EXPECT_EQ(Row(runs.TopRun, 0), Codes(""));
  ASSERT_EQ(runs.SectionCount, 1);
  EXPECT_STREQ(runs.Sections[0].Profile, "HALV-G");

  // A system the file does not hold: nothing but blank codes; the name is compared exactly. The file is named on
  // standard error, since the runs then refuse every strut for want of an angle range.
  for (const char* system : {"NONE", "qelm-ron", "QELM-RON "}) {
    SCOPED_TRACE(system);
    const ReaderRun run = Read(system, &runs);
    EXPECT_EQ(run.result, 0);
    ExpectReport(run, (std::string("TiledRoof.dat: no SYSTEM block names ") + system +
                       ": its angles, spacing and run codes are not given\n").c_str());
    EXPECT_EQ(runs.Minimum_Angle, 0);
    EXPECT_EQ(runs.RodDiagonalsEvery, 0);
    EXPECT_EQ(runs.SectionCount, 0);
    for (int k = 0; k < kRunCodeRows; ++k) EXPECT_EQ(Row(runs.FirstRun, k), Codes(""));
  }
}

TEST(TiledRoofTable, FaultyFilesAnswerOneAndKeepWhatTheyRead) {
  DataFoldersForTests folders;
  Runs runs;
  // A run line of one code under bay number 3: the code read stays, the next line is still read.
  folders.Set("QZ_PROFDB", Variant("short_run"));
  ReaderRun run = Read("QELM-RON", &runs);
  EXPECT_EQ(run.result, 1);
  ExpectReport(run, "TiledRoof.dat:7: fewer run codes than bay number 3 asks for");
  EXPECT_EQ(Row(runs.FirstRun, 2), Codes("A"));
  EXPECT_EQ(Row(runs.TopRun, 2), Codes("ABC"));
  EXPECT_EQ(runs.SectionCount, 1);

  // A sections block without its end line: the entries read, counted.
  folders.Set("QZ_PROFDB", Variant("open_sections"));
  run = Read("QELM-RON", &runs);
  EXPECT_EQ(run.result, 1);
  ExpectReport(run, "the sections block runs to the end of the file");
  EXPECT_EQ(runs.SectionCount, 2);
  EXPECT_STREQ(runs.Sections[1].Profile, "QELM-RON-LV");
  EXPECT_EQ(Row(runs.FirstRun, 0), Codes("A"));

  // No table in either folder.
  folders.Set("QZ_PROFDB", Variant(""));
  run = Read("QELM-RON", &runs);
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.out, "File Name = " + Variant("") + "\\cr\\TiledRoof.dat\nCan Not find QZ_PROFDB or QZ_APPLICATIONS\n");
}

// The angles lie between 0 and 90 degrees and the rod diagonals' spacing is a distance above 0: a statement whose
// number cannot be (or is none) is reported with its line and field and makes the block faulty, so the strut runs
// are refused rather than laid in groups of one bay each (before: a spacing of 0 or -3500 was taken, and the run
// ended done with the struts of other profiles and no line).
TEST(TiledRoofTable, AStatementNumberThatCannotBeMakesTheBlockFaulty) {
  const auto block = [](const char* statement) {
    return std::string("SYSTEM : QELM-RON\nMINIMUM ANGLE : 10\nMAXIMUM ANGLE : 75\n") + statement +
           "\nBAY NUMBER : 1\nFIRST RUN : V\nSECTIONS\nV ANGLE QELM-RON-LV\nEND SECTION\n";
  };
  Runs runs;
  ExpectDamagedTables(
      "TiledRoof.dat",
      {
          {"undamaged", block("ROD DIAGONALS EVERY : 3500"), 0, ""},
          {"a spacing of 0", block("ROD DIAGONALS EVERY : 0"), 1,
           "TiledRoof.dat:4: the rod diagonals spacing 0 cannot be (it must be above 0); the record is not used"},
          {"a negative spacing", block("ROD DIAGONALS EVERY : -3500"), 1,
           "TiledRoof.dat:4: the rod diagonals spacing -3500 cannot be (it must be above 0); the record is not used"},
          {"an angle past the upright", block("ROD DIAGONALS EVERY : 3500\nMAXIMUM ANGLE : 120"), 1,
           "TiledRoof.dat:5: the maximum angle 120 cannot be (it must be from 0 to 90); the record is not used"},
      },
      [&](const DamagedTableCase&) {
        std::memset(&runs, 0, sizeof runs);
        return ReadTiledRoofData("QELM-RON", &runs);
      },
      [&](const DamagedTableCase& c) {
        if (c.result == 0) {
          EXPECT_EQ(runs.RodDiagonalsEvery, 3500);
          EXPECT_EQ(runs.Maximum_Angle, 75);
        }
      });
}

// The bay number is a C integer count of runs ("%li"): hexadecimal is read as such. One that is no count (a word, a
// fraction, a negative number) is reported with its line, stores no run line after it and makes the block faulty; before, a word
// left the count of the statement before, and the next run line overwrote that count's row with no line. A count
// above the code tables' ten rows is reported and its run lines skipped, as the block allows.
TEST(TiledRoofTable, ABayNumberIsACountOfRuns) {
  const auto block = [](const char* bayNumber) {
    return std::string("SYSTEM : QELM-RON\nMINIMUM ANGLE : 10\nMAXIMUM ANGLE : 75\nROD DIAGONALS EVERY : 3500\n") +
           "BAY NUMBER : 2\nFIRST RUN : V R\nBAY NUMBER : " + bayNumber +
           "\nFIRST RUN : A B\nSECTIONS\nV ANGLE QELM-RON-LV\nEND SECTION\n";
  };
  // Row 1 of the first run (bays of two runs) after each case.
  const std::map<std::string, std::string> row1 = {
      {"hexadecimal 2", "AB"}, {"a word", "VR"}, {"a fraction", "VR"}, {"a negative count", "VR"}, {"eleven runs", "VR"}};
  Runs runs;
  ExpectDamagedTables(
      "TiledRoof.dat",
      {
          {"hexadecimal 2", block("0x2"), 0, ""},
          {"a word", block("two"), 1, "TiledRoof.dat:7: the bay number \"two\" is not a number; the record is not used"},
          {"a fraction", block("2.5"), 1,
           "TiledRoof.dat:7: the whole number \"2.5\" is not one (only \"2\" of it reads); the record is not used"},
          {"a negative count", block("-2"), 1,
           "TiledRoof.dat:7: the bay number -2 cannot be (it must be at least 0); the record is not used"},
          {"eleven runs", block("11"), 0,
           "TiledRoof.dat:7: bay number 11: the run codes have rows for at most 10 runs; its run lines are skipped"},
      },
      [&](const DamagedTableCase&) {
        std::memset(&runs, 0, sizeof runs);
        return ReadTiledRoofData("QELM-RON", &runs);
      },
      [&](const DamagedTableCase& c) {
        EXPECT_EQ(Row(runs.FirstRun, 1), Codes(row1.at(c.what).c_str()));
        for (int k = 2; k < kRunCodeRows; ++k) EXPECT_EQ(Row(runs.FirstRun, k), Codes("")) << k;
      });
}

TEST(TiledRoofTable, StatementsThatAreNoneAreSkipped) {
  DataFoldersForTests folders;
  folders.Set("QZ_PROFDB", Variant("statements"));
  Runs runs;
  const ReaderRun run = Read("QELM-RON", &runs);
  EXPECT_EQ(run.result, 0);
  // Before any SYSTEM line (99), a ':' touching "ANGLE" (12): skipped; the line after gives 20.
  EXPECT_EQ(runs.Minimum_Angle, 20);
  // A line without ':' is no statement; another block's value (1) does not count.
  EXPECT_EQ(runs.Maximum_Angle, 70);
  // The number's first word.
  EXPECT_EQ(runs.RodDiagonalsEvery, 2000);
  // A run line before any bay number and under bay number 11 stores nothing; digits are codes too.
  for (int k = 0; k < kRunCodeRows; ++k) EXPECT_EQ(Row(runs.FirstRun, k), Codes("")) << k;
  EXPECT_EQ(Row(runs.SecondRun, 1), Codes("12"));
  // Words are bounded by their fields: the profile keeps 29 characters.
  ASSERT_EQ(runs.SectionCount, 1);
  EXPECT_EQ(runs.Sections[0].Code, 'R');
  EXPECT_STREQ(runs.Sections[0].Profile, "QELM-RON-A-PROFILE-NAME-LONGE");
  EXPECT_NE(run.err.find("TiledRoof.dat"), std::string::npos) << "the cut words are reported";
}

// A zero byte after the first word of a statement of the system's block: the statement is not read, as the line read
// empty is not.
TEST(TiledRoofTable, ALineHoldingAZeroByteIsNotRead) {
  const std::string table = TestdataFile("tables/fixture_profdb/cr/TiledRoof.dat");
  const size_t block = table.find("SYSTEM : QELM-RON");
  const int line = static_cast<int>(std::count(table.begin(), table.begin() + block, '\n')) +
                   LineOfKey(table.substr(block), "MINIMUM");
  ExpectZeroByteLinesNotRead({{"ReadTiledRoofData", "cr/TiledRoof.dat", table, line, [] {
                                 Runs runs{};
                                 const int read = ReadTiledRoofData("QELM-RON", &runs);
                                 return std::to_string(read) + " " + std::to_string(runs.Minimum_Angle);
                               }}});
}

}  // namespace
