// The tie and roof tables against testdata/tables/fixture_profdb/cr, each reader in a served
// call of the linked test host whose model holds members of the profiles the
// tables key on (their part records give the key and the size) and names the
// fixture folders as host variables.
#include "applications/qelm-ron/common/tie_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/data_folders_for_tests.h"
#include "platform/file_status.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/support/qz_test_link.h"

namespace {

// Members of the test model, by profile.
enum : int {
  kZ17516 = 1001,
  kZ20016,
  kZ23518,
  kZ26520,
  kZ35030,
  kW20516,
  kW23518,
  kNoPart = 999,  // the host has no record: no key, size 0
};

struct TieHost : qz_test::ModelHost {
  explicit TieHost(const std::string& profdb = DataFoldersForTests::FixtureProfdb(),
                   const std::string& applications = DataFoldersForTests::FixtureApplications()) {
    const char* profiles[] = {"QELM-RON-Z17516", "QELM-RON-Z20016", "QELM-RON-Z23518", "QELM-RON-Z26520",
                              "QELM-RON-Z35030", "QELM-RON-W20516", "QELM-RON-W23518"};
    int id = kZ17516;
    for (const char* profile : profiles) {
      hostsim::Part p;
      p.id = id++;
      p.profile = profile;
      p.points = {{0, 0, 0}, {6000, 0, 0}};
      EXPECT_GT(model.add_part(p), 0) << profile;
    }
    model.set_variable("QZ_PROFDB", profdb);
    model.set_variable("QZ_APPLICATIONS", applications);
  }
};

// A record whose every field shows whether a reader wrote it.
Tie StaleTie(double slope = 0.0) {
  Tie t{};
  t.count = 77;
  std::strcpy(t.purlinTiesText, "old text");
  std::strcpy(t.section, "old section");
  std::strcpy(t.section2, "old section2");
  t.tableCode = 'x';
  std::strcpy(t.wallSection, "old wall");
  std::strcpy(t.wallSection2, "old wall2");
  t.tieKind = 'x';
  t.inset = -1;
  t.spacing = -2;
  t.slope = slope;
  t.purlinTiesValue = -3;
  return t;
}

void PrintTie(const char* label, int result, const Tie& t) {
  std::printf("%s=%d %d %c %s %s %g %g %s %s %c %s %g\n", label, result, t.count, t.tableCode, t.section, t.section2,
              t.inset, t.spacing, t.wallSection, t.wallSection2, t.tieKind, t.purlinTiesText, t.purlinTiesValue);
}

enum Reader { kNormalRoof, kFlatRoof, kWall, kSection };

struct SectionCase {
  const char* label;
  Reader reader;
  ManufacturerCode code;  // the chooser's tie kind for kSection
  int part;
  const char* expected;  // result count tableCode section section2 inset spacing wall wall2 kind text value
};

const SectionCase kSectionCases[] = {
    // The remark after '#' is not read.
    {"roof_remark", kNormalRoof, 1, kZ20016,
     "0 77 B QELM-RON-DXFM QELM-RON-ME 40 350 old wall old wall2 x old text -3"},
    // The short line before it is skipped and reading goes on.
    {"roof_after_short", kNormalRoof, 1, kZ23518,
     "0 77 C QELM-RON-DXLG QELM-RON-ME 45 400 old wall old wall2 x old text -3"},
    // Keys match exactly: the lower-case line is not the profile's.
    {"roof_case", kNormalRoof, 1, kZ26520, "0 77 E QELM-RON-DXLG QELM-RON-MK 55 500 old wall old wall2 x old text -3"},
    // A miss keeps the last whole line's fields.
    {"roof_miss", kNormalRoof, 1, kZ35030, "1 77 E QELM-RON-DXLG QELM-RON-MK 55 500 old wall old wall2 x old text -3"},
    {"roof_halvane", kNormalRoof, kHalvaneCode, kZ20016,
     "0 77 H QELM-RON-DXLG QELM-RON-MK 60 550 old wall old wall2 x old text -3"},
    {"flat", kFlatRoof, 1, kZ20016, "0 77 F QELM-RON-DXFMP QELM-RON-MKP 30 250 old wall old wall2 x old text -3"},
    {"flat_halvane", kFlatRoof, kHalvaneCode, kZ20016,
     "0 77 J QELM-RON-DXLG QELM-RON-MKP 62 560 old wall old wall2 x old text -3"},
    {"wall", kWall, 1, kW20516, "0 77 S QELM-RON-DXFM old section2 30 220 QELM-RON-MKJS QELM-RON-MEJS x old text -3"},
    {"wall_halvane", kWall, kHalvaneCode, kW20516,
     "0 77 K QELM-RON-DXLG old section2 64 570 QELM-RON-MK QELM-RON-ME x old text -3"},
    // The chooser by tie kind: 2 pitched, 3 flat, 1 and 4 the wall.
    {"kind2", kSection, 2, kZ20016, "0 77 B QELM-RON-DXFM QELM-RON-ME 40 350 old wall old wall2 x old text -3"},
    {"kind3", kSection, 3, kZ20016, "0 77 F QELM-RON-DXFMP QELM-RON-MKP 30 250 old wall old wall2 x old text -3"},
    {"kind1", kSection, 1, kW20516,
     "0 77 S QELM-RON-DXFM old section2 30 220 QELM-RON-MKJS QELM-RON-MEJS x old text -3"},
    {"kind4", kSection, 4, kW20516,
     "0 77 S QELM-RON-DXFM old section2 30 220 QELM-RON-MKJS QELM-RON-MEJS x old text -3"},
    // Another kind reads nothing and counts as found.
    {"kind5", kSection, 5, kZ20016, "0 77 x old section old section2 -1 -2 old wall old wall2 x old text -3"},
    // A miss clears the letter, both profiles and both distances.
    {"kind2_miss", kSection, 2, kZ35030, "1 77     0 0 old wall old wall2 x old text -3"},
    // The wall texts are the last whole line's.
    {"kind1_miss", kSection, 1, kW23518, "1 77     0 0 QELM-RON-MKJS QELM-RON-MEJS x old text -3"},
};

TEST(TieTables, RoofAndWallTablesAndTheirChooser) {
  TieHost host;
  qz_test::LinkRun run = host.run([] {
    for (const SectionCase& c : kSectionCases) {
      Tie t = StaleTie();
      int r = -1;
      switch (c.reader) {
        case kNormalRoof:
          r = LoadNormalRoofData(c.code, c.part, &t);
          break;
        case kFlatRoof:
          r = LoadFlatRoofData(c.code, c.part, &t);
          break;
        case kWall:
          r = LoadWallData(c.code, c.part, &t);
          break;
        case kSection:
          r = LoadTieSectionData(c.code, c.part, &t);
          break;
      }
      PrintTie(c.label, r, t);
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  for (const SectionCase& c : kSectionCases) EXPECT_EQ(qz_test::value_of(run.output, c.label), c.expected) << c.label;
  EXPECT_NE(run.output.find("NormRoof.dat:4: a line of 3 fields, 6 expected, is skipped"), std::string::npos);
  EXPECT_NE(run.output.find("Wall.dat:4: a line of 5 fields, 7 expected, is skipped"), std::string::npos);
  EXPECT_NE(run.output.find("\bFile Name = " + DataFoldersForTests::FixtureProfdb() +
                            "\\cr\\\\HalvaneSettings\\NormRoof.dat\n"),
            std::string::npos);
}

struct SpacingCase {
  const char* label;
  int kind;  // 3 flat, any other pitched
  int part;
  double slope;
  double bay;
  const char* expected;  // result count tieKind
};

// "AntiSag.dat": widths 3000 ... 8000; rows (limit size): (5 175) (5 265) (30 175) (30 205, short) (30 205) (60 350).
// "Flat_AntiSag.dat": widths 2000 4000 6000 8000; rows 175 (1 1 2), 235 (1 2 3), 350 (2 3 4).
const SpacingCase kSpacingCases[] = {
    // Slope 9.46 and size 200 first qualify in the row (30 205); bay 4500 takes its third pair (5000).
    {"bay4500", 2, kZ20016, 9.4623, 4500, "1 2 S"},
    {"bay3000", 2, kZ20016, 9.4623, 3000, "1 1 T"},
    {"bay5000", 2, kZ20016, 9.4623, 5000, "1 2 S"},
    {"bay8000", 2, kZ20016, 9.4623, 8000, "1 3 S"},
    // A bay measured on a model turned and moved: 4000 but for rounding keeps the second pair.
    {"bay4000_rounded", 2, kZ20016, 9.4623, 4000.000000003, "1 1 S"},
    {"bay4000_point001", 2, kZ20016, 9.4623, 4000.001, "1 2 S"},
    {"bay_wider", 2, kZ20016, 9.4623, 8000.5, "0 77 x"},
    {"slope2", 2, kZ20016, 2, 4500, "1 2 M"},
    // The limit must exceed the slope: 30 does not.
    {"slope30", 2, kZ20016, 30, 4500, "1 3 M"},
    {"slope60", 2, kZ20016, 60, 4500, "0 77 x"},
    {"size350", 1, kZ35030, 9.4623, 6500, "1 4 M"},
    // No part record: size 0, the first row whose limit exceeds the slope.
    {"no_record", 2, kNoPart, 9.4623, 4500, "1 2 T"},
    // The width line converts as a row of whole numbers but is none.
    {"flat1000", 3, kZ20016, 0, 1000, "1 1 x"},
    {"flat4000", 3, kZ20016, 0, 4000, "1 1 x"},
    {"flat4001", 3, kZ20016, 0, 4001, "1 2 x"},
    {"flat6000_rounded", 3, kZ20016, 0, 6000.000000003, "1 2 x"},
    {"flat8000", 3, kZ20016, 0, 8000, "1 3 x"},
    {"flat_wider", 3, kZ20016, 0, 8001, "0 77 x"},
    {"flat350", 3, kZ35030, 0, 5000, "1 3 x"},
};

TEST(TieTables, AntiSagCountsByBayWidthSlopeAndSize) {
  TieHost host;
  qz_test::LinkRun run = host.run([] {
    for (const SpacingCase& c : kSpacingCases) {
      Tie t = StaleTie(c.slope);
      const int r = LoadTieSpacingData(&t, c.part, c.bay, c.kind);
      std::printf("%s=%d %d %c\n", c.label, r, t.count, t.tieKind);
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  for (const SpacingCase& c : kSpacingCases) EXPECT_EQ(qz_test::value_of(run.output, c.label), c.expected) << c.label;
  EXPECT_NE(run.output.find("AntiSag.dat:7: a line of 10 fields, 14 expected, is skipped"), std::string::npos);
  EXPECT_EQ(run.output.find("Flat_AntiSag.dat:3:"), std::string::npos) << "the width line is no bad row";
}

// A bay width that cannot be (0, negative, not a number, beyond any size) is reported with its line and leaves the
// table without widths: no count is chosen (the "not found" course), and no later row is taken for the widths.
TEST(TieTables, ABayWidthThatCannotBeIsReportedAndChoosesNothing) {
  struct WidthCase {
    const char* width;
    const char* report;
  };
  const WidthCase cases[] = {
      {"0", "the bay width 0 cannot be"},
      {"-3000", "the bay width -3000 cannot be"},
      {"nan", "AntiSag.dat:1:"},
      {"1e300", "AntiSag.dat:1:"},
  };
  for (const WidthCase& c : cases) {
    SCOPED_TRACE(c.width);
    TempDirForTests profdb;
    plat_mkdir(profdb.file("cr").c_str());
    std::ofstream(profdb.file("cr/AntiSag.dat"))
        << c.width << " 4000 5000 6000 7000 8000\n5  175  1 T  1 T  2 T  2 T  3 T  3 T\n";
    std::ofstream(profdb.file("cr/Flat_AntiSag.dat")) << "2000 " << c.width << " 6000 8000\n175 1 1 2\n2 4 6 8\n";
    TieHost host(profdb.path() + "/");
    qz_test::LinkRun run = host.run([] {
      Tie t = StaleTie(2);
      const int r = LoadAntiSagData(kQelmronCode, &t, kZ17516, 2500);
      std::printf("pitched=%d %d %c\n", r, t.count, t.tieKind);
      Tie f = StaleTie();
      const int rf = LoadFlatAntiSagData(kQelmronCode, &f, kZ17516, 1000);
      std::printf("flat=%d %d\n", rf, f.count);
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_EQ(qz_test::value_of(run.output, "pitched"), "0 77 x");
    EXPECT_EQ(qz_test::value_of(run.output, "flat"), "0 77");
    EXPECT_NE(run.output.find(c.report), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Flat_AntiSag.dat:1:"), std::string::npos) << run.output;
  }
}

// A row that gives the bay a tie count of 0 is taken (a narrow bay takes no ties), and the line that chose it is
// named on standard error: the tie run then places no tie and ends with 101408, whose message names no table.
TEST(TieTables, ACountOfNoTiesIsNamedWithItsLine) {
  TempDirForTests profdb;
  plat_mkdir(profdb.file("cr").c_str());
  std::ofstream(profdb.file("cr/AntiSag.dat")) << "3000 4000 5000 6000 7000 8000\n95 350  0 T  2 T  2 T  3 T  0 T  4 T\n";
  std::ofstream(profdb.file("cr/Flat_AntiSag.dat")) << "2000 4000 6000 8000\n350 0 3 4\n";
  TieHost host(profdb.path() + "/");
  qz_test::LinkRun run = host.run([] {
    for (double bay : {2500.0, 4500.0, 6500.0}) {
      Tie t = StaleTie(2);
      const int r = LoadAntiSagData(kQelmronCode, &t, kZ17516, bay);
      std::printf("pitched%.0f=%d %d %c\n", bay, r, t.count, t.tieKind);
    }
    for (double bay : {3000.0, 5000.0}) {
      Tie t = StaleTie();
      const int r = LoadFlatAntiSagData(kQelmronCode, &t, kZ17516, bay);
      std::printf("flat%.0f=%d %d\n", bay, r, t.count);
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "pitched2500"), "1 0 T");
  EXPECT_EQ(qz_test::value_of(run.output, "pitched4500"), "1 2 T");
  EXPECT_EQ(qz_test::value_of(run.output, "pitched6500"), "1 0 T");
  EXPECT_EQ(qz_test::value_of(run.output, "flat3000"), "1 0");
  EXPECT_EQ(qz_test::value_of(run.output, "flat5000"), "1 3");
  for (const char* line :
       {"AntiSag.dat:2: tie count 0 for a bay of 2500 (up to width 3000): no tie is placed unless the macro gives a "
        "number\n",
        "AntiSag.dat:2: tie count 0 for a bay of 6500 (up to width 7000)",
        "Flat_AntiSag.dat:2: tie count 0 for a bay of 3000 (up to width 4000)"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  EXPECT_EQ(run.output.find("bay of 4500"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("bay of 5000"), std::string::npos) << run.output;
}

TEST(TieTables, PurlinTiesAnswerOneAndClearTheSecondProfileOnAMiss) {
  TieHost host;
  qz_test::LinkRun run = host.run([] {
    for (int part : {kZ20016, kZ23518, kZ35030}) {
      Tie t = StaleTie();
      const int r = LoadPurlinTiesData(kQelmronCode, 12345, part, &t);
      std::printf("ties%d=%d [%s] %g %s\n", part, r, t.section2, t.purlinTiesValue, t.purlinTiesText);
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "ties1002"), "1 [QELM-RON-ME] 1200 QELM-RON-JE130");
  // The short line had written its profile: a miss clears it.
  EXPECT_EQ(qz_test::value_of(run.output, "ties1003"), "1 [] 1200 QELM-RON-JE130");
  EXPECT_EQ(qz_test::value_of(run.output, "ties1005"), "1 [] 1200 QELM-RON-JE130");
}

TEST(TieTables, AMissingTableIsNotFoundWithoutAConsoleLine) {
  TempDirForTests empty;
  TieHost host(empty.path(), empty.path());
  qz_test::LinkRun run = host.run([] {
    Tie t = StaleTie(9.4623);
    std::printf("roof=%d\n", LoadNormalRoofData(kQelmronCode, kZ20016, &t));
    std::printf("wall=%d\n", LoadWallData(kQelmronCode, kW20516, &t));
    std::printf("antisag=%d\n", LoadAntiSagData(kQelmronCode, &t, kZ20016, 4500));
    std::printf("flat=%d\n", LoadFlatAntiSagData(kQelmronCode, &t, kZ20016, 4500));
    std::printf("ties=%d\n", LoadPurlinTiesData(kQelmronCode, 0, kZ20016, &t));
    PrintTie("after", 0, t);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "roof"), "1");
  EXPECT_EQ(qz_test::value_of(run.output, "wall"), "1");
  EXPECT_EQ(qz_test::value_of(run.output, "antisag"), "0");
  EXPECT_EQ(qz_test::value_of(run.output, "flat"), "0");
  EXPECT_EQ(qz_test::value_of(run.output, "ties"), "1");
  EXPECT_EQ(qz_test::value_of(run.output, "after"), "0 77 x old section  -1 -2 old wall old wall2 x old text -3");
  EXPECT_EQ(run.output.find("File Name"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Can Not find"), std::string::npos) << run.output;
}

std::string Said(int result, const Tie& t) {
  char b[1024];
  std::snprintf(b, sizeof b, "%d %d %c %s %s %s %c %s", result, t.count, t.tableCode, t.section, t.section2,
                t.wallSection, t.tieKind, t.purlinTiesText);
  return b;
}

// A zero byte after the first field of the line of the row a reader reads: the row is not read, as the line read
// empty is not. The readers read in one served call of the test host, which gives the part records; the tables come
// from a data folder of the test's own, each text of a table written in turn.
TEST(TieTables, ALineHoldingAZeroByteIsNotRead) {
  const std::string normal = TestdataFile("tables/fixture_profdb/cr/NormRoof.dat");
  const std::string flat = TestdataFile("tables/fixture_profdb/cr/FlatRoof.dat");
  const std::string wall = TestdataFile("tables/fixture_profdb/cr/Wall.dat");
  const std::string antiSag = TestdataFile("tables/fixture_profdb/cr/AntiSag.dat");
  const std::string flatAntiSag = TestdataFile("tables/fixture_profdb/cr/Flat_AntiSag.dat");
  const std::string purlinTies = TestdataFile("tables/fixture_profdb/cr/purlin_ties.dat");
  auto lineOf = [](const std::string& text, const char* row) {
    return static_cast<int>(std::count(text.begin(), text.begin() + text.find(row), '\n')) + 1;
  };
  const std::vector<ZeroByteLineCase> cases = {
      {"LoadNormalRoofData", "cr/NormRoof.dat", normal, LineOfKey(normal, "QELM-RON-Z20016"),
       [] {
         Tie t = StaleTie();
         return Said(LoadNormalRoofData(kQelmronCode, kZ20016, &t), t);
       }},
      {"LoadFlatRoofData", "cr/FlatRoof.dat", flat, LineOfKey(flat, "QELM-RON-Z20016"),
       [] {
         Tie t = StaleTie();
         return Said(LoadFlatRoofData(kQelmronCode, kZ20016, &t), t);
       }},
      {"LoadWallData", "cr/Wall.dat", wall, LineOfKey(wall, "QELM-RON-W20516"),
       [] {
         Tie t = StaleTie();
         return Said(LoadWallData(kQelmronCode, kW20516, &t), t);
       }},
      // Slope 9.46 and the Z20016's 200 first qualify in the whole row (30 205); bay 4500 takes its third pair.
      {"LoadAntiSagData", "cr/AntiSag.dat", antiSag, lineOf(antiSag, "30 205  1 T  1 S  2 S  2 S  3 S"),
       [] {
         Tie t = StaleTie(9.4623);
         return Said(LoadAntiSagData(kQelmronCode, &t, kZ20016, 4500), t);
       }},
      {"LoadFlatAntiSagData", "cr/Flat_AntiSag.dat", flatAntiSag, LineOfKey(flatAntiSag, "235"),
       [] {
         Tie t = StaleTie();
         return Said(LoadFlatAntiSagData(kQelmronCode, &t, kZ20016, 5000), t);
       }},
      {"LoadPurlinTiesData", "cr/purlin_ties.dat", purlinTies, LineOfKey(purlinTies, "QELM-RON-Z20016"),
       [] {
         Tie t = StaleTie();
         return Said(LoadPurlinTiesData(kQelmronCode, 0, kZ20016, &t), t);
       }},
  };
  ScratchTablesForTests tables;
  TieHost host;
  qz_test::LinkRun run = host.run([&] {
    for (size_t i = 0; i < cases.size(); ++i) {
      const std::vector<std::string> texts = ZeroByteLineTexts(cases[i]);
      for (size_t k = 0; k < texts.size(); ++k) {
        tables.PutAt(cases[i].table, texts[k]);
        std::printf("case%zu.%zu=%s\n", i, k, cases[i].read().c_str());
      }
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].reader);
    std::vector<std::string> read;
    for (int k = 0; k < 3; ++k)
      read.push_back(qz_test::value_of(run.output, "case" + std::to_string(i) + "." + std::to_string(k)));
    ExpectZeroByteLineNotRead(cases[i], read, run.output);
  }
}

}  // namespace
