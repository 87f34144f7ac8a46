// A Z on Z purlins: its turn and its set-off; see z_lap.h.
#include "applications/qelm-ron/purlin/z_lap.h"

#include <cmath>

#include "applications/qelm-ron/common/position_codes.h"

namespace {

constexpr double kZDepthTolerance = 0.01;

bool BothZ(const qz_profile_data_s& sleeve, const qz_profile_data_s& purlin) {
  return sleeve.type == kZPurlinProfileType && purlin.type == kZPurlinProfileType;
}

}  // namespace

int ZSleeveRotationCode(const qz_profile_data_s& sleeve, const qz_profile_data_s& purlin, int orientationSign,
                        int other) {
  if (!BothZ(sleeve, purlin)) return other;
  const bool embraces = sleeve.dims[0] - 2.0 * sleeve.dims[2] >= purlin.dims[0] - kZDepthTolerance;
  return embraces == (orientationSign > 0) ? kRotationVO : kRotationHI;
}

SleeveSetOff SameDepthZLapSetOff(const qz_profile_data_s& sleeve, const qz_profile_data_s& purlin,
                                 int orientationSign) {
  if (!BothZ(sleeve, purlin) || std::fabs(sleeve.dims[0] - purlin.dims[0]) > kZDepthTolerance) return {};
  // The plane's y is the purlin's own times the orientation sign; its in-plane offset runs against that y.
  const double t = purlin.dims[2], s = orientationSign > 0 ? 1.0 : -1.0;
  return {-s * t, s * t};
}
