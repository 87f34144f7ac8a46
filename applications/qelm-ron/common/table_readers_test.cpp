// Every reader of the common tables with a zero byte in the line of the row it reads (the tables of
// testdata/tables/fixture_profdb and testdata/applications): the reader reads the table as it reads it with that line
// empty, and names the table and the line. Table readers of other folders have their own such tables beside them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/backmark_tables.h"
#include "applications/qelm-ron/common/bolt_strength_table.h"
#include "applications/qelm-ron/common/cleat_tables.h"
#include "applications/qelm-ron/common/data_folders_for_tests.h"
#include "applications/qelm-ron/common/eaves_stanchion_tables.h"
#include "applications/qelm-ron/common/end_bay_tables.h"
#include "applications/qelm-ron/common/firewall_tables.h"
#include "applications/qelm-ron/common/flat_bars.h"
#include "applications/qelm-ron/common/purlin_design_tables.h"
#include "applications/qelm-ron/common/restraint_tables.h"
#include "applications/qelm-ron/common/side_rail_divisions.h"
#include "applications/qelm-ron/common/sleeve_tables.h"
#include "applications/qelm-ron/common/special_purlin_table.h"
#include "applications/qelm-ron/common/stay_tables.h"
#include "applications/qelm-ron/common/stub_tables.h"
#include "applications/qelm-ron/common/tie_tables.h"
#include "applications/qelm-ron/common/z_cleat_tables.h"

namespace table_readers_test {

// Gives the table's contents, not its path. The name keeps its "cr/" part, so it matches the table
// name used in the cases.
std::string Fixture(const std::string& name) {
  return TestdataFile("tables/fixture_profdb/" + name);
}
// These tables lie directly in the cold_rolled folder, so the name has no "cr/" here, although the
// case still names the table with it: Applications("IEndBay.dat") goes with "cr/IEndBay.dat".
std::string Applications(const std::string& name) {
  return TestdataFile("applications/cold_rolled/" + name);
}

// A reader's result and the values it filled, as text.
template <typename... Values>
std::string Said(Values... values) {
  // Each value must convert to std::string, so numbers go through N first. A space follows every
  // value, the last included: Said(N(2), "M12") gives "2 M12 ". The strings are copied before the
  // caller's local buffers go out of scope, and at least one value is needed for the call to
  // compile.
  std::string s;
  for (const std::string& v : {std::string(values)...}) s += v + " ";
  return s;
}
std::string N(double value) {
  // %g keeps six significant digits, so 200.4 stays "200.4" while 1234567 becomes "1.23457e+06".
  // Two results that differ only beyond the sixth digit read as equal.
  char b[32];
  std::snprintf(b, sizeof b, "%g", value);
  return b;
}

// A keyed reader: the case of the table's row whose first field is the key.
ZeroByteLineCase Keyed(const char* reader, const char* table, const std::string& text, const char* key,
                       std::function<std::string()> read) {
  // The line is looked up in the same text that the case carries, so a fixture whose rows move
  // needs no change here. Cases whose row is not found by its first field are written out with
  // their own line number instead.
  return {reader, table, text, LineOfKey(text, key), std::move(read)};
}

// The cases are only gathered here; the closures run inside ExpectZeroByteLinesNotRead. Each
// closure builds its record and buffers anew, so a row that is not read shows up as start values
// in the text, not as values left over from an earlier call.
TEST(TableReaders, NoneReadsALineHoldingAZeroByte) {
  // The contents are held as text because a case needs them both for finding its line and for
  // making the altered table.
  const std::string sleeves = Fixture("cr/ZSleeve.dat"), overlap = Fixture("cr/overlap.dat");
  const std::string cleats = Fixture("cr/Cleat.dat"), stiffeners = Fixture("cr/Stiffener.dat");
  const std::string stubs = Fixture("cr/Stub.dat"), stays = Fixture("cr/Stay.dat");
  const std::string firewall = Fixture("cr/Firewall.dat"), extended = Fixture("cr/ExtendedFirewall.dat");
  const std::string restraints = Fixture("cr/TERNIK_Restraint.dat");
  const std::string eavesRestraints = Fixture("cr/Ternik_EavesRestraint.dat");
  const std::string holes = Fixture("cr/zZcleatHolesPos.dat"), zCleats = Fixture("cr/ZCleat.dat");
  const std::string backmarks = Fixture("cr/Backmarks");
  // One static buffer serves every key, refilled on each call, so only one key can be in use at a
  // time. It exists because the cleat and stay readers are given writable text, not a literal, and
  // refilling it undoes any change a reader made.
  static char text[80];
  auto key = [](const char* k) {
    std::snprintf(text, sizeof text, "%s", k);
    return text;
  };
  // A case holds the reader's name, the table's path in the data folder, its contents, the number
  // of the line to spoil, counted from 1, and the closure that reads it.
  const std::vector<ZeroByteLineCase> cases = {
      Keyed("ReadSleeveData", "cr/ZSleeve.dat", sleeves, "QELM-RON-Z20016",
            [] {
              Sleeve r{};
              // The buffer starts empty, so a reader that leaves it alone yields an empty string
              // in the result and not stray bytes.
              char profile[80] = {};
              const double got = ReadSleeveData("QELM-RON-Z20016", &r, profile);
              return Said(N(got), profile);
            }),
      Keyed("LoadSleeveData", "cr/ZSleeve.dat", sleeves, "QELM-RON-Z20016",
            [] {
              SleeveTableRow r{};
              char profile[80] = {};
              const double got = LoadSleeveData(kQelmronCode, "QELM-RON-Z20016", &r, profile);
              return Said(N(got), profile);
            }),
      Keyed("LoadSleeveData, Pellory", "cr/PelloryZSleeve.dat", Fixture("cr/PelloryZSleeve.dat"), "ZL23520",
            [] {
              SleeveTableRow r{};
              char profile[80] = {};
              // The Pellory code makes the same reader turn to the other sleeve table, whose
              // contents and key this case therefore uses.
              const double got = LoadSleeveData(kPelloryCode, "ZL23520", &r, profile);
              return Said(N(got), profile);
            }),
      Keyed("ReadOverlapData", "cr/overlap.dat", overlap, "QELM-RON-Z20016",
            [] {
              Overlap r{};
              // Only the returned number goes into the text; the filled record is not compared.
              // The same holds for the other cases that pass a single N(...) around a record
              // reader.
              return Said(N(ReadOverlapData("QELM-RON-Z20016", &r)));
            }),
      Keyed("LoadOverlapData", "cr/overlap.dat", overlap, "QELM-RON-Z20016",
            [] {
              Overlap r{};
              return Said(N(LoadOverlapData(kQelmronCode, "QELM-RON-Z20016", &r)));
            }),
      Keyed("ReadCleatData", "cr/Cleat.dat", cleats, "CLT150",
            [&] {
              // The closure captures the local key helper by reference, so it must run before this
              // test body ends, as it does in the call at the bottom.
              Cleat r{};
              return Said(N(ReadCleatData(key("CLT150"), &r)));
            }),
      Keyed("LoadCleatData", "cr/Cleat.dat", cleats, "CLT150",
            [&] {
              Cleat r{};
              return Said(N(LoadCleatData(kQelmronCode, key("CLT150"), &r)));
            }),
      Keyed("ReadStiffenerData", "cr/Stiffener.dat", stiffeners, "QELM-RON-WL170",
            [] {
              Stiffener r{};
              return Said(N(ReadStiffenerData("QELM-RON-WL170", &r)));
            }),
      Keyed("LoadStiffenerData", "cr/Stiffener.dat", stiffeners, "QELM-RON-WL170",
            [] {
              StiffenerTableRow r{};
              return Said(N(LoadStiffenerData(kQelmronCode, "QELM-RON-WL170", &r)));
            }),
      Keyed("ReadStubData", "cr/Stub.dat", stubs, "QELM-RON-Z23518",
            [] {
              Stub r{};
              return Said(N(ReadStubData("QELM-RON-Z23518", &r)));
            }),
      Keyed("LoadStubData", "cr/Stub.dat", stubs, "QELM-RON-Z23518",
            [] {
              StubTableRow r{};
              return Said(N(LoadStubData(kQelmronCode, "QELM-RON-Z23518", &r)));
            }),
      Keyed("ReadStayData", "cr/Stay.dat", stays, "QELM-RON-LV",
            [&] {
              Stay r{};
              // The reader is asked for "QELM-RON-LV@12" while the row's key is "QELM-RON-LV": the
              // part from the "@" on does not take part in finding the row. The buffer is refilled
              // for every call, so the suffix is there each time.
              return Said(N(ReadStayData(key("QELM-RON-LV@12"), &r)));
            }),
      Keyed("LoadStayData", "cr/Stay.dat", stays, "QELM-RON-LV",
            [&] {
              Stay r{};
              return Said(N(LoadStayData(kQelmronCode, key("QELM-RON-LV@12"), &r)));
            }),
      Keyed("ReadHeavyEndBayData", "cr/HEndBay.dat", Fixture("cr/HEndBay.dat"), "QELM-RON-Z23518",
            [] {
              EndBay r{};
              return Said(N(ReadHeavyEndBayData("QELM-RON-Z23518", &r)));
            }),
      Keyed("LoadHeavyEndBayData", "cr/HEndBay.dat", Fixture("cr/HEndBay.dat"), "QELM-RON-Z23518",
            [] {
              EndBay r{};
              return Said(N(LoadHeavyEndBayData(kQelmronCode, "QELM-RON-Z23518", &r)));
            }),
      Keyed("ReadInnerEndBayData", "cr/IEndBay.dat", Applications("IEndBay.dat"), "QELM-RON-Z20016",
            [] {
              EndBay r{};
              return Said(N(ReadInnerEndBayData("QELM-RON-Z20016", &r)));
            }),
      Keyed("LoadInnerEndBayData", "cr/IEndBay.dat", Applications("IEndBay.dat"), "QELM-RON-Z20016",
            [] {
              EndBay r{};
              return Said(N(LoadInnerEndBayData(kQelmronCode, "QELM-RON-Z20016", &r)));
            }),
      Keyed("ReadSpecialPurlinData", "cr/SpecPurlin.dat", Applications("SpecPurlin.dat"), "QELM-RON-Z20016",
            [] {
              SpecialPurlin r{};
              return Said(N(ReadSpecialPurlinData("QELM-RON-Z20016", &r)));
            }),
      Keyed("LoadSpecialPurlinData", "cr/SpecPurlin.dat", Applications("SpecPurlin.dat"), "QELM-RON-Z20016",
            [] {
              SpecialPurlin r{};
              return Said(N(LoadSpecialPurlinData(kQelmronCode, "QELM-RON-Z20016", &r)));
            }),
      Keyed("ReadFirewallData", "cr/Firewall.dat", firewall, "QELM-RON-Z23518",
            [] {
              FirewallSettings r{};
              return Said(N(ReadFirewallData("QELM-RON-Z23518", &r)));
            }),
      Keyed("LoadFirewallData", "cr/Firewall.dat", firewall, "QELM-RON-Z23518",
            [] {
              ExtendedFirewall r{};
              return Said(N(LoadFirewallData(kQelmronCode, "QELM-RON-Z23518", &r)));
            }),
      Keyed("LoadExtendedFirewallData", "cr/ExtendedFirewall.dat", extended, "QELM-RON-Z23518",
            [] {
              ExtendedFirewall r{};
              return Said(N(LoadExtendedFirewallData(kQelmronCode, "QELM-RON-Z23518", &r)));
            }),
      // The purlin's depth, 200, within 1 of the row "2 200.4 TRN-DJ-150 ...".
      {"LoadFirewallCleatData", "cr/FirewallCleats.dat", Fixture("cr/FirewallCleats.dat"), 2,
       [] {
         FirewallCleatSet r{};
         // The row's 200.4 is 0.4 away from the depth asked for, so it matches. The cleat name is
         // added to the result to show which row was used, beyond the returned number.
         const double got = LoadFirewallCleatData(kTernikCode, &r, 200.0);
         return Said(N(got), r.CleatName1);
       }},
      // "A 1 3000 1 4000 2 ...": a rail of 4000 takes 2 divisions.
      {"GetSideRailDivisions", "cr/Qelmron_Siderail.dat", Fixture("cr/Qelmron_Siderail.dat"),
       LineOfKey(Fixture("cr/Qelmron_Siderail.dat"), "A"),
       [] {
         // Starting at -1 keeps an untouched count apart from a real one, such as the 2 this row
         // gives.
         int count = -1;
         // The reader is called before Said because function arguments have no fixed order of
         // evaluation: N(count) in the same call could be worked out before the reader had set the
         // count.
         const double got = GetSideRailDivisions('A', kQelmronCode, 4000.0, &count);
         return Said(N(got), N(count));
       }},
      // Line 5 holds the widths of 10 mm flats, "50 60 80 100 120 150": the next width above 65 is 80, and with the
      // line empty the width is rounded up to 5 (65).
      {"GetStandardFlatWidth", "FLTPROPS.inp", Fixture("FLTPROPS.inp"), 5,
       [] { return Said(N(GetStandardFlatWidth(10.0, 65.0))); }},
      {"MakeFlatBarProfileName", "FLTPROPS.inp", Fixture("FLTPROPS.inp"), 5,
       [] {
         char name[kFlatBarNameSize] = {};
         double width = 60.0;
         MakeFlatBarProfileName(10.0, &width, 0, name);
         return Said(name);
       }},
      // Line 1 holds the thicknesses: with it empty, none is standard.
      {"GetStandardThicknessBelow", "FLTPROPS.inp", Fixture("FLTPROPS.inp"), 1,
       [] { return Said(N(GetStandardThicknessBelow(9.0))); }},
      {"LoadStandardFlatWidth", "Fltprops", Fixture("Fltprops"), 5,
       [] { return Said(N(LoadStandardFlatWidth(10.0, 65.0))); }},
      Keyed("ReadBoltStrengthData, strbolt.dat", "cr/strbolt.dat", Applications("strbolt.dat"), "M12",
            [] {
              BoltStrength r{};
              // The bolt is asked for by name and by number together, and the row is found by the
              // name, "M12".
              return Said(N(ReadBoltStrengthData("M12", 12.0, &r)));
            }),
      Keyed("ReadPypbsValue8", "cr/pypbs.dat", Fixture("cr/pypbs.dat"), "Z14",
            [] {
              double value = -1;
              // The section asked for is "Z14514" but the row's key is "Z14", so the row answers
              // for names that begin with its key. Asking for "Z14" itself would not exercise that
              // match.
              const double got = ReadPypbsValue8("Z14514", &value);
              return Said(N(got), N(value));
            }),
      Keyed("ReadBeamData", "cr/beam.dat", Fixture("cr/beam.dat"), "B200",
            [] {
              BeamData r{};
              const double got = ReadBeamData("B200", &r);
              // One field of the record joins the result, so a row that was found but read
              // differently would show as well.
              return Said(N(got), N(r.Value2));
            }),
      // The depth 200's group: its first row, "TRN-REST-STAY TRN-STAY-CLT HOLE-A ...", on line 2.
      {"LoadRestraintRecord", "cr/TERNIK_Restraint.dat", restraints, 2,
       [] {
         RestraintRecord r{};
         const double got = LoadRestraintRecord(kTernikCode, 200.0, 1, 2, &r);
         return Said(N(got), r.Text3);
       }},
      {"LoadEavesRestraintData", "cr/Ternik_EavesRestraint.dat", eavesRestraints, 2,
       [] {
         EavesRestraintRecord r{};
         // The depth is the fourth argument, after the 1500, and picks the group; swapping the two
         // would ask for a depth of 1500.
         const double got = LoadEavesRestraintData(kTernikCode, 0, 1500.0, 200.0, &r);
         return Said(N(got), r.Texts4To7[2]);
       }},
      Keyed("LoadEavesStanchionName", "cr/EavesStanchion.dat", Fixture("cr/EavesStanchion.dat"), "170",
            [] {
              char name[kTableTextSize] = {};
              // The rows are keyed by depth written as text: 170.0 finds the row that starts with
              // "170". The zeroed name stays empty if no row is read.
              const double got = LoadEavesStanchionName(kQelmronCode, 170.0, name, 0, 0);
              return Said(N(got), name);
            }),
      Keyed("LoadEavesStanchion1Name", "cr/EavesStanchion1.dat", Fixture("cr/EavesStanchion1.dat"), "230",
            [] {
              char name[kTableTextSize] = {};
              // This reader works on the second stanchion table and takes one choice fewer than
              // the one above; its row starts with "230".
              const double got = LoadEavesStanchion1Name(kQelmronCode, 230.0, name, 0);
              return Said(N(got), name);
            }),
      // Letter choice 1 asks for the "D" row.
      {"LoadCleatHolePositions", "cr/zZcleatHolesPos.dat", holes, LineOfKey(holes, "D"),
       [] {
         CleatHolePositions r{};
         // The profile name is not the row's key here. The letter choice is, which is why the line
         // is looked up by "D".
         const double got = LoadCleatHolePositions(kQelmronCode, "QELM-RON-WL170", &r, 1);
         return Said(N(got), r.Text3);
       }},
      Keyed("LoadZCleatData", "cr/ZCleat.dat", zCleats, "200",
            [] {
              FirewallCleatSet r{};
              // The depth is a number while the key is the text "200", so the fixture must keep a
              // row that starts with that depth.
              const double got = LoadZCleatData(kQelmronCode, &r, 200.0);
              return Said(N(got), r.CleatName1);
            }),
      // "QELM-RON-Z20016,31,0,60,80" on line 3.
      {"ReadBackmarks", "cr/Backmarks", backmarks, 3,
       [] {
         MemberBackMark r{};
         // Fields in this table are parted by commas, and the case gives its line as 3 outright.
         // Adding a line above that row in the fixture means changing the number too.
         const double got = ReadBackmarks("QELM-RON-Z20016", &r);
         return Said(N(got), N(r.BackMarks[0]));
       }},
      Keyed("FindPurlinTiesLine", "cr/purlin_ties.dat", Fixture("cr/purlin_ties.dat"), "QELM-RON-Z20016",
            [] {
              TableFile table;
              Tie tie{};
              // The table is opened afresh on every call, so the scan starts at the top of the
              // contents then in place. It is looked up by its bare name, without "cr/". If it
              // cannot be opened, the result says so in words and no scan is made.
              if (!table.Open(FileTools().FindDataFile("purlin_ties.dat").c_str())) return Said("not opened");
              const double got = FindPurlinTiesLine(table, "QELM-RON-Z20016", &tie);
              return Said(N(got), tie.purlinTiesText);
            }),
  };
  // This is where every closure runs, while the key helper and the table texts are still in scope.
  ExpectZeroByteLinesNotRead(cases);
}

}  // namespace table_readers_test
