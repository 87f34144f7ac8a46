// The stub readers against testdata/tables/fixture_profdb/cr/Stub.dat and its Halvane copy.
#include "applications/qelm-ron/common/stub_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "applications/qelm-ron/common/data_folders_for_tests.h"

namespace {

// One lookup and what it must give. The values from stubProfile on to second are compared only
// when result is 0; errLine is checked on a miss too.
struct StubCase {
  const char* what;
  ManufacturerCode code;  // 0: the older reader
  const char* profile;
  int result;
  const char* stubProfile;
  double first, second;
  const char* errLine;
};

const StubCase kStubCases[] = {
    {"older: hit", 0, "QELM-RON-Z20016", 0, "QELM-RON-Z20016", 300, 150, ""},
    {"older: second line", 0, "QELM-RON-Z23518", 0, "QELM-RON-Z23518", 350, 175, ""},
    {"newer: hit", kQelmronCode, "QELM-RON-Z23518", 0, "QELM-RON-Z23518", 350, 175, ""},
    {"newer: Halvane copy", kHalvaneCode, "HALV-X", 0, "HALV-X", 280, 140, ""},
    {"case differs", 0, "qelm-ron-z20016", 1, "", 0, 0, ":4: a record of 2 fields, 4 expected"},
    {"the malformed line", kQelmronCode, "QELM-RON-Z26520", 1, "", 0, 0, ":4: a record of 2 fields, 4 expected"},
    {"after a malformed line", 0, "QELM-RON-Z30025", 1, "", 0, 0, ":4: a record of 2 fields, 4 expected"},
};

TEST(StubTables, EachCaseReadsTheFixtureLineItNames) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  for (const StubCase& c : kStubCases) {
    SCOPED_TRACE(c.what);
    // Both records start zeroed for each case, so the sum checked at the end shows whether a
    // reader wrote to Value0 or Value3.
    Stub older{};
    StubTableRow newer{};
    const ReaderRun run = CaptureReader([&] {
      return c.code == 0 ? ReadStubData(c.profile, &older) : LoadStubData(c.code, c.profile, &newer);
    });
    EXPECT_EQ(run.result, c.result);
    ExpectReport(run, c.errLine);
    // Fields are stored as they convert, before the key is compared, so after a miss the record
    // may hold parts of other entries.
    if (c.result != 0) continue;
    const char* stubProfile = c.code == 0 ? older.StubProfile : newer.StubProfile;
    EXPECT_STREQ(stubProfile, c.stubProfile);
    EXPECT_EQ(c.code == 0 ? older.FirstValue : newer.FirstValue, c.first);
    EXPECT_EQ(c.code == 0 ? older.SecondValue : newer.SecondValue, c.second);
    // Values 0 and 3 are the joints' own.
    EXPECT_EQ(c.code == 0 ? older.Value0 + older.Value3 : newer.Value0 + newer.Value3, 0);
  }
}

// The stub's reach past the purlin ends is above 0 and its bolt line's offset at least 0 (on the stub's edge): a
// value that cannot be is reported with its line and field, and the record is not taken.
TEST(StubTables, AReachOrBoltOffsetThatCannotBeIsReportedAndNotTaken) {
  StubTableRow r{};
  // A refused record still passes all 4 fields, so the search skips it, meets the end of the text
  // and returns 1 without a second report.
  ExpectDamagedTables(
      "Stub.dat",
      {
          {"undamaged, the bolt line on the edge", "QELM-RON-B20016 QELM-RON-U6920 40 0\n", 0, ""},
          {"a reach of 0", "QELM-RON-B20016 QELM-RON-U6920 0 20\n", 1,
           "Stub.dat:1: the stub reach 0 cannot be (it must be above 0); the record is not used"},
          {"a negative reach", "QELM-RON-B20016 QELM-RON-U6920 -40 20\n", 1,
           "Stub.dat:1: the stub reach -40 cannot be (it must be above 0); the record is not used"},
          {"a negative bolt offset", "QELM-RON-B20016 QELM-RON-U6920 40 -20\n", 1,
           "Stub.dat:1: the stub bolt offset -20 cannot be (it must be at least 0); the record is not used"},
      },
      [&](const DamagedTableCase&) { return LoadStubData(kQelmronCode, "QELM-RON-B20016", &r); },
      [&](const DamagedTableCase& c) {
        // r is shared by the cases and a refused record still fills StubProfile, so only a hit is
        // compared.
        if (c.result == 0) {
          EXPECT_STREQ(r.StubProfile, "QELM-RON-U6920");
          EXPECT_EQ(r.FirstValue, 40);
          EXPECT_EQ(r.SecondValue, 0);
        }
      });
}

}  // namespace
