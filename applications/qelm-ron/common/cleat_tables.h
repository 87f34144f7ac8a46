// The cleat and stiffener tables: entries of a head followed by as many rows
// as the head's last field declares, all one token stream.
//   "Cleat.dat":     name1 name2 across along diameter tolerance thickness n(%i)
//                    then n pairs "first second"
//   "Stiffener.dat": profile thickness n(%i) then n rows "x y letter(%c)"
// A head that does not convert whole ends the search; a row that does not
// convert is skipped (reported) and counts as read. At most 50 rows are
// stored; further rows are read and dropped. Results: 0 found, 1 not found.
#pragma once

#include "applications/qelm-ron/common/manufacturer_code.h"
#include "applications/qelm-ron/common/table_records.h"

// A head matches when name (80 characters of the caller's) equals its first
// or its second name exactly; name then becomes the second name. The spread
// is |largest - smallest| of the stored second values, both starting at 0.
int ReadCleatData(char* name, Cleat* out);
int LoadCleatData(ManufacturerCode code, char* name, Cleat* out);

// True when the record outlines a plate (its tab): at least three outline points enclosing an area (corners all on
// one line, as a damaged column of 0s gives, outline none) and a thickness above 0. An
// upright cleat takes its rafter bolts, and a Y-section cleat its column bolt, through that plate.
bool OutlinesAPlate(const Cleat& record);

int ReadStiffenerData(const char* profile, Stiffener* out);
int LoadStiffenerData(ManufacturerCode code, const char* profile, StiffenerTableRow* out);
