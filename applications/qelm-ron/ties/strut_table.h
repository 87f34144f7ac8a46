// "Strut.dat": for each purlin profile, what the strut end joint puts on a
// strut that meets the purlin. One record a line, "%s %lf %lf %c", text from
// the first '#' a remark, lines of at most 254 characters:
//   profile  DimB  DimC  Hole
// DimB the width of the angle cleat across a strut that starts at the
// purlin, DimC the spacing of its two bolts, Hole 'Y' for an extra bolt
// through strut end and purlin (and two bolts 160 apart in place of three
// 80 apart on the cleats along a strut). Found by the data-folder rule, each
// path tried printed.
#pragma once

struct StrutEndRow {
  double DimB = 0.0;
  double DimC = 0.0;
  char Hole = 'N';
};

#include <string>

// 0 and the row of the first whole line whose profile equals the name
// exactly; 1 when there is none or the table is missing, the row then left
// as it was. Silently: no "File Name = " lines on standard output, only the
// reader's "Can Not find QZ_PROFDB or QZ_APPLICATIONS" when the table opens
// nowhere (a look ahead of the joint that reads the table in the user's
// sight). *path (when given): the table's path read, or the last one tried.
int ReadStrutData(const char* purlinProfile, StrutEndRow* row, bool silently = false, std::string* path = nullptr);
