// Firewall table readers; see firewall_tables.h.
#include "applications/qelm-ron/common/firewall_tables.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "applications/qelm-ron/common/file_tools.h"
#include "applications/qelm-ron/common/open_data_table.h"
#include "applications/qelm-ron/common/profile_keys.h"

namespace {

constexpr int kExtendedFirewallLineBuffer = 255;

int ScanFirewallCleats(TableFile& table, ManufacturerCode code, FirewallCleatSet* r, double depth) {
  int32_t rowCode = 0;
  double rowDepth = 0.0;
  const TableField fields[] = {IntField(&rowCode),       DoubleField(&rowDepth),     TextField(r->CleatName1),
                               DecimalField(&r->CleatKind1), DoubleField(&r->CleatLength1), TextField(r->CleatName2),
                               DecimalField(&r->CleatKind2), DoubleField(&r->CleatLength2), TextField(r->CleatName3),
                               DecimalField(&r->CleatKind3), DoubleField(&r->CleatLength3), TextField(r->CleatName4),
                               DecimalField(&r->CleatKind4), DoubleField(&r->CleatLength4)};
  TableScanner scanner = table.Tokens();
  while (NextRecord(&scanner, fields))
    if (rowCode == code && std::fabs(rowDepth - depth) < 1.0) return 0;
  return 1;
}

int ScanFirewall(TableFile& table, const char* profile, double* column2, double* column3, int32_t* column4) {
  char key[kTableTextSize] = {};
  const TableField fields[] = {TextField(key), DoubleField(column2), DoubleField(column3), IntField(column4)};
  TableScanner scanner = table.Tokens();
  return FindTokenRecord(&scanner, fields, profile);
}

int ScanExtendedFirewall(TableFile& table, const char* profile, ExtendedFirewall* out) {
  char key[kTableTextSize] = {};
  const TableField fields[] = {TextField(key),
                               DoubleField(&out->StubBoltOffset),
                               DoubleField(&out->FirewallWidth),
                               IntField(&out->Kind),
                               TextField(out->SleeveProfile),
                               DoubleField(&out->SleeveLength),
                               DoubleField(&out->Value7),
                               DoubleField(&out->EndDistance)};
  const tools::DString asked(profile);
  TableLine line;
  while (table.NextLine(kExtendedFirewallLineBuffer, &line)) {
    const std::size_t remark = line.text.find('#');
    if (remark != std::string::npos) line.text.erase(remark);
    TableScanner scanner = table.LineScanner(line);
    const int n = scanner.Scan(fields);
    if (n != 8) {
      if (n != -1) ReportBadTable(table.Path(), line.number, "a line of %d fields, 8 expected, is skipped", n);
      continue;
    }
    if (MatchProfileKey(tools::DString(key), asked)) return 0;
  }
  return 1;
}

}  // namespace

int ReadFirewallData(const char* profile, FirewallSettings* out) {
  if (!out) return 1;
  return ReadDataTable("Firewall.dat", [&](TableFile& table) {
    return ScanFirewall(table, profile, &out->FireEndGap, &out->SlotLength, &out->SlotMode);
  });
}

int LoadFirewallData(ManufacturerCode code, const char* profile, ExtendedFirewall* out) {
  if (!out) return 1;
  return ReadManufacturerTable(FileTools().FirewallFileName(code), [&](TableFile& table) {
    return ScanFirewall(table, profile, &out->StubBoltOffset, &out->FirewallWidth, &out->Kind);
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
