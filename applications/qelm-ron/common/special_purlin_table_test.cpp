// The special purlin readers against testdata/applications/cold_rolled/SpecPurlin.dat.
#include "applications/qelm-ron/common/special_purlin_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "applications/qelm-ron/common/data_folders_for_tests.h"

namespace {

TEST(SpecialPurlinTable, AHitGivesTheFiveValuesAMissZerosThemAndKeepsTheName) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  const struct {
    // Selects LoadSpecialPurlinData when true, ReadSpecialPurlinData when false.
    bool newer;
    const char* profile;
    int result;
    double values[5];
  } cases[] = {
      {false, "QELM-RON-B20016", 0, {12, 14, 16, 18, 20}},
      {true, "QELM-RON-Z20016", 0, {1, 2, 3, 4, 5}},
      {false, "qelm-ron-b20016", 1, {0, 0, 0, 0, 0}},
      {true, "QELM-RON-Z35030", 1, {0, 0, 0, 0, 0}},
      {false, "QELM-RON-Z26520", 1, {0, 0, 0, 0, 0}},  // after the malformed line 3
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    SpecialPurlin r{};
    std::strcpy(r.Name, "kept");
    // No expected row contains a 9, so a value the reader leaves unwritten shows up in the
    // comparison.
    for (double& v : r.Values) v = 9;
    const ReaderRun run = CaptureReader([&] {
      return c.newer ? LoadSpecialPurlinData(kQelmronCode, c.profile, &r) : ReadSpecialPurlinData(c.profile, &r);
    });
    EXPECT_EQ(run.result, c.result);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.Values[i], c.values[i]) << i;
    EXPECT_STREQ(r.Name, "kept");
    EXPECT_EQ(run.err.find(":3: a record of 3 fields, 6 expected") != std::string::npos, c.result != 0) << run.err;
  }
}

// UseFixtures is not called here, so no data folder is found and the reader returns 1; the values
// must go from 9 to 0 although no record was read.
TEST(SpecialPurlinTable, AMissingTableZerosTheValues) {
  DataFoldersForTests folders;
  SpecialPurlin r{};
  for (double& v : r.Values) v = 9;
  const ReaderRun run = CaptureReader([&] { return ReadSpecialPurlinData("QELM-RON-B20016", &r); });
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.out, "Can Not find QZ_PROFDB or QZ_APPLICATIONS\n");
  for (double v : r.Values) EXPECT_EQ(v, 0);
}

// A slot length below 0 is reported with its line; the record is not taken
// (the values are zeroed as for a miss) and the search goes on, so a later
// record of the key is found.
TEST(SpecialPurlinTable, ASlotLengthThatCannotBeIsReportedAndNotTaken) {
  // One record serves all the cases and is not reset in these callbacks, so values can carry over
  // from one case to the next.
  SpecialPurlin r{};
  ExpectDamagedTables(
      "SpecPurlin.dat",
      {
          {"undamaged", "P 1 2 3 4 5\n", 0, ""},
          {"slot lengths of 0 are no slots", "P -1 0 0 -4 -5\n", 0, ""},
          {"a negative first slot length", "P 1 -2 3 4 5\nP 1 2 3 4 5\n", 0,
           "SpecPurlin.dat:1: the slot length -2 cannot be (it must be at least 0); the record is not used"},
          {"a negative second slot length", "Q 1 2 3 4 5\nP 1 2 -3 4 5\n", 1,
           "SpecPurlin.dat:2: the slot length -3 cannot be (it must be at least 0); the record is not used"},
      },
      [&](const DamagedTableCase&) { return LoadSpecialPurlinData(kQelmronCode, "P", &r); },
      [&](const DamagedTableCase& c) {
        // A text starting with "P -1" that is found meets neither branch, so its values are not
        // compared here.
        if (c.result != 0) {
          for (double v : r.Values) EXPECT_EQ(v, 0);
        } else if (c.text.rfind("P 1 ", 0) == 0) {
          for (int i = 0; i < 5; ++i) EXPECT_EQ(r.Values[i], i + 1) << i;
        }
      });
}

}  // namespace
