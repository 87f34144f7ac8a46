// Fuzz target: arbitrary text as a data table, read by its readers. The
// first byte chooses the readers (and so the tables written), the second the
// key, manufacturer code and depth they are asked for (FuzzOneReader). The
// back-mark, flat-bar and tie readers ask the host for a section or a part
// record where the table does not answer: with no host linked here the call
// fails and they go on with what they hold, so their tables are still read
// whole.

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/backmark_tables.h"
#include "applications/qelm-ron/common/bolt_strength_table.h"
#include "applications/qelm-ron/common/cleat_tables.h"
#include "applications/qelm-ron/common/eaves_stanchion_tables.h"
#include "applications/qelm-ron/common/end_bay_tables.h"
#include "applications/qelm-ron/common/file_tools.h"
#include "applications/qelm-ron/common/firewall_tables.h"
#include "applications/qelm-ron/common/flat_bars.h"
#include "applications/qelm-ron/common/fuzz_data_folder_for_tests.h"
#include "applications/qelm-ron/common/purlin_design_tables.h"
#include "applications/qelm-ron/common/restraint_tables.h"
#include "applications/qelm-ron/common/side_rail_divisions.h"
#include "applications/qelm-ron/common/sleeve_tables.h"
#include "applications/qelm-ron/common/special_purlin_table.h"
#include "applications/qelm-ron/common/stay_tables.h"
#include "applications/qelm-ron/common/stub_tables.h"
#include "applications/qelm-ron/common/tie_tables.h"
#include "applications/qelm-ron/common/z_cleat_tables.h"
#include "platform/fuzz_quiet_for_tests.h"

namespace {

// The part id the tie readers are given: no host answers for it.
constexpr int kNoPart = 1;

// Each entry pairs the tables to be written, as paths under the data folder, with a captureless
// function that calls their readers. Results are dropped, since the run looks only for crashes and
// sanitizer reports. A saved input finds its entry through its first byte, so adding or moving
// entries can send it to other readers.
const FuzzReader kReaders[] = {
    {{"cr/ZSleeve.dat", "cr/PelloryZSleeve.dat"},
     [](const FuzzReaderAsk& a) {
       char profile[80];
       Sleeve sleeve;
       SleeveTableRow row;
       ReadSleeveData(a.key, &sleeve, profile);
       // The manufacturer code decides which of the two tables this reader opens: the Pellory code
       // leads to PelloryZSleeve.dat. That is why both are listed for this entry.
       LoadSleeveData(a.code, a.key, &row, profile);
     }},
    {{"cr/overlap.dat"},
     [](const FuzzReaderAsk& a) {
       Overlap overlap;
       ReadOverlapData(a.key, &overlap);
       LoadOverlapData(a.code, a.key, &overlap);
     }},
    {{"cr/Cleat.dat"},
     [](const FuzzReaderAsk& a) {
       char text[80];
       // The cleat readers are given a writable buffer instead of the key itself. A key of 80 or
       // more characters is cut to 79 and still terminated.
       std::snprintf(text, sizeof text, "%s", a.key);
       Cleat cleat;
       ReadCleatData(text, &cleat);
       LoadCleatData(a.code, text, &cleat);
     }},
    {{"cr/Stiffener.dat"},
     [](const FuzzReaderAsk& a) {
       Stiffener stiffener;
       StiffenerTableRow row;
       ReadStiffenerData(a.key, &stiffener);
       LoadStiffenerData(a.code, a.key, &row);
     }},
    {{"cr/Stub.dat"},
     [](const FuzzReaderAsk& a) {
       Stub stub;
       StubTableRow row;
       ReadStubData(a.key, &stub);
       LoadStubData(a.code, a.key, &row);
     }},
    {{"cr/Stay.dat"},
     [](const FuzzReaderAsk& a) {
       char text[80];
       Stay stay;
       std::snprintf(text, sizeof text, "%s", a.key);
       ReadStayData(text, &stay);
       // The key is copied again because the first reader had the writable buffer and may have
       // changed it. The second then starts from the same text as the first.
       std::snprintf(text, sizeof text, "%s", a.key);
       LoadStayData(a.code, text, &stay);
     }},
    {{"cr/HEndBay.dat", "cr/IEndBay.dat"},
     [](const FuzzReaderAsk& a) {
       EndBay endBay;
       // One record passes through all four calls, heavy and inner tables in turn, so each call
       // after the first gets it as the previous one left it.
       ReadHeavyEndBayData(a.key, &endBay);
       LoadInnerEndBayData(a.code, a.key, &endBay);
       ReadInnerEndBayData(a.key, &endBay);
       LoadHeavyEndBayData(a.code, a.key, &endBay);
     }},
    {{"cr/SpecPurlin.dat"},
     [](const FuzzReaderAsk& a) {
       SpecialPurlin special;
       ReadSpecialPurlinData(a.key, &special);
       LoadSpecialPurlinData(a.code, a.key, &special);
     }},
    {{"cr/Firewall.dat", "cr/ExtendedFirewall.dat"},
     [](const FuzzReaderAsk& a) {
       FirewallSettings firewall;
       ReadFirewallData(a.key, &firewall);
       ExtendedFirewall extended;
       LoadFirewallData(a.code, a.key, &extended);
       LoadExtendedFirewallData(a.code, a.key, &extended);
     }},
    {{"cr/FirewallCleats.dat"},
     [](const FuzzReaderAsk& a) {
       FirewallCleatSet cleats;
       // The row is sought by depth, not by key, so the input's key plays no part here.
       LoadFirewallCleatData(a.code, &cleats, a.depth);
     }},
    {{"cr/Qelmron_Siderail.dat"},
     [](const FuzzReaderAsk& a) {
       int divisions = 0;
       // Only the key's first character is used, as the row's letter; an empty key gives its
       // terminator. The code is fixed to the manufacturer whose table this entry writes, and 4000
       // is the rail's length.
       GetSideRailDivisions(a.key[0], kQelmronCode, 4000.0, &divisions);
     }},
    {{"FLTPROPS.inp", "/Fltprops"},
     [](const FuzzReaderAsk&) {
       // The sizes are fixed and the ask is unused, so only the table text varies here. The width
       // goes in by pointer, and the second naming call gets it as the first left it.
       char flat[kFlatBarNameSize];
       double width = 42.0;
       MakeFlatBarProfileName(6.0, &width, 0, flat);
       LoadFlatBarProfileName(6.0, &width, 0, flat);
       GetStandardFlatWidth(6.0, 42.0);
       LoadStandardFlatWidth(8.0, 51.0);
       GetStandardFlatSizeBelow(33.0);
     }},
    {{"cr/strbolt.dat", "cr/boltdiam.dat"},
     [](const FuzzReaderAsk& a) {
       BoltStrength strength;
       // The ask's depth serves as the reader's second argument, a plain number given beside the
       // bolt's name, such as 12.0 with M12.
       ReadBoltStrengthData(a.key, a.depth, &strength);
     }},
    {{"cr/pypbs.dat", "cr/beam.dat"},
     [](const FuzzReaderAsk& a) {
       double x, y, z;
       ReadPypbsValues(a.key, a.depth, &x, &y, &z);
       ReadPypbsValue8(a.key, &x);
       BeamData beam;
       ReadBeamData(a.key, &beam);
     }},
    {{"cr/TERNIK_Restraint.dat", "cr/mordax_restraint2.dat"},
     [](const FuzzReaderAsk& a) {
       // Static storage starts zeroed but is not cleared between inputs, so a later input can find
       // values here that an earlier one left.
       static RestraintRecord restraint;
       LoadRestraintRecord(a.code, a.depth, a.choice, 2, &restraint);
       // This reader fills separate buffers instead of a record, so the text sizes and the seven
       // doubles must stay at least as large as what it writes.
       char text1[kRestraintTextSize], text2[kRestraintTextSize], text3[kRestraintLongTextSize];
       int32_t int4 = 0;
       double values[7];
       LoadRestraintData(a.code, a.depth, a.choice, 3, text1, text2, text3, &int4, values);
     }},
    {{"cr/Ternik_EavesRestraint.dat", "cr/mordax_EavesRestraint.dat"},
     [](const FuzzReaderAsk& a) {
       static EavesRestraintRecord eaves;
       // The remainder brings a non-negative choice down to 0 or 1, while the depth goes in as the
       // fourth argument, after the fixed 1500.
       LoadEavesRestraintData(a.code, a.choice % 2, 1500, a.depth, &eaves);
     }},
    {{"cr/EavesStanchion.dat", "cr/EavesStanchion1.dat"},
     [](const FuzzReaderAsk& a) {
       char text[kTableTextSize];
       LoadEavesStanchionName(a.code, a.depth, text, a.choice % 2, a.choice);
       LoadEavesStanchion1Name(a.code, a.depth, text, a.choice);
     }},
    {{"cr/zZcleatHolesPos.dat", "cr/ZCleat.dat"},
     [](const FuzzReaderAsk& a) {
       CleatHolePositions holes;
       // The last argument is the letter choice, narrowed to 0 or 1; 1 asks for the "D" row.
       LoadCleatHolePositions(a.code, a.key, &holes, a.choice % 2);
       FirewallCleatSet cleats;
       LoadZCleatData(a.code, &cleats, a.depth);
     }},
    {{"cr/Backmarks"},
     [](const FuzzReaderAsk& a) {
       MemberBackMark marks;
       ReadBackmarks(a.key, &marks);
       LoadBackmarks(a.code, a.key, &marks);
     }},
    {{"cr/NormRoof.dat", "cr/FlatRoof.dat", "cr/Wall.dat"},
     [](const FuzzReaderAsk& a) {
       // The tie is value-initialised, then handed to the three readers in turn, so the later ones
       // see what the earlier ones filled.
       Tie tie{};
       LoadNormalRoofData(a.code, kNoPart, &tie);
       LoadFlatRoofData(a.code, kNoPart, &tie);
       LoadWallData(a.code, kNoPart, &tie);
     }},
    {{"cr/AntiSag.dat", "cr/Flat_AntiSag.dat"},
     [](const FuzzReaderAsk& a) {
       Tie tie{};
       // The last argument is scaled up from the depth: a depth of 200 asks for 4000.
       LoadAntiSagData(a.code, &tie, kNoPart, a.depth * 20);
       LoadFlatAntiSagData(a.code, &tie, kNoPart, a.depth * 20);
     }},
    {{"cr/purlin_ties.dat"},
     [](const FuzzReaderAsk& a) {
       Tie tie{};
       LoadPurlinTiesData(a.code, 0, kNoPart, &tie);
       // The line scan itself, with a key the input can hold.
       TableFile table;
       // The path is built from the data folder, and the temporary string lives until Open
       // returns. If the table does not open, the scan is skipped. The tie still holds whatever
       // LoadPurlinTiesData put in it.
       if (table.Open((FuzzDataFolderPath() + "cr/purlin_ties.dat").c_str())) FindPurlinTiesLine(table, a.key, &tie);
     }},
};

}  // namespace

// Each bad record is reported on standard error: closed for the run.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  QuietFuzzerStandardError(argc, argv);
  // libFuzzer expects zero from its initialiser.
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The folder is prepared with its "cr" subfolder because most table paths lie under it. Data and
  // size go on unchecked, so inputs shorter than the two choosing bytes, even empty ones, are left
  // to FuzzOneReader.
  return FuzzOneReader(FuzzDataFolder({"cr"}), data, size, kReaders);
}
