// The Halvane-style Z cleats: "zZcleatHolesPos.dat" (hole positions, line by
// line, at most 254 characters, cut at the first '#':
// "%c %s %s %d %d %d %d %d" letter, cleat name, text 3, ints 4 to 8) and
// "ZCleat.dat" (one token stream of depth, then four groups of cleat name,
// kind(%d) and length). Code 8 reads the Halvane settings copy of the hole
// positions. A hit fills the caller's record; a miss leaves it. 0 found, 1
// not found.
#pragma once

#include "applications/qelm-ron/common/manufacturer_code.h"
#include "applications/qelm-ron/common/table_records.h"

// The first whole line whose letter is 'D' (letterChoice 1) or 'S' (any other
// value) and whose cleat name is the name asked for.
int LoadCleatHolePositions(ManufacturerCode code, const char* cleatName, CleatHolePositions* out, int letterChoice);
// The first whole record whose depth is within 0.001 of the depth, into a
// cleat set shaped as the firewall cleats' (group k: CleatNamek, CleatKindk,
// CleatLengthk). A record that does not convert whole ends the search.
int LoadZCleatData(ManufacturerCode code, FirewallCleatSet* out, double depth);
