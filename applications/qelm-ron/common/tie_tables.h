// The tie and roof tables of the anti-sag tie macros, read into one Tie
// record for a member (a purlin or rail) given by its part id. The key is the
// profile name of the member's part record, the size the double at byte 352
// of that record (its section depth).
//   "NormRoof.dat", "FlatRoof.dat": key tieLetter(%c) section section2 inset spacing
//   "Wall.dat":                     key tieLetter(%c) section inset spacing wallSection wallSection2
//   "purlin_ties.dat":              key section2 value text
//   "AntiSag.dat":      a width line of six bay widths, then rows
//                       slopeLimit size(%i) and six pairs count(%i) letter(%c)
//   "Flat_AntiSag.dat": a width line of four bay widths, then rows
//                       size(%i) count(%i) count(%i) count(%i)
// Every table is read line by line (at most 254 characters), each line cut
// at its first '#'; a line that does not convert all its fields is skipped.
// A line's fields land in the record as they convert, so a roof or wall miss
// leaves the last whole line's values there. The path is printed
// ("\bFile Name = %s\n") only once the table opened: a missing table prints
// nothing on standard output.
#pragma once

#include <string>

#include "applications/qelm-ron/common/manufacturer_code.h"
#include "applications/qelm-ron/common/table_file.h"
#include "applications/qelm-ron/common/table_records.h"

// 0 when the member's profile has a line (the first one ends the reading), 1
// when not. Code 8 reads the Halvane settings copies.
int LoadNormalRoofData(ManufacturerCode code, int part_id, Tie* tie);
int LoadFlatRoofData(ManufacturerCode code, int part_id, Tie* tie);
int LoadWallData(ManufacturerCode code, int part_id, Tie* tie);

// The first row whose slope limit exceeds tie->slope and whose size is not
// below the member's gives, at the first bay width not below bayWidth, the
// tie count and tieKind: 1. A bay wider than every width stores nothing and
// answers 0, as does a table without such a row; no row after the first that
// qualifies is read. A row met before any width line has no widths: 0.
int LoadAntiSagData(ManufacturerCode code, Tie* tie, int part_id, double bayWidth);
// The first row whose size is not below the member's gives the tie count: a
// bay up to width 2 takes the row's first count, up to width 3 the second,
// up to width 4 the third; a wider bay takes none (0). The line that gave the
// widths is never a row, even when it converts as one.
int LoadFlatAntiSagData(ManufacturerCode code, Tie* tie, int part_id, double bayWidth);

// Fills section2, purlinTiesValue and purlinTiesText from the member's line;
// without one (or without the table) section2 becomes empty. Always 1; the
// second argument is not read.
int LoadPurlinTiesData(ManufacturerCode code, int unused, int part_id, Tie* tie);
// The purlin-ties line scan of both forms of the reader: the first whole line
// whose key is the profile fills section2, purlinTiesValue and
// purlinTiesText: 0, else 1.
int FindPurlinTiesLine(TableFile& table, const char* profile, Tie* tie);
// The profile name of the part's record, as the tie tables key on it.
void PartProfileName(int part_id, char (&profile)[kTableTextSize]);

// The tie macros' choosers, with the firm's code 1. By tie kind: 2 the
// pitched roof, 3 the flat roof, 1 and 4 the wall table; any other kind reads
// nothing and answers 0 (found). On a miss tableCode becomes ' ', section and
// section2 empty, inset and spacing 0.0; the reader's result. *path (when
// given): the table's path read or, when it opens nowhere, the last tried;
// empty for a kind that reads none.
int LoadTieSectionData(int kind, int part_id, Tie* tie, std::string* path = nullptr);
// Kind 3 the flat anti-sag table, any other the pitched one; 1 when a tie
// count was chosen. *path as above.
int LoadTieSpacingData(Tie* tie, int part_id, double bayLength, int kind, std::string* path = nullptr);
