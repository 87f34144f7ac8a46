// Records of the cold-rolled data tables: each holds the fields of one table
// line in a fixed order, which is not always the order of the line (noted
// where they differ). Joints keep them as locals and pass them by value or by
// pointer; a reader writes a field as soon as the line's field converts, so a
// record is meaningful only after the reader answered "found".
// "col n" is the n-th white-space-separated field of the table line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum : int {
  kTableTextSize = 80,  // texts of the tables: at most 79 characters
  kTablePairCount = 50, // cleat pairs and stiffener rows stored per entry
};

// One line of "Zsleeve.dat" as the older reader keeps it (the key stays in
// the reader, col 3, the sleeve profile, goes to the caller's text).
struct Sleeve {
  int32_t SubType;              // col 2 % 100
  int32_t SleeveType;           // col 2 / 100
  double PurlinEndGap;          // col 4
  double StayBoltDiameter;      // col 5: bolt diameter of the member bolts, the stays' too
  int32_t BoltRows;             // col 6: rows of sleeve bolts
  int32_t BoltColumns;          // col 7: columns of sleeve bolts
  double CleatBoltDistance;     // col 8: purlin end to the first cleat bolt
  double EndDistance;           // col 9: sleeve end to the sleeve bolts
  double RowSpacing;            // col 10
  double ColumnSpacing;         // col 11
  double StayHeight;            // col 12: first bolt row offset
  double SleeveLength;          // col 13
  double DepthOffset;           // col 15 (stored before col 14)
  double InPlaneOffset;         // col 14
  char CleatName[kTableTextSize];  // col 16
  double CleatLength;           // col 17
  int32_t CleatKind;            // col 18
  double SecondCleatLength;     // col 19
  double CleatLengthDeduction;  // col 20
  double SleeveEdge;            // col 21: web offset of the bolt line
  char StayName[kTableTextSize];   // col 22: stay profile, the stay table's key
  char StayTypeLetter;          // col 23: 'B' and 'K' bolt the stay at the sleeve bolt
  double StayPositionValue;     // col 24
};
static_assert(offsetof(Sleeve, CleatName) == 96 && offsetof(Sleeve, StayPositionValue) == 304, "Sleeve layout");

// One line of the manufacturer's sleeve table as the newer reader keeps it.
// The Pellory layout (code 6) has two more columns: extra value A after
// col 10 and extra value B after col 12.
struct SleeveTableRow {
  int32_t CleatKind;          // col 18
  int32_t SubType;            // col 2 % 100
  int32_t BoltRows;           // col 6
  int32_t BoltColumns;        // col 7
  int32_t SleeveType;         // col 2 / 100
  char CleatName[kTableTextSize];  // col 16
  char StayTypeLetter;        // col 23
  char StayName[kTableTextSize];   // col 22
  double RowSpacing;          // col 10
  double ColumnSpacing;       // col 11
  double StayHeight;          // col 12
  double PurlinEndGap;        // col 4
  double StayBoltDiameter;    // col 5
  double StayPositionValue;   // col 24
  double SecondCleatLength;   // col 19
  double CleatBoltDistance;   // col 8
  double EndDistance;         // col 9
  double CleatLength;         // col 17
  double CleatLengthDeduction;  // col 20
  double SleeveEdge;          // col 21
  double SleeveLength;        // col 13
  double DepthOffset;         // col 15
  double InPlaneOffset;       // col 14
  double ExtraValueA;         // Pellory layout only
  double ExtraValueB;         // Pellory layout only
};

// One record of "overlap.dat" (38 columns).
struct Overlap {
  int32_t SubType;                 // col 2 % 100
  int32_t Type;                    // col 2 / 100
  char BoltStandard[kTableTextSize];  // col 3
  double BoltDiameter;             // col 4
  double BoltTolerance;            // col 5
  double SlotLength6;              // col 6
  double SlotLength7;              // col 7
  int32_t BoltKind;                // col 8
  int32_t SecondBoltInt;           // col 9
  double BoltDistance1;            // col 10
  double BoltDistance2;            // col 11
  double SecondRowDistance;        // col 12
  double FirstRowOffset;           // col 13
  double ExtraOffset;              // col 14: extra offset of unslotted parts
  double Value15;                  // col 15
  double Value16;                  // col 16
  char CleatNames[2][kTableTextSize];  // cols 17 and 21, by cleat type 0 and 1
  double CleatValues[2];           // cols 18 and 22
  int32_t CleatInts[2];            // cols 19 and 23
  double SecondCleatValues[2];     // cols 20 and 24
  double Value25;                  // col 25
  double LapValues[5];             // cols 26, 28, 30, 32, 34
  double SpanLimits[5];            // cols 27, 29, 31, 33, 35
  char StayName[kTableTextSize];   // col 36
  char Flag37;                     // col 37
  double StayReach;                // col 38
};

// One entry of "Cleat.dat": a head "%s %s %lf %lf %lf %lf %lf %i" and the
// n pairs that follow it.
struct Cleat {
  double FirstValue;               // head field 3: bolt spacing across
  double ColumnBoltPosition;       // head field 4: offset of the bolts along the line
  int32_t PointCount;              // head field 8: n
  double ColumnBoltDiameter;       // head field 5
  double ColumnBoltTolerance;      // head field 6
  double OutlineA[kTablePairCount];  // first values of the pairs
  double OutlineB[kTablePairCount];  // second values of the pairs
  double OutlineSpread;            // max(0, largest OutlineB) - min(0, smallest OutlineB)
  double TabThickness;             // head field 7: plate thickness
};

// One entry of "Stiffener.dat" as the older reader keeps it: a head
// "%s %lf %i" (key, thickness, n) and n outline points "%lf %lf %c".
struct Stiffener {
  int32_t PointCount;
  double PointX[kTablePairCount];
  double PointY[kTablePairCount];
  char PointLetters[kTablePairCount];
  double Thickness;
};

// The same entry as the newer reader keeps it.
struct StiffenerTableRow {
  int32_t PointCount;
  char PointLetters[kTablePairCount];
  double Thickness;
  double PointX[kTablePairCount];
  double PointY[kTablePairCount];
};

// One line of "Stub.dat" ("%s %s %lf %lf": key, stub profile, two values) as
// the older reader keeps it; values 0 and 3 are the joints' own.
struct Stub {
  double Value0;
  double FirstValue;
  double SecondValue;
  double Value3;
  char StubProfile[kTableTextSize];
};

// The same line as the newer reader keeps it.
struct StubTableRow {
  char StubProfile[kTableTextSize];
  double Value0;
  double FirstValue;
  double SecondValue;
  double Value3;
};

// One line of "Stay.dat" ("%s %lf %lf %lf %lf %lf %c %s %d", the last field
// optional), both readers.
struct Stay {
  char Name[kTableTextSize];   // the caller's
  double BoltDiameter;         // col 2: the stay number matched after '@' in a key
  double BoltTolerance;        // col 3
  double EndOffset;            // col 5: end allowance (stored before col 4)
  double DepthOffset;          // col 4: offset across the purlin
  double PurlinOffset;         // stay reach, set by the joints
  double EdgeDistance;         // col 6: leg offset
  char StayType;               // stay letter of the purlin, set by the joints
  char StayKind;               // col 7: the stay joints treat 'H' apart
  char BoltText[kTableTextSize];  // col 8: stay bolt standard, "DEF" for the joint's own
  int32_t StayInt;             // col 9
};

// One line of "HEndBay.dat" or "IEndBay.dat" ("%s %s %lf %lf").
struct EndBay {
  char SleeveProfile[kTableTextSize];  // the end-bay sleeve profile
  double SleeveLength;                 // value 1: replaces the sleeve table's col 13
  double Value2;
};

// One line of "SpecPurlin.dat" ("%s %lf %lf %lf %lf %lf").
struct SpecialPurlin {
  char Name[kTableTextSize];  // the caller's
  double Values[5];
};

// One line of "Firewall.dat" ("%s %lf %lf %i") as the older reader keeps it.
struct FirewallSettings {
  double SlotLength;   // col 3
  double FireEndGap;   // col 2
  int32_t SlotMode;    // col 4
};

// One line of "ExtendedFirewall.dat" ("%s %lf %lf %i %s %lf %lf %lf": key,
// values 2 and 3, int 4, text 5, values 6, 7, 8); the newer "Firewall.dat"
// reader fills Kind, FirewallWidth and StubBoltOffset from its cols 4, 3, 2.
struct ExtendedFirewall {
  int32_t Kind;             // int 4
  int32_t ExcludedPart1;    // the sleeve joint's: parts the firewall bolts leave out
  int32_t ExcludedPart2;
  double FirewallWidth;     // value 3
  double StubBoltOffset;    // value 2
  double SpareValue;        // not filled by the readers
  double BoltOffset;        // the sleeve joint's firewall bolt offset
  double SleeveLength;      // value 6
  char SleeveProfile[kTableTextSize];  // text 5
  double Value7;            // value 7
  double EndDistance;       // value 8
};
static_assert(offsetof(ExtendedFirewall, FirewallWidth) == 16 && offsetof(ExtendedFirewall, SpareValue) == 32 &&
                  offsetof(ExtendedFirewall, SleeveProfile) == 56 && offsetof(ExtendedFirewall, Value7) == 136 &&
                  sizeof(ExtendedFirewall) == 152,
              "ExtendedFirewall layout");

// One line of "FirewallCleats.dat": manufacturer code, section depth, then
// four groups of cleat name, cleat kind and cleat length, stored interleaved.
struct FirewallCleatSet {
  int32_t CleatKind1;
  int32_t CleatKind4;
  int32_t CleatKind2;
  int32_t CleatKind3;
  char CleatName1[kTableTextSize];
  char CleatName2[kTableTextSize];
  char CleatName3[kTableTextSize];
  char CleatName4[kTableTextSize];
  double CleatLength2;
  double CleatLength3;
  double CleatLength1;
  double CleatLength4;
};

// The settings of the anti-sag tie macros that the roof, wall, anti-sag and
// purlin-ties tables fill ("NormRoof.dat", "FlatRoof.dat", "Wall.dat",
// "AntiSag.dat", "Flat_AntiSag.dat", "purlin_ties.dat"). The restraint joints
// keep the tie's two end offsets at bytes 440 and 448.
struct Tie {
  int32_t count;                        // anti-sag tables: tie positions in the bay
  char purlinTiesText[kTableTextSize];  // purlin ties, col 4
  char section[kTableTextSize];         // roof and wall tables, col 3: tie profile
  char section2[kTableTextSize];        // roof tables, col 4; purlin ties, col 2
  char tableCode;                       // roof and wall tables, col 2: tie letter
  char wallSection[kTableTextSize];     // wall table, col 6
  char wallSection2[kTableTextSize];    // wall table, col 7
  char tieKind;                         // "AntiSag.dat": 'T', 'M' or 'S'
  double inset;                         // roof tables, col 5; wall table, col 4
  double spacing;                       // roof tables, col 6; wall table, col 5
  double slope;                         // roof slope in degrees (never negative), set by the macro
  double extraValue1;                   // not filled by the tables
  double extraValue2;                   // not filled by the tables
  double purlinTiesValue;               // purlin ties, col 3
};
static_assert(offsetof(Tie, section) == 84 && offsetof(Tie, wallSection2) == 325 && offsetof(Tie, inset) == 408 &&
                  offsetof(Tie, extraValue2) == 440 && offsetof(Tie, purlinTiesValue) == 448 && sizeof(Tie) == 456,
              "Tie layout");

enum : int {
  kRestraintTextSize = 1024,      // texts 1 and 2 of a restraint row, texts 4 to 7 of an eaves row
  kRestraintLongTextSize = 2048,  // text 3 of a restraint row
};

// What "strbolt.dat" and "boltdiam.dat" hold for a bolt and a diameter.
struct BoltStrength {
  const char* Name;          // the caller's bolt name
  double Diameter;           // boltdiam.dat, col 1
  double StrboltValues[4];   // strbolt.dat, cols 3 to 6
  double BoltdiamValues[2];  // boltdiam.dat, cols 2 and 3
  double StrboltValue7;      // strbolt.dat, col 7
};

// One line of "beam.dat" ("%s%lf%lf"), its values in the caller's order.
struct BeamData {
  double Value3;
  double Value2;
};

// One row of a restraint table (10 fields, or 11 for codes 3, 10 and 12).
struct RestraintRecord {
  char Text1[kRestraintTextSize];
  char Text2[kRestraintTextSize];
  char Text3[kRestraintLongTextSize];
  int32_t Int4;
  double Values5To6[2];
  double Unfilled;
  double Values7To11[5];  // value 11 only in the 11-field tables
};

// One line of an eaves restraint table (after value 1, the depth key and the
// side word).
struct EavesRestraintRecord {
  char Texts4To7[4][kRestraintTextSize];
  int32_t Int8;
  double Values9To16[8];
};

// One line of "zZcleatHolesPos.dat" ("%c %s %s %d %d %d %d %d").
struct CleatHolePositions {
  char CleatName[kTableTextSize];  // col 2
  char Text3[kTableTextSize];      // col 3
  char Letter;                     // col 1: 'D' or 'S'
  int32_t Ints4To8[5];
};

// The back marks of a section ("Backmarks", comma-separated).
struct MemberBackMark {
  double BackMarks[4];  // 1: flange back mark, 3: lower web bolt line from the bottom, 4: between web lines
  std::string table;    // the table whose row gave the marks, empty when they are the section's own
  int line = 0;         // that row's line
};
