// Side-rail divisions from testdata/tables/fixture_profdb/cr/Qelmron_Siderail.dat:
//   B 0 2000 1 3000 2 5000 3 7000 4
//   A 1 3000 1 4000 2 6000 3 8000 4   # comment
//   A 2 1000 9 ...                    (never reached: the first A line answers)
//   P 2 4500 1 6500 2 9000 3 12000 4
//   C 3 4000 2                        (too few fields: never counts)
// and damaged lines of a table of its own.
#include "applications/qelm-ron/common/side_rail_divisions.h"

#include <gtest/gtest.h>

#include "applications/qelm-ron/common/data_folders_for_tests.h"
#include "platform/temp_dir_for_tests.h"

namespace {

TEST(SideRailDivisions, TheFirstPairThatReachesTheLengthOrTheFourth) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  const struct {
    char type;
    double length;
    int found, count;
  } cases[] = {
      {'A', 4000, 1, 2}, {'A', 9000, 1, 4}, {'A', 3000, 1, 1}, {'A', 4000.5, 1, 3}, {'A', 4000.000000003, 1, 2}, {'B', 2500, 1, 2},
      {'P', 9000, 1, 3}, {'P', 12000.5, 1, 4}, {'C', 100, 0, -1}, {'Z', 100, 0, -1},
  };
  for (const auto& c : cases) {
    int count = -1;
    const ReaderRun run = CaptureReader([&] { return GetSideRailDivisions(c.type, kQelmronCode, c.length, &count); });
    EXPECT_EQ(run.result, c.found) << c.type << " " << c.length;
    EXPECT_EQ(count, c.count) << c.type << " " << c.length;
    EXPECT_EQ(run.out, "\bFile Name = " + DataFoldersForTests::FixtureProfdb() + "\\cr\\Qelmron_Siderail.dat\n");
  }
}

TEST(SideRailDivisions, AMissingFileFindsNothing) {
  DataFoldersForTests folders;
  TempDirForTests empty;
  folders.Set("QZ_PROFDB", empty.path());
  folders.Set("QZ_APPLICATIONS", empty.path());
  int count = -1;
  const ReaderRun run = CaptureReader([&] { return GetSideRailDivisions('A', kQelmronCode, 4000, &count); });
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(run.out, "\bFile Name = " + empty.path() + "\\cold_rolled\\Qelmron_Siderail.dat\n"
                     "Can Not find QZ_PROFDB or QZ_APPLICATIONS\n");
}

// A length limit is a rail length (above 0) and a count of divisions is 0 or more: a line holding one that cannot
// be is reported with its line and field and gives nothing (before: a limit of -4000 was never reached, so a rail of
// 4000 took the next pair's 3 divisions with status done and no line).
TEST(SideRailDivisions, ALimitOrCountThatCannotBeIsReportedAndTheLineGivesNothing) {
  int count = -1;
  ExpectDamagedTables(
      "Qelmron_Siderail.dat",
      {
          {"undamaged", "A 1 3000 1 4000 2 6000 3 8000 4\n", 1, ""},
          {"a negative limit", "A 1 3000 1 -4000 2 6000 3 8000 4\n", 0,
           "Qelmron_Siderail.dat:1: the length limit -4000 cannot be (it must be above 0); the record is not used"},
          {"a limit of 0", "A 1 3000 1 0 2 6000 3 8000 4\n", 0,
           "Qelmron_Siderail.dat:1: the length limit 0 cannot be (it must be above 0); the record is not used"},
          {"a negative count", "A 1 3000 1 4000 -2 6000 3 8000 4\n", 0,
           "Qelmron_Siderail.dat:1: the divisions -2 cannot be (it must be at least 0); the record is not used"},
          {"a line cut short before the row", "A 1 3000 1 4000\nA 1 3000 1 4000 2 6000 3 8000 4\n", 1,
           "Qelmron_Siderail.dat:1: a line of 5 fields, 10 expected, is skipped"},
          {"junk in place of the table (its first character read as the letter)", "\x01 junk\n", 0,
           "Qelmron_Siderail.dat:1: a line of 1 fields, 10 expected, is skipped"},
      },
      [&](const DamagedTableCase&) {
        count = -1;
        return GetSideRailDivisions('A', kQelmronCode, 4000, &count);
      },
      [&](const DamagedTableCase& c) { EXPECT_EQ(count, c.result == 1 ? 2 : -1); });
}

}  // namespace
