// Firewall table readers; see firewall_tables.h.
#include "applications/qelm-ron/common/firewall_tables.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "applications/qelm-ron/common/file_tools.h"
#include "applications/qelm-ron/common/open_data_table.h"
#include "applications/qelm-ron/common/profile_keys.h"

namespace {

constexpr int kExtendedFirewallLineBuffer = 255;

int ScanFirewallCleats(TableFile& table, ManufacturerCode code, FirewallCleatSet* r, double depth) {
  int32_t rowCode = 0;
  double rowDepth = 0.0;
  TableField fields[2 + kCleatSetFields] = {IntField(&rowCode), DoubleField(&rowDepth)};
  CleatSetFields(r, fields + 2);
  TableScanner scanner = table.Tokens();
  return FindTokenRecordWhere(&scanner, fields, [&] { return rowCode == code && std::fabs(rowDepth - depth) < 1.0; });
}

// Column 4 as the purlin cleat joint reads it, the slot mode: which parts take the fire bolts' slots, the purlins
// or the cleat and the sleeve. A fire-rated joint knows no other (with another it slots the sleeve alone and bolts
// a stay through nothing but itself).
constexpr int32_t kSlotModePurlins = 1;
constexpr int32_t kSlotModeCleatAndSleeve = 3;

// A row is taken into the record only when each of its values can be; one that cannot is reported with its line
// and field and passed over, and the search goes on with the next row. Column 4 is the slot mode, or (the newer
// reader) the extended table's firewall bolt kind, 1 to 4.
int ScanFirewall(TableFile& table, const char* profile, double* column2, double* column3, int32_t* column4,
                 bool slotMode) {
  char key[kTableTextSize] = {};
  double gap = 0.0, slot = 0.0;
  int32_t mode = 0;
  // The fire end gap (where each purlin end stands from the rafter's centre) and the slotted hole's length: a
  // purlin end past the centre, into the other purlin, or a slot shorter than a round hole cannot be.
  const TableField fields[] = {TextField(key), DoubleField(&gap).Count("fire end gap"),
                               DoubleField(&slot).Count("slot length"),
                               slotMode ? IntField(&mode) : IntField(&mode).Within("firewall bolt kind", 1, 4)};
  TableScanner scanner = table.Tokens();
  while (NextRecord(&scanner, fields)) {
    if (slotMode && mode != kSlotModePurlins && mode != kSlotModeCleatAndSleeve) {
      ReportBadTable(table.Path(), scanner.RecordLine(),
                     "the slot mode %d cannot be (it must be %d or %d); the record is not used", mode,
                     kSlotModePurlins, kSlotModeCleatAndSleeve);
      continue;
    }
    *column2 = gap;
    *column3 = slot;
    *column4 = mode;
    if (profile && std::strcmp(key, profile) == 0) {
      scanner.ReportIfShort();
      return 0;
    }
  }
  return 1;
}

int ScanExtendedFirewall(TableFile& table, const char* profile, ExtendedFirewall* out) {
  char key[kTableTextSize] = {};
  // The first value is the fire end gap, as the plain firewall table's: where each purlin end stands from the
  // rafter's centre; one below 0 puts the two purlin ends into each other.
  const TableField fields[] = {TextField(key), DoubleField(&out->StubBoltOffset).Count("fire end gap"),
                               DoubleField(&out->FirewallWidth).Count("firewall width"),
                               // Which parts the fire bolts join: 1 the purlins, 2 the sleeve, 3 the cleat, 4
                               // the cleat and the sleeve. Another kind makes a fire-rated joint with no fire bolt.
                               IntField(&out->Kind).Within("firewall bolt kind", 1, 4), TextField(out->SleeveProfile),
                               // The fire sleeve's length and its bolts' distance from its end: a sleeve of
                               // no length, or bolts beyond its end, cannot be.
                               DoubleField(&out->SleeveLength).Size("sleeve length"), DoubleField(&out->Value7),
                               DoubleField(&out->EndDistance).Count("end distance")};
  const tools::DString asked(profile);
  return ForEachRemarkedLine(table, kExtendedFirewallLineBuffer,
                             [&](const TableLine& line) {
                               return ScanWholeLine(table, line, fields) &&
                                      MatchProfileKey(tools::DString(key), asked);
                             })
             ? 0
             : 1;
}

}  // namespace

void CleatSetFields(FirewallCleatSet* r, TableField* fields) {
  char* names[4] = {r->CleatName1, r->CleatName2, r->CleatName3, r->CleatName4};
  int32_t* kinds[4] = {&r->CleatKind1, &r->CleatKind2, &r->CleatKind3, &r->CleatKind4};
  double* lengths[4] = {&r->CleatLength1, &r->CleatLength2, &r->CleatLength3, &r->CleatLength4};
  for (int g = 0; g < 4; ++g) {
    fields[3 * g] = TextField(names[g], kTableTextSize);
    fields[3 * g + 1] = DecimalField(kinds[g]);
    fields[3 * g + 2] = DoubleField(lengths[g]).Count("cleat length");
  }
}

int ReadFirewallData(const char* profile, FirewallSettings* out) {
  if (!out) return 1;
  return ReadDataTable("Firewall.dat", [&](TableFile& table) {
    return ScanFirewall(table, profile, &out->FireEndGap, &out->SlotLength, &out->SlotMode, true);
  });
}

int LoadFirewallData(ManufacturerCode code, const char* profile, ExtendedFirewall* out) {
  if (!out) return 1;
  return ReadManufacturerTable(FileTools().FirewallFileName(code), [&](TableFile& table) {
    return ScanFirewall(table, profile, &out->StubBoltOffset, &out->FirewallWidth, &out->Kind, false);
  });
}

int LoadExtendedFirewallData(ManufacturerCode code, const char* profile, ExtendedFirewall* out) {
  if (!out) return 1;
  return ReadManufacturerTable(FileTools().ExtendedFirewallFileName(code),
                               [&](TableFile& table) { return ScanExtendedFirewall(table, profile, out); });
}

int LoadFirewallCleatData(ManufacturerCode code, FirewallCleatSet* out, double depth) {
  if (out && ReadManufacturerTable(FileTools().FirewallCleatsFileName(code), [&](TableFile& table) {
        return ScanFirewallCleats(table, code, out, depth);
      }) == 0)
    return 0;
  std::fputs("Unable to find manufacturer or profile depth\n", stdout);
  std::fflush(stdout);
  return 1;
}
