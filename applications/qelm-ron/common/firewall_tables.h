// The firewall tables of fire-rated connections.
//   "Firewall.dat":         key fireEndGap slotLength slotMode(%i), one token stream
//   "ExtendedFirewall.dat": key value2 value3 int4(%i) text5 value6 value7 value8,
//                           line by line (at most 254 characters), cut at the
//                           first '#'; a line of another field count is skipped
//   "FirewallCleats.dat":   code(%i) depth, then four groups of
//                           cleatName cleatKind(%d) cleatLength, one token stream
// 0 found, 1 not found.
#pragma once

#include "applications/qelm-ron/common/manufacturer_code.h"
#include "applications/qelm-ron/common/table_file.h"
#include "applications/qelm-ron/common/table_records.h"

// The key matched exactly.
int ReadFirewallData(const char* profile, FirewallSettings* out);
// Fills Kind, FirewallWidth and StubBoltOffset from columns 4, 3 and 2.
int LoadFirewallData(ManufacturerCode code, const char* profile, ExtendedFirewall* out);
// The key matched by MatchProfileKey ('?' ending, case ignored). The fields
// of every line scanned land in the record, so after a hit it holds the hit's.
int LoadExtendedFirewallData(ManufacturerCode code, const char* profile, ExtendedFirewall* out);
// The first row of the code whose depth is within 1 (mm) of depth. Prints
// "Unable to find manufacturer or profile depth\n" when none is (a missing
// table included).
int LoadFirewallCleatData(ManufacturerCode code, FirewallCleatSet* out, double depth);

// The four groups of a cleat set as a line gives them (name, kind(%d),
// length; groups 1 to 4) as the 12 fields of a scan, from fields[0] on.
enum : int { kCleatSetFields = 12 };
void CleatSetFields(FirewallCleatSet* set, TableField* fields);
