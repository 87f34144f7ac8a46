// Tolerance tests and small numeric rules.
#include "applications/qelm-ron/common/cr_compare.h"

#include <cmath>

#include "libJointSub/qz_joint_records.h"

// A difference that equals the bound but for the binary form of decimal values
// (1.005 - 1.0 comes out as 0.0049999...) counts as the bound: not nearly equal.
bool NearlyEqual(double a, double b) { return std::fabs(a - b) < 0.005 - 1e-12; }

// Both comparisons are strict, so a tolerance of 0 accepts nothing, not even equal values.
bool IsWithinTolerance(double a, double b, double c) { return a - c < b && b < a + c; }
bool IsWithinToleranceCr(double a, double b, double c) { return IsWithinTolerance(a, b, c); }
bool IsWithinOneThousandth(double a, double b) { return IsWithinToleranceCr(a, b, 1.001); }

int SideOfBoundary(double value, double boundary) {
  if (value > boundary + kRoundingLength) return 1;
  if (value < boundary - kRoundingLength) return -1;
  return 0;
}
bool OnOrBeyond(double value, double boundary) { return SideOfBoundary(value, boundary) >= 0; }
bool ClearlyBelow(double value, double boundary) { return SideOfBoundary(value, boundary) < 0; }
bool BeyondRounding(double a, double b) { return SideOfBoundary(a, b) > 0; }

int WholeMeasured(double length) {
  return static_cast<int>(length + (length < 0 ? -kRoundingLength : kRoundingLength));
}

double LargerOf(double a, double b) { return a > b ? a : b; }
int LargerOfInts(int a, int b) { return a > b ? a : b; }

// Only the exact marker QZ_DEFAULT_DOUBLE counts as unset, so a size of 0 is kept. Either pointer
// may be null. For 40 and 25 the sizes become 132 and 65.
void FillUnsetSleeveSizes(double a, double b, double* first, double* second) {
  if (first && *first == QZ_DEFAULT_DOUBLE) *first = 2.0 * (a + b) + 2.0;
  if (second && *second == QZ_DEFAULT_DOUBLE) *second = a + b;
}

// With 80 in dims[2] and 62 in dims[1], the first group of types gives 9, half the difference.
double OffsetForProfileType(int type, qz_profile_data_s profile, double value) {
  switch (type) {
    case 11:
    case 13:
    case 14:
      return (profile.dims[2] - profile.dims[1]) / 2.0;  // bytes 32 and 24
    case 2:
    case 12:
      return value;
    default:
      return 0.0;
  }
}
