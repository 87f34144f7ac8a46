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

// "Firewall.dat", the key matched exactly. Every usable row scanned lands in
// the record, so after a hit it holds the hit's. A row is usable when its
// fire end gap and slot length are 0 or more and its slot mode is 1 (the
// purlins slotted) or 3 (the cleat and sleeve slotted); any other is
// reported with its line and field and passed over, and the search goes on.
int ReadFirewallData(const char* profile, FirewallSettings* out);
// The same table; fills Kind, FirewallWidth and StubBoltOffset from columns
// 4, 3 and 2, column 4 taken as the extended table's firewall bolt kind (1
// to 4).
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
