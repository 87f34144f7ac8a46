// The restraint module's tables in testdata/restraint_profdb: the Ternik and
// Mordax restraint tables (blocks for depths 200 and 235 of eleven rows, types
// 0 to 10, type 3 "INVALID"; the Ternik row of type t in block 200 has the
// strut offset 40 + t, its type 10 row stands apart: "TRN-CIJ", 21 31 50 11 16
// 26), the side-rail table, and the broken copies in bad/cr (the Ternik 200
// block without its type 10 row; a Mordax strut profile of 1104 characters).
#include "applications/qelm-ron/eaves/restraint_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "applications/qelm-ron/common/data_folders_for_tests.h"

namespace {

struct Row {
  char strut[kRestraintFieldSize];
  char cleat[2][kRestraintFieldSize];
  int Double;
  double EndDist, BackMark, StrutOffset, DeltaX[3];
};

class RestraintData : public ::testing::Test {
 protected:
  DataFoldersForTests folders;
  Row row{};
  void SetUp() override { UseProfdb("\\testdata\\restraint_profdb\\"); }
  void UseProfdb(const std::string& folder) {
    folders.Set("QZ_PROFDB", DataFoldersForTests::SourceDir() + folder);
    folders.Set("QZ_APPLICATIONS", DataFoldersForTests::SourceDir() + "\\testdata\\no_such_folder");
  }
  ReaderRun Read(const char* file, double depth, int type) {
    std::memset(&row, 0, sizeof row);
    std::strcpy(row.strut, "untouched");
    return CaptureReader([&] {
      return ReadRestraintData(file, depth, type, kRestraintRows, row.strut, row.cleat, &row.Double, &row.EndDist,
                               &row.BackMark, &row.StrutOffset, row.DeltaX);
    });
  }
};

TEST_F(RestraintData, RowOfTheTypeInTheBlockOfTheDepth) {
  struct Case {
    const char* what;
    const char* file;
    double depth;
    int type, result;
    const char* strut;
    const char* cleat2;
    int Double;
    double offset, deltaX3;
  };
  const Case cases[] = {
      {"depth within 1 of 200", "TERNIK_Restraint.dat", 199.5, 1, 0, "TRN-REST-STAY", "TRN-KIJ", 0, 41, 25},
      {"Double of type 2", "TERNIK_Restraint.dat", 200, 2, 0, "TRN-REST-STAY", "TRN-KIJ", 1, 42, 25},
      {"type 10: the block's last row", "TERNIK_Restraint.dat", 200, 10, 0, "TRN-REST-STAY", "TRN-CIJ", 0, 50, 26},
      {"second block", "TERNIK_Restraint.dat", 235, 4, 0, "TRN-REST-STAY", "TRN-KIJ", 0, 44, 25},
      // INVALID answers 1 with the row's values.
      {"INVALID row", "TERNIK_Restraint.dat", 200, 3, 1, "INVALID", "TRN-KIJ", 0, 43, 25},
      // 201 is 1 away from 200: no block; the fields hold the last row read (type 10 of block 235).
      {"201 matches no block", "TERNIK_Restraint.dat", 201, 0, 1, "TRN-REST-STAY", "TRN-KIJ", 0, 50, 25},
      // Type 11 is never reached in a block of eleven rows.
      {"type 11", "TERNIK_Restraint.dat", 200, 11, 1, "TRN-REST-STAY", "TRN-KIJ", 0, 50, 25},
      {"Mordax", "MORDAX_Restraint.dat", 235, 7, 0, "MDX-XKW", "MDX-JC", 0, 47, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReaderRun run = Read(c.file, c.depth, c.type);
    EXPECT_EQ(run.result, c.result);
    EXPECT_STREQ(row.strut, c.strut);
    EXPECT_STREQ(row.cleat[1], c.cleat2);
    EXPECT_EQ(row.Double, c.Double);
    EXPECT_EQ(row.StrutOffset, c.offset);
    EXPECT_EQ(row.DeltaX[2], c.deltaX3);
    EXPECT_EQ(run.err, "");
  }
  // Both folder paths are printed before they are tried; the first opens.
  const ReaderRun run = Read("TERNIK_Restraint.dat", 200, 10);
  EXPECT_EQ(run.out, "File Name = " + DataFoldersForTests::SourceDir() +
                         "\\testdata\\restraint_profdb\\\\cr\\TERNIK_Restraint.dat\n");
  EXPECT_STREQ(row.cleat[0], "TRN-STAY-CLT");
  EXPECT_EQ(row.EndDist, 21);
  EXPECT_EQ(row.BackMark, 31);
  EXPECT_EQ(row.DeltaX[0], 11);
  EXPECT_EQ(row.DeltaX[1], 16);
}

TEST_F(RestraintData, MissingTableIsNotFound) {
  const ReaderRun run = Read("NO_SUCH_Restraint.dat", 200, 0);
  EXPECT_EQ(run.result, 1);
  EXPECT_STREQ(row.strut, "untouched");
  EXPECT_NE(run.out.find("Can Not find QZ_PROFDB or QZ_APPLICATIONS\n"), std::string::npos) << run.out;
  EXPECT_EQ(LineCount(run.out), 3) << run.out;  // two "File Name" lines and the "Can Not find" line
}

TEST_F(RestraintData, ABlockOneRowShortLosesTheRestOfTheTable) {
  UseProfdb("\\testdata\\restraint_profdb\\bad\\");
  // Block 200 still answers its ten rows.
  EXPECT_EQ(Read("TERNIK_Restraint.dat", 200, 9).result, 0);
  EXPECT_EQ(row.StrutOffset, 49);
  // Its type 10 row is read from the next block's depth and first row: "235 TRN-REST-STAY TRN-CIJ" and then
  // "TRN-KIJ" is no int, which ends the block; "TRN-KIJ" is then no depth, which ends the search.
  ReaderRun run = Read("TERNIK_Restraint.dat", 200, 10);
  EXPECT_EQ(run.result, 1);
  EXPECT_STREQ(row.strut, "235");
  EXPECT_STREQ(row.cleat[0], "TRN-REST-STAY");
  EXPECT_STREQ(row.cleat[1], "TRN-CIJ");
  EXPECT_NE(run.err.find("a row of 3 fields, 10 expected"), std::string::npos) << run.err;
  // So block 235 is never found.
  EXPECT_EQ(Read("TERNIK_Restraint.dat", 235, 0).result, 1);
}

TEST_F(RestraintData, AnOverLongTextIsCutAtItsField) {
  UseProfdb("\\testdata\\restraint_profdb\\bad\\");
  const ReaderRun run = Read("MORDAX_Restraint.dat", 200, 0);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(std::strlen(row.strut), static_cast<size_t>(kRestraintFieldSize - 1));
  EXPECT_EQ(std::string(row.strut, 6), "MDX-XX");
  // The rest of the long token is dropped, not read as the next field.
  EXPECT_STREQ(row.cleat[0], "MDX-WS");
  EXPECT_STREQ(row.cleat[1], "MDX-JC");
  EXPECT_EQ(row.StrutOffset, 40);
  EXPECT_NE(run.err, "");
}

TEST_F(RestraintData, SideRailBands) {
  struct Case {
    char type;
    int code;
    double length;
    int result, divisions;
  };
  // "S 2 4000 1 6000 2 8000 3 10000 4", "S 5 3000 1 5000 2 7000 3 9000 5", "C 2 4500 2 ... 10500 5" (after a
  // remark), "S 2 1 9" (too short).
  const Case cases[] = {
      {'S', 2, 3999, 1, 1},  {'S', 2, 4000, 1, 1}, {'S', 2, 4000.5, 1, 2}, {'S', 2, 10000, 1, 4},
      {'S', 2, 25000, 1, 4}, {'S', 5, 5000, 1, 2}, {'C', 2, 6600, 1, 4},   {'S', 7, 1000, 0, -1},
      {'X', 2, 1000, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.type) + " " + std::to_string(c.code) + " " + std::to_string(c.length));
    int divisions = -1;
    const ReaderRun run = CaptureReader([&] { return ReadSideRailDivisions(c.type, c.code, c.length, &divisions); });
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(divisions, c.divisions);
  }
  int divisions = -1;
  UseProfdb("\\testdata\\no_such_folder\\");
  const ReaderRun run = CaptureReader([&] { return ReadSideRailDivisions('S', 2, 100, &divisions); });
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(divisions, -1);
  EXPECT_NE(run.out.find("Can Not find QZ_PROFDB or QZ_APPLICATIONS\n"), std::string::npos) << run.out;
}

// An end distance or back mark of 0 or less (a hole on the strut's end or
// edge) is reported with its line; the row (or, for its depth, the block) is
// not taken and the search goes on, so a later block of the depth is found.
TEST_F(RestraintData, AValueThatCannotBeIsReportedAndItsRowNotTaken) {
  auto block = [](const char* depth, int damagedRow, const char* damage) {
    std::string text = std::string(depth) + "\n";
    for (int r = 0; r < kRestraintRows; ++r)
      text += r == damagedRow ? std::string("S C1 C2 0 ") + damage + "\n"
                              : "S C1 C2 0 10 20 " + std::to_string(40 + r) + " 1 2 3\n";
    return text;
  };
  ExpectDamagedTables(
      "TERNIK_Restraint.dat",
      {
          {"undamaged", block("200", -1, ""), 0, ""},
          {"a negative end distance in the row asked for", block("200", 3, "-10 20 43 1 2 3"), 1,
           "TERNIK_Restraint.dat:5: the end distance -10 cannot be (it must be above 0); the record is not used"},
          {"a hole on the strut's end", block("200", 3, "0 20 43 1 2 3"), 1,
           "TERNIK_Restraint.dat:5: the end distance 0 cannot be (it must be above 0); the record is not used"},
          {"a hole on the strut's edge", block("200", 3, "10 0 43 1 2 3"), 1,
           "TERNIK_Restraint.dat:5: the back mark 0 cannot be (it must be above 0); the record is not used"},
          {"a negative back mark in an earlier block", block("150", 0, "10 -20 40 1 2 3") + block("200", -1, ""), 0,
           "TERNIK_Restraint.dat:2: the back mark -20 cannot be (it must be above 0); the record is not used"},
          {"a block of no depth", block("-200", -1, "") + block("200", -1, ""), 0,
           "TERNIK_Restraint.dat:1: the section depth -200 cannot be (it must be above 0); the record is not used"},
      },
      [&](const DamagedTableCase&) {
        std::memset(&row, 0, sizeof row);
        return ReadRestraintData("TERNIK_Restraint.dat", 200, 3, kRestraintRows, row.strut, row.cleat, &row.Double,
                                 &row.EndDist, &row.BackMark, &row.StrutOffset, row.DeltaX);
      },
      [&](const DamagedTableCase& c) {
        if (c.result == 0) {
          EXPECT_EQ(row.StrutOffset, 43);
        }
      });
}

// The strut offset and the end offsets are signed values: a row with a strut offset of 0 and an end offset of -2 is
// the row asked for, read as it stands, and nothing is reported.
TEST_F(RestraintData, OffsetsAreSignedAndReadAsTheyStand) {
  std::string text = "200\n";
  for (int r = 0; r < kRestraintRows; ++r)
    text += r == 3 ? "S C1 C2 0 10 20 0 1 -2 3\n" : "S C1 C2 0 10 20 " + std::to_string(40 + r) + " 1 2 3\n";
  ExpectDamagedTables(
      "TERNIK_Restraint.dat", {{"a strut on its member, an end set back", text, 0, ""}},
      [&](const DamagedTableCase&) {
        std::memset(&row, 0, sizeof row);
        return ReadRestraintData("TERNIK_Restraint.dat", 200, 3, kRestraintRows, row.strut, row.cleat, &row.Double,
                                 &row.EndDist, &row.BackMark, &row.StrutOffset, row.DeltaX);
      },
      [&](const DamagedTableCase&) {
        EXPECT_EQ(row.StrutOffset, 0);
        EXPECT_EQ(row.DeltaX[0], 1);
        EXPECT_EQ(row.DeltaX[1], -2);
        EXPECT_EQ(row.DeltaX[2], 3);
      });
}

// A zero byte after the first field of the line of the row a reader reads: the row is not read, as the line read
// empty is not.
TEST(RestraintTables, ALineHoldingAZeroByteIsNotRead) {
  const std::string restraints = TestdataFile("tables/fixture_profdb/cr/TERNIK_Restraint.dat");
  // The rail type "A" of code 1: a rail of 4000 takes 2 divisions.
  const std::string divisions = "B 1 2000 1 3000 2 5000 3 7000 4\nA 1 3000 1 4000 2 6000 3 8000 4\n";
  ExpectZeroByteLinesNotRead({
      // The depth 200's block: its first row, "TRN-REST-STAY TRN-STAY-CLT HOLE-A ...", on line 2.
      {"ReadRestraintData", "cr/TERNIK_Restraint.dat", restraints, 2,
       [] {
         char strut[kRestraintFieldSize] = {};
         char cleats[2][kRestraintFieldSize] = {};
         int doubled = 0;
         double endDistance = 0, backMark = 0, strutOffset = 0, deltaX[3] = {};
         const int read = ReadRestraintData("TERNIK_Restraint.dat", 200.0, 1, 2, strut, cleats, &doubled, &endDistance,
                                            &backMark, &strutOffset, deltaX);
         return std::to_string(read) + " " + cleats[1];
       }},
      {"ReadSideRailDivisions", "cr/TERNIK_SideRail.dat", divisions, 2,
       [] {
         int count = -1;
         const int read = ReadSideRailDivisions('A', 1, 4000.0, &count);
         return std::to_string(read) + " " + std::to_string(count);
       }},
  });
}

}  // namespace
