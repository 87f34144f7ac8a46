// Bolt strength data against testdata: "strbolt.dat" and "boltdiam.dat" in
// applications/cold_rolled (a decoy "boltdiam.dat" lies in profdb/cr, where
// no "strbolt.dat" is), the results 0 to 3 and the console lines.
#include "applications/qelm-ron/common/bolt_strength_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "applications/qelm-ron/common/data_folders_for_tests.h"
#include "platform/temp_dir_for_tests.h"
#include "platform/file_status.h"

namespace bolt_strength_table_test {

struct StrengthCase {
  const char* bolt;
  double diameter;
  int result;
  const char* out;                            // standard output
  double value3, value7;                      // from strbolt.dat (0: not read)
  double diameterRead, boltdiam2, boltdiam3;  // from boltdiam.dat (0: not read)
  const char* err;
};

const StrengthCase kCases[] = {
    // "M16 14 420 ..." (smallest 14), then "16.04 157 201", within 0.05 of 16, from the folder of strbolt.dat.
    {"M16", 16, 0, "result = 2\n", 420, 0.9, 16.04, 157, 201, ""},
    // Both M16 lines ask for more than 12; the diameter 12 is there.
    {"M16", 12, 1, "result = 3\n", 0, 0, 12, 84.3, 113, "strbolt.dat:4: a line of 4 fields, 7 expected"},
    // 16.1 is 0.06 from 16.04.
    {"M16", 16.1, 2, "result = 2\n", 420, 0.9, 0, 0, 0, "boltdiam.dat:3: a line of 2 fields, 3 expected"},
    // The short lines of M20 and of 20 are skipped.
    {"M20", 20, 0, "result = 2\n", 440, 1.1, 20, 245, 314, "strbolt.dat:4: a line of 4 fields, 7 expected"},
    {"M30", 30, 3, "result = 3\n", 0, 0, 0, 0, 0, "strbolt.dat:4: a line of 4 fields"},
};

TEST(BoltStrength, ResultsZeroToThreeAndTheResultLine) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  for (const StrengthCase& c : kCases) {
    SCOPED_TRACE(std::string(c.bolt) + " " + std::to_string(c.diameter));
    BoltStrength r{};
    const ReaderRun run = CaptureReader([&] { return ReadBoltStrengthData(c.bolt, c.diameter, &r); });
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(r.StrboltValues[0], c.value3);
    EXPECT_EQ(r.StrboltValue7, c.value7);
    EXPECT_EQ(r.Name, c.value3 != 0 ? c.bolt : nullptr);
    EXPECT_EQ(r.Diameter, c.diameterRead);
    EXPECT_EQ(r.BoltdiamValues[0], c.boltdiam2);
    EXPECT_EQ(r.BoltdiamValues[1], c.boltdiam3);
    ExpectReport(run, c.err);
  }
  BoltStrength r{};
  ASSERT_EQ(CaptureReader([&] { return ReadBoltStrengthData("M12", 12, &r); }).result, 0);
  EXPECT_EQ(r.StrboltValues[1], 240);
  EXPECT_EQ(r.StrboltValues[2], 300);
  EXPECT_EQ(r.StrboltValues[3], 200);
}

TEST(BoltStrength, WithoutBoltdiamBesideStrboltOrWithoutEither) {
  TempDirForTests dir;
  ASSERT_EQ(plat_mkdir(dir.file("cr").c_str()), 0);
  FILE* f = std::fopen(dir.file("cr/strbolt.dat").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("M16 14 420 250 310 210 0.9\n", f);
  std::fclose(f);
  DataFoldersForTests folders;
  folders.Set("QZ_PROFDB", dir.path());
  // boltdiam.dat of the fixtures is not beside it.
  folders.Set("QZ_APPLICATIONS", DataFoldersForTests::FixtureApplications());
  BoltStrength r{};
  ReaderRun run = CaptureReader([&] { return ReadBoltStrengthData("M16", 16, &r); });
  EXPECT_EQ(run.result, 2);
  EXPECT_EQ(run.out, "result = 2\nUnable to open bolt diameter file.\n");
  folders.Set("QZ_PROFDB", dir.file("none"));
  folders.Set("QZ_APPLICATIONS", dir.file("none"));
  run = CaptureReader([&] { return ReadBoltStrengthData("M16", 16, &r); });
  EXPECT_EQ(run.result, 3);
  EXPECT_EQ(run.out, "Can Not find QZ_PROFDB or QZ_APPLICATIONS\nresult = 3\nUnable to open bolt diameter file.\n");
}

}  // namespace
