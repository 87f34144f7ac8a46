// How many divisions a side rail of a given length needs, from the
// manufacturer's side-rail file (FileTools::SideRailFileName; the firm's
// "Qelmron_Siderail.dat"). One line of at most 255 characters per rail type,
// text after '#' ignored:
//   type letter, an int not used here, then four pairs of a length limit
//   (double) and a division count (int)   ("%c %i %lf %i %lf %i %lf %i %lf %i")
#pragma once

#include "applications/qelm-ron/common/manufacturer_code.h"
#include "applications/qelm-ron/common/table_file.h"

// The first line with all ten fields and the type letter gives the count of
// its first pair whose limit is at least the length, else of its fourth
// pair: 1. 0 when no line gives one or the file is missing (the count is
// then untouched). Prints the path ("\bFile Name = %s\n") and, when it does
// not open, "Can Not find QZ_PROFDB or QZ_APPLICATIONS\n".
int GetSideRailDivisions(char type, ManufacturerCode code, double length, int* count);
// One line of such a table (its text after the first '#' ignored): when it
// converts all ten fields, its letter is the type and (code given) its int is
// the code, *count gets the count chosen as above and the answer is true. A
// length limit of 0 or less or a count below 0 is reported with the table's
// file, line and field, and the line gives nothing.
bool SideRailLineDivisions(const TableFile& table, const TableLine& line, char type, const int* code, double length,
                           int* count);
