// Where a member's bolt lines lie for a manufacturer (its back marks), from
// its sleeve-table row or else from the back-mark table, and the distance
// between the paired web holes of a member.
#pragma once

#include "applications/qelm-ron/common/manufacturer_code.h"
#include "applications/qelm-ron/common/table_records.h"

// The bolt lines of a member, in millimetres in its system.
struct BackMarkLines {
  double unused;
  double depth;         // the section depth (byte 16)
  double secondLine;    // the upper web bolt line
  double firstLine;     // the lower web bolt line
  double lineDistance;  // second less first
  double firstFlange;   // the flange back marks
  double secondFlange;
};

// Where a member's lines come from: its sleeve row (the first bolt row
// offset, value 12, and the row spacing, value 10), else its back-mark row
// (not the section fallback); each answers true when it has a row.
struct MemberLineTables {
  bool (*sleeve)(ManufacturerCode code, const char* profile, double* firstRowOffset, double* rowSpacing);
  bool (*backMarks)(ManufacturerCode code, const char* profile, MemberBackMark* marks);
};

// The depth h is written first. With a sleeve row: first line = its value 12
// (first bolt row offset) - h/2, second = first + its value 10 (row spacing),
// flanges half the byte-24 width (for type 15 the second half byte 64).
// Else with a back-mark row (not the section fallback): first = back mark 3
// - h/2, second = first + back mark 4, both flanges back mark 1. 0 with
// either, 1 with neither (the other outputs untouched).
// The manufacturer's tables (LoadSleeveData, LoadBackmarks).
int CalcMemberBackMarks(ManufacturerCode code, int part_id, double* secondLine, double* firstLine,
                        double* firstFlange, double* secondFlange, double* depth);
// The same from the given tables.
int CalcMemberLines(const MemberLineTables& tables, ManufacturerCode code, int part_id, double* secondLine,
                    double* firstLine, double* firstFlange, double* secondFlange, double* depth);
// The record from it, with the line distance; true on success.
bool FillBackMarkRecord(ManufacturerCode code, int part_id, BackMarkLines* lines);

// In the part's system: the larger distance in y from its first defined
// point to its top and bottom faces; when that is the section depth within
// 1.01, the value 20 (cleat length deduction) of its row in the VN sleeve
// table (manufacturer code 10) is added.
double PairedWebHoleDistance(int part_id);
