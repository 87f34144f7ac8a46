// The eaves stanchion part names: "EavesStanchion.dat" ("%lf %s %c %c": depth,
// part name, kind letter B or W, variant letter C or N) and
// "EavesStanchion1.dat" ("%lf %s %c": depth, part name, variant letter), one
// token stream each; code 8 reads the Halvane settings copies. A record that
// does not convert whole ends the search (reported). The name is written only
// on a hit. 0 found, 1 not found.
#pragma once

#include "applications/qelm-ron/common/manufacturer_code.h"
#include "applications/qelm-ron/common/table_records.h"

// The first record within 2 of the depth whose kind letter is 'B' (kind 0)
// or 'W' (any other kind) and whose variant letter is 'C' (variant 1) or 'N'
// (variant 0); no other variant matches.
int LoadEavesStanchionName(ManufacturerCode code, double depth, char (&name)[kTableTextSize], int kind, int variant);
// The same with the variant letter alone.
int LoadEavesStanchion1Name(ManufacturerCode code, double depth, char (&name)[kTableTextSize], int variant);
