// "TiledRoof.dat": the rules of the strut runs of a tiled roof, one block
// per roof system. One statement a line (at most 254 characters), text from
// a '#' a remark except inside a sections block. A statement is known by its
// leading words (exact, case-sensitive, at most 29 characters each); its
// value is the text after the line's first ':' (so a ':' touching the last
// keyword makes another word, and the line is no statement):
//   SYSTEM : <name>               starts a block; the rest counts while the name is the one asked for
//   MINIMUM ANGLE : <degrees>     MAXIMUM ANGLE : <degrees>
//   ROD DIAGONALS EVERY : <mm>
//   BAY NUMBER : <k>              the run count of the run lines that follow (1 to 10)
//   FIRST RUN : <k codes>         SECOND RUN, OTHER RUN, TOP RUN likewise: one character each,
//                                 blanks between them or none ("A B" or "AB")
//   SECTIONS                      then lines "<code> <word> <profile>" up to "END SECTION"
// A line without ':' (but SECTIONS), statements outside the asked block or
// before any SYSTEM, and run lines while k is 0 or above 10 are skipped.
#pragma once

enum : int {
  kRunCodeRows = 10,     // row k - 1 serves a bay of k runs
  kRunCodeColumns = 10,  // column j the run j from the first rafter
  kRunSections = 25,
  kRunSectionProfileSize = 30,
};

struct RunSection {
  char Code;
  char Profile[kRunSectionProfileSize];
};

// The caller clears the record before the call; a statement the file does
// not give leaves its field so (no codes: the reader sets them blank).
struct Runs {
  double Minimum_Angle;
  double Maximum_Angle;
  double RodDiagonalsEvery;
  char FirstRun[kRunCodeRows][kRunCodeColumns];
  char SecondRun[kRunCodeRows][kRunCodeColumns];
  char OtherRun[kRunCodeRows][kRunCodeColumns];
  char TopRun[kRunCodeRows][kRunCodeColumns];
  int SectionCount;
  RunSection Sections[kRunSections];
};

// Reads the block of the system into runs: 0 when the file was read
// without error; 1 when it is missing ("Can Not find QZ_PROFDB or
// QZ_APPLICATIONS\n"), a run line gives fewer codes than its bay number asks
// (its codes read so far are kept), a sections block runs to the end of
// the file, or a number of the block cannot be (reported on standard error
// with the file, line and statement): an angle outside 0 to 90 degrees, a rod
// diagonals spacing of 0 or less, a bay number that is no whole number of 0
// or more (its run lines are then not stored). A bay number above 10 is
// reported and its run lines skipped, as for 0.
int ReadTiledRoofData(const char* system, Runs* runs);
