// The packed cleat joints' process-wide state: the variant that the entry of
// each joint number sets and the values later stages and later runs read.
// It starts at zero and no entry resets all of it, so what one run sets stays
// until a run sets it again (detail 6 runs with what the last joint left).
#pragma once

#include "geometry/geo_point.h"

// Which manufacturer rules the shared engine follows.
enum PackedCleatVariant : int {
  kPackedDefault = 0,      // joint 101; joint 110 for other secondaries
  kPackedPly = 1,          // joint 110, a "PLY-" secondary
  kPackedHalvane = 2,      // joint 110, a "HALV-X" or "HALV-G" secondary
  kPackedPacker = 3,       // joint 114
  kPackedFlm = 4,          // joint 115
  kPackedWelded = 5,       // joint 106
  kPackedMordax = 6,       // joint 108
};

struct PackedCleatState {
  int Variant;
  // The fit line of the last fitted secondary of variant 5, in global
  // coordinates: user points would not outlive the run that made them.
  geo_point_s SavedFitLine[2];
  int WeldPartId;
  int TeeCleat;
  double CleatAbove, CleatBelow;
  // Variant 5: the side (0 or 1) of the cleat welded to the primary and how
  // far it reaches across the secondary from its web's face, from the leg's
  // inner face (the packer's thickness) to its outer edge; set by the engine
  // before the setting-out.
  int WeldedCleatSide;
  double WeldedCleatAcross[2];
  int ToWeb;
  int FlangeCutFlag, BothFlangesFlag;
  int TurnSign;
  int BoltSizeCode;
  // Cleared together by the joint 108 entry.
  int SecondaryCount;
  int SingleFlangePrimary;
  int MordaxPrimary;
  int MordaxPrimaryKind;
  int MordaxSecondaryKind[2];
  int SecondaryToWeb[2];
  int PrimaryCsk, SecondaryCsk;
  int SecondarySide[2], SecondaryDirection[2];
  // Not cleared by joint 108.
  int VariantTwoDirection[2];
  double CleatGauge;
};

PackedCleatState& PackedCleat();

// 1 when the variant is 0 to 4.
int IsVariantZeroToFour();
// The offset, or the offset + 25.0 on the side that the direction flag of the
// secondary (index 0 or 1) picks in variant 2.
double SideOffsetForVariant(int secondaryIndex, int side, double offset);
// Clears the fields from SecondaryCount to SecondaryDirection.
void ClearMordaxFields();
