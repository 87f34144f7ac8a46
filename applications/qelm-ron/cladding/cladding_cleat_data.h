// The cleat data of one strut connection: what the cladding settings and the
// macro's attributes say about its strut and the cleat at each end. Per-end
// values are pairs: index 0 the lower end, 1 the upper end. A plain C record:
// AllocCleatData makes one on the heap with its initial values and its owner
// releases it with free().
#pragma once

enum : int {
  kCladdingProfileSize = 1024,  // profile texts: 1023 characters and a zero
};

struct CladdingCleatData {
  char StrutProfile[kCladdingProfileSize];
  char CleatProfile[2][kCladdingProfileSize];
  double BackMark[2];
  double EdgeDist1[2];
  double EdgeDist2[2];
  double BoltCenters[2];  // unset (-2147483648.0) until read
  double CutBack[2];
  double CleatOffset[2];
  double HoleExtraLength[2];
  double CleatBoltCentres[2];  // -1.0 until read
  double BoltDiameter[2];      // -1.0 until read
  double BoltTolerance[2];     // -1.0 until read
  double BoltOffset[2];
  double ColumnCleatHoleSpread;  // 70.0 once the settings were found
  double StrutOffset;
  double StrutOffset2;
  int StrutOffsetFlag;  // in-plane position code of the strut (2 until read)
  double StrutRotation;
  int StdBoltPair;  // which pair of hole points carries a cleat (1 until read)
  int CleatProfileFromSettings[2];  // 0 for an end whose profile an attribute gave
  double SecondRowDistance[2];
  double FlangeEdgeDist[2];
  double FlangeBackMark[2];
  double WebEdgeDist[2];
  double WebBackMark[2];
  double NotchWidth[2];
  double NotchDepth[2];
};

// *out = a new record with the initial values (malloc; null when memory
// runs out). Nothing happens for a null out.
void AllocCleatData(CladdingCleatData** out);
// The initial values into an existing record.
void InitCleatData(CladdingCleatData* data);
