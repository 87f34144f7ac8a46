// The host's flat-bar table: the standard widths of flat bars for each
// thickness, and the profile names of the plates and flat bars the joints
// create. Two paths lead to it, with no second folder:
//  - the older readers: the QZ_PROFDB value followed by "FLTPROPS.inp" (no
//    separator added), printing "File Name = %s\n" and, when the variable is
//    unset or the file does not open, "Can Not find QZ_PROFDB or
//    QZ_APPLICATIONS\n";
//  - the newer readers (names beginning with Load): FileTools::FltpropsFileName
//    (QZ_PROFDB followed by "\Fltprops"), printing "\bFile Name = %s\n".
//
// Table layout: text lines of at most 255 characters (a longer line is cut
// there), values separated by blanks, tabs or commas in any mix, each read as
// a decimal number:
//   line 1        the thicknesses, one per column
//   line k + 1    the standard widths for the thickness of column k, ascending
// A number matches a table value within 0.05; "above" and "not above" allow
// 0.005.
#pragma once

// Room for a profile name; a longer name is cut to kFlatBarNameSize - 1.
enum : int { kFlatBarNameSize = 60, kMessageFlatBarTable = 531 };

// "FLT<thickness>*<width>" when the width is a standard width of the
// thickness, else "PLT<thickness>*<width>" (also when the thickness is not
// listed or the table is missing); at most three decimals, trailing zeros
// and point dropped. With roundWidth set in a metric model the width is
// first rounded up to a multiple of 5 below 80, else of 10, and given back.
void MakeFlatBarProfileName(double thickness, double* width, int roundWidth, char* name);
void LoadFlatBarProfileName(double thickness, double* width, int roundWidth, char* name);

// The first standard width of the thickness above width - 0.005; without
// one (or without the table) the width rounded up to a multiple of 5 below
// 80, else of 10, whatever the units.
double GetStandardFlatWidth(double thickness, double width);
double LoadStandardFlatWidth(double thickness, double width);

// Over the width lines, value by value: the last value not above x + 0.005
// before the first value above it; x rounded down to a multiple of 5 when
// no value is above it, the first value already is, or the table is missing.
double GetStandardFlatSizeBelow(double x);

// In line 1: the last thickness not above x + 0.005 before the first above
// it (0.0 when the first already is); the first above x - 0.005, else the
// last of the line. A table that cannot be read, or whose first line holds
// no value, sets joint status 1, shows joint message 531 and gives x rounded
// down or up to a whole number.
double GetStandardThicknessBelow(double x);
double GetStandardThicknessAbove(double x);
