// The firm's standard data "QelmronStandard.dat" (per profile: admissible
// lengths, standard hole positions and admissible end-cleat pairs, the panel
// joint rail types) and the cleat clearance table "QelmronPJRClearances.dat",
// with the lookups that the part checks of the class-based transfer use.
//
// Standard data: a comment line starts with '#'; blank lines are skipped. A
// block is a profile line ("%s %lf %lf %i %i %s %s %lf %lf %c": profile,
// minimum and maximum length, number of lines that follow, required holes,
// two cleat names, clearance and distance from the back of the start cleat,
// flag) and that many hole lines ("%s %i %lf %lf %c": code, face, across,
// along, side letter; four fields: side 'X') or type lines ("PJRTYPE %i %s %s
// %lf %lf %lf %lf": number, start and end cleat patterns, four values). The
// side letters of a block must agree ('B' counts as 'X', 'E' as 'M').
// Clearances: "%s %lf %lf %lf %lf" (cleat name, clearances 1 and 2,
// distances from the back 1 and 2); a line with '#' is skipped.
#pragma once

#include <string>
#include <vector>

struct PjrType {
  int number;
  char startPattern[60];
  char endPattern[60];
  double values[4];  // fields 7, 8, 5 and 6 of the line
};

struct StandardHole {
  int face;  // 1 web, 2 flange on +y, 3 flange on -y
  char code[30];
  char side;  // 'X' from the far end, 'M' from the near end, 'B' and 'E' either
  double across;
  double along;
};

struct StandardDataRow {
  int holeCount = 0;
  int requiredHoles = -1;
  int pjrTypeCount = 0;
  char profile[60] = {};
  char startCleat[60] = {};
  char endCleat[60] = {};
  char flag = 'Y';
  double minLength = 0, maxLength = 0;
  double startClearance1 = -1, startClearance2 = -1, endClearance1 = -1, endClearance2 = -1;
  double startFromBack1 = -1, startFromBack2 = -1, endFromBack1 = -1, endFromBack2 = -1;
  std::vector<PjrType> pjrTypes;
  std::vector<StandardHole> holes;
};

constexpr const char* kClearanceTable = "QelmronPJRClearances.dat";

// Reads the table at path into rows: 1 read, 0 failed (rows then empty).
int ReadStandardDataTable(const char* path, std::vector<StandardDataRow>* rows);

// The exact row, else the wildcard row with the longest text before its '?'
// that begins the profile (the first of equal length), else null. A row
// with nothing before its '?' is never chosen.
const StandardDataRow* FindStandardRowIn(const std::vector<StandardDataRow>& rows, const char* profile);

// 0 within the row's limits, 1 too long, -1 too short (a limit not above
// 0.1 is none; 0.01 of slack).
int LengthLimitOf(const StandardDataRow& row, double length);

// A cleat name against a type's pattern: '?' compares the text before it as
// a prefix; '!' reads as '*' of a wildcard ignoring case; else equality.
bool CleatPatternMatches(const char* pattern, const char* name);

// The clearance table as read once for a run: its lines up to and with the
// first line of fewer than five fields (a blank one included), which ends
// every lookup that reaches it.
struct ClearanceLine {
  std::string name;
  double values[4];
  int lineNumber;
  bool bad;
};
struct ClearanceTable {
  std::string path;
  std::vector<ClearanceLine> lines;
};
class TableFile;
void LoadClearances(TableFile* table, ClearanceTable* out);

// Puts both cleats' clearances into the row: 1 when both names were found,
// 0 otherwise (the bad line that ends the search is reported each time).
int FindClearances(const ClearanceTable& table, StandardDataRow* row, const char* startName, const char* endName);
// Both steps on an open table.
int ReadClearances(TableFile* table, StandardDataRow* row, const char* startName, const char* endName);
