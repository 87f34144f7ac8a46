// The Z cleat tables of testdata/tables/fixture_profdb/cr: hole positions by letter and
// cleat name, and cleat sets by depth within 0.001.
#include "applications/qelm-ron/common/z_cleat_tables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "applications/qelm-ron/common/data_folders_for_tests.h"

namespace {

// The four groups of a cleat set as a line gives them.
std::string Groups(const FirewallCleatSet& r) {
  char text[400];
  std::snprintf(text, sizeof text, "%s %d %g / %s %d %g / %s %d %g / %s %d %g", r.CleatName1, r.CleatKind1,
                r.CleatLength1, r.CleatName2, r.CleatKind2, r.CleatLength2, r.CleatName3, r.CleatKind3, r.CleatLength3,
                r.CleatName4, r.CleatKind4, r.CleatLength4);
  return text;
}

TEST(ZCleatTables, HolePositionsByLetterAndCleatName) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  const struct {
    ManufacturerCode code;
    const char* cleat;
    int letterChoice;
    int result;
    const char* text3;
    int int4, int8;
  } cases[] = {
      {1, "QELM-RON-WL170", 1, 0, "TOP", 1, 5},
      // Any choice but 1 asks for 'S'; the short S line is skipped.
      {1, "QELM-RON-WL170", 0, 0, "BOT", 6, 10},
      {1, "QELM-RON-WL170", 7, 0, "BOT", 6, 10},
      {1, "QELM-RON-WL200", 2, 1, "kept", 0, 0},
      {1, "qelm-ron-wl170", 1, 1, "kept", 0, 0},
      {8, "QELM-RON-WL170", 1, 0, "HTOP", 21, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + c.cleat + " " + std::to_string(c.letterChoice));
    CleatHolePositions r{};
    std::snprintf(r.Text3, sizeof r.Text3, "kept");
    const ReaderRun run = CaptureReader([&] { return LoadCleatHolePositions(c.code, c.cleat, &r, c.letterChoice); });
    EXPECT_EQ(run.result, c.result);
    EXPECT_STREQ(r.Text3, c.text3);
    EXPECT_EQ(r.Ints4To8[0], c.int4);
    EXPECT_EQ(r.Ints4To8[4], c.int8);
    if (c.result == 0) {
      EXPECT_STREQ(r.CleatName, c.cleat);
      EXPECT_EQ(r.Letter, c.letterChoice == 1 ? 'D' : 'S');
    }
  }
  CleatHolePositions r{};
  ExpectReport(CaptureReader([&] { return LoadCleatHolePositions(1, "QELM-RON-WL170", &r, 0); }),
               "zZcleatHolesPos.dat:3: a line of 6 fields, 8 expected, is skipped");
}

TEST(ZCleatTables, CleatSetsByDepthWithinOneThousandth) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  FirewallCleatSet r{};
  ASSERT_EQ(CaptureReader([&] { return LoadZCleatData(1, &r, 200); }).result, 0);
  EXPECT_EQ(Groups(r), "QELM-RON-WL170 1 170 / QELM-RON-WL120 2 120 / QELM-RON-WM150 1 150 / QELM-RON-WL200 2 200");
  // "235.0005" is within 0.001 of 235, not of 235.002.
  ASSERT_EQ(CaptureReader([&] { return LoadZCleatData(1, &r, 235); }).result, 0);
  EXPECT_EQ(Groups(r), "QELM-RON-WL200 2 200 / QELM-RON-WL170 1 170 / QELM-RON-WM150 2 150 / QELM-RON-WL120 1 120");
  FirewallCleatSet kept{};
  EXPECT_EQ(CaptureReader([&] { return LoadZCleatData(1, &kept, 235.002); }).result, 1);
  EXPECT_STREQ(kept.CleatName1, "");
  // The short record of 265 swallows the next one's depth and stops the search.
  const ReaderRun run = CaptureReader([&] { return LoadZCleatData(1, &kept, 300); });
  EXPECT_EQ(run.result, 1);
  ExpectReport(run, "ZCleat.dat:3: a record of 6 fields, 13 expected");
  EXPECT_STREQ(kept.CleatName1, "");
}

}  // namespace
