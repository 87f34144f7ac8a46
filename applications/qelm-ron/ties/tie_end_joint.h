// The tie-end sub-joint: joint 23 of this application on a purlin that one
// or two ties meet, left in the model for the host to run back as the tie
// clamp joint. Its attribute record carries the clamp flag, the ties'
// offset and inset, the tie kind, the side-rail strut cleat, the wire flag,
// the clamp's numbering and grade and the bolt standard, all by byte:
//   0 "cut" clamp flag, 4 "cut1" 0, 16 "typ" the macro object, 24 the clamp
//   part's start number, 36 the assembly's start number, 116 "atab1" the
//   strut cleat, 120 the wire flag, 2888 "dx" offset, 2896 "dy" inset, 3328
//   "tj1" and 3336 "tj2" 0.0, 5876 "lprof" the tie kind letter, 6796 the
//   clamp grade, 7456 the clamp part's prefix, 7516 the assembly prefix,
//   10506 the bolt standard.
// The settings come from the macro object's attributes: "boltgrade"
// ("8.8XOX"), "cskstandard" ("8.8CSK"), "condition" (1 when absent),
// "group", "clampgrade", "tieassem" ("CR"), "tieassemnum", "clamppartstring"
// ("WK"), "clamppartnum" (start numbers 1 when absent or unset).
#pragma once

// Part ids as ints, 0 for none; the tie kind 'T', 'M' or 'S'; bayKind as
// OrderBayPurlins answers (a wall pair of the single tie macro passes 4).
// The id of the created joint, 0 after "Joint FAILED.\n".
int CreateTieEndJoint(int purlin, int tieBelow, int tieAbove, int cleat, double offset, double inset, char tieKind,
                      int macro, int bayKind, int wireFlag);
