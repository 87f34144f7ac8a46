// The eaves stanchion part names of testdata/tables/fixture_profdb/cr by depth, kind letter
// and variant letter, and the Halvane copies of code 8.
#include "applications/qelm-ron/common/eaves_stanchion_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "applications/qelm-ron/common/data_folders_for_tests.h"

namespace eaves_stanchion_tables_test {

struct StanchionCase {
  bool first;  // EavesStanchion1.dat
  ManufacturerCode code;
  double depth;
  int kind, variant;
  int result;
  const char* name;  // "kept" when not written
};

// EavesStanchion.dat (shared with the eaves stanchion joint): 170 HK5 B N, 170 HK5 W N, four 205 rows,
// 230 HL B C, 230 HK4 B N, 230 HK4 W N, four 235 rows, then 170 HK1 B C, 230 JAL W C;
// EavesStanchion1.dat: 170 JAL C, 230 HL N.
const StanchionCase kCases[] = {
    {false, 1, 170, 0, 1, 0, "QELM-RON-HK1"},   {false, 1, 170, 5, 0, 0, "QELM-RON-HK5"},
    {false, 1, 230, 0, 0, 0, "QELM-RON-HK4"},   {false, 1, 230, 0, 1, 0, "QELM-RON-HL"},
    {false, 1, 230, 1, 1, 0, "QELM-RON-JAL"},   {false, 1, 171.9, 0, 1, 0, "QELM-RON-HK1"},
    {false, 1, 172, 0, 1, 1, "kept"},           {false, 1, 170, 5, 1, 1, "kept"},
    {false, 1, 170, 0, 2, 1, "kept"},           {false, 8, 170, 0, 1, 0, "QELM-RON-XHK"},
    {true, 1, 170, 0, 1, 0, "QELM-RON-JAL"},    {true, 1, 228.1, 0, 0, 0, "QELM-RON-HL"},
    {true, 1, 230, 0, 1, 1, "kept"},            {true, 8, 170, 0, 1, 0, "QELM-RON-XHKP"},
};

TEST(EavesStanchionTables, NamesByDepthWithinTwoAndLetters) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  for (const StanchionCase& c : kCases) {
    SCOPED_TRACE(std::string(c.first ? "1: " : "") + std::to_string(c.code) + " " + std::to_string(c.depth) + " " +
                 std::to_string(c.kind) + " " + std::to_string(c.variant));
    char name[kTableTextSize] = "kept";
    const ReaderRun run = CaptureReader([&] {
      return c.first ? LoadEavesStanchion1Name(c.code, c.depth, name, c.variant)
                     : LoadEavesStanchionName(c.code, c.depth, name, c.kind, c.variant);
    });
    EXPECT_EQ(run.result, c.result);
    EXPECT_STREQ(name, c.name);
    EXPECT_EQ(LineCount(run.out), 1);
    ExpectReport(run, "");
  }
}

// A depth that no stanchion can have is reported with its line; the record
// is not taken and the search goes on, so a later record of the depth is found.
TEST(EavesStanchionTables, ADepthThatCannotBeIsReportedAndNotTaken) {
  char name[kTableTextSize];
  ExpectDamagedTables(
      "EavesStanchion.dat",
      {
          {"undamaged", "170 HK1 B N\n", 0, ""},
          {"no depth", "0 HK0 B N\n170 HK1 B N\n", 0,
           "EavesStanchion.dat:1: the depth 0 cannot be (it must be above 0); the record is not used"},
          {"a negative depth", "170 HK1 W N\n-170 HKX B N\n170 HK1 B N\n", 0,
           "EavesStanchion.dat:2: the depth -170 cannot be (it must be above 0); the record is not used"},
      },
      [&](const DamagedTableCase&) {
        std::strcpy(name, "kept");
        return LoadEavesStanchionName(kQelmronCode, 170, name, 0, 0);
      },
      [&](const DamagedTableCase&) { EXPECT_STREQ(name, "HK1"); });
}

}  // namespace
