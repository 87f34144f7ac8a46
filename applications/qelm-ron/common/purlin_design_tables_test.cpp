// The purlin design values of testdata/tables/fixture_profdb/cr: "pypbs.dat" with lines of
// 5 to 8 fields and keys that begin the text asked for, "beam.dat" with the
// line it prints for every line it reads.
#include "applications/qelm-ron/common/purlin_design_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "applications/qelm-ron/common/data_folders_for_tests.h"

namespace {

// "Z14 2000 1.1 1.2 1.3 1.4 1.5 1.6", "Z17 2000 2.1 2.2 2.3", "Z17 4000 2.4 2.5 2.6",
// "Z20 2000 3.1 3.2 3.3 3.4 3.5", "Z2 2000 4.1 4.2" (short), "Z2 2000 4.1 4.2 4.3 4.4 4.5 4.6".
struct PypbsCase {
  const char* text;
  double x;
  int values;  // result of ReadPypbsValues
  double a, b, c;
  int six, seven, eight;  // results of ReadPypbsValue6/7/8
  double v6, v7, v8;
};

const PypbsCase kPypbsCases[] = {
    // Key Z14 begins Z14014; its eight fields answer every reader.
    {"Z14014", 1500, 0, 1.1, 1.2, 1.3, 0, 0, 0, 1.4, 1.5, 1.6},
    // Its second field is below 2500; no later key begins Z14014.
    {"Z14014", 2500, 1, -1, -1, -1, 0, 0, 0, 1.4, 1.5, 1.6},
    // Lines of 5 fields answer only ReadPypbsValues; the second Z17 line is not below 3000.
    {"Z17516", 3000, 0, 2.4, 2.5, 2.6, 1, 1, 1, -1, -1, -1},
    {"Z17516", 1000, 0, 2.1, 2.2, 2.3, 1, 1, 1, -1, -1, -1},
    // Seven fields answer up to ReadPypbsValue7; field 8 comes from the later key Z2.
    {"Z20016", 0, 0, 3.1, 3.2, 3.3, 0, 0, 0, 3.4, 3.5, 4.6},
    // "Z1" is not begun by Z14.
    {"Z1", 0, 1, -1, -1, -1, 1, 1, 1, -1, -1, -1},
};

TEST(PurlinDesignTables, PypbsKeysBeginTheTextAndLinesAnswerByTheirLength) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  for (const PypbsCase& c : kPypbsCases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.x));
    double a = -1, b = -1, cc = -1, v6 = -1, v7 = -1, v8 = -1;
    const ReaderRun run = CaptureReader([&] { return ReadPypbsValues(c.text, c.x, &a, &b, &cc); });
    EXPECT_EQ(run.result, c.values);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
    EXPECT_EQ(cc, c.c);
    EXPECT_EQ(CaptureReader([&] { return ReadPypbsValue6(c.text, &v6); }).result, c.six);
    EXPECT_EQ(CaptureReader([&] { return ReadPypbsValue7(c.text, &v7); }).result, c.seven);
    EXPECT_EQ(CaptureReader([&] { return ReadPypbsValue8(c.text, &v8); }).result, c.eight);
    EXPECT_EQ(v6, c.v6);
    EXPECT_EQ(v7, c.v7);
    EXPECT_EQ(v8, c.v8);
  }
  double v = 0;
  ExpectReport(CaptureReader([&] { return ReadPypbsValue8("Z1", &v); }),
               "pypbs.dat:5: a line of 4 fields, 5 expected, is skipped");
}

TEST(PurlinDesignTables, BeamDataPrintsEveryLineItReads) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  BeamData r{-1, -1};
  ReaderRun run = CaptureReader([&] { return ReadBeamData("B235X", &r); });
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(r.Value2, 14);
  EXPECT_EQ(r.Value3, 175);
  // The short line prints the value 3 of the line before it.
  EXPECT_EQ(run.out,
            "B200 12.500000 150.000000\n"
            "B235 14.000000 150.000000\n"
            "B235 14.000000 175.000000\n");
  ExpectReport(run, "beam.dat:2: a line of 2 fields, 3 expected, is skipped");
  r = BeamData{-1, -1};
  run = CaptureReader([&] { return ReadBeamData("B3", &r); });
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(LineCount(run.out), 3);
  EXPECT_EQ(r.Value2, -1);
  folders.Set("QZ_PROFDB", "no-such-folder");
  folders.Set("QZ_APPLICATIONS", "no-such-folder");
  run = CaptureReader([&] { return ReadBeamData("B200", &r); });
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.out, "Can Not find QZ_PROFDB or QZ_APPLICATIONS\n");
}

}  // namespace
