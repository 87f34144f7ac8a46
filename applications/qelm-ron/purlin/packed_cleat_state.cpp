// The packed cleat joints' process-wide state; see packed_cleat_state.h.
#include "applications/qelm-ron/purlin/packed_cleat_state.h"

#include <cstring>

namespace {

// Keeps one state record that callers reach by reference, so a value written by one stage is what
// the next one reads. The other functions test the variant, derive an offset from it or clear part
// of the record.
constexpr double kVariantTwoSideOffset = 25.0;

}  // namespace

PackedCleatState& PackedCleat() {
  static PackedCleatState state{};
  return state;
}

int IsVariantZeroToFour() {
  const int v = PackedCleat().Variant;
  return v >= kPackedDefault && v <= kPackedFlm ? 1 : 0;
}

double SideOffsetForVariant(int secondaryIndex, int side, double offset) {
  const PackedCleatState& s = PackedCleat();
  if (s.Variant != kPackedHalvane) return offset;
  if (side != 0 && side != 1) return offset;
  // The two secondaries read their flags in opposite senses. With both flags 0, an offset of 40
  // becomes 65 on side 1 of secondary 0 and on side 0 of secondary 1.
  if (secondaryIndex == 0 && side != s.VariantTwoDirection[0]) return offset + kVariantTwoSideOffset;
  if (secondaryIndex == 1 && side == s.VariantTwoDirection[1]) return offset + kVariantTwoSideOffset;
  return offset;
}

void ClearMordaxFields() {
  PackedCleatState& s = PackedCleat();
  s.SecondaryCount = 0;
  s.SingleFlangePrimary = 0;
  s.MordaxPrimary = 0;
  s.MordaxPrimaryKind = 0;
  std::memset(s.MordaxSecondaryKind, 0, sizeof s.MordaxSecondaryKind);
  std::memset(s.SecondaryToWeb, 0, sizeof s.SecondaryToWeb);
  s.PrimaryCsk = s.SecondaryCsk = 0;
  std::memset(s.SecondarySide, 0, sizeof s.SecondarySide);
  std::memset(s.SecondaryDirection, 0, sizeof s.SecondaryDirection);
}
