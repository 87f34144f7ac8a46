// The purlin cleat joint's own tables, found by the data-folder rule of the
// older readers ("File Name = ..." for every path tried):
//   "ZCleat.dat":          depth, then four choices "name kind(%d) length";
//                          one token stream of 13-field records
//   "TernikCleat.dat":     depth boltedName weldedName secondName secondLength;
//                          one token stream of 5-field records
//   "zZcleatHolesPos.dat": lines of at most 1199 characters, '#' first marks
//                          a remark: letter(%c) purlinProfile cleatName and
//                          five hole distances (%d)
// Depths match within 0.001. Texts are cut to their 80-character fields.
#pragma once

#include <string>

#include <cstdint>

#include "applications/qelm-ron/common/table_records.h"

// One cleat of "ZCleat.dat": its profile, the kind the sleeve table holds in
// column 18 and the length of column 17.
struct ZCleatChoice {
  char CleatName[kTableTextSize];
  int32_t CleatKind;
  double CleatLength;
};
// The four choices of a depth, in file order: 1 inclined rafter; on a rafter
// within 5 degrees of vertical, 2 welded, 3 bolted, 4 fire-rated.
struct ZCleatChoices {
  ZCleatChoice Choices[4];
  std::string Path;  // the table and line of the record found, for a report on a choice taken
  int Line = 0;
};

// One line of "zZcleatHolesPos.dat".
struct CleatHolesPos {
  char Letter;  // 'S' (asked with a selector other than 0.0) or 'D'
  char PurlinProfile[kTableTextSize];
  char CleatName[kTableTextSize];
  int32_t HoleDistances[5];  // extra hole rows below the cleat's top; 0 or less: none
};

// 0 found, 1 not found. Each record is read straight into out, so a miss
// leaves the last whole record there. A short record ends the search.
int ReadZCleatData(ZCleatChoices* out, double depth);
// weldedFlag 0 gives the welded name, any other value the bolted one (into
// cleatName, only on a hit). secondName and secondLength take every record
// read, so a miss leaves the last record's there. 0 found, 1 not found.
int ReadTernikCleatData(double depth, int weldedFlag, char* cleatName, char* secondName, double* secondLength);
// The line whose letter is 'S' (selector not 0.0) or 'D' (0.0) and whose
// profile equals purlinProfile: 1 found, 0 not (the other sense). Every line
// that is not a remark is parsed into out, so a miss leaves the last one's
// fields there; a line that stops short is still compared (reported). A
// missing table prints nothing beyond the paths tried.
int ReadCleatHolesPosData(const char* purlinProfile, CleatHolesPos* out, double selector);
