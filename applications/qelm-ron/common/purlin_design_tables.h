// Purlin design values: "pypbs.dat" (a key and 4 to 7 values, lines of
// different lengths in one file) and "beam.dat" (a key and two values). Both
// are read line by line (a 256-character buffer) by the older folder rule
// without the "File Name = %s\n" lines ("Can Not find QZ_PROFDB or
// QZ_APPLICATIONS\n" when neither folder has the table). A line's key matches
// when the text asked for begins with it ("Z14" answers "Z14014"; "Z1" does
// not answer for "Z14"); the first such line in file order wins.
// 0 found, 1 not found.
#pragma once

#include "applications/qelm-ron/common/table_records.h"

// The first line of at least 5 fields whose key matches and whose second
// field is not below x gives fields 3, 4 and 5.
int ReadPypbsValues(const char* text, double x, double* a, double* b, double* c);
// The first line of at least 6, 7 or 8 fields whose key matches gives field
// 6, 7 or 8.
int ReadPypbsValue6(const char* text, double* out);
int ReadPypbsValue7(const char* text, double* out);
int ReadPypbsValue8(const char* text, double* out);

// Prints every line it reads as "%s %lf %lf\n" (its fields as they stand
// after the scan); the first 3-field line whose key matches gives value 2
// and value 3.
int ReadBeamData(const char* text, BeamData* out);
