// Joint 108's trim cleats; see packed_cleat_trim.h.
#include "applications/qelm-ron/purlin/packed_cleat_trim.h"

#include <cstdio>

#include "applications/qelm-ron/purlin/packed_cleat_records.h"
#include "applications/qelm-ron/purlin/packed_cleat_state.h"

namespace {

// Turns the shared state and two profiles into a cleat name, a bolt offset and packer thicknesses
// for one secondary. The state must be filled first, since the kinds, sides and countersunk flags
// are only read here. SelectTrimCleat also sets the packers when the record already names a cleat.
constexpr double kCskPackerGrowth = 5.0;
constexpr double kTrimCskPacker = 5.0;
constexpr double kLongOutstand = 85.0;
constexpr double kShallowWs = 171.0;

}  // namespace

int SetTrimPackerThickness(qz_joint_parameters_s* p, int i) {
  const PackedCleatState& s = PackedCleat();
  if (s.Variant != kPackedMordax || i < 0 || i > 1) return 0;
  // This adds to the stored value, so a second call on the same record would grow it by another 5.
  if (s.MordaxPrimary && s.PrimaryCsk && s.SecondarySide[i] == 0) ParamDouble<208>(*p) += kCskPackerGrowth;
  if (s.MordaxSecondaryKind[i] == 1 || s.MordaxSecondaryKind[i] == 2)
    ParamDouble<232>(*p) = (s.SecondaryCsk && ParamInt<36>(*p) == s.SecondaryDirection[i]) ? kTrimCskPacker : 0.0;
  return 1;
}

int SelectTrimCleat(qz_joint_parameters_s* p, int primary, int secondary, int i, qz_screw_parameters_s* r2) {
  const PackedCleatState& s = PackedCleat();
  const qz_profile_data_s prim = ProfileOfPart(primary);
  const qz_profile_data_s sec = ProfileOfPart(secondary);
  if (s.Variant != kPackedMordax || ParamText<1524>(*p)[0] != '\0') {
    SetTrimPackerThickness(p, i);
    return 0;
  }
  if (i < 0 || i > 1) return 0;
  const int kind = s.MordaxSecondaryKind[i];
  if (kind == 0) return 0;
  const double depth = sec.dims[kProfileDepth];
  double outstand = prim.dims[kProfileWidth] - prim.dims[kProfileWeb];
  // Width 200 and web 9 leave 191, halved to 95.5 per side, which is over the 85 limit; a single
  // flange keeps the full 191.
  if (s.SingleFlangePrimary == 0) outstand /= 2.0;
  const char* stem;
  double offset;
  bool csk = false;
  if (kind == 1) {
    stem = "MDX-TRIM";
    csk = s.SecondaryCsk || s.PrimaryCsk;
    offset = csk ? 39.0 : 18.0;
  } else {
    stem = "MDX-WS";
    offset = depth < kShallowWs ? 19.0 : 25.0;
  }
  const char* letter = "S";
  // Both ways to "L" need SecondaryToWeb; the second also needs the long outstand.
  if (kind == 1 && s.SecondaryToWeb[i] && (s.SingleFlangePrimary == 0 || s.SecondarySide[i] == 0))
    letter = "L";
  else if ((s.MordaxPrimary == 0 || s.PrimaryCsk == 0) && s.SecondaryToWeb[i] && outstand > kLongOutstand)
    letter = "L";
  char name[80];
  // Kind 1, long, countersunk and 200 deep gives "MDX-TRIML200CSK" with offset 39; kind 2, short
  // and 171 deep gives "MDX-WSS171" with offset 25.
  std::snprintf(name, sizeof name, "%s%s%.0f%s", stem, letter, depth, csk ? "CSK" : "");
  SetParamText<1524>(*p, name);
  SetTrimPackerThickness(p, i);
  BoltOffset96(*r2) = offset;
  return 1;
}
