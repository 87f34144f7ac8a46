// The firm's production hole codes: a hole's size across the part (d1) and
// along it (d2), each matched within 0.1, gives a two-character code. The
// first row that matches wins; a few rows depend on the record kind, the
// section or the hole diameter.
#pragma once

enum : int { kHoleCodeSize = 3 };

struct HoleCodeLookup {
  bool found = false;   // false: an invalid shape (code empty)
  bool paired = false;  // "S1", "S2", "S3", "SA": slots that must come in pairs
  char code[kHoleCodeSize] = {};
};

// d1 = diameter + first slot length, d2 = diameter + second slot length.
HoleCodeLookup LookUpHoleCode(double d1, double d2, double diameter, const char* record_code, const char* section);
