// The stay readers against testdata/tables/fixture_profdb/cr/Stay.dat: keys with '@' and a
// number, the optional ninth field, a malformed line.
#include "applications/qelm-ron/common/stay_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "applications/qelm-ron/common/data_folders_for_tests.h"

namespace {

struct StayCase {
  const char* what;
  const char* key;
  const char* cutKey;  // the caller's key afterwards
  int result;
  double number;       // field 2 of the line read
  double depthOffset;  // field 4
  double endOffset;    // field 5
  char kind;           // field 7
  const char* boltText;
  int stayInt;
  const char* errLine;
};

const StayCase kStayCases[] = {
    {"eight fields, no earlier ninth", "QELM-RON-LV", "QELM-RON-LV", 0, 12, 20, 40, 'S', "DEF", 0, ""},
    {"a name alone takes its first line", "QELM-RON-LR", "QELM-RON-LR", 0, 2, 22, 32, 'S', "4.6XOX", 5, ""},
    {"@3 skips the line numbered 2; no ninth keeps 5", "QELM-RON-LR@3", "QELM-RON-LR", 0, 3, 24, 34, 'H', "8.8XOX", 5,
     ""},
    {"@0 is the name alone", "QELM-RON-LR@0", "QELM-RON-LR", 0, 2, 22, 32, 'S', "4.6XOX", 5, ""},
    {"a zero after the last '@' cuts again", "QELM-RON-LR@12@0", "QELM-RON-LR", 0, 12, 20, 30, 'S', "DEF", 7, ""},
    {"no digits after '@'", "QELM-RON-LR@", "QELM-RON-LR", 0, 2, 22, 32, 'S', "4.6XOX", 5, ""},
    {"a number no line has", "QELM-RON-LR@9", "QELM-RON-LR", 1, 0, 0, 0, 0, "", 0,
     ":7: a record of 4 fields, 8 expected"},
    {"case differs", "qelm-ron-lv", "qelm-ron-lv", 1, 0, 0, 0, 0, "", 0, ":7: a record of 4 fields"},
    {"after a malformed line", "QELM-RON-XQS", "QELM-RON-XQS", 1, 0, 0, 0, 0, "", 0, ":7: a record of 4 fields"},
};

TEST(StayTables, EachCaseReadsTheFixtureLineItNames) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  for (const StayCase& c : kStayCases) {
    for (const bool newer : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (newer ? " (newer)" : " (older)"));
      char key[80];
      std::strcpy(key, c.key);
      Stay r{};
      std::strcpy(r.Name, "caller's");
      r.PurlinOffset = 11;
      r.StayType = 'B';
      const ReaderRun run =
          CaptureReader([&] { return newer ? LoadStayData(kQelmronCode, key, &r) : ReadStayData(key, &r); });
      EXPECT_EQ(run.result, c.result);
      EXPECT_STREQ(key, c.cutKey);
      if (c.result == 0) {
        EXPECT_EQ(r.BoltDiameter, c.number);
        EXPECT_EQ(r.BoltTolerance, 2);
        EXPECT_EQ(r.DepthOffset, c.depthOffset);
        EXPECT_EQ(r.EndOffset, c.endOffset);
        EXPECT_EQ(r.StayKind, c.kind);
        EXPECT_STREQ(r.BoltText, c.boltText);
        EXPECT_EQ(r.StayInt, c.stayInt);
        // The fields the joints set are left alone.
        EXPECT_STREQ(r.Name, "caller's");
        EXPECT_EQ(r.PurlinOffset, 11);
        EXPECT_EQ(r.StayType, 'B');
      }
      ExpectReport(run, c.errLine);
    }
  }
}

TEST(StayTables, TheKeyIsCutEvenWhenNoTableOpens) {
  DataFoldersForTests folders;
  char key[80] = "S1@4";
  Stay r{};
  const ReaderRun run = CaptureReader([&] { return ReadStayData(key, &r); });
  EXPECT_EQ(run.result, 1);
  EXPECT_STREQ(key, "S1");
  EXPECT_EQ(run.out, "Can Not find QZ_PROFDB or QZ_APPLICATIONS\n");
}

TEST(StayTables, KeyCutting) {
  const struct {
    const char* key;
    const char* cut;
    int number;
  } cases[] = {{"S1", "S1", 0},       {"S1@3", "S1", 3},   {"S1@x", "S1", 0},       {"S1@0@7", "S1@0", 7},
               {"S1@7@0", "S1", 7},   {"@5", "@5", 0},     {"S@@3", "S@", 3},       {"S1@3x", "S1", 3},
               {"S1@99999999999", "S1", 999999999}, {"", "", 0}};
  for (const auto& c : cases) {
    char key[80];
    std::strcpy(key, c.key);
    EXPECT_EQ(CutStayKey(key), c.number) << c.key;
    EXPECT_STREQ(key, c.cut) << c.key;
  }
}

// A stay's end allowance and leg offset are at least 0: below, every stay bolt stands that far off the stay (joint 4
// with -10: its four stay bolts missed their stays by 10.0 mm; a leg offset of -2: by 2.0 mm). Such a value is
// reported with its line and the entry is not taken; the search goes on, so a later entry of the key is found. The
// depth offset moves the stay across the purlin either way: -5 is read.
TEST(StayTables, AnOffsetThatCannotBeIsReportedAndNotTaken) {
  char key[80] = {};
  Stay r{};
  ExpectDamagedTables(
      "Stay.dat",
      {
          {"undamaged", "QELM-RON-XHK 16 2 0 10 10 A DEF\n", 0, ""},
          {"a negative depth offset", "QELM-RON-XHK 16 2 -5 10 10 A DEF\n", 0, ""},
          {"an end allowance of 0", "QELM-RON-XHK 16 2 0 0 10 A DEF\n", 0, ""},
          {"a leg offset just below 0", "QELM-RON-XHK 16 2 0 10 -0.5 A DEF\n", 1,
           "Stay.dat:1: the stay leg offset -0.5 cannot be (it must be at least 0); the record is not used"},
          {"a negative end allowance", "QELM-RON-XHK 16 2 0 -10 10 A DEF\n", 1,
           "Stay.dat:1: the stay end allowance -10 cannot be (it must be at least 0); the record is not used"},
          {"a negative leg offset", "QELM-RON-XHK 16 2 0 10 -10 A DEF\nQELM-RON-XHK 16 2 0 10 10 A DEF\n", 0,
           "Stay.dat:1: the stay leg offset -10 cannot be (it must be at least 0); the record is not used"},
      },
      [&](const DamagedTableCase&) {
        std::strcpy(key, "QELM-RON-XHK");
        return LoadStayData(kQelmronCode, key, &r);
      },
      [&](const DamagedTableCase& c) {
        if (c.result == 0) {
          const std::string what = c.what;
          EXPECT_EQ(r.EdgeDistance, 10);
          EXPECT_EQ(r.DepthOffset, what == "a negative depth offset" ? -5 : 0);
          EXPECT_EQ(r.EndOffset, what == "an end allowance of 0" ? 0 : 10);
        }
      });
}

}  // namespace
