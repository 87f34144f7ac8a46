// The web sides of a purlin pair; see purlin_webs.h.
#include "applications/qelm-ron/purlin/purlin_webs.h"

namespace {

// The profile types whose web lies on the -z face: channel, single-flange C, the lipped C types, sigma, eaves.
constexpr int kWebOnOneSide[] = {4, 9, 16, 17, 18, 23, 27};

// The firm Z: web centred, top flange toward -z, bottom flange toward +z.
constexpr int kZSection = 15;

struct Axis {
  double x, y, z;
};

Axis XAxis(const qz_plane_s& s) {
  const geo_point_s &o = *s.origin, &x = *s.x_point;
  return {x.x - o.x, x.y - o.y, x.z - o.z};
}

double Dot(const Axis& a, const Axis& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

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

bool IsZSection(const qz_profile_data_s& profile) { return profile.type == kZSection; }

bool PurlinWebsFaceApart(const qz_plane_s& first, const qz_profile_data_s& firstProfile, const qz_plane_s& second,
                         const qz_profile_data_s& secondProfile) {
  if (!first.origin || !first.x_point || !first.y_point || !second.origin || !second.x_point || !second.y_point)
    return false;
  if (HasWebOnOneSide(firstProfile) && HasWebOnOneSide(secondProfile)) return Dot(ZAxis(first), ZAxis(second)) < 0.0;
  // A Z seen from its other end is an S: its bottom flange points where the other purlin's top flange points, so
  // a cleat or sleeve set beside one web runs into the other purlin's flange.
  if (IsZSection(firstProfile) && IsZSection(secondProfile)) return Dot(XAxis(first), XAxis(second)) < 0.0;
  return false;
}

void ReportPurlinWebsFaceApart(JointMessageId message, int firstPurlin, const qz_profile_data_s& firstProfile,
                               int secondPurlin, const qz_profile_data_s& secondProfile) {
  if (IsZSection(firstProfile) && IsZSection(secondProfile))
    ReportMessageCause(message, "nothing is made",
                       "purlin %d is drawn the other way from purlin %d, so its Z is the other's mirror and its "
                       "flanges point the other way: the webs face apart, and no sleeve or cleat bolt line lies on "
                       "both",
                       secondPurlin, firstPurlin);
  else
    ReportMessageCause(message, "nothing is made",
                       "purlin %d faces the other way from purlin %d (drawn from its other end, or turned over): its "
                       "web lies on the other side, so the webs face apart and no sleeve or cleat bolt line lies on "
                       "both",
                       secondPurlin, firstPurlin);
}
