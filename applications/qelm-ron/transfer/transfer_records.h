// The in-memory records of the production transfer: the head of a record
// line, the tail of each record kind, and one hole of a part's hole list.
// Text fields are zero-terminated and never hold more than their size - 1.
#pragma once

#include "geometry/geo_point.h"

enum : int {
  kBeamEntries = 150,       // BeamData and VardeltTail
  kPlenstripEntries = 220,  // PlenstripTail; the first line holds 110, the continuation the rest
  kPlenstripFirstLine = 110,
  kTransferLineLength = 1536,  // a record line before its line end
  kTransferHeadLength = 95,
};

// Status flag of a record.
enum : char {
  kStatusTransferred = 'T',
  kStatusWarning = 'W',
  kStatusFailed = 'N',
};

struct TransferHeader {
  char type[3];       // record code ("WK", "VB", "AK", "CR", "WJ", "JW", "CT", "AN", "AA")
  char section[11];   // section code written to the file
  char customer[21];  // customer name; the "AA" record holds the date and time here
  char project[21];
  char order[11];
  char contract[9];
  char mark[7];  // the group's mark
  char mark2[7];
  int quantity;
  double length;          // mm
  double angle;           // degrees; the writer moves it by 0.05 toward its sign
  char report_text[62];   // copy file: the report's section heading
  char second_text[30];   // copy file: the report's category
  char section_text[11];  // copy file: the report's reference key
  char status;            // kStatusTransferred, kStatusWarning or kStatusFailed
};

// "WK", "VB", "AK": one entry per hole.
struct BeamEntry {
  char code[8];     // position code
  double position;  // mm along the part
  char hole_code[8];
};
struct BeamData {
  BeamEntry entries[kBeamEntries];
};

// "CR".
struct VardeltEntry {
  double position;
  char hole_code[8];
};
struct VardeltTail {
  VardeltEntry entries[kBeamEntries];
};

// "WJ", "JW": the formed ends of a compound section, then its holes.
struct PlenstripNotch {
  double depth;
  double length;
};
struct PlenstripEntry {
  char code[8];
  double offset;
  double position;
  char hole_code[8];
};
struct PlenstripTail {
  double end0_return;
  char end0_flag;  // 'I' in, 'O' out, ' ' absent
  double end1_return;
  char end1_flag;
  PlenstripNotch end0_top, end1_top, end0_bottom, end1_bottom;
  PlenstripEntry entries[kPlenstripEntries];
  double joint_id0, joint_id1;
};

// "CT".
struct CleatTail {
  double first;
  double second;
  char text[24];
};

// "AN": a text of up to 99 characters (21 blanks when empty).
struct AncillaryTail {
  char text[100];
};

// One hole of a part's hole list.
struct HoleEntry {
  int bolt_group;
  int bolt_index;
  char face[3];  // 'W' web, 'F' flange, 'A' end return, ' ' undecided, and a blank; builders put
                 // codes here
  char code[3];  // two-character hole code, "CI" countersunk, "  " dropped, "" invalid shape
  geo_point_s global_centre;
  geo_point_s centre;    // in the current work plane, recomputed from the global centre when needed
  int direction;         // +1 or -1: the side the bolt points to
  char plain_code[4];    // a countersunk hole's code before "CI"; "  " when another part holds the
                         // countersink
  int countersink_part;  // the part that holds the countersink, 0 when it is not this part
  int countersunk;       // 1 when the group is countersunk
};
