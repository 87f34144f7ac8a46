// The web sides of a purlin pair; see purlin_webs.h.
#include "applications/qelm-ron/purlin/purlin_webs.h"

namespace {

// The profile types whose web lies on the -z face: channel, single-flange C, the lipped C types, sigma, eaves.
constexpr int kWebOnOneSide[] = {4, 9, 16, 17, 18, 23, 27};

struct Axis {
  double x, y, z;
};

Axis ZAxis(const qz_plane_s& s) {
  const geo_point_s &o = *s.origin, &x = *s.x_point, &y = *s.y_point;
  const Axis a{x.x - o.x, x.y - o.y, x.z - o.z}, b{y.x - o.x, y.y - o.y, y.z - o.z};
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

bool HasWebOnOneSide(const qz_profile_data_s& profile) {
  for (int type : kWebOnOneSide)
    if (profile.type == type) return true;
  return false;
}

bool PurlinWebsFaceApart(const qz_plane_s& first, const qz_profile_data_s& firstProfile, const qz_plane_s& second,
                         const qz_profile_data_s& secondProfile) {
  if (!HasWebOnOneSide(firstProfile) || !HasWebOnOneSide(secondProfile)) return false;
  if (!first.origin || !first.x_point || !first.y_point || !second.origin || !second.x_point || !second.y_point)
    return false;
  const Axis a = ZAxis(first), b = ZAxis(second);
  return a.x * b.x + a.y * b.y + a.z * b.z < 0.0;
}
