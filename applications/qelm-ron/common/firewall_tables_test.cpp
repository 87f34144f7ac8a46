// The firewall readers against testdata/tables/fixture_profdb/cr: "Firewall.dat",
// "ExtendedFirewall.dat" (line rules, '?' keys) and "FirewallCleats.dat".
#include "applications/qelm-ron/common/firewall_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/data_folders_for_tests.h"

namespace {

TEST(FirewallTables, BothReadersOfFirewallDatPlaceItsColumns) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  FirewallSettings older{};
  ASSERT_EQ(CaptureReader([&] { return ReadFirewallData("QELM-RON-Z20016", &older); }).result, 0);
  EXPECT_EQ(older.FireEndGap, 15);
  EXPECT_EQ(older.SlotLength, 40);
  EXPECT_EQ(older.SlotMode, 1);
  ExtendedFirewall newer{};
  ASSERT_EQ(CaptureReader([&] { return LoadFirewallData(kQelmronCode, "QELM-RON-Z23518", &newer); }).result, 0);
  EXPECT_EQ(newer.StubBoltOffset, 18);
  EXPECT_EQ(newer.FirewallWidth, 45);
  EXPECT_EQ(newer.Kind, 3) << "read with %i: 0x3";
  EXPECT_EQ(CaptureReader([&] { return ReadFirewallData("qelm-ron-z20016", &older); }).result, 1);
  // Token streams know no remarks: a '#' line is a malformed record.
  const ReaderRun afterRemark = CaptureReader([&] { return LoadFirewallData(kQelmronCode, "QELM-RON-Z26520", &newer); });
  EXPECT_EQ(afterRemark.result, 1);
  EXPECT_NE(afterRemark.err.find("Firewall.dat:3: a record of 1 fields, 4 expected"), std::string::npos)
      << afterRemark.err;
  ExtendedFirewall halvane{};
  ASSERT_EQ(CaptureReader([&] { return LoadFirewallData(kHalvaneCode, "HALV-X", &halvane); }).result, 0);
  EXPECT_EQ(halvane.Kind, 2);
}

struct ExtendedCase {
  const char* what;
  ManufacturerCode code;
  const char* profile;
  int result;
  double value2, value3;
  int kind;
  const char* sleeveProfile;
  double value6, value7, value8;
  const char* errLine;
};

const ExtendedCase kExtendedCases[] = {
    {"'?' key, remark cut off", 1, "QELM-RON-Z20016", 0, 25, 60, 2, "QELM-RON-Z20520", 1400, 3, 45, ""},
    {"'?' key, another ending", 1, "QELM-RON-Z20520", 0, 25, 60, 2, "QELM-RON-Z20520", 1400, 3, 45, ""},
    {"'?' key, case ignored", 1, "qelm-ron-z20016", 0, 25, 60, 2, "QELM-RON-Z20520", 1400, 3, 45, ""},
    {"exact key", 1, "QELM-RON-Z23518", 0, 30, 65, 1, "QELM-RON-Z26520", 1600, 3.5, 50, ""},
    {"lower-case '?' key after a remark line", 1, "QELM-RON-B20016", 0, 20, 55, 1, "QELM-RON-B20520", 1300, 2.5, 40,
     ""},
    {"a short line is skipped", 1, "QELM-RON-Z26520", 0, 34, 72, 1, "QELM-RON-Z30025", 1800, 4, 55,
     ":6: a line of 5 fields, 8 expected, is skipped"},
    // A miss leaves the last line scanned in the record.
    {"absent", 1, "QELM-RON-Z35030", 1, 34, 72, 1, "QELM-RON-Z30025", 1800, 4, 55, ":6: a line of 5 fields"},
    {"Halvane", 8, "halv-x", 0, 22, 58, 2, "HALV-X", 1350, 3, 42, ""},
};

TEST(FirewallTables, ExtendedFirewallCasesReadTheFixtureLineTheyName) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  for (const ExtendedCase& c : kExtendedCases) {
    SCOPED_TRACE(c.what);
    ExtendedFirewall r{};
    r.ExcludedPart1 = 7;
    r.BoltOffset = 8;
    const ReaderRun run = CaptureReader([&] { return LoadExtendedFirewallData(c.code, c.profile, &r); });
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(r.StubBoltOffset, c.value2);
    EXPECT_EQ(r.FirewallWidth, c.value3);
    EXPECT_EQ(r.Kind, c.kind);
    EXPECT_STREQ(r.SleeveProfile, c.sleeveProfile);
    EXPECT_EQ(r.SleeveLength, c.value6);
    EXPECT_EQ(r.Value7, c.value7);
    EXPECT_EQ(r.EndDistance, c.value8);
    EXPECT_EQ(r.ExcludedPart1, 7);
    EXPECT_EQ(r.BoltOffset, 8);
    ExpectReport(run, c.errLine);
  }
}

TEST(FirewallTables, FirewallCleatsMatchTheCodeAndADepthWithinOne) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  const std::string fileLine = "\bFile Name = " + DataFoldersForTests::FixtureProfdb() + "\\cr\\FirewallCleats.dat\n";
  const char* const kUnable = "Unable to find manufacturer or profile depth\n";
  const struct {
    ManufacturerCode code;
    double depth;
    int result;
    const char* name1;
  } cases[] = {
      {2, 200, 0, "TRN-DJ-150"}, {2, 199.5, 0, "TRN-DJ-150"}, {2, 201.5, 1, ""},
      {1, 200, 1, ""},           {1, 235.5, 0, "CLT200"},     {1, 145, 0, "QELM-RON-WL120"},
      {1, 265, 0, "CLT230"},     {1, 300, 0, "CLT260"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " at " + std::to_string(c.depth));
    FirewallCleatSet r{};
    const ReaderRun run = CaptureReader([&] { return LoadFirewallCleatData(c.code, &r, c.depth); });
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.out, c.result == 0 ? fileLine : fileLine + kUnable);
    EXPECT_EQ(run.err, "");
    if (c.result == 0) {
      EXPECT_STREQ(r.CleatName1, c.name1);
    }
  }
  // The groups of "2 200.4 TRN-DJ-150 1 150 TRN-DJ-170 2 170 TRN-DJ-200 1 200 TRN-DJ-120 2 120".
  FirewallCleatSet r{};
  ASSERT_EQ(CaptureReader([&] { return LoadFirewallCleatData(2, &r, 200); }).result, 0);
  EXPECT_STREQ(r.CleatName2, "TRN-DJ-170");
  EXPECT_STREQ(r.CleatName3, "TRN-DJ-200");
  EXPECT_STREQ(r.CleatName4, "TRN-DJ-120");
  EXPECT_EQ(r.CleatKind1, 1);
  EXPECT_EQ(r.CleatKind2, 2);
  EXPECT_EQ(r.CleatKind3, 1);
  EXPECT_EQ(r.CleatKind4, 2);
  EXPECT_EQ(r.CleatLength1, 150);
  EXPECT_EQ(r.CleatLength2, 170);
  EXPECT_EQ(r.CleatLength3, 200);
  EXPECT_EQ(r.CleatLength4, 120);
  // A missing table prints the line too.
  const ReaderRun missing = CaptureReader([&] {
    folders.Set("QZ_PROFDB", "no-such-folder");
    return LoadFirewallCleatData(2, &r, 200);
  });
  EXPECT_EQ(missing.result, 1);
  EXPECT_NE(missing.out.find(kUnable), std::string::npos);
}

// A row whose number column holds a word ("one" on line 4 of the bad copy) is a short record: reported, and the
// search stops there, so the rows after it are not reached.
TEST(FirewallTables, AMalformedFirewallCleatRowStopsTheSearch) {
  DataFoldersForTests folders;
  folders.Set("QZ_PROFDB", DataFoldersForTests::BadTables() + "\\");
  {
    FirewallCleatSet r{};
    const ReaderRun run = CaptureReader([&] { return LoadFirewallCleatData(1, &r, 300); });
    EXPECT_EQ(run.result, 1);
    EXPECT_NE(run.out.find("Unable to find manufacturer or profile depth\n"), std::string::npos);
    EXPECT_NE(run.err.find("FirewallCleats.dat:4: a record of 3 fields, 14 expected"), std::string::npos) << run.err;
  }
  FirewallCleatSet r{};
  EXPECT_EQ(CaptureReader([&] { return LoadFirewallCleatData(1, &r, 235); }).result, 0);  // before the bad row
}

// The fire sleeve's length is above 0, its bolts' end distance and the fire end gap (where each purlin end stands
// from the rafter's centre, as in the plain table) at least 0: a line holding a value that cannot be is reported
// with its line and field and not taken (before, an end gap of -25 put the two purlins 50 into each other).
TEST(FirewallTables, AnExtendedSleeveLengthOrEndDistanceThatCannotBeIsReportedAndNotTaken) {
  ExtendedFirewall r{};
  ExpectDamagedTables(
      "ExtendedFirewall.dat",
      {
          {"undamaged", "QELM-RON-Z20016 25 60 1 QELM-RON-Z20520 1200 3 45\n", 0, ""},
          {"bolts at the sleeve's end", "QELM-RON-Z20016 25 60 1 QELM-RON-Z20520 1200 3 0\n", 0, ""},
          {"a sleeve of no length", "QELM-RON-Z20016 25 60 1 QELM-RON-Z20520 0 3 45\n", 1,
           "ExtendedFirewall.dat:1: the sleeve length 0 cannot be (it must be above 0); the record is not used"},
          {"a negative end distance", "QELM-RON-Z20016 25 60 1 QELM-RON-Z20520 1200 3 -45\n", 1,
           "ExtendedFirewall.dat:1: the end distance -45 cannot be (it must be at least 0); the record is not used"},
          {"purlin ends on the centre", "QELM-RON-Z20016 0 60 1 QELM-RON-Z20520 1200 3 45\n", 0, ""},
          {"an end gap past the centre", "QELM-RON-Z20016 -25 60 1 QELM-RON-Z20520 1200 3 45\n", 1,
           "ExtendedFirewall.dat:1: the fire end gap -25 cannot be (it must be at least 0); the record is not used"},
      },
      [&](const DamagedTableCase&) {
        r = ExtendedFirewall{};
        return LoadExtendedFirewallData(kQelmronCode, "QELM-RON-Z20016", &r);
      },
      [&](const DamagedTableCase& c) {
        if (c.result == 0) {
          EXPECT_STREQ(r.SleeveProfile, "QELM-RON-Z20520");
          EXPECT_EQ(r.SleeveLength, 1200);
        }
      });
}

// The fire end gap and the slot length may be 0 (purlin ends on the rafter's centre; a round hole), never below;
// the slot mode is 1 (the purlins slotted) or 3 (the cleat and sleeve slotted), no other. A row holding a value
// that cannot be is reported with its line and field and not taken, by either reader of the table; the search
// goes on past it, so a usable row after it is found, and a miss leaves the last usable row in the record.
TEST(FirewallTables, AFirewallRowWhoseValueCannotBeIsReportedAndPassedOver) {
  FirewallSettings older{};
  ExtendedFirewall newer{};
  const std::vector<DamagedTableCase> cases = {
      {"undamaged", "QELM-RON-Z20016 35 21 1\n", 0, ""},
      {"purlin ends on the centre, round holes", "QELM-RON-Z20016 0 0 1\n", 0, ""},
      {"an end gap past the centre", "QELM-RON-Z20016 -35 21 1\n", 1,
       "Firewall.dat:1: the fire end gap -35 cannot be (it must be at least 0); the record is not used"},
      {"a slot shorter than a hole", "QELM-RON-Z20016 35 -21 1\n", 1,
       "Firewall.dat:1: the slot length -21 cannot be (it must be at least 0); the record is not used"},
      {"slot mode -1", "QELM-RON-Z20016 35 21 -1\n", 1,
       "Firewall.dat:1: the slot mode -1 cannot be (it must be 1 or 3); the record is not used"},
      {"slot mode 2", "QELM-RON-Z20016 35 21 2\n", 1,
       "Firewall.dat:1: the slot mode 2 cannot be (it must be 1 or 3); the record is not used"},
      {"a refused row, then the profile's usable row", "QELM-RON-Z20016 -35 21 1\nQELM-RON-Z20016 35 21 1\n", 0,
       "Firewall.dat:1: the fire end gap -35 cannot be"},
  };
  ExpectDamagedTables(
      "Firewall.dat", cases,
      [&](const DamagedTableCase&) {
        older = FirewallSettings{};
        return ReadFirewallData("QELM-RON-Z20016", &older);
      },
      [&](const DamagedTableCase& c) {
        if (c.result == 0) {
          EXPECT_EQ(older.SlotMode, 1);
          EXPECT_EQ(older.SlotLength, std::string(c.text).find(" 0 0 ") == std::string::npos ? 21 : 0);
        } else {
          EXPECT_EQ(older.SlotMode, 0) << "nothing of a refused row is taken";
          EXPECT_EQ(older.FireEndGap, 0);
          EXPECT_EQ(older.SlotLength, 0);
        }
      });
  // The newer reader takes column 4 as a firewall bolt kind: 2 (the sleeve) is one, 0 and 5 are not.
  std::vector<DamagedTableCase> newerCases(cases.begin(), cases.begin() + 4);
  newerCases.push_back({"bolt kind 0", "QELM-RON-Z20016 35 21 0\n", 1,
                        "Firewall.dat:1: the firewall bolt kind 0 cannot be (it must be from 1 to 4); the record is "
                        "not used"});
  newerCases.push_back({"a refused kind, then the profile's usable row",
                        "QELM-RON-Z20016 35 21 5\nQELM-RON-Z20016 35 21 1\n", 0,
                        "Firewall.dat:1: the firewall bolt kind 5 cannot be"});
  ExpectDamagedTables(
      "Firewall.dat", newerCases,
      [&](const DamagedTableCase&) {
        newer = ExtendedFirewall{};
        return LoadFirewallData(kQelmronCode, "QELM-RON-Z20016", &newer);
      },
      [&](const DamagedTableCase& c) {
        if (c.result == 0) {
          EXPECT_EQ(newer.Kind, 1);
        }
      });
}

}  // namespace
