// The eaves stanchion tables: which eaves cleat a joint takes for an eaves
// beam of a given depth. "EavesStanchion.dat", one token stream of rows
//   depth(%lf) cleat-profile(%s) weld-or-bolt(%c) counter-form(%c)
// 'B' bolted, 'W' welded; 'C' counter-formed, 'N' not; and the eaves strut
// table "EavesStanchion1.dat", rows of depth, cleat profile and the
// counter-form letter. Nothing writes them.
#pragma once

enum : int {
  // The profile buffer of the caller: 79 characters and a zero.
  EAVES_PROFILE_SIZE = 80,
};

struct EavesStanchionRow {
  double Depth;
  char Profile[EAVES_PROFILE_SIZE];
  char WeldBolt;
  char CounterForm;
};

// The row serves the depth when it lies less than 2 away, and the two flags
// when its letters are 'B' for bolted == 1 ('W' otherwise) and 'C' for
// counterFormed == 1 ('N' otherwise); letters in lower case serve nothing.
bool EavesStanchionRowMatches(const EavesStanchionRow& row, double depth, int bolted, int counterFormed);

// Finds the table by the data-folder rule (QZ_PROFDB first) and reads rows
// until one does not convert whole; the first matching row's profile goes
// into profile (EAVES_PROFILE_SIZE bytes) and the answer is 0. No match, or
// no table: 1 and the profile untouched. A row whose profile had to be cut
// to the buffer never matches.
int ReadEavesStanchionData(double depth, char* profile, int bolted, int counterFormed);

// The eaves strut's eaves-side cleat: the first row of "EavesStanchion1.dat"
// (found as above) less than 2 from the depth whose letter is 'C' for
// counterForm 1 and 'N' for any other value. 0 and the profile copied
// (EAVES_PROFILE_SIZE bytes); 1 otherwise, the profile untouched. A row
// whose profile had to be cut to the buffer never matches.
int FindEavesStrutCleatProfile(double depth, char* profile, int counterForm);
