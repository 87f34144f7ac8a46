// Number comparisons and small numeric rules shared by the cold-rolled
// connections: the tolerance tests, measured lengths against bounds and
// whole sizes, the larger of two values, the unset sleeve sizes and the box
// offset of a profile type.
#pragma once

#include "libJointSub/qz_part_query.h"

// |a - b| < 0.005.
bool NearlyEqual(double a, double b);
// a - c < b < a + c (bounds excluded). The Cr form is the same test.
bool IsWithinTolerance(double a, double b, double c);
bool IsWithinToleranceCr(double a, double b, double c);
// IsWithinToleranceCr(a, b, 1.001).
bool IsWithinOneThousandth(double a, double b);
// Lengths measured in the model carry the rounding of where the model stands
// (far below kRoundingLength): a building turned or moved in plan must fall
// on the same side of every bound and give the same whole size.
constexpr double kRoundingLength = 1e-6;  // mm
// Where a model coordinate or measured length lies against a boundary ("z of 0
// or more", a table bound, a face): -1 below it, 0 on it (within
// kRoundingLength either side), +1 beyond it. Every such decision goes through
// here, so the same model turned and moved gives the same connection.
int SideOfBoundary(double value, double boundary);
// value on or beyond the boundary ("0 or more"): SideOfBoundary >= 0.
bool OnOrBeyond(double value, double boundary);
// value below the boundary by more than rounding: SideOfBoundary < 0.
bool ClearlyBelow(double value, double boundary);
// a > b by more than rounding: SideOfBoundary(a, b) > 0.
bool BeyondRounding(double a, double b);
// The whole part of a measured length, toward zero (as a cast to int), a
// length within rounding below a whole number counting as that number.
int WholeMeasured(double length);

// The larger value; the second when they are equal.
double LargerOf(double a, double b);
int LargerOfInts(int a, int b);

// An unset first size becomes 2 (a + b) + 2, an unset second size a + b.
void FillUnsetSleeveSizes(double a, double b, double* first, double* second);
// Types 11, 13 and 14: (byte 32 - byte 24) / 2 of the profile record; types 2
// and 12: the given value; any other type: 0.
double OffsetForProfileType(int type, qz_profile_data_s profile, double value);
