// The purlin restraint module's data tables, read by the older folder rule
// (QZ_PROFDB + "\cr\", then QZ_APPLICATIONS + "\cold_rolled\", each path
// printed as "File Name = %s\n"; "Can Not find QZ_PROFDB or QZ_APPLICATIONS\n"
// when neither opens):
//   the restraint table of a range ("TERNIK_Restraint.dat",
//   "MORDAX_Restraint.dat"): one token stream of depth blocks, a depth, then
//   exactly R rows of
//     StrutProfile CleatProfile1 CleatProfile2 Double(%i) EndDist BackMark
//     StrutOffset DeltaX1 DeltaX2 DeltaX3
//   whose place in the block is the restraint type;
//   "purlin_ties.dat": purlinProfile tieProfile number tiePartName;
//   "TERNIK_SideRail.dat": letter code(%i) and four pairs upTo(%lf) count(%i).
// Texts are cut at their field's width.
#pragma once

#include "applications/qelm-ron/common/table_records.h"

enum : int {
  kRestraintRows = 11,         // rows of a restraint block, as every caller passes it
  kRestraintFieldSize = 1024,  // a restraint text holds at most 1023 characters
};

// The row of a restraint type in the first block whose depth is within 1 of
// the depth. 0 for a valid row; 1 when the table is missing, no block holds
// the row, or the row's strut profile is "INVALID". The outputs always hold
// the last row read (an unmatched search leaves them with whatever it read);
// StrutProfile holds kRestraintFieldSize bytes. A block one row short makes
// the next depth be read as a row, which ends the search.
int ReadRestraintData(const char* file, double depth, int type, int rowsPerBlock, char* StrutProfile,
                      char CleatProfile[2][kRestraintFieldSize], int* Double, double* EndDist, double* BackMark,
                      double* StrutOffset, double DeltaX[3]);

// The tie of the part's profile: section2 (tie profile), purlinTiesText (tie
// part name) and purlinTiesValue; without a line (or table) section2 becomes
// empty. The first argument is not read; always 1.
int ReadPurlinTiesData(int unused, int part_id, Tie* tie);

// The divisions of a side rail: the first line of the rail type and
// manufacturer code gives the count of its first band whose limit is at least
// the length, else of its fourth band: 1; 0 when no line does.
int ReadSideRailDivisions(char type, int code, double length, int* divisions);
