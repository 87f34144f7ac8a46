// The sleeve and overlap tables: for a purlin or rail profile, how a lapped
// or sleeved connection of that section is built. Each reader looks one
// profile up from the table's first line and fills one record; the key is
// matched exactly. Results: 0 found, 1 not found (a missing table included);
// callers use the record only after 0.
//
// Sleeve table, one record of 24 white-space-separated columns:
//   key(profile) code(%i: type = code/100, sub-type = code%100) sleeveProfile
//   endGap boltDiameter rows(%d) columns(%d) cleatBoltDist endDist
//   rowSpacing columnSpacing stayHeight sleeveLength inPlaneOffset
//   depthOffset cleatName cleatLength cleatKind(%d) secondCleatLength
//   cleatDeduction sleeveEdge stayName stayLetter(%c) stayPosition
// The Pellory layout (code 6, 26 columns) adds extra value A after column 10
// and extra value B after column 12.
// Overlap table, 38 columns: see the Overlap record.
#pragma once

#include "applications/qelm-ron/common/manufacturer_code.h"
#include "applications/qelm-ron/common/table_records.h"

// "Zsleeve.dat", one token stream; the first record that does not convert
// whole ends the search, while a record holding a number its field cannot
// be (a size of 0, a code of 0 or below, ...) is reported with its line and
// skipped. sleeveProfile: 80 characters of the caller's.
int ReadSleeveData(const char* profile, Sleeve* out, char* sleeveProfile);

// The manufacturer's sleeve table, one record a line of at most 499
// characters: a line holding '#' anywhere is skipped, so is a blank line and
// a line holding a number its field cannot be (reported with its line); the
// first line with another field count ends the search, but its key is still
// compared, so a short line whose key matches is found with the fields it had
// (reported on standard error).
int LoadSleeveData(ManufacturerCode code, const char* profile, SleeveTableRow* out, char* sleeveProfile);

// "overlap.dat" as one token stream, searched as "Zsleeve.dat" is; column 2
// read with "%i".
int ReadOverlapData(const char* profile, Overlap* out);
// The same table through FileTools; column 2 read with "%d".
int LoadOverlapData(ManufacturerCode code, const char* profile, Overlap* out);
