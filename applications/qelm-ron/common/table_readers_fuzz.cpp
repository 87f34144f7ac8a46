// Fuzz target: arbitrary text as every data table, read by every reader.
// The first byte chooses the key asked for and the manufacturer code; the
// rest is written as each table of a scratch data folder. The back-mark
// readers are left out: their fallback asks the host; so are the flat-bar
// thickness readers (a table without a thickness warns through the host),
// width rounding (it asks the host for the units) and the tie readers (they
// key on the part record the host gives).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "applications/qelm-ron/common/bolt_strength_table.h"
#include "applications/qelm-ron/common/cleat_tables.h"
#include "applications/qelm-ron/common/eaves_stanchion_tables.h"
#include "applications/qelm-ron/common/end_bay_tables.h"
#include "applications/qelm-ron/common/file_tools.h"
#include "applications/qelm-ron/common/firewall_tables.h"
#include "applications/qelm-ron/common/flat_bars.h"
#include "applications/qelm-ron/common/purlin_design_tables.h"
#include "applications/qelm-ron/common/restraint_tables.h"
#include "applications/qelm-ron/common/side_rail_divisions.h"
#include "applications/qelm-ron/common/sleeve_tables.h"
#include "applications/qelm-ron/common/special_purlin_table.h"
#include "applications/qelm-ron/common/stay_tables.h"
#include "applications/qelm-ron/common/stub_tables.h"
#include "applications/qelm-ron/common/z_cleat_tables.h"
#include "applications/qelm-ron/common/fuzz_data_folder_for_tests.h"
#include "platform/fuzz_quiet_for_tests.h"

namespace {

const char* const kTables[] = {"ZSleeve.dat",      "PelloryZSleeve.dat", "overlap.dat",         "Cleat.dat",
                               "Stiffener.dat",    "Stub.dat",           "Stay.dat",            "HEndBay.dat",
                               "IEndBay.dat",      "SpecPurlin.dat",     "Firewall.dat",        "ExtendedFirewall.dat",
                               "FirewallCleats.dat", "Qelmron_Siderail.dat", "strbolt.dat", "boltdiam.dat",
                               "pypbs.dat",        "beam.dat",         "TERNIK_Restraint.dat", "mordax_restraint2.dat",
                               "Ternik_EavesRestraint.dat", "EavesStanchion.dat", "EavesStanchion1.dat",
                               "zZcleatHolesPos.dat", "ZCleat.dat"};
// The flat-bar table after the QZ_PROFDB value as each path names it.
const char* const kFlatBarTables[] = {"FLTPROPS.inp", "/Fltprops"};
const char* const kKeys[] = {"A", "QELM-RON-Z20016", "A?", "S1@3", "", "S1@0@2", "Z", "x"};

}  // namespace

// Each bad record is reported on standard error: closed for the run.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  QuietFuzzerStandardError(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = FuzzDataFolder({"cr"});
  if (size == 0) return 0;
  const char* key = kKeys[data[0] % (sizeof kKeys / sizeof kKeys[0])];
  const ManufacturerCode code = data[0] & 0x80 ? kPelloryCode : kQelmronCode;
  auto write = [&](const std::string& path) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) abort();
    fwrite(data + 1, 1, size - 1, f);
    fclose(f);
  };
  for (const char* name : kTables) write(folder + "/cr/" + name);
  for (const char* name : kFlatBarTables) write(folder + name);
  char profile[80];
  char text[80];
  std::snprintf(text, sizeof text, "%s", key);
  Sleeve sleeve;
  SleeveTableRow row;
  ReadSleeveData(key, &sleeve, profile);
  LoadSleeveData(code, key, &row, profile);
  Overlap overlap;
  ReadOverlapData(key, &overlap);
  LoadOverlapData(code, key, &overlap);
  Cleat cleat;
  ReadCleatData(text, &cleat);
  LoadCleatData(code, text, &cleat);
  Stiffener stiffener;
  StiffenerTableRow stiffenerRow;
  ReadStiffenerData(key, &stiffener);
  LoadStiffenerData(code, key, &stiffenerRow);
  Stub stub;
  StubTableRow stubRow;
  ReadStubData(key, &stub);
  LoadStubData(code, key, &stubRow);
  Stay stay;
  std::snprintf(text, sizeof text, "%s", key);
  ReadStayData(text, &stay);
  std::snprintf(text, sizeof text, "%s", key);
  LoadStayData(code, text, &stay);
  EndBay endBay;
  ReadHeavyEndBayData(key, &endBay);
  LoadInnerEndBayData(code, key, &endBay);
  SpecialPurlin special;
  ReadSpecialPurlinData(key, &special);
  FirewallSettings firewall;
  ReadFirewallData(key, &firewall);
  ExtendedFirewall extended;
  LoadFirewallData(code, key, &extended);
  LoadExtendedFirewallData(code, key, &extended);
  FirewallCleatSet cleats;
  LoadFirewallCleatData(code, &cleats, 200);
  int divisions = 0;
  GetSideRailDivisions(key[0], kQelmronCode, 4000.0, &divisions);
  char flat[kFlatBarNameSize];
  double width = 42.0;
  MakeFlatBarProfileName(6.0, &width, 0, flat);
  LoadFlatBarProfileName(6.0, &width, 0, flat);
  GetStandardFlatWidth(6.0, 42.0);
  LoadStandardFlatWidth(8.0, 51.0);
  GetStandardFlatSizeBelow(33.0);
  const double depth = data[0] % 2 ? 200 : 235;
  BoltStrength strength;
  ReadBoltStrengthData(key, depth, &strength);
  double a, b, c;
  ReadPypbsValues(key, depth, &a, &b, &c);
  ReadPypbsValue8(key, &a);
  BeamData beam;
  ReadBeamData(key, &beam);
  static RestraintRecord restraint;
  LoadRestraintRecord(data[0] & 0x40 ? kMordaxCode : kTernikCode, depth, data[0] % 3, 2, &restraint);
  static EavesRestraintRecord eaves;
  LoadEavesRestraintData(kTernikCode, data[0] % 2, 1500, depth, &eaves);
  LoadEavesStanchionName(code, depth, text, data[0] % 2, data[0] % 3);
  LoadEavesStanchion1Name(code, depth, text, data[0] % 3);
  CleatHolePositions holes;
  LoadCleatHolePositions(code, key, &holes, data[0] % 2);
  LoadZCleatData(code, &cleats, depth);
  return 0;
}
