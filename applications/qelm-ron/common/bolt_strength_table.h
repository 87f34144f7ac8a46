// Bolt strength data: "strbolt.dat" (name smallestDiameter v3 v4 v5 v6 v7)
// and "boltdiam.dat" (diameter v2 v3) beside it. Both are read line by line
// (a 256-character buffer) by the older folder rule without the
// "File Name = %s\n" lines; "Can Not find QZ_PROFDB or QZ_APPLICATIONS\n" when
// strbolt.dat opens in neither folder.
#pragma once

#include "applications/qelm-ron/common/table_records.h"

// strbolt.dat: the first whole line whose name is boltName and whose
// smallest diameter is not above the diameter gives values 3 to 7 and the
// name pointer. Then "result = %i\n" with the result so far. boltdiam.dat,
// from the folder where strbolt.dat was found: the first whole line whose
// diameter is within 0.05 of the diameter gives it and its two values; when
// it does not open, "Unable to open bolt diameter file.\n". The result is 3,
// less 1 when strbolt.dat had the bolt, less 2 when boltdiam.dat had the
// diameter.
int ReadBoltStrengthData(const char* boltName, double diameter, BoltStrength* out);
